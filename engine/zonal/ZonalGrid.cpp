#include "ZonalGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Global1.h"

const char* ZonalTitle() { return "VORTANE, v.1, 1999-2000"; }

NodeBlock NodeGrid::Block(int a, int b) const {
    NodeBlock k{};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            k[static_cast<size_t>(2 * i)][static_cast<size_t>(2 * j)] = X(a + i, b + j);
            k[static_cast<size_t>(2 * i + 1)][static_cast<size_t>(2 * j + 1)] = Z(a + i, b + j);
        }
    return k;
}

void ZonalGrid::Trajectory::Assign(size_t n) {
    for (auto* v : {&x, &z, &s, &theta, &r, &upperX, &upperZ, &lowerX, &lowerZ, &m, &t}) v->assign(n, 0.0f);
}

void ZonalGrid::Trajectory::Push() {
    for (auto* v : {&x, &z, &s, &theta, &r, &upperX, &upperZ, &lowerX, &lowerZ, &m, &t}) v->push_back(0.0f);
}

ZonalGrid::ZonalGrid() = default;
ZonalGrid::~ZonalGrid() = default;

void ZonalGrid::TakeRoomInputs() {
    const ZonalRoom& r = room_->Room();
    L_ = r.length;
    W_ = r.width;
    H_ = r.height;
    inletShape_ = r.inletShape;
    outletShape_ = r.outletShape;
    inletX_ = r.inletX;
    inletY_ = r.inletY;
    inletD_ = r.inletDiameter;
    outletX_ = r.outletX;
    outletY_ = r.outletY;
    outletD_ = r.outletDiameter;
    inlet_ = r.inletCentre;
    outlet_ = r.outletCentre;
    Vo_ = r.inletVelocity;
    To_ = r.inletTemperature;
    Ta_ = r.roomTemperature;
    outsidePressure_ = r.outsidePressure;
    J_ = r.jetPartition;
    C_ = r.crossPartition;
    for (int i = 0; i < 3; ++i) partitions_[i] = r.partitions[i];
    if (std::fabs(inlet_.x) < 0.001f) inlet_.x = 0.0f;
}

Cell& ZonalGrid::NewCell() {
    cells_.push_back(std::make_unique<Cell>());
    ++cellCount_;
    cells_.back()->SetNumber(cellCount_);
    return *cells_.back();
}

void ZonalGrid::FreeCells() {
    lastPoint_ = 0;
    cellsPerSlice_ = 0;
    cellCount_ = 0;
    cells_.clear();
    view_.clear();
}

void ZonalGrid::AllocatePlainGrid() {
    const int nx = partitions_[0], ny = partitions_[1], nz = partitions_[2];
    Global1::Comprobar(nx >= 1 && ny >= 1 && nz >= 1,
                       "Modelo zonal: X-PARTITION, Y-PARTITION y Z-PARTITION (defectos.inp) deben ser al menos 1; "
                       "valen " + std::to_string(nx) + ", " + std::to_string(ny) + " y " + std::to_string(nz));
    FreeCells();
    lattice_.Resize(nz + 1, nx + 1);
    xLevels_.assign(static_cast<size_t>(nx + 1), 0.0f);
    yLevels_.assign(static_cast<size_t>(ny + 1), 0.0f);
    zLevels_.assign(static_cast<size_t>(nz + 1), 0.0f);
    cells_.reserve(static_cast<size_t>(nx) * static_cast<size_t>(ny) * static_cast<size_t>(nz));
}

void ZonalGrid::BuildPlainCells() {
    const int nx = partitions_[0], ny = partitions_[1], nz = partitions_[2];
    for (int i = 0; i <= nx; ++i) xLevels_[static_cast<size_t>(i)] = i * L_ / nx;
    for (int j = 0; j <= ny; ++j) yLevels_[static_cast<size_t>(j)] = j * W_ / ny;
    for (int k = 0; k <= nz; ++k) zLevels_[static_cast<size_t>(k)] = k * H_ / nz;
    for (int a = 0; a <= nz; ++a)
        for (int b = 0; b <= nx; ++b)
            lattice_.Set(a, b, xLevels_[static_cast<size_t>(b)], zLevels_[static_cast<size_t>(nz - a)]);
    for (int a = 0; a < nz; ++a)
        for (int b = 0; b < nx; ++b) NewCell().SetSectionQuad(lattice_.Block(a, b));
    cellsPerSlice_ = cellCount_;
    RepeatSlices(ny);
    for (int s = 0; s < ny; ++s)
        for (int i = 1; i <= cellsPerSlice_; ++i)
            cells_[static_cast<size_t>(s * cellsPerSlice_ + i - 1)]->SetSliceY(yLevels_[static_cast<size_t>(s)],
                                                                             yLevels_[static_cast<size_t>(s + 1)]);
}

