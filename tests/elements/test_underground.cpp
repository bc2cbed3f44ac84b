// The ground-contact element: construction (soil layer, layers, U-VALUE form,
// edge insulation, face class and depth), the ground coupling against
// EN ISO 13370, the hourly responses, the direct method's history, the
// profile report and the faults of bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Directorios.h"
#include "EntornoDeckPrueba.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "FiniteDifferences.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Proceso.h"
#include "Terreno.h"
#include "Texto.h"
#include "Underground.h"
#include "ValoresPorDefecto.h"

using terreno::ClaseCara;

namespace {

const double kPi = 3.14159265358979;

// The run-wide objects of a deck with one zone.
struct EntornoTerreno : EntornoDeck {
    EntornoTerreno(const std::string& nombre, const std::string& texto) : EntornoDeck(nombre, texto, 1) {}

    // Element with side 0 on exterior excitation 0 and side 1 in zone 0.
    std::unique_ptr<Underground> Elemento(const std::string& nombre = "\"Suelo\"", float area = 100.0f,
                                          float perimetro = 40.0f, float nivel = 0.0f, float altura = 2.7f,
                                          int32_t codigo0 = 0, int32_t codigo1 = -1) const {
        const float valores[2] = {area, perimetro};
        const int32_t codigos[2] = {codigo0, codigo1};
        return std::make_unique<Underground>(nombre, 2, valores, codigos, altura, nivel, 1);
    }

    float Rse() const { return 1.0f / (defectos->HCEXT + defectos->HREXT); }
    float Rsi() const { return 1.0f / (defectos->HCINT + defectos->HRINT); }
};

// A floor of 4 cm of insulation (R = 1.0) under 20 cm of concrete (R = 0.1).
const char* kMaterialesPrueba =
    "\"Aislante prueba\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 0.04\n   THICKNESS = 0.04\n"
    "   DENSITY = 30\n   SPECIFIC-HEAT = 1400\n   VAPOUR-DIFFUSIVITY-FACTOR = 100\n   ..\n"
    "\"Hormigon prueba\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 2.0\n   THICKNESS = 0.2\n"
    "   DENSITY = 2400\n   SPECIFIC-HEAT = 1000\n   VAPOUR-DIFFUSIVITY-FACTOR = 100\n   ..\n"
    "\"Capas prueba\" = LAYERS\n   MATERIAL = ( \"Aislante prueba\", \"Hormigon prueba\" )\n   ..\n"
    "\"Suelo prueba\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas prueba\"\n   ..\n";

std::string ObjetoTerreno(const std::string& nombre, const std::string& construccion, const std::string& pares = "") {
    return "\"" + nombre + "\" = UNDERGROUND-WALL\n   CONSTRUCTION = \"" + construccion + "\"\n" + pares + "   ..\n";
}

std::string Bordes(float d, float ra) {
    return "\"Edificio\" = BUILD-PARAMETERS\n   D-AISLAMIENTO-PERIMETRAL = " + std::to_string(d) +
           "\n   RA-AISLAMIENTO-PERIMETRAL = " + std::to_string(ra) + "\n   ..\n";
}

// Resistance of the catalogue's "Piso sobre terreno": gravel 0.1/2, concrete
// 0.1/1.15, screed 0.02/1, tiles 0.01/1.3.
const double kRPisoCatalogo = 0.05 + 0.1 / 1.15 + 0.02 + 0.01 / 1.3;

// n hours of a constant value.
std::vector<float> Constante(int32_t n, float v) { return std::vector<float>(static_cast<size_t>(n), v); }

struct Lado {
    std::vector<float> directa, difusa, angulo, aire, radiante, hc, hr, absortancia;
    Lado(int32_t n, float t, float h) {
        directa = difusa = angulo = Constante(n, 0.0f);
        aire = radiante = Constante(n, t);
        hc = Constante(n, h / 2);
        hr = Constante(n, h / 2);
        absortancia = Constante(n, 0.7f);
    }
    ConjuntoExcitacion Conjunto() {
        return ConjuntoExcitacion{directa.data(), difusa.data(), angulo.data(), aire.data(),
                                  radiante.data(), hc.data(), hr.data(), absortancia.data()};
    }
};

}  // namespace

// ------------------------------------------------------------------ construction

TEST(Underground, ConstruccionDelCatalogoConCapaDeTerreno) {
    EntornoTerreno e("terreno_catalogo", ObjetoTerreno("Suelo", "Piso sobre terreno", "   LOCATION = BOTTOM\n"));
    auto u = e.Elemento();
    EXPECT_EQ(u->tipo, "underground_wall");
    EXPECT_EQ(u->subtipo, "none");
    ASSERT_EQ(u->Capas().size(), 5u);
    // Layer 0: the soil layer of the defaults file, on face 1.
    const CapaMuro& suelo = u->Capas()[0];
    EXPECT_FLOAT_EQ(suelo.espesor, e.defectos->GROUND_L);
    EXPECT_FLOAT_EQ(suelo.conductividad, e.defectos->GROUND_K);
    EXPECT_FLOAT_EQ(suelo.densidad, e.defectos->GROUND_RO);
    EXPECT_FLOAT_EQ(suelo.calorEspecifico, e.defectos->GROUND_SH);
    EXPECT_FLOAT_EQ(suelo.vapor, e.defectos->GROUND_RV * e.defectos->GROUND_L);  // sd = μ d, m
    EXPECT_EQ(u->Capas()[1].material, "\"Grava y arena\"");
    EXPECT_EQ(u->Capas()[4].material, "\"Baldosa ceramica\"");
    // Tiles of μ = 1e6 keep their whole equivalent thickness: no cap.
    EXPECT_NEAR(u->Capas()[4].vapor, 1e6 * 0.01, 1.0);

    // U of all layers, soil included, surface to surface.
    const double uEsperada = 1.0 / (1.0 / 2.0 + kRPisoCatalogo);
    EXPECT_NEAR(u->Transmitancia(), uEsperada, 1e-5);
    float v = 0;
    u->ConductanciaArea(&v);
    EXPECT_NEAR(v, uEsperada * 100, 1e-3);
    u->TransmitanciaAreaConstructiva(&v, 25.0f, 7.7f);
    EXPECT_NEAR(v, 100.0 / (1.0 / uEsperada + 1.0 / 25 + 1.0 / 7.7), 1e-3);
    // No solar transmission through the ground.
    for (auto slot : {&Underground::FactorSolar, &Underground::FactorSolarVerano, &Underground::TransmitanciaSolar}) {
        v = 9;
        ((*u).*slot)(&v);
        EXPECT_EQ(v, 0.0f);
    }
    EXPECT_FLOAT_EQ(u->absortanciaExterior, 0.6f);
    EXPECT_FLOAT_EQ(u->emisividadExterior, 0.9f);
    EXPECT_FLOAT_EQ(u->emisividadInterior, e.defectos->EMISIVIDAD);
    EXPECT_FLOAT_EQ(u->Area(), 100.0f);
    EXPECT_FLOAT_EQ(u->Perimetro(), 40.0f);
    EXPECT_EQ(u->ModeloConduccion(), "TRANSFER-FUNCTION");
    EXPECT_FLOAT_EQ(u->PasoModelo(), 3600.0f);
    EXPECT_GT(u->NumeroTerminos(), 1);
}

