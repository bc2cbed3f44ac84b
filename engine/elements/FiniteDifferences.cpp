#include "FiniteDifferences.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "FiniteDifferencesAlgebra.h"
#include "Global1.h"

namespace {

constexpr int32_t kMaxNodosCapa = 150;

const char* const kMensajeFIGI2 =
    "Error en Definici\xF3n Constructiva: Error en FIGI2. Puede que T(I,1)*T(I-1,3) sea negativo,o bien "
    "T(I,1)*T(I-1,3) es cero con alguno de los factores no negativo.";

// Weights of the previous (alfa) and current (beta) surface value in one
// step of a mode with eigenvalue lambda, for a boundary value that varies
// linearly over the step: alfa = (e + (1 - e)/x) / lambda and
// beta = (-1 - (1 - e)/x) / lambda with x = lambda * dt, e = exp(x). Near
// x = 0 (a mode cut off from both faces) their series are used.
void PesosPaso(double lambda, double dt, double& e, double& alfa, double& beta) {
    const double x = lambda * dt;
    e = std::exp(x);
    if (std::fabs(x) < 1e-4) {
        alfa = dt * (0.5 + x / 3.0 + x * x / 8.0);
        beta = dt * (0.5 + x / 6.0 + x * x / 24.0);
        return;
    }
    const double unoMenosE = -std::expm1(x);
    alfa = (e + unoMenosE / x) / lambda;
    beta = (-1.0 - unoMenosE / x) / lambda;
}

}  // namespace

FiniteDifferences::FiniteDifferences(const std::string& kind, const std::string& mode, int32_t layers,
                                     const float* k, const float* density, const float* cp, const float* thickness,
                                     float T0, float paso, const std::string& nombre, bool soloRespuesta)
    : FiniteDifferences(kind, mode, layers, k, density, cp, thickness, T0, paso, nombre,
                        soloRespuesta ? Forma::SoloRespuesta : Forma::Nodos) {}

FiniteDifferences::FiniteDifferences(const std::string& kind, const std::string& mode, int32_t layers,
                                     const float* k, const float* density, const float* cp, const float* thickness,
                                     float T0, float paso, const std::string& nombre, Forma forma)
    : nombre_(nombre),
      paso_(paso),
      numCapas_(layers),
      kind_(kind),
      mode_(mode),
      soloRespuesta_(forma == Forma::SoloRespuesta) {
    extremos_ = forma != Forma::Nodos;
    Global1::Comprobar(layers >= 1, Mensaje("Error en Definici\xF3n Constructiva: cerramiento sin capas."));
    Global1::Comprobar(std::isfinite(paso) && paso > 0.0f,
                       Mensaje("Error en Definici\xF3n Constructiva: paso de tiempo no v\xE1lido."));
    const size_t L = static_cast<size_t>(layers);
    kCapa_.assign(k, k + L);
    densidadCapa_.assign(density, density + L);
    cpCapa_.assign(cp, cp + L);
    espesorCapa_.assign(thickness, thickness + L);
    ComprobarCapas();
    FoldedLayers(layers, k, density, cp, thickness, paso, plegadas_[0], plegadas_[1]);
    for (int32_t c = 0; c < layers; ++c) {
        const int32_t cara = c < plegadas_[0] ? 0 : (c >= layers - plegadas_[1] ? 1 : -1);
        if (cara < 0) continue;
        const size_t u = static_cast<size_t>(c), f = static_cast<size_t>(cara);
        capacidadCara_[f] += double(density[u]) * double(cp[u]) * double(thickness[u]);
        resistenciaCara_[f] += double(thickness[u]) / double(k[u]);
        if (cara == 0) espesorCara1_ += thickness[u];
    }

    ExpandLayers();
    const size_t n = static_cast<size_t>(N_);
    for (float& c : contorno_) c = T0;
    if (!extremos_) {
        T_.assign(2 * n, T0);
        for (auto* m : {&P_, &R_, &E_, &V_, &W_}) m->assign(n * n, 0.0f);
    }
    autovalores_.assign(n, 0.0f);

    ModalDecomposition();
    if (soloRespuesta_) return;
    if (extremos_) {
        EsquinasPaso();
    } else {
        StepMatrices();
        const int32_t u = N_ - 1;
        const float p[4] = {P(0, 0), P(0, u), P(u, 0), P(u, u)}, r[4] = {R(0, 0), R(0, u), R(u, 0), R(u, u)};
        std::copy(p, p + 4, esquinaP_);
        std::copy(r, r + 4, esquinaR_);
    }
    FluxCoefficients();
    if (forma == Forma::EnModos) {
        PrepararModos();
        AmplitudesEstacionarias(T0, T0);
        enModos_ = true;
    }
    HistoryTerms();
}

