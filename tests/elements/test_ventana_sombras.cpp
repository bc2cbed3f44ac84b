// Shading factors of a window: correlation of setback, fins and overhang,
// seasonal skyline factors and diffuse sky and ground factors.
#include <gtest/gtest.h>

#include <cmath>

#include "Fatal.h"
#include "VentanaSombras.h"

namespace sv = sombra_ventana;

namespace {

constexpr float kVertical = 1.5707963f;  // tilt of a wall window, radians

GeometriaSombraVentana VentanaDesnuda() {
    GeometriaSombraVentana g;
    g.nombre = "\"V-prueba\"";
    g.ancho = 1.2f;
    g.alto = 1.5f;
    g.inclinacion = kVertical;
    return g;
}

// Solar declinations of the year's characteristic days, degrees.
const float kDeclinaciones[] = {-23.45f, -20.9f, -11.6f, 0.0f, 9.4f, 20.6f, 23.45f};

}  // namespace

TEST(VentanaSombras, SinDispositivosTodosLosFactoresSonUno) {
    const GeometriaSombraVentana g = VentanaDesnuda();
    const float x[4] = {0, 0, 0, 0};
    const float d[4] = {0, 0, 0, 0};
    float Wt[8][12];
    float V[8][12];
    for (int k = 0; k < 8; ++k)
        for (int m = 0; m < 12; ++m) {
            Wt[k][m] = 10.0f + k + m;
            V[k][m] = 35.0f;
        }
    for (int o = 0; o < 8; ++o) {
        for (float lat : {35.0f, -35.0f, -30.0f}) {
            for (float dec : kDeclinaciones) {
                EXPECT_FLOAT_EQ(sv::FactorCorrelacion(g, o, lat, dec), 1.0f) << o << " " << lat << " " << dec;
            }
        }
        EXPECT_NEAR(sv::FactorPonderado(g, o, x, d, Wt, V, false), 1.0f, 1e-5f);
        EXPECT_NEAR(sv::FactorPonderado(g, o, x, d, Wt, V, true), 1.0f, 1e-5f);
    }
    EXPECT_NEAR(sv::Obstaculo1Media(g, x, d), 1.0f, 1e-5f);
    EXPECT_NEAR(sv::Obstaculo2Media(g, x, d), 1.0f, 1e-5f);
    EXPECT_NEAR(sv::HorizonteMedia(g, x, d), 1.0f, 1e-5f);
    EXPECT_NEAR(sv::Obstaculo3Media(g, x, d), 1.0f, 1e-5f);
}

TEST(VentanaSombras, VoladizoReduceElFactorDeCorrelacionConSuProfundidad) {
    // South-facing window (octant 4) at latitude 35 N: the sunny side of the
    // correlation.
    GeometriaSombraVentana g = VentanaDesnuda();
    for (float dec : kDeclinaciones) {
        float anterior = 1.0f;
        for (float voladizo : {0.1f, 0.3f, 0.5f, 0.7f, 1.0f}) {
            g.voladizoD = voladizo;
            const float f = sv::FactorCorrelacion(g, 4, 35.0f, dec);
            EXPECT_GE(f, 0.0f);
            EXPECT_LE(f, 1.0f);
            EXPECT_LE(f, anterior) << "dec " << dec << " depth " << voladizo;
            anterior = f;
        }
        EXPECT_LT(anterior, 1.0f);
    }
    // Hand values: D = 30, rOD = 0.3, rOB = 0: 1 + (30 * 0.045 - 3.023) * 0.3.
    g.voladizoD = 0.45f;
    EXPECT_NEAR(sv::FactorCorrelacion(g, 4, 35.0f, 5.0f), 1.0f + (30 * 0.045f - 3.023f) * 0.3f, 1e-5f);
    // OVERHANG-D = HEIGHT at D = 30 gives -0.673, clamped to 0.
    g.voladizoD = g.alto;
    EXPECT_FLOAT_EQ(sv::FactorCorrelacion(g, 4, 35.0f, 5.0f), 0.0f);
    // Raising the overhang above the window lets more sun in.
    g.voladizoD = 0.45f;
    const float bajo = sv::FactorCorrelacion(g, 4, 35.0f, 5.0f);
    g.voladizoB = 0.3f;
    EXPECT_GT(sv::FactorCorrelacion(g, 4, 35.0f, 5.0f), bajo);
}

