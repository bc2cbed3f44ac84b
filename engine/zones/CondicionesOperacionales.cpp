/*
 * Expands the way a space is used into one value per run hour, entirely at construction. Both
 * constructors size the arrays first, because the fallback schedules copied afterwards take their
 * length from them. The reading constructor then gathers peaks, schedules and split fractions,
 * checks schedules against peaks, and only at the end multiplies them hour by hour into sensible,
 * convective and latent gains. The global default values must exist before either constructor
 * runs.
 */
#include "CondicionesOperacionales.h"

#include "Global1.h"
#include "HorariosZona.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"

namespace {

// Share of HCINT in HCINT + HRINT, used for people, lighting and equipment alike until a split
// keyword replaces it: 3 and 5 would give 0.375. A sum that is not positive gives 0 instead of a
// division by zero. Both constructors call this before they dereference the defaults themselves,
// so its null check covers them too.
float FraccionConvectivaDefecto() {
    Global1::Comprobar(gValoresPorDefecto != nullptr, "Faltan los valores por defecto");
    const ValoresPorDefecto& d = *gValoresPorDefecto;
    return d.HCINT + d.HRINT > 0.0f ? d.HCINT / (d.HCINT + d.HRINT) : 0.0f;
}

}  // namespace

// Has to run before any schedule is read or copied: horarioCero and horarioMedio serve as
// fallbacks and must already hold one value per run hour.
void CondicionesOperacionales::Reservar() {
    const size_t n = static_cast<size_t>(horarios::HorasRun());
    for (std::vector<float>* v : {&temperatura, &ocupantes, &iluminacion, &equipos, &infiltracionHoraria,
                                  &gananciaConvectiva, &gananciaLatente, &horarioCero})
        v->assign(n, 0.0f);
    horarioMedio.assign(n, 0.5f);
}

CondicionesOperacionales::CondicionesOperacionales() : nombre(kNombrePorDefecto) {
    Reservar();
    humedadRelativa = horarioMedio;
    horarioOcupantes = horarioIluminacion = horarioEquipos = horarioInfiltracion = horarioCero;
    // Reservar left zeros here; the size is kept and only the value changes.
    temperatura.assign(temperatura.size(), 22.0f);
    fraccionConvectivaOcupantes = fraccionConvectivaIluminacion = fraccionConvectivaEquipos =
        FraccionConvectivaDefecto();
    fraccionMobiliario = gValoresPorDefecto->FURN_FRACTION;
    pesoMobiliario = gValoresPorDefecto->FURN_WEIGHT;
}

