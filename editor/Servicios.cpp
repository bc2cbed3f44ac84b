/*
 * Converts and checks the text that passes between widgets, case files and the system: numbers,
 * names, paths and character sets. Typed numbers go through LeerNumeroRegional, which turns the
 * regional separator into '.' and leaves the parsing to the locale-free LeerNumeroC;
 * FormatoRegional and FormatoRegionalFiel go the other way. The text here is Windows-1252,
 * messages included, while form text arrives as UTF-8, so ComprobarTextoDeFormulario looks for
 * characters that would be lost before it converts. The parsers report failure with an empty
 * optional, and the message functions return an empty text when nothing is wrong. The one shared
 * state is the decimal separator, read from the system on first use unless it has been set before.
 */
#include "Servicios.h"

#include <QFile>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "MotivosDeError.h"

namespace planvik {

namespace {

// 0 means not asked yet: the next SeparadorDecimal() then takes the system's.
char separadorActual = 0;

// The six blanks of C's isspace in the "C" locale, spelled out so that neither the locale nor a
// negative char (an accented byte) can change the answer.
bool EsEspacioC(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Unicode code points of Windows-1252 bytes 0x80-0x9F (0 where undefined).
constexpr std::array<unsigned, 32> kAltos = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// A system separator other than ',' counts as '.', so by this path the callers meet only those
// two. The answer is kept, and a later change of the system's locale is not seen.
char SeparadorDecimal() {
    if (separadorActual == 0) {
        const QString p = QLocale::system().decimalPoint();
        separadorActual = (p == QStringLiteral(",")) ? ',' : '.';
    }
    return separadorActual;
}

// Replaces the cached separator; setting 0 makes the next reading ask the system again.
void PonerSeparadorDecimal(char separador) { separadorActual = separador; }

// Changes only the first foreign separator, so that 3.5 typed under a comma locale becomes 3,5. A
// text with thousands marks is not repaired: 1.234,5 becomes 1,234,5, which LeerNumeroRegional
// then refuses.
std::string AjustarSeparadorDecimal(std::string texto) {
    const bool esPunto = SeparadorDecimal() == '.';
    const char buscado = esPunto ? ',' : '.';
    const size_t p = texto.find(buscado);
    if (p != std::string::npos) texto[p] = esPunto ? '.' : ',';
    return texto;
}

namespace {

// One character of a name under the case file-name rule; `puntos` counts the
// points met so far.
bool AdmitidoEnNombre(char c, int& puntos) {
    static const char* kValidos = ".0123456789_ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // strchr also finds the terminator of kValidos, so a NUL has to be refused before the search.
    if (c == '\0' || std::strchr(kValidos, c) == nullptr) return false;
    // The counter moves only for a point, thanks to the short circuit: the first passes, the
    // second fails. The caller starts it at 0 for each name and asks once per character.
    return c != '.' || ++puntos <= 1;
}

}  // namespace

// Lower-case letters fail, so the name has to be in capitals already; an empty name passes.
bool NombreValido(const std::string& nombre) {
    int puntos = 0;
    for (char c : nombre)
        if (!AdmitidoEnNombre(c, puntos)) return false;
    return true;
}

// Text without a leading quote comes back unchanged. Otherwise the value ends at the second quote
// and whatever follows is dropped: "Sala" x gives Sala. Without a closing quote, everything after
// the first one is kept.
std::string QuitarComillasExteriores(const std::string& texto) {
    if (texto.empty() || texto[0] != '"') return texto;
    const size_t fin = texto.find('"', 1);
    return texto.substr(1, fin == std::string::npos ? std::string::npos : fin - 1);
}

// Works byte by byte on Windows-1252, without the C locale. The capital lies 32 below in ASCII and
// in the accented range, where 0xF7 (the division sign) is no letter and is left alone; the
// letters in 0x80-0x9F lie 16 apart, and 0xFF has its capital at 0x9F.
std::string Mayusculas(const std::string& texto) {
    std::string r = texto;
    for (char& c : r) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') {
            c = static_cast<char>(u - 32);
        } else if ((u >= 0xE0 && u <= 0xFE && u != 0xF7)) {
            c = static_cast<char>(u - 32);  // à..þ -> À..Þ
        } else if (u == 0x9A || u == 0x9C || u == 0x9E) {
            c = static_cast<char>(u - 16);  // š œ ž
        } else if (u == 0xFF) {
            c = static_cast<char>(0x9F);    // ÿ
        }
    }
    return r;
}

// Takes what lies between the last separator of either kind and the first point after it:
// /casos/casa.v2.txt gives CASA. A file name without a point gives an empty text.
std::string NombreDeCaso(const std::string& ruta) {
    const size_t barra = ruta.find_last_of("/\\");
    std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    const size_t punto = nombre.find('.');
    if (punto == std::string::npos) return "";
    return Mayusculas(nombre.substr(0, punto));
}

// to_chars writes '.' under any locale. The buffer holds the 309 integer digits of the largest
// double with some 80 decimals; a request that does not fit gives "0".
std::string FormatoDecimales(double valor, int decimales) {
    std::array<char, 400> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), valor, std::chars_format::fixed, decimales);
    if (r.ec != std::errc()) return "0";
    return std::string(buf.data(), r.ptr);
}