TEST(VentanaSombras, HemisferioSurEvaluaLaCorrelacionEnElMarcoEspejo) {
    GeometriaSombraVentana g = VentanaDesnuda();
    g.voladizoD = 0.5f;
    g.voladizoB = 0.1f;
    g.aletaIzqD = 0.3f;
    g.aletaDerD = 0.2f;
    g.aletaIzqA = 0.1f;
    g.retranqueo = 0.15f;
    // The same window at 35 N facing south and at 35 S facing north, on dates
    // six months apart (declinations of opposite sign), is shaded alike; so
    // are all other octants with their mirror images.
    for (float dec : kDeclinaciones) {
        EXPECT_FLOAT_EQ(sv::FactorCorrelacion(g, 4, 35.0f, dec), sv::FactorCorrelacion(g, 0, -35.0f, -dec));
        for (int o = 0; o < 8; ++o) {
            EXPECT_FLOAT_EQ(sv::FactorCorrelacion(g, o, 35.0f, dec),
                            sv::FactorCorrelacion(g, sv::OctanteEspejo(o), -35.0f, -dec))
                << "octant " << o << " dec " << dec;
        }
    }
    // Mirror: north and south swap, east and west stay.
    const int espejo[8] = {4, 3, 2, 1, 0, 7, 6, 5};
    for (int o = 0; o < 8; ++o) EXPECT_EQ(sv::OctanteEspejo(o), espejo[o]);

    // In Uruguay the north facade is the sunny one: an overhang there shades
    // the summer sun far more than one on the south facade.
    GeometriaSombraVentana solo = VentanaDesnuda();
    solo.voladizoD = 0.5f;
    const float norte = sv::FactorCorrelacion(solo, 0, -34.9f, -23.45f);
    const float sur = sv::FactorCorrelacion(solo, 4, -34.9f, -23.45f);
    EXPECT_LT(norte, sur);
    EXPECT_NEAR(norte, 1.0f + ((-34.9f + 23.45f) * -1.0f * 0.045f - 3.023f) * (0.5f / 1.5f), 1e-5f);
}

