// Cost of the building's shades in the exterior excitation: a year of a
// north-facing window (2 m x 1.5 m) of the zone C weather, with no shade and
// with a row of n vertical screens in front of it, each two faces. Every
// sunlit hour casts one ray per sample point of the window against every
// shade face in front of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CarpetaBench.h"
#include "Edificio.h"
#include "Excitacion.h"
#include "Global1.h"
#include "Global2.h"
#include "PoliArea.h"
#include "Recinto.h"
#include "ValoresPorDefecto.h"

namespace {

const std::string kDatos = HALVORA_DATA_DIR;

std::unique_ptr<PoliArea> Poligono(const std::vector<Point3>& v) {
    auto p = std::make_unique<PoliArea>(1);
    auto* c = new PLinea(static_cast<int32_t>(v.size()));
    for (size_t i = 0; i < v.size(); ++i) c->vertices[i] = new Point3(v[i]);
    p->contornos[0] = c;
    p->Inicializar();
    return p;
}

void BM_VentanaAnualConPantallas(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const std::string carpeta = CarpetaDelProceso().string();
    Global1 g1;
    Global2 g2(carpeta + "/bench.log1");
    gGlobal1 = &g1;
    gGlobal2 = &g2;
    g2.numeroHoras = 8760;
    g2.numeroPasos = 8760;
    g2.primeraHora = 0;
    g2.ultimaHora = 8759;
    ValoresPorDefecto d(kDatos + "/Ostrel/defectos.inp");
    gValoresPorDefecto = &d;

    // The window at y = 0 facing north; screens 3 m high, 2 m wide, 2 m in
    // front of it, side by side along x.
    std::vector<std::unique_ptr<PoliArea>> caras;
    caras.push_back(Poligono({{3.5f, 0, 0.8f}, {1.5f, 0, 0.8f}, {1.5f, 0, 2.3f}, {3.5f, 0, 2.3f}}));
    Recinto superficies(1);
    superficies.superficies[0] = caras[0].get();
    superficies.numero = 1;
    Recinto sombras(2 * n);
    for (int k = 0; k < n; ++k) {
        const float x0 = -2.0f * static_cast<float>(n) / 2.0f + 2.5f + 2.0f * static_cast<float>(k);
        const std::vector<Point3> v = {{x0 + 2, 2, 0}, {x0, 2, 0}, {x0, 2, 3}, {x0 + 2, 2, 3}};
        caras.push_back(Poligono(v));
        caras.push_back(Poligono({v[3], v[2], v[1], v[0]}));
        sombras.superficies[static_cast<size_t>(2 * k)] = caras[caras.size() - 2].get();
        sombras.superficies[static_cast<size_t>(2 * k + 1)] = caras.back().get();
    }
    sombras.numero = 2 * n;
    Edificio edificio;
    edificio.recintoSombras = &sombras;
    gEdificio = &edificio;

    Excitacion e(kDatos + "/Meteorologia/ZONA_C.MET2", true);
    e.latitud = -34.9f;
    e.CargarClima();
    gExcitacion = &e;
    e.PonerSuperficies(&superficies, {0}, {}, {nullptr});
    for (auto _ : estado) {
        SeriesExcitacion s;
        e.CalcularSuperficie(0, -1, 90.0f, 0, true, s);
        benchmark::DoNotOptimize(s.directa.data());
    }
    gExcitacion = nullptr;
    gEdificio = nullptr;
    gValoresPorDefecto = nullptr;
    gGlobal2 = nullptr;
    gGlobal1 = nullptr;
}
BENCHMARK(BM_VentanaAnualConPantallas)->Arg(0)->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

}  // namespace
