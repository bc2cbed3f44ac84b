#include "Texto.h"

#include <cstdio>
#include <sys/stat.h>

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

}  // namespace texto
