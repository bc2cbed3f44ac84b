// Shared harness of the fuzz targets: fatal errors of the engine throw
// ErrorFatal (a clear fatal message is the correct answer to malformed
// input), the run-wide calendar exists, and each input is written to a
// scratch file of this process because every reader takes a path.
//
// Each target says which inputs reached the end of what it tests (the
// calculation, a decoded and converted year...); when the process ends the
// harness prints how many inputs it ran and how many of them reached that
// end. Replaying a corpus with -runs=0 so tells how much of it gets past the
// readers' first checks: a target whose inputs never reach its end proves
// little however long it runs.
#pragma once

#include <errno.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unordered_set>

#include "Global1.h"

namespace arnes {

// The distinct inputs run in this process (libFuzzer runs some twice, to
// look for leaks), and those of them that reached the end. Never freed: the
// report at exit may run after the static objects are gone.
inline std::unordered_set<size_t>& Vistas() {
    static auto* s = new std::unordered_set<size_t>;
    return *s;
}
inline std::unordered_set<size_t>& AlFinal() {
    static auto* s = new std::unordered_set<size_t>;
    return *s;
}
inline void Informe() {
    std::fprintf(stderr, "%s: %zu entradas, %zu llegaron al final\n", program_invocation_short_name, Vistas().size(),
                 AlFinal().size());
}

class Entorno {
public:
    Entorno() {
        Global1::PonerManejadorFatal([](const std::string&, const std::string& mensaje) { throw ErrorFatal(mensaje); });
        gGlobal1 = &global1_;
        carpeta_ = std::filesystem::temp_directory_path() / ("halvora-fuzz-" + std::to_string(::getpid()));
    }
    ~Entorno() {
        gGlobal1 = nullptr;
        Limpiar();
    }
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    // Writes the bytes to the scratch file `nombre` and returns its path.
    std::string Escribir(const uint8_t* datos, size_t n, const std::string& nombre) const {
        std::filesystem::create_directories(carpeta_);
        const std::string ruta = (carpeta_ / nombre).string();
        std::ofstream(ruta, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(datos),
                                                                      static_cast<std::streamsize>(n));
        return ruta;
    }
    std::string Escribir(const std::string& texto, const std::string& nombre) const {
        return Escribir(reinterpret_cast<const uint8_t*>(texto.data()), texto.size(), nombre);
    }
    Global1& Calendario() { return global1_; }
    // Removes the scratch folder (libFuzzer may end the process without
    // running static destructors, so every input cleans up after itself).
    void Limpiar() const {
        std::error_code ec;
        std::filesystem::remove_all(carpeta_, ec);
    }

private:
    Global1 global1_;
    std::filesystem::path carpeta_;
};

// The one environment of the process.
inline Entorno& Preparar() {
    static Entorno e;
    return e;
}

// One input: the environment, and no scratch file left behind. The target
// calls Final() when the input has reached the end of what it tests.
class Entrada {
public:
    Entrada(const uint8_t* datos, size_t n)
        : huella_(std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(datos), n))) {
        static const bool informe = std::atexit(Informe) == 0;
        (void)informe;
        Vistas().insert(huella_);
    }
    ~Entrada() {
        if (final_) AlFinal().insert(huella_);
        entorno.Limpiar();
    }
    Entrada(const Entrada&) = delete;
    Entrada& operator=(const Entrada&) = delete;
    void Final(bool llego = true) { final_ = final_ || llego; }

    Entorno& entorno = Preparar();

private:
    size_t huella_;
    bool final_ = false;
};

// Runs f; a fatal error of the engine is a correct outcome and ends the
// input. Whether f ran to its end.
template <class F>
bool Ejecutar(F&& f) {
    try {
        f();
        return true;
    } catch (const ErrorFatal&) {
        return false;
    }
}

}  // namespace arnes
