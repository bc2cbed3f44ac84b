// Modal finite-difference conduction: node grid, eigenvalues, steady and
// periodic responses against the analytic solutions of a slab, and the
// refusal of constructions that have no sound model.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <vector>

#include "Fatal.h"
#include "FiniteDifferences.h"
#include "FiniteDifferencesAlgebra.h"
#include "ServiciosMuro.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Dense concrete and gypsum plaster (design values of ISO 10456 / CIBSE
// Guide A): k W/mK, density kg/m³, cp J/kgK.
struct Material {
    float k, densidad, cp;
};
constexpr Material kHormigon{1.63f, 2300.0f, 1000.0f};
constexpr Material kYeso{0.3f, 1000.0f, 1000.0f};

struct Muro {
    std::vector<float> k, densidad, cp, espesor;
    void Capa(const Material& m, float d) {
        k.push_back(m.k);
        densidad.push_back(m.densidad);
        cp.push_back(m.cp);
        espesor.push_back(d);
    }
    int32_t Capas() const { return static_cast<int32_t>(k.size()); }
    float U() const {
        float r = 0;
        for (size_t i = 0; i < k.size(); ++i) r += espesor[i] / k[i];
        return 1.0f / r;
    }
};

FiniteDifferences Modelo(const Muro& m, float paso = 3600.0f, float T0 = 0.0f, const std::string& nombre = "") {
    return FiniteDifferences("THERMAL", "constant", m.Capas(), m.k.data(), m.densidad.data(), m.cp.data(),
                             m.espesor.data(), T0, paso, nombre);
}

}  // namespace

TEST(DiferenciasFinitas, NodosPorCapaSegunNumeroDeFourier) {
    struct Caso {
        float fo;
        int32_t nodos;
    };
    const Caso casos[] = {
        {5.0f, 3},    {1.0f, 3},     {0.999f, 6},  {0.6f, 6},  // 0.6f lies just above the double 0.6
        {0.5f, 7},    {0.4f, 7},     {0.3f, 10},   {0.15f, 11}, {0.1f, 14},  {0.06f, 15},  // 0.06f lies below 0.06
        {0.05f, 15},  {0.03f, 16},   {0.015f, 20}, {0.01f, 20},
        {0.001f, 42},  // ceil(4.54 * 0.001^-0.32) = ceil(41.4)
        {0.0001f, 87}, {0.00001f, 150}, {0.0f, 150},
    };
    for (const auto& c : casos) EXPECT_EQ(FiniteDifferences::NodesPerLayer(c.fo), c.nodos) << "Fo = " << c.fo;

    // 0.2 m of dense concrete with an hourly step: Fo = 1.63*3600/(2300*1000*0.04) = 0.0638.
    const float fo = FiniteDifferences::Fourier(kHormigon.k, kHormigon.densidad, kHormigon.cp, 0.2f, 3600.0f);
    EXPECT_NEAR(fo, 0.0638, 1e-4);
    Muro m;
    m.Capa(kHormigon, 0.2f);
    EXPECT_EQ(Modelo(m).NodeCount(), 14);
    // A second, fast layer adds its own nodes: 0.015 m of plaster has Fo = 4.8.
    m.Capa(kYeso, 0.015f);
    FiniteDifferences fd = Modelo(m);
    ASSERT_EQ(fd.NodeCount(), 17);

    // Node centres: half a width in, then one width apart within a layer,
    // across a layer boundary half of each width.
    std::vector<float> x(17);
    fd.NodePositions(x.data());
    const float w0 = 0.2f / 14, w1 = 0.015f / 3;
    EXPECT_NEAR(x[0], w0 / 2, 1e-7);
    EXPECT_NEAR(x[13], 0.2f - w0 / 2, 1e-6);
    EXPECT_NEAR(x[14], 0.2f + w1 / 2, 1e-6);
    EXPECT_NEAR(x[16], 0.215f - w1 / 2, 1e-6);
}

