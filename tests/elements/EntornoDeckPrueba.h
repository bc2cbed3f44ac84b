// Test helper for the elements read from a deck (layered and ground-contact
// walls): the run-wide objects they read (calendar, the library's defaults
// file, run parameters, the main reader over a deck and the catalogue, the
// scratch folder), set up for one test and removed after it.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "Directorios.h"
#include "Fatal.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ValoresPorDefecto.h"

struct EntornoDeck {
    std::string carpeta;
    std::string deck;
    Global1 global1;
    std::unique_ptr<ValoresPorDefecto> defectos;
    std::unique_ptr<LeerBDL> lector;
    std::unique_ptr<Global2> global2;

    static std::string Catalogo() { return std::string(HALVORA_DATA_DIR) + "/Ostrel/BDCatalogo.bdc"; }
    static std::string Defectos() { return std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp"; }

    // texto: the deck (run parameters and objects); the catalogue follows it.
    // zonas: the zone count of the run parameters.
    EntornoDeck(const std::string& nombre, const std::string& texto, int32_t zonas) {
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
        global2->numeroZonas = zonas;
        gGlobal2 = global2.get();
        Directorios::Instancia()->PonerDirectorio("Tmp", carpeta);
    }
    ~EntornoDeck() {
        gGlobal2 = nullptr;
        gLeerBDL = nullptr;
        gValoresPorDefecto = nullptr;
        gGlobal1 = nullptr;
        Directorios::Liberar();
    }
    EntornoDeck(const EntornoDeck&) = delete;
    EntornoDeck& operator=(const EntornoDeck&) = delete;
};
