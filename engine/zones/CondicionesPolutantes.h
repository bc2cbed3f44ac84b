// The pollutants that a run tracks, from the deck's POLLUTANT-CONDITIONS
// object: their names, outdoor and jet concentrations, molecular masses and
// diffusivities in air. Every array has one value per name of
// POLLUTANT-LIST, pollutant i being the i-th name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LeerBDL;

class CondicionesPolutantes {
public:
    // From the POLLUTANT-CONDITIONS object's reader and its name. A value
    // list longer than POLLUTANT-LIST is an input error; a shorter one leaves
    // the missing values at 0, as does an absent list.
    CondicionesPolutantes(const LeerBDL& lector, const std::string& nombre);
    virtual ~CondicionesPolutantes();
    CondicionesPolutantes(const CondicionesPolutantes&) = delete;
    CondicionesPolutantes& operator=(const CondicionesPolutantes&) = delete;

    std::string nombre;
    std::vector<float> concentracionesExteriores;  // OUTDOOR-AIR-CONCENTRATIONS
    std::vector<float> concentracionesChorro;      // JET-CONCENTRATIONS
    std::vector<float> masasMoleculares;           // MOLECULAR-MASS
    std::vector<float> difusividades;              // DIFFUSIVITY-ON-AIR
    std::vector<std::string> nombresPolutantes;    // quotes removed
    int32_t numPolutantes = 0;
};

// The run's pollutant conditions; null when the deck has none.
extern CondicionesPolutantes* gCondicionesPolutantes;
