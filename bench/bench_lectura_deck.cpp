// Cost of reading a large deck: the main reader loads the text, and the
// schedules are cut out object by object (each by its name, with its type's
// defaults block), as every run does before the building is built; and the
// check of a deck's words against the engine's vocabulary, which every run
// makes first; and both over a deck padded with blank lines, and over one
// with a long run of blanks inside an object; and the building read from a
// deck of many spaces.
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ArranqueProceso.h"
#include "CarpetaBench.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "ValoresPorDefecto.h"
#include "Vocabulario.h"

namespace {

std::string RutaTemporal(const std::string& nombre) { return (CarpetaDelProceso() / nombre).string(); }

// A deck of day schedules of about `bytes` bytes, with a defaults block at
// its end so that every extraction looks one up (a block of a keyword the
// engine does not read, so not in the vocabulary's decks), and one week and
// annual schedule at the end that name the first and the last day schedule.
std::string EscribirDeck(size_t bytes, bool conDefectos = true) {
    const std::string ruta = RutaTemporal("deck_" + std::to_string(bytes) + ".inp");
    std::string t = "CALCULATION-METHOD = INDIRECTO\nLATITUDE = -34.9\n\n";
    int n = 0;
    while (t.size() < bytes) {
        t += "\"Dia " + std::to_string(n++) + "\" = DAY-SCHEDULE-PD\n   VALUES = ( ";
        for (int h = 0; h < 24; ++h) t += std::to_string((h * 7 + n) % 30) + (h < 23 ? ", " : " )\n   ..\n");
    }
    t += "\"Semana\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Dia 0\", \"Dia " + std::to_string(n - 1) +
         "\" )\n   ..\n";
    t += "\"Anual\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"Semana\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n";
    if (conDefectos) t += "SET-DEFAULT FOR DAY-SCHEDULE-PD\n   TYPE = FRACTION\n   ..\n";
    std::ofstream(ruta, std::ios::binary) << t;
    return ruta;
}

void BM_LeerDeckDeSchedules(benchmark::State& estado) {
    const size_t bytes = static_cast<size_t>(estado.range(0)) << 20;
    const std::string ruta = EscribirDeck(bytes);
    for (auto _ : estado) {
        LeerBDL l(ruta);
        ListaSchedule s(l);
        benchmark::DoNotOptimize(s.Valores("\"Anual\""));
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(bytes));
    std::remove(ruta.c_str());
}
BENCHMARK(BM_LeerDeckDeSchedules)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The vocabulary check of a run: the example deck with the shipped catalogue
// and defaults.
void BM_VocabularioDelEjemplo(benchmark::State& estado) {
    const std::string lib = std::string(HALVORA_BENCH_DATA_DIR) + "/Ostrel/";
    const std::string deck = std::string(HALVORA_BENCH_DATA_DIR) + "/../../examples/ejemplo/ejemplo.inp";
    for (auto _ : estado) {
        vocabulario::ComprobarDeck(deck, lib + "BDCatalogo.bdc");
        vocabulario::ComprobarDefectos(lib + "defectos.inp");
    }
}
BENCHMARK(BM_VocabularioDelEjemplo)->Unit(benchmark::kMillisecond);

// The same check over large decks: it should grow with the text alone.
void BM_VocabularioDeckGrande(benchmark::State& estado) {
    const size_t bytes = static_cast<size_t>(estado.range(0)) << 20;
    const std::string ruta = EscribirDeck(bytes, false);
    const std::string catalogo = std::string(HALVORA_BENCH_DATA_DIR) + "/Ostrel/BDCatalogo.bdc";
    for (auto _ : estado) vocabulario::ComprobarDeck(ruta, catalogo);
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(bytes));
    std::remove(ruta.c_str());
}
BENCHMARK(BM_VocabularioDeckGrande)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

// Checks and reads the deck at `ruta` (holding `megas` MB of blanks) each
// iteration; the counters give the file's size and the reader's text, in
// bytes. The deck is removed at the end.
void LeerDeckConBlancos(benchmark::State& estado, const std::string& ruta, size_t megas) {
    const std::string lib = std::string(HALVORA_BENCH_DATA_DIR) + "/Ostrel/";
    size_t texto = 0;
    for (auto _ : estado) {
        vocabulario::ComprobarDeck(ruta, lib + "BDCatalogo.bdc");
        LeerBDL l(ruta, lib + "BDCatalogo.bdc");
        texto = std::char_traits<char>::length(l.Texto());
        benchmark::DoNotOptimize(texto);
    }
    estado.counters["fichero_bytes"] = static_cast<double>(std::filesystem::file_size(ruta));
    estado.counters["texto_bytes"] = static_cast<double>(texto);
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(megas << 20));
    std::remove(ruta.c_str());
}

