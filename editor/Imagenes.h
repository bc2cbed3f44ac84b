// Pictures read and written by the file system's own bytes: a Qt file name
// is a QString, which loses a folder's name that is not UTF-8.
#pragma once

#include <QImage>
#include <QPixmap>

#include <string>

namespace planvik {

// The picture in the file at `ruta`, decoded as `formato` alone when one is
// given ("jpeg"), else as the format its bytes are in. Null when the file
// cannot be read or decoded.
QImage LeerImagen(const std::string& ruta, const char* formato = nullptr);
inline QPixmap LeerPixmap(const std::string& ruta) { return QPixmap::fromImage(LeerImagen(ruta)); }

// Writes `imagen` in `formato` ("JPG", "BMP") to `ruta`; false when it cannot.
bool GuardarImagen(const QImage& imagen, const std::string& ruta, const char* formato);

}  // namespace planvik
