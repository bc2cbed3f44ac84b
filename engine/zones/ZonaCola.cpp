// The slow tail of the zone's own weighting sets. A set carries the first
// day of the zone's radiant-exchange response as it is and the rest by at
// most two modes; an element whose response lasts weeks (a floor on a deep
// or poorly conducting soil) leaves the zone modes of hundreds to thousands
// of hours that those two modes cannot hold. The exact response's transform
// at low frequencies comes from the elements' whole responses (over the run,
// or over years where they last longer, their slowest mode then summed to
// infinity) and one complex solve of the exchange network per frequency;
// what the set misses there is carried by a few fixed slow poles, applied
// recursively.
#include <algorithm>
#include <cmath>
#include <complex>

#include "Elemento.h"
#include "Global1.h"
#include "Zona.h"

namespace {

using Complejo = std::complex<double>;

// Fitting points, as periods in hours: the steady value (0), which the
// correction leaves as the fit kept it, and the year and its harmonics down
// to a few days, which carry the tail.
constexpr double kPeriodos[] = {0.0, 8760.0, 4380.0, 2920.0, 2190.0, 1460.0, 876.0, 438.0, 292.0, 168.0, 96.0, 72.0};
constexpr size_t kNumPuntos = sizeof(kPeriodos) / sizeof(kPeriodos[0]);
// The tail's poles, exp(-1/τ) with τ from two days to a third of a year.
// The exact responses are known over the run, a year at most: a slower mode
// cannot be told from a constant within it, and the fit would trade large
// opposite weights on such modes that only the run's start would see. The
// slowest zone modes of a ground floor, about 1500 h over 3 m of soil, are
// well inside; those of 5 to 19 m of soil or of the densest and heaviest
// soils (3500 h over 5 m, 12 600 h over 10 m) the slowest poles carry at the
// year's harmonics.
constexpr double kTau[] = {50.0, 100.0, 200.0, 400.0, 800.0, 1600.0, 3200.0};
constexpr size_t kNumPolos = sizeof(kTau) / sizeof(kTau[0]);
// A tail below this share of the set's steady value at every point moves no
// result by more than the single precision the loads are kept in.
constexpr double kColaDespreciable = 1e-4;
// A gain set's miss within its own hours summing to less than this share of
// its steady value is left within them. On the example the shipped sizes
// leave at most 7e-4 there; a denominator of two poles, 6 % to 45 %.
constexpr double kSumaDespreciable = 1e-3;
// A fit over more hours than this hands the poles its miss from here on and
// carries its miss before term by term: a long fit may miss by more within
// its own span than past it.
constexpr int32_t kRetardoMaximo = 99;

Complejo PuntoZ(size_t i) {
    if (kPeriodos[i] <= 0.0) return 1.0;
    const double w = 2.0 * M_PI / kPeriodos[i];
    return std::polar(1.0, w);
}

// Stops the run: the slow tail of a space's weighting sets has no solution.
void SinSolucion(const std::string& espacio) {
    Global1::Comprobar(false, "Error interno del programa: la cola lenta de los factores de ponderaci\xF3n del espacio " +
                                  espacio + " no tiene soluci\xF3n");
}

// Solves m x = b for every column of b, in place; false when singular.
bool Resolver(std::vector<std::vector<Complejo>>& m, std::vector<std::vector<Complejo>>& b) {
    const size_t n = m.size();
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::abs(m[i][k]) > std::abs(m[p][k])) p = i;
        if (!(std::abs(m[p][k]) > 1e-300)) return false;
        std::swap(m[k], m[p]);
        std::swap(b[k], b[p]);
        for (size_t i = k + 1; i < n; ++i) {
            const Complejo f = m[i][k] / m[k][k];
            if (f == 0.0) continue;
            for (size_t j = k; j < n; ++j) m[i][j] -= f * m[k][j];
            for (size_t j = 0; j < b[i].size(); ++j) b[i][j] -= f * b[k][j];
        }
    }
    for (size_t k = n; k-- > 0;) {
        for (size_t j = 0; j < b[k].size(); ++j) {
            Complejo s = b[k][j];
            for (size_t i = k + 1; i < n; ++i) s -= m[k][i] * b[i][j];
            b[k][j] = s / m[k][k];
        }
    }
    return true;
}

}  // namespace

