// The test box of the validation decks (tests/validacion: one zone 8 m x 6 m
// x 2.7 m, 12 m² of south glazing, light walls in case 600, heavy in 900),
// run by the built quarvel as the editor runs it: the deck with the method
// of the run, a weather file, and the hourly loads and air temperatures read
// back from what the run leaves (the zone's hourly file and the binary zone
// summary).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Edificio.h"
#include "EntornoCalculo.h"
#include "ListaSchedule.h"
#include "TablaElementos.h"

// Text of the deck tests/validacion/caso<caso>.inp ("600", "900FF"...).
std::string DeckCajaEnsayo(const std::string& caso);

// The deck with `de` replaced by `a` (the text must be there: a deck whose
// line moved would otherwise test something else unnoticed).
std::string Reemplazar(std::string deck, const std::string& de, const std::string& a);

// The deck run by the given CALCULATION-METHOD word.
std::string ConMetodo(const std::string& deck, const std::string& metodo);

// The box held at a set point with nothing but its envelope: no internal
// gain, no outdoor air, both set points at 20 °C (the deck's reference
// temperature) or, with `caliente`, at 27 °C.
std::string DeckPermanente(const std::string& deck, bool caliente = false);

// Writes a year of weather into `carpeta` with the outdoor air and sky at
// `temperatura` every hour and no sun; returns its path.
std::string ClimaConstante(const std::string& carpeta, float temperatura);

// Writes a year of weather into `carpeta` with no sun, the outdoor air
// swinging 12 K over the year about 5 °C and 8 K over each day, the sky
// 10 K below it; returns its path.
std::string ClimaVariable(const std::string& carpeta);

// The weather year of the validation box (Denver, TMY3), kept beside its
// decks in tests/validacion.
std::string ClimaValidacion();

struct CorridaCaja {
    int estado = -1;            // quarvel's exit status
    std::string texto;          // what it printed
    double area = 0.0;          // zone floor, m²
    std::vector<double> carga;  // W per hour: negative heating, positive cooling
    std::vector<double> temperatura;  // zone air, °C per hour
};

// Runs quarvel on the deck in `carpeta` (created) with the weather file.
CorridaCaja CorrerCaja(const std::string& deck, const std::string& clima, const std::string& carpeta);

// The deck's box built in this process as the engine builds it: the run
// objects, the deck's schedules, the building with its zone, the element
// table and the exterior excitation of the weather file. Calcular() runs
// the building's hourly loop of the deck's method.
class CajaEnProceso {
public:
    CajaEnProceso(const std::string& deck, const std::string& clima);
    ~CajaEnProceso();
    CajaEnProceso(const CajaEnProceso&) = delete;
    CajaEnProceso& operator=(const CajaEnProceso&) = delete;

    Zona& zona() { return *edificio->zonas[0]; }
    void Calcular() { edificio->Calcular(false); }

    EntornoCalculo entorno;
    std::unique_ptr<ListaSchedule> listas;
    std::unique_ptr<Edificio> edificio;
    std::unique_ptr<TablaElementos> tabla;
};

// Steady surface network of a zone's elements, the physics that the three
// methods model: each inside surface i of area A_i exchanges by convection
// hc_i with the air, by long-wave hr_i with the other surfaces (its own
// inside films: a roof's are those of upward heat flow) and conducts to the
// outdoors through its own construction and the combined exterior film
// HCEXT + HREXT. The view factors come from the areas: none sees itself,
// rows sum to 1 and A_i F_ij = A_j F_ji, so that the long-wave exchange
// among the surfaces adds up to nothing.
struct RedSuperficies {
    std::vector<double> areas;       // m²
    std::vector<double> hc, hr;      // inside films, W/m²K
    std::vector<double> conduccion;  // W/K, surface to outdoors
    std::vector<std::vector<double>> factores;  // F_ij
    double sumaUA = 0.0;             // Σ U·A with each surface's combined inside film, W/K
};
RedSuperficies RedDeZona(Zona& zona);
// The view factors from the areas: reciprocal, every row closed.
void CerrarFactores(RedSuperficies& red);
// Heat from the air to the outdoors per kelvin between them, W/K.
double ConductanciaRed(const RedSuperficies& red);

// Solves the square system held with its right-hand side as last column.
std::vector<double> ResolverAumentada(std::vector<std::vector<double>> m);
// Share of a steady gain absorbed by the surfaces in the shares `reparto`
// (one per element, summing to 1) that reaches the air, the air and the
// outdoors being at one temperature.
double FraccionAlAire(const RedSuperficies& red, const std::vector<double>& reparto);
