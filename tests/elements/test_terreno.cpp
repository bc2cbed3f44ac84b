// Ground heat transfer arithmetic: EN ISO 13370 (slab on ground with and
// without edge insulation, heated basement floor and wall), the buried
// roof, the ground transmittance correlation and the face classes.
#include <gtest/gtest.h>

#include <cmath>

#include "Terreno.h"

using terreno::ClaseCara;

namespace {

const double kPi = 3.14159265358979;

}  // namespace

// Floors by EN ISO 13370, worked by hand from its formulas:
//   d = dt + z/2 < B': U = 2λ/(πB' + d) ln(πB'/d + 1), else λ/(0.457B' + d).
TEST(TerrenoISO, SolerasYSuelosDeSotano) {
    struct Caso {
        float lambda, bPrima, dt, z;
        double u;
    };
    const Caso casos[] = {
        {2.0f, 10.0f, 1.2f, 0.0f, 0.405014},  // slab: 4/32.616 ln(27.180)
        {1.5f, 6.0f, 0.8f, 0.0f, 0.488744},   // clay, small slab
        {2.0f, 4.0f, 5.0f, 0.0f, 0.292912},   // well insulated (dt >= B'): 2 / (1.828 + 5)
        {2.0f, 10.0f, 1.2f, 2.0f, 0.324435},  // heated basement 2 m deep: d = 2.2
        {2.0f, 3.0f, 2.5f, 2.0f, 0.410593},   // basement, d = 3.5 >= B'
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "B'=" << c.bPrima << " dt=" << c.dt << " z=" << c.z);
        EXPECT_NEAR(terreno::UsueloISO(c.lambda, c.bPrima, c.dt, c.z), c.u, 2e-5);
    }
    // The two forms meet where d = B' closely enough (within 7 %), and a deeper
    // floor loses less than a slab of the same size.
    EXPECT_NEAR(terreno::UsueloISO(2, 5, 4.999f) / terreno::UsueloISO(2, 5, 5.0f), 1.0, 0.07);
    EXPECT_LT(terreno::UsueloISO(2, 10, 1.2f, 3.0f), terreno::UsueloISO(2, 10, 1.2f, 0.0f));
}

// Horizontal edge insulation: Ψge = -λ/π [ln(D/dt + 1) - ln(D/(dt + d') + 1)]
// with d' = R'λ; the floor then has U = U0 + 2Ψge/B'.
TEST(TerrenoISO, AislamientoPerimetralHorizontal) {
    struct Caso {
        float d, rPrima;
        double psi, u;
    };
    const Caso casos[] = {
        {0.0f, 2.0f, 0.0, 0.405014},            // no band
        {1.0f, 0.0f, 0.0, 0.405014},            // a band no better than soil
        {1.0f, 2.0f, -0.273903, 0.350234},      // 1 m of R' = 2
        {1.5f, 2.0f, -0.354904, 0.334034},      // 1.5 m of R' = 2
    };
    const float u0 = terreno::UsueloISO(2.0f, 10.0f, 1.2f);
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "D=" << c.d << " R'=" << c.rPrima);
        const float psi = terreno::PsiBordeHorizontalISO(2.0f, 1.2f, c.d, c.rPrima);
        EXPECT_NEAR(psi, c.psi, 2e-5);
        EXPECT_NEAR(u0 + 2.0f * psi / 10.0f, c.u, 2e-5);
    }
    // A band of infinite resistance saves at most ln(D/dt + 1) λ/π.
    EXPECT_GT(terreno::PsiBordeHorizontalISO(2.0f, 1.2f, 1.0f, 1e6f), -2.0 / kPi * std::log(1.0 / 1.2 + 1.0) - 1e-6);
}

