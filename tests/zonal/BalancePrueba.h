// Steps of the zonal model that the tests and the benchmark take alike: the
// plain grid of a test room, the thermal state that the energy balance would
// hand over, and the mass balance made ready to solve.
#pragma once

#include <functional>

#include "AirProperties.h"
#include "SalaPrueba.h"
#include "ZonalGrid.h"
#include "ZonalMassBalance.h"

// The room's plain lattice (no jet), with its cells' geometry.
inline void MallaPlana(ZonalGrid& g, AirProperties& aire, const SalaPrueba& sala) {
    g.SetAirProperties(&aire);
    g.SetRoom(sala.mapa.get());
    g.TakeRoomInputs();
    g.AllocatePlainGrid();
    g.BuildPlainCells();
    g.CompletePlainCells();
}

// Each cell's temperature (K, from its mass centre) and density, and across
// every interior face the neighbour's density (0 at boundary faces).
inline void EstadoTermico(const ZonalGrid& g, const std::function<float(const Point3&)>& temperatura) {
    const CellArray& c = g.Cells();
    for (int i = 1; i <= g.CellCount(); ++i) {
        c[static_cast<size_t>(i)]->SetTemperature(temperatura(c[static_cast<size_t>(i)]->MassCentre()));
        c[static_cast<size_t>(i)]->ComputeDensity();
    }
    for (int i = 1; i <= g.CellCount(); ++i)
        for (int f = 0; f < 6; ++f) {
            const int32_t k = c[static_cast<size_t>(i)]->Neighbours()[static_cast<size_t>(f)];
            c[static_cast<size_t>(i)]->SetFaceDensity(f, k > 0 ? c[static_cast<size_t>(k)]->Density() : 0.0f);
        }
}

// The mass balance of the grid's cells with the jet exchange, all pressures
// at 0 and the face flows they give.
inline void PrepararBalanceMasa(ZonalMassBalance& mb, const ZonalGrid& g, const CellElementMap& sala) {
    mb.SetFlowCoefficient();
    mb.SetRoom(&sala);
    mb.TakeRoomInputs();
    mb.SetCellCount(g.CellCount());
    mb.SetCells(g.Cells());
    mb.AllocateSystems();
    mb.ComputeJetExchange();
    mb.SetAllPressures(0.0f);
    mb.UpdateFacePressures();
    mb.ComputeFaceFlows();
}
