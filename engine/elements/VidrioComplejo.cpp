#include "VidrioComplejo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Global1.h"
#include "LeerBDL.h"

namespace {

constexpr double kPi = 3.1415926;
constexpr double kSigma = 5.67e-8;    // W/m²K⁴
constexpr double kKelvin = 273.15;
// Convective film of every surface inside the glazing, W/m²K; two of them in
// series make the gap's convective conductance.
constexpr float kPeliculaCamara = 5.0f;

using Matriz = std::vector<std::vector<double>>;

Matriz Cuadrada(int n, double v = 0.0) { return Matriz(static_cast<size_t>(n), std::vector<double>(n, v)); }

Matriz Producto(const Matriz& a, const Matriz& b) {
    const size_t n = a.size();
    Matriz c = Cuadrada(static_cast<int>(n));
    for (size_t i = 0; i < n; ++i)
        for (size_t k = 0; k < n; ++k) {
            if (a[i][k] == 0.0) continue;
            for (size_t j = 0; j < n; ++j) c[i][j] += a[i][k] * b[k][j];
        }
    return c;
}

void Invertir(Matriz& m) {
    std::vector<double*> filas(m.size());
    for (size_t i = 0; i < m.size(); ++i) filas[i] = m[i].data();
    Global1::InvertirMatrizDoble(filas.data(), static_cast<int>(m.size()));
}

}  // namespace

VidrioComplejo::VidrioComplejo(const std::string& biblioteca, const std::string& tipo, const std::string& codigo)
    : codigo_(codigo) {
    // The library-entry reader is fatal on a missing file or record.
    LeerBDL registro(biblioteca, codigo, "*", tipo);
    LeerRegistro(registro);
    factorSolar_ = CalcularFactorSolar();
}

float VidrioComplejo::CalcularFactorSolar() {
    // The sun alone at normal incidence, air and surroundings at one
    // temperature on both sides: what the panes absorb leaves through the
    // outer and the inner face, each to its air by convection and to its
    // surroundings by radiation (the outer and inner faces see nothing else:
    // glass is taken as opaque to long waves there).
    const float sol = 1000.0f, t0 = 20.0f;
    TemperaturasPaneles(0.0f, sol, 0.0f, t0, t0, 0.0f, t0, t0);
    const double hr = 4.0 * kSigma * std::pow(t0 + kKelvin, 3.0);
    const double exterior = (peliculas_.front() + emisividades_.front() * hr) * (temperaturas_.front() - t0);
    const double interior = (peliculas_.back() + emisividades_.back() * hr) * (temperaturas_.back() - t0);
    double absorbida = 0.0;
    for (int i = 0; i < n_; ++i) absorbida += absortanciaNormal_[static_cast<size_t>(i)];
    const double haciaDentro = exterior + interior > 0.0 ? interior / (exterior + interior) : 0.0;
    // The solve leaves no trace: the glazing's current state is as read.
    std::fill(temperaturas_.begin(), temperaturas_.end(), 0.0f);
    std::fill(absorcionHaz_.begin(), absorcionHaz_.end(), 0.0f);
    transmitanciaActual_ = transmitanciaNormal_;
    absortanciaActual_ = absortanciaNormal_.back();
    return static_cast<float>(transmitanciaNormal_ + absorbida * haciaDentro);
}

VidrioComplejo::~VidrioComplejo() = default;

