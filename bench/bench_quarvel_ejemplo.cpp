// The whole engine as a process, from reading the deck to the results file
// and the binary zone summary: the bundled example dwelling, the example
// case's two decks as the editor writes and runs them, and the ASHRAE 140
// test box of case 600 under its Denver weather.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CarpetaBench.h"
#include "Caso.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "HiloCalculador.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBin = HALVORA_BIN_DIR;
const std::string kTablas = kBin + "/Libreria/Ostrel/tablas(ccte).dat";

std::string LeerTodo(const fs::path& ruta) {
    std::ifstream entrada(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
}

// A scratch folder of the benchmark with its "Temporal" folder.
std::string Carpeta(const std::string& nombre) {
    const fs::path dir = CarpetaDelProceso() / nombre;
    fs::create_directories(dir / "Temporal");
    return dir.string() + "/";
}

// The example in its own folder, with the given CALCULATION-METHOD.
std::string Preparar(const std::string& metodo = "INDIRECTO") {
    const std::string dir = Carpeta("ejemplo_" + metodo);
    std::string deck = LeerTodo(fs::path(HALVORA_SOURCE_DIR) / "examples/ejemplo/ejemplo.inp");
    const std::string clave = "CALCULATION-METHOD = INDIRECTO";
    const size_t pos = deck.find(clave);
    if (pos != std::string::npos) deck.replace(pos, clave.size(), "CALCULATION-METHOD = " + metodo);
    std::ofstream(dir + "ejemplo.inp", std::ios::binary) << deck;
    return dir;
}

// One quarvel process on `deck` (a path) with the weather file, as the
// editor starts it; its exit status.
int Ejecutar(const std::string& dir, const std::string& deck, const std::string& clima,
             const std::string& tablas = kTablas) {
    const std::string programa = kBin + "/quarvel";
    const std::string argumento =
        "#" + deck + "," + clima + ",," + dir + "rr.sal," + tablas + "," + dir + "Temporal/marca.txt";
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(programa.c_str()), const_cast<char*>(argumento.c_str()), nullptr};
    pid_t pid = 0;
    int estado = -1;
    if (posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv, environ) == 0) waitpid(pid, &estado, 0);
    posix_spawn_file_actions_destroy(&acciones);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

int Ejecutar(const std::string& dir) {
    return Ejecutar(dir, dir + "ejemplo.inp", kBin + "/Libreria/Meteorologia/ZONA_C.MET2");
}

void BM_QuarvelEjemplo(benchmark::State& estado) {
    const std::string dir = Preparar();
    for (auto _ : estado) {
        if (Ejecutar(dir) != 0) {
            estado.SkipWithError("quarvel did not end normally");
            break;
        }
    }
}
BENCHMARK(BM_QuarvelEjemplo)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The dwelling by INDIRECTO over soil GROUND-L deep, a copy of the library's
// Ostrel folder with its defaults so changed: over 10 m and 19 m each floor
// answers for longer than the run, and the zones follow its response over
// two and eight years before they fit their weighting factors.
void BM_QuarvelEjemploSuelo(benchmark::State& estado, const std::string& profundidad) {
    const std::string dir = Preparar();
    const fs::path ostrel = fs::path(dir) / ("Ostrel_" + profundidad);
    fs::remove_all(ostrel);
    fs::copy(kBin + "/Libreria/Ostrel", ostrel, fs::copy_options::recursive);
    std::string defectos = LeerTodo(ostrel / "defectos.inp");
    const std::string clave = "\nGROUND-L = ";
    const size_t pos = defectos.find(clave);
    if (pos == std::string::npos) {
        estado.SkipWithError("no GROUND-L in the defaults file");
        return;
    }
    defectos.replace(pos + clave.size(), defectos.find('\n', pos + 1) - pos - clave.size(), profundidad);
    std::ofstream(ostrel / "defectos.inp", std::ios::binary) << defectos;
    const std::string tablas = (ostrel / "tablas(ccte).dat").string();
    for (auto _ : estado) {
        if (Ejecutar(dir, dir + "ejemplo.inp", kBin + "/Libreria/Meteorologia/ZONA_C.MET2", tablas) != 0) {
            estado.SkipWithError("quarvel did not end normally");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_QuarvelEjemploSuelo, l1, std::string("1.0"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_QuarvelEjemploSuelo, l10, std::string("10"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_QuarvelEjemploSuelo, l19, std::string("19"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The same dwelling by the matrix and the surface heat-balance methods.
void BM_QuarvelEjemploMetodo(benchmark::State& estado, const std::string& metodo) {
    const std::string dir = Preparar(metodo);
    for (auto _ : estado) {
        if (Ejecutar(dir) != 0) {
            estado.SkipWithError("quarvel did not end normally");
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_QuarvelEjemploMetodo, matricial, std::string("MATRICIAL"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_QuarvelEjemploMetodo, balance, std::string("DIRECTO1"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The example case of the editor (data/examples/CASA_EJEMPLO.kvt): its
// designed and reference decks written by the editor's own generator, run
// one after the other with the locality's weather, as a calculation of the
// editor runs them (there in parallel). One iteration is both runs.
void BM_QuarvelCasoEjemploDosDecks(benchmark::State& estado) {
    const std::string dir = Carpeta("caso_ejemplo");
    const std::string libreria = std::string(HALVORA_SOURCE_DIR) + "/data/Libreria/";
    planvik::CasoLeido caso;
    if (!planvik::AbrirCaso(std::string(HALVORA_SOURCE_DIR) + "/data/examples/CASA_EJEMPLO.kvt", caso)) {
        estado.SkipWithError("the example case cannot be read");
        return;
    }
    const planvik::GranBaseDeDatos base(libreria);
    const std::string clima = kBin + "/Libreria/Meteorologia/" +
                              planvik::ArchivoClimaticoDelCaso(caso.localidad, caso.datos.ZonaClimatica, base,
                                                               caso.departamento);
    if (!planvik::GenerarEntrada(caso.espacios, dir, "CASO", libreria, base, false) ||
        !planvik::GenerarEntrada(caso.espacios, dir, "CASO", libreria, base, true)) {
        estado.SkipWithError("the editor could not write the decks");
        return;
    }
    for (auto _ : estado) {
        if (Ejecutar(dir, dir + "CASO.inp", clima) != 0 || Ejecutar(dir, dir + "CASO_IM.inp", clima) != 0) {
            estado.SkipWithError("quarvel did not end normally");
            break;
        }
    }
}
BENCHMARK(BM_QuarvelCasoEjemploDosDecks)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// ASHRAE Standard 140 case 600 (tests/validacion/caso600.inp: one zone,
// eight elements, light walls) with its Denver weather
// (tests/validacion/DENVER_725650.MET2).
void BM_QuarvelCaso600(benchmark::State& estado) {
    const fs::path clima = fs::path(HALVORA_SOURCE_DIR) / "tests/validacion/DENVER_725650.MET2";
    const std::string dir = Carpeta("caso600");
    std::ofstream(dir + "caja.inp", std::ios::binary)
        << LeerTodo(fs::path(HALVORA_SOURCE_DIR) / "tests/validacion/caso600.inp");
    for (auto _ : estado) {
        if (Ejecutar(dir, dir + "caja.inp", clima.string()) != 0) {
            estado.SkipWithError("quarvel did not end normally");
            break;
        }
    }
}
BENCHMARK(BM_QuarvelCaso600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
