#include "FuncTran.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "ArranqueAnual.h"
#include "FiniteDifferences.h"
#include "Global1.h"
#include "ServiciosMuro.h"
#include "ValoresPorDefecto.h"

namespace {

// Films at or below this sum count as no film: the environment is the air
// and the solar term is dropped.
constexpr float kPeliculaMinima = 0.001f;

// Hours of a day: the most terms of a convolution, and the day whose results
// a transfer function's periodic start takes as its history.
constexpr int32_t kHorasDia = 24;

bool MismosBits(float a, float b) {
    uint32_t u = 0, v = 0;
    std::memcpy(&u, &a, sizeof u);
    std::memcpy(&v, &b, sizeof v);
    return u == v;
}

void Copiar(std::vector<float>& destino, const float* origen, int32_t n) {
    for (int32_t i = 0; i < n; ++i) destino[static_cast<size_t>(i)] = origen[i];
}

const ValoresPorDefecto& Defectos() {
    Global1::Comprobar(gValoresPorDefecto != nullptr,
                       "Las funciones de transferencia necesitan los valores por defecto");
    return *gValoresPorDefecto;
}

}  // namespace

bool DenominadorEstable(std::vector<double> a) {
    // The step-down recursion (Schur-Cohn): a monic polynomial has every root
    // inside the unit circle when each of its reflection coefficients, the
    // last term of each step, is below 1 in magnitude.
    if (a.empty() || a[0] == 0.0) return false;
    const double a0 = a[0];
    for (double& x : a) x /= a0;
    while (a.size() > 1) {
        const size_t n = a.size() - 1;
        const double k = a[n];
        if (!(std::fabs(k) < 1.0)) return false;
        std::vector<double> b(n);
        for (size_t i = 0; i < n; ++i) b[i] = (a[i] - k * a[n - i]) / (1.0 - k * k);
        a = std::move(b);
    }
    return true;
}

FuncTran::FuncTran(int32_t numHoras) : FuncTran(numHoras, Defectos().MAX_DEN, Defectos().MAX_NUM) {}

FuncTran::FuncTran(int32_t numHoras, int32_t maxDen, int32_t maxNum, const std::string& nombre)
    : nombre_(nombre),
      capRazones_(std::max(maxDen, 1)),
      capDen_(std::max(maxDen, 1)),
      capNum_(std::max(maxNum, 1)),
      numHoras_(std::max(numHoras, 0)),
      horas_(0) {}

// The hourly arrays are set up on the first hourly call: a worker that only
// fits (a wall fits series of 10000 steps) never needs them.
void FuncTran::ReservarHorarias() {
    if (horarias_) return;
    const size_t n = static_cast<size_t>(numHoras_);
    for (auto* v : {&abs1_, &abs2_, &hc1_, &hc2_, &hr1_, &hr2_, &ambiente1_, &ambiente2_, &solAire1_, &solAire2_,
                    &q1_, &q2_, &T1_, &T2_})
        v->assign(n, 0.0f);
    horarias_ = true;
}

FuncTran::~FuncTran() = default;

std::string FuncTran::Contexto() const { return nombre_.empty() ? std::string() : " Elemento: " + nombre_; }

// ---------------------------------------------------------------------------
// Hourly conduction
// ---------------------------------------------------------------------------

void FuncTran::PonerCoeficientes(int32_t n, const float* X, const float* Y, const float* Z, const float* Q) {
    Global1::Comprobar(n >= 1, "Funci\xF3n de transferencia sin t\xE9rminos." + Contexto());
    n_ = n;
    const size_t m = static_cast<size_t>(n);
    for (auto* v : {&X_, &Y_, &Z_, &Q_, &histT1_, &histT2_, &histQ1_, &histQ2_}) v->assign(m, 0.0f);
    Copiar(X_, X, n);
    Copiar(Y_, Y, n);
    Copiar(Z_, Z, n);
    Copiar(Q_, Q, n);
}

void FuncTran::PonerModelo(const FiniteDifferences& modelo) {
    static const float cero = 0.0f, uno = 1.0f;
    PonerCoeficientes(1, &cero, &cero, &cero, &uno);
    modelo_ = std::make_unique<FiniteDifferences>(modelo, nombre_);
    modelo_->Reset(0.0f);
}

void FuncTran::ContinuarModelo(const FiniteDifferences& modelo) {
    static const float cero = 0.0f, uno = 1.0f;
    PonerCoeficientes(1, &cero, &cero, &cero, &uno);
    modelo_ = std::make_unique<FiniteDifferences>(modelo, nombre_);
}

void FuncTran::PonerAbsortanciasConstantes(float a1, float a2) {
    ReservarHorarias();
    std::fill(abs1_.begin(), abs1_.end(), a1);
    std::fill(abs2_.begin(), abs2_.end(), a2);
}

void FuncTran::PonerAbsortancias(const float* a1, const float* a2) {
    ReservarHorarias();
    Copiar(abs1_, a1, numHoras_);
    Copiar(abs2_, a2, numHoras_);
}

void FuncTran::PonerPeliculas(const float* hc1, const float* hr1, const float* hc2, const float* hr2) {
    ReservarHorarias();
    Copiar(hc1_, hc1, numHoras_);
    Copiar(hr1_, hr1, numHoras_);
    Copiar(hc2_, hc2, numHoras_);
    Copiar(hr2_, hr2, numHoras_);
    peliculas_ = true;
}

void FuncTran::PonerExcitaciones(int32_t n, const float* S1a, const float* S1b, const float* Ta1, const float* Tr1,
                                 const float* S2a, const float* S2b, const float* Ta2, const float* Tr2) {
    // The hourly arrays were sized by the constructor: a longer request would
    // run past them.
    Global1::Comprobar(n >= 0 && n <= numHoras_,
                       "N\xFAmero de horas de la excitaci\xF3n mayor que el de la funci\xF3n de transferencia." + Contexto());
    ReservarHorarias();
    horas_ = n;
    for (auto* v : {&q1_, &q2_, &T1_, &T2_}) std::fill(v->begin(), v->end(), 0.0f);
    // The environments are written below for the n hours asked for.
    for (auto* v : {&ambiente1_, &ambiente2_, &solAire1_, &solAire2_}) std::fill(v->begin() + n, v->end(), 0.0f);
    for (int32_t i = 0; i < n; ++i) {
        const size_t u = static_cast<size_t>(i);
        const float h1 = hc1_[u] + hr1_[u];
        const float h2 = hc2_[u] + hr2_[u];
        if (h1 > kPeliculaMinima) {
            ambiente1_[u] = (hc1_[u] * Ta1[i] + hr1_[u] * Tr1[i]) / h1;
            solAire1_[u] = ambiente1_[u] + abs1_[u] * (S1a[i] + S1b[i]) / h1;
        } else {
            ambiente1_[u] = Ta1[i];
            solAire1_[u] = ambiente1_[u];
        }
        if (h2 > kPeliculaMinima) {
            ambiente2_[u] = (hc2_[u] * Ta2[i] + hr2_[u] * Tr2[i]) / h2;
            solAire2_[u] = ambiente2_[u] + abs2_[u] * (S2a[i] + S2b[i]) / h2;
        } else {
            ambiente2_[u] = Ta2[i];
            solAire2_[u] = ambiente2_[u];
        }
    }
    excitaciones_ = true;
}

void FuncTran::Calcular(uint8_t periodica) {
    const int32_t previas = periodica ? arranque_anual::HorasPrevias(horas_) : 0;
    if (previas <= 0 || !excitaciones_ || n_ < 1) {
        CalcularFlujos(periodica != 0);
        return;
    }
    // The run's own hours go once before its hour 0 (ArranqueAnual.h): the
    // hourly arrays are lengthened by them for the calculation, which then
    // keeps only the run's hours.
    const int32_t horas = horas_;
    std::vector<std::vector<float>*> series = {&hc1_, &hc2_, &hr1_, &hr2_, &ambiente1_, &ambiente2_, &solAire1_,
                                               &solAire2_, &abs1_, &abs2_, &q1_, &q2_, &T1_, &T2_};
    for (std::vector<float>* v : series) {
        if (v->size() < static_cast<size_t>(horas)) continue;
        std::vector<float> larga = arranque_anual::ConHorasPrevias(v->data(), v->size(), horas, previas);
        v->swap(larga);
    }
    horas_ = previas + horas;
    inicioMedias_ = previas;
    CalcularFlujos(true);
    horas_ = horas;
    inicioMedias_ = 0;
    for (std::vector<float>* v : series)
        if (v->size() >= static_cast<size_t>(previas + horas)) v->erase(v->begin(), v->begin() + previas);
    // (an array shorter than the run was left as it was)
}