namespace {

// The decay of a response's last hours is read over two windows of this
// many hours each.
constexpr int32_t kVentanaFinal = 1095;
// A remainder below this share of the response's sum is within the single
// precision the responses are kept in.
constexpr double kRestoDespreciable = 1e-6;
// The two windows' decay rates agree within this share once the slowest
// mode alone is left.
constexpr double kModoSolo = 0.01;

struct Final {
    double razon = 0.0, ultimo = 0.0, suma = 0.0;
    bool falta = false, asentado = true;
};

// A diffusive element's response is a sum of decaying modes; once the
// faster ones have died, its last hours fall by one ratio r an hour and
// what is left to infinity is v(last) r / (1 - r). Where the last hours
// still mix modes, the last window's ratio is the slowest yet seen and the
// remainder is short of the true one: the response is then followed longer.
Final LeerFinal(const std::vector<float>& v) {
    Final f;
    const int32_t n = static_cast<int32_t>(v.size());
    if (n < 2 * kVentanaFinal + 1) return f;
    const double c = v[static_cast<size_t>(n - 1)], b = v[static_cast<size_t>(n - 1 - kVentanaFinal)],
                 a = v[static_cast<size_t>(n - 1 - 2 * kVentanaFinal)];
    // A response that has died out, or that still crosses zero, has no
    // single slow mode to extend.
    if (!(c * b > 0.0 && b * a > 0.0 && std::fabs(c) < std::fabs(b) && std::fabs(b) < std::fabs(a))) return f;
    const double ln = std::log(c / b) / kVentanaFinal, ln0 = std::log(b / a) / kVentanaFinal;
    const double r = std::exp(ln);
    double total = 0.0;
    for (float x : v) total += std::fabs(x);
    f.razon = r;
    f.ultimo = c;
    f.suma = c * r / (1.0 - r);
    f.falta = std::fabs(f.suma) > kRestoDespreciable * total;
    f.asentado = std::fabs(ln - ln0) <= kModoSolo * std::fabs(ln);
    return f;
}

}  // namespace

Zona::RespuestaLenta Zona::ModoMasLento(const std::vector<float>& q, const std::vector<float>& p, bool interior) {
    RespuestaLenta r;
    const Final fq = LeerFinal(q), fp = interior ? LeerFinal(p) : Final{};
    r.falta = fq.falta || fp.falta;
    if (!r.falta) return r;
    r.asentado = (!fq.falta || fq.asentado) && (!fp.falta || fp.asentado);
    if (fq.falta) {
        r.razonQ = fq.razon;
        r.ultimoQ = fq.ultimo;
        r.sumaQ = fq.suma;
    }
    if (fp.falta) {
        r.razonP = fp.razon;
        r.ultimoP = fp.ultimo;
        r.sumaP = fp.suma;
    }
    return r;
}

void Zona::TransformarRespuestaElemento(size_t k, const std::vector<float>& q, const std::vector<float>& p,
                                        const RespuestaLenta& resto) {
    const size_t ne = elementos.size();
    if (transformadaElemento.size() != ne) transformadaElemento.assign(ne, std::vector<Complejo>(kNumPuntos));
    if (respuestaCero.size() != ne) respuestaCero.assign(ne, 0.0);
    const bool interior = elementos[k]->EsInterior();
    const size_t horas = std::min(q.size(), p.size());
    size_t n = horas;
    respuestaCero[k] = n > 0 ? q[0] + (interior ? p[0] : 0.0f) : 0.0;
    // A light element's response has died out long before the run ends:
    // the terms below 1e-12 of its sum change no transform.
    double total = 0.0;
    for (size_t t = 0; t < n; ++t) total += std::fabs(q[t]) + (interior ? std::fabs(p[t]) : 0.0f);
    if (!resto.falta)
        while (n > 0 && std::fabs(q[n - 1]) + (interior ? std::fabs(p[n - 1]) : 0.0f) <= 1e-12 * total) --n;
    for (size_t i = 0; i < kNumPuntos; ++i) {
        // Σ c(t) z^-t by rotation: z^-t advances by one factor an hour.
        const Complejo paso = 1.0 / PuntoZ(i);
        Complejo factor = 1.0, suma = 0.0;
        for (size_t t = 0; t < n; ++t) {
            suma += factor * static_cast<double>(q[t] + (interior ? p[t] : 0.0f));
            factor *= paso;
            if ((t & 255u) == 255u) factor /= std::abs(factor);
        }
        // The slow mode past the computed hours: Σ_(m>=1) c r^m z^-(N-1+m),
        // that is c r z^-N / (1 - r z^-1). With a remainder no hour was
        // dropped above (n is N), so the rotation has reached z^-N.
        if (resto.falta && horas > 0) {
            for (const auto& [r, c] : {std::pair<double, double>{resto.razonQ, resto.ultimoQ},
                                       std::pair<double, double>{resto.razonP, resto.ultimoP}}) {
                if (r <= 0.0 || c == 0.0) continue;
                suma += c * r * factor / (1.0 - r * paso);
            }
        }
        transformadaElemento[k][i] = suma;
    }
}

