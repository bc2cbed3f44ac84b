// Shared harness of the fuzz targets: fatal errors of the engine throw
// ErrorFatal (a clear fatal message is the correct answer to malformed
// input), the run-wide calendar exists, and each input is written to a
// scratch file of this process because every reader takes a path.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "Global1.h"

namespace arnes {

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

// One input: the environment, and no scratch file left behind.
struct Entrada {
    Entorno& entorno = Preparar();
    Entrada() = default;
    ~Entrada() { entorno.Limpiar(); }
    Entrada(const Entrada&) = delete;
    Entrada& operator=(const Entrada&) = delete;
};

// Runs f; a fatal error of the engine is a correct outcome and ends the input.
template <class F>
void Ejecutar(F&& f) {
    try {
        f();
    } catch (const ErrorFatal&) {
    }
}

}  // namespace arnes
