// What a direct-method zone keeps to run the zonal air model: the room
// description built from its elements' geometry and its system conditions'
// inlet and outlet, the two surface lists the cell faces cast their rays at,
// the cell-element map and the zonal solver. The zone owns one of these in
// ZONAL-MODEL mode.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CellElementMap.h"
#include "Recinto.h"
#include "ZonalSolver.h"

class CondicionesSistemas;
struct AberturaZonal;
class Elemento;

class EnlaceZonal {
public:
    // elementos: the zone's elements in its order; ventanas: 1 for a window
    // element, 0 for any other, one per element; contaminantes: the run's
    // pollutant count; temperaturaAire: the room's first air temperature, °C.
    EnlaceZonal(const std::string& zona, const std::vector<Elemento*>& elementos, const std::vector<int32_t>& ventanas,
                const CondicionesSistemas& sistemas, int32_t contaminantes, float temperaturaAire);
    EnlaceZonal(const EnlaceZonal&) = delete;
    EnlaceZonal& operator=(const EnlaceZonal&) = delete;

    // The room frame and description of an axis-aligned box of building
    // coordinates whose inlet lies on the wall named: the room's x axis
    // points from that wall into the room, so the supply jet always enters
    // at x = 0. Exposed for tests.
    static ZonalRoom Sala(const Point3& minimo, const Point3& maximo, const AberturaZonal& entrada,
                          const AberturaZonal& salida, const std::string& sistemas);

    Recinto muros;
    Recinto ventanas;
    std::unique_ptr<CellElementMap> mapaCeldas;
    std::unique_ptr<ZonalSolver> modeloZonal;
    int32_t numCeldas = 0;
    std::vector<std::vector<float>> concentracionCeldas;  // [pollutant][cell - 1]
};
