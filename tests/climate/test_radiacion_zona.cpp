// The interior solar distribution set up by the exterior excitation: the
// distribution matrix of a closed room, the seasons of the interior sums and
// the seasonal shares of the sun entering through a glazed roof.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "CajaPrueba.h"
#include "Directorios.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "Possol.h"
#include "PropRad.h"
#include "Radiacion.h"

namespace {

const std::string kBulb = std::string(HALVORA_DATA_DIR) + "/Ostrel/default.bulb";

// The six inward-facing faces of an a x b x c box: floor, ceiling, walls at
// y = 0, x = a, y = b, x = 0.
struct Caja {
    std::vector<std::unique_ptr<PoliArea>> caras;
    std::vector<std::unique_ptr<PropRadVariables>> props;
    Recinto lista{6};
    Caja(float a, float b, float c, int32_t puntos, float tauTecho = 0.0f) {
        AnadirCarasCaja(caras, a, b, c);
        for (size_t i = 0; i < 6; ++i) {
            const float tau = i == 1 ? tauTecho : 0.0f;
            const float rho = i == 0 ? 0.2f : (i == 1 && tau > 0 ? 0.1f : 0.5f);
            props.push_back(std::make_unique<PropRadVariables>(puntos, tau > 0 ? kBulb : "", kBulb, tau, rho));
            caras[i]->propRad = props[i].get();
            props[i]->propietario = caras[i].get();
            lista.superficies[i] = caras[i].get();
        }
    }
    ~Caja() {
        for (auto& c : caras) c->propRad = nullptr;
    }
};

// Hottel: two directly opposed parallel a x b rectangles at distance c.
double Paralelas(double a, double b, double c) {
    const double X = a / c, Y = b / c;
    return 2.0 / (M_PI * X * Y) *
           (std::log(std::sqrt((1 + X * X) * (1 + Y * Y) / (1 + X * X + Y * Y))) +
            X * std::sqrt(1 + Y * Y) * std::atan(X / std::sqrt(1 + Y * Y)) +
            Y * std::sqrt(1 + X * X) * std::atan(Y / std::sqrt(1 + X * X)) - X * std::atan(X) - Y * std::atan(Y));
}

}  // namespace

TEST(RadiacionZona, DistributionOfAClosedRoom) {
    EntornoCalculo e(24, 1);
    Excitacion& ex = e.CrearExcitacion();
    const float a = 4, b = 3, c = 2.5f;
    Caja caja(a, b, c, 25);
    e.edificio.recintosZona = {&caja.lista};
    int32_t posiciones = 49;
    ex.CrearRadiacion(-34.8f, 1000, 1, 7, posiciones);
    std::vector<float> F;
    ex.PrepararRadiacionZona(0, F);
    ex.BorrarRadiacion();
    EXPECT_EQ(ex.ObtenerRadiacion(), nullptr);
    EXPECT_EQ(ex.parchesA, 981);  // the accepted subdivision replaces 1000
    ASSERT_EQ(F.size(), 36u);
    const double area[6] = {a * b, a * b, a * c, b * c, a * c, b * c};
    for (int i = 0; i < 6; ++i) {
        double fila = 0;
        for (int j = 0; j < 6; ++j) fila += F[size_t(i * 6 + j)];
        EXPECT_NEAR(fila, 1.0, 1e-5) << i;      // closed: every ray lands
        EXPECT_EQ(F[size_t(i * 7)], 0.0f);      // a plane does not see itself
        for (int j = 0; j < i; ++j)             // reciprocity
            EXPECT_NEAR(area[i] * F[size_t(i * 6 + j)], area[j] * F[size_t(j * 6 + i)], 0.02 * area[i]) << i << j;
    }
    // Floor to ceiling against the closed form.
    EXPECT_NEAR(F[1], Paralelas(a, b, c), 0.01);
}

