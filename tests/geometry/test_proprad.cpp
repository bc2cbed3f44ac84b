// Radiative properties of a surface: scattering tables, hemisphere patches and
// the neutral defaults of the interface.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "Fatal.h"
#include "PropRad.h"

namespace {

const std::string kBulbDefecto = std::string(HALVORA_DATA_DIR) + "/Ostrel/default.bulb";

std::string EscribirTabla(const std::string& nombre, const std::string& contenido) {
    std::string ruta = CarpetaTemporal("proprad") + nombre;
    std::ofstream(ruta) << contenido;
    return ruta;
}

// A linear table: the cumulative fraction grows evenly from 0 at 0° to 1 at 90°.
std::string TablaLineal() { return EscribirTabla("lineal.bulb", "2\n0 0\n90 1\n"); }

}  // namespace

TEST(PropRad, SubdivisionTakesTheNearestAcceptedCount) {
    PropRadVariables p(1, "", TablaLineal(), 0.0f, 0.5f);
    struct Caso { int32_t pedido, n, k, m; };
    const Caso casos[] = {
        {1000, 981, 14, 70}, {49, 49, 4, 12}, {13, 13, 2, 6},
        {2, 1, 0, 0},  // three-way tie: the 5k² + 1 form wins
        {1, 1, 0, 0}, {0, 1, 0, 0}, {-5, 1, 0, 0},
    };
    for (const Caso& c : casos) {
        int32_t n = c.pedido, k = -1, m = -1;
        p.SubdividirHemisferio(n, k, m);
        EXPECT_EQ(n, c.n) << c.pedido;
        EXPECT_EQ(k, c.k) << c.pedido;
        EXPECT_EQ(m, c.m) << c.pedido;
    }
}

TEST(PropRad, PatchAnglesFollowRingsAndTheTable) {
    PropRadVariables p(1, "", TablaLineal(), 0.0f, 0.5f);
    struct Caso { int32_t i; float altitud, azimut; };
    const Caso casos[] = {
        {0, 90.0f, 0.0f},
        {1, 90.0f * 12 / 13, 0.0f},   // 83.08
        {6, 90.0f * 7 / 13, 300.0f},
        {7, 90.0f * 6 / 13, 30.0f},   // ring 2 turned by 360 / 12
        {8, 90.0f * 5 / 13, 90.0f},
        {12, 90.0f * 1 / 13, 330.0f},  // 6.92
    };
    for (const Caso& c : casos) {
        int32_t n = 13;
        float alt = -1, az = -1;
        p.DireccionParche(n, c.i, 2, 6, 49, -34.8f, alt, az);
        EXPECT_NEAR(alt, c.altitud, 1e-4) << c.i;
        EXPECT_NEAR(az, c.azimut, 1e-4) << c.i;
        EXPECT_EQ(n, 13);
    }
    // Slot 5 subdivides first: 14 patches asked become 13.
    int32_t n = 14;
    float alt = 0, az = 0;
    p.DireccionParcheN(0, 7, n, alt, az);
    EXPECT_EQ(n, 13);
    EXPECT_NEAR(az, 30.0f, 1e-4);
    // A patch index past the last patch stays on the table (horizon), never
    // outside it.
    n = 13;
    p.DireccionParche(n, 13, 2, 6, 0, 0.0f, alt, az);
    EXPECT_FLOAT_EQ(alt, 0.0f);
}

TEST(PropRad, LambertianDefaultGivesPatchesOfEqualFlux) {
    // Cosine law: the share scattered below altitude α is sin²α, so the patch
    // whose share above it is i/n sits at asin(sqrt((n - i)/n)).
    PropRadVariables p(1, "", kBulbDefecto, 0.0f, 0.6f);
    ASSERT_TRUE(p.TieneTablaReflexion());
    ASSERT_EQ(p.AngulosReflexion().size(), 91u);
    EXPECT_FLOAT_EQ(p.FraccionesReflexion().front(), 0.0f);
    EXPECT_FLOAT_EQ(p.FraccionesReflexion().back(), 1.0f);
    for (size_t e = 0; e < p.AngulosReflexion().size(); ++e) {
        double s = std::sin(p.AngulosReflexion()[e] * M_PI / 180.0);
        EXPECT_NEAR(p.FraccionesReflexion()[e], s * s, 1e-6);
    }
    int32_t n = 1000, k = 0, m = 0;
    p.SubdividirHemisferio(n, k, m);
    ASSERT_EQ(n, 981);
    double peor = 0.0;
    for (int32_t i = 1; i < n; ++i) {
        float alt = 0, az = 0;
        int32_t nn = n;
        p.DireccionParche(nn, i, k, m, 0, 0.0f, alt, az);
        double exacta = std::asin(std::sqrt(double(n - i) / n)) * 180.0 / M_PI;
        peor = std::max(peor, std::fabs(alt - exacta));
        ASSERT_GE(az, 0.0f);
        ASSERT_LT(az, 360.0f);
    }
    EXPECT_LT(peor, 0.3);
}

