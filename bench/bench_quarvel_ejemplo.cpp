// The whole engine on the bundled example dwelling, as the editor runs it:
// one quarvel process per deck, weather of zone C, from reading the deck to
// the results file and the binary zone summary.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string kBin = HALVORA_BIN_DIR;

// The example in its own folder, with the given CALCULATION-METHOD.
std::string Preparar(const std::string& metodo = "INDIRECTO") {
    const fs::path dir = fs::temp_directory_path() / ("halvora_bench_ejemplo_" + metodo);
    fs::create_directories(dir / "Temporal");
    std::ifstream entrada(fs::path(HALVORA_SOURCE_DIR) / "examples/ejemplo/ejemplo.inp", std::ios::binary);
    std::string deck((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    const std::string clave = "CALCULATION-METHOD = INDIRECTO";
    const size_t pos = deck.find(clave);
    if (pos != std::string::npos) deck.replace(pos, clave.size(), "CALCULATION-METHOD = " + metodo);
    std::ofstream(dir / "ejemplo.inp", std::ios::binary) << deck;
    return dir.string() + "/";
}

int Ejecutar(const std::string& dir) {
    const std::string programa = kBin + "/quarvel";
    const std::string argumento = "#" + dir + "ejemplo.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir +
                                  "ejemplo.sal," + kBin + "/Libreria/Ostrel/tablas(ccte).dat," + dir +
                                  "Temporal/marca.txt";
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

}  // namespace
