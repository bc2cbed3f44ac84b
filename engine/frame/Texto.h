// Text and path helpers shared by the engine.
//
// Files of the system's own formats hold 8-bit Windows-1252 text; the console
// speaks UTF-8. Conversion happens only at that edge (messages to stderr,
// banners), never inside the model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace texto {

// Windows-1252 bytes to UTF-8. Bytes undefined in the code page (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to U+FFFD.
std::string Cp1252AUtf8(const std::string& s);
// UTF-8 to Windows-1252; characters the code page lacks become '?'. Invalid
// UTF-8 bytes are taken as Windows-1252 already.
std::string Utf8ACp1252(const std::string& s);

// A message for the console: valid UTF-8 multi-byte sequences (a path given
// on the command line) stay as they are; every other byte is Windows-1252
// text of the system's own and is converted.
std::string MensajeAUtf8(const std::string& s);
// The same, but the texts of `literales` (paths given on the command line,
// the file system's own bytes whatever they hold) stay as they are wherever
// they stand in the message; the longest that matches at a place goes first.
std::string MensajeAUtf8(const std::string& s, const std::vector<std::string>& literales);
// A file saved as UTF-8 (valid multi-byte sequences only, each a character
// Windows-1252 has; a leading byte-order mark is dropped) becomes its
// Windows-1252 equivalent, so its names match those of the library. Any other
// text is left unchanged. True when it was converted.
bool Utf8DeFicheroACp1252(std::string& s);
// `s` being a text that Utf8DeFicheroACp1252 converts, each of the
// `posiciones` (in order, each at the start of a character of `s` or at its
// end) becomes where that character stands in the converted text.
void PosicionesTrasCp1252(const std::string& s, std::vector<size_t>& posiciones);

// Why a file cannot be opened for reading ("no existe", "es una carpeta",
// "permiso denegado", "nombre demasiado largo", ...), or "" when it can.
std::string MotivoNoLegible(const std::string& ruta);
// The reason of an errno value: in the engine's words for the usual ones
// (no such file, permission, disk full, file too large), else as the system
// says it, in the user's language when the system has it.
std::string DescribirErrno(int error);
// Why a file could not be opened for writing, from the errno of the failed
// open: DescribirErrno, except that a file whose folder is missing says so
// and names the file's folder from the root ("no existe la carpeta
// /home/ana/caso/Temporal/" for ./Temporal/), without the ".." that climbed
// to it through folders that exist and are no links, rather than read as if
// the file itself had to exist.
std::string MotivoNoEscribible(const std::string& ruta, int error);

// Text of a file quoted in a message: control characters and bytes that the
// code page leaves undefined shown as \xNN (a bell or a NUL never reaches
// the console), at most `maximo` characters and "..." when there are more.
std::string Citar(std::string_view s, size_t maximo = 40);

// The line of `texto` that starts at `inicio`, without its line feed (nor
// the carriage return of files written on Windows); `inicio` moves to the
// next line. A final line feed does not start another line, so every line
// is yielded exactly once; false when no line is left.
bool SiguienteLinea(std::string_view texto, size_t& inicio, std::string_view& linea);

// The blanks of a line of a weather file or of the external results file:
// blanks, tabs and carriage returns (that of a file written on Windows). A
// form feed or a vertical tab, blanks in the deck language
// (texto_entrada::EsBlanco), is no blank in these lines: a record holding one
// is refused, never read as blank.
constexpr bool EsBlancoDeLinea(char c) { return c == ' ' || c == '\t' || c == '\r'; }
// A line of such blanks alone (or empty): the readers of those files skip it.
bool LineaEnBlanco(std::string_view linea);

// The numbers of a line of a weather file, separated by blanks or tabs. Each
// must be a decimal number in full (optional sign, digits, optional '.' and
// decimals, optional exponent): no hexadecimal forms, "inf", "nan" or
// trailing letters. Returns -1 when all are numbers, or the index of the
// first that is not (its text in `malo`, quoted for a message by Citar).
int NumerosDeLinea(std::string_view linea, std::vector<double>& valores, std::string& malo);

// A decimal number written in full that the engine cannot hold: one beyond
// what a single-precision float holds (1e39, 1e400), or one so near zero
// that not even a double holds it (1e-400; 1e-50 reads as 0).
enum class Desborde { Ninguno, Grande, CercaDeCero };
Desborde DesbordeDe(std::string_view palabra);
// Why, for the message "Número fuera de rango": the range of a 32-bit
// integer, the largest magnitude of a float, or the least one read.
std::string LimiteDeRango(Desborde d, bool entero);
// The word (blank-separated, as NumerosDeLinea takes them) number `indice`
// of the line, counted from 0; empty when there is none.
std::string_view PalabraDeLinea(std::string_view linea, size_t indice);

// "1 valor", "2 valores", "0 valores": the count and its noun, which
// follows the count.
std::string Cuenta(long long n, const char* singular, const char* plural);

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
// A number for a message as "%g" writes it, with as many more significant
// digits as it needs to read back as the same number: a bound of 1.162791 is
// not shown as 1.16279, below values it takes, and 100 stays 100. The float
// form gives the digits of the single-precision number that the engine
// compares: 1000/15 as a float is 66.666664, not 66.66666666666667.
std::string FormatearExacto(double valor);
std::string FormatearExacto(float valor);

// Append a number to `s` exactly as printf's "%f" and "%d" write it, without
// printf's format parsing and arbitrary-precision digits: the hourly files
// hold some 140 000 numbers a zone. "%f" gives six decimals rounded from the
// exact binary value (halves to even), '.' as the mark whatever the locale,
// "-0.000000" for a negative zero, and "nan", "-nan", "inf", "-inf".
void AnadirFijo(std::string& s, double valor);
// The same with 0 to 6 decimals, right-aligned in `ancho` characters, and a
// blank before a value without sign when `espacio`: printf's "% 9.3f" is
// (3, 9, true), "%6.3f" is (3, 6, false).
void AnadirFijo(std::string& s, double valor, int decimales, int ancho = 0, bool espacio = false);
// printf's "%<ancho>d" and "% <ancho>d".
void AnadirEntero(std::string& s, long long valor, int ancho, bool espacio = false);
void AnadirEntero(std::string& s, long long valor);

// The same "%f" and "%d" written at p, for writers that fill a buffer of
// their own; the end of what was written is returned. "%f" takes at most
// kMaximoFijo characters, "%d" at most 20. `releido` gets the double that
// NumerosDeLinea reads back from the text, NaN when it would refuse it
// ("nan", "inf"): a reader of the file is spared reading it.
constexpr size_t kMaximoFijo = 330;
char* EscribirFijo(char* p, double valor);
char* EscribirFijo(char* p, double valor, double& releido);
char* EscribirEntero(char* p, long long valor);

}  // namespace texto