// Basement wall from the surface to depth z:
//   U = 2λ/(πz) (1 + 0.5 dw/(dw + z)) ln(z/dw + 1).
TEST(TerrenoISO, MuroDeSotano) {
    struct Caso {
        float lambda, dw, z;
        double u;
    };
    const Caso casos[] = {
        {2.0f, 0.8f, 2.0f, 0.911467},
        {2.0f, 0.8f, 3.0f, 0.730907},
        {1.5f, 3.0f, 2.5f, 0.294671},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "dw=" << c.dw << " z=" << c.z);
        EXPECT_NEAR(terreno::UmuroSotanoISO(c.lambda, c.dw, c.z), c.u, 2e-5);
        // A wall as tall as its depth is the basement wall itself.
        EXPECT_NEAR(terreno::UmuroEnterradoISO(c.lambda, c.dw, c.z, c.z), c.u, 2e-5);
    }

    // The strips of a wall add up to the whole wall: the upper and the lower
    // half of a 3 m basement wall, weighted by their heights.
    const float arriba = terreno::UmuroEnterradoISO(2.0f, 0.8f, 1.5f, 1.5f);
    const float abajo = terreno::UmuroEnterradoISO(2.0f, 0.8f, 3.0f, 1.5f);
    EXPECT_NEAR((arriba + abajo) / 2.0f, terreno::UmuroSotanoISO(2.0f, 0.8f, 3.0f), 1e-5);
    EXPECT_GT(arriba, abajo);  // the deeper strip is farther from the outdoor air

    // A heavily insulated wall loses what its own layers let through: the
    // formula tends to 3/π λ/dw (within 5 % of the plain λ/dw).
    EXPECT_NEAR(terreno::UmuroSotanoISO(2.0f, 100.0f, 1.0f) * 100.0f / 2.0f, 3.0 / kPi, 0.01);

    // No depth: an ordinary wall. A wall taller than its depth: the part above
    // the ground as an ordinary wall, by height.
    EXPECT_FLOAT_EQ(terreno::UmuroEnterradoISO(2.0f, 0.8f, 0.0f, 3.0f), 2.5f);
    EXPECT_NEAR(terreno::UmuroEnterradoISO(2.0f, 0.8f, 2.0f, 3.0f), (2.0 * 0.911467 + 1.0 * 2.5) / 3.0, 2e-5);
    // No height given: the whole depth.
    EXPECT_NEAR(terreno::UmuroEnterradoISO(2.0f, 0.8f, 2.0f, 0.0f), 0.911467, 2e-5);
}

