#include "ZonalResultsWriter.h"

#include <cstdio>

#include "Directorios.h"
#include "Texto.h"
#include "ZonalGrid.h"

namespace {

const char* const kRaya = "========================================\n";

std::FILE* Abrir(const std::string& ruta, const char* modo) { return std::fopen(texto::RutaSistema(ruta).c_str(), modo); }

// The three lines that head every log and the mesh file.
void Cabecera(std::FILE* f) {
    std::fputs(kRaya, f);
    std::fprintf(f, "%s\n", ZonalTitle());
    std::fputs(kRaya, f);
    std::fputs("\n\n\n", f);
}

}  // namespace

const char* const ZonalResultsWriter::kPressureLog = "Linear_Press.dat";
const char* const ZonalResultsWriter::kTemperatureLog = "Temps.dat";
const char* const ZonalResultsWriter::kPollutantLog = "Pollutants.dat";

ZonalResultsWriter::ZonalResultsWriter(Directorios* carpetas) : folders_(carpetas) {}

void ZonalResultsWriter::TakeRoomInputs() {
    const ZonalRoom& r = room_->Room();
    for (size_t k = 0; k < 3; ++k) partitions_[k] = r.partitions[k];
    pollutants_ = r.PollutantCount();
    jetPartition_ = r.jetPartition;
    crossPartition_ = r.crossPartition;
}

std::string ZonalResultsWriter::FileNumber(int32_t paso) {
    char n[16];
    std::snprintf(n, sizeof n, "%03d", paso - 576);
    return n;
}

std::string ZonalResultsWriter::Path(const std::string& fichero) const { return folders_->RutaTmp(fichero); }

