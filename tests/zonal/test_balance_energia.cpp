// Cell energy balance: the conduction field against its hand calculation,
// the advected enthalpy closing the balance of a small room, and the mean
// temperature with the jet cells' blend.
#include <gtest/gtest.h>

#include <cmath>

#include "BalancePrueba.h"
#include "SalaChorro.h"
#include "ZonalHeatBalance.h"

namespace {

// Textbook natural convection, written out apart from the model: vertical
// plate (Churchill and Chu) and horizontal plates (stable 0.27 Ra^1/4,
// unstable 0.15 Ra^1/3), standard air.
struct Conveccion {
    double k = 25.64e-3, nu = 15.09e-6, pr = 0.713;
    double alfa = 25.64e-3 / (1.2042 * 1006.1);
    double Ra(double ta, double ts, double l) const { return 9.8 * std::fabs(ta - ts) * l * l * l / (ta * nu * alfa); }
    double Vertical(double ta, double ts, double H) const {
        const double r = 0.825 + 0.387 * std::pow(Ra(ta, ts, H), 1.0 / 6) / std::pow(1 + std::pow(0.492 / pr, 9.0 / 16), 8.0 / 27);
        return k * r * r / H;
    }
    // Warm surface facing down or cool surface facing up: stable.
    double Horizontal(bool techo, double ta, double ts, double l) const {
        const bool estable = techo ? ts > ta : ts < ta;
        return k * (estable ? 0.27 * std::pow(Ra(ta, ts, l), 0.25) : 0.15 * std::pow(Ra(ta, ts, l), 1.0 / 3)) / l;
    }
};

struct Balance {
    explicit Balance(ZonalRoom r) : malla(r, false) {}
    void Preparar(ZonalGrid& g) {
        hb.SetAirProperties(&malla.aire);
        hb.SetRoom(malla.sala.mapa.get());
        hb.TakeRoomData();
        hb.SetCellCount(g.CellCount());
        hb.SetCells(g.Cells());
        hb.AllocateSystem();
        hb.SetAllTemperatures(295.0f);
        hb.UpdateFaceTemperatures();
        hb.UpdateConvection();
    }
    MallaChorro malla;
    ZonalHeatBalance hb;
};

// A plain room built on the jet fixture's room object.
struct SalaPlana {
    explicit SalaPlana(ZonalRoom r) : sala(r) {
        aire.SetStandardAir();
        MallaPlana(grid, aire, sala);
        hb.SetAirProperties(&aire);
        hb.SetRoom(sala.mapa.get());
        hb.TakeRoomData();
        hb.SetCellCount(grid.CellCount());
        hb.SetCells(grid.Cells());
        hb.AllocateSystem();
        hb.SetAllTemperatures(295.0f);
    }
    Cell& C(int i) const { return *grid.Cells()[static_cast<size_t>(i)]; }
    AirProperties aire;
    SalaPrueba sala;
    ZonalGrid grid;
    ZonalHeatBalance hb;
};

// Surfaces: floor 293, ceiling 297, south 294, north 296, east 295, west
// 298, window 290 K.
void Superficies(CellElementMap& m) {
    const float t[] = {293.0f, 297.0f, 294.0f, 296.0f, 295.0f, 298.0f, 290.0f};
    for (int e = 0; e < 7; ++e) m.SetElementTemperature(e, t[e]);
}

}  // namespace

