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
    // A jet from the ceiling at the room's temperature has no buoyancy to
    // stop it: it falls to the floor and spreads as a free jet, as the
    // colder jet does (whose laws then keep the supply's temperature all
    // the way down), and as the warmer one does when it is barely warmer
    // (its throw grows without bound as the difference vanishes).
    if (inletPlace_ == 1)
        ley = jetType_ == 1 ? kRedondoPared : kPlanoPared;
    else if (inletPlace_ == 2 && buoyancy_ != 2)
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
}

int ZonalGrid::SectionCell(const Node2& ts, const Node2& tn, const Node2& bs, const Node2& bn) {
    NodeBlock k{};
    const Node2* esquinas[4] = {&ts, &tn, &bs, &bn};
    for (size_t e = 0; e < 4; ++e) {
        k[2 * (e / 2)][2 * (e % 2)] = esquinas[e]->x;
        k[2 * (e / 2) + 1][2 * (e % 2) + 1] = esquinas[e]->z;
    }
    Cell& c = NewCell();
    c.SetSectionQuad(k);
    const auto& e = c.EastNodes();
    if (!(algebra_.QuadArea(e[0], e[1], e[2], e[3]) > 0.0f)) {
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
                       "Modelo zonal: la entrada de aire no est\xE1 en la pared sur (x = 0) ni en el techo; el chorro "
                       "no tiene trayectoria");
    Global1::Comprobar(P.Size() >= 2 && throw_ > 0.0f,
                       "Modelo zonal: el chorro no tiene trayectoria dentro del local; la velocidad y el tama\xF1o de "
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
    // 3. Every jet point inside the room's section.
    for (int j = 0; j <= J; ++j) {
        const size_t i = static_cast<size_t>(j);
        const bool dentro = 0 <= secLX_[i] && secLX_[i] <= L_ && 0 <= secLZ_[i] && secLZ_[i] <= H_ &&
                            0 <= secUX_[i] && secUX_[i] <= L_ && 0 <= secUZ_[i] && secUZ_[i] <= H_;
        Global1::Comprobar(dentro, "Error Grave: CAUTION:Jet points out of range. Please change the Y-inlet position. ");
    }
    // 4. A jet point closer than kSnap to a wall, the floor or the ceiling
    // lies on it, and heights of the jet's points closer than kSnap to one
    // another are made one: the cells around the jet are cut at these
    // heights, and a layer thinner than kSnap would be cells without volume.
    {
        std::vector<float> z = secUZ_;
        z.insert(z.end(), secLZ_.begin(), secLZ_.end());
        z.push_back(0.0f);
        z.push_back(H_);
        std::sort(z.begin(), z.end(), [](float a, float b) { return a > b; });
        std::vector<std::pair<float, float>> comun;  // (height, the height it takes)
        for (float v : z) {
            float r = comun.empty() || comun.back().second - v >= kSnap ? v : comun.back().second;
            if (v < kSnap) r = 0.0f;
            comun.emplace_back(v, r);
        }
        const auto altura = [&](float& v) {
            for (const auto& c : comun)
                if (c.first == v) {
                    v = c.second;
                    return;
                }
        };
        const auto pared = [](float& v, float limite) {
            if (std::fabs(v - limite) < kSnap) v = limite;
        };
        for (size_t i = 0; i <= static_cast<size_t>(J); ++i) {
            altura(secUZ_[i]);
            altura(secLZ_[i]);
            for (float limite : {0.0f, L_}) {
                pared(secUX_[i], limite);
                pared(secLX_[i], limite);
            }
        }
    }
    // 5. The inner edge of a tightly bent jet, drawn at the jet's half width
    // from its axis, folds back toward the inlet wall where the bend is
    // tighter than that half width. The cells need each edge of the jet to
    // move away from the inlet wall from one section to the next: a point
    // that does not is put one trajectory step beyond the one before.
    for (auto* x : {&secUX_, &secLX_})
        for (size_t j = 1; j <= static_cast<size_t>(J); ++j)
            (*x)[j] = std::max((*x)[j], std::min(L_, (*x)[j - 1] + step_));
    // An end section whose two points lie within the grid's tolerance of
    // one x is upright: cells between them would be thinner than the grid
    // tells positions apart.
    if (SameLevel(secUX_[static_cast<size_t>(J)], secLX_[static_cast<size_t>(J)]))
        secUX_[static_cast<size_t>(J)] = secLX_[static_cast<size_t>(J)] =
            std::max(secUX_[static_cast<size_t>(J)], secLX_[static_cast<size_t>(J)]);
    // 6. Jet band, sections in their own order.
    for (int j = 0; j <= J; ++j) {
        band_.Set(0, j, secUX_[static_cast<size_t>(j)], secUZ_[static_cast<size_t>(j)]);
        band_.Set(1, j, secLX_[static_cast<size_t>(j)], secLZ_[static_cast<size_t>(j)]);
    }
    // 7. Regions around the jet. Each boundary of the jet is a line of J
    // segments running away from the inlet wall; the region beyond it (up to
    // the highest point of the upper boundary, down to the lowest point of
    // the lower one) is cut into columns, one per segment, and rows, one
    // between each two heights of that boundary's points. A column's cells
    // are rectangles where the row lies clear of its segment, and where the
    // row crosses the segment's height a triangle from the row's side to the
    // segment's far end: the segment stays one face, the jet cell's, however
    // the boundary rises or falls, and every node on a column's side is a
    // node of the column beside it. Where the boundary rises or falls
    // steadily this is the staircase of one triangle per column.
    const auto U = [&](int j) { return Node2{secUX_[static_cast<size_t>(j)], secUZ_[static_cast<size_t>(j)]}; };
    const auto Lo = [&](int j) { return Node2{secLX_[static_cast<size_t>(j)], secLZ_[static_cast<size_t>(j)]}; };
    for (int j = 0; j < J; ++j)
        Global1::Comprobar(U(j).x < U(j + 1).x && Lo(j).x < Lo(j + 1).x,
                           "Modelo zonal: un borde del chorro no se aleja de la entrada de aire de una secci\xF3n a la "
                           "siguiente");
    // Heights of a boundary's points, from the top down, each once.
    const auto alturas = [](std::vector<float> v) {
        std::sort(v.begin(), v.end(), [](float a, float b) { return a > b; });
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return v;
    };
    const std::vector<float> A = alturas(secUZ_), B = alturas(secLZ_);
    const float zTop = A.front(), zBot = B.back();
    // Cells of the first slice: the jet band, sections in their own order
    // (its J cells are made even where a node lies at x = 0, z = 0); around
    // the jet a section without area (a strip between the jet and a surface
    // it touches) makes no cell.
    for (int b = 0; b < J; ++b) NewCell().SetSectionQuad(band_.Block(0, b));
    // Fan below the lower boundary, rows from the top down.
    for (size_t a = 0; a + 1 < B.size(); ++a)
        for (int b = 0; b < J; ++b) {
            const Node2 p = Lo(b), q = Lo(b + 1);
            const float arriba = B[a], abajo = B[a + 1];
            if (arriba <= std::min(p.z, q.z))
                SectionCell({p.x, arriba}, {q.x, arriba}, {p.x, abajo}, {q.x, abajo});
            else if (abajo >= std::max(p.z, q.z))
                continue;
            else if (p.z > q.z)
                SectionCell({p.x, arriba}, q, {p.x, abajo}, q);
            else
                SectionCell(p, {q.x, arriba}, p, {q.x, abajo});
        }
    // Fan above the upper boundary.
    for (size_t a = 0; a + 1 < A.size(); ++a)
        for (int b = 0; b < J; ++b) {
            const Node2 p = U(b), q = U(b + 1);
            const float arriba = A[a], abajo = A[a + 1];
            if (abajo >= std::max(p.z, q.z))
                SectionCell({p.x, arriba}, {q.x, arriba}, {p.x, abajo}, {q.x, abajo});
            else if (arriba <= std::min(p.z, q.z))
                continue;
            else if (p.z < q.z)
                SectionCell({p.x, arriba}, q, {p.x, abajo}, q);
            else
                SectionCell(p, {q.x, arriba}, p, {q.x, abajo});
        }
    // End cells, between the x of the end section's two points: a jet bent
    // down leaves a triangle under its end section with rectangles down to
    // the floor; a jet bent up, rectangles from the ceiling down to its end
    // section and a triangle over it. The triangle receives the jet. A level
    // jet's end section is upright and needs none.
    const Node2 uJ = U(J), lJ = Lo(J);
    const auto escalera = [&](float x0, float x1, std::vector<float> z) {
        z = alturas(z);
        for (size_t a = 0; a + 1 < z.size(); ++a) SectionCell({x0, z[a]}, {x1, z[a]}, {x0, z[a + 1]}, {x1, z[a + 1]});
    };
    std::vector<float> bajoFin{0.0f}, sobreFin{H_};
    for (float z : B)
        if (z <= lJ.z) bajoFin.push_back(z);
    for (float z : A)
        if (z >= uJ.z) sobreFin.push_back(z);
    if (uJ.x > lJ.x) {
        SectionCell(uJ, uJ, lJ, {uJ.x, lJ.z});
        escalera(lJ.x, uJ.x, bajoFin);
    } else if (lJ.x > uJ.x) {
        escalera(uJ.x, lJ.x, sobreFin);
        SectionCell(uJ, {lJ.x, uJ.z}, lJ, lJ);
    }
    // Floor strip under the fan below, ceiling strip over the fan above.
    for (int b = 0; b < J; ++b) SectionCell({Lo(b).x, zBot}, {Lo(b + 1).x, zBot}, {Lo(b).x, 0.0f}, {Lo(b + 1).x, 0.0f});
    for (int b = 0; b < J; ++b) SectionCell({U(b).x, H_}, {U(b + 1).x, H_}, {U(b).x, zTop}, {U(b + 1).x, zTop});
    // Front column, from the end section to the north wall, split at every
    // node on its south side.
    std::vector<float> filas = sobreFin;
    filas.insert(filas.end(), bajoFin.begin(), bajoFin.end());
    filas.push_back(uJ.z);
    filas.push_back(lJ.z);
    filas = alturas(filas);
    const float x0 = std::max(uJ.x, lJ.x);
    front_.Resize(static_cast<int>(filas.size()), 2);
    for (size_t a = 0; a < filas.size(); ++a) {
        front_.Set(static_cast<int>(a), 0, x0, filas[a]);
        front_.Set(static_cast<int>(a), 1, L_, filas[a]);
    }
    // The front column's node grid, for inspection (a jet from the ceiling
    // writes it in the turned room).
    if (writing_) WriteRegionMatrix();
    escalera(x0, L_, filas);
    cellsPerSlice_ = cellCount_;
    if (verticalJet_) {
        L_ = largo;
        H_ = alto;
        TurnBack(alto);
    }
    // 8. The other slices repeat the first.
    RepeatSlices(C_);
    // 9. Slice levels: the middle slice as wide as the jet, centred.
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
        // The slices beside the jet's are at least a layer of the grid wide.
        Global1::Comprobar(W_ - jetWidth_ >= 2 * kSnap, texto);
        const float h = (W_ - jetWidth_) / 2;
        const int c1 = (C_ + 1) / 2, c2 = C_ / 2;
        for (int i = 0; i < c1; ++i) sliceLevels_[static_cast<size_t>(i)] = i * h / c2;
        for (int i = c1; i <= C_; ++i) sliceLevels_[static_cast<size_t>(i)] = h + jetWidth_ + (i - c1) * h / c2;
        // The last level is the west wall itself, not the sum that reaches
        // it a rounding away.
        sliceLevels_[static_cast<size_t>(C_)] = W_;
    }
    // 10. y of every slice.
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
    // The receiving cell is the one across the last jet cell's end section;
    // where the section lies on a wall, the floor or the ceiling, the jet
    // ends one section earlier and the last cell of its band, where it meets
    // the surface, receives it.
    int J = jetSections_;
    int receptor = 0;
    if (J >= 1 && m0 + J <= cellCount_) {
        const int32_t codigo = view_[static_cast<size_t>(m0 + J)]->Neighbours()[static_cast<size_t>(salida)];
        if (codigo > 0) receptor = codigo;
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
