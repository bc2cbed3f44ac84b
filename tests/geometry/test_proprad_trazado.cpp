// The ray-tracing operations of the radiative properties: random diffuse and
// scattering directions, the scattering event and the results store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Fatal.h"
#include "PoliArea.h"
#include "PropRad.h"

namespace {

const std::string kBulbDefecto = std::string(HALVORA_DATA_DIR) + "/Ostrel/default.bulb";

// A unit square facing +x (normal (1, 0, 0)).
std::unique_ptr<PoliArea> CuadradoX() {
    auto p = std::make_unique<PoliArea>(1);
    auto* c = new PLinea(4);
    c->vertices[0] = new Point3(0, 0, 0);
    c->vertices[1] = new Point3(0, 1, 0);
    c->vertices[2] = new Point3(0, 1, 1);
    c->vertices[3] = new Point3(0, 0, 1);
    p->contornos[0] = c;
    p->Inicializar();
    return p;
}

}  // namespace

TEST(PropRadTrazado, DiffuseDirectionsAreCosineWeightedAboutTheNormal) {
    auto s = CuadradoX();
    PropRadVariables p(1, "", kBulbDefecto, 0.0f, 0.5f);
    p.propietario = s.get();
    std::srand(11);
    // For a Lambertian draw E[cos θ] = 2/3 and E[cos² θ] = 1/2; the
    // tangential components average out.
    const int n = 40000;
    double c1 = 0, c2 = 0, ty = 0;
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<Vector3> d(p.DireccionDifusa());
        ASSERT_NEAR(Norma(*d), 1.0, 1e-5);
        ASSERT_GE(d->x, 0.0f);
        c1 += d->x;
        c2 += d->x * d->x;
        ty += d->y;
    }
    EXPECT_NEAR(c1 / n, 2.0 / 3.0, 0.01);
    EXPECT_NEAR(c2 / n, 0.5, 0.01);
    EXPECT_NEAR(ty / n, 0.0, 0.01);
}

TEST(PropRadTrazado, ScatteringAnglesFollowTheTableAndTheEvent) {
    // The shipped Lambertian table: the polar angle's cumulative share is
    // sin² θ, so half of the draws fall below 45°.
    PropRadVariables p(1, "", kBulbDefecto, 0.0f, 0.6f);
    std::srand(3);
    int bajo45 = 0;
    const int n = 20000;
    double azimutMedio = 0;
    for (int i = 0; i < n; ++i) {
        float polar = -1, azimut = -1;
        p.AngulosDispersion(polar, azimut);
        ASSERT_GE(polar, 0.0f);
        ASSERT_LE(polar, 90.0f);
        ASSERT_GE(azimut, 0.0f);
        ASSERT_LE(azimut, 360.0f);
        if (polar < 45.0f) ++bajo45;
        azimutMedio += azimut;
    }
    EXPECT_NEAR(double(bajo45) / n, 0.5, 0.02);
    EXPECT_NEAR(azimutMedio / n, 180.0, 4.0);

    // A tracing ray is scattered into the surface's local frame (state 1);
    // a plain ray is left alone.
    Rayo entrante(1, new Point3(), new Vector3(0, 0, -1));
    Rayo saliente;
    EXPECT_EQ(p.Interaccion(entrante, saliente), 1);
    EXPECT_EQ(saliente.estado, 1);
    EXPECT_NEAR(Norma(*saliente.direccion), 1.0, 1e-5);
    EXPECT_GE(saliente.direccion->z, 0.0f);
    Rayo plano;
    Rayo fuera;
    *fuera.direccion = Vector3(9, 9, 9);
    EXPECT_EQ(p.Interaccion(plano, fuera), 1);
    EXPECT_EQ(fuera.estado, 0);
    EXPECT_EQ(fuera.direccion->x, 9.0f);
}

TEST(PropRadTrazado, ResultsAreStoredAndReadBack) {
    PropRadVariables p(12, "", "", 0.0f, 0.0f);
    const std::vector<float> reparto = {0.1f, 0.2f, 0.7f};
    EXPECT_FALSE(MensajeFatal([&] { p.GuardarReparto(reparto.data(), 0.0f); }).empty());
    p.ReservarResultados(9, 3, 3, 2, 3);
    int32_t puntos = 0, columnas = 0, filas = 0;
    p.MallaPuntos(puntos, columnas, filas);
    EXPECT_EQ(puntos, 9);  // the actual grid replaces RADIANT-POINTS
    EXPECT_EQ(columnas, 3);
    EXPECT_EQ(filas, 3);
    const float directa[2] = {0.5f, 0.25f}, reflejada[2] = {0.1f, 0.05f}, especular[2] = {0.01f, 0.02f},
                total[2] = {0.61f, 0.32f};
    p.GuardarResultados(0.4f, directa, 0.3f, reflejada, especular, 0.7f, total, reparto.data(), 0.0f);
    float kd = 0, kr = 0, valor = -1, d[2], r[2], rep[3];
    p.LeerResultados(kd, d, kr, r, valor);
    EXPECT_EQ(kd, 0.4f);
    EXPECT_EQ(kr, 0.3f);
    EXPECT_EQ(d[1], 0.25f);
    EXPECT_EQ(r[0], 0.1f);
    EXPECT_EQ(valor, 0.0f);
    p.LeerReparto(rep, valor);
    EXPECT_EQ(rep[2], 0.7f);
    EXPECT_EQ(p.Especular()[1], 0.02f);
    EXPECT_EQ(p.DifusoTotal(), 0.7f);
}