TEST(RadiacionZona, RepresentativeSunPositionsAreRoundedForTheCaller) {
    EntornoCalculo e(24, 1);
    Excitacion& ex = e.CrearExcitacion();
    int32_t posiciones = 50;
    ex.CrearRadiacion(-34.8f, 13, 5, 7, posiciones);
    EXPECT_EQ(posiciones, 49);
    EXPECT_EQ(ex.posicionesRadiacion, 50);
    EXPECT_EQ(ex.ObtenerRadiacion()->NumeroPosiciones(), 49);
    EXPECT_FLOAT_EQ(ex.latitud, -34.8f);
}

TEST(RadiacionZona, SeasonsFollowTheRun) {
    EntornoCalculo e(8760, 1);
    Excitacion& ex = e.CrearExcitacion();
    // The run's default seasons: heating December to February, cooling June
    // to September.
    struct Caso { int32_t hora; bool invierno, verano; };
    const Caso porDefecto[] = {{0, true, false},    {1415, true, false}, {1416, false, false}, {3623, false, false},
                               {3624, false, true}, {6551, false, true}, {6552, false, false}, {8015, false, false},
                               {8016, true, false}, {8759, true, false}};
    for (const Caso& c : porDefecto) {
        EXPECT_EQ(ex.EsInviernoSolar(c.hora), c.invierno) << c.hora;
        EXPECT_EQ(ex.EsVeranoSolar(c.hora), c.verano) << c.hora;
    }
    // A southern deck's periods: heating May to September, cooling December
    // to February.
    for (int m = 0; m < 12; ++m) {
        e.global2.mesesCalefaccion[m] = (m >= 4 && m <= 8) ? 1 : 0;
        e.global2.mesesRefrigeracion[m] = (m <= 1 || m == 11) ? 1 : 0;
    }
    EXPECT_TRUE(ex.EsInviernoSolar(24 * 172));  // 21 June
    EXPECT_FALSE(ex.EsVeranoSolar(24 * 172));
    EXPECT_TRUE(ex.EsVeranoSolar(24 * 354));    // 21 December
    EXPECT_FALSE(ex.EsInviernoSolar(24 * 354));
}

TEST(RadiacionZona, SeasonalSharesOfSunThroughAGlazedRoof) {
    // A 4 x 3 x 2.5 m room under a glazed roof (τ 0.8) at Montevideo, a
    // clear-sky year: the absorbed shares of each season add up to 1, the
    // floor takes the most, and the trace file goes to the scratch folder.
    EntornoCalculo e(8760, 1);
    Excitacion& ex = e.CrearExcitacion();
    const std::string tmp = CarpetaTemporal("reparto_estacional");
    Directorios::Instancia()->PonerDirectorio("Tmp", tmp);
    possol sol;
    int h = 0, d = 0, m = 0;
    for (size_t k = 0; k < 8760; ++k) {
        e.global1.HoraDiaMes(int(k), h, d, m);
        float az = 0, alt = 0, cen = 0;
        sol.PosicionSol(-34.8f, m + 1, d + 1, h + 0.5f, az, alt, cen);
        const double s = std::sin(alt * M_PI / 180);
        ex.directaHorizontal[k] = alt > 0 ? float(800 * s) : 0.0f;
        ex.difusaHorizontal[k] = alt > 0 ? float(100 * s) : 0.0f;
    }
    Caja caja(4, 3, 2.5f, 4, 0.8f);
    Recinto vacia(0);
    e.edificio.recintosZona = {&caja.lista};
    e.edificio.recintoExterior = &vacia;
    e.edificio.recintoVirtual = &vacia;
    e.edificio.recintoSombras = &vacia;
    for (int mes = 0; mes < 12; ++mes) {  // the southern seasons
        e.global2.mesesCalefaccion[mes] = (mes >= 4 && mes <= 8) ? 1 : 0;
        e.global2.mesesRefrigeracion[mes] = (mes <= 1 || mes == 11) ? 1 : 0;
    }
    int32_t posiciones = 49;
    ex.CrearRadiacion(-34.8f, 13, 5, 7, posiciones);
    ex.PrepararRadiacionEdificio(false, 2, 0);
    std::vector<float> inv, ver;
    ex.RepartoSolarEstacional(0, 1, inv, ver);
    ex.BorrarRadiacion();
    ASSERT_EQ(inv.size(), 6u);
    EXPECT_NEAR(std::accumulate(inv.begin(), inv.end(), 0.0), 1.0, 1e-5);
    EXPECT_NEAR(std::accumulate(ver.begin(), ver.end(), 0.0), 1.0, 1e-5);
    for (size_t i = 1; i < 6; ++i) EXPECT_GT(ver[0], ver[i]) << i;
    EXPECT_GT(ver[0], inv[0]);  // the high summer sun falls on the floor
    EXPECT_TRUE(std::ifstream(tmp + "radDirecta.sal").good());
    Directorios::Liberar();
}

