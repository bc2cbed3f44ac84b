// Cost of one zonal step of a room with a supply jet: 3 jet sections and 3
// slices give 87 cells, each step builds its grid afresh and solves dense
// 87 x 87 systems (mass conservation, energy, then the pollutant transport).
// The whole step of the solver writes its files and a clock line on the
// standard output, as a run does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "AirProperties.h"
#include "BalancePrueba.h"
#include "CarpetaBench.h"
#include "Directorios.h"
#include "SalaChorro.h"
#include "SalaPrueba.h"
#include "ValoresPorDefecto.h"
#include "ZonalGrid.h"
#include "ZonalMassBalance.h"
#include "ZonalSolver.h"

namespace {

// 4 x 3 x 2.7 m room; round inlet of 0.1 m high in the south wall, 1 m/s at
// 15 °C into air at 22 °C; outlet of 0.2 x 0.2 m in the north wall.
ZonalRoom Sala() {
    ZonalRoom r;
    r.length = 4.0f;
    r.width = 3.0f;
    r.height = 2.7f;
    r.inletShape = 1;
    r.inletDiameter = 0.1f;
    r.inletCentre = Point3(0.0f, 1.5f, 2.2f);
    r.inletVelocity = 1.0f;
    r.inletTemperature = 288.0f;
    r.roomTemperature = 295.0f;
    r.outletShape = 2;
    r.outletX = 0.2f;
    r.outletY = 0.2f;
    r.outletCentre = Point3(4.0f, 0.7f, 1.3f);
    r.jetPartition = 3;
    r.crossPartition = 3;
    // Without the jet: a 3 x 2 x 2 lattice.
    r.partitions[0] = 3;
    r.partitions[1] = 2;
    r.partitions[2] = 2;
    r.diffusivities = {2.0e-5f};
    r.jetConcentrations = {1.0e-6f};
    return r;
}

struct Entorno {
    explicit Entorno(const ZonalRoom& r = Sala()) : sala(r) {
        Directorios::Instancia()->PonerDirectorio("Tmp", CarpetaDelProceso().string() + "/");
        defectos.HPINT = 0.002f;
        gValoresPorDefecto = &defectos;
        aire.SetStandardAir();
    }
    ~Entorno() { gValoresPorDefecto = nullptr; }
    ValoresPorDefecto defectos{std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp"};
    AirProperties aire;
    SalaPrueba sala;
};

void Malla(ZonalGrid& g, Entorno& e) {
    g.SetAirProperties(&e.aire);
    g.SetRoom(e.sala.mapa.get());
    g.TakeRoomInputs();
    g.AllocateJetGrid();
    g.ClassifyJet();
    g.ComputeTrajectory();
    g.BuildJetCells();
    g.CompleteJetCells();
}

// A stratified field as the energy balance would leave it.
void Estado(const ZonalGrid& g) {
    EstadoTermico(g, [](const Point3& p) { return 293.0f + p.z + 0.3f * p.x + 0.2f * p.y; });
}

// The jet grid of one step: trajectory, layout, neighbours, geometry (and
// the two small files it writes).
void BM_MallaChorro87(benchmark::State& estado) {
    Entorno e;
    for (auto _ : estado) {
        ZonalGrid g;
        Malla(g, e);
        benchmark::DoNotOptimize(g.CellCount());
        g.FreeCells();
    }
}
BENCHMARK(BM_MallaChorro87)->Unit(benchmark::kMicrosecond);

// One dense 87 x 87 solve (the mass system), the unit of a zonal step.
void BM_SolucionDensa87(benchmark::State& estado) {
    Entorno e;
    ZonalGrid g;
    Malla(g, e);
    Estado(g);
    ZonalMassBalance mb;
    PrepararBalanceMasa(mb, g, *e.sala.mapa);
    mb.ComputePressures();
    mb.UpdateFacePressures();
    mb.AssembleMassSystem();
    Algebra a;
    std::vector<float> p;
    for (auto _ : estado) {
        a.Solve(p, mb.CellCount(), mb.MassMatrix(), mb.MassRightHandSide());
        benchmark::DoNotOptimize(p.data());
    }
}
BENCHMARK(BM_SolucionDensa87)->Unit(benchmark::kMicrosecond);

// One step as far as the air side goes: the grid, one air-flow pass of at
// most 10 mass solves with the solver's test and relaxation, the face flows,
// and one pollutant with its four jet transport solves.
void BM_PasoAireYContaminante87(benchmark::State& estado) {
    Entorno e;
    Algebra a;
    for (auto _ : estado) {
        ZonalGrid g;
        Malla(g, e);
        Estado(g);
        ZonalMassBalance mb;
        PrepararBalanceMasa(mb, g, *e.sala.mapa);
        const int n = g.CellCount();
        mb.ComputePressures();
        mb.UpdateFacePressures();
        std::vector<float> anterior = mb.PressureVector(), p, d(static_cast<size_t>(n)), relajada(static_cast<size_t>(n));
        for (int j = 0; j < 10; ++j) {
            mb.AssembleMassSystem();
            a.Solve(p, n, mb.MassMatrix(), mb.MassRightHandSide());
            mb.SetPressures(p);
            mb.UpdateFacePressures();
            a.Subtract(d.data(), p.data(), anterior.data(), n);
            if (a.Norm(d.data(), n) / a.Norm(anterior.data(), n) < 1.0f) break;
            for (int i = 0; i < n; ++i)
                relajada[static_cast<size_t>(i)] = 0.05f * anterior[static_cast<size_t>(i)] + 0.95f * p[static_cast<size_t>(i)];
            mb.SetPressures(relajada);
            mb.UpdateFacePressures();
            anterior = p;
        }
        mb.ComputeFaceFlows();
        mb.AllocatePollutants();
        mb.InitSurfaceTransfer();
        mb.UpdateFaceEmissions(0);
        mb.SetAllConcentrations(0, 0.0f);
        mb.UpdateFaceConcentrations(0);
        mb.SetPreviousConcentrations(0, std::vector<float>(static_cast<size_t>(n), 1e-6f));
        mb.InitJetConcentrations(0);
        std::vector<float> c;
        for (int k = 0; k < 4; ++k) {
            mb.AssemblePollutantSystemJet(0, 900.0f);
            mb.WritePollutantMatrix();
            a.Solve(c, n, mb.PollutantMatrix(), mb.PollutantRightHandSide());
            mb.SetConcentrations(0, c);
            mb.UpdateFaceConcentrations(0);
            mb.MixJetConcentrations(0);
        }
        benchmark::DoNotOptimize(mb.MeanConcentrations());
        mb.FreeSystems();
        g.FreeCells();
    }
}
BENCHMARK(BM_PasoAireYContaminante87)->Unit(benchmark::kMillisecond);

// The whole step as the zone drives it: element temperatures, the grid, the
// conduction field, the energy passes of up to 10 mass solves each, one
// pollutant's four jet transport solves, the mean values and the step's
// files. Surfaces a little apart so that the air moves as in a run.
void PasoSolver(benchmark::State& estado, int32_t chorro, const ZonalRoom& sala = Sala(), float desfase = 0.0f) {
    Entorno e(sala);
    CellElementMap& m = *e.sala.mapa;
    ZonalSolver solver(&m);
    float t[] = {294.0f, 297.0f, 295.5f, 294.5f, 295.0f, 296.0f, 291.0f};
    for (float& v : t) v += desfase;
    int32_t paso = 577;
    double pasadas = 0.0, pasos = 0.0;
    for (auto _ : estado) {
        for (int k = 0; k < m.ElementCount(); ++k) {
            m.SetElementTemperature(k, t[k]);
            m.SetSurfaceConcentration(0, k, 1e-6f);
            m.SetSurfaceEmission(0, k, 0.0f);
        }
        solver.StartStep(paso, 900.0f, static_cast<float>(paso) * 0.25f, chorro);
        const size_t n = static_cast<size_t>(solver.CellCount());
        solver.Solve({std::vector<float>(n, 1e-6f)});
        m.BuildFaceMap();
        for (int k = 0; k < m.ElementCount(); ++k) benchmark::DoNotOptimize(m.NearCellTemperature(k));
        m.SetRoomTemperature(solver.MeanTemperature());
        pasadas += solver.OuterPasses();
        pasos += 1.0;
        solver.EndStep();
        ++paso;
    }
    estado.counters["celdas"] = solver.CellCount();
    estado.counters["pasadas_energia"] = pasos > 0 ? pasadas / pasos : 0.0;
    estado.counters["factorizaciones"] = pasos > 0 ? static_cast<double>(solver.Factorisations()) / pasos : 0.0;
}
void BM_PasoSolverChorro87(benchmark::State& estado) { PasoSolver(estado, 1); }
BENCHMARK(BM_PasoSolverChorro87)->Unit(benchmark::kMillisecond);
void BM_PasoSolverSinChorro12(benchmark::State& estado) { PasoSolver(estado, 0); }
BENCHMARK(BM_PasoSolverSinChorro12)->Unit(benchmark::kMillisecond);
// The year's room in a summer hour (surfaces about 24 °C) and in a winter
// one (surfaces 8 K cooler).
void BM_PasoSolverChorro123Verano(benchmark::State& estado) { PasoSolver(estado, 1, SalaChorroAno(297.15f), 1.0f); }
BENCHMARK(BM_PasoSolverChorro123Verano)->Unit(benchmark::kMillisecond);
void BM_PasoSolverChorro123Invierno(benchmark::State& estado) { PasoSolver(estado, 1, SalaChorroAno(287.15f), -8.0f); }
BENCHMARK(BM_PasoSolverChorro123Invierno)->Unit(benchmark::kMillisecond);
// A 30 °C supply in the same winter hour: the warm jet rises through air at
// 14 °C, and the air flow that the cells' buoyancy drives follows the
// temperatures from pass to pass (the steps whose energy passes ran to their
// limit before their relaxation was held at 0.1).
void BM_PasoSolverChorro123InviernoCalido(benchmark::State& estado) {
    ZonalRoom r = SalaChorroAno(287.15f);
    r.inletTemperature = 303.15f;
    PasoSolver(estado, 1, r, -8.0f);
}
BENCHMARK(BM_PasoSolverChorro123InviernoCalido)->Unit(benchmark::kMillisecond);

}  // namespace