void VidrioComplejo::LeerRegistro(LeerBDL& registro) {
    const std::string donde = " del vidrio " + codigo_ + " en la biblioteca de vidrios";
    int32_t n = 0;
    Global1::Comprobar(registro.LeerEntero("NLAYER", n) == 0, "Falta NLAYER" + donde);
    Global1::Comprobar(n >= 1 && n <= kMaxPaneles, "NLAYER debe estar entre 1 y 11" + donde);
    n_ = n;
    const size_t np = static_cast<size_t>(n);
    const size_t ns = 2 * np;

    // An angular list: 11 values, the first at normal incidence, the last the
    // hemispherical value; the first ten as ratios to the first give the
    // coefficients of the angular model.
    auto leerAngular = [&](const std::string& clave, float& normal, float& hemisferica, float& a, float& b) {
        std::vector<float> v;
        Global1::Comprobar(registro.LeerValoresHorarios(clave, 11, v) == 0, "Falta " + clave + donde);
        for (float x : v)
            Global1::Comprobar(std::isfinite(x) && x >= 0.0f && x <= 1.0f,
                               clave + " debe tener valores entre 0 y 1" + donde);
        normal = v[0];
        hemisferica = v[10];
        a = b = 0.0f;
        if (normal > 0.0f) {
            float ratios[kAngulos];
            for (int i = 0; i < kAngulos; ++i) ratios[i] = v[static_cast<size_t>(i)] / normal;
            AjustarAngular(kAngulos, cosenos_, ratios, a, b);
        }
    };

    absortanciaNormal_.assign(np, 0.0f);
    absortanciaHemisferica_.assign(np, 0.0f);
    coefAbsortanciaA_.assign(np, 0.0f);
    coefAbsortanciaB_.assign(np, 0.0f);
    for (size_t i = 0; i < np; ++i) {
        char clave[16];
        std::snprintf(clave, sizeof clave, "ABS-%1.1d ", static_cast<int>(i + 1));
        leerAngular(clave, absortanciaNormal_[i], absortanciaHemisferica_[i], coefAbsortanciaA_[i],
                    coefAbsortanciaB_[i]);
    }
    leerAngular("TSOL", transmitanciaNormal_, transmitanciaHemisferica_, coefTransmitanciaA_, coefTransmitanciaB_);

    Global1::Comprobar(registro.LeerReal("RBSOL-HEMI", reflectanciaPosteriorHemisferica_) == 0,
                       "Falta RBSOL-HEMI" + donde);
    absortanciaPosteriorHemisferica_ = 1.0f - transmitanciaHemisferica_ - reflectanciaPosteriorHemisferica_;
    Global1::Comprobar(absortanciaPosteriorHemisferica_ >= -1e-4f,
                       "RBSOL-HEMI y TSOL suman m\xE1s de 1" + donde);
    if (absortanciaPosteriorHemisferica_ < 0.0f) absortanciaPosteriorHemisferica_ = 0.0f;

    auto leerPaneles = [&](const std::string& clave, std::vector<float>& v) {
        Global1::Comprobar(registro.LeerValoresHorarios(clave, n, v) == 0, "Falta " + clave + donde);
    };
    std::vector<float> espesor, tir, emisF, emisB, peliculas;
    leerPaneles("PANES-THICK", espesor);
    leerPaneles("PANES-COND", conductividades_);
    leerPaneles("PANES-TIR", tir);
    leerPaneles("PANES-EMIS-F", emisF);
    leerPaneles("PANES-EMIS-B", emisB);
    Global1::Comprobar(registro.LeerValoresHorarios("FILMS-COND", 3, peliculas) == 0, "Falta FILMS-COND" + donde);
    Global1::Comprobar(registro.LeerReal("U-CENTER", uCentro_) == 0, "Falta U-CENTER" + donde);
    Global1::Comprobar(uCentro_ > 0.0f, "U-CENTER debe ser >0" + donde);

    espesores_.assign(np, 0.0f);
    for (size_t i = 0; i < np; ++i) {
        Global1::Comprobar(espesor[i] > 0.0f && conductividades_[i] > 0.0f,
                           "PANES-THICK y PANES-COND deben ser >0" + donde);
        Global1::Comprobar(emisF[i] >= 0.0f && emisB[i] >= 0.0f && tir[i] >= 0.0f && emisF[i] + tir[i] <= 1.0f &&
                               emisB[i] + tir[i] <= 1.0f,
                           "PANES-EMIS-F, PANES-EMIS-B y PANES-TIR deben estar entre 0 y 1" + donde);
        espesores_[i] = espesor[i] * 0.001f;
    }

    tirSuperficie_.assign(ns, 0.0f);
    emisividades_.assign(ns, 0.0f);
    for (size_t k = 0; k < ns; ++k) tirSuperficie_[k] = tir[k / 2];
    for (size_t i = 0; i < np; ++i) {
        emisividades_[2 * i] = emisF[i];
        emisividades_[2 * i + 1] = emisB[i];
    }

    hce_ = peliculas[0];
    hre_ = peliculas[1];
    hci_ = peliculas[2] - 5.0f;
    hri_ = 5.0f;
    peliculas_.assign(ns, kPeliculaCamara);
    peliculas_[0] = hce_;
    peliculas_[ns - 1] = hci_;

    absorcionHaz_.assign(ns, 0.0f);
    temperaturas_.assign(ns, 0.0f);
    transmitanciaActual_ = transmitanciaNormal_;
    absortanciaActual_ = absortanciaNormal_[np - 1];
}

