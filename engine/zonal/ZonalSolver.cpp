/*
 * Solves one time step of the zonal model: the air flow and temperatures together, then the
 * pollutants carried by that flow. StartStep lays out the cells and hands them to the balances and
 * the results writer, Solve runs the passes and writes the files, and EndStep releases the step's
 * memory; they have to be called in that order. The mass, heat and output objects work on the same
 * cells, so a field set through one is seen by the others. Outer passes alternate air flow and
 * energy until the temperatures settle, and each holds an inner loop on the pressures.
 */
#include "ZonalSolver.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "AirProperties.h"
#include "Directorios.h"
#include "Global1.h"
#include "Texto.h"
#include "ZonalGrid.h"
#include "ZonalHeatBalance.h"
#include "ZonalMassBalance.h"
#include "ZonalResultsWriter.h"

// Splits a decimal hour: 100.5 gives hour 100 and minute 30. Minutes are cut, not rounded, and
// floor keeps them from being negative, so -0.25 gives hour -1 and minute 45.
void TimeOfDay::HourMinute(float x, int32_t& hora, int32_t& minuto) const {
    const double entera = std::floor(static_cast<double>(x));
    hora = static_cast<int32_t>(entera);
    minuto = static_cast<int32_t>((static_cast<double>(x) - entera) * 60.0);
}

// Here a is the reference and b the new field: r is the norm of b - a over the norm of a. A change
// of 0.05 on a norm of 10 gives r = 0.005, which passes a tolerance of 0.01; a ratio equal to the
// tolerance does not pass.
void ConvergenceControl::Converged(int n, const std::vector<float>& a, const std::vector<float>& b, float t, float& r,
                                   int32_t& convergido) const {
    std::vector<float>& d = difference_;
    d.resize(static_cast<size_t>(n < 0 ? 0 : n));
    algebra_.Subtract(d.data(), b.data(), a.data(), n);
    const float cambio = algebra_.Norm(d.data(), n);
    const float base = algebra_.Norm(a.data(), n);
    // A zero reference vector: no change is no change, any change is total.
    r = base > 0.0f ? cambio / base : (cambio > 0.0f ? INFINITY : 0.0f);
    convergido = r < t ? 1 : 0;
}

// w is the weight of the new field b: with w = 0.25, a = 300 and b = 304 the result is 301. Both
// inputs must hold at least n values.
void ConvergenceControl::Relax(std::vector<float>& out, int n, float w, const std::vector<float>& a,
                               const std::vector<float>& b) const {
    out.resize(static_cast<size_t>(n < 0 ? 0 : n));
    for (size_t i = 0; i < out.size(); ++i) out[i] = (1.0f - w) * a[i] + w * b[i];
}

ZonalSolver::ZonalSolver(CellElementMap* room)
    : time_(std::make_unique<TimeOfDay>()),
      air_(std::make_unique<AirProperties>()),
      room_(room),
      grid_(std::make_unique<ZonalGrid>()),
      mass_(std::make_unique<ZonalMassBalance>()),
      heat_(std::make_unique<ZonalHeatBalance>()),
      convergence_(std::make_unique<ConvergenceControl>()),
      results_(std::make_unique<ZonalResultsWriter>(Directorios::Instancia())) {}

// Defined here because the unique_ptr members need the complete types to delete their objects, and
// this file includes their headers. The room is a plain pointer and is not deleted.
ZonalSolver::~ZonalSolver() = default;

// intervalo is in seconds, as the division of 86400 by it shows: 3600 keeps the files of 24 steps.
// The writing flag is passed on before BuildGrid because the grid takes it too.
void ZonalSolver::StartStep(int32_t paso, float intervalo, float horaDecimal, int32_t chorro) {
    step_ = paso;
    timeStep_ = intervalo;
    decimalHour_ = horaDecimal;
    jet_ = chorro;
    time_->HourMinute(decimalHour_, hour_, minute_);
    std::printf("\n\n%02d:%02d\n\n", hour_ - 96, minute_);
    std::fflush(stdout);
    // The jet flag is the whole part of the zone's fan schedule; a value
    // other than 0 or 1 has no cell layout.
    Global1::Comprobar(jet_ == 0 || jet_ == 1,
                       "Modelo zonal: el programa FAN-SCHEDULE vale " + std::to_string(jet_) + " en el paso " +
                           std::to_string(paso) + "; solo puede valer 0 (sin chorro) o 1 (con chorro)");
    // The per-step files of the last day of steps are kept.
    results_->SetStepsKept(static_cast<int32_t>(std::lround(86400.0 / (intervalo > 0.0f ? intervalo : 3600.0f))));
    results_->SetWriting(writeFiles_);
    grid_->SetWriting(writeFiles_);
    BuildGrid();
    LinkSolvers();
}

