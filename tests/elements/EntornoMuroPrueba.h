// Test helper for layered walls: the run-wide objects a wall reads (calendar,
// defaults file of the library, run parameters, the main reader over a deck
// and the catalogue, the scratch folder), set up for one test and removed
// after it.
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "Directorios.h"
#include "Fatal.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Muro1D.h"
#include "ValoresPorDefecto.h"

struct EntornoMuro {
    std::string carpeta;
    std::string deck;
    Global1 global1;
    std::unique_ptr<ValoresPorDefecto> defectos;
    std::unique_ptr<LeerBDL> lector;
    std::unique_ptr<Global2> global2;

    static std::string Catalogo() { return std::string(HALVORA_DATA_DIR) + "/Ostrel/BDCatalogo.bdc"; }
    static std::string Defectos() { return std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp"; }

    // texto: the deck (run parameters and objects); the catalogue follows it.
    EntornoMuro(const std::string& nombre, const std::string& texto) {
        carpeta = CarpetaTemporal(nombre);
        deck = carpeta + "casa.inp";
        {
            std::ofstream f(deck, std::ios::binary);
            f << texto;
        }
        gGlobal1 = &global1;
        defectos = std::make_unique<ValoresPorDefecto>(Defectos());
        gValoresPorDefecto = defectos.get();
        lector = std::make_unique<LeerBDL>(deck, Catalogo());
        gLeerBDL = lector.get();
        global2 = std::make_unique<Global2>(carpeta + "casa.log1");
        global2->LeerParametrosGenerales(*lector, deck);
        global2->numeroZonas = 2;
        gGlobal2 = global2.get();
        Directorios::Instancia()->PonerDirectorio("Tmp", carpeta);
    }
    ~EntornoMuro() {
        gGlobal2 = nullptr;
        gLeerBDL = nullptr;
        gValoresPorDefecto = nullptr;
        gGlobal1 = nullptr;
        Directorios::Liberar();
    }
    EntornoMuro(const EntornoMuro&) = delete;
    EntornoMuro& operator=(const EntornoMuro&) = delete;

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
