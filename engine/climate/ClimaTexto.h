// Reader of the text weather file: two header lines (free text; latitude,
// longitude east positive and altitude in metres), then one record of 14
// numbers per hour of the year, the first being 1 January hour 1:
//   month, day, hour (1-24, the hour ending then), dry bulb (°C), effective sky
//   temperature (°C), beam and diffuse radiation on the horizontal (W/m²),
//   humidity ratio (kg/kg), unused, wind speed (m/s), wind direction (deg),
//   solar azimuth (deg; 0 south, west positive; 0 or 180 also mark the sun
//   down), solar zenith (deg), unused.
// Records of ".met2"/".MET2" files are on the site's clock; those of other
// text files are in apparent solar time and are moved to the clock (and to
// summer time during the site's summer when the run keeps summer time).
//
// The exterior excitation loads the run period's weather through it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The weather of a run period: one value per run hour, index k holding the
// hour of the year first + k (the hour that ends at first + k + 1).
struct ClimaHorario {
    float latitud = 0.0f;   // degrees, north positive
    float longitud = 0.0f;  // degrees, east positive
    float altitud = 0.0f;   // m
    std::vector<float> temperaturaSeca;    // °C
    std::vector<float> temperaturaCielo;   // °C
    std::vector<float> directaHorizontal;  // W/m²
    std::vector<float> difusaHorizontal;   // W/m²
    std::vector<float> humedad;            // kg/kg
    std::vector<float> velocidadViento;    // m/s
    std::vector<float> direccionViento;    // degrees
    std::vector<float> acimutSolar;        // degrees
    std::vector<float> cenitSolar;         // degrees, at most 90
};

// Reads the hours primeraHora ... ultimaHora of the year (0-8759). The caller
// copies the latitude into the run parameters and keeps the site's solar-time
// converter, Meteorologia(latitud, longitud, longitudReferencia). Clears the
// daylight-saving flag of gGlobal1 for ".met2"/".MET2" files. With punta the
// records keep their own hour (peak-load runs). A file that cannot be read,
// a malformed line, a record with other than 14 values, out of calendar
// order or past the 8760th, a value outside the physical bounds below, an
// hour that cannot happen (HoraClimaImposible, or beam radiation in an hour
// whose sun stays below the horizon: the file's zenith at 90 or more in the
// record and in both records beside it, so that neither the hour's start
// nor its end has the sun up), fewer records than the period needs, or
// anything else but blank lines after the 8760th record (LineasClima, which
// also bounds the file's size) is fatal, naming the file (and the line).
ClimaHorario LeerClimaTexto(const std::string& ruta, int32_t primeraHora, int32_t ultimaHora,
                            float longitudReferencia, bool punta);

// Physical bounds of one hour of weather, whatever file it comes from: dry
// bulb -90 to 60 °C, sky temperature -150 to 60 °C, beam and diffuse
// radiation on the horizontal 0 to 1400 W/m², humidity ratio 0 to
// 0.1 kg/kg, wind 0 to 100 m/s from 0 to 360°, solar azimuth -180 to 180°
// and zenith 0 to 180°.
// "" when every value lies within them, else the first that does not, with
// its value and bounds.
std::string ValorClimaFueraDeLimites(float seca, float cielo, float directa, float difusa, float humedad,
                                     float viento, float direccion, float acimut, float cenit);

// Pressure (Pa) of the standard atmosphere at an altitude (m).
float PresionAtmosfericaEstandar(float altitud);

// What makes an hour impossible although each value lies within its bounds;
// "" when the hour can happen, else the value refused and why.
// - The humidity ratio above that of air saturated over water at the dry
//   bulb, beyond the file's rounding: the bound is saturation at the dry
//   bulb plus 0.05 K (temperatures in tenths) and at 94 % of the site's
//   standard pressure (deep lows, some 950 hPa at sea level), plus 1 % for
//   the saturation fit and 1e-6 kg/kg for the humidity's six decimals.
//   `presionSitio` is the site's standard pressure (Pa).
// - A sky temperature more than 40 K above the air: the sky's radiation is
//   at most that of a black body at the warmest air above the station,
//   warmer than the station's by the surface inversion (some 25 K on the
//   Antarctic plateau's winter average; the bundled files keep the sky at
//   least 1.7 K below the air).
std::string HoraClimaImposible(float seca, float cielo, float humedad, float presionSitio);

// Whether the latitude of a weather file lies in the other hemisphere from
// the deck's LATITUDE: "" when both lie on the same side (or either is 0),
// or within 5° of each other across the equator, else the two latitudes,
// their hemispheres and the deck.
std::string HemisferioDistinto(float latitudClima, float latitudDeck, const std::string& rutaDeck);

// Whether the weather file is on the site's clock (name contains ".met2" or
// ".MET2", these two spellings only).
bool EsFicheroMet2(const std::string& ruta);

// Whether summer time applies to record L (hour of the year) of a site: the
// window 2161-7296 (April to October) in the northern hemisphere, the rest of
// the year in the southern one.
bool EnHorarioVerano(int32_t horaAno, float latitud);
