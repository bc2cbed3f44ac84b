/*
 * Finds which envelope element each boundary face of a cell sees, by casting a ray, and averages
 * the air of those cells back onto the elements. FaceElement leads from a cell face through
 * FaceRay and ElementHit to an element index, which also selects the temperature, concentration
 * and emission stored per element. BuildFaceMap needs the cell array, the cell count and the mass
 * centres in place beforehand. Both near-cell averages read the table it fills.
 */
#include "CellElementMap.h"

#include <cstdio>

#include "Global1.h"
#include "Recinto.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"
#include "ZonalResultsWriter.h"

void ZonalRoom::PartitionsFrom(const ValoresPorDefecto& d) {
    jetPartition = d.JET_PARTITION;
    crossPartition = d.CROSS_PARTITION;
    partitions[0] = d.X_PARTITION;
    partitions[1] = d.Y_PARTITION;
    partitions[2] = d.Z_PARTITION;
}

CellElementMap::CellElementMap(const ZonalRoom& room, const Recinto* walls, const Recinto* windows,
                               std::vector<int32_t> kinds)
    : room_(room), walls_(walls), windows_(windows), kinds_(std::move(kinds)) {
    // Sizes come from the members because the kinds argument has been moved from; the room's
    // diffusivities must already be filled, as they give the pollutant count.
    const size_t e = kinds_.size(), p = static_cast<size_t>(room_.PollutantCount());
    elementTemperatures_.assign(e, 0.0f);
    emissions_.assign(p, std::vector<float>(e, 0.0f));
    concentrations_.assign(p, std::vector<float>(e, 0.0f));
}

void CellElementMap::SetElementTemperature(int e, float kelvin) { elementTemperatures_.at(static_cast<size_t>(e)) = kelvin; }

void CellElementMap::SetSurfaceConcentration(int p, int e, float v) {
    concentrations_.at(static_cast<size_t>(p)).at(static_cast<size_t>(e)) = v;
}

void CellElementMap::SetSurfaceEmission(int p, int e, float v) {
    emissions_.at(static_cast<size_t>(p)).at(static_cast<size_t>(e)) = v;
}

// Rotates about the vertical, then shifts by the origin: with cosine 0, sine 1 and origin (10, 5,
// 0), room point (2, 0, 1) becomes (10, 7, 1).
Point3 CellElementMap::ToRoom(const Point3& p) const {
    const float c = room_.cosine, s = room_.sine;
    return Point3(c * p.x - s * p.y + room_.origin.x, s * p.x + c * p.y + room_.origin.y, p.z + room_.origin.z);
}

// The room's y axis is (-s, c) in building coordinates, so East, towards smaller y, is (s, -c).
// Any face index outside the first five is taken as West.
void CellElementMap::FaceRay(Rayo& rayo, const Point3& p, int cara) const {
    const float c = room_.cosine, s = room_.sine;
    static const float kNulo = 0.0f;
    Vector3 d;
    switch (cara) {
        case kUp: d = Vector3(kNulo, kNulo, 1.0f); break;
        case kDown: d = Vector3(kNulo, kNulo, -1.0f); break;
        case kNorth: d = Vector3(c, s, kNulo); break;
        case kSouth: d = Vector3(-c, -s, kNulo); break;
        case kEast: d = Vector3(s, -c, kNulo); break;
        default: d = Vector3(-s, c, kNulo); break;
    }
    rayo.estado = 0;
    *rayo.origen = ToRoom(p);
    *rayo.direccion = d;
}

// The counter advances only on elements of the wanted kind: with kinds 0, 1, 0, 1, k = 1 and kind
// 1 give element 3. Returns -1 when there are too few.
int CellElementMap::NthOfKind(int k, int32_t kind) const {
    int visto = -1;
    for (size_t e = 0; e < kinds_.size(); ++e)
        if (kinds_[e] == kind && ++visto == k) return static_cast<int>(e);
    return -1;
}

