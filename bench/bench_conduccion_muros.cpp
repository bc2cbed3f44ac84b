// Cost of the wall conduction that every run pays: the transfer functions
// of each wall are fitted from its modal finite-difference model when the
// wall is built, and each wall then answers a year of hourly responses.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CtfMuroPrueba.h"
#include "FiniteDifferences.h"
#include "FuncTran.h"
#include "ServiciosMuro.h"

namespace {

// A typical 4-layer wall, outside first: cement render, hollow clay brick,
// expanded polystyrene, gypsum plaster (ISO 10456 design values).
const std::vector<CapaPrueba> kMuro = {{0.015f, 1.0f, 1800, 1000, 0},
                                       {0.12f, 0.44f, 1000, 1000, 0},
                                       {0.04f, 0.035f, 20, 1450, 0},
                                       {0.015f, 0.57f, 1300, 1000, 0}};

constexpr int kHorasAno = 8760;

// Modal model alone: node grid, eigen-decomposition, step matrices.
void BM_ModeloModal(benchmark::State& estado) {
    std::vector<float> d, k, rho, cp;
    for (const auto& c : kMuro) {
        d.push_back(c.espesor);
        k.push_back(c.k);
        rho.push_back(c.densidad);
        cp.push_back(c.cp);
    }
    for (auto _ : estado) {
        FiniteDifferences fd("THERMAL", "constant", 4, k.data(), rho.data(), cp.data(), d.data(), 0.0f, 3600.0f);
        benchmark::DoNotOptimize(fd.SelfCoefficient1());
    }
}
BENCHMARK(BM_ModeloModal)->Unit(benchmark::kMicrosecond);

// A year of hourly steps of a slow wall's modal model, as MATRICIAL and
// DIRECTO1 step a wall whose series are set aside (and INDIRECTO through
// each response it prepares): four 12 m layers of solid brick, 600 nodes.
// Argument 0: on its nodes (N² products a step); 1: in its modes.
void BM_MuroLentoAnual(benchmark::State& estado) {
    const std::vector<float> k(4, 0.85f), rho(4, 1800.0f), cp(4, 1000.0f), d(4, 12.0f);
    const FiniteDifferences modelo("THERMAL", "constant", 4, k.data(), rho.data(), cp.data(), d.data(), 20.0f,
                                   3600.0f);
    for (auto _ : estado) {
        FiniteDifferences m(modelo, "lento");
        if (estado.range(0) == 1) m.AvanzarEnModos();
        for (int h = 0; h < kHorasAno; ++h)
            m.Step(15.0f + 6.0f * static_cast<float>(std::cos(2 * 3.14159265 * (h % 24) / 24)), 20.0f);
        benchmark::DoNotOptimize(m.HistoryTerm1());
    }
    estado.counters["nodos"] = modelo.NodeCount();
}
BENCHMARK(BM_MuroLentoAnual)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The slow wall of BM_MuroLentoAnual (600 nodes) built as a run builds a
// model that advances in its modes, started at 20 °C. Argument 0: whole (its
// eigen-decomposition with every eigenvector, the inverse of the modal
// matrix and the N x N step matrices, then taken into its modes); 1: at its
// ends only (eigenvalues and end components, the corners of the step
// matrices).
void BM_ModeloMuroLento(benchmark::State& estado) {
    const std::vector<float> k(4, 0.85f), rho(4, 1800.0f), cp(4, 1000.0f), d(4, 12.0f);
    for (auto _ : estado) {
        if (estado.range(0) == 0) {
            FiniteDifferences m("THERMAL", "constant", 4, k.data(), rho.data(), cp.data(), d.data(), 20.0f, 3600.0f);
            m.AvanzarEnModos();
            benchmark::DoNotOptimize(m.HistoryTerm1());
        } else {
            FiniteDifferences m("THERMAL", "constant", 4, k.data(), rho.data(), cp.data(), d.data(), 20.0f, 3600.0f,
                                "", FiniteDifferences::Forma::EnModos);
            benchmark::DoNotOptimize(m.HistoryTerm1());
        }
    }
}
BENCHMARK(BM_ModeloMuroLento)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The pulse response a zone of INDIRECTO asks of that wall: over one year,
// then two, four, eight and sixteen while its slowest mode has not settled
// (271 560 hours asked), for each of `muros` walls of the construction in
// the zone (the example's living room has two). Argument 0: each asked from
// rest; 1: within the scope that keeps them (each hour stepped once).
void BM_PulsoMuroLento(benchmark::State& estado) {
    const std::vector<float> k(4, 0.85f), rho(4, 1800.0f), cp(4, 1000.0f), d(4, 12.0f);
    const FiniteDifferences modelo("THERMAL", "constant", 4, k.data(), rho.data(), cp.data(), d.data(), 0.0f,
                                   3600.0f, "", FiniteDifferences::Forma::EnModos);
    const std::vector<uint64_t> clave = {1};
    constexpr int32_t kMaximo = 16 * kHorasAno, kMuros = 2;
    const size_t n = static_cast<size_t>(kMaximo);
    std::vector<float> hc1(n, 2.5f), hr1(n, 5.0f), hc2(n, 20.0f), hr2(n, 5.0f), q1(n), q2(n), t1(n), t2(n);
    int64_t horas = 0;
    for (auto _ : estado) {
        std::unique_ptr<servicios_muro::PulsosModales> ambito;
        if (estado.range(0) == 1) ambito = std::make_unique<servicios_muro::PulsosModales>();
        int64_t pedidas = 0;
        for (int muro = 0; muro < kMuros; ++muro)
            for (int32_t largo = kHorasAno; largo <= kMaximo; largo *= 2) {
                servicios_muro::RespuestaPulsoModal(modelo, clave, largo, 1.0f / 0.6f, 0.0f, 0.6f, 0.6f, hc1.data(),
                                                    hr1.data(), hc2.data(), hr2.data(), 6, 6, "lento", q1.data(),
                                                    q2.data(), t1.data(), t2.data());
                pedidas += largo;
            }
        horas = ambito ? ambito->HorasCalculadas() : pedidas;
        benchmark::DoNotOptimize(q2[n - 1]);
    }
    // Hours the model stepped in one iteration.
    estado.counters["horas_pasadas"] = static_cast<double>(horas);
}
BENCHMARK(BM_PulsoMuroLento)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The whole wall build: modal model, two unit-pulse responses of 10000
// steps, common ratios and the three fits (X with Q, Z, Y).
void BM_AjusteMuroCuatroCapas(benchmark::State& estado) {
    for (auto _ : estado) {
        CtfPrueba ctf = CalcularCtf(kMuro);
        benchmark::DoNotOptimize(ctf.X.data());
    }
}
BENCHMARK(BM_AjusteMuroCuatroCapas)->Unit(benchmark::kMillisecond);

// A year of hourly two-face conduction of that wall with the periodic
// warm-up (the response of each wall to the real excitations).
void BM_RespuestaAnual(benchmark::State& estado) {
    const CtfPrueba ctf = CalcularCtf(kMuro);
    const size_t N = kHorasAno;
    std::vector<float> hc1(N, 20.0f), hr1(N, 5.0f), hc2(N, 2.5f), hr2(N, 5.2f), cero(N, 0.0f);
    std::vector<float> aire(N), sol(N), interior(N, 20.0f), q(N);
    for (size_t h = 0; h < N; ++h) {
        aire[h] = 15.0f + 6.0f * static_cast<float>(std::cos(2 * 3.14159265 * (double(h % 24) - 15) / 24));
        sol[h] = std::fmax(0.0f, 600.0f * static_cast<float>(std::cos(2 * 3.14159265 * (double(h % 24) - 12) / 24)));
    }
    for (auto _ : estado) {
        FuncTran ft(kHorasAno, 6, 24);
        ft.PonerCoeficientes(ctf.n, ctf.X.data(), ctf.Y.data(), ctf.Z.data(), ctf.Q.data());
        ft.PonerAbsortanciasConstantes(0.6f, 0.6f);
        ft.PonerPeliculas(hc1.data(), hr1.data(), hc2.data(), hr2.data());
        ft.PonerExcitaciones(kHorasAno, sol.data(), cero.data(), aire.data(), aire.data(), cero.data(), cero.data(),
                             interior.data(), interior.data());
        ft.Calcular(1);
        ft.ResultadoCara2(q.data());
        benchmark::DoNotOptimize(q.data());
    }
}
BENCHMARK(BM_RespuestaAnual)->Unit(benchmark::kMicrosecond);

// The same calculation on one worker set up once: the arithmetic alone,
// without the first touch of the worker's fresh hourly arrays.
void BM_RespuestaAnualCalculo(benchmark::State& estado) {
    const CtfPrueba ctf = CalcularCtf(kMuro);
    const size_t N = kHorasAno;
    std::vector<float> hc1(N, 20.0f), hr1(N, 5.0f), hc2(N, 2.5f), hr2(N, 5.2f), cero(N, 0.0f);
    std::vector<float> aire(N, 10.0f), interior(N, 20.0f), q(N);
    FuncTran ft(kHorasAno, 6, 24);
    ft.PonerCoeficientes(ctf.n, ctf.X.data(), ctf.Y.data(), ctf.Z.data(), ctf.Q.data());
    ft.PonerAbsortanciasConstantes(0.6f, 0.6f);
    ft.PonerPeliculas(hc1.data(), hr1.data(), hc2.data(), hr2.data());
    for (auto _ : estado) {
        ft.PonerExcitaciones(kHorasAno, cero.data(), cero.data(), aire.data(), aire.data(), cero.data(), cero.data(),
                             interior.data(), interior.data());
        ft.Calcular(1);
        ft.ResultadoCara2(q.data());
        benchmark::DoNotOptimize(q.data());
    }
}
BENCHMARK(BM_RespuestaAnualCalculo)->Unit(benchmark::kMicrosecond);

// A year of a gain weighted by a zone's weighting factors (6 denominator
// and 24 numerator terms), periodic.
void BM_PonderacionAnual(benchmark::State& estado) {
    std::vector<float> b(24), a = {1.0f, -1.2f, 0.45f, -0.06f, 0.003f, -0.00005f};
    for (size_t k = 0; k < b.size(); ++k) b[k] = 0.2f * std::pow(0.7f, static_cast<float>(k));
    std::vector<float> x(kHorasAno), y(kHorasAno);
    for (size_t h = 0; h < x.size(); ++h) x[h] = static_cast<float>(h % 24);
    for (auto _ : estado) {
        FuncTran::RespuestaPeriodica(24, b.data(), 6, a.data(), kHorasAno, x.data(), y.data(), 1);
        benchmark::DoNotOptimize(y.data());
    }
}
BENCHMARK(BM_PonderacionAnual)->Unit(benchmark::kMicrosecond);

// The same with the slow tail of a zone on the ground: seven poles from 50
// to 3200 h past a 99-hour delay, weights of a few thousandths.
void BM_PonderacionAnualConCola(benchmark::State& estado) {
    std::vector<float> b(24), a = {1.0f, -1.2f, 0.45f, -0.06f, 0.003f, -0.00005f};
    for (size_t k = 0; k < b.size(); ++k) b[k] = 0.2f * std::pow(0.7f, static_cast<float>(k));
    std::vector<float> x(kHorasAno), y(kHorasAno);
    for (size_t h = 0; h < x.size(); ++h) x[h] = static_cast<float>(h % 24);
    ColaLenta cola;
    cola.retardo = 99;
    const double pesos[] = {2e-3, -1.5e-3, 8e-4, -4e-4, 2e-4, -1e-4, 5e-5};
    for (size_t j = 0; j < 7; ++j) {
        cola.polos.push_back(std::exp(-1.0 / (50.0 * std::pow(2.0, static_cast<double>(j)))));
        cola.pesos.push_back(pesos[j]);
    }
    for (auto _ : estado) {
        FuncTran::RespuestaPeriodica(24, b.data(), 6, a.data(), kHorasAno, x.data(), y.data(), 1, &cola);
        benchmark::DoNotOptimize(y.data());
    }
}
BENCHMARK(BM_PonderacionAnualConCola)->Unit(benchmark::kMicrosecond);

// BM_PonderacionAnual asked again among shared responses, as the zones of a
// repeated storey ask it: the input's key and comparison and the copy of the
// response kept.
void BM_PonderacionAnualRepetida(benchmark::State& estado) {
    std::vector<float> b(24), a = {1.0f, -1.2f, 0.45f, -0.06f, 0.003f, -0.00005f};
    for (size_t k = 0; k < b.size(); ++k) b[k] = 0.2f * std::pow(0.7f, static_cast<float>(k));
    std::vector<float> x(kHorasAno), y(kHorasAno);
    for (size_t h = 0; h < x.size(); ++h) x[h] = static_cast<float>(h % 24);
    RespuestasCompartidas compartidas;
    for (int i = 0; i < 2; ++i) FuncTran::RespuestaPeriodica(24, b.data(), 6, a.data(), kHorasAno, x.data(), y.data(), 1);
    for (auto _ : estado) {
        FuncTran::RespuestaPeriodica(24, b.data(), 6, a.data(), kHorasAno, x.data(), y.data(), 1);
        benchmark::DoNotOptimize(y.data());
    }
    // 1: every timed call was answered from the response kept.
    estado.counters["repetidas"] =
        benchmark::Counter(static_cast<double>(compartidas.Repetidas()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PonderacionAnualRepetida)->Unit(benchmark::kMicrosecond);

}  // namespace
