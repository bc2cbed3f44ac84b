// Condensation arithmetic: the surface temperature factor and the monthly
// Glaser balance of EN ISO 13788, checked against hand calculations made with
// the standard's own saturation formula.
#include <gtest/gtest.h>

#include <cmath>

#include "Condensacion.h"

using namespace condensacion;

namespace {

// EN ISO 13788 saturation pressure over water (>= 0 °C) and ice (< 0 °C).
double PsatNorma(double t) {
    return t >= 0.0 ? 610.5 * std::exp(17.269 * t / (237.3 + t)) : 610.5 * std::exp(21.875 * t / (265.5 + t));
}

class PsicrometriaNorma : public Psicrometria {
public:
    float PresionVapor(float t, float hr) override { return static_cast<float>(hr / 100.0 * PsatNorma(t)); }
    float PresionSaturacion(float t) override { return static_cast<float>(PsatNorma(t)); }
};

double SegundosMes(int m) { return kDiasMes[m] * 24.0 * 3600.0; }

}  // namespace

TEST(CondensacionSuperficial, FactorDeTemperatura) {
    struct Caso {
        float u, frsi;
    } casos[] = {{0.4f, 0.90f}, {0.85f, 0.7875f}, {2.0f, 0.5f}, {4.0f, 0.0f}};
    for (const Caso& c : casos) EXPECT_NEAR(FactorTemperaturaSuperficial(c.u), c.frsi, 1e-6f) << c.u;
}

TEST(CondensacionIntersticial, SubcapasPorResistencia) {
    struct Caso {
        float r;
        int32_t n;
    } casos[] = {{0.0f, 1}, {0.17f, 1}, {25.0f, 1}, {25.5f, 2}, {60.0f, 3}};
    for (const Caso& c : casos) EXPECT_EQ(Subcapas(c.r), c.n) << c.r;
}

// Two layers: a vapour-tight outer leaf (sd 10 m) and an inner insulation
// (sd 0.1 m). June to September are cold and humid inside, the other months
// mild. The plane between the layers condenses in winter, keeps saturation
// afterwards and dries from October on; before June nothing is flagged and
// the straight pressure line gives no flow.
TEST(CondensacionIntersticial, PlanoUnicoContraCalculoManual) {
    const float rse = 0.04f, rsi = 0.13f;
    std::vector<CapaVapor> capas = {{0.10f, 10.0f, 1.0f}, {2.0f, 0.1f, 0.035f}};
    ClimaMensual clima;
    for (int m = 0; m < 12; ++m) {
        const bool invierno = m >= 5 && m <= 8;
        clima.te[m] = invierno ? 0.0f : 18.0f;
        clima.ti[m] = 20.0f;
        clima.hre[m] = 0.8f;  // a fraction is read as 80 %
        clima.hri[m] = invierno ? 60.0f : 50.0f;
    }
    PsicrometriaNorma psicro;
    ResultadoGlaser r = Glaser(capas, rse, rsi, clima, psicro);
    ASSERT_EQ(r.numeroInterfaces, 2);
    EXPECT_FLOAT_EQ(r.sd[1], 10.0f);
    EXPECT_FLOAT_EQ(r.sd[2], 10.1f);

    const double rTot = rse + 0.10 + 2.0 + rsi;
    double anual = 0.0;
    for (int m = 0; m < 12; ++m) {
        const double te = clima.te[m], ti = clima.ti[m];
        const double t1 = te + (ti - te) * (rse + 0.10) / rTot;
        const double pv0 = 0.80 * PsatNorma(te);
        const double pvN = clima.hri[m] / 100.0 * PsatNorma(ti);
        const double psat1 = PsatNorma(t1);
        double g = 0.0;
        if (m >= 5) {  // flagged from June on, held at saturation afterwards
            g = ((pvN - psat1) / 0.1 - (psat1 - pv0) / 10.0) * 2.0e-10 * SegundosMes(m);
        }
        EXPECT_NEAR(r.gInterfaz[1][m], g, 1e-6 + 1e-3 * std::fabs(g)) << "mes " << m;
        anual += g;
        if (m >= 5 && m <= 8) {
            EXPECT_GT(g, 0.0);
        }
        if (m >= 9) {
            EXPECT_LT(g, 0.0);
        }
    }
    // The single plane belongs to both layers: it is the inner boundary of
    // the first and the outer boundary of the second.
    for (int m = 0; m < 12; ++m) {
        EXPECT_FLOAT_EQ(r.gCapa[0][m], r.gInterfaz[1][m]);
        EXPECT_FLOAT_EQ(r.gCapa[1][m], r.gInterfaz[1][m]);
    }
    // Four humid months deposit more than three mild ones dry out.
    EXPECT_GT(anual, 0.0);
    EXPECT_TRUE(r.condensa);
}

TEST(CondensacionIntersticial, SinCondensacionCumple) {
    // A mild, dry year: the vapour line stays under saturation everywhere.
    std::vector<CapaVapor> capas = {{0.25f, 2.5f, 0.99f}, {0.02f, 0.15f, 0.8f}};
    ClimaMensual clima;
    for (int m = 0; m < 12; ++m) {
        clima.te[m] = 10.0f;
        clima.ti[m] = 20.0f;
        clima.hre[m] = 70.0f;
        clima.hri[m] = 50.0f;
    }
    PsicrometriaNorma psicro;
    ResultadoGlaser r = Glaser(capas, 0.04f, 0.13f, clima, psicro);
    for (int m = 0; m < 12; ++m)
        for (uint8_t f : r.meses[m].condensa) EXPECT_EQ(f, 0);
    for (uint8_t f : r.algunMes) EXPECT_EQ(f, 0);
    EXPECT_FALSE(r.condensa);
}