// The example deck followed by `megas` MB of blank lines, as a deck that an
// editor or a copy left padded: the reader and the vocabulary check read it
// in blocks, and what they keep follows what the deck holds, not its size.
void BM_DeckConLineasEnBlanco(benchmark::State& estado) {
    const size_t megas = static_cast<size_t>(estado.range(0));
    const std::string ejemplo = std::string(HALVORA_BENCH_DATA_DIR) + "/../../examples/ejemplo/ejemplo.inp";
    const std::string ruta = RutaTemporal("blancas_" + std::to_string(megas) + ".inp");
    {
        std::ifstream e(ejemplo, std::ios::binary);
        std::ofstream f(ruta, std::ios::binary);
        f << e.rdbuf() << std::string(megas << 20, '\n');
    }
    LeerDeckConBlancos(estado, ruta, megas);
}
BENCHMARK(BM_DeckConLineasEnBlanco)->Arg(0)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);

// The example deck with `megas` MB of one blank character inside its first
// object (a space, a tab, a form feed or a vertical tab, by its code): every
// character that the keyword reader takes as a blank costs the same.
void BM_DeckConBlancosEnUnObjeto(benchmark::State& estado) {
    const char blanco = static_cast<char>(estado.range(0));
    const size_t megas = static_cast<size_t>(estado.range(1));
    std::string deck;
    {
        std::ifstream e(std::string(HALVORA_BENCH_DATA_DIR) + "/../../examples/ejemplo/ejemplo.inp", std::ios::binary);
        deck.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    }
    const size_t objeto = deck.find("AIR-CHANGES/HR");
    if (objeto == std::string::npos) {
        estado.SkipWithError("the example deck has no AIR-CHANGES/HR");
        return;
    }
    const std::string ruta = RutaTemporal("blancos_" + std::to_string(estado.range(0)) + ".inp");
    {
        // Written a megabyte at a time: the process's peak memory is the
        // reading's.
        std::ofstream f(ruta, std::ios::binary);
        f.write(deck.data(), static_cast<std::streamsize>(objeto));
        const std::string mega(size_t{1} << 20, blanco);
        for (size_t m = 0; m < megas; ++m) f << mega;
        f << deck.substr(objeto);
    }
    LeerDeckConBlancos(estado, ruta, megas);
}
BENCHMARK(BM_DeckConBlancosEnUnObjeto)
    ->ArgNames({"caracter", "MB"})
    ->Args({' ', 20})
    ->Args({'\t', 20})
    ->Args({'\f', 20})
    ->Args({'\v', 20})
    ->Unit(benchmark::kMillisecond);

// The example deck with its floor written `plantas` times, side by side 12 m
// apart: each copy holds the floor, its polygons, three spaces and sixteen
// walls with their windows, every name followed by the copy's number (the
// NEXT-TO of the copy's partitions too). The run parameters, constructions
// and glass come once, before the floors.
std::string EscribirDeckDePlantas(int plantas) {
    std::string ejemplo;
    {
        std::ifstream e(std::string(HALVORA_BENCH_DATA_DIR) + "/../../examples/ejemplo/ejemplo.inp", std::ios::binary);
        ejemplo.assign(std::istreambuf_iterator<char>(e), std::istreambuf_iterator<char>());
    }
    const size_t inicio = ejemplo.find("\"Planta baja\" = FLOOR");
    if (inicio == std::string::npos) return std::string();
    const std::string planta = ejemplo.substr(inicio);
    // The names of the floor's objects, quoted: each heads a line.
    std::vector<std::string> nombres;
    for (size_t p = 0; p != std::string::npos && p < planta.size(); p = planta.find('\n', p)) {
        if (planta[p] == '\n') ++p;
        const size_t fin = planta.find("\" = ", p);
        if (p < planta.size() && planta[p] == '"' && fin != std::string::npos && planta.find('\n', p) > fin)
            nombres.push_back(planta.substr(p, fin - p + 1));
    }
    std::string deck = ejemplo.substr(0, inicio);
    for (int k = 0; k < plantas; ++k) {
        std::string copia = planta;
        for (const std::string& n : nombres) {
            const std::string nuevo = n.substr(0, n.size() - 1) + " " + std::to_string(k) + "\"";
            for (size_t p = copia.find(n); p != std::string::npos; p = copia.find(n, p + nuevo.size()))
                copia.replace(p, n.size(), nuevo);
        }
        const std::string altura = "SPACE-HEIGHT = 2.6\n";
        const size_t a = copia.find(altura);
        if (a != std::string::npos) copia.insert(a + altura.size(), "   X = " + std::to_string(12 * k) + "\n");
        deck += copia;
    }
    const std::string ruta = RutaTemporal("plantas_" + std::to_string(plantas) + ".inp");
    std::ofstream(ruta, std::ios::binary) << deck;
    return ruta;
}

