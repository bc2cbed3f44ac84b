// Conduction transfer functions: hourly two-face conduction, the periodic
// warm-up, the fits with their sum rules and fall-backs, and the transfer
// functions of real walls against their steady conductance and a published
// example.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <utility>
#include <vector>

#include "ArranqueAnual.h"
#include "CtfMuroPrueba.h"
#include "Fatal.h"
#include "FuncTran.h"
#include "ValoresPorDefecto.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Test walls, outside first: thickness m, k W/mK, density kg/m³, cp J/kgK,
// resistance m²K/W. Design values of ISO 10456 and CIBSE Guide A.
// Light: plywood sheathing, mineral wool, gypsum plasterboard.
const std::vector<CapaPrueba> kMuroLigero = {
    {0.012f, 0.13f, 500, 1600, 0}, {0.10f, 0.04f, 30, 1030, 0}, {0.0125f, 0.25f, 900, 1000, 0}};
// Medium: cement render, hollow clay brick, expanded polystyrene, gypsum plaster.
const std::vector<CapaPrueba> kMuroMedio = {{0.015f, 1.0f, 1800, 1000, 0},
                                             {0.12f, 0.44f, 1000, 1000, 0},
                                             {0.04f, 0.035f, 20, 1450, 0},
                                             {0.015f, 0.57f, 1300, 1000, 0}};
// Heavy: dense concrete with an inner plaster coat.
const std::vector<CapaPrueba> kMuroPesado = {{0.25f, 1.63f, 2300, 1000, 0}, {0.015f, 0.3f, 1000, 1000, 0}};
// Very heavy: a concrete sandwich and a thick stone wall, whose slow modes
// make sum Q small beside the first terms of the series.
const std::vector<CapaPrueba> kMuroSandwich = {
    {0.3f, 1.63f, 2300, 1000, 0}, {0.1f, 0.035f, 20, 1450, 0}, {0.3f, 1.63f, 2300, 1000, 0}};
const std::vector<CapaPrueba> kMuroPiedra = {{0.6f, 2.3f, 2600, 1000, 0}};
// Wall IV of Wang & Chen, Building and Environment 38 (2003) 45-61: 105 mm
// brick (k 0.84, 1700 kg/m³, 800 J/kgK), air gap of 0.18 m²K/W, 100 mm heavy
// concrete (k 1.63, 2300 kg/m³, 1000 J/kgK). With films of 0.06 outside and
// 0.12 inside, U = 1/0.54635 = 1.83033 W/m²K as published.
const std::vector<CapaPrueba> kMuroWangChenIV = {
    {0.105f, 0.84f, 1700, 800, 0}, {0, 0, 0, 0, 0.18f}, {0.10f, 1.63f, 2300, 1000, 0}};

// One hourly conduction run with constant films and given air temperatures
// (radiant = air) and solar on face 1.
struct Conduccion {
    std::vector<float> q1, q2, T1, T2;
};

Conduccion Conducir(int n, const float* X, const float* Y, const float* Z, const float* Q, int N, float hc1,
                    float hr1, float hc2, float hr2, const std::vector<float>& Ta1, const std::vector<float>& Ta2,
                    uint8_t periodica, const std::vector<float>& S1 = {}, float absortancia1 = 0.6f,
                    const std::vector<float>& Tr1 = {}) {
    const size_t u = static_cast<size_t>(N);
    std::vector<float> c1(u, hc1), r1(u, hr1), c2(u, hc2), r2(u, hr2), cero(u, 0.0f);
    const std::vector<float>& solar = S1.empty() ? cero : S1;
    const std::vector<float>& radiante = Tr1.empty() ? Ta1 : Tr1;
    FuncTran ft(N, 6, 24);
    ft.PonerCoeficientes(n, X, Y, Z, Q);
    ft.PonerAbsortanciasConstantes(absortancia1, 0.6f);
    ft.PonerPeliculas(c1.data(), r1.data(), c2.data(), r2.data());
    ft.PonerExcitaciones(N, solar.data(), cero.data(), Ta1.data(), radiante.data(), cero.data(), cero.data(),
                         Ta2.data(), Ta2.data());
    ft.Calcular(periodica);
    Conduccion r{std::vector<float>(u), std::vector<float>(u), std::vector<float>(u), std::vector<float>(u)};
    ft.ResultadoCara1(r.q1.data());
    ft.ResultadoCara2(r.q2.data());
    ft.Resultado3(r.T1.data());
    ft.Resultado4(r.T2.data());
    return r;
}

Conduccion Conducir(const CtfPrueba& c, int N, float hc1, float hr1, float hc2, float hr2,
                    const std::vector<float>& Ta1, const std::vector<float>& Ta2, uint8_t periodica) {
    return Conducir(c.n, c.X.data(), c.Y.data(), c.Z.data(), c.Q.data(), N, hc1, hr1, hc2, hr2, Ta1, Ta2, periodica);
}

// A daily excitation repeated for `dias` days.
std::vector<float> Diaria(int dias, float media, float amplitud, float fase = 0.0f) {
    std::vector<float> v(static_cast<size_t>(24 * dias));
    for (size_t h = 0; h < v.size(); ++h)
        v[h] = media + amplitud * static_cast<float>(std::cos(2 * kPi * (double(h % 24) - fase) / 24.0));
    return v;
}

}  // namespace

// A wall of transmittance U alone: no history, so every hour is the steady
// series circuit film - wall - film between the two sol-air temperatures.
TEST(FuncTranConduccion, UnSoloTerminoEsElCircuitoEnSerie) {
    const float U = 2.0f;
    const float X[] = {-U}, Y[] = {U}, Z[] = {-U}, Q[] = {1.0f};
    struct Caso {
        float hc1, hr1, Ta1, Tr1, S1, hc2, hr2, Ta2;
    };
    const Caso casos[] = {
        {20, 5, 0, 0, 0, 3, 5, 20},       // plain winter wall
        {20, 5, 30, 30, 500, 2.5, 5, 25},  // sunlit: sol-air = 30 + 0.6*500/25
        {3, 5, 20, 28, 0, 3, 5, 20},       // radiant and air temperatures weighted by their films
    };
    for (const auto& c : casos) {
        const int N = 30;
        const Conduccion r = Conducir(1, X, Y, Z, Q, N, c.hc1, c.hr1, c.hc2, c.hr2,
                                      std::vector<float>(N, c.Ta1), std::vector<float>(N, c.Ta2), 0,
                                      std::vector<float>(N, c.S1), 0.6f, std::vector<float>(N, c.Tr1));
        const double h1 = c.hc1 + c.hr1, h2 = c.hc2 + c.hr2;
        const double solAire1 = (c.hc1 * c.Ta1 + c.hr1 * c.Tr1) / h1 + 0.6 * c.S1 / h1;
        const double Utotal = 1.0 / (1.0 / h1 + 1.0 / U + 1.0 / h2);
        const double q1 = Utotal * (c.Ta2 - solAire1);  // heat out of face 1 into side 1
        for (int h : {0, N - 1}) {
            EXPECT_NEAR(r.q1[h], q1, 1e-4 * std::fabs(q1) + 1e-5);
            EXPECT_NEAR(r.q2[h], -q1, 1e-4 * std::fabs(q1) + 1e-5);
            EXPECT_NEAR(r.T1[h], solAire1 + q1 / h1, 1e-4);
            EXPECT_NEAR(r.T2[h], c.Ta2 - q1 / h2, 1e-4);
        }
    }
}

