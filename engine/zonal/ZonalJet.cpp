// The supply jet of the zonal room: its classification, its trajectory and
// status report "Jet.dat", and the layout of cells that follows it (with the
// region matrix "M_r.dat"). Both files go to the run's scratch folder, since
// two engines run at once.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include "AirProperties.h"
#include "Global1.h"
#include "Texto.h"
#include "ZonalGrid.h"
#include "ZonalResultsWriter.h"

namespace {

constexpr double kPi = 3.1416;
constexpr double kG = 9.8;

}  // namespace

void ZonalGrid::ClassifyJet() {
    // The flags are worked out afresh each step: a step whose supply is at
    // the room's temperature must not inherit the buoyancy of an earlier one.
    jetType_ = 0;
    inletPlace_ = 0;
    buoyancy_ = 0;
    if (inletShape_ == 1) {
        jetType_ = 1;
    } else if (inletShape_ == 2) {
        if (inletY_ / inletX_ >= 40.0f) {
            jetType_ = 2;
        } else {
            jetType_ = 1;
            inletD_ = static_cast<float>(std::sqrt(static_cast<double>(inletX_) * inletY_ / kPi));
        }
    }
    if (std::fabs(inlet_.x) < 0.01f) inletPlace_ = 1;
    if (std::fabs(inlet_.z - H_) < 0.01f) inletPlace_ = 2;
    if (To_ < Ta_) buoyancy_ = 1;
    if (To_ > Ta_) buoyancy_ = 2;
}