TEST(BalanceEnergiaZonal, UnaCeldaSinFlujoEsLaMediaPonderadaPorConveccion) {
    CarpetaTmp tmp("energia_una_celda");
    ZonalRoom r = SalaSimple();
    r.partitions[0] = r.partitions[1] = r.partitions[2] = 1;
    SalaPlana s(r);
    Superficies(*s.sala.mapa);
    s.hb.UpdateFaceTemperatures();
    s.hb.UpdateConvection();
    ASSERT_EQ(s.hb.CellCount(), 1);

    // Hand calculation of the 3 x 2 x 2.5 m cell at 295 K. The ray through
    // the north face from the centre (1.5, 1, 1.25) meets the window.
    const double L = 3, W = 2, H = 2.5, Ta = 295, l = L * W / (2 * L + 2 * W);
    Conveccion cv;
    struct Cara { double A, Ts, h; } caras[] = {
        {L * W, 297, cv.Horizontal(true, Ta, 297, l)},  {L * W, 293, cv.Horizontal(false, Ta, 293, l)},
        {W * H, 290, cv.Vertical(Ta, 290, H)},          {W * H, 294, cv.Vertical(Ta, 294, H)},
        {L * H, 295, cv.Vertical(Ta, 295, H)},          {L * H, 298, cv.Vertical(Ta, 298, H)}};
    double hA = 0, hAT = 0;
    for (const Cara& c : caras) {
        hA += c.h * c.A;
        hAT += c.h * c.A * c.Ts;
    }
    s.hb.AssembleConduction();
    // The model's correlations carry their exponents to four digits (0.1667
    // for 1/6): 0.2 % on a Rayleigh number near 1e9.
    EXPECT_NEAR(s.hb.Matrix()[0][0], hA, 3e-3 * hA);
    EXPECT_NEAR(s.hb.RightHandSide()[0], hAT, 3e-3 * hAT);
    std::vector<float> t;
    Algebra().Solve(t, 1, s.hb.Matrix(), s.hb.RightHandSide());
    EXPECT_NEAR(t[0], hAT / hA, 2e-3);
    // The east wall is at the air temperature: no Rayleigh number, yet the
    // vertical correlation keeps its conduction limit 0.825² k / H.
    EXPECT_NEAR(s.C(1).ConvectionCoefficients()[kEast], 0.825 * 0.825 * cv.k / H, 1e-6);
}

TEST(BalanceEnergiaZonal, LaEntalpiaAdvectadaCierraElBalance) {
    // Two cells along x; 0.02 kg/s arrive from a jet at 288 K in cell 1, cross
    // to cell 2 and leave through the outlet. Conservation: what the surfaces
    // give the air equals what the air carries out above what it brought in.
    CarpetaTmp tmp("energia_advectada");
    ZonalRoom r = SalaSimple();
    r.partitions[0] = 2;
    r.partitions[1] = r.partitions[2] = 1;
    // No jet cell gives the jet air: it arrives at the supply's temperature.
    r.inletTemperature = 288.0f;
    SalaPlana s(r);
    Superficies(*s.sala.mapa);
    ASSERT_EQ(s.hb.CellCount(), 2);
    Cell &a = s.C(1), &b = s.C(2);
    ASSERT_EQ(a.Neighbours()[kNorth], 2);
    int salida = -1;
    for (int f = 0; f < 6; ++f)
        if (b.Neighbours()[static_cast<size_t>(f)] == kOutlet) salida = f;
    ASSERT_GE(salida, 0);

    const float m = 0.02f, Tjet = r.inletTemperature, cp = s.aire.specificHeat;
    a.SetReceivingCell(0.1f, Tjet, m);
    a.ComputeJetExchange();
    ASSERT_FLOAT_EQ(a.JetExchange(), -m);
    Six ma{}, mb{};
    ma[kNorth] = m;
    mb[kSouth] = -m;
    mb[static_cast<size_t>(salida)] = m;
    a.SetFaceMassFlows(ma);
    b.SetFaceMassFlows(mb);

    std::vector<float> t = {295.0f, 295.0f};
    for (int k = 0; k < 20; ++k) {  // convection follows the temperatures
        s.hb.SetTemperatures(t);
        s.hb.UpdateFaceTemperatures();
        s.hb.UpdateConvection();
        s.hb.AssembleEnergy();
        Algebra().Solve(t, 2, s.hb.Matrix(), s.hb.RightHandSide());
    }
    s.hb.SetTemperatures(t);
    s.hb.UpdateFaceTemperatures();
    s.hb.UpdateConvection();
    s.hb.AssembleEnergy();
    Algebra().Solve(t, 2, s.hb.Matrix(), s.hb.RightHandSide());

    // Surface gains at the solved temperatures, and the conduction between
    // the two cells, summed apart from the assembly.
    double ganancia = 0;
    for (int i = 1; i <= 2; ++i) {
        Cell& c = s.C(i);
        for (size_t f = 0; f < 6; ++f)
            if (c.Neighbours()[f] < 0)
                ganancia += c.ConvectionCoefficients()[f] * c.FaceAreas()[f] *
                            (c.FaceTemperatures()[f] - t[static_cast<size_t>(i - 1)]);
    }
    const double transporte = m * cp * (static_cast<double>(t[1]) - Tjet);
    EXPECT_NEAR(ganancia, transporte, 1e-3 * std::fabs(transporte) + 0.05);
    // Upwind: the air that reaches cell 2 is cell 1's; cold supply cools it.
    EXPECT_LT(t[0], t[1]);
    EXPECT_GT(t[0], Tjet);
    EXPECT_LT(t[1], 298.0f);

    // Outlet face with air coming in: m cp still on the diagonal, and the
    // m cp T0 term on the right-hand side, so the inflow arrives at the
    // cell's own temperature and adds nothing.
    mb[static_cast<size_t>(salida)] = -m;
    b.SetFaceMassFlows(mb);
    s.hb.AssembleEnergy();
    const float hA = b.ConvectionCoefficients()[static_cast<size_t>(salida)] * b.FaceAreas()[static_cast<size_t>(salida)];
    const float conduccion = s.aire.conductivity * b.FaceAreas()[kSouth] / b.NeighbourDistances()[kSouth];
    float hAresto = 0.0f;
    for (size_t f = 0; f < 6; ++f)
        if (b.Neighbours()[f] < 0 && static_cast<int>(f) != salida) hAresto += b.ConvectionCoefficients()[f] * b.FaceAreas()[f];
    EXPECT_NEAR(s.hb.Matrix()[1][1], hAresto + hA - m * cp + conduccion, 1e-3);
    // Cell 2 receives from cell 1 through its south face (m < 0): the
    // upwind neighbour's column carries m cp.
    EXPECT_NEAR(s.hb.Matrix()[1][0], -conduccion - m * cp, 1e-4);
}

