// Reader of the packed binary weather file (extension ".bin"): one year of
// hourly weather in fixed-size little-endian records of packed integer
// words, in the file's own units (°F, inches of mercury, Btu/h·ft², knots).
//
// Layout: 24 records of 6208 bytes. Record 2(m - 1) holds days 1 to 16 of
// month m and record 2(m - 1) + 1 days 17 to the end of the month (365-day
// year). A record starts with a 60-byte header (length marker, 20 bytes of
// station name, year, latitude north positive, longitude west positive, time
// zone, record number 1-24, day count, clearness, ground temperature, one
// spare word), then 16 day slots of 24 hours of four int32 words, then a
// length marker. The four words of an hour pack fourteen integers, each the
// step count of one variable above its minimum.
//
// The decoder turns the file into hourly arrays of the whole year in the
// file's units; the converters bring them to the engine's units, derive the
// humidity, the sky temperature, the sun position and the split of the solar
// radiation on the horizontal, and put the hours on the run's clock.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ClimaTexto.h"

class Meteorologia;

namespace clima_binario {

constexpr int32_t kRegistros = 24;
constexpr int32_t kBytesRegistro = 6208;
constexpr int32_t kBytesCabecera = 60;
constexpr int32_t kPalabrasRegistro = 1536;  // 16 day slots x 24 hours x 4 words
constexpr int32_t kHorasAno = 8760;

// Summer-time window of a northern site: hours of the year 2161 (second hour
// of 1 April) to 7296 (first hour of 1 November).
constexpr int32_t kInicioVerano = 2161;
constexpr int32_t kFinVerano = 7296;

// Where the hour h (1-24) of day d of month m (1-based) lies: record index
// (from 0), day slot (0-15) and byte offset of its four words in the file.
struct Posicion {
    int32_t registro;
    int32_t ranura;
    int64_t desplazamiento;
};
Posicion PosicionHora(int32_t mes, int32_t dia, int32_t hora);

// The fourteen packed integers P1 ... P14 (index 0 ... 13) of four words, by
// integer division and remainder.
std::array<int32_t, 14> Desempaquetar(const std::array<int32_t, 4>& w);

// The variables of one hour in the file's units, each its minimum plus its
// step times its packed integer.
struct Variables {
    float bulboHumedo;       // °F
    float bulboSeco;         // °F
    float presion;           // inHg
    float nubosidad;         // cloud amount (not used)
    float nieve, lluvia;     // flags (not used)
    int32_t sector;          // wind direction sector 0-15
    float humedad;           // humidity ratio (not used)
    float densidad;          // air density (not used)
    float entalpia;          // (not used)
    float globalHorizontal;  // total solar on the horizontal, Btu/h·ft²
    float directaNormal;     // direct normal solar, Btu/h·ft²
    float tipoNube;          // (not used)
    float viento;            // knots
};
Variables VariablesHora(const std::array<int32_t, 14>& p);

// Unit conversions.
float FahrenheitACelsius(float f);
float PulgadasHgAPascales(float inHg);
float BtuPieCuadradoAWm2(float q);  // Btu/h·ft² to W/m²
float NudosAMs(float nudos);
float SectorAGrados(int32_t sector);  // 16 sectors of 22.5 degrees

// Sky emissivity for a dew point (°C) and a cloud cover N (tenths), and the
// sky temperature (°C) it gives at a dry bulb (°C).
double EmisividadCielo(float temperaturaRocio, float nubosidad);
float TemperaturaCielo(float temperaturaSeca, float temperaturaRocio, float nubosidad);

// Whether the site keeps summer time in hour a of the year: northern sites
// from 2161 to 7296; southern sites never (Uruguay has kept none since 2015).
bool HorarioVeranoBinario(int32_t horaAno, float latitud);
// Cloud cover of the hour: 3 in the site's summer half (April to October in
// the north, the rest of the year in the south), 5 otherwise.
float NubosidadEstacional(int32_t horaAno, float latitud);

}  // namespace clima_binario

// The whole file decoded, one entry per hour of the year (index 0 = 1
// January hour 1), in the file's units; the site values are those of the
// header of record 22 (the first half of December).
struct MeteoBinario {
    std::vector<int32_t> mes;              // 1-12
    std::vector<float> dia;                // day of month
    std::vector<float> hora;               // 1-24, the hour ending then
    std::vector<float> bulboSeco;          // °F
    std::vector<float> bulboHumedo;        // °F
    std::vector<float> directaNormal;      // Btu/h·ft²
    std::vector<float> globalHorizontal;   // Btu/h·ft²
    std::vector<float> presion;            // inHg
    std::vector<float> viento;             // knots
    std::vector<float> direccion;          // sector number
    float latitud = 0.0f;                  // degrees north
    float longitud = 0.0f;                 // degrees, west positive (the file's sign)
    float zonaHoraria = 0.0f;
    std::string ruta;                      // the file, for messages
};

// Decodes a packed file. A file that cannot be opened, is shorter than its 24
// records or longer, holds a record whose header does not carry its number
// (1 to 24), a negative packed word or a site outside the globe is fatal,
// naming the file; so is an hour that no weather has, with the text file's
// bounds: a dry or wet bulb outside -90 to 60 °C, a wet bulb above the dry
// bulb or below that of dry air (a humidity ratio below 0), a humidity
// ratio above 0.1, a pressure above 115 kPa, direct normal or global
// radiation above 1400 W/m² (wind and its direction cannot leave their
// bounds in the packed fields).
MeteoBinario DecodificarMeteoBinario(const std::string& ruta);

// One hour of the year in the engine's units.
struct HoraClima {
    float seca;               // °C
    float cielo;              // °C
    float humedad;            // kg/kg
    float humedadRelativa;    // %
    float viento;             // m/s
    float direccion;          // degrees
    float directaHorizontal;  // W/m²
    float difusaHorizontal;   // W/m²
    float acimut;             // degrees, 0 south, west positive
    float cenit;              // degrees
};
// Hour a of the decoded year: psychrometric state from dry bulb, wet bulb and
// pressure; sky temperature from the dew point and the seasonal cloud cover;
// sun at the middle of the hour (clock to solar time by `meteo`); beam on the
// horizontal from the direct normal when the zenith is below 83 degrees, the
// rest of the global as diffuse. latitud is the site's (north positive).
HoraClima ConvertirHora(const MeteoBinario& m, int32_t a, const Meteorologia& meteo, float latitud);

// The whole year on the site's clock: index j holds the hour that ends at j +
// 1 on the clock. At northern sites the summer-time hours move one index
// later: index 2161 repeats hour 2161 and hour 7296 gives way to hour 7297.
// meteo converts clock to solar time (its longitude east positive).
std::vector<HoraClima> AnoEnHoraOficial(const MeteoBinario& m, const Meteorologia& meteo);

// The run period primera ... ultima (hours of the year) of a packed file for
// the exterior excitation: the longitude changes sign (the file counts west
// positive), the solar-time converter uses longitudReferencia (east
// positive). The altitude is not in the file and is left 0; zonaHoraria
// receives the file's time zone.
ClimaHorario LeerClimaBinario(const std::string& ruta, int32_t primera, int32_t ultima, float longitudReferencia,
                              float& zonaHoraria);
