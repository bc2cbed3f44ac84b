// Cost of reading a large deck: the main reader loads the text, and the
// schedules are cut out object by object (each by its name, with its type's
// defaults block), as every run does before the building is built.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "LeerBDL.h"
#include "ListaSchedule.h"

namespace {

// A deck of day schedules of about `bytes` bytes, with a defaults block at
// its end so that every extraction looks one up, and one week and annual
// schedule at the end that name the first and the last day schedule.
std::string EscribirDeck(size_t bytes) {
    const std::string ruta = (std::filesystem::temp_directory_path() /
                              ("halvora_bench_deck_" + std::to_string(bytes) + ".inp"))
                                 .string();
    std::string t = "CALCULATION-METHOD = INDIRECTO\nLATITUDE = -34.9\n\n";
    int n = 0;
    while (t.size() < bytes) {
        t += "\"Dia " + std::to_string(n++) + "\" = DAY-SCHEDULE-PD\n   VALUES = ( ";
        for (int h = 0; h < 24; ++h) t += std::to_string((h * 7 + n) % 30) + (h < 23 ? ", " : " )\n   ..\n");
    }
    t += "\"Semana\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Dia 0\", \"Dia " + std::to_string(n - 1) +
         "\" )\n   ..\n";
    t += "\"Anual\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"Semana\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n";
    t += "SET-DEFAULT FOR DAY-SCHEDULE-PD\n   TYPE = FRACTION\n   ..\n";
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

}  // namespace
