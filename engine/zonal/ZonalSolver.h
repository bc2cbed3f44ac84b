// The zonal air model of one room for one time step of the direct-method
// zone: builds the cells, then iterates the air flow (mass conservation in the
// cell pressures) inside passes of the energy balance (cell temperatures),
// solves the pollutant transport, writes the step's files and hands back the
// room's mean air temperature and mean concentrations.
//
// One step, as the zone drives it: StartStep, CellCount, Solve, (the zone
// reads the near-cell values through the room), MeanTemperature,
// MeanConcentrations, EndStep.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Algebra.h"
#include "CellElementMap.h"

class AirProperties;
class ZonalGrid;
class ZonalMassBalance;
class ZonalHeatBalance;
class ZonalResultsWriter;

// Decimal hour to whole hours and minutes.
class TimeOfDay {
public:
    void HourMinute(float x, int32_t& hora, int32_t& minuto) const;
};

// Relative change of an iterated vector and its under-relaxation.
class ConvergenceControl {
public:
    // r = |b - a| / |a| over n components; converged when r < t, strictly.
    void Converged(int n, const std::vector<float>& a, const std::vector<float>& b, float t, float& r,
                   int32_t& convergido) const;
    // out = (1 - w) a + w b.
    void Relax(std::vector<float>& out, int n, float w, const std::vector<float>& a, const std::vector<float>& b) const;

private:
    Algebra algebra_;
    mutable std::vector<float> difference_;  // b - a, kept from call to call
};

class ZonalSolver {
public:
    // The room stays the zone's; the solver only reads its description and
    // hands it each step's cells.
    explicit ZonalSolver(CellElementMap* room);
    ~ZonalSolver();
    ZonalSolver(const ZonalSolver&) = delete;
    ZonalSolver& operator=(const ZonalSolver&) = delete;

    // Whether the next steps write their files (on by default). The zone
    // solves each of its steps several times and keeps the files of the
    // last solve only.
    void SetWriteFiles(bool escribir) { writeFiles_ = escribir; }
    void StartStep(int32_t paso, float intervalo, float horaDecimal, int32_t chorro);
    int32_t CellCount() const { return cellCount_; }
    // previas[p][c - 1]: concentration of pollutant p in cell c at the
    // previous step.
    void Solve(const std::vector<std::vector<float>>& previas);
    float MeanTemperature() const { return meanTemperature_; }
    const std::vector<float>& MeanConcentrations() const { return meanConcentrations_; }
    void EndStep();

    // Iteration state of the last step, for reports and tests.
    int32_t OuterPasses() const { return outerPass_; }
    int32_t EnergyConverged() const { return energyConverged_; }
    float TemperatureChange() const { return temperatureChange_; }
    float PressureChange() const { return pressureChange_; }
    int32_t InnerPasses() const { return innerPasses_; }
    // Dense factorisations made so far (systems met again reuse theirs).
    long Factorisations() const {
        return massLU_.Factorisations() + energyLU_.Factorisations() + pollutantLU_.Factorisations();
    }
    // The cells' temperatures as the energy balance solved them (K, cell c
    // at c - 1), before the jet cells take their blend for the mean; until
    // the step ends.
    const std::vector<float>& SolvedTemperatures() const { return temperatureSolution_; }
    const ZonalGrid& Grid() const { return *grid_; }
    const ZonalHeatBalance& HeatBalance() const { return *heat_; }
    const ZonalMassBalance& MassBalance() const { return *mass_; }

