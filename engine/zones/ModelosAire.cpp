// The direct-method zone's air models without accessories (fully mixed air
// handling, fully mixed with an outdoor-air economiser, ideal system), the
// record of a step and the run's savings estimate.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "CorrienteAire.h"
#include "Directorios.h"
#include "Elemento.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "ValorFinito.h"
#include "ZonaDirecta.h"

namespace {

constexpr float kP = 101325.0f;
constexpr float kC = 1017.0f;    // J/kgK, every air-flow term of the balances
constexpr float kL = 2.501e6f;   // J/kg

float PasoTiempo() {
    return ParametrosDelCalculo().pasoTiempo;
}

CorrienteAire Estado(float t, float w, float caudal) {
    CorrienteAire c;
    c.EstadoTW(t, w, kP);
    c.PonerCaudal(caudal, "kg/s");
    return c;
}

float HoraDia(double t) { return static_cast<float>(t - 24.0 * std::floor(t / 24.0)); }

// Σ h·A and Σ h·A·Ts over the zone's elements.
void SumasSuperficie(const DatosModeloAire& d, double& ha, double& hat) {
    ha = hat = 0.0;
    for (size_t i = 0; i < static_cast<size_t>(d.N); ++i) {
        ha += static_cast<double>(d.hc[i]) * d.area[i];
        hat += static_cast<double>(d.hc[i]) * d.area[i] * d.temperaturaSuperficie[i];
    }
}

// Savings accumulators of the process: every direct-method zone adds to them.
struct Ahorro {
    double e0 = 0, e1 = 0, e3 = 0, e6 = 0, e7 = 0, e8 = 0, horas = 0, c4 = 0, c5 = 0;
    bool torres = false, mezcla = false;
} gAhorro;

}  // namespace

