/*
 * Steps the temperature of a water layer on a roof with a heat balance per square metre, and
 * supplies the solar shares and the water film that go with it. CalcularHora gathers the terms:
 * solar fractions cut by the cover, Evaporacion and Pulverizacion at the starting temperature, and
 * IntercambioExterior for the path to air and sky. It then solves for the new temperature, stores
 * it by step and keeps it as the start of the next one, so steps must be computed in run order.
 * Schedules are indexed by hour but temperatures by step, and the two differ when the step is not
 * 3600 s.
 */
#include "WaterPondSurface.h"

#include <algorithm>
#include <cmath>

#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ValoresPorDefecto.h"
#include "WaterRadiator.h"

namespace {

constexpr double kDensidadAgua = 1000.0;    // kg/m³
constexpr double kCalorAgua = 4180.0;       // J/kgK
// In m/s: it multiplies a difference of vapour densities, p/(R·T), to give kg/(m²·s).
constexpr double kTransferenciaMasa = 0.00938;
constexpr double kConstanteVapor = 461.89;  // J/kgK
constexpr double kCalorLatente = 2.501e6;   // J/kg
constexpr float kMinima = 10.0f, kMaxima = 50.0f;

}  // namespace

// Reserves one slot per step of the run: 8760 h at 900 s give 35040. Without the global run data a
// year of hours is assumed, and one slot exists even when the step is longer than the run.
WaterPondSurface::WaterPondSurface(const DatosEstanque& datos)
    : datos_(datos), traza_("rp.txt", "Text\t Tradext\t Twetbulb\t Tin\t Twater\t \n") {
    Global1::Comprobar(datos_.profundidad > 0.0f, "La profundidad (DEPTH) del estanque debe ser >0");
    Global1::Comprobar(datos_.pasoTiempo > 0.0f, "El paso de tiempo del estanque debe ser >0");
    const int32_t horas = gGlobal2 ? gGlobal2->numeroHoras : 8760;
    const double pasos = std::trunc(static_cast<double>(horas) * 3600.0 / datos_.pasoTiempo);
    temperaturasAgua_.assign(static_cast<size_t>(std::max(1.0, pasos)), 0.0f);
}

WaterPondSurface::WaterPondSurface(const DatosEstanque& datos, const std::string& radiador)
    : WaterPondSurface(datos) {
    radiador_ = std::make_unique<WaterRadiator>();
    // The next line dereferences gLeerBDL, so this check has to come first.
    Global1::Comprobar(gLeerBDL != nullptr, "No se encuentra: " + radiador);
    LeerBDL objeto(*gLeerBDL, "WATER-RADIATOR", radiador);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + radiador);
    radiador_->Leer(objeto);
}

// Defined here because the header only forward-declares WaterRadiator, and unique_ptr needs the
// complete type to delete it.
WaterPondSurface::~WaterPondSurface() = default;

void WaterPondSurface::CerrarTrazas() {
    traza_.Cerrar();
    if (radiador_) radiador_->CerrarTraza();
}

// An hour outside the schedule reads as 0, so an empty schedule means no spray and no cover rather
// than an error.
float WaterPondSurface::Horario(const std::vector<float>& h, int32_t hora) const {
    if (hora < 0 || static_cast<size_t>(hora) >= h.size()) return 0.0f;
    return h[static_cast<size_t>(hora)];
}

// Quadratic in c, the cosine of the incidence, with coefficients linear in ln d. The depth must be
// above 0, which the constructor ensures for the pond's own. At d = 1 and c = 1 the water takes
// 0.576, and FraccionDirectaFondo gives 0.360 for the bottom.
float WaterPondSurface::FraccionDirectaAgua(float d, float c) {
    const double l = std::log(d);
    return static_cast<float>(c * c * (-0.0966 * l - 0.714) + c * (0.144 * l + 1.0503) + 0.0322 * l + 0.2394);
}

float WaterPondSurface::FraccionDirectaFondo(float d, float c) {
    const double l = std::log(d);
    return static_cast<float>(c * c * (0.0913 * l - 0.3537) + c * (-0.1358 * l + 0.5896) - 0.0303 * l + 0.124);
}

float WaterPondSurface::FraccionDifusaAgua(float d) { return 0.3238f * d - 0.144f * d * d + 0.379f; }

float WaterPondSurface::FraccionDifusaFondo(float d) { return -0.305f * d + 0.1074f * d * d + 0.5252f; }

float WaterPondSurface::AbsorcionDirecta(float theta, double hora) const {
    const int32_t h = static_cast<int32_t>(std::trunc(hora));
    return FraccionDirectaFondo(datos_.profundidad, std::cos(theta)) *
           (1.0f - Horario(datos_.horarioCubierta, h)) * datos_.transmitanciaCubierta;
}

