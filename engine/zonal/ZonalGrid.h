// Divides the zonal room into cells for one step: a regular lattice without a
// supply jet; with a jet, a section of cells that follows the jet's trajectory
// repeated in slices across the width. Then completes every cell: neighbours,
// wall, floor, ceiling and outlet codes, mass centres, faces and volumes.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Algebra.h"
#include "Cell.h"
#include "CellElementMap.h"

class AirProperties;

// Node grid of r node rows (from the top down) and c node columns (from
// south to north). A node at exactly x = 0, z = 0 counts as absent.
class NodeGrid {
public:
    void Resize(int filas, int columnas) {
        rows_ = filas;
        cols_ = columnas;
        x_.assign(static_cast<size_t>(filas * columnas), 0.0f);
        z_.assign(static_cast<size_t>(filas * columnas), 0.0f);
    }
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    void Set(int a, int b, float x, float z) {
        x_[I(a, b)] = x;
        z_[I(a, b)] = z;
    }
    float X(int a, int b) const { return x_[I(a, b)]; }
    float Z(int a, int b) const { return z_[I(a, b)]; }
    // The 4 x 4 block from node (a, b): nodes (a, b), (a, b + 1), (a + 1, b)
    // and (a + 1, b + 1) are corners 0 to 3.
    NodeBlock Block(int a, int b) const;

private:
    size_t I(int a, int b) const { return static_cast<size_t>(a * cols_ + b); }
    int rows_ = 0, cols_ = 0;
    std::vector<float> x_, z_;
};

class ZonalGrid {
public:
    ZonalGrid();
    ~ZonalGrid();

    void SetAirProperties(const AirProperties* aire) { air_ = aire; }
    void SetRoom(const CellElementMap* room) { room_ = room; }
    void TakeRoomInputs();
    // Whether the jet layout writes "Jet.dat" and "M_r.dat".
    void SetWriting(bool escribir) { writing_ = escribir; }

    void AllocatePlainGrid();
    void BuildPlainCells();
    void CompletePlainCells();

    void AllocateJetGrid();
    void ClassifyJet();
    void ComputeTrajectory();
    void BuildJetCells();
    void CompleteJetCells();

    int32_t CellCount() const { return cellCount_; }
    int32_t CellsPerSlice() const { return cellsPerSlice_; }
    // Entry c is cell c; entry 0 is empty.
    const CellArray& Cells() const { return view_; }
    void FreeCells();

    // Jet state, readable for reports and tests.
    int32_t JetType() const { return jetType_; }
    int32_t InletPlace() const { return inletPlace_; }
    int32_t Buoyancy() const { return buoyancy_; }
    float InletDiameter() const { return inletD_; }
    const Point3& InletCentre() const { return inlet_; }
    float Throw() const { return throw_; }
    int32_t LastPoint() const { return lastPoint_; }
    float JetWidthAcross() const { return jetWidth_; }
    const std::vector<float>& SliceLevels() const { return sliceLevels_; }
    // Jet sections of the step's layout: the room's jet partition, or fewer
    // when the jet runs fewer trajectory steps inside the room.
    int32_t JetSections() const { return jetSections_; }
    struct Trajectory {
        std::vector<float> x, z, s, theta, r, upperX, upperZ, lowerX, lowerZ, m, t;
        void Assign(size_t n);
        void Push();
        size_t Size() const { return x.size(); }
    };
    const Trajectory& Path() const { return path_; }

    // Trajectory step (m) and boundary widening: the jet's boundary lies
    // (1 + k) R / 2 from its axis.
    static constexpr float kTrajectoryStep = 0.01f;
    static constexpr float kBoundaryWidening = 0.0f;
    // A jet point this close (m) to a wall, the floor or the ceiling lies
    // on it, and heights of the jet's points this close to one another are
    // one.
    static constexpr float kSnap = 0.001f;
    // Positions of the grid closer than this (m) are one position: the
    // layout reaches one level by different sums (the west wall as two
    // side slices and the jet's slice, a plain lattice's last level as
    // n L / n) whose roundings differ by a few units of the last place.
    // Distinct levels of a layout lie further apart: heights and slices at
    // least kSnap, the points along a jet's edge a trajectory step.
    static constexpr float kLevelTolerance = 1.0e-4f;
    static bool SameLevel(float a, float b) { return std::fabs(a - b) <= kLevelTolerance; }

private:
    Cell& NewCell();
    void RepeatSlices(int slices);
    void Complete();
    void LinkNeighbours();
    // Whether the outlet's centre opens through face f of cell c, a face on
    // a wall, the floor or the ceiling (see LinkNeighbours for the rule).
    bool HoldsOutlet(const Cell& c, int f, const Point3& salida) const;
    // A point of the x-z section.
    struct Node2 {
        float x, z;
    };
    // A cell whose section has these corners (top-south, top-north,
    // bottom-south, bottom-north; two may coincide), unless the section has
    // no area at all; its number, or 0. A sliver is kept: its neighbours'
    // faces end at its nodes.
    int SectionCell(const Node2& ts, const Node2& tn, const Node2& bs, const Node2& bn);
    void ResizeJetGrid(int J);
    void WriteJetReport() const;
    void WriteRegionMatrix() const;
    void TurnBack(float alto);

    Algebra algebra_;
    const AirProperties* air_ = nullptr;
    const CellElementMap* room_ = nullptr;
    std::vector<std::unique_ptr<Cell>> cells_;  // cells_[c - 1] is cell c
    CellArray view_;
    int32_t cellsPerSlice_ = 0;
    int32_t cellCount_ = 0;
    float L_ = 0.0f, W_ = 0.0f, H_ = 0.0f;
    int32_t inletShape_ = 0, outletShape_ = 0;
    float inletX_ = 0.0f, inletY_ = 0.0f, inletD_ = 0.0f;
    float outletX_ = 0.0f, outletY_ = 0.0f, outletD_ = 0.0f;
    Point3 inlet_, outlet_;
    float Vo_ = 0.0f, To_ = 0.0f, Ta_ = 0.0f;
    float outsidePressure_ = 0.0f;
    int32_t J_ = 0, C_ = 0;
    int32_t jetSections_ = 0;
    int32_t partitions_[3] = {0, 0, 0};
    std::vector<float> xLevels_, yLevels_, zLevels_;
    int32_t jetType_ = 0, inletPlace_ = 0, buoyancy_ = 0;
    std::vector<float> sliceLevels_;
    float step_ = kTrajectoryStep;
    float widening_ = kBoundaryWidening;
    Trajectory path_;
    int32_t lastPoint_ = 0;
    float throw_ = 0.0f;
    // Sections of the jet: lower x, lower z, upper x, upper z, width, flow, temperature.
    std::vector<float> secLX_, secLZ_, secUX_, secUZ_, secR_, secM_, secT_;
    NodeGrid lattice_;
    NodeGrid band_, front_;
    float jetWidth_ = 0.0f;
    // A jet from the ceiling is laid out in the room turned a quarter turn
    // (the ceiling as the south wall), then turned back.
    bool verticalJet_ = false;
    bool writing_ = true;
};

// First line of the zonal model's text files.
const char* ZonalTitle();
