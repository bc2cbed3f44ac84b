// The zonal solver over whole steps: the files of a step, an isothermal room
// that stays still, a heated room and a room with a supply jet, the
// iteration rules, the console lines and the result files' layout.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AirProperties.h"
#include "BalancePrueba.h"
#include "SalaChorro.h"
#include "ValoresPorDefecto.h"
#include "ZonalHeatBalance.h"
#include "ZonalMassBalance.h"
#include "ZonalResultsWriter.h"
#include "ZonalSolver.h"

namespace {

std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The defaults file gives HPINT and AIR-TEMPERATURE.
struct Defectos {
    Defectos() : valores(std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp") { gValoresPorDefecto = &valores; }
    ~Defectos() { gValoresPorDefecto = nullptr; }
    ValoresPorDefecto valores;
};

// The zone's side of one step: element values, the solver's calls, then the
// near-cell values read back.
struct Zona {
    explicit Zona(ZonalRoom r, std::vector<float> superficies = std::vector<float>(7, 295.0f), float c0 = 0.0f)
        : sala(r), solver(sala.mapa.get()), t(std::move(superficies)), concentracion(c0) {}

    void Paso(int32_t paso, int32_t chorro, float intervalo = 900.0f) {
        CellElementMap& m = *sala.mapa;
        for (int e = 0; e < m.ElementCount(); ++e) {
            m.SetElementTemperature(e, t[static_cast<size_t>(e)]);
            for (int p = 0; p < m.Room().PollutantCount(); ++p) {
                m.SetSurfaceConcentration(p, e, concentracion);
                m.SetSurfaceEmission(p, e, 0.0f);
            }
        }
        solver.StartStep(paso, intervalo, static_cast<float>(paso) * intervalo / 3600.0f, chorro);
        const int32_t n = solver.CellCount();
        std::vector<std::vector<float>> previas(static_cast<size_t>(m.Room().PollutantCount()),
                                                std::vector<float>(static_cast<size_t>(n), concentracion));
        solver.Solve(previas);
        m.BuildFaceMap(escribe);
        cercanas.clear();
        for (int e = 0; e < m.ElementCount(); ++e) cercanas.push_back(m.NearCellTemperature(e));
        media = solver.MeanTemperature();
        medias = solver.MeanConcentrations();
        m.SetRoomTemperature(media);
    }
    // Largest face mass flow of the step's cells.
    float MayorFlujo() const {
        float mayor = 0.0f;
        const CellArray& c = solver.Grid().Cells();
        for (int i = 1; i <= solver.CellCount(); ++i)
            for (float v : c[static_cast<size_t>(i)]->FaceMassFlows()) mayor = std::max(mayor, std::fabs(v));
        return mayor;
    }
    // Whether the steps write their files (the zone's last pass does).
    void Escribir(bool e) {
        escribe = e;
        solver.SetWriteFiles(e);
    }
    SalaPrueba sala;
    ZonalSolver solver;
    bool escribe = true;
    std::vector<float> t;
    float concentracion;
    std::vector<float> cercanas;
    float media = 0.0f;
    std::vector<float> medias;
};

// The room's air balance over a solved step, summed from the cells apart
// from the assembly (W, enthalpy referred to 0 °C): what the surfaces give
// the air through the boundary faces, what the supply brings in and what
// leaves through the outlet.
struct BalanceAire {
    double superficies = 0.0, impulsion = 0.0, salida = 0.0;
    double bruto = 0.0;  // the surfaces' gains and losses, each counted positive
    double calor = 0.0;  // the supply's heat against the room's air, m0 cp |To - Ta|
    double Resto() const { return superficies + impulsion - salida; }
};

BalanceAire Balance(const ZonalSolver& s, const ZonalRoom& r, bool chorro) {
    AirProperties aire;
    aire.SetStandardAir();
    const double cp = aire.specificHeat, T0 = 273.15;
    BalanceAire b;
    const CellArray& c = s.Grid().Cells();
    const std::vector<float>& T = s.SolvedTemperatures();
    for (int i = 1; i <= s.CellCount(); ++i) {
        Cell& k = *c[static_cast<size_t>(i)];
        const double t = T[static_cast<size_t>(i - 1)];
        for (size_t f = 0; f < 6; ++f) {
            if (k.Neighbours()[f] >= 0) continue;
            const double q = k.ConvectionCoefficients()[f] * k.FaceAreas()[f] * (k.FaceTemperatures()[f] - t);
            b.superficies += q;
            b.bruto += std::fabs(q);
            if (k.Neighbours()[f] == kOutlet) b.salida += k.FaceMassFlows()[f] * cp * (t - T0);
        }
    }
    if (chorro) {
        const double m0 = s.Grid().Path().m[0];
        b.impulsion = m0 * cp * (r.inletTemperature - T0);
        b.calor = m0 * cp * std::fabs(r.inletTemperature - r.roomTemperature);
    }
    return b;
}

}  // namespace

TEST(SolverZonal, SalaIsotermaQuietaYFicherosDelPaso) {
    CarpetaTmp tmp("solver_isoterma");
    Defectos d;
    Zona z(SalaSimple(), std::vector<float>(7, 295.0f), 4.0e-4f);
    testing::internal::CaptureStdout();
    z.Paso(577, 0);
    const std::string consola = testing::internal::GetCapturedStdout();

    EXPECT_EQ(z.solver.CellCount(), 12);
    // Every surface and the starting air at 295 K: no buoyancy, no flow, and
    // the first energy pass already agrees with the field it started from.
    EXPECT_EQ(z.solver.EnergyConverged(), 1);
    EXPECT_EQ(z.solver.OuterPasses(), 1);
    EXPECT_NEAR(z.media, 295.0f, 1e-3f);
    const CellArray& c = z.solver.Grid().Cells();
    for (int i = 1; i <= 12; ++i) EXPECT_NEAR(c[static_cast<size_t>(i)]->Temperature(), 295.0f, 1e-3f) << i;
    EXPECT_LT(z.MayorFlujo(), 1e-6f);
    for (float v : z.cercanas) EXPECT_NEAR(v, 295.0f, 1e-3f);
    // No sources and the surfaces at the room's concentration: it stays.
    ASSERT_EQ(z.medias.size(), 1u);
    EXPECT_NEAR(z.medias[0], 4.0e-4f, 4.0e-4f * 1e-4f);

    for (const char* f : {"001_Mesh.dat", "001_Res.dat", "001_Results.dat", "Temps.dat", "Linear_Press.dat",
                          "Pollutants.dat", "Correspondencia.dat", "Pol_Matrix.dat"})
        EXPECT_TRUE(std::filesystem::exists(tmp.carpeta + f)) << f;
    EXPECT_FALSE(std::filesystem::exists("001_Mesh.dat"));
    // Step 577 of 900 s: 144.25 h, shown on the clock of the zonal days.
    EXPECT_NE(consola.find("\n\n48:15\n\n"), std::string::npos) << consola;
    EXPECT_EQ(consola.find("ZONAL MODEL"), std::string::npos);  // banner only at step 0

    const std::string malla = Leer(tmp.carpeta + "001_Mesh.dat");
    EXPECT_EQ(malla.rfind("48:15\n\n====", 0), 0u);
    EXPECT_NE(malla.find("Jet is not present\n\nJet partition: 3\nY-direction partition: 2\n"), std::string::npos);
    EXPECT_NE(malla.find("TOTAL number of cells: 12\n"), std::string::npos);
    EXPECT_NE(malla.find("Cell:  12"), std::string::npos);
    // The first mass solve already agrees with the hydrostatic start within
    // the tolerance: one inner pass, no relaxation.
    EXPECT_EQ(z.solver.InnerPasses(), 1);
    const std::string presiones = Leer(tmp.carpeta + "Linear_Press.dat");
    const size_t g0 = presiones.find("IT. N.0:"), g1 = presiones.find("IT. N.1:");
    ASSERT_LT(g0, g1);
    EXPECT_NE(presiones.find("it. N.1:"), std::string::npos);
    EXPECT_EQ(presiones.find("it. N.2:"), std::string::npos);
    const std::string res = Leer(tmp.carpeta + "001_Res.dat");
    EXPECT_EQ(res.rfind("48:15\n\n12\n\n1\n\n", 0), 0u);

    std::istringstream sec(Leer(tmp.carpeta + "001_Results.dat"));
    int s, q, p;
    float L, H;
    sec >> s >> q >> p >> L >> H;
    EXPECT_EQ(s, 2);  // the y partition
    EXPECT_EQ(q, 6);
    EXPECT_EQ(p, 1);
    EXPECT_FLOAT_EQ(L, 3.0f);
    EXPECT_FLOAT_EQ(H, 2.5f);
    // The corners of the six cells of the first slice tile the section L x H.
    double area = 0;
    for (int i = 0; i < q; ++i) {
        float x[4], zz[4];
        for (int k = 0; k < 4; ++k) sec >> x[k] >> zz[k];
        double a = 0;
        for (int k = 0; k < 4; ++k) a += x[k] * zz[(k + 1) % 4] - x[(k + 1) % 4] * zz[k];
        area += std::fabs(a) / 2;
    }
    EXPECT_NEAR(area, 3.0 * 2.5, 1e-4);
    float T, m1, m2, m3, m4;
    sec >> T >> m1 >> m2 >> m3 >> m4;
    EXPECT_NEAR(T, 295.0f, 1e-3f);
}

TEST(SolverZonal, UnPasoSinFicherosNoEscribeNinguno) {
    // The zone solves each step once per pass and keeps only the last
    // pass's files: a step told not to write leaves the scratch folder
    // empty, and gives the same air as one that writes.
    CarpetaTmp tmp("solver_sin_ficheros");
    Defectos d;
    std::vector<float> t(7, 293.0f);
    t[SalaPrueba::kSuelo] = 303.0f;
    Zona callada(SalaConChorro(true), t, 1e-6f), z(SalaConChorro(true), t, 1e-6f);
    testing::internal::CaptureStdout();
    callada.Escribir(false);
    callada.Paso(600, 1);
    callada.solver.EndStep();
    EXPECT_TRUE(std::filesystem::is_empty(tmp.carpeta));
    z.Paso(600, 1);
    z.solver.EndStep();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(z.media, callada.media);
    for (const char* f : {"024_Mesh.dat", "024_Res.dat", "024_Results.dat", "Temps.dat", "Linear_Press.dat",
                          "Pollutants.dat", "Pol_Matrix.dat", "Jet.dat", "M_r.dat", "Correspondencia.dat"})
        EXPECT_TRUE(std::filesystem::exists(tmp.carpeta + f)) << f;
}

TEST(SolverZonal, SalaConSueloRadianteEstratificaYCierraElBalance) {
    // Floor at 303 K, the rest at 293 K: the air lies between them, warmer
    // low than high, and the surfaces' gains leave through the outlet.
    CarpetaTmp tmp("solver_suelo");
    Defectos d;
    std::vector<float> t(7, 293.0f);
    t[SalaPrueba::kSuelo] = 303.0f;
    ZonalRoom r = SalaSimple();
    r.partitions[2] = 3;
    Zona z(r, t);
    testing::internal::CaptureStdout();
    z.Paso(600, 0);
    testing::internal::GetCapturedStdout();
    const int n = z.solver.CellCount();
    ASSERT_EQ(n, 18);
    EXPECT_EQ(z.solver.EnergyConverged(), 1);
    EXPECT_GT(z.media, 293.0f);
    EXPECT_LT(z.media, 303.0f);
    const CellArray& c = z.solver.Grid().Cells();
    // Warmest cell on the floor against warmest under the ceiling.
    double abajo = 0, arriba = 0, V = 0, VT = 0;
    for (int i = 1; i <= n; ++i) {
        const Cell& k = *c[static_cast<size_t>(i)];
        if (k.Neighbours()[kDown] == kFloor) abajo = std::max(abajo, static_cast<double>(k.Temperature()));
        if (k.Neighbours()[kUp] == kCeiling) arriba = std::max(arriba, static_cast<double>(k.Temperature()));
        V += k.Volume();
        VT += k.Volume() * k.Temperature();
    }
    EXPECT_GT(abajo, arriba);
    EXPECT_NEAR(z.media, VT / V, 1e-3);
    EXPECT_NEAR(V, 3.0 * 2.0 * 2.5, 1e-3);
    // Near-cell temperature of the floor: the cells above it, warmer than the mean.
    EXPECT_GT(z.cercanas[SalaPrueba::kSuelo], z.media);
}

TEST(SolverZonal, PasoConChorroFrio) {
    CarpetaTmp tmp("solver_chorro");
    Defectos d;
    Zona z(SalaConChorro(true), std::vector<float>(7, 295.0f), 0.0f);
    testing::internal::CaptureStdout();
    z.Paso(0, 1);
    const std::string consola = testing::internal::GetCapturedStdout();
    EXPECT_EQ(z.solver.CellCount(), 87);
    // Banner at step 0, then the time: hour 0 is -96 on the zonal clock.
    EXPECT_NE(consola.find("*          ZONAL MODEL V.1          *\n"), std::string::npos);
    EXPECT_NE(consola.find("\n\n-96:00\n\n"), std::string::npos) << consola;
    // Supply at 288 K into a room whose surfaces are at 295 K.
    EXPECT_GT(z.media, 288.0f);
    EXPECT_LT(z.media, 295.0f);
    EXPECT_TRUE(std::isfinite(z.solver.TemperatureChange()));
    // The supply carries 1e-6 of pollutant into clean air: some arrives,
    // never more than the supply holds.
    ASSERT_EQ(z.medias.size(), 1u);
    EXPECT_GT(z.medias[0], 0.0f);
    EXPECT_LE(z.medias[0], 1.0e-6f);
    const std::string malla = Leer(tmp.carpeta + "-576_Mesh.dat");
    EXPECT_NE(malla.find("Jet present\n\nJet partition: 3\nY-direction partition: 3\n\n"), std::string::npos);
    std::istringstream sec(Leer(tmp.carpeta + "-576_Results.dat"));
    int s, q, p;
    sec >> s >> q >> p;
    EXPECT_EQ(s, 3);
    EXPECT_EQ(q, 29);
    z.solver.EndStep();

    // The next step builds its grid again from the room temperature handed back.
    testing::internal::CaptureStdout();
    z.Paso(1, 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout().find("ZONAL MODEL"), std::string::npos);
    EXPECT_EQ(z.solver.CellCount(), 87);
    EXPECT_GT(z.media, 288.0f);
    z.solver.EndStep();
}

TEST(SolverZonal, ConvergenciaYRelajacion) {
    ConvergenceControl cc;
    float r;
    int32_t ok;
    // |b - a| / |a| exactly at the tolerance is not converged.
    cc.Converged(2, {3.0f, 4.0f}, {3.0f, 9.0f}, 1.0f, r, ok);
    EXPECT_FLOAT_EQ(r, 1.0f);
    EXPECT_EQ(ok, 0);
    cc.Converged(2, {3.0f, 4.0f}, {3.0f, 8.9f}, 1.0f, r, ok);
    EXPECT_EQ(ok, 1);
    cc.Converged(2, {0.0f, 0.0f}, {0.0f, 0.0f}, 1.0f, r, ok);
    EXPECT_EQ(ok, 1);
    cc.Converged(2, {0.0f, 0.0f}, {0.0f, 1.0f}, 1.0f, r, ok);
    EXPECT_EQ(ok, 0);
    std::vector<float> out;
    cc.Relax(out, 2, 0.25f, {0.0f, 4.0f}, {4.0f, 0.0f});
    EXPECT_EQ(out, (std::vector<float>{1.0f, 3.0f}));

    const struct { int pasada; float w; } casos[] = {{1, 0.02f}, {5, 0.10f}, {9, 0.18f}, {10, 0.1f}, {30, 0.1f}, {31, 0.05f}, {500, 0.05f}};
    for (const auto& k : casos) EXPECT_FLOAT_EQ(ZonalSolver::EnergyRelaxation(k.pasada), k.w) << k.pasada;

    TimeOfDay reloj;
    const struct { float x; int h, m; } horas[] = {{100.5f, 100, 30}, {91.0f, 91, 0}, {96.25f, 96, 15}, {0.0f, 0, 0}};
    for (const auto& k : horas) {
        int32_t h, m;
        reloj.HourMinute(k.x, h, m);
        EXPECT_EQ(h, k.h) << k.x;
        EXPECT_EQ(m, k.m) << k.x;
    }
}

TEST(SolverZonal, SenalDeChorroFueraDeRangoEsFatal) {
    CarpetaTmp tmp("solver_senal");
    Defectos d;
    Zona z(SalaSimple());
    testing::internal::CaptureStdout();
    const std::string msg = MensajeFatal([&] { z.Paso(600, 2); });
    testing::internal::GetCapturedStdout();
    EXPECT_NE(msg.find("FAN-SCHEDULE vale 2"), std::string::npos) << msg;
}

TEST(ResultadosZonales, NumerosDeFicheroYRegistros) {
    EXPECT_EQ(ZonalResultsWriter::FileNumber(577), "001");
    EXPECT_EQ(ZonalResultsWriter::FileNumber(576), "000");
    EXPECT_EQ(ZonalResultsWriter::FileNumber(96), "-480");

    CarpetaTmp tmp("resultados_registros");
    // 24 cells in 4 slices across: 6 cells a slice.
    ZonalRoom r = SalaSimple();
    r.partitions[0] = 3;
    r.partitions[1] = 4;
    r.partitions[2] = 2;
    r.crossPartition = 4;
    r.diffusivities.clear();
    r.jetConcentrations.clear();
    SalaPrueba sala(r);
    AirProperties aire;
    aire.SetStandardAir();
    ZonalGrid g;
    MallaPlana(g, aire, sala);
    ASSERT_EQ(g.CellCount(), 24);
    ZonalResultsWriter w(Directorios::Instancia());
    w.SetRoom(sala.mapa.get());
    w.TakeRoomInputs();
    w.SetJetPresent(1);
    w.SetCellCount(24);
    w.SetCells(g.Cells());
    w.WriteSectionResults(1, 600);
    std::istringstream sec(Leer(tmp.carpeta + "024_Results.dat"));
    std::string l1;
    std::getline(sec, l1);
    EXPECT_EQ(l1, "4 6 0");
    int lineas = 0;
    for (std::string l; std::getline(sec, l);) ++lineas;
    EXPECT_EQ(lineas, 1 + 6 + 24);  // room size, six sections, one row a cell

    // A first outer pass whose air flow took three inner passes.
    w.StartTemperatureLog();
    w.StartPressureLog();
    w.LogTemperatures(0);
    for (int k = 0; k <= 3; ++k) w.LogPressures(k);
    w.LogTemperatures(1);
    w.CloseLogs();
    const std::string p = Leer(tmp.carpeta + "Linear_Press.dat");
    const size_t g0 = p.find("\n\nIT. N.0:\n"), g1 = p.find("\n\nIT. N.1:\n");
    ASSERT_NE(g0, std::string::npos);
    ASSERT_NE(g1, std::string::npos);
    size_t previo = g0;
    for (int k = 0; k <= 3; ++k) {
        const size_t f = p.find("\n\tit. N." + std::to_string(k) + ":\t", previo);
        ASSERT_NE(f, std::string::npos) << k;
        EXPECT_LT(f, g1);
        previo = f;
    }
    EXPECT_EQ(p.rfind("========================================\nVORTANE, v.1, 1999-2000\n", 0), 0u);
    EXPECT_NE(p.find("\tCell:             1           2"), std::string::npos);
    const std::string t = Leer(tmp.carpeta + "Temps.dat");
    EXPECT_NE(t.find("        24         Tav\nIT. N.0:\t"), std::string::npos);

    // No pollutant: the log holds its header only.
    w.StartPollutantLog();
    w.CloseLogs();
    const std::string pol = Leer(tmp.carpeta + "Pollutants.dat");
    EXPECT_EQ(pol.find("Pol."), std::string::npos);
    EXPECT_NE(pol.find("(Concentrations expressed as mass fractions)\n\n\tCell:    "), std::string::npos);
}

TEST(SolverZonal, DosDiasDePasosHorariosConSuperficiesQueOscilan) {
    // 48 hourly steps from the start of the zonal days; the surfaces swing
    // ±2 K over the day, the window ±5 K. Each step starts afresh at 295 K
    // and must end between the coldest and the warmest surface, with its
    // energy passes converged and no file of a step left half written.
    CarpetaTmp tmp("solver_dos_dias");
    Defectos d;
    Zona z(SalaSimple());
    testing::internal::CaptureStdout();
    float menor = 1e9f, mayor = -1e9f;
    for (int h = 0; h < 48; ++h) {
        const int32_t paso = 96 + h;
        const float fase = std::sin(2.0f * 3.14159265f * static_cast<float>(h) / 24.0f);
        for (int e = 0; e < 7; ++e) z.t[static_cast<size_t>(e)] = 294.0f + 0.3f * static_cast<float>(e) + 2.0f * fase;
        z.t[SalaPrueba::kVentana] = 292.0f + 5.0f * fase;
        z.Paso(paso, 0, 3600.0f);
        const float frio = *std::min_element(z.t.begin(), z.t.end());
        const float calido = *std::max_element(z.t.begin(), z.t.end());
        EXPECT_GT(z.media, frio) << h;
        EXPECT_LT(z.media, calido) << h;
        EXPECT_EQ(z.solver.EnergyConverged(), 1) << h;
        menor = std::min(menor, z.media);
        mayor = std::max(mayor, z.media);
        z.solver.EndStep();
    }
    const std::string consola = testing::internal::GetCapturedStdout();
    // The air follows the surfaces' swing.
    EXPECT_GT(mayor - menor, 3.0f);
    EXPECT_NE(consola.find("\n\n00:00\n\n"), std::string::npos);
    EXPECT_NE(consola.find("\n\n47:00\n\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(tmp.carpeta + "-433_Res.dat"));  // the last step, 143 - 576
}

TEST(SolverZonal, ElChorroQueLlegaAlTechoSaleEnteroPorLaSalida) {
    // The year's jet room (4 x 5 x 3 m, supply at 16 °C from 2.4 m high on
    // the south wall) in a winter hour, whose rising jet reaches the ceiling
    // before its throw, and in a summer hour, whose jet falls: after a step
    // every cell passes on the air it takes in (the reported flows carry the
    // jet's own through its cells), to the rounding of the solver's
    // pressures, and what the supply brings in leaves through the outlet.
    CarpetaTmp tmp("solver_chorro_techo");
    Defectos d;
    for (const float aire : {287.15f, 297.15f}) {
        SCOPED_TRACE(aire);
        const ZonalRoom r = SalaChorroAno(aire);
        std::vector<float> t(7, aire - 1.0f);
        t[SalaPrueba::kSuelo] = aire + 0.5f;
        t[SalaPrueba::kVentana] = aire - 4.0f;
        Zona z(r, t, 1e-6f);
        testing::internal::CaptureStdout();
        z.Paso(700, 1, 3600.0f);
        testing::internal::GetCapturedStdout();
        const CellArray& c = z.solver.Grid().Cells();
        const int n = z.solver.CellCount();
        ASSERT_EQ(n, 3 * z.solver.Grid().CellsPerSlice());
        const float m0 = z.solver.Grid().Path().m[0];
        double salida = 0.0;
        for (int i = 1; i <= n; ++i) {
            const Cell& celda = *c[static_cast<size_t>(i)];
            double masa = 0.0;
            for (size_t f = 0; f < 6; ++f) {
                masa += celda.FaceMassFlows()[f];
                if (celda.Neighbours()[f] == kOutlet) salida += celda.FaceMassFlows()[f];
            }
            EXPECT_LE(std::fabs(masa), 0.01 * m0) << "celda " << i;
        }
        EXPECT_NEAR(salida, m0, 0.01 * m0);
        z.solver.EndStep();
    }
}

TEST(SolverZonal, ElAireDelLocalCierraSuBalanceEnCadaPaso) {
    // The year's room in a summer hour (16 °C supply into air at 24 °C,
    // surfaces at 26 °C) and a winter hour (into air at 14 °C, surfaces at
    // 12 °C): what the surfaces give the air and what the supply brings in
    // leave through the outlet, within 2 % of the supply's heat against the
    // room's air. The jet hands on the supply's enthalpy and that of the air
    // it takes in at the temperatures of the cells it takes it from. Without
    // the jet the surfaces' gains and losses cancel, within 2 % of their sum.
    CarpetaTmp tmp("solver_balance");
    Defectos d;
    struct Caso {
        const char* nombre;
        float aire, superficies;
        int chorro;
    };
    for (const Caso& k : {Caso{"verano", 297.15f, 299.15f, 1}, Caso{"invierno", 287.15f, 285.15f, 1},
                          Caso{"sin chorro", 293.15f, 293.15f, 0}}) {
        SCOPED_TRACE(k.nombre);
        ZonalRoom r = SalaChorroAno(k.aire);
        r.partitions[0] = r.partitions[1] = 5;
        r.partitions[2] = 4;
        std::vector<float> t(7, k.superficies);
        if (!k.chorro) {
            t[SalaPrueba::kSuelo] = k.superficies + 4.0f;
            t[SalaPrueba::kVentana] = k.superficies - 6.0f;
        }
        Zona z(r, t, 0.0f);
        z.Escribir(false);
        testing::internal::CaptureStdout();
        z.Paso(700, k.chorro, 3600.0f);
        testing::internal::GetCapturedStdout();
        const BalanceAire b = Balance(z.solver, r, k.chorro != 0);
        if (k.chorro) {
            EXPECT_NEAR(b.Resto(), 0.0, 0.02 * b.calor)
                << "superficies " << b.superficies << " W, impulsion " << b.impulsion << " W, salida " << b.salida << " W";
        } else {
            EXPECT_GT(b.bruto, 10.0);
            EXPECT_NEAR(b.Resto(), 0.0, 0.02 * b.bruto) << "superficies " << b.superficies << " W de " << b.bruto << " W";
        }
        z.solver.EndStep();
    }
}

TEST(SolverZonal, UnaSemanaConLaEntradaEnElTecho) {
    // The year's room with its inlet in the ceiling (2 m from the inlet
    // side, mid-width), a week of hourly steps: three days of a 16 °C supply,
    // whose jet falls to the floor, then four of a 30 °C one, which buoyancy
    // stops on its way down. The surfaces swing over the day around 22 °C,
    // the window more. Every step keeps the room's air balance within 2 %
    // of the supply's heat and the air between the coldest and the warmest
    // of the surfaces and the supply.
    CarpetaTmp tmp("solver_semana_techo");
    Defectos d;
    int h = 0;
    for (const auto& [impulsion, dias] : {std::pair<float, int>{289.15f, 3}, std::pair<float, int>{303.15f, 4}}) {
        ZonalRoom r = SalaChorroAno(295.15f);
        r.inletCentre = Point3(2.0f, 2.5f, r.height);
        r.inletTemperature = impulsion;
        Zona z(r, std::vector<float>(7, 295.15f), 0.0f);
        z.Escribir(false);
        for (const int fin = h + 24 * dias; h < fin; ++h) {
            const float fase = std::sin(2.0f * 3.14159265f * static_cast<float>(h) / 24.0f);
            for (int e = 0; e < 7; ++e) z.t[static_cast<size_t>(e)] = 294.5f + 0.4f * static_cast<float>(e) + 2.0f * fase;
            z.t[SalaPrueba::kVentana] = 291.0f + 5.0f * fase;
            ZonalRoom paso = z.sala.mapa->Room();  // the room's air as the step starts
            testing::internal::CaptureStdout();
            z.Paso(96 + h, 1, 3600.0f);
            testing::internal::GetCapturedStdout();
            ASSERT_EQ(z.solver.Grid().InletPlace(), 2) << h;
            const BalanceAire b = Balance(z.solver, paso, true);
            EXPECT_NEAR(b.Resto(), 0.0, 0.02 * b.calor) << "hora " << h << ": superficies " << b.superficies
                                                        << " W, impulsion " << b.impulsion << " W, salida " << b.salida;
            const float frio = std::min(impulsion, *std::min_element(z.t.begin(), z.t.end()));
            const float calido = std::max(impulsion, *std::max_element(z.t.begin(), z.t.end()));
            EXPECT_GT(z.media, frio) << h;
            EXPECT_LT(z.media, calido) << h;
            z.solver.EndStep();
        }
    }
    EXPECT_EQ(h, 7 * 24);
}

TEST(SolverZonal, ImpulsionDesdeElTechoAIgualTemperaturaOMuyCaliente) {
    // The year's room with its inlet in the ceiling, the surfaces swinging
    // over a day around 22 °C: a supply at the room's very air temperature,
    // which falls to the floor as a free jet, and supplies at 40 and 100 °C,
    // spent in a hot layer under the ceiling. Every hour settles (the hot
    // ones past the first 30 passes, at the halved factor); every cell
    // passes on the air it takes in (to 2 % of what flows through it, the
    // rounding of the solver's pressures) and the supply's flow leaves by
    // the outlet; what the surfaces give the air and what the supply brings in
    // leave through the outlet, within 2 % of the supply's heat against the
    // room's air or, at the room's temperature, of the surfaces' exchanges.
    CarpetaTmp tmp("solver_techo_isotermo_caliente");
    Defectos d;
    for (const float impulsion : {295.15f, 313.15f, 373.15f}) {
        SCOPED_TRACE(impulsion);
        ZonalRoom r = SalaChorroAno(295.15f);
        r.inletCentre = Point3(2.0f, 2.5f, r.height);
        r.inletTemperature = impulsion;
        Zona z(r, std::vector<float>(7, 295.15f), 0.0f);
        z.Escribir(false);
        int largos = 0;
        for (int h = 0; h < 24; h += 3) {
            const float fase = std::sin(2.0f * 3.14159265f * static_cast<float>(h) / 24.0f);
            for (int e = 0; e < 7; ++e) z.t[static_cast<size_t>(e)] = 294.5f + 0.4f * static_cast<float>(e) + 2.0f * fase;
            z.t[SalaPrueba::kVentana] = 291.0f + 5.0f * fase;
            // The isothermal supply enters air at its own temperature.
            if (impulsion == 295.15f) z.sala.mapa->SetRoomTemperature(impulsion);
            ZonalRoom paso = z.sala.mapa->Room();
            testing::internal::CaptureStdout();
            z.Paso(96 + h, 1, 3600.0f);
            testing::internal::GetCapturedStdout();
            ASSERT_EQ(z.solver.EnergyConverged(), 1) << h;
            largos += z.solver.OuterPasses() > ZonalSolver::kFirstPassLimit;
            const CellArray& c = z.solver.Grid().Cells();
            const float m0 = z.solver.Grid().Path().m[0];
            double salida = 0.0;
            for (int i = 1; i <= z.solver.CellCount(); ++i) {
                const Cell& celda = *c[static_cast<size_t>(i)];
                double masa = 0.0, paso = 0.0;
                for (size_t f = 0; f < 6; ++f) {
                    masa += celda.FaceMassFlows()[f];
                    paso += std::fabs(celda.FaceMassFlows()[f]) / 2;
                    if (celda.Neighbours()[f] == kOutlet) salida += celda.FaceMassFlows()[f];
                }
                EXPECT_LE(std::fabs(masa), 0.02 * std::max<double>(m0, paso)) << "hora " << h << " celda " << i;
            }
            EXPECT_NEAR(salida, m0, 0.01 * m0) << h;
            const BalanceAire b = Balance(z.solver, paso, true);
            EXPECT_NEAR(b.Resto(), 0.0, 0.02 * std::max(b.calor, b.bruto))
                << "hora " << h << ": superficies " << b.superficies << " W, impulsion " << b.impulsion
                << " W, salida " << b.salida;
            EXPECT_GT(z.media, std::min(impulsion, *std::min_element(z.t.begin(), z.t.end()))) << h;
            EXPECT_LT(z.media, std::max(impulsion, *std::max_element(z.t.begin(), z.t.end()))) << h;
            z.solver.EndStep();
        }
        // The hot supplies need the passes at the halved factor.
        if (impulsion > 300.0f) {
            EXPECT_GT(largos, 0);
        }
    }
}

namespace {

// A day of the year's room (4 x 5 x 3 m, supply from 2.4 m high on its south
// wall) in July with a 30 °C supply, as a run of the box left it hour by
// hour: the step, the room's air (K) that lays out the jet, and the
// surfaces (K) of its south, east, north and west walls, floor and ceiling.
// The warm jet rises through air at 12 to 14 °C; the air flow that the
// cells' buoyancy drives swings with the temperatures from pass to pass.
struct HoraJulio {
    int32_t paso;
    float aire;
    float superficies[6];
};
const HoraJulio kDiaJulio[] = {
        {96, 286.71, {285.41, 285.55, 285.78, 285.52, 285.56, 285.45}},
        {97, 286.64, {285.31, 285.45, 285.65, 285.39, 285.44, 285.31}},
        {98, 286.59, {285.18, 285.34, 285.51, 285.26, 285.32, 285.14}},
        {99, 286.45, {285.03, 285.19, 285.34, 285.09, 285.17, 284.95}},
        {100, 286.11, {284.84, 285.00, 285.12, 284.89, 284.99, 284.75}},
        {101, 286.04, {284.64, 284.79, 284.90, 284.68, 284.80, 284.51}},
        {102, 285.95, {284.40, 284.51, 284.67, 284.52, 284.59, 284.23}},
        {103, 285.61, {284.14, 284.23, 284.40, 284.29, 284.35, 283.96}},
        {104, 285.39, {283.87, 283.95, 284.13, 284.03, 284.11, 283.67}},
        {105, 285.00, {283.59, 283.65, 283.83, 283.75, 283.83, 283.37}},
        {106, 284.81, {283.31, 283.39, 283.56, 283.48, 283.57, 283.07}},
        {107, 284.46, {283.03, 283.17, 283.32, 283.21, 283.32, 282.81}},
        {108, 284.31, {282.81, 283.05, 283.19, 282.98, 283.11, 282.61}},
        {109, 284.30, {282.66, 283.03, 283.20, 282.84, 282.98, 282.51}},
        {110, 284.25, {282.61, 283.15, 283.32, 282.71, 282.93, 282.53}},
        {111, 284.30, {282.65, 283.29, 283.58, 282.72, 282.97, 282.69}},
        {112, 284.46, {282.73, 283.41, 283.98, 282.91, 283.10, 282.96}},
        {113, 284.94, {282.92, 283.60, 284.44, 283.20, 283.32, 283.26}},
        {114, 285.02, {283.16, 283.87, 284.88, 283.48, 283.55, 283.63}},
        {115, 285.39, {283.42, 284.12, 285.29, 283.84, 283.81, 283.96}},
        {116, 285.61, {283.67, 284.34, 285.62, 284.17, 284.06, 284.25}},
        {117, 285.21, {283.84, 284.47, 285.81, 284.43, 284.27, 284.58}},
        {118, 286.06, {284.06, 284.63, 286.00, 284.71, 284.49, 284.68}},
        {119, 286.20, {284.23, 284.76, 286.09, 284.90, 284.66, 284.78}},
};

struct PasoResuelto {
    std::vector<float> t, volumen;
    float media = 0.0f;
    int32_t convergido = 0;
};

// A zone of the year's room with a 30 °C supply; the window takes the
// north wall's temperature, so that the room is the box's.
ZonalRoom SalaJulio() {
    ZonalRoom r = SalaChorroAno(287.15f);
    r.inletTemperature = 303.15f;
    return r;
}

// Solves each hour of the day in the zone's room.
std::vector<PasoResuelto> DiaDeJulio(Zona& z) {
    z.Escribir(false);
    std::vector<PasoResuelto> pasos;
    for (const HoraJulio& h : kDiaJulio) {
        const float* s = h.superficies;
        z.t = {s[4], s[5], s[0], s[2], s[1], s[3], s[2]};
        z.sala.mapa->SetRoomTemperature(h.aire);
        testing::internal::CaptureStdout();
        z.Paso(h.paso, 1, 3600.0f);
        testing::internal::GetCapturedStdout();
        PasoResuelto p;
        p.t = z.solver.SolvedTemperatures();
        const CellArray& c = z.solver.Grid().Cells();
        for (int i = 1; i <= z.solver.CellCount(); ++i) p.volumen.push_back(c[static_cast<size_t>(i)]->Volume());
        p.media = z.media;
        p.convergido = z.solver.EnergyConverged();
        pasos.push_back(std::move(p));
        z.solver.EndStep();
    }
    return pasos;
}

}  // namespace

TEST(SolverZonal, UnChorroCalienteEnInviernoConvergeEnCadaPaso) {
    // Every hour's energy passes settle, and where they stop the cells stand
    // where passes to a ten times tighter test would leave them: the room's
    // mean air and the cells' volume-weighted departure within 0.05 K. (A
    // sliver cell of a few litres, whose air hangs on which way flows of
    // 0.1 g/s go, may stand further off.)
    CarpetaTmp tmp("solver_julio_30");
    Defectos d;
    Zona z(SalaJulio()), fina(SalaJulio());
    const std::vector<PasoResuelto> pasos = DiaDeJulio(z);
    EXPECT_EQ(z.solver.StepsSolved(), 24);
    EXPECT_NE(z.solver.ConvergenceSummary("Caja").find("los 24 pasos convergieron"), std::string::npos)
        << z.solver.ConvergenceSummary("Caja");
    fina.solver.SetTemperatureTolerance(0.1f * ZonalSolver::kTemperatureTolerance);
    fina.solver.SetOuterPassLimit(10 * ZonalSolver::kOuterPassLimit);
    const std::vector<PasoResuelto> finos = DiaDeJulio(fina);
    ASSERT_EQ(finos.size(), pasos.size());
    for (size_t h = 0; h < pasos.size(); ++h) {
        const PasoResuelto &a = pasos[h], &b = finos[h];
        SCOPED_TRACE(kDiaJulio[h].paso);
        EXPECT_EQ(a.convergido, 1);
        EXPECT_EQ(b.convergido, 1);
        ASSERT_EQ(a.t.size(), b.t.size());
        double v = 0.0, dv = 0.0;
        for (size_t c = 0; c < a.t.size(); ++c) {
            v += a.volumen[c];
            dv += a.volumen[c] * std::fabs(a.t[c] - b.t[c]);
        }
        EXPECT_LT(dv / v, 0.05);
        EXPECT_NEAR(a.media, b.media, 0.05f);
    }
}

TEST(SolverZonal, UnPasoQueNoConvergeTerminaElCalculo) {
    // A step that settles closes its energy log with its passes and is
    // counted; a step cut at its first energy pass, far from settled, closes
    // its log saying so and ends the run with a message naming the room, the
    // hour, the change left and the supply: a room's air that did not settle
    // is never passed off as a result.
    CarpetaTmp tmp("solver_sin_converger");
    Defectos d;
    std::vector<float> t(7, 293.0f);
    t[SalaPrueba::kSuelo] = 303.0f;
    Zona z(SalaConChorro(true), t, 0.0f);
    // Names of 300 letters: the message shows each name's first 100 and
    // keeps its end, the supply and the room's air.
    const std::string espacio(300, 'E'), sistema(300, 'S');
    z.solver.SetDescription("espacio \"" + espacio + "\", SYSTEM-CONDITIONS \"" + sistema + "\"");
    testing::internal::CaptureStdout();
    z.Paso(600, 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(z.solver.EnergyConverged(), 1);
    const int32_t pasadas = z.solver.OuterPasses();
    EXPECT_NE(Leer(tmp.carpeta + "Temps.dat").find("\n\nConverged after " + std::to_string(pasadas) + " passes"),
              std::string::npos);
    z.solver.EndStep();
    EXPECT_EQ(z.solver.StepsSolved(), 1);
    EXPECT_EQ(z.solver.EnergyPassesTotal(), pasadas);
    EXPECT_NE(z.solver.ConvergenceSummary("Sala").find("Modelo zonal, espacio Sala: los 1 pasos convergieron ("),
              std::string::npos);

    z.solver.SetOuterPassLimit(1);
    testing::internal::CaptureStdout();
    const std::string mensaje = MensajeFatal([&] { z.Paso(601, 1); });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(z.solver.EnergyConverged(), 0);
    EXPECT_EQ(z.solver.OuterPasses(), 1);
    const float cambio = z.solver.TemperatureChange();
    EXPECT_GE(cambio, ZonalSolver::kTemperatureTolerance);
    const std::string log = Leer(tmp.carpeta + "Temps.dat");
    EXPECT_NE(log.find("\n\nNOT CONVERGED after 1 passes: relative change "), std::string::npos)
        << log.substr(log.size() > 200 ? log.size() - 200 : 0);
    // The hour of step 601 of 900 s is 150.25; the supply at 288 K (14.85
    // °C) into air at 295 K (21.85 °C).
    char cambioTexto[32];
    std::snprintf(cambioTexto, sizeof cambioTexto, "%.2g", static_cast<double>(cambio));
    const std::string esperado =
        "Modelo zonal, espacio \"" + espacio.substr(0, 100) + "...\", SYSTEM-CONDITIONS \"" + sistema.substr(0, 100) +
        "...\": el aire del paso de la hora 150.25 del c\xE1lculo no converge en 1 pasadas de energ\xED" "a (cambio "
        "relativo de las temperaturas de las celdas " + std::string(cambioTexto) +
        " en la \xFAltima, tolerancia 0.001), con la impulsi\xF3n a INLET-T0 = 14.9 \xB0" "C en aire a ";
    EXPECT_EQ(mensaje.rfind(esperado, 0), 0u) << mensaje;
    EXPECT_EQ(mensaje.substr(mensaje.size() - 3), " \xB0" "C") << mensaje;
}
