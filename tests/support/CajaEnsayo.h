// The test box of the validation decks (tests/validacion: one zone 8 m x 6 m
// x 2.7 m, 12 m² of south glazing, light walls in case 600, heavy in 900),
// run by the built quarvel as the editor runs it: the deck with the method
// of the run, a weather file, and the hourly loads and air temperatures read
// back from what the run leaves (the zone's hourly file and the binary zone
// summary).
#pragma once

#include <string>
#include <vector>

// Text of the deck tests/validacion/caso<caso>.inp ("600", "900FF"...).
std::string DeckCajaEnsayo(const std::string& caso);

// The deck with `de` replaced by `a` (the text must be there: a deck whose
// line moved would otherwise test something else unnoticed).
std::string Reemplazar(std::string deck, const std::string& de, const std::string& a);

// The deck run by the given CALCULATION-METHOD word.
std::string ConMetodo(const std::string& deck, const std::string& metodo);

// The box held at 20 °C with nothing but its envelope: no internal gain, no
// outdoor air, both set points 20 °C.
std::string DeckPermanente(const std::string& deck);

// Writes a year of weather into `carpeta` with the outdoor air and sky at
// `temperatura` every hour and no sun; returns its path.
std::string ClimaConstante(const std::string& carpeta, float temperatura);

// Folder of the shared validation material (the Denver weather year), ""
// when the checkout has none beside it.
std::string CarpetaValidacion();

struct CorridaCaja {
    int estado = -1;            // quarvel's exit status
    std::string texto;          // what it printed
    double area = 0.0;          // zone floor, m²
    std::vector<double> carga;  // W per hour: negative heating, positive cooling
    std::vector<double> temperatura;  // zone air, °C per hour
};

// Runs quarvel on the deck in `carpeta` (created) with the weather file.
CorridaCaja CorrerCaja(const std::string& deck, const std::string& clima, const std::string& carpeta);