// Steady conduction of the fitted transfer functions between two zones at
// 20 and 10 °C: (20 - 10) / (1/h1 + 1/U + 1/h2), soil layer included.
TEST(Underground, RegimenPermanenteEntreZonasPorLasCapas) {
    EntornoTerreno e("terreno_permanente", ObjetoTerreno("Suelo", "Piso sobre terreno"));
    auto u = e.Elemento("\"Suelo\"", 100, 40, 0, 2.7f, -1, -2);
    const int32_t n = 24 * 30;
    Lado a(n, 20.0f, 8.0f), b(n, 10.0f, 8.0f);
    u->RespuestaConduccion(n, -2, a.Conjunto(), b.Conjunto(), 1, 0);
    const double q = 10.0 / (1.0 / 8 + 1.0 / u->Transmitancia() + 1.0 / 8);
    EXPECT_NEAR(u->gananciaConduccion[static_cast<size_t>(n - 1)], q, 0.01 * q);
}

TEST(Underground, AislamientoPerimetralEnLaCapaMasResistiva) {
    const double rConstruccion = 1.1;  // insulation 1.0, concrete 0.1
    struct Caso {
        std::string bordes;
        float d, ra;          // stored for the transmittance correlation
        double rExtra;        // added to the insulation layer
    };
    const Caso casos[] = {
        {"", 1.5f, 1.0f, 0.0},                // no band: RA = the largest layer resistance
        {Bordes(0.75f, 2.0f), 0.75f, 2.0f, 1.0},
        {Bordes(3.0f, 2.0f), 3.0f, 2.0f, 2.0},
        {Bordes(0.0f, 2.0f), 1.5f, 1.0f, 0.0},  // no width: no band
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bordes);
        EntornoTerreno e("terreno_borde", c.bordes + kMaterialesPrueba + ObjetoTerreno("Suelo", "Suelo prueba"));
        auto u = e.Elemento();
        EXPECT_FLOAT_EQ(u->AislamientoD(), c.d);
        EXPECT_FLOAT_EQ(u->AislamientoRA(), c.ra);
        EXPECT_NEAR(u->Transmitancia(), 1.0 / (0.5 + rConstruccion + c.rExtra), 1e-5);
        // The insulation layer took it, through its conductivity.
        EXPECT_NEAR(capas::Resistencia(u->Capas()[1]), 1.0 + c.rExtra, 1e-5);
        EXPECT_NEAR(capas::Resistencia(u->Capas()[2]), 0.1, 1e-6);
    }
}

TEST(Underground, AislamientoPerimetralEnLaPrimeraDeDosCapasIguales) {
    EntornoTerreno e("terreno_borde_iguales",
                     Bordes(1.5f, 0.5f) + kMaterialesPrueba +
                         "\"Dos\" = LAYERS\n   MATERIAL = ( \"Hormigon prueba\", \"Hormigon prueba\" )\n   ..\n"
                         "\"Doble\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Dos\"\n   ..\n" +
                         ObjetoTerreno("Suelo", "Doble"));
    auto u = e.Elemento();
    EXPECT_NEAR(capas::Resistencia(u->Capas()[1]), 0.6, 1e-5);
    EXPECT_NEAR(capas::Resistencia(u->Capas()[2]), 0.1, 1e-6);
}

TEST(Underground, FormaValorU) {
    struct Caso {
        std::string construccion;
        double rCapa;
    };
    const Caso casos[] = {
        {"   TYPE = U-VALUE\n   U-VALUE = 1.0\n", 1.0},
        {"   TYPE = U-VALUE\n   U-VALUE = 0.0\n", 1e6},  // no conduction at all
        {"   TYPE = layers\n   U-VALUE = 2.0\n   LAYERS = \"Capas prueba\"\n", 0.5},  // LAYERS only in capitals
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.construccion);
        EntornoTerreno e("terreno_valor_u", std::string(kMaterialesPrueba) + "\"C\" = CONSTRUCTION\n" + c.construccion +
                                                "   ..\n" + ObjetoTerreno("Suelo", "C"));
        auto u = e.Elemento();
        ASSERT_EQ(u->Capas().size(), 2u);  // the soil and one resistance
        EXPECT_NEAR(u->Transmitancia(), 1.0 / (0.5 + c.rCapa), 1e-6 / (0.5 + c.rCapa));
        EXPECT_FLOAT_EQ(u->Capas()[1].resistencia, static_cast<float>(c.rCapa));
        EXPECT_GE(u->NumeroTerminos(), 1);
    }
}