void ZonalGrid::ComputeTrajectory() {
    path_.Assign(0);
    lastPoint_ = 0;
    throw_ = 0.0f;
    if (jetType_ != 1 && jetType_ != 2) return;
    const double ls = L_ / step_, hs = H_ / step_;
    const size_t capacidad = static_cast<size_t>(ls > hs ? ls : hs) + 2;
    path_.Assign(1);
    auto& P = path_;
    P.x.reserve(capacidad);
    P.x[0] = inlet_.x;
    P.z[0] = inlet_.z;
    P.upperX[0] = P.lowerX[0] = inlet_.x;
    P.upperZ[0] = P.lowerZ[0] = inlet_.z;
    P.t[0] = To_;
    const double rho = air_->DensityAt(To_);
    const double m0 = inletShape_ == 1 ? rho * kPi * inletD_ * inletD_ * Vo_ * 0.25
                                       : rho * static_cast<double>(inletX_) * inletY_ * Vo_;
    P.m[0] = static_cast<float>(m0);

    enum Ley { kNinguna, kRedondoPared, kPlanoPared, kRedondoFrio, kRedondoCalido, kPlanoFrio, kPlanoCalido };
    Ley ley = kNinguna;
    if (inletPlace_ == 1)
        ley = jetType_ == 1 ? kRedondoPared : kPlanoPared;
    else if (inletPlace_ == 2 && buoyancy_ == 1)
        ley = jetType_ == 1 ? kRedondoFrio : kPlanoFrio;
    else if (inletPlace_ == 2 && buoyancy_ == 2)
        ley = jetType_ == 1 ? kRedondoCalido : kPlanoCalido;

    const double D = inletD_, h = inletX_, Vo = Vo_, To = To_, Ta = Ta_, dT = To - Ta;
    const double ln2 = std::log(2.0);
    const double zin = inlet_.z;
    const double ar = ley == kRedondoCalido ? kG * D * std::fabs(dT) / (Vo * Vo * Ta)
                                            : kG * h * std::fabs(dT) / (Vo * Vo * Ta);
    // Constants of the laws, as single-precision values.
    const double c62 = 6.2f, c5 = 5.0f, c089 = 0.089f, c262 = 2.62f, c199 = 1.99f, c109 = 0.109f, c086 = 0.086f,
                 c24 = 2.4f, c011 = 0.11f;
    switch (ley) {
        case kRedondoPared: throw_ = static_cast<float>(D * c62 * Vo * 4); break;
        case kPlanoPared: throw_ = static_cast<float>(h * c262 * Vo * 4); break;
        case kRedondoFrio: case kPlanoFrio: throw_ = inlet_.z; break;
        case kRedondoCalido: throw_ = static_cast<float>(D * c24 * std::sqrt(kPi / (20 * ar))); break;
        case kPlanoCalido: throw_ = static_cast<float>(0.68 * h * std::pow(c24, 1.33) / std::pow(2 * ar, 0.67)); break;
        case kNinguna: break;
    }
    if (ley == kNinguna) return;
    const bool pared = ley == kRedondoPared || ley == kPlanoPared;
    const double w1 = 1.0 + widening_;

    for (size_t i = 0;; ++i) {
        P.Push();
        const size_t k = i + 1;
        double x, z, s, theta = 0.0, r, m, t;
        if (pared) {
            x = P.x[i] + static_cast<double>(step_);
            if (ley == kRedondoPared) {
                const double a = c62 * Vo;
                z = zin + dT * 0.53 * c5 * kG * x * x * x / (D * Ta * a * a);
                theta = std::fabs(std::atan(dT * 0.53 * c5 * kG * 3 * x * x / (Ta * D * a * a)));
            } else {
                const double a = c262 * Vo;
                z = zin + dT * 0.7 * c199 * kG * std::pow(x, 2.5) / (std::sqrt(h) * Ta * a * a);
                theta = std::fabs(std::atan(dT * 0.7 * c199 * kG * 2.5 * std::pow(x, 1.5) / (std::sqrt(h) * Ta * a * a)));
            }
            s = P.s[i] + std::sqrt((x - P.x[i]) * (x - P.x[i]) + (z - P.z[i]) * (z - P.z[i]));
        } else {
            x = P.x[i];
            z = P.z[i] - static_cast<double>(step_);
            s = zin - z;
        }
        switch (ley) {
            case kRedondoPared:
                r = 2 * c089 * 2.578 * s;
                m = m0 * 4 * c62 * c089 * c089 * s / (ln2 * D);
                t = dT * c5 * D / s + Ta;
                break;
            case kPlanoPared:
                r = 2 * c109 * 2.578 * s;
                m = m0 * 2.13 * c262 * c109 * std::sqrt(s / h);
                t = dT * c199 * std::sqrt(h / s) + Ta;
                break;
            case kRedondoFrio:
                r = 2 * c086 * 2.578 * s;
                m = m0 * 4 * c62 * c086 * c086 * s / (ln2 * D);
                t = dT * c5 * D / s + Ta;
                break;
            case kRedondoCalido:
                r = 2 * c011 * 2.578 * s;
                m = m0 * 2 * std::sqrt(kPi) * c24 * c011 * c011 * s / (ln2 * D);
                t = dT * c5 * D / s + Ta;
                break;
            case kPlanoFrio:
                r = 2 * c011 * 2.578 * s;
                m = m0 * 2.13 * c24 * c011 * std::sqrt(s / h);
                t = dT * c199 * std::sqrt(h / s) + Ta;
                break;
            default:  // plane warm ceiling jet
                r = 2 * c011 * 2.578 * s;
                m = m0 * c24 * c011 * std::sqrt(kPi / ln2) * std::sqrt(s / h);
                t = dT * c199 * std::sqrt(h / s) + Ta;
                break;
        }
        // Within the potential core the decay laws overshoot: a jet neither
        // carries less air than it was supplied with nor gets further from
        // the room's temperature than its supply.
        if (m < m0) m = m0;
        if (std::fabs(t - Ta) > std::fabs(dT)) t = To;
        P.x[k] = static_cast<float>(x);
        P.z[k] = static_cast<float>(z);
        P.s[k] = static_cast<float>(s);
        P.theta[k] = static_cast<float>(theta);
        P.r[k] = static_cast<float>(r);
        P.m[k] = static_cast<float>(m);
        P.t[k] = static_cast<float>(t);
        const double w = w1 * P.r[k] / 2, sn = std::sin(P.theta[k]), cs = std::cos(P.theta[k]);
        const double px = P.x[k], pz = P.z[k];
        if (!pared) {
            P.upperX[k] = static_cast<float>(px + w);
            P.upperZ[k] = P.lowerZ[k] = static_cast<float>(pz);
            P.lowerX[k] = static_cast<float>(px - w);
        } else if (Ta <= To) {
            P.upperX[k] = static_cast<float>(px - w * sn);
            P.upperZ[k] = static_cast<float>(pz + w * cs);
            P.lowerX[k] = static_cast<float>(px + w * sn);
            P.lowerZ[k] = static_cast<float>(pz - w * cs);
        } else {
            P.upperX[k] = static_cast<float>(px + w * sn);
            P.upperZ[k] = static_cast<float>(pz + w * cs);
            P.lowerX[k] = static_cast<float>(px - w * sn);
            P.lowerZ[k] = static_cast<float>(pz - w * cs);
        }
        lastPoint_ = static_cast<int32_t>(k);
        const bool dentro = 0 < P.lowerX[k] && P.lowerX[k] < L_ && 0 < P.lowerZ[k] && P.lowerZ[k] < H_ &&
                            0 < P.upperX[k] && P.upperX[k] < L_ && 0 < P.upperZ[k] && P.upperZ[k] < H_;
        if (!dentro) break;
    }
    if (writing_) WriteJetReport();
}

