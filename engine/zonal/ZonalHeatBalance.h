// Energy balance of the zonal cells: one linear system in the cell air
// temperatures. Convection to the room's surfaces through the boundary faces,
// conduction through the air across interior faces, and, in the full
// assembly, the enthalpy the face mass flows, the outlet and the jet carry
// (upwind, referred to 0 °C). The balance is steady: no storage term and no
// internal source.
#pragma once

#include <cstdint>
#include <vector>

#include "Algebra.h"
#include "CellElementMap.h"

class AirProperties;

class ZonalHeatBalance {
public:
    void SetAirProperties(const AirProperties* aire) { air_ = aire; }
    void SetRoom(const CellElementMap* room) { room_ = room; }
    void TakeRoomData();
    void SetCellCount(int32_t n) { n_ = n; }
    void SetCells(const CellArray& cells) {
        cells_ = cells;
        sameCells_ = false;
    }
    void AllocateSystem();

    void SetAllTemperatures(float t);
    void SetTemperatures(const std::vector<float>& t);
    std::vector<float> TemperatureVector() const;
    // The same into an array the caller keeps.
    void CopyTemperatures(std::vector<float>& t) const;
    void UpdateDensities();
    // Boundary faces take the surface temperature of the element they see;
    // interior faces the neighbouring cell's air temperature.
    void UpdateFaceTemperatures();
    // Interior faces take the neighbouring cell's density; boundary faces 0.
    void UpdateFaceDensities();
    void UpdateConvection();

    // Convection and conduction only: the first field before any air flow.
    void AssembleConduction();
    // With advection by the face flows, the outlet and the jet exchange.
    // The jet hands the cell that receives it the enthalpy of the supply
    // plus that of the air each jet cell gives it, at that cell's
    // temperature.
    void AssembleEnergy();
    // The jet's temperatures along its cells: the supply mixed, cell after
    // cell, with the air it takes in there.
    void MixJetTemperatures();

    int32_t CellCount() const { return n_; }
    const DenseMatrix& Matrix() const { return matrix_; }
    const std::vector<float>& RightHandSide() const { return rhs_; }
    // Volume-weighted mean air temperature (K). Jet cells first take their
    // blend of jet and surrounding air, and keep it.
    float MeanTemperature();
    void FreeSystem();

private:
    Cell& C(int i) const { return *cells_[static_cast<size_t>(i)]; }
    void Start();

    const AirProperties* air_ = nullptr;
    const CellElementMap* room_ = nullptr;
    CellArray cells_;
    int32_t n_ = 0;
    float length_ = 0.0f, width_ = 0.0f, height_ = 0.0f;
    DenseMatrix matrix_;
    std::vector<float> rhs_;
    bool sameCells_ = false;  // the matrix holds an assembly over these cells
};