// Six decimals, as printf's %f, but free of the locale. A finite float has at most 39 integer
// digits, so the buffer cannot run out and the result needs no check.
std::string FormatoF(float valor) {
    const double v = static_cast<double>(valor);
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    std::array<char, 400> buf{};
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 6);
    return std::string(buf.data(), r.ptr);
}

std::string FormatoCorto(float valor) {
    if (!std::isfinite(valor)) return FormatoF(valor);
    std::array<char, 80> buf{};
    // The float overload gives the fewest digits that read back as the same float: 0.1f gives 0.1,
    // where the value widened to double would give 0.10000000149011612. Fixed notation of any
    // float stays within the 80 characters.
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), valor, std::chars_format::fixed);
    return std::string(buf.data(), r.ptr);
}

std::string FormatoD(long long valor) { return std::to_string(valor); }

std::string Cuenta(long long n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

// Reads the number at the start of the text and ignores what follows: "-3.5 m" gives -3.5 with
// `fin` at 4, the index just after it. A caller that wants the whole text to be a number checks
// `fin`, which is left unwritten on failure.
std::optional<double> LeerNumeroC(const std::string& texto, size_t desde, size_t* fin) {
    size_t i = desde;
    while (i < texto.size() && EsEspacioC(texto[i])) ++i;
    if (i >= texto.size()) return std::nullopt;
    bool negativo = false;
    size_t inicio = i;
    if (texto[i] == '+' || texto[i] == '-') {
        negativo = texto[i] == '-';
        inicio = i + 1;
    }
    // from_chars takes a '-' of its own, so without this check "+-5" would pass as a number.
    if (inicio < texto.size() && (texto[inicio] == '+' || texto[inicio] == '-')) return std::nullopt;
    double v = 0.0;
    const char* b = texto.data() + inicio;
    const char* e = texto.data() + texto.size();
    auto r = std::from_chars(b, e, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond the range of a double: not a finite number, as C gives it.
        v = HUGE_VAL;
    } else if (r.ec != std::errc()) {
        return std::nullopt;
    }
    if (fin) *fin = static_cast<size_t>(r.ptr - texto.data());
    return negativo ? -v : v;
}

// Stops at the first character that is no digit, so "12.7" gives 12. No digits, or a value too
// large for long long, gives nothing.
std::optional<long long> LeerEnteroC(const std::string& texto, size_t desde) {
    size_t i = desde;
    while (i < texto.size() && EsEspacioC(texto[i])) ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
        negativo = texto[i] == '-';
        ++i;
    }
    long long v = 0;
    auto r = std::from_chars(texto.data() + i, texto.data() + texto.size(), v);
    if (r.ec != std::errc()) return std::nullopt;
    return negativo ? -v : v;
}

// Unlike LeerNumeroC, takes the text only if all of it is one finite number, blanks around it
// aside.
std::optional<double> LeerNumeroRegional(const std::string& texto) {
    std::string t = AjustarSeparadorDecimal(texto);
    // The regional separator becomes '.' for the conversion.
    if (SeparadorDecimal() != '.') {
        for (char& c : t) {
            // Under a comma locale the first '.' has already become ','; one still here is a
            // second point, as in 1.234.567, and must not be read as a decimal point.
            if (c == SeparadorDecimal()) c = '.';
            else if (c == '.') return std::nullopt;
        }
    }
    size_t fin = 0;
    auto v = LeerNumeroC(t, 0, &fin);
    // from_chars also accepts "inf" and "nan", which are no values a user may enter.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    while (fin < t.size() && EsEspacioC(t[fin])) ++fin;
    if (fin != t.size()) return std::nullopt;
    return v;
}