void Zona::ResolverIntercambioZ() {
    // The passes solve, for a pulse on element e, R_k = δ_ke C_e + H_k (M_k -
    // M_k(0)) with M_k = Σ_j F_kj R_j and H_k(z) = hr_k Σ_(m>=1) C_k(m)
    // z^-(m-1): hour 0 of the others' long-wave is never taken back.
    const size_t ne = elementos.size();
    intercambioZ.clear();
    if (transformadaElemento.size() != ne || factoresRespuesta.size() != ne || hrRespuesta.size() != ne) return;
    std::vector<std::vector<std::vector<Complejo>>> r(kNumPuntos);
    for (size_t i = 0; i < kNumPuntos; ++i) {
        const Complejo z = PuntoZ(i);
        std::vector<Complejo> h(ne);
        for (size_t k = 0; k < ne; ++k)
            h[k] = static_cast<double>(hrRespuesta[k]) * z * (transformadaElemento[k][i] - respuestaCero[k]);
        std::vector<std::vector<Complejo>> m(ne, std::vector<Complejo>(ne)), b(ne, std::vector<Complejo>(ne));
        for (size_t k = 0; k < ne; ++k) {
            for (size_t j = 0; j < ne; ++j) {
                m[k][j] = -h[k] * static_cast<double>(factoresRespuesta[k][j]);
                b[k][j] = -h[k] * static_cast<double>(factoresRespuesta[k][j]) * respuestaCero[j];
            }
            m[k][k] += 1.0;
            b[k][k] += transformadaElemento[k][i];
        }
        // The exchange of a passive network has one solution at every
        // frequency; a singular one means responses that are no number, and
        // the run stops rather than go on without the tail.
        if (!Resolver(m, b)) SinSolucion(nombre);
        r[i] = std::move(b);
    }
    intercambioZ = std::move(r);
}

