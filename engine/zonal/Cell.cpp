/*
 * Works out the geometry, exchange areas, air state and printed text of one zonal cell, a slab
 * whose four-corner x-z section is repeated on an east and a west plane. The setters place the
 * corners and give the cell its role, and the Compute methods then build on each other through
 * shared members: the mass centre first, then the six faces, then the volume, and only after that
 * the Subtract methods, which cut jets and outlets out of areas_. Density comes before pressure. A
 * negative entry in neighbours_ marks a face on a room surface, which convection, pollutant
 * transfer and results treat apart.
 */
#include "Cell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AirProperties.h"
#include "Fichero.h"
#include "Global1.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"

namespace {
constexpr float kPi = 3.1416f;
constexpr float kGravedad = 9.8f;

Point3 Media(const Point3& a, const Point3& b) {
    return Point3((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f);
}

}  // namespace

Cell::Cell() = default;

// Node k of the block keeps its x at [2a][2c] and its z at [2a+1][2c+1], with a = k / 2 and c = k
// % 2: node 3 gives b[2][2] and b[3][3]. Both planes get the same x and z; y is left to SetSliceY.
void Cell::Shape(const NodeBlock& b, int destino, int origen) {
    const int a = origen / 2, c = origen % 2;
    const float x = b[static_cast<size_t>(2 * a)][static_cast<size_t>(2 * c)];
    const float z = b[static_cast<size_t>(2 * a + 1)][static_cast<size_t>(2 * c + 1)];
    east_[static_cast<size_t>(destino)].x = west_[static_cast<size_t>(destino)].x = x;
    east_[static_cast<size_t>(destino)].z = west_[static_cast<size_t>(destino)].z = z;
}

void Cell::SetSectionQuad(const NodeBlock& b) {
    for (int k = 0; k < 4; ++k) Shape(b, k, k);
}
// Corner 1 moves onto node 3 after the full quad is set, because SetSectionQuad rewrites all four
// corners and would undo it. The section becomes a triangle and the north face, corners 1 and 3,
// shrinks to zero area. The other corner variants work alike: the face between the two joined
// corners vanishes.
void Cell::SetSectionCorner1On3(const NodeBlock& b) {
    SetSectionQuad(b);
    Shape(b, 1, 3);
}
void Cell::SetSectionCorner2On0(const NodeBlock& b) {
    SetSectionQuad(b);
    Shape(b, 2, 0);
}
void Cell::SetSectionCorner2On3(const NodeBlock& b) {
    SetSectionQuad(b);
    Shape(b, 2, 3);
}
void Cell::SetSectionCorner3On1(const NodeBlock& b) {
    SetSectionQuad(b);
    Shape(b, 3, 1);
}
void Cell::SetSectionCorner0On2(const NodeBlock& b) {
    SetSectionQuad(b);
    Shape(b, 0, 2);
}
void Cell::SetSectionCorner0On1(const NodeBlock& b) {
    SetSectionQuad(b);
    Shape(b, 0, 1);
}

// ComputeVolume takes west minus east, so oeste must be the larger y for a positive volume.
void Cell::SetSliceY(float este, float oeste) {
    for (int k = 0; k < 4; ++k) {
        east_[static_cast<size_t>(k)].y = este;
        west_[static_cast<size_t>(k)].y = oeste;
    }
}

// kind_ holds a single role, so a later role setter replaces this one. The faces the jet crosses
// are not set here, yet SubtractJetSections indexes areas_ with them.
void Cell::SetJetCell(float radioInicio, float radioFin, float caudalInicio, float caudalFin, float tempInicio,
                      float tempFin) {
    kind_ = kJetCell;
    jetStartRadius_ = radioInicio;
    jetEndRadius_ = radioFin;
    jetStartFlow_ = caudalInicio;
    jetEndFlow_ = caudalFin;
    jetStartTemperature_ = tempInicio;
    jetEndTemperature_ = tempFin;
    // What the jet gains inside the cell: 0.10 in and 0.15 out leave 0.05 drawn from the cell's
    // air.
    entrainedFlow_ = caudalFin - caudalInicio;
}

void Cell::SetReceivingCell(float radio, float temperatura, float caudal) {
    kind_ = kReceivingCell;
    receivedRadius_ = radio;
    receivedTemperature_ = temperatura;
    receivedFlow_ = caudal;
}

void Cell::SetRoundOutlet(int cara, float diametro) {
    kind_ = kOutletCell;
    outletFace_ = cara;
    // Area from the diameter, not the radius: 0.2 m gives 0.04 * 3.1416 / 4 = 0.0314 m².
    outletArea_ = diametro * diametro * kPi * 0.25f;
}

void Cell::SetRectangularOutlet(int cara, float ancho, float alto) {
    kind_ = kOutletCell;
    outletFace_ = cara;
    outletArea_ = ancho * alto;
}

// Every table is refilled with zeros, so a later call discards the concentrations held. It must
// precede InitSurfaceTransfer, which fills only the rows that exist in transfer_.
void Cell::SetPollutantCount(int32_t n) {
    pollutants_ = n < 0 ? 0 : n;
    const size_t p = static_cast<size_t>(pollutants_);
    concentrations_.assign(p, 0.0f);
    previous_.assign(p, 0.0f);
    faceConcentrations_.assign(p, Six{});
    transfer_.assign(p, Six{});
    faceEmissions_.assign(p, Six{});
}

void Cell::ComputeMassCentre() {
    const auto& e = east_;
    // The diagonal 0-3 splits the section into two triangles. When two corners coincide one
    // triangle is degenerate and its centroid comes back as the origin, but its area is zero, so
    // the weighting below drops it.
    const Point3 c1 = algebra_.TriangleCentroid(e[0], e[2], e[3]);
    const Point3 c2 = algebra_.TriangleCentroid(e[1], e[0], e[3]);
    // Repeating a corner makes one of QuadArea's two triangles vanish, leaving the area of the
    // triangle wanted.
    const float a1 = algebra_.QuadArea(e[0], e[3], e[2], e[3]);
    const float a2 = algebra_.QuadArea(e[0], e[1], e[0], e[3]);
    // A section without area has no weighting; its first triangle's centroid
    // stands rather than a division by zero.
    const float w = a1 + a2 > 0.0f ? a2 / (a1 + a2) : 0.0f;
    // Area-weighted mean written as a step from c1 towards c2: areas 1 and 3 give w = 0.75, three
    // quarters of the way.
    massCentre_ = Point3(c1.x + w * (c2.x - c1.x), c1.y + w * (c2.y - c1.y), c1.z + w * (c2.z - c1.z));
    // A sliver of a triangle (medians too short for their crossing test) has
    // its centroid at the origin; when that puts the centre outside the
    // section, each triangle with area takes the mean of its corners, so a
    // thin cell still casts its rays from inside the room.
    float x0 = e[0].x, x1 = e[0].x, z0 = e[0].z, z1 = e[0].z;
    for (const Point3& p : e) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        z0 = std::min(z0, p.z);
        z1 = std::max(z1, p.z);
    }
    // TriangleCentroid's crossing test, 1e-6 on the medians' cross product, trips below roughly
    // 0.67 mm² of triangle. With x running from 2 to 3, an origin centroid pulling the centre to x
    // = 0 falls outside the box and is caught here.
    if (a1 + a2 > 0.0f && (massCentre_.x < x0 || massCentre_.x > x1 || massCentre_.z < z0 || massCentre_.z > z1)) {
        auto media = [](const Point3& p, const Point3& q, const Point3& r) {
            return Point3((p.x + q.x + r.x) / 3.0f, (p.y + q.y + r.y) / 3.0f, (p.z + q.z + r.z) / 3.0f);
        };
        const Point3 m1 = media(e[0], e[2], e[3]), m2 = media(e[1], e[0], e[3]);
        massCentre_ = Point3(m1.x + w * (m2.x - m1.x), m1.y + w * (m2.y - m1.y), m1.z + w * (m2.z - m1.z));
    }
    // The centroids lie in the east plane, so y is replaced by the middle of the slab; SetSliceY
    // must have run.
    massCentre_.y = (east_[1].y + west_[1].y) * 0.5f;
}