// A homogeneous slab between two imposed surface temperatures has the
// modes sin(n pi x / L) with eigenvalues -alpha (n pi / L)^2. The node grid
// is second-order accurate: mode n on N nodes comes out low in magnitude by
// (n pi / N)^2 / 12.
TEST(DiferenciasFinitas, AutovaloresDeLosaHomogenea) {
    struct Caso {
        float espesor, paso;
        int modos;
    };
    const Caso casos[] = {
        {0.3f, 10.0f, 5},    // 93 nodes
        {0.2f, 3600.0f, 3},  // 14 nodes, the grid of an hourly run
    };
    const double alfa = double(kHormigon.k) / (double(kHormigon.densidad) * kHormigon.cp);
    for (const auto& c : casos) {
        Muro m;
        m.Capa(kHormigon, c.espesor);
        FiniteDifferences fd = Modelo(m, c.paso);
        const int32_t n = fd.NodeCount();
        std::vector<float> lambda(static_cast<size_t>(n));
        int32_t cuenta = 0;
        fd.Eigenvalues(lambda.data(), &cuenta);
        ASSERT_EQ(cuenta, n);
        for (int32_t i = 0; i + 1 < n; ++i) EXPECT_LE(lambda[i], lambda[i + 1]);
        EXPECT_LT(lambda[n - 1], 0.0f);
        // The slowest mode's time constant, L² / (π² α).
        EXPECT_NEAR(fd.SlowestTimeConstant() * alfa * std::pow(kPi / c.espesor, 2), 1.0, 0.01);
        for (int modo = 1; modo <= c.modos; ++modo) {
            const double exacto = -alfa * std::pow(modo * kPi / c.espesor, 2);
            const double calculado = lambda[static_cast<size_t>(n - modo)];
            const double error = std::pow(modo * kPi / n, 2) / 12.0;
            EXPECT_NEAR(calculado / exacto, 1.0 - error, 0.1 * error + 1e-5)
                << "L = " << c.espesor << ", " << n << " nodos, modo " << modo;
        }
    }
}

// Held surface temperatures give the series conductance of the layers on
// both faces, and a wall at one uniform temperature stays there.
TEST(DiferenciasFinitas, RegimenPermanente) {
    Muro m;
    m.Capa(kHormigon, 0.2f);
    m.Capa(kYeso, 0.015f);
    const float U = m.U();
    EXPECT_NEAR(U, 5.79f, 0.01f);  // 1 / (0.2/1.63 + 0.015/0.3)

    FiniteDifferences fd = Modelo(m);
    EXPECT_NEAR(fd.SteadyConductance(), U, 1e-5 * U);
    float q1 = 0, q2 = 0;
    for (int s = 0; s < 2000; ++s) {
        q1 = fd.SelfCoefficient1() * 1.0f + fd.CrossCoefficient() * 0.0f + fd.HistoryTerm1();
        q2 = fd.CrossCoefficient() * 1.0f + fd.SelfCoefficient2() * 0.0f + fd.HistoryTerm2();
        fd.Step(1.0f, 0.0f);
    }
    EXPECT_NEAR(q1 / -U, 1.0, 1e-4);
    EXPECT_NEAR(q2 / U, 1.0, 1e-4);

    // Steady profile: linear within each layer, continuous flux.
    std::vector<float> T(static_cast<size_t>(fd.NodeCount())), x(T.size());
    fd.NodeValues(T.data());
    fd.NodePositions(x.data());
    EXPECT_NEAR(T[0], 1.0f - U * x[0] / kHormigon.k, 1e-4);

    FiniteDifferences uniforme = Modelo(m, 3600.0f, 20.0f);
    for (int s = 0; s < 50; ++s) {
        const float f1 = (uniforme.SelfCoefficient1() + uniforme.CrossCoefficient()) * 20.0f + uniforme.HistoryTerm1();
        const float f2 = (uniforme.CrossCoefficient() + uniforme.SelfCoefficient2()) * 20.0f + uniforme.HistoryTerm2();
        EXPECT_NEAR(f1, 0.0f, 2e-3f);
        EXPECT_NEAR(f2, 0.0f, 2e-3f);
        uniforme.Step(20.0f, 20.0f);
    }
    std::vector<float> Tu(static_cast<size_t>(uniforme.NodeCount()));
    uniforme.NodeValues(Tu.data());
    for (float t : Tu) EXPECT_NEAR(t, 20.0f, 1e-4f);
}