void ZonalSolver::BuildGrid() {
    if (step_ == 0) results_->PrintBanner();
    air_->SetStandardAir();
    grid_->SetAirProperties(air_.get());
    grid_->SetRoom(room_);
    grid_->TakeRoomInputs();
    if (jet_ == 1) {
        grid_->AllocateJetGrid();
        grid_->ClassifyJet();
        grid_->ComputeTrajectory();
        grid_->BuildJetCells();
        grid_->CompleteJetCells();
    } else {
        grid_->AllocatePlainGrid();
        grid_->BuildPlainCells();
        grid_->CompletePlainCells();
    }
}

// Runs after BuildGrid, since the cell count and cells come from the grid, and again every step,
// since the cells are rebuilt. The pressures start at 0 and the temperatures at kStartTemperature,
// each followed by an update of the face values that depend on them.
void ZonalSolver::LinkSolvers() {
    const int32_t n = grid_->CellCount();
    const CellArray& cells = grid_->Cells();

    results_->SetRoom(room_);
    results_->TakeRoomInputs();
    results_->SetJetPresent(jet_);
    results_->SetCellCount(n);
    results_->SetCells(cells);

    room_->SetCellCount(n);
    room_->SetCells(cells);

    mass_->SetFlowCoefficient();
    mass_->SetRoom(room_);
    mass_->TakeRoomInputs();
    // The jet may have merged some of the room's sections, so the grid's own count is given before
    // AllocateSystems sizes the systems.
    if (jet_ == 1) mass_->SetJetPartition(grid_->JetSections());
    mass_->SetCellCount(n);
    mass_->SetCells(cells);
    mass_->AllocateSystems();
    mass_->ComputeJetExchange();
    mass_->SetAllPressures(0.0f);
    mass_->UpdateFacePressures();
    mass_->ComputeFaceFlows();

    heat_->SetAirProperties(air_.get());
    heat_->SetRoom(room_);
    heat_->TakeRoomData();
    heat_->SetCellCount(n);
    heat_->SetCells(cells);
    heat_->AllocateSystem();
    heat_->SetAllTemperatures(kStartTemperature);
    heat_->UpdateFaceTemperatures();
    heat_->UpdateConvection();

    cellCount_ = heat_->CellCount();
    const size_t m = static_cast<size_t>(cellCount_ < 0 ? 0 : cellCount_);
    pressureSolution_.assign(m, 0.0f);
    temperatureSolution_.assign(m, 0.0f);
    concentrationSolution_.assign(m, 0.0f);
}

// The conduction-only solve comes first to give the coupled passes a temperature field to start
// from, as the air flow depends on temperature through buoyancy. The pollutants come after the
// flow has settled and do not feed back into it.
void ZonalSolver::Solve(const std::vector<std::vector<float>>& previas) {
    previousConcentrations_ = previas;
    SolveEnergyOnce();
    SolveEnergy();
    SolvePollutants();
    Results();
}

// Every change of the cell temperatures has to go through here, so that densities, face values and
// convection coefficients belong to the same field when the next system is assembled. Cell
// densities are updated before the face densities.
void ZonalSolver::AfterTemperatureChange(const std::vector<float>& t) {
    heat_->SetTemperatures(t);
    heat_->UpdateDensities();
    heat_->UpdateFaceTemperatures();
    heat_->UpdateConvection();
    heat_->UpdateFaceDensities();
}

void ZonalSolver::SolveEnergyOnce() {
    heat_->AssembleConduction();
    energyLU_.Solve(temperatureSolution_, cellCount_, heat_->Matrix(), heat_->RightHandSide(), nullptr,
                    "de energ\xED" "a (solo conducci\xF3n)");
    AfterTemperatureChange(temperatureSolution_);
}

