/*
 * Builds the zonal model's text output and hands it to disk. Per-step files are put together whole
 * in line_ and go through WriteStepFile, which also deletes the files of steps that have left the
 * kept window. Logs take another path: a Start call opens the stream and writes its head, the Log
 * calls rebuild line_ as one row and append it, and CloseLogs ends them. A null stream means that
 * log is off, so with writing off the Log calls do nothing. Room inputs, cell count and cells must
 * be set before a step's first output.
 */
#include "ZonalResultsWriter.h"

#include <cstdio>

#include "Directorios.h"
#include "Escritura.h"
#include "Fichero.h"
#include "Texto.h"
#include "ZonalGrid.h"

namespace {

const char* const kRaya = "========================================\n";

// The three lines that head every log and the mesh file.
void Cabecera(std::string& s) {
    s += kRaya;
    s += ZonalTitle();
    s += '\n';
    s += kRaya;
    s += "\n\n\n";
}

// Every suffix given to WriteStepFile has to be listed here, because the removal of an old step
// walks this list; a suffix left out would leave its files behind.
const char* const kSufijos[] = {"_Mesh.dat", "_Res.dat", "_Results.dat"};

// A whole file in three system calls (open, write, close): a year's run
// writes some ten files an hour, and on a busy machine each call costs tens
// of microseconds. Unbuffered, the text goes to the disk in one write, whose
// failure the stream keeps for the close to report.
void EscribirEntero(const std::string& ruta, const std::string& texto) {
    std::FILE* f = AbrirEscrito(ruta, "wb");
    // This has to come straight after the open: the C library lets a stream's buffering be set
    // only before any other operation on it.
    std::setvbuf(f, nullptr, _IONBF, 0);
    std::fwrite(texto.data(), 1, texto.size(), f);
    CerrarEscrito(f, ruta);
}

// A log row by row: its rows of a step stay in this buffer until the step
// closes the log, or until the process ends on a fatal error (stdio then
// writes what the step had logged). A row the disk did not take stays in
// the stream's error flag, which the close checks.
constexpr size_t kBufferLog = 1u << 19;

}  // namespace

void WriteScratchFile(const std::string& nombre, const std::string& texto) {
    EscribirEntero(Directorios::Instancia()->RutaTmp(nombre), texto);
}

const char* const ZonalResultsWriter::kPressureLog = "Linear_Press.dat";
const char* const ZonalResultsWriter::kTemperatureLog = "Temps.dat";
const char* const ZonalResultsWriter::kPollutantLog = "Pollutants.dat";

ZonalResultsWriter::ZonalResultsWriter(Directorios* carpetas) : folders_(carpetas) {}

// A log still open here belongs to a step that an error abandoned: that
// error is the one reported, so the log is closed without a word.
ZonalResultsWriter::~ZonalResultsWriter() {
    // fclose flushes the pending rows out of the vectors handed to setvbuf. They are members, so
    // they still exist while this body runs and are destroyed only after it.
    for (std::FILE* f : {pressureLog_, temperatureLog_, pollutantLog_})
        if (f) std::fclose(f);
}

void ZonalResultsWriter::TakeRoomInputs() {
    const ZonalRoom& r = room_->Room();
    for (size_t k = 0; k < 3; ++k) partitions_[k] = r.partitions[k];
    pollutants_ = r.PollutantCount();
    jetPartition_ = r.jetPartition;
    crossPartition_ = r.crossPartition;
}

// Step 576 gives "000", step 600 gives "024" and step 570 gives "-06", since the sign counts
// towards the width of three. The width is a minimum, so step 1576 gives "1000".
std::string ZonalResultsWriter::FileNumber(int32_t paso) {
    char n[16];
    std::snprintf(n, sizeof n, "%03d", paso - 576);
    return n;
}

std::string ZonalResultsWriter::Path(const std::string& fichero) const { return folders_->RutaTmp(fichero); }

