#include "DialogosQt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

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

// The extensions of a filter's patterns: "...|*.kvt" -> {"kvt"}.
QStringList Extensiones(const std::string& filtro) {
    const QString f = Q(filtro);
    QStringList r;
    for (const QString& patron : f.mid(f.indexOf('|') + 1).split(QRegularExpression("[; ]"), Qt::SkipEmptyParts))
        if (patron.startsWith("*.") && patron.size() > 2) r << patron.mid(2);
    return r;
}

// Qt's own save dialog, the same on every desktop, with one difference. A
// bare name typed (no extension, no folder) that names both a folder of the
// folder shown and, with an extension of the filter, a file beside it stands
// for that file: Qt would enter the folder, and a second Enter would save a
// second file inside it. Cases live so, `Casos/<case>.KVT` beside the folder
// `Casos/<case>/` of their results, and the name typed is the case's. The
// accept button then reads "Guardar", not "Abrir". Any other folder is
// entered as Qt does.
class DialogoGuardar : public QFileDialog {
public:
    // `inicial`: the folder to show, or a file of it to propose.
    DialogoGuardar(QWidget* padre, const QString& inicial, const std::string& filtro)
        : QFileDialog(padre, QString(), QString(), FiltroQt(filtro)), extensiones_(Extensiones(filtro)) {
        setOption(QFileDialog::DontUseNativeDialog);
        // The editor asks its own overwrite question.
        setOption(QFileDialog::DontConfirmOverwrite);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        const QFileInfo i(inicial);
        if (i.isDir()) {
            setDirectory(inicial);
        } else {
            setDirectory(i.absolutePath());
            selectFile(i.fileName());
        }
        nombre_ = findChild<QLineEdit*>("fileNameEdit");
        // After Qt has set the button for what the name and the selection
        // show (queued: Qt's own handlers of the same signals run first).
        if (nombre_)
            connect(nombre_, &QLineEdit::textChanged, this, &DialogoGuardar::PonerBoton, Qt::QueuedConnection);
        for (QAbstractItemView* vista : findChildren<QAbstractItemView*>())
            if (vista->selectionModel())
                connect(vista->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                        &DialogoGuardar::PonerBoton, Qt::QueuedConnection);
    }
    // The file chosen; empty when cancelled.
    QString Elegido() const {
        if (result() != QDialog::Accepted) return {};
        return elegido_.isEmpty() ? selectedFiles().value(0) : elegido_;
    }

protected:
    void accept() override {
        const QString archivo = ArchivoNombrado();
        if (archivo.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        elegido_ = archivo;
        QDialog::accept();
    }

private:
    // The file beside the folder that the typed name names, or empty.
    QString ArchivoNombrado() const {
        const QString t = nombre_ ? nombre_->text() : QString();
        if (t.isEmpty() || t.contains('/') || t.contains('.') || t.startsWith('~')) return {};
        const QDir carpeta = directory();
        if (!QFileInfo(carpeta.filePath(t)).isDir()) return {};
        for (const QString& ext : extensiones_) {
            const QString buscado = t + '.' + ext;
            for (const QString& archivo : carpeta.entryList(QDir::Files | QDir::Hidden | QDir::System))
                if (archivo.compare(buscado, Qt::CaseInsensitive) == 0) return carpeta.filePath(archivo);
        }
        return {};
    }
    void PonerBoton() {
        auto* botones = findChild<QDialogButtonBox*>("buttonBox");
        QPushButton* b = botones ? botones->button(QDialogButtonBox::Save) : nullptr;
        if (!b || ArchivoNombrado().isEmpty()) return;
        b->setText(QFileDialog::tr("&Save"));
        b->setEnabled(true);
    }

    QStringList extensiones_;
    QLineEdit* nombre_ = nullptr;
    QString elegido_;
};

// A message box whose text wraps inside any screen. Qt wraps at blanks and
// lets a box grow as wide as the longest word, up to the whole width of a
// screen of 1024 pixels or less: a path or a case name of hundreds of
// characters made the box wider than such a screen, frame included. Long
// words get invisible break points (after each '/', '\\', '_' and '-', and
// every `kTramo` characters where they have none); Ctrl+C copies the text
// as it was written, without them. (Qt's box copies nothing on X11, and on
// Windows a decorated text with the break points in it.)
class Caja : public QMessageBox {
public:
    Caja(Icon icono, const QString& titulo, const QString& texto, StandardButtons botones, QWidget* padre)
        : QMessageBox(icono, titulo, ConCortes(texto), botones, padre), texto_(texto) {
        PonerTextosDeLosBotones();
    }