float WaterPondSurface::AbsorcionDifusa(double hora) const {
    const int32_t h = static_cast<int32_t>(std::trunc(hora));
    return FraccionDifusaFondo(datos_.profundidad) * (1.0f - Horario(datos_.horarioCubierta, h)) *
           datos_.transmitanciaCubierta;
}

// Differences below about 0.1 K stay at the lower limit and those above about 12.2 K at the upper
// one; 1 K gives 217.2.
float WaterPondSurface::CoeficienteConveccion(float tAgua, float t) {
    const float h = 217.2f * std::cbrt(std::fabs(tAgua - t));
    return std::min(500.0f, std::max(100.0f, h));
}

float WaterPondSurface::PresionSaturacion(float t) {
    // Kelvin as 273.15: the correlation's own zero (its published values,
    // 611.2 Pa at 0 °C and 2339 Pa at 20 °C, are at t + 273.15).
    const float T = t + 273.15f;
    if (T >= 273.15f) {
        const float c8 = -5800.2207f, c9 = 1.3914993f, c10 = -0.04864024f, c11 = 4.1764768e-5f,
                    c12 = -1.4452093e-8f, c13 = 6.5459671f;
        return std::exp(c8 / T + c9 + c10 * T + c11 * T * T + c12 * T * T * T + c13 * std::log(T));
    }
    const float c1 = -5674.5361f, c2 = 6.3925247f, c3 = -0.009677843f, c4 = 6.2215702e-7f, c5 = 2.0747826e-9f,
                c6 = -9.484024e-13f, c7 = 4.1635017f;
    return std::exp(c1 / T + c2 + c3 * T + c4 * T * T + c5 * T * T * T + c6 * T * T * T * T + c7 * std::log(T));
}

// Latent heat flux in W/m², from the vapour pressure at the water surface less that of the air; hr
// is a percentage, hence the 0.01. Water and air at 20 °C with 50 % humidity lose about 203 W/m².
// The result is negative when the air holds the higher pressure, and the water then gains heat.
float WaterPondSurface::Evaporacion(float tAgua, float ta, float hr) const {
    return static_cast<float>(kTransferenciaMasa * kCalorLatente *
                              (PresionSaturacion(tAgua) - 0.01 * hr * PresionSaturacion(ta)) /
                              ((ta + 273.0) * kConstanteVapor));
}

// Share of the cooling down to wet bulb that the drops achieve, from 0 towards 1. It rises with
// wind and height, and the division by r² is why a zero radius must leave early.
float WaterPondSurface::EficienciaPulverizacion(float v) const {
    const double r = datos_.radioGota, h = datos_.alturaPulverizacion;
    // Without drops or without a height to fall there is no spray contact.
    if (!(r > 0.0) || !(h > 0.0)) return 0.0f;
    const double a = 0.2562 * std::sqrt(r * std::sqrt(static_cast<double>(v) * v + 9.81 * h * 0.5)) + 0.0717;
    return static_cast<float>(1.0 - std::exp(-0.73 * a * std::sqrt(h) / (r * r)));
}

float WaterPondSurface::Pulverizacion(float tAgua, float tHumeda, float v, int32_t hora) const {
    const double caudal = static_cast<double>(datos_.profundidad) * datos_.renovaciones *
                          Horario(datos_.horarioPulverizacion, hora) / 3600.0;
    if (caudal == 0.0) return 0.0f;
    return static_cast<float>((tAgua - tHumeda) * caudal * kDensidadAgua * kCalorAgua * EficienciaPulverizacion(v));
}

// Without a cover, te is the mean of air and sky weighted by the films, and u is their sum: hc =
// 10, hr = 5, ta = 20 and tCielo = 5 give te = 15 and u = 15. hc + hr must not be 0. Any schedule
// value above 0 counts as a cover fully on, whose resistance is added in series.
void WaterPondSurface::IntercambioExterior(float ta, float tCielo, float hc, float hr, int32_t hora, float& te,
                                           float& u) const {
    double t = (static_cast<double>(hc) * ta + static_cast<double>(hr) * tCielo) / (hc + hr);
    double r = 1.0 / (static_cast<double>(hc) + hr);
    if (Horario(datos_.horarioCubierta, hora) > 0.0f && datos_.conductividadCubierta > 0.0f) {
        r += static_cast<double>(datos_.espesorCubierta) / datos_.conductividadCubierta;
        if (datos_.camaraAire && datos_.espesorCubierta > 0.0f) {
            // With an air gap, the gap air is taken at ta, with film hc to both the water and the
            // underside of the cover, while H is the exchange between those two surfaces. The
            // underside temperature is eliminated algebraically, and the results replace the plain
            // t and r computed above.
            const double k = static_cast<double>(datos_.conductividadCubierta) / datos_.espesorCubierta;
            const double h = hc;
            const double H = gValoresPorDefecto ? gValoresPorDefecto->HRINT : 5.0;
            // Conductance from the underside of the cover, through it, to the outside.
            const double g = k * (hc + hr) / (k + hc + hr);
            // A heat flux in W/m², not a temperature: g times the weighted air and sky mean.
            const double tc = (k * (static_cast<double>(hr) * tCielo + static_cast<double>(hc) * ta)) / (k + hc + hr);
            // Also a conductance, as its inverse below shows.
            const double rp = (h + H) - H * H / (h + H + g);
            t = (static_cast<double>(hc) * ta + H * (static_cast<double>(hc) * ta + tc) / (h + H + g)) / rp;
            r = 1.0 / rp;
        }
    }
    te = static_cast<float>(t);
    u = static_cast<float>(1.0 / r);
}

