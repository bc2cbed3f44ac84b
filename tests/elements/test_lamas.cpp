// Slatted blind: crossed-string view factors, the cavity's radiosity balance
// against energy conservation and its limits, the sun geometry of the slats
// and the yearly table.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Global1.h"
#include "Lamas.h"
#include "Possol.h"

namespace {

struct Persiana {
    float w, s, phi;
    int32_t vertical;
};

const Persiana kPersianas[] = {
    {0.05f, 0.04f, 0.0f, 0}, {0.05f, 0.04f, 30.0f, 0}, {0.025f, 0.02f, -45.0f, 0},
    {0.08f, 0.06f, 60.0f, 0}, {0.05f, 0.04f, 30.0f, 1}, {0.05f, 0.05f, -20.0f, 1},
};

}  // namespace

TEST(Lamas, FilasDeFactoresDeFormaSumanUno) {
    for (const Persiana& p : kPersianas) {
        lamas l(p.w, p.s, p.phi, -34.9f, 70, 0.1f, 0.6f, p.vertical);
        SCOPED_TRACE(std::to_string(p.w) + " " + std::to_string(p.s) + " " + std::to_string(p.phi));
        l.FactoresForma4();
        for (int i = 0; i < 4; ++i) {
            float suma = 0.0f;
            for (int j = 0; j < 4; ++j) {
                EXPECT_GE(l.F4()[i][j], -1e-6f);
                suma += l.F4()[i][j];
            }
            EXPECT_NEAR(suma, 1.0f, 1e-5f) << "fila " << i;
        }
        for (float fraccion : {0.1f, 0.5f, 0.9f}) {
            l.FactoresForma6(fraccion * p.w);
            for (int i = 0; i < 6; ++i) {
                float suma = 0.0f;
                for (int j = 0; j < 6; ++j) {
                    EXPECT_GE(l.F6()[i][j], -1e-5f);
                    suma += l.F6()[i][j];
                }
                EXPECT_NEAR(suma, 1.0f, 1e-4f) << "fila " << i << " iluminada " << fraccion;
            }
        }
    }
}

TEST(Lamas, DifusaSinReflexionNiTransmisionEsF20) {
    for (const Persiana& p : kPersianas) {
        lamas l(p.w, p.s, p.phi, -34.9f, 70, 0.0f, 0.0f, p.vertical);
        l.Preparar(0.0f);
        EXPECT_NEAR(l.TransmitanciaDifusa(), l.F4()[2][0], 1e-6f);
        EXPECT_GT(l.TransmitanciaDifusa(), 0.0f);
    }
}

TEST(Lamas, LaCavidadConservaLaEnergia) {
    // Slats that absorb nothing (ρ + τ = 1): what enters the front opening
    // leaves through the back (transmitted) or the front (reflected).
    for (const Persiana& p : kPersianas) {
        lamas l(p.w, p.s, p.phi, -34.9f, 70, 0.3f, 0.7f, p.vertical);
        l.FactoresForma4();
        float r = 0.0f;
        const float t = l.Transmision4(1.0f, 0.0f, 0.0f, &r);
        EXPECT_NEAR(t + r, 1.0f, 1e-4f);
        // A beam of many sun positions: on the whole slat face (with the
        // direct pass) or on part of it.
        int seis = 0, cuatro = 0;
        for (float altura : {10.0f, 25.0f, 45.0f, 60.0f, 80.0f})
            for (float acimut : {0.0f, 30.0f, -50.0f}) {
                l.PonerSol(acimut, 90.0f - altura);
                const float lado = l.Geometria();
                const float iluminada = l.LongitudIluminada();
                float tb = 0.0f;
                if (l.PasoDirecto() == 0.0f && iluminada > 0.0f && iluminada < p.w) {
                    l.FactoresForma6(iluminada);
                    tb = l.Transmision6(lado, &r);
                    ++seis;
                } else if (iluminada == p.w) {
                    l.FactoresForma4();
                    tb = l.Transmision4(0.0f, 1.0f, lado, &r);
                    ++cuatro;
                } else {
                    continue;
                }
                EXPECT_NEAR(tb + r, 1.0f, 1e-4f) << altura << " " << acimut;
                EXPECT_GE(tb, 0.0f);
            }
        EXPECT_GT(seis + cuatro, 0);
    }
}