void ZonalResultsWriter::CellNumberRow(std::string& s) const {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->AppendNumber(s);
}

// Only the last queue entry is compared, so the three files of a step, or a repeated solve of it,
// add one entry as long as steps come in sequence. With 24 steps kept, writing steps 576 to 600
// makes 25 entries at the last one, and the files numbered 000 are removed before those of 600 are
// written.
void ZonalResultsWriter::WriteStepFile(int32_t paso, const char* sufijo, const std::string& texto) {
    if (stepsWritten_.empty() || stepsWritten_.back() != paso) {
        stepsWritten_.push_back(paso);
        // A loop, because SetStepsKept can lower the limit between steps and several old steps may
        // then go at once. The limit is at least 1, so the step just added stays.
        while (static_cast<int32_t>(stepsWritten_.size()) > stepsKept_) {
            const std::string viejo = FileNumber(stepsWritten_.front());
            stepsWritten_.pop_front();
            for (const char* s : kSufijos) escritura::Borrar(Path(viejo + s));
        }
    }
    EscribirEntero(Path(FileNumber(paso) + sufijo), texto);
}

void ZonalResultsWriter::PrintBanner() const {
    const char* const lineas[] = {
        "*************************************\n", "*                                   *\n",
        "*          ZONAL MODEL V.1          *\n", "*                                   *\n",
        "*             1999-2000             *\n", "*                                   *\n",
        "*************************************\n"};
    std::fputs("\n\n", stdout);
    for (const char* l : lineas) std::fputs(l, stdout);
    std::fputs("\n\n\n", stdout);
    std::fflush(stdout);
}

// The hour is printed less 96: hora 100 with minuto 30 gives 04:30. The text is built in line_,
// which the logs share; that works because each log method appends its row before it returns.
void ZonalResultsWriter::WriteMesh(int32_t paso, int32_t hora, int32_t minuto) {
    if (!writing_) return;
    std::string& s = line_;
    s.clear();
    char reloj[32];
    std::snprintf(reloj, sizeof reloj, "%02d:%02d\n\n", hora - 96, minuto);
    s += reloj;
    Cabecera(s);
    s += "MESH INFORMATION:\n****************\n\n";
    const bool chorro = jet_ == 1;
    s += chorro ? "Jet present\n\n" : "Jet is not present\n\n";
    s += "Jet partition: ";
    texto::AnadirEntero(s, chorro ? jetPartition_ : partitions_[0]);
    s += "\nY-direction partition: ";
    texto::AnadirEntero(s, chorro ? crossPartition_ : partitions_[1]);
    s += chorro ? "\n\n" : "\n";
    s += "TOTAL number of cells: ";
    texto::AnadirEntero(s, n_);
    s += "\n\n\n\n";
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->AppendMesh(s);
    WriteStepFile(paso, "_Mesh.dat", s);
}

void ZonalResultsWriter::WriteCellResults(int32_t paso, int32_t hora, int32_t minuto) {
    if (!writing_) return;
    std::string& s = line_;
    s.clear();
    char cabeza[64];
    std::snprintf(cabeza, sizeof cabeza, "%02d:%02d\n\n%d\n\n%d\n\n", hora - 96, minuto, n_, pollutants_);
    s += cabeza;
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->AppendResults(s);
    WriteStepFile(paso, "_Res.dat", s);
}