void WaterPondSurface::CalcularHora(int32_t paso, double hora, float* tAgua, float ta, float tCielo, float tHumeda,
                                    float hr, float v, float x, float hc, float hrad, float theta, float difusa,
                                    float directa, float m, float tEntrada) {
    Global1::Comprobar(paso >= 0 && static_cast<size_t>(paso) < temperaturasAgua_.size(),
                       "Paso fuera del c\xE1lculo en el estanque: " + std::to_string(paso));
    const size_t s = static_cast<size_t>(paso);
    // Steps shorter than an hour share a schedule entry: hours 5.00 to 5.75 all read entry 5.
    const int32_t h = static_cast<int32_t>(std::trunc(hora));
    // The water as the previous step left it: the last value produced
    // before this step. Steps that follow each other read the stored value
    // of the step before; a step that follows a gap of the run (months
    // neither heated nor cooled) starts from where the water was, not from
    // an empty slot at 0 °C.
    if (paso != pasoActual_) {
        pasoActual_ = paso;
        temperaturaInicioPaso_ = temperaturaAnterior_;
    }
    const float tp = temperaturaInicioPaso_;
    const double d = datos_.profundidad;
    const double c = std::cos(theta);
    const double cubierta = (1.0 - Horario(datos_.horarioCubierta, h)) * datos_.transmitanciaCubierta;
    const double solar = ((FraccionDifusaAgua(static_cast<float>(d)) + FraccionDifusaFondo(static_cast<float>(d))) *
                              static_cast<double>(difusa) +
                          (FraccionDirectaAgua(static_cast<float>(d), static_cast<float>(c)) +
                           FraccionDirectaFondo(static_cast<float>(d), static_cast<float>(c))) *
                              static_cast<double>(directa)) *
                         cubierta;
    // Evaporation and spray take heat from the water; the evaporated water
    // of the step is what the zone adds to its moisture.
    const double e1 = Evaporacion(tp, ta, hr), e2 = Pulverizacion(tp, tHumeda, v, h);
    const double perdidas = -(e1 + e2);
    // Spray heat is turned into water at the latent heat too, so 250 W/m² of both together count
    // as 0.0001 kg/(m²·s).
    aguaEvaporada = static_cast<float>((e1 + e2) / kCalorLatente);
    float te = 0.0f, u = 0.0f;
    IntercambioExterior(ta, tCielo, hc, hrad, h, te, u);
    // Heat capacity of the layer per step: 0.3 m at 3600 s gives about 348 W/m²K. Outside exchange
    // and return water act on the new temperature, so their coefficients join it in the
    // denominator below, while evaporation and spray stay fixed at tp.
    const double capacidad = d * kDensidadAgua * kCalorAgua / datos_.pasoTiempo;
    const double mc = static_cast<double>(m) * kCalorAgua;
    double tw = (capacidad * tp + static_cast<double>(u) * te + solar + x + perdidas + mc * tEntrada) /
                (capacidad + u + mc);
    // Clamped before the balance is filled in, so its terms match the temperature that is stored.
    tw = std::min<double>(kMaxima, std::max<double>(kMinima, tw));
    balance_.almacenado = capacidad * (tw - tp);
    balance_.exterior = static_cast<double>(u) * (te - tw);
    balance_.solar = solar;
    balance_.techo = x;
    balance_.perdidas = perdidas;
    balance_.retorno = mc * (tEntrada - tw);
    temperaturasAgua_[s] = static_cast<float>(tw);
    // Each pass over a step overwrites this, so the next step starts from the last pass.
    temperaturaAnterior_ = static_cast<float>(tw);
    *tAgua = static_cast<float>(tw);
    if (traza_.Turno()) traza_.Fila({ta, tCielo, tHumeda, tEntrada, *tAgua}, true);
}
