#include "VidrioSimple.h"

#include <cmath>

#include "Directorios.h"
#include "Global1.h"
#include "Global2.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"

namespace {

// Built-in property sets: a clear pane and an absorbing (tinted) pane, with
// their angular ratios at 0°, 10°, ..., 90°.
struct ConjuntoVidrio {
    float ratiosAbsortancia[Vidrio::kAngulos];
    float ratiosTransmitancia[Vidrio::kAngulos];
    float absortanciaNormal;
    float transmitanciaNormal;
    float transmitanciaHemisferica;
    float absortanciaHemisferica;
    float absortanciaPosteriorHemisferica;
};

const ConjuntoVidrio kClaro = {
    {1.0f, 0.999f, 0.997f, 0.993f, 0.983f, 0.959f, 0.894f, 0.746f, 0.459f, 0.0f},
    {1.0f, 0.999f, 0.997f, 0.993f, 0.983f, 0.959f, 0.894f, 0.746f, 0.459f, 0.0f},
    0.0946f, 0.8342f, 0.7457748f, 0.0845724f, 0.0845724f};

const ConjuntoVidrio kAbsorbente = {
    {1.0f, 1.0f, 1.01f, 1.03f, 1.05f, 1.1f, 1.21f, 1.47f, 1.65f, 0.0f},
    {1.0f, 0.999f, 0.996f, 0.99f, 0.976f, 0.946f, 0.873f, 0.691f, 0.352f, 0.0f},
    0.2238905f, 0.7998f, 0.6990252f, 0.1956803f, 0.1956803f};

constexpr double kGradoARadian = 0.017453292;

// A glass resistance this far below zero is rounding of a transmittance that
// sits exactly on the limit of the default films, not a real excess.
constexpr double kToleranciaResistencia = 1e-6;

// Air-to-air film sums of the run defaults (exterior and interior).
double PeliculaExteriorDefecto() {
    return static_cast<double>(gValoresPorDefecto->HCEXT) + gValoresPorDefecto->HREXT;
}
double PeliculaInteriorDefecto() {
    return static_cast<double>(gValoresPorDefecto->HCINT) + gValoresPorDefecto->HRINT;
}

}  // namespace

std::string VidrioSimple::MensajeUAlta(float u, const std::string& contexto) {
    const ValoresPorDefecto& d = *gValoresPorDefecto;
    const double limite = 1.0 / (1.0 / PeliculaExteriorDefecto() + 1.0 / PeliculaInteriorDefecto());
    const auto numero = [](double x) { return texto::Formatear("%g", x); };
    return "U demasiado alto en " + (contexto.empty() ? std::string("el vidrio") : contexto) + ": vale " +
           numero(u) + " W/m\xB2K y no puede pasar de " + texto::Formatear("%.4f", limite) +
           " W/m\xB2K, la transmitancia de las pel\xED" "culas de aire solas, sin vidrio: 1/(1/(HCEXT + HREXT) + "
           "1/(HCINT + HRINT)) con HCEXT = " + numero(d.HCEXT) + ", HREXT = " + numero(d.HREXT) + ", HCINT = " +
           numero(d.HCINT) + " y HRINT = " + numero(d.HRINT) + " del fichero de valores por defecto " +
           Directorios::Instancia()->RutaLib("defectos.inp");
}