void Zona::AjustarCola(const float* reparto, float conductancia, double s0, double puentes,
                       const float* serie, int32_t largo, const std::vector<float>& numerador,
                       ColaLenta& cola) const {
    cola = ColaLenta{};
    const size_t ne = elementos.size();
    if (intercambioZ.size() != kNumPuntos || w.empty() || largo < 1) return;
    // Over the series' own hours the set's miss is known term by term.
    const int32_t retardo = std::min(largo, kRetardoMaximo);
    const size_t K = static_cast<size_t>(retardo);
    std::vector<double> y(K, 0.0), inicio(K, 0.0);
    for (size_t k = 0; k < K; ++k) {
        double v = k < numerador.size() ? numerador[k] : 0.0;
        for (size_t j = 1; j < w.size() && j <= k; ++j) v -= w[j] * y[k - j];
        y[k] = v / w[0];
        inicio[k] = serie[k] - y[k];
    }
    std::vector<Complejo> e(kNumPuntos);
    double referencia = 0.0, mayor = 0.0;
    Complejo sumaInicio = 0.0;  // the miss over the series' hours after the first
    for (size_t i = 0; i < kNumPuntos; ++i) {
        const Complejo z = PuntoZ(i), zi = 1.0 / z;
        // The same weights as the response series that the set is fitted to.
        Complejo s = 0.0;
        for (size_t x = 0; x < ne; ++x) {
            const float ax = AreaElemento(*elementos[x]) * CarasEnZona(x);
            if (ax <= 0.0f || reparto[x] == 0.0f) continue;
            for (size_t m = 0; m < ne; ++m)
                s += static_cast<double>(reparto[x] * hcRespuesta[m] * AreaCaras(m) / ax) * intercambioZ[i][m][x];
        }
        // One hour earlier, and for the air set the load of a unit step.
        Complejo ajustada = conductancia > 0.0f ? static_cast<double>(conductancia) * (1.0 - z * (s - s0))
                                                : z * (s - s0);
        ajustada += puentes;
        Complejo nz = 0.0, wz = 0.0, f = 1.0;
        for (size_t k = 0; k < std::max(numerador.size(), w.size()); ++k) {
            if (k < numerador.size()) nz += static_cast<double>(numerador[k]) * f;
            if (k < w.size()) wz += static_cast<double>(w[k]) * f;
            f *= zi;
        }
        e[i] = ajustada - nz / wz;
        Complejo conocida = 0.0;
        f = 1.0;
        for (size_t k = 0; k < K; ++k) {
            conocida += inicio[k] * f;
            f *= zi;
        }
        // What is left beyond the series' hours; the steady point is set
        // below, once it is known whether the miss before them is carried.
        e[i] = e[i] - conocida;
        if (i == 0) {
            referencia = std::abs(ajustada);
            sumaInicio = conocida - inicio[0];
        } else {
            mayor = std::max(mayor, std::abs(e[i]));
        }
    }
    // The set keeps its steady value, fitted to the whole responses, so its
    // miss sums to nothing over all hours. Within the series' hours that
    // miss is carried term by term where the fit is longer than
    // kRetardoMaximo hours, or where the miss there sums to more than a
    // negligible share (a denominator of too few poles for the zone's modes
    // leaves part of the response's sum to its slow pole): the poles past
    // the series could take back no such sum and would trade it at the year
    // for large opposite weights. Elsewhere a gain set follows its series
    // closely enough that its miss there moves no result, and the poles add
    // no steady value. The air set always carries its miss: it is the small
    // difference of two large loads, so where the films far outweigh the
    // zone's loss its fit's miss is rounding, and a bound on it would switch
    // the set's form (at HCINT 500 and 550 it sums to 1e-5 and 0.4 of the
    // steady value, and the example's cooling would step by 9 %).
    const bool terminos =
        conductancia > 0.0f || retardo < largo || std::abs(sumaInicio) > kSumaDespreciable * referencia;
    e[0] = terminos ? -sumaInicio : 0.0;
    if (terminos) mayor = std::max(mayor, std::abs(e[0]));
    // The terms alone where the poles have nothing left to carry: their
    // steady sum is then as small as the miss past them.
    auto conTerminos = [&]() {
        if (!terminos) return;
        cola.retardo = retardo;
        cola.terminos.assign(inicio.begin(), inicio.end());
        cola.terminos[0] = 0.0;
    };
    // A miss that is no number comes of responses that are none: the run
    // stops rather than go on without the tail.
    if (!std::isfinite(mayor)) SinSolucion(nombre);
    if (!(mayor > kColaDespreciable * referencia)) {
        conTerminos();
        return;
    }
    // Least squares on the real and imaginary parts, the columns scaled to
    // unit length; the steady value is a constraint (a Lagrange multiplier,
    // unknown J). The matrix depends on the fixed poles and points alone:
    // the series' delay turns each point's pair of rows by one angle, which
    // keeps their products. Scaled, its eigenvalues lie between 6.9e-5 and
    // 5.4, so neighbouring poles trade no large opposite weights and the
    // elimination always finds its pivots: a zero pivot or a weight that is
    // no number can only come of a fault of the program. The ridge of 1e-9
    // conditions nothing; it moves the weights by about 1e-5 of themselves,
    // below the building's figures, and the stored outputs hold it.
    const size_t J = kNumPolos;
    std::vector<double> polos(J);
    for (size_t j = 0; j < J; ++j) polos[j] = std::exp(-1.0 / kTau[j]);
    std::vector<std::vector<double>> filas;
    std::vector<double> objetivo, permanente(J);
    for (size_t j = 0; j < J; ++j) permanente[j] = 1.0 / (1.0 - polos[j]);
    for (size_t i = 0; i < kNumPuntos; ++i) {
        if (kPeriodos[i] <= 0.0) continue;
        const Complejo zi = 1.0 / PuntoZ(i);
        std::vector<double> re(J), im(J);
        for (size_t j = 0; j < J; ++j) {
            const Complejo v = std::pow(zi, static_cast<double>(K)) / (1.0 - polos[j] * zi);
            re[j] = v.real();
            im[j] = v.imag();
        }
        filas.push_back(re);
        objetivo.push_back(e[i].real());
        filas.push_back(im);
        objetivo.push_back(e[i].imag());
    }
    std::vector<double> norma(J, 0.0);
    for (const auto& f : filas)
        for (size_t j = 0; j < J; ++j) norma[j] += f[j] * f[j];
    for (double& v : norma) v = v > 0.0 ? std::sqrt(v) : 1.0;
    const size_t n = J + 1;
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    for (size_t r = 0; r < filas.size(); ++r)
        for (size_t j = 0; j < J; ++j) {
            for (size_t k = 0; k < J; ++k) a[j][k] += filas[r][j] * filas[r][k] / (norma[j] * norma[k]);
            a[j][n] += filas[r][j] * objetivo[r] / norma[j];
        }
    for (size_t j = 0; j < J; ++j) {
        a[j][j] += 1e-9;
        a[j][J] = a[J][j] = permanente[j] / norma[j];
    }
    a[J][n] = e[0].real();
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
        std::swap(a[k], a[p]);
        if (!(std::fabs(a[k][k]) > 0.0)) SinSolucion(nombre);
        for (size_t i = 0; i < n; ++i) {
            if (i == k) continue;
            const double f = a[i][k] / a[k][k];
            for (size_t c = k; c <= n; ++c) a[i][c] -= f * a[k][c];
        }
    }
    std::vector<double> pesos(J);
    for (size_t j = 0; j < J; ++j) {
        pesos[j] = a[j][n] / a[j][j] / norma[j];
        if (!std::isfinite(pesos[j])) SinSolucion(nombre);
    }
    conTerminos();
    cola.retardo = retardo;
    cola.polos = polos;
    cola.pesos = pesos;
}

