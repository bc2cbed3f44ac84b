// Number text of the hourly zone files: writing "%f" (the engine's own
// formatter against snprintf, on the same values) and reading a record back.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Texto.h"

namespace {

// Values like a zone's hourly record: loads per m² of a few hundred W at
// most, air capacities near 1200, small flows.
std::vector<double> ValoresHorarios() {
    std::mt19937 azar(7);
    std::uniform_real_distribution<float> carga(-150.0f, 150.0f), flujo(0.0f, 0.01f);
    std::vector<double> v;
    for (int k = 0; k < 4096; ++k)
        v.push_back(k % 13 == 11 ? 1190.0f + flujo(azar) : k % 13 == 12 ? flujo(azar) : carga(azar));
    return v;
}

void BM_AnadirFijo(benchmark::State& estado) {
    const std::vector<double> v = ValoresHorarios();
    std::string s;
    for (auto _ : estado) {
        s.clear();
        for (double x : v) {
            texto::AnadirFijo(s, x);
            s += ' ';
        }
        benchmark::DoNotOptimize(s.data());
    }
    estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_AnadirFijo);

void BM_SnprintfFijo(benchmark::State& estado) {
    const std::vector<double> v = ValoresHorarios();
    std::string s;
    char buf[64];
    for (auto _ : estado) {
        s.clear();
        for (double x : v) {
            const int n = std::snprintf(buf, sizeof buf, "%f ", x);
            s.append(buf, static_cast<size_t>(n));
        }
        benchmark::DoNotOptimize(s.data());
    }
    estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(v.size()));
}
BENCHMARK(BM_SnprintfFijo);

void BM_LeerRegistroHorario(benchmark::State& estado) {
    // One line of an hourly file: three integers and thirteen numbers.
    std::string linea = "4711 1 1";
    const std::vector<double> v = ValoresHorarios();
    for (size_t k = 0; k < 13; ++k) {
        linea += ' ';
        texto::AnadirFijo(linea, v[k]);
    }
    std::vector<double> numeros;
    std::string malo;
    for (auto _ : estado) {
        benchmark::DoNotOptimize(texto::NumerosDeLinea(linea, numeros, malo));
        benchmark::DoNotOptimize(numeros.data());
    }
    estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(numeros.size()));
}
BENCHMARK(BM_LeerRegistroHorario);

}  // namespace
