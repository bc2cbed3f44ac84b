#include "Lamas.h"

#include <algorithm>
#include <cmath>

#include "Global1.h"
#include "Interpolacion.h"
#include "Possol.h"

namespace {

constexpr float kGradoARadian = 0.017453292f;
constexpr float kMedioPi = 1.5707964f;
constexpr float kTresMediosPi = 4.712389f;
constexpr float kDosPi = 6.2831855f;

// Gaussian elimination with partial pivoting of a small system in place.
template <size_t N>
void Resolver(std::array<std::array<double, N>, N>& a, std::array<double, N>& b) {
    for (size_t k = 0; k < N; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < N; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
        std::swap(a[k], a[p]);
        std::swap(b[k], b[p]);
        if (a[k][k] == 0.0) continue;
        for (size_t i = k + 1; i < N; ++i) {
            const double f = a[i][k] / a[k][k];
            for (size_t j = k; j < N; ++j) a[i][j] -= f * a[k][j];
            b[i] -= f * b[k];
        }
    }
    for (size_t k = N; k-- > 0;) {
        double s = b[k];
        for (size_t j = k + 1; j < N; ++j) s -= a[k][j] * b[j];
        b[k] = a[k][k] != 0.0 ? s / a[k][k] : 0.0;
    }
}

}  // namespace

lamas::lamas(float ancho, float separacion, float angulo, float latitud, int32_t muestras, float transmisividad,
             float reflectividad, int32_t vertical)
    : w_(ancho), s_(separacion), phi_(angulo), latitud_(latitud), rho_(reflectividad), tau_(transmisividad),
      vertical_(vertical), n_(std::max(muestras / 7, 2)) {
    for (auto& fila : tabla_) fila.assign(static_cast<size_t>(n_), 0.0f);
    fracciones_.resize(static_cast<size_t>(n_));
    for (int32_t i = 0; i < n_; ++i) fracciones_[static_cast<size_t>(i)] = 0.1f + i * 0.8f / (n_ - 1);
}

lamas::~lamas() = default;

void lamas::Preparar(float azimutVentana) {
    azimutVentana_ = azimutVentana - 180.0f;
    sol_ = std::make_unique<possol>();
    FactoresForma4();
    transmitanciaDifusa_ = Transmision4(1.0f, 0.0f, 0.0f);
    TablaTransmitancias();
}

// ------------------------------------------------------------------ geometry

namespace {

// The sun is up and in front of the window: its azimuth relative to the
// window's normal (g, rad, either sign and up to a turn) within a quarter turn.
bool SolDelante(float g, float alfa) {
    return alfa >= 0.0f && alfa <= kMedioPi &&
           ((g > -kMedioPi && g < kMedioPi) || (g > kTresMediosPi && g <= kDosPi) ||
            (g >= -kDosPi && g < -kTresMediosPi));
}

}  // namespace

float lamas::Geometria() { return vertical_ ? GeometriaVertical() : GeometriaHorizontal(); }

float lamas::GeometriaHorizontal() {
    const float g = (acimutSol_ - azimutVentana_) * kGradoARadian;
    const float alfa = (90.0f - cenitSol_) * kGradoARadian;
    if (!SolDelante(g, alfa)) {
        pasoDirecto_ = 0.0f;
        iluminada_ = 0.0f;
        return 0.0f;
    }
    const double phi = phi_ * kGradoARadian;
    const double d = std::sin(alfa) + std::tan(phi) * std::cos(alfa) * std::cos(g);
    if (d == 0.0) {
        pasoDirecto_ = 1.0f;
        iluminada_ = w_;
        return 0.0f;
    }
    const double a = -s_ * std::cos(alfa) * std::cos(g) / d;
    const double b = s_ * std::cos(alfa) * std::cos(g) * std::tan(phi) / d;
    const double sombra = std::sqrt(a * a + b * b);
    if (sombra < w_) {
        pasoDirecto_ = 0.0f;
        iluminada_ = static_cast<float>(sombra);
        return static_cast<float>(a);
    }
    iluminada_ = w_;
    const double ws = w_ * std::sin(phi);
    const double y = s_ - w_ * std::cos(phi) * std::tan(alfa);
    double t = 0.0;  // outside both ranges the slats block the whole beam
    if (y >= ws && y < s_ + ws)
        t = y - ws;
    else if (y >= s_ + ws && y <= 2.0 * s_ + ws)
        t = 2.0 * s_ + ws - y;
    pasoDirecto_ = static_cast<float>(std::min(1.0, std::max(0.0, t / s_)));
    return static_cast<float>(a);
}

