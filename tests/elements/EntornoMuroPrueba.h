// Test helper for layered walls: the run-wide objects of a deck with two
// zones, and the walls of its objects.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EntornoDeckPrueba.h"
#include "Muro1D.h"

// Two zones.
struct EntornoMuro : EntornoDeck {
    EntornoMuro(const std::string& nombre, const std::string& texto) : EntornoDeck(nombre, texto, 2) {}

    // Wall of the deck object `nombre` (quoted) with side 0 on exterior
    // excitation 0 and side 1 in zone 0, or the given codes.
    std::unique_ptr<Muro1D> Muro(const std::string& nombre, float area = 10.0f, int32_t codigo0 = 0,
                                 int32_t codigo1 = -1) const {
        const float areas[2] = {area, area};
        const int32_t codigos[2] = {codigo0, codigo1};
        return std::make_unique<Muro1D>(0, nombre, 2, areas, codigos, std::vector<std::string>{}, 0);
    }

    // Total films of the defaults file: outside h1 and inside h2, W/m²K.
    float H1() const { return defectos->HCEXT + defectos->HREXT; }
    float H2() const { return defectos->HCINT + defectos->HRINT; }
};

// Deck text of one EXTERIOR-WALL with the given construction and extra pairs.
inline std::string MuroExterior(const std::string& nombre, const std::string& construccion,
                                const std::string& pares = "") {
    return "\"" + nombre + "\" = EXTERIOR-WALL\n   CONSTRUCTION = \"" + construccion + "\"\n" + pares + "   ..\n";
}