TEST(Lamas, GeometriaDeLamasHorizontalesPlanas) {
    // Flat horizontal slats, sun straight in front at altitude α: the slat's
    // shadow on the next one is s / tan α; once it is longer than the slat,
    // the beam passes straight through the gap s − w tan α.
    const float w = 0.05f, s = 0.04f;
    lamas l(w, s, 0.0f, -34.9f, 70, 0.0f, 0.0f, 0);
    l.Preparar(180.0f);  // facing south: the sun at azimuth 0 is in front
    struct Caso {
        float altura, paso, iluminada;
    };
    const float a30 = 30.0f * 0.017453292f, a60 = 60.0f * 0.017453292f;
    const Caso casos[] = {
        {30.0f, (s - w * std::tan(a30)) / s, w},   // shadow 0.069 m > w
        {60.0f, 0.0f, s / std::tan(a60)},           // shadow 0.023 m on the slat
    };
    for (const Caso& c : casos) {
        l.PonerSol(0.0f, 90.0f - c.altura);
        l.Geometria();
        EXPECT_NEAR(l.PasoDirecto(), c.paso, 1e-5f) << c.altura;
        EXPECT_NEAR(l.LongitudIluminada(), c.iluminada, 1e-5f) << c.altura;
        // Black slats pass only the direct share.
        EXPECT_NEAR(l.TransmitanciaSol(0.0f, 90.0f - c.altura), c.paso, 1e-5f) << c.altura;
    }
    // A sun behind the window or below the horizon passes nothing.
    EXPECT_FLOAT_EQ(l.TransmitanciaSol(180.0f, 60.0f), 0.0f);
    EXPECT_FLOAT_EQ(l.TransmitanciaSol(0.0f, 95.0f), 0.0f);
}

TEST(Lamas, TablaAnualYHorasDelDia) {
    Global1 g1;
    gGlobal1 = &g1;
    // Montevideo, window facing north (the sun side), 45° slats.
    lamas l(0.05f, 0.04f, 45.0f, -34.9f, 70, 0.1f, 0.6f, 0);
    l.Preparar(0.0f);
    EXPECT_EQ(l.MuestrasDia(), 10);
    EXPECT_FLOAT_EQ(l.Fracciones().front(), 0.1f);
    EXPECT_FLOAT_EQ(l.Fracciones().back(), 0.9f);
    EXPECT_FLOAT_EQ(l.Pesos()[0], 0.0f);
    EXPECT_NEAR(l.Pesos()[6], 1.0f, 1e-6f);
    for (int i = 1; i < 7; ++i) EXPECT_GT(l.Pesos()[i], l.Pesos()[i - 1]);
    for (int f = 0; f < 7; ++f)
        for (int i = 0; i < 10; ++i) {
            EXPECT_GE(l.Tabla(f, i), 0.0f);
            EXPECT_LE(l.Tabla(f, i), 1.0f);
        }

    // 21 June (day 172, hour of the year 171·24 + h): night hours and the
    // first and last tenth of the day give 0; noon lies within the row.
    const int32_t junio = 171 * 24;
    EXPECT_FLOAT_EQ(l.Transmitancia(junio + 2), 0.0f);
    EXPECT_FLOAT_EQ(l.Transmitancia(junio + 23), 0.0f);
    possol sol;
    float salida = 0.0f, puesta = 0.0f;
    sol.SalidaPuestaSol(-34.9f, 6, 21, salida, puesta);
    const int temprana = static_cast<int>(std::ceil(salida));
    if ((temprana - salida) / (puesta - salida) < 0.1f) {
        EXPECT_FLOAT_EQ(l.Transmitancia(junio + temprana), 0.0f);
    }
    const float mediodia = l.Transmitancia(junio + 12);
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 10; ++i) {
        lo = std::min(lo, l.Tabla(6, i));
        hi = std::max(hi, l.Tabla(6, i));
    }
    EXPECT_GE(mediodia, lo - 1e-6f);
    EXPECT_LE(mediodia, hi + 1e-6f);
    EXPECT_GT(mediodia, 0.0f);
    gGlobal1 = nullptr;
}
