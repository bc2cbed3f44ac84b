/*
 * Moves pictures between files and QImage through a memory buffer: the C++ streams do the disk
 * access, and Qt only decodes and encodes.
 */
#include "Imagenes.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <fstream>
#include <iterator>

namespace planvik {

QImage LeerImagen(const std::string& ruta, const char* formato) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return QImage();
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (f.bad()) return QImage();
    QByteArray datos = QByteArray::fromStdString(bytes);
    QBuffer buffer(&datos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer, formato ? QByteArray(formato) : QByteArray());
    // Holds Qt to the given format instead of letting it detect another from the content.
    if (formato) lector.setAutoDetectImageFormat(false);
    return lector.read();
}

bool GuardarImagen(const QImage& imagen, const std::string& ruta, const char* formato) {
    QByteArray datos;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::WriteOnly);
    // Encoding comes before the file is opened, so a failure here leaves an existing file
    // untouched.
    if (!imagen.save(&buffer, formato)) return false;
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(datos.constData(), datos.size());
    // Closing flushes, so the test below also sees a late write error.
    f.close();
    return static_cast<bool>(f);
}

}  // namespace planvik
