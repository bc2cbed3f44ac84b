/*
 * Works out moist-air states and the processes between them. A stream stores temperature,
 * pressure, humidity ratio and dry-air flow; other properties are computed from these on request.
 * The state setters clamp their inputs, turn them into the stored values through the saturation
 * and enthalpy functions, and leave the flow alone. Mixing, splitting, coil and heating processes
 * build on those setters, with balances per kilogram of dry air. Wet bulb, and the state from
 * relative humidity and enthalpy, are found by iteration with IteracionRaiz, whose history array
 * belongs to the calling loop.
 */
#include "CorrienteAire.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Global1.h"

namespace {

// Ratio of the molar masses of water and dry air, in the forms the property
// formulas use (they differ only past the seventh digit).
constexpr double kEpsilon = 0.6219779385109357;
constexpr double kEpsilonRocio = 0.6219779305666405;
constexpr double kEpsilonCorto = 0.6219779;
constexpr double kCpAire = 1006.0;     // J/kgK, dry air
constexpr double kCpVapor = 1805.0;    // J/kgK, water vapour
constexpr double kCalorLatente = 2.501e6;  // J/kg at 0 °C
constexpr double kCpAgua = 4186.0;     // J/kgK, liquid water
// Equals kCpAgua - kCpVapor (4186 - 1805 = 2381). This makes the wet-bulb relation return exactly
// the saturation ratio when wet and dry bulb coincide; change the three together.
constexpr double kCoefHumeda = 2381.0;  // J/kgK, wet-bulb relation
constexpr double kRAire = 287.055;     // J/kgK
// Rounded reciprocal of kEpsilon; 1 + 1.6078 w scales the dry-air volume for the vapour it
// carries.
constexpr double kFactorVapor = 1.6078;
constexpr double kKelvin = 273.15;

// Within these limits the denominators 237.3 + t and 265.5 + t of the saturation fits stay
// positive.
constexpr float kTMin = -100.0f, kTMax = 99.0f;
constexpr float kPMin = 0.0014f, kPMax = 1555070.0f;
constexpr float kHMax = 211514.0f;
constexpr double kTolerancia = 1e-5;
constexpr int kPasos = 20;

// A process used outside its range is a fault of its caller: the run stops
// with status 3 and says which process and with what values.
void Comprobar(bool condicion, const char* proceso, const std::string& detalle) {
    if (!condicion) Global1::Comprobar(false, std::string(proceso) + ": " + detalle);
}

std::string Texto(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}

// J per kg of dry air, zero for dry air at 0 °C. At 25 °C and w = 0.01: 25150 + (45125 + 2501000)
// * 0.01 = about 50611 J/kg.
double Entalpia(double t, double w) { return kCpAire * t + (kCpVapor * t + kCalorLatente) * w; }

// Both branches give 610.5 Pa at 0 °C, so the curve has no jump where it passes from ice to water.
double PSat(double t) {
    if (t >= 0.0) return 610.5 * std::exp(17.269 * t / (237.3 + t));
    return 610.5 * std::exp(21.875 * t / (265.5 + t));
}

double TSat(double pv) {
    // No vapour: no dew point; answer the lowest temperature the streams hold.
    if (!(pv > 0.0)) return kTMin;
    // PSat solved for t, with the branch chosen by the pressure at 0 °C. For pv = 1000 Pa, lx =
    // 0.4935 and t = 237.3 * 0.4935 / 16.7755 = about 6.98 °C.
    double lx = std::log(pv / 610.5);
    if (pv >= 610.5) return 237.3 * lx / (17.269 - lx);
    return 265.5 * lx / (21.875 - lx);
}

double WSat(double t, double p) {
    double ps = PSat(t);
    // At or above boiling the ratio has no finite positive value; 0 is returned instead of a
    // negative number or a division by zero.
    if (p - ps <= 0.0) return 0.0;
    return kEpsilon * ps / (p - ps);
}

// Inverts the humidity ratio to a vapour pressure, then asks TSat. With w = 0.01 at 101325 Pa, pv
// is about 1603 Pa and the dew point about 14.05 °C. Dry air gives pv = 0 and so kTMin.
double Rocio(double w, double p) {
    double d = kEpsilonRocio + w;
    double pv = d > 0.0 ? p * w / d : 0.0;
    return TSat(pv);
}

// The upper limit is saturation at t and p, so callers clamp those two before calling this.
void AcotarHumedad(float& w, float inferior, float t, float p) {
    Global1::Acotar(w, inferior, static_cast<float>(WSat(t, p)));
}

}  // namespace