// Fully mixed air handling; with economiser when `gratuito` is set; with the
// radiator's air in place of infiltration when `radiador` is given.
void ZonaDirecta::Mezclado(int32_t paso, SalidasModeloAire& s, bool gratuito, const CorrienteAire* radiador) {
    ZonaDirecta& z = *this;
    const DatosModeloAire d = z.Datos(paso);
    const float dt = PasoTiempo();
    const float td = HoraDia(z.instante);
    const float ma = d.capacidadAire / 1017.0f;
    const float cf = d.capacidadMobiliario;
    // A fan that moves no air (FLOW/AREA = 0) supplies nothing and holds no
    // pressure: the zone runs as with the fan stopped, its infiltration in
    // and the coils idle.
    const bool ventilador = d.ventilador >= 0.5f && d.caudalImpulsion > 0.0f;
    const bool calefaccion = d.temporada >= 0.5f;
    const float tp = z.temperaturaAireAnterior, wp = z.humedadAnterior;
    // With THROTTLING-RANGE = 0 each band closes on its set point: the supply
    // goes from the mixed air to the coil's limit at the set point itself
    // (on and off), and the branches that divide by the range are never
    // reached.
    const float tc = d.consignaRefrigeracion, th = d.consignaCalefaccion, r = d.rangoEstrangulamiento;
    float ms = d.caudalImpulsion, minf = d.caudalInfiltracion;
    const float moa = d.caudalExterior;
    float& integral = z.integralControl;
    float tRef = 0.0f;
    if (gratuito) {
        tRef = calefaccion ? th - r / 2.0f : tc + r / 2.0f;
        if (td == 6.0f) integral = 0.0f;
    }

    CorrienteAire oa, ret, mix, sup, inf;
    float tSup = 0.0f, qsc = 0.0f, qlc = 0.0f;
    if (!ventilador) {
        inf = radiador ? *radiador : Estado(d.temperaturaExterior, d.humedadExterior, minf);
        minf = inf.caudal;
        oa = mix = sup = inf;
        tSup = inf.temperatura;
        ms = 0.0f;
    } else {
        oa = Estado(d.temperaturaExterior, d.humedadExterior, moa);
        ret = Estado(tp, wp, std::max(0.0f, ms - moa));
        if (d.temperaturaExterior > d.temperaturaRecuperador) {
            const float tr = d.temperaturaExterior - (d.temperaturaExterior - tp) * d.eficienciaRecuperador;
            if (std::fabs(oa.caudal * 1017.0f * (d.temperaturaExterior - tr)) > d.potenciaRecuperador) {
                const float caudal = oa.caudal;
                oa = Estado(tr, d.humedadExterior, caudal);
            }
        }
        mix = CorrienteAire::Mezclar(oa, ret);
        const float cm = 1006.0f + 1805.0f * mix.humedad;
        const float tmix = mix.temperatura;
        const float tcmax = std::max(11.0f, tmix + d.potenciaRefrigeracion / (mix.caudal * cm));
        const float tfree = tmix;
        const float thmax = std::min(30.0f, tmix + d.potenciaCalefaccion / (mix.caudal * cm));
        // The integral term sums the error from the season's own reference
        // (the top of the cooling band, or the bottom of the heating band),
        // so it acts in that season's band alone and restarts in the other:
        // added to the heating band of the cooling season, the error from
        // the cooling reference (some 6 K a pass) drove the supply below the
        // mixed air and the coil cooled a zone that sat below its heating
        // band.
        auto bandaPropia = [&](bool propia) {
            if (!gratuito) return;
            if (propia)
                tSup += integral / 3600.0f;
            else
                integral = 0.0f;
        };
        bool enfriando = false;
        if (tp > tc + r / 2.0f) {
            tSup = tcmax;
            enfriando = true;
            if (gratuito) integral = 0.0f;
        } else if (tp > tc - r / 2.0f) {
            tSup = tcmax + (tfree - tcmax) * (tc + r / 2.0f - tp) / r;
            enfriando = true;
            bandaPropia(!calefaccion);
        } else if (tp > th + r / 2.0f) {
            tSup = tfree;
            if (gratuito) integral = 0.0f;
        } else if (tp > th - r / 2.0f) {
            tSup = tfree + (thmax - tfree) * (th + r / 2.0f - tp) / r;
            bandaPropia(calefaccion);
        } else {
            tSup = thmax;
            if (gratuito) integral = 0.0f;
        }
        if (gratuito && enfriando) {
            const bool entalpia = d.controlEntalpia != 0;
            const float a = entalpia ? oa.Propiedad("h") : d.temperaturaExterior;
            const float b = entalpia ? ret.Propiedad("h") : tp;
            float qoa = moa, qret = std::max(0.0f, ms - moa);
            if (a <= b) {
                oa = Estado(d.temperaturaExterior, d.humedadExterior, moa);
                ret = Estado(tp, wp, qret);
                if (d.temperaturaExterior <= tSup) {
                    if (tp > tSup) {
                        CorrienteAire objetivo;
                        objetivo.EstadoTHr(tSup, 60.0f, kP);
                        objetivo.PonerCaudal(ms, "kg/s");
                        CorrienteAire::CaudalDerivacion(oa, ret, objetivo);
                        qoa = oa.caudal;
                        qret = ret.caudal;
                        if (qoa < moa) {
                            qoa = moa;
                            qret = std::max(0.0f, ms - moa);
                        }
                    }
                } else {
                    qoa = ms;
                    qret = 0.0f;
                }
            }
            oa.PonerCaudal(qoa, "kg/s");
            ret.PonerCaudal(qret, "kg/s");
            mix = CorrienteAire::Mezclar(oa, ret);
        }
        sup = mix.temperatura < tSup ? CorrienteAire::ProcesoConstante(mix, "t", tSup)
                                     : CorrienteAire::ProcesoBateria(mix, tSup);
        qsc = CorrienteAire::CalorSensible(mix, sup);
        qlc = CorrienteAire::CalorLatente(mix, sup);
        // While the fan runs the zone has no infiltration; a radiator's air
        // keeps flowing.
        inf = radiador ? *radiador : Estado(d.temperaturaExterior, d.humedadExterior, 0.0f);
        minf = inf.caudal;
    }

    double ha = 0, hat = 0;
    SumasSuperficie(d, ha, hat);
    // Below a minute the balance is summed in double from the air's double
    // state: in single precision cf·tp/dt alone (some 1e7 W at a step of a
    // second) rounds to whole watts.
    const double tExacta =
        ParametrosDelCalculo().EstadoEnDoble()
            ? (double(cf) * z.AireAnterior() / dt + double(minf) * kC * inf.temperatura + double(ms) * kC * tSup +
               hat + d.gananciaSensible) /
                  (double(ms + minf) * kC + double(cf) / dt + ha)
            : (cf * tp / dt + minf * kC * inf.temperatura + ms * kC * tSup + hat + d.gananciaSensible) /
                  ((ms + minf) * kC + cf / dt + ha);
    float tNueva = static_cast<float>(tExacta);
    // Humidity implicit in time, like the temperature: the explicit form
    // overshoots and diverges once the air flows through the zone's air mass
    // more than twice in a step (supply flow × step > 2 × air mass, a free
    // cooling supply at an hourly step), while this one stays between the
    // inflows' humidity and the previous one at any step.
    float wNueva = static_cast<float>((static_cast<double>(wp) * ma / dt + static_cast<double>(sup.humedad) * ms +
                                       static_cast<double>(inf.humedad) * minf + d.gananciaLatente / kL) /
                                      (static_cast<double>(ma) / dt + ms + minf));
    if (!gratuito) {
        CorrienteAire limite;
        limite.EstadoTW(tNueva, wNueva, kP);
        tNueva = limite.Propiedad("t");
        wNueva = limite.Propiedad("w");
    }
    std::vector<float> c;
    // The outdoor-air flow of the balance is the design one.
    z.BalanceContaminantesPublico(d, ms, moa, c);
    if (gratuito) integral += std::trunc((tNueva - tRef) * dt);

    s.concentraciones = c;
    s.horaDia = td;
    s.temperaturaAire = tNueva;
    s.temperaturaExterior = d.temperaturaExterior;
    s.humedadExterior = d.humedadExterior;
    s.temperaturaImpulsion = tSup;
    s.humedadImpulsion = sup.humedad;
    s.temperaturaMezcla = mix.temperatura;
    s.humedadMezcla = mix.humedad;
    s.caudalTotal = ms + minf;
    s.caudalExterior = oa.caudal;
    s.humedadAire = wNueva;
    s.calorSensible = qsc;
    s.calorLatente = qlc;
    s.humedadRelativaExterior = oa.Propiedad("hr");
    s.temperaturaHumedaExterior = oa.Propiedad("th");
    z.temperaturaAire = tNueva;
    z.GuardarAire(tExacta, tNueva);
    z.humedadAnterior = wNueva;
    z.concentracionAire = c;
}