FiniteDifferences::~FiniteDifferences() = default;

std::string FiniteDifferences::Mensaje(const std::string& texto) const {
    return nombre_.empty() ? texto : texto + " Elemento: " + nombre_;
}

// A layer without thickness, or with a value that is not a number, has no
// node grid: it is refused here rather than turned into infinities.
void FiniteDifferences::ComprobarCapas() const {
    for (int32_t c = 0; c < numCapas_; ++c) {
        const size_t u = static_cast<size_t>(c);
        const std::string capa = std::to_string(c + 1);
        if (!(std::isfinite(espesorCapa_[u]) && espesorCapa_[u] > 0.0f))
            Global1::Comprobar(false, Mensaje("Error en Definici\xF3n Constructiva: espesor no v\xE1lido en la capa " +
                                              capa + "."));
        if (!(std::isfinite(kCapa_[u]) && std::isfinite(densidadCapa_[u]) && std::isfinite(cpCapa_[u])))
            Global1::Comprobar(false, Mensaje("Error en Definici\xF3n Constructiva: propiedades no v\xE1lidas en la capa " +
                                              capa + "."));
    }
}

float FiniteDifferences::Fourier(float k, float density, float cp, float thickness, float paso) {
    return k * paso / (density * cp * thickness * thickness);
}

// Node count by the layer's Fourier number for one step. The thresholds are
// double constants that no single-precision Fourier number equals.
int32_t FiniteDifferences::NodesPerLayer(float fourier) {
    // A negative heat capacity gives a negative Fourier number; its node
    // count follows from the magnitude (the model then refuses the sign).
    const double fo = std::fabs(static_cast<double>(fourier));
    if (!(fo < 1.0)) return 3;  // also a layer without heat capacity
    if (fo > 0.6) return 6;
    if (fo > 0.4) return 7;
    if (fo > 0.18) return 10;
    if (fo > 0.12) return 11;
    if (fo > 0.06) return 14;
    if (fo > 0.04) return 15;
    if (fo > 0.02) return 16;
    if (fo > 0.01) return 20;
    const double nodos = std::ceil(4.54 * std::pow(fo, -0.32));
    if (!(nodos < kMaxNodosCapa)) return kMaxNodosCapa;  // also Fo = 0 (no conductivity)
    return static_cast<int32_t>(nodos);
}

int32_t FiniteDifferences::CountNodes(int32_t layers, const float* k, const float* density, const float* cp,
                                      const float* thickness, float paso) {
    int32_t cara1 = 0, cara2 = 0, nodos = 0;
    FoldedLayers(layers, k, density, cp, thickness, paso, cara1, cara2);
    for (int32_t c = cara1; c < layers - cara2; ++c) {
        const size_t u = static_cast<size_t>(c);
        nodos += NodesPerLayer(Fourier(k[u], density[u], cp[u], thickness[u], paso));
    }
    return nodos;
}

// The face's flux is g (T_node - T_face): with g some 1e5 to 1e8 W/m²K
// beside a wall's U of about 1, single precision keeps nothing of it once
// g times its epsilon exceeds a thousandth of U. Folding goes inward from
// each face while layers qualify, and stops before the last layer, which
// the nodes keep.
void FiniteDifferences::FoldedLayers(int32_t layers, const float* k, const float* density, const float* cp,
                                     const float* thickness, float paso, int32_t& cara1, int32_t& cara2) {
    cara1 = cara2 = 0;
    double resistencia = 0.0;
    for (int32_t c = 0; c < layers; ++c) {
        const size_t u = static_cast<size_t>(c);
        if (!(k[u] > 0.0f && thickness[u] > 0.0f)) return;
        resistencia += double(thickness[u]) / double(k[u]);
    }
    if (!(resistencia > 0.0 && std::isfinite(resistencia))) return;
    const double umbral = 1e-3 / (resistencia * double(std::numeric_limits<float>::epsilon()));
    auto plegable = [&](int32_t c) {
        const size_t u = static_cast<size_t>(c);
        const double capacidad = double(density[u]) * double(cp[u]);
        if (!(capacidad > 0.0 && std::isfinite(capacidad))) return false;
        const int32_t nodos = NodesPerLayer(Fourier(k[u], density[u], cp[u], thickness[u], paso));
        if (nodos != 3) return false;
        // The conductance from the face to the layer's first node.
        return 2.0 * double(k[u]) * nodos / double(thickness[u]) > umbral;
    };
    while (cara1 < layers - 1 && plegable(cara1)) ++cara1;
    while (cara1 + cara2 < layers - 1 && plegable(layers - 1 - cara2)) ++cara2;
}