// Response to a unit triangular pulse of face 1: the first values are the
// flux coefficients, and the pulse (1 K during one step) moves U * 1 K * 1
// step of heat through each face in the end.
TEST(DiferenciasFinitas, RespuestasUnitarias) {
    Muro m;
    m.Capa(kYeso, 0.015f);
    m.Capa(kHormigon, 0.2f);
    FiniteDifferences fd = Modelo(m);
    const float a1 = fd.SelfCoefficient1(), c = fd.CrossCoefficient();
    const int pasos = 500;
    std::vector<float> pulso(pasos, 0.0f), cero(pasos, 0.0f), q1(pasos), q2(pasos);
    pulso[0] = 1.0f;
    fd.UnitResponses(q1.data(), q2.data(), pulso.data(), cero.data(), static_cast<float>(pasos));
    EXPECT_LT(a1, 0.0f);
    EXPECT_FLOAT_EQ(q1[0], a1);
    EXPECT_FLOAT_EQ(q2[0], c);
    double s1 = 0, s2 = 0;
    for (int i = 0; i < pasos; ++i) {
        s1 += q1[i];
        s2 += q2[i];
    }
    EXPECT_NEAR(s1 / -m.U(), 1.0, 1e-4);
    EXPECT_NEAR(s2 / m.U(), 1.0, 1e-4);
    // Heat that enters face 1 during the pulse comes back out of face 1
    // afterwards: the self response changes sign after the pulse.
    EXPECT_GT(q1[2], 0.0f);
}

// Daily sinusoidal surface temperature on face 1 of a slab, face 2 held at
// 0: the flux amplitudes and phases against the slab's harmonic transfer
// matrix (ISO 13786), gamma = (1 + i) / delta, delta = sqrt(2 alpha / omega):
// through face 2 k gamma / sinh(gamma L), into face 1 k gamma coth(gamma L).
TEST(DiferenciasFinitas, RespuestaPeriodicaDeLosa) {
    const float L = 0.2f;
    Muro m;
    m.Capa(kHormigon, L);
    FiniteDifferences fd = Modelo(m);
    const double omega = 2 * kPi / 86400.0;
    const double alfa = double(kHormigon.k) / (double(kHormigon.densidad) * kHormigon.cp);
    const std::complex<double> gamma = std::complex<double>(1.0, 1.0) / std::sqrt(2 * alfa / omega);
    const std::complex<double> salida = double(kHormigon.k) * gamma / std::sinh(gamma * double(L));
    const std::complex<double> entrada = double(kHormigon.k) * gamma * std::cosh(gamma * double(L)) / std::sinh(gamma * double(L));

    // Ten days to settle, then the Fourier coefficient of one day.
    std::complex<double> f1 = 0, f2 = 0;
    for (int h = 0; h < 24 * 11; ++h) {
        const float T1 = static_cast<float>(std::cos(omega * 3600.0 * h));
        const float q1 = fd.SelfCoefficient1() * T1 + fd.HistoryTerm1();
        const float q2 = fd.CrossCoefficient() * T1 + fd.HistoryTerm2();
        fd.Step(T1, 0.0f);
        if (h >= 240) {
            const std::complex<double> giro = std::exp(std::complex<double>(0.0, -omega * 3600.0 * h)) / 12.0;
            f1 += double(q1) * giro;
            f2 += double(q2) * giro;
        }
    }
    // Out of the wall through face 2 is the heat that crosses it; into the
    // wall through face 1 is minus the face-1 flux. The model sees the
    // cosine as hourly samples joined by straight lines, whose corners the
    // surface flux feels: about 2 % more amplitude at face 1.
    EXPECT_NEAR(std::abs(f2) / std::abs(salida), 1.0, 0.02);
    EXPECT_NEAR(std::abs(-f1) / std::abs(entrada), 1.0, 0.03);
    const double horasPorRadian = 24.0 / (2 * kPi);
    EXPECT_NEAR(std::arg(f2 / salida) * horasPorRadian, 0.0, 0.15);
    EXPECT_NEAR(std::arg(-f1 / entrada) * horasPorRadian, 0.0, 0.15);
}