void ZonalGrid::WriteJetReport() const {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o << ZonalTitle() << "\n\n\n";
    o << "STATUS REPORT:\n*************\n\n\n";
    o << "Domain size: " << L_ << " X " << W_ << " X " << H_ << " m\n\n";
    o << "Jet type: " << jetType_ << ", " << inletPlace_ << ", " << buoyancy_ << " jet\n\n";
    o << "Inlet:\n" << "      Center position: (" << inlet_.x << ", " << inlet_.y << ", " << inlet_.z << ") m\n";
    if (inletShape_ == 1) {
        o << "      Doi: " << inletD_ << " m\n";
    } else {
        o << "      Hoi= " << inletX_ << " m\n" << "      Loi= " << inletY_ << " m\n";
    }
    if (inletShape_ == 2 && inletY_ / inletX_ < 40.0f) o << "      Equivalent diameter, Doi= " << inletD_ << " m\n";
    o << "      Vo= " << Vo_ << " m/s\n" << "      To= " << To_ << " K\n" << "      Ta= " << Ta_ << " K\n\n";
    o << "Outlet:\n" << "      Center position: (" << outlet_.x << ", " << outlet_.y << ", " << outlet_.z << ") m\n";
    if (outletShape_ == 1)
        o << "      Doo: " << outletD_ << " m\n\n";
    else
        o << "      Hoo= " << outletX_ << " m\n" << "      Loo= " << outletY_ << " m\n\n";
    o << "Jet trajectory (extintion at S=" << throw_ << " m):\n\n";
    o << "i \t  X(m)  \t  Z(m)  \t  S(m)  \t  RX(m) \t  UZ(m) \t  LX(m) \t  DZ(m) \tm_f(kg/m\xB3)\t  DT(K) \n";
    o << "**\t********\t********\t********\t********\t********\t********\t********\t**********\t********\n";
    // The table in fixed notation with six decimals.
    std::string s = o.str();
    const auto& P = path_;
    const size_t filas = std::max<size_t>(1, static_cast<size_t>(lastPoint_));
    for (size_t i = 0; i < filas && i < P.Size(); ++i) {
        texto::AnadirEntero(s, static_cast<long long>(i));
        for (const std::vector<float>* v : {&P.x, &P.z, &P.s, &P.upperX, &P.upperZ, &P.lowerX, &P.lowerZ}) {
            s += '\t';
            texto::AnadirFijo(s, (*v)[i]);
        }
        s += "\t ";
        texto::AnadirFijo(s, P.m[i]);
        s += "\t ";
        texto::AnadirFijo(s, P.t[i]);
        s += '\n';
    }
    s += "\n\n";
    texto::AnadirEntero(s, lastPoint_);
    s += '\n';
    WriteScratchFile("Jet.dat", s);
}