void FiniteDifferences::ExpandLayers() {
    nodosCapa_.assign(static_cast<size_t>(numCapas_), 0);
    N_ = 0;
    for (int32_t c = plegadas_[0]; c < numCapas_ - plegadas_[1]; ++c) {
        const size_t u = static_cast<size_t>(c);
        const float fo = Fourier(kCapa_[u], densidadCapa_[u], cpCapa_[u], espesorCapa_[u], paso_);
        nodosCapa_[u] = NodesPerLayer(fo);
        N_ += nodosCapa_[u];
    }
    k_.clear();
    cp_.clear();
    densidad_.clear();
    ancho_.clear();
    for (int32_t c = plegadas_[0]; c < numCapas_ - plegadas_[1]; ++c) {
        const size_t u = static_cast<size_t>(c);
        const float ancho = espesorCapa_[u] / static_cast<float>(nodosCapa_[u]);
        for (int32_t i = 0; i < nodosCapa_[u]; ++i) {
            k_.push_back(kCapa_[u]);
            cp_.push_back(cpCapa_[u]);
            densidad_.push_back(densidadCapa_[u]);
            ancho_.push_back(ancho);
        }
    }
}

void FiniteDifferences::ModalDecomposition() {
    const int32_t N = N_;
    const size_t n = static_cast<size_t>(N);

    // Node heat capacities (J/m²K) and conductances (W/m²K): G[0] from face 1
    // to node 0, G[i] between nodes i-1 and i, G[N] from node N-1 to face 2.
    std::vector<double> C(n), G(n + 1);
    for (int32_t i = 0, capa = plegadas_[0], enCapa = 0; i < N; ++i) {
        const size_t u = static_cast<size_t>(i);
        C[u] = double(densidad_[u]) * double(cp_[u]) * double(ancho_[u]);
        // A node without heat capacity would make the system infinitely fast.
        if (C[u] == 0.0 || !std::isfinite(C[u]))
            Global1::Comprobar(false, Mensaje("Error en Definici\xF3n Constructiva: capacidad t\xE9rmica nula en la capa " +
                                              std::to_string(capa + 1) + "."));
        if (++enCapa == nodosCapa_[static_cast<size_t>(capa)]) {
            ++capa;
            enCapa = 0;
        }
    }
    G[0] = 2.0 * double(k_[0]) / double(ancho_[0]);
    // A folded face layer's resistance in series with the half node.
    if (plegadas_[0] > 0) G[0] = 1.0 / (resistenciaCara_[0] + 0.5 * double(ancho_[0]) / double(k_[0]));
    for (int32_t i = 1; i < N; ++i) {
        const size_t u = static_cast<size_t>(i);
        const double denominador = double(k_[u]) * ancho_[u - 1] + double(k_[u - 1]) * ancho_[u];
        G[u] = denominador != 0.0 ? 2.0 * double(k_[u - 1]) * double(k_[u]) / denominador : 0.0;
    }
    G[n] = 2.0 * double(k_[n - 1]) / double(ancho_[n - 1]);
    if (plegadas_[1] > 0) G[n] = 1.0 / (resistenciaCara_[1] + 0.5 * double(ancho_[n - 1]) / double(k_[n - 1]));

    sub_.assign(n, 0.0);
    diag_.assign(n, 0.0);
    super_.assign(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        if (i >= 1) sub_[i] = G[i] / C[i];
        diag_[i] = -(G[i] + G[i + 1]) / C[i];
        if (i + 2 <= n) super_[i] = G[i + 1] / C[i];
    }
    b_[0] = static_cast<float>(G[0] / C[0]);
    b_[1] = static_cast<float>(G[n] / C[n - 1]);
    g_[0] = static_cast<float>(G[0]);
    g_[1] = static_cast<float>(G[n]);

    // FIGI2: the diagonal similarity z that makes the node system symmetric
    // (off-diagonal e_i = sqrt(A[i][i-1] * A[i-1][i])).
    std::vector<double> e(n, 0.0), z(n, 1.0);
    for (size_t i = 1; i < n; ++i) {
        const double h = sub_[i] * super_[i - 1];
        const bool falla = h < 0.0 || (h == 0.0 && (sub_[i] != 0.0 || super_[i - 1] != 0.0));
        if (falla) Global1::Comprobar(false, Mensaje(kMensajeFIGI2));
        e[i] = std::sqrt(h);
        z[i] = e[i] == 0.0 ? 1.0 : z[i - 1] * e[i] / super_[i - 1];
    }

    if (extremos_) {
        DescomponerExtremos(e, z);
        return;
    }
    std::vector<double> valores, vectores;
    Global1::Comprobar(algebra_modal::AutovaloresTridiagonal(N, diag_, e, valores, vectores),
                       Mensaje("Error en Definici\xF3n Constructiva: no se pueden obtener los modos del cerramiento."));

    // SortModes: ascending eigenvalues, each eigenvector column moving with
    // its value; both pass through single precision.
    std::vector<float> lambda(n), modos(n * n);
    for (size_t m = 0; m < n; ++m) lambda[m] = static_cast<float>(valores[m]);
    for (size_t i = 0; i < n * n; ++i) modos[i] = static_cast<float>(vectores[i]);
    for (size_t a = 0; a + 1 < n; ++a) {
        size_t menor = a;
        for (size_t b = a + 1; b < n; ++b)
            if (lambda[b] < lambda[menor]) menor = b;
        if (menor != a) {
            std::swap(lambda[a], lambda[menor]);
            for (size_t i = 0; i < n; ++i) std::swap(modos[i * n + a], modos[i * n + menor]);
        }
    }
    autovalores_ = lambda;

    // Row m of V is the node-system eigenvector of mode m: z_i times the
    // symmetric solver's component i.
    std::vector<double> inversa(n * n);
    for (size_t m = 0; m < n; ++m)
        for (size_t i = 0; i < n; ++i) {
            V_[m * n + i] = static_cast<float>(z[i] * modos[i * n + m]);
            inversa[m * n + i] = V_[m * n + i];
        }
    Global1::Comprobar(algebra_modal::InvertirLU(N, inversa),
                       Mensaje("Error en Definici\xF3n Constructiva: matriz modal singular en el cerramiento."));
    for (size_t i = 0; i < n * n; ++i) W_[i] = static_cast<float>(inversa[i]);
    for (auto* v : {&v0_, &vN_, &w0_, &wN_}) v->assign(n, 0.0f);
    for (size_t m = 0; m < n; ++m) {
        v0_[m] = V_[m * n];
        vN_[m] = V_[m * n + n - 1];
        w0_[m] = W_[m];
        wN_[m] = W_[(n - 1) * n + m];
    }
    descompuesto_ = true;
}