CondicionesOperacionales::CondicionesOperacionales(const LeerBDL& lector, const std::string& nombre_)
    : nombre(nombre_) {
    using horarios::Real;
    Reservar();
    const float convectivaDefecto = FraccionConvectivaDefecto();
    const size_t n = temperatura.size();

    float tref = 22.0f;
    Real(lector, "TEMPERATURE", tref);
    // Humidity is a fraction; the other schedules multiply a gain or a
    // flow, which they may not turn negative nor beyond what the keyword
    // itself admits (checked once the peak is known).
    humedadRelativa = horarios::Leer(lector, "RH-SCHEDULE", horarioMedio, horarios::kFraccion);
    horarioInfiltracion = horarios::Leer(lector, "INF-SCHEDULE", horarioCero, horarios::kNoNegativo);
    if (Real(lector, "INF-FLOW/AREA", infiltracion)) {
        infiltracionEnRenovaciones = false;
    } else if (Real(lector, "AIR-CHANGES/HR", infiltracion)) {
        infiltracionEnRenovaciones = true;
    } else {
        infiltracion = 0.0f;
    }

    // People: a is the divisor of the per-person gains (1/N for a number of
    // people, so the gain is for the whole zone; the floor area per person).
    horarioOcupantes = horarios::Leer(lector, "PEOPLE-SCHEDULE", horarioCero, horarios::kNoNegativo);
    // The people gains are later divided by a. Four people give a = 0.25, so 70 W each at a
    // schedule value of 0.5 make 70 × 0.5 / 0.25 = 140 W for the zone; 10 m² per person would give
    // 3.5 W/m².
    float a = 1.0f, numero = 0.0f;
    if (Real(lector, "NUMBER-OF-PEOPLE", numero)) {
        ocupantesTotales = true;
        // Zero people leave a at 0, which the hourly loop tests before dividing.
        a = numero > 0.0f ? 1.0f / numero : numero;
    } else if (!Real(lector, "AREA/PERSON", a)) {
        // With no head count and no area per person, the zero schedule removes the people gains
        // and a = 1 merely keeps the division valid.
        a = 1.0f;
        horarioOcupantes = horarioCero;
    }
    Real(lector, "PEOPLE-HG-LAT", latentePorPersona);
    if (!Real(lector, "PEOPLE-HG-SENS", sensiblePorPersona)) {
        sensiblePorPersona = 0.0f;
        // The latent gain of people uses this same schedule, so it also drops out when the
        // sensible gain is absent.
        horarioOcupantes = horarioCero;
    }
    fraccionConvectivaOcupantes = convectivaDefecto;
    Real(lector, "PEOPLE-SPLIT-CR", fraccionConvectivaOcupantes);

    horarioIluminacion = horarios::Leer(lector, "LIGHTING-SCHEDULE", horarioCero, horarios::kNoNegativo);
    float kw = 0.0f;
    if (Real(lector, "LIGHTING-KW", kw)) {
        iluminacionTotal = true;
        potenciaIluminacion = kw * 1000.0f;
    } else {
        potenciaIluminacion = 0.0f;
        Real(lector, "LIGHTING-W/AREA", potenciaIluminacion);
    }
    std::string tipo;
    if (lector.LeerCadena("LIGHTING-TYPE", tipo) == 0) tipoIluminacion = tipo;
    // Applied after both ways of giving the power, so it scales watts and W/m² alike: 10 W/m²
    // becomes 8. The schedule bound further down uses the reduced figure.
    if (tipoIluminacion == "REC-FLUOR-RV" || tipoIluminacion == "REC-FLUOR-RSV") potenciaIluminacion *= 0.8f;
    fraccionConvectivaIluminacion = convectivaDefecto;
    Real(lector, "LIGHTING-SPLIT-CR", fraccionConvectivaIluminacion);

    horarioEquipos = horarios::Leer(lector, "EQUIP-SCHEDULE", horarioCero, horarios::kNoNegativo);
    float e = 0.0f;
    if (Real(lector, "EQUIPMENT-KW", e)) {
        equiposTotales = true;
        e *= 1000.0f;
    } else {
        e = 0.0f;
        Real(lector, "EQUIPMENT-W/AREA", e);
    }
    // The sensible share counts only when the latent side is given as well.
    fraccionSensibleEquipos = 1.0f;
    float sensible = 1.0f, latente = 0.0f;
    const bool haySensible = Real(lector, "EQUIP-SENSIBLE", sensible) || Real(lector, "EQUIPMENT-SENSIBLE", sensible);
    // Only the presence of EQUIP-LATENT matters, its value is not used: the latent share is the
    // complement of the sensible one, so 0.7 sensible leaves 0.3. The cap at 1 keeps that
    // complement from going negative.
    if (haySensible && Real(lector, "EQUIP-LATENT", latente)) fraccionSensibleEquipos = sensible;
    if (fraccionSensibleEquipos > 1.0f) fraccionSensibleEquipos = 1.0f;
    fraccionLatenteEquipos = 1.0f - fraccionSensibleEquipos;
    fraccionConvectivaEquipos = convectivaDefecto;
    Real(lector, "EQUIPMENT-SPLIT-CR", fraccionConvectivaEquipos);

    if (!Real(lector, "PEAK-LOAD-SOURCE-W", ponderacionCalefaccion) &&
        !Real(lector, "HEATING-PONDERATION", ponderacionCalefaccion))
        ponderacionCalefaccion = 1.0f;
    if (!Real(lector, "PEAK-LOAD-SOURCE-S", ponderacionRefrigeracion) &&
        !Real(lector, "COOLING-PONDERATION", ponderacionRefrigeracion))
        ponderacionRefrigeracion = 1.0f;

    fraccionMobiliario = gValoresPorDefecto->FURN_FRACTION;
    Real(lector, "FURN-FRACTION", fraccionMobiliario);
    pesoMobiliario = gValoresPorDefecto->FURN_WEIGHT;
    Real(lector, "FURN-WEIGHT", pesoMobiliario);
    fraccionSolarSuelo = 0.0f;
    Real(lector, "FRACCION-SOLAR-SUELO", fraccionSolarSuelo);

    std::string metodo;
    // Stays 2 when INF-METHOD is absent or holds another word.
    metodoInfiltracion = 2;
    if (lector.LeerCadena("INF-METHOD", metodo) == 0) {
        Global1::QuitarComillas(metodo);
        if (metodo == "CRACK") metodoInfiltracion = 0;
        else if (metodo == "CRACK-AIR-CHANGE") metodoInfiltracion = 1;
    }

    // A gain per m² of floor, or an infiltration, within the bounds of the
    // keyword that gives its peak.
    auto acotar = [&](const char* clave, const std::vector<float>& horario, float pico, double maximo,
                      const char* unidad) {
        std::string nombre;
        // A peak of zero or less is skipped, which also protects the division below, and so is a
        // schedule the object doesn't name.
        if (pico <= 0.0f || lector.LeerCadena(clave, nombre) != 0) return;
        // The bound on the multiplier is the maximum over the peak: lighting of 20 W/m² may have
        // schedule values up to 1000 / 20 = 50.
        horarios::Comprobar(horario, lector, clave, horarios::kNoNegativo, maximo / pico,
                            " (por " + texto::Formatear("%g", pico) + " da " + texto::Formatear("%g", maximo) + " " +
                                unidad + " como m\xE1ximo)");
    };
    // Totals are watts for the whole zone, so a limit per m² can't be applied to them.
    if (!iluminacionTotal) acotar("LIGHTING-SCHEDULE", horarioIluminacion, potenciaIluminacion, 1000.0, "W/m\xB2");
    if (!equiposTotales) acotar("EQUIP-SCHEDULE", horarioEquipos, e, 1000.0, "W/m\xB2");
    acotar("INF-SCHEDULE", horarioInfiltracion, infiltracion, infiltracionEnRenovaciones ? 100.0 : 1000.0,
           infiltracionEnRenovaciones ? "renovaciones por hora" : "m\xB3/h por m\xB2");

    // Summed in double, since adding thousands of hourly floats in single precision would lose
    // digits.
    double suma = 0.0;
    for (size_t h = 0; h < n; ++h) {
        temperatura[h] = tref;
        ocupantes[h] = a > 0.0f ? sensiblePorPersona * horarioOcupantes[h] / a : 0.0f;
        iluminacion[h] = potenciaIluminacion * horarioIluminacion[h];
        equipos[h] = fraccionSensibleEquipos * e * horarioEquipos[h];
        infiltracionHoraria[h] = infiltracion * horarioInfiltracion[h];
        // Built from this hour's three sensible gains, so it must follow them; each is weighted by
        // its own split.
        gananciaConvectiva[h] = equipos[h] * fraccionConvectivaEquipos +
                                iluminacion[h] * fraccionConvectivaIluminacion +
                                ocupantes[h] * fraccionConvectivaOcupantes;
        gananciaLatente[h] = a > 0.0f ? fraccionLatenteEquipos * e * horarioEquipos[h] +
                                            latentePorPersona * horarioOcupantes[h] / a
                                      : 0.0f;
        // Sensible gains only; the latent gain stays out of the mean. The cast makes the additions
        // run in double.
        suma += static_cast<double>(ocupantes[h]) + iluminacion[h] + equipos[h];
    }
    gananciaMedia = n > 0 ? static_cast<float>(suma / static_cast<double>(n)) : 0.0f;
}

CondicionesOperacionales::~CondicionesOperacionales() = default;