TEST(TerrenoISO, TechoEnterrado) {
    // Series conduction through the construction (dt/λ) and the soil cover
    // (z/λ): never negative, never above the uncovered construction.
    EXPECT_FLOAT_EQ(terreno::UtechoEnterrado(2.0f, 1.0f, 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(terreno::UtechoEnterrado(2.0f, 1.0f, 0.5f), 2.0f / 1.5f);
    EXPECT_FLOAT_EQ(terreno::UtechoEnterrado(2.0f, 1.0f, 3.0f), 0.5f);
}

TEST(TerrenoISO, AcoplamientoDelElemento) {
    terreno::DatosAcoplamiento x;
    x.lambda = 2.0f;
    x.area = 100.0f;
    x.perimetro = 20.0f;  // B' = 10
    x.dt = 1.2f;
    x.psi = -0.25f;
    // Floor: L = Ψ P + U A.
    EXPECT_NEAR(terreno::AcoplamientoTerreno(x), -0.25 * 20 + 0.405014 * 100, 3e-3);
    // A floor with no exposed perimeter exchanges nothing with the outdoor air.
    x.perimetro = 0.0f;
    EXPECT_FLOAT_EQ(terreno::AcoplamientoTerreno(x), 0.0f);
    // A wall does not depend on B': its coupling is U A (here z = h = 2).
    x.clase = ClaseCara::Muro;
    x.dt = 0.8f;
    x.profundidad = -2.0f;
    x.altura = 2.0f;
    EXPECT_NEAR(terreno::AcoplamientoTerreno(x), 0.911467 * 100, 3e-3);
    x.clase = ClaseCara::Techo;
    x.dt = 1.0f;
    x.profundidad = 0.5f;
    EXPECT_NEAR(terreno::AcoplamientoTerreno(x), 2.0 / 1.5 * 100, 1e-3);
    EXPECT_FLOAT_EQ(terreno::DimensionCaracteristica(100.0f, 40.0f), 5.0f);
    EXPECT_FLOAT_EQ(terreno::DimensionCaracteristica(100.0f, 0.0f), 0.0f);
}

TEST(Terreno, ClaseDesdeInclinacion) {
    struct Caso {
        float tilt;
        ClaseCara clase;
    };
    const Caso casos[] = {
        {0, ClaseCara::Techo},   {30, ClaseCara::Techo},   {44.9f, ClaseCara::Techo}, {45, ClaseCara::Muro},
        {90, ClaseCara::Muro},   {135, ClaseCara::Muro},   {135.1f, ClaseCara::Suelo}, {180, ClaseCara::Suelo},
        {-90, ClaseCara::Muro},  {270, ClaseCara::Muro},   {360, ClaseCara::Techo},  {200, ClaseCara::Suelo},
    };
    for (const Caso& c : casos) EXPECT_EQ(terreno::ClaseDesdeInclinacion(c.tilt), c.clase) << "TILT " << c.tilt;
}

TEST(Terreno, ResistenciaDelAislamientoPerimetral) {
    EXPECT_FLOAT_EQ(terreno::ResistenciaAislamientoPerimetral(0.75f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(terreno::ResistenciaAislamientoPerimetral(1.5f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(terreno::ResistenciaAislamientoPerimetral(3.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(terreno::ResistenciaAislamientoPerimetral(0.0f, 2.0f), 0.0f);
    EXPECT_FLOAT_EQ(terreno::ResistenciaAislamientoPerimetral(-1.0f, 2.0f), 0.0f);
}

// The reported ground transmittance: a correlation whose constants stand as
// written; values worked by hand from it for a floor of 100 m² and 40 m
// perimeter (B = 5) with U = 1/1.1 (soil layer 0.5 included).
TEST(Terreno, TransmitanciaDelTerreno) {
    terreno::DatosTransmitancia x;
    x.u = 1.0f / 1.1f;
    x.area = 100.0f;
    x.perimetro = 40.0f;
    x.rSuelo = 0.5f;
    x.d = 1.0f;
    x.ra = 0.5f;

    // Slab with a 1 m band, and without a band (D = 1.5, RA = 1e-6).
    EXPECT_NEAR(terreno::TransmitanciaTerreno(x), 0.642895, 2e-5);
    const float conBanda = terreno::TransmitanciaTerreno(x);
    x.ra = 0.0f;
    EXPECT_NEAR(terreno::TransmitanciaTerreno(x), 0.811208, 2e-5);
    EXPECT_GT(terreno::TransmitanciaTerreno(x), conBanda);

    // Floor 2 m below ground: s = Rc + RA = 0.6.
    x.ra = 0.5f;
    x.profundidad = -2.0f;
    EXPECT_NEAR(terreno::TransmitanciaTerreno(x), 0.378490, 2e-5);
    x.clase = ClaseCara::Techo;  // tops take the floor correlation
    EXPECT_NEAR(terreno::TransmitanciaTerreno(x), 0.378490, 2e-5);

    // Wall: the element's own U at ground level, the correlation below it.
    x.clase = ClaseCara::Muro;
    EXPECT_NEAR(terreno::TransmitanciaTerreno(x), 0.818823, 2e-5);
    x.profundidad = 0.0f;
    EXPECT_FLOAT_EQ(terreno::TransmitanciaTerreno(x), 1.0f / 1.1f);

    // A floor without a perimeter has nowhere to lose heat to.
    x.clase = ClaseCara::Suelo;
    x.perimetro = 0.0f;
    EXPECT_FLOAT_EQ(terreno::TransmitanciaTerreno(x), 0.0f);
}

TEST(Terreno, CorreccionDelAislamientoPerimetral) {
    const float u = 1.0f / 1.1f;
    EXPECT_NEAR(terreno::CorreccionAislamientoPerimetral(u, 0.5f, 0.5f, 0.5f), 1.524195, 2e-5);
    // A band wider than 1 m counts as 1 m.
    EXPECT_FLOAT_EQ(terreno::CorreccionAislamientoPerimetral(u, 3.0f, 0.5f, 0.5f),
                    terreno::CorreccionAislamientoPerimetral(u, 1.0f, 0.5f, 0.5f));
    // Without a band: 1 m of the construction's own resistance (0.6).
    EXPECT_NEAR(terreno::CorreccionAislamientoPerimetral(u, 0.0f, 0.0f, 0.5f), 1.290322, 2e-5);
    // A construction without resistance of its own still gives a finite value.
    EXPECT_TRUE(std::isfinite(terreno::CorreccionAislamientoPerimetral(2.0f, 0.0f, 0.0f, 0.5f)));
}