// Writes the geometry of one slice, then temperatures and flows, then concentrations of every
// cell. With 30 cells and 5 slices q is 6, so only cells 1 to 6 give their corners while the later
// blocks run over all 30. This relies on the cells being numbered slice by slice.
void ZonalResultsWriter::WriteSectionResults(int32_t chorro, int32_t paso) {
    if (!writing_) return;
    std::string& s = line_;
    s.clear();
    const int32_t franjas = chorro == 1 ? crossPartition_ : partitions_[1];
    // A slice count of 0 would divide by zero; the whole room is then one slice.
    const int32_t q = franjas > 0 ? n_ / franjas : n_;
    const ZonalRoom& r = room_->Room();
    char cabeza[96];
    std::snprintf(cabeza, sizeof cabeza, "%d %d %d\n", franjas, q, pollutants_);
    s += cabeza;
    auto numero = [&s](double v) {
        texto::AnadirFijo(s, v);
        s += ' ';
    };
    numero(r.length);
    texto::AnadirFijo(s, r.height);
    s += '\n';
    for (int i = 1; i <= q && i <= n_; ++i) {
        const Cell& c = *cells_[static_cast<size_t>(i)];
        for (const Point3* p : {&c.EastNode0(), &c.EastNode1(), &c.EastNode3(), &c.EastNode2()}) {
            numero(p->x);
            numero(p->z);
        }
        s += '\n';
    }
    for (int i = 1; i <= n_; ++i) {
        const Cell& c = *cells_[static_cast<size_t>(i)];
        const Six& m = c.FaceMassFlows();
        numero(c.Temperature());
        numero(m[kUp]);
        numero(m[kNorth]);
        numero(m[kDown]);
        texto::AnadirFijo(s, m[kSouth]);
        s += '\n';
    }
    for (int i = 1; i <= n_; ++i) {
        const Cell& c = *cells_[static_cast<size_t>(i)];
        // One value per line, with the pollutants of a cell together. The second bound keeps the
        // index within what the cell holds, so a cell with fewer pollutants gives fewer lines.
        for (int p = 0; p < pollutants_ && p < c.PollutantCount(); ++p) {
            numero(c.ConcentrationOf(p));
            s += '\n';
        }
    }
    WriteStepFile(paso, "_Results.dat", s);
}

// A stream left open is closed first, even with writing off, because its buffer must not be
// resized while stdio is using it. The vector keeps its size between steps, so later calls reuse
// the same memory.
std::FILE* ZonalResultsWriter::Start(std::FILE*& f, std::vector<char>& buffer, const char* nombre) {
    Close(f, nombre);
    if (!writing_) return nullptr;
    f = AbrirEscrito(Path(nombre), "wb");
    buffer.resize(kBufferLog);
    std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    return f;
}

// The member is set to null before the close, since CerrarEscrito may stop the run on a disk error
// and the stream must not then be closed a second time. A log that is not open is left alone.
void ZonalResultsWriter::Close(std::FILE*& f, const char* nombre) {
    std::FILE* abierto = f;
    f = nullptr;
    if (abierto) CerrarEscrito(abierto, Path(nombre));
}

void ZonalResultsWriter::Append(std::FILE* f) {
    if (f) std::fwrite(line_.data(), 1, line_.size(), f);
}

void ZonalResultsWriter::CloseLogs() {
    Close(pressureLog_, kPressureLog);
    Close(temperatureLog_, kTemperatureLog);
    Close(pollutantLog_, kPollutantLog);
}

// The head is left in line_ unwritten so that the caller can extend it: the temperature log adds
// its mean column after the cell numbers before appending.
bool ZonalResultsWriter::StartLog(std::FILE*& f, std::vector<char>& buffer, const char* nombre, const char* titulo) {
    if (!Start(f, buffer, nombre)) return false;
    line_.clear();
    Cabecera(line_);
    line_ += titulo;
    CellNumberRow(line_);
    return true;
}

void ZonalResultsWriter::StartPressureLog() {
    if (StartLog(pressureLog_, pressureBuffer_, kPressureLog,
                 "ITERATIONS FOR LINEAR MASS CONSERVATION EQUATIONS:\n"
                 "=================================================\n\n"
                 "(Results for each cell taken as relatives pressures in Pa at the Z=0 plane)\n\n"
                 "\tCell:    "))
        Append(pressureLog_);
}

