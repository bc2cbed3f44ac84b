// Text output of the zonal model: per step the mesh file, the cell results
// and the section results, the iteration logs of pressures, temperatures and
// pollutant concentrations, and the console banner. Every file goes to the
// run's scratch folder, since two engines run at once.
//
// Each file of a step is opened once: the three per-step files are built
// whole and then written, the logs stay open while the step appends to them
// and are closed at its end. A file that cannot be opened, or whose writes
// or close the disk does not take (checked once, at its close), stops the
// run naming it. A step may be solved without its files (the
// zone solves each step several times and keeps the last solve's files), and
// the per-step files of the steps older than the last day are removed, so a
// year's run leaves one day of them.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "CellElementMap.h"

class Directorios;

// Writes a whole file of the run's scratch folder, replacing it; a file that
// cannot be opened, or that the disk does not take whole, stops the run
// naming it.
void WriteScratchFile(const std::string& nombre, const std::string& texto);

class ZonalResultsWriter {
public:
    explicit ZonalResultsWriter(Directorios* carpetas);
    ~ZonalResultsWriter();
    ZonalResultsWriter(const ZonalResultsWriter&) = delete;
    ZonalResultsWriter& operator=(const ZonalResultsWriter&) = delete;

    void SetRoom(const CellElementMap* room) { room_ = room; }
    void TakeRoomInputs();
    void SetJetPresent(int32_t chorro) { jet_ = chorro; }
    void SetCellCount(int32_t n) { n_ = n; }
    void SetCells(const CellArray& cells) { cells_ = cells; }
    // Whether the step writes its files (all of them, logs included).
    void SetWriting(bool escribir) { writing_ = escribir; }
    bool Writing() const { return writing_; }
    // How many steps keep their per-step files (a day of steps).
    void SetStepsKept(int32_t pasos) { stepsKept_ = pasos < 1 ? 1 : pasos; }

    // Console box, printed on the run's first zonal step.
    void PrintBanner() const;
    void WriteMesh(int32_t paso, int32_t hora, int32_t minuto);
    void WriteCellResults(int32_t paso, int32_t hora, int32_t minuto);
    void WriteSectionResults(int32_t chorro, int32_t paso);
    void StartPressureLog();
    void LogPressures(int32_t iteracion);
    void StartTemperatureLog();
    void LogTemperatures(int32_t iteracion);
    // Closes the energy log's passes with their outcome: converged, or the
    // pass limit reached with the last relative change.
    void LogConvergence(bool convergido, int32_t pasadas, float cambio, float tolerancia);
    void StartPollutantLog();
    void LogConcentrations(int32_t contaminante, const std::vector<float>& valores);
    // Closes the step's logs (the next step creates them afresh); a log the
    // disk did not take whole stops the run naming it.
    void CloseLogs();

    // "%03d" of the step index minus 576, sign kept: the file-name prefix.
    static std::string FileNumber(int32_t paso);
    static const char* const kPressureLog;
    static const char* const kTemperatureLog;
    static const char* const kPollutantLog;

private:
    std::string Path(const std::string& fichero) const;
    void CellNumberRow(std::string& s) const;
    // Writes a per-step file, first removing those of the step that falls
    // out of the last day when `paso` is a new step.
    void WriteStepFile(int32_t paso, const char* sufijo, const std::string& texto);
    std::FILE* Start(std::FILE*& f, std::vector<char>& buffer, const char* nombre);
    void Close(std::FILE*& f, const char* nombre);
    // Opens a log and puts its head (banner, title and cell-number row) in
    // line_; false when the step writes no files.
    bool StartLog(std::FILE*& f, std::vector<char>& buffer, const char* nombre, const char* titulo);
    void Append(std::FILE* f);

    Directorios* folders_;
    const CellElementMap* room_ = nullptr;
    CellArray cells_;
    int32_t jet_ = 0;
    int32_t n_ = 0;
    int32_t pollutants_ = 0;
    int32_t jetPartition_ = 0;
    int32_t crossPartition_ = 0;
    std::array<int32_t, 3> partitions_{};
    bool writing_ = true;
    int32_t stepsKept_ = 24;
    std::deque<int32_t> stepsWritten_;
    std::FILE* pressureLog_ = nullptr;
    std::FILE* temperatureLog_ = nullptr;
    std::FILE* pollutantLog_ = nullptr;
    std::vector<char> pressureBuffer_, temperatureBuffer_, pollutantBuffer_;
    std::string line_;  // a log row or a file being built
};