    // A button of the box's own, its label with its key ('&' before the
    // letter), set again wherever the standard buttons' texts are.
    QPushButton* AnadirBoton(const QString& etiqueta, ButtonRole rol) {
        QPushButton* b = addButton(etiqueta, rol);
        propios_.push_back({b, etiqueta});
        return b;
    }

protected:
    // Qt gives the standard buttons its own texts again on a change of
    // language (a translation installed while the box exists), once the
    // event has reached the box's children.
    bool event(QEvent* e) override {
        const bool atendido = QMessageBox::event(e);
        if (e->type() == QEvent::LanguageChange) PonerTextosDeLosBotones();
        return atendido;
    }
    void keyPressEvent(QKeyEvent* e) override {
        if (e == QKeySequence::Copy) {
            if (QClipboard* portapapeles = QGuiApplication::clipboard()) portapapeles->setText(texto_);
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }

private:
    // The questions and the pages speak of "Sí" and "No": the buttons say so
    // whatever translations Qt finds on the machine, each with its key
    // (Alt+S, Alt+N, Alt+A, or the letter alone in the box); the box's own
    // buttons keep theirs.
    void PonerTextosDeLosBotones() {
        if (QAbstractButton* si = button(Yes)) si->setText(QString::fromUtf8("&S\u00ED"));
        if (QAbstractButton* no = button(No)) no->setText(QStringLiteral("&No"));
        if (QAbstractButton* ok = button(Ok)) ok->setText(QStringLiteral("&Aceptar"));
        for (const auto& [boton, etiqueta] : propios_) boton->setText(etiqueta);
    }

    QString texto_;
    std::vector<std::pair<QPushButton*, QString>> propios_;
    static constexpr QChar kCorte{0x200B};  // zero-width space: a break point that shows nothing
    static constexpr int kTramo = 40;
    static QString ConCortes(const QString& texto) {
        QString r;
        r.reserve(texto.size() + texto.size() / kTramo);
        int tramo = 0;  // characters since the last break point
        for (const QChar c : texto) {
            if (tramo >= kTramo && !c.isSpace()) {
                r += kCorte;
                tramo = 0;
            }
            r += c;
            tramo = c.isSpace() ? 0 : tramo + 1;
            if (c == '/' || c == '\\' || c == '_' || c == '-') {
                r += kCorte;
                tramo = 0;
            }
        }
        return r;
    }
};

}  // namespace

QWidget* DialogosQt::Padre() const {
    // Over the window the user is in: a modal form (the geometry form, the
    // results window) while one is open, else the program's active window,
    // else the main window.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* activa = QApplication::activeWindow()) return activa;
    return padre_;
}

void DialogosQt::Mensaje(const std::string& texto, const std::string& titulo, Icono icono) {
    Caja caja(IconoQt(icono), Q(titulo), Q(texto), QMessageBox::Ok, Padre());
    caja.exec();
}

bool DialogosQt::Pregunta(const std::string& texto, const std::string& titulo, Icono icono) {
    Caja caja(IconoQt(icono), Q(titulo), Q(texto), QMessageBox::Yes | QMessageBox::No, Padre());
    return caja.exec() == QMessageBox::Yes;
}

Respuesta DialogosQt::PreguntaGuardar(const std::string& texto, const std::string& titulo) {
    Caja caja(QMessageBox::Question, Q(titulo), Q(texto), QMessageBox::NoButton, Padre());
    // Alt+G, Alt+N, Alt+C (or the letter alone); Escape is Cancelar.
    QPushButton* guardar = caja.AnadirBoton("&Guardar", QMessageBox::AcceptRole);
    QPushButton* noGuardar = caja.AnadirBoton("&No guardar", QMessageBox::DestructiveRole);
    QPushButton* cancelar = caja.AnadirBoton("&Cancelar", QMessageBox::RejectRole);
    caja.setDefaultButton(guardar);
    caja.setEscapeButton(cancelar);
    caja.exec();
    if (caja.clickedButton() == guardar) return Respuesta::Guardar;
    if (caja.clickedButton() == noGuardar) return Respuesta::NoGuardar;
    return Respuesta::Cancelar;
}

std::string DialogosQt::ArchivoParaGuardar(const std::string& filtro, const std::string& carpeta,
                                           const std::string& propuesto) {
    DialogoGuardar dialogo(Padre(), QRuta(propuesto.empty() ? carpeta : propuesto), filtro);
    dialogo.exec();
    return CRuta(dialogo.Elegido());
}

std::string DialogosQt::ArchivoParaAbrir(const std::string& filtro, const std::string& carpeta) {
    return CRuta(QFileDialog::getOpenFileName(Padre(), QString(), QRuta(carpeta), FiltroQt(filtro)));
}

QUrl UrlDeDocumento(const std::string& rutaODireccion) {
    if (rutaODireccion.find("://") != std::string::npos) return QUrl(QString::fromStdString(rutaODireccion));
    // The path's own bytes, percent-encoded: a folder name that is not UTF-8
    // reaches the desktop's "open" as it is on disk (a QString made from the
    // path would lose those bytes).
    std::error_code ec;
    std::filesystem::path absoluta = std::filesystem::absolute(rutaODireccion, ec);
    if (ec) absoluta = rutaODireccion;
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(absoluta.string()).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

bool DialogosQt::AbrirDocumento(const std::string& rutaODireccion) {
    const QUrl url = UrlDeDocumento(rutaODireccion);
    std::error_code ec;
    if (url.isLocalFile() && !std::filesystem::exists(rutaODireccion, ec)) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace planvik
