/*
 * Assembles the steady energy balance of the zonal cells as a dense linear system, one row per
 * cell, with the air temperatures as unknowns. The cells themselves carry the state: the update
 * methods copy surface and neighbour values onto their faces, and the assemblies read those
 * copies, so the updates come first. A solution returns through SetTemperatures, after which the
 * jet's temperatures can be mixed and the room mean taken. Cells are numbered from 1, matrix rows
 * and vectors from 0.
 */
#include "ZonalHeatBalance.h"

#include <algorithm>

#include "AirProperties.h"

namespace {
// Advected enthalpy is referred to 0 °C.
constexpr float kT0 = 273.15f;
}  // namespace

// The dimensions are copies used by UpdateConvection, so a changed room must be taken again before
// the coefficients are computed.
void ZonalHeatBalance::TakeRoomData() {
    const ZonalRoom& r = room_->Room();
    length_ = r.length;
    width_ = r.width;
    height_ = r.height;
}

void ZonalHeatBalance::AllocateSystem() {
    matrix_.Resize(n_);
    // SetCells clears this flag, so allocation has to follow it for the flag to stay set.
    sameCells_ = true;
    // A negative count gives an empty vector; cast directly to size_t it would become a huge size.
    rhs_.assign(static_cast<size_t>(n_ < 0 ? 0 : n_), 0.0f);
}

void ZonalHeatBalance::FreeSystem() {
    sameCells_ = false;
    matrix_ = DenseMatrix();
    rhs_ = std::vector<float>();
}

void ZonalHeatBalance::SetAllTemperatures(float t) {
    for (int i = 1; i <= n_; ++i) C(i).SetTemperature(t);
}

void ZonalHeatBalance::SetTemperatures(const std::vector<float>& t) {
    // The vector must hold at least n_ entries, as its length is not checked.
    for (int i = 1; i <= n_; ++i) C(i).SetTemperature(t[static_cast<size_t>(i - 1)]);
}

std::vector<float> ZonalHeatBalance::TemperatureVector() const {
    std::vector<float> t;
    CopyTemperatures(t);
    return t;
}

void ZonalHeatBalance::CopyTemperatures(std::vector<float>& t) const {
    t.resize(static_cast<size_t>(n_ < 0 ? 0 : n_));
    for (int i = 1; i <= n_; ++i) t[static_cast<size_t>(i - 1)] = C(i).Temperature();
}

void ZonalHeatBalance::UpdateDensities() {
    for (int i = 1; i <= n_; ++i) C(i).ComputeDensity();
}

// Face temperatures are copies and go stale once a cell's temperature changes. The assemblies use
// them at boundary faces only; interior faces couple through the matrix.
void ZonalHeatBalance::UpdateFaceTemperatures() {
    for (int i = 1; i <= n_; ++i) {
        Cell& c = C(i);
        for (int f = 0; f < 6; ++f) {
            const int32_t k = c.Neighbours()[static_cast<size_t>(f)];
            // Negative codes are boundary surfaces and positive ones cell numbers; a face with
            // code 0 keeps the temperature it had.
            if (k < 0)
                c.SetFaceTemperature(f, room_->FaceTemperature(c, f));
            else if (k > 0)
                c.SetFaceTemperature(f, C(k).Temperature());
        }
    }
}

// Copies densities already stored in the cells, so UpdateDensities must run first.
void ZonalHeatBalance::UpdateFaceDensities() {
    for (int i = 1; i <= n_; ++i) {
        Cell& c = C(i);
        for (int f = 0; f < 6; ++f) {
            const int32_t k = c.Neighbours()[static_cast<size_t>(f)];
            c.SetFaceDensity(f, k > 0 ? C(k).Density() : 0.0f);
        }
    }
}

void ZonalHeatBalance::UpdateConvection() {
    for (int i = 1; i <= n_; ++i) C(i).ComputeConvection(length_, width_, height_);
}

void ZonalHeatBalance::Start() {
    matrix_.StartAssembly(n_, sameCells_);
    // Both assemblies add into the right-hand side, so it has to begin at zero.
    rhs_.assign(static_cast<size_t>(n_ < 0 ? 0 : n_), 0.0f);
}

void ZonalHeatBalance::AssembleConduction() {
    Start();
    const float k = air_->conductivity;
    for (int i = 1; i <= n_; ++i) {
        Cell& c = C(i);
        float* fila = matrix_[i - 1];
        float& b = rhs_[static_cast<size_t>(i - 1)];
        const Six& A = c.FaceAreas();
        const Six& h = c.ConvectionCoefficients();
        const Six& T = c.FaceTemperatures();
        const Six& d = c.NeighbourDistances();
        for (size_t f = 0; f < 6; ++f) {
            const int32_t codigo = c.Neighbours()[f];
            if (codigo < 0) {
                // With h = 3, A = 2 and a surface at 293 K, the diagonal gains 6 and the
                // right-hand side 1758.
                fila[i - 1] += h[f] * A[f];
                b += h[f] * A[f] * T[f];
            } else if (codigo > 0) {
                const float g = k * A[f] / d[f];
                fila[i - 1] += g;
                // The diagonal gathers all faces, but a neighbour's place is assigned: this relies
                // on a neighbour lying behind one face only.
                fila[codigo - 1] = -g;
            }
        }
    }
}

