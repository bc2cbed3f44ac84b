// Site weather statistics: reads a whole year of the weather file, apart from
// the exterior excitation, and condenses it into monthly figures (degree-days,
// beam and diffuse radiation on the horizontal and on eight vertical
// orientations, clear-sky ratio, daylight hours, mean temperatures).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Meteo {
public:
    static constexpr int32_t kHoras = 8760;

    Meteo();

    // Text layout, or the packed layout for a ".bin" extension (any case).
    void Leer(const std::string& fichero);
    // The whole year, records on the file's own clock. Fewer than 8760
    // records, a malformed one, or anything but blank lines after the
    // 8760th (LineasClima, which also bounds the file's size) is fatal
    // naming the file.
    void LeerTexto(const std::string& fichero);
    // The packed layout, the whole year on the site's clock (summer time at
    // northern sites), with relative humidity in place of the humidity
    // ratio; the latitude also goes to the run parameters.
    void LeerBinario(const std::string& fichero);

    // Monthly figures (index = month 0-11). Vertical orientation o faces
    // 45·o degrees clockwise from north (0 north, 2 east, 4 south, 6 west).
    // Radiation sums in kWh/m², degree-days in K·day, altitudes in degrees.
    void ResumenMensual(const std::string& fichero, float& latitudGrados, float gradosDiaInvierno[12],
                        float gradosDiaVerano[12], float gradosDiaSolAire[12], float gradosDiaNoche[12],
                        float directaHorizontal[12], float directaVertical[8][12], float difusaHorizontal[12],
                        float sumaCieloClaro[12], float horasSol[12], float alturaVertical[8][12]);

    int32_t mes = 0, dia = 0, hora = 0;  // of the last record read
    // The records the last Leer read, once it has read them all: to the end
    // of a text file or to its 8760th record, or a whole packed year. It is
    // 0 while the reading goes on, and stays 0 when the header or a record
    // is refused; a file short of a year is refused with it already set.
    int32_t registros = 0;
    float latitud = 0.0f;                 // degrees
    float longitud = 0.0f;                // degrees east, set by the packed reader
    float zonaHoraria = 0.0f;             // of a packed file header

    // Hour of the year 0-8759 (0 = 1 January hour 1).
    std::vector<float> temperaturaSeca;   // °C
    std::vector<float> temperaturaCielo;  // °C
    std::vector<float> humedadRelativa;   // %
    std::vector<float> directaHorizontal; // W/m²
    std::vector<float> difusaHorizontal;  // W/m²
    std::vector<float> cenit;             // degrees
    std::vector<float> acimut;            // degrees, 0 south, west positive
    std::vector<float> velocidadViento;   // m/s
    std::vector<float> direccionViento;   // degrees

    float temperaturaMensual[12] = {};
    float humedadMensual[12] = {};
    float temperaturaEnero = 0.0f;
    float temperaturaAnual = 0.0f;
    float humedadEnero = 0.0f;
};
