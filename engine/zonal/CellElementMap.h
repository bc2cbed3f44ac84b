// The zonal model's description of one room and its link to the room's
// envelope elements: which element each boundary face of a cell sees (by a
// ray cast from the cell's mass centre), the element values the zone hands in
// every step, and the near-cell air values the zone reads back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Cell.h"
#include "Geometria.h"

class Recinto;
class ValoresPorDefecto;

// 1-based cell array of one step: entry 0 is empty, cell c is entry c.
using CellArray = std::vector<Cell*>;

// Room description, fixed for the run (the zone's set-up fills it).
struct ZonalRoom {
    float length = 0.0f;  // m, along x
    float width = 0.0f;   // m, along y
    float height = 0.0f;  // m, along z
    int32_t inletShape = 1;   // 1 round, 2 rectangular
    int32_t outletShape = 1;  // 1 round, 2 rectangular
    float inletX = 0.0f;      // m, first side of a rectangular inlet
    float inletY = 0.0f;      // m, second side
    float inletDiameter = 0.0f;
    float outletX = 0.0f;
    float outletY = 0.0f;
    float outletDiameter = 0.0f;
    Point3 inletCentre;
    Point3 outletCentre;
    float inletVelocity = 0.0f;     // m/s
    float inletTemperature = 0.0f;  // K
    std::vector<float> jetConcentrations;  // per pollutant, mass fraction
    float outsidePressure = 0.0f;   // Pa, on the scale of the cell pressures
    float roomTemperature = 0.0f;   // K, first value; the zone replaces it after each step
    std::vector<float> diffusivities;  // per pollutant, m²/s
    int32_t jetPartition = 0;
    int32_t crossPartition = 0;
    int32_t partitions[3] = {0, 0, 0};  // x, y, z without a jet
    Point3 origin;          // room frame origin in building coordinates
    float cosine = 1.0f;    // of the room x axis from the building x axis
    float sine = 0.0f;

    int32_t PollutantCount() const { return static_cast<int32_t>(diffusivities.size()); }
    // JET-PARTITION, CROSS-PARTITION and X-, Y-, Z-PARTITION of the defaults.
    void PartitionsFrom(const ValoresPorDefecto& d);
};

class CellElementMap {
public:
    // walls: two consecutive surfaces per opaque element, in the order of the
    // opaque elements; windows the same for window elements; kinds: 1 for a
    // window element, 0 for any other, one per element in the zone's order.
    CellElementMap(const ZonalRoom& room, const Recinto* walls, const Recinto* windows, std::vector<int32_t> kinds);

    const ZonalRoom& Room() const { return room_; }
    int32_t ElementCount() const { return static_cast<int32_t>(kinds_.size()); }

    // Per step, from the zone.
    void SetElementTemperature(int e, float kelvin);
    void SetSurfaceConcentration(int p, int e, float v);
    void SetSurfaceEmission(int p, int e, float v);
    void SetRoomTemperature(float kelvin) { room_.roomTemperature = kelvin; }
    // Per step, from the solver.
    void SetCellCount(int32_t n) { cellCount_ = n; }
    void SetCells(const CellArray& cells) { cells_ = cells; }

    Point3 ToRoom(const Point3& p) const;  // room point -> building point
    // Ray from the room point along the face's outward direction, in
    // building coordinates.
    void FaceRay(Rayo& rayo, const Point3& p, int cara) const;
    // Element met first; windows take precedence over the walls behind them.
    // A ray that meets nothing is fatal: the room's surfaces must enclose it.
    int ElementHit(const Rayo& rayo) const;
    // The element seen through a boundary face of a cell, from its mass
    // centre, and its surface temperature, concentration and emission. The
    // element is found once per cell and face (the cell keeps it), not at
    // every update of the face values.
    int FaceElement(Cell& c, int cara) const;
    float FaceTemperature(Cell& c, int cara) const { return elementTemperatures_[static_cast<size_t>(FaceElement(c, cara))]; }
    float FaceConcentration(Cell& c, int cara, int q) const {
        return concentrations_[static_cast<size_t>(q)][static_cast<size_t>(FaceElement(c, cara))];
    }
    float FaceEmission(Cell& c, int cara, int q) const {
        return emissions_[static_cast<size_t>(q)][static_cast<size_t>(FaceElement(c, cara))];
    }

    // Face map of the current cells; writes "Correspondencia.dat" in the
    // run's scratch folder, unless told not to.
    void BuildFaceMap(bool escribir = true);
    const std::vector<std::vector<int32_t>>& FaceMap() const { return faceMap_; }
    float NearCellTemperature(int e) const;
    float NearCellConcentration(int q, int e) const;

private:
    int Hit(const Point3& p, int cara) const;
    int NthOfKind(int k, int32_t kind) const;

    ZonalRoom room_;
    const Recinto* walls_;
    const Recinto* windows_;
    std::vector<int32_t> kinds_;
    CellArray cells_;
    int32_t cellCount_ = 0;
    std::vector<std::vector<int32_t>> faceMap_;
    std::vector<float> elementTemperatures_;
    std::vector<std::vector<float>> emissions_;       // [pollutant][element]
    std::vector<std::vector<float>> concentrations_;  // [pollutant][element]
};