VidrioSimple::VidrioSimple(float sc, float scVerano, float u, float /*cuarto*/, float hce, float hre, float hci,
                           float hri, const std::string& contexto) {
    coefAbsortanciaA_.assign(1, 0.0f);
    coefAbsortanciaB_.assign(1, 0.0f);
    absortanciaHemisferica_.assign(1, 0.0f);
    absortanciaNormal_.assign(1, 0.0f);

    // The raw coefficient chooses the set (also a coefficient that is not a
    // number, which takes the absorbing one).
    absorbente_ = !(sc * 0.86f >= 0.85f);
    const ConjuntoVidrio& c = absorbente_ ? kAbsorbente : kClaro;
    for (int i = 0; i < kAngulos; ++i) {
        ratiosAbsortancia_[i] = c.ratiosAbsortancia[i];
        ratiosTransmitancia_[i] = c.ratiosTransmitancia[i];
    }
    absortanciaNormal_[0] = c.absortanciaNormal;
    transmitanciaNormal_ = c.transmitanciaNormal;
    transmitanciaHemisferica_ = c.transmitanciaHemisferica;
    absortanciaHemisferica_[0] = c.absortanciaHemisferica;
    absortanciaPosteriorHemisferica_ = c.absortanciaPosteriorHemisferica;

    hce_ = hce;
    hre_ = hre;
    hci_ = hci;
    hri_ = hri;
    sumaPeliculaInterior_ = hci + hri;

    // Glass resistance: what the given air-to-air transmittance leaves once
    // the default films are taken off.
    double r = 1.0 / u - 1.0 / PeliculaExteriorDefecto() - 1.0 / PeliculaInteriorDefecto();
    if (!(r >= -kToleranciaResistencia)) Global1::Comprobar(false, MensajeUAlta(u, contexto));
    if (r < 0.0) r = 0.0;
    resistencia_ = static_cast<float>(r);

    if (!(sc > 0.0f)) sc = 0.001f;
    if (!(scVerano > 0.0f)) scVerano = 0.001f;
    sc_ = sc;
    scActual_ = sc;
    scVerano_ = scVerano;
    scVeranoCopia_ = scVerano;
    u_ = u;

    // Until the first call sets them, the current optical values are those of
    // normal incidence.
    PonerAnguloIncidencia(0.0f);
}

VidrioSimple::~VidrioSimple() = default;

void VidrioSimple::PonerMultiplicadores(float solarInvierno, float solarVerano, float resistenciaInvierno,
                                        float resistenciaVerano) {
    multSolarInvierno_ = solarInvierno;
    multSolarVerano_ = solarVerano;
    multResistenciaInvierno_ = resistenciaInvierno;
    multResistenciaVerano_ = resistenciaVerano;
}

void VidrioSimple::ValoresAngulo(float angulo, float& absortancia, float& transmitancia) const {
    const float c = static_cast<float>(std::cos(angulo * kGradoARadian));
    absortancia = InterpolarAngulo(c, 0) * absortanciaNormal_[0];
    transmitancia = InterpolarAngulo(c, 1) * transmitanciaNormal_;
    if (transmitancia > 1.0f) transmitancia = 1.0f;
    if (absortancia + transmitancia > 1.0f) absortancia = 1.0f - transmitancia;
}

float VidrioSimple::AbsortanciaNormal() {
    PonerAnguloIncidencia(0.0f);
    return absortanciaActual_;
}

float VidrioSimple::Transmitancia() { return transmitanciaActual_; }

float VidrioSimple::TransmitanciaDifusa() { return transmitanciaDifusaActual_; }

void VidrioSimple::PonerAnguloIncidencia(float angulo) {
    ValoresAngulo(angulo, absortanciaActual_, transmitanciaActual_);
    transmitanciaDifusaActual_ = transmitanciaHemisferica_;
}

float VidrioSimple::ValorU() {
    // The transmittance is quoted with the standard interior films, whatever
    // films the owner set last.
    sumaPeliculaInterior_ = static_cast<float>(PeliculaInteriorDefecto());
    const double he = static_cast<double>(hce_) + hre_;
    return static_cast<float>(1.0 / (1.0 / he + resistencia_ + 1.0 / sumaPeliculaInterior_));
}

float VidrioSimple::CoeficienteSombra() { return scActual_; }

float VidrioSimple::CoeficienteSombraVerano() { return scVeranoCopia_; }

void VidrioSimple::PonerCoeficientesPelicula(float hce, float hre, float hci, float hri) {
    hce_ = hce;
    hre_ = hre;
    hci_ = hci;
    hri_ = hri;
    sumaPeliculaInterior_ = hci + hri;
}

void VidrioSimple::Temporada(int hora, float directa, float& factor, float& multiplicador) {
    // The summer coefficient stands for movable summer shading, drawn while
    // the sun shines on the window: on its plane when the window has said
    // so, else on the glass.
    const bool sol = solEnFachada_ >= 0 ? solEnFachada_ > 0 : directa > 0.0f;
    solEnFachada_ = -1;
    if (gGlobal2->EsTemporadaVerano(hora) && sol) {
        scActual_ = scVerano_;
        factor = scVerano_ * multSolarVerano_;
        multiplicador = multResistenciaVerano_;
    } else {
        scActual_ = sc_;
        factor = sc_ * multSolarInvierno_;
        multiplicador = multResistenciaInvierno_;
    }
}