void ZonaDirecta::AireMezclado(int32_t paso, SalidasModeloAire& s) { Mezclado(paso, s, false, nullptr); }

void ZonaDirecta::AireMezcladoEnfriamientoGratuito(int32_t paso, SalidasModeloAire& s) {
    Mezclado(paso, s, true, nullptr);
}

void ZonaDirecta::BalanceContaminantesPublico(const DatosModeloAire& d, float caudalImpulsion, float caudalExterior,
                                              std::vector<float>& nuevas) const {
    BalanceContaminantes(d, caudalImpulsion, caudalExterior, nuevas);
}

void ZonaDirecta::SistemaIdeal(int32_t paso, SalidasModeloAire& s) { Ideal(paso, s, nullptr); }

// The ideal system; with a radiator's air in place of the outdoor-air
// ventilation of the free-floating state when `radiador` is given.
void ZonaDirecta::Ideal(int32_t paso, SalidasModeloAire& s, const CorrienteAire* radiador) {
    const DatosModeloAire d = Datos(paso);
    const float dt = PasoTiempo();
    const float td = HoraDia(instante);
    const float ma = d.capacidadAire / 1017.0f;
    const float cf = d.capacidadMobiliario;
    const bool ventilador = d.ventilador >= 0.5f;
    const float tp = temperaturaAireAnterior, wp = humedadAnterior;
    const float moa = d.caudalExterior;
    const float to = d.temperaturaExterior, wo = d.humedadExterior;
    double ha = 0, hat = 0;
    SumasSuperficie(d, ha, hat);

    CorrienteAire oa = Estado(to, wo, moa);
    // The air that enters the balance: the outdoor air, or the radiator's air
    // in its place. The loads that hold a set point are found with the same
    // streams as the free-floating state, so that the zone's balance closes.
    const double me = radiador ? radiador->caudal : moa;
    const double te = radiador ? radiador->temperatura : to;
    const double we = radiador ? radiador->humedad : wo;
    const bool doble = ParametrosDelCalculo().EstadoEnDoble();
    const double numT = doble ? double(cf) * AireAnterior() / dt + me * kC * te + hat + d.gananciaSensible
                              : cf * tp / dt + me * kC * te + hat + d.gananciaSensible;
    const double denT = doble ? me * kC + double(cf) / dt + ha : me * kC + cf / dt + ha;
    const double numW = wp * ma / dt + me * we + d.gananciaLatente / kL;
    const double denW = ma / dt + me;
    Global1::Comprobar(denT > 0.0 && denW > 0.0,
                       "El espacio " + nombre + " no tiene capacidad ni intercambio en el m\xE9todo directo");
    double tExacta = numT / denT;
    float tNueva = static_cast<float>(tExacta);
    float wNueva = static_cast<float>(numW / denW);
    if (radiador) {
        const double mr = radiador->caudal;
        if (mr > 0.0 && ma > 0.0f) {
            const double x = std::exp(-mr * dt / ma);
            wNueva = static_cast<float>((1.0 - x) * (d.gananciaLatente / (kL * mr) + radiador->humedad) + x * wp);
        } else {
            wNueva = wp;
        }
    }
    float qs = 0.0f, ql = 0.0f;

    auto controlar = [&](float consigna, float potencia) {
        tNueva = consigna;
        tExacta = consigna;
        CorrienteAire c;
        c.EstadoTHr(consigna, 50.0f, kP);
        wNueva = c.humedad;
        qs = static_cast<float>(denT * tNueva - numT);
        ql = static_cast<float>((denW * wNueva - numW) * kL);
        if (std::fabs(qs) > std::fabs(potencia)) {
            qs = potencia;
            tExacta = (numT + potencia) / denT;
            tNueva = static_cast<float>(tExacta);
            wNueva = static_cast<float>((numW + ql / kL) / denW);
        }
    };
    if (ventilador && tNueva > d.consignaRefrigeracion) controlar(d.consignaRefrigeracion, d.potenciaRefrigeracion);
    if (ventilador && tNueva < d.consignaCalefaccion) controlar(d.consignaCalefaccion, d.potenciaCalefaccion);

    float mSup = d.caudalImpulsion, tSup = 0.0f;
    bool dimensionado = false;
    CorrienteAire mix, sup, ret;
    if (ventilador && (tNueva >= d.consignaRefrigeracion || tNueva <= d.consignaCalefaccion)) {
        dimensionado = true;
        const float salto = tNueva > d.consignaCalefaccion ? 15.0f - (tNueva + 5.0f) : 30.0f - (tNueva - 5.0f);
        Global1::Comprobar(salto != 0.0f, "Salto de temperatura nulo en la impulsi\xF3n del espacio " + nombre);
        mSup = qs / (salto * kC);
        if (mSup < moa) mSup = moa;
        oa = Estado(to, wo, moa);
        ret.EstadoTHr(tNueva, 50.0f, kP);
        ret.PonerCaudal(std::max(0.0f, mSup - moa), "kg/s");
        if (mSup > 0.0f) {
            mix = CorrienteAire::Mezclar(oa, ret);
            tSup = mix.temperatura + qs / ((1805.0f * mix.humedad + 1006.0f) * mSup);
        } else {
            mix = oa;
            tSup = 0.0f;
        }
        sup = Estado(tSup, mix.humedad, mix.caudal);
        ql = CorrienteAire::CalorLatente(mix, sup);
        wNueva = static_cast<float>((numW + ql / kL) / denW);
    }
    CorrienteAire limite;
    limite.EstadoTW(tNueva, wNueva, kP);
    tNueva = limite.Propiedad("t");
    wNueva = limite.Propiedad("w");
    std::fill(temperaturaAireLado.begin(), temperaturaAireLado.end(), tNueva);

    std::vector<float> c;
    const float mPolutantes = dimensionado ? mSup : (radiador && !ventilador ? 0.0f : d.caudalImpulsion);
    BalanceContaminantes(d, mPolutantes, moa, c);

    const int32_t h = static_cast<int32_t>(instante);
    if (!radiador && ficheroModeloAire && h >= 1 && h <= 8760)
        std::fprintf(ficheroModeloAire, "%f %f %f %f %f %f %f %f %f %f %f %f %e %e\n", td, to, oa.Propiedad("hr"), 0.0,
                     tSup, dimensionado ? sup.Propiedad("hr") : 0.0f, 0.0, 0.0, tNueva, 50.0, mSup,
                     d.caudalInfiltracion, qs, ql);

    s.concentraciones = c;
    s.horaDia = td;
    s.temperaturaAire = tNueva;
    s.temperaturaExterior = to;
    s.humedadExterior = wo;
    s.temperaturaImpulsion = tSup;
    s.humedadImpulsion = dimensionado ? sup.humedad : 0.0f;
    s.temperaturaMezcla = dimensionado ? mix.temperatura : 0.0f;
    s.humedadMezcla = dimensionado ? mix.humedad : 0.0f;
    s.caudalTotal = (radiador ? mPolutantes : mSup) + (radiador ? radiador->caudal : d.caudalInfiltracion);
    s.caudalExterior = oa.caudal;
    s.humedadAire = wNueva;
    s.calorSensible = qs;
    s.calorLatente = ql;
    CorrienteAire exterior;
    exterior.EstadoTW(to, wo, kP);
    s.humedadRelativaExterior = exterior.Propiedad("hr");
    s.temperaturaHumedaExterior = exterior.Propiedad("th");
    temperaturaAire = tNueva;
    GuardarAire(tExacta, tNueva);
    humedadAnterior = wNueva;
    concentracionAire = c;
}

