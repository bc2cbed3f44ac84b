// Air flow and pollutant side of the zonal model: face mass flows from the
// cell pressures by a linear flow law with buoyancy, the mass-conservation
// system in the cell pressures, and per pollutant the transport system in the
// cell concentrations (upwind advection, diffusion, surface transfer and
// emission, storage and, with a jet, the pollutant the jet carries).
#pragma once

#include <cstdint>
#include <vector>

#include "Algebra.h"
#include "CellElementMap.h"

class ZonalMassBalance {
public:
    void SetFlowCoefficient() { cd_ = 1.2f; }
    void SetRoom(const CellElementMap* room) { room_ = room; }
    void TakeRoomInputs();
    // Jet sections of the step's layout, when the jet merged some of the
    // room's (before AllocateSystems).
    void SetJetPartition(int32_t J) { J_ = J; }
    void SetCellCount(int32_t n) { n_ = n; }
    void SetCells(const CellArray& cells) {
        cells_ = cells;
        sameMassCells_ = samePollutantCells_ = false;
    }
    void AllocateSystems();
    void ComputeJetExchange();
    void SetAllPressures(float p);
    void UpdateFacePressures();
    void ComputeFaceFlows();
    void AssembleMassSystem();
    const DenseMatrix& MassMatrix() const { return massMatrix_; }
    const std::vector<float>& MassRightHandSide() const { return massRhs_; }
    // The mass matrix's diagonal summed in double precision. A room at rest
    // has rows that sum to 0 but for the outlet's small conductance; summed
    // in single precision, the rounding of the diagonal weighs as much as
    // that outlet and the solved pressures leak mass through it. Solving
    // with this diagonal keeps each row's sum exact.
    const std::vector<double>& MassDiagonal() const { return massDiagonal_; }
    void SetPressures(const std::vector<float>& p);
    void ComputePressures();
    std::vector<float> PressureVector() const;
    // The same into an array the caller keeps.
    void CopyPressures(std::vector<float>& p) const;

    void AllocatePollutants();
    void InitSurfaceTransfer();
    void UpdateFaceEmissions(int q);
    void UpdateFaceConcentrations(int q);
    void SetConcentrations(int q, const std::vector<float>& c);
    void SetAllConcentrations(int q, float v);
    void SetPreviousConcentrations(int q, const std::vector<float>& c);
    void InitJetConcentrations(int q);
    void MixJetConcentrations(int q);
    void AssemblePollutantSystem(int q, float dt);
    void AssemblePollutantSystemJet(int q, float dt);
    const DenseMatrix& PollutantMatrix() const { return pollutantMatrix_; }
    const std::vector<float>& PollutantRightHandSide() const { return pollutantRhs_; }
    // Writes "Pol_Matrix.dat" (the last transport system) in the run's
    // scratch folder.
    void WritePollutantMatrix() const;
    std::vector<float> MeanConcentrations();
    const std::vector<float>& SectionConcentrations(int q) const { return sections_[static_cast<size_t>(q)]; }
    // Releases every system of the step, the transport system included.
    void FreeSystems();

    float FlowCoefficient() const { return cd_; }
    int32_t CellCount() const { return n_; }

private:
    // Driving pressure difference of a face of cell i: interior or outlet.
    float Drive(const Cell& c, int f) const;
    void AssembleTransport(int q, bool chorro, float dt);

    const CellElementMap* room_ = nullptr;
    CellArray cells_;
    int32_t n_ = 0;
    int32_t J_ = 0;
    float outside_ = 0.0f;
    float cd_ = 1.2f;
    DenseMatrix massMatrix_;
    std::vector<float> massRhs_;
    std::vector<double> massDiagonal_;
    int32_t P_ = 0;
    std::vector<float> diffusivities_;
    DenseMatrix pollutantMatrix_;
    std::vector<float> pollutantRhs_;
    std::vector<float> jetConcentrations_;
    std::vector<std::vector<float>> sections_;  // [pollutant][section 0 .. J]
    // The matrices hold an assembly over these cells.
    bool sameMassCells_ = false, samePollutantCells_ = false;
};