// ---------------------------------------------------------------- root finder

double IteracionRaiz(double estado[5], double x, double f, int k, int& convergido) {
    // The references write into the caller's array, newest point first. The same array must be
    // passed again on the next pass, with f evaluated at the abscissa returned here.
    double& x1 = estado[0];
    double& x2 = estado[1];
    double& f1 = estado[2];
    double& f2 = estado[3];
    const double eps = estado[4];

    // Relative tolerance, with a fixed floor near zero where a relative one would vanish. With eps
    // = 1e-5, x = 20 gives 2e-4 and any |x| below 0.01 gives 1e-7.
    const double tau = std::fabs(x) >= 0.01 ? eps * std::fabs(x) : 0.01 * eps;
    // The step test is skipped on pass 0, when x1 is still the caller's initial zero and not a
    // real point.
    if ((k > 0 && std::fabs(x - x1) < tau) || f == 0.0) {
        convergido = 1;
        return x;
    }
    convergido = 0;

    // Second point for the secant: 20 goes to 22, while values near zero move to 0.1 because a 10
    // % step from 0 would not move at all.
    auto primerPaso = [&] { return std::fabs(x) <= 0.01 ? 0.1 : 1.1 * x; };
    auto secante = [&] {
        // Coinciding points or equal residuals give no usable slope, so both fall back to the
        // first-step rule instead of dividing by zero.
        if (x1 == x) return primerPaso();
        double s = (f1 - f) / (x1 - x);
        if (s == 0.0) return primerPaso();
        return x - f / s;
    };

    enum { kPrimero, kSecante, kParabola } regla = kSecante;
    double siguiente = 0.0;
    if (k == 0) {
        regla = kPrimero;
        siguiente = primerPaso();
    } else if (k == 1) {
        siguiente = secante();
    } else if (x != x1 && x != x2 && x1 != x2) {
        // Parabola through the three points; only its nearly linear form is
        // trusted (the secant serves otherwise).
        double d1 = (f1 - f) / (x1 - x);
        double d2 = (f2 - f1) / (x2 - x1);
        // Second divided difference, the curvature of a x² + b x + c through the three points; b
        // and c follow from it.
        double a = (d2 - d1) / (x2 - x);
        double b = d1 - a * (x + x1);
        double c = f - a * x * x - b * x;
        // The parabola is evaluated back at x1: if rounding has spoiled the coefficients it misses
        // f1 and is rejected below.
        double g1 = a * x1 * x1 + b * x1 + c;
        double disc = b * b - 4.0 * a * c;
        bool usar = std::fabs(a) <= 1e-10 && std::fabs(g1 - f1) <= 1e-4 * std::fabs(f1) && disc >= 0.0;
        if (usar && a == 0.0) {
            // A straight line: its one root.
            usar = b != 0.0;
            if (usar) siguiente = -c / b;
        } else if (usar) {
            if (disc == 0.0) {
                siguiente = -b / (2.0 * a);
            } else {
                // Roots in the cancellation-free form.
                double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
                double r1 = q / a;
                double r2 = q != 0.0 ? c / q : r1;
                // Of the two roots, the one nearer the current point continues the search.
                siguiente = std::fabs(r1 - x) <= std::fabs(r2 - x) ? r1 : r2;
            }
        }
        if (usar) {
            regla = kParabola;
        } else {
            siguiente = secante();
        }
    } else {
        // x repeats an earlier point: drop the newer one of the history.
        x1 = x2;
        f1 = f2;
        siguiente = secante();
    }

    // Decides which old point is lost: true drops x2, false overwrites x1. With three residuals of
    // one sign the larger old one goes; with mixed signs the choice keeps a point whose sign is
    // opposite to f, so the root stays bracketed.
    const bool desplazar = [&] {
        if (regla != kParabola) return true;
        bool mismoSigno = (f > 0.0 && f1 > 0.0 && f2 > 0.0) || (f < 0.0 && f1 < 0.0 && f2 < 0.0);
        if (mismoSigno) return std::fabs(f2) > std::fabs(f1);
        return f * f2 > 0.0;
    }();
    if (desplazar) {
        x2 = x1;
        f2 = f1;
    }
    x1 = x;
    f1 = f;
    return siguiente;
}

