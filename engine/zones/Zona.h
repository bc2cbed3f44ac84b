// One space of the building, as the envelope elements and the exterior
// excitation see it: its side code, the elements that face it, its hourly air
// temperature, its inclusion flag and its operating conditions. The zone's
// construction from the deck, its flows and its hourly heat balance belong to
// the zone code proper and are not here yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Elemento;
class CondicionesOperacionales;

class Zona {
public:
    Zona() = default;
    Zona(const Zona&) = delete;
    Zona& operator=(const Zona&) = delete;

    // Side code of the zone, -(i + 1) for zone i counted from 0 in deck order;
    // the elements that face the zone carry the same code on that side.
    int32_t numero = 0;
    // SPACE name as the deck writes it, quotes included.
    std::string nombre;
    bool habitable = true;
    bool acondicionada = true;
    // False when INCLUIR-ESTE-ESPACIO-EN-EL-ANALISIS is "NO": the exterior
    // surfaces whose inner side faces this zone are then not computed.
    bool incluida = true;
    // Elements with a side in this zone, in the building's element order; not owned.
    std::vector<Elemento*> elementos;
    // Air temperature of every run hour, °C.
    std::vector<float> temperaturaAire;
    // Operating conditions of the SPACE; not owned.
    CondicionesOperacionales* condicionesOperacionales = nullptr;

    int32_t NumElementos() const { return static_cast<int32_t>(elementos.size()); }

    // Air temperature of run hour h, °C.
    float TemperaturaAire(int32_t hora) const { return temperaturaAire[static_cast<size_t>(hora)]; }
    // Air temperatures of hours 0 .. n-1 into salida.
    void TemperaturasAire(int32_t n, float* salida) const {
        for (int32_t h = 0; h < n; ++h) salida[h] = TemperaturaAire(h);
    }
};
