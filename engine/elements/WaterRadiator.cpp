/*
 * Computes the heat that a finned-pipe plate takes from its water and the resulting outlet
 * temperature. Leer loads the inputs and ends in Derivar, which turns them into fixed
 * coefficients; CalcularHora then needs only those, the inlet temperature and the weather. The
 * inlet may change between hours, but a new flow or geometry leaves the stored coefficients out of
 * step until Derivar runs again. Before Leer the removal factor is 0, so no heat is exchanged.
 */
#include "WaterRadiator.h"

#include <cmath>

#include "Global1.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"

namespace {

constexpr double kCalorAgua = 4186.0;  // J/kgK

// Outdoor film of a plate in the wind (McAdams), W/m²K.
double PeliculaViento(double v) { return v <= 4.0 ? 3.8 * v + 5.7 : 7.3 * std::pow(v, 0.8); }

}  // namespace

WaterRadiator::WaterRadiator() : traza_("wr.txt", "Text\t Tcielo\t Tin\t Tout \n") {}

WaterRadiator::~WaterRadiator() = default;

void WaterRadiator::Leer(const LeerBDL& o) {
    o.LeerReal("ISOLANT-THICKNESS ", espesorAislante);
    o.LeerReal("ISOLANT-K ", conductividadAislante);
    o.LeerReal("INTERIOR-PIPE-D ", diametroInterior);
    o.LeerReal("EXTERIOR-PIPE-D", diametroExterior);
    o.LeerReal("PIPE-K ", conductividadTubo);
    o.LeerReal("N-PIPES-WIDTH ", numeroTubos);
    o.LeerReal("DISTANCE-PIPES ", distanciaTubos);
    o.LeerReal("RADIATOR-WIDTH ", anchoRadiador);
    o.LeerReal("WIND-VELOCITY ", velocidadViento);
    o.LeerReal("EMISIVITY-1 ", emisividad1);
    o.LeerReal("EMISIVITY-2 ", emisividad2);
    o.LeerReal("EMISIVITY-3 ", emisividad3);
    o.LeerReal("WATER-FLOW-WIDTH ", caudal);
    o.LeerReal("WATER-INPUT-TEMP ", temperaturaEntrada);
    o.LeerReal("RADIATOR-LENGTH ", longitud);
    // The radiator cools its water to the sky in the hours of the deck's
    // annual schedule "Night", which no keyword names: a deck without it is
    // told naming the radiator that needs it.
    if (gListaSchedule) {
        if (!gListaSchedule->Contiene("Night"))
            Global1::Comprobar(false, "El radiador de agua (" + o.OrigenConLinea() +
                                          ") funciona en las horas del schedule anual \"Night\": no hay ning\xFAn "
                                          "SCHEDULE-PD con ese nombre");
        // CalcularHora does not look at these values; whoever calls it must pick the hours.
        horario = gListaSchedule->Valores("Night");
    }
    Derivar();
}

// The order matters, since each coefficient feeds later ones: films, U, fin efficiency, F' and
// finally F_R.
void WaterRadiator::Derivar() {
    const double di = diametroInterior, dO = diametroExterior, w = distanciaTubos;
    // 998 kg/m³ × π.
    velocidadAgua = static_cast<float>(caudal / (3135.309468692 * 0.25 * di * di));
    hc = static_cast<float>(PeliculaViento(velocidadViento));
    // 4σT³ at 293.15 K, weighted by what each part of the surroundings sees.
    const double cuatroSigmaT3 = 293.15 * 293.15 * 293.15 * 2.2712e-7;
    hr = static_cast<float>((emisividad3 * factorForma3 + emisividad2 * factorForma2 + emisividad1 * factorForma1) *
                            cuatroSigmaT3);
    hs = static_cast<float>(cuatroSigmaT3 * emisividad2 * factorForma2);
    const double h = static_cast<double>(hc) + hr;
    // Two parallel paths: one through the insulation and its outer film, one straight from the
    // plate. The defaults give h = 18.45 and U = 1.80 + 18.45 = 20.25.
    U = static_cast<float>(1.0 / (espesorAislante / conductividadAislante + 1.0 / h) + h);
    parametroAleta = static_cast<float>((w - dO) * std::sqrt(U / (conductividadAleta * espesorAleta)) * 0.5);
    // tanh(x)/x tends to 1 as x goes to 0, so pipes that touch get 1 instead of 0/0. The defaults
    // give x = 0.546 and an efficiency of 0.91.
    eficienciaAleta = parametroAleta > 0.0f ? static_cast<float>(std::tanh(parametroAleta) / parametroAleta) : 1.0f;
    reynolds = static_cast<float>(1052631.5789 * velocidadAgua * di);
    // The flag picks the regime, not the Reynolds number just computed; 3.66 is the constant
    // laminar value.
    nusselt = turbulento ? static_cast<float>(0.023 * std::pow(reynolds, 0.8) * std::pow(prandtl, 0.333)) : 3.66f;
    peliculaInterior = static_cast<float>(nusselt * 0.604 / di);
    // Resistances in series per metre of pipe: plate to surroundings, bond, pipe wall and water
    // film. With the defaults they add up to about 0.303, and F' is 0.81.
    const double suma = 1.0 / (U * (dO + (w - dO) * eficienciaAleta)) + resistenciaUnion +
                        std::log(dO / di) / (6.283185308 * conductividadTubo) +
                        1.0 / (peliculaInterior * 3.1415927 * di);
    factorEficiencia = static_cast<float>((1.0 / U) / (w * suma));
    // Heat removal factor F_R = F' F'': the flow factor times the efficiency
    // factor, as in Hottel-Whillier-Bliss.
    const double a = Area(), mc = caudal * kCalorAgua;
    // Guards the divisions by area and by flow. With the defaults, a = 30 m² and mc = 967 W/K give
    // F_R = 0.64.
    if (longitud != 0.0f && a > 0.0 && mc > 0.0)
        factorEvacuacion = static_cast<float>(mc / (a * U) * (1.0 - std::exp(-a * factorEficiencia * U / mc)));
    else
        factorEvacuacion = 1.0f;
}

// Positive heat leaves the water; nothing clamps it, so warm air can make it negative and heat the
// water. With the defaults, an inlet at 22, air at 20 and sky at 5 °C give about 2250 W and an
// outlet at 19.67 °C.
void WaterRadiator::CalcularHora(float ta, float tCielo) {
    const double a = Area();
    calor = static_cast<float>(a * factorEvacuacion *
                               ((static_cast<double>(ta) - tCielo) * hs / factorForma2 +
                                (static_cast<double>(temperaturaEntrada) - ta) * U));
    const double mc = caudal * kCalorAgua;
    // With no flow the outlet repeats the inlet, which avoids dividing by zero.
    temperaturaSalida = mc > 0.0 ? static_cast<float>(temperaturaEntrada - calor / mc) : temperaturaEntrada;
    if (traza_.Turno()) traza_.Fila({ta, tCielo, temperaturaEntrada, temperaturaSalida});
}
