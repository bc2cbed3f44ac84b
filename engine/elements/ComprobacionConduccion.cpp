#include "ComprobacionConduccion.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "FiniteDifferences.h"
#include "FuncTran.h"
#include "Global1.h"
#include "Texto.h"

namespace conduccion {

namespace {

using C = std::complex<double>;

constexpr double kPi = 3.14159265358979323846;

struct Matriz {
    C a, b, c, d;
};

Matriz Producto(const Matriz& m, const Matriz& n) {
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d};
}

}  // namespace

namespace {

// The layers' matrix. Scaled (escalada), each layer's cosh and sinh are
// taken over e^(γd)/2, whose logarithms are summed in escala: a layer many
// penetration depths thick (a soil of kilometres at a year's period)
// overflows cosh γd, and its response would be inf/inf. The admittances
// are the quotients of the scaled entries; the transmittance carries the
// scale's inverse.
Matriz MatrizCapas(const std::vector<CapaMuro>& capas, double w, bool escalada, C& escala) {
    // Each layer carries (T, q) from its face 1 to its face 2, q in the
    // direction face 1 -> face 2: [[cosh γd, -sinh γd/(kγ)], [-kγ sinh γd,
    // cosh γd]], γ = sqrt(iωρc/k); a layer without heat capacity [[1, -R],
    // [0, 1]].
    Matriz m{1.0, 0.0, 0.0, 1.0};
    escala = 0.0;
    for (const CapaMuro& capa : capas) {
        const double k = capa.conductividad, d = capa.espesor;
        const double rc = double(capa.densidad) * capa.calorEspecifico;
        Matriz capaM;
        if (!(k > 0.0) || !(d > 0.0)) {
            capaM = {1.0, -double(capa.resistencia), 0.0, 1.0};
        } else if (w == 0.0 || rc == 0.0) {
            capaM = {1.0, -d / k, 0.0, 1.0};
        } else {
            const C g = std::sqrt(C(0.0, w * rc / k));
            const C gd = g * d;
            C ch, sh;
            if (escalada) {
                const C resto = std::exp(-2.0 * gd);
                ch = 1.0 + resto;
                sh = 1.0 - resto;
                escala += gd - std::log(2.0);
            } else {
                ch = std::cosh(gd);
                sh = std::sinh(gd);
            }
            capaM = {ch, -sh / (k * g), -k * g * sh, ch};
        }
        m = Producto(capaM, m);
    }
    return m;
}

}  // namespace

Respuesta RespuestaCapas(const std::vector<CapaMuro>& capas, double periodo) {
    // With T2 = 0 the wall gives q1 = -A/B into its face 1 and q2 = -1/B out
    // of face 2.
    const double w = periodo > 0.0 ? 2.0 * kPi / periodo : 0.0;
    C escala = 0.0;
    Matriz m = MatrizCapas(capas, w, false, escala);
    const Respuesta r{m.a / m.b, -1.0 / m.b, m.d / m.b};
    if (std::isfinite(std::abs(r.x)) && std::isfinite(std::abs(r.y)) && std::isfinite(std::abs(r.z))) return r;
    m = MatrizCapas(capas, w, true, escala);
    return {m.a / m.b, -std::exp(-escala) / m.b, m.d / m.b};
}

Respuesta RespuestaCtf(int32_t n, const float* X, const float* Y, const float* Z, const float* Q, double paso,
                       double periodo) {
    const double w = periodo > 0.0 ? 2.0 * kPi * paso / periodo : 0.0;
    C x = 0.0, y = 0.0, z = 0.0, q = 0.0;
    for (int32_t k = 0; k < n; ++k) {
        const C r = std::polar(1.0, -w * k);
        const double s = k == 0 ? 1.0 : -1.0;
        x += s * double(X[k]) * r;
        z += s * double(Z[k]) * r;
        y += double(Y[k]) * r;
        q += double(Q[k]) * r;
    }
    return {x / q, y / q, z / q};
}

Respuesta RespuestaModelo(const FiniteDifferences& modelo, double periodo) {
    Respuesta r;
    modelo.PeriodicResponse(periodo, r.x, r.y, r.z);
    return r;
}

double Desviacion(const Respuesta& modelo, const Respuesta& referencia, double u) {
    double peor = 0.0;
    for (auto par : {std::make_pair(modelo.x, referencia.x), std::make_pair(modelo.y, referencia.y),
                     std::make_pair(modelo.z, referencia.z)}) {
        const double escala = std::max({std::abs(par.second), u, kEscalaMinima});
        const double d = std::abs(par.first - par.second) / escala;
        if (!(d <= peor)) peor = std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
    }
    return peor;
}