float VidrioComplejo::TransmitanciaAngulo(float angulo) const {
    const float x = static_cast<float>(std::cos(angulo * kPi / 180.0));
    return EvaluarAngular(x, coefTransmitanciaA_, coefTransmitanciaB_) * transmitanciaNormal_;
}

float VidrioComplejo::AbsortanciaAngulo(int panel, float angulo) const {
    const size_t i = static_cast<size_t>(panel);
    const float x = static_cast<float>(std::cos(angulo * kPi / 180.0));
    return EvaluarAngular(x, coefAbsortanciaA_[i], coefAbsortanciaB_[i]) * absortanciaNormal_[i];
}

float VidrioComplejo::AbsortanciaNormal() {
    return EvaluarAngular(1.0f, coefAbsortanciaA_[0], coefAbsortanciaB_[0]) * absortanciaNormal_[0];
}

float VidrioComplejo::Transmitancia() { return transmitanciaActual_; }

float VidrioComplejo::TransmitanciaDifusa() { return transmitanciaHemisferica_; }

float VidrioComplejo::ValorU() { return uCentro_; }

float VidrioComplejo::CoeficienteSombra() { return factorSolar_ / kFactorSolarReferencia; }

float VidrioComplejo::CoeficienteSombraVerano() { return CoeficienteSombra(); }

void VidrioComplejo::PonerCoeficientesPelicula(float hce, float hre, float hci, float hri) {
    hce_ = hce;
    hre_ = hre;
    hci_ = hci;
    hri_ = hri;
    peliculas_.front() = hce;
    peliculas_.back() = hci;
}

void VidrioComplejo::RepartoSolar(int /*hora*/, float angulo, float directa, float difusa, float interior,
                                  float& multiplicador, float& absorbida, float& cero, float& interiorTransmitida,
                                  float& directaTransmitida, float& difusaTransmitida, float /*scForzado*/) {
    // Angles outside 0..90° (sun behind the glass) transmit no beam.
    const bool haz = angulo >= 0.0f && angulo < 90.0f;
    transmitanciaActual_ = haz ? TransmitanciaAngulo(angulo) : 0.0f;
    double a = 0.0, ah = 0.0;
    for (int i = 0; i < n_; ++i) {
        const float ai = haz ? AbsortanciaAngulo(i, angulo) : 0.0f;
        a += ai;
        ah += absortanciaHemisferica_[static_cast<size_t>(i)];
        absortanciaActual_ = ai;
    }
    multiplicador = 1.0f;
    absorbida = static_cast<float>(directa * a + difusa * ah + static_cast<double>(interior) *
                                                                    absortanciaPosteriorHemisferica_);
    cero = 0.0f;
    interiorTransmitida = interior * transmitanciaHemisferica_;
    directaTransmitida = directa * transmitanciaActual_;
    difusaTransmitida = difusa * transmitanciaHemisferica_;
}

void VidrioComplejo::TemperaturasVidrio(float angulo, float directa, float difusa, float tAireExt, float tRadExt,
                                        float interior, float tAireInt, float tRadInt, float& tExterior,
                                        float& tInterior) {
    TemperaturasPaneles(angulo, directa, difusa, tAireExt, tRadExt, interior, tAireInt, tRadInt);
    tExterior = temperaturas_.front();
    tInterior = temperaturas_.back();
}