TEST(DiferenciasFinitas, ConstruccionesSinModeloSonFatales) {
    const std::string figi2 =
        "Error en Definici\xF3n Constructiva: Error en FIGI2. Puede que T(I,1)*T(I-1,3) sea negativo,o bien "
        "T(I,1)*T(I-1,3) es cero con alguno de los factores no negativo. Elemento: \"MURO-1\"";
    struct Caso {
        const char* que;
        Material segunda;
        float espesor;
        std::string mensaje;  // empty: no error
    };
    const Caso casos[] = {
        {"capacidad negativa junto a una positiva", {1.0f, -1000.0f, 1000.0f}, 0.05f, figi2},
        {"conductividad nula: capas desacopladas", {0.0f, 1000.0f, 1000.0f}, 0.05f, ""},
        {"sin capacidad", {1.0f, 0.0f, 1000.0f}, 0.05f,
         "Error en Definici\xF3n Constructiva: capacidad t\xE9rmica nula en la capa 2. Elemento: \"MURO-1\""},
        {"sin espesor", {1.0f, 1000.0f, 1000.0f}, 0.0f,
         "Error en Definici\xF3n Constructiva: espesor no v\xE1lido en la capa 2. Elemento: \"MURO-1\""},
        {"no es un numero", {NAN, 1000.0f, 1000.0f}, 0.05f,
         "Error en Definici\xF3n Constructiva: propiedades no v\xE1lidas en la capa 2. Elemento: \"MURO-1\""},
    };
    for (const auto& c : casos) {
        Muro m;
        m.Capa(kHormigon, 0.1f);
        m.Capa(c.segunda, c.espesor);
        m.Capa(kYeso, 0.015f);
        const std::string mensaje = MensajeFatal([&] { Modelo(m, 3600.0f, 0.0f, "\"MURO-1\""); });
        EXPECT_EQ(mensaje, c.mensaje.empty() ? "<sin error>" : c.mensaje) << c.que;
    }

    // With a layer that conducts nothing, face 2 never hears of face 1.
    Muro aislado;
    aislado.Capa(kHormigon, 0.1f);
    aislado.Capa({0.0f, 1000.0f, 1000.0f}, 0.05f);
    aislado.Capa(kYeso, 0.015f);
    FiniteDifferences fd = Modelo(aislado);
    for (int s = 0; s < 100; ++s) fd.Step(1.0f, 0.0f);
    EXPECT_NEAR(fd.CrossCoefficient(), 0.0f, 1e-6f);
    EXPECT_NEAR(fd.HistoryTerm2(), 0.0f, 1e-6f);
}

// The library calls refuse what would make Meschach stop the process.
TEST(DiferenciasFinitas, AlgebraRechazaMatricesSingulares) {
    std::vector<double> singular = {1, 2, 3, 2, 4, 6, 1, 0, 1};
    const std::vector<double> original = singular;
    EXPECT_FALSE(algebra_modal::InvertirLU(3, singular));
    EXPECT_EQ(singular, original);

    std::vector<double> cero(4, 0.0);
    EXPECT_FALSE(algebra_modal::InvertirLU(2, cero));

    // A matrix whose first column needs a row exchange.
    std::vector<double> a = {0, 1, 2, 1, 0, 3, 4, -3, 8};
    const std::vector<double> copia = a;
    ASSERT_TRUE(algebra_modal::InvertirLU(3, a));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += copia[static_cast<size_t>(i * 3 + k)] * a[static_cast<size_t>(k * 3 + j)];
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
        }

    std::vector<double> d = {2, NAN, 2}, e = {0, 1, 1}, valores, vectores;
    EXPECT_FALSE(algebra_modal::AutovaloresTridiagonal(3, d, e, valores, vectores));
    d = {2, 2, 2};
    ASSERT_TRUE(algebra_modal::AutovaloresTridiagonal(3, d, e, valores, vectores));
    std::sort(valores.begin(), valores.end());
    // Eigenvalues of tridiag(1, 2, 1): 2 + 2 cos(k pi / 4).
    EXPECT_NEAR(valores[0], 2 - std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(valores[1], 2.0, 1e-12);
    EXPECT_NEAR(valores[2], 2 + std::sqrt(2.0), 1e-12);
}