// A face whose films add up to 0.001 W/m²K or less sees its air temperature:
// neither the sun nor the radiant temperature reaches it.
TEST(FuncTranConduccion, SinPeliculaLaCaraVeElAire) {
    const CtfPrueba c = CalcularCtf(kMuroMedio);
    const int N = 48;
    const std::vector<float> Ta1 = Diaria(2, 5, 3), Ta2(N, 20.0f), sol = Diaria(2, 300, 300, 13);
    const std::vector<float> radiante(N, 40.0f);
    // h1 split evenly between the convective and the radiative film.
    auto correr = [&](float h1, const std::vector<float>& S1, const std::vector<float>& Tr1) {
        return Conducir(c.n, c.X.data(), c.Y.data(), c.Z.data(), c.Q.data(), N, h1 / 2, h1 / 2, 2.5f, 5.0f, Ta1, Ta2,
                        0, S1, 0.6f, Tr1);
    };
    const Conduccion sinPelicula = correr(0.001f, sol, radiante);
    const Conduccion soloAire = correr(0.001f, {}, Ta1);
    const Conduccion conPelicula = correr(0.0011f, sol, radiante);
    for (int h = 0; h < N; ++h) {
        EXPECT_FLOAT_EQ(sinPelicula.q2[h], soloAire.q2[h]);
        EXPECT_FLOAT_EQ(sinPelicula.T1[h], soloAire.T1[h]);
    }
    // Just above the limit the sun counts again (0.6 * 600 W/m² at noon).
    EXPECT_GT(std::fabs(conPelicula.T1[13] - soloAire.T1[13]), 1.0f);
}

// After a step of the outdoor air the flux settles at U * dT with U from
// air to air, on both faces; the surface temperatures at the film drops.
TEST(FuncTranConduccion, EscalonConvergeAUPorDeltaT) {
    const float hc1 = 20, hr1 = 5, hc2 = 2.5f, hr2 = 5.2f, dT = 10.0f;  // outdoor 25, indoor 7.7 W/m²K
    for (const auto* muro : {&kMuroLigero, &kMuroMedio, &kMuroPesado, &kMuroWangChenIV}) {
        const CtfPrueba c = CalcularCtf(*muro);
        const int N = 500;
        const Conduccion r = Conducir(c, N, hc1, hr1, hc2, hr2, std::vector<float>(N, dT), std::vector<float>(N, 0.0f), 0);
        const double U = 1.0 / (1.0 / (hc1 + hr1) + 1.0 / c.U + 1.0 / (hc2 + hr2));
        EXPECT_NEAR(r.q2[N - 1] / (U * dT), 1.0, 1e-4) << "U = " << c.U;
        EXPECT_NEAR(r.q1[N - 1] / (-U * dT), 1.0, 1e-4) << "U = " << c.U;
        EXPECT_NEAR(r.T2[N - 1], U * dT / (hc2 + hr2), 1e-3);
        // The wall starts from rest: the first hour has barely moved indoors.
        EXPECT_LT(r.q2[0], 0.5 * U * dT);
    }
}

// The periodic start steps the run's own last hours before its first: a run
// of days alike, of two days or of one, is the run from rest of that day over
// the warm-up and the run.
TEST(FuncTranConduccion, ArranquePeriodico) {
    const CtfPrueba c = CalcularCtf(kMuroPesado);
    const float hc1 = 20, hr1 = 5, hc2 = 2.5f, hr2 = 5.2f;
    const int previas = arranque_anual::kHorasMinimas, dias = previas / 24 + 2;
    const Conduccion larga =
        Conducir(c, 24 * dias, hc1, hr1, hc2, hr2, Diaria(dias, 10, 8), Diaria(dias, 20, 0), 0);
    const Conduccion periodica = Conducir(c, 48, hc1, hr1, hc2, hr2, Diaria(2, 10, 8), Diaria(2, 20, 0), 1);
    const Conduccion unDia = Conducir(c, 24, hc1, hr1, hc2, hr2, Diaria(1, 10, 8), Diaria(1, 20, 0), 1);
    for (int h = 0; h < 48; ++h) {
        const size_t u = static_cast<size_t>(previas + h);
        EXPECT_NEAR(periodica.q1[h], larga.q1[u], 1e-4) << h;
        EXPECT_NEAR(periodica.q2[h], larga.q2[u], 1e-4) << h;
        EXPECT_NEAR(periodica.T2[h], larga.T2[u], 1e-5) << h;
        if (h < 24) {
            EXPECT_NEAR(unDia.q2[h], larga.q2[u], 1e-4) << h;
        }
    }
    // A week from rest has not yet forgotten the heavy wall's start.
    const Conduccion siete = Conducir(c, 24 * 7, hc1, hr1, hc2, hr2, Diaria(7, 10, 8), Diaria(7, 20, 0), 0);
    EXPECT_GT(std::fabs(siete.q1[120] - periodica.q1[0]), 1e-4);
}

TEST(FuncTranConduccion, SinExcitacionesNoCalculaYLosErroresSonFatales) {
    const float X[] = {-2.0f}, Y[] = {2.0f}, Z[] = {-2.0f}, Q[] = {1.0f};
    FuncTran ft(10, 6, 24, "\"MURO-U\"");
    ft.PonerCoeficientes(1, X, Y, Z, Q);
    ft.Calcular(1);
    std::vector<float> q(10, -1.0f);
    ft.ResultadoCara1(q.data());  // no excitations given: no hours computed
    EXPECT_EQ(q, std::vector<float>(10, -1.0f));

    std::vector<float> cero(11, 0.0f), aire(11, 20.0f);
    EXPECT_NE(MensajeFatal([&] {
                  ft.PonerExcitaciones(11, cero.data(), cero.data(), aire.data(), aire.data(), cero.data(),
                                       cero.data(), aire.data(), aire.data());
              }),
              "<sin error>");

    // A pure resistance between two faces without films: the surface
    // temperatures are undetermined.
    ft.PonerPeliculas(cero.data(), cero.data(), cero.data(), cero.data());
    ft.PonerExcitaciones(10, cero.data(), cero.data(), aire.data(), aire.data(), cero.data(), cero.data(),
                         aire.data(), aire.data());
    EXPECT_EQ(MensajeFatal([&] { ft.Calcular(0); }),
              "Balance superficial singular en la funci\xF3n de transferencia, hora 0. Elemento: \"MURO-U\"");
}

