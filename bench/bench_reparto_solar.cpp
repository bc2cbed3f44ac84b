// Cost of the interior solar distribution of one room: a 4 x 3 x 2.5 m room
// (floor, ceiling, four walls) with two windows, traced as a zone does it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "CajaPrueba.h"
#include "PoliArea.h"
#include "PropRad.h"
#include "Radiacion.h"
#include "Recinto.h"

namespace {

const std::string kBulb = std::string(HALVORA_BENCH_DATA_DIR) + "/Ostrel/default.bulb";

// Inward-facing faces; the two windows (1.5 x 1.2 m on the north wall and
// 1 x 1.2 m on the east wall) sit 1 mm in front of their walls.
struct Sala {
    std::vector<std::unique_ptr<PoliArea>> caras;
    std::vector<std::unique_ptr<PropRadVariables>> props;
    Recinto lista{8};
    explicit Sala(int32_t puntos) {
        const float a = 4, b = 3, c = 2.5f;
        AnadirCarasCaja(caras, a, b, c);
        const float y = b - 0.001f, x = a - 0.001f;
        caras.push_back(Cuadrilatero({2.75f, y, 0.9f}, {2.75f, y, 2.1f}, {1.25f, y, 2.1f}, {1.25f, y, 0.9f}));
        caras.push_back(Cuadrilatero({x, 1, 0.9f}, {x, 1, 2.1f}, {x, 2, 2.1f}, {x, 2, 0.9f}));
        for (size_t i = 0; i < caras.size(); ++i) {
            const bool ventana = i >= 6;
            props.push_back(std::make_unique<PropRadVariables>(puntos, ventana ? kBulb : "", kBulb,
                                                               ventana ? 0.8f : 0.0f, ventana ? 0.1f : 0.5f));
            caras[i]->propRad = props[i].get();
            props[i]->propietario = caras[i].get();
            lista.superficies[i] = caras[i].get();
        }
    }
    ~Sala() {
        for (auto& c : caras) c->propRad = nullptr;
    }
};

void LlenarParches(Radiacion& r, PropRad& pr, int32_t nA, int32_t nB, int32_t pos) {
    int32_t kA = 0, mA = 0, kB = 0, mB = 0;
    pr.SubdividirHemisferio(nA, kA, mA);
    pr.SubdividirHemisferio(nB, kB, mB);
    r.alturaA.assign(size_t(nA), 0);
    r.azimutA.assign(size_t(nA), 0);
    r.alturaB.assign(size_t(nB), 0);
    r.azimutB.assign(size_t(nB), 0);
    for (int32_t i = 0; i < nA; ++i) pr.DireccionParche(nA, i, kA, mA, pos, 0, r.alturaA[size_t(i)], r.azimutA[size_t(i)]);
    for (int32_t i = 0; i < nB; ++i) pr.DireccionParche(nB, i, kB, mB, pos, 0, r.alturaB[size_t(i)], r.azimutB[size_t(i)]);
    r.nA = nA;
    r.nB = nB;
}

// The view factors of a virtual-space zone: 1000 patches per sample point,
// distribution only, every surface of the room.
void BM_FactoresVistaSala(benchmark::State& estado) {
    Sala sala(9);
    Recinto vacia(0);
    for (auto _ : estado) {
        int32_t pos = 49;
        Radiacion r(1000, 1, 7, pos, -34.8f);
        LlenarParches(r, *sala.props[0], 1000, 1, pos);
        for (auto& c : sala.caras) r.TrazarSuperficie(true, *c, &sala.lista, &vacia, &vacia, 2);
        benchmark::DoNotOptimize(r.Reparto().data());
    }
}
BENCHMARK(BM_FactoresVistaSala)->Unit(benchmark::kMillisecond);

// The solar distribution of INTERIOR-RADIATION CALCULATED: 13 and 5 patches,
// 7 days of 7 sun positions, reflections to depth 2, every surface.
void BM_RepartoSolarSala(benchmark::State& estado) {
    Sala sala(9);
    Recinto vacia(0);
    for (auto _ : estado) {
        int32_t pos = 49;
        Radiacion r(13, 5, 7, pos, -34.8f);
        LlenarParches(r, *sala.props[0], 13, 5, pos);
        for (auto& c : sala.caras) r.TrazarSuperficie(false, *c, &sala.lista, &vacia, &vacia, 2);
        benchmark::DoNotOptimize(r.Reparto().data());
    }
}
BENCHMARK(BM_RepartoSolarSala)->Unit(benchmark::kMillisecond);

// The approximate distribution of INTERIOR-RADIATION APPROACHED for the same
// room: the window correlation model, both seasons.
void BM_CorrelacionVentanasSala(benchmark::State& estado) {
    int32_t pos = 14;
    Radiacion r(13, 5, 2, pos, -34.8f);
    const float sumas[8] = {500, 300, 100, 150, 400, 350, 90, 120};
    const float prop[2] = {1.33f, 0.75f}, az[2] = {0, 90};
    const std::vector<float> rho = {0.3f, 0.5f, 0.5f, 0.5f, 0.2f, 0.7f, 0.1f, 0.1f};
    const std::vector<float> tau = {0, 0, 0, 0, 0, 0, 0.8f, 0.8f};
    for (auto _ : estado) {
        std::vector<float> A = {10, 7.5f, 10, 7.5f, 12, 12, 1.8f, 1.2f};
        std::vector<float> out[2];
        r.CorrelacionVentanas(out, sumas, A.data(), prop, az, rho.data(), tau.data(), 2, 2, 0.0f);
        benchmark::DoNotOptimize(out[0].data());
    }
}
BENCHMARK(BM_CorrelacionVentanasSala)->Unit(benchmark::kMicrosecond);

}  // namespace