// ---------------------------------------------------------------- stream

CorrienteAire::CorrienteAire() : caudal(15.0f) { EstadoTHr(25.0f, 50.0f, 101325.0f); }

float CorrienteAire::PresionSaturacion(float t) const { return static_cast<float>(PSat(t)); }

float CorrienteAire::PresionSaturacionAgua(float t) {
    // Differs from PresionSaturacion only below 0 °C: at -10 °C this gives about 286 Pa, the ice
    // fit about 259 Pa.
    return static_cast<float>(t >= 0.0f ? PSat(t) : 610.5 * std::exp(17.269 * t / (237.3 + t)));
}

float CorrienteAire::TemperaturaSaturacion(float pv) const { return static_cast<float>(TSat(pv)); }

float CorrienteAire::TemperaturaRocio(float w) const { return static_cast<float>(Rocio(w, presion)); }

float CorrienteAire::HumedadSaturacion(float t, float p) const { return static_cast<float>(WSat(t, p)); }

float CorrienteAire::TemperaturaHumeda(float t, float w, float p) const {
    if (w <= 0.0f) return t;
    const double tb = TSat(p);  // boiling point at p
    // The search starts at the dry bulb, but below boiling, because WSat drops to 0 at the boiling
    // point and the relation would lose its meaning there.
    double tw = std::min<double>(t, tb - 0.1);
    if (tw < 0.0) tw = 0.0;
    double estado[5] = {0, 0, 0, 0, kTolerancia};
    for (int k = 0; k < kPasos; ++k) {
        if (tw >= tb - 0.09) tw = tb - 0.1;
        double den = kCpVapor * t + kCalorLatente - kCpAgua * tw;
        // Humidity ratio that the trial wet bulb implies, by the same relation as HumedadDeBulbos;
        // the root is where it equals w.
        double wc = den != 0.0 ? ((kCalorLatente - kCoefHumeda * tw) * WSat(tw, p) - kCpAire * (t - tw)) / den : 0.0;
        int conv = 0;
        double siguiente = IteracionRaiz(estado, tw, w - wc, k, conv);
        if (conv) break;
        tw = siguiente;
    }
    // Wet bulb cannot lie below dew point, so the dew point bounds the result, also when the
    // passes run out before convergence.
    double rocio = Rocio(w, p);
    if (tw < rocio) tw = rocio;
    return static_cast<float>(tw);
}

void CorrienteAire::EstadoTW(float t, float w, float p) {
    Global1::Acotar(t, kTMin, kTMax);
    Global1::Acotar(p, kPMin, kPMax);
    // Zero is accepted here, so a stream can be perfectly dry; the setters that derive humidity
    // from a wet bulb, a relative humidity or an enthalpy use a floor of 0.0001 instead.
    AcotarHumedad(w, 0.0f, t, p);
    temperatura = t;
    presion = p;
    humedad = w;
}

float CorrienteAire::HumedadDeBulbos(float t, float th, float p) const {
    const double den = kCalorLatente + kCpVapor * t - kCpAgua * th;
    // For 25 °C dry bulb, 18 °C wet bulb and 101325 Pa the saturation ratio at 18 °C is about
    // 0.0129 and the result about 0.0100 kg/kg.
    const double w = den > 0.0 ? ((kCalorLatente - kCoefHumeda * th) * WSat(th, p) - kCpAire * (t - th)) / den : 0.0;
    return static_cast<float>(w);
}

