// The zone's own weighting factors against the physics they stand for, on
// the light and heavy test boxes of the validation decks: the steady share
// of a radiant or solar gain that reaches the air, the steady conductance of
// the three methods against the surface network, and the response of the
// air to a gain pulse beside the surface heat balance's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "CajaEnsayo.h"
#include "ElementoPrueba.h"
#include "EntornoZonas.h"
#include "Fatal.h"
#include "Zona.h"

namespace {

double Suma(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

// The heavy box with walls of 0.60 m of concrete block inside their foam
// (old masonry is as thick): its surfaces answer a pulse over several
// hundred hours, beyond the weighting factors' NINT-WF terms.
std::string DeckMuyPesada() {
    return Reemplazar(DeckCajaEnsayo("900"), "THICKNESS = ( 0.009, 0.0615, 0.100 )",
                      "THICKNESS = ( 0.009, 0.0615, 0.600 )");
}

// The light, heavy and very heavy boxes, by name.
std::vector<std::pair<std::string, std::string>> Cajas() {
    return {{"600", DeckCajaEnsayo("600")}, {"900", DeckCajaEnsayo("900")}, {"900 muy pesada", DeckMuyPesada()}};
}

std::vector<double> Distribucion(Zona& z, int valor) {
    std::vector<float> v(z.elementos.size(), 0.0f);
    z.LeerDistribucionElementos(valor, v.data());
    return std::vector<double>(v.begin(), v.end());
}

}  // namespace

TEST(ZonaPonderacion, FactoresDeAreaSinIntercambioNetoEntreSuperficies) {
    // The box's view factors from its areas: none sees itself, each row sums
    // to 1 and each pair shares alike both ways, so that the long-wave
    // exchange among the surfaces adds up to nothing at any temperatures.
    // The plain shares of the others' area close the rows but, with two
    // 6 m² windows among 48 m² floor and roof, leave a net exchange.
    CajaEnProceso caja(DeckCajaEnsayo("600"), ClimaConstante(CarpetaTemporal("clima"), 0.0f));
    Zona& z = caja.zona();
    const size_t n = z.elementos.size();
    ASSERT_EQ(n, 8u);
    const std::vector<std::vector<float>> f = z.FactoresFormaReciprocos();
    std::vector<double> a(n), t(n);
    for (size_t i = 0; i < n; ++i) {
        a[i] = z.elementos[i]->areas[0];
        t[i] = 20.0 - 3.0 * static_cast<double>(i);
    }
    double neto = 0.0, bruto = 0.0;
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(f[i][i], 0.0f);
        EXPECT_NEAR(std::accumulate(f[i].begin(), f[i].end(), 0.0), 1.0, 1e-5) << i;
        for (size_t j = 0; j < n; ++j) {
            EXPECT_NEAR(a[i] * f[i][j], a[j] * f[j][i], 1e-4) << i << " " << j;
            neto += a[i] * f[i][j] * (t[j] - t[i]);
            bruto += a[i] * f[i][j] * std::fabs(t[j] - t[i]);
        }
    }
    EXPECT_LT(std::fabs(neto), 1e-4 * bruto);
    // An element larger than all the others together cannot share alike
    // with them and see nothing of itself: such a zone keeps the plain
    // shares.
    EntornoZonas entorno("reciprocos", "");
    Zona tres;
    ElementoPrueba grande("\"Grande\"", 0, -1, 10.0f), b("\"B\"", 0, -1, 2.0f), c("\"C\"", 0, -1, 3.0f);
    tres.elementos = {&grande, &b, &c};
    const std::vector<std::vector<float>> g = tres.FactoresFormaReciprocos();
    EXPECT_FLOAT_EQ(g[0][1], 2.0f / 5.0f);
    EXPECT_FLOAT_EQ(g[1][0], 10.0f / 13.0f);
}

TEST(ZonaPonderacion, GananciaRadianteYSolarLleganAlAireComoEnLaRed) {
    // Held at the reference temperature with the outdoors there too, a
    // steady gain absorbed by the surfaces leaves partly to the outdoors
    // through them and partly to the air by convection: the radiant set's
    // steady sum (Σv / Σw) is the air's share of a gain spread by the radiant
    // shares, the solar set's that of one spread by the solar shares. Fitting
    // either with one element's share in place of another's lets more than
    // the whole gain reach the air; a response cut at the fit's terms lets
    // less of it through the very heavy walls.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    for (const auto& [caso, deck] : Cajas()) {
        CajaEnProceso caja(deck, clima);
        Zona& z = caja.zona();
        z.PrepararIntercambioRadiante();
        z.CalcularFactoresPonderacion();
        const RedSuperficies red = RedDeZona(z);
        const double sw = Suma(z.w);
        const double radiante = FraccionAlAire(red, Distribucion(z, 1));
        const double solar = FraccionAlAire(red, Distribucion(z, 0));
        EXPECT_GT(radiante, 0.5) << caso;
        EXPECT_LT(radiante, 1.0) << caso;
        EXPECT_NEAR(Suma(z.vPropio) / sw, radiante, 0.02 * radiante) << caso;
        EXPECT_NEAR(Suma(z.vSolarPropio) / sw, solar, 0.02 * solar) << caso;
    }
}