// QuadArea needs its first and last points at opposite ends of a diagonal, while QuadPerimeter
// walks the outline, hence the different corner orders here and in the other faces. Swapping them
// would count diagonals as edges. The exchange point takes its y from the mass centre, which must
// be current.
void Cell::ComputeUpFace() {
    const auto &E = east_, &W = west_;
    areas_[kUp] = algebra_.QuadArea(W[0], W[1], E[0], E[1]);
    perimeters_[kUp] = algebra_.QuadPerimeter(W[0], W[1], E[1], E[0]);
    const Point3 m = Media(E[0], E[1]);
    exchangeX_[kUp] = m.x;
    exchangeY_[kUp] = massCentre_.y;
    exchangeZ_[kUp] = m.z;
}

void Cell::ComputeDownFace() {
    const auto &E = east_, &W = west_;
    areas_[kDown] = algebra_.QuadArea(W[2], W[3], E[2], E[3]);
    perimeters_[kDown] = algebra_.QuadPerimeter(W[2], W[3], E[3], E[2]);
    const Point3 m = Media(E[2], E[3]);
    exchangeX_[kDown] = m.x;
    exchangeY_[kDown] = massCentre_.y;
    exchangeZ_[kDown] = m.z;
}

void Cell::ComputeNorthFace() {
    const auto &E = east_, &W = west_;
    areas_[kNorth] = algebra_.QuadArea(E[1], W[1], E[3], W[3]);
    perimeters_[kNorth] = algebra_.QuadPerimeter(W[1], W[3], E[3], E[1]);
    const Point3 m = Media(E[1], E[3]);
    exchangeX_[kNorth] = m.x;
    exchangeY_[kNorth] = massCentre_.y;
    exchangeZ_[kNorth] = m.z;
}