void FuncTran::CalcularDesdeReposoEnDoble() {
    if (!excitaciones_ || n_ < 1) return;
    if (modelo_) {
        CalcularFlujosModelo(false);
        return;
    }
    // The surface balance of CalcularFlujos, from rest: nothing before hour 0.
    const size_t horas = static_cast<size_t>(horas_);
    std::vector<double> t1(horas, 0.0), t2(horas, 0.0), f1(horas, 0.0), f2(horas, 0.0);
    const double X0 = X_[0], Y0 = Y_[0], Z0 = Z_[0];
    for (size_t u = 0; u < horas; ++u) {
        const float h1 = hc1_[u] + hr1_[u];
        const float h2 = hc2_[u] + hr2_[u];
        const double a11 = h1 - X0, a12 = -Y0, a22 = h2 - Z0;
        const double det = a11 * a22 - a12 * a12;
        if (det == 0.0 || !std::isfinite(det))
            Global1::Comprobar(false, "Balance superficial singular en la funci\xF3n de transferencia, hora " +
                                          std::to_string(u) + "." + Contexto());
        double H1 = 0.0, H2 = 0.0;
        const size_t terminos = std::min(static_cast<size_t>(n_) - 1, u);
        for (size_t k = 1; k <= terminos; ++k) {
            const size_t v = u - k;
            H1 += -double(X_[k]) * t1[v] + double(Y_[k]) * t2[v] - double(Q_[k]) * f1[v];
            H2 += double(Y_[k]) * t1[v] - double(Z_[k]) * t2[v] - double(Q_[k]) * f2[v];
        }
        const double b1 = double(h1) * solAire1_[u] + H1;
        const double b2 = double(h2) * solAire2_[u] + H2;
        t1[u] = (a22 * b1 - a12 * b2) / det;
        t2[u] = (a11 * b2 - a12 * b1) / det;
        f1[u] = X0 * t1[u] + Y0 * t2[u] + H1;
        f2[u] = Y0 * t1[u] + Z0 * t2[u] + H2;
    }
    for (size_t u = 0; u < horas; ++u) {
        T1_[u] = static_cast<float>(t1[u]);
        T2_[u] = static_cast<float>(t2[u]);
        q1_[u] = static_cast<float>(f1[u]);
        q2_[u] = static_cast<float>(f2[u]);
    }
}

// History entry k (k hours before hour 0) from the results of the day just
// computed: hour 23 - ((k - 1) mod 24). Hours beyond the run (a run shorter
// than a day) count as zero.
void FuncTran::LlenarHistorias() {
    for (int32_t k = 1; k < n_; ++k) {
        const int32_t h = (kHorasDia - 1) - ((k - 1) % kHorasDia);
        const size_t u = static_cast<size_t>(k);
        if (h < horas_) {
            const size_t v = static_cast<size_t>(h);
            histT1_[u] = T1_[v];
            histT2_[u] = T2_[v];
            histQ1_[u] = q1_[v];
            histQ2_[u] = q2_[v];
        } else {
            histT1_[u] = histT2_[u] = histQ1_[u] = histQ2_[u] = 0.0f;
        }
    }
}

void FuncTran::CalcularFlujos(bool periodica) {
    if (!excitaciones_ || n_ < 1) return;
    if (modelo_) {
        CalcularFlujosModelo(periodica);
        return;
    }
    if (periodica) LlenarHistorias();
    const float X0 = X_[0], Y0 = Y_[0], Z0 = Z_[0];
    // Films and sol-air temperatures the same to the last bit from hour
    // `constante` on (a steady excitation) drive the faces to values that
    // then repeat: once an hour has the very inputs of the hour before, the
    // rest of the run is that hour again.
    int32_t constante = horas_;
    if (horas_ > 0) {
        const size_t u = static_cast<size_t>(horas_ - 1);
        auto igual = [&](size_t v) {
            return MismosBits(hc1_[v], hc1_[u]) && MismosBits(hr1_[v], hr1_[u]) && MismosBits(hc2_[v], hc2_[u]) &&
                   MismosBits(hr2_[v], hr2_[u]) && MismosBits(solAire1_[v], solAire1_[u]) &&
                   MismosBits(solAire2_[v], solAire2_[u]);
        };
        constante = horas_ - 1;
        while (constante > 0 && igual(static_cast<size_t>(constante - 1))) --constante;
    }
    int32_t iguales = 0;  // hours whose results equal the hour before's, in a row
    for (int32_t i = 0; i < horas_;) {
        const size_t u = static_cast<size_t>(i);
        const float h1 = hc1_[u] + hr1_[u];
        const float h2 = hc2_[u] + hr2_[u];

        // Surface balance of both faces: (h1 - X0) T1 - Y0 T2 = h1 sa1 + H1,
        // -Y0 T1 + (h2 - Z0) T2 = h2 sa2 + H2.
        const float a11 = h1 - X0, a12 = -Y0, a22 = h2 - Z0;
        const float det = a11 * a22 - a12 * a12;
        // A wall without films on either face (or a pure resistance between
        // two film-less faces) leaves its surface temperatures undetermined.
        if (det == 0.0f || !std::isfinite(det))
            Global1::Comprobar(false, "Balance superficial singular en la funci\xF3n de transferencia, hora " +
                                          std::to_string(i) + "." + Contexto());
        inversa_[0] = a22 / det;
        inversa_[1] = -a12 / det;
        inversa_[2] = -a12 / det;
        inversa_[3] = a11 / det;

        double H1 = 0.0, H2 = 0.0;
        if (i >= n_) {
            // Every term within the run: the sums below without the history.
            for (int32_t k = 1; k < n_; ++k) {
                const size_t v = static_cast<size_t>(i - k), w = static_cast<size_t>(k);
                const float t1 = T1_[v], t2 = T2_[v], f1 = q1_[v], f2 = q2_[v];
                H1 += -double(X_[w]) * t1 + double(Y_[w]) * t2 - double(Q_[w]) * f1;
                H2 += double(Y_[w]) * t1 - double(Z_[w]) * t2 - double(Q_[w]) * f2;
            }
        } else {
            for (int32_t k = 1; k < n_; ++k) {
                float t1, t2, f1, f2;
                if (k <= i) {
                    const size_t v = static_cast<size_t>(i - k);
                    t1 = T1_[v];
                    t2 = T2_[v];
                    f1 = q1_[v];
                    f2 = q2_[v];
                } else {
                    const size_t v = static_cast<size_t>(k - i);
                    t1 = histT1_[v];
                    t2 = histT2_[v];
                    f1 = histQ1_[v];
                    f2 = histQ2_[v];
                }
                const size_t w = static_cast<size_t>(k);
                H1 += -double(X_[w]) * t1 + double(Y_[w]) * t2 - double(Q_[w]) * f1;
                H2 += double(Y_[w]) * t1 - double(Z_[w]) * t2 - double(Q_[w]) * f2;
            }
        }
        independientes_[0] = static_cast<float>(h1 * solAire1_[u] + H1);
        independientes_[1] = static_cast<float>(h2 * solAire2_[u] + H2);
        const float t1 = inversa_[0] * independientes_[0] + inversa_[1] * independientes_[1];
        const float t2 = inversa_[2] * independientes_[0] + inversa_[3] * independientes_[1];
        T1_[u] = t1;
        T2_[u] = t2;
        q1_[u] = static_cast<float>(double(X0) * t1 + double(Y0) * t2 + H1);
        q2_[u] = static_cast<float>(double(Y0) * t1 + double(Z0) * t2 + H2);
        if (i >= n_ && i > 0) {
            iguales = MismosBits(T1_[u], T1_[u - 1]) && MismosBits(T2_[u], T2_[u - 1]) &&
                              MismosBits(q1_[u], q1_[u - 1]) && MismosBits(q2_[u], q2_[u - 1])
                          ? iguales + 1
                          : 0;
            if (i - n_ >= constante && iguales >= n_) {
                for (auto* v : {&T1_, &T2_, &q1_, &q2_})
                    std::fill(v->begin() + static_cast<std::ptrdiff_t>(u) + 1, v->begin() + horas_, (*v)[u]);
                return;
            }
        } else {
            iguales = 0;
        }
        ++i;
    }
}

void FuncTran::CarasEstacionarias(double h1, double e1, double u, double h2, double e2, float& t1, float& t2) {
    const bool pelicula1 = h1 > 0.0, pelicula2 = h2 > 0.0;
    if (!pelicula1 || !pelicula2 || !(u > 0.0)) {
        // No steady flow: both faces at the environment that reaches them.
        const double t = pelicula1 && !pelicula2 ? e1 : !pelicula1 && pelicula2 ? e2 : 0.5 * (e1 + e2);
        t1 = t2 = static_cast<float>(t);
        return;
    }
    const double q = (e1 - e2) / (1.0 / h1 + 1.0 / u + 1.0 / h2);
    t1 = static_cast<float>(e1 - q / h1);
    t2 = static_cast<float>(e2 + q / h2);
}

