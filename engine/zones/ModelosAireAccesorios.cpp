// Air models of the direct-method zone that work with an accessory of its
// elements: evaporative down-draught towers and air radiators. A zone whose
// elements carry no such accessory cannot run them.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "AirRadiator.h"
#include "CondicionesSistemas.h"
#include "CorrienteAire.h"
#include "Elemento.h"
#include "Excitacion.h"
#include "Global1.h"
#include "Global2.h"
#include "Pdec.h"
#include "ZonaDirecta.h"

namespace {

// kP is the pressure passed to each air state set here, kC the heat capacity per kilogram of air
// in the sensible balances, and kL turns latent gains in watts into kilograms of water per second.
constexpr float kP = 101325.0f;
constexpr float kC = 1017.0f;
constexpr float kL = 2.501e6f;

// Temperature and humidity fix the state and the mass flow is set afterwards, so a flow of 0 still
// gives a usable state that carries no air.
CorrienteAire Estado(float t, float w, float caudal) {
    CorrienteAire c;
    c.EstadoTW(t, w, kP);
    c.PonerCaudal(caudal, "kg/s");
    return c;
}

float HumedadRelativa(float t, float w) {
    CorrienteAire c;
    c.EstadoTW(t, w, kP);
    return c.Propiedad("hr");
}

// Linear interpolation between hourly values: with {10, 14} and instante 0.25 the result is 10 + 4
// * 0.25 = 11. From the last entry onwards that entry is held, because there is no later value to
// interpolate towards, and an empty series gives 0.
float Interpolado(const std::vector<float>& serie, double instante) {
    if (serie.empty()) return 0.0f;
    const int32_t n = static_cast<int32_t>(serie.size());
    const int32_t h = std::max(0, std::min(static_cast<int32_t>(instante), n - 1));
    if (h >= n - 1) return serie[static_cast<size_t>(h)];
    const size_t i = static_cast<size_t>(h);
    return serie[i] + (serie[i + 1] - serie[i]) * static_cast<float>(instante - h);
}

}  // namespace

Elemento* ZonaDirecta::ElementoConTorre() const {
    Elemento* ultimo = nullptr;
    // The last element scanned supplies the values.
    for (Elemento* e : elementos)
        if (e->hayTorreEvaporativa && e->torreEvaporativa) ultimo = e;
    Global1::Comprobar(ultimo != nullptr, "ZONAL-ZONE-METHOD de SYSTEM-CONDITIONS: " + condicionesSistemas->nombre +
                                              " necesita una torre evaporativa (PDEC) en el espacio " + nombre);
    return ultimo;
}

// Unlike ElementoConTorre, the first matching element wins here, so the order of elementos matters
// when several carry a radiator. Both the flag and the pointer must be set, since the caller
// dereferences the accessory directly.
Elemento* ZonaDirecta::ElementoConRadiador() const {
    for (Elemento* e : elementos)
        if (e->hayRadiadorAire && e->radiadorAire) return e;
    Global1::Comprobar(false, "ZONAL-ZONE-METHOD de SYSTEM-CONDITIONS: " + condicionesSistemas->nombre +
                                  " necesita un radiador de aire (AIR-RADIATOR) en el espacio " + nombre);
    return nullptr;
}

// Switch with a dead band of one degree either side, so the tower does not flip at every step.
// With the zone at 25 and the tower at 23.5, d is 1.5 and state 0 becomes 1; it returns to 0 only
// when the tower is more than 1 degree warmer than the zone. A difference of exactly 1 keeps the
// state.
int32_t ZonaDirecta::ConmutarTorre(float temperaturaZona, float temperaturaTorre, int32_t estado) {
    const float d = temperaturaZona - temperaturaTorre;
    if (d < -1.0f && estado == 1) return 0;
    if (d > 1.0f && estado == 0) return 1;
    return estado;
}

// ------------------------------------------------------------------ air radiator

