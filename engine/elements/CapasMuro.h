// Layers of a layered construction: reading a LAYERS object and its MATERIAL
// objects (from the deck, or from the catalogue appended to it), and the
// steady properties that follow from the layers.
//
// Layers are listed from the outside (face 1) inwards. A layer is either a
// material with properties (thickness d, conductivity k, density, specific
// heat, vapour resistance factor μ) or a resistance-only layer (a thermal
// resistance R and a vapour resistance, such as an air gap).
#pragma once

#include <string>
#include <vector>

class LeerBDL;

struct CapaMuro {
    std::string material;          // MATERIAL name, quoted as the LAYERS list gives it
    float espesor = 0.0f;          // d, m
    float conductividad = 0.0f;    // k, W/mK
    float densidad = 0.0f;         // kg/m³
    float calorEspecifico = 0.0f;  // J/kgK
    float resistencia = 0.0f;      // R of a resistance-only layer, m²K/W
    // μ of the material (VAPOUR-RESISTANCE of a resistance-only layer) until
    // EspesorEquivalenteDifusion turns it into the equivalent air-layer
    // thickness sd, m.
    float vapor = 0.0f;
    float espesorListado = -1.0f;  // the LAYERS object's THICKNESS entry (-1: none)
    float porosidad = 0.0f;
    float tortuosidad = 0.0f;
    // Where the MATERIAL and the LAYERS object stand ("file, línea N, TYPE
    // "name""), for the messages on them.
    std::string origenMaterial;
    std::string origenCapas;
    // The LAYERS object that lists the layer, quoted, and the layer's place
    // in its lists (from 1); empty and 0 for a layer no LAYERS object lists
    // (the soil under a floor, an automatic partition).
    std::string nombreCapas;
    int posicionCapas = 0;
};

namespace capas {

// Largest vapour resistance factor read, and largest equivalent air-layer
// thickness kept, m.
constexpr float kMuMaximo = 1000000.0f;
constexpr float kSdMaximo = 10000.0f;

// Reads the LAYERS object `nombreCapas` (quoted) of `bdl` and each of its
// MATERIAL objects, in list order, with the THICKNESS list applied.
// muDefecto is the defaults file's VAPOUR-DIFFUSIVITY-FACTOR; conPorosidad
// reads POROSITY and TORTUOSITY
// (pollutant runs). nombreMuro names the wall in the messages, and
// construccion, when given, the CONSTRUCTION whose LAYERS names the set.
// Every fault is fatal, a THICKNESS list that does not give one value per
// MATERIAL among them; the layers themselves are checked by ValidarCapas.
std::vector<CapaMuro> LeerCapas(LeerBDL& bdl, const std::string& nombreCapas, const std::string& nombreMuro,
                                float muDefecto, bool conPorosidad, const LeerBDL* construccion = nullptr);

// Fatal (naming the LAYERS object, the layer and the value) unless there is
// a layer, and every layer without a resistance of its own has a positive
// thickness, conductivity, density and specific heat. Thin layers stay.
void ValidarCapas(const std::vector<CapaMuro>& capas, const std::string& nombreCapas);

// Thermal resistance of a layer, m²K/W: d/k, or R for a resistance-only layer.
float Resistencia(const CapaMuro& c);
// Surface-to-surface conductance 1 / Σ R_i, W/m²K (0 for no resistance).
float Conductancia(const std::vector<CapaMuro>& capas);
// Σ ρ d, kg/m².
float MasaSuperficial(const std::vector<CapaMuro>& capas);
// Gives a resistance-only layer the form that the conduction model takes: a
// 1 cm layer (when it has less than 0.1 mm) of conductivity d/R with a token
// heat capacity; a layer without heat capacity gets the same token capacity.
void PrepararModelo(std::vector<CapaMuro>& capas);
// μ -> sd = d μ (for layers with a thickness), capped at 10000 m.
void EspesorEquivalenteDifusion(std::vector<CapaMuro>& capas);

}  // namespace capas