float lamas::GeometriaVertical() {
    const float g = (acimutSol_ - azimutVentana_) * kGradoARadian;
    const float alfa = (90.0f - cenitSol_) * kGradoARadian;
    if (!SolDelante(g, alfa)) {
        pasoDirecto_ = 0.0f;
        iluminada_ = 0.0f;
        return 0.0f;
    }
    const double phi = phi_ * kGradoARadian;
    const double d = std::tan(phi) * std::cos(g) - std::sin(g);
    if (d == 0.0) {
        pasoDirecto_ = 1.0f;
        iluminada_ = w_;
        return 0.0f;
    }
    const double a = -s_ * std::cos(g) * std::tan(phi) / d;
    const double b = s_ * std::cos(g) / d;
    const double sombra = std::sqrt(a * a + b * b);
    if (sombra < w_) {
        pasoDirecto_ = 0.0f;
        iluminada_ = static_cast<float>(sombra);
        return static_cast<float>(b);
    }
    iluminada_ = w_;
    const double ws = w_ * std::sin(phi);
    const double y = (w_ * std::cos(phi) * std::sin(g) - s_ * std::cos(g)) / std::cos(g);
    const double t = (y >= ws - s_ && y <= ws) ? ws - y : 2.0 * s_ - ws + y;
    pasoDirecto_ = static_cast<float>(std::min(1.0, std::max(0.0, t / s_)));
    return static_cast<float>(b);
}

// ------------------------------------------------------------------ view factors

void lamas::FactoresForma4() {
    const double ph = (vertical_ ? -phi_ : phi_) * kGradoARadian;
    const double c = std::cos(ph), sn = std::sin(ph);
    const double w = w_, s = s_;
    const double d1 = std::sqrt(w * w * c * c + (w * sn + s) * (w * sn + s));
    const double d2 = std::sqrt((s - w * sn) * (s - w * sn) + w * w * c * c);
    auto& f = f4_;
    for (auto& fila : f) fila.fill(0.0f);
    f[0][1] = static_cast<float>((w + s - d2) / (2 * s));
    f[0][2] = static_cast<float>((d1 + d2 - 2 * w) / (2 * s));
    f[0][3] = static_cast<float>((w + s - d1) / (2 * s));
    f[1][2] = static_cast<float>((w + s - d1) / (2 * w));
    f[1][3] = static_cast<float>((d1 + d2 - 2 * s) / (2 * w));
    f[2][3] = static_cast<float>((s + w - d2) / (2 * s));
    f[3][1] = f[1][3];
    f[2][0] = f[0][2];
    f[1][0] = static_cast<float>(f[0][1] * s / w);
    f[2][1] = static_cast<float>(f[1][2] * w / s);
    f[3][0] = static_cast<float>(f[0][3] * s / w);
    f[3][2] = static_cast<float>(f[2][3] * s / w);
}