void Cell::ComputeSouthFace() {
    const auto &E = east_, &W = west_;
    areas_[kSouth] = algebra_.QuadArea(E[0], W[0], E[2], W[2]);
    perimeters_[kSouth] = algebra_.QuadPerimeter(W[0], W[2], E[2], E[0]);
    const Point3 m = Media(E[0], E[2]);
    exchangeX_[kSouth] = m.x;
    exchangeY_[kSouth] = massCentre_.y;
    exchangeZ_[kSouth] = m.z;
}

void Cell::ComputeEastFace() {
    const auto& E = east_;
    areas_[kEast] = algebra_.QuadArea(E[0], E[1], E[2], E[3]);
    perimeters_[kEast] = algebra_.QuadPerimeter(E[0], E[2], E[3], E[1]);
    exchangeX_[kEast] = massCentre_.x;
    exchangeY_[kEast] = E[0].y;
    exchangeZ_[kEast] = massCentre_.z;
}

void Cell::ComputeWestFace() {
    const auto& W = west_;
    areas_[kWest] = algebra_.QuadArea(W[0], W[1], W[2], W[3]);
    perimeters_[kWest] = algebra_.QuadPerimeter(W[0], W[2], W[3], W[1]);
    exchangeX_[kWest] = massCentre_.x;
    exchangeY_[kWest] = W[0].y;
    exchangeZ_[kWest] = massCentre_.z;
}

// Needs the full east area: run after ComputeEastFace and before any Subtract method, which could
// have cut an opening from that face.
void Cell::ComputeVolume() { volume_ = (west_[0].y - east_[0].y) * areas_[kEast]; }

void Cell::ComputeJetSurfaces() {
    if (kind_ != kJetCell) return;
    jetStartSection_ = kPi * jetStartRadius_ * jetStartRadius_;
    jetEndSection_ = kPi * jetEndRadius_ * jetEndRadius_;
}

// Needs the sections from ComputeJetSurfaces. The subtraction is cumulative, as in the two methods
// below, so a second call without recomputing the faces removes the same opening twice.
void Cell::SubtractJetSections() {
    if (kind_ != kJetCell) return;
    areas_[static_cast<size_t>(jetOutFace_)] -= jetEndSection_;
    areas_[static_cast<size_t>(jetInFace_)] -= jetStartSection_;
}