// A model that answers from its faces alone: the eigenvalues and the two
// end components of each mode, V(m,0), V(m,N-1), W(0,m) and W(N-1,m), the
// only ones PeriodicResponse reads. V = Q^T Z with Q orthonormal, so its
// inverse is Z^-1 Q.
void FiniteDifferences::DescomponerExtremos(const std::vector<double>& e, const std::vector<double>& z) {
    const size_t n = static_cast<size_t>(N_);
    std::vector<double> valores, primera, ultima;
    Global1::Comprobar(algebra_modal::ExtremosTridiagonal(N_, diag_, e, valores, primera, ultima),
                       Mensaje("Error en Definici\xF3n Constructiva: no se pueden obtener los modos del cerramiento."));
    std::vector<size_t> orden(n);
    for (size_t m = 0; m < n; ++m) orden[m] = m;
    std::vector<float> lambda(n);
    for (size_t m = 0; m < n; ++m) lambda[m] = static_cast<float>(valores[m]);
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return lambda[a] < lambda[b]; });
    for (auto* v : {&v0_, &vN_, &w0_, &wN_}) v->assign(n, 0.0f);
    for (size_t m = 0; m < n; ++m) {
        const size_t o = orden[m];
        autovalores_[m] = lambda[o];
        const float q0 = static_cast<float>(primera[o]), qN = static_cast<float>(ultima[o]);
        v0_[m] = static_cast<float>(z[0] * q0);
        vN_[m] = static_cast<float>(z[n - 1] * qN);
        w0_[m] = static_cast<float>(double(q0) / z[0]);
        wN_[m] = static_cast<float>(double(qN) / z[n - 1]);
    }
    descompuesto_ = true;
}

// StepMatrices' sums for the corners alone: the same products in the same
// order, so that the corners are those the whole matrices would hold for
// these end components.
void FiniteDifferences::EsquinasPaso() {
    const size_t n = static_cast<size_t>(N_);
    std::vector<double> alfa(n), beta(n), ex(n);
    for (size_t m = 0; m < n; ++m) PesosPaso(autovalores_[m], paso_, ex[m], alfa[m], beta[m]);
    const std::vector<float>* filas[2] = {&w0_, &wN_};
    const std::vector<float>* columnas[2] = {&v0_, &vN_};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            double p = 0.0, r = 0.0;
            for (size_t m = 0; m < n; ++m) {
                const double w = (*filas[i])[m];
                if (w == 0.0) continue;
                const double wa = w * alfa[m], wb = w * beta[m];
                p += wa * (*columnas[j])[m];
                r += wb * (*columnas[j])[m];
            }
            esquinaP_[2 * i + j] = static_cast<float>(p);
            esquinaR_[2 * i + j] = static_cast<float>(r);
        }
}

