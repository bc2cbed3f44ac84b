// Moist-air stream: psychrometric properties against the ASHRAE Handbook
// (Fundamentals, psychrometric tables at 101.325 kPa), state setters, the
// air-handling processes and the root finder.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "CorrienteAire.h"
#include "Fatal.h"

namespace {

constexpr float kPatm = 101325.0f;

// Relative deviation.
double Rel(double a, double b) { return std::fabs(a - b) / std::fabs(b); }

}  // namespace

TEST(CorrienteAire, PresionDeSaturacionFrenteAAshrae) {
    CorrienteAire c;
    struct Caso {
        float t;
        double pws;  // Pa, ASHRAE table (over ice below 0 °C)
    };
    const std::vector<Caso> casos{{-20, 103.26}, {-10, 259.90}, {0.01f, 611.66}, {5, 872.6},
                                  {10, 1228.0}, {20, 2339.3},  {25, 3169.7},   {40, 7384.9}};
    // The fit over ice is the looser one.
    for (const Caso& k : casos) EXPECT_LT(Rel(c.PresionSaturacion(k.t), k.pws), k.t < 0 ? 0.01 : 0.003) << k.t << " °C";
    EXPECT_NEAR(c.PresionSaturacion(25), 3169.7, 0.002 * 3169.7);
    EXPECT_NEAR(c.PresionSaturacion(5), 872.6, 0.002 * 872.6);
    // 0 °C takes the formula over water.
    EXPECT_FLOAT_EQ(c.PresionSaturacion(0), 610.5f);
    // The inverse gives the temperature back.
    for (float t : {-15.0f, 3.0f, 18.0f, 35.0f}) EXPECT_NEAR(c.TemperaturaSaturacion(c.PresionSaturacion(t)), t, 1e-3);
    // Water boils near 100 °C at sea level.
    EXPECT_NEAR(c.TemperaturaSaturacion(kPatm), 100.0, 0.5);
}

TEST(CorrienteAire, PropiedadesFrenteAAshrae) {
    CorrienteAire c;
    c.EstadoTHr(20, 50, kPatm);
    EXPECT_LT(Rel(c.Propiedad("w"), 0.00726), 0.005);
    EXPECT_NEAR(c.Propiedad("hr"), 50.0, 0.01);

    c.EstadoTHr(25, 50, kPatm);
    EXPECT_NEAR(c.Propiedad("tr"), 13.86, 0.1);   // dew point
    EXPECT_NEAR(c.Propiedad("h"), 50330, 300);    // J/kg dry air
    EXPECT_NEAR(c.Propiedad("th"), 17.9, 0.2);    // wet bulb
    EXPECT_NEAR(c.Propiedad("ve"), 0.8582, 0.002);  // m³/kg dry air
    EXPECT_NEAR(c.Propiedad("ro") * c.Propiedad("ve"), 1.0, 1e-6);
    EXPECT_NEAR(c.Propiedad("pv"), 0.5 * c.Propiedad("psat"), 0.5);

    // Saturated air: wet bulb and dew point equal the dry bulb.
    c.EstadoTHr(15, 100, kPatm);
    EXPECT_NEAR(c.Propiedad("th"), 15.0, 0.05);
    EXPECT_NEAR(c.Propiedad("tr"), 15.0, 0.01);
    EXPECT_LT(Rel(c.Propiedad("w"), 0.010692), 0.005);

    // Wet bulb at (30 °C, 20 %): ASHRAE about 16.0 °C.
    c.EstadoTHr(30, 20, kPatm);
    EXPECT_NEAR(c.Propiedad("th"), 16.0, 0.3);
    // A state set from its own wet bulb gives the same humidity ratio back.
    float w = c.Propiedad("w"), th = c.Propiedad("th");
    CorrienteAire d;
    d.EstadoTTh(30, th, kPatm);
    EXPECT_NEAR(d.Propiedad("w"), w, 2e-5);
}