TEST(BalanceEnergiaZonal, SinFlujoNiChorroSoloConduccion) {
    // With every face flow exactly 0 and no jet the full assembly is the
    // conduction assembly.
    CarpetaTmp tmp("energia_sin_flujo");
    SalaPlana s(SalaSimple());
    Superficies(*s.sala.mapa);
    s.hb.UpdateFaceTemperatures();
    s.hb.UpdateConvection();
    const int n = s.hb.CellCount();
    for (int i = 1; i <= n; ++i) {
        s.C(i).ComputeJetExchange();
        EXPECT_EQ(s.C(i).JetExchange(), 0.0f);
    }
    s.hb.AssembleConduction();
    const DenseMatrix M = s.hb.Matrix();
    const std::vector<float> b = s.hb.RightHandSide();
    s.hb.AssembleEnergy();
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(s.hb.RightHandSide()[static_cast<size_t>(i)], b[static_cast<size_t>(i)]);
        for (int j = 0; j < n; ++j) EXPECT_EQ(s.hb.Matrix()[i][j], M[i][j]) << i << "," << j;
    }
    // Interior conduction couples each pair symmetrically.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) EXPECT_FLOAT_EQ(M[i][j], M[j][i]);
}

TEST(BalanceEnergiaZonal, TemperaturaMediaPonderadaYMezclaDelChorro) {
    CarpetaTmp tmp("energia_media");
    Balance b(SalaConChorro(true));
    ZonalGrid& g = b.malla.grid;
    g.BuildJetCells();
    g.CompleteJetCells();
    b.Preparar(g);
    const int n = g.CellCount();
    double V = 0, VT = 0;
    int chorro = 0;
    for (int i = 1; i <= n; ++i) {
        Cell& c = *g.Cells()[static_cast<size_t>(i)];
        c.SetTemperature(290.0f + 0.5f * static_cast<float>(i % 7));
        float t = c.Temperature();
        if (c.Type() == kJetCell) {
            float ti, tf;
            c.JetTemperatures(ti, tf);
            EXPECT_GT(ti, 280.0f);  // jet cells carry the jet's real temperatures
            t = 0.67f * (ti + tf) * 0.5f + 0.33f * t;
            ++chorro;
        }
        V += c.Volume();
        VT += c.Volume() * t;
    }
    EXPECT_GT(chorro, 0);
    EXPECT_NEAR(V, 4.0 * 3.0 * 2.7, 1e-3 * V);
    EXPECT_NEAR(b.hb.MeanTemperature(), VT / V, 1e-3);
}