void ZonalGrid::RepeatSlices(int slices) {
    const int n = cellsPerSlice_;
    for (int s = 1; s < slices; ++s)
        for (int i = 0; i < n; ++i) {
            const Cell& origen = *cells_[static_cast<size_t>(i)];
            Cell& c = NewCell();
            c.SetEastNodes(origen.EastNodes());
            c.SetWestNodes(origen.WestNodes());
        }
}

void ZonalGrid::CompletePlainCells() {
    view_.assign(1, nullptr);
    for (auto& c : cells_) view_.push_back(c.get());
    for (auto& c : cells_) c->SetAirProperties(air_);
    LinkNeighbours();
    for (auto& c : cells_)
        for (int f = 0; f < 6; ++f)
            if (c->Neighbours()[static_cast<size_t>(f)] == kOutlet) c->SetRectangularOutlet(f, 0.1f, 0.1f);
    Complete();
}

namespace {

bool Iguales(const Point3& a, const Point3& b) {
    return ZonalGrid::SameLevel(a.x, b.x) && ZonalGrid::SameLevel(a.y, b.y) && ZonalGrid::SameLevel(a.z, b.z);
}

// All four values at level v.
bool Todos(float a, float b, float c, float d, float v) {
    return ZonalGrid::SameLevel(a, v) && ZonalGrid::SameLevel(b, v) && ZonalGrid::SameLevel(c, v) &&
           ZonalGrid::SameLevel(d, v);
}

// v in [a, b) (a and b in either order): a point on the line between two
// cells belongs to the one on the side of its larger coordinate.
bool EnTramo(float v, float a, float b) { return std::min(a, b) <= v && v < std::max(a, b); }

// (u, v) in the section of corners p (in order around it), by the crossing
// number along +u. A point on an edge belongs to the section on the +u side
// of the edge, or above it (+v) where the edge runs along u: the rule of
// EnTramo, for a section of any shape. Each edge is cut in one order
// whichever section it belongs to, so that the two sections that share an
// edge decide alike about a point on it.
bool EnSeccion(const std::array<Point3, 4>& e, float u, float v) {
    const float p[4][2] = {{e[0].x, e[0].z}, {e[1].x, e[1].z}, {e[3].x, e[3].z}, {e[2].x, e[2].z}};
    bool dentro = false;
    for (size_t i = 0, j = 3; i < 4; j = i++) {
        const float* a = p[i];
        const float* b = p[j];
        if ((a[1] > v) == (b[1] > v)) continue;
        if (a[1] > b[1] || (a[1] == b[1] && a[0] > b[0])) std::swap(a, b);
        const double corte =
            a[0] + (static_cast<double>(v) - a[1]) * (static_cast<double>(b[0]) - a[0]) / (static_cast<double>(b[1]) - a[1]);
        if (u < corte) dentro = !dentro;
    }
    return dentro;
}

}  // namespace

bool ZonalGrid::HoldsOutlet(const Cell& c, int f, const Point3& o) const {
    const auto& E = c.EastNodes();
    const auto& W = c.WestNodes();
    switch (f) {
        case kUp: return EnTramo(o.x, E[0].x, E[1].x) && EnTramo(o.y, E[0].y, W[0].y);
        case kDown: return EnTramo(o.x, E[2].x, E[3].x) && EnTramo(o.y, E[2].y, W[2].y);
        case kNorth: return EnTramo(o.y, E[1].y, W[1].y) && EnTramo(o.z, E[3].z, E[1].z);
        case kSouth: return EnTramo(o.y, E[0].y, W[0].y) && EnTramo(o.z, E[2].z, E[0].z);
        case kEast: return EnSeccion(E, o.x, o.z);
        default: return EnSeccion(W, o.x, o.z);
    }
}