// The same hour by hour with the modal model: its coefficients and history
// terms of the step in place of the series', then one step of its nodes. A
// periodic run starts the nodes at the steady state of the run's mean
// conditions, as every method starts a slow model: each face's mean film and
// its sol-air temperature weighted by it.
void FuncTran::CalcularFlujosModelo(bool periodica) {
    FiniteDifferences& m = *modelo_;
    if (periodica && horas_ > 0) {
        double g1 = 0.0, s1 = 0.0, g2 = 0.0, s2 = 0.0;
        for (int32_t h = inicioMedias_; h < horas_; ++h) {
            const size_t u = static_cast<size_t>(h);
            const double h1 = double(hc1_[u]) + hr1_[u], h2 = double(hc2_[u]) + hr2_[u];
            g1 += h1;
            s1 += h1 * solAire1_[u];
            g2 += h2;
            s2 += h2 * solAire2_[u];
        }
        float t1 = 0.0f, t2 = 0.0f;
        const int32_t n = horas_ - inicioMedias_;
        CarasEstacionarias(g1 / n, g1 > 0.0 ? s1 / g1 : 0.0, m.SteadyConductance(), g2 / n,
                           g2 > 0.0 ? s2 / g2 : 0.0, t1, t2);
        m.SteadyState(t1, t2);
    }
    for (int32_t i = 0; i < horas_;) {
        const size_t u = static_cast<size_t>(i);
        const float h1 = hc1_[u] + hr1_[u];
        const float h2 = hc2_[u] + hr2_[u];
        float X0 = 0.0f, Y0 = 0.0f, Z0 = 0.0f, historia1 = 0.0f, historia2 = 0.0f;
        servicios_muro::TerminosModelo(m, servicios_muro::FormaTerminos::Zona, &X0, &Y0, &Z0, &historia1, &historia2);
        const float a11 = h1 - X0, a12 = -Y0, a22 = h2 - Z0;
        const float det = a11 * a22 - a12 * a12;
        if (det == 0.0f || !std::isfinite(det))
            Global1::Comprobar(false, "Balance superficial singular en la funci\xF3n de transferencia, hora " +
                                          std::to_string(i) + "." + Contexto());
        const double H1 = historia1, H2 = historia2;
        const float b1 = static_cast<float>(h1 * solAire1_[u] + H1);
        const float b2 = static_cast<float>(h2 * solAire2_[u] + H2);
        const float t1 = (a22 / det) * b1 + (-a12 / det) * b2;
        const float t2 = (-a12 / det) * b1 + (a11 / det) * b2;
        T1_[u] = t1;
        T2_[u] = t2;
        q1_[u] = static_cast<float>(double(X0) * t1 + double(Y0) * t2 + H1);
        q2_[u] = static_cast<float>(double(Y0) * t1 + double(Z0) * t2 + H2);
        m.Step(t1, t2);
        ++i;
    }
}

void FuncTran::ResultadoCara1(float* salida) const { std::copy(q1_.begin(), q1_.begin() + horas_, salida); }
void FuncTran::ResultadoCara2(float* salida) const { std::copy(q2_.begin(), q2_.begin() + horas_, salida); }
void FuncTran::Resultado3(float* salida) const { std::copy(T1_.begin(), T1_.begin() + horas_, salida); }
void FuncTran::Resultado4(float* salida) const { std::copy(T2_.begin(), T2_.begin() + horas_, salida); }

// ---------------------------------------------------------------------------
// Fitting
// ---------------------------------------------------------------------------

// Fresh fit arrays: ratios and denominator of their capacities, numerator of
// its capacity and, for the ratio search, the working copy of the series. A
// fit starts with no ratios.
void FuncTran::ReservarAjuste(int32_t longitud, bool conCopia) {
    longitudSerie_ = std::max(longitud, 0);
    razones_.assign(static_cast<size_t>(capRazones_), 0.0f);
    den_.resize(static_cast<size_t>(capDen_), 0.0);
    num_.assign(static_cast<size_t>(capNum_), 0.0);
    copia_.assign(conCopia ? static_cast<size_t>(longitudSerie_) : 0u, 0.0f);
    numRazones_ = 0;
    numNum_ = 0;
}

void FuncTran::DenominadorUnidad() {
    std::fill(den_.begin(), den_.end(), 0.0);
    den_[0] = 1.0;
    numDen_ = 1;
}

void FuncTran::NumeradorNulo(int32_t nMin) {
    numNum_ = std::clamp(nMin, 0, capNum_);
    std::fill(num_.begin(), num_.end(), 0.0);
}

// Common ratios of the series' geometric tails. Each pass looks, among the
// positive ratios s[k]/s[k-1] of consecutive terms, for the place where the
// ratio changes least (relative to the ratio before it), takes that ratio
// and deflates the series by (1 - r z^-1).
void FuncTran::BuscarRazones() {
    std::vector<float>& s = copia_;
    const int32_t mp = std::min(longitudSerie_, 100);
    int32_t kMejor = 0;
    float rMejor = 0.0f;
    bool aceptada = true;
    for (int32_t j = 0; j < capRazones_ && aceptada; ++j) {
        float mejor = 1e10f;
        float previa = 1.0f;
        int32_t ultimoValido = 0;
        for (int32_t k = 1; k < mp; ++k) {
            const float anterior = s[static_cast<size_t>(k - 1)];
            if (anterior == 0.0f) continue;
            const float r = s[static_cast<size_t>(k)] / anterior;
            if (!(r > 0.0f)) continue;
            const float cambio = std::fabs(r - previa) / previa;
            if (cambio < mejor && cambio > 0.0f && k - 1 == ultimoValido) {
                kMejor = k;
                rMejor = r;
                mejor = cambio;
            }
            previa = r;
            ultimoValido = k;
        }
        aceptada = kMejor > 1 && rMejor <= 1.0f;
        // A later ratio must belong to a faster mode than the one before: a
        // pass that finds nothing new (and would only offer the ratio it
        // carries from the pass before) ends the search rather than repeat
        // a pole that the series does not have.
        if (j > 0) aceptada = aceptada && rMejor < razones_[static_cast<size_t>(j - 1)] && kMejor < mp - 1;
        if (!aceptada) break;
        razones_[static_cast<size_t>(j)] = rMejor;
        ++numRazones_;
        if (j == 0 && valorPermanente_ == 0.0f && rMejor < 1.0f) {
            // The series summed with its geometric tail.
            float suma = 0.0f;
            for (int32_t k = 0; k < kMejor; ++k) suma += s[static_cast<size_t>(k)];
            valorPermanente_ = std::fabs(suma + s[static_cast<size_t>(kMejor)] / (1.0f - rMejor));
        }
        // Deflation by (1 - r z^-1) over the whole series, so that the mode
        // just found is gone from its tail too and the next pass sees the
        // next one.
        for (int32_t k = longitudSerie_ - 1; k >= 1; --k)
            s[static_cast<size_t>(k)] -= rMejor * s[static_cast<size_t>(k - 1)];
    }
}

// Denominator a = prod (1 - r_j z^-1) over the first longitud - 1 ratios:
// a[i] = (-1)^i times the sum of the products of every i distinct ratios.
// Built by multiplying out the factors in double precision, which gives
// those sums directly for any number of ratios.
void FuncTran::DenominadorDeRazones(int32_t longitud) {
    int32_t n = longitud > 0 ? longitud : numRazones_ + 1;
    n = std::min(n, numRazones_ + 1);
    n = std::min(n, capDen_);
    n = std::max(n, 1);
    numRazones_ = n - 1;
    std::fill(den_.begin(), den_.end(), 0.0);
    den_[0] = 1.0;
    for (int32_t j = 0; j < numRazones_; ++j) {
        const double r = razones_[static_cast<size_t>(j)];
        for (int32_t i = j + 1; i >= 1; --i)
            den_[static_cast<size_t>(i)] -= r * den_[static_cast<size_t>(i - 1)];
    }
    numDen_ = n;
}

void FuncTran::PonerDenominador(int32_t nDen, const float* a) {
    const int32_t n = std::min(nDen, capDen_);
    if (n < 1) {
        // No denominator given: the numerator alone.
        DenominadorUnidad();
        numRazones_ = 0;
        return;
    }
    numRazones_ = n - 1;
    for (int32_t i = 0; i < n; ++i) den_[static_cast<size_t>(i)] = a[i];
    numDen_ = n;
}