void ZonalGrid::AllocateJetGrid() {
    Global1::Comprobar(J_ >= 1, "Modelo zonal: JET-PARTITION (defectos.inp) debe ser al menos 1; vale " +
                                    std::to_string(J_));
    Global1::Comprobar(C_ >= 1, "Modelo zonal: CROSS-PARTITION (defectos.inp) debe ser al menos 1; vale " +
                                    std::to_string(C_));
    FreeCells();
    sliceLevels_.assign(static_cast<size_t>(C_ + 1), 0.0f);
    ResizeJetGrid(J_);
    cells_.reserve(static_cast<size_t>(C_) * static_cast<size_t>(J_ * J_ + 5 * (J_ + 1)));
    jetWidth_ = 0.0f;
}

void ZonalGrid::ResizeJetGrid(int J) {
    jetSections_ = J;
    const size_t secciones = static_cast<size_t>(J + 1);
    for (auto* v : {&secLX_, &secLZ_, &secUX_, &secUZ_, &secR_, &secM_, &secT_}) v->assign(secciones, 0.0f);
    band_.Resize(2, J + 1);
    fanBelow_.Resize(J + 1, J + 1);
    fanAbove_.Resize(J + 1, J + 1);
    endCells_.Resize(3, 2);
    floorStrip_.Resize(2, J + 1);
    ceilingStrip_.Resize(2, J + 1);
    front_.Resize(J + 4, 2);
}

int ZonalGrid::Subdivide(const NodeGrid& g, int a, int b, bool extremo, bool cuadrilatero) {
    const int tipo = g.BlockKind(a, b);
    if (tipo == 0) return 0;
    const NodeBlock k = g.Block(a, b);
    Cell& c = NewCell();
    switch (cuadrilatero ? 1 : tipo) {
        case 1: c.SetSectionQuad(k); break;
        case 2: c.SetSectionCorner1On3(k); break;
        case 3: extremo ? c.SetSectionCorner2On3(k) : c.SetSectionCorner2On0(k); break;
        case 4: c.SetSectionCorner3On1(k); break;
        default: extremo ? c.SetSectionCorner0On1(k) : c.SetSectionCorner0On2(k); break;
    }
    const auto& e = c.EastNodes();
    if (algebra_.QuadArea(e[0], e[1], e[2], e[3]) < kNoArea) {
        cells_.pop_back();
        --cellCount_;
        return 0;
    }
    return cellCount_;
}