// P = W diag(alfa) V, R = W diag(beta) V, E = W diag(e) V: the exact
// one-step solution of the node system for surface values that vary
// linearly from their previous to their current values.
void FiniteDifferences::StepMatrices() {
    const size_t n = static_cast<size_t>(N_);
    std::vector<double> alfa(n), beta(n), ex(n);
    for (size_t m = 0; m < n; ++m) PesosPaso(autovalores_[m], paso_, ex[m], alfa[m], beta[m]);
    std::vector<double> p(n), r(n), s(n);
    for (size_t i = 0; i < n; ++i) {
        std::fill(p.begin(), p.end(), 0.0);
        std::fill(r.begin(), r.end(), 0.0);
        std::fill(s.begin(), s.end(), 0.0);
        for (size_t m = 0; m < n; ++m) {
            const double w = W_[i * n + m];
            if (w == 0.0) continue;
            const double wa = w * alfa[m], wb = w * beta[m], we = w * ex[m];
            const float* v = &V_[m * n];
            for (size_t j = 0; j < n; ++j) {
                p[j] += wa * v[j];
                r[j] += wb * v[j];
                s[j] += we * v[j];
            }
        }
        for (size_t j = 0; j < n; ++j) {
            P_[i * n + j] = static_cast<float>(p[j]);
            R_[i * n + j] = static_cast<float>(r[j]);
            E_[i * n + j] = static_cast<float>(s[j]);
        }
    }
}

void FiniteDifferences::FluxCoefficients() {
    a1_ = -g_[0] + g_[0] * b_[0] * esquinaR_[0];
    a2_ = -g_[1] + g_[1] * b_[1] * esquinaR_[3];
    c_ = g_[1] * b_[0] * esquinaR_[1];
    // A folded layer at the face, isothermal with it, takes C dT/dt: with the
    // face temperature linear over the step, C (T - T_before) / step.
    if (plegadas_[0] > 0) a1_ = static_cast<float>(double(a1_) - capacidadCara_[0] / double(paso_));
    if (plegadas_[1] > 0) a2_ = static_cast<float>(double(a2_) - capacidadCara_[1] / double(paso_));
}

// The free step of nodes 0 and N-1 from the modal amplitudes.
void FiniteDifferences::LibresEnModos(double& s1, double& s2) {
    // E = W diag(e) V: the free step of node i is Σ_m V(m,i) e_m a_m.
    ModosDesdeNodos();
    // Four partial sums each: independent chains the processor runs
    // side by side.
    const size_t n = static_cast<size_t>(N_);
    double p1[4] = {0, 0, 0, 0}, p2[4] = {0, 0, 0, 0};
    size_t m = 0;
    for (; m + 4 <= n; m += 4)
        for (size_t k = 0; k < 4; ++k) {
            p1[k] += libre1_[m + k] * amplitudes_[m + k];
            p2[k] += libre2_[m + k] * amplitudes_[m + k];
        }
    for (; m < n; ++m) {
        p1[0] += libre1_[m] * amplitudes_[m];
        p2[0] += libre2_[m] * amplitudes_[m];
    }
    s1 = (p1[0] + p1[1]) + (p1[2] + p1[3]);
    s2 = (p2[0] + p2[1]) + (p2[2] + p2[3]);
}

void FiniteDifferences::HistoryTerms() {
    const int32_t u = N_ - 1;
    double s1 = 0.0, s2 = 0.0;
    if (enModos_)
        LibresEnModos(s1, s2);
    else
        for (int32_t i = 0; i < N_; ++i) {
            const double t = T_[static_cast<size_t>(i)];
            s1 += double(E(i, 0)) * t;
            s2 += double(E(i, u)) * t;
        }
    TerminosHistoria(s1, s2);
}

void FiniteDifferences::TerminosHistoria(double s1, double s2) {
    const double t1 = contorno_[2], t2 = contorno_[3];
    const float* p = esquinaP_;
    d1_ = static_cast<float>(g_[0] * (s1 + p[0] * b_[0] * t1 + p[2] * b_[1] * t2));
    d2_ = static_cast<float>(g_[1] * (s2 + p[1] * b_[0] * t1 + p[3] * b_[1] * t2));
    if (plegadas_[0] > 0) d1_ = static_cast<float>(double(d1_) + capacidadCara_[0] * t1 / double(paso_));
    if (plegadas_[1] > 0) d2_ = static_cast<float>(double(d2_) + capacidadCara_[1] * t2 / double(paso_));
}