namespace {

// Two models of one wall stepped side by side over a year, faces that swing
// by the day and the year against a room at 20 °C: each hour's flux of
// either face is the same within 1e-4 of the largest. Both take a steady
// profile between `t1Estable` and `t2Estable` at hour `estable` and a reset to 12 °C at
// hour 6000 alike.
void UnAnoAlLado(FiniteDifferences& a, FiniteDifferences& b, int32_t estable, float t1Estable, float t2Estable) {
    const FiniteDifferences* f[2] = {&a, &b};
    double peor = 0.0, escala = 0.0;
    for (int32_t h = 0; h < 8760; ++h) {
        if (h == estable) {
            a.SteadyState(t1Estable, t2Estable);
            b.SteadyState(t1Estable, t2Estable);
        }
        if (h == 6000) {
            a.Reset(12.0f);
            b.Reset(12.0f);
        }
        const float t1 = static_cast<float>(10.0 + 8.0 * std::cos(2.0 * kPi * h / 24.0) +
                                            5.0 * std::cos(2.0 * kPi * h / 8760.0));
        const float t2 = 20.0f;
        for (int cara = 0; cara < 2; ++cara) {
            double q[2];
            for (int k = 0; k < 2; ++k)
                q[k] = cara == 0 ? double(f[k]->SelfCoefficient1()) * t1 + double(f[k]->CrossCoefficient()) * t2 +
                                       f[k]->HistoryTerm1()
                                 : double(f[k]->CrossCoefficient()) * t1 + double(f[k]->SelfCoefficient2()) * t2 +
                                       f[k]->HistoryTerm2();
            peor = std::max(peor, std::fabs(q[0] - q[1]));
            escala = std::max(escala, std::fabs(q[0]));
        }
        a.Step(t1, t2);
        b.Step(t1, t2);
    }
    EXPECT_LT(peor, 1e-4 * escala) << peor << " W/m² of " << escala;
}

}  // namespace

// Stepped in its modes a model takes the same exact steps as on its nodes:
// an ordinary wall and a slow one (12 m of concrete, 150 nodes) under a
// year of faces that swing by the day and the year give the same fluxes and
// the same node profile to the rounding of single precision, and a profile
// written on the way (a steady start, a reset) is where the next steps start
// from in both.
TEST(DiferenciasFinitas, PasosEnModosComoEnNodos) {
    Muro ordinario, lento;
    ordinario.Capa(kHormigon, 0.2f);
    ordinario.Capa(kYeso, 0.015f);
    lento.Capa(kHormigon, 12.0f);
    for (const Muro* m : {&ordinario, &lento}) {
        SCOPED_TRACE(m == &lento ? "lento" : "ordinario");
        FiniteDifferences nodos = Modelo(*m, 3600.0f, 20.0f);
        FiniteDifferences modos(nodos, "modos");
        modos.AvanzarEnModos();
        // A steady start a third into the year and a reset two thirds in.
        UnAnoAlLado(nodos, modos, 3000, 5.0f, 25.0f);
        std::vector<float> a(static_cast<size_t>(nodos.NodeCount())), b(a.size());
        nodos.NodeValues(a.data());
        modos.NodeValues(b.data());
        // The node steps round each of their N products to single
        // precision: some 1e-6 K a step, gathered over thousands of steps.
        for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 5e-3) << i;
    }
}

// The two-row QL iteration gives the eigenvalues and the end components of
// the full decomposition: on a graded chain (a thin stiff layer beside a
// slow one) and on a uniform one of 300 nodes, each eigenvalue to 1e-9 of
// the largest and each end component, up to the vector's sign, to 1e-7.
TEST(DiferenciasFinitas, ExtremosComoLaDescomposicionEntera) {
    for (int n : {40, 300}) {
        SCOPED_TRACE(n);
        std::vector<double> d(static_cast<size_t>(n)), e(static_cast<size_t>(n), 0.0);
        for (int i = 0; i < n; ++i) {
            const double g = n == 40 && i < 5 ? 1e4 : 1.0;
            d[static_cast<size_t>(i)] = -2.0 * g;
            if (i > 0) e[static_cast<size_t>(i)] = n == 40 && i < 5 ? 1e4 : 1.0;
        }
        std::vector<double> valores, vectores, valores2, primera, ultima;
        ASSERT_TRUE(algebra_modal::AutovaloresTridiagonal(n, d, e, valores, vectores));
        ASSERT_TRUE(algebra_modal::ExtremosTridiagonal(n, d, e, valores2, primera, ultima));
        const size_t un = static_cast<size_t>(n);
        double mayor = 0.0;
        for (double v : valores) mayor = std::max(mayor, std::fabs(v));
        std::vector<size_t> a(un), b(un);
        for (size_t m = 0; m < un; ++m) a[m] = b[m] = m;
        std::sort(a.begin(), a.end(), [&](size_t i, size_t j) { return valores[i] < valores[j]; });
        std::sort(b.begin(), b.end(), [&](size_t i, size_t j) { return valores2[i] < valores2[j]; });
        for (size_t m = 0; m < un; ++m) {
            EXPECT_NEAR(valores[a[m]], valores2[b[m]], 1e-9 * mayor) << m;
            const double q0 = vectores[a[m]], qN = vectores[(un - 1) * un + a[m]];
            const double signo = q0 * primera[b[m]] + qN * ultima[b[m]] < 0.0 ? -1.0 : 1.0;
            EXPECT_NEAR(q0, signo * primera[b[m]], 1e-7) << m;
            EXPECT_NEAR(qN, signo * ultima[b[m]], 1e-7) << m;
        }
    }
}

