// Small services shared by every part of Planvik: the decimal-separator
// adjustment of typed numbers, the case file-name rule, quote removal, the
// case name of a file name, numbers in files ('.' whatever the locale) and the
// Windows-1252 <-> UTF-8 conversion at the edges (console and widgets).
//
// Every model text of the editor is Windows-1252 bytes in a std::string.
#pragma once

#include <optional>
#include <string>

class QString;

namespace planvik {

// Regional decimal separator used for numbers typed by the user or shown in
// the forms. By default it is taken once from the system locale (QLocale);
// tests and the main window may set it.
char SeparadorDecimal();
void PonerSeparadorDecimal(char separador);

// With '.' as regional separator the first ',' of the text becomes '.';
// otherwise the first '.' becomes ','. Only the first occurrence changes.
std::string AjustarSeparadorDecimal(std::string texto);

// The case file-name rule: every character is one of
// ".0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZ" and '.' occurs at most once.
// Case-sensitive (callers upper-case first); the empty name is valid.
bool NombreValido(const std::string& nombre);
// The same rule on a file name as typed (UTF-8, without its folder),
// upper-cased as the rule takes it: the first character it refuses and its
// place, counted in characters from 1 (a blank at place 5, an N with tilde
// at place 2), as a message says them in Windows-1252; empty when the name
// keeps the rule.
std::string CaracterNoValidoDelNombre(const std::string& nombre);

// A text that begins with a double quote becomes the characters up to the
// next double quote (or to its end when there is none); any other text is
// returned as it is.
std::string QuitarComillasExteriores(const std::string& texto);

// Upper case of a Windows-1252 text (accented letters included).
std::string Mayusculas(const std::string& texto);

// Case name of a file path: the name without its folder, cut before its first
// '.', upper-cased. A name without '.' gives an empty case name.
std::string NombreDeCaso(const std::string& ruta);

// "%f" (six decimals) of a single-precision value widened to double, and
// "%d", both with '.' as decimal point whatever the process locale.
std::string FormatoF(float valor);
std::string FormatoD(long long valor);
// The shortest plain decimal ('.' as decimal point, no exponent) that reads
// back to the same single-precision value: "111.4" for the float nearest
// 111.4, "20", "-0.0002"; "nan" and "inf" as FormatoF writes them.
std::string FormatoCorto(float valor);
// "1 cara", "2 caras", "0 caras": a count and its noun, which agrees with it.
std::string Cuenta(long long n, const char* singular, const char* plural);
// A real with the given number of decimals, '.' as decimal point.
std::string FormatoDecimales(double valor, int decimales);

// The C conversion "%f" on text (leading white space skipped, '.' as decimal
// point, optional sign, the longest number that converts). pos receives the
// offset just after the number. Empty when nothing converts.
std::optional<double> LeerNumeroC(const std::string& texto, size_t desde, size_t* fin = nullptr);
// The C conversion "%d" (leading white space skipped, optional sign, digits).
std::optional<long long> LeerEnteroC(const std::string& texto, size_t desde);

// A number typed by the user in the regional form ("3,5" or "3.5"), after
// AjustarSeparadorDecimal; the whole text must be the number (blanks around
// it allowed). Empty when it is not a number.
std::optional<double> LeerNumeroRegional(const std::string& texto);
// A real formatted for the forms with the regional separator.
std::string FormatoRegional(double valor, int decimales);
// A stored value as the forms show it: FormatoRegional with at least
// `decimales` decimals and as many more as the text needs to read back as
// that very value («0,009», not «0,01»), so that a value shown is the value
// kept and a value refused shows as it is. A value that is itself a rounded
// product may be shown by a text `holgura` single-precision steps from it.
std::string FormatoRegionalFiel(float valor, int decimales, int holgura = 0);

// Windows-1252 <-> UTF-8. Characters that Windows-1252 lacks become '?'.
std::string Utf8DesdeCp1252(const std::string& texto);
std::string Cp1252DesdeUtf8(const std::string& texto);

// Paths are the file system's own bytes (UTF-8 names) from end to end: what
// the environment, the program's folder and the file dialogs give is used as
// it is, never narrowed to Windows-1252. A message (Windows-1252 text) that
// names a path takes it through this: the characters that Windows-1252
// lacks, and bytes that are not UTF-8, show as '?'.
std::string RutaEnTexto(const std::string& ruta);
// A path <-> QString, wherever a path crosses into Qt (dialogs, pictures,
// processes, the desktop's "open" action): the bytes as the file system
// names them, never through Windows-1252.
QString QRuta(const std::string& ruta);
std::string CRuta(const QString& ruta);
// The running program's folder, ending with '/', as the file system names it
// (Qt's answer is a QString, which loses a name that is not UTF-8): the
// target of the link `enlace`, else the folder of `argv0` when it names one.
// Empty when neither tells it.
std::string CarpetaDelPrograma(const char* argv0, const char* enlace = "/proc/self/exe");

// Why the system refused a file operation (an errno value), in Spanish and
// Windows-1252, for a message: "no existe", "permiso denegado", ...
std::string DescripcionDeError(int codigo);

// Whether the text is well-formed UTF-8 (no stray continuation bytes, no
// overlong forms, no surrogates, nothing beyond U+10FFFF).
bool EsUtf8Valido(const std::string& texto);
// The first character of a well-formed UTF-8 text that Windows-1252 cannot
// hold: its code point, and its byte offset in `posicion`. 0 when there is none.
char32_t PrimerCaracterFueraDeCp1252(const std::string& utf8, size_t* posicion = nullptr);
// "U+2713": how a message names a character that it cannot show.
std::string NombreDeCaracter(char32_t c);

// Text fields of the case are written between double quotes without escape,
// each on its key's line, so a double quote or a line break in one would cut
// it on reload (and any other control character but the tab makes the file
// unreadable). Returns the message to show when the field holds one, or an
// empty text when it is acceptable.
std::string ComprobarCampoDeTexto(const std::string& nombreCampo, const std::string& texto);
// The same check on a text typed in a form, as the widget gives it (UTF-8),
// and before it the one the case file needs: a character that Windows-1252
// cannot hold would be lost on saving, so it is refused with a message that
// names the field and each such character with its place in the text.
std::string ComprobarTextoDeFormulario(const std::string& nombreCampo, const std::string& utf8);

}  // namespace planvik