void Cell::SubtractReceivedJet() {
    if (kind_ != kReceivingCell) return;
    receivedSection_ = kPi * receivedRadius_ * receivedRadius_;
    areas_[static_cast<size_t>(jetInFace_)] -= receivedSection_;
}

void Cell::SubtractOutlet() {
    if (kind_ != kOutletCell) return;
    areas_[static_cast<size_t>(outletFace_)] -= outletArea_;
}

// Positive where the jet draws air out of the cell, negative where the cell takes the jet in. A
// common cell matches no branch and keeps its previous value.
void Cell::ComputeJetExchange() {
    if (kind_ == kJetCell)
        jetExchange_ = entrainedFlow_;
    else if (kind_ == kReceivingCell)
        jetExchange_ = -1.0f * receivedFlow_;
    else if (kind_ == kOutletCell)
        jetExchange_ = 0.0f;
}

void Cell::ComputeDensity() { density_ = air_->DensityAt(temperature_); }

void Cell::ComputePressure() {
    pressure_ = air_->RelativePressure(temperature_, density_) + density_ * kGravedad * massCentre_.z;
}

void Cell::ComputeConvection(float largo, float ancho, float alto) {
    // Plan area over plan perimeter, the length the horizontal relation expects: a 4 x 3 m room
    // gives 12 / 14 = 0.857 m.
    const float l = largo * ancho / (2.0f * largo + 2.0f * ancho);
    for (int f = 0; f < 6; ++f) {
        // Faces shared with another cell are skipped and their convection_ entry stays as it was.
        if (neighbours_[static_cast<size_t>(f)] >= 0) continue;
        const float ts = faceTemperatures_[static_cast<size_t>(f)];
        convection_[static_cast<size_t>(f)] = f == kUp || f == kDown
                                                  ? air_->ConvectionHorizontal(f, temperature_, ts, l)
                                                  : air_->ConvectionVertical(temperature_, ts, alto);
    }
}

void Cell::InitSurfaceTransfer() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Modelo zonal: faltan los valores por defecto (HPINT)");
    // Only room surfaces get the default coefficient; faces between cells get 0 for every
    // pollutant.
    for (auto& fila : transfer_)
        for (int f = 0; f < 6; ++f)
            fila[static_cast<size_t>(f)] = neighbours_[static_cast<size_t>(f)] < 0 ? gValoresPorDefecto->HPINT : 0.0f;
}

void Cell::AppendMesh(std::string& s) const {
    s += "Cell: ";
    texto::AnadirEntero(s, number_, 3);
    s += "\n=========\n";
    // Indexed by kind_, so the order must follow its values; a kind outside 0 to 3 prints no type
    // line.
    static const char* const kTipos[] = {"Type: common-cell\n\n", "Type: jet-cell\n\n",
                                         "Type: cell receiving jet\n\n", "Type: outlet-cell\n\n"};
    if (kind_ >= 0 && kind_ <= 3) s += kTipos[kind_];
    s += "Nodal positions(m):\n\n";
    s += "               X         Y         Z\n\n";
    s += "             -------------------------   \n";
    for (const auto* nodos : {&east_, &west_}) {
        for (int k = 0; k < 4; ++k) {
            const Point3& p = (*nodos)[static_cast<size_t>(k)];
            s += nodos == &east_ ? "     E" : "     W";
            s += static_cast<char>('0' + k);
            s += ") ";
            for (float v : {p.x, p.y, p.z}) {
                texto::AnadirFijo(s, v, 3, 9, true);
                s += ' ';
            }
            s += '\n';
        }
        s += nodos == &east_ ? "\n" : "\n\n";
    }
    s += "Mass centre position: (";
    texto::AnadirFijo(s, massCentre_.x, 3, 6);
    s += ',';
    texto::AnadirFijo(s, massCentre_.y, 3, 6);
    s += ',';
    texto::AnadirFijo(s, massCentre_.z, 3, 6);
    s += " ) m\n\n";
    // The headings follow the face index order of the arrays printed below them.
    s += "                              Up     Down    North    South     East     West\n";
    s += "                             ------------------------------------------------\n";
    s += "Neighbor:              ";
    for (int32_t v : neighbours_) texto::AnadirEntero(s, v, 9, true);
    s += '\n';
    const Six* filas[] = {&exchangeX_, &exchangeY_, &exchangeZ_};
    const char* rotulos[] = {"X of exchange(m):      ", "Y of exchange(m):      ", "Z of exchange(m):      "};
    for (int r = 0; r < 3; ++r) {
        s += rotulos[r];
        for (float v : *filas[r]) texto::AnadirFijo(s, v, 3, 9, true);
        s += '\n';
    }
    s += "\n\n\n";
}