CorrienteAire ZonaDirecta::AireRadiador(const DatosModeloAire& d) const {
    AirRadiator& r = *ElementoConRadiador()->radiadorAire;
    Global1::Comprobar(gExcitacion != nullptr, "El m\xE9todo directo necesita la excitaci\xF3n exterior");
    float funcionamiento = 0.0f;
    // The variable starts at 0, so the radiator counts as stopped unless Consultar writes exactly
    // 1 for this whole hour.
    r.Consultar("Funcionamiento", static_cast<int32_t>(instante), &funcionamiento);
    // The radiator keeps its own record of every hour, running or not.
    r.CalcularHora(Interpolado(gExcitacion->temperaturaSeca, instante),
                   Interpolado(gExcitacion->temperaturaCielo, instante));
    // The radiator changes only the temperature: the outlet keeps the outdoor humidity. The flow
    // is caudal multiplied by the radiator's width. When stopped, the stream is outdoor air with
    // zero flow, so it brings no mass to the zone.
    if (funcionamiento == 1.0f) return Estado(r.temperaturaSalida, d.humedadExterior, r.caudal * r.anchoRadiador);
    return Estado(d.temperaturaExterior, d.humedadExterior, 0.0f);
}

void ZonaDirecta::AireMezcladoRadiador(int32_t paso, SalidasModeloAire& s) {
    // The stream is a local whose address is lent to Mezclado, so the pointer must not be kept
    // after the call returns.
    const CorrienteAire r = AireRadiador(Datos(paso));
    Mezclado(paso, s, false, &r);
}

void ZonaDirecta::SistemaIdealRadiador(int32_t paso, SalidasModeloAire& s) {
    const CorrienteAire r = AireRadiador(Datos(paso));
    Ideal(paso, s, &r);
}

// ------------------------------------------------------------------ towers

void ZonaDirecta::AireMezcladoPdec(int32_t paso, SalidasModeloAire& s) { Torre(paso, s, false); }

void ZonaDirecta::SistemaIdealPdec(int32_t paso, SalidasModeloAire& s) { Torre(paso, s, true); }