// b[i] = sum_k a[k] s[i-k]: the numerator that reproduces the first terms of
// the caller's series exactly.
void FuncTran::NumeradorPorConvolucion(int32_t longitud, const float* s) {
    int32_t n = longitud > 0 ? longitud : longitudSerie_;
    n = std::min(n, capNum_);
    for (int32_t i = 0; i < n; ++i) {
        double b = 0.0;
        const int32_t kMax = std::min(i, numDen_ - 1);
        for (int32_t k = 0; k <= kMax; ++k)
            if (i - k < longitudSerie_) b += den_[static_cast<size_t>(k)] * double(s[i - k]);
        num_[static_cast<size_t>(i)] = b;
    }
    numNum_ = std::max(n, 0);
}

bool FuncTran::EscalarCola(int32_t desde, int32_t ultimo, double d) {
    std::vector<double>& b = num_;
    double sumaCola = 0.0;
    bool ceros = true;
    for (int32_t k = desde; k <= ultimo; ++k) {
        sumaCola += b[static_cast<size_t>(k)];
        if (b[static_cast<size_t>(k)] != 0.0) ceros = false;
    }
    if (ceros) {
        // Nothing to scale: the fall-back numerator.
        b[0] = 1.0;
        return false;
    }
    if (sumaCola == 0.0) return false;
    for (int32_t k = desde; k <= ultimo; ++k) b[static_cast<size_t>(k)] += b[static_cast<size_t>(k)] * d / sumaCola;
    return true;
}

bool FuncTran::QuitarColaCreciente(int32_t m, int32_t& ultimo) {
    std::vector<double>& b = num_;
    if (m < ultimo && b[static_cast<size_t>(ultimo)] * b[static_cast<size_t>(ultimo - 1)] > 0.0 &&
        std::fabs(b[static_cast<size_t>(ultimo)]) > std::fabs(b[static_cast<size_t>(ultimo - 1)])) {
        b[static_cast<size_t>(ultimo)] = 0.0;
        --ultimo;
        return true;
    }
    return false;
}

// Sum rule of a numerator with its own ratios (zone weighting factors): the
// numerator is trimmed at the first sign change after nMin terms and its
// terms from index 2 on are scaled until sum b = S * sum a within 0.1 %.
void FuncTran::AjustarSumaNumerador(int32_t nMin) {
    std::vector<double>& b = num_;
    float sumaA = 0.0f;
    for (int32_t i = 0; i < numDen_; ++i) sumaA += static_cast<float>(den_[static_cast<size_t>(i)]);
    const float objetivo = valorPermanente_ * sumaA;
    const int32_t m = std::max(1, std::min(nMin, numNum_));
    int32_t ultimo = numNum_ - 1;
    auto cortar = [&](int32_t k) {
        for (int32_t i = k; i <= ultimo; ++i) b[static_cast<size_t>(i)] = 0.0;
        ultimo = k - 1;
    };
    int32_t correcciones = 0;
    bool otraPasada = true;
    while (otraPasada) {
        otraPasada = false;
        for (int32_t k = m; k <= ultimo; ++k)
            if (b[static_cast<size_t>(k)] * b[static_cast<size_t>(k - 1)] < 0.0) {
                cortar(k);
                break;
            }
        float suma = 0.0f;
        for (int32_t i = 0; i <= ultimo; ++i) suma += static_cast<float>(b[static_cast<size_t>(i)]);
        const float d = objetivo - suma;
        if (!(objetivo == 0.0f || std::fabs(d / objetivo) < 0.001f || correcciones >= 100)) {
            ++correcciones;
            if (EscalarCola(2, ultimo, d)) otraPasada = true;
        }
        if (QuitarColaCreciente(m, ultimo)) otraPasada = false;
    }
    numNum_ = ultimo + 1;
}

// Sum rule of a wall's series with the ratios of its modal model: terms
// below 1e-5 and terms after the sign pattern ends are cut, then the
// trailing run of like-signed terms is scaled until sum b = S * sum a within
// 1e-5.
void FuncTran::AjustarSumaNumeradorConRazones(int32_t nMin, bool alternante) {
    std::vector<double>& b = num_;
    double sumaA = 0.0;
    for (int32_t i = 0; i < numDen_; ++i) sumaA += den_[static_cast<size_t>(i)];
    const double objetivo = double(valorPermanente_) * sumaA;
    const int32_t na = numDen_;
    int32_t m = nMin;
    if (nMin < na + 1) m = alternante ? na + 1 : na;
    m = std::max(1, std::min(m, numNum_));
    alternante_ = alternante ? 1 : 0;
    if (alternante)
        for (int32_t i = 0; i < numNum_; ++i) b[static_cast<size_t>(i)] = -b[static_cast<size_t>(i)];
    int32_t ultimo = numNum_ - 1;
    auto cortar = [&](int32_t k) {
        for (int32_t i = k; i <= ultimo; ++i) b[static_cast<size_t>(i)] = 0.0;
        ultimo = k - 1;
    };
    int32_t correcciones = 0;
    bool convergido = false;
    bool otraPasada = true;
    while (otraPasada) {
        otraPasada = false;
        for (int32_t k = m; k <= ultimo; ++k)
            if (std::fabs(b[static_cast<size_t>(k)]) < 1e-5) {
                cortar(k);
                break;
            }
        if (alternante) {
            int32_t contador = m;
            for (int32_t k = m; k <= ultimo; ++k) {
                const double p = b[static_cast<size_t>(k)] * b[static_cast<size_t>(k - 1)];
                if (p < 0.0) {
                    ++contador;
                    if (contador > na) {
                        cortar(k);
                        break;
                    }
                } else if (p > 0.0 && contador < na) {
                    cortar(k);
                    break;
                }
            }
        } else {
            for (int32_t k = m; k <= ultimo; ++k)
                if (b[static_cast<size_t>(k)] * b[static_cast<size_t>(k - 1)] < 0.0) {
                    cortar(k);
                    break;
                }
        }
        double suma = 0.0;
        for (int32_t i = 0; i <= ultimo; ++i) suma += b[static_cast<size_t>(i)];
        const double d = objetivo - suma;
        if (std::fabs(objetivo) < 1e-20 || std::fabs(d / objetivo) < 1e-5) {
            convergido = std::fabs(objetivo) >= 1e-20;
        } else if (correcciones < 1000 && ultimo >= 0) {
            ++correcciones;
            int32_t k0 = ultimo;
            while (k0 > na && b[static_cast<size_t>(k0)] * b[static_cast<size_t>(k0 - 1)] >= 0.0) --k0;
            if (EscalarCola(k0, ultimo, d)) otraPasada = true;
        }
        if (QuitarColaCreciente(m, ultimo)) {
            otraPasada = false;
            convergido = false;
        }
    }
    if (convergido) AjustarSumaPrecisionSimple(na, ultimo);
    if (alternante) b[0] = -b[0];
    numNum_ = ultimo + 1;
}

// The engine keeps the series in single precision. Rounding a heavy wall's
// large first terms to float would move the sum of the numerator by a few
// parts in 1e5 of a steady value that is small beside them, so the sum rule
// is applied once more to the rounded values: the residual goes into the
// same trailing run of terms, which are small enough to hold it exactly.
void FuncTran::AjustarSumaPrecisionSimple(int32_t na, int32_t ultimo) {
    std::vector<double>& b = num_;
    if (ultimo < 0) return;
    double sumaA = 0.0;
    for (int32_t i = 0; i < numDen_; ++i) sumaA += double(static_cast<float>(den_[static_cast<size_t>(i)]));
    const double objetivo = double(valorPermanente_) * sumaA;
    for (int32_t pasada = 0; pasada < 4; ++pasada) {
        double suma = 0.0;
        for (int32_t i = 0; i <= ultimo; ++i) {
            b[static_cast<size_t>(i)] = double(static_cast<float>(b[static_cast<size_t>(i)]));
            suma += b[static_cast<size_t>(i)];
        }
        const double d = objetivo - suma;
        if (objetivo == 0.0 || std::fabs(d / objetivo) < 1e-7) return;
        int32_t k0 = ultimo;
        while (k0 > na && b[static_cast<size_t>(k0)] * b[static_cast<size_t>(k0 - 1)] >= 0.0) --k0;
        double sumaCola = 0.0;
        for (int32_t k = k0; k <= ultimo; ++k) sumaCola += b[static_cast<size_t>(k)];
        if (sumaCola == 0.0) return;
        for (int32_t k = k0; k <= ultimo; ++k) b[static_cast<size_t>(k)] += b[static_cast<size_t>(k)] * d / sumaCola;
    }
    for (int32_t i = 0; i <= ultimo; ++i) b[static_cast<size_t>(i)] = double(static_cast<float>(b[static_cast<size_t>(i)]));
}