void lamas::FactoresForma6(float iluminada) {
    const double ph = (vertical_ ? -phi_ : phi_) * kGradoARadian;
    const double c = std::cos(ph), sn = std::sin(ph);
    const double w = w_, s = s_, l = iluminada, u = w_ - iluminada;
    auto raiz = [](double x, double y) { return std::sqrt(x * x + y * y); };
    const double e1 = raiz(w * c, w * sn + s);
    const double e2 = raiz(l * c, l * sn + s);
    const double e3 = raiz(u * sn + s, u * c);
    const double e4 = raiz(u * c, s - u * sn);
    const double e5 = raiz(s - l * sn, l * c);
    const double e6 = raiz(s - w * sn, w * c);
    std::array<std::array<double, 6>, 6> f{};
    f[0][1] = (l + s - e5) / (2 * s);
    f[0][2] = (w + e5 - e6 - l) / (2 * s);
    f[0][3] = (e6 + e1 - 2 * w) / (2 * s);
    f[0][4] = (w + e2 - l - e1) / (2 * s);
    f[0][5] = (l + s - e2) / (2 * s);
    f[1][3] = (w + e3 - u - e1) / (2 * l);
    f[1][4] = (e1 + s - e3 - e2) / (2 * l);
    f[1][5] = (e2 + e5 - 2 * s) / (2 * l);
    f[2][3] = (u + s - e3) / (2 * u);
    f[2][4] = (e3 + e4 - 2 * s) / (2 * u);
    f[2][5] = (s + e6 - e5 - e4) / (2 * u);
    f[3][4] = (s + u - e4) / (2 * s);
    f[3][5] = (e4 + w - e6 - u) / (2 * s);
    f[3][0] = f[0][3];
    f[4][2] = f[2][4];
    f[5][1] = f[1][5];
    // Reciprocity with the lengths s, L, u, s, u, L.
    const double largo[6] = {s, l, u, s, u, l};
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            if (f[j][i] == 0.0 && f[i][j] != 0.0) f[j][i] = f[i][j] * largo[i] / largo[j];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) f6_[static_cast<size_t>(i)][static_cast<size_t>(j)] = static_cast<float>(f[i][j]);
}

// ------------------------------------------------------------------ radiosity

float lamas::Transmision4(float a, float b, float lado, float* reflejada) const {
    const auto& f = f4_;
    // The beam that does not pass straight through falls on one slat face;
    // per unit length of that face it is the opening's beam times s/w.
    const double haz = static_cast<double>(b) * (1.0 - pasoDirecto_) * s_ / w_;
    const double h1 = lado <= 0.0f ? haz : 0.0;
    const double h3 = lado <= 0.0f ? 0.0 : haz;
    // J1 = ρ G1 + τ G3 and J3 = ρ G3 + τ G1 with G1 = a F10 + F13 J3 + h1 and
    // G3 = a F30 + F31 J1 + h3.
    const double g1 = a * f[1][0] + h1, g3 = a * f[3][0] + h3;
    std::array<std::array<double, 2>, 2> m{};
    std::array<double, 2> v{};
    m[0][0] = 1.0 - tau_ * f[3][1];
    m[0][1] = -rho_ * f[1][3];
    v[0] = rho_ * g1 + tau_ * g3;
    m[1][0] = -rho_ * f[3][1];
    m[1][1] = 1.0 - tau_ * f[1][3];
    v[1] = rho_ * g3 + tau_ * g1;
    Resolver(m, v);
    const double j1 = v[0], j3 = v[1];
    if (reflejada) *reflejada = static_cast<float>(f[0][1] * j1 + f[0][3] * j3);
    return static_cast<float>(b * pasoDirecto_ + a * f[2][0] + f[2][1] * j1 + f[2][3] * j3);
}

float lamas::Transmision6(float lado, float* reflejada) const {
    const auto& f = f6_;
    const double l = iluminada_;
    // The whole unit beam falls on the lit length: s/L per unit of it.
    const double haz = s_ / l;
    // Unknowns J1, J2, J4, J5; part 1 and 5 are the two faces of the lit
    // part of a slat (5 the facing slat's lit part seen from this cavity).
    const int idx[4] = {1, 2, 4, 5};
    std::array<std::array<double, 4>, 4> m{};
    std::array<double, 4> v{};
    // Pairs that see each other through a slat: 1-5 and 2-4.
    auto pareja = [](int k) { return k == 1 ? 5 : k == 5 ? 1 : k == 2 ? 4 : 2; };
    const double haz1 = lado <= 0.0f ? haz : 0.0;
    const double haz5 = lado <= 0.0f ? 0.0 : haz;
    auto externa = [&](int k) { return k == 1 ? haz1 : k == 5 ? haz5 : 0.0; };
    for (int r = 0; r < 4; ++r) {
        const int k = idx[r], q = pareja(k);
        // J_k = ρ (G_k + beam_k) + τ (G_q + beam_q), G_k = Σ F_kj J_j.
        for (int c = 0; c < 4; ++c) {
            const int j = idx[c];
            m[static_cast<size_t>(r)][static_cast<size_t>(c)] =
                (r == c ? 1.0 : 0.0) - rho_ * f[static_cast<size_t>(k)][static_cast<size_t>(j)] -
                tau_ * f[static_cast<size_t>(q)][static_cast<size_t>(j)];
        }
        v[static_cast<size_t>(r)] = rho_ * externa(k) + tau_ * externa(q);
    }
    Resolver(m, v);
    const double j1 = v[0], j2 = v[1], j4 = v[2], j5 = v[3];
    if (reflejada) *reflejada = static_cast<float>(f[0][1] * j1 + f[0][2] * j2 + f[0][4] * j4 + f[0][5] * j5);
    return static_cast<float>(f[3][1] * j1 + f[3][2] * j2 + f[3][4] * j4 + f[3][5] * j5);
}