void ZonalHeatBalance::AssembleEnergy() {
    Start();
    const float k = air_->conductivity;
    const float cp = air_->specificHeat;
    for (int i = 1; i <= n_; ++i) {
        Cell& c = C(i);
        float* fila = matrix_[i - 1];
        float& b = rhs_[static_cast<size_t>(i - 1)];
        const Six& A = c.FaceAreas();
        const Six& h = c.ConvectionCoefficients();
        const Six& T = c.FaceTemperatures();
        const Six& d = c.NeighbourDistances();
        const Six& m = c.FaceMassFlows();
        for (size_t f = 0; f < 6; ++f) {
            const int32_t codigo = c.Neighbours()[f];
            // Tested ahead of the other boundary codes because this face carries a mass flow as
            // well as convection.
            if (codigo == kOutlet) {
                // Outflow leaves at the cell's temperature; an inflow through
                // the outlet is carried the same way (the cell's own row).
                fila[i - 1] += h[f] * A[f] + m[f] * cp;
                b += h[f] * A[f] * T[f] + m[f] * cp * kT0;
            } else if (codigo < 0) {
                fila[i - 1] += h[f] * A[f];
                b += h[f] * A[f] * T[f];
            } else if (codigo > 0) {
                const float g = k * A[f] / d[f];
                const size_t j = static_cast<size_t>(codigo - 1);
                // A positive flow leaves the cell and so weighs on its own temperature; a negative
                // one enters at the neighbour's. With m = -0.01, cp = 1000 and g = 0.1, the
                // neighbour's place becomes -10.1 and the right-hand side changes by -10 kT0.
                if (m[f] > 0) {
                    fila[i - 1] += g + m[f] * cp;
                    fila[j] = -g;
                    b += m[f] * cp * kT0;
                } else if (m[f] < 0) {
                    fila[i - 1] += g;
                    fila[j] = -g + m[f] * cp;
                    b += m[f] * cp * kT0;
                } else {
                    fila[i - 1] += g;
                    fila[j] = -g;
                }
            }
        }
        // A positive exchange is air this cell gives to the jet, lost at the cell's own
        // temperature.
        const float E = c.JetExchange();
        if (E > 0) {
            fila[i - 1] += E * cp;
            b += E * cp * kT0;
        }
    }
    // The jet's arrival. Its flow is the supply's plus what each jet cell
    // gave it; so is its enthalpy, each part at its own temperature (the
    // supply's, the giving cell's), as a face flow from those cells would
    // carry it. A temperature law along the jet would not conserve it.
    std::vector<int> chorro;
    // The total must be complete before any receiving row is written, since the supply's share is
    // found by subtracting it.
    double arrastre = 0.0;
    for (int i = 1; i <= n_; ++i)
        if (C(i).JetExchange() > 0) {
            chorro.push_back(i);
            arrastre += C(i).JetExchange();
        }
    const float To = room_->Room().inletTemperature;
    for (int r = 1; r <= n_; ++r) {
        const Cell& c = C(r);
        if (!(c.JetExchange() < 0)) continue;
        float* fila = matrix_[r - 1];
        float& b = rhs_[static_cast<size_t>(r - 1)];
        const auto& vecinas = c.Neighbours();
        for (int s : chorro) {
            const float E = C(s).JetExchange();
            // A neighbour's place already holds its face terms of this
            // assembly; any other is assigned afresh.
            float& m = fila[s - 1];
            m = (std::find(vecinas.begin(), vecinas.end(), s) != vecinas.end() ? m : 0.0f) - E * cp;
            // The reference term of the enthalpy E cp (T - kT0) moves to the right-hand side,
            // mirroring what the giving cell's row lost.
            b -= E * cp * kT0;
        }
        // An exchange of -0.05 with 0.03 given by the jet cells leaves 0.02 for the supply. Its
        // temperature is known, so this part goes wholly to the right-hand side.
        const double suministro = -static_cast<double>(c.JetExchange()) - arrastre;
        b += static_cast<float>(suministro * cp * (To - kT0));
    }
}

// Each jet cell's outgoing temperature is the next one's incoming, so the cells must be numbered
// along the jet from the inlet.
void ZonalHeatBalance::MixJetTemperatures() {
    double t = room_->Room().inletTemperature;
    for (int i = 1; i <= n_; ++i) {
        Cell& c = C(i);
        if (c.Type() == kJetCell) {
            float fin, inicio, arrastre;
            c.JetMassFlows(fin, inicio, arrastre);
            // For example, 0.02 at 288 K taking in 0.01 at 297 K leaves as 0.03 at 291 K. Without
            // an end flow the temperature passes on unchanged, which avoids a division by zero.
            const double sale = fin > 0.0f ? (inicio * t + arrastre * static_cast<double>(c.Temperature())) / fin : t;
            c.SetJetTemperatures(static_cast<float>(t), static_cast<float>(sale));
            t = sale;
        }
    }
}

float ZonalHeatBalance::MeanTemperature() {
    double volumen = 0.0, suma = 0.0;
    for (int i = 1; i <= n_; ++i) {
        Cell& c = C(i);
        if (c.Type() == kJetCell) {
            float inicio, fin;
            c.JetTemperatures(inicio, fin);
            // Jet ends at 288 and 292 K in a cell at 296 K give about 292 K. The blend overwrites
            // the cell's temperature, so a second call blends again; MixJetTemperatures must have
            // set the jet's ends beforehand.
            c.SetTemperature(0.67f * (inicio + fin) * 0.5f + 0.33f * c.Temperature());
        }
        volumen += c.Volume();
    }
    // A result of 0 means there was no volume to average over, not a temperature.
    if (volumen <= 0.0) return 0.0f;
    for (int i = 1; i <= n_; ++i) suma += static_cast<double>(C(i).Temperature()) * C(i).Volume() / volumen;
    return static_cast<float>(suma);
}