void CorrienteAire::EstadoTTh(float t, float th, float p) {
    Global1::Acotar(t, kTMin, kTMax);
    Global1::Acotar(p, kPMin, kPMax);
    // Uses the already clamped t as upper limit, so this must follow the clamp of t; th = t yields
    // saturated air.
    Global1::Acotar(th, kTMin, t);
    float wf = HumedadDeBulbos(t, th, p);
    AcotarHumedad(wf, 0.0001f, t, p);
    temperatura = t;
    presion = p;
    humedad = wf;
}

void CorrienteAire::EstadoTHr(float t, float hr, float p) {
    Global1::Acotar(t, kTMin, kTMax);
    Global1::Acotar(hr, 0.0f, 100.0f);
    Global1::Acotar(p, kPMin, kPMax);
    double ps = PSat(t);
    // For 25 °C, 50 % and 101325 Pa: ps is about 3166 Pa, pv 1583 Pa and w about 0.00987.
    double pv = ps > 0.0 ? 0.01 * hr * ps : 0.0;
    float w = p - pv > 0.0 ? static_cast<float>(kEpsilon * pv / (p - pv)) : 0.0f;
    AcotarHumedad(w, 0.0001f, t, p);
    temperatura = t;
    presion = p;
    humedad = w;
}

void CorrienteAire::EstadoTH(float t, float h, float p) {
    Global1::Acotar(t, kTMin, kTMax);
    Global1::Acotar(p, kPMin, kPMax);
    // Temperature wins over enthalpy: h is confined to what air at t can hold between dry and
    // saturated, then w is solved from Entalpia.
    Global1::Acotar(h, static_cast<float>(Entalpia(t, 0.0)), static_cast<float>(Entalpia(t, WSat(t, p))));
    double den = kCpVapor * t + kCalorLatente;
    float w = den > 0.0 ? static_cast<float>((h - kCpAire * t) / den) : 0.0f;
    AcotarHumedad(w, 0.0001f, t, p);
    temperatura = t;
    presion = p;
    humedad = w;
}

void CorrienteAire::EstadoWH(float w, float h, float p) {
    Global1::Acotar(p, kPMin, kPMax);
    Global1::Acotar(w, 0.0f, static_cast<float>(WSat(kTMax, p)));
    presion = p;
    // The air cannot hold less energy than at its own dew point.
    double tr = Rocio(w, p);
    Global1::Acotar(h, static_cast<float>(Entalpia(tr, w)), kHMax);
    double den = kCpVapor * w + kCpAire;
    // Entalpia solved for t. With w = 0.01 and h = 50611 J/kg: (50611 - 25010) / 1024.05 = about
    // 25 °C.
    temperatura = den > 0.0 ? static_cast<float>((h - kCalorLatente * w) / den) : 0.0f;
    humedad = w;
}

void CorrienteAire::EstadoHrH(float hr, float h, float p) {
    Global1::Acotar(hr, 0.0f, 100.0f);
    Global1::Acotar(p, kPMin, kPMax);
    // The unknown is the humidity ratio. At the trial t, w1 is what the relative humidity asks for
    // and w2 what the enthalpy asks for; the finder drives their difference to zero, and its next
    // w gives the next t at constant h.
    double t = 0.0;
    double w1 = 0.0;
    double estado[5] = {0, 0, 0, 0, kTolerancia};
    int conv = 0;
    for (int k = 0; k < kPasos && !conv; ++k) {
        double pv = 0.01 * hr * PSat(t);
        w1 = (p - pv > 0.0 && pv > 0.0) ? kEpsilonCorto * pv / (p - pv) : 0.0;
        double den = kCpVapor * t + kCalorLatente;
        double w2 = den > 0.0 ? (h - kCpAire * t) / den : 0.0;
        double w = IteracionRaiz(estado, w2, w2 - w1, k, conv);
        double d = kCpVapor * w + kCpAire;
        t = d > 0.0 ? (h - kCalorLatente * w) / d : 0.0;
    }
    Comprobar(conv != 0, "Estado del aire",
              "no se encuentra la temperatura de humedad relativa " + Texto(hr) + " % y entalp\xED" "a " + Texto(h) +
                  " J/kg");
    float tf = static_cast<float>(t);
    Global1::Acotar(tf, kTMin, kTMax);
    float wf = static_cast<float>(w1);
    // Clamped against the limited temperature, so the stored pair stays consistent even when tf
    // was cut.
    AcotarHumedad(wf, 0.0001f, tf, p);
    temperatura = tf;
    presion = p;
    humedad = wf;
}