void VidrioComplejo::TemperaturasPaneles(float angulo, float directa, float difusa, float tAireExt, float tRadExt,
                                         float interior, float tAireInt, float tRadInt) {
    const int ns = 2 * n_;
    const size_t last = static_cast<size_t>(ns - 1);

    // Conduction through each pane.
    Matriz kc = Cuadrada(ns);
    for (int i = 0; i < n_; ++i) {
        const size_t a = static_cast<size_t>(2 * i), b = a + 1;
        const double c = static_cast<double>(conductividades_[static_cast<size_t>(i)]) / espesores_[static_cast<size_t>(i)];
        kc[a][a] = kc[b][b] = -c;
        kc[a][b] = kc[b][a] = c;
    }

    // Current optics and the absorbed solar, half on each face of a pane.
    const double x = std::cos(angulo * kPi / 180.0);
    transmitanciaActual_ = EvaluarAngular(static_cast<float>(x), coefTransmitanciaA_, coefTransmitanciaB_) *
                           transmitanciaNormal_;
    std::vector<double> s(static_cast<size_t>(ns), 0.0);
    for (int i = 0; i < n_; ++i) {
        const size_t p = static_cast<size_t>(i);
        const float ai = EvaluarAngular(static_cast<float>(x), coefAbsortanciaA_[p], coefAbsortanciaB_[p]) *
                         absortanciaNormal_[p];
        absorcionHaz_[2 * p] = ai;
        absorcionHaz_[2 * p + 1] = 0.0f;
        absortanciaActual_ = ai;
        const double q = (static_cast<double>(ai) * directa + static_cast<double>(absortanciaHemisferica_[p]) * difusa) / 2.0;
        s[2 * p] += q;
        s[2 * p + 1] += q;
    }
    const double desdeDentro =
        (1.0 - static_cast<double>(transmitanciaHemisferica_) - reflectanciaPosteriorHemisferica_) * interior / 2.0;
    s[last - 1] += desdeDentro;
    s[last] += desdeDentro;

    // Net radiation between the faces that see each other across a gap.
    Matriz eps = Cuadrada(ns), rho = Cuadrada(ns), tau = Cuadrada(ns), f = Cuadrada(ns), p = Cuadrada(ns);
    Matriz m = Cuadrada(ns);
    for (size_t k = 0; k < static_cast<size_t>(ns); ++k) {
        eps[k][k] = emisividades_[k];
        tau[k][k] = tirSuperficie_[k];
        rho[k][k] = 1.0 - emisividades_[k] - tirSuperficie_[k];
        m[k][k] = 1.0;
    }
    for (size_t i = 0; i + 1 < static_cast<size_t>(n_); ++i) f[2 * i + 1][2 * i + 2] = f[2 * i + 2][2 * i + 1] = 1.0;
    for (size_t i = 0; i < static_cast<size_t>(n_); ++i) p[2 * i][2 * i + 1] = p[2 * i + 1][2 * i] = 1.0;
    const Matriz fr = Producto(f, rho);
    const Matriz ftp = Producto(Producto(f, tau), p);
    for (size_t i = 0; i < static_cast<size_t>(ns); ++i)
        for (size_t j = 0; j < static_cast<size_t>(ns); ++j) m[i][j] -= fr[i][j] + ftp[i][j];
    Invertir(m);

    const double tm = ((tAireExt + kKelvin) + (tAireInt + kKelvin)) / 2.0;
    const double hr = 4.0 * kSigma * tm * tm * tm;
    const Matriz em = Producto(eps, m);
    const Matriz emfe = Producto(Producto(em, f), eps);
    std::vector<double> bRad(static_cast<size_t>(ns), 0.0);
    bRad[0] = -hr * (tRadExt + kKelvin);
    bRad[last] = -hr * (tRadInt + kKelvin);

    // Convection: the outer and inner films, and the two films of each gap
    // in series.
    Matriz kh = Cuadrada(ns);
    std::vector<double> c(static_cast<size_t>(ns), 0.0);
    kh[0][0] = -peliculas_[0];
    kh[last][last] = -peliculas_[last];
    for (size_t i = 0; i + 1 < static_cast<size_t>(n_); ++i) {
        const size_t a = 2 * i + 1, b = 2 * i + 2;
        const double ha = peliculas_[a], hb = peliculas_[b];
        kh[a][a] = ha * ha / (ha + hb) - ha;
        kh[b][b] = hb * hb / (ha + hb) - hb;
        kh[a][b] = kh[b][a] = ha * hb / (ha + hb);
    }
    c[0] = peliculas_[0] * (tAireExt + kKelvin);
    c[last] = peliculas_[last] * (tAireInt + kKelvin);

    Matriz sistema = Cuadrada(ns);
    std::vector<double> derecha(static_cast<size_t>(ns), 0.0);
    for (size_t i = 0; i < static_cast<size_t>(ns); ++i) {
        double sr = 0.0;
        for (size_t j = 0; j < static_cast<size_t>(ns); ++j) {
            sistema[i][j] = kc[i][j] + kh[i][j] - (eps[i][j] - emfe[i][j]) * hr;
            sr += em[i][j] * bRad[j];
        }
        derecha[i] = -s[i] - c[i] + sr;
    }
    Invertir(sistema);
    for (size_t i = 0; i < static_cast<size_t>(ns); ++i) {
        double t = 0.0;
        for (size_t j = 0; j < static_cast<size_t>(ns); ++j) t += sistema[i][j] * derecha[j];
        temperaturas_[i] = static_cast<float>(t - kKelvin);
    }
}
