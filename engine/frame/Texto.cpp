#include "Texto.h"

#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>

#include "MotivosDeError.h"

namespace texto {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 where undefined).
const unsigned kAlto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void AnadirUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string Cp1252AUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    for (unsigned char c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0xA0) {
            unsigned cp = kAlto[c - 0x80];
            AnadirUtf8(out, cp ? cp : 0xFFFD);
        } else {
            AnadirUtf8(out, c);
        }
    }
    return out;
}

std::string Utf8ACp1252(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        unsigned cp = 0;
        size_t n = 0;
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            n = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            n = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            n = 3;
        } else {
            out += static_cast<char>(c);  // not UTF-8: keep the byte
            ++i;
            continue;
        }
        bool valido = true;
        for (size_t k = 1; valido && k <= n; ++k) {
            if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) valido = false;
            else cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        }
        if (!valido) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        i += n + 1;
        if (cp >= 0xA0 && cp <= 0xFF) {
            out += static_cast<char>(cp);
            continue;
        }
        char b = '?';
        for (int k = 0; k < 32; ++k)
            if (kAlto[k] == cp && cp != 0) b = static_cast<char>(0x80 + k);
        out += b;
    }
    return out;
}

namespace {

// Length of the valid UTF-8 multi-byte sequence at i (2 to 4), with its code
// point; 0 when none starts there (ASCII bytes included).
size_t SecuenciaUtf8(const std::string& s, size_t i, unsigned& cp) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n;
    unsigned minimo;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
        minimo = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 3;
        cp = c & 0x0F;
        minimo = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
        minimo = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const unsigned char b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// The Windows-1252 byte of a code point, or 0 when the code page lacks it.
unsigned char ByteCp1252(unsigned cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (int k = 0; k < 32; ++k)
        if (kAlto[k] == cp && cp != 0) return static_cast<unsigned char>(0x80 + k);
    return 0;
}

}  // namespace

std::string MensajeAUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size() + s.size() / 4);
    for (size_t i = 0; i < s.size();) {
        unsigned cp = 0;
        const size_t n = SecuenciaUtf8(s, i, cp);
        if (n > 0) {
            out.append(s, i, n);
            i += n;
        } else {
            out += Cp1252AUtf8(std::string(1, s[i]));
            ++i;
        }
    }
    return out;
}

std::string MensajeAUtf8(const std::string& s, const std::vector<std::string>& literales) {
    std::string out;
    size_t desde = 0;  // start of the text not yet converted
    for (size_t i = 0; i < s.size();) {
        size_t largo = 0;
        for (const std::string& l : literales)
            if (l.size() > largo && s.compare(i, l.size(), l) == 0) largo = l.size();
        if (largo == 0) {
            ++i;
            continue;
        }
        out += MensajeAUtf8(s.substr(desde, i - desde));
        out.append(s, i, largo);
        i += largo;
        desde = i;
    }
    return out + MensajeAUtf8(s.substr(desde));
}

bool Utf8DeFicheroACp1252(std::string& s) {
    const size_t inicio = s.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    bool multibyte = false;
    for (size_t i = inicio; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
            continue;
        }
        unsigned cp = 0;
        const size_t n = SecuenciaUtf8(s, i, cp);
        if (n == 0 || ByteCp1252(cp) == 0) return false;
        multibyte = true;
        i += n;
    }
    if (!multibyte && inicio == 0) return false;
    std::string out;
    out.reserve(s.size());
    for (size_t i = inicio; i < s.size();) {
        unsigned cp = 0;
        const size_t n = static_cast<unsigned char>(s[i]) < 0x80 ? 0 : SecuenciaUtf8(s, i, cp);
        if (n == 0) {
            out += s[i++];
        } else {
            out += static_cast<char>(ByteCp1252(cp));
            i += n;
        }
    }
    s.swap(out);
    return true;
}