void ZonalGrid::LinkNeighbours() {
    const int n = cellCount_;
    // The outlet opens into exactly one cell, whatever the layout's lines:
    // a centre on the line between two cells (within the grid's tolerance)
    // opens into the cell above the line, or, where the line runs up the
    // wall or across the floor or the ceiling, into the cell on the side of
    // the larger x (away from the inlet's wall) or, for a line along x, of
    // the larger y. The centre is first put on the grid's levels it lies on.
    Point3 o = outlet_;
    {
        float* eje[3] = {&o.x, &o.y, &o.z};
        float cerca[3] = {kLevelTolerance, kLevelTolerance, kLevelTolerance};
        Point3 nivel = o;
        float* destino[3] = {&nivel.x, &nivel.y, &nivel.z};
        for (int i = 1; i <= n; ++i)
            for (const auto* nodos : {&view_[static_cast<size_t>(i)]->EastNodes(), &view_[static_cast<size_t>(i)]->WestNodes()})
                for (const Point3& p : *nodos) {
                    const float v[3] = {p.x, p.y, p.z};
                    for (size_t k = 0; k < 3; ++k) {
                        const float d = std::fabs(v[k] - *eje[k]);
                        if (d <= cerca[k]) {
                            cerca[k] = d;
                            *destino[k] = v[k];
                        }
                    }
                }
        o = nivel;
    }
    // A face holds the outlet only when the outlet lies on its wall: the
    // in-face tests alone would also mark the opposite wall's faces.
    const bool enTecho = SameLevel(o.z, H_), enSuelo = SameLevel(o.z, 0.0f), enNorte = SameLevel(o.x, L_),
               enSur = SameLevel(o.x, 0.0f), enEste = SameLevel(o.y, 0.0f), enOeste = SameLevel(o.y, W_);
    for (int i = 1; i <= n; ++i) {
        Cell& ci = *view_[static_cast<size_t>(i)];
        const auto& E = ci.EastNodes();
        const auto& W = ci.WestNodes();
        for (int j = 1; j <= n; ++j) {
            if (j == i) continue;
            const Cell& cj = *view_[static_cast<size_t>(j)];
            const auto& Ej = cj.EastNodes();
            const auto& Wj = cj.WestNodes();
            if (Iguales(E[0], Ej[2]) && Iguales(E[1], Ej[3])) ci.SetNeighbourUp(j);
            if (Iguales(E[2], Ej[0]) && Iguales(E[3], Ej[1])) ci.SetNeighbourDown(j);
            if (Iguales(E[1], Ej[0]) && Iguales(E[3], Ej[2])) ci.SetNeighbourNorth(j);
            if (Iguales(E[0], Ej[1]) && Iguales(E[2], Ej[3])) ci.SetNeighbourSouth(j);
            if (Iguales(E[0], Wj[0]) && Iguales(E[1], Wj[1]) && Iguales(E[2], Wj[2]) && Iguales(E[3], Wj[3]))
                ci.SetNeighbourEast(j);
            if (Iguales(W[0], Ej[0]) && Iguales(W[1], Ej[1]) && Iguales(W[2], Ej[2]) && Iguales(W[3], Ej[3]))
                ci.SetNeighbourWest(j);
        }
        const auto pared = [&](int cara, int32_t codigo, bool salida) {
            ci.SetNeighbour(cara, codigo);
            if (salida && HoldsOutlet(ci, cara, o)) ci.SetNeighbour(cara, kOutlet);
        };
        if (Todos(E[0].z, E[1].z, W[0].z, W[1].z, H_)) pared(kUp, kCeiling, enTecho);
        if (Todos(E[2].z, E[3].z, W[2].z, W[3].z, 0.0f)) pared(kDown, kFloor, enSuelo);
        if (Todos(E[1].x, E[3].x, W[1].x, W[3].x, L_)) pared(kNorth, kNorthWall, enNorte);
        if (Todos(E[0].x, E[2].x, W[0].x, W[2].x, 0.0f)) pared(kSouth, kSouthWall, enSur);
        if (Todos(E[0].y, E[1].y, E[2].y, E[3].y, 0.0f)) pared(kEast, kEastWall, enEste);
        if (Todos(W[0].y, W[1].y, W[2].y, W[3].y, W_)) pared(kWest, kWestWall, enOeste);
    }
}

void ZonalGrid::Complete() {
    for (auto& c : cells_) c->ComputeMassCentre();
    for (auto& c : cells_) {
        Six d{};
        for (size_t f = 0; f < 6; ++f) {
            const int32_t k = c->Neighbours()[f];
            if (k > 0) d[f] = static_cast<float>(Norma(Diferencia(c->MassCentre(), view_[static_cast<size_t>(k)]->MassCentre())));
        }
        c->SetNeighbourDistances(d);
    }
    for (auto& c : cells_) {
        c->ComputeUpFace();
        c->ComputeDownFace();
        c->ComputeNorthFace();
        c->ComputeSouthFace();
        c->ComputeWestFace();
        c->ComputeEastFace();
        c->ComputeJetSurfaces();
    }
    for (auto& c : cells_) c->ComputeVolume();
}
