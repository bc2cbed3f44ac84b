// A room with a supply jet from its south wall, with the grid built for one
// step, and the run's scratch folder pointed at a test folder.
#pragma once

#include <memory>
#include <string>

#include "AirProperties.h"
#include "Directorios.h"
#include "Fatal.h"
#include "SalaPrueba.h"
#include "ZonalGrid.h"

struct CarpetaTmp {
    explicit CarpetaTmp(const std::string& nombre) : carpeta(CarpetaTemporal(nombre)) {
        anterior = Directorios::Instancia()->Directorio("Tmp");
        Directorios::Instancia()->PonerDirectorio("Tmp", carpeta);
    }
    ~CarpetaTmp() { Directorios::Instancia()->PonerDirectorio("Tmp", anterior); }
    std::string carpeta, anterior;
};

// 4 x 3 x 2.7 m; round inlet of 0.1 m at y 1.5 on the south wall; outlet of
// 0.2 x 0.2 m in the north wall. A supply colder than the room enters high
// (z 2.2 m) and falls; a warmer one enters low (z 0.8 m) and rises.
inline ZonalRoom SalaConChorro(bool frio, int J = 3, int C = 3) {
    ZonalRoom r;
    r.length = 4.0f;
    r.width = 3.0f;
    r.height = frio ? 2.7f : 3.0f;
    r.inletShape = 1;
    r.inletDiameter = 0.1f;
    r.inletCentre = Point3(0.0f, 1.5f, frio ? 2.2f : 0.8f);
    r.inletVelocity = frio ? 1.0f : 0.8f;
    r.inletTemperature = frio ? 288.0f : 303.0f;
    r.roomTemperature = 295.0f;
    r.outletShape = 2;
    r.outletX = 0.2f;
    r.outletY = 0.2f;
    r.outletCentre = Point3(4.0f, 0.7f, 1.3f);
    r.outsidePressure = 0.0f;
    r.jetPartition = J;
    r.crossPartition = C;
    r.diffusivities = {2.0e-5f};
    r.jetConcentrations = {1.0e-6f};
    return r;
}

// The jet room of a year's run: 4 x 5 x 3 m, a round inlet of 0.1 m at
// mid-width of its south wall, 2.4 m high, 1 m/s at 16 °C, into air at
// `aire` (K); a 0.2 m square outlet in the north wall; 4 jet sections and 3
// slices. Into air at 14 °C (winter) the rising jet reaches the ceiling
// before its throw; into air at 24 °C (summer) it falls and is spent in the
// room (41 cells a slice, 123 in all).
inline ZonalRoom SalaChorroAno(float aire) {
    ZonalRoom r = SalaConChorro(true, 4, 3);
    r.length = 4.0f;
    r.width = 5.0f;
    r.height = 3.0f;
    r.inletCentre = Point3(0.0f, 2.5f, 2.4f);
    r.inletTemperature = 289.15f;
    r.roomTemperature = aire;
    r.outletCentre = Point3(4.0f, 1.2f, 1.3f);
    return r;
}

struct MallaChorro {
    // escribir: whether the layout writes "Jet.dat" and "M_r.dat".
    explicit MallaChorro(const ZonalRoom& r, bool construir = true, bool escribir = true) : sala(r) {
        aire.SetStandardAir();
        grid.SetWriting(escribir);
        grid.SetAirProperties(&aire);
        grid.SetRoom(sala.mapa.get());
        grid.TakeRoomInputs();
        grid.AllocateJetGrid();
        grid.ClassifyJet();
        grid.ComputeTrajectory();
        if (construir) {
            grid.BuildJetCells();
            grid.CompleteJetCells();
        }
    }
    Cell& C(int i) const { return *grid.Cells()[static_cast<size_t>(i)]; }
    AirProperties aire;
    SalaPrueba sala;
    ZonalGrid grid;
};
