// Cost of a weather file that goes on past its year: the text year of zone C
// and a packed year, each alone and each followed by 1 GB of zero bytes (a
// sparse file: it takes no disk), read by the exterior excitation's readers
// and by the site statistics of the element table. A year must cost what a
// year holds; the file with its 1 GB is refused.
//
// Each reading runs in a child process of its own, so that the peak resident
// memory the counter gives (the child's ru_maxrss, in MB) is that reading's;
// the time is the child's whole life, fork to exit.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "ClimaBinario.h"
#include "ClimaTexto.h"
#include "CodificadorClima.h"
#include "Global1.h"
#include "Meteo.h"

namespace {

namespace fs = std::filesystem;

constexpr uintmax_t kCola = uintmax_t{1} << 30;  // 1 GB of zero bytes after the year

fs::path Carpeta() { return fs::temp_directory_path() / ("halvora_bench_clima." + std::to_string(getpid())); }

// Removes the benchmark's file and its folder.
void Borrar(const std::string& ruta) {
    fs::remove(ruta);
    std::error_code ec;
    fs::remove(Carpeta(), ec);  // only once empty
}

// The text year of zone C, with `cola` zero bytes after it.
std::string Texto(uintmax_t cola) {
    fs::create_directories(Carpeta());
    const std::string ruta = (Carpeta() / (cola ? "cola.MET2" : "ano.MET2")).string();
    fs::copy_file(std::string(HALVORA_BENCH_DATA_DIR) + "/Meteorologia/ZONA_C.MET2", ruta,
                  fs::copy_options::overwrite_existing);
    fs::resize_file(ruta, fs::file_size(ruta) + cola);
    return ruta;
}

// A packed year of mild weather (the project's test encoder), with `cola`
// zero bytes after its 24 records.
std::string Empaquetado(uintmax_t cola) {
    fs::create_directories(Carpeta());
    const std::string ruta = (Carpeta() / (cola ? "cola.bin" : "ano.bin")).string();
    codificador::Escribir(ruta, -34.83f, 56.0f, -3, [](int, int, int, int) { return codificador::Enteros{}; });
    fs::resize_file(ruta, fs::file_size(ruta) + cola);
    return ruta;
}

// Runs `leer` in a child; the child exits 0 when the reading ended, 1 when it
// was refused (a fatal error), so that the benchmark can say which.
void EnHijo(benchmark::State& estado, const std::function<void()>& leer) {
    double picoMB = 0.0;
    int rechazos = 0;
    for (auto _ : estado) {
        const auto t0 = std::chrono::steady_clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            Global1::PonerManejadorFatal([](const std::string&, const std::string& m) { throw ErrorFatal(m); });
            Global1 g;
            gGlobal1 = &g;
            int estadoHijo = 0;
            try {
                leer();
            } catch (const ErrorFatal&) {
                estadoHijo = 1;
            } catch (...) {
                estadoHijo = 2;
            }
            _exit(estadoHijo);
        }
        int st = 0;
        struct rusage uso {};
        wait4(pid, &st, 0, &uso);
        const auto t1 = std::chrono::steady_clock::now();
        estado.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (!WIFEXITED(st) || WEXITSTATUS(st) == 2) {
            estado.SkipWithError("the reading ended abnormally");
            break;
        }
        rechazos += WEXITSTATUS(st) == 1;
        picoMB = std::max(picoMB, static_cast<double>(uso.ru_maxrss) / 1024.0);
    }
    estado.counters["pico_MB"] = picoMB;
    estado.counters["rechazada"] = rechazos > 0 ? 1.0 : 0.0;
}

void BM_TextoAno(benchmark::State& estado) {
    const std::string ruta = Texto(0);
    EnHijo(estado, [&] { LeerClimaTexto(ruta, 0, 8759, -45.0f, false); });
    Borrar(ruta);
}
BENCHMARK(BM_TextoAno)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TextoCon1GBDeCeros(benchmark::State& estado) {
    const std::string ruta = Texto(kCola);
    EnHijo(estado, [&] { LeerClimaTexto(ruta, 0, 8759, -45.0f, false); });
    Borrar(ruta);
}
BENCHMARK(BM_TextoCon1GBDeCeros)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The site statistics read the same text file for the element table.
void BM_EstadisticasTextoCon1GBDeCeros(benchmark::State& estado) {
    const std::string ruta = Texto(kCola);
    EnHijo(estado, [&] {
        Meteo m;
        m.LeerTexto(ruta);
    });
    Borrar(ruta);
}
BENCHMARK(BM_EstadisticasTextoCon1GBDeCeros)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EmpaquetadoAno(benchmark::State& estado) {
    const std::string ruta = Empaquetado(0);
    float zona = 0.0f;
    EnHijo(estado, [&] { LeerClimaBinario(ruta, 0, 8759, -45.0f, zona); });
    Borrar(ruta);
}
BENCHMARK(BM_EmpaquetadoAno)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_EmpaquetadoCon1GBDeCeros(benchmark::State& estado) {
    const std::string ruta = Empaquetado(kCola);
    float zona = 0.0f;
    EnHijo(estado, [&] { LeerClimaBinario(ruta, 0, 8759, -45.0f, zona); });
    Borrar(ruta);
}
BENCHMARK(BM_EmpaquetadoCon1GBDeCeros)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