void FuncTran::AjustarFuncion(int32_t nDen, int32_t nMin, int32_t nNum, int32_t len, const float* s, float S0) {
    ReservarAjuste(len, true);
    float suma = 0.0f;
    bool nula = true;
    for (int32_t i = 0; i < longitudSerie_; ++i) {
        copia_[static_cast<size_t>(i)] = s[i];
        suma += s[i];
        if (s[i] != 0.0f) nula = false;
    }
    valorPermanente_ = suma;
    if (nula) {
        DenominadorUnidad();
        NumeradorNulo(nMin);
        return;
    }
    BuscarRazones();
    DenominadorDeRazones(nDen);
    NumeradorPorConvolucion(nNum, s);
    if (S0 > 0.0f) valorPermanente_ = S0;
    AjustarSumaNumerador(nMin);
}

void FuncTran::AjustarConRazones(int32_t nMin, int32_t len, const float* s, int32_t nr, const float* r, float S0,
                                 uint8_t alternante) {
    const int32_t nRazones = std::max(nr, 0);
    capRazones_ = std::max(nRazones, 1);
    capDen_ = nRazones + 1;
    capNum_ = std::max(len, 1);
    ReservarAjuste(len, false);
    bool nula = true;
    for (int32_t i = 0; i < longitudSerie_ && nula; ++i)
        if (s[i] != 0.0f) nula = false;
    if (nula) {
        DenominadorUnidad();
        NumeradorNulo(nMin);
        return;
    }
    for (int32_t j = 0; j < nRazones; ++j) razones_[static_cast<size_t>(j)] = r[j];
    numRazones_ = nRazones;
    DenominadorDeRazones(nRazones + 1);
    // Negligible denominator terms are dropped (the later ones move down),
    // unless the shorter denominator is no longer stable. The ratios of a
    // wall's slow modes lie close to 1, and their product's sum, Q(1), is
    // then itself of the order of the terms dropped: a roof under half a
    // metre of the library's insulation got a denominator with a root
    // outside the unit circle, whose response grows without end and ended
    // the run on a load that is no number. The full denominator, whose roots
    // are the ratios, always decays.
    const std::vector<double> completo(den_.begin(), den_.begin() + numDen_);
    const int32_t numCompleto = numDen_;
    for (int32_t i = 1; i < numDen_;) {
        if (std::fabs(den_[static_cast<size_t>(i)]) < 0.001) {
            for (int32_t k = i; k + 1 < numDen_; ++k) den_[static_cast<size_t>(k)] = den_[static_cast<size_t>(k + 1)];
            --numDen_;
            den_[static_cast<size_t>(numDen_)] = 0.0;
        } else {
            ++i;
        }
    }
    if (!DenominadorEstable(std::vector<double>(den_.begin(), den_.begin() + numDen_))) {
        std::copy(completo.begin(), completo.end(), den_.begin());
        numDen_ = numCompleto;
    }
    NumeradorPorConvolucion(len, s);
    if (S0 > 0.0f) valorPermanente_ = S0;
    AjustarSumaNumeradorConRazones(nMin, alternante != 0);
}

void FuncTran::AjustarNumerador(int32_t nMin, int32_t nNum, int32_t nDen, const float* a, int32_t len,
                                const float* s, float S0) {
    ReservarAjuste(len, false);
    float suma = 0.0f;
    bool nula = true;
    for (int32_t i = 0; i < longitudSerie_; ++i) {
        suma += s[i];
        if (s[i] != 0.0f) nula = false;
    }
    valorPermanente_ = suma;
    if (nula) {
        NumeradorNulo(nMin);
        return;
    }
    PonerDenominador(nDen, a);
    NumeradorPorConvolucion(nNum, s);
    valorPermanente_ = S0 > 0.0f ? S0 : std::fabs(suma);
    AjustarSumaNumerador(nMin);
}

namespace {

// The impulse response of 1/b dies away: over `pasos` steps its last
// values stay well below its largest (b[0] not zero).
bool InversaAmortiguada(const std::vector<double>& b, int32_t pasos) {
    if (b.empty() || b[0] == 0.0) return false;
    std::vector<double> y(static_cast<size_t>(pasos), 0.0);
    double mayor = 0.0, final = 0.0;
    for (int32_t t = 0; t < pasos; ++t) {
        double v = t == 0 ? 1.0 : 0.0;
        for (size_t k = 1; k < b.size() && k <= static_cast<size_t>(t); ++k) v -= b[k] * y[static_cast<size_t>(t) - k];
        v /= b[0];
        y[static_cast<size_t>(t)] = v;
        mayor = std::max(mayor, std::fabs(v));
        if (t >= pasos - 24) final = std::max(final, std::fabs(v));
    }
    return std::isfinite(mayor) && final < 0.5 * mayor;
}

// What a zone's response holds after its last exact term: the steady value
// less the series' sum, when it is more than rounding and has the sign of
// the series' end (a tail still to come).
bool HayCola(int32_t len, const float* s, double S, double& resto) {
    double suma = 0.0;
    for (int32_t k = 0; k < len; ++k) suma += s[k];
    resto = S - suma;
    const double fin = len > 0 ? s[len - 1] : 0.0;
    return std::fabs(resto) > 1e-4 * std::fabs(S) && fin != 0.0 && resto / fin > 0.0;
}

}  // namespace

bool SumaDenominadorResuelta(const std::vector<double>& razones) {
    std::vector<double> a(razones.size() + 1, 0.0);
    a[0] = 1.0;
    for (size_t j = 0; j < razones.size(); ++j)
        for (size_t i = j + 1; i >= 1; --i) a[i] -= razones[j] * a[i - 1];
    double suma = 0.0, absoluta = 0.0;
    for (double v : a) {
        const double f = static_cast<float>(v);
        suma += f;
        absoluta += std::fabs(f);
    }
    // Rounding each term moves the sum by up to half a unit in the last
    // place of the terms' magnitudes; it must stay within 1 % of the sum.
    const double redondeo = 0.5 * static_cast<double>(std::numeric_limits<float>::epsilon()) * absoluta;
    return suma > 0.0 && redondeo <= 0.01 * suma;
}

void FuncTran::AjustarRespuesta(int32_t nNum, int32_t len, const float* s, double S) {
    ReservarAjuste(len, false);
    DenominadorUnidad();
    bool nula = true;
    for (int32_t i = 0; i < longitudSerie_ && nula; ++i)
        if (s[i] != 0.0f) nula = false;
    const int32_t n = std::min({nNum, capNum_, longitudSerie_});
    if (nula || n < 1) {
        NumeradorNulo(std::max(n, 1));
        return;
    }
    // The decay of the series from the numerator's last term to its end,
    // and the mode that would carry what is left after the end.
    const int32_t ultimo = longitudSerie_ - 1;
    const double a = s[n - 1], z = s[ultimo];
    double rapida = 0.0, lenta = 0.0, resto = 0.0;
    if (ultimo > n - 1 && a != 0.0 && z / a > 0.0 && std::fabs(z) < std::fabs(a))
        rapida = std::pow(z / a, 1.0 / static_cast<double>(ultimo - n + 1));
    if (HayCola(longitudSerie_, s, S, resto)) lenta = resto / (resto + z);
    // One mode whose geometric tail after the numerator's last term holds
    // all that the steady value leaves; none when that is no more than
    // rounding (a response over within the numerator's terms), which would
    // only add a slow start to the run.
    auto unModo = [&](std::vector<double>& r) {
        double cola = S;
        for (int32_t k = 0; k < n; ++k) cola -= s[k];
        if (a != 0.0 && cola / a > 0.0 && std::fabs(cola) > 1e-4 * std::fabs(S)) r.push_back(cola / (cola + a));
    };
    std::vector<double> razones;
    if (lenta > rapida + 1e-4 && lenta < 1.0) {
        razones.push_back(lenta);
        if (rapida > 0.0 && capDen_ >= 3) razones.push_back(rapida);
    } else {
        unModo(razones);
    }
    // A slow mode so close to 1 that the denominator's terms, kept in single
    // precision, cancel in their sum leaves the steady value of every set
    // fitted on it to rounding (a series over long before its end, whose
    // steady value exceeds its sum by a few parts in 1e4, puts its slow mode
    // within 1e-7 of 1). Then the one mode carries the tail, and with none
    // that single precision resolves the last numerator term alone does:
    // the steady value stays exact either way.
    if (!SumaDenominadorResuelta(razones)) {
        razones.clear();
        unModo(razones);
        if (!SumaDenominadorResuelta(razones)) razones.clear();
    }
    if (capDen_ < 2) razones.clear();
    numRazones_ = static_cast<int32_t>(razones.size());
    for (size_t j = 0; j < razones.size(); ++j) {
        razones_[j] = static_cast<float>(razones[j]);
        for (size_t i = j + 1; i >= 1; --i) den_[i] -= razones[j] * den_[i - 1];
    }
    numDen_ = numRazones_ + 1;
    NumeradorRespuesta(n, longitudSerie_, s, S, false);
}