// The fitted transfer functions of light, medium and heavy walls reproduce
// the wall's conductance: sum X / sum Q = -C, sum Y / sum Q = C,
// sum Z / sum Q = -C, on the single-precision series as stored (X and Z
// with every term after the first of turned sign). For the heaviest walls
// the rounding of the series to float alone would move these sums by up to
// 2 %.
TEST(FuncTranAjuste, MurosReproducenSuConductancia) {
    struct Caso {
        const char* nombre;
        const std::vector<CapaPrueba>* capas;
    };
    const Caso casos[] = {{"ligero", &kMuroLigero},
                          {"medio", &kMuroMedio},
                          {"pesado", &kMuroPesado},
                          {"sandwich de hormigon", &kMuroSandwich},
                          {"piedra de 60 cm", &kMuroPiedra},
                          {"Wang-Chen IV", &kMuroWangChenIV}};
    for (const auto& c : casos) {
        const CtfPrueba ctf = CalcularCtf(*c.capas);
        const double sumaQ = Suma(ctf.Q);
        EXPECT_FLOAT_EQ(ctf.Q[0], 1.0f) << c.nombre;
        EXPECT_NEAR(SumaAlternante(ctf.X) / sumaQ / -ctf.U, 1.0, 1e-5) << c.nombre;
        EXPECT_NEAR(Suma(ctf.Y) / sumaQ / ctf.U, 1.0, 1e-5) << c.nombre;
        EXPECT_NEAR(SumaAlternante(ctf.Z) / sumaQ / -ctf.U, 1.0, 1e-5) << c.nombre;
        // Ratios are exp(lambda dt) of the slowest modes, decreasing.
        ASSERT_FALSE(ctf.razones.empty()) << c.nombre;
        EXPECT_NEAR(ctf.razones[0], std::exp(ctf.autovalores.back() * 3600.0f), 1e-6) << c.nombre;
        for (size_t j = 1; j < ctf.razones.size(); ++j) EXPECT_LT(ctf.razones[j], ctf.razones[j - 1]);
    }
}

// Wall IV of Wang & Chen (2003): published cross CTF, hourly, air to air,
// b = 0.000178 0.013915 0.043475 0.018078 0.001052 0.000006,
// d = 1 -1.619841 0.724516 -0.064305 0.001542 -0.000006.
// Our CTF, from the wall's layers and run with the same films, must give the
// same heat flow into the room after a step and over a periodic day.
TEST(FuncTranAjuste, MuroIVDeWangChen) {
    const float b[] = {0.000178f, 0.013915f, 0.043475f, 0.018078f, 0.001052f, 0.000006f};
    const float d[] = {1.0f, -1.619841f, 0.724516f, -0.064305f, 0.001542f, -0.000006f};
    const CtfPrueba ctf = CalcularCtf(kMuroWangChenIV);
    const float ho = 1.0f / 0.06f, hi = 1.0f / 0.12f;
    const double U = 1.83033;
    EXPECT_NEAR(1.0 / (0.06 + 1.0 / ctf.U + 0.12), U, 1e-4);
    double sb = 0, sd = 0;
    for (int k = 0; k < 6; ++k) {
        sb += b[k];
        sd += d[k];
    }
    EXPECT_NEAR(sb / sd, U, 2e-4);

    // Step of the outdoor air of 1 K at hour 0.
    const int N = 120;
    const std::vector<float> uno(N, 1.0f), cero(N, 0.0f);
    const Conduccion r = Conducir(ctf, N, ho, 0.0f, hi, 0.0f, uno, cero, 0);
    std::vector<float> publicada(N);
    FuncTran::RespuestaPeriodica(6, b, 6, d, N, uno.data(), publicada.data(), 0);
    double mayor = 0;
    for (int h = 0; h < N; ++h) mayor = std::fmax(mayor, std::fabs(r.q2[h] - publicada[h]));
    EXPECT_LT(mayor / U, 0.02);  // within 2 % of the final value at every hour
    EXPECT_NEAR(r.q2[N - 1] / U, 1.0, 1e-4);
    // Response time: the hour (interpolated) at which 63.2 % of U is reached.
    auto t63 = [&](const std::vector<float>& q) {
        for (int h = 1; h < N; ++h)
            if (q[h] >= 0.632 * U) return h - 1 + (0.632 * U - q[h - 1]) / (q[h] - q[h - 1]);
        return double(N);
    };
    EXPECT_NEAR(t63(r.q2) / t63(publicada), 1.0, 0.03) << t63(r.q2) << " h against " << t63(publicada) << " h";

    // Daily cosine of the outdoor air, periodic: amplitude and hour of the
    // indoor peak.
    const std::vector<float> coseno = Diaria(2, 0, 1);
    const Conduccion p = Conducir(ctf, 48, ho, 0.0f, hi, 0.0f, coseno, std::vector<float>(48, 0.0f), 1);
    std::vector<float> pub(48);
    FuncTran::RespuestaPeriodica(6, b, 6, d, 48, coseno.data(), pub.data(), 1);
    auto amplitudYFase = [](const float* q, double& amplitud, double& fase) {
        std::complex<double> f = 0;
        for (int h = 0; h < 24; ++h) f += double(q[h]) * std::exp(std::complex<double>(0, -2 * kPi * h / 24)) / 12.0;
        amplitud = std::abs(f);
        fase = -std::arg(f) * 24 / (2 * kPi);  // hours of delay
    };
    double a1, f1, a2, f2;
    amplitudYFase(&p.q2[24], a1, f1);
    amplitudYFase(&pub[24], a2, f2);
    EXPECT_NEAR(a1 / a2, 1.0, 0.04) << a1 << " against " << a2;
    EXPECT_NEAR(f1, f2, 0.25) << f1 << " h against " << f2 << " h";
}

