#include "ComprobacionConduccion.h"

#include <algorithm>
#include <cmath>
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

void RechazarSinModelo(const std::vector<CapaMuro>& capas, const std::string& elemento,
                       const std::string& construccion, double desviacion, double periodo) {
    size_t peor = 0;
    double tauMayor = -1.0;
    for (size_t i = 0; i < capas.size(); ++i) {
        const CapaMuro& c = capas[i];
        if (!(c.conductividad > 0.0f)) continue;
        const double tau = double(c.densidad) * c.calorEspecifico * c.espesor * c.espesor / c.conductividad;
        if (tau > tauMayor) {
            tauMayor = tau;
            peor = i;
        }
    }
    const CapaMuro& m = capas[peor];
    auto g = [](double v) { return texto::Formatear("%.3g", v); };
    const std::string cuando = periodo == 0.0 ? "en r\xE9gimen permanente"
                               : periodo == kPeriodoDia ? "en el per\xEDodo de un d\xED" "a"
                                                        : "en el per\xEDodo de un a\xF1o";
    const double tolerancia = periodo == kPeriodoDia ? kToleranciaModeloDia : kToleranciaModelo;
    const std::string tau = "su constante de tiempo (DENSITY \xB7 SPECIFIC-HEAT \xB7 THICKNESS\xB2 / CONDUCTIVITY) es de " +
                            g(tauMayor / 86400.0) + " d\xED" "as";
    std::string capa;
    if (m.material == "\"TERRENO\"")
        capa = "La capa de terreno (GROUND-L = " + g(m.espesor) + " m, GROUND-K = " + g(m.conductividad) +
               ", GROUND-RO = " + g(m.densidad) + ", GROUND-SH = " + g(m.calorEspecifico) +
               " del fichero de valores por defecto" + (m.origenMaterial.empty() ? std::string() : " " + m.origenMaterial) +
               "): " + tau + "; reduzca GROUND-L o revise esos valores";
    else
        capa = "La capa " + std::to_string(peor + 1) + " (MATERIAL " + m.material + ", THICKNESS = " + g(m.espesor) +
               " m): " + tau + "; reduzca su espesor o div\xED" "dala en capas m\xE1s delgadas" +
               (m.origenMaterial.empty() ? std::string() : " (" + m.origenMaterial + ")");
    Global1::Comprobar(false, "El modelo de conducci\xF3n del elemento " + elemento + " (CONSTRUCTION " +
                                  construccion + ") no reproduce sus capas: se aparta un " + g(100.0 * desviacion) +
                                  " % de su respuesta exacta (ISO 13786) " + cuando + ", m\xE1s del " +
                                  g(100.0 * tolerancia) + " % admitido. " + capa + ".");
}

}  // namespace conduccion
