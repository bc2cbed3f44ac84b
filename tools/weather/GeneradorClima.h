// Synthetic typical years of hourly weather for the climate zones of the
// library, in the engine's text weather layout (".MET2": records on the
// site's clock time). See data/Libreria/Meteorologia/README.md for the method
// and the sources of the monthly inputs.
#pragma once

#include <string>
#include <vector>

struct MesClima {
    double tMedia;     // °C, monthly mean
    double tMax;       // °C, mean daily maximum
    double tMin;       // °C, mean daily minimum
    double rocio;      // °C, mean dew point
    double viento;     // m/s, mean speed
    double global;     // kWh/m² per month on the horizontal
    double difusa;     // kWh/m² per month on the horizontal
};

struct Estacion {
    std::string zona;       // "A", "B", "C"
    std::string nombre;     // station name (Windows-1252)
    double latitud;         // degrees, north positive
    double longitud;        // degrees, east positive
    double altitud;         // m
    double meridiano;       // degrees, reference meridian of the clock (UTC-3: -45)
    unsigned long long semilla;
    MesClima meses[12];
};

// The three zones: C from the Montevideo-Carrasco statistics, A and B derived
// from it by the inland differences.
std::vector<Estacion> EstacionesUruguay();

// The file text (Windows-1252, '\n' line ends) of a typical year.
std::string GenerarAnoTipico(const Estacion& e);

// Name of the zone's file: "ZONA_" + zone + ".MET2".
std::string NombreFicheroZona(const Estacion& e);