TEST(FuncTranAjuste, SerieNulaYDenominadorDeRazones) {
    int32_t n = -1;
    float v[16];
    const std::vector<float> nula(50, 0.0f);
    FuncTran a(50, 6, 24);
    a.AjustarFuncion(6, 3, 24, 50, nula.data(), 0.0f);
    a.Denominador(&n, v);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(v[0], 1.0f);
    a.Numerador(&n, v);
    ASSERT_EQ(n, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v[i], 0.0f);

    FuncTran b(50, 6, 24);
    b.AjustarConRazones(2, 50, nula.data(), 0, nullptr, 1.0f, 1);
    b.Numerador(&n, v);
    EXPECT_EQ(n, 2);

    // Denominator = prod (1 - r z^-1); terms below 0.001 are dropped.
    struct Caso {
        std::vector<float> razones, denominador;
    };
    const Caso casos[] = {
        {{0.5f, 0.25f}, {1.0f, -0.75f, 0.125f}},
        {{0.8f, 0.5f, 0.1f}, {1.0f, -1.4f, 0.53f, -0.04f}},
        {{0.5f, 0.1f, 0.01f}, {1.0f, -0.61f, 0.0560f}},  // -0.0005 dropped
    };
    std::vector<float> s(60);
    for (size_t i = 0; i < s.size(); ++i) s[i] = std::pow(0.9f, static_cast<float>(i));
    for (const auto& c : casos) {
        FuncTran f(60, 6, 24);
        f.AjustarConRazones(2, 60, s.data(), static_cast<int32_t>(c.razones.size()), c.razones.data(), 0.0f, 0);
        f.Denominador(&n, v);
        ASSERT_EQ(n, static_cast<int32_t>(c.denominador.size()));
        for (int i = 0; i < n; ++i) EXPECT_NEAR(v[i], c.denominador[static_cast<size_t>(i)], 1e-6);
    }
}

// A roof under half a metre of insulation (the library's roof with the
// thickness the editor writes for U = 0.06): its slow modes put the ratios
// near 1, so the denominator's sum, prod(1 - r), is of the order of the
// terms below 0.001. Dropped, they left a root outside the unit circle, and
// the run ended on a load that is no number; the denominator kept is stable,
// holds the wall's conductance, and a constant difference across the wall
// settles on U times it.
TEST(FuncTranAjuste, AislamientoGruesoDenominadorEstable) {
    auto techo = [](float aislante) {
        return std::vector<CapaPrueba>{{0.004f, 0.23f, 1100, 1000, 0}, {0.02f, 1.0f, 1800, 1000, 0},
                                       {aislante, 0.03f, 35, 1450, 0},  {0.08f, 1.15f, 1800, 1000, 0},
                                       {0.12f, 2.3f, 2300, 1000, 0},    {0.015f, 0.4f, 1000, 1000, 0}};
    };
    for (float e : {0.3f, 0.48f, 0.5f, 0.64f, 0.9f}) {
        const CtfPrueba ctf = CalcularCtf(techo(e));
        EXPECT_TRUE(DenominadorEstable(std::vector<double>(ctf.Q.begin(), ctf.Q.end()))) << e;
        const double sumaQ = Suma(ctf.Q);
        EXPECT_GT(sumaQ, 0.0) << e;
        EXPECT_NEAR(Suma(ctf.Y) / sumaQ / ctf.U, 1.0, 1e-3) << e;
        // 20 K of outdoor air for a year: the flux into the room settles at
        // U * 20, U from air to air.
        const float hc1 = 20, hr1 = 5, hc2 = 2.5f, hr2 = 5.2f;
        const int N = 8760;
        const Conduccion r = Conducir(ctf, N, hc1, hr1, hc2, hr2, std::vector<float>(N, 20.0f),
                                      std::vector<float>(N, 0.0f), 0);
        for (float q : r.q2) ASSERT_TRUE(std::isfinite(q)) << e;
        const double U = 1.0 / (1.0 / (hc1 + hr1) + 1.0 / ctf.U + 1.0 / (hc2 + hr2));
        EXPECT_NEAR(r.q2[N - 1] / (U * 20.0), 1.0, 1e-2) << e;
    }
}

// The stability test of a denominator: every root inside the unit circle.
TEST(FuncTranAjuste, DenominadorEstable) {
    EXPECT_TRUE(DenominadorEstable({1.0}));
    EXPECT_TRUE(DenominadorEstable({1.0, -0.75, 0.125}));          // roots 0.5, 0.25
    EXPECT_TRUE(DenominadorEstable({2.0, -1.5, 0.25}));            // the same, not monic
    EXPECT_TRUE(DenominadorEstable({1.0, -1.8, 0.81}));            // 0.9 twice
    EXPECT_FALSE(DenominadorEstable({1.0, -2.5, 1.0}));            // roots 2, 0.5
    EXPECT_FALSE(DenominadorEstable({1.0, -2.0, 1.0}));            // 1 twice: never decays
    EXPECT_FALSE(DenominadorEstable({1.0, 0.0, 0.0, -1.01}));      // a root beyond 1
    EXPECT_FALSE(DenominadorEstable({}));
    EXPECT_FALSE(DenominadorEstable({0.0, 1.0}));
}

// The ratios of a response with known poles are found in the series itself
// and the fitted function reproduces it, with the sum rule. Each ratio found
// is deflated out of the whole series, so the next pass finds the next mode
// rather than the same one again.
TEST(FuncTranAjuste, AjustarFuncionEncuentraLosPolos) {
    struct Caso {
        std::vector<std::pair<float, float>> modos;  // amplitude, ratio
    };
    const Caso casos[] = {
        {{{0.5f, 0.8f}, {0.2f, 0.3f}}},
        {{{0.3f, 0.9f}, {0.5f, 0.5f}, {0.2f, 0.1f}}},
        {{{0.02f, 0.97f}, {0.1f, 0.7f}, {0.3f, 0.3f}, {0.5f, 0.05f}}},
    };
    const int L = 300;
    for (const auto& c : casos) {
        std::vector<float> s(L);
        double suma = 0;
        for (int i = 0; i < L; ++i) {
            double v = 0;
            for (auto m : c.modos) v += m.first * std::pow(double(m.second), i);
            s[static_cast<size_t>(i)] = static_cast<float>(v);
            suma += s[static_cast<size_t>(i)];
        }
        FuncTran f(L, 6, 24);
        f.AjustarFuncion(6, 7, 24, L, s.data(), 0.0f);
        // Every mode is found, slowest first, and none twice.
        ASSERT_EQ(f.NumeroRazones(), static_cast<int32_t>(c.modos.size()));
        for (size_t j = 0; j < c.modos.size(); ++j)
            EXPECT_NEAR(f.Razones()[j], c.modos[j].second, 2e-3) << "razon " << j;
        int32_t na, nb;
        float a[32], b[32];
        f.Denominador(&na, a);
        f.Numerador(&nb, b);
        std::vector<float> pulso(L, 0.0f), y(L);
        pulso[0] = 1.0f;
        FuncTran::RespuestaPeriodica(nb, b, na, a, L, pulso.data(), y.data(), 0);
        double mayor = 0, sumaA = 0, sumaB = 0;
        for (int i = 0; i < L; ++i) mayor = std::fmax(mayor, std::fabs(y[static_cast<size_t>(i)] - s[static_cast<size_t>(i)]));
        for (int i = 0; i < na; ++i) sumaA += a[i];
        for (int i = 0; i < nb; ++i) sumaB += b[i];
        EXPECT_LT(mayor, 1e-5 * s[0]);
        EXPECT_NEAR(sumaB / sumaA / suma, 1.0, 1e-4);
    }
}