void CorrienteAire::PonerCaudal(float valor, const std::string& unidad) {
    Global1::Acotar(valor, 0.0f, 1e10f);
    if (unidad == "kg/s") {
        caudal = valor;
    } else if (unidad == "kg/h") {
        caudal = valor / 3600.0f;
    } else if (unidad == "m3/s") {
        // Uses the density of the current state, so set the state first; a later change of state
        // does not rescale the flow. 3600 m3/h of dry air at 25 °C and 101325 Pa becomes about
        // 1.184 kg/s.
        caudal = valor * Propiedad("ro");
    } else if (unidad == "m3/h") {
        caudal = valor * Propiedad("ro") / 3600.0f;
    } else {
        Comprobar(false, "Caudal de aire", "unidad desconocida \"" + unidad + "\" (kg/s, kg/h, m3/s o m3/h)");
    }
}

float CorrienteAire::Propiedad(const std::string& c) const {
    const double t = temperatura, p = presion, w = humedad;
    if (c == "m") return caudal;
    if (c == "p") return presion;
    if (c == "t") return temperatura;
    if (c == "w") return humedad;
    // The one code that iterates; the others are closed formulas or stored values.
    if (c == "th") return TemperaturaHumeda(temperatura, humedad, presion);
    if (c == "tr") return TemperaturaRocio(humedad);
    if (c == "hr") {
        double pv = w + kEpsilonCorto > 0.0 ? p * w / (w + kEpsilonCorto) : 0.0;
        double ps = PSat(t);
        return ps > 0.0 ? static_cast<float>(100.0 * pv / ps) : 0.0f;
    }
    if (c == "h") return static_cast<float>(Entalpia(t, w));
    if (c == "ro") {
        // Ideal-gas density in kg of dry air per m3 of moist air, which matches caudal; "ve" below
        // is its reciprocal.
        double den = (kFactorVapor * w + 1.0) * (t + kKelvin) * kRAire;
        return den > 0.0 ? static_cast<float>(p / den) : 0.0f;
    }
    if (c == "ve") return p > 0.0 ? static_cast<float>((kFactorVapor * w + 1.0) * (t + kKelvin) * kRAire / p) : 0.0f;
    if (c == "pv") return w + kEpsilonCorto > 0.0 ? static_cast<float>(p * w / (kEpsilon + w)) : 0.0f;
    if (c == "psat") return static_cast<float>(PSat(t));
    Comprobar(false, "Propiedad del aire", "c\xF3" "digo desconocido \"" + c + "\"");
    return 0.0f;
}

// ---------------------------------------------------------------- processes

void CorrienteAire::Mezclar(const CorrienteAire& a0, const CorrienteAire& b0, CorrienteAire& salida) {
    // Copies: salida may be one of the inputs.
    const CorrienteAire a = a0, b = b0;
    // The comparison is exact, so both streams must carry the very same pressure value, not merely
    // a close one.
    Comprobar(a.presion == b.presion, "Mezcla de aire",
              "corrientes a presiones distintas (" + Texto(a.presion) + " y " + Texto(b.presion) + " Pa)");
    const double m = static_cast<double>(a.caudal) + b.caudal;
    salida.caudal = static_cast<float>(m);
    // Without flow there are no weights to divide by: the result takes the state of a, with its
    // flow already set to 0.
    if (m <= 0.0) {
        salida.EstadoWH(a.humedad, a.Propiedad("h"), a.presion);
        return;
    }
    // Water and energy balances weighted by dry-air flow; temperature then follows from them. 1
    // kg/s at 0.004 and 3 kg/s at 0.012 give w = 0.010.
    const double w = (a.caudal * static_cast<double>(a.humedad) + b.caudal * static_cast<double>(b.humedad)) / m;
    const double h = (a.caudal * static_cast<double>(a.Propiedad("h")) + b.caudal * static_cast<double>(b.Propiedad("h"))) / m;
    salida.EstadoWH(static_cast<float>(w), static_cast<float>(h), a.presion);
    // Rounding (or a clamp) must not put the mixture outside its inputs.
    if ((a.temperatura < b.temperatura && salida.temperatura < a.temperatura) ||
        (a.temperatura > b.temperatura && salida.temperatura > a.temperatura)) {
        double t = (a.caudal * static_cast<double>(a.temperatura) + b.caudal * static_cast<double>(b.temperatura)) / m;
        salida.EstadoTW(static_cast<float>(t), static_cast<float>(w), a.presion);
    }
}