void PosicionesTrasCp1252(const std::string& s, std::vector<size_t>& posiciones) {
    // The byte-order mark is dropped; every other character becomes one.
    size_t i = s.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    size_t n = 0;
    for (size_t& p : posiciones) {
        while (i < p && i < s.size()) {
            unsigned cp = 0;
            const size_t k = static_cast<unsigned char>(s[i]) < 0x80 ? 0 : SecuenciaUtf8(s, i, cp);
            i += k == 0 ? 1 : k;
            ++n;
        }
        p = n;
    }
}

std::string DescribirErrno(int error) {
    const std::string motivo = motivos_error::Conocido(error, "fichero");
    if (!motivo.empty()) return motivo;
    // Any other reason as the system gives it, in the language of the
    // user's locale when the system has it (the run's own locale stays "C",
    // so that numbers keep their '.').
    static const locale_t usuario = newlocale(LC_MESSAGES_MASK, "", static_cast<locale_t>(0));
    const char* t = usuario != static_cast<locale_t>(0) ? strerror_l(error, usuario) : std::strerror(error);
    return t ? std::string(t) : "error " + std::to_string(error);
}

std::string Citar(std::string_view s, size_t maximo) {
    std::string r;
    size_t n = 0;
    for (const char c : s) {
        if (n == maximo) {
            r += "...";
            break;
        }
        ++n;
        const unsigned char b = static_cast<unsigned char>(c);
        // Controls (a bell, a NUL) and the bytes the code page leaves
        // undefined are shown by their value, never sent to the console.
        const bool indefinido = b >= 0x80 && b <= 0x9F && kAlto[b - 0x80] == 0;
        if (b < 0x20 || b == 0x7F || indefinido) {
            static const char kHex[] = "0123456789ABCDEF";
            r += "\\x";
            r += kHex[b >> 4];
            r += kHex[b & 15];
        } else {
            r += c;
        }
    }
    return r;
}

namespace {

// The folder `carpeta` (from the root, '/' separators, ending in '/')
// without its "." names and empty ones, and without each ".." and the name
// before it where that names the same folder: when that name is a folder
// that exists and is no link. Through a link ".." leads elsewhere, and past
// a missing name the folder is missing from there on: from such a ".." on,
// every ".." stays. The names themselves keep their bytes.
std::string CarpetaSinPuntos(const std::string& carpeta) {
    std::string r = "/";
    bool quedan = false;
    for (size_t i = 0, f = 0; i < carpeta.size(); i = f + 1) {
        f = std::min(carpeta.find('/', i), carpeta.size());
        const std::string nombre = carpeta.substr(i, f - i);
        if (nombre.empty() || nombre == ".") continue;
        if (nombre == ".." && !quedan) {
            if (r == "/") continue;  // the root's ".." is the root
            struct stat st;
            quedan = lstat(r.substr(0, r.size() - 1).c_str(), &st) != 0 || !S_ISDIR(st.st_mode);
            if (!quedan) {
                r.erase(r.rfind('/', r.size() - 2) + 1);
                continue;
            }
        }
        r += nombre + "/";
    }
    return r;
}

}  // namespace

std::string MotivoNoEscribible(const std::string& ruta, int error) {
    if (error == ENOENT) {
        const std::string carpeta = Carpeta(ruta);
        struct stat st;
        if (!carpeta.empty() && stat(RutaSistema(carpeta).c_str(), &st) != 0 && errno == ENOENT) {
            // A folder relative to where the engine was started is named as
            // the user finds it in the file system: from the root, and
            // without the ".." that climbed to it ("/p/Casos/CASO/../../
            // Temporales/" is "/p/Temporales/").
            std::string completa = RutaSistema(carpeta);
            char dondeEstoy[4096];
            if (!EsSeparador(carpeta[0]) && getcwd(dondeEstoy, sizeof dondeEstoy) != nullptr)
                completa = std::string(dondeEstoy) + "/" + completa;
            const std::string limpia = CarpetaSinPuntos(completa);
            return "no existe la carpeta " + (limpia == completa && EsSeparador(carpeta[0]) ? carpeta : limpia);
        }
    }
    return DescribirErrno(error);
}