    // Relaxation factor of the temperatures at an outer pass (from 1): a
    // ramp from 0.02, then 0.1 from the tenth pass on. Each pass takes the
    // air flow of the temperatures it starts from, and that flow is driven
    // by the cells' buoyancy through a linear law: a cell a little warmer
    // than the fixed point sends out so much more air that the next energy
    // solve leaves it colder than the fixed point, several times over. The
    // relaxed passes settle only while the factor stays below 2 / (1 - L),
    // L the most negative gain of that loop; in the winter steps of a warm
    // supply 0.18 and 0.25 swing for good (the air of whole regions flips by
    // 2 to 3 K each pass) and 0.14 and 0.1 settle every step. A warm supply
    // from the ceiling, spent under it, leaves a hot layer there whose loop
    // gain is larger still: a step not settled after kFirstPassLimit passes
    // goes on at half the factor (at 0.1 a 100 °C supply swings by 15 K a
    // pass for good; at 0.05 it settles in at most some 330 passes).
    static float EnergyRelaxation(int32_t pasada) {
        return pasada < 10 ? 0.02f * static_cast<float>(pasada) : pasada <= kFirstPassLimit ? 0.1f : 0.05f;
    }
    static constexpr int32_t kFirstPassLimit = 30;
    static constexpr int32_t kOuterPassLimit = 500;
    static constexpr int32_t kInnerPassLimit = 10;
    static constexpr float kTemperatureTolerance = 0.001f;
    // The energy passes' test (relative change of the cells' temperatures,
    // kelvin) and their limit. A step that reaches the limit without passing
    // the test logs so and ends the run: a room's air that did not settle is
    // no result.
    void SetTemperatureTolerance(float t) { temperatureTolerance_ = t; }
    void SetOuterPassLimit(int32_t n) { outerPassLimitSet_ = n < 1 ? 1 : n; }
    // The room and its supply as the user named them, for the message of a
    // step that does not settle (e.g. 'espacio "Caja", SYSTEM-CONDITIONS
    // "Sis"').
    void SetDescription(std::string d) { description_ = std::move(d); }

    // The steps solved since the solver was made and the energy passes they
    // took in all.
    long StepsSolved() const { return stepsSolved_; }
    long EnergyPassesTotal() const { return energyPassesTotal_; }
    // The console's account of those steps for the space named: every step
    // converged, with the mean of its energy passes.
    std::string ConvergenceSummary(const std::string& espacio) const;
    // Energy solves after the passes, the air flow held, until the
    // convection coefficients agree with the temperatures: until a solve
    // changes the cells' temperatures by some 0.01 K.
    static constexpr int32_t kAgreementPassLimit = 10;
    static constexpr float kAgreementTolerance = 3.0e-5f;
    static constexpr float kPressureTolerance = 1.0f;
    static constexpr float kPressureRelaxation = 0.95f;
    static constexpr float kStartTemperature = 295.0f;

private:
    void BuildGrid();
    void LinkSolvers();
    void SolveEnergyOnce();
    void SolveEnergy();
    void SolveAirflow();
    void SolvePollutants();
    void Results();
    void AfterTemperatureChange(const std::vector<float>& t);

    std::unique_ptr<TimeOfDay> time_;
    std::unique_ptr<AirProperties> air_;
    CellElementMap* room_;
    std::unique_ptr<ZonalGrid> grid_;
    std::unique_ptr<ZonalMassBalance> mass_;
    std::unique_ptr<ZonalHeatBalance> heat_;
    std::unique_ptr<ConvergenceControl> convergence_;
    std::unique_ptr<ZonalResultsWriter> results_;
    // One solver per system, each keeping its workspace and last factors.
    DenseLU massLU_, energyLU_, pollutantLU_;
    bool writeFiles_ = true;
    int32_t step_ = 0;
    float decimalHour_ = 0.0f;
    float timeStep_ = 0.0f;
    int32_t hour_ = 0;
    int32_t minute_ = 0;
    int32_t jet_ = 0;
    int32_t outerPass_ = 0;
    int32_t outerPassLimit_ = 0;
    int32_t energyConverged_ = 0;
    float pressureChange_ = 0.0f;
    int32_t innerPassLimit_ = 0;
    int32_t innerPasses_ = 0;
    int32_t pressuresConverged_ = 0;
    float temperatureChange_ = 0.0f;
    int32_t cellCount_ = 0;
    float temperatureTolerance_ = kTemperatureTolerance;
    int32_t outerPassLimitSet_ = kOuterPassLimit;
    long stepsSolved_ = 0;
    long energyPassesTotal_ = 0;
    std::string description_;
    std::vector<float> previousPressures_;
    std::vector<float> pressureSolution_;
    std::vector<float> previousTemperatures_;
    std::vector<float> temperatureSolution_;
    std::vector<float> concentrationSolution_;
    std::vector<float> relaxed_;  // a relaxed field, kept from pass to pass
    std::vector<std::vector<float>> previousConcentrations_;
    float meanTemperature_ = 0.0f;
    std::vector<float> meanConcentrations_;
};