TEST(ZonaPonderacion, PermanenteComoLaRedPorLosTresMetodos) {
    // Outdoors and sky at 0 °C, no sun, no gains, no outdoor air: the box
    // held at its reference temperature (20 °C) and 7 K above it (27 °C)
    // needs (air to outdoors conductance of the surface network) x its
    // temperature, by every method and for light, heavy and very heavy
    // walls alike. At 27 °C the weighting-factor method adds the air
    // transfer function's steady gain to the load at the reference.
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    for (const auto& [nombre, deck] : Cajas()) {
        double red = 0.0;
        {
            CajaEnProceso caja(deck, clima);
            red = ConductanciaRed(RedDeZona(caja.zona()));
        }
        for (bool caliente : {false, true}) {
            const double t = caliente ? 27.0 : 20.0;
            for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
                const std::string donde = nombre + " " + metodo + (caliente ? " 27" : " 20");
                const CorridaCaja r = CorrerCaja(ConMetodo(DeckPermanente(deck, caliente), metodo), clima,
                                                 CarpetaTemporal(std::string("permanente_") + metodo));
                ASSERT_EQ(r.estado, 0) << donde << r.texto;
                ASSERT_FALSE(r.carga.empty()) << donde;
                EXPECT_NEAR(r.temperatura.back(), t, 1e-3) << donde;
                EXPECT_NEAR(-r.carga.back() / t, red, 0.02 * red) << donde;
            }
        }
    }
}

namespace {

// The free-floating box with no gain but 2 kW, split as the box's own gain
// (60 % radiant), in the hour from 12 h to 13 h of 15 January (run hour
// 348).
std::string DeckPulso(const std::string& caso) {
    std::string d = Reemplazar(DeckCajaEnsayo(caso), "EQUIP-SCHEDULE = \"Uno\"", "EQUIP-SCHEDULE = \"Pulso\"");
    d = Reemplazar(d, "EQUIPMENT-KW = 0.2", "EQUIPMENT-KW = 2");
    return d +
           "\n\"d-pulso\" = DAY-SCHEDULE-PD\n   VALUES = ( 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, "
           "0, 0, 0, 0 )\n   ..\n\n\"s-pulso\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"d-pulso\" )\n   ..\n\n"
           "\"Pulso\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"UY-Semana-Cero\", \"s-pulso\", \"UY-Semana-Cero\" )\n"
           "   MONTH = ( 1, 1, 12 )\n   DAY = ( 14, 15, 31 )\n   ..\n";
}

}  // namespace

TEST(ZonaPonderacion, PulsoDeGananciaComoElBalanceDeSuperficies) {
    // Outdoors at 0 °C, no sun: the box rests at 0 °C until one hour's gain
    // warms it; its air then cools back towards the outdoors, never below.
    // The weighting factors follow the surface heat balance hour by hour
    // over the day after, light and heavy. (Fitted with the excited
    // element's share, the light box's air fell below the outdoors within
    // hours.)
    const std::string clima = ClimaConstante(CarpetaTemporal("clima"), 0.0f);
    const size_t pulso = 14 * 24 + 12;
    for (const char* caso : {"600FF", "900FF"}) {
        const std::string deck = DeckPulso(caso);
        std::vector<double> t[2];
        const char* metodos[2] = {"INDIRECTO", "DIRECTO1"};
        for (int m = 0; m < 2; ++m) {
            const CorridaCaja r = CorrerCaja(ConMetodo(deck, metodos[m]), clima,
                                             CarpetaTemporal(std::string("pulso_") + metodos[m]));
            ASSERT_EQ(r.estado, 0) << caso << metodos[m] << r.texto;
            ASSERT_GT(r.temperatura.size(), pulso + 25) << caso;
            t[m] = r.temperatura;
        }
        EXPECT_NEAR(t[1][pulso - 1], 0.0, 1e-3) << caso;
        EXPECT_GT(t[1][pulso], 1.0) << caso;
        for (size_t h = pulso + 1; h <= pulso + 24; ++h) {
            EXPECT_GE(t[0][h], -1e-3) << caso << " hora " << h - pulso;
            EXPECT_NEAR(t[0][h], t[1][h], 0.05 * t[1][h]) << caso << " hora " << h - pulso;
        }
    }
}