// Each outer pass solves the air flow for the current temperatures and then the energy for that
// flow. The test compares the new solution with the field the pass started from; if it fails, the
// next pass starts from a blend of the two. On success the loop ends before the blend, so the
// cells keep the solved field.
void ZonalSolver::SolveEnergy() {
    results_->StartTemperatureLog();
    outerPassLimit_ = outerPassLimitSet_;
    energyConverged_ = 0;
    temperatureChange_ = 0.0f;
    results_->StartPressureLog();
    results_->LogTemperatures(0);
    outerPass_ = 0;

    mass_->ComputePressures();
    mass_->UpdateFacePressures();

    // SolveAirflow uses this same buffer, so nothing kept in it survives that call; here it is
    // filled and used only after the energy solve.
    std::vector<float>& relajada = relaxed_;
    for (int k = 0; k < outerPassLimit_; ++k) {
        ++outerPass_;
        heat_->CopyTemperatures(previousTemperatures_);
        SolveAirflow();
        heat_->AssembleEnergy();
        energyLU_.Solve(temperatureSolution_, cellCount_, heat_->Matrix(), heat_->RightHandSide(), nullptr, "de energ\xED" "a");
        AfterTemperatureChange(temperatureSolution_);
        results_->LogTemperatures(k + 1);
        convergence_->Converged(cellCount_, previousTemperatures_, temperatureSolution_, temperatureTolerance_,
                                temperatureChange_, energyConverged_);
        if (energyConverged_) break;
        convergence_->Relax(relajada, cellCount_, EnergyRelaxation(outerPass_), previousTemperatures_,
                            temperatureSolution_);
        AfterTemperatureChange(relajada);
    }
    // Each energy solve above used the convection coefficients of the
    // temperatures it started from: the passes stop while the surfaces'
    // exchange still lags the field, and the room's balance misses by that
    // lag (some 10 W in a jet step). With the last pass's air flow held, the
    // energy system is solved again until the coefficients agree with the
    // temperatures (each solve leaves a third of the lag or less).
    for (int q = 0; q < kAgreementPassLimit; ++q) {
        heat_->CopyTemperatures(previousTemperatures_);
        heat_->AssembleEnergy();
        energyLU_.Solve(temperatureSolution_, cellCount_, heat_->Matrix(), heat_->RightHandSide(), nullptr, "de energ\xED" "a");
        AfterTemperatureChange(temperatureSolution_);
        float cambio = 0.0f;
        int32_t acuerdo = 0;
        convergence_->Converged(cellCount_, previousTemperatures_, temperatureSolution_, kAgreementTolerance, cambio,
                                acuerdo);
        if (acuerdo) break;
    }
    ++stepsSolved_;
    // Only the outer passes are counted, not the agreement solves, and a step solved several times
    // counts each time.
    energyPassesTotal_ += outerPass_;
    results_->LogConvergence(energyConverged_ != 0, outerPass_, temperatureChange_, temperatureTolerance_);
    // A step that ends its passes unsettled is never passed off as solved.
    if (!energyConverged_) {
        const ZonalRoom& r = room_->Room();
        // Built as a string: a space's and its conditions' names have no
        // bound, and a fixed buffer would cut the message short.
        std::string mensaje = "Modelo zonal, " + (description_.empty() ? std::string("espacio sin nombre") : description_) +
                            ": el aire del paso de la hora " + texto::Formatear("%.2f", decimalHour_) +
                            " del c\xE1lculo no converge en " + std::to_string(outerPass_) +
                            " pasadas de energ\xED" "a (cambio relativo de las temperaturas de las celdas " +
                            texto::Formatear("%.2g", temperatureChange_) + " en la \xFAltima, tolerancia " +
                            texto::Formatear("%.2g", temperatureTolerance_) + ")";
        if (jet_ == 1)
            mensaje += ", con la impulsi\xF3n a INLET-T0 = " +
                     texto::Formatear("%.1f", static_cast<double>(r.inletTemperature) - 273.15) + " \xB0" "C en aire a " +
                     texto::Formatear("%.1f", static_cast<double>(r.roomTemperature) - 273.15) + " \xB0" "C";
        // The logs are closed before the run is stopped, so that the rows of the failed step are
        // on disk for whoever looks into it.
        results_->CloseLogs();
        Global1::Comprobar(false, mensaje);
    }
}

std::string ZonalSolver::ConvergenceSummary(const std::string& espacio) const {
    const double pasadas = stepsSolved_ > 0 ? static_cast<double>(energyPassesTotal_) / stepsSolved_ : 0.0;
    return "Modelo zonal, espacio " + espacio + ": los " + std::to_string(stepsSolved_) + " pasos convergieron (" +
           texto::Formatear("%.1f", pasadas) + " pasadas de energ\xED" "a por paso)";
}

// Repeats the mass solve until two successive pressure solutions agree. Running out of passes is
// not an error here: the flows are taken from the last relaxed field and the outer loop goes on,
// since only the energy test can stop the run. The first comparison is against the pressures the
// cells held on entry.
void ZonalSolver::SolveAirflow() {
    innerPassLimit_ = kInnerPassLimit;
    pressuresConverged_ = 0;
    innerPasses_ = 0;
    mass_->CopyPressures(previousPressures_);
    results_->LogPressures(0);
    std::vector<float>& relajada = relaxed_;
    for (int j = 0; j < innerPassLimit_; ++j) {
        ++innerPasses_;
        mass_->AssembleMassSystem();
        massLU_.Solve(pressureSolution_, cellCount_, mass_->MassMatrix(), mass_->MassRightHandSide(),
                      &mass_->MassDiagonal(), "de masa");
        mass_->SetPressures(pressureSolution_);
        mass_->UpdateFacePressures();
        results_->LogPressures(j + 1);
        convergence_->Converged(cellCount_, previousPressures_, pressureSolution_, kPressureTolerance,
                                pressureChange_, pressuresConverged_);
        if (pressuresConverged_) break;
        convergence_->Relax(relajada, cellCount_, kPressureRelaxation, previousPressures_, pressureSolution_);
        mass_->SetPressures(relajada);
        mass_->UpdateFacePressures();
        // The test compares two successive solutions, not the relaxed field.
        previousPressures_.assign(pressureSolution_.begin(), pressureSolution_.end());
    }
    // The flows are computed once, from the final face pressures, and must be ready before
    // SolveEnergy assembles the energy system.
    mass_->ComputeFaceFlows();
}

