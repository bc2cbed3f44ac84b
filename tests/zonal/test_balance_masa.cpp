// Mass conservation and pollutant transport: the flow law and the assembled
// systems, mass residuals of the solved pressures with a jet, and the
// pollutant balance of a step.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "BalancePrueba.h"
#include "SalaChorro.h"
#include "ValoresPorDefecto.h"
#include "ZonalMassBalance.h"

namespace {

struct Balance {
    Balance(const ZonalGrid& g, const CellElementMap& sala) {
        PrepararBalanceMasa(mb, g, sala);
    }
    // Pressures iterated until two solutions agree to 2e-5 (relative), the
    // rounding of single-precision pressures.
    int Resolver() {
        Algebra a;
        mb.ComputePressures();
        mb.UpdateFacePressures();
        std::vector<float> anterior = mb.PressureVector(), p;
        for (int k = 1; k <= 60; ++k) {
            mb.AssembleMassSystem();
            a.Solve(p, mb.CellCount(), mb.MassMatrix(), mb.MassRightHandSide(), "de masa");
            mb.SetPressures(p);
            mb.UpdateFacePressures();
            std::vector<float> d(p.size());
            a.Subtract(d.data(), p.data(), anterior.data(), static_cast<int>(p.size()));
            const float cambio = a.Norm(d.data(), static_cast<int>(d.size())) / a.Norm(p.data(), static_cast<int>(p.size()));
            anterior = p;
            if (cambio < 2e-5f) {
                mb.ComputeFaceFlows();
                return k;
            }
        }
        mb.ComputeFaceFlows();
        return -1;
    }
    ZonalMassBalance mb;
};

float Estratificado(const Point3& p) { return 293.0f + 1.0f * p.z + 0.3f * p.x + 0.2f * p.y; }

}  // namespace

TEST(BalanceMasaZonal, LeyDeFlujoYSistemaDeMasa) {
    CarpetaTmp tmp("masa_ley");
    // Two cells side by side along x, outlet 0.1 x 0.1 m in the north wall.
    ZonalRoom r = SalaSimple();
    r.partitions[0] = 2;
    r.partitions[1] = 1;
    r.partitions[2] = 1;
    r.outletCentre = Point3(3.0f, 1.0f, 1.0f);
    r.outsidePressure = 5.0f;
    SalaPrueba sala(r);
    AirProperties aire;
    aire.SetStandardAir();
    ZonalGrid g;
    MallaPlana(g, aire, sala);
    ASSERT_EQ(g.CellCount(), 2);
    Cell& c1 = *g.Cells()[1];
    Cell& c2 = *g.Cells()[2];
    ASSERT_EQ(c2.Neighbours()[kNorth], kOutlet);
    EstadoTermico(g, [](const Point3&) { return 295.0f; });
    // A jet cell that gives 0.05 kg/s to the jet.
    c1.SetJetCell(0.0f, 0.0f, 0.10f, 0.15f, 295.0f, 295.0f);
    Balance b(g, *sala.mapa);
    // Same density and pressure on both sides: no flow, yet the face still
    // couples the two pressures with the flow law's conductance, so the
    // system of a room at rest is not singular.
    b.mb.SetAllPressures(0.0f);
    b.mb.UpdateFacePressures();
    b.mb.ComputeFaceFlows();
    b.mb.AssembleMassSystem();
    EXPECT_EQ(c1.FaceMassFlows()[kNorth], 0.0f);
    const float g1 = 1.2f * c1.Density() * c1.FaceAreas()[kNorth];
    EXPECT_FLOAT_EQ(b.mb.MassMatrix()[0][0], g1);
    EXPECT_FLOAT_EQ(b.mb.MassMatrix()[0][1], -g1);
    EXPECT_FLOAT_EQ(b.mb.MassRightHandSide()[0], -0.05f);
    // The outlet cell below the outside pressure (5 Pa) takes outside air in
    // at the standard density, whatever its own.
    const float ao = 0.01f;
    EXPECT_FLOAT_EQ(b.mb.MassMatrix()[1][1], 1.2f * c2.Density() * c2.FaceAreas()[kSouth] + 1.2f * 1.2042f * ao);
    const float z = c2.ExchangeZ()[kNorth];
    EXPECT_NEAR(b.mb.MassRightHandSide()[1], 1.2f * 1.2042f * ao * (c2.Density() * 9.8f * z + 5.0f), 1e-7);
    EXPECT_LT(c2.FaceMassFlows()[kNorth], 0.0f);
    // With cell 1 at 1 Pa more: air leaves it at its own density.
    std::vector<float> p{1.0f, 0.0f};
    b.mb.SetPressures(p);
    b.mb.UpdateFacePressures();
    b.mb.ComputeFaceFlows();
    const float a = c1.FaceAreas()[kNorth];
    EXPECT_FLOAT_EQ(c1.FaceMassFlows()[kNorth], 1.2f * c1.Density() * a * 1.0f);
    EXPECT_FLOAT_EQ(c2.FaceMassFlows()[kSouth], -c1.FaceMassFlows()[kNorth]);
}

