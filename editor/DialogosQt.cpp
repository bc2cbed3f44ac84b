#include "DialogosQt.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "Servicios.h"

namespace planvik {

QString Q(const std::string& cp1252) { return QString::fromStdString(Utf8DesdeCp1252(cp1252)); }

std::string C(const QString& texto) { return Cp1252DesdeUtf8(texto.toStdString()); }

namespace {

QMessageBox::Icon IconoQt(Icono i) {
    switch (i) {
        case Icono::Advertencia: return QMessageBox::Warning;
        case Icono::Error: return QMessageBox::Critical;
        case Icono::Pregunta: return QMessageBox::Question;
        default: return QMessageBox::Information;
    }
}

// "Archivos de Casos KVT (*.KVT)|*.kvt" -> "Archivos de Casos KVT (*.KVT *.kvt)".
QString FiltroQt(const std::string& filtro) {
    const QString f = Q(filtro);
    const int barra = f.indexOf('|');
    if (barra < 0) return f;
    QString nombre = f.left(barra);
    const QString patron = f.mid(barra + 1);
    const int abre = nombre.indexOf('(');
    if (abre >= 0) nombre = nombre.left(abre).trimmed();
    return nombre + " (" + patron + " " + patron.toUpper() + ")";
}

}  // namespace

void DialogosQt::Mensaje(const std::string& texto, const std::string& titulo, Icono icono) {
    QMessageBox caja(IconoQt(icono), Q(titulo), Q(texto), QMessageBox::Ok, padre_ ? padre_ : QApplication::activeWindow());
    caja.exec();
}

bool DialogosQt::Pregunta(const std::string& texto, const std::string& titulo, Icono icono) {
    QMessageBox caja(IconoQt(icono), Q(titulo), Q(texto), QMessageBox::Yes | QMessageBox::No,
                     padre_ ? padre_ : QApplication::activeWindow());
    return caja.exec() == QMessageBox::Yes;
}

Respuesta DialogosQt::PreguntaGuardar(const std::string& texto, const std::string& titulo) {
    QMessageBox caja(QMessageBox::Question, Q(titulo), Q(texto), QMessageBox::NoButton,
                     padre_ ? padre_ : QApplication::activeWindow());
    QPushButton* guardar = caja.addButton("Guardar", QMessageBox::AcceptRole);
    QPushButton* noGuardar = caja.addButton("No guardar", QMessageBox::DestructiveRole);
    QPushButton* cancelar = caja.addButton("Cancelar", QMessageBox::RejectRole);
    caja.setDefaultButton(guardar);
    caja.setEscapeButton(cancelar);
    caja.exec();
    if (caja.clickedButton() == guardar) return Respuesta::Guardar;
    if (caja.clickedButton() == noGuardar) return Respuesta::NoGuardar;
    return Respuesta::Cancelar;
}

std::string DialogosQt::ArchivoParaGuardar(const std::string& filtro, const std::string& carpeta,
                                           const std::string& propuesto) {
    // The editor asks its own overwrite question.
    const QString r = QFileDialog::getSaveFileName(padre_, QString(), Q(propuesto.empty() ? carpeta : propuesto),
                                                   FiltroQt(filtro), nullptr, QFileDialog::DontConfirmOverwrite);
    return C(r);
}

std::string DialogosQt::ArchivoParaAbrir(const std::string& filtro, const std::string& carpeta) {
    return C(QFileDialog::getOpenFileName(padre_, QString(), Q(carpeta), FiltroQt(filtro)));
}

bool DialogosQt::AbrirDocumento(const std::string& rutaODireccion) {
    const QString t = Q(rutaODireccion);
    const QUrl url = t.contains("://") ? QUrl(t) : QUrl::fromLocalFile(t);
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace planvik