void ZonalGrid::BuildJetCells() {
    const auto& P = path_;
    const int n = std::max(1, lastPoint_);
    Global1::Comprobar(inletPlace_ != 0,
                       "Modelo zonal: la entrada de aire no esta en la pared sur (x = 0) ni en el techo; el chorro "
                       "no tiene trayectoria");
    Global1::Comprobar(inletPlace_ == 1 || buoyancy_ != 0,
                       "Modelo zonal: un chorro que entra por el techo a la temperatura del local no tiene ley de "
                       "trayectoria; la temperatura de impulsion debe ser distinta de la del local");
    Global1::Comprobar(P.Size() >= 2 && throw_ > 0.0f,
                       "Modelo zonal: el chorro no tiene trayectoria dentro del local; la velocidad y el tamano de "
                       "la entrada deben ser positivos");
    verticalJet_ = inletPlace_ == 2;
    const float largo = L_, alto = H_;
    // 1. Sections of equal share of the throw. A jet whose boundary reaches a
    // wall, the floor or the ceiling before its throw ends there: its
    // sections share the length it runs inside the room (to the first point
    // at the room's limits), instead of piling up on the last point inside.
    const float alcance = std::min(throw_, P.s[static_cast<size_t>(n)]);
    std::vector<int> puntos;
    for (int j = 0; j <= J_; ++j) {
        const float objetivo = j * alcance / J_;
        int p = 1;
        while (p < n && P.s[static_cast<size_t>(p)] < objetivo) ++p;
        // Sections that fall on one trajectory point (a jet that runs fewer
        // steps inside the room than it has sections) merge into one.
        if (puntos.empty() || puntos.back() != p - 1) puntos.push_back(p - 1);
    }
    Global1::Comprobar(puntos.size() >= 2,
                       "Modelo zonal: el chorro sale del local en su primer paso; la entrada de aire (INLET-X, "
                       "INLET-Y) debe estar apartada del techo, del suelo y de las paredes");
    const int J = static_cast<int>(puntos.size()) - 1;
    if (J != jetSections_) ResizeJetGrid(J);
    for (int j = 0; j <= J; ++j) {
        const size_t q = static_cast<size_t>(puntos[static_cast<size_t>(j)]), sj = static_cast<size_t>(j);
        secLX_[sj] = P.lowerX[q];
        secLZ_[sj] = P.lowerZ[q];
        secUX_[sj] = P.upperX[q];
        secUZ_[sj] = P.upperZ[q];
        secR_[sj] = P.r[q];
        secM_[sj] = P.m[q];
        secT_[sj] = P.t[q];
    }
    const size_t pJ = static_cast<size_t>(puntos.back() + 1);
    jetWidth_ = (1.0f + widening_) * P.r[pJ];
    if (verticalJet_) {
        // A quarter turn: x' = H - z runs down from the ceiling along the
        // jet, z' = x across it. The jet's north side becomes its upper
        // boundary; both boundary points of a section share their x'.
        for (int j = 0; j <= J; ++j) {
            const size_t i = static_cast<size_t>(j);
            const float profundidad = alto - secUZ_[i];
            secUZ_[i] = secUX_[i];
            secLZ_[i] = secLX_[i];
            secUX_[i] = secLX_[i] = profundidad;
        }
        L_ = alto;
        H_ = largo;
    }

    // A supply at the room's temperature gives a level jet that widens
    // evenly, and a jet from the ceiling, turned, is one too.
    const bool nivel = buoyancy_ == 0 || verticalJet_;
    // 2. The inlet section of a bent jet is re-aimed along the spread of
    // section 1. A level jet keeps the inlet point as its first section, so
    // that its cells widen from the inlet like the jet (re-aimed, the first
    // section would be as wide as the second, and the first cells of the
    // fans would have no area).
    if (!nivel) {
        const float eje[2] = {0.0f, 1.0f};
        const float v[2] = {secUX_[1] - secLX_[1], secUZ_[1] - secLZ_[1]};
        const double alfa = algebra_.Angle2D(eje, v);
        const double phi = 1.5708 - alfa / 2;
        const double s = Ta_ <= To_ ? 1.0 / std::tan(phi) : -1.0 / std::tan(phi);
        secUZ_[0] = static_cast<float>(secUZ_[1] - s * secUX_[1]);
        secLZ_[0] = static_cast<float>(secLZ_[1] - s * secLX_[1]);
    }
    // A jet whose end section lies along a wall, the floor or the ceiling
    // (both its boundary points closer to it than kSnap) ends on it: the
    // sliver of room left beyond would be a layer of cells without volume,
    // which then makes no cell (step 8).
    {
        const size_t f = static_cast<size_t>(J);
        auto pegar = [](float& a, float& b, float limite) {
            if (std::fabs(a - limite) < kSnap && std::fabs(b - limite) < kSnap) a = b = limite;
        };
        for (float limite : {0.0f, L_}) pegar(secLX_[f], secUX_[f], limite);
        for (float limite : {0.0f, H_}) pegar(secLZ_[f], secUZ_[f], limite);
    }
    // 3. Jet band, sections in their own order.
    for (int j = 0; j <= J; ++j) {
        band_.Set(0, j, secUX_[static_cast<size_t>(j)], secUZ_[static_cast<size_t>(j)]);
        band_.Set(1, j, secLX_[static_cast<size_t>(j)], secLZ_[static_cast<size_t>(j)]);
    }
    // 4. Each boundary array sorted on its own.
    std::vector<float> xl = secLX_, zl = secLZ_, xu = secUX_, zu = secUZ_;
    algebra_.SortAscending(xl.data(), J + 1);
    algebra_.SortAscending(zl.data(), J + 1);
    algebra_.SortAscending(xu.data(), J + 1);
    algebra_.SortAscending(zu.data(), J + 1);
    // 5. Every jet point inside the room's section.
    for (int j = 0; j <= J; ++j) {
        const size_t i = static_cast<size_t>(j);
        const bool dentro = 0 <= xl[i] && xl[i] <= L_ && 0 <= zl[i] && zl[i] <= H_ && 0 <= xu[i] && xu[i] <= L_ &&
                            0 <= zu[i] && zu[i] <= H_;
        Global1::Comprobar(dentro, "Error Grave: CAUTION:Jet points out of range. Please change the Y-inlet position. ");
    }
    // 6. Regions around the jet.
    // A level jet's lower boundary falls like a cold jet's and its upper one
    // rises like a warm jet's. Its end section is upright (x of both
    // boundary points alike), so it needs no end cells: the front column,
    // split at the end section's top and bottom, closes the layout and its
    // middle cell receives the jet.
    const bool frio = buoyancy_ == 1 && !verticalJet_;
    const bool abajoFrio = frio || nivel, arribaFrio = frio;
    auto X = [](const std::vector<float>& v, int i) { return v[static_cast<size_t>(i)]; };
    for (int a = 0; a <= J; ++a)
        for (int b = 0; b <= J; ++b) {
            if (abajoFrio ? b <= a : b >= J - a) fanBelow_.Set(a, b, X(xl, b), X(zl, J - a));
            if (arribaFrio ? b >= a : b <= J - a) fanAbove_.Set(a, b, X(xu, b), X(zu, J - a));
        }
    if (frio) {
        endCells_.Set(0, 1, X(xu, J), X(zu, 0));
        endCells_.Set(1, 0, X(xl, J), X(zl, 0));
        endCells_.Set(1, 1, X(xu, J), X(zl, 0));
        endCells_.Set(2, 0, X(xl, J), 0.0f);
        endCells_.Set(2, 1, X(xu, J), 0.0f);
    } else if (!nivel) {
        endCells_.Set(0, 0, X(xu, J), H_);
        endCells_.Set(0, 1, X(xl, J), H_);
        endCells_.Set(1, 0, X(xu, J), X(zu, J));
        endCells_.Set(1, 1, X(xl, J), X(zu, J));
        endCells_.Set(2, 1, X(xl, J), X(zl, J));
    }
    for (int b = 0; b <= J; ++b) {
        floorStrip_.Set(0, b, X(xl, b), X(zl, 0));
        floorStrip_.Set(1, b, X(xl, b), 0.0f);
        ceilingStrip_.Set(0, b, X(xu, b), H_);
        ceilingStrip_.Set(1, b, X(xu, b), X(zu, J));
    }
    std::vector<float> filas{H_, X(zu, J)};
    if (nivel) {
        filas.push_back(X(zl, 0));
    } else if (frio) {
        for (int j = J - 1; j >= 0; --j) filas.push_back(X(zu, j));
        filas.push_back(X(zl, 0));
    } else {
        for (int j = J; j >= 0; --j) filas.push_back(X(zl, j));
    }
    filas.push_back(0.0f);
    const float x0 = frio ? X(xu, J) : X(xl, J);
    for (size_t a = 0; a < filas.size(); ++a) {
        front_.Set(static_cast<int>(a), 0, x0, filas[a]);
        front_.Set(static_cast<int>(a), 1, L_, filas[a]);
    }
    // 7. The front column's node grid, for inspection (a jet from the
    // ceiling writes it in the turned room).
    if (writing_) WriteRegionMatrix();
    // 8. Cells of the first slice. The band's nodes are points of the jet's
    // boundary, so its J cells are made even where a node lies at x = 0, z = 0.
    // Around the jet, a block whose section has no area (a strip between the
    // jet and a surface it touches) makes no cell.
    for (int b = 0; b < J; ++b) NewCell().SetSectionQuad(band_.Block(0, b));
    for (const NodeGrid* g : {&fanBelow_, &fanAbove_})
        for (int a = 0; a < J; ++a)
            for (int b = 0; b < J; ++b) Subdivide(*g, a, b, false);
    // The cell meant to receive the jet: the end cells' triangle of a bent
    // jet, the front column's cell across the end section of a level one.
    const int triangulo = Subdivide(endCells_, 0, 0, true);
    const int bajo = Subdivide(endCells_, 1, 0, true);
    for (const NodeGrid* g : {&floorStrip_, &ceilingStrip_})
        for (int b = 0; b < J; ++b) Subdivide(*g, 0, b, false, true);
    receiverInSlice_ = frio ? triangulo : bajo;
    for (int a = 0; a + 1 < static_cast<int>(filas.size()); ++a) {
        const int c = Subdivide(front_, a, 0, false, true);
        if (nivel && a == 1) receiverInSlice_ = c;
    }
    cellsPerSlice_ = cellCount_;
    if (verticalJet_) {
        L_ = largo;
        H_ = alto;
        TurnBack(alto);
    }
    // 9. The other slices repeat the first.
    RepeatSlices(C_);
    // 10. Slice levels: the middle slice as wide as the jet, centred.
    if (C_ == 1) {
        // One slice over the whole width.
        sliceLevels_[0] = 0.0f;
        sliceLevels_[1] = W_;
    } else {
        char texto[200];
        std::snprintf(texto, sizeof texto,
                      "Modelo zonal: el chorro llega a %.3f m de ancho, no menos que el ancho del local (%.3f m); "
                      "la franja del chorro no cabe",
                      jetWidth_, W_);
        Global1::Comprobar(jetWidth_ < W_, texto);
        const float h = (W_ - jetWidth_) / 2;
        const int c1 = (C_ + 1) / 2, c2 = C_ / 2;
        for (int i = 0; i < c1; ++i) sliceLevels_[static_cast<size_t>(i)] = i * h / c2;
        for (int i = c1; i <= C_; ++i) sliceLevels_[static_cast<size_t>(i)] = h + jetWidth_ + (i - c1) * h / c2;
    }
    // 11. y of every slice.
    for (int s = 0; s < C_; ++s)
        for (int i = 1; i <= cellsPerSlice_; ++i)
            cells_[static_cast<size_t>(s * cellsPerSlice_ + i - 1)]->SetSliceY(sliceLevels_[static_cast<size_t>(s)],
                                                                             sliceLevels_[static_cast<size_t>(s + 1)]);
}