CorrienteAire CorrienteAire::Mezclar(const CorrienteAire& a, const CorrienteAire& b) {
    CorrienteAire salida = a;
    Mezclar(a, b, salida);
    return salida;
}

void CorrienteAire::CaudalDerivacion(CorrienteAire& a, CorrienteAire& b, CorrienteAire& mezcla) {
    // On entry mezcla carries the request, its total flow and target temperature. Both are saved
    // first because every trial mixture below overwrites it.
    const double m = mezcla.caudal;
    const double objetivo = mezcla.temperatura;
    const char* proceso = "Reparto de caudal de aire";
    Comprobar(a.presion == mezcla.presion, proceso,
              "corrientes a presiones distintas (" + Texto(a.presion) + " y " + Texto(mezcla.presion) + " Pa)");
    // The product is zero or negative when the target lies between the two temperatures or equals
    // one of them.
    Comprobar((objetivo - a.temperatura) * (objetivo - b.temperatura) <= 0.0, proceso,
              "la temperatura de mezcla " + Texto(objetivo) + " \xB0" "C no est\xE1 entre las de las dos corrientes (" +
                  Texto(a.temperatura) + " y " + Texto(b.temperatura) + " \xB0" "C)");
    if (!(m > 0.0)) {
        // Nothing to split.
        a.caudal = b.caudal = 0.0f;
        Mezclar(a, b, mezcla);
        mezcla.caudal = 0.0f;
        return;
    }
    // The unknown is the share x of the flow that a takes: the mixture runs
    // from b's temperature (x = 0) to a's (x = 1), so the split lies in
    // [0, 1] whatever the flow. A root finder stepping on the flow itself
    // left that range for a small flow (its first step is 0.1 kg/s) and
    // failed; false position within the range, halved when it lags, cannot.
    auto residuo = [&](double x) {
        a.caudal = static_cast<float>(x * m);
        // b takes the remainder, so the two flows add up to m whatever the share.
        b.caudal = static_cast<float>(m - x * m);
        Mezclar(a, b, mezcla);
        return static_cast<double>(mezcla.temperatura) - objetivo;
    };
    double lo = 0.0, hi = 1.0;
    // Residuals at the ends need no mixing: share 0 is pure b and share 1 is pure a. The range
    // check above gives them opposite signs unless one is zero.
    double fLo = static_cast<double>(b.temperatura) - objetivo;
    double fHi = static_cast<double>(a.temperatura) - objetivo;
    // First guess: the share of a linear mixture, nearly the root.
    double x = b.temperatura != a.temperatura
                   ? std::min(1.0, std::max(0.0, (b.temperatura - objetivo) / (static_cast<double>(b.temperatura) -
                                                                                a.temperatura)))
                   : 0.0;
    // With a at 30 °C, b at 10 °C and a target of 15 °C the first share is (10 - 15) / (10 - 30) =
    // 0.25. The call also sets both flows and the mixture, so the loop may be skipped altogether.
    double f = residuo(x);
    constexpr double kToleranciaT = 1e-5;  // K
    constexpr double kAnchura = 1e-7;      // of the flow
    for (int k = 0; k < 3 * kPasos && std::fabs(f) > kToleranciaT && hi - lo > kAnchura; ++k) {
        // The end whose residual has the sign of f is replaced, which keeps the root between lo
        // and hi.
        if ((f < 0.0) == (fLo < 0.0)) {
            lo = x;
            fLo = f;
        } else {
            hi = x;
            fHi = f;
        }
        double siguiente = fHi != fLo ? lo - fLo * (hi - lo) / (fHi - fLo) : 0.5 * (lo + hi);
        // Every third pass, or when the interpolated share is not strictly inside, the interval is
        // halved, so one stuck end cannot stall the search.
        if (!(siguiente > lo && siguiente < hi) || k % 3 == 2) siguiente = 0.5 * (lo + hi);
        x = siguiente;
        // Evaluated last in the pass so that a, b and mezcla are left matching the final share.
        f = residuo(x);
    }
}