const ColaLenta* Zona::ColaRadianteElemento(size_t k) const {
    if (!colasEnUso) return nullptr;
    const ColaLenta* c = k < vElemento.size() && !vElemento[k].empty() ? (k < colaElemento.size() ? &colaElemento[k]
                                                                                                   : nullptr)
                                                                       : &colaPropio;
    return c && !c->Vacia() ? c : nullptr;
}

double Zona::ColaAire(int32_t h) {
    // The thermostat asks again at each of its trials within an hour; what
    // the tail reads, the deviations of the hours before, is settled by
    // then.
    if (pasoCalculo == pasoValorColaAire) return valorColaAire;
    const size_t J = colaAire.polos.size();
    const int32_t K = colaAire.retardo;
    // The slow modes hold the deviations up to K steps before this one, in
    // the order the loop stepped them: the warm-up's hours, then the run's.
    if (estadoColaAire.size() != J || pasoColaAire > pasoCalculo - K) {
        estadoColaAire.assign(J, 0.0);
        pasoColaAire = -1;
    }
    while (pasoColaAire < pasoCalculo - K) {
        ++pasoColaAire;
        const int32_t hora = HoraDelPaso(pasoColaAire);
        const double x = hora >= 0 ? desviacionTemperatura[static_cast<size_t>(hora)] : 0.0;
        for (size_t j = 0; j < J; ++j) estadoColaAire[j] = colaAire.polos[j] * estadoColaAire[j] + x;
    }
    double suma = 0.0;
    for (size_t j = 0; j < J; ++j) suma += colaAire.pesos[j] * estadoColaAire[j];
    const int32_t nt = static_cast<int32_t>(colaAire.terminos.size());
    for (int32_t k = 1; k < nt; ++k) {
        const int32_t hora = HoraPasada(h, k);
        if (hora >= 0)
            suma += colaAire.terminos[static_cast<size_t>(k)] * desviacionTemperatura[static_cast<size_t>(hora)];
    }
    pasoValorColaAire = pasoCalculo;
    valorColaAire = suma;
    return suma;
}