void FuncTran::AjustarNumeradorRespuesta(int32_t nNum, int32_t nDen, const float* a, int32_t len, const float* s,
                                         double S, bool invertible) {
    ReservarAjuste(len, false);
    PonerDenominador(nDen, a);
    const int32_t n = std::min({nNum, capNum_, longitudSerie_});
    if (n < 1) {
        NumeradorNulo(1);
        return;
    }
    NumeradorRespuesta(n, longitudSerie_, s, S, invertible);
}

// b = a * s over the n numerator terms, so that the first n terms come out
// exact. With two modes the last two terms take up the tail: the response
// sums as the series does over its own terms and to S in all; with fewer,
// the last term meets S alone. The coefficients are then rounded to single
// precision, as the zone keeps them, and the last term keeps the sum rule
// for the rounded values: near a unit mode the rounding of the denominator
// alone would move the steady value by a visible amount.
void FuncTran::NumeradorRespuesta(int32_t n, int32_t len, const float* s, double S, bool invertible) {
    std::vector<double>& b = num_;
    std::fill(b.begin(), b.end(), 0.0);
    for (int32_t i = 0; i < n; ++i) {
        double v = 0.0;
        for (int32_t k = 0; k <= std::min(i, numDen_ - 1); ++k) v += den_[static_cast<size_t>(k)] * s[i - k];
        b[static_cast<size_t>(i)] = v;
    }
    numNum_ = n;
    double sumaA = 0.0;
    for (int32_t i = 0; i < numDen_; ++i) sumaA += den_[static_cast<size_t>(i)];
    auto sumaB = [&] {
        double t = 0.0;
        for (int32_t i = 0; i < n; ++i) t += b[static_cast<size_t>(i)];
        return t;
    };
    double resto = 0.0;
    bool hecho = false;
    if (numDen_ >= 3 && n >= 2 && HayCola(len, s, S, resto)) {
        // Impulse response of 1/a, and the response of b, over the series.
        std::vector<double> h(static_cast<size_t>(len), 0.0), y(static_cast<size_t>(len), 0.0);
        for (int32_t t = 0; t < len; ++t) {
            double vh = t == 0 ? 1.0 : 0.0, vy = t < n ? b[static_cast<size_t>(t)] : 0.0;
            for (int32_t k = 1; k < numDen_ && k <= t; ++k) {
                vh -= den_[static_cast<size_t>(k)] * h[static_cast<size_t>(t - k)];
                vy -= den_[static_cast<size_t>(k)] * y[static_cast<size_t>(t - k)];
            }
            h[static_cast<size_t>(t)] = vh;
            y[static_cast<size_t>(t)] = vy;
        }
        auto hasta = [&](int32_t desde) {
            double t = 0.0;
            for (int32_t k = 0; k + desde < len; ++k) t += h[static_cast<size_t>(k)];
            return t;
        };
        double serie = 0.0, respuesta = 0.0;
        for (int32_t k = 0; k < len; ++k) {
            serie += s[k];
            respuesta += y[static_cast<size_t>(k)];
        }
        const double g1 = hasta(n - 2), g2 = hasta(n - 1), inf = 1.0 / sumaA;
        const double det = (g1 - g2) * inf;
        const double r1 = serie - respuesta, r2 = S - sumaB() * inf;
        if (std::fabs(det) > 1e-12 * std::fabs(g1 * inf)) {
            const double d1 = (r1 * inf - g2 * r2) / det, d2 = (g1 * r2 - inf * r1) / det;
            // The two modes may meet both sums only with amplitudes of
            // opposite sign whose tail crosses zero; such a tail is no
            // response of the zone, and the steady value alone is met then.
            std::vector<double> prueba(b.begin(), b.begin() + n);
            prueba[static_cast<size_t>(n - 2)] += d1;
            prueba[static_cast<size_t>(n - 1)] += d2;
            const double signo = s[len - 1];
            std::vector<double> cola(static_cast<size_t>(numDen_), 0.0);
            bool valida = true;
            for (int32_t t = 0, fin = n + 20 * len; t < fin && valida; ++t) {
                double v = t < n ? prueba[static_cast<size_t>(t)] : 0.0;
                for (int32_t k = 1; k < numDen_; ++k) v -= den_[static_cast<size_t>(k)] * cola[static_cast<size_t>(k - 1)];
                for (int32_t k = numDen_ - 1; k > 0; --k) cola[static_cast<size_t>(k)] = cola[static_cast<size_t>(k - 1)];
                cola[0] = v;
                if (t >= n && v * signo < -1e-6 * signo * signo) valida = false;
            }
            if (valida && invertible) valida = InversaAmortiguada(prueba, 20 * len);
            if (valida) {
                b[static_cast<size_t>(n - 2)] += d1;
                b[static_cast<size_t>(n - 1)] += d2;
                hecho = true;
            }
        }
    }
    if (!hecho) b[static_cast<size_t>(n - 1)] += S * sumaA - sumaB();
    // Single precision, sum rule kept on the rounded values.
    double sumaAf = 0.0;
    for (int32_t i = 0; i < numDen_; ++i) {
        den_[static_cast<size_t>(i)] = static_cast<float>(den_[static_cast<size_t>(i)]);
        sumaAf += den_[static_cast<size_t>(i)];
    }
    for (int32_t pasada = 0; pasada < 3; ++pasada) {
        double t = 0.0;
        for (int32_t i = 0; i < n; ++i) {
            b[static_cast<size_t>(i)] = static_cast<float>(b[static_cast<size_t>(i)]);
            t += b[static_cast<size_t>(i)];
        }
        b[static_cast<size_t>(n - 1)] = static_cast<float>(b[static_cast<size_t>(n - 1)] + (S * sumaAf - t));
    }
    valorPermanente_ = static_cast<float>(S);
}

void FuncTran::Denominador(int32_t* cuenta, float* salida) const {
    *cuenta = numDen_;
    for (int32_t i = 0; i < numDen_; ++i) salida[i] = static_cast<float>(den_[static_cast<size_t>(i)]);
}

void FuncTran::Numerador(int32_t* cuenta, float* salida) const {
    *cuenta = numNum_;
    for (int32_t i = 0; i < numNum_; ++i) salida[i] = static_cast<float>(num_[static_cast<size_t>(i)]);
}

// ---------------------------------------------------------------------------
// Convolution
// ---------------------------------------------------------------------------