float lamas::TransmitanciaSol(float acimutSol, float cenitSol) {
    PonerSol(acimutSol, cenitSol);
    const float lado = Geometria();
    if (pasoDirecto_ == 0.0f && iluminada_ > 0.0f && iluminada_ < w_) {
        FactoresForma6(iluminada_);
        return Transmision6(lado);
    }
    if (iluminada_ == w_) {
        FactoresForma4();
        return Transmision4(0.0f, 1.0f, lado);
    }
    return 0.0f;
}

// ------------------------------------------------------------------ table

float lamas::AlturaMediodia(int32_t mes, int32_t dia) {
    float acimut = 0.0f, altura = 0.0f, cenit = 0.0f;
    sol_->PosicionSol(latitud_, mes, dia, 12.0f, acimut, altura, cenit);
    return altura;
}

void lamas::TablaTransmitancias() {
    alturaDic_ = AlturaMediodia(12, 21);
    alturaJun_ = AlturaMediodia(6, 21);
    for (int32_t fila = 0; fila < 7; ++fila) {
        const int32_t mes = fila == 0 ? 12 : fila;
        float salida = 0.0f, puesta = 0.0f;
        sol_->SalidaPuestaSol(latitud_, mes, 21, salida, puesta);
        for (int32_t i = 0; i < n_; ++i) {
            const float hora = salida + fracciones_[static_cast<size_t>(i)] * (puesta - salida);
            float acimut = 0.0f, altura = 0.0f, cenit = 0.0f;
            sol_->PosicionSol(latitud_, mes, 21, hora, acimut, altura, cenit);
            tabla_[static_cast<size_t>(fila)][static_cast<size_t>(i)] = TransmitanciaSol(acimut, cenit);
        }
        const float diferencia = alturaJun_ - alturaDic_;
        pesos_[static_cast<size_t>(fila)] =
            fila == 0 || diferencia == 0.0f ? 0.0f : (AlturaMediodia(mes, 21) - alturaDic_) / diferencia;
    }
}

float lamas::Transmitancia(int32_t horaAno) {
    Global1::Comprobar(gGlobal1 != nullptr && sol_ != nullptr, "Lamas sin preparar");
    int hora = 0, dia = 0, mes = 0;
    gGlobal1->HoraDiaMes(horaAno, hora, dia, mes);
    float salida = 0.0f, puesta = 0.0f;
    sol_->SalidaPuestaSol(latitud_, mes + 1, dia + 1, salida, puesta);
    if (!(puesta > salida) || salida < 0.0f) return 0.0f;
    const float fd = (hora - salida) / (puesta - salida);
    const float diferencia = alturaJun_ - alturaDic_;
    float fe = diferencia == 0.0f ? 0.0f : (AlturaMediodia(mes + 1, dia + 1) - alturaDic_) / diferencia;
    const size_t ultima = static_cast<size_t>(n_ - 1);
    if (!(fd >= fracciones_[0] && fd <= fracciones_[ultima])) return 0.0f;
    // Season fractions outside the table's span take its nearest rows.
    fe = std::min(std::max(fe, pesos_[0]), pesos_[6]);
    size_t r = 1;
    while (r < 6 && !(pesos_[r] > fe)) ++r;
    size_t i = 1;
    while (i < ultima && !(fracciones_[i] > fd)) ++i;
    Interpolacion interp;
    float t = 0.0f;
    interp.Bilineal(pesos_[r - 1], pesos_[r], fracciones_[i - 1], fracciones_[i], tabla_[r - 1][i - 1],
                    tabla_[r - 1][i], tabla_[r][i - 1], tabla_[r][i], fe, fd, &t);
    return t;
}