TEST(CorrienteAire, SettersCoherentesYLimites) {
    CorrienteAire nueva;
    EXPECT_FLOAT_EQ(nueva.caudal, 15.0f);
    EXPECT_FLOAT_EQ(nueva.temperatura, 25.0f);
    EXPECT_FLOAT_EQ(nueva.presion, kPatm);
    EXPECT_NEAR(nueva.Propiedad("hr"), 50.0, 0.01);

    // Every setter reproduces the state it was given another way.
    CorrienteAire ref;
    ref.EstadoTW(22, 0.009f, kPatm);
    const float h = ref.Propiedad("h"), hr = ref.Propiedad("hr");
    CorrienteAire a, b, c, d;
    a.EstadoTH(22, h, kPatm);
    b.EstadoWH(0.009f, h, kPatm);
    c.EstadoTHr(22, hr, kPatm);
    d.EstadoHrH(hr, h, kPatm);
    for (const CorrienteAire* s : {&a, &b, &c, &d}) {
        EXPECT_NEAR(s->temperatura, 22.0, 0.01);
        EXPECT_NEAR(s->humedad, 0.009, 1e-5);
    }

    CorrienteAire x;
    x.EstadoTW(120, 50.0f, kPatm);  // clamped to 99 °C and to saturation there
    EXPECT_FLOAT_EQ(x.temperatura, 99.0f);
    EXPECT_FLOAT_EQ(x.humedad, x.HumedadSaturacion(99, kPatm));
    x.EstadoTHr(20, 0, kPatm);  // the relative-humidity setter keeps a trace of vapour
    EXPECT_FLOAT_EQ(x.humedad, 0.0001f);
    x.EstadoTW(20, 0, kPatm);   // the humidity-ratio setter keeps 0
    EXPECT_FLOAT_EQ(x.humedad, 0.0f);
    x.EstadoTHr(20, 150, kPatm);
    EXPECT_NEAR(x.Propiedad("hr"), 100.0, 0.01);
    x.EstadoWH(0, 10000, kPatm);  // dry air of 10 kJ/kg: 9.94 °C
    EXPECT_NEAR(x.temperatura, 10000.0 / 1006.0, 1e-3);
    EXPECT_GT(x.Propiedad("tr"), -101.0f);  // no vapour: a finite dew point

    CorrienteAire q;
    q.EstadoTHr(20, 50, kPatm);
    q.PonerCaudal(3600, "kg/h");
    EXPECT_FLOAT_EQ(q.caudal, 1.0f);
    q.PonerCaudal(2, "m3/s");
    EXPECT_NEAR(q.caudal, 2 * q.Propiedad("ro"), 1e-6);
    q.PonerCaudal(7200, "m3/h");
    EXPECT_NEAR(q.caudal, 2 * q.Propiedad("ro"), 1e-5);
}

TEST(CorrienteAire, MezclaConservaMasaAguaYEntalpia) {
    CorrienteAire a, b;
    a.EstadoTHr(32, 40, kPatm);
    a.caudal = 0.3f;
    b.EstadoTHr(24, 55, kPatm);
    b.caudal = 0.7f;
    CorrienteAire m = CorrienteAire::Mezclar(a, b);
    EXPECT_FLOAT_EQ(m.caudal, 1.0f);
    EXPECT_NEAR(m.caudal * m.humedad, a.caudal * a.humedad + b.caudal * b.humedad, 1e-7);
    EXPECT_NEAR(m.caudal * m.Propiedad("h"), a.caudal * a.Propiedad("h") + b.caudal * b.Propiedad("h"), 1.0);
    EXPECT_GT(m.temperatura, 24.0f);
    EXPECT_LT(m.temperatura, 32.0f);

    // Output into one of the inputs.
    CorrienteAire a2 = a;
    CorrienteAire::Mezclar(a2, b, a2);
    EXPECT_FLOAT_EQ(a2.temperatura, m.temperatura);

    // No flow at all: the first stream's state.
    a.caudal = b.caudal = 0;
    CorrienteAire z = CorrienteAire::Mezclar(a, b);
    EXPECT_NEAR(z.humedad, a.humedad, 1e-7);
    EXPECT_NEAR(z.Propiedad("h"), a.Propiedad("h"), 1.0);
}

