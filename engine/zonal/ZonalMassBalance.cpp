/*
 * Builds the two linear systems of a room split into cells, one for the cell pressures and one per
 * pollutant for its concentrations, and moves values between the cells and the solver's vectors.
 * Cell pressures are copied to the faces, the mass system is assembled from them, and the face
 * flows taken from the resulting pressures then carry the pollutants. Face values are copies, so
 * they have to be updated again whenever the cells change. A jet is added on top through its
 * exchange with the cells and a chain of section concentrations for each pollutant. Cells are
 * numbered from 1, while vectors and matrix rows start at 0.
 */
#include "ZonalMassBalance.h"

#include <cstdio>

#include "Texto.h"
#include "ZonalGrid.h"
#include "ZonalResultsWriter.h"

namespace {
constexpr float kG = 9.8f;
// Air entering through the outlet comes in at the standard density.
constexpr float kDensidadExterior = 1.2042f;
}  // namespace

// Must run before AllocateSystems, which sizes the jet sections from P_ and J_. Jet concentrations
// are padded with 0 or cut to P_ entries, but the diffusivities keep the length they come with, so
// the room has to supply one per pollutant.
void ZonalMassBalance::TakeRoomInputs() {
    const ZonalRoom& r = room_->Room();
    J_ = r.jetPartition;
    outside_ = r.outsidePressure;
    P_ = r.PollutantCount();
    diffusivities_ = r.diffusivities;
    jetConcentrations_ = r.jetConcentrations;
    jetConcentrations_.resize(static_cast<size_t>(P_), 0.0f);
}

void ZonalMassBalance::AllocateSystems() {
    massMatrix_.Resize(n_);
    sameMassCells_ = true;
    massRhs_.assign(static_cast<size_t>(n_), 0.0f);
    // One value at the jet's start plus one after each jet cell: J_ = 3 gives indices 0 to 3. A
    // negative J_ still leaves one entry.
    sections_.assign(static_cast<size_t>(P_), std::vector<float>(static_cast<size_t>(J_ < 0 ? 1 : J_ + 1), 0.0f));
}

// Assigning fresh vectors gives the memory back, which clear() would not do because it keeps the
// capacity. The flags drop too, so the next assembly does not take the cells as unchanged.
void ZonalMassBalance::FreeSystems() {
    sameMassCells_ = samePollutantCells_ = false;
    massMatrix_ = DenseMatrix();
    massRhs_ = std::vector<float>();
    massDiagonal_ = std::vector<double>();
    pollutantMatrix_ = DenseMatrix();
    pollutantRhs_ = std::vector<float>();
    sections_ = std::vector<std::vector<float>>();
}

void ZonalMassBalance::ComputeJetExchange() {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->ComputeJetExchange();
}

void ZonalMassBalance::SetAllPressures(float p) {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->SetPressure(p);
}

// Cell i takes p[i - 1], the same order CopyPressures writes, so p needs at least n_ values.
void ZonalMassBalance::SetPressures(const std::vector<float>& p) {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->SetPressure(p[static_cast<size_t>(i - 1)]);
}

void ZonalMassBalance::ComputePressures() {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->ComputePressure();
}

std::vector<float> ZonalMassBalance::PressureVector() const {
    std::vector<float> p;
    CopyPressures(p);
    return p;
}

void ZonalMassBalance::CopyPressures(std::vector<float>& p) const {
    p.resize(static_cast<size_t>(n_));
    for (int i = 1; i <= n_; ++i) p[static_cast<size_t>(i - 1)] = cells_[static_cast<size_t>(i)]->Pressure();
}

// Drive reads these face copies and not the neighbour itself, so run this after every pressure
// change and before assembling or computing flows.
void ZonalMassBalance::UpdateFacePressures() {
    for (int i = 1; i <= n_; ++i) {
        Cell& c = *cells_[static_cast<size_t>(i)];
        for (int f = 0; f < 6; ++f) {
            const int32_t k = c.Neighbours()[static_cast<size_t>(f)];
            // A positive code is the neighbour's cell number and a negative one is a boundary.
            // Faces with code 0 keep what they had.
            if (k < 0)
                c.SetFacePressure(f, k == kOutlet ? outside_ : 0.0f);
            else if (k > 0)
                c.SetFacePressure(f, cells_[static_cast<size_t>(k)]->Pressure());
        }
    }
}

