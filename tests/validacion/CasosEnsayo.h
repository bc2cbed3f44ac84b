// The cases of the test box and the ranges of the six reference programs
// (the results of ASHRAE Standard 140-2020), with the runs of the
// three calculation methods that the suite and the table share.
#pragma once

#include <string>
#include <vector>

struct Rango {
    double minimo, maximo;
    bool Contiene(double v) const { return v >= minimo && v <= maximo; }
};

// One annual figure of a case: its name, unit and the reference range.
struct FiguraEnsayo {
    const char* nombre;
    const char* unidad;
    Rango rango;
};

struct CasoEnsayo {
    const char* nombre;  // "600", "900", "600FF", "900FF"
    bool libre;          // free-floating: temperatures, not loads
    std::vector<FiguraEnsayo> figuras;
};

const std::vector<CasoEnsayo>& CasosEnsayo();

// The three methods, the default first.
extern const char* const kMetodosEnsayo[3];

// Annual incident sun on the faces (horizontal, south, east, west, north,
// kWh/m²) and the windows' transmissivity of case 600.
extern const Rango kIncidenteEnsayo[5];
extern const char* const kCarasEnsayo[5];
extern const Rango kTransmisividadEnsayo;

// The case's figures from an annual run, in the order of its `figuras`:
// heating and cooling (MWh), peak heating and cooling (kW) for a conditioned
// case; maximum, minimum and mean air temperature for a free-floating one.
struct CorridaCaja;
std::vector<double> FigurasCorrida(const CasoEnsayo& caso, const CorridaCaja& r);