void ZonalResultsWriter::LogPressures(int32_t iteracion) {
    if (!pressureLog_) return;
    line_ = "\n\tit. N.";
    texto::AnadirEntero(line_, iteracion);
    line_ += ":\t";
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->AppendPressure(line_);
    Append(pressureLog_);
}

void ZonalResultsWriter::StartTemperatureLog() {
    if (!StartLog(temperatureLog_, temperatureBuffer_, kTemperatureLog,
                  "ITERATIONS FOR ENERGY CONSERVATION EQUATIONS:\n"
                  "============================================\n\n"
                  "(Temperatures in Kelvin)\n\n"
                  "Cell:    "))
        return;
    line_ += "       Tav";
    Append(temperatureLog_);
}

// Called once before the outer passes with 0 and then after each pass's energy solve, so a heading
// in the pressure log precedes the airflow of the next pass. A step that converges in 3 passes has
// headings 0 to 3: the rows of pass 1 stand under heading 0, and heading 3 has none.
void ZonalResultsWriter::LogTemperatures(int32_t iteracion) {
    if (temperatureLog_) {
        line_ = "\nIT. N.";
        texto::AnadirEntero(line_, iteracion);
        line_ += ":\t";
        // A plain mean over the cells, not weighted by their volume; with no cells it prints 0.
        double suma = 0.0;
        for (int i = 1; i <= n_; ++i) {
            cells_[static_cast<size_t>(i)]->AppendTemperature(line_);
            suma += cells_[static_cast<size_t>(i)]->Temperature();
        }
        texto::AnadirFijo(line_, n_ > 0 ? suma / n_ : 0.0, 4, 10, true);
        Append(temperatureLog_);
    }
    // Each outer pass opens a group of inner-pass rows in the pressure log.
    if (pressureLog_) {
        line_ = "\n\nIT. N.";
        texto::AnadirEntero(line_, iteracion);
        line_ += ":\n";
        Append(pressureLog_);
    }
}

void ZonalResultsWriter::LogConvergence(bool convergido, int32_t pasadas, float cambio, float tolerancia) {
    if (!temperatureLog_) return;
    char b[160];
    std::snprintf(b, sizeof b,
                  convergido ? "\n\nConverged after %d passes: relative change %.3g (tolerance %.3g)\n"
                             : "\n\nNOT CONVERGED after %d passes: relative change %.3g (tolerance %.3g); the cells "
                               "keep the last pass\n",
                  pasadas, static_cast<double>(cambio), static_cast<double>(tolerancia));
    line_ = b;
    Append(temperatureLog_);
}

void ZonalResultsWriter::StartPollutantLog() {
    if (StartLog(pollutantLog_, pollutantBuffer_, kPollutantLog,
                 "RESULTS FOR POLLUTANT CONCENTRATIONS:\n"
                 "====================================\n\n"
                 "(Concentrations expressed as mass fractions)\n\n"
                 "\tCell:    "))
        Append(pollutantLog_);
}

// contaminante is the number shown to the reader, counted from 1, while valores is indexed from 0,
// unlike the cell array. The space flag in the format reserves a place for the sign.
void ZonalResultsWriter::LogConcentrations(int32_t contaminante, const std::vector<float>& valores) {
    if (!pollutantLog_) return;
    char b[64];
    std::snprintf(b, sizeof b, "\n\tPol. %d:\t", contaminante);
    line_ = b;
    double suma = 0.0;
    for (int i = 0; i < n_ && static_cast<size_t>(i) < valores.size(); ++i) {
        std::snprintf(b, sizeof b, "% 10.4g\t", static_cast<double>(valores[static_cast<size_t>(i)]));
        line_ += b;
        suma += valores[static_cast<size_t>(i)];
    }
    std::snprintf(b, sizeof b, "% 10.4g\t", n_ > 0 ? suma / n_ : 0.0);
    line_ += b;
    Append(pollutantLog_);
}