TEST(VentanaSombras, FranjaSoleadaTrasUnObstaculo) {
    const GeometriaSombraVentana g = VentanaDesnuda();
    // No obstacle: no shade.
    EXPECT_FLOAT_EQ(sv::VoladizoPunto(g, 0.0f, 10.0f, 30.0f), 1.0f);
    // An obstacle 4 m high at 2 m with the sun at 45 degrees throws its shadow
    // up to 2 m on the facade: one third of the 0..3 m band stays sunlit.
    EXPECT_NEAR(sv::VoladizoPunto(g, 4.0f, 2.0f, 45.0f), 1.0f / 3.0f, 1e-5f);
    // Sun high enough to clear it, or an obstacle over the whole band.
    EXPECT_FLOAT_EQ(sv::VoladizoPunto(g, 4.0f, 10.0f, 30.0f), 1.0f);
    EXPECT_FLOAT_EQ(sv::VoladizoPunto(g, 10.0f, 1.0f, 10.0f), 0.0f);

    // Seasonal factors pick their months: the same skyline with the sun at 45
    // degrees in the winter months and at atan(2) in June-September.
    float Wt[8][12];
    float V[8][12];
    for (int k = 0; k < 8; ++k)
        for (int m = 0; m < 12; ++m) {
            Wt[k][m] = 1.0f;
            V[k][m] = (m >= 5 && m <= 8) ? static_cast<float>(std::atan(2.0) * 180.0 / M_PI) : 45.0f;
        }
    const float x[4] = {4, 4, 4, 4};
    const float d[4] = {2, 2, 2, 2};
    EXPECT_NEAR(sv::FactorPonderado(g, 2, x, d, Wt, V, false), 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(sv::FactorPonderado(g, 2, x, d, Wt, V, true), 1.0f, 1e-4f);

    // Sector weights come from the octant pairs around the facing octant:
    // radiation only on octants 4 and 5 weights sectors (3,4), (4,5), (5,6) of
    // a south-east window as 25 %, 50 %, 25 %.
    for (int k = 0; k < 8; ++k)
        for (int m = 0; m < 12; ++m) Wt[k][m] = (k == 4 || k == 5) ? 1.0f : 0.0f;
    const float x2[4] = {0, 4, 0, 0};  // an obstacle only in sector (4, 5)
    EXPECT_NEAR(sv::FactorPonderado(g, 5, x2, d, Wt, V, false), 0.25f + 0.5f / 3.0f + 0.25f, 1e-4f);
}

TEST(VentanaSombras, FactoresDifusosDeCieloYSuelo) {
    GeometriaSombraVentana g = VentanaDesnuda();
    struct Caso {
        float tilt;   // degrees
        float theta;  // obstruction angle, degrees
        float cielo;  // slot 89
        float suelo;  // slot 91
    };
    // A vertical window behind a long obstruction of elevation theta sees the
    // sky with view factor (1 - sin theta)/2 out of 1/2, so the ratio is
    // 1 - sin theta; the ground share grows by the same amount (clamped at 1).
    const Caso casos[] = {
        {90, 0, 1.0f, 1.0f}, {90, 30, 0.5f, 1.0f}, {90, 90, 0.0f, 1.0f},
        // A skylight facing up sees (1 + cos theta)/2 of the sky past a long
        // obstruction; it sees no ground, so its ground factor is 1.
        {0, 0, 1.0f, 1.0f}, {0, 45, 0.8535534f, 1.0f},
    };
    for (const Caso& c : casos) {
        g.inclinacion = c.tilt * 3.141592654f / 180.0f;
        EXPECT_NEAR(sv::HorizontePunto(g, c.theta), c.cielo, 1e-5f) << c.tilt << " " << c.theta;
        EXPECT_NEAR(sv::Obstaculo3Punto(g, c.theta), c.suelo, 1e-5f) << c.tilt << " " << c.theta;
    }

    // Obstruction angle of a skyline sector: atan((x - z0)/d), 0 without
    // distance, kept within 0..90.
    g.inclinacion = kVertical;
    EXPECT_NEAR(sv::AnguloObstruccion(g, 2.0f, 2.0f), 45.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sv::AnguloObstruccion(g, 5.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(sv::AnguloObstruccion(g, -1.0f, 2.0f), 0.0f);
    const float x[4] = {2, 0, 0, 0};
    const float d[4] = {2, 0, 0, 0};
    EXPECT_NEAR(sv::HorizonteMedia(g, x, d), (1.0f - std::sin(M_PI / 4.0f) + 3.0f) / 4.0f, 1e-5f);

    // Setback, fins and overhang reduce the sky factor of slot 85.
    g.retranqueo = 0.2f;
    const double e = 1.0 - std::exp(-0.8632 * (0.2 / 1.2 + 0.2 / 1.5));
    EXPECT_NEAR(sv::Obstaculo1Punto(g, 0.0f), 1.0 - e, 1e-5);
    EXPECT_NEAR(sv::Obstaculo2Punto(g, 0.0f), 1.0 - e, 1e-5);
    g.retranqueo = 0.0f;
    g.voladizoD = 1.5f;  // deep overhang right at the window head
    EXPECT_NEAR(sv::Obstaculo1Punto(g, 0.0f), (0.5 - 0.3282) / 0.5, 1e-5);
    EXPECT_NEAR(sv::Obstaculo2Punto(g, 0.0f), 1.0f, 1e-5f);  // the ground is still seen
    g.voladizoD = 0.0f;
    g.aletaIzqD = g.aletaDerD = 0.6f;  // fins flush with the jambs
    EXPECT_NEAR(sv::Obstaculo1Punto(g, 0.0f), 1.0 - 0.6514, 1e-5);
    EXPECT_NEAR(sv::Obstaculo2Punto(g, 0.0f), 1.0 - 0.6514, 1e-5);
}

TEST(VentanaSombras, VentanaSinAnchoNiAltoEsFatal) {
    GeometriaSombraVentana g = VentanaDesnuda();
    g.ancho = 0.0f;
    EXPECT_EQ(MensajeFatal([&] { sv::Obstaculo1Punto(g, 10.0f); }),
              "El ancho de la ventana debe ser >0: \"V-prueba\"");
    g = VentanaDesnuda();
    g.alto = -1.0f;
    EXPECT_EQ(MensajeFatal([&] { sv::Obstaculo2Punto(g, 10.0f); }), "El alto de la ventana debe ser >0: \"V-prueba\"");
    EXPECT_EQ(MensajeFatal([&] { sv::FactorCorrelacion(g, 4, 35.0f, 0.0f); }),
              "El alto de la ventana debe ser >0: \"V-prueba\"");
}