std::string FormatoRegional(double valor, int decimales) {
    std::string s = FormatoDecimales(valor, decimales);
    if (SeparadorDecimal() != '.') {
        const size_t p = s.find('.');
        if (p != std::string::npos) s[p] = SeparadorDecimal();
    }
    return s;
}

std::string FormatoRegionalFiel(float valor, int decimales, int holgura) {
    const double v = static_cast<double>(valor);
    if (!std::isfinite(v)) return FormatoRegional(v, decimales);
    // The shortest text of a float needs no more than some 50 decimals (the
    // least of them, 1.4e-45).
    int d = std::max(decimales, 0);
    for (; d < 64; ++d) {
        const std::optional<double> leido = LeerNumeroC(FormatoDecimales(v, d), 0);
        if (!leido) break;
        float x = static_cast<float>(*leido);
        // Each step moves the value read back one representable float towards the stored one.
        for (int k = 0; k < holgura && x != valor; ++k) x = std::nextafter(x, valor);
        if (x == valor) break;
    }
    return FormatoRegional(v, d);
}

std::string Utf8DesdeCp1252(const std::string& texto) {
    std::string r;
    r.reserve(texto.size() + texto.size() / 4);
    for (char c : texto) {
        const unsigned char u = static_cast<unsigned char>(c);
        unsigned cp = u;
        // The undefined bytes, 0 in the table, come out as '?'. The other bytes from 0xA0 up are
        // their own code points.
        if (u >= 0x80 && u <= 0x9F) cp = kAltos[u - 0x80] ? kAltos[u - 0x80] : '?';
        if (cp < 0x80) {
            r += static_cast<char>(cp);
        } else if (cp < 0x800) {
            r += static_cast<char>(0xC0 | (cp >> 6));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // Three bytes are needed only by table entries from U+0800 up: the euro sign, 0x80, is
            // U+20AC and is written E2 82 AC.
            r += static_cast<char>(0xE0 | (cp >> 12));
            r += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            r += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return r;
}

// Lossy: each character without a Windows-1252 byte becomes one '?'. Continuation bytes are not
// verified, so a caller that must tell damaged UTF-8 asks EsUtf8Valido first, as RutaEnTexto does.
std::string Cp1252DesdeUtf8(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size();) {
        const unsigned char u = static_cast<unsigned char>(texto[i]);
        unsigned cp = 0;
        size_t n = 1;
        if (u < 0x80) {
            cp = u;
        } else if ((u & 0xE0) == 0xC0 && i + 1 < texto.size()) {
            cp = ((u & 0x1Fu) << 6) | (static_cast<unsigned char>(texto[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((u & 0xF0) == 0xE0 && i + 2 < texto.size()) {
            cp = ((u & 0x0Fu) << 12) | ((static_cast<unsigned char>(texto[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(texto[i + 2]) & 0x3Fu);
            n = 3;
        } else if ((u & 0xF8) == 0xF0 && i + 3 < texto.size()) {
            cp = 0x110000;  // outside Windows-1252
            n = 4;
        } else {
            // A stray or cut-off byte: one '?' is written for it and reading resumes at the next
            // byte.
            cp = 0x110000;
        }
        i += n;
        // U+0080 to U+009F are left out on purpose: those byte values stand for other characters
        // in Windows-1252, so the control codes end as '?'.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            r += static_cast<char>(cp);
            continue;
        }
        char c = '?';
        for (size_t k = 0; k < kAltos.size(); ++k) {
            if (kAltos[k] != 0 && kAltos[k] == cp) c = static_cast<char>(0x80 + k);
        }
        r += c;
    }
    return r;
}

namespace {

// Decodes the UTF-8 character at i: its code point and length, or 0 and
// length 0 when the bytes there are not well-formed.
char32_t DecodificarUtf8(const std::string& t, size_t i, size_t& n) {
    // Failure is told by n alone, as 0 is also the code point of a valid NUL. Callers that go on
    // after a failure must set n to 1, or their loop would never advance.
    n = 0;
    const unsigned char u = static_cast<unsigned char>(t[i]);
    if (u < 0x80) {
        n = 1;
        return u;
    }
    // Length, bits of the lead byte and the least code point of that length.
    struct Forma {
        unsigned char mascara, marca;
        size_t largo;
        char32_t minimo;
    };
    constexpr Forma kFormas[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    const Forma* forma = nullptr;
    for (const Forma& f : kFormas)
        if ((u & f.mascara) == f.marca) forma = &f;
    if (!forma) return 0;
    const size_t largo = forma->largo;
    const char32_t minimo = forma->minimo;
    // The bits outside the mask are the lead byte's payload: E2 under mask F0 leaves 2, and the
    // bytes 82 and AC then bring it to 0x20AC.
    char32_t cp = u & static_cast<unsigned char>(~forma->mascara);
    if (i + largo > t.size()) return 0;
    for (size_t k = 1; k < largo; ++k) {
        const unsigned char c = static_cast<unsigned char>(t[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // Refuses overlong forms (C0 80 would give 0, below the 0x80 that two bytes start at), values
    // past Unicode's end and UTF-16 surrogates.
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    n = largo;
    return cp;
}

// True for exactly the characters that Cp1252DesdeUtf8 writes without falling back to '?'; the two
// have to agree, since the form check relies on this one to rule out a loss.
bool EnCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return true;
    for (unsigned a : kAltos)
        if (a != 0 && a == cp) return true;
    return false;
}

}  // namespace

bool EsUtf8Valido(const std::string& texto) {
    for (size_t i = 0, n = 0; i < texto.size(); i += n) {
        DecodificarUtf8(texto, i, n);
        if (n == 0) return false;
    }
    return true;
}

QString QRuta(const std::string& ruta) { return QFile::decodeName(QByteArray::fromStdString(ruta)); }

std::string CRuta(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

// The folder of the program with a final '/', or an empty text when it cannot be told. The target
// of `enlace` is preferred; argv0 is the fallback, and a relative one is resolved against the
// current directory, so the call has to come before any change of directory.
std::string CarpetaDelPrograma(const char* argv0, const char* enlace) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path programa = fs::read_symlink(enlace, ec);
    if (ec || !programa.is_absolute()) {
        // A bare name was looked up in PATH: it tells no folder.
        if (!argv0 || !std::strchr(argv0, '/')) return "";
        programa = fs::absolute(argv0, ec);
        if (ec) return "";
    }
    const std::string carpeta = programa.parent_path().string();
    return carpeta.empty() || carpeta.back() == '/' ? carpeta : carpeta + "/";
}

std::string RutaEnTexto(const std::string& ruta) {
    if (EsUtf8Valido(ruta)) return Cp1252DesdeUtf8(ruta);
    // Not UTF-8: what is not ASCII cannot be told apart, and no byte is
    // taken for the start of a character that would swallow the next ones.
    std::string r = ruta;
    for (char& c : r)
        if (static_cast<unsigned char>(c) >= 0x80) c = '?';
    return r;
}

// The system's number is kept beside its text, so an error without a known reason can still be
// identified.
std::string DescripcionDeError(int codigo) {
    const std::string motivo = motivos_error::Conocido(codigo, "archivo");
    if (!motivo.empty()) return motivo;
    return "error del sistema " + std::to_string(codigo) + " (" + Cp1252DesdeUtf8(std::strerror(codigo)) + ")";
}

// Returns 0 when every character fits. `posicion` is a byte offset from 0, not the character count
// of the messages below, and is written only when a character is found.
char32_t PrimerCaracterFueraDeCp1252(const std::string& utf8, size_t* posicion) {
    for (size_t i = 0, n = 0; i < utf8.size(); i += n) {
        const char32_t cp = DecodificarUtf8(utf8, i, n);
        if (n == 0) n = 1;  // not UTF-8 here: the converter's '?' is no loss to report
        else if (!EnCp1252(cp)) {
            if (posicion) *posicion = i;
            return cp;
        }
    }
    return 0;
}

// Names the first character that NombreValido would refuse once the name is in capitals, with its
// place in characters from 1: "casa 1" gives a blank at position 5. An empty text means that none
// was found.
std::string CaracterNoValidoDelNombre(const std::string& nombre) {
    int puntos = 0;
    size_t posicion = 0;
    for (size_t i = 0, n = 0; i < nombre.size(); i += n) {
        const char32_t cp = DecodificarUtf8(nombre, i, n);
        ++posicion;
        std::string cual;
        if (n == 0) {
            n = 1;
            cual = "un byte que no es UTF-8";
        } else if (cp < 0x80) {
            // Only ASCII letters are raised: an accented letter is refused in either case.
            const char c = static_cast<char>(cp >= 'a' && cp <= 'z' ? cp - 32 : cp);
            if (AdmitidoEnNombre(c, puntos)) continue;
            // The literal is split after \xE1 because a hexadecimal escape runs on through every
            // hex digit, and the 'c' that follows is one. Control characters are named by code, as
            // they cannot be shown.
            cual = c == ' '                 ? std::string("un blanco")
                   : c == '.'               ? std::string("un segundo punto")
                   : cp < 0x20 || cp == 0x7F ? "el car\xE1" "cter " + NombreDeCaracter(cp)
                                             : "el car\xE1" "cter \"" + std::string(1, c) + "\"";
        } else {
            cual = "el car\xE1" "cter " + (EnCp1252(cp) ? "\"" + Cp1252DesdeUtf8(nombre.substr(i, n)) + "\""
                                                        : NombreDeCaracter(cp));
        }
        return cual + " en la posici\xF3n " + std::to_string(posicion);
    }
    return "";
}

// At least four hex digits, so a tab is U+0009; even a full 32-bit value fits the buffer.
std::string NombreDeCaracter(char32_t c) {
    std::array<char, 16> buf{};
    std::snprintf(buf.data(), buf.size(), "U+%04X", static_cast<unsigned>(c));
    return buf.data();
}

std::string ComprobarTextoDeFormulario(const std::string& nombreCampo, const std::string& utf8) {
    // Each character the file cannot hold, by its code and its place in the
    // text (in characters, from 1), so that the user finds every one; a
    // long run of them is cut after the first few.
    constexpr int kNombrados = 6;
    std::vector<std::string> nombrados;
    int fuera = 0;
    size_t posicion = 0;
    for (size_t i = 0, n = 0; i < utf8.size(); i += n) {
        const char32_t cp = DecodificarUtf8(utf8, i, n);
        ++posicion;
        if (n == 0) {
            n = 1;  // not UTF-8 here: nothing a widget gives
            continue;
        }
        if (EnCp1252(cp)) continue;
        // The count goes on past the limit, so that the message can tell how many more there are.
        if (++fuera <= kNombrados)
            nombrados.push_back(NombreDeCaracter(cp) + " en la posici\xF3n " + std::to_string(posicion));
    }
    if (fuera > 0) {
        std::string lista;
        for (size_t k = 0; k < nombrados.size(); ++k)
            lista += (k == 0 ? "" : k + 1 == nombrados.size() && fuera <= kNombrados ? " y " : ", ") + nombrados[k];
        if (fuera > kNombrados) lista += " y " + std::to_string(fuera - kNombrados) + " m\xE1s";
        return "El campo \"" + nombreCampo + "\" contiene " +
               (fuera == 1 ? std::string("un car\xE1" "cter") : std::to_string(fuera) + " caracteres") +
               " que el archivo del caso (Windows-1252) no puede guardar: " + lista +
               (fuera == 1 ? ". C\xE1mbielo o qu\xEDtelo." : ". C\xE1mbielos o qu\xEDtelos.");
    }
    // Reached only when nothing would be lost, so no '?' in the converted text comes from a
    // character the user typed.
    return ComprobarCampoDeTexto(nombreCampo, Cp1252DesdeUtf8(utf8));
}

// Expects Windows-1252, one byte per character. The first control character decides the message,
// before quotes are looked for.
std::string ComprobarCampoDeTexto(const std::string& nombreCampo, const std::string& texto) {
    // A line break (a pasted one: a line edit keeps it) would end the text
    // on its line, and the editor refuses a file holding any other control
    // character; a tab is kept.
    for (const char c : texto) {
        // Without the unsigned cast, accented bytes would be negative where char is signed and
        // would count as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 || c == '\t') continue;
        if (c == '\n' || c == '\r')
            return "El campo \"" + nombreCampo + "\" no puede contener saltos de l\xEDnea.";
        return "El campo \"" + nombreCampo + "\" no puede contener caracteres de control (" + NombreDeCaracter(u) +
               ").";
    }
    // QuitarComillasExteriores ends a quoted value at its second quote, so a quote inside the text
    // would cut it short there.
    if (texto.find('"') == std::string::npos) return "";
    return "El campo \"" + nombreCampo + "\" no puede contener comillas dobles (\").";
}

}  // namespace planvik