namespace {

// destino[i] += fila[i]·t. The nodes are independent of each other: written
// four at a time on arrays that do not overlap, the compiler does four nodes
// with one instruction, each with the same product and sum as alone.
void SumarFila(float* __restrict destino, const float* __restrict fila, float t, size_t n) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        destino[i] += fila[i] * t;
        destino[i + 1] += fila[i + 1] * t;
        destino[i + 2] += fila[i + 2] * t;
        destino[i + 3] += fila[i + 3] * t;
    }
    for (; i < n; ++i) destino[i] += fila[i] * t;
}

// destino[i] += a[i]·ta + b[i]·tb + c[i]·tc + d[i]·td, four nodes at a time.
void SumarContorno(float* __restrict destino, const float* __restrict a, float ta, const float* __restrict b,
                   float tb, const float* __restrict c, float tc, const float* __restrict d, float td, size_t n) {
    auto nodo = [&](size_t i) { destino[i] += a[i] * ta + b[i] * tb + c[i] * tc + d[i] * td; };
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        nodo(i);
        nodo(i + 1);
        nodo(i + 2);
        nodo(i + 3);
    }
    for (; i < n; ++i) nodo(i);
}

}  // namespace

void FiniteDifferences::AvanzarEnModos() {
    if (enModos_ || !descompuesto_ || soloRespuesta_) return;
    PrepararModos();
    enModos_ = true;
    HistoryTerms();
}

void FiniteDifferences::PrepararModos() {
    const size_t n = static_cast<size_t>(N_);
    for (auto* v : {&amplitudes_, &eModo_, &previa1_, &actual1_, &previa2_, &actual2_, &libre1_, &libre2_})
        v->assign(n, 0.0);
    for (size_t m = 0; m < n; ++m) {
        double alfa = 0.0, beta = 0.0;
        PesosPaso(autovalores_[m], paso_, eModo_[m], alfa, beta);
        const double w0 = double(b_[0]) * w0_[m], wN = double(b_[1]) * wN_[m];
        previa1_[m] = w0 * alfa;
        actual1_[m] = w0 * beta;
        previa2_[m] = wN * alfa;
        actual2_[m] = wN * beta;
        libre1_[m] = double(v0_[m]) * eModo_[m];
        libre2_[m] = double(vN_[m]) * eModo_[m];
    }
}

// The steady profile in the modes: each amplitude at the value its own
// equation, da/dt = lambda a + b0 W(0,m) T1 + b1 W(N-1,m) T2, holds still.
void FiniteDifferences::AmplitudesEstacionarias(float T1, float T2) {
    const size_t n = static_cast<size_t>(N_);
    amplitudes_.assign(n, 0.0);
    for (size_t m = 0; m < n; ++m) {
        const double l = autovalores_[m];
        if (l == 0.0) continue;
        amplitudes_[m] = -(double(b_[0]) * w0_[m] * T1 + double(b_[1]) * wN_[m] * T2) / l;
    }
}

// a = W^T T: amplitude m is Σ_i W(i,m) T_i.
void FiniteDifferences::ModosDesdeNodos() {
    if (extremos_ || std::isnan(T_[0])) return;
    const size_t n = static_cast<size_t>(N_);
    std::fill(amplitudes_.begin(), amplitudes_.end(), 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = T_[i];
        const float* fila = &W_[i * n];
        for (size_t m = 0; m < n; ++m) amplitudes_[m] += double(fila[m]) * t;
    }
    T_[0] = std::numeric_limits<float>::quiet_NaN();
}

// E, P and R in the modes: e_m a_m plus the surface values of the step
// before and of this one through the end rows of W. The new amplitudes are
// summed into the free step of the end nodes as they are made, in
// LibresEnModos' four partial sums and order: one pass over the modes
// instead of two, the same figures.
void FiniteDifferences::AdvanceModes(double& s1, double& s2) {
    ModosDesdeNodos();
    const size_t n = static_cast<size_t>(N_);
    const double t1p = contorno_[0], t2p = contorno_[1], t1 = contorno_[2], t2 = contorno_[3];
    double* __restrict a = amplitudes_.data();
    const double *__restrict e = eModo_.data(), *__restrict p1 = previa1_.data(), *__restrict c1 = actual1_.data(),
                             *__restrict p2 = previa2_.data(), *__restrict c2 = actual2_.data(),
                             *__restrict l1 = libre1_.data(), *__restrict l2 = libre2_.data();
    double q1[4] = {0, 0, 0, 0}, q2[4] = {0, 0, 0, 0};
    size_t m = 0;
    for (; m + 4 <= n; m += 4)
        for (size_t k = 0; k < 4; ++k) {
            const size_t i = m + k;
            a[i] = e[i] * a[i] + p1[i] * t1p + p2[i] * t2p + c1[i] * t1 + c2[i] * t2;
            q1[k] += l1[i] * a[i];
            q2[k] += l2[i] * a[i];
        }
    for (; m < n; ++m) {
        a[m] = e[m] * a[m] + p1[m] * t1p + p2[m] * t2p + c1[m] * t1 + c2[m] * t2;
        q1[0] += l1[m] * a[m];
        q2[0] += l2[m] * a[m];
    }
    s1 = (q1[0] + q1[1]) + (q1[2] + q1[3]);
    s2 = (q2[0] + q2[1]) + (q2[2] + q2[3]);
}