TEST(Underground, ClaseYProfundidad) {
    struct Caso {
        std::string pares;
        float nivel;
        ClaseCara clase;
    };
    const Caso casos[] = {
        {"   LOCATION = BOTTOM\n", -2.5f, ClaseCara::Suelo}, {"   LOCATION = BOTTOM\n", 2.5f, ClaseCara::Suelo},
        {"   LOCATION = TOP\n", 0.0f, ClaseCara::Techo},     {"   LOCATION = SIDE\n", 0.0f, ClaseCara::Muro},
        {"   TILT = 180\n", 0.0f, ClaseCara::Suelo},         {"   TILT = 0\n", 0.0f, ClaseCara::Techo},
        {"   TILT = 90\n", 0.0f, ClaseCara::Muro},           {"", 0.0f, ClaseCara::Muro},
        {"   LOCATION = BOTTOM\n   TILT = 90\n", 0.0f, ClaseCara::Suelo},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pares);
        EntornoTerreno e("terreno_clase", std::string(kMaterialesPrueba) + ObjetoTerreno("Suelo", "Suelo prueba", c.pares));
        auto u = e.Elemento("\"Suelo\"", 100, 40, c.nivel);
        EXPECT_EQ(u->Clase(), c.clase);
        EXPECT_EQ(u->ubicacionSuelo, c.clase == ClaseCara::Suelo);
        EXPECT_EQ(u->ubicacionTecho, c.clase == ClaseCara::Techo);
        EXPECT_EQ(u->ubicacionMuro, c.clase == ClaseCara::Muro);
        EXPECT_FLOAT_EQ(u->Profundidad(), -std::fabs(c.nivel));
    }
}

// ------------------------------------------------------------------ ground coupling