double DesviacionCtf(const FiniteDifferences& modelo, float u, int32_t n, const float* X, const float* Y,
                     const float* Z, const float* Q, double paso) {
    if (n < 1) return std::numeric_limits<double>::infinity();
    if (!DenominadorEstable(std::vector<double>(Q, Q + n))) return std::numeric_limits<double>::infinity();
    double peor = 0.0;
    for (double periodo : {0.0, kPeriodoDia, kPeriodoAnio})
        peor = std::max(peor, Desviacion(RespuestaCtf(n, X, Y, Z, Q, paso, periodo), RespuestaModelo(modelo, periodo), u));
    return peor;
}

double DesviacionModelo(const std::vector<CapaMuro>& capas, float u, const FiniteDifferences& modelo, double& dia) {
    double peor = 0.0;
    for (double periodo : {0.0, kPeriodoAnio})
        peor = std::max(peor, Desviacion(RespuestaModelo(modelo, periodo), RespuestaCapas(capas, periodo), u));
    dia = Desviacion(RespuestaModelo(modelo, kPeriodoDia), RespuestaCapas(capas, kPeriodoDia), u);
    return peor;
}

namespace {

double Tau(const CapaMuro& c) {
    return double(c.densidad) * c.calorEspecifico * c.espesor * c.espesor / c.conductividad;
}

// The largest thickness t, to two significant figures and rounded down,
// at which the layers pass with each of `cuales` no thicker than t; the
// value is tried as the deck will read it (a float of its printed text),
// by the model as the run builds it.
// 0 when none does down to a thousandth of the thickest, tried first so
// that a layer whose thinning cannot help costs one model.
double EspesorQuePasa(const std::vector<CapaMuro>& capas, const std::vector<size_t>& cuales,
                      const PasaComprobacion& pasa) {
    double mayor = 0.0;
    for (size_t j : cuales) mayor = std::max(mayor, double(capas[j].espesor));
    auto con = [&](double t, bool comoElCalculo = false) {
        std::vector<CapaMuro> otras = capas;
        for (size_t j : cuales) otras[j].espesor = std::min(otras[j].espesor, static_cast<float>(t));
        return pasa(otras, comoElCalculo);
    };
    const double menor = mayor / 1024.0;
    if (!(menor > 0.0) || !con(menor)) return 0.0;
    // Halved from the top to the first that passes, then within that
    // factor of two to half a per cent.
    double alto = mayor, bajo = mayor / 2.0;
    while (bajo > menor && !con(bajo)) {
        alto = bajo;
        bajo /= 2.0;
    }
    bajo = std::max(bajo, menor);
    // Once every thickness between the two bounds rounds down to the same
    // two figures, halving further cannot change what is printed.
    const auto paso2 = [](double v) { return std::pow(10.0, std::floor(std::log10(v)) - 1.0); };
    for (int i = 0; i < 7; ++i) {
        if (paso2(bajo) == paso2(alto) && std::floor(bajo / paso2(bajo)) == std::floor(alto / paso2(alto))) break;
        const double medio = std::sqrt(bajo * alto);
        (con(medio) ? bajo : alto) = medio;
    }
    // Down the two-figure values until one passes as printed.
    const double paso = paso2(bajo);
    double v = std::floor(bajo / paso) * paso;
    for (int i = 0; i < 10 && v >= 10.0 * paso * 0.999; ++i, v -= paso) {
        const double impreso = std::strtod(texto::Formatear("%g", v).c_str(), nullptr);
        if (con(double(static_cast<float>(impreso)), true)) return impreso;
    }
    return 0.0;
}

std::string Texto3(double v) { return texto::Formatear("%.3g", v); }

// The layer's place as the user reads it: its place in its LAYERS object
// where one lists it.
int Posicion(const std::vector<CapaMuro>& capas, size_t i) {
    return capas[i].posicionCapas > 0 ? capas[i].posicionCapas : static_cast<int>(i + 1);
}

std::string Lista(const std::vector<int>& v) {
    std::string s;
    for (size_t k = 0; k < v.size(); ++k)
        s += (k == 0 ? "" : k + 1 == v.size() ? " y " : ", ") + std::to_string(v[k]);
    return s;
}

// Where the thicknesses of the layers `cuales` are written: the values of
// the LAYERS object's THICKNESS list, or the THICKNESS of the MATERIAL a
// layer takes when the list gives none.
std::string DondeEspesores(const std::vector<CapaMuro>& capas, const std::vector<size_t>& cuales) {
    std::vector<int> enLista;
    std::string origenLista, enMateriales;
    for (size_t i : cuales) {
        const CapaMuro& c = capas[i];
        if (c.posicionCapas > 0 && c.espesorListado >= 0.0f) {
            enLista.push_back(c.posicionCapas);
            origenLista = c.origenCapas;
        } else if (!c.origenMaterial.empty() && enMateriales.find(c.origenMaterial) == std::string::npos) {
            enMateriales += (enMateriales.empty() ? "" : "; ") + ("THICKNESS de " + c.origenMaterial);
        }
    }
    std::string donde;
    if (!enLista.empty())
        donde = (enLista.size() == 1 ? "el valor " : "los valores ") + Lista(enLista) + " de THICKNESS en " +
                (origenLista.empty() ? "LAYERS " + capas[cuales.front()].nombreCapas : origenLista);
    if (!enMateriales.empty()) donde += (donde.empty() ? "" : "; ") + enMateriales;
    return donde.empty() ? std::string() : " (" + donde + ")";
}

}  // namespace