namespace {

// The heats of a process compare two states of one stream.
void MismoCaudal(const CorrienteAire& a, const CorrienteAire& b, const char* proceso) {
    // Divides by the flow of a, so callers return before this when it is zero or negative. Against
    // 1 kg/s, 1.05 passes and 1.2 stops the run.
    Comprobar(std::fabs(a.caudal - b.caudal) / a.caudal < 0.1f, proceso,
              "entrada y salida con caudales distintos en un 10 % o m\xE1s (" + Texto(a.caudal) + " y " +
                  Texto(b.caudal) + " kg/s)");
}

}  // namespace

float CorrienteAire::CalorSensible(const CorrienteAire& a, const CorrienteAire& b) {
    if (a.caudal <= 0.0f) return 0.0f;
    MismoCaudal(a, b, "Calor sensible del aire");
    // Positive when b is warmer than a, with the humidity of a. 1 kg/s at w = 0.01 going from 15
    // to 25 °C takes 1024.05 * 10 = about 10240 W.
    return static_cast<float>((kCpVapor * a.humedad + kCpAire) * a.caudal * (b.temperatura - a.temperatura));
}

float CorrienteAire::CalorLatente(const CorrienteAire& a, const CorrienteAire& b) {
    if (a.caudal <= 0.0f) return 0.0f;
    MismoCaudal(a, b, "Calor latente del aire");
    // Vapour is valued at the temperature of b while CalorSensible uses the humidity of a; with
    // that pairing the two heats add up exactly to the flow of a times the enthalpy change.
    return static_cast<float>((kCpVapor * b.temperatura + kCalorLatente) * a.caudal *
                              (static_cast<double>(b.humedad) - a.humedad));
}

CorrienteAire CorrienteAire::ProcesoBateria(const CorrienteAire& entrada, float tBateria) {
    const double bf = 0.3;  // bypass factor
    // The outlet is taken as 30 % untouched inlet air and 70 % air at the coil's dew point, solved
    // here for the latter. From 25 °C to 13 °C: (7.5 - 13) / -0.7 = about 7.86 °C.
    const double tAdp = (bf * entrada.temperatura - tBateria) / (bf - 1.0);
    const double wAdp = WSat(tAdp, entrada.presion);
    // Water condenses only if the coil's saturation ratio is below the inlet's; otherwise humidity
    // is unchanged. Continuing at 101325 Pa with an inlet of 0.012, wAdp is about 0.0066 and the
    // outlet about 0.0082.
    const double w = wAdp < entrada.humedad ? bf * (entrada.humedad - wAdp) + wAdp : entrada.humedad;
    CorrienteAire salida = entrada;
    salida.EstadoTW(tBateria, static_cast<float>(w), entrada.presion);
    return salida;
}

CorrienteAire CorrienteAire::ProcesoConstante(const CorrienteAire& entrada, const std::string& codigo, float valor) {
    Comprobar(codigo == "t" || codigo == "h", "Proceso del aire a humedad constante",
              "c\xF3" "digo desconocido \"" + codigo + "\" (t o h)");
    CorrienteAire limite = entrada;
    limite.EstadoTW(kTMax, entrada.humedad, entrada.presion);
    // The process only heats: a target below the inlet's own value is raised to it, and one above
    // the value at kTMax is cut there.
    Global1::Acotar(valor, entrada.Propiedad(codigo), limite.Propiedad(codigo));
    CorrienteAire salida = entrada;
    if (codigo == "t")
        salida.EstadoTW(valor, entrada.humedad, entrada.presion);
    else
        salida.EstadoWH(entrada.humedad, valor, entrada.presion);
    return salida;
}
