/*
 * Solves a steady heat balance of a channel of air between two plates, as a closed formula for the
 * outlet temperature. Reading the deck object fills the inputs and then derives the film
 * coefficients once; each hour only combines those stored coefficients with the inlet and sky
 * temperatures. Reading therefore has to come before the first hourly calculation. The schedule
 * query stands apart: it reports the hour's value and does not itself stop the calculation.
 */
#include "AirRadiator.h"

#include <cmath>

#include "Global1.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"

namespace {

constexpr double kCalorAire = 1017.0;  // J/kgK

// Linear up to 4 m/s, a power law above; the default 2 m/s gives 3.8 * 2 + 5.7 = 13.3 W/m²K.
double PeliculaViento(double v) { return v <= 4.0 ? 3.8 * v + 5.7 : 7.3 * std::pow(v, 0.8); }

}  // namespace

AirRadiator::AirRadiator() : traza_("ar.txt", "Text\t Tcielo\t Tin\t Tout \n") {}

AirRadiator::~AirRadiator() = default;

void AirRadiator::Leer(const LeerBDL& o) {
    o.LeerReal("EMISIVITY-INT ", emisividadInterior);
    o.LeerReal("CHANNEL-THICKNESS ", espesorCanal);
    o.LeerReal("RADIATOR-WIDTH ", anchoRadiador);
    std::string nombre;
    // LeerCadena returns 0 when the keyword is present; a named schedule that cannot be looked up
    // is fatal.
    if (o.LeerCadena("FUNCTION-SCHEDULE", nombre) == 0) {
        Global1::QuitarComillas(nombre);
        Global1::Comprobar(gListaSchedule != nullptr, "No se encuentra el schedule: " + nombre);
        horario = gListaSchedule->Valores(nombre, o, "FUNCTION-SCHEDULE");
    }
    o.LeerReal("WIND-VELOCITY ", velocidadViento);
    o.LeerReal("EMISIVITY-1 ", emisividad1);
    o.LeerReal("EMISIVITY-2 ", emisividad2);
    o.LeerReal("EMISIVITY-3 ", emisividad3);
    o.LeerReal("AIR-FLOW-WIDTH ", caudal);
    o.LeerReal("AIR-INPUT-TEMP ", temperaturaEntrada);
    o.LeerReal("RADIATOR-LENGTH ", longitud);
    // Must stay last, as it uses the values just read; a field changed later does not update the
    // coefficients.
    Derivar();
}

void AirRadiator::Derivar() {
    const double t = espesorCanal, w = anchoRadiador;
    // A zero width gives a zero diameter and so h = 0, which makes CalcularHora return the inlet
    // temperature.
    diametroHidraulico = t + w > 0.0 ? static_cast<float>(2.0 * t * w / (t + w)) : 0.0f;
    // No width in the divisor: caudal counts as the flow per metre of width, 0.028 / (0.02 *
    // 1.185) = 1.18 m/s by default.
    velocidadAire = static_cast<float>(caudal / (t * 1.185));
    reynolds = static_cast<float>(65359.477 * velocidadAire * diametroHidraulico);
    nusselt = turbulento ? static_cast<float>(0.02 * std::pow(reynolds, 0.8)) : 3.66f;
    h = diametroHidraulico > 0.0f ? static_cast<float>(nusselt * 0.026 / diametroHidraulico) : 0.0f;
    // Radiation linearised at 20 °C, 4σT³ = 5.72 W/m²K; an inner emissivity of 0.8 gives hr = 5.72
    // / 1.5 = 3.81.
    const double cuatroSigmaT3 = 293.15 * 293.15 * 293.15 * 2.2712e-7;
    // Two parallel plates of emissivity εi.
    hr = static_cast<float>(cuatroSigmaT3 / (2.0 / emisividadInterior - 1.0));
    He = static_cast<float>(PeliculaViento(velocidadViento));
    Hr = static_cast<float>((emisividad3 * factorForma3 + emisividad2 * factorForma2 + emisividad1 * factorForma1) *
                            cuatroSigmaT3);
    Hs = static_cast<float>(cuatroSigmaT3 * emisividad2 * factorForma2);
    peliculaExterior = He + Hr;
    peliculaCanal = hr + h > 0.0f ? hr * h / (hr + h) + h : 0.0f;
}

void AirRadiator::CalcularHora(float tEntrada, float tCielo) {
    const double c = kCalorAire * caudal;
    const double t1 = tEntrada, t2 = tCielo;
    const double hh = h, r = hr, he = He, hs = Hs, l = longitud;
    // n / d is a weighted mean of t1 and t2: equal temperatures come out unchanged, and a length
    // near 0 leaves the air at t1.
    const double n = t1 * (2.0 * c * (he * r + hs * r + hh * hh + he * hh + hs * hh + 2.0 * hh * r) +
                           l * (2.0 * hh * r * he + hh * hh * he - hh * hh * hs - 2.0 * hh * r * hs)) +
                     t2 * l * hs * (4.0 * hh * r + 2.0 * hh * hh);
    const double d = 2.0 * c * hh * hh + 2.0 * hh * l * r * he + 2.0 * hh * l * r * hs + hh * hh * l * he +
                     hh * hh * l * hs + 2.0 * c * hh * he + 2.0 * c * hh * hs + 2.0 * c * r * he + 2.0 * c * r * hs +
                     4.0 * c * r * hh;
    temperaturaSalida = d != 0.0 ? static_cast<float>(n / d) : tEntrada;
    // Positive when the air leaves cooler than it entered.
    calor = static_cast<float>((t1 - temperaturaSalida) * c);
    if (traza_.Turno()) traza_.Fila({tEntrada, tCielo, tEntrada, temperaturaSalida});
}

void AirRadiator::Consultar(const std::string& etiqueta, int32_t hora, float* valor) const {
    if (etiqueta != "Funcionamiento") return;
    if (horario.empty()) {
        *valor = 1.0f;
        return;
    }
    // The sign is tested before the cast, which would turn a negative hour into a huge index.
    if (hora < 0 || static_cast<size_t>(hora) >= horario.size()) return;
    *valor = horario[static_cast<size_t>(hora)];
}