TEST(CorrienteAire, DerivacionCalorYBateria) {
    CorrienteAire a, b, mezcla;
    a.EstadoTHr(35, 30, kPatm);
    b.EstadoTHr(20, 50, kPatm);
    mezcla.EstadoTHr(26, 50, kPatm);
    mezcla.caudal = 2.0f;
    CorrienteAire::CaudalDerivacion(a, b, mezcla);
    EXPECT_NEAR(a.caudal + b.caudal, 2.0, 1e-5);
    EXPECT_NEAR(mezcla.temperatura, 26.0, 0.01);
    EXPECT_NEAR(a.caudal, 2.0 * 6.0 / 15.0, 0.02);  // nearly the linear share

    // Heats between two states of the same flow.
    CorrienteAire e, s;
    e.EstadoTW(20, 0.008f, kPatm);
    e.caudal = 1;
    s.EstadoTW(30, 0.010f, kPatm);
    s.caudal = 1;
    EXPECT_NEAR(CorrienteAire::CalorSensible(e, s), (1805 * 0.008 + 1006) * 10, 0.01);
    EXPECT_NEAR(CorrienteAire::CalorLatente(e, s), (1805 * 30 + 2.501e6) * 0.002, 0.5);
    // Their sum is the enthalpy change to within the cross terms.
    EXPECT_NEAR(CorrienteAire::CalorSensible(e, s) + CorrienteAire::CalorLatente(e, s),
                s.Propiedad("h") - e.Propiedad("h"), 0.01 * (s.Propiedad("h") - e.Propiedad("h")));
    CorrienteAire sinFlujo = e;
    sinFlujo.caudal = 0;
    EXPECT_EQ(CorrienteAire::CalorSensible(sinFlujo, s), 0.0f);

    // Cooling coil: humid inlet dehumidified; coil at the inlet temperature
    // below saturation keeps the humidity ratio.
    CorrienteAire in;
    in.EstadoTHr(28, 60, kPatm);
    in.caudal = 1.5f;
    CorrienteAire out = CorrienteAire::ProcesoBateria(in, 14);
    EXPECT_FLOAT_EQ(out.temperatura, 14.0f);
    EXPECT_FLOAT_EQ(out.caudal, 1.5f);
    EXPECT_LT(out.humedad, in.humedad);
    EXPECT_LE(out.humedad, out.HumedadSaturacion(14, kPatm));
    CorrienteAire igual = CorrienteAire::ProcesoBateria(in, 28);
    EXPECT_FLOAT_EQ(igual.humedad, in.humedad);

    // Heating at constant humidity ratio, limited below by the inlet.
    CorrienteAire cal = CorrienteAire::ProcesoConstante(in, "t", 35);
    EXPECT_FLOAT_EQ(cal.temperatura, 35.0f);
    EXPECT_FLOAT_EQ(cal.humedad, in.humedad);
    CorrienteAire noEnfria = CorrienteAire::ProcesoConstante(in, "t", 10);
    EXPECT_FLOAT_EQ(noEnfria.temperatura, 28.0f);
    CorrienteAire porH = CorrienteAire::ProcesoConstante(in, "h", in.Propiedad("h") + 10060);
    EXPECT_NEAR(porH.temperatura - in.temperatura, 10060 / (1006 + 1805 * in.humedad), 0.01);
}

// The split of a flow between two streams finds the share that mixes to the
// target whatever the flow: the share of a linear mixture, here 6/15 of it
// to the hot stream. A free-cooling supply of 0.004 per m² (2.7e-5 kg/s
// for 20 m²) made the split fail and the run stop.
TEST(CorrienteAire, DerivacionConCualquierCaudal) {
    // Hot stream a at 35 °C, cool b at 20 °C, the mixture asked at t.
    struct Derivacion {
        CorrienteAire a, b, mezcla;
        Derivacion(float caudal, float t) {
            a.EstadoTHr(35, 30, kPatm);
            b.EstadoTHr(20, 50, kPatm);
            mezcla.EstadoTHr(t, 50, kPatm);
            mezcla.caudal = caudal;
            CorrienteAire::CaudalDerivacion(a, b, mezcla);
        }
    };
    for (const float caudal : {2.0f, 0.05f, 1e-3f, 2.7e-5f, 1e-9f}) {
        SCOPED_TRACE(caudal);
        const Derivacion d(caudal, 26.0f);
        EXPECT_NEAR(d.a.caudal + d.b.caudal, caudal, 1e-6 * caudal);
        EXPECT_GE(d.a.caudal, 0.0f);
        EXPECT_GE(d.b.caudal, 0.0f);
        EXPECT_NEAR(d.mezcla.temperatura, 26.0, 1e-3);
        EXPECT_NEAR(d.a.caudal / caudal, 6.0 / 15.0, 0.01);
    }
    // The target on one stream's temperature: all the flow to that stream.
    EXPECT_NEAR(Derivacion(0.3f, 20.0f).b.caudal, 0.3f, 1e-6f);
    // No flow: nothing to split.
    const Derivacion nada(0.0f, 26.0f);
    EXPECT_EQ(nada.a.caudal, 0.0f);
    EXPECT_EQ(nada.b.caudal, 0.0f);
}

