// Figures of the test box that explain its annual loads: the sun incident on
// each face and transmitted by the windows over the weather year, and the
// box's steady conductance by the surface network that all three methods
// model (computed here from the elements' own conductances and the
// defaults' films), beside the plain sum of the elements' U·A.
#pragma once

#include <string>

struct ComponentesCaja {
    // Annual incident sun, kWh/m²: horizontal (roof), south, east, west,
    // north (the opaque walls of each face).
    double incidente[5] = {0, 0, 0, 0, 0};
    double incidenteVentanas = 0.0;   // kWh on the windows in the year
    double transmitidaVentanas = 0.0;  // kWh through them
    // Steady conductance from the inside air to the outdoors, W/K: the sum
    // of U·A with the combined inside film HCINT + HRINT, and the surface
    // network (convection HCINT to the air, long-wave HRINT among the
    // surfaces by area shares, each surface's own conduction to the
    // outdoors) that the methods solve.
    double sumaUA = 0.0;
    double red = 0.0;
};

// The deck's box under the weather file, built in this process as the
// engine builds it.
ComponentesCaja CalcularComponentesCaja(const std::string& deck, const std::string& clima);