// A model decomposed at its ends and stepped in its modes from the start
// takes the steps of the whole model stepped in its modes: four 12 m layers
// of brick (600 nodes) started at a steady profile, under faces that swing
// by the day and the year, give the same fluxes to the rounding of single
// precision, and a steady start or a reset on the way is taken alike. (The
// whole model reaches a written profile through its nodes in single
// precision, some 3e-5 W/m² off at the steady start; that is within the
// bound.)
TEST(DiferenciasFinitas, ExtremosPasanComoElModeloEntero) {
    const Material ladrillo{0.991f, 2170.0f, 1000.0f};
    Muro m;
    for (int c = 0; c < 4; ++c) m.Capa(ladrillo, 12.0f);
    FiniteDifferences entero = Modelo(m, 3600.0f, 20.0f);
    entero.AvanzarEnModos();
    FiniteDifferences extremos("THERMAL", "constant", m.Capas(), m.k.data(), m.densidad.data(), m.cp.data(),
                               m.espesor.data(), 20.0f, 3600.0f, "", FiniteDifferences::Forma::EnModos);
    ASSERT_EQ(extremos.NodeCount(), entero.NodeCount());
    EXPECT_EQ(FiniteDifferences::CountNodes(m.Capas(), m.k.data(), m.densidad.data(), m.cp.data(),
                                            m.espesor.data(), 3600.0f),
              entero.NodeCount());
    EXPECT_NEAR(extremos.SelfCoefficient1(), entero.SelfCoefficient1(), 1e-5 * std::fabs(entero.SelfCoefficient1()));
    EXPECT_NEAR(extremos.CrossCoefficient(), entero.CrossCoefficient(), 1e-6);
    UnAnoAlLado(entero, extremos, 0, 10.0f, 20.0f);
}