// The zones create their workers with the run's capacities: MAX-DEN
// denominator terms and MAX-NUM numerator terms of the defaults file.
TEST(FuncTranAjuste, CapacidadesDelFicheroDeDefectos) {
    EXPECT_EQ(MensajeFatal([] { FuncTran f(10); }), "Las funciones de transferencia necesitan los valores por defecto");
    ValoresPorDefecto defectos(std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp");
    gValoresPorDefecto = &defectos;
    const int L = 300;
    std::vector<float> s(L);
    for (int i = 0; i < L; ++i) {
        double v = 0;
        for (double r : {0.97, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2}) v += std::pow(r, i);
        s[static_cast<size_t>(i)] = static_cast<float>(v);
    }
    FuncTran f(L);
    f.AjustarFuncion(0, defectos.MIN_NUM + 4, 0, L, s.data(), 0.0f);
    int32_t na, nb;
    std::vector<float> v(static_cast<size_t>(L));
    f.Denominador(&na, v.data());
    f.Numerador(&nb, v.data());
    EXPECT_GE(na, 2);
    EXPECT_LE(na, defectos.MAX_DEN);
    EXPECT_LE(nb, defectos.MAX_NUM);
    gValoresPorDefecto = nullptr;
}

TEST(FuncTranAjuste, AjustarNumeradorYRespaldoDeSuma) {
    // Given denominator 1 - 0.8 z^-1 and the response of (1 + 0.5 z^-1) / it:
    // the numerator comes back.
    const int L = 200;
    const float a[] = {1.0f, -0.8f};
    std::vector<float> s(L);
    for (int i = 0; i < L; ++i) s[static_cast<size_t>(i)] = (i == 0 ? 1.0f : 1.3f * std::pow(0.8f, float(i - 1)));
    FuncTran f(L, 6, 24);
    f.AjustarNumerador(2, 6, 2, a, L, s.data(), 0.0f);
    int32_t n;
    float v[32];
    f.Numerador(&n, v);
    ASSERT_GE(n, 2);
    EXPECT_NEAR(v[0], 1.0f, 1e-5);
    EXPECT_NEAR(v[1], 0.5f, 1e-5);
    for (int i = 2; i < n; ++i) EXPECT_NEAR(v[i], 0.0f, 1e-5);

    // Terms from index 2 on all zero and the sum 40 % short of S0 * sum a:
    // nothing can be scaled, and the numerator falls back to b[0] = 1.
    const float uno[] = {1.0f};
    const float corta[] = {3.0f, 2.0f, 0.0f, 0.0f};
    FuncTran g(4, 6, 24);
    g.AjustarNumerador(1, 4, 1, uno, 4, corta, 10.0f);
    g.Numerador(&n, v);
    ASSERT_EQ(n, 4);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
}

namespace {

// Response of a sum of geometric modes (amplitude, ratio), n terms, and its
// whole sum.
std::vector<double> Modos(const std::vector<std::pair<double, double>>& modos, int n, double* suma) {
    std::vector<double> s(static_cast<size_t>(n), 0.0);
    *suma = 0.0;
    for (auto m : modos) {
        *suma += m.first / (1.0 - m.second);
        for (int i = 0; i < n; ++i) s[static_cast<size_t>(i)] += m.first * std::pow(m.second, i);
    }
    return s;
}

// Impulse response of b/a over n steps, in double precision.
std::vector<double> Impulso(const float* b, int32_t nb, const float* a, int32_t na, int n) {
    std::vector<double> y(static_cast<size_t>(n), 0.0);
    for (int t = 0; t < n; ++t) {
        double v = t < nb ? b[t] : 0.0;
        for (int k = 1; k < na && k <= t; ++k) v -= a[k] * y[static_cast<size_t>(t - k)];
        y[static_cast<size_t>(t)] = v;
    }
    return y;
}

}  // namespace

TEST(FuncTranAjuste, RespuestaDeZonaConColaMasAllaDeLaSerie) {
    // A zone's response known over 99 hours whose slowest mode still holds
    // a quarter of its sum after them (a floor on the soil), and a light
    // one over within the day. The fit gives the first day as it is, sums
    // to the whole steady value and keeps the step response within 3 % of
    // it at every later time; a light response needs no denominator. A
    // second set fitted for the first one's denominator does as well.
    const int largo = 99, terminos = 24;
    struct Caso {
        std::vector<std::pair<double, double>> primera, segunda;
        int32_t polos;
    };
    const Caso casos[] = {
        {{{0.3, 0.5}, {0.05, 0.9}, {0.004, 0.995}}, {{-0.2, 0.5}, {-0.08, 0.9}, {-0.002, 0.995}}, 2},
        {{{0.4, 0.4}, {0.1, 0.2}}, {{0.5, 0.4}, {0.05, 0.2}}, 0},
    };
    for (const Caso& c : casos) {
        double suma[2];
        const std::vector<double> exacta[2] = {Modos(c.primera, 2000, &suma[0]), Modos(c.segunda, 2000, &suma[1])};
        int32_t na = 0, nb = 0;
        float a[8], b[32];
        for (int set = 0; set < 2; ++set) {
            std::vector<float> s(exacta[set].begin(), exacta[set].begin() + largo);
            FuncTran f(largo, 6, terminos);
            if (set == 0) {
                f.AjustarRespuesta(terminos, largo, s.data(), suma[set]);
                f.Denominador(&na, a);
                EXPECT_EQ(na, c.polos + 1);
            } else {
                f.AjustarNumeradorRespuesta(terminos, na, a, largo, s.data(), suma[set]);
            }
            f.Numerador(&nb, b);
            ASSERT_EQ(nb, terminos);
            const std::vector<double> y = Impulso(b, nb, a, na, 2000);
            for (int i = 0; i + 2 < terminos; ++i)
                EXPECT_NEAR(y[static_cast<size_t>(i)], exacta[set][static_cast<size_t>(i)], 1e-6) << set << " " << i;
            double sa = 0.0, sb = 0.0;
            for (int i = 0; i < na; ++i) sa += a[i];
            for (int i = 0; i < nb; ++i) sb += b[i];
            EXPECT_NEAR(sb / sa, suma[set], 1e-5 * std::fabs(suma[set])) << set;
            double cy = 0.0, cs = 0.0;
            for (size_t i = 0; i < 2000; ++i) {
                cy += y[i];
                cs += exacta[set][i];
                EXPECT_NEAR(cy, cs, 0.03 * std::fabs(suma[set])) << set << " hora " << i;
                if (std::fabs(cy - cs) > 0.03 * std::fabs(suma[set])) break;
            }
        }
    }
}

TEST(FuncTranAjuste, RespuestaAcabadaConValorPermanenteAlgoMayor) {
    // A response over long before its 99 hours (a light zone whose faces
    // give the air little by convection), whose steady value exceeds its
    // sum by 3 parts in 1e4. Carried on a mode at 1 - 1e-7, that remainder
    // left a denominator whose single-precision terms summed to their own
    // rounding, and a filter on it reached any steady value. The fit keeps
    // a denominator that single precision resolves, and the filter, run in
    // single precision on a constant input, reaches the steady value.
    const int largo = 99, terminos = 24;
    double suma = 0.0;
    const std::vector<double> exacta = Modos({{0.02, 0.5}, {0.006, 0.78}}, largo, &suma);
    const double permanente = suma * (1.0 + 3e-4);
    std::vector<float> s(exacta.begin(), exacta.end());
    FuncTran f(largo, 6, terminos);
    f.AjustarRespuesta(terminos, largo, s.data(), permanente);
    int32_t na = 0, nb = 0;
    float a[8], b[32];
    f.Denominador(&na, a);
    f.Numerador(&nb, b);
    double sa = 0.0, absoluta = 0.0;
    for (int i = 0; i < na; ++i) {
        sa += a[i];
        absoluta += std::fabs(a[i]);
    }
    EXPECT_GT(sa, 1e-3 * absoluta);
    const int horas = 8760;
    std::vector<float> x(horas, 1.0f), y(horas, 0.0f);
    FuncTran::RespuestaPeriodica(nb, b, na, a, horas, x.data(), y.data(), 0);
    EXPECT_NEAR(y.back(), permanente, 1e-5 * permanente);
    for (int i = 0; i + 2 < terminos; ++i) EXPECT_NEAR(y[static_cast<size_t>(i + 1)] - y[static_cast<size_t>(i)],
                                                       exacta[static_cast<size_t>(i + 1)], 1e-6) << i;
}

TEST(FuncTranConvolucion, RespuestaPeriodicaYFiltro) {
    const float b[] = {0.2f, 0.3f, 0.1f}, a[] = {1.0f, -0.6f, 0.05f};
    const std::vector<float> x7 = Diaria(7, 10, 5, 15), x2 = Diaria(2, 10, 5, 15), x1 = Diaria(1, 10, 5, 15);
    std::vector<float> y7(x7.size()), y2(48), y1(24);
    FuncTran::RespuestaPeriodica(3, b, 3, a, 168, x7.data(), y7.data(), 0);
    FuncTran::RespuestaPeriodica(3, b, 3, a, 48, x2.data(), y2.data(), 1);
    FuncTran::RespuestaPeriodica(3, b, 3, a, 24, x1.data(), y1.data(), 1);
    for (int h = 0; h < 48; ++h) EXPECT_NEAR(y2[h], y7[120 + h], 1e-5) << h;
    // One day preceded by itself: the seventh day of the week of that day.
    for (int h = 0; h < 24; ++h) EXPECT_NEAR(y1[h], y7[144 + h], 1e-5) << h;
    // Steady gain sum b / sum a = 0.6 / 0.45 on the daily mean.
    double media = 0;
    for (int h = 24; h < 48; ++h) media += y2[h] / 24.0;
    EXPECT_NEAR(media, 10.0 * 0.6 / 0.45, 1e-3);

    // Only 24 terms of a longer numerator take part.
    std::vector<float> largo(30, 0.01f), corto(largo.begin(), largo.begin() + 24), uno = {1.0f};
    std::vector<float> yl(48), yc(48);
    FuncTran::RespuestaPeriodica(30, largo.data(), 1, uno.data(), 48, x2.data(), yl.data(), 1);
    FuncTran::RespuestaPeriodica(24, corto.data(), 1, uno.data(), 48, x2.data(), yc.data(), 1);
    EXPECT_EQ(yl, yc);

    // Hour by hour numerators: b[i] serves hour i, also on the repeats.
    std::vector<std::vector<float>> series(48);
    std::vector<const float*> punteros(48);
    for (int h = 0; h < 48; ++h) {
        series[static_cast<size_t>(h)] = {float(h + 1)};
        punteros[static_cast<size_t>(h)] = series[static_cast<size_t>(h)].data();
    }
    std::vector<float> yh(48);
    FuncTran::RespuestaPeriodicaHoraria(1, punteros.data(), 1, uno.data(), 48, x2.data(), yh.data(), 1);
    for (int h = 0; h < 48; ++h) EXPECT_FLOAT_EQ(yh[h], float(h + 1) * x2[h]);

    // The recursive filter, step by step, is the plain convolution from rest.
    std::vector<float> yf(48, -99.0f);
    FuncTran::FiltroRecursivo(3, b, 3, a, 0, 48, x2.data(), yf.data());
    EXPECT_FLOAT_EQ(yf[0], b[0] * x2[0]);
    for (int t = 1; t < 48; ++t) FuncTran::FiltroRecursivo(3, b, 3, a, t, 48, x2.data(), yf.data());
    for (int t = 0; t < 48; ++t) EXPECT_NEAR(yf[t], y7[t], 1e-5) << t;
    std::vector<float> intacto = yf;
    FuncTran::FiltroRecursivo(3, b, 3, a, 48, 48, x2.data(), yf.data());
    EXPECT_EQ(yf, intacto);
    std::vector<float> yfh(48);
    for (int t = 0; t < 48; ++t) FuncTran::FiltroRecursivoHorario(1, punteros.data(), 1, uno.data(), t, 48, x2.data(), yfh.data());
    EXPECT_EQ(yfh, yh);
}

namespace {

// The tail's recursion as its comment states it: states from the input's
// mean, each advanced from hour `retardo` on, the poles' weighted sum in
// their order, then the terms; added onto y. The engine may run it faster,
// never to other bits.
void SumarColaLlana(const ColaLenta& c, int32_t N, const float* x, float* y) {
    bool nula = true;
    for (int32_t t = 0; t < N; ++t) nula = nula && x[t] == 0.0f;
    if (nula) return;
    double media = 0.0;
    for (int32_t t = 0; t < N; ++t) media += x[t];
    media /= N;
    std::vector<double> e(c.polos.size());
    for (size_t j = 0; j < e.size(); ++j) e[j] = media / (1.0 - c.polos[j]);
    for (int32_t t = 0; t < N; ++t) {
        double suma = 0.0;
        for (size_t j = 0; j < e.size(); ++j) {
            if (t >= c.retardo) e[j] = c.polos[j] * e[j] + x[t - c.retardo];
            suma += c.pesos[j] * e[j];
        }
        for (size_t k = 1; k < c.terminos.size(); ++k)
            suma += c.terminos[k] * (static_cast<int32_t>(k) <= t ? x[t - static_cast<int32_t>(k)] : media);
        y[t] = static_cast<float>(y[t] + suma);
    }
}

std::vector<float> Ruido(size_t n, uint32_t semilla, float escala) {
    std::vector<float> v(n);
    for (float& f : v) {
        semilla = semilla * 1664525u + 1013904223u;
        f = escala * (static_cast<float>(semilla >> 8) / 16777216.0f - 0.5f);
    }
    return v;
}

}  // namespace

// The plain numerator's convolution is the hour-by-hour one's with the same
// row every hour, to the last bit: short and long numerators and
// denominators, with and without the warm-up, inputs that end constant (the
// steady runs, where the output's repeating end is filled in) and an output
// written over its own input.
TEST(FuncTranConvolucion, NumeradorFijoIgualAlHorarioBitABit) {
    struct Caso {
        int32_t nb, na, horas;
        uint8_t periodica;
        int32_t constanteDesde;  // hour from which the input holds still; horas: never
    };
    const Caso casos[] = {{1, 1, 48, 1, 48},   {3, 3, 168, 0, 168},  {6, 24, 8760, 1, 8760}, {24, 2, 500, 1, 500},
                          {7, 30, 1000, 1, 1000}, {6, 24, 2000, 1, 30}, {6, 24, 2000, 0, 0},   {4, 3, 20, 1, 20},
                          {0, 1, 48, 1, 48}};
    for (const Caso& c : casos) {
        std::vector<float> b = Ruido(static_cast<size_t>(std::max(c.nb, 1)), 7u + static_cast<uint32_t>(c.nb), 0.2f);
        // A stable denominator: 1 and small terms of alternating sign.
        std::vector<float> a(static_cast<size_t>(c.na));
        a[0] = 1.0f;
        for (int32_t k = 1; k < c.na; ++k) a[static_cast<size_t>(k)] = (k % 2 ? -0.5f : 0.1f) / float(k * k);
        std::vector<float> x = Ruido(static_cast<size_t>(c.horas), 99u + static_cast<uint32_t>(c.horas), 40.0f);
        for (int32_t h = c.constanteDesde; h < c.horas; ++h) x[static_cast<size_t>(h)] = 3.25f;
        std::vector<const float*> filas(static_cast<size_t>(c.horas), b.data());
        std::vector<float> fija(static_cast<size_t>(c.horas), -1.0f), horaria(fija.size(), -2.0f);
        FuncTran::RespuestaPeriodica(c.nb, b.data(), c.na, a.data(), c.horas, x.data(), fija.data(), c.periodica);
        FuncTran::RespuestaPeriodicaHoraria(c.nb, filas.data(), c.na, a.data(), c.horas, x.data(), horaria.data(),
                                            c.periodica);
        for (size_t h = 0; h < fija.size(); ++h)
            ASSERT_EQ(std::memcmp(&fija[h], &horaria[h], sizeof(float)), 0)
                << "nb " << c.nb << " na " << c.na << " hour " << h << ": " << fija[h] << " vs " << horaria[h];
        // In place: each hour reads its input as the hours before left it.
        std::vector<float> propia = x, horariaPropia = x;
        FuncTran::RespuestaPeriodica(c.nb, b.data(), c.na, a.data(), c.horas, propia.data(), propia.data(),
                                     c.periodica);
        FuncTran::RespuestaPeriodicaHoraria(c.nb, filas.data(), c.na, a.data(), c.horas, horariaPropia.data(),
                                            horariaPropia.data(), c.periodica);
        EXPECT_EQ(0, std::memcmp(propia.data(), horariaPropia.data(), propia.size() * sizeof(float)))
            << "nb " << c.nb << " na " << c.na;
    }
}

// The slow tail adds to the weighted gains what its recursion gives, to the
// last bit, whatever the poles, terms and delay; a tail too small to move
// any output moves none, and one that reaches an output of nought still
// reaches it.
TEST(FuncTranConvolucion, ColaLentaIgualASuRecursionBitABit) {
    const std::vector<double> siete = {std::exp(-1.0 / 50), std::exp(-1.0 / 100), std::exp(-1.0 / 200),
                                       std::exp(-1.0 / 400), std::exp(-1.0 / 800), std::exp(-1.0 / 1600),
                                       std::exp(-1.0 / 3200)};
    const std::vector<double> pesosSiete = {2e-3, -1.5e-3, 8e-4, -4e-4, 2e-4, -1e-4, 5e-5};
    struct Caso {
        const char* nombre;
        std::vector<double> polos, pesos, terminos;
        int32_t retardo, horas;
        double escala;  // on the weights
        bool ceros;     // outputs of nought in places
        float constante = 0.0f;  // the input, when it holds still
    };
    // Two slow modes whose steady sums cancel: a tail fitted to nothing.
    const double r1 = std::exp(-1.0 / 800), r2 = std::exp(-1.0 / 1600);
    const std::vector<double> cancelan = {3e-3, -3e-3 * (1.0 - r2) / (1.0 - r1)};
    const Caso casos[] = {
        {"seven poles", siete, pesosSiete, {}, 99, 8760, 1.0, false},
        {"seven poles, no delay", siete, pesosSiete, {}, 0, 2000, 1.0, false},
        {"delay past the run", siete, pesosSiete, {}, 99, 50, 1.0, false},
        {"three poles and terms", {0.9, 0.99, 0.999}, {1e-2, -3e-3, 1e-3}, {0.0, 0.02, -0.01, 0.005}, 4, 3000, 1.0,
         false},
        {"seven poles and terms", siete, pesosSiete, {0.0, 0.03, 0.01}, 3, 3000, 1.0, false},
        {"rounding of a fit", siete, pesosSiete, {}, 99, 8760, 1e-14, false},
        {"near the outputs' spacing", siete, pesosSiete, {}, 99, 8760, 3e-9, false},
        {"rounding of a fit on noughts", siete, pesosSiete, {}, 99, 8760, 1e-14, true},
        {"steady gain on a tail of no steady sum", {r1, r2}, cancelan, {}, 99, 8760, 1.0, false, 4.25f},
        {"steady gain on seven poles", siete, pesosSiete, {}, 99, 8760, 1.0, false, 4.25f},
    };
    for (const Caso& c : casos) {
        ColaLenta cola;
        cola.polos = c.polos;
        cola.pesos = c.pesos;
        for (double& p : cola.pesos) p *= c.escala;
        cola.terminos = c.terminos;
        cola.retardo = c.retardo;
        const size_t n = static_cast<size_t>(c.horas);
        const std::vector<float> x = c.constante != 0.0f ? std::vector<float>(n, c.constante) : Ruido(n, 5u, 60.0f);
        std::vector<float> y = Ruido(n, 11u, 200.0f);
        if (c.ceros)
            for (size_t h = 0; h < n; h += 97) y[h] = 0.0f;
        std::vector<float> rapida = y, llana = y;
        cola.Sumar(c.horas, x.data(), rapida.data());
        SumarColaLlana(cola, c.horas, x.data(), llana.data());
        EXPECT_EQ(0, std::memcmp(rapida.data(), llana.data(), n * sizeof(float))) << c.nombre;
        size_t movidas = 0;
        for (size_t h = 0; h < n; ++h) movidas += std::memcmp(&llana[h], &y[h], sizeof(float)) != 0;
        if (c.escala == 1.0 && c.pesos != cancelan) {
            EXPECT_GT(movidas, n / 2) << c.nombre;  // a tail that counts
        }
        if (c.pesos == cancelan) {
            EXPECT_EQ(movidas, 0u) << c.nombre;  // nothing to carry
        }
        if (c.ceros) {
            EXPECT_GE(movidas, n / 97) << c.nombre;  // every nought takes its tail
        }
    }
}

// Within a scope of shared responses a response asked for twice is kept,
// and a later call that repeats it to the last bit (numerator, denominator,
// tail, warm-up, input) is answered with its output; a call that differs in
// any of them is computed. Every output is the one computed alone.
TEST(FuncTranConvolucion, RespuestasCompartidasSoloEntreIguales) {
    const int32_t N = 8760;
    const std::vector<float> b = {0.3f, 0.2f, -0.05f}, a = {1.0f, -0.7f, 0.1f};
    const std::vector<float> x = Ruido(static_cast<size_t>(N), 3u, 30.0f);
    ColaLenta cola;
    cola.retardo = 5;
    cola.polos = {0.99, 0.999};
    cola.pesos = {1e-3, -2e-4};
    struct Variante {
        const char* nombre;
        std::vector<float> b, a, x;
        uint8_t periodica;
        bool conCola;
        double peso0;
        bool repetida;  // answered from the first call
    };
    std::vector<float> xBit = x;
    uint32_t bits = 0;
    std::memcpy(&bits, &xBit[4000], sizeof bits);
    bits ^= 1u;  // the last bit of one hour
    std::memcpy(&xBit[4000], &bits, sizeof bits);
    std::vector<float> bLargo = b;
    bLargo.push_back(0.0f);  // a term more, though nought
    const Variante variantes[] = {
        {"the same call", b, a, x, 1, true, 1e-3, true},
        {"one bit of one hour", b, a, xBit, 1, true, 1e-3, false},
        {"no warm-up", b, a, x, 0, true, 1e-3, false},
        {"no tail", b, a, x, 1, false, 1e-3, false},
        {"another tail weight", b, a, x, 1, true, 1.0001e-3, false},
        {"a longer numerator", bLargo, a, x, 1, true, 1e-3, false},
    };
    auto Llamar = [&](const Variante& v, std::vector<float>& y) {
        ColaLenta c = cola;
        c.pesos[0] = v.peso0;
        FuncTran::RespuestaPeriodica(static_cast<int32_t>(v.b.size()), v.b.data(), static_cast<int32_t>(v.a.size()),
                                     v.a.data(), N, v.x.data(), y.data(), v.periodica, v.conCola ? &c : nullptr);
    };
    for (const Variante& v : variantes) {
        std::vector<float> sola(static_cast<size_t>(N)), primera(sola.size()), segunda(sola.size(), -7.0f);
        Llamar(v, sola);
        RespuestasCompartidas compartidas;
        Llamar(variantes[0], primera);
        EXPECT_EQ(compartidas.Guardadas(), 0u);
        Llamar(variantes[0], primera);
        EXPECT_EQ(compartidas.Guardadas(), 1u);
        EXPECT_EQ(compartidas.Repetidas(), 0u);
        Llamar(v, segunda);
        EXPECT_EQ(compartidas.Repetidas(), v.repetida ? 1u : 0u) << v.nombre;
        EXPECT_EQ(compartidas.Guardadas(), 1u) << v.nombre;
        EXPECT_EQ(0, std::memcmp(segunda.data(), sola.data(), sola.size() * sizeof(float))) << v.nombre;
    }
    // What does not fit the limit is computed and not kept; out of the scope
    // nothing is kept.
    std::vector<float> y1(static_cast<size_t>(N)), y2(y1.size());
    {
        RespuestasCompartidas pequena(static_cast<size_t>(N) * sizeof(float));
        Llamar(variantes[0], y1);
        Llamar(variantes[0], y2);
        Llamar(variantes[0], y2);
        EXPECT_EQ(pequena.Guardadas(), 0u);
        EXPECT_EQ(pequena.Repetidas(), 0u);
        EXPECT_EQ(y1, y2);
        {
            RespuestasCompartidas interior;
            Llamar(variantes[0], y2);
            Llamar(variantes[0], y2);
            EXPECT_EQ(interior.Guardadas(), 1u);
        }
        Llamar(variantes[0], y2);
        EXPECT_EQ(pequena.Repetidas(), 0u);
    }
}

// The limit holds the keys met once as well as the responses kept: a
// building whose responses are all distinct remembers keys up to the limit
// and no further, and a response first met past it is computed every time,
// never kept.
TEST(FuncTranConvolucion, RespuestasCompartidasCuentanLasClaves) {
    const int32_t N = 24;
    const float b[] = {0.3f, 0.2f}, a[] = {1.0f, -0.5f};
    std::vector<float> x(static_cast<size_t>(N)), y(x.size());
    auto Llamar = [&](float nivel) {
        std::fill(x.begin(), x.end(), nivel);
        FuncTran::RespuestaPeriodica(2, b, 2, a, N, x.data(), y.data(), 1, nullptr);
    };
    const size_t limite = 4096;
    RespuestasCompartidas compartidas(limite);
    Llamar(0.0f);
    const size_t unaClave = compartidas.Bytes();
    EXPECT_GT(unaClave, 0u);
    for (int k = 1; k < 100000; ++k) Llamar(static_cast<float>(k));
    EXPECT_LE(compartidas.Bytes(), limite);
    EXPECT_GT(compartidas.Bytes() + unaClave, limite);
    for (int k = 0; k < 3; ++k) Llamar(-1.0f);
    EXPECT_EQ(compartidas.Guardadas(), 0u);
    EXPECT_EQ(compartidas.Repetidas(), 0u);
    // A response met once within the limit is still kept the second time
    // when there is room for it.
    RespuestasCompartidas amplia;
    Llamar(1.0f);
    const size_t clave = amplia.Bytes();
    Llamar(1.0f);
    Llamar(1.0f);
    EXPECT_EQ(amplia.Guardadas(), 1u);
    EXPECT_EQ(amplia.Repetidas(), 1u);
    EXPECT_GE(amplia.Bytes(), clave + 2 * static_cast<size_t>(N) * sizeof(float));
}
