// The message door of the window program: Qt message boxes and file
// dialogs, and the desktop's "open" action for documents.
#pragma once

#include <QUrl>
#include <QWidget>

#include "Dialogos.h"
#include "Servicios.h"  // QRuta, CRuta

namespace planvik {

class DialogosQt : public Dialogos {
public:
    explicit DialogosQt(QWidget* padre = nullptr) : padre_(padre) {}
    void PonerPadre(QWidget* padre) { padre_ = padre; }

    void Mensaje(const std::string& texto, const std::string& titulo, Icono icono) override;
    bool Pregunta(const std::string& texto, const std::string& titulo, Icono icono) override;
    std::string ArchivoParaGuardar(const std::string& filtro, const std::string& carpeta,
                                   const std::string& propuesto) override;
    std::string ArchivoParaAbrir(const std::string& filtro, const std::string& carpeta) override;
    bool AbrirDocumento(const std::string& rutaODireccion) override;
    Respuesta PreguntaGuardar(const std::string& texto, const std::string& titulo) override;

private:
    // The window a message box or question opens over.
    QWidget* Padre() const;
    QWidget* padre_;
};

// What the desktop's "open" gets for a document: a web address as it
// stands, or the file URL of a path (made absolute) that carries its bytes.
QUrl UrlDeDocumento(const std::string& rutaODireccion);

// Windows-1252 model text <-> QString.
QString Q(const std::string& cp1252);
std::string C(const QString& texto);

}  // namespace planvik