void RechazarSinModelo(const std::vector<CapaMuro>& capas, const std::string& elemento,
                       const std::string& construccion, double desviacion, double periodo,
                       const PasaComprobacion& pasa) {
    // The layers a thickness can be given to (a RESISTANCE has none). The
    // one at fault is the slowest, of the longest time constant: its nodes
    // are the widest against the depth a wave reaches in it, at either
    // period. Its own thinning is tried first, then one bound on every
    // material layer.
    std::vector<size_t> candidatas;
    for (size_t i = 0; i < capas.size(); ++i)
        if (capas[i].conductividad > 0.0f && !(capas[i].resistencia > 0.0f)) candidatas.push_back(i);
    std::stable_sort(candidatas.begin(), candidatas.end(),
                     [&](size_t a, size_t b) { return Tau(capas[a]) > Tau(capas[b]); });
    const auto esSuelo = [&](size_t i) { return capas[i].material == "\"TERRENO\""; };

    const size_t peor = candidatas.empty() ? 0 : candidatas.front();
    double limite = candidatas.empty() ? 0.0 : EspesorQuePasa(capas, {peor}, pasa);
    std::vector<size_t> todas;
    if (limite == 0.0 && !candidatas.empty()) {
        for (size_t i : candidatas)
            if (!esSuelo(i)) todas.push_back(i);
        if (todas.size() > 1) limite = EspesorQuePasa(capas, todas, pasa);
        std::vector<size_t> gruesas;
        for (size_t i : todas)
            if (double(capas[i].espesor) > limite) gruesas.push_back(i);
        todas = limite > 0.0 ? gruesas : std::vector<size_t>();
        std::sort(todas.begin(), todas.end());
    }

    // Where one layer alone is thicker than the bound on all, that layer
    // is the one to change.
    const size_t nombrada = todas.size() == 1 ? todas.front() : peor;
    const CapaMuro& m = capas[nombrada];
    const auto g = Texto3;
    const std::string cuando = periodo == 0.0 ? "en r\xE9gimen permanente"
                               : periodo == kPeriodoDia ? "en el per\xEDodo de un d\xED" "a"
                                                        : "en el per\xEDodo de un a\xF1o";
    const double tolerancia = periodo == kPeriodoDia ? kToleranciaModeloDia : kToleranciaModelo;
    const std::string tau = "su constante de tiempo (DENSITY \xB7 SPECIFIC-HEAT \xB7 THICKNESS\xB2 / CONDUCTIVITY) es de " +
                            g((m.conductividad > 0.0f ? Tau(m) : 0.0) / 86400.0) + " d\xED" "as";
    const std::string hasta = texto::Formatear("%g", limite) + " m como mucho";
    std::string consejo;
    if (limite == 0.0) {
        consejo = "; ning\xFAn espesor de sus capas lo corrige: revise sus valores";
        if (!esSuelo(nombrada)) consejo += DondeEspesores(capas, {nombrada});
    } else if (todas.size() > 1) {
        std::vector<int> posiciones;
        for (size_t i : todas) posiciones.push_back(Posicion(capas, i));
        consejo = "; reduzca a " + hasta + " el espesor de las capas " + Lista(posiciones) +
                  DondeEspesores(capas, todas);
    } else if (esSuelo(nombrada)) {
        consejo = "; reduzca GROUND-L a " + hasta + " o revise esos valores";
    } else {
        consejo = "; reduzca su espesor a " + hasta + DondeEspesores(capas, {nombrada});
    }
    std::string capa;
    if (esSuelo(nombrada))
        capa = "La capa de terreno (GROUND-L = " + g(m.espesor) + " m, GROUND-K = " + g(m.conductividad) +
               ", GROUND-RO = " + g(m.densidad) + ", GROUND-SH = " + g(m.calorEspecifico) +
               " del fichero de valores por defecto" + (m.origenMaterial.empty() ? std::string() : " " + m.origenMaterial) +
               "): " + tau + consejo;
    else
        capa = "La capa " + std::to_string(Posicion(capas, nombrada)) + " (MATERIAL " + m.material +
               ", THICKNESS = " + g(m.espesor) + " m)" +
               (m.nombreCapas.empty() ? std::string() : " de LAYERS " + m.nombreCapas) + ": " + tau + consejo;
    Global1::Comprobar(false, "El modelo de conducci\xF3n del elemento " + elemento + " (CONSTRUCTION " +
                                  construccion + ") no reproduce sus capas: se aparta un " + g(100.0 * desviacion) +
                                  " % de su respuesta exacta (ISO 13786) " + cuando + ", m\xE1s del " +
                                  g(100.0 * tolerancia) + " % admitido. " + capa + ".");
}

}  // namespace conduccion
