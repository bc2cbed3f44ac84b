#include "Terreno.h"

#include <algorithm>
#include <cmath>

namespace terreno {

namespace {

// π as the floor formulas take it.
constexpr double kPi = 3.141592;

// Basement-wall term of EN ISO 13370 without its 2λ/π factor:
// F(x) = (1 + 0.5 dw / (dw + x)) ln(x / dw + 1), so that the wall from the
// surface to depth z has U = 2λ / (π z) F(z) and F(0) = 0.
double FuncionMuro(double dw, double x) {
    if (x <= 0.0) return 0.0;
    return (1.0 + 0.5 * dw / (dw + x)) * std::log(x / dw + 1.0);
}

}  // namespace

ClaseCara ClaseDesdeInclinacion(float inclinacionGrados) {
    // cos folds any tilt (negative, beyond 180) onto 0 .. 180.
    const double t = std::acos(std::cos(static_cast<double>(inclinacionGrados) * kPi / 180.0)) * 180.0 / kPi;
    // Rounding of the fold must not move the limits 45 and 135.
    const double tol = 1e-4;
    if (t < 45.0 - tol) return ClaseCara::Techo;
    if (t > 135.0 + tol) return ClaseCara::Suelo;
    return ClaseCara::Muro;
}

float ResistenciaAislamientoPerimetral(float d, float ra) {
    if (d >= 1.5f) return ra;
    if (d > 0.0f) return 2.0f / 3.0f * d * ra;
    return 0.0f;
}

// ---------------------------------------------------------------- correlation

namespace {

// The slab correlation of a floor at ground level with a perimeter band.
double Solera(double b, double d, double ra, double rc) {
    const double base = 0.295 + rc;
    return 2.0 / b * 0.6366 *
           (std::log((1.5708 * b + 0.295 + rc) / base) - std::log((1.5708 * d + 0.295 + rc) / base) +
            std::log((1.5708 * d + 0.295 + ra) / (0.295 + ra)));
}

double ResistenciaConstruccion(double u, double rSuelo, double ra) {
    const double rc = 1.0 / u - rSuelo - ra;
    return rc < 0.0 ? 0.0 : rc;
}

}  // namespace

float TransmitanciaTerreno(const DatosTransmitancia& x) {
    const double z = std::fabs(static_cast<double>(x.profundidad));
    double rc = ResistenciaConstruccion(x.u, x.rSuelo, x.ra);
    const double s = rc + x.ra;

    if (x.clase == ClaseCara::Muro) {
        if (z == 0.0 || s <= 0.0) return x.u;
        return static_cast<float>(1.0 / z * 1.2738853503184713 * std::log((0.785 * z + s) / s));
    }

    // Floors and tops: B = A / (P/2). Without a perimeter the floor has no
    // edge through which heat could reach the outdoor air.
    if (!(x.perimetro > 0.0f) || !(x.area > 0.0f)) return 0.0f;
    const double b = static_cast<double>(x.area) / (0.5 * static_cast<double>(x.perimetro));
    if (z > 0.0) {
        const double base = (s - 0.17) + 0.295 + 0.7854 * z;
        return static_cast<float>(2.0 / b * 0.6366 * std::log((1.5708 * b + base) / base));
    }
    double d = x.d, ra = x.ra;
    if (d <= 0.0 || ra <= 0.0) {
        d = 1.5;
        ra = 1e-6;
        rc = ResistenciaConstruccion(x.u, x.rSuelo, ra);
    }
    return static_cast<float>(Solera(b, d, ra, rc));
}

float CorreccionAislamientoPerimetral(float u, float d, float ra, float rSuelo) {
    double rc = ResistenciaConstruccion(u, rSuelo, ra);
    double banda = d > 1.0f ? 1.0 : d;
    double r = ra;
    if (banda <= 0.0 || r <= 0.0) {
        // Without a band: a 1 m band of the construction's own resistance,
        // once (a construction without resistance leaves RA = 0, which the
        // formula takes as it is).
        banda = 1.0;
        r = rc;
        rc = ResistenciaConstruccion(u, rSuelo, r);
    }
    return static_cast<float>(Solera(1.0, banda, r, rc));
}

// ---------------------------------------------------------------- EN ISO 13370

float UsueloISO(float lambda, float bPrima, float dt, float z) {
    const double l = lambda, b = bPrima;
    const double d = static_cast<double>(dt) + 0.5 * static_cast<double>(z);
    if (d < b) return static_cast<float>(2.0 * l / (kPi * b + d) * std::log(kPi * b / d + 1.0));
    return static_cast<float>(l / (0.457 * b + d));
}

float UmuroSotanoISO(float lambda, float dw, float z) {
    const double l = lambda, w = dw, p = z;
    if (p <= 0.0) return static_cast<float>(l / w);
    return static_cast<float>(2.0 * l / (kPi * p) * FuncionMuro(w, p));
}

float UmuroEnterradoISO(float lambda, float dw, float z, float h) {
    const double l = lambda, w = dw, p = z;
    const double alto = h > 0.0f ? static_cast<double>(h) : p;
    if (p <= 0.0 || alto <= 0.0) return static_cast<float>(l / w);
    // The buried strip, from depth p - enterrado to p.
    const double enterrado = std::min(alto, p);
    const double uEnterrado = 2.0 * l / (kPi * enterrado) * (FuncionMuro(w, p) - FuncionMuro(w, p - enterrado));
    // What rises above the ground is an ordinary wall.
    const double uAereo = l / w;
    return static_cast<float>((enterrado * uEnterrado + (alto - enterrado) * uAereo) / alto);
}

float UtechoEnterrado(float lambda, float dt, float z) {
    return static_cast<float>(static_cast<double>(lambda) / (static_cast<double>(dt) + std::max(0.0f, z)));
}

float PsiBordeHorizontalISO(float lambda, float dt, float d, float rPrima) {
    if (!(d > 0.0f) || !(rPrima > 0.0f)) return 0.0f;
    const double l = lambda, t = dt, banda = d;
    const double dPrima = static_cast<double>(rPrima) * l;
    return static_cast<float>(-l / kPi * (std::log(banda / t + 1.0) - std::log(banda / (t + dPrima) + 1.0)));
}

// ---------------------------------------------------------------- coupling

float DimensionCaracteristica(float area, float perimetro) {
    return perimetro > 1e-6f ? 2.0f * area / perimetro : 0.0f;
}

float AcoplamientoTerreno(const DatosAcoplamiento& x) {
    const float z = std::fabs(x.profundidad);
    float u = 0.0f;
    switch (x.clase) {
        case ClaseCara::Suelo: {
            const float b = DimensionCaracteristica(x.area, x.perimetro);
            if (b < 1e-7f) return 0.0f;
            u = UsueloISO(x.lambda, b, x.dt, z);
            break;
        }
        case ClaseCara::Muro:
            u = UmuroEnterradoISO(x.lambda, x.dt, z, x.altura);
            break;
        case ClaseCara::Techo:
            u = UtechoEnterrado(x.lambda, x.dt, z);
            break;
    }
    return x.psi * x.perimetro + u * x.area;
}

}  // namespace terreno