TEST(BalanceMasaZonal, ConChorroLaMasaCierraYSaleLoQueEntra) {
    CarpetaTmp tmp("masa_chorro");
    MallaChorro m(SalaConChorro(true));
    EstadoTermico(m.grid, Estratificado);
    Balance b(m.grid, *m.sala.mapa);
    const int pasadas = b.Resolver();
    ASSERT_GT(pasadas, 0) << "las presiones no convergen";
    const float m0 = m.grid.Path().m[0];
    double salida = 0.0;
    for (int i = 1; i <= m.grid.CellCount(); ++i) {
        const Cell& c = m.C(i);
        double suma = c.JetExchange();
        for (size_t f = 0; f < 6; ++f) {
            suma += c.FaceMassFlows()[f];
            if (c.Neighbours()[f] == kOutlet) salida += c.FaceMassFlows()[f];
        }
        // Cell pressures of some 20 to 30 Pa held in single precision are
        // good to about 2e-6 Pa; through face conductances of 1 to 3 kg/(s Pa)
        // that leaves residuals near 1e-5 kg/s, 1e-3 of the supply flow.
        EXPECT_NEAR(suma, 0.0, 2e-3 * m0) << "celda " << i;
    }
    // Entrained flows and the arriving jet add up to the supply flow, which
    // leaves through the outlet.
    EXPECT_NEAR(salida, m0, 5e-3 * m0);
    // Interior faces: what leaves one cell enters its neighbour.
    for (int i = 1; i <= m.grid.CellCount(); ++i)
        for (size_t f = 0; f < 6; ++f) {
            const int32_t k = m.C(i).Neighbours()[f];
            if (k <= 0) continue;
            const size_t opuesta = f ^ 1u;  // Up-Down, North-South, East-West
            EXPECT_FLOAT_EQ(m.C(i).FaceMassFlows()[f], -m.C(k).FaceMassFlows()[opuesta]) << i << " " << f;
        }
}

TEST(BalanceMasaZonal, ChorroDelTechoTambienCierra) {
    CarpetaTmp tmp("masa_techo");
    ZonalRoom r = SalaConChorro(true);
    r.inletCentre = Point3(2.0f, 1.5f, 2.7f);
    MallaChorro m(r);
    EstadoTermico(m.grid, Estratificado);
    Balance b(m.grid, *m.sala.mapa);
    ASSERT_GT(b.Resolver(), 0);
    const float m0 = m.grid.Path().m[0];
    double salida = 0.0;
    for (int i = 1; i <= m.grid.CellCount(); ++i) {
        const Cell& c = m.C(i);
        double suma = c.JetExchange();
        for (size_t f = 0; f < 6; ++f) {
            suma += c.FaceMassFlows()[f];
            if (c.Neighbours()[f] == kOutlet) salida += c.FaceMassFlows()[f];
        }
        // The cold jet runs to the floor and ends there; the last cell of
        // its band receives it.
        EXPECT_NEAR(suma, 0.0, 2e-3 * m0) << "celda " << i;
    }
    EXPECT_NEAR(salida, m0, 5e-3 * m0);
    // The reported flows carry the jet through the Up and Down faces of its
    // cells, the first of the middle slice.
    const Cell& chorro = m.C(m.grid.CellsPerSlice() + 1);
    ASSERT_EQ(chorro.Type(), kJetCell);
    const float antes = chorro.FaceMassFlows()[kDown];
    b.mb.AllocatePollutants();
    b.mb.MeanConcentrations();
    float fin, inicio, arrastre;
    chorro.JetMassFlows(fin, inicio, arrastre);
    EXPECT_FLOAT_EQ(chorro.FaceMassFlows()[kDown], antes + fin);
}

