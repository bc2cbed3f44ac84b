// Text and path helpers shared by the engine.
//
// Files of the system's own formats hold 8-bit Windows-1252 text; the console
// speaks UTF-8. Conversion happens only at that edge (messages to stderr,
// banners), never inside the model.
#pragma once

#include <string>

namespace texto {

// Windows-1252 bytes to UTF-8. Bytes undefined in the code page (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to U+FFFD.
std::string Cp1252AUtf8(const std::string& s);
// UTF-8 to Windows-1252; characters the code page lacks become '?'. Invalid
// UTF-8 bytes are taken as Windows-1252 already.
std::string Utf8ACp1252(const std::string& s);

// '\' and '/' both separate folders. The folder part keeps its trailing
// separator ("" when the path has none); the file part is what follows it.
bool EsSeparador(char c);
std::string Carpeta(const std::string& ruta);
std::string NombreFichero(const std::string& ruta);
// Path usable by the operating system: on POSIX a '\' becomes '/'.
std::string RutaSistema(const std::string& ruta);
bool ExisteFichero(const std::string& ruta);

// Formats one number as printf would with the given format ("%f", "%2.2f").
// The engine never changes the C locale, so the decimal mark is always '.'.
std::string Formatear(const char* formato, double valor);

}  // namespace texto
