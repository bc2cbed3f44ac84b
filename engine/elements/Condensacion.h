// Condensation checks of a layered construction, as the building regulation
// asks for them:
//
// - surface condensation: the temperature factor of the inside surface,
//   fRsi = 1 - Rsi * U with the Rsi = 0.25 m²K/W that EN ISO 13788 prescribes
//   for this check, compared with a minimum;
// - interstitial condensation: a monthly steady vapour-diffusion balance
//   through the layers (the Glaser method of EN ISO 13788), where each
//   interface whose vapour pressure would exceed saturation is held at
//   saturation and accumulates the difference of the diffusion flows that
//   reach it from both sides.
//
// The arithmetic is kept apart from the wall so that it can be checked on its
// own; the wall (Muro1D) supplies its layers, the films of the defaults file
// and the moist-air functions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace condensacion {

// Vapour permeability of still air, kg/(m·s·Pa), and the pressure at which
// the moist-air states are taken, Pa.
constexpr double kPermeabilidadAire = 2.0e-10;
constexpr float kPresionAtmosferica = 101325.0f;
// Inside surface resistance of the surface check, m²K/W.
constexpr float kRsiSuperficial = 0.25f;
// Days of each month of the non-leap year, January first.
extern const int kDiasMes[12];

// Temperature factor of the inside surface of a construction of
// transmittance u (W/m²K).
inline float FactorTemperaturaSuperficial(float u) { return 1.0f - kRsiSuperficial * u; }

// One layer as the vapour balance sees it.
struct CapaVapor {
    float resistencia = 0.0f;   // thermal resistance, m²K/W
    float sd = 0.0f;            // equivalent air-layer thickness, m
    float conductividad = 0.0f; // W/mK (the verdict treats 0 < k < 0.1 as insulation)
};

// Moist-air functions the balance needs (the wall hands in the moist-air
// stream; the tests an independent formula).
class Psicrometria {
public:
    virtual ~Psicrometria() = default;
    // Vapour pressure of air at t (°C) and relative humidity hr (%), Pa.
    virtual float PresionVapor(float t, float hr) = 0;
    // Saturation vapour pressure at t (°C), Pa.
    virtual float PresionSaturacion(float t) = 0;
};

// Monthly climate on both sides: temperatures in °C, relative humidities in %
// (a value below 1 is read as a fraction). Index 0 is January.
struct ClimaMensual {
    std::array<float, 12> te{}, ti{}, hre{}, hri{};
};

// Profile of one month over the interfaces 0 (outside surface) .. N (inside
// surface).
struct PerfilMes {
    std::vector<float> temperatura, pv, psat;
    std::vector<float> p;          // pressure used in the balance
    std::vector<uint8_t> condensa; // pv would exceed psat this month
};

struct ResultadoGlaser {
    int32_t numeroInterfaces = 0;            // N (interfaces 0 .. N)
    std::vector<int32_t> subcapas;           // per layer
    std::vector<int32_t> interfazExterior;   // per layer: its outer interface
    std::vector<float> sd;                   // per interface, m from the outside
    std::array<PerfilMes, 12> meses;
    std::vector<uint8_t> algunMes;           // per interface, after the balance
    // Condensed (positive) or evaporated (negative) water, kg/m², per month.
    std::vector<std::array<float, 12>> gInterfaz;  // per interface
    std::vector<std::array<float, 12>> gCapa;      // per layer
    bool condensa = false;                   // the verdict
};

// Sub-layers of a layer of resistance r: one per started 25 m²K/W, and at
// least one, so that a layer without thermal resistance still keeps its
// vapour resistance.
int32_t Subcapas(float resistencia);

// Profile of one month. rse and rsi are the film resistances (m²K/W);
// algunMes holds the interfaces flagged in an earlier month, which stay at
// saturation pressure.
void CondensacionMes(const std::vector<CapaVapor>& capas, const std::vector<int32_t>& subcapas,
                     const std::vector<float>& sd, float rse, float rsi, float te, float ti, float hre,
                     float hri, const std::vector<uint8_t>& algunMes, Psicrometria& psicro, PerfilMes& perfil);

// The whole monthly balance and its verdict.
ResultadoGlaser Glaser(const std::vector<CapaVapor>& capas, float rse, float rsi, const ClimaMensual& clima,
                       Psicrometria& psicro);

}  // namespace condensacion