TEST(PropRad, TablesAreReadOnlyForPositiveValues) {
    const std::string falta = CarpetaTemporal("proprad_falta") + "no_existe.bulb";
    struct Caso { float tau, rho, absortancia; bool tabT, tabR; };
    const Caso casos[] = {
        {0.0f, 0.6f, 0.4f, false, true},
        {0.0f, -0.1f, 1.0f, false, false},  // only a table that was read subtracts
        {0.0f, 0.0f, 1.0f, false, false},
        {0.2f, 0.3f, 0.5f, true, true},
    };
    for (const Caso& c : casos) {
        // A file that would be fatal if opened is named where no table is read.
        std::string t = c.tabT ? kBulbDefecto : falta;
        std::string r = c.tabR ? kBulbDefecto : falta;
        PropRadVariables p(4, t, r, c.tau, c.rho);
        EXPECT_EQ(p.TieneTablaTransmision(), c.tabT);
        EXPECT_EQ(p.TieneTablaReflexion(), c.tabR);
        EXPECT_NEAR(p.Absortancia(), c.absortancia, 1e-6);
        EXPECT_FLOAT_EQ(p.Reflectancia(), c.rho);
        EXPECT_FLOAT_EQ(p.ReflectanciaBase(), c.rho);
        EXPECT_FLOAT_EQ(p.ReflectanciaRayos(0.3f), c.rho);
        EXPECT_FLOAT_EQ(p.Transmitancia(0.3f), c.tau);
        EXPECT_EQ(p.PuntosRadiantes(), 4);
        EXPECT_EQ(p.Probabilidad(), 0.0);
    }
}

TEST(PropRad, NothingToScatterGivesZeroPatches) {
    PropRadVariables p(1, "x", "x", 0.0f, 0.0f);
    int32_t n = 13;
    float alt = 5, az = 5;
    p.DireccionParche(n, 3, 2, 6, 0, 0.0f, alt, az);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(alt, 0.0f);
    EXPECT_EQ(az, 0.0f);
    n = 49;
    alt = az = 5;
    p.DireccionParcheN(0, 3, n, alt, az);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(alt, 0.0f);
    EXPECT_EQ(az, 0.0f);
}

TEST(PropRad, OnlyTransmittingSurfaceScattersByItsTransmissionTable) {
    PropRadVariables p(1, TablaLineal(), "x", 0.8f, 0.0f);
    int32_t n = 13;
    float alt = 0, az = 0;
    p.DireccionParche(n, 1, 2, 6, 0, 0.0f, alt, az);
    EXPECT_NEAR(alt, 90.0f * 12 / 13, 1e-4);
}

TEST(PropRad, BadScatteringFilesAreFatalAndNameTheFile) {
    const std::string falta = CarpetaTemporal("proprad_mal") + "no_existe.bulb";
    EXPECT_EQ(MensajeFatal([&] { PropRadVariables p(1, "", falta, 0.0f, 0.6f); }),
              "ERROR AL ABRIR EL FICHERO: " + falta);
    struct Caso { const char* nombre; const char* contenido; const char* motivo; };
    const Caso casos[] = {
        {"vacio.bulb", "  \n", "(vac\xEDo)"},
        {"cuenta.bulb", "0\n", "(n\xFAmero de entradas)"},
        {"letras.bulb", "dos\n0 0\n", "(n\xFAmero de entradas)"},
        {"corto.bulb", "3\n0 0\n45 0.5\n", "(entrada 3 de 3: el fichero acaba antes)"},
        {"impar.bulb", "2\n0 0\n90\n", "(entrada 2 de 2: el fichero acaba antes de su fracci\xF3n)"},
        {"letra.bulb", "2\n0 0\n90 x\n", "(entrada 2 de 2)"},
        {"orden.bulb", "3\n0 0\n60 0.8\n30 0.9\n", "(entrada 3 fuera de orden)"},
        {"fraccion.bulb", "3\n0 0\n30 0.8\n60 0.5\n", "(entrada 3 fuera de orden)"},
    };
    for (const Caso& c : casos) {
        std::string ruta = EscribirTabla(c.nombre, c.contenido);
        std::string m = MensajeFatal([&] { PropRadVariables p(1, ruta, "", 0.3f, 0.0f); });
        EXPECT_NE(m.find(ruta), std::string::npos) << m;
        EXPECT_NE(m.find(c.motivo), std::string::npos) << m;
    }
}

TEST(PropRadDeathTest, MissingFileEndsTheRunWithStatus3) {
    const std::string falta = CarpetaTemporal("proprad_muerte") + "no_existe.bulb";
    EXPECT_EXIT({ PropRadVariables p(1, "", falta, 0.0f, 0.6f); }, testing::ExitedWithCode(3),
                "ERROR AL ABRIR EL FICHERO");
}

// The neutral defaults of the abstract interface.
TEST(PropRad, BaseInterfaceIsNeutral) {
    struct Base : PropRad {};
    Base b;
    EXPECT_EQ(b.Cero(), 0);
    EXPECT_EQ(b.ReflectanciaBase(), 0.0f);
    EXPECT_EQ(b.DireccionDifusa(), nullptr);
    EXPECT_EQ(b.Probabilidad(), 0.0);
    EXPECT_EQ(b.Absortancia(), 0.0f);
    EXPECT_EQ(b.Reflectancia(), 0.0f);
    EXPECT_EQ(b.ReflectanciaRayos(1.0f), 0.0f);
    EXPECT_EQ(b.Transmitancia(1.0f), 0.0f);
    EXPECT_EQ(b.PuntosRadiantes(), 0);
    int32_t n = 13, k = 7, m = 7;
    float alt = 3, az = 4;
    b.SubdividirHemisferio(n, k, m);
    b.DireccionParcheN(0, 1, n, alt, az);
    EXPECT_EQ(n, 13);
    EXPECT_EQ(k, 7);
    EXPECT_EQ(alt, 3.0f);
    EXPECT_EQ(az, 4.0f);
    EXPECT_EQ(b.propietario, nullptr);
}