TEST(RadiacionZona, WindowSumsByTheRunsSeasons) {
    // Two horizontal skylights with a noon sun of 1000 W/m² beam and 200
    // W/m² diffuse every day of the year: the seasonal sums are the run's
    // heating and cooling days times the daily kWh, and they reach the
    // correlation model times each window's area.
    EntornoCalculo e(8760, 1);
    Excitacion& ex = e.CrearExcitacion();
    const int32_t v0 = e.AnadirSuperficie(0, 0, true), v1 = e.AnadirSuperficie(0, 0, true);
    e.CrearTabla();
    for (size_t k = 0; k < 8760; ++k) ex.cenitSolar[k] = 90.0f;
    for (size_t d = 0; d < 365; ++d) {
        ex.cenitSolar[d * 24 + 12] = 30.0f;
        ex.directaHorizontal[d * 24 + 12] = 1000.0f;
        ex.difusaHorizontal[d * 24 + 12] = 200.0f;
    }
    ex.CalcularElemento(v0, 0, 0.0f, -1, true);
    ex.CalcularElemento(v1, 0, 0.0f, -1, true);
    float vb = 0, ib = 0, vd = 0, id = 0;
    ex.SumasEstacionales(v0, vb, ib, vd, id);
    // Default seasons: heating December to February (90 days), cooling June
    // to September (122 days).
    EXPECT_NEAR(ib, 90.0f, 1e-3);
    EXPECT_NEAR(vb, 122.0f, 1e-3);
    EXPECT_NEAR(id, 90 * 0.2f, 1e-3);
    EXPECT_NEAR(vd, 122 * 0.2f, 1e-3);

    int32_t pos = 14;
    ex.CrearRadiacion(-34.8f, 13, 5, 2, pos);
    const int32_t ventanas[2] = {v0, v1};
    // A 4 x 3 x 2.5 room, windows of 2 and 1 m², opaque to check the balance.
    std::vector<float> A = {10, 7.5f, 10, 7.5f, 12, 12, 2, 1};
    const float prop[2] = {1.33f, 0.75f}, az[2] = {0, 90};
    const std::vector<float> rho = {0.5f, 0.5f, 0.5f, 0.5f, 0.3f, 0.7f, 0.1f, 0.1f}, tau(8, 0.0f);
    std::vector<float> out[2];
    ex.RadiacionVentanas(out, A.data(), prop, az, rho.data(), tau.data(), 2, 2, ventanas, 0.0f);
    for (int s = 0; s < 2; ++s) EXPECT_NEAR(std::accumulate(out[s].begin(), out[s].end(), 0.0), 1.0, 1e-4);
    // The floor's winter beam: each window's beam sum times its area times
    // its floor fraction.
    const Radiacion& r = *ex.ObtenerRadiacion();
    EXPECT_NEAR(r.DirectaSlot(0, 4), 90.0f * 2 * r.Fraccion(0, 3, 0) + 90.0f * 1 * r.Fraccion(0, 3, 1), 1e-2);
    ex.BorrarRadiacion();
}