// Pressure difference across a face less the weight of the air column over height z; positive
// drives air out of the cell. With pressures 0.5 and 0.2, densities 1.2 and 1.1 and z = 1, it is
// 0.3 - 0.98 = -0.68, so air enters although the cell has the higher pressure. At the outlet the
// cell's whole density counts, not a difference.
float ZonalMassBalance::Drive(const Cell& c, int f) const {
    const size_t k = static_cast<size_t>(f);
    const float z = c.ExchangeZ()[k];
    if (c.Neighbours()[k] == kOutlet) return (c.Pressure() - outside_) - c.Density() * kG * z;
    return (c.Pressure() - c.FacePressures()[k]) - (c.Density() - c.FaceDensities()[k]) * kG * z;
}

void ZonalMassBalance::ComputeFaceFlows() {
    for (int i = 1; i <= n_; ++i) {
        Cell& c = *cells_[static_cast<size_t>(i)];
        // Starts at zero, so walls and faces with code 0 carry no flow.
        Six m{};
        for (int f = 0; f < 6; ++f) {
            const size_t k = static_cast<size_t>(f);
            const int32_t codigo = c.Neighbours()[k];
            if (codigo > 0) {
                const float d = Drive(c, f);
                // The air has the density of the side it comes from.
                const float rho = d > 0 ? c.Density() : c.FaceDensities()[k];
                m[k] = d == 0 ? 0.0f : cd_ * rho * c.FaceAreas()[k] * d;
            } else if (codigo == kOutlet) {
                m[k] = cd_ * c.Density() * c.OutletArea() * Drive(c, f);
            }
        }
        c.SetFaceMassFlows(m);
    }
}

// Each row states that the net outflow through the faces equals minus the jet exchange, with the
// pressures as unknowns. The current pressures matter here just for picking the upstream density,
// so if the solution reverses a face's flow, the coefficients no longer match it.
void ZonalMassBalance::AssembleMassSystem() {
    massMatrix_.StartAssembly(n_, sameMassCells_);
    massRhs_.assign(static_cast<size_t>(n_), 0.0f);
    massDiagonal_.assign(static_cast<size_t>(n_), 0.0);
    for (int i = 1; i <= n_; ++i) {
        // Sums the same terms as the matrix diagonal, but in double precision.
        double& diagonal = massDiagonal_[static_cast<size_t>(i - 1)];
        const Cell& c = *cells_[static_cast<size_t>(i)];
        float* fila = massMatrix_[i - 1];
        float& b = massRhs_[static_cast<size_t>(i - 1)];
        for (int f = 0; f < 6; ++f) {
            const size_t k = static_cast<size_t>(f);
            const int32_t codigo = c.Neighbours()[k];
            const float z = c.ExchangeZ()[k];
            // The flow law is linear in the driving difference, so a face
            // whose difference is 0 right now still couples the two
            // pressures (at the cell's density): leaving it out would leave
            // a room at rest with cells tied to nothing, a singular system.
            if (codigo > 0) {
                const float d = Drive(c, f);
                const float rho = d >= 0 ? c.Density() : c.FaceDensities()[k];
                const float g = cd_ * rho * c.FaceAreas()[k];
                fila[i - 1] += g;
                diagonal += g;
                fila[codigo - 1] = -g;
                // The column weight does not depend on the unknown pressures, so it moves to the
                // right side. With g = 0.5, densities 1.2 and 1.1 and z = 1, b grows by 0.49.
                b += g * (c.Density() - c.FaceDensities()[k]) * kG * z;
            } else if (codigo == kOutlet) {
                const float d = Drive(c, f);
                const float g = cd_ * (d >= 0 ? c.Density() : kDensidadExterior) * c.OutletArea();
                // The outside pressure is known, so there is no off-diagonal term. This is what
                // fixes the pressure level: with interior faces alone each row sums to zero and
                // any constant could be added to the solution.
                fila[i - 1] += g;
                diagonal += g;
                b += g * (c.Density() * kG * z + outside_);
            }
        }
        b -= c.JetExchange();
    }
}

void ZonalMassBalance::AllocatePollutants() {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->SetPollutantCount(P_);
}

void ZonalMassBalance::InitSurfaceTransfer() {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->InitSurfaceTransfer();
}

void ZonalMassBalance::UpdateFaceEmissions(int q) {
    for (int i = 1; i <= n_; ++i) {
        Cell& c = *cells_[static_cast<size_t>(i)];
        for (int f = 0; f < 6; ++f) {
            const int32_t k = c.Neighbours()[static_cast<size_t>(f)];
            if (k < 0)
                c.SetFaceEmission(q, f, room_->FaceEmission(c, f, q));
            else if (k > 0)
                c.SetFaceEmission(q, f, 0.0f);
        }
    }
}

