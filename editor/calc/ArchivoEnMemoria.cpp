#include "ArchivoEnMemoria.h"

#include <cmath>
#include <fstream>
#include <iterator>

#include "Dialogos.h"
#include "Servicios.h"

namespace planvik {

int TarchivoEnMemoria::Cargar(const std::string& ruta) {
    lineas_.clear();
    noFinito_.clear();
    std::ifstream f(ruta, std::ios::binary);
    if (!f) {
        AvisarError("El archivo " + RutaEnTexto(ruta) + " no existe");
        return 0;
    }
    const std::string todo((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    size_t i = 0;
    while (i < todo.size()) {
        const size_t fin = todo.find('\n', i);
        const size_t hasta = fin == std::string::npos ? todo.size() : fin + 1;
        lineas_.push_back(todo.substr(i, hasta - i));
        i = hasta;
    }
    return static_cast<int>(lineas_.size());
}

void TarchivoEnMemoria::Sustituir(const std::string& clave, const std::string& valor) {
    for (auto& l : lineas_) {
        const size_t p = l.find(clave);
        if (p != std::string::npos) l.replace(p, clave.size(), valor);
    }
}

void TarchivoEnMemoria::SustituirEntero(int n, long long valor) {
    Sustituir("##" + std::to_string(n) + "##", FormatoD(valor));
}

void TarchivoEnMemoria::SustituirReal(int n, float valor) {
    const std::string clave = "##" + std::to_string(n) + "##";
    if (!std::isfinite(valor)) {
        // The engine would stop on "nan" or "inf" in its own words; the deck
        // is refused here instead.
        if (noFinito_.empty()) noFinito_ = clave;
        return;
    }
    Sustituir(clave, FormatoF(valor));
}

void TarchivoEnMemoria::SustituirCadena(long long n, const std::string& valor) {
    Sustituir("$$" + std::to_string(n) + "$$", valor);
}

bool TarchivoEnMemoria::Guardar(const std::string& ruta, bool anadir, const std::string& nombre) {
    const std::string visto = RutaEnTexto(nombre.empty() ? ruta : nombre);
    if (!noFinito_.empty()) {
        AvisarError("El archivo " + visto + " no se ha escrito: el valor de " + noFinito_ +
                        " no es un n\xFAmero finito");
        return false;
    }
    std::ofstream f(ruta, anadir ? (std::ios::binary | std::ios::app) : (std::ios::binary | std::ios::trunc));
    if (!f) {
        AvisarError("El archivo " + visto + " no se ha podido abrir");
        return false;
    }
    for (const auto& l : lineas_) f << l;
    f.close();
    if (!f) {
        AvisarError("El archivo " + visto + " no se ha podido abrir");
        return false;
    }
    lineas_.clear();
    return true;
}

}  // namespace planvik
