// The element table: a summary of every envelope element of the building
// (name, area, transmittance, areal mass or infiltration, solar factors,
// orientation, tilt, type code, side codes) and one line per zone, written
// beside the deck; in a skyline case it also carries, per habitable zone's
// row and facade orientation, the monthly shading factors of the skyline and
// of the windows' own devices that the exterior excitation reads.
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
    // Monthly radiation tables of the eight vertical octants.
    using TablaOctantes = float[8][kMeses];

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
    // W their beam-weighted mean solar altitude (degrees), which weigh the
    // skyline's seasons.
    void RellenarConSombras(const TablaOctantes& V, const TablaOctantes& W);
    // Fills, turns the path (the run's log path) into the table's own path in
    // place and writes the table there.
    void Escribir(std::string& ruta);
    // Gives the path (the run's log path) the table's extension in place of
    // its own.
    static void CambiarExtension(std::string& ruta);
    // Tilt and azimuth (degrees) of the outward normal of an element's face 1.
    static void Orientacion(const Elemento& e, float& tilt, float& azimut);

    // One zone row, orientation and month, with the month's declination;
    // FactoresSombra looks at every element of the building for the zone's
    // windows of the orientation (and sets every element's tilt and sector).
    void FactoresSombraMes(int32_t fila, int32_t o, int32_t mes, const TablaOctantes& V, const TablaOctantes& W);
    void FactoresSombra(int32_t fila, int32_t o, int32_t mes, float declinacion, const TablaOctantes& V,
                        const TablaOctantes& W);
    // FactoresSombra over the given windows (element indices, in the
    // building's order), or over every element when lista is null.
    void SombrasVentanas(int32_t fila, int32_t o, int32_t mes, float declinacion, const TablaOctantes& V,
                         const TablaOctantes& W, const std::vector<size_t>* lista);
    // Per zone row: mean linear transmittance of each bridge type over the
    // zone's classified edges.
    void PuentesTermicosZona(int32_t fila);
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

    // Monthly beam factors, [row][orientation][month], 0 to 1: the share of
    // the beam that the skyline leaves the zone's windows (factorMensual1),
    // and the share of that which their own setback, fins and overhang leave
    // them (factorMensual2). The beam takes its own factors alone: the
    // diffuse has its pairs below.
    std::vector<Mensual> factorMensual1;
    std::vector<Mensual> factorMensual2;
    // Diffuse factors, [row][orientation]: the sky pair (factorHorizonte, the
    // skyline's share of the sky view, and relacionObstaculo1, the share of
    // that which the devices leave) and the ground pair (factorObstaculo3 and
    // relacionObstaculo2, the same for the ground's view).
    std::vector<PorOrientacion> factorObstaculo3;
    std::vector<PorOrientacion> relacionObstaculo2;
    std::vector<PorOrientacion> factorHorizonte;
    std::vector<PorOrientacion> relacionObstaculo1;

    // True once the factors above have been filled (the skyline case). While
    // it is false the factors are the zeros of construction and mean nothing:
    // readers must not weight radiation by them. Only the rows of habitable
    // zones are filled (filasConFactores).
    bool conFactoresSombra = false;
    std::vector<uint8_t> filasConFactores;

    int32_t NumeroFilas() const { return static_cast<int32_t>(factorMensual1.size()); }
    // Row of zone i (i counted from 0), or -1 when i is not a zone of the table.
    int32_t FilaZona(int32_t zona) const {
        return (zona >= 0 && zona + 1 < NumeroFilas()) ? zona + 1 : -1;
    }
    // Row of zone i when its factors have been filled, else -1.
    int32_t FilaConFactores(int32_t zona) const {
        const int32_t fila = conFactoresSombra ? FilaZona(zona) : -1;
        return fila >= 0 && static_cast<size_t>(fila) < filasConFactores.size() &&
                       filasConFactores[static_cast<size_t>(fila)] != 0
                   ? fila
                   : -1;
    }

    // Products that weight the radiation of a surface: the beam of a month
    // on a window (skyline and devices) and on an opaque surface (the
    // skyline's alone: the windows' devices do not shade the wall around
    // them), the sky diffuse and the ground-reflected diffuse of a window.
    float FactorDirecto(int32_t fila, int32_t orientacion, int32_t mes) const {
        return factorMensual1[fila][orientacion][mes] * factorMensual2[fila][orientacion][mes];
    }
    float FactorDirectoHorizonte(int32_t fila, int32_t orientacion, int32_t mes) const {
        return factorMensual1[fila][orientacion][mes];
    }
    float FactorCielo(int32_t fila, int32_t orientacion) const {
        return factorHorizonte[fila][orientacion] * relacionObstaculo1[fila][orientacion];
    }
    float FactorSuelo(int32_t fila, int32_t orientacion) const {
        return factorObstaculo3[fila][orientacion] * relacionObstaculo2[fila][orientacion];
    }

private:
    void Dimensionar(int32_t numeroZonas);
    bool ZonaHabitable(int32_t codigo) const;
};

extern TablaElementos* gTablaElementos;