void FiniteDifferences::AdvanceNodes() {
    const size_t n = static_cast<size_t>(N_);
    float* nuevo = &T_[n];
    std::fill(nuevo, nuevo + n, 0.0f);
    for (size_t j = 0; j < n; ++j) {
        const float t = T_[j];
        if (t == 0.0f) continue;
        SumarFila(nuevo, &E_[j * n], t, n);
    }
    const float u0p = b_[0] * contorno_[0], u1p = b_[1] * contorno_[1];
    const float u0 = b_[0] * contorno_[2], u1 = b_[1] * contorno_[3];
    const float* p0 = &P_[0];
    const float* pN = &P_[(n - 1) * n];
    const float* r0 = &R_[0];
    const float* rN = &R_[(n - 1) * n];
    SumarContorno(nuevo, p0, u0p, pN, u1p, r0, u0, rN, u1, n);
    std::copy(nuevo, nuevo + n, T_.begin());
}

void FiniteDifferences::Step(float T1, float T2) {
    if (soloRespuesta_) return;
    contorno_[0] = contorno_[2];
    contorno_[1] = contorno_[3];
    contorno_[2] = T1;
    contorno_[3] = T2;
    if (enModos_) {
        double s1 = 0.0, s2 = 0.0;
        AdvanceModes(s1, s2);
        TerminosHistoria(s1, s2);
        return;
    }
    AdvanceNodes();
    // Constant properties: the matrices stay, only the history terms change.
    HistoryTerms();
}

void FiniteDifferences::Reset(float T0) {
    if (soloRespuesta_) return;
    if (extremos_)
        AmplitudesEstacionarias(T0, T0);
    else
        std::fill(T_.begin(), T_.end(), T0);
    for (float& c : contorno_) c = T0;
    HistoryTerms();
}

std::vector<double> FiniteDifferences::SteadyResistances() const {
    // Resistances face 1 -> node 0, node -> node, node N-1 -> face 2.
    const size_t n = static_cast<size_t>(N_);
    std::vector<double> r(n + 1);
    r[0] = 0.5 * double(ancho_[0]) / double(k_[0]);
    for (size_t i = 1; i < n; ++i)
        r[i] = 0.5 * double(ancho_[i - 1]) / double(k_[i - 1]) + 0.5 * double(ancho_[i]) / double(k_[i]);
    r[n] = 0.5 * double(ancho_[n - 1]) / double(k_[n - 1]);
    r[0] += resistenciaCara_[0];
    r[n] += resistenciaCara_[1];
    return r;
}

double FiniteDifferences::SteadyConductance() const {
    double total = 0.0;
    for (double v : SteadyResistances()) total += v;
    return total > 0.0 ? 1.0 / total : 0.0;
}

void FiniteDifferences::SteadyState(float T1, float T2) {
    if (soloRespuesta_) return;
    contorno_[0] = contorno_[2] = T1;
    contorno_[1] = contorno_[3] = T2;
    if (extremos_) {
        AmplitudesEstacionarias(T1, T2);
        HistoryTerms();
        return;
    }
    // Each node's temperature divides the surface difference as the
    // resistances do.
    const std::vector<double> r = SteadyResistances();
    const size_t n = static_cast<size_t>(N_);
    double total = 0.0;
    for (double v : r) total += v;
    double acumulada = 0.0;
    for (size_t i = 0; i < n; ++i) {
        acumulada += r[i];
        T_[i] = static_cast<float>(double(T1) + (double(T2) - double(T1)) * acumulada / total);
    }
    contorno_[0] = contorno_[2] = T1;
    contorno_[1] = contorno_[3] = T2;
    HistoryTerms();
}