namespace {

// Convolution from rest (nothing before hour 0) shared by the plain and the
// hour-by-hour numerator: numerador(i) gives the numerator series of hour i;
// `fija` says that it is the same series for every hour. A periodic response
// runs it over the hours the run steps ahead of itself first (ConArranque).
template <bool fija, class Numerador>
void Convolucion(Numerador numerador, int32_t nb, int32_t na, const float* a, int32_t N, const float* x, float* y) {
    const int32_t nbp = std::clamp(nb, 0, kHorasDia);
    const int32_t nap = std::clamp(na, 0, kHorasDia);
    // An input that stays the same to the last bit from hour `constante` on
    // (the steady responses weigh a year of one excitation) drives the
    // output to a value that then repeats: once an hour has the very inputs
    // of the hour before (its numerator terms on the constant input, its
    // denominator terms on equal outputs) it gives the very same output, and
    // so does every hour after it. The rest is that value.
    int32_t constante = N;
    if (fija && N > 0) {
        constante = N - 1;
        while (constante > 0 && MismosBits(x[constante - 1], x[N - 1])) --constante;
    }
    int32_t iguales = 0;  // outputs equal to the one before, in a row
    for (int32_t i = 0; i < N; ++i) {
        const float* b = numerador(i);
        double acc = 0.0;
        // Before the terms reach hour 0 the ones beyond it count nothing.
        for (int32_t k = 0; k < nbp && k <= i; ++k) acc += double(b[k]) * x[i - k];
        for (int32_t k = 1; k < nap && k <= i; ++k) acc -= double(a[k]) * y[i - k];
        y[i] = static_cast<float>(acc);
        if (i >= nbp && i >= nap) {
            iguales = i > 0 && MismosBits(y[i], y[i - 1]) ? iguales + 1 : 0;
            if (fija && i - nbp >= constante && iguales >= nap) {
                std::fill(y + i + 1, y + N, y[i]);
                return;
            }
        } else {
            iguales = 0;
        }
    }
}

// The plain convolution: one numerator for every hour. The same sums in the
// same order as Convolucion, but its terms, inputs and outputs are read
// widened to double once (a float widens exactly), so that each term costs a
// product and a sum; the output is the same to the last bit.
void ConvolucionFija(const float* b, int32_t nb, int32_t na, const float* a, int32_t N, const float* x, float* y) {
    if (N <= 0) return;
    // An output that is its own input reads each hour as the hour before
    // wrote it: the plain form keeps that order.
    if (x == y) {
        Convolucion<true>([b](int32_t) { return b; }, nb, na, a, N, x, y);
        return;
    }
    const int32_t nbp = std::clamp(nb, 0, kHorasDia);
    const int32_t nap = std::clamp(na, 0, kHorasDia);
    double bd[kHorasDia] = {};
    double ad[kHorasDia] = {};
    for (int32_t k = 0; k < nbp; ++k) bd[k] = b[k];
    for (int32_t k = 0; k < nap; ++k) ad[k] = a[k];
    thread_local std::vector<double> xd, yd;
    const size_t n = static_cast<size_t>(N);
    if (xd.size() < n) {
        xd.resize(n);
        yd.resize(n);
    }
    for (size_t t = 0; t < n; ++t) xd[t] = x[t];
    // As in Convolucion: from the hour the input stops changing, the output
    // that repeats itself is the rest.
    int32_t constante = N - 1;
    while (constante > 0 && MismosBits(x[constante - 1], x[N - 1])) --constante;
    int32_t iguales = 0;
    const int32_t inicio = std::min(std::max(nbp, nap), N);
    for (int32_t i = 0; i < inicio; ++i) {
        double acc = 0.0;
        for (int32_t k = 0; k < nbp && k <= i; ++k) acc += bd[k] * x[i - k];
        for (int32_t k = 1; k < nap && k <= i; ++k) acc -= ad[k] * y[i - k];
        y[i] = static_cast<float>(acc);
        yd[static_cast<size_t>(i)] = y[i];
    }
    for (int32_t i = inicio; i < N; ++i) {
        const double* xi = xd.data() + i;
        const double* yi = yd.data() + i;
        double acc = 0.0;
        for (int32_t k = 0; k < nbp; ++k) acc += bd[k] * xi[-k];
        for (int32_t k = 1; k < nap; ++k) acc -= ad[k] * yi[-k];
        const float v = static_cast<float>(acc);
        y[i] = v;
        yd[static_cast<size_t>(i)] = v;
        iguales = i > 0 && MismosBits(v, y[i - 1]) ? iguales + 1 : 0;
        if (i - nbp >= constante && iguales >= nap) {
            std::fill(y + i + 1, y + N, v);
            return;
        }
    }
}

template <class Numerador>
void Filtro(Numerador numerador, int32_t nb, int32_t na, const float* a, int32_t t, int32_t N, const float* x,
            float* y) {
    if (t < 0 || t >= N) return;
    const float* b = numerador(t);
    double acc = 0.0;
    for (int32_t k = 0; k <= std::min(nb - 1, t); ++k) acc += double(b[k]) * x[t - k];
    for (int32_t k = 1; k <= std::min(na - 1, t); ++k) acc -= double(a[k]) * y[t - k];
    y[t] = static_cast<float>(acc);
}

// A periodic response (ArranqueAnual.h): the filter runs from rest over the
// `previas` hours the run steps ahead of itself and then over its N hours, of
// which y keeps the last N. An output that is its own input stays so.
template <class Filtrar>
void ConArranque(int32_t N, int32_t previas, const float* x, float* y, Filtrar filtrar) {
    std::vector<float> xe = arranque_anual::ConHorasPrevias(x, static_cast<size_t>(N), N, previas), ye;
    const size_t n = xe.size();
    if (x == y) {
        filtrar(static_cast<int32_t>(n), xe.data(), xe.data());
        std::copy(xe.begin() + previas, xe.end(), y);
        return;
    }
    ye.assign(n, 0.0f);
    filtrar(static_cast<int32_t>(n), xe.data(), ye.data());
    std::copy(ye.begin() + previas, ye.end(), y);
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared responses
// ---------------------------------------------------------------------------

struct RespuestasCompartidas::Almacen {
    struct Respuesta {
        int32_t N = 0, nb = 0, na = 0;
        bool periodica = false;
        std::vector<float> b, a, x, y;
        bool conCola = false;
        ColaLenta cola;
    };
    size_t limite = 0, bytes = 0, repetidas = 0;
    std::vector<Respuesta> respuestas;
    std::unordered_multimap<uint64_t, size_t> indice;
    // Keys met once: a response is kept the second time it is asked for, so
    // that a building with nothing alike copies nothing.
    std::unordered_set<uint64_t> vistas;
};

namespace {

RespuestasCompartidas::Almacen* gAlmacen = nullptr;

// What a key takes in the set of keys met once, or in the index of the
// responses kept: its node (the key, a link and the allocator's header, 32
// bytes on a 64-bit system) and the pointer of its bucket.
constexpr size_t kBytesClave = 40;

// FNV-1a over 8-byte words: spreads series that differ in any bit.
uint64_t Mezclar(uint64_t h, const void* datos, size_t bytes) {
    const unsigned char* p = static_cast<const unsigned char*>(datos);
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t w = 0;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 0x100000001b3ull;
    }
    for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
    return h;
}

template <class T>
bool MismosDatos(const std::vector<T>& v, const T* datos, size_t n) {
    return v.size() == n && (n == 0 || std::memcmp(v.data(), datos, n * sizeof(T)) == 0);
}

bool MismaCola(const ColaLenta& c, const ColaLenta* otra) {
    return c.retardo == otra->retardo && MismosDatos(c.polos, otra->polos.data(), otra->polos.size()) &&
           MismosDatos(c.pesos, otra->pesos.data(), otra->pesos.size()) &&
           MismosDatos(c.terminos, otra->terminos.data(), otra->terminos.size());
}

}  // namespace

RespuestasCompartidas::RespuestasCompartidas(size_t limiteBytes)
    : almacen_(std::make_unique<Almacen>()), anterior_(gAlmacen) {
    almacen_->limite = limiteBytes;
    gAlmacen = almacen_.get();
}

RespuestasCompartidas::~RespuestasCompartidas() { gAlmacen = anterior_; }

size_t RespuestasCompartidas::Guardadas() const { return almacen_->respuestas.size(); }
size_t RespuestasCompartidas::Repetidas() const { return almacen_->repetidas; }
size_t RespuestasCompartidas::Bytes() const { return almacen_->bytes; }

void FuncTran::RespuestaPeriodica(int32_t nb, const float* b, int32_t na, const float* a, int32_t N, const float* x,
                                  float* y, uint8_t periodica, const ColaLenta* cola) {
    if (cola && cola->Vacia()) cola = nullptr;
    RespuestasCompartidas::Almacen* almacen = gAlmacen;
    // Only the terms the convolution reads tell two responses apart.
    const int32_t nbp = std::clamp(nb, 0, kHorasDia), nap = std::clamp(na, 0, kHorasDia);
    const bool compartible = almacen && N > 0 && x != y;
    uint64_t clave = 0;
    if (compartible) {
        const int32_t cabecera[] = {N, nbp, nap, periodica != 0, cola ? cola->retardo : -1};
        clave = Mezclar(0xcbf29ce484222325ull, cabecera, sizeof cabecera);
        clave = Mezclar(clave, b, static_cast<size_t>(nbp) * sizeof(float));
        clave = Mezclar(clave, a, static_cast<size_t>(nap) * sizeof(float));
        if (cola) {
            clave = Mezclar(clave, cola->polos.data(), cola->polos.size() * sizeof(double));
            clave = Mezclar(clave, cola->pesos.data(), cola->pesos.size() * sizeof(double));
            clave = Mezclar(clave, cola->terminos.data(), cola->terminos.size() * sizeof(double));
        }
        clave = Mezclar(clave, x, static_cast<size_t>(N) * sizeof(float));
        const auto rango = almacen->indice.equal_range(clave);
        for (auto it = rango.first; it != rango.second; ++it) {
            const RespuestasCompartidas::Almacen::Respuesta& r = almacen->respuestas[it->second];
            if (r.N != N || r.nb != nbp || r.na != nap || r.periodica != (periodica != 0) || r.conCola != (cola != nullptr))
                continue;
            if (!MismosDatos(r.b, b, static_cast<size_t>(nbp)) || !MismosDatos(r.a, a, static_cast<size_t>(nap)))
                continue;
            if (cola && !MismaCola(r.cola, cola)) continue;
            if (!MismosDatos(r.x, x, static_cast<size_t>(N))) continue;
            std::copy(r.y.begin(), r.y.end(), y);
            ++almacen->repetidas;
            return;
        }
    }
    const int32_t previas = periodica ? arranque_anual::HorasPrevias(N) : 0;
    if (previas > 0) {
        ConArranque(N, previas, x, y, [&](int32_t n, const float* xe, float* ye) {
            ConvolucionFija(b, nb, na, a, n, xe, ye);
            if (cola) cola->Sumar(n, xe, ye, previas);
        });
    } else {
        ConvolucionFija(b, nb, na, a, N, x, y);
        if (cola) cola->Sumar(N, x, y);
    }
    if (!compartible) return;
    // The limit holds the keys met once as well as the responses kept: a
    // building with nothing alike would otherwise gather keys without end.
    if (almacen->vistas.find(clave) == almacen->vistas.end()) {
        if (almacen->bytes + kBytesClave > almacen->limite) return;
        almacen->vistas.insert(clave);
        almacen->bytes += kBytesClave;
        return;
    }
    // A response takes its input and output, its sets and tail, its record
    // and its entry in the index.
    const size_t cifrasCola = cola ? cola->polos.size() + cola->pesos.size() + cola->terminos.size() : 0;
    const size_t bytes = (2 * static_cast<size_t>(N) + static_cast<size_t>(nbp + nap)) * sizeof(float) +
                         cifrasCola * sizeof(double) + sizeof(RespuestasCompartidas::Almacen::Respuesta) + kBytesClave;
    if (almacen->bytes + bytes > almacen->limite) return;
    RespuestasCompartidas::Almacen::Respuesta r;
    r.N = N;
    r.nb = nbp;
    r.na = nap;
    r.periodica = periodica != 0;
    r.b.assign(b, b + nbp);
    r.a.assign(a, a + nap);
    r.x.assign(x, x + N);
    r.y.assign(y, y + N);
    r.conCola = cola != nullptr;
    if (cola) r.cola = *cola;
    almacen->bytes += bytes;
    almacen->indice.emplace(clave, almacen->respuestas.size());
    almacen->respuestas.push_back(std::move(r));
}

namespace {

// The poles' part of the tail from hour `desde` on, for J poles known when
// compiled: the states advance side by side and their weighted sum is taken
// in the poles' order, as the general loop takes it.
template <size_t J>
void SumarPolos(const double* polos, const double* pesos, double* estado, int32_t retardo, int32_t desde,
                int32_t N, const float* x, float* y) {
    double r[J], p[J], e[J];
    for (size_t j = 0; j < J; ++j) {
        r[j] = polos[j];
        p[j] = pesos[j];
        e[j] = estado[j];
    }
    for (int32_t t = desde; t < N; ++t) {
        const double xv = x[t - retardo];
        for (size_t j = 0; j < J; ++j) e[j] = r[j] * e[j] + xv;
        double suma = 0.0;
        for (size_t j = 0; j < J; ++j) suma += p[j] * e[j];
        y[t] = static_cast<float>(y[t] + suma);
    }
}

}  // namespace

void ColaLenta::Sumar(int32_t N, const float* x, float* y, int32_t desdeMedia) const {
    if (N <= 0 || Vacia()) return;
    // A gain that is nought all the run (a face without bridges, a window
    // that lets in no sun) gives a tail of nought.
    float menorX = std::numeric_limits<float>::max(), mayorX = -std::numeric_limits<float>::max();
    bool finita = true;
    for (int32_t t = 0; t < N; ++t) {
        finita = finita && std::fabs(x[t]) <= std::numeric_limits<float>::max();
        menorX = std::min(menorX, x[t]);
        mayorX = std::max(mayorX, x[t]);
    }
    if (finita && menorX == 0.0f && mayorX == 0.0f) return;
    // What the tail can add at most: to a constant c its steady sum times c
    // (the states start at c / (1 - r_j) and stay there), to what the input
    // departs from c its gain times the largest departure, plus what the
    // states' rounding may gather (a few units of the last place of each
    // state over 1 - r_j). Below a quarter of the spacing of single-precision
    // numbers around every output of the call it could move none, and is not
    // run: the tail of a set fitted to nothing, on a gain that barely moves.
    if (finita) {
        const double c = 0.5 * (static_cast<double>(menorX) + mayorX);
        const double desvio = 0.5 * (static_cast<double>(mayorX) - menorX);
        const double mayor = std::max(std::fabs(static_cast<double>(menorX)), std::fabs(static_cast<double>(mayorX)));
        double permanente = 0.0, ganancia = 0.0, acumulada = 0.0;
        for (size_t j = 0; j < polos.size(); ++j) {
            const double u = 1.0 - polos[j];
            permanente += pesos[j] / u;
            ganancia += std::fabs(pesos[j]) / u;
            acumulada += std::fabs(pesos[j]) / (u * u);
        }
        for (size_t k = 1; k < terminos.size(); ++k) {
            permanente += terminos[k];
            ganancia += std::fabs(terminos[k]);
        }
        const double redondeo = 16.0 * std::numeric_limits<double>::epsilon() * mayor *
                                (acumulada + static_cast<double>(polos.size() + terminos.size() + N) * ganancia);
        const double cota = (std::fabs(c * permanente) + ganancia * desvio + redondeo) * (1.0 + 1e-6);
        float menorY = std::numeric_limits<float>::infinity();
        for (int32_t t = 0; t < N; ++t) menorY = std::min(menorY, std::fabs(y[t]));
        // 2^-26 of |y| is a quarter of the spacing below it or less.
        if (std::isfinite(cota) && cota < std::ldexp(static_cast<double>(menorY), -26)) return;
    }
    const int32_t desde = std::clamp(desdeMedia, 0, N - 1);
    double media = 0.0;
    for (int32_t t = desde; t < N; ++t) media += x[t];
    media /= N - desde;
    // estado_j = Σ_(m >= 0) r_j^m x(t - retardo - m) at hour t.
    std::vector<double> estado(polos.size());
    for (size_t j = 0; j < polos.size(); ++j) estado[j] = media / (1.0 - polos[j]);
    // Before `retardo` the states stand still.
    const int32_t quietas = std::min(std::max(retardo, 0), N);
    double sumaQuieta = 0.0;
    for (size_t j = 0; j < polos.size(); ++j) sumaQuieta += pesos[j] * estado[j];
    for (int32_t t = 0; t < quietas; ++t) {
        double suma = sumaQuieta;
        for (size_t k = 1; k < terminos.size(); ++k)
            suma += terminos[k] * (static_cast<int32_t>(k) <= t ? x[t - static_cast<int32_t>(k)] : media);
        y[t] = static_cast<float>(y[t] + suma);
    }
    if (terminos.size() <= 1 && polos.size() == 7) {
        SumarPolos<7>(polos.data(), pesos.data(), estado.data(), retardo, quietas, N, x, y);
        return;
    }
    for (int32_t t = quietas; t < N; ++t) {
        double suma = 0.0;
        for (size_t j = 0; j < polos.size(); ++j) {
            estado[j] = polos[j] * estado[j] + x[t - retardo];
            suma += pesos[j] * estado[j];
        }
        for (size_t k = 1; k < terminos.size(); ++k)
            suma += terminos[k] * (static_cast<int32_t>(k) <= t ? x[t - static_cast<int32_t>(k)] : media);
        y[t] = static_cast<float>(y[t] + suma);
    }
}

void FuncTran::RespuestaPeriodicaHoraria(int32_t nb, const float* const* b, int32_t na, const float* a, int32_t N,
                                         const float* x, float* y, uint8_t periodica) {
    const int32_t previas = periodica ? arranque_anual::HorasPrevias(N) : 0;
    if (previas <= 0) {
        Convolucion<false>([b](int32_t i) { return b[i]; }, nb, na, a, N, x, y);
        return;
    }
    ConArranque(N, previas, x, y, [&](int32_t n, const float* xe, float* ye) {
        auto hora = [&](int32_t i) { return arranque_anual::HoraDelPaso(i, previas, N); };
        Convolucion<false>([b, hora](int32_t i) { return b[hora(i)]; }, nb, na, a, n, xe, ye);
    });
}

void FuncTran::FiltroRecursivo(int32_t nb, const float* b, int32_t na, const float* a, int32_t t, int32_t N,
                               const float* x, float* y) {
    Filtro([b](int32_t) { return b; }, nb, na, a, t, N, x, y);
}

void FuncTran::FiltroRecursivoHorario(int32_t nb, const float* const* b, int32_t na, const float* a, int32_t t,
                                      int32_t N, const float* x, float* y) {
    Filtro([b](int32_t i) { return b[i]; }, nb, na, a, t, N, x, y);
}