void ZonalGrid::TurnBack(float alto) {
    // (x', z') -> (x = z', z = H - x'). The turned cell's bottom-south corner
    // becomes the top-south one, its top-south the top-north, its
    // bottom-north the bottom-south and its top-north the bottom-north.
    static const int kDesde[4] = {2, 0, 3, 1};
    for (auto& c : cells_) {
        std::array<Point3, 4> e = c->EastNodes(), w = c->WestNodes();
        std::array<Point3, 4> ne{}, nw{};
        for (size_t k = 0; k < 4; ++k) {
            const Point3& p = e[static_cast<size_t>(kDesde[k])];
            ne[k] = Point3(p.z, p.y, alto - p.x);
            const Point3& q = w[static_cast<size_t>(kDesde[k])];
            nw[k] = Point3(q.z, q.y, alto - q.x);
        }
        c->SetEastNodes(ne);
        c->SetWestNodes(nw);
    }
}

void ZonalGrid::WriteRegionMatrix() const {
    std::string o = std::string(ZonalTitle()) + "\n\n\n";
    char linea[120];
    for (int a = 0; a < front_.Rows(); ++a) {
        std::snprintf(linea, sizeof linea, "r%d:\t% 9.3f % 9.3f % 9.3f % 9.3f \n", 2 * a + 1, front_.X(a, 0), 0.0,
                      front_.X(a, 1), 0.0);
        o += linea;
        std::snprintf(linea, sizeof linea, "r%d:\t% 9.3f % 9.3f % 9.3f % 9.3f \n", 2 * a + 2, 0.0, front_.Z(a, 0), 0.0,
                      front_.Z(a, 1));
        o += linea;
    }
    WriteScratchFile("M_r.dat", o);
}