// A process used outside its range stops the run with a message that names
// the process and its values (it once ended with status 3 and nothing said).
TEST(CorrienteAire, UsoFueraDeRangoDiceQueFallo) {
    CorrienteAire a, b, c, m;
    a.caudal = 1;
    b.caudal = 1.5f;
    c.EstadoTHr(25, 50, 90000);
    m.EstadoTHr(40, 50, 101325);  // outside [a.t, b.t]
    const struct {
        const char* nombre;
        std::function<void()> llamada;
        const char* mensaje;
    } casos[] = {
        {"propiedad", [&] { a.Propiedad("x"); }, "Propiedad del aire: c\xF3" "digo desconocido \"x\""},
        {"latente", [&] { CorrienteAire::CalorLatente(a, b); },
         "Calor latente del aire: entrada y salida con caudales distintos en un 10 % o m\xE1s (1 y 1.5 kg/s)"},
        {"sensible", [&] { CorrienteAire::CalorSensible(a, b); }, "Calor sensible del aire: entrada y salida"},
        {"presiones", [&] { CorrienteAire::Mezclar(a, c); },
         "Mezcla de aire: corrientes a presiones distintas (101325 y 90000 Pa)"},
        {"derivacion", [&] { CorrienteAire::CaudalDerivacion(a, b, m); },
         "Reparto de caudal de aire: la temperatura de mezcla 40 \xB0" "C no est\xE1 entre las de las dos corrientes "
         "(25 y 25 \xB0" "C)"},
        {"proceso", [&] { CorrienteAire::ProcesoConstante(a, "w", 0.01f); },
         "Proceso del aire a humedad constante: c\xF3" "digo desconocido \"w\" (t o h)"},
        {"unidad", [&] { a.PonerCaudal(1, "l/s"); }, "Caudal de aire: unidad desconocida \"l/s\""},
    };
    for (const auto& k : casos) {
        const std::string m = MensajeFatal(k.llamada);
        EXPECT_EQ(m.rfind(k.mensaje, 0), 0u) << k.nombre << ": " << m;
    }
}

TEST(CorrienteAireMuerte, UsoFueraDeRangoTerminaConEstado3) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    CorrienteAire a, b;
    a.caudal = 1;
    b.caudal = 1.5f;
    EXPECT_EXIT(CorrienteAire::CalorLatente(a, b), testing::ExitedWithCode(3),
                "Se ha producido un error: Calor latente del aire");
}

TEST(IteracionRaiz, ConvergeEnFuncionesSuavesYLineales) {
    struct Caso {
        const char* nombre;
        double (*f)(double);
        double inicio, raiz;
    };
    const std::vector<Caso> casos{
        {"cuadratica", [](double x) { return x * x - 2.0; }, 1.0, std::sqrt(2.0)},
        {"exponencial", [](double x) { return std::exp(x) - 5.0; }, 0.0, std::log(5.0)},
        {"lineal", [](double x) { return 3.0 * x - 7.5; }, 10.0, 2.5},
        {"raiz pequena", [](double x) { return x - 0.004; }, 0.0, 0.004},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        double estado[5] = {0, 0, 0, 0, 1e-5};
        double x = c.inicio;
        int conv = 0, k = 0;
        for (; k < 20; ++k) {
            double siguiente = IteracionRaiz(estado, x, c.f(x), k, conv);
            if (conv) break;
            x = siguiente;
        }
        EXPECT_EQ(conv, 1);
        EXPECT_NEAR(x, c.raiz, 1e-4 * std::max(1.0, std::fabs(c.raiz)));
    }
    // A first step moves away by 10 %, or to 0.1 from near zero.
    double estado[5] = {0, 0, 0, 0, 1e-5};
    int conv = 0;
    EXPECT_DOUBLE_EQ(IteracionRaiz(estado, 2.0, 1.0, 0, conv), 2.2);
    double estado2[5] = {0, 0, 0, 0, 1e-5};
    EXPECT_DOUBLE_EQ(IteracionRaiz(estado2, 0.005, 1.0, 0, conv), 0.1);
    // A zero residual is the root.
    EXPECT_DOUBLE_EQ(IteracionRaiz(estado2, 0.7, 0.0, 1, conv), 0.7);
    EXPECT_EQ(conv, 1);
}