void VidrioSimple::RepartoSolar(int hora, float angulo, float directa, float difusa, float interior,
                                float& multiplicador, float& absorbida, float& cero, float& interiorTransmitida,
                                float& directaTransmitida, float& difusaTransmitida, float scForzado) {
    float factor = 0.0f;
    Temporada(hora, directa, factor, multiplicador);
    if (scForzado > -99.0f) scActual_ = scForzado;

    float a = 0.0f;
    float t = 0.0f;
    ValoresAngulo(angulo, a, t);
    transmitanciaActual_ = t;
    transmitanciaDifusaActual_ = transmitanciaHemisferica_;

    absorbida = (directa * a + difusa * absortanciaHemisferica_[0] + interior * absortanciaPosteriorHemisferica_) *
                factor;
    cero = 0.0f;
    interiorTransmitida = interior * transmitanciaHemisferica_ * factor;
    directaTransmitida = directa * t * factor;
    difusaTransmitida = difusa * transmitanciaHemisferica_ * factor;
}

void VidrioSimple::BalanceHorario(int hora, float angulo, float directa, float difusa, float tAireExt,
                                  float tRadExt, float interior, float tAireInt, float tRadInt, float& flujoExterior,
                                  float* /*reservado1*/, float& cero, float& interiorTransmitida,
                                  float& flujoInterior, float* /*reservado2*/, float& directaTransmitida,
                                  float& difusaTransmitida) {
    float factor = 0.0f;
    float k = 1.0f;
    Temporada(hora, directa, factor, k);
    float a = 0.0f;
    float t = 0.0f;
    ValoresAngulo(angulo, a, t);
    transmitanciaActual_ = t;
    transmitanciaDifusaActual_ = transmitanciaHemisferica_;

    const double s =
        (directa * a + difusa * absortanciaHemisferica_[0] + interior * absortanciaPosteriorHemisferica_) * factor;
    // Two nodes joined by the conductance 1/(R k), half of the absorbed solar
    // on each; solved in resistance form so that a glass without resistance
    // (both faces at one temperature) needs no infinite conductance.
    const double r = static_cast<double>(resistencia_) * k;
    const double he = static_cast<double>(hce_) + hre_;
    const double hi = static_cast<double>(hci_) + hri_;
    const double e = static_cast<double>(hce_) * tAireExt + static_cast<double>(hre_) * tRadExt;
    const double i = static_cast<double>(hci_) * tAireInt + static_cast<double>(hri_) * tRadInt;
    const double d = he * (1.0 + r * hi) + hi;
    const double to = ((s / 2 + e) * (1.0 + r * hi) + s / 2 + i) / d;
    const double ti = ((s / 2 + i) * (1.0 + r * he) + s / 2 + e) / d;
    tVidrioExterior_ = static_cast<float>(to);
    tVidrioInterior_ = static_cast<float>(ti);

    flujoExterior = static_cast<float>(hce_ * (to - tAireExt) + hre_ * (to - tRadExt));
    flujoInterior = static_cast<float>(hci_ * (ti - tAireInt) + hri_ * (ti - tRadInt));
    cero = 0.0f;
    interiorTransmitida = interior * transmitanciaHemisferica_ * factor;
    directaTransmitida = directa * t * factor;
    difusaTransmitida = difusa * transmitanciaHemisferica_ * factor;
}

void VidrioSimple::TemperaturasVidrio(float angulo, float directa, float difusa, float tAireExt, float tRadExt,
                                      float interior, float tAireInt, float tRadInt, float& tExterior,
                                      float& tInterior) {
    float a = 0.0f;
    float t = 0.0f;
    ValoresAngulo(angulo, a, t);
    transmitanciaActual_ = t;
    transmitanciaDifusaActual_ = transmitanciaHemisferica_;

    const double qo = static_cast<double>(directa) * a + static_cast<double>(difusa) * absortanciaHemisferica_[0];
    const double qi = static_cast<double>(interior) * absortanciaPosteriorHemisferica_;
    const double he = static_cast<double>(hce_) + hre_;
    const double hi = static_cast<double>(hci_) + hri_;
    const double e = static_cast<double>(hce_) * tAireExt + static_cast<double>(hre_) * tRadExt;
    const double i = static_cast<double>(hci_) * tAireInt + static_cast<double>(hri_) * tRadInt;
    const double r = resistencia_;
    const double d = he * (1.0 + r * hi) + hi;
    tExterior = static_cast<float>(((qo + e) * (1.0 + r * hi) + qi + i) / d);
    tInterior = static_cast<float>(((qi + i) * (1.0 + r * he) + qo + e) / d);
}
