// The element table as the exterior excitation reads it: per zone row and
// facade orientation, the monthly window shading factors that the table fills
// in a skyline case. Row 0 is the building row, row i + 1 belongs to zone i;
// orientations 0 to 7 are the compass octants (0 north, 2 east, 4 south,
// 6 west) and 8 the horizontal. The per-element columns, the filling of the
// factors and the table file belong to the building code proper and are not
// here yet.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

class TablaElementos {
public:
    static constexpr int kOrientaciones = 9;
    static constexpr int kMeses = 12;
    using Mensual = std::array<std::array<float, kMeses>, kOrientaciones>;
    using PorOrientacion = std::array<float, kOrientaciones>;

    // Sizes the factor rows from the process-wide building (one row per zone
    // plus the building row) and sets every factor to 0.
    TablaElementos();
    // The same for a given zone count.
    explicit TablaElementos(int32_t numeroZonas);
    virtual ~TablaElementos() = default;
    TablaElementos(const TablaElementos&) = delete;
    TablaElementos& operator=(const TablaElementos&) = delete;

    int32_t numeroZonas = 0;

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
};

extern TablaElementos* gTablaElementos;