void FiniteDifferences::PeriodicResponse(double periodo, std::complex<double>& x, std::complex<double>& y,
                                         std::complex<double>& z) const {
    // With the surface value of face f at ζ^k on step k the nodes answer
    // s ζ^k, (ζ I - E^T) s = b_f (P_f + ζ R_f)^T; in the modes (E = W diag(e)
    // V, P and R alike with alfa and beta) s_i = b_f Σ_m V(m,i) W(f,m)
    // (alfa_m + ζ beta_m) / (ζ - e_m). The fluxes are g0 (s_0 - T1) and
    // g1 (s_(N-1) - T2).
    using C = std::complex<double>;
    const size_t n = static_cast<size_t>(N_);
    const double w = periodo > 0.0 ? 2.0 * 3.14159265358979323846 * double(paso_) / periodo : 0.0;
    const C zeta(std::cos(w), std::sin(w));
    C s10 = 0.0, s1N = 0.0, s2N = 0.0;
    for (size_t m = 0; m < n; ++m) {
        double e = 0.0, alfa = 0.0, beta = 0.0;
        PesosPaso(autovalores_[m], paso_, e, alfa, beta);
        const C f = (alfa + zeta * beta) / (zeta - e);
        const double w0 = w0_[m], wN = wN_[m];
        s10 += double(v0_[m]) * w0 * f;
        s1N += double(vN_[m]) * w0 * f;
        s2N += double(vN_[m]) * wN * f;
    }
    x = double(g_[0]) * (double(b_[0]) * s10 - 1.0);
    y = double(g_[1]) * double(b_[0]) * s1N;
    z = double(g_[1]) * (double(b_[1]) * s2N - 1.0);
    // The folded layers' heat capacity: -C (T_k - T_(k-1)) / step.
    const C salto = (1.0 - std::conj(zeta)) / double(paso_);
    x -= capacidadCara_[0] * salto;
    z -= capacidadCara_[1] * salto;
}

void FiniteDifferences::NodeValues(float* salida) const {
    // A model decomposed at its ends keeps no node profile: the profile
    // report builds its own model on its nodes.
    Global1::Comprobar(!extremos_, Mensaje("Error interno del programa: perfil de nodos de un modelo sin nodos."));
    if (!(enModos_ && std::isnan(T_[0]))) {
        std::copy(T_.begin(), T_.begin() + N_, salida);
        return;
    }
    const size_t n = static_cast<size_t>(N_);
    for (size_t i = 0; i < n; ++i) {
        double t = 0.0;
        for (size_t m = 0; m < n; ++m) t += double(V_[m * n + i]) * amplitudes_[m];
        salida[i] = static_cast<float>(t);
    }
}

void FiniteDifferences::NodePositions(float* salida) const {
    float x = 0.0f;
    for (int32_t i = 0; i < N_; ++i) {
        const size_t u = static_cast<size_t>(i);
        x = (i == 0) ? espesorCara1_ + ancho_[0] / 2.0f : x + ancho_[u - 1] / 2.0f + ancho_[u] / 2.0f;
        salida[i] = x;
    }
}

void FiniteDifferences::Eigenvalues(float* salida, int32_t* cuenta) const {
    *cuenta = N_;
    for (int32_t i = 0; i < N_; ++i) salida[i] = descompuesto_ ? autovalores_[static_cast<size_t>(i)] : 0.0f;
}

double FiniteDifferences::SlowestTimeConstant() const {
    if (!descompuesto_ || autovalores_.empty() || !(autovalores_.back() < 0.0f)) return 0.0;
    return -1.0 / double(autovalores_.back());
}

size_t FiniteDifferences::Bytes() const {
    size_t bytes = sizeof(*this) + nombre_.capacity() + kind_.capacity() + mode_.capacity();
    for (const std::vector<float>* v : {&kCapa_, &cpCapa_, &densidadCapa_, &espesorCapa_, &k_, &cp_, &densidad_,
                                        &ancho_, &T_, &P_, &R_, &E_, &V_, &W_, &v0_, &vN_, &w0_, &wN_,
                                        &autovalores_})
        bytes += v->capacity() * sizeof(float);
    for (const std::vector<double>* v : {&amplitudes_, &eModo_, &previa1_, &actual1_, &previa2_, &actual2_,
                                         &libre1_, &libre2_, &sub_, &diag_, &super_})
        bytes += v->capacity() * sizeof(double);
    return bytes + nodosCapa_.capacity() * sizeof(int32_t);
}

FiniteDifferences::FiniteDifferences(const FiniteDifferences& otro, const std::string& nombre)
    : FiniteDifferences(otro) {
    nombre_ = nombre;
}

void FiniteDifferences::UnitResponses(float* q1, float* q2, const float* T1, const float* T2, float steps) {
    for (int32_t s = 0; static_cast<float>(s) < steps; ++s) {
        q1[s] = a1_ * T1[s] + c_ * T2[s] + d1_;
        q2[s] = c_ * T1[s] + a2_ * T2[s] + d2_;
        Step(T1[s], T2[s]);
    }
}