// Shared step of both tower models. It finds the tower's stream (mt, tt, wt), predicts the zone
// under the tower alone, lets the plant choose its supply (ms, tSup), and closes the zone balance
// with both streams. With ideal false the tower follows an evaporation law and the plant has
// limited coils; with ideal true the tower uses per-floor correlations and the zone is then forced
// to its set points, with the loads derived from that. The previous-step members read at the start
// are overwritten near the end, so that order must hold.
void ZonaDirecta::Torre(int32_t paso, SalidasModeloAire& s, bool ideal) {
    const Pdec& torre = *ElementoConTorre()->torreEvaporativa;
    const DatosModeloAire d = Datos(paso);
    const float dt = ParametrosDelCalculo().pasoTiempo;
    // Hour of the day: instante 49.5 gives 49.5 - 48 = 1.5.
    const float td = static_cast<float>(instante - 24.0 * std::floor(instante / 24.0));
    // The mass of zone air is recovered from its heat capacity. The divisor has to stay equal to
    // kC, or the humidity balance would work with a different mass from the one implied by the
    // heat balance.
    const float ma = d.capacidadAire / 1017.0f;
    const float cf = d.capacidadMobiliario;
    const bool ventilador = d.ventilador >= 0.5f;
    const bool calefaccion = d.temporada >= 0.5f;
    const float tp = temperaturaAireAnterior, wp = humedadAnterior;
    const float to = d.temperaturaExterior, wo = d.humedadExterior;
    const float tc = d.consignaRefrigeracion, th = d.consignaCalefaccion, r = d.rangoEstrangulamiento;
    const float moa = d.caudalExterior;
    const float phiMax = torre.humedadMaxima, phiMin = torre.humedadMinima;
    const float phiTMax = torre.humedadMaximaSalida, tTMax = torre.temperaturaMaximaSalida,
                tTMin = torre.temperaturaMinimaSalida;
    const float md = torre.caudalAireDiseno, dTd = torre.saltoTermicoDiseno, wd = torre.caudalAguaDiseno;
    const float phiZ = humedadRelativaAnterior;
    // Surface convection is reduced to two sums: ha multiplies the unknown air temperature in the
    // denominators, and hat, weighted by each surface's temperature, goes into the numerators.
    double ha = 0.0, hat = 0.0;
    for (size_t i = 0; i < static_cast<size_t>(d.N); ++i) {
        ha += static_cast<double>(d.hc[i]) * d.area[i];
        hat += static_cast<double>(d.hc[i]) * d.area[i] * d.temperaturaSuperficie[i];
    }

    CorrienteAire oa = Estado(to, wo, moa);
    // Wet bulb and relative humidity are taken now because oa may later be replaced by another
    // state or have its flow changed.
    const float twb = oa.Propiedad("th");
    const float phiO = oa.Propiedad("hr");
    CorrienteAire mix, sup, ret;
    float mt = 0.0f, tt = to, wt = wo, ms = d.caudalImpulsion, tSup = to, qsc = 0.0f, qlc = 0.0f;
    float e = 0.0f, eMin = 0.0f, agua = 0.0f;

    // With the fan off, infiltration takes the place of the tower stream: mt carries its flow at
    // outdoor conditions and ms is 0, so the common balance below needs no special case. The tower
    // switch is also reset, so the next run starts from off.
    if (!ventilador) {
        estadoTorre = 0;
        CorrienteAire inf = Estado(to, wo, d.caudalInfiltracion);
        mt = inf.caudal;
        oa = mix = sup = inf;
        ms = 0.0f;
    } else {
        const bool disponible = to >= tTMin && phiO <= phiTMax && wd != 0.0f;
        if (disponible && !ideal) {
            Global1::Comprobar(md > 0.0f && dTd > 0.0f,
                               "DESIGN-AIR-FLOW y DESIGN-DELTAT de la torre " + torre.nombre + " deben ser >0 (espacio " +
                                   nombre + ")");
            // Two relations are combined: the evaporation heat equals mt * kC * salto, and mt
            // equals md * sqrt(salto / dTd). Eliminating mt gives salto^(3/2) = k * evaporation,
            // hence the 2/3 power in the lambda.
            const double k = std::sqrt(dTd) * kL / (md * kC);
            auto estado = [&](double evaporacion) {
                // Zero evaporation means no temperature drop and no draught; without this exit the
                // flow would be 0 divided by 0.
                if (evaporacion <= 0.0) {
                    mt = 0.0f;
                    tt = to;
                    wt = wo;
                    return;
                }
                const double salto = std::pow(k * evaporacion, 2.0 / 3.0);
                tt = static_cast<float>(to - salto);
                mt = static_cast<float>(evaporacion * kL / (kC * salto));
                wt = static_cast<float>(wo + evaporacion / mt);
            };
            // Evaporation at which the tower draws just the outdoor air flow moa. With md = 2, moa
            // = 1 and dTd = 8 the drop is 8 * (1/2)^2 = 2 degrees, and eMin is 1 * 1017 * 2 /
            // 2.501e6, about 0.00081 kg/s.
            eMin = moa * kC * dTd * (moa / md) * (moa / md) / kL;
            float eMax = eMin;
            // More than the minimum is considered only if the wet bulb is no warmer than the zone.
            // Outdoor air is taken at constant enthalpy to the outlet humidity limit, and eMax is
            // the evaporation that gives that drop, provided the resulting air is no warmer than
            // the zone.
            if (twb <= tp) {
                CorrienteAire saturada = oa;
                saturada.EstadoHrH(phiTMax, oa.Propiedad("h"), kP);
                saturada.caudal = oa.caudal;
                oa = saturada;
                const float t80 = oa.temperatura;
                if (t80 <= tp) eMax = (to - t80) * std::sqrt((to - t80) / dTd) * md * kC / kL;
                // The design water flow caps evaporation. The smaller drop it gives is checked
                // again: if the outlet would be warmer than the zone, the maximum falls back to
                // eMin.
                if (eMax > wd) {
                    const float dTw = static_cast<float>(std::pow(k * wd, 2.0 / 3.0));
                    eMax = to - dTw <= tp ? wd : eMin;
                }
            }
            // The drier the zone, the more water: with limits 30 and 70 and a zone at 40, the
            // fraction is 30/40 = 0.75 of the way from eMin to eMax. Equal limits would divide by
            // zero, so they select eMax. In the clamp that follows, eMin wins if eMax is smaller.
            e = phiMax != phiMin ? eMin + (eMax - eMin) * (phiMax - phiZ) / (phiMax - phiMin) : eMax;
            e = std::max(std::min(e, eMax), eMin);
            estado(e);
            estadoTorre = ConmutarTorre(tp, tt, estadoTorre);
            // A switched-off tower still runs at the minimum evaporation, so it keeps supplying
            // about the flow moa instead of stopping.
            if (estadoTorre == 0) {
                e = eMin;
                estado(e);
            }
            if (tt > tTMax || tt < tTMin) {
                mt = 0.0f;
                e = 0.0f;
            }
            agua = e;
        } else if (disponible) {
            // Per-floor correlations of the tower's flows.
            const int32_t planta = torre.planta;
            // The floor number becomes an index into arrays of four, so it must be checked before
            // any use of pz.
            Global1::Comprobar(planta >= 1 && planta <= 4, "PHDC_PLANTA de la torre " + torre.nombre +
                                                               " debe estar entre 1 y 4 (espacio " + nombre + ")");
            float q[3][4] = {}, total[3] = {};
            for (int p = 0; p < 4; ++p)
                for (int k = 0; k < 3; ++k) {
                    const auto& c = torre.coeficientes[static_cast<size_t>(p)][static_cast<size_t>(k)];
                    // Each flow is linear in the differences between outdoor air and the tower's
                    // air of the previous step, which is why the ideal branch stores that state at
                    // its end. Flows are worked out for four floors, but only those the tower has
                    // are added to total; the first is always added.
                    q[k][p] = c[0] * (to - temperaturaTorreAnterior) + c[1] * (phiO - humedadRelativaTorreAnterior) +
                              c[2] * 2.0f + c[3];
                    if (p == 0 || torre.numeroPlantas >= p + 1) total[k] += q[k][p];
                }
            enum { NOM = 0, MIN = 1, MAX = 2 };
            const int pz = planta - 1;
            float Q = 0.0f, W = 0.0f, qz = 0.0f;
            // Zone humidity chooses between the three flow sets: MAX below phiMin, then a blend
            // towards NOM at 50, then towards MIN at phiMax, and MIN beyond. With phiMin 30 and a
            // zone at 40, f is 10/20 = 0.5, halfway between NOM and MAX. Water W follows the
            // position of Q between the same two totals; equal totals would divide by zero and
            // take the nominal water flow.
            if (phiZ < phiMin) {
                Q = total[MAX];
                W = torre.caudalMaximo;
                qz = q[MAX][pz];
            } else if (phiZ <= 50.0f) {
                const float f = 50.0f != phiMin ? (50.0f - phiZ) / (50.0f - phiMin) : 0.0f;
                Q = total[NOM] + (total[MAX] - total[NOM]) * f;
                W = total[NOM] == total[MAX]
                        ? torre.caudalNominal
                        : torre.caudalNominal +
                              (torre.caudalMaximo - torre.caudalNominal) * (Q - total[NOM]) / (total[MAX] - total[NOM]);
                qz = q[NOM][pz] + (q[MAX][pz] - q[NOM][pz]) * f;
            } else if (phiZ <= phiMax) {
                const float f = phiMax != 50.0f ? (phiMax - phiZ) / (phiMax - 50.0f) : 0.0f;
                Q = total[MIN] + (total[NOM] - total[MIN]) * f;
                W = total[NOM] == total[MIN]
                        ? torre.caudalNominal
                        : torre.caudalMinimo +
                              (torre.caudalNominal - torre.caudalMinimo) * (Q - total[MIN]) / (total[NOM] - total[MIN]);
                qz = q[MIN][pz] + (q[NOM][pz] - q[MIN][pz]) * f;
            } else {
                Q = total[MIN];
                W = torre.caudalMinimo;
                qz = q[MIN][pz];
            }
            // The correlations can turn negative; such a tower is treated as stopped, which also
            // protects the divisions by Q below.
            if (Q <= 0.0f) Q = W = qz = 0.0f;
            float eta = 1.0f;
            const int32_t tipo = static_cast<int32_t>(torre.tipoTorre);
            const auto& v = torre.valoresTorre;  // V1 .. V10 at 0 .. 9
            if (Q > 0.0f) {
                if (tipo == 2) {
                    // The evaporating water cools the whole tower flow: Q = 2 and W = 0.006 give
                    // 15 / 2.4 = 6.25 degrees. The temperature stops at the wet bulb, the limit of
                    // evaporative cooling.
                    tt = std::max(to - W * 2500.0f / (Q * 1.2f * 1.0f), twb);
                    wt = wo + W / (Q * 1.2f);
                } else if (tipo == 3) {
                    const double a = -1.35e-7 * v[7] * v[7], b = 3e-5 * v[7] * v[7];
                    const double kk = qz * v[3] != 0.0f ? -(v[0] + v[1]) / (qz * v[3]) : 0.0;
                    const double disc = b * b - 4.0 * a * kk;
                    // The evaporated fraction is a root of a quadratic; dividing by 200a rather
                    // than 2a also scales it by 1/100. Without a positive discriminant, or with a
                    // equal to 0, all the water counts as evaporated, and the fraction never
                    // exceeds 1.
                    eta = disc > 0.0 && a != 0.0 ? static_cast<float>((std::sqrt(disc) - b) / (200.0 * a)) : 1.0f;
                    eta = std::min(eta, 1.0f);
                    tt = to - eta * W * 2500.0f / (Q * 1.2f * 1.0f);
                    // Evaporation cannot cool below the wet bulb, so the outlet becomes saturated
                    // air at that temperature and its humidity is taken from there, not from the
                    // water balance.
                    if (tt < twb) {
                        tt = twb;
                        CorrienteAire sat;
                        sat.EstadoTHr(twb, 100.0f, kP);
                        wt = sat.humedad;
                    } else {
                        wt = wo + eta * W / (Q * 1.2f);
                    }
                } else if (tipo == 1) {
                    const float x = v[5] != 0.0f ? Q / v[5] : 0.0f;
                    const float e1 = x > 0.0f ? 1.0f - std::exp(-13.5f * v[4] * std::pow(x, -0.2f)) : 0.0f;
                    // e1 is the share of the gap between outdoor temperature and wet bulb that is
                    // covered: to = 35, twb = 20 and e1 = 0.8 give 23. Humidity follows at the
                    // outdoor enthalpy, and W is recalculated from the drop, replacing the value
                    // interpolated above.
                    tt = to - (to - twb) * e1;
                    CorrienteAire c;
                    c.EstadoTH(tt, oa.Propiedad("h"), kP);
                    wt = c.humedad;
                    W = 0.0004f * (to - tt) * Q * 1.2f * 1.0f;
                }
            }
            if (tt > tTMax || tt < tTMin || HumedadRelativa(tt, wt) > phiTMax) qz = W = 0.0f;
            // Outlet conditions come from the tower's total flow Q, but the zone receives only qz,
            // the flow of its own floor.
            mt = 1.2f * qz;
            agua = W * eta;
        }

        // The state that the tower alone would give.
        float tPred = tp, wPred = wp;
        // The tower may have been rejected after tt and wt were calculated, so both return to
        // outdoor values whenever no air flows.
        if (mt == 0.0f) {
            tt = to;
            wt = wo;
        } else {
            tPred = static_cast<float>((cf * tp / dt + mt * kC * tt + hat + d.gananciaSensible) /
                                       (mt * kC + cf / dt + ha));
            // Exact solution of the moisture balance over the step with constant inputs: x is the
            // share of the old humidity that remains.
            const double x = std::exp(-mt * dt / ma);
            wPred = static_cast<float>((1.0 - x) * (d.gananciaLatente / (kL * mt) + wt) + x * wp);
        }
        // No outdoor air through the plant while the tower runs.
        oa.PonerCaudal(mt != 0.0f ? 0.0f : moa, "kg/s");
        ret = Estado(tPred, wPred, mt != 0.0f ? ms : std::max(0.0f, ms - moa));
        mix = oa.caudal > 0.0f ? CorrienteAire::Mezclar(oa, ret) : ret;
        const float tmix = mix.temperatura;
        const float cm = 1006.0f + 1805.0f * mix.humedad;
        // A plant that moves no air (FLOW/AREA = 0 beside the tower's air)
        // supplies nothing: its coils' limits are those of no flow, and
        // THROTTLING-RANGE = 0 switches at the set points themselves, as in
        // the fully mixed model.
        float tcmax = ideal ? 15.0f : 11.0f, thmax = 30.0f;
        // Coil capacity narrows the supply limits. Cooling power must come in negative: a mix at
        // 25 with 1 kg/s, cm of 1024 and -8192 W can reach only 25 - 8 = 17, so tcmax is 17 rather
        // than 11.
        if (!ideal && mix.caudal > 0.0f) {
            tcmax = std::max(11.0f, tmix + d.potenciaRefrigeracion / (mix.caudal * cm));
            thmax = std::min(30.0f, tmix + d.potenciaCalefaccion / (mix.caudal * cm));
        }
        // Proportional control on the previous zone temperature. With tc = 25 and r = 2, above 26
        // the supply is tcmax, at 25 it lies halfway to the mix, and at 24 it reaches the mix
        // temperature. Heating mirrors this around th. With r = 0 the blending branches cannot be
        // entered, so nothing divides by zero.
        if (tp > tc + r / 2.0f)
            tSup = tcmax;
        else if (tp > tc - r / 2.0f)
            tSup = tcmax + (tmix - tcmax) * (tc + r / 2.0f - tp) / r;
        else if (tp > th + r / 2.0f) {
            tSup = tmix;
            // Between the two bands no conditioning is needed, so the plant stops if the tower
            // already brings at least the outdoor air flow.
            if (mt >= moa) ms = 0.0f;
        } else if (tp > th - r / 2.0f)
            tSup = tmix + (thmax - tmix) * (th + r / 2.0f - tp) / r;
        else
            tSup = thmax;
        // Without tower water the plant holds the season's set point exactly.
        if (wd == 0.0f && ms > 0.0f) {
            // The zone heat balance solved backwards for the supply temperature that leaves the
            // zone at the set point. It divides by ms, hence the ms > 0 condition outside.
            auto exacta = [&](float consigna) {
                return static_cast<float>((((ms + mt) * kC + cf / dt + ha) * consigna -
                                           (hat + d.gananciaSensible + mt * kC * tt + cf * tp / dt)) /
                                          (ms * kC));
            };
            if (tmix < tSup && calefaccion) tSup = exacta(th);
            if (tmix > tSup && !calefaccion) tSup = exacta(tc);
        }
        mix.PonerCaudal(ms, "kg/s");
        sup = tmix < tSup ? CorrienteAire::ProcesoConstante(mix, "t", tSup) : CorrienteAire::ProcesoBateria(mix, tSup);
        qsc = CorrienteAire::CalorSensible(mix, sup);
        qlc = CorrienteAire::CalorLatente(mix, sup);
    }
    if (!ventilador) {
        tt = to;
        wt = wo;
    }

    const float mTotal = ms + mt;
    // Below a minute the balances are summed in double from the air's
    // double state, as the other air models do.
    const bool doble = ParametrosDelCalculo().EstadoEnDoble();
    const double tpx = AireAnterior();
    double tExacta =
        doble ? (double(cf) * tpx / dt + double(mt) * kC * tt + double(ms) * kC * tSup + hat + d.gananciaSensible) /
                    (double(mTotal) * kC + double(cf) / dt + ha)
              : (cf * tp / dt + mt * kC * tt + ms * kC * tSup + hat + d.gananciaSensible) /
                    (mTotal * kC + cf / dt + ha);
    float tNueva = static_cast<float>(tExacta);
    float wNueva = wp;
    // Without any flow the division by mTotal is undefined, so the humidity stays at its previous
    // value. Otherwise, 0.5 kg/s for 600 s over 300 kg of air gives x = exp(-1), about 0.37, so
    // the zone covers 63% of the way to its steady humidity.
    if (mTotal != 0.0f) {
        const double x = std::exp(-mTotal * dt / ma);
        wNueva = static_cast<float>((1.0 - x) * ((d.gananciaLatente / kL + wt * mt + sup.humedad * ms) / mTotal) +
                                    x * wp);
    }

    std::vector<float> c = concentracionAire;
    float qs = qsc, ql = qlc;
    const int32_t h = static_cast<int32_t>(instante);
    if (!ideal) {
        // This value becomes phiZ in the next step, where it sets the tower's evaporation.
        humedadRelativaAnterior = HumedadRelativa(tNueva, wNueva);
        if (ficheroModeloAire && h >= 1 && h <= 8760)
            std::fprintf(ficheroModeloAire, "%f %f %f %f %f %f %f %f %f %f %f %f %e %e %e %e\n", td, to,
                         oa.Propiedad("hr"), twb, tSup, sup.Propiedad("hr"), tt, HumedadRelativa(tt, wt), tNueva,
                         humedadRelativaAnterior, ms, mt, qsc, qlc, e, eMin);
    } else {
        // The ideal system discards the plant's coil loads; they stay at 0 unless a set point has
        // to be held.
        qs = ql = 0.0f;
        if (ventilador) {
            // Balance of the zone with outdoor air moa but no tower flow. The load that holds a
            // temperature T is denT * T - numT: with denT = 500, numT = 14000 and T = 25 it is
            // -1500 W, so cooling comes out negative.
            const double numT = doble ? double(cf) * tpx / dt + double(moa) * kC * to + hat + d.gananciaSensible
                                      : cf * tp / dt + moa * kC * to + hat + d.gananciaSensible;
            const double denT = doble ? double(moa) * kC + double(cf) / dt + ha : moa * kC + cf / dt + ha;
            const double numW = wp * ma / dt + moa * wo + d.gananciaLatente / kL;
            const double denW = ma / dt + moa;
            if (tNueva >= tc) {
                // With practically no cooling power the set point cannot be held, so the zone
                // floats with both tower air and outdoor air. When it is held, the humidity is
                // fixed at 50% relative humidity at that temperature and the latent load follows
                // from it.
                if (std::fabs(d.potenciaRefrigeracion) >= 0.1f) {
                    tNueva = tc;
                    tExacta = tc;
                    CorrienteAire cs;
                    cs.EstadoTHr(tc, 50.0f, kP);
                    wNueva = cs.humedad;
                    qs = static_cast<float>(denT * tNueva - numT);
                    ql = static_cast<float>((denW * wNueva - numW) * kL);
                } else {
                    tExacta = doble ? (double(cf) * tpx / dt + double(mt) * kC * tt + double(moa) * kC * to + hat +
                                       d.gananciaSensible) /
                                          (double(moa + mt) * kC + double(cf) / dt + ha)
                                    : (cf * tp / dt + mt * kC * tt + moa * kC * to + hat + d.gananciaSensible) /
                                          ((moa + mt) * kC + cf / dt + ha);
                    tNueva = static_cast<float>(tExacta);
                    wNueva = static_cast<float>((wp * ma / dt + mt * wt + moa * wo + d.gananciaLatente / kL) /
                                                (ma / dt + moa + mt));
                }
            }
            // Tested after cooling and not as its alternative, because the floating branch above
            // may have lowered tNueva.
            if (tNueva <= th) {
                tNueva = th;
                tExacta = th;
                CorrienteAire cs;
                cs.EstadoTHr(th, 50.0f, kP);
                wNueva = cs.humedad;
                qs = static_cast<float>(denT * tNueva - numT);
                ql = static_cast<float>((denW * wNueva - numW) * kL);
                // If the load exceeds the heating power, it is cut to that power and the
                // temperature is recalculated from the same balance, so it ends below the set
                // point.
                if (std::fabs(qs) > std::fabs(d.potenciaCalefaccion)) {
                    qs = d.potenciaCalefaccion;
                    tExacta = (numT + qs) / denT;
                    tNueva = static_cast<float>(tExacta);
                    wNueva = static_cast<float>((numW + ql / kL) / denW);
                }
            }
        }
        CorrienteAire limite;
        limite.EstadoTW(tNueva, wNueva, kP);
        tNueva = limite.Propiedad("t");
        wNueva = limite.Propiedad("w");
        std::fill(temperaturaAireLado.begin(), temperaturaAireLado.end(), tNueva);
        BalanceContaminantes(d, ms, moa, c);
        humedadRelativaAnterior = HumedadRelativa(tNueva, wNueva);
        if (ficheroModeloAire && h >= 1 && h <= 8760)
            std::fprintf(ficheroModeloAire, "%f %f %f %f %f %f %f %f %f %f %f %f %e %e %e %e\n", td, to, phiO, twb,
                         tSup, sup.Propiedad("hr"), tt, HumedadRelativa(tt, wt), tNueva, humedadRelativaAnterior, ms,
                         mt, qs, ql, agua, 0.0);
        // Stored for the correlations of the next step, after tt and wt have been put back to
        // outdoor values if the tower was stopped.
        temperaturaTorre = temperaturaTorreAnterior = tt;
        humedadTorre = humedadTorreAnterior = wt;
        humedadRelativaTorreAnterior = HumedadRelativa(tt, wt);
        concentracionAire = c;
    }

    s.concentraciones = c;
    s.horaDia = td;
    s.temperaturaAire = tNueva;
    s.temperaturaExterior = to;
    s.humedadExterior = wo;
    s.temperaturaImpulsion = tSup;
    s.humedadImpulsion = sup.humedad;
    // The mixture and outdoor flow fields carry the tower stream here, while caudalTotal holds
    // only the plant's flow ms.
    s.temperaturaMezcla = tt;
    s.humedadMezcla = wt;
    s.caudalTotal = ms;
    s.caudalExterior = mt;
    s.humedadAire = wNueva;
    s.calorSensible = qs;
    s.calorLatente = ql;
    s.humedadRelativaExterior = ideal ? phiO : oa.Propiedad("hr");
    s.temperaturaHumedaExterior = twb;
    temperaturaAire = tNueva;
    // Both the double and the rounded temperature are handed over; a later step reads the double
    // state through AireAnterior.
    GuardarAire(tExacta, tNueva);
    humedadAnterior = wNueva;
}
