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
//
// The tally allocates nothing per input. libFuzzer counts the mallocs and
// frees of every run, and a run that leaves more of the first is run a
// second time to look for a leak: a tally that kept a heap entry per input
// had every input run twice, half of each target's time.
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
#include <type_traits>

#include "Global1.h"

namespace arnes {

// The distinct inputs run in this process and those of them that reached
// the end, told apart by a 64-bit hash of their bytes kept in a table of
// static storage: no allocation, and a page of it is only touched when a
// hash falls in it. Once three quarters of the table are taken (some six
// million distinct inputs) every further input counts as a new one. Read at
// exit, when the static objects may be gone: the table has no destructor.
class Recuento {
public:
    // The slot of the input's hash, or nullptr when the table is full.
    uint64_t* Anotar(uint64_t huella) {
        huella = (huella | kOcupado) & ~kAlFinal;
        if (lleno_) {
            ++entradas_;
            return nullptr;
        }
        for (size_t i = static_cast<size_t>(huella) & (kHuecos - 1);; i = (i + 1) & (kHuecos - 1)) {
            if (tabla_[i] == 0) {
                tabla_[i] = huella;
                ++entradas_;
                lleno_ = ++ocupados_ >= kHuecos / 4 * 3;
                return &tabla_[i];
            }
            if ((tabla_[i] & ~kAlFinal) == huella) return &tabla_[i];
        }
    }
    // The input of that slot reached the end; counted once per input.
    void AlFinal(uint64_t* hueco) {
        if (hueco == nullptr) {
            ++alFinal_;
        } else if ((*hueco & kAlFinal) == 0) {
            *hueco |= kAlFinal;
            ++alFinal_;
        }
    }
    size_t Entradas() const { return entradas_; }
    size_t LlegaronAlFinal() const { return alFinal_; }
    bool Lleno() const { return lleno_; }

private:
    static constexpr size_t kHuecos = size_t{1} << 23;  // 64 MiB of address space
    static constexpr uint64_t kOcupado = uint64_t{1} << 62;
    static constexpr uint64_t kAlFinal = uint64_t{1} << 63;
    uint64_t tabla_[kHuecos];
    size_t ocupados_;
    size_t entradas_;
    size_t alFinal_;
    bool lleno_;
};
static_assert(std::is_trivially_default_constructible_v<Recuento> && std::is_trivially_destructible_v<Recuento>,
              "the tally is zero-initialised static storage, read after the static destructors");

// The one tally of the process: static storage, zero-initialised before any
// code runs.
inline Recuento& ElRecuento() {
    static Recuento r;
    return r;
}
inline void Informe() {
    const Recuento& r = ElRecuento();
    std::fprintf(stderr, "%s: %zu entradas, %zu llegaron al final%s\n", program_invocation_short_name, r.Entradas(),
                 r.LlegaronAlFinal(), r.Lleno() ? " (tabla llena: las posteriores cuentan todas como distintas)" : "");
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
        : hueco_(ElRecuento().Anotar(
              std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(datos), n)))) {
        static const bool informe = std::atexit(Informe) == 0;
        (void)informe;
    }
    ~Entrada() {
        if (final_) ElRecuento().AlFinal(hueco_);
        entorno.Limpiar();
    }
    Entrada(const Entrada&) = delete;
    Entrada& operator=(const Entrada&) = delete;
    void Final(bool llego = true) { final_ = final_ || llego; }

    Entorno& entorno = Preparar();

private:
    uint64_t* hueco_;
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