void ZonalResultsWriter::CellNumberRow(std::FILE* f) const {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->WriteNumber(f);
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

void ZonalResultsWriter::WriteMesh(int32_t paso, int32_t hora, int32_t minuto) const {
    const std::string ruta = Path(FileNumber(paso) + "_Mesh.dat");
    std::FILE* f = Abrir(ruta, "w");
    if (!f) return;
    std::fprintf(f, "%02d:%02d\n\n", hora - 96, minuto);
    Cabecera(f);
    std::fputs("MESH INFORMATION:\n****************\n\n", f);
    if (jet_ == 1) {
        std::fputs("Jet present\n\n", f);
        std::fprintf(f, "Jet partition: %d\n", jetPartition_);
        std::fprintf(f, "Y-direction partition: %d\n\n", crossPartition_);
    } else {
        std::fputs("Jet is not present\n\n", f);
        std::fprintf(f, "Jet partition: %d\n", partitions_[0]);
        std::fprintf(f, "Y-direction partition: %d\n", partitions_[1]);
    }
    std::fprintf(f, "TOTAL number of cells: %d\n\n\n\n", n_);
    std::fclose(f);
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->WriteMesh(ruta);
}

void ZonalResultsWriter::WriteCellResults(int32_t paso, int32_t hora, int32_t minuto) const {
    const std::string ruta = Path(FileNumber(paso) + "_Res.dat");
    std::FILE* f = Abrir(ruta, "w");
    if (!f) return;
    std::fprintf(f, "%02d:%02d\n\n", hora - 96, minuto);
    std::fprintf(f, "%d\n\n", n_);
    std::fprintf(f, "%d\n\n", pollutants_);
    std::fclose(f);
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->WriteResults(ruta);
}

void ZonalResultsWriter::WriteSectionResults(int32_t chorro, int32_t paso) const {
    std::FILE* f = Abrir(Path(FileNumber(paso) + "_Results.dat"), "w");
    if (!f) return;
    const int32_t s = chorro == 1 ? crossPartition_ : partitions_[1];
    // A slice count of 0 would divide by zero; the whole room is then one slice.
    const int32_t q = s > 0 ? n_ / s : n_;
    const ZonalRoom& r = room_->Room();
    std::fprintf(f, "%d %d %d\n", s, q, pollutants_);
    std::fprintf(f, "%f %f\n", static_cast<double>(r.length), static_cast<double>(r.height));
    for (int i = 1; i <= q && i <= n_; ++i) {
        const Cell& c = *cells_[static_cast<size_t>(i)];
        for (const Point3* p : {&c.EastNode0(), &c.EastNode1(), &c.EastNode3(), &c.EastNode2()})
            std::fprintf(f, "%f %f ", static_cast<double>(p->x), static_cast<double>(p->z));
        std::fputs("\n", f);
    }
    for (int i = 1; i <= n_; ++i) {
        const Cell& c = *cells_[static_cast<size_t>(i)];
        const Six& m = c.FaceMassFlows();
        std::fprintf(f, "%f ", static_cast<double>(c.Temperature()));
        std::fprintf(f, "%f %f %f %f\n", static_cast<double>(m[kUp]), static_cast<double>(m[kNorth]),
                     static_cast<double>(m[kDown]), static_cast<double>(m[kSouth]));
    }
    for (int i = 1; i <= n_; ++i) {
        const Cell& c = *cells_[static_cast<size_t>(i)];
        for (int p = 0; p < pollutants_ && p < c.PollutantCount(); ++p) {
            std::fprintf(f, "%f ", static_cast<double>(c.ConcentrationOf(p)));
            std::fputs("\n", f);
        }
    }
    std::fclose(f);
}

void ZonalResultsWriter::StartPressureLog() const {
    const std::string ruta = Path(kPressureLog);
    std::FILE* f = Abrir(ruta, "w");
    if (!f) return;
    Cabecera(f);
    std::fputs("ITERATIONS FOR LINEAR MASS CONSERVATION EQUATIONS:\n", f);
    std::fputs("=================================================\n\n", f);
    std::fputs("(Results for each cell taken as relatives pressures in Pa at the Z=0 plane)\n\n", f);
    std::fputs("\tCell:    ", f);
    CellNumberRow(f);
    std::fclose(f);
}

void ZonalResultsWriter::LogPressures(int32_t iteracion) const {
    std::FILE* f = Abrir(Path(kPressureLog), "a");
    if (!f) return;
    std::fprintf(f, "\n\tit. N.%d:\t", iteracion);
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->WritePressure(f);
    std::fclose(f);
}

void ZonalResultsWriter::StartTemperatureLog() const {
    const std::string ruta = Path(kTemperatureLog);
    std::FILE* f = Abrir(ruta, "w");
    if (!f) return;
    Cabecera(f);
    std::fputs("ITERATIONS FOR ENERGY CONSERVATION EQUATIONS:\n", f);
    std::fputs("============================================\n\n", f);
    std::fputs("(Temperatures in Kelvin)\n\n", f);
    std::fputs("Cell:    ", f);
    CellNumberRow(f);
    std::fputs("       Tav", f);
    std::fclose(f);
}

void ZonalResultsWriter::LogTemperatures(int32_t iteracion) const {
    if (std::FILE* f = Abrir(Path(kTemperatureLog), "a")) {
        std::fprintf(f, "\nIT. N.%d:\t", iteracion);
        double suma = 0.0;
        for (int i = 1; i <= n_; ++i) {
            cells_[static_cast<size_t>(i)]->WriteTemperature(f);
            suma += cells_[static_cast<size_t>(i)]->Temperature();
        }
        std::fprintf(f, "% 10.4f", n_ > 0 ? suma / n_ : 0.0);
        std::fclose(f);
    }
    // Each outer pass opens a group of inner-pass rows in the pressure log.
    if (std::FILE* f = Abrir(Path(kPressureLog), "a")) {
        std::fprintf(f, "\n\nIT. N.%d:\n", iteracion);
        std::fclose(f);
    }
}

void ZonalResultsWriter::StartPollutantLog() const {
    const std::string ruta = Path(kPollutantLog);
    std::FILE* f = Abrir(ruta, "w");
    if (!f) return;
    Cabecera(f);
    std::fputs("RESULTS FOR POLLUTANT CONCENTRATIONS:\n", f);
    std::fputs("====================================\n\n", f);
    std::fputs("(Concentrations expressed as mass fractions)\n\n", f);
    std::fputs("\tCell:    ", f);
    CellNumberRow(f);
    std::fclose(f);
}

void ZonalResultsWriter::LogConcentrations(int32_t contaminante, const std::vector<float>& valores) const {
    std::FILE* f = Abrir(Path(kPollutantLog), "a");
    if (!f) return;
    std::fprintf(f, "\n\tPol. %d:\t", contaminante);
    double suma = 0.0;
    for (int i = 0; i < n_ && static_cast<size_t>(i) < valores.size(); ++i) {
        std::fprintf(f, "% 10.4g\t", static_cast<double>(valores[static_cast<size_t>(i)]));
        suma += valores[static_cast<size_t>(i)];
    }
    std::fprintf(f, "% 10.4g\t", n_ > 0 ? suma / n_ : 0.0);
    std::fclose(f);
}