void ZonalMassBalance::UpdateFaceConcentrations(int q) {
    for (int i = 1; i <= n_; ++i) {
        Cell& c = *cells_[static_cast<size_t>(i)];
        for (int f = 0; f < 6; ++f) {
            const int32_t k = c.Neighbours()[static_cast<size_t>(f)];
            if (k < 0)
                c.SetFaceConcentration(q, f, room_->FaceConcentration(c, f, q));
            else if (k > 0)
                c.SetFaceConcentration(q, f, cells_[static_cast<size_t>(k)]->ConcentrationOf(q));
        }
    }
}

void ZonalMassBalance::SetConcentrations(int q, const std::vector<float>& v) {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->SetConcentration(q, v[static_cast<size_t>(i - 1)]);
}

void ZonalMassBalance::SetAllConcentrations(int q, float v) {
    for (int i = 1; i <= n_; ++i) cells_[static_cast<size_t>(i)]->SetConcentration(q, v);
}

void ZonalMassBalance::SetPreviousConcentrations(int q, const std::vector<float>& v) {
    for (int i = 1; i <= n_; ++i)
        cells_[static_cast<size_t>(i)]->SetPreviousConcentration(q, v[static_cast<size_t>(i - 1)]);
}

// Gives every section the supply value. Entry 0 keeps it afterwards, since MixJetConcentrations
// writes from index 1 on.
void ZonalMassBalance::InitJetConcentrations(int q) {
    auto& s = sections_[static_cast<size_t>(q)];
    std::fill(s.begin(), s.end(), jetConcentrations_[static_cast<size_t>(q)]);
}

// Each section mixes the previous one with the air drawn in from its cell, so jet cells must be
// numbered in the order the jet crosses them. With 2 entering at concentration 0, 1 drawn in at 6
// and 3 leaving, the new section is 2.
void ZonalMassBalance::MixJetConcentrations(int q) {
    auto& s = sections_[static_cast<size_t>(q)];
    size_t k = 1;
    for (int i = 1; i <= n_ && k < s.size(); ++i) {
        const Cell& c = *cells_[static_cast<size_t>(i)];
        if (c.Type() != kJetCell) continue;
        float fin, inicio, arrastre;
        c.JetMassFlows(fin, inicio, arrastre);
        s[k] = (arrastre * c.ConcentrationOf(q) + inicio * s[k - 1]) / fin;
        ++k;
    }
}

void ZonalMassBalance::AssemblePollutantSystem(int q, float dt) { AssembleTransport(q, false, dt); }

void ZonalMassBalance::AssemblePollutantSystemJet(int q, float dt) { AssembleTransport(q, true, dt); }

// Implicit balance for one pollutant. It reads face flows, emissions, surface coefficients and
// boundary concentrations from the cells, so those must be current; with chorro set, the jet
// sections must be too.
void ZonalMassBalance::AssembleTransport(int q, bool chorro, float dt) {
    pollutantMatrix_.StartAssembly(n_, samePollutantCells_);
    pollutantRhs_.assign(static_cast<size_t>(n_), 0.0f);
    const float D = diffusivities_[static_cast<size_t>(q)];
    for (int i = 1; i <= n_; ++i) {
        Cell& c = *cells_[static_cast<size_t>(i)];
        float* fila = pollutantMatrix_[i - 1];
        float& r = pollutantRhs_[static_cast<size_t>(i - 1)];
        const float rho = c.Density();
        const Six& m = c.FaceMassFlows();
        const Six& a = c.FaceAreas();
        const Six& d = c.NeighbourDistances();
        const Six& h = c.SurfaceTransferCoefficients()[static_cast<size_t>(q)];
        const Six& e = c.FaceEmissions()[static_cast<size_t>(q)];
        const Six& cf = c.FaceConcentrations(q);
        for (size_t f = 0; f < 6; ++f) {
            const int32_t codigo = c.Neighbours()[f];
            if (codigo > 0) {
                const size_t j = static_cast<size_t>(codigo - 1);
                // Outflow carries the cell's own concentration, so it goes on the diagonal; inflow
                // carries the neighbour's, so it goes off it. With g = 0.05, a flow of 0.2 gives
                // 0.25 and -0.05, and a flow of -0.2 gives 0.05 and -0.25.
                if (m[f] > 0) {
                    const float g = D * a[f] * rho / d[f];
                    fila[i - 1] += g + m[f];
                    fila[j] = -g;
                } else if (m[f] < 0) {
                    const float g = D * a[f] * c.FaceDensities()[f] / d[f];
                    fila[i - 1] += g;
                    fila[j] = -g + m[f];
                } else {
                    const float g = D * a[f] * rho / d[f];
                    fila[i - 1] += g;
                    fila[j] = -g;
                }
            } else if (codigo < 0) {
                // Surface exchange is proportional to the cell's concentration minus the face's:
                // the unknown part goes on the diagonal, the known part to the right side along
                // with the emission.
                fila[i - 1] += rho * h[f] * a[f] + (codigo == kOutlet ? m[f] : 0.0f);
                r += e[f] * a[f] + rho * h[f] * a[f] * cf[f];
            }
        }
        if (chorro) {
            // Exchange is positive for air the jet takes from a cell, which leaves at that cell's
            // concentration. The receiving cell gets air at the last section's concentration, and
            // the minus sign makes that a gain.
            if (c.Type() == kJetCell) fila[i - 1] += c.JetExchange();
            if (c.Type() == kReceivingCell)
                r += -c.JetExchange() * sections_[static_cast<size_t>(q)][static_cast<size_t>(J_)];
        }
        // Storage over the step, so dt must not be 0. Density 1.2, volume 10 and dt = 60 add 0.2
        // to the diagonal, and a previous concentration of 5 adds 1 to the right side.
        fila[i - 1] += rho * c.Volume() / dt;
        r += rho * c.Volume() * c.PreviousConcentration(q) / dt;
    }
}