// One record takes two lines: the state and the six mass flows, then the surface values, since the
// sixth flow ends with a line break instead of a tab.
void Cell::AppendResults(std::string& s) const {
    texto::AnadirEntero(s, number_, 4, true);
    s += '\t';
    for (float v : {massCentre_.x, massCentre_.y, massCentre_.z}) {
        texto::AnadirFijo(s, v, 3, 6, true);
        s += '\t';
    }
    texto::AnadirFijo(s, temperature_, 3, 8, true);
    s += '\t';
    for (float c : concentrations_) {
        // Scaled by 1e9 to be readable at five decimals: 2e-8 prints as 20.
        texto::AnadirFijo(s, c * 1e9, 5, 8, true);
        s += '\t';
    }
    texto::AnadirFijo(s, density_, 3, 8, true);
    s += '\t';
    texto::AnadirFijo(s, pressure_, 3, 6, true);
    s += '\t';
    for (size_t k = 0; k < 6; ++k) {
        texto::AnadirFijo(s, massFlows_[k], 5, 8, true);
        s += k < 5 ? '\t' : '\n';
    }
    for (size_t k = 0; k < 6; ++k) {
        // Faces between cells print 0 rather than being left out, so the columns stay aligned from
        // cell to cell.
        texto::AnadirFijo(s, neighbours_[k] < 0 ? faceTemperatures_[k] : 0.0, 3, 8, true);
        s += '\t';
    }
    for (const Six& fila : faceConcentrations_)
        for (size_t k = 0; k < 6; ++k) {
            texto::AnadirFijo(s, neighbours_[k] < 0 ? fila[k] : 0.0, 5, 8, true);
            s += '\t';
        }
    s += '\n';
}

// No line break is added, here or in the two methods below, so successive cells written to a file
// sit side by side on one row.
void Cell::AppendNumber(std::string& s) const {
    texto::AnadirEntero(s, number_, 10);
    s += "  ";
}

void Cell::AppendPressure(std::string& s) const {
    texto::AnadirFijo(s, pressure_, 4, 10, true);
    s += "  ";
}

void Cell::AppendTemperature(std::string& s) const {
    texto::AnadirFijo(s, temperature_, 4, 10, true);
    s += "  ";
}

// Appends the text of one of the cell's writers to the named file; a file
// that cannot be opened, or that the disk does not take, stops the run
// naming it.
void Cell::AppendToFile(const std::string& fichero, void (Cell::*escritor)(std::string&) const) const {
    // The text is composed in full before the file is opened, so each call makes a single write at
    // the end of the file.
    std::string s;
    (this->*escritor)(s);
    std::FILE* f = AbrirEscrito(fichero, "a");
    std::fwrite(s.data(), 1, s.size(), f);
    CerrarEscrito(f, fichero);
}

// Each call adds to what the file already holds, so the order of the calls is the order of the
// cells in it.
void Cell::WriteMesh(const std::string& fichero) const { AppendToFile(fichero, &Cell::AppendMesh); }
void Cell::WriteResults(const std::string& fichero) const { AppendToFile(fichero, &Cell::AppendResults); }
void Cell::WriteNumber(const std::string& fichero) const { AppendToFile(fichero, &Cell::AppendNumber); }
void Cell::WritePressure(const std::string& fichero) const { AppendToFile(fichero, &Cell::AppendPressure); }
void Cell::WriteTemperature(const std::string& fichero) const { AppendToFile(fichero, &Cell::AppendTemperature); }
