// The element table: a summary of every envelope element of the building
// (name, area, transmittance, areal mass or infiltration, solar factors,
// orientation, tilt, type code, side codes) and one line per zone, written
// beside the deck; in a skyline case it also carries, per zone row and facade
// orientation, the monthly window shading factors that the exterior
// excitation reads.
//
// Row 0 of the factor arrays is the building row, row i + 1 belongs to zone
// i; orientations 0 to 7 are the compass octants (0 north, 2 east, 4 south,
// 6 west) and 8 the horizontal.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Elemento;

class TablaElementos {
public:
    static constexpr int kOrientaciones = 9;
    static constexpr int kMeses = 12;
    using Mensual = std::array<std::array<float, kMeses>, kOrientaciones>;
    using PorOrientacion = std::array<float, kOrientaciones>;
    // Monthly radiation tables of the eight vertical octants and of the
    // share tables of the nine orientations.
    using TablaOctantes = float[8][kMeses];
    using TablaOrientaciones = float[kOrientaciones][kMeses];

    // One element's columns.
    struct Fila {
        std::string nombre;
        float A = 0.0f;         // m²
        float U = 0.0f;         // W/m²K with films
        float p = 0.0f;         // kg/m², or infiltration m³/(h·m²) for windows and doors
        float f = 0.0f;         // solar factor
        float fv = 0.0f;        // summer solar factor
        float angNorte = 0.0f;  // azimuth of the outward normal, degrees from north through east
        float tilt = 0.0f;      // degrees from the upward vertical
        int32_t tipo = 0;
        int32_t codigo0 = 0;
        int32_t codigo1 = 0;
    };

    // Sizes the table from the process-wide building (its elements and its
    // zone count plus the building row) and sets every value to 0.
    TablaElementos();
    // Only the factor rows, for a given zone count.
    explicit TablaElementos(int32_t numeroZonas);
    virtual ~TablaElementos() = default;
    TablaElementos(const TablaElementos&) = delete;
    TablaElementos& operator=(const TablaElementos&) = delete;

    // Fills the element columns once; later calls do nothing.
    void Rellenar();
    // The columns and, per habitable zone, orientation and month, the
    // shading factors: V monthly beam on the eight vertical octants (kWh/m²),
    // W their beam-weighted mean solar altitude (degrees), b, d, r the direct,
    // diffuse and reflected shares of each orientation and month.
    void RellenarConSombras(const TablaOctantes& V, const TablaOctantes& W, const TablaOrientaciones& b,
                            const TablaOrientaciones& d, const TablaOrientaciones& r);
    // Fills, turns the path (the run's log path) into the table's own path in
    // place and writes the table there.
    void Escribir(std::string& ruta);
    // Writes "tbl" over the three characters after the last '.'.
    static void CambiarExtension(std::string& ruta);
    // Tilt and azimuth (degrees) of the outward normal of an element's face 1.
    static void Orientacion(const Elemento& e, float& tilt, float& azimut);

    // One zone row, orientation and month, with the month's declination.
    void FactoresSombraMes(int32_t fila, int32_t o, int32_t mes, const TablaOrientaciones& b,
                           const TablaOrientaciones& d, const TablaOrientaciones& r, const TablaOctantes& V,
                           const TablaOctantes& W);
    void FactoresSombra(int32_t fila, int32_t o, int32_t mes, float declinacion, const TablaOrientaciones& b,
                        const TablaOrientaciones& d, const TablaOrientaciones& r, const TablaOctantes& V,
                        const TablaOctantes& W);
    // Per zone row: mean linear transmittance of each bridge type over the
    // zone's classified edges.
    void PuentesTermicosZona(int32_t fila);
    // Direct, diffuse and reflected shares of each orientation and month from
    // the monthly beam G and diffuse D on the horizontal and the beam V on
    // the eight vertical octants (a month without radiation counts as beam).
    static void RepartoMensual(const float G[kMeses], const float D[kMeses], const TablaOctantes& V,
                               TablaOrientaciones& b, TablaOrientaciones& d, TablaOrientaciones& r);
    // The table of the run: filled (with the shading factors of the weather
    // file when the deck gives a skyline), written beside the deck, and the
    // marker "TBL.TBL" in the scratch folder.
    static TablaElementos* CrearTablaDelCalculo(const std::string& ficheroClima, std::string rutaLog);
    // Declination (degrees) of a month's 15th.
    static float DeclinacionMes(int32_t mes);

    int32_t numeroZonas = 0;
    int32_t numeroElementos = 0;
    std::vector<Fila> filas;
    bool rellenada = false;
    // Mean solar factor of the windows and doors of the habitable,
    // conditioned zones, area- and multiplier-weighted.
    float factorSolarMedio = 0.0f;
    // Per zone row and bridge type: length (m) and mean TTL (W/mK).
    std::vector<std::vector<float>> longitudPuentesZona;
    std::vector<std::vector<float>> ttlPuentesZona;

    // Monthly beam factors of the two kinds: [row][orientation][month], 0 to 1.
    std::vector<Mensual> factorMensual1;
    std::vector<Mensual> factorMensual2;
    // Diffuse factors: the sky pair (factorObstaculo3, relacionObstaculo2) and
    // the ground pair (factorHorizonte, relacionObstaculo1), [row][orientation].
    std::vector<PorOrientacion> factorObstaculo3;
    std::vector<PorOrientacion> relacionObstaculo2;
    std::vector<PorOrientacion> factorHorizonte;
    std::vector<PorOrientacion> relacionObstaculo1;

    // True once the factors above have been filled (the skyline case). While
    // it is false the factors are the zeros of construction and mean nothing:
    // readers must not weight radiation by them.
    bool conFactoresSombra = false;

    int32_t NumeroFilas() const { return static_cast<int32_t>(factorMensual1.size()); }
    // Row of zone i (i counted from 0), or -1 when i is not a zone of the table.
    int32_t FilaZona(int32_t zona) const {
        return (zona >= 0 && zona + 1 < NumeroFilas()) ? zona + 1 : -1;
    }

    // Products that weight the radiation of a surface: beam of a month, sky
    // diffuse and ground-reflected diffuse.
    float FactorDirecto(int32_t fila, int32_t orientacion, int32_t mes) const {
        return factorMensual1[fila][orientacion][mes] * factorMensual2[fila][orientacion][mes];
    }
    float FactorCielo(int32_t fila, int32_t orientacion) const {
        return factorObstaculo3[fila][orientacion] * relacionObstaculo2[fila][orientacion];
    }
    float FactorSuelo(int32_t fila, int32_t orientacion) const {
        return factorHorizonte[fila][orientacion] * relacionObstaculo1[fila][orientacion];
    }

private:
    void Dimensionar(int32_t numeroZonas);
    bool ZonaHabitable(int32_t codigo) const;
};

extern TablaElementos* gTablaElementos;