// Slab of 10 × 10 m with its whole perimeter exposed: B' = 5 m, dt = w +
// λ (Rse + Rf + Rsi) with w = 0.24 m and Rf = 1.1 m²K/W of the construction.
TEST(Underground, AcoplamientoDeLaSoleraSegunISO13370) {
    EntornoTerreno e("terreno_solera",
                     std::string(kMaterialesPrueba) + ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n"));
    auto u = e.Elemento();
    // No exposed perimeter: no steady exchange with the outdoor air.
    u->RecalcularTransmitancia();
    EXPECT_FLOAT_EQ(u->Acoplamiento(), 0.0f);

    u->AnadirPerimetro(25.0f);
    u->AnadirPerimetro(15.0f);
    u->RecalcularTransmitancia();
    const double dt = 0.24 + 2.0 * (e.Rse() + 1.1 + e.Rsi());
    const double b = 5.0;
    const double uIso = 2 * 2.0 / (kPi * b + dt) * std::log(kPi * b / dt + 1);
    EXPECT_FLOAT_EQ(u->PerimetroExpuesto(), 40.0f);
    EXPECT_NEAR(u->ResistenciaSuelo(), 1.1, 1e-5);
    EXPECT_NEAR(u->AnchoMuro(), 0.24, 1e-6);
    EXPECT_NEAR(u->EspesorEquivalente(), dt, 1e-4);
    EXPECT_FLOAT_EQ(u->DimensionCaracteristica(), 5.0f);
    EXPECT_NEAR(u->Acoplamiento(), uIso * 100, 1e-3 * uIso * 100);
}

// The building's perimeter band on a slab counts through its linear
// transmittance Ψge along the exposed perimeter, not over the whole floor; an
// EDGE-INSU-TRANSM of the element takes its place.
TEST(Underground, AcoplamientoConAislamientoPerimetral) {
    const double dt = 0.24 + 2.0 * (1.0 / 24.63 + 1.1 + 1.0 / 7.63);
    const double u0 = 4.0 / (kPi * 5 + dt) * std::log(kPi * 5 / dt + 1);
    const double psiIso = -2.0 / kPi * (std::log(1.0 / dt + 1) - std::log(1.0 / (dt + 2.0 * 2.0) + 1));
    struct Caso {
        std::string pares;
        double psi;
    };
    const Caso casos[] = {{"   LOCATION = BOTTOM\n", psiIso},
                          {"   LOCATION = BOTTOM\n   EDGE-INSU-TRANSM = -0.1\n", -0.1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pares);
        EntornoTerreno e("terreno_solera_borde",
                         Bordes(1.0f, 2.0f) + kMaterialesPrueba + ObjetoTerreno("Suelo", "Suelo prueba", c.pares));
        auto u = e.Elemento();
        u->AnadirPerimetro(40.0f);
        u->RecalcularTransmitancia();
        EXPECT_NEAR(u->EspesorEquivalente(), dt, 1e-4);
        EXPECT_NEAR(u->Acoplamiento(), c.psi * 40 + u0 * 100, 2e-3 * u0 * 100);
        // The band still insulates the layers that carry the fluctuations.
        EXPECT_NEAR(u->Transmitancia(), 1.0 / (0.5 + 1.1 + 2.0 * 2.0 / 3.0), 1e-5);
    }
}

TEST(Underground, AcoplamientoDeSotanoMuroYTecho) {
    // Basement floor 2 m below ground: d = dt + z/2.
    {
        EntornoTerreno e("terreno_sotano", std::string(kMaterialesPrueba) +
                                               ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n"));
        auto u = e.Elemento("\"Suelo\"", 100, 40, -2.0f);
        u->AnadirPerimetro(40.0f);
        u->RecalcularTransmitancia();
        const double d = 0.24 + 2.0 * (e.Rse() + 1.1 + e.Rsi()) + 1.0;
        EXPECT_NEAR(u->Acoplamiento(), 100 * 4.0 / (kPi * 5 + d) * std::log(kPi * 5 / d + 1), 0.05);
    }
    // Basement wall 2 m high with its foot 2 m down: dw = λ (Rse + Rw + Rsi),
    // U = 2λ/(πz) (1 + 0.5 dw/(dw + z)) ln(z/dw + 1); it needs no perimeter.
    {
        EntornoTerreno e("terreno_muro", std::string(kMaterialesPrueba) +
                                             ObjetoTerreno("Muro", "Suelo prueba", "   TILT = 90\n   HEIGHT = 2\n"));
        auto u = e.Elemento("\"Muro\"", 20, 18, -2.0f);
        u->RecalcularTransmitancia();
        const double dw = 2.0 * (e.Rse() + 1.1 + e.Rsi());
        EXPECT_NEAR(u->EspesorEquivalente(), dw, 1e-4);
        const double uw = 4.0 / (kPi * 2) * (1 + 0.5 * dw / (dw + 2)) * std::log(2 / dw + 1);
        EXPECT_NEAR(u->Acoplamiento(), uw * 20, 1e-3 * uw * 20);
        EXPECT_FLOAT_EQ(u->Altura(), 2.0f);
    }
    // Without HEIGHT the wall is as tall as its space: 2.7 m, of which 0.7 m
    // stand above the ground as an ordinary wall.
    {
        EntornoTerreno e("terreno_muro_alto",
                         std::string(kMaterialesPrueba) + ObjetoTerreno("Muro", "Suelo prueba", "   TILT = 90\n"));
        auto u = e.Elemento("\"Muro\"", 27, 20, -2.0f, 2.7f);
        u->RecalcularTransmitancia();
        const double dw = 2.0 * (e.Rse() + 1.1 + e.Rsi());
        const double uw = 4.0 / (kPi * 2) * (1 + 0.5 * dw / (dw + 2)) * std::log(2 / dw + 1);
        EXPECT_NEAR(u->Acoplamiento(), 27 * (2.0 * uw + 0.7 * 2.0 / dw) / 2.7, 1e-2);
    }
    // An earth-covered top 0.5 m under the surface (floor 3.2 m down, 2.7 m
    // high): series conduction through the construction and the cover.
    {
        EntornoTerreno e("terreno_techo",
                         std::string(kMaterialesPrueba) + ObjetoTerreno("Techo", "Suelo prueba", "   LOCATION = TOP\n"));
        auto u = e.Elemento("\"Techo\"", 100, 40, -3.2f, 2.7f);
        u->RecalcularTransmitancia();
        const double dt = 0.24 + 2.0 * (e.Rse() + 1.1 + e.Rsi());
        EXPECT_NEAR(u->Acoplamiento(), 100 * 2.0 / (dt + 0.5), 1e-2);
    }
}

TEST(Underground, AcoplamientoDadoEnElObjeto) {
    EntornoTerreno e("terreno_u_dado", std::string(kMaterialesPrueba) +
                                           ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n   U-VALUE = 37.5\n"));
    auto u = e.Elemento();
    u->RecalcularTransmitancia();
    EXPECT_FLOAT_EQ(u->Acoplamiento(), 37.5f);
}

// ------------------------------------------------------------------ transmittance correlation

TEST(Underground, TransmitanciaDelTerrenoDelElemento) {
    EntornoTerreno e("terreno_transmitancia",
                     std::string(kMaterialesPrueba) + ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n") +
                         ObjetoTerreno("Muro", "Suelo prueba", "   TILT = 90\n"));
    auto u = e.Elemento();
    terreno::DatosTransmitancia x;
    x.u = u->Transmitancia();
    x.area = 100;
    x.perimetro = 40;
    x.d = 1.5f;
    x.ra = 1.0f;
    x.rSuelo = 0.5f;
    float v = 0;
    u->TransmitanciaArea(&v, 7.7f, 25.0f);
    EXPECT_NEAR(v, terreno::TransmitanciaTerreno(x) * 100, 1e-3);
    // A wall at ground level reports U × area.
    auto m = e.Elemento("\"Muro\"", 20, 18, 0.0f);
    m->TransmitanciaArea(&v, 7.7f, 25.0f);
    EXPECT_NEAR(v, m->Transmitancia() * 20, 1e-4);
    // " AREA " and " PERIMETRO " of the object replace the polygon's.
    EntornoTerreno e2("terreno_area", std::string(kMaterialesPrueba) +
                                          ObjetoTerreno("Suelo", "Suelo prueba", "   AREA = 50\n   PERIMETRO = 30\n"));
    auto s = e2.Elemento();
    EXPECT_FLOAT_EQ(s->Area(), 50.0f);
    EXPECT_FLOAT_EQ(s->Perimetro(), 30.0f);
}

// ------------------------------------------------------------------ hourly behaviour

// Constant outdoor and zone air, no sun: every hour gains (Te - Tz) L / A.
// With the exterior on face 2 the roles exchange and the gain is the same;
// with no coupling a constant difference carries nothing.
TEST(Underground, GananciaPermanenteConDiferenciaConstante) {
    EntornoTerreno e("terreno_ganancia",
                     std::string(kMaterialesPrueba) + ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n"));
    const int32_t n = 24 * 20;
    struct Caso {
        int32_t codigo0, codigo1;
        float perimetro;
    };
    for (const Caso& c : {Caso{0, -1, 40.0f}, Caso{-1, 0, 40.0f}, Caso{0, -1, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.codigo0 << " " << c.codigo1 << " P=" << c.perimetro);
        auto u = e.Elemento("\"Suelo\"", 100, 40, 0.0f, 2.7f, c.codigo0, c.codigo1);
        u->AnadirPerimetro(c.perimetro);
        u->RecalcularTransmitancia();
        Lado exterior(n, 8.0f, 24.63f), zona(n, 20.0f, 7.63f);
        const bool exterior0 = c.codigo0 >= 0;
        u->RespuestaConduccion(n, -1, exterior0 ? exterior.Conjunto() : zona.Conjunto(),
                               exterior0 ? zona.Conjunto() : exterior.Conjunto(), 1, 0);
        const double g = (8.0 - 20.0) * u->Acoplamiento() / 100.0;
        for (int32_t h = 0; h < n; ++h) ASSERT_NEAR(u->gananciaConduccion[static_cast<size_t>(h)], g, 1e-4) << h;
        if (c.perimetro > 0) {
            EXPECT_LT(g, -1.0);  // a real loss: about 5 W/m²
        }
    }
}

// Against the run's outdoors the soil's mean is the ground's temperature
// (the weather file's annual mean air), not the mean of the run period's
// air: twenty winter days at 8 °C give (Tg - Tz) L / A, not (8 - Tz) L / A.
// A made-up exterior (a steady or unit response) keeps its own air.
TEST(Underground, ElSueloPierdeHaciaLaTemperaturaDelTerreno) {
    EntornoTerreno e("terreno_temperatura",
                     std::string(kMaterialesPrueba) + ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n"));
    const int32_t n = 24 * 20;
    // The run's weather: a year whose air averages 15.8 °C.
    struct Clima {
        Excitacion ex{"sin fichero", true};
        Clima() {
            ex.ReservarClima(8760);
            std::fill(ex.temperaturaSeca.begin(), ex.temperaturaSeca.end(), 15.8f);
            gExcitacion = &ex;
        }
        ~Clima() { gExcitacion = nullptr; }
    } clima;
    auto u = e.Elemento();
    u->AnadirPerimetro(40.0f);
    u->RecalcularTransmitancia();
    for (bool delCalculo : {true, false}) {
        Lado invierno(n, 8.0f, 24.63f), zona(n, 20.0f, 7.63f);
        ConjuntoExcitacion exterior = invierno.Conjunto();
        exterior.exteriorDelCalculo = delCalculo;
        u->RespuestaConduccion(n, -1, exterior, zona.Conjunto(), 1, 0);
        const double g = ((delCalculo ? 15.8 : 8.0) - 20.0) * u->Acoplamiento() / 100.0;
        ASSERT_LT(g, -0.5);
        for (int32_t h = 0; h < n; ++h)
            ASSERT_NEAR(u->gananciaConduccion[static_cast<size_t>(h)], g, 1e-4) << delCalculo << " " << h;
    }
}

// Zone air swinging ±5 K about its mean each day: the soil side is
// adiabatic for the swing, so over a day in periodic state the floor gives
// back what it took (no net flux), and it damps the swing (it stores heat
// when the air is warm).
TEST(Underground, FluctuacionesSinFlujoNeto) {
    EntornoTerreno e("terreno_fluctuacion",
                     std::string(kMaterialesPrueba) + ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n"));
    auto u = e.Elemento();
    const int32_t n = 24 * 30;
    Lado exterior(n, 20.0f, 24.63f), zona(n, 20.0f, 7.63f);
    for (int32_t h = 0; h < n; ++h) {
        const float t = 20.0f + 5.0f * static_cast<float>(std::sin(2 * kPi * h / 24.0));
        zona.aire[static_cast<size_t>(h)] = zona.radiante[static_cast<size_t>(h)] = t;
    }
    u->RespuestaConduccion(n, -1, exterior.Conjunto(), zona.Conjunto(), 1, 0);
    double suma = 0, maximo = 0, calienteDia = 0;
    for (int32_t h = n - 24; h < n; ++h) {
        const float g = u->gananciaConduccion[static_cast<size_t>(h)];
        suma += g;
        maximo = std::max(maximo, std::fabs(static_cast<double>(g)));
        if (zona.aire[static_cast<size_t>(h)] > 20.0f) calienteDia += g;
    }
    EXPECT_GT(maximo, 1.0);
    EXPECT_NEAR(suma / 24.0, 0.0, 0.01 * maximo);
    EXPECT_LT(calienteDia, 0.0);  // warm air heats the floor: a loss for the zone
}

// A unit absorbed pulse at the zone face (1 W/m² for one hour) with the soil
// side adiabatic: what the surface stores it gives back (the conduction flux
// of the zone face sums to 0), so its films hand the whole joule-per-second-
// hour to the zone air; nothing leaves through the soil side. Followed until
// the soil's slowest modes (over a thousand hours) have died, the sum holds
// to a part in 10^5: a zone whose floor's films outweigh its loss a
// thousandfold reads its steady conductance from it.
TEST(Underground, PulsoUnitarioVuelveALaZona) {
    EntornoTerreno e("terreno_pulso",
                     std::string(kMaterialesPrueba) + ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n"));
    const int32_t n = 24 * 1000;
    const float hZona = 2.5f + 5.13f;
    for (const bool exterior0 : {true, false}) {
        SCOPED_TRACE(exterior0);
        auto u = e.Elemento("\"Suelo\"", 100, 40, 0, 2.7f, exterior0 ? 0 : -1, exterior0 ? -1 : 0);
        std::vector<float> q1(static_cast<size_t>(n)), q2(q1), t1(q1), t2(q1);
        std::vector<float> hci = Constante(n, 2.5f), hri = Constante(n, 5.13f), hce = Constante(n, 20.0f),
                           hre = Constante(n, 4.63f);
        if (exterior0)
            u->GananciasConduccion(-1, n, q1.data(), q2.data(), t1.data(), t2.data(), hce.data(), hre.data(),
                                   hci.data(), hri.data());
        else
            u->GananciasConduccion(-1, n, q1.data(), q2.data(), t1.data(), t2.data(), hci.data(), hri.data(),
                                   hce.data(), hre.data());
        const std::vector<float>& flujoZona = exterior0 ? q2 : q1;
        const std::vector<float>& flujoSuelo = exterior0 ? q1 : q2;
        const std::vector<float>& tZona = exterior0 ? t2 : t1;
        double conduccion = 0, aire = 0, fuga = 0;
        for (int32_t h = 0; h < n; ++h) {
            conduccion += flujoZona[static_cast<size_t>(h)];
            aire += hZona * tZona[static_cast<size_t>(h)];
            fuga += std::fabs(flujoSuelo[static_cast<size_t>(h)]);
        }
        EXPECT_GT(tZona[1], 0.0f);
        EXPECT_LT(std::fabs(tZona[static_cast<size_t>(n - 1)]), 1e-12f);
        EXPECT_NEAR(conduccion, 0.0, 1e-5);
        EXPECT_NEAR(aire, 1.0, 1e-5);
        EXPECT_LT(fuga, 1e-3);
    }
}

// ------------------------------------------------------------------ direct method

TEST(Underground, MetodoDirectoDiferenciasFinitasConYZIntercambiadas) {
    const std::string objetos =
        std::string(kMaterialesPrueba) + ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n");
    EntornoTerreno ft("terreno_ft", objetos);
    auto a = ft.Elemento();
    std::vector<float> y(a->SerieY().begin(), a->SerieY().begin() + a->NumeroTerminos());
    std::vector<float> z(a->SerieZ().begin(), a->SerieZ().begin() + a->NumeroTerminos());
    a.reset();

    EntornoTerreno df("terreno_df", "CALCULATION-METHOD = DIRECTO\n" + objetos);
    auto b = df.Elemento();
    EXPECT_EQ(b->ModeloConduccion(), "FINITE-DIFFERENCES");
    EXPECT_FLOAT_EQ(b->PasoModelo(), df.global2->pasoTiempo);
    ASSERT_EQ(b->NumeroTerminos(), static_cast<int32_t>(y.size()));
    for (size_t i = 0; i < y.size(); ++i) {
        EXPECT_FLOAT_EQ(b->SerieY()[i], z[i]) << i;
        EXPECT_FLOAT_EQ(b->SerieZ()[i], y[i]) << i;
    }
    int32_t nodos = 0;
    b->DFNumeroNodos(&nodos);
    EXPECT_EQ(nodos, b->ModeloTermico()->NodeCount());
}

// The direct method's history (slots 41 and 48) against the finite-difference
// model it was fitted to: given the same surface temperatures, the flux that
// slot 41 predicts for the step to come is the model's flux of that step.
TEST(Underground, HistoriaDelMetodoDirectoSigueAlModelo) {
    EntornoTerreno e("terreno_historia", "CALCULATION-METHOD = DIRECTO\n" + std::string(kMaterialesPrueba) +
                                             ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n"));
    auto u = e.Elemento();
    std::vector<float> k, rho, cp, t;
    for (const CapaMuro& c : u->Capas()) {
        k.push_back(c.conductividad);
        rho.push_back(c.densidad);
        cp.push_back(c.calorEspecifico);
        t.push_back(c.espesor);
    }
    FiniteDifferences fd("THERMAL", "constant", static_cast<int32_t>(k.size()), k.data(), rho.data(), cp.data(),
                         t.data(), 0.0f, u->PasoModelo());
    u->IniciarHistoria(0.0f, 0.0f);
    double errorMaximo = 0, fluxMaximo = 0;
    for (int32_t h = 0; h < 24 * 20; ++h) {
        // A step to 10 °C on the soil side, and a daily swing on the zone side.
        const float t1 = h < 24 ? 0.0f : 10.0f;
        const float t2 = 20.0f + 4.0f * static_cast<float>(std::sin(2 * kPi * h / 24.0));
        float y0 = 0, x0 = 0, z0 = 0, hb = 0, ha = 0;
        u->TerminosHistoria(&y0, &x0, &z0, &hb, &ha);
        const double q1 = x0 * t1 + z0 * t2 + ha;
        const double q2 = z0 * t1 + y0 * t2 + hb;
        const double q1Modelo = fd.SelfCoefficient1() * t1 + fd.CrossCoefficient() * t2 + fd.HistoryTerm1();
        const double q2Modelo = fd.CrossCoefficient() * t1 + fd.SelfCoefficient2() * t2 + fd.HistoryTerm2();
        if (h >= 48) {
            errorMaximo = std::max(errorMaximo, std::fabs(q1 - q1Modelo));
            errorMaximo = std::max(errorMaximo, std::fabs(q2 - q2Modelo));
        }
        fluxMaximo = std::max(fluxMaximo, std::fabs(q2Modelo));
        u->AvanzarHistoria(t1, t2);
        fd.Step(t1, t2);
    }
    EXPECT_GT(fluxMaximo, 10.0);
    EXPECT_LT(errorMaximo, 0.02 * fluxMaximo);

    // After long constant surface temperatures the history settles on the
    // steady fluxes ±U (T1 - T2).
    for (int32_t h = 0; h < 24 * 60; ++h) u->AvanzarHistoria(10.0f, 20.0f);
    float y0 = 0, x0 = 0, z0 = 0, hb = 0, ha = 0;
    u->TerminosHistoria(&y0, &x0, &z0, &hb, &ha);
    EXPECT_NEAR(x0 * 10 + z0 * 20 + ha, u->Transmitancia() * 10.0, 0.01 * u->Transmitancia() * 10.0);
    EXPECT_NEAR(z0 * 10 + y0 * 20 + hb, -u->Transmitancia() * 10.0, 0.01 * u->Transmitancia() * 10.0);
}

// A soil whose series stray (3 m under the catalogue's floor) steps by its
// modal model in the direct method too: started at the steady profile from
// the soil face to the zone face, slot 41 gives the steady fluxes ±U ΔT at
// once, and then, step by step, the fluxes of the same model driven alone.
TEST(Underground, SueloLentoDelMetodoDirectoPorSuModeloModal) {
    EntornoTerreno e("terreno_modal_directo", "CALCULATION-METHOD = DIRECTO\n" +
                                                  ObjetoTerreno("Suelo", "Piso sobre terreno", "   LOCATION = BOTTOM\n"));
    e.defectos->GROUND_L = 3.0f;
    auto u = e.Elemento();
    ASSERT_TRUE(u->ConduccionModal());
    FiniteDifferences fd(*u->ModeloTermico(), "copia");
    u->IniciarHistoria(20.0f, 0.0f);
    u->ArrancarSuelo(20.0f, 10.0f);
    fd.SteadyState(10.0f, 20.0f);
    const double permanente = u->Transmitancia() * 10.0;
    double errorMaximo = 0, fluxMaximo = 0;
    for (int32_t h = 0; h < 24 * 20; ++h) {
        // The soil face steps from 10 to 0 °C after a day; the zone face swings daily.
        const float t1 = h < 24 ? 10.0f : 0.0f;
        const float t2 = 20.0f + 4.0f * static_cast<float>(std::sin(2 * kPi * h / 24.0));
        float y0 = 0, x0 = 0, z0 = 0, hb = 0, ha = 0;
        u->TerminosHistoria(&y0, &x0, &z0, &hb, &ha);
        const double q1 = x0 * t1 + z0 * t2 + ha, q2 = z0 * t1 + y0 * t2 + hb;
        if (h == 0) {
            EXPECT_NEAR(x0 * 10.0 + z0 * 20.0 + ha, permanente, 0.01 * permanente);
            EXPECT_NEAR(z0 * 10.0 + y0 * 20.0 + hb, -permanente, 0.01 * permanente);
        }
        const double q1Modelo = fd.SelfCoefficient1() * t1 + fd.CrossCoefficient() * t2 + fd.HistoryTerm1();
        const double q2Modelo = fd.CrossCoefficient() * t1 + fd.SelfCoefficient2() * t2 + fd.HistoryTerm2();
        errorMaximo = std::max({errorMaximo, std::fabs(q1 - q1Modelo), std::fabs(q2 - q2Modelo)});
        fluxMaximo = std::max(fluxMaximo, std::fabs(q2Modelo));
        u->AvanzarHistoria(t1, t2);
        fd.Step(t1, t2);
    }
    EXPECT_GT(fluxMaximo, 10.0);
    EXPECT_LT(errorMaximo, 1e-4 * fluxMaximo);
}

// ------------------------------------------------------------------ profile report

TEST(Underground, InformeDePerfilDeUnSuelo) {
    EntornoTerreno e("terreno_perfil", "CALCULATION-METHOD = DIRECTO\n" +
                                           ObjetoTerreno("Suelo", "Piso sobre terreno",
                                                         "   LOCATION = BOTTOM\n   PROFILE-REPORT = DAILY\n"));
    auto u = e.Elemento();
    u->PonerNumero(7);
    EXPECT_EQ(u->Numero(), 7);
    EXPECT_EQ(u->InformePerfil(), "DAILY");
    EXPECT_EQ(u->NumeroMuestras(), 365);
    EXPECT_FLOAT_EQ(u->IntervaloPerfil(), 86400.0f);

    // Thirty days with the soil side at 10 °C and the room side at 20 °C.
    u->IniciarHistoria(20.0f, 0.0f);
    const int32_t horas = 24 * 30;
    for (int32_t h = 0; h < horas; ++h) {
        u->PonerInstante(static_cast<float>(h + 1));
        u->AvanzarHistoria(10.0f, 20.0f);
    }
    u->EscribirPerfil();
    EXPECT_EQ(texto::NombreFichero(u->RutaPerfil()), "mthsM007.txt");

    std::ifstream f(u->RutaPerfil());
    ASSERT_TRUE(f.good());
    std::vector<std::string> lineas;
    for (std::string l; std::getline(f, l);) lineas.push_back(l);
    ASSERT_EQ(lineas.size(), 3u + 1u + 365u);
    EXPECT_EQ(lineas[0], "");
    EXPECT_EQ(lineas[1], u->RutaPerfil() + ", \"Suelo\"");
    EXPECT_EQ(lineas[2], "Temperature Fields");
    std::istringstream cabecera(lineas[3]);
    std::string x;
    cabecera >> x;
    EXPECT_EQ(x, "x(m)");
    std::vector<double> posiciones;
    for (double p; cabecera >> p;) posiciones.push_back(p);
    ASSERT_EQ(static_cast<int32_t>(posiciones.size()), u->ModeloTermico()->NodeCount());
    EXPECT_LT(posiciones.front(), 0.1);
    EXPECT_NEAR(posiciones.back(), 1.0 + 0.23, 0.05);  // soil 1 m and the floor's 23 cm

    // Day 30: the steady profile, linear in resistance from 10 °C to 20 °C.
    // The soil holds 0.5 of the 0.665 m²K/W, so the node nearest the soil's
    // inner edge sits near 10 + 10 · 0.5/0.665.
    std::istringstream dia30(lineas[4 + 30]);
    double tiempo = 0;
    dia30 >> tiempo;
    EXPECT_DOUBLE_EQ(tiempo, 30 * 86400.0);
    std::vector<double> temperaturas;
    for (double v; dia30 >> v;) temperaturas.push_back(v);
    ASSERT_EQ(temperaturas.size(), posiciones.size());
    for (size_t i = 0; i + 1 < temperaturas.size(); ++i) {
        EXPECT_GE(temperaturas[i], 10.0 - 1e-3);
        EXPECT_LE(temperaturas[i], 20.0 + 1e-3);
        EXPECT_LE(temperaturas[i], temperaturas[i + 1] + 1e-3);
    }
    size_t borde = 0;
    while (borde + 1 < posiciones.size() && posiciones[borde + 1] < 1.0) ++borde;
    const double rHasta = posiciones[borde] / 2.0;  // soil resistance up to that node
    EXPECT_NEAR(temperaturas[borde], 10.0 + 10.0 * rHasta / (0.5 + kRPisoCatalogo), 0.05);
    // Days never reached keep the initial temperature of the models.
    std::istringstream dia100(lineas[4 + 100]);
    dia100 >> tiempo;
    double v = 0;
    dia100 >> v;
    EXPECT_DOUBLE_EQ(v, e.defectos->TINIFINITEDIFFERENCES);
}

TEST(Underground, SinInformeNoSeEscribeFichero) {
    EntornoTerreno e("terreno_sin_perfil", "CALCULATION-METHOD = DIRECTO\n" +
                                               ObjetoTerreno("Suelo", "Piso sobre terreno", "   LOCATION = BOTTOM\n"));
    auto u = e.Elemento();
    u->PonerNumero(3);
    u->EscribirPerfil();
    EXPECT_FALSE(texto::ExisteFichero(u->RutaPerfil()));
    EXPECT_EQ(u->NumeroMuestras(), 0);
}

// ------------------------------------------------------------------ condensation

TEST(Underground, CondensacionSuperficialConLaTransmitanciaDelTerreno) {
    EntornoTerreno e("terreno_condensacion",
                     std::string(kMaterialesPrueba) + ObjetoTerreno("Suelo", "Suelo prueba", "   LOCATION = BOTTOM\n"));
    auto u = e.Elemento();
    float ua = 0;
    u->TransmitanciaArea(&ua, 7.63f, 24.63f);
    const float frsi = 1.0f - 0.25f * ua / 100.0f;
    u->ComprobarCondensacionSuperficial(0.52f, 7.63f, 24.63f);
    EXPECT_TRUE(e.global2->Incumplimientos(1).empty());
    u->ComprobarCondensacionSuperficial(0.99f, 7.63f, 24.63f);
    ASSERT_EQ(e.global2->Incumplimientos(1).size(), 1u);
    EXPECT_EQ(e.global2->Incumplimientos(1)[0],
              "\"Suelo\": fRsi = " + texto::Formatear("%1.2f", frsi) + " fRsi_minimo = 0.99");

    // A mild, dry year: no interstitial condensation, and the interstitial
    // check does not run the surface check.
    float te[12], ti[12], hre[12], hri[12];
    for (int m = 0; m < 12; ++m) {
        te[m] = 15;
        ti[m] = 20;
        hre[m] = 60;
        hri[m] = 40;
    }
    u->ComprobarCondensacionIntersticial(0.99f, 7.63f, 24.63f, te, ti, hre, hri);
    EXPECT_TRUE(e.global2->Incumplimientos(2).empty());
    EXPECT_EQ(e.global2->Incumplimientos(1).size(), 1u);
}

// ------------------------------------------------------------------ faults

TEST(Underground, ErroresDeEntrada) {
    struct Caso {
        std::string deck;
        std::string nombre;
        float area;
        std::string mensaje;
        const char* linea = "";  // where the line '#' of the message stands
    };
    const std::string m = kMaterialesPrueba;
    const Caso casos[] = {
        {m, "\"Nadie\"", 100, "No se encuentra: \"Nadie\""},
        {m + "\"Suelo\" = UNDERGROUND-WALL\n   LOCATION = BOTTOM\n   ..\n", "\"Suelo\"", 100,
         "CONSTRUCTION del muro \"Suelo\" est\xE1 mal definida"},
        {m + ObjetoTerreno("Suelo", "Ninguna"), "\"Suelo\"", 100,
         "No se encuentra: \"Ninguna\" en CONSTRUCTION (@, l\xEDnea #, UNDERGROUND-WALL \"Suelo\"): no hay ning\xFAn "
         "CONSTRUCTION con ese nombre",
         "CONSTRUCTION = \"Ninguna\""},
        {m + "\"C\" = CONSTRUCTION\n   LAYERS = \"Capas prueba\"\n   ..\n" + ObjetoTerreno("Suelo", "C"), "\"Suelo\"",
         100, "CONSTRUCTION mal definido: \"Suelo\""},
        {m + "\"C\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Otras\"\n   ..\n" + ObjetoTerreno("Suelo", "C"),
         "\"Suelo\"", 100,
         "No se encuentra: \"Otras\" en LAYERS (@, l\xEDnea #, CONSTRUCTION \"C\"): no hay ning\xFAn LAYERS con ese nombre",
         "LAYERS = \"Otras\""},
        {m + "\"L\" = LAYERS\n   THICKNESS = ( 0.1 )\n   ..\n\"C\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"L\"\n"
             "   ..\n" + ObjetoTerreno("Suelo", "C"),
         "\"Suelo\"", 100, "CONSTRUCTION mal definido: \"Suelo\""},
        {m + "\"L\" = LAYERS\n   MATERIAL = ( \"Hormigon prueba\" )\n   THICKNESS = ( 0 )\n   ..\n"
             "\"C\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"L\"\n   ..\n" + ObjetoTerreno("Suelo", "C"),
         "\"Suelo\"", 100,
         "Espesor no v\xE1lido en LAYER: \"L\": la capa 1 (MATERIAL \"Hormigon prueba\") tiene THICKNESS = 0; debe ser >0 "
         "(@, LAYERS \"L\")"},
        {m + "\"C\" = CONSTRUCTION\n   TYPE = U-VALUE\n   ..\n" + ObjetoTerreno("Suelo", "C"), "\"Suelo\"", 100,
         "Falta U-VALUE en CONSTRUCTION: \"C\" (muro \"Suelo\")"},
        {m + ObjetoTerreno("Suelo", "Suelo prueba"), "\"Suelo\"", 0, "El \xE1rea del elemento \"Suelo\" debe ser mayor que cero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        EntornoTerreno e("terreno_errores", c.deck);
        // '@' stands for the deck, which the messages name, and '#' for the
        // line of the deck where the name is given.
        std::string mensaje = c.mensaje;
        if (mensaje.find('@') != std::string::npos) mensaje.replace(mensaje.find('@'), 1, e.deck);
        if (mensaje.find('#') != std::string::npos)
            mensaje.replace(mensaje.find('#'), 1, std::to_string(LineaDe(LeerFicheroEntero(e.deck), c.linea)));
        EXPECT_EQ(MensajeFatal([&] { e.Elemento(c.nombre, c.area); }), mensaje);
    }
    // Pollutant diffusion is asked for by pollutant conditions with the matrix
    // or direct method; with the weighting-factor method the same deck builds
    // a thermal element.
    const std::string polutantes = "\"Aire\" = POLLUTANT-CONDITIONS\n   POLLUTANT-LIST = ( \"CO2\" )\n   ..\n" + m +
                                   ObjetoTerreno("Suelo", "Suelo prueba");
    {
        EntornoTerreno e("terreno_polutantes", "CALCULATION-METHOD = MATRICIAL\n" + polutantes);
        // The run's pollutant conditions are not loaded here: the element
        // builds (the diffusion itself is tested with the pollutant walls).
        EXPECT_EQ(MensajeFatal([&] { e.Elemento(); }), "<sin error>");
    }
    EntornoTerreno e("terreno_polutantes_indirecto", polutantes);
    EXPECT_EQ(e.Elemento()->TipoModelo(), "THERMAL");
}
