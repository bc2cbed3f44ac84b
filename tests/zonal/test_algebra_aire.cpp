// Zonal helpers and standard air: geometry of cell faces, the dense solve and
// the air relations, checked against geometry, the ideal-gas law and
// published convection correlations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "AirProperties.h"
#include "Algebra.h"
#include "BalancePrueba.h"
#include "Fatal.h"
#include "SalaChorro.h"

extern "C" {
#include <meschach/matrix.h>
#include <meschach/matrix2.h>
}
// Meschach's helper macros would shadow ordinary C++ names below.
#undef min
#undef max
#undef error
#undef catch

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
    // A row of small coefficients (a sliver of a cell, a micrometre thick,
    // whose faces are tiny) is not singular: [10 1; 1e-6 2e-6] x = (12, 5e-6)
    // has x = (1, 2) however small the second row.
    DenseMatrix fino(2);
    fino[0][0] = 10.0f;
    fino[0][1] = 1.0f;
    fino[1][0] = 1.0e-6f;
    fino[1][1] = 2.0e-6f;
    EXPECT_EQ(MensajeFatal([&] { a.Solve(x, 2, fino, {12.0f, 5.0e-6f}, "de masa"); }), "<sin error>");
    EXPECT_NEAR(x[0], 1.0f, 1e-5);
    EXPECT_NEAR(x[1], 2.0f, 1e-5);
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

namespace {

// The matrix library's own LU solve, as the zonal model called it before it
// kept its workspace: the reference DenseLU must match to the last bit.
std::vector<float> SolucionDeLaBiblioteca(int n, const DenseMatrix& a, const std::vector<float>& b,
                                          const std::vector<double>* diagonal) {
    const unsigned un = static_cast<unsigned>(n);
    MAT* lu = m_get(un, un);
    VEC* derecha = v_get(un);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) lu->me[r][c] = diagonal && r == c ? (*diagonal)[static_cast<size_t>(r)] : a[r][c];
        derecha->ve[r] = b[static_cast<size_t>(r)];
    }
    PERM* pivotes = px_get(un);
    LUfactor(lu, pivotes);
    VEC* s = LUsolve(lu, pivotes, derecha, VNULL);
    std::vector<float> x(un);
    for (int i = 0; i < n; ++i) x[static_cast<size_t>(i)] = static_cast<float>(s->ve[i]);
    v_free(s);
    px_free(pivotes);
    v_free(derecha);
    m_free(lu);
    return x;
}

void MismaSolucion(DenseLU& lu, int n, const DenseMatrix& a, const std::vector<float>& b,
                   const std::vector<double>* diagonal = nullptr) {
    std::vector<float> x;
    lu.Solve(x, n, a, b, diagonal, "de prueba");
    const std::vector<float> referencia = SolucionDeLaBiblioteca(n, a, b, diagonal);
    ASSERT_EQ(x.size(), referencia.size());
    for (size_t i = 0; i < x.size(); ++i) EXPECT_EQ(std::memcmp(&x[i], &referencia[i], sizeof(float)), 0) << i;
}

}  // namespace

TEST(AlgebraZonal, LaSolucionDensaEsLaDeLaBibliotecaBitABit) {
    // A dense system whose rows differ in scale, so that the scaled pivoting
    // swaps rows at most steps.
    const int n = 40;
    DenseMatrix a(n);
    std::vector<float> b(static_cast<size_t>(n));
    unsigned semilla = 12345u;
    auto azar = [&semilla] {
        semilla = semilla * 1103515245u + 12345u;
        return static_cast<float>((semilla >> 8) & 0xFFFF) / 65536.0f - 0.5f;
    };
    for (int r = 0; r < n; ++r) {
        const float escala = std::pow(10.0f, static_cast<float>(r % 5) - 2.0f);
        for (int c = 0; c < n; ++c) a[r][c] = (c % 7 == r % 3) ? 0.0f : escala * azar();
        b[static_cast<size_t>(r)] = azar();
    }
    DenseLU lu;
    MismaSolucion(lu, n, a, b);
    // With a double-precision diagonal given apart.
    std::vector<double> diagonal(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) diagonal[static_cast<size_t>(r)] = 3.0 + 1e-9 * r;
    MismaSolucion(lu, n, a, b, &diagonal);

    // The mass and the transport systems of the 87-cell jet room.
    CarpetaTmp tmp("lu_chorro");
    MallaChorro m(SalaConChorro(true));
    EstadoTermico(m.grid, [](const Point3& p) { return 293.0f + p.z + 0.3f * p.x; });
    ZonalMassBalance mb;
    PrepararBalanceMasa(mb, m.grid, *m.sala.mapa);
    mb.ComputePressures();
    mb.UpdateFacePressures();
    mb.AssembleMassSystem();
    DenseLU masa;
    MismaSolucion(masa, 87, mb.MassMatrix(), mb.MassRightHandSide(), &mb.MassDiagonal());
    // The same matrix again, with another right-hand side: no new factors.
    std::vector<float> otra = mb.MassRightHandSide();
    for (float& v : otra) v *= 2.0f;
    MismaSolucion(masa, 87, mb.MassMatrix(), otra, &mb.MassDiagonal());
    EXPECT_EQ(masa.Factorisations(), 1);
    std::vector<float> p;
    masa.Solve(p, 87, mb.MassMatrix(), mb.MassRightHandSide(), &mb.MassDiagonal(), "de masa");
    mb.SetPressures(p);
    mb.UpdateFacePressures();
    mb.ComputeFaceFlows();
    mb.AllocatePollutants();
    mb.SetPreviousConcentrations(0, std::vector<float>(87, 1e-6f));
    mb.InitJetConcentrations(0);
    mb.AssemblePollutantSystemJet(0, 900.0f);
    MismaSolucion(masa, 87, mb.PollutantMatrix(), mb.PollutantRightHandSide());
    EXPECT_EQ(masa.Factorisations(), 2);
}