void ZonaDirecta::RegistrarPaso(int32_t paso, const SalidasModeloAire& s) {
    valor_finito::Comprobar(s.temperaturaAire, "la temperatura del aire", nombre, instante);
    valor_finito::Comprobar(s.humedadAire, "la humedad del aire", nombre, instante);
    valor_finito::Comprobar(s.calorSensible, "la carga sensible de la bater\xED" "a", nombre, instante);
    valor_finito::Comprobar(s.calorLatente, "la carga latente de la bater\xED" "a", nombre, instante);
    const float dt = PasoTiempo();
    const int32_t h = static_cast<int32_t>(instante);
    std::fill(temperaturaAireLado.begin(), temperaturaAireLado.end(), s.temperaturaAire);
    for (size_t j = 0; j < concentracionAireLado.size(); ++j) {
        const float c = j < s.concentraciones.size() ? s.concentraciones[j] : 0.0f;
        std::fill(concentracionAireLado[j].begin(), concentracionAireLado[j].end(), c);
    }
    cargaBateria = s.calorSensible + s.calorLatente;
    if (!temperaturaAireLado.empty()) {
        double t = 0.0;
        for (float v : temperaturaAireLado) t += v;
        temperaturaAire = static_cast<float>(t / temperaturaAireLado.size());
    } else {
        temperaturaAire = s.temperaturaAire;
    }
    for (size_t j = 0; j < concentracionMedia.size(); ++j) {
        double c = 0.0;
        for (float v : concentracionAireLado[j]) c += v;
        concentracionMedia[j] = concentracionAireLado[j].empty()
                                    ? (j < s.concentraciones.size() ? s.concentraciones[j] : 0.0f)
                                    : static_cast<float>(c / concentracionAireLado[j].size());
    }
    EstadisticasConfort(paso);

    // Savings estimate (Wh).
    const float qs = s.calorSensible, ql = s.calorLatente;
    const double horas = dt / 3600.0;
    const int32_t metodo = condicionesSistemas->metodoZonal;
    if (metodo == CondicionesSistemas::MEZCLA_PDEC || metodo == CondicionesSistemas::IDEAL_PDEC) {
        gAhorro.torres = true;
        if (h >= 0 && h < 6600 && qs <= 0.0f) {
            gAhorro.e1 += qs * horas;
            gAhorro.e3 += (qs + ql) * horas;
            const size_t i = static_cast<size_t>(h);
            const auto& inf = condicionesOperacionales->infiltracionHoraria;
            const float caudalInf = (i < inf.size() ? inf[i] : 0.0f) * 1.2f * area / 3600.0f;
            if (s.caudalExterior == 0.0f &&
                (s.caudalTotal >= caudalInf - 0.001f || s.caudalTotal <= 0.01f * area + 0.001f))
                gAhorro.horas += horas;
        }
    } else if (metodo == CondicionesSistemas::MEZCLA || metodo == CondicionesSistemas::IDEAL) {
        gAhorro.mezcla = true;
        const float to = s.temperaturaExterior, tw = s.temperaturaHumedaExterior;
        const float f = to > tw ? 0.1f * std::sqrt(0.75f * (to - tw) / 5.0f) : 0.0f;
        const float te = to - 0.75f * (to - tw);
        float q1 = 0.0f, q2 = 0.0f;
        if (s.humedadRelativaExterior < 90.0f && te < 26.0f) {
            q1 = std::max(-0.1f * 1017.0f * (26.0f - te), qs);
            q2 = std::max(-1017.0f * f * (26.0f - te), qs);
            gAhorro.c5 += 1.0;
        }
        if (h >= 0 && h < 6600) {
            if (qs <= 0.0f) {
                gAhorro.e0 += qs * horas;
                gAhorro.e6 += (qs + ql) * horas;
            }
            if (qs < 0.0f) gAhorro.c4 += 1.0;
            gAhorro.e7 += q1 * horas;
            gAhorro.e8 += q2 * horas;
        }
    }

    if (ficheroPasos_) {
        std::fprintf(ficheroPasos_, "%f %f %f %f %f ", instante, s.horaDia, temperaturaAire, qs, ql);
        for (float c : concentracionMedia) std::fprintf(ficheroPasos_, "%f ", c);
        std::fprintf(ficheroPasos_, "\n");
    }
}

void ZonaDirecta::ReiniciarAhorro() { gAhorro = Ahorro{}; }

void ZonaDirecta::EscribirAhorro(float pasoTiempo) {
    const double horas = pasoTiempo / 3600.0;
    const std::string ruta = Directorios::Instancia()->RutaTmp("FUlaw.txt");
    if (gAhorro.torres) {
        std::FILE* f = AbrirEscrito(ruta, "a+");
        std::fprintf(f, "%f \n%f \n%f \n", gAhorro.e1, gAhorro.horas, gAhorro.e3);
        CerrarEscrito(f, ruta);
    }
    if (gAhorro.mezcla) {
        std::FILE* f = AbrirEscrito(ruta, "w");
        std::fprintf(f, "%f \n%f \n%f \n%f \n%f \n%f \n%f \n%f \n", gAhorro.e0, gAhorro.e7, gAhorro.e0 - gAhorro.e7,
                     gAhorro.e8, gAhorro.e7 != 0.0 ? gAhorro.e8 / gAhorro.e7 : 0.0, gAhorro.c4 * horas,
                     gAhorro.c5 * horas, gAhorro.e6);
        CerrarEscrito(f, ruta);
    }
}