// Uses the flow left by the last outer pass and solves the pollutants one after another, all in
// the same matrix storage. Each needs a previous value for every cell; a pollutant with no vector
// at all counts as an empty one and is refused.
void ZonalSolver::SolvePollutants() {
    results_->StartPollutantLog();
    mass_->AllocatePollutants();
    mass_->InitSurfaceTransfer();
    const int32_t P = room_->Room().PollutantCount();
    const size_t n = static_cast<size_t>(cellCount_ < 0 ? 0 : cellCount_);
    for (int p = 0; p < P; ++p) {
        std::vector<float> previas = static_cast<size_t>(p) < previousConcentrations_.size()
                                         ? previousConcentrations_[static_cast<size_t>(p)]
                                         : std::vector<float>();
        if (previas.size() < n)
            Global1::Comprobar(false, "Modelo zonal: las concentraciones previas del contaminante " +
                                          std::to_string(p + 1) + " no cubren " +
                                          (n == 1 ? std::string("la celda") : "las " + std::to_string(n) + " celdas") +
                                          " del paso");
        mass_->UpdateFaceEmissions(p);
        mass_->SetAllConcentrations(p, 0.0f);
        mass_->UpdateFaceConcentrations(p);
        mass_->SetPreviousConcentrations(p, previas);
        if (jet_ == 1) {
            mass_->InitJetConcentrations(p);
            // The jet's concentrations depend on the room's and the room's on what the jet
            // carries, so solve and mixing alternate. The count is fixed at four, with no
            // convergence test; without a jet a single solve is enough.
            for (int k = 0; k < 4; ++k) {
                mass_->AssemblePollutantSystemJet(p, timeStep_);
                pollutantLU_.Solve(concentrationSolution_, cellCount_, mass_->PollutantMatrix(),
                                   mass_->PollutantRightHandSide(), nullptr, "de transporte de contaminantes");
                mass_->SetConcentrations(p, concentrationSolution_);
                mass_->UpdateFaceConcentrations(p);
                mass_->MixJetConcentrations(p);
            }
        } else {
            mass_->AssemblePollutantSystem(p, timeStep_);
            pollutantLU_.Solve(concentrationSolution_, cellCount_, mass_->PollutantMatrix(),
                               mass_->PollutantRightHandSide(), nullptr, "de transporte de contaminantes");
            mass_->SetConcentrations(p, concentrationSolution_);
            mass_->UpdateFaceConcentrations(p);
        }
        results_->LogConcentrations(p + 1, concentrationSolution_);
    }
    // The transport matrix file holds the last system solved.
    if (P > 0 && results_->Writing()) mass_->WritePollutantMatrix();
}

// The jet temperatures are mixed only now, after the solves, so the mixing affects the reported
// values and not the balances. The face temperatures are refreshed after it and before the files
// are written.
void ZonalSolver::Results() {
    meanConcentrations_ = mass_->MeanConcentrations();
    if (jet_ == 1) heat_->MixJetTemperatures();
    meanTemperature_ = heat_->MeanTemperature();
    heat_->UpdateFaceTemperatures();
    results_->WriteMesh(step_, hour_, minute_);
    results_->WriteCellResults(step_, hour_, minute_);
    results_->WriteSectionResults(jet_, step_);
    results_->CloseLogs();
}

// After a finished step the logs are already closed and the first call does nothing. Swapping with
// an empty vector gives the memory back, which clear alone would not. StartStep has to rebuild the
// cells before the next Solve.
void ZonalSolver::EndStep() {
    results_->CloseLogs();
    mass_->FreeSystems();
    heat_->FreeSystem();
    grid_->FreeCells();
    std::vector<float>().swap(pressureSolution_);
    std::vector<float>().swap(temperatureSolution_);
    std::vector<float>().swap(concentrationSolution_);
    std::vector<float>().swap(previousPressures_);
    std::vector<float>().swap(previousTemperatures_);
    previousConcentrations_.clear();
}
