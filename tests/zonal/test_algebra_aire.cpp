// Zonal helpers and standard air: geometry of cell faces, the dense solve and
// the air relations, checked against geometry, the ideal-gas law and
// published convection correlations.
#include <gtest/gtest.h>

#include <cmath>

#include "AirProperties.h"
#include "Algebra.h"
#include "Fatal.h"

TEST(AlgebraZonal, AreasPerimetrosYCentroides) {
    Algebra a;
    const Point3 p1(0, 0, 0), p2(0, 0, 1), p3(1, 0, 0), p4(1, 0, 1);
    EXPECT_FLOAT_EQ(a.QuadArea(p1, p2, p3, p4), 1.0f);
    EXPECT_FLOAT_EQ(a.QuadPerimeter(p1, p2, p4, p3), 4.0f);
    // A point given twice gives one triangle.
    EXPECT_FLOAT_EQ(a.QuadArea(p1, p2, p1, p4), 0.5f);

    Point3 c = a.TriangleCentroid(p1, p2, p3);
    EXPECT_FLOAT_EQ(c.x, 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(c.z, 1.0f / 3.0f);
    // A median that is vertical in the x-z plane (from (1, 3) to (1, 0)).
    c = a.TriangleCentroid(Point3(0, 0, 0), Point3(2, 0, 0), Point3(1, 0, 3));
    EXPECT_FLOAT_EQ(c.x, 1.0f);
    EXPECT_FLOAT_EQ(c.z, 1.0f);
    // Collinear points: degenerate, (0, 0, 0).
    c = a.TriangleCentroid(Point3(0, 0, 0), Point3(1, 0, 1), Point3(2, 0, 2));
    EXPECT_EQ(c.x, 0.0f);
    EXPECT_EQ(c.z, 0.0f);
}

TEST(AlgebraZonal, VectoresYOrden) {
    Algebra a;
    float v[] = {3, -1, 2, -1};
    a.SortAscending(v, 4);
    EXPECT_EQ(v[0], -1);
    EXPECT_EQ(v[3], 3);
    EXPECT_TRUE(a.EqualVectors(v, v, 0));
    EXPECT_FALSE(a.EqualVectors(v, v, -1));
    const float w[] = {3, 4};
    EXPECT_FLOAT_EQ(a.Norm(w, 2), 5.0f);
    const float e1[] = {0, 1}, e2[] = {1, 1};
    EXPECT_NEAR(a.Angle2D(e1, e2), M_PI / 4, 1e-6);
    // Parallel vectors whose cosine rounds above 1 still give 0, not NaN.
    const float u[] = {0.1f, 0.3f}, u3[] = {0.3f, 0.9f};
    EXPECT_NEAR(a.Angle2D(u, u3), 0.0f, 1e-3);
}

TEST(AlgebraZonal, ResuelveSistemasDensos) {
    Algebra a;
    std::vector<float> x;
    DenseMatrix m1(1);
    m1[0][0] = 2;
    a.Solve(x, 1, m1, {4});
    EXPECT_FLOAT_EQ(x[0], 2.0f);
    // A system that needs pivoting (zero first pivot).
    DenseMatrix m(3);
    const float k[3][3] = {{0, 2, 1}, {1, 1, 1}, {2, 1, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = k[r][c];
    a.Solve(x, 3, m, {7, 6, 13});  // x = (1, 2, 3)
    EXPECT_NEAR(x[0], 1.0f, 1e-5);
    EXPECT_NEAR(x[1], 2.0f, 1e-5);
    EXPECT_NEAR(x[2], 3.0f, 1e-5);
}

TEST(AlgebraZonal, SistemaSingularEsFatal) {
    Algebra a;
    std::vector<float> x;
    DenseMatrix m(2);
    m[0][0] = 1;
    m[0][1] = 2;
    m[1][0] = 2;
    m[1][1] = 4;
    const std::string msg = MensajeFatal([&] { a.Solve(x, 2, m, {1, 2}, "de masa"); });
    EXPECT_NE(msg.find("sistema de masa (2 ecuaciones) es singular"), std::string::npos) << msg;
    DenseMatrix nulo(2);
    EXPECT_NE(MensajeFatal([&] { a.Solve(x, 2, nulo, {0, 0}); }).find("singular"), std::string::npos);
    // A diagonal given apart replaces the matrix's own, singular or not.
    EXPECT_NE(MensajeFatal([&] { a.Solve(x, 2, nulo, {0, 0}, std::vector<double>{0.0, 0.0}, "de masa"); })
                  .find("sistema de masa (2 ecuaciones) es singular"),
              std::string::npos);
    a.Solve(x, 2, m, {5, 10}, std::vector<double>{3.0, 5.0}, "de masa");  // [3 2; 2 5] x = (5, 10)
    EXPECT_NEAR(x[0], 5.0f / 11.0f, 1e-6);
    EXPECT_NEAR(x[1], 20.0f / 11.0f, 1e-6);
}

TEST(AireZonal, GasIdealYPresionRelativa) {
    AirProperties aire;
    aire.SetStandardAir();
    EXPECT_FLOAT_EQ(aire.density, 1.2042f);
    // Thermal diffusivity k / (rho cp).
    EXPECT_NEAR(aire.diffusivity, 25.64e-3 / (1.2042 * 1006.1), 1e-9);
    // rho = p M / (R T) = 101325 * 0.029 / (8.314 * 293.15) = 1.2056 with the
    // SI gas constant; 0.082 atm l/(mol K) gives 1.2064.
    EXPECT_NEAR(aire.DensityAt(293.15f), 1.2064f, 1e-4);
    EXPECT_NEAR(aire.DensityAt(293.15f), 101325 * 0.029 / (8.314 * 293.15), 2e-3);
    EXPECT_NEAR(aire.RelativePressure(293.15f, 1.2f), -538.2f, 0.2f);
    // Air at its own density is at the standard atmosphere.
    EXPECT_NEAR(aire.RelativePressure(300.0f, aire.DensityAt(300.0f)), 0.0f, 0.05f);
}

TEST(AireZonal, ChurchillChuComoElEjemploPublicado) {
    // Vertical glass door 0.71 m high at 232 °C in air at 23 °C, properties at
    // the 400 K film (k 0.0338, nu 26.41e-6, alpha 38.3e-6, Pr 0.690):
    // Ra = 1.813e9, Nu = 147 (Incropera and DeWitt, Example 9.3). The
    // expansion coefficient is 1 / Ta here, so Ta is the film temperature.
    AirProperties aire;
    aire.SetConductivity(0.0338f);
    aire.SetKinematicViscosity(26.41e-6f);
    aire.SetDiffusivity(38.3e-6f);
    aire.SetPrandtl(0.690f);
    const float h = aire.ConvectionVertical(400.0f, 609.0f, 0.71f);
    EXPECT_NEAR(h * 0.71f / 0.0338f, 147.0f, 1.5f);
    // Equal temperatures: no buoyancy, Nu = 0.825².
    aire.SetStandardAir();
    EXPECT_NEAR(aire.ConvectionVertical(295.0f, 295.0f, 2.5f), 25.64e-3f * 0.680625f / 2.5f, 1e-7);
}

TEST(AireZonal, TechoYSueloSegunEstabilidad) {
    AirProperties aire;
    aire.SetStandardAir();
    const float L = 1.0f, ta = 293.0f, dt = 10.0f;
    const double ra = 9.8 * dt * L * L * L / (ta * aire.kinematicViscosity * aire.diffusivity);
    const double estable = aire.conductivity * 0.27 * std::pow(ra, 0.25) / L;
    const double inestable = aire.conductivity * 0.15 * std::pow(ra, 1.0 / 3.0) / L;
    struct Caso {
        int cara;
        float superficie;
        double esperado;
        const char* nombre;
    } casos[] = {
        {0, ta + dt, estable, "techo caliente: capa estable"},
        {0, ta - dt, inestable, "techo frio: penacho descendente"},
        {1, ta + dt, inestable, "suelo caliente: penacho ascendente"},
        {1, ta - dt, estable, "suelo frio: capa estable"},
    };
    for (const Caso& c : casos)
        EXPECT_NEAR(aire.ConvectionHorizontal(c.cara, ta, c.superficie, L), c.esperado, 2e-3 * c.esperado) << c.nombre;
    // An unstable plume transfers more than a stable layer.
    EXPECT_GT(aire.ConvectionHorizontal(1, ta, ta + dt, L), 2.0f * aire.ConvectionHorizontal(0, ta, ta + dt, L));
    EXPECT_EQ(aire.ConvectionHorizontal(0, ta, ta, L), 0.0f);
}