// The reading of a run up to its building, over the example's floor written
// `plantas` times (3 spaces and 16 walls each): the vocabulary check of the
// deck, catalogue and defaults, the main reader, the run parameters, the
// schedules, and the building with its spaces, walls, windows and their
// transfer functions, each step checking what it reads. The counters give
// the deck's size and the building's zones and elements.
//
// Each iteration runs in a child process of its own and its time is the
// child's CPU time (user + system): the fitted wall responses are kept for
// the process, so iterations in one process would skip the fits that every
// run pays. The parent builds nothing, so each child starts without them.
// The child sets up its memory as quarvel does before it reads anything, so
// that it pays the page faults a run pays, not those of the allocator's
// defaults; the counter `fallos_pagina` gives the child's (the mean of the
// iterations).
void BM_EdificioDePlantasRepetidas(benchmark::State& estado) {
    const int plantas = static_cast<int>(estado.range(0));
    const std::string ruta = EscribirDeckDePlantas(plantas);
    if (ruta.empty()) {
        estado.SkipWithError("the example deck has no floor");
        return;
    }
    const std::string lib = std::string(HALVORA_BENCH_DATA_DIR) + "/Ostrel/";
    const std::string carpeta = RutaTemporal("plantas") + "/";
    std::filesystem::create_directories(carpeta);
    Global1 global1;
    gGlobal1 = &global1;
    ValoresPorDefecto defectos(lib + "defectos.inp");
    gValoresPorDefecto = &defectos;
    Directorios::Instancia()->PonerDirectorio("Tmp", carpeta);
    Directorios::Instancia()->PonerDirectorio("Lib", lib);
    int cuenta[2] = {0, 0};  // zones and elements, from the child
    double fallos = 0.0;     // the children's page faults
    int hijos = 0;
    for (auto _ : estado) {
        int tubo[2];
        if (pipe(tubo) != 0) {
            estado.SkipWithError("no pipe to the child");
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            ReservarMemoriaDelCalculo();
            close(tubo[0]);
            vocabulario::ComprobarDeck(ruta, lib + "BDCatalogo.bdc");
            vocabulario::ComprobarDefectos(lib + "defectos.inp");
            Global2 global2(carpeta + "bench.log1");
            gGlobal2 = &global2;
            LeerBDL lector(ruta, lib + "BDCatalogo.bdc");
            gLeerBDL = &lector;
            global2.LeerParametrosGenerales(lector, ruta);
            ListaSchedule horarios(lector);
            gListaSchedule = &horarios;
            gEdificio = nullptr;
            int leido[2] = {0, 0};
            {
                Edificio edificio(lector);
                leido[0] = edificio.numeroZonas;
                leido[1] = static_cast<int>(edificio.elementos.size());
            }
            const bool escrito = write(tubo[1], leido, sizeof leido) == static_cast<ssize_t>(sizeof leido);
            _exit(escrito ? 0 : 1);
        }
        close(tubo[1]);
        const bool leido = pid > 0 && read(tubo[0], cuenta, sizeof cuenta) == static_cast<ssize_t>(sizeof cuenta);
        close(tubo[0]);
        int st = 0;
        struct rusage uso {};
        if (pid > 0) wait4(pid, &st, 0, &uso);
        if (!leido || !WIFEXITED(st) || WEXITSTATUS(st) != 0) {
            estado.SkipWithError("the child's reading ended abnormally");
            break;
        }
        auto segundos = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * t.tv_usec; };
        estado.SetIterationTime(segundos(uso.ru_utime) + segundos(uso.ru_stime));
        fallos += static_cast<double>(uso.ru_minflt + uso.ru_majflt);
        ++hijos;
    }
    estado.counters["deck_bytes"] = static_cast<double>(std::filesystem::file_size(ruta));
    estado.counters["zonas"] = cuenta[0];
    estado.counters["elementos"] = cuenta[1];
    if (hijos > 0) estado.counters["fallos_pagina"] = fallos / hijos;
    Directorios::Liberar();
    gValoresPorDefecto = nullptr;
    gGlobal1 = nullptr;
    std::remove(ruta.c_str());
    std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_EdificioDePlantasRepetidas)
    ->Arg(1)
    ->Arg(8)
    ->Arg(32)
    ->Arg(64)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
