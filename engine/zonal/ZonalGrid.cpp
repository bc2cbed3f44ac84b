#include "ZonalGrid.h"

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
bool Iguales(const Point3& a, const Point3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

void ZonalGrid::LinkNeighbours() {
    const int n = cellCount_;
    const float xo = outlet_.x, yo = outlet_.y, zo = outlet_.z;
    // A face holds the outlet only when the outlet lies on its wall: the
    // in-face tests alone would also mark the opposite wall's faces.
    auto sobre = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    const bool enTecho = sobre(zo, H_), enSuelo = sobre(zo, 0.0f), enNorte = sobre(xo, L_), enSur = sobre(xo, 0.0f),
               enEste = sobre(yo, 0.0f), enOeste = sobre(yo, W_);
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
        if (E[0].z == H_ && E[1].z == H_ && W[0].z == H_ && W[1].z == H_) {
            ci.SetNeighbourUp(kCeiling);
            if (enTecho && E[0].x < xo && xo < E[1].x && E[0].y < yo && yo < W[0].y) ci.SetNeighbourUp(kOutlet);
        }
        if (E[2].z == 0 && E[3].z == 0 && W[2].z == 0 && W[3].z == 0) {
            ci.SetNeighbourDown(kFloor);
            if (enSuelo && E[2].x < xo && xo < E[3].x && E[2].y < yo && yo < W[3].y) ci.SetNeighbourDown(kOutlet);
        }
        if (E[1].x == L_ && E[3].x == L_ && W[1].x == L_ && W[3].x == L_) {
            ci.SetNeighbourNorth(kNorthWall);
            if (enNorte && E[1].y < yo && yo < W[1].y && E[3].z < zo && zo < E[1].z) ci.SetNeighbourNorth(kOutlet);
        }
        if (E[0].x == 0 && E[2].x == 0 && W[0].x == 0 && W[2].x == 0) {
            ci.SetNeighbourSouth(kSouthWall);
            if (enSur && E[0].y < yo && yo < W[0].y && E[2].z < zo && zo < E[0].z) ci.SetNeighbourSouth(kOutlet);
        }
        if (E[0].y == 0 && E[1].y == 0 && E[2].y == 0 && E[3].y == 0) {
            ci.SetNeighbourEast(kEastWall);
            if (enEste && E[0].x < xo && xo < E[1].x && E[2].z < zo && zo < E[0].z) ci.SetNeighbourEast(kOutlet);
        }
        if (W[0].y == W_ && W[1].y == W_ && W[2].y == W_ && W[3].y == W_) {
            ci.SetNeighbourWest(kWestWall);
            if (enOeste && W[0].x < xo && xo < W[1].x && W[2].z < zo && zo < W[0].z) ci.SetNeighbourWest(kOutlet);
        }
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
