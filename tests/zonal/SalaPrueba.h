// A closed test room for the zonal model: floor, ceiling and four walls as
// planar polygons facing into the room, a window in the north wall, and the
// room's cell-element link. Room frame and building frame coincide unless a
// rotation and an origin are given.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "CajaPrueba.h"
#include "CellElementMap.h"
#include "PoliArea.h"
#include "Recinto.h"

// Elements in order: 0 floor, 1 ceiling, 2 south wall, 3 north wall, 4 east
// wall, 5 west wall, 6 window in the north wall (y 0.4 .. 1.6, z 0.8 .. 2.2).
struct SalaPrueba {
    static constexpr int kSuelo = 0, kTecho = 1, kSur = 2, kNorte = 3, kEste = 4, kOeste = 5, kVentana = 6;

    explicit SalaPrueba(ZonalRoom sala, float angulo = 0.0f, Point3 origen = Point3(0, 0, 0))
        : room(Preparar(sala, angulo, origen)), muros(12), ventanas(2) {
        const float L = room.length, W = room.width, H = room.height;
        auto P = [&](float x, float y, float z) { return Global(x, y, z); };
        poligonos.push_back(Cuadrilatero(P(0, 0, 0), P(L, 0, 0), P(L, W, 0), P(0, W, 0)));  // floor, +z
        poligonos.push_back(Cuadrilatero(P(0, 0, H), P(0, W, H), P(L, W, H), P(L, 0, H)));  // ceiling, -z
        poligonos.push_back(Cuadrilatero(P(0, 0, 0), P(0, W, 0), P(0, W, H), P(0, 0, H)));  // south, +x
        poligonos.push_back(Cuadrilatero(P(L, 0, 0), P(L, 0, H), P(L, W, H), P(L, W, 0)));  // north, -x
        poligonos.push_back(Cuadrilatero(P(0, 0, 0), P(0, 0, H), P(L, 0, H), P(L, 0, 0)));  // east, +y
        poligonos.push_back(Cuadrilatero(P(0, W, 0), P(L, W, 0), P(L, W, H), P(0, W, H)));  // west, -y
        poligonos.push_back(Cuadrilatero(P(L, 0.4f, 0.8f), P(L, 0.4f, 2.2f), P(L, 1.6f, 2.2f), P(L, 1.6f, 0.8f)));
        for (int e = 0; e < 6; ++e) {
            // Both surfaces of an opaque element face the room here.
            muros.superficies[static_cast<size_t>(2 * e)] = poligonos[static_cast<size_t>(e)].get();
            muros.superficies[static_cast<size_t>(2 * e + 1)] = poligonos[static_cast<size_t>(e)].get();
        }
        muros.numero = 12;
        ventanas.superficies[0] = ventanas.superficies[1] = poligonos[6].get();
        ventanas.numero = 2;
        mapa = std::make_unique<CellElementMap>(room, &muros, &ventanas, std::vector<int32_t>{0, 0, 0, 0, 0, 0, 1});
    }

    static ZonalRoom Preparar(ZonalRoom s, float angulo, const Point3& origen) {
        s.cosine = std::cos(angulo);
        s.sine = std::sin(angulo);
        s.origin = origen;
        return s;
    }
    Point3 Global(float x, float y, float z) const {
        const float c = room.cosine, s = room.sine;
        return Point3(c * x - s * y + room.origin.x, s * x + c * y + room.origin.y, z + room.origin.z);
    }

    ZonalRoom room;
    std::vector<std::unique_ptr<PoliArea>> poligonos;
    Recinto muros;
    Recinto ventanas;
    std::unique_ptr<CellElementMap> mapa;
};

// A 3 x 2 x 2.5 m room without a jet, lattice 3 x 2 x 2, one pollutant.
inline ZonalRoom SalaSimple() {
    ZonalRoom r;
    r.length = 3.0f;
    r.width = 2.0f;
    r.height = 2.5f;
    r.partitions[0] = 3;
    r.partitions[1] = 2;
    r.partitions[2] = 2;
    r.roomTemperature = 295.0f;
    r.outletCentre = Point3(3.0f, 1.5f, 0.5f);
    r.diffusivities = {2.0e-5f};
    r.jetConcentrations = {0.0f};
    return r;
}