void ZonalGrid::CompleteJetCells() {
    view_.assign(1, nullptr);
    for (auto& c : cells_) view_.push_back(c.get());
    for (auto& c : cells_) c->SetAirProperties(air_);
    LinkNeighbours();
    const int m0 = (C_ / 2) * cellsPerSlice_;
    const int entrada = verticalJet_ ? kUp : kSouth, salida = verticalJet_ ? kDown : kNorth;
    // The receiving cell is the one across the last jet cell's end section.
    // Where the staircase of the regions leaves that face without a
    // neighbour (a boundary of the jet that does not rise or fall steadily
    // along it), it is the cell the layout made to receive the jet; where
    // the section lies on a wall, the floor or the ceiling, the jet ends one
    // section earlier and the last cell of its band, where it meets the
    // surface, receives it.
    int J = jetSections_;
    int receptor = 0;
    if (J >= 1 && m0 + J <= cellCount_) {
        const int32_t codigo = view_[static_cast<size_t>(m0 + J)]->Neighbours()[static_cast<size_t>(salida)];
        if (codigo > 0)
            receptor = codigo;
        else if (codigo == 0 && receiverInSlice_ > 0)
            receptor = m0 + receiverInSlice_;
        if (receptor == 0) {
            receptor = m0 + J;
            jetSections_ = --J;
        }
    }
    for (int s = 0; s < J && m0 + s + 1 <= cellCount_; ++s) {
        const size_t a = static_cast<size_t>(s), b = static_cast<size_t>(s + 1);
        Cell& c = *view_[static_cast<size_t>(m0 + s + 1)];
        c.SetJetCell(secR_[a] / 2, secR_[b] / 2, secM_[a], secM_[b], secT_[a], secT_[b]);
        c.SetJetFaces(entrada, salida);
    }
    if (receptor > 0) {
        // The jet arrives with its end section's width, temperature and flow.
        const size_t fin = static_cast<size_t>(J);
        view_[static_cast<size_t>(receptor)]->SetReceivingCell(secR_[fin] / 2, secT_[fin], secM_[fin]);
        view_[static_cast<size_t>(receptor)]->SetJetFaces(entrada, salida);
    }
    for (auto& c : cells_)
        for (int f = 0; f < 6; ++f) {
            if (c->Neighbours()[static_cast<size_t>(f)] != kOutlet) continue;
            if (outletShape_ == 1)
                c->SetRoundOutlet(f, outletD_);
            else if (outletShape_ == 2)
                c->SetRectangularOutlet(f, outletX_, outletY_);
        }
    Complete();
    for (auto& c : cells_) {
        c->SubtractJetSections();
        c->SubtractReceivedJet();
        c->SubtractOutlet();
    }
}
