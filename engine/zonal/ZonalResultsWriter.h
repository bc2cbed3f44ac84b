// Text output of the zonal model: per step the mesh file, the cell results
// and the section results, the iteration logs of pressures, temperatures and
// pollutant concentrations, and the console banner. Every file goes to the
// run's scratch folder, since two engines run at once.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "CellElementMap.h"

class Directorios;

class ZonalResultsWriter {
public:
    explicit ZonalResultsWriter(Directorios* carpetas);

    void SetRoom(const CellElementMap* room) { room_ = room; }
    void TakeRoomInputs();
    void SetJetPresent(int32_t chorro) { jet_ = chorro; }
    void SetCellCount(int32_t n) { n_ = n; }
    void SetCells(const CellArray& cells) { cells_ = cells; }

    // Console box, printed on the run's first zonal step.
    void PrintBanner() const;
    void WriteMesh(int32_t paso, int32_t hora, int32_t minuto) const;
    void WriteCellResults(int32_t paso, int32_t hora, int32_t minuto) const;
    void WriteSectionResults(int32_t chorro, int32_t paso) const;
    void StartPressureLog() const;
    void LogPressures(int32_t iteracion) const;
    void StartTemperatureLog() const;
    void LogTemperatures(int32_t iteracion) const;
    void StartPollutantLog() const;
    void LogConcentrations(int32_t contaminante, const std::vector<float>& valores) const;

    // "%03d" of the step index minus 576, sign kept: the file-name prefix.
    static std::string FileNumber(int32_t paso);
    static const char* const kPressureLog;
    static const char* const kTemperatureLog;
    static const char* const kPollutantLog;

private:
    std::string Path(const std::string& fichero) const;
    void CellNumberRow(std::FILE* f) const;

    Directorios* folders_;
    const CellElementMap* room_ = nullptr;
    CellArray cells_;
    int32_t jet_ = 0;
    int32_t n_ = 0;
    int32_t pollutants_ = 0;
    int32_t jetPartition_ = 0;
    int32_t crossPartition_ = 0;
    std::array<int32_t, 3> partitions_{};
};