// Dumps the system last assembled, so call it after an assembly and before FreeSystems.
void ZonalMassBalance::WritePollutantMatrix() const {
    std::string s = std::string(ZonalTitle()) + "\n\n\n";
    s += "POLLUTANT MATRIX:\n****************\n\n";
    for (int i = 1; i <= n_; ++i) {
        s += 'c';
        texto::AnadirEntero(s, i);
        s += ":\t";
        const float* fila = pollutantMatrix_[i - 1];
        for (int j = 0; j < n_; ++j) {
            texto::AnadirFijo(s, fila[j], 3, 9, true);
            s += ' ';
        }
        s += '\n';
    }
    for (int i = 1; i <= n_; ++i) {
        s += "\np";
        texto::AnadirEntero(s, i);
        s += ":\t";
        texto::AnadirFijo(s, pollutantRhs_[static_cast<size_t>(i - 1)], 3, 9, true);
        s += ' ';
    }
    WriteScratchFile("Pol_Matrix.dat", s);
}

// Besides returning the volume-weighted means, this changes the cells: jet flows are added to the
// face flows and jet cells take blended concentrations. A second call without recomputing both
// would add the jet twice.
std::vector<float> ZonalMassBalance::MeanConcentrations() {
    std::vector<float> media(static_cast<size_t>(P_), 0.0f);
    size_t k = 1;
    double volumen = 0.0;
    for (int i = 1; i <= n_; ++i) {
        Cell& c = *cells_[static_cast<size_t>(i)];
        if (c.Type() == kJetCell) {
            float fin, inicio, arrastre;
            c.JetMassFlows(fin, inicio, arrastre);
            Six m = c.FaceMassFlows();
            // Face flows count outward as positive, so the jet leaving is added and the jet
            // entering is subtracted.
            m[static_cast<size_t>(c.JetOutFace())] += fin;
            m[static_cast<size_t>(c.JetInFace())] -= inicio;
            c.SetFaceMassFlows(m);
            for (int q = 0; q < P_; ++q) {
                const auto& s = sections_[static_cast<size_t>(q)];
                // Averages the section's two ends, then that with the cell: ends 2 and 4 and a
                // cell at 1 give 2. The means below use the blended value.
                if (k < s.size()) c.SetConcentration(q, ((s[k] + s[k - 1]) / 2 + c.ConcentrationOf(q)) / 2);
            }
            // Advances once per jet cell, outside the pollutant loop, so all pollutants read the
            // same section.
            ++k;
        } else if (c.Type() == kReceivingCell) {
            Six m = c.FaceMassFlows();
            m[static_cast<size_t>(c.JetInFace())] -= c.ReceivedJetMassFlow();
            c.SetFaceMassFlows(m);
        }
        volumen += c.Volume();
    }
    for (int q = 0; q < P_; ++q) {
        double suma = 0.0;
        for (int i = 1; i <= n_; ++i) {
            const Cell& c = *cells_[static_cast<size_t>(i)];
            suma += static_cast<double>(c.ConcentrationOf(q)) * c.Volume();
        }
        media[static_cast<size_t>(q)] = volumen > 0.0 ? static_cast<float>(suma / volumen) : 0.0f;
    }
    return media;
}