// A slow wall's pulse response kept for the zones' preparation: asked
// again, or asked longer (a year, then two), it is the very response
// computed afresh, to the last bit, each hour stepped once; other
// absorptances or films on any hour are computed on their own.
TEST(DiferenciasFinitas, PulsosModalesGuardadosComoCalculados) {
    const Material ladrillo{0.991f, 2170.0f, 1000.0f};
    Muro m;
    for (int c = 0; c < 4; ++c) m.Capa(ladrillo, 12.0f);
    const FiniteDifferences modelo("THERMAL", "constant", m.Capas(), m.k.data(), m.densidad.data(), m.cp.data(),
                                   m.espesor.data(), 0.0f, 3600.0f, "", FiniteDifferences::Forma::EnModos);
    const std::vector<uint64_t> clave = {7, 11};
    const int32_t anio = 8760, dos = 2 * anio;
    const size_t n = static_cast<size_t>(dos);
    std::vector<float> hc1(n, 2.5f), hr1(n, 5.0f), hc2(n, 20.0f), hr2(n, 5.0f);
    struct Salida {
        std::vector<float> q1, q2, t1, t2;
        explicit Salida(size_t h) : q1(h), q2(h), t1(h), t2(h) {}
    };
    auto pulso = [&](int32_t horas, float a1, const std::vector<float>& h1, Salida& s) {
        servicios_muro::RespuestaPulsoModal(modelo, clave, horas, 1.0f / a1, 0.0f, a1, 0.6f, h1.data(), hr1.data(),
                                            hc2.data(), hr2.data(), 6, 6, "muro", s.q1.data(), s.q2.data(),
                                            s.t1.data(), s.t2.data());
    };
    Salida fresca(n);
    pulso(dos, 0.7f, hc1, fresca);
    EXPECT_NE(fresca.q1[1], 0.0f);
    EXPECT_NE(fresca.q2[n - 1], 0.0f);  // the slow wall still answers after two years

    servicios_muro::PulsosModales ambito;
    Salida corta(n), larga(n), otra(n), pelicula(n);
    pulso(anio, 0.7f, hc1, corta);
    pulso(dos, 0.7f, hc1, larga);
    EXPECT_EQ(ambito.HorasCalculadas(), dos);
    EXPECT_EQ(ambito.HorasGuardadas(), anio);
    for (size_t h = 0; h < n; ++h) {
        if (h < static_cast<size_t>(anio)) {
            ASSERT_EQ(corta.q1[h], fresca.q1[h]) << h;
        }
        ASSERT_EQ(larga.q1[h], fresca.q1[h]) << h;
        ASSERT_EQ(larga.q2[h], fresca.q2[h]) << h;
        ASSERT_EQ(larga.t1[h], fresca.t1[h]) << h;
        ASSERT_EQ(larga.t2[h], fresca.t2[h]) << h;
    }
    pulso(anio, 0.7f, hc1, corta);
    EXPECT_EQ(ambito.HorasGuardadas(), 2 * anio);

    pulso(dos, 0.5f, hc1, otra);
    std::vector<float> cambiada = hc1;
    cambiada[anio + 5] = 3.0f;
    pulso(dos, 0.7f, cambiada, pelicula);
    EXPECT_EQ(ambito.HorasCalculadas(), 3 * dos);
    EXPECT_EQ(pelicula.q1[anio], fresca.q1[anio]);
    EXPECT_NE(pelicula.q1[anio + 5], fresca.q1[anio + 5]);

    // The bound counts the model's state kept with a response, not its
    // series alone: room for a year's eight series and the key, but not for
    // the model besides, keeps nothing.
    {
        const size_t serie = 8 * static_cast<size_t>(anio) * sizeof(float) + (clave.size() + 4) * sizeof(uint64_t);
        ASSERT_GT(modelo.Bytes(), size_t{1000});
        servicios_muro::PulsosModales estrecho(serie + 1000);
        pulso(anio, 0.7f, hc1, corta);
        pulso(anio, 0.7f, hc1, corta);
        EXPECT_EQ(estrecho.HorasGuardadas(), 0);
        EXPECT_EQ(estrecho.HorasCalculadas(), 2 * anio);
    }
}

// A modal wall's whole-run response is kept under its key and inputs: the
// same inputs to the last bit are answered from it, any other input, a
// missing one or another key is computed.
TEST(DiferenciasFinitas, RespuestaModalGuardadaSoloConLasMismasEntradas) {
    const int32_t n = 48;
    std::vector<float> a(static_cast<size_t>(n), 1.0f), b(static_cast<size_t>(n), 2.0f), q1(a.size()), q2(a.size());
    int calculos = 0;
    auto calcular = [&](float* x, float* y) {
        ++calculos;
        for (int32_t i = 0; i < n; ++i) {
            x[i] = a[static_cast<size_t>(i)] + b[static_cast<size_t>(i)] * static_cast<float>(calculos);
            y[i] = -x[i];
        }
    };
    servicios_muro::PulsosModales ambito;
    const std::vector<uint64_t> clave = {3}, otra = {4};
    servicios_muro::RespuestaModalGuardada(clave, {a.data(), b.data()}, n, calcular, q1.data(), q2.data());
    const float primera = q1[5];
    servicios_muro::RespuestaModalGuardada(clave, {a.data(), b.data()}, n, calcular, q1.data(), q2.data());
    EXPECT_EQ(calculos, 1);
    EXPECT_EQ(q1[5], primera);
    EXPECT_EQ(q2[5], -primera);
    EXPECT_EQ(ambito.HorasGuardadas(), n);
    std::vector<float> b2 = b;
    b2[static_cast<size_t>(n - 1)] = std::nextafter(2.0f, 3.0f);
    servicios_muro::RespuestaModalGuardada(clave, {a.data(), b2.data()}, n, calcular, q1.data(), q2.data());
    servicios_muro::RespuestaModalGuardada(clave, {a.data(), nullptr}, n, calcular, q1.data(), q2.data());
    servicios_muro::RespuestaModalGuardada(otra, {a.data(), b.data()}, n, calcular, q1.data(), q2.data());
    EXPECT_EQ(calculos, 4);
    EXPECT_NE(q1[5], primera);
}