std::string MotivoNoLegible(const std::string& ruta) {
    if (ruta.empty()) return "nombre vac\xEDo";
    // O_NONBLOCK: a named pipe given for a file must not hang the run.
    const int fd = open(RutaSistema(ruta).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return DescribirErrno(errno);
    struct stat st;
    std::string motivo;
    if (fstat(fd, &st) != 0)
        motivo = DescribirErrno(errno);
    else if (S_ISDIR(st.st_mode))
        motivo = DescribirErrno(EISDIR);
    else if (!S_ISREG(st.st_mode))
        motivo = "no es un fichero";
    close(fd);
    return motivo;
}

bool SiguienteLinea(std::string_view texto, size_t& inicio, std::string_view& linea) {
    if (inicio >= texto.size()) return false;
    const size_t fin = texto.find('\n', inicio);
    const size_t finTexto = fin == std::string_view::npos ? texto.size() : fin;
    size_t finLinea = finTexto;
    if (finLinea > inicio && texto[finLinea - 1] == '\r') --finLinea;
    linea = texto.substr(inicio, finLinea - inicio);
    inicio = finTexto + 1;
    return true;
}

bool LineaEnBlanco(std::string_view linea) {
    for (const char c : linea)
        if (!EsBlancoDeLinea(c)) return false;
    return true;
}

int NumerosDeLinea(std::string_view linea, std::vector<double>& valores, std::string& malo) {
    valores.clear();
    auto digito = [](char c) { return static_cast<unsigned char>(c - '0') < 10u; };
    const char* p = linea.data();
    const char* const fin = p + linea.size();
    while (p < fin) {
        if (EsBlancoDeLinea(*p)) {
            ++p;
            continue;
        }
        const char* const inicio = p;
        const char* q = p;
        if (*q == '+' || *q == '-') ++q;
        // The digits are also gathered as an integer, for the exact path below.
        uint64_t entero = 0;
        const char* const d0 = q;
        for (; q < fin && digito(*q); ++q)
            if (q - d0 < 16) entero = entero * 10 + static_cast<uint64_t>(*q - '0');
        size_t cifras = static_cast<size_t>(q - d0), decimales = 0;
        if (q < fin && *q == '.') {
            ++q;
            const char* const d1 = q;
            for (; q < fin && digito(*q); ++q)
                if (cifras + static_cast<size_t>(q - d1) < 16) entero = entero * 10 + static_cast<uint64_t>(*q - '0');
            decimales = static_cast<size_t>(q - d1);
            cifras += decimales;
        }
        bool exponente = false;
        if (cifras > 0 && q < fin && (*q == 'e' || *q == 'E')) {
            const char* e = q + 1;
            if (e < fin && (*e == '+' || *e == '-')) ++e;
            if (e < fin && digito(*e)) {
                while (e < fin && digito(*e)) ++e;
                q = e;
                exponente = true;
            }
        }
        double v = 0.0;
        bool leido = cifras > 0;
        if (leido && cifras <= 15 && !exponente) {
            // Up to 15 digits the integer and the power of ten are exact
            // doubles, so one division rounds the decimal exactly as
            // from_chars does (the hourly files' "%f" numbers all take
            // this path).
            static const double kPotencias[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            v = static_cast<double>(entero) / kPotencias[decimales];
            if (*inicio == '-') v = -v;
        } else if (leido) {
            const char* desde = *inicio == '+' ? inicio + 1 : inicio;
            leido = std::from_chars(desde, q, v, std::chars_format::general).ec == std::errc();
        }
        // The number must fill its whole word.
        if (!leido || (q < fin && !EsBlancoDeLinea(*q)) || !std::isfinite(v)) {
            const char* finPalabra = q;
            while (finPalabra < fin && !EsBlancoDeLinea(*finPalabra)) ++finPalabra;
            malo = Citar(std::string_view(inicio, static_cast<size_t>(finPalabra - inicio)));
            return static_cast<int>(valores.size());
        }
        valores.push_back(v);
        p = q;
    }
    return -1;
}

namespace {

// The power of ten of a decimal number's first significant digit: 2 for
// "123", -3 for "0.00123", 450 for "1" and 500 zeros then "e-50". It is
// counted from the digits before the point, the zeros after it and the
// exponent, never from the value, so a number that no double holds has one
// too. An exponent stops growing at 18 digits, far beyond any power that a
// word of a file reaches, so nothing overflows. `numero` is a decimal number
// written in full with a digit other than 0.
long long PotenciaDeDiez(std::string_view numero) {
    auto digito = [](char c) { return static_cast<unsigned char>(c - '0') < 10u; };
    size_t i = numero.empty() || (numero[0] != '+' && numero[0] != '-') ? 0 : 1;
    long long potencia = 0;
    bool significativa = false;  // the first digit other than 0 was seen
    for (; i < numero.size() && digito(numero[i]); ++i)
        if (significativa)
            ++potencia;
        else
            significativa = numero[i] != '0';
    if (i < numero.size() && numero[i] == '.')
        for (++i; i < numero.size() && digito(numero[i]); ++i) {
            if (significativa) continue;
            --potencia;
            significativa = numero[i] != '0';
        }
    long long exponente = 0;
    bool negativo = false;
    if (i < numero.size() && (numero[i] == 'e' || numero[i] == 'E')) {
        ++i;
        if (i < numero.size() && (numero[i] == '+' || numero[i] == '-')) negativo = numero[i++] == '-';
        for (; i < numero.size() && digito(numero[i]); ++i)
            if (exponente < 100000000000000000LL) exponente = exponente * 10 + (numero[i] - '0');
    }
    return potencia + (negativo ? -exponente : exponente);
}

}  // namespace

Desborde DesbordeDe(std::string_view palabra) {
    if (!palabra.empty() && palabra[0] == '+') palabra.remove_prefix(1);
    // Digits, a sign, '.' and an exponent only: from_chars also reads "inf",
    // which is no number written.
    if (palabra.find_first_not_of("0123456789.eE+-") != std::string_view::npos ||
        palabra.find_first_of("0123456789") == std::string_view::npos)
        return Desborde::Ninguno;
    const char* const fin = palabra.data() + palabra.size();
    double v = 0.0;
    const std::from_chars_result r = std::from_chars(palabra.data(), fin, v, std::chars_format::general);
    if (r.ptr != fin) return Desborde::Ninguno;
    if (r.ec == std::errc::result_out_of_range) {
        // from_chars says out of range both ways: the value's power of ten
        // tells which, beyond 1.8e308 or nearer zero than 4.9e-324.
        return PotenciaDeDiez(palabra) < 0 ? Desborde::CercaDeCero : Desborde::Grande;
    }
    if (r.ec != std::errc()) return Desborde::Ninguno;
    return std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()) ? Desborde::Grande
                                                                                   : Desborde::Ninguno;
}

std::string LimiteDeRango(Desborde d, bool entero) {
    if (d == Desborde::CercaDeCero)
        return " (est\xE1 demasiado cerca de cero: un n\xFAmero distinto de cero no puede tener un valor absoluto "
               "menor que 4.94065646e-324; si es cero, escriba 0)";
    return entero ? " (un n\xFAmero entero debe estar entre -2147483648 y 2147483647)"
                  : " (el valor absoluto de un n\xFAmero no puede pasar de 3.40282347e+38)";
}

std::string_view PalabraDeLinea(std::string_view linea, size_t indice) {
    size_t p = 0;
    for (size_t k = 0;; ++k) {
        while (p < linea.size() && EsBlancoDeLinea(linea[p])) ++p;
        if (p >= linea.size()) return std::string_view();
        size_t q = p;
        while (q < linea.size() && !EsBlancoDeLinea(linea[q])) ++q;
        if (k == indice) return linea.substr(p, q - p);
        p = q;
    }
}

std::string Cuenta(long long n, const char* singular, const char* plural) {
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

bool EsSeparador(char c) { return c == '\\' || c == '/'; }

std::string Carpeta(const std::string& ruta) {
    for (size_t i = ruta.size(); i > 0; --i)
        if (EsSeparador(ruta[i - 1])) return ruta.substr(0, i);
    return std::string();
}

std::string NombreFichero(const std::string& ruta) {
    return ruta.substr(Carpeta(ruta).size());
}

std::string RutaSistema(const std::string& ruta) {
    std::string r = ruta;
    for (char& c : r)
        if (c == '\\') c = '/';
    return r;
}

bool ExisteFichero(const std::string& ruta) {
    if (ruta.empty()) return false;
    struct stat st;
    return stat(RutaSistema(ruta).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Formatear(const char* formato, double valor) {
    char buf[512];
    int n = std::snprintf(buf, sizeof buf, formato, valor);
    std::string s = (n >= 0 && n < static_cast<int>(sizeof buf)) ? std::string(buf) : std::string();
    if (n >= static_cast<int>(sizeof buf)) {
        s.resize(static_cast<size_t>(n) + 1);
        std::snprintf(&s[0], s.size(), formato, valor);
        s.resize(static_cast<size_t>(n));
    }
    return s;
}

namespace {

// The shortest of "%.6g" to "%.<maximo>g" that reads back as `valor` (of
// type T): "%g" when it already does, or when the number is none.
template <class T>
std::string Exacto(T valor, int maximo) {
    const double d = static_cast<double>(valor);
    std::string s = Formatear("%g", d);
    if (!std::isfinite(valor)) return s;
    for (int cifras = 7; cifras <= maximo; ++cifras) {
        T leido{};
        const std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), leido);
        if (r.ec == std::errc() && leido == valor) break;
        char texto[32];  // "%.17g" writes at most 24 characters
        std::snprintf(texto, sizeof texto, "%.*g", cifras, d);
        s = texto;
    }
    return s;
}

}  // namespace

std::string FormatearExacto(double valor) { return Exacto(valor, 17); }
std::string FormatearExacto(float valor) { return Exacto(valor, 9); }

namespace {

// Left blanks up to `ancho` characters for what was appended from `desde`.
void Alinear(std::string& s, size_t desde, int ancho) {
    const size_t escrito = s.size() - desde;
    if (ancho > 0 && escrito < static_cast<size_t>(ancho)) s.insert(desde, static_cast<size_t>(ancho) - escrito, ' ');
}

// "%.<decimales>f" of valor at p (at most kMaximoFijo characters), its end.
// `partes` gets the value in units of the last decimal when the digits come
// from the exact path below (false is returned for the others).
char* Fijo(char* p, double valor, int decimales, bool espacio, uint64_t& partes, bool& exacto) {
    static const uint32_t kPotencias[] = {1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u};
    decimales = std::clamp(decimales, 0, 6);
    const uint32_t escala = kPotencias[decimales];
    // A value without sign gets the blank of "% f"; a negative one, a
    // negative zero included, its minus.
    if (std::signbit(valor))
        *p++ = '-';
    else if (espacio)
        *p++ = ' ';
    // Every finite double is m·2^-d with an integer m < 2^53, so
    // valor·10^decimales is m·10^decimales (< 2^73) shifted right by d: exact
    // in 128 bits. Rounding the shifted-out bits half to even gives the
    // printf result without its arbitrary-precision arithmetic. Values of
    // 2^43 and more (never a load or a temperature), NaN and the infinities
    // go to std::to_chars, which rounds as printf does in the "C" locale.
    const double a = std::fabs(valor);
    exacto = a < 8796093022208.0;  // 2^43, and not NaN
    if (!exacto) {
        // The widest value, DBL_MAX, takes 309 digits, the mark and six
        // decimals. NaN keeps its sign bit: "-nan".
        return std::to_chars(p, p + kMaximoFijo - 1, a, std::chars_format::fixed, decimales).ptr;
    }
    uint64_t bits = 0;
    std::memcpy(&bits, &a, sizeof bits);
    const int exponente = static_cast<int>(bits >> 52);  // the sign bit is clear
    uint64_t m = bits & ((uint64_t{1} << 52) - 1);
    if (exponente != 0) m |= uint64_t{1} << 52;  // subnormals have no hidden bit
    // a = m·2^-desplazamiento; below 2^43 the shift is at least 10.
    const int desplazamiento = exponente == 0 ? 1074 : 1075 - exponente;
    const unsigned __int128 n = static_cast<unsigned __int128>(m) * escala;
    partes = 0;  // the value in units of the last decimal
    if (m != 0 && desplazamiento < 75) {
        // (At 75 and more, n < 2^73 is under a quarter of a unit: zero.)
        const unsigned __int128 uno = 1;
        const unsigned __int128 resto = n & ((uno << desplazamiento) - 1), mitad = uno << (desplazamiento - 1);
        partes = static_cast<uint64_t>(n >> desplazamiento);
        if (resto > mitad || (resto == mitad && (partes & 1u))) ++partes;
    }
    p = std::to_chars(p, p + 24, partes / escala).ptr;  // below 2^43: at most 13 digits
    if (decimales > 0) {
        *p = '.';
        uint32_t fraccion = static_cast<uint32_t>(partes % escala);
        for (int k = decimales; k >= 1; --k, fraccion /= 10) p[k] = static_cast<char>('0' + fraccion % 10);
        p += decimales + 1;
    }
    return p;
}

}  // namespace

void AnadirFijo(std::string& s, double valor) { AnadirFijo(s, valor, 6); }

void AnadirFijo(std::string& s, double valor, int decimales, int ancho, bool espacio) {
    char buf[kMaximoFijo];
    uint64_t partes = 0;
    bool exacto = false;
    const size_t desde = s.size();
    s.append(buf, Fijo(buf, valor, decimales, espacio, partes, exacto));
    Alinear(s, desde, ancho);
}

char* EscribirFijo(char* p, double valor) {
    uint64_t partes = 0;
    bool exacto = false;
    return Fijo(p, valor, 6, false, partes, exacto);
}

char* EscribirFijo(char* p, double valor, double& releido) {
    uint64_t partes = 0;
    bool exacto = false;
    char* const desde = p;
    char* const fin = Fijo(p, valor, 6, false, partes, exacto);
    if (exacto && partes < 1000000000000000u) {
        // At most 15 digits without exponent: the reader's one exact
        // division, with the sign (a negative zero reads as -0.0).
        releido = static_cast<double>(partes) / 1e6;
        if (std::signbit(valor)) releido = -releido;
    } else {
        // Longer numbers are read with from_chars; "nan" and "inf" are refused.
        double v = 0.0;
        const auto r = std::from_chars(desde, fin, v, std::chars_format::general);
        releido = r.ec == std::errc() && r.ptr == fin && std::isfinite(v) ? v : std::nan("");
    }
    return fin;
}

char* EscribirEntero(char* p, long long valor) { return std::to_chars(p, p + 24, valor).ptr; }

void AnadirEntero(std::string& s, long long valor, int ancho, bool espacio) {
    const size_t desde = s.size();
    if (espacio && valor >= 0) s += ' ';
    AnadirEntero(s, valor);
    Alinear(s, desde, ancho);
}

void AnadirEntero(std::string& s, long long valor) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    s.append(buf, r.ptr);
}

}  // namespace texto