TEST(BalanceMasaZonal, ContaminanteSinFuentesSeConserva) {
    CarpetaTmp tmp("masa_contaminante");
    ValoresPorDefecto defectos(std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp");
    defectos.HPINT = 0.0f;  // no exchange with the surfaces
    gValoresPorDefecto = &defectos;
    MallaChorro m(SalaConChorro(true));
    EstadoTermico(m.grid, Estratificado);
    Balance b(m.grid, *m.sala.mapa);
    ASSERT_GT(b.Resolver(), 0);
    const int n = m.grid.CellCount();
    const float dt = 900.0f;
    b.mb.AllocatePollutants();
    b.mb.InitSurfaceTransfer();
    b.mb.UpdateFaceEmissions(0);
    Algebra a;
    std::vector<float> previa(static_cast<size_t>(n)), c;

    // A uniform field at the supply's concentration stays uniform: the jet
    // brings in what the outlet takes out.
    std::fill(previa.begin(), previa.end(), 1e-6f);
    b.mb.SetAllConcentrations(0, 0.0f);
    b.mb.UpdateFaceConcentrations(0);
    b.mb.SetPreviousConcentrations(0, previa);
    b.mb.InitJetConcentrations(0);
    b.mb.AssemblePollutantSystemJet(0, dt);
    a.Solve(c, n, b.mb.PollutantMatrix(), b.mb.PollutantRightHandSide());
    // To the mass residuals (up to 3e-3 of the flow through a small cell).
    for (int i = 0; i < n; ++i) EXPECT_NEAR(c[static_cast<size_t>(i)], 1e-6f, 5e-9) << "celda " << i + 1;

    // A pollutant released in one cell, clean supply: over the step the
    // room's pollutant mass changes only by what leaves through the outlet.
    std::fill(previa.begin(), previa.end(), 0.0f);
    previa[40] = 1e-3f;
    b.mb.SetPreviousConcentrations(0, previa);
    b.mb.SetAllConcentrations(0, 0.0f);
    b.mb.AssemblePollutantSystem(0, dt);
    b.mb.WritePollutantMatrix();
    a.Solve(c, n, b.mb.PollutantMatrix(), b.mb.PollutantRightHandSide());
    b.mb.SetConcentrations(0, c);
    double antes = 0.0, despues = 0.0, salida = 0.0;
    for (int i = 1; i <= n; ++i) {
        const Cell& k = m.C(i);
        antes += k.Density() * k.Volume() * previa[static_cast<size_t>(i - 1)];
        despues += k.Density() * k.Volume() * c[static_cast<size_t>(i - 1)];
        for (size_t f = 0; f < 6; ++f)
            if (k.Neighbours()[f] == kOutlet) salida += k.FaceMassFlows()[f] * c[static_cast<size_t>(i - 1)] * dt;
    }
    EXPECT_GT(despues, 0.0);
    EXPECT_NEAR(antes - despues, salida, 1e-4 * antes);
    EXPECT_GT(c[40], c[0]);

    // The transport system in "Pol_Matrix.dat": n rows, then the right-hand
    // side, the last line without a line end.
    std::ifstream f(tmp.carpeta + "Pol_Matrix.dat");
    std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(texto.rfind("VORTANE, v.1, 1999-2000\n\n\nPOLLUTANT MATRIX:\n", 0), 0u);
    EXPECT_NE(texto.find("\nc87:\t"), std::string::npos);
    EXPECT_EQ(texto.back(), ' ');
    EXPECT_NE(texto.rfind("\np87:\t"), std::string::npos);

    // Mean concentrations: volume-weighted; the jet flow is added to the
    // jet cells' faces.
    const float sur = m.C(30).FaceMassFlows()[kSouth];
    const std::vector<float> media = b.mb.MeanConcentrations();
    ASSERT_EQ(media.size(), 1u);
    EXPECT_GT(media[0], 0.0f);
    float fin, inicio, arrastre;
    m.C(30).JetMassFlows(fin, inicio, arrastre);
    EXPECT_FLOAT_EQ(m.C(30).FaceMassFlows()[kSouth], sur - inicio);

    // Every system of the step is released.
    b.mb.FreeSystems();
    EXPECT_EQ(b.mb.MassMatrix().Size(), 0);
    EXPECT_EQ(b.mb.PollutantMatrix().Size(), 0);
    EXPECT_TRUE(b.mb.PollutantRightHandSide().empty());
    gValoresPorDefecto = nullptr;
}

TEST(BalanceMasaZonal, ElChorroLlevaSuConcentracionYMezcla) {
    CarpetaTmp tmp("masa_mezcla");
    MallaChorro m(SalaConChorro(true));
    EstadoTermico(m.grid, Estratificado);
    Balance b(m.grid, *m.sala.mapa);
    b.mb.AllocatePollutants();
    b.mb.InitJetConcentrations(0);
    // Entrained air with no pollutant dilutes the supply by the flow ratio.
    b.mb.SetAllConcentrations(0, 0.0f);
    b.mb.MixJetConcentrations(0);
    const auto& s = b.mb.SectionConcentrations(0);
    float fin, inicio, arrastre;
    m.C(32).JetMassFlows(fin, inicio, arrastre);
    EXPECT_NEAR(s[3], 1e-6f * m.grid.Path().m[0] / fin, 1e-12);
    EXPECT_LT(s[3], s[1]);
}
