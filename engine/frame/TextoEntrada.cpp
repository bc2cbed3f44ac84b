#include "TextoEntrada.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>

#include "Global1.h"
#include "Texto.h"

namespace texto_entrada {

namespace {

constexpr size_t kBloque = size_t{1} << 20;

struct Cerrar {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Opens the file, checks its size and hands its bytes to `tomar` a block at
// a time.
template <class F>
void LeerPorBloques(const std::string& ruta, F&& tomar) {
    // A folder opens as a file on POSIX and reads as nothing: say why.
    const std::string motivo = texto::MotivoNoLegible(ruta);
    std::unique_ptr<std::FILE, Cerrar> f(motivo.empty() ? std::fopen(texto::RutaSistema(ruta).c_str(), "rb") : nullptr);
    if (!f)
        Global1::Comprobar(false, "Error al abrir fichero de lectura: " + ruta + " (" +
                                      (motivo.empty() ? texto::DescribirErrno(errno) : motivo) + ")");
    ComprobarTamano(ruta);
    std::unique_ptr<char[]> bloque(new char[kBloque]);
    for (;;) {
        const size_t n = std::fread(bloque.get(), 1, kBloque, f.get());
        tomar(bloque.get(), n);
        if (n < kBloque) break;
    }
    if (std::ferror(f.get()))
        Global1::Comprobar(false, "Error al leer el fichero: " + ruta + " (" + texto::DescribirErrno(errno) + ")");
}

}  // namespace

void ComprobarTamano(const std::string& ruta) {
    struct stat st;
    if (stat(texto::RutaSistema(ruta).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    const uint64_t bytes = static_cast<uint64_t>(st.st_size);
    if (bytes <= kTamanoMaximo) return;
    // The size as the message rounds it must read above the limit: a few
    // bytes over it would show as the limit itself.
    const std::string limite = std::to_string(kTamanoMaximo >> 20) + " MB";
    const double decimas = std::round(static_cast<double>(bytes) / 1048576.0 * 10.0);
    const std::string tamano = decimas > static_cast<double>(kTamanoMaximo >> 20) * 10.0
                                   ? texto::Formatear("%.1f", decimas / 10.0) + " MB"
                                   : "m\xE1s de " + limite;
    Global1::Comprobar(false, "El fichero " + ruta + " tiene " + tamano + " (" + std::to_string(bytes) +
                                  " bytes): un fichero de entrada no puede pasar de " + limite +
                                  " (el de una vivienda ocupa unos pocos kB); no es el de un edificio");
}

namespace {

// Where the keyword reader's text stands between two blocks of the file.
struct Blancos {
    size_t blancos = 0;    // blanks at the end of the text, those cut included
    bool espacio = false;  // the text ends in a space, cut or not
};

// Appends to `t` the keyword reader's text of a block of the file; `tras`
// is told each character of the file after it is taken.
template <class Tras>
void NormalizarBloque(const char* b, size_t n, Blancos& e, std::string& t, Tras&& tras) {
    size_t blancos = e.blancos;
    bool espacio = e.espacio;
    auto blanco = [&](char c) {
        if (blancos < kBlancosMaximos) t += c;
        ++blancos;
    };
    for (size_t i = 0; i < n; ++i) {
        const char c = b[i];
        if (c == ' ') {
            if (!espacio) blanco(' ');
            espacio = true;
        } else if (c == '\t' || c == '\n' || c == '\r') {
            blanco(' ');
            blanco(' ');
            blanco(' ');
            espacio = true;
        } else if (EsBlanco(c)) {
            blanco(c);
            espacio = false;
        } else {
            t += c;
            blancos = 0;
            espacio = false;
        }
        tras(c);
    }
    e.blancos = blancos;
    e.espacio = espacio;
}

static_assert(3 * kTamanoMaximo < (uint64_t{1} << 32), "a line's place must fit LineasDelLector::saltos");

// The keyword reader's text of the file; `saltos`, when given, receives
// where its line feeds were read (LineasDelLector::saltos).
std::string Normalizado(const std::string& ruta, std::vector<std::pair<uint32_t, uint32_t>>* saltos) {
    std::string t;
    Blancos e;
    LeerPorBloques(ruta, [&](const char* b, size_t n) {
        NormalizarBloque(b, n, e, t, [&](char c) {
            if (c != '\n' || saltos == nullptr) return;
            // Line feeds whose blanks were cut add no text: they share one
            // entry, so that blank lines cost nothing to note.
            const auto largo = static_cast<uint32_t>(t.size());
            if (!saltos->empty() && saltos->back().first == largo)
                ++saltos->back().second;
            else
                saltos->emplace_back(largo, saltos->empty() ? 1 : saltos->back().second + 1);
        });
    });
    return t;
}

}  // namespace

std::string TextoNormalizado(const std::string& ruta) { return Normalizado(ruta, nullptr); }

int64_t LineasDelLector::Linea(size_t posicion) const {
    if (posicion >= longitud) return 0;
    // A line feed's blanks belong to the line that it ends: the character
    // comes from the line after every line feed read before the text grew
    // past it.
    const auto tras = std::upper_bound(saltos.begin(), saltos.end(), posicion,
                                       [](size_t p, const std::pair<uint32_t, uint32_t>& s) { return p < s.first; });
    return tras == saltos.begin() ? 1 : 1 + static_cast<int64_t>(std::prev(tras)->second);
}

std::string TextoDelLector(const std::string& ruta, LineasDelLector& lineas) {
    lineas.saltos.clear();
    std::string t = Normalizado(ruta, &lineas.saltos);
    std::string convertido = t;
    if (texto::Utf8DeFicheroACp1252(convertido)) {
        std::vector<size_t> posiciones;
        posiciones.reserve(lineas.saltos.size());
        for (const auto& s : lineas.saltos) posiciones.push_back(s.first);
        texto::PosicionesTrasCp1252(t, posiciones);
        for (size_t i = 0; i < posiciones.size(); ++i) lineas.saltos[i].first = static_cast<uint32_t>(posiciones[i]);
        t.swap(convertido);
    }
    lineas.longitud = t.size();
    return t;
}

TextoConLineas TextoPorLineas(const std::string& ruta) {
    TextoConLineas r;
    std::string& t = r.texto;
    size_t saltos = 0;     // line feeds in t
    size_t inicio = 0;     // where the line being read starts in t
    bool enBlanco = true;  // the line holds blanks alone so far
    size_t blancos = 0;    // blanks at the end of t, those cut included
    auto terminarLinea = [&] {
        if (t.size() > inicio && t.back() == '\r') t.pop_back();
        if (enBlanco && inicio > 0 && t[inicio - 1] == '\n') {
            // A blank line after another line: the line feed before it
            // stands for it too.
            t.resize(inicio);
            if (r.saltos.empty() || r.saltos.back().first != saltos - 1) r.saltos.emplace_back(saltos - 1, 0);
            ++r.saltos.back().second;
        } else {
            t += '\n';
            ++saltos;
        }
        inicio = t.size();
        enBlanco = true;
        blancos = 0;
    };
    LeerPorBloques(ruta, [&](const char* b, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            const char c = b[i];
            if (c == '\n') {
                terminarLinea();
            } else if (EsBlanco(c)) {
                if (blancos < kBlancosMaximos) t += c;
                ++blancos;
            } else {
                t += c;
                blancos = 0;
                enBlanco = false;
            }
        }
    });
    // A last line without its line feed.
    if (t.size() > inicio) terminarLinea();
    return r;
}

}  // namespace texto_entrada
