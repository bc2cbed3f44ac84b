// Test fixtures of the building: small decks (one floor, one or two spaces
// with walls, windows, roofs and ground floors) and the run-wide objects with
// the building made from a deck.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Edificio.h"
#include "Elemento.h"
#include "EntornoCalculo.h"
#include "ListaSchedule.h"

namespace {

const std::string kCabecera =
    "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\nNUM-HORAS = 48\n\n";

const std::string kComunes =
    "\"Residencial\" = SPACE-CONDITIONS\n   ..\n"
    "\"Sistema\" = SYSTEM-CONDITIONS\n   ..\n"
    "\"Vidrio simple\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.988372\n"
    "   GLASS-CONDUCTANCE = 5.7\n   ..\n";

std::string Espacio(const std::string& nombre, const std::string& extra) {
    return "\"" + nombre + "\" = SPACE\n   SPACE-CONDITIONS = \"Residencial\"\n   SYSTEM-CONDITIONS = \"Sistema\"\n" +
           extra + "   ..\n";
}

std::string Muro(const std::string& tipo, const std::string& nombre, const std::string& construccion,
                 const std::string& extra) {
    return "\"" + nombre + "\" = " + tipo + "\n   CONSTRUCTION = \"" + construccion + "\"\n" + extra + "   ..\n";
}

const std::string kLadrillo = "Muro de ladrillo macizo revocado";
const std::string kCubiertaDeck = "Cubierta de losa de hormigon aislada";
const std::string kPiso = "Piso sobre terreno";
const std::string kTabique = "Tabique de ladrillo hueco";

// Two spaces on one floor 10 m x 6 m: "Estar" (6 m x 6 m) at the floor's
// first vertex, "Cocina" (4 m x 6 m) 6 m further east. Estar has a south wall
// with a recessed window under an overhang, a west wall, a roof, a partition
// to Cocina with a door and a ground floor; Cocina a south and an east wall,
// a roof and a ground floor.
std::string DeckDosEspacios() {
    return kCabecera + kComunes +
           "\"Planta baja\" = FLOOR\n   POLYGON = \"P-planta\"\n   SPACE-HEIGHT = 2.7\n   ..\n"
           "\"P-planta\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 10, 0 )\n   V3 = ( 10, 6 )\n   V4 = ( 0, 6 )\n   ..\n"
           "\"P-estar\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 6, 6 )\n   V4 = ( 0, 6 )\n   ..\n"
           "\"P-cocina\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 4, 0 )\n   V3 = ( 4, 6 )\n   V4 = ( 0, 6 )\n   ..\n" +
           Espacio("Estar", "   POLYGON = \"P-estar\"\n   LOCATION = FLOOR-V1\n   HEIGHT = 3\n") +
           Muro("EXTERIOR-WALL", "Estar sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
           "\"Ventana estar\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 1\n   Y = 1\n"
           "   WIDTH = 2\n   HEIGHT = 1.5\n   SETBACK = 0.1\n   OVERHANG-A = 0.5\n   OVERHANG-B = 0.2\n"
           "   OVERHANG-D = 0.6\n   OVERHANG-W = 3\n   OVERHANG-ANGLE = 90\n   ..\n" +
           Muro("EXTERIOR-WALL", "Estar oeste", kLadrillo, "   LOCATION = SPACE-V4\n") +
           Muro("ROOF", "Estar techo", kCubiertaDeck, "   LOCATION = TOP\n") +
           Muro("INTERIOR-WALL", "Estar-cocina", kTabique, "   LOCATION = SPACE-V2\n   NEXT-TO = \"Cocina\"\n") +
           "\"Puerta cocina\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 2\n   Y = 0\n"
           "   WIDTH = 0.8\n   HEIGHT = 2\n   ..\n" +
           Muro("UNDERGROUND-WALL", "Estar suelo", kPiso, "   LOCATION = BOTTOM\n") +
           Espacio("Cocina", "   POLYGON = \"P-cocina\"\n   LOCATION = FLOOR-V1\n   X = 6\n") +
           Muro("EXTERIOR-WALL", "Cocina sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
           Muro("EXTERIOR-WALL", "Cocina este", kLadrillo, "   LOCATION = SPACE-V2\n") +
           Muro("ROOF", "Cocina techo", kCubiertaDeck, "   LOCATION = TOP\n") +
           Muro("UNDERGROUND-WALL", "Cocina suelo", kPiso, "   LOCATION = BOTTOM\n");
}

// The run-wide objects, the deck and the building made from it.
struct Construido {
    EntornoCalculo entorno{48, 0};
    std::unique_ptr<ListaSchedule> horarios;
    std::unique_ptr<Edificio> edificio;

    Construido(const std::string& nombre, const std::string& deck, const std::string& clima = "") {
        entorno.LeerDeck(nombre, deck);
        if (!clima.empty()) entorno.CrearExcitacion(true, clima);
        horarios = std::make_unique<ListaSchedule>(*entorno.lector);
        gListaSchedule = horarios.get();
        gEdificio = nullptr;
        edificio = std::make_unique<Edificio>(*entorno.lector);
        gEdificio = edificio.get();
    }
    ~Construido() {
        gEdificio = nullptr;
        edificio.reset();
        gListaSchedule = nullptr;
    }

    const Elemento& Buscar(const std::string& nombre) const {
        for (const Elemento* e : edificio->elementos)
            if (e->nombre == "\"" + nombre + "\"") return *e;
        ADD_FAILURE() << "sin elemento " << nombre;
        return *edificio->elementos.front();
    }
    static void Orientacion(const Elemento& e, float& inclinacion, float& azimut) { e.Orientacion(inclinacion, azimut); }
};

}  // namespace