int CellElementMap::ElementHit(const Rayo& rayo) const {
    int32_t i = -1;
    int e = -1;
    // Two surfaces per element make i / 2 the rank within its kind: surfaces 4 and 5 both give
    // rank 2. Walls are tried only when no window is hit, without comparing distances.
    if (windows_ && windows_->ImpactoMasCercano(rayo, i))
        e = NthOfKind(i / 2, 1);
    else if (walls_ && walls_->ImpactoMasCercano(rayo, i))
        e = NthOfKind(i / 2, 0);
    if (e < 0) {
        const Point3& o = *rayo.origen;
        const Vector3& d = *rayo.direccion;
        char texto[160];
        std::snprintf(texto, sizeof texto, "desde (%.3f, %.3f, %.3f) hacia (%.3f, %.3f, %.3f)", o.x, o.y, o.z, d.x, d.y,
                      d.z);
        // A negative i means that nothing was hit; otherwise a surface was hit whose rank has no
        // element in kinds_.
        Global1::Comprobar(i >= 0, std::string("Modelo zonal: el rayo ") + texto +
                                       " no encuentra ninguna superficie del local; sus superficies deben encerrarlo");
        Global1::Comprobar(false, std::string("Modelo zonal: el rayo ") + texto + " encuentra la superficie " +
                                      std::to_string(i) + ", que no pertenece a ning\xFAn elemento del local");
    }
    return e;
}

int CellElementMap::Hit(const Point3& p, int cara) const {
    Rayo rayo;
    FaceRay(rayo, p, cara);
    return ElementHit(rayo);
}

int CellElementMap::FaceElement(Cell& c, int cara) const {
    int32_t e = c.FaceElement(cara);
    if (e < 0) {
        // The mass centre must be computed before the first call, since the element found is kept
        // and later calls cast no new ray.
        e = Hit(c.MassCentre(), cara);
        c.SetFaceElement(cara, e);
    }
    return e;
}

void CellElementMap::BuildFaceMap(bool escribir) {
    const size_t n = static_cast<size_t>(cellCount_ < 0 ? 0 : cellCount_);
    faceMap_.assign(kinds_.size(), std::vector<int32_t>(n, 0));
    for (size_t c = 1; c <= n; ++c) {
        Cell& celda = *cells_[c];
        for (int f = 0; f < 6; ++f) {
            // Negative codes mark boundary faces, the outlet included; cell numbers and an unset 0
            // are skipped.
            if (celda.Neighbours()[static_cast<size_t>(f)] >= 0) continue;
            const int e = FaceElement(celda, f);
            // Stores face + 1 so that 0 can mean unseen: cell 5 seeing element 2 through North
            // gives faceMap_[2][4] = 3. If two faces see the same element, the later one stays.
            faceMap_[static_cast<size_t>(e)][c - 1] = f + 1;
        }
    }
    if (!escribir) return;
    // Two engines run at once: the table goes to this run's scratch folder.
    std::string t;
    for (size_t e = 0; e < faceMap_.size(); ++e) {
        t += "Element: ";
        texto::AnadirEntero(t, static_cast<long long>(e), 0, true);
        t += '\t';
        for (int32_t v : faceMap_[e]) {
            texto::AnadirEntero(t, v, 0, true);
            t += '\t';
        }
        t += '\n';
    }
    WriteScratchFile("Correspondencia.dat", t);
}

// Area-weighted mean: 2 m² at 300 K and 1 m² at 303 K give 301 K. The cell array must still match
// the one the map was built from, as columns index it directly.
float CellElementMap::NearCellTemperature(int e) const {
    double suma = 0.0, area = 0.0;
    if (static_cast<size_t>(e) < faceMap_.size()) {
        const auto& fila = faceMap_[static_cast<size_t>(e)];
        for (size_t c = 0; c < fila.size(); ++c) {
            if (fila[c] == 0) continue;
            const Cell& celda = *cells_[c + 1];
            const double a = celda.FaceAreas()[static_cast<size_t>(fila[c] - 1)];
            suma += a * celda.Temperature();
            area += a;
        }
    }
    // Reached with no area when no cell sees the element or the map is not built yet.
    if (area == 0.0) return gValoresPorDefecto ? gValoresPorDefecto->AIR_TEMPERATURE : room_.roomTemperature;
    return static_cast<float>(suma / area);
}

float CellElementMap::NearCellConcentration(int q, int e) const {
    double suma = 0.0, area = 0.0;
    if (static_cast<size_t>(e) < faceMap_.size()) {
        const auto& fila = faceMap_[static_cast<size_t>(e)];
        for (size_t c = 0; c < fila.size(); ++c) {
            if (fila[c] == 0) continue;
            const Cell& celda = *cells_[c + 1];
            const double a = celda.FaceAreas()[static_cast<size_t>(fila[c] - 1)];
            suma += a * celda.ConcentrationOf(q);
            area += a;
        }
    }
    // Same weighting as the temperature, but an element that no cell sees gets zero.
    return area == 0.0 ? 0.0f : static_cast<float>(suma / area);
}
