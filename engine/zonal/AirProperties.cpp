#include "AirProperties.h"

#include <cmath>

namespace {
constexpr double kGravedad = 9.8;
constexpr double kPresionEstandar = 101325.0;
// Gas constant in atm·l/(mol·K) and the molar mass of air in g/mol.
constexpr double kConstanteGases = 0.082;
constexpr double kMasaMolar = 29.0;
}  // namespace

void AirProperties::SetStandardAir() {
    SetDensity(1.2042f);
    SetConductivity(25.64e-3f);
    SetDynamicViscosity(18.17e-6f);
    SetKinematicViscosity(15.09e-6f);
    SetSpecificHeat(1006.1f);
    SetDiffusivity(conductivity / (density * specificHeat));
    SetPrandtl(0.713f);
}

float AirProperties::DensityAt(float t) const {
    return static_cast<float>(kMasaMolar / (kConstanteGases * t));
}

float AirProperties::RelativePressure(float t, float rho) const {
    return static_cast<float>(kConstanteGases * rho * t / kMasaMolar * kPresionEstandar - kPresionEstandar);
}

double AirProperties::Cube(float x, float& clave, double& valor) const {
    if (!(x == clave)) {
        clave = x;
        valor = std::pow(x, 3.0);
    }
    return valor;
}

float AirProperties::ConvectionHorizontal(int cara, float aire, float superficie, float longitud) const {
    const double ra = kGravedad * std::fabs(static_cast<double>(aire) - superficie) * Cube(longitud, lengthKey_, lengthCube_) /
                      (static_cast<double>(aire) * kinematicViscosity * diffusivity);
    // A surface warmer than the air facing down (warm ceiling) or cooler than
    // the air facing up (cool floor) holds a stable layer: 0.27 Ra^1/4. A
    // warm floor or a cool ceiling drives an unstable plume: 0.15 Ra^1/3.
    const bool estable = cara == 0 ? superficie > aire : superficie < aire;
    const double c = estable ? 0.27 : 0.15;
    const double n = estable ? 0.25 : static_cast<double>(0.3333f);
    const double nu = c * std::pow(ra, n);
    return static_cast<float>(conductivity * nu / longitud);
}

float AirProperties::ConvectionVertical(float aire, float superficie, float altura) const {
    const double ra = kGravedad * std::fabs(static_cast<double>(aire) - superficie) *
                      Cube(altura, heightKey_, heightCube_) /
                      (static_cast<double>(aire) * kinematicViscosity * diffusivity);
    if (!(prandtl == prandtlKey_)) {
        prandtlKey_ = prandtl;
        prandtlTerm_ = std::pow(1.0 + std::pow(0.492 / prandtl, static_cast<double>(0.5625f)),
                                static_cast<double>(0.2963f));
    }
    const double raiz = 0.825 + 0.387 * std::pow(ra, static_cast<double>(0.1667f)) / prandtlTerm_;
    return static_cast<float>(conductivity * raiz * raiz / altura);
}