TEST(CondensacionIntersticial, PlanoQueSoloSecaSeLibera) {
    // Behind a vapour-tight outer leaf, an insulation in two halves: the pv
    // line lies above saturation at both planes 1 and 2, but held at
    // saturation, plane 2 loses more to the colder plane 1 than it receives
    // from inside. It only dries, so it is released, and plane 1 then takes
    // the whole flow from the inside air.
    std::vector<CapaVapor> capas = {{0.05f, 5.0f, 1.0f}, {1.0f, 0.05f, 0.035f}, {1.0f, 0.05f, 0.035f},
                                    {0.05f, 0.01f, 0.25f}};
    ClimaMensual clima;
    for (int m = 0; m < 12; ++m) {
        clima.te[m] = -5.0f;
        clima.ti[m] = 20.0f;
        clima.hre[m] = 90.0f;
        clima.hri[m] = 70.0f;
    }
    PsicrometriaNorma psicro;
    ResultadoGlaser r = Glaser(capas, 0.04f, 0.13f, clima, psicro);
    ASSERT_EQ(r.numeroInterfaces, 4);

    // The plain monthly profile flags both planes.
    PerfilMes perfil;
    CondensacionMes(capas, r.subcapas, r.sd, 0.04f, 0.13f, -5.0f, 20.0f, 90.0f, 70.0f,
                    std::vector<uint8_t>(5, 0), psicro, perfil);
    EXPECT_EQ(perfil.condensa[1], 1);
    EXPECT_EQ(perfil.condensa[2], 1);

    EXPECT_EQ(r.algunMes[1], 1);
    EXPECT_EQ(r.algunMes[2], 0);
    const double rTot = 0.04 + 0.05 + 1.0 + 1.0 + 0.05 + 0.13;
    const double t1 = -5.0 + 25.0 * (0.04 + 0.05) / rTot;
    const double pv0 = 0.9 * PsatNorma(-5.0), pvN = 0.7 * PsatNorma(20.0), psat1 = PsatNorma(t1);
    for (int m = 0; m < 12; ++m) {
        const double g = ((pvN - psat1) / 0.11 - (psat1 - pv0) / 5.0) * 2.0e-10 * SegundosMes(m);
        EXPECT_NEAR(r.gInterfaz[1][m], g, 1e-3 * g) << m;
        EXPECT_EQ(r.gInterfaz[2][m], 0.0f);
    }
    EXPECT_TRUE(r.condensa);
}

TEST(CondensacionIntersticial, CapaSinResistenciaAlVaporNoDivideEntreCero) {
    // The middle layer holds no vapour back: its two faces share one sd.
    std::vector<CapaVapor> capas = {{0.10f, 10.0f, 1.0f}, {2.0f, 0.0f, 0.035f}, {0.05f, 0.1f, 0.25f}};
    ClimaMensual clima;
    for (int m = 0; m < 12; ++m) {
        clima.te[m] = -2.0f;
        clima.ti[m] = 20.0f;
        clima.hre[m] = 90.0f;
        clima.hri[m] = 70.0f;
    }
    PsicrometriaNorma psicro;
    ResultadoGlaser r = Glaser(capas, 0.04f, 0.13f, clima, psicro);
    ASSERT_EQ(r.numeroInterfaces, 3);
    EXPECT_FLOAT_EQ(r.sd[1], r.sd[2]);
    double total = 0.0;
    for (int m = 0; m < 12; ++m)
        for (int j = 0; j <= 3; ++j) {
            EXPECT_TRUE(std::isfinite(r.gInterfaz[j][m]));
            total += r.gInterfaz[j][m];
        }
    for (const auto& capa : r.gCapa)
        for (float g : capa) EXPECT_TRUE(std::isfinite(g));
    EXPECT_GT(total, 0.0);
    EXPECT_TRUE(r.condensa);
}

TEST(CondensacionIntersticial, AislanteConCondensacionEstacional) {
    // Condensation inside an insulating layer that fully dries over the year
    // still fails (0 < k < 0.1); the same layer with k >= 0.1 passes.
    std::vector<CapaVapor> capas = {{0.10f, 10.0f, 1.0f}, {2.0f, 0.1f, 0.035f}};
    ClimaMensual clima;
    for (int m = 0; m < 12; ++m) {
        const bool invierno = m == 6;
        clima.te[m] = invierno ? 0.0f : 25.0f;
        clima.ti[m] = 20.0f;
        clima.hre[m] = invierno ? 80.0f : 40.0f;
        clima.hri[m] = invierno ? 60.0f : 40.0f;
    }
    PsicrometriaNorma psicro;
    ResultadoGlaser r = Glaser(capas, 0.04f, 0.13f, clima, psicro);
    double anual = 0.0;
    for (int m = 0; m < 12; ++m) anual += r.gInterfaz[1][m];
    ASSERT_LT(anual, 0.0);  // July's deposit dries out
    EXPECT_TRUE(r.condensa);

    capas[1].conductividad = 0.12f;
    capas[0].conductividad = 1.0f;
    EXPECT_FALSE(Glaser(capas, 0.04f, 0.13f, clima, psicro).condensa);
}
