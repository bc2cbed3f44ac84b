// Simple glazing: property sets, angular model, thermal transmittance against
// the default films, seasonal solar split and the glass surface balance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Directorios.h"
#include "Fatal.h"
#include "Global1.h"
#include "Global2.h"
#include "ValoresPorDefecto.h"
#include "VidrioSimple.h"

namespace {

// Calendar, run parameters (heating season all months but June-September)
// and the library's defaults file.
class EntornoVidrio : public ::testing::Test {
protected:
    void SetUp() override {
        gGlobal1 = &global1_;
        gGlobal2 = &global2_;
        defectos_ = std::make_unique<ValoresPorDefecto>(std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp");
        gValoresPorDefecto = defectos_.get();
        he_ = defectos_->HCEXT + defectos_->HREXT;
        hi_ = defectos_->HCINT + defectos_->HRINT;
    }
    void TearDown() override {
        gValoresPorDefecto = nullptr;
        gGlobal2 = nullptr;
        gGlobal1 = nullptr;
    }
    VidrioSimple Crear(float sc, float scVerano, float u) const {
        const ValoresPorDefecto& d = *defectos_;
        return VidrioSimple(sc, scVerano, u, 0.0f, d.HCEXT, d.HREXT, d.HCINT, d.HRINT, "\"Vidrio\"");
    }

    Global1 global1_;
    Global2 global2_{""};
    std::unique_ptr<ValoresPorDefecto> defectos_;
    float he_ = 0.0f;  // default exterior film sum
    float hi_ = 0.0f;  // default interior film sum
};

// Angular value between two tabulated incidences (cosines falling).
float Tabla(float c, float c0, float c1, float y0, float y1) { return y0 + (y1 - y0) * (c - c0) / (c1 - c0); }

constexpr int kHoraEnero = 100;   // 5 January: heating season
constexpr int kHoraJulio = 4500;  // 6 July: cooling season

}  // namespace

TEST_F(EntornoVidrio, ElCoeficienteDeSombraEligeElConjuntoClaroOAbsorbente) {
    // The absorbing set tabulates a normal absorptance of 0.2238905 with a
    // normal transmittance of 0.7998: together more than the incident energy,
    // so the absorptance is held to 1 - T = 0.2002.
    const float kAbsAbsorbente = 1.0f - 0.7998f;
    struct Caso {
        float sc;
        bool absorbente;
        float absNormal, transNormal, transHemisferica, scGuardado;
    };
    const Caso casos[] = {
        {1.0f, false, 0.0946f, 0.8342f, 0.7457748f, 1.0f},      // 0.86 >= 0.85
        {0.98f, true, kAbsAbsorbente, 0.7998f, 0.6990252f, 0.98f},  // 0.8428 < 0.85
        {0.0f, true, kAbsAbsorbente, 0.7998f, 0.6990252f, 0.001f},  // non-positive: 0.001
        {-0.3f, true, kAbsAbsorbente, 0.7998f, 0.6990252f, 0.001f},
        {NAN, true, kAbsAbsorbente, 0.7998f, 0.6990252f, 0.001f},
    };
    for (const Caso& c : casos) {
        VidrioSimple v = Crear(c.sc, 0.0f, 2.8f);
        SCOPED_TRACE(c.sc);
        EXPECT_EQ(v.EsAbsorbente(), c.absorbente);
        EXPECT_FLOAT_EQ(v.AbsortanciaNormal(), c.absNormal);
        EXPECT_FLOAT_EQ(v.Transmitancia(), c.transNormal);
        EXPECT_FLOAT_EQ(v.TransmitanciaDifusa(), c.transHemisferica);
        EXPECT_FLOAT_EQ(v.CoeficienteSombra(), c.scGuardado);
        EXPECT_FLOAT_EQ(v.CoeficienteSombraVerano(), 0.001f);
    }
    // A clear single pane reflects what neither absorbs nor transmits: about
    // 7 % at normal incidence, as two uncoated glass faces (Fresnel, n = 1.52)
    // with a little absorption give.
    VidrioSimple claro = Crear(1.0f, 1.0f, 5.7f);
    const float reflectancia = 1.0f - claro.AbsortanciaNormal() - claro.Transmitancia();
    EXPECT_GT(reflectancia, 0.06f);
    EXPECT_LT(reflectancia, 0.09f);
}

TEST_F(EntornoVidrio, TransmitanciaYAbsortanciaConElAnguloDeIncidencia) {
    const float c45 = 0.707107f;
    struct Caso {
        float sc, angulo, transmitancia, absortancia;
    };
    const Caso casos[] = {
        {1.0f, 0.0f, 0.8342f, 0.0946f},
        {1.0f, 45.0f, 0.8342f * Tabla(c45, 0.766044f, 0.642788f, 0.983f, 0.959f),
         0.0946f * Tabla(c45, 0.766044f, 0.642788f, 0.983f, 0.959f)},
        {1.0f, 90.0f, 0.0f, 0.0f},
        {1.0f, 120.0f, 0.0f, 0.0f},  // sun behind the glass: cosine clamped to 0
        {0.5f, 0.0f, 0.7998f, 1.0f - 0.7998f},  // A + T held to 1
        {0.5f, 45.0f, 0.7998f * Tabla(c45, 0.766044f, 0.642788f, 0.976f, 0.946f),
         1.0f - 0.7998f * Tabla(c45, 0.766044f, 0.642788f, 0.976f, 0.946f)},
        {0.5f, 70.0f, 0.7998f * 0.691f, 0.2238905f * 1.47f},  // below the limit again
        {0.5f, 90.0f, 0.0f, 0.0f},
    };
    for (const Caso& c : casos) {
        VidrioSimple v = Crear(c.sc, c.sc, 2.8f);
        v.PonerAnguloIncidencia(c.angulo);
        EXPECT_NEAR(v.Transmitancia(), c.transmitancia, 2e-6f) << c.sc << " at " << c.angulo;
        EXPECT_NEAR(v.AbsortanciaActual(), c.absortancia, 2e-6f) << c.sc << " at " << c.angulo;
        EXPECT_LE(v.Transmitancia() + v.AbsortanciaActual(), 1.0f);
        EXPECT_FLOAT_EQ(v.TransmitanciaDifusa(), c.sc == 1.0f ? 0.7457748f : 0.6990252f);
    }

    // The fitted model of the multi-pane glazing passes through 0 and 1 and
    // recovers a curve of its own family.
    float y[Vidrio::kAngulos];
    for (int i = 0; i < Vidrio::kAngulos; ++i) {
        const double x = Vidrio::kCosenos[i];
        y[i] = static_cast<float>(((1 - x) * (1 - x) * (0.3 + (2 + x) * -0.4) + (2 - x)) * x);
    }
    float a = 0.0f, b = 0.0f;
    Vidrio::AjustarAngular(Vidrio::kAngulos, Vidrio::kCosenos, y, a, b);
    EXPECT_NEAR(a, 0.3f, 1e-4f);
    EXPECT_NEAR(b, -0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(Vidrio::EvaluarAngular(0.0f, a, b), 0.0f);
    EXPECT_NEAR(Vidrio::EvaluarAngular(1.0f, a, b), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Vidrio::EvaluarAngular(0.5f, 5.0f, 5.0f), 1.0f);  // capped at 1
}

TEST_F(EntornoVidrio, ValorUDevuelveLaConductanciaDadaConLasPeliculasPorDefecto) {
    for (float u : {0.8f, 2.8f, 4.0f, 5.7f}) {
        VidrioSimple v = Crear(1.0f, 1.0f, u);
        EXPECT_NEAR(v.ValorU(), u, 1e-5f * u) << u;
        EXPECT_NEAR(v.Resistencia(), 1.0 / u - 1.0 / he_ - 1.0 / hi_, 1e-6);
        // The interior films of the quote are always the defaults'.
        v.PonerCoeficientesPelicula(defectos_->HCEXT, defectos_->HREXT, 1.0f, 1.0f);
        EXPECT_NEAR(v.ValorU(), u, 1e-5f * u) << u;
        // A windier exterior raises it.
        v.PonerCoeficientesPelicula(40.0f, defectos_->HREXT, 1.0f, 1.0f);
        EXPECT_NEAR(v.ValorU(), 1.0 / (1.0 / (40.0 + defectos_->HREXT) + v.Resistencia() + 1.0 / hi_), 1e-5);
    }

    // The highest transmittance the default films allow leaves no glass
    // resistance and is accepted; anything higher is fatal.
    const float limite = static_cast<float>(1.0 / (1.0 / he_ + 1.0 / hi_));
    EXPECT_GT(limite, 5.8f);  // about 5.83 W/m²K with films of 24.63 and 7.63
    EXPECT_LT(limite, 5.9f);
    VidrioSimple justo = Crear(1.0f, 1.0f, limite);
    EXPECT_FLOAT_EQ(justo.Resistencia(), 0.0f);
    EXPECT_NEAR(justo.ValorU(), limite, 1e-4f);
    EXPECT_EQ(MensajeFatal([&] { Crear(1.0f, 1.0f, limite * 1.001f); }).rfind("U demasiado alto en \"Vidrio\": vale ", 0),
              0u);
    // The message names where the value was given, the value, the bound
    // (1/(1/24.63 + 1/7.63) = 5.82538 W/m²K) and the films with their file.
    EXPECT_EQ(MensajeFatal([&] {
                  VidrioSimple v(1.0f, 1.0f, 7.0f, 0.0f, 20.0f, 4.63f, 2.5f, 5.13f,
                                 "GLASS-CONDUCTANCE (c.inp, l\xEDnea 3, GLASS-TYPE \"V\")");
              }),
              "U demasiado alto en GLASS-CONDUCTANCE (c.inp, l\xEDnea 3, GLASS-TYPE \"V\"): vale 7 W/m\xB2K y no puede "
              "pasar de 5.8254 W/m\xB2K, la transmitancia de las pel\xED" "culas de aire solas, sin vidrio: "
              "1/(1/(HCEXT + HREXT) + 1/(HCINT + HRINT)) con HCEXT = 20, HREXT = 4.63, HCINT = 2.5 y HRINT = 5.13 "
              "del fichero de valores por defecto " + Directorios::Instancia()->RutaLib("defectos.inp"));
    EXPECT_NE(MensajeFatal([&] { Crear(1.0f, 1.0f, -2.0f); }), "<sin error>");
}

TEST_F(EntornoVidrio, RepartoSolarConCoeficienteYMultiplicadoresDeLaTemporada) {
    struct Caso {
        int hora;
        float directa;
        bool verano;
    };
    // The summer coefficient and multipliers apply only to a summer hour with
    // beam on the glass.
    const Caso casos[] = {{kHoraJulio, 500.0f, true}, {kHoraJulio, 0.0f, false}, {kHoraEnero, 500.0f, false}};
    const float difusa = 100.0f, interior = 50.0f;
    for (const Caso& c : casos) {
        VidrioSimple v = Crear(1.0f, 0.4f, 2.8f);
        v.PonerMultiplicadores(1.1f, 0.5f, 1.2f, 1.3f);
        float k, abs, cero = -1, it, bt, dt;
        v.RepartoSolar(c.hora, 0.0f, c.directa, difusa, interior, k, abs, cero, it, bt, dt, -99.0f);
        const float f = c.verano ? 0.4f * 0.5f : 1.0f * 1.1f;
        SCOPED_TRACE(c.hora);
        EXPECT_FLOAT_EQ(k, c.verano ? 1.3f : 1.2f);
        EXPECT_FLOAT_EQ(v.CoeficienteSombra(), c.verano ? 0.4f : 1.0f);
        EXPECT_FLOAT_EQ(cero, 0.0f);
        EXPECT_NEAR(bt, c.directa * 0.8342f * f, 1e-3f);
        EXPECT_NEAR(dt, difusa * 0.7457748f * f, 1e-4f);
        EXPECT_NEAR(it, interior * 0.7457748f * f, 1e-4f);
        EXPECT_NEAR(abs, (c.directa * 0.0946f + difusa * 0.0845724f + interior * 0.0845724f) * f, 1e-4f);
        // Transmitted and absorbed beam never exceed what reaches the glass.
        EXPECT_LE(bt + c.directa * 0.0946f * f, c.directa * f + 1e-3f);
    }
    // An override changes the reported coefficient, not the split.
    VidrioSimple v = Crear(1.0f, 0.4f, 2.8f);
    float k, abs, cero, it, bt, dt;
    v.RepartoSolar(kHoraEnero, 0.0f, 500.0f, 0.0f, 0.0f, k, abs, cero, it, bt, dt, 0.7f);
    EXPECT_FLOAT_EQ(v.CoeficienteSombra(), 0.7f);
    EXPECT_NEAR(bt, 500.0f * 0.8342f, 1e-3f);
    // At grazing incidence nothing is transmitted directly.
    v.RepartoSolar(kHoraEnero, 90.0f, 500.0f, 0.0f, 0.0f, k, abs, cero, it, bt, dt, -99.0f);
    EXPECT_NEAR(bt, 0.0f, 1e-4f);
    EXPECT_NEAR(v.Transmitancia(), 0.0f, 1e-6f);
}

TEST_F(EntornoVidrio, BalanceDeLasDosCarasDelVidrio) {
    const ValoresPorDefecto& d = *defectos_;
    const float u = 2.8f;
    VidrioSimple v = Crear(1.0f, 1.0f, u);
    // Without sun the heat crossing the glass is U (Tin - Tout), and each
    // face sits where its film carries that flow.
    float to, ti;
    v.TemperaturasVidrio(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, 20.0f, to, ti);
    const float q = u * 20.0f;
    EXPECT_NEAR(hi_ * (20.0f - ti), q, 1e-3f);
    EXPECT_NEAR(he_ * to, q, 1e-3f);
    float fe, fi, cero, it, bt, dt;
    v.BalanceHorario(kHoraEnero, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, 20.0f, fe, nullptr, cero, it, fi, nullptr,
                     bt, dt);
    EXPECT_NEAR(fi, -q, 1e-3f);
    EXPECT_NEAR(fe, q, 1e-3f);

    // With sun, whatever the glass absorbs leaves through its two films.
    const float directa = 600.0f, difusa = 150.0f, interior = 40.0f, angulo = 30.0f;
    v.PonerAnguloIncidencia(angulo);
    const float qo = directa * v.AbsortanciaActual() + difusa * v.AbsortanciaHemisferica();
    const float qi = interior * 0.0845724f;
    v.TemperaturasVidrio(angulo, directa, difusa, 5.0f, -2.0f, interior, 21.0f, 22.0f, to, ti);
    const float salida = d.HCEXT * (to - 5.0f) + d.HREXT * (to + 2.0f) + d.HCINT * (ti - 21.0f) +
                         d.HRINT * (ti - 22.0f);
    EXPECT_NEAR(salida, qo + qi, 1e-3f);
    EXPECT_GT(to, 5.0f);

    // The resistance multiplier of the season lengthens the glass path.
    VidrioSimple m = Crear(1.0f, 1.0f, u);
    m.PonerMultiplicadores(1.0f, 1.0f, 2.0f, 2.0f);
    m.BalanceHorario(kHoraEnero, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, 20.0f, fe, nullptr, cero, it, fi, nullptr,
                     bt, dt);
    EXPECT_NEAR(fi, -20.0f / (1.0f / he_ + 2.0f * m.Resistencia() + 1.0f / hi_), 1e-3f);

    // A glass without resistance has both faces at one temperature.
    const float limite = static_cast<float>(1.0 / (1.0 / he_ + 1.0 / hi_));
    VidrioSimple sinR = Crear(1.0f, 1.0f, limite);
    sinR.BalanceHorario(kHoraEnero, 0.0f, 300.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, 20.0f, fe, nullptr, cero, it, fi,
                        nullptr, bt, dt);
    EXPECT_TRUE(std::isfinite(fi));
    EXPECT_TRUE(std::isfinite(fe));
    sinR.TemperaturasVidrio(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 20.0f, 20.0f, to, ti);
    EXPECT_FLOAT_EQ(to, ti);
}
