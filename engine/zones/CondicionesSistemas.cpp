#include "CondicionesSistemas.h"

#include <cmath>

#include "Global1.h"
#include "Global2.h"
#include "HorariosZona.h"
#include "LeerBDL.h"

namespace {

struct MetodoZonal {
    const char* palabra;
    int32_t codigo;
};
constexpr MetodoZonal kMetodos[] = {
    {"ZONAL-MODEL", CondicionesSistemas::MODELO_ZONAL},
    {"FULLY-MIXED-FREE-COOLING", CondicionesSistemas::MEZCLA_FREE_COOLING},
    {"FULLY-MIXED-PDEC", CondicionesSistemas::MEZCLA_PDEC},
    {"SISTEMA-IDEAL-PDEC", CondicionesSistemas::IDEAL_PDEC},
    {"FULLY-MIXED", CondicionesSistemas::MEZCLA},
    {"SISTEMA-IDEAL", CondicionesSistemas::IDEAL},
    {"FULLY-MIXED-AIR-RADIATOR", CondicionesSistemas::MEZCLA_RADIADOR},
    {"SISTEMA-IDEAL-AIR-RADIATOR", CondicionesSistemas::IDEAL_RADIADOR},
};

}  // namespace

void CondicionesSistemas::Reservar() {
    const size_t n = static_cast<size_t>(horarios::HorasRun());
    for (std::vector<float>* v : {&consignaRefrigeracion, &consignaCalefaccion, &potenciaCalefaccion,
                                  &potenciaRefrigeracion, &horarioCero, &horarioVentilador, &horarioCalefaccion,
                                  &horarioRefrigeracion, &temporada})
        v->assign(n, 0.0f);
}

CondicionesSistemas::CondicionesSistemas() : nombre(kNombrePorDefecto) { Reservar(); }

CondicionesSistemas::CondicionesSistemas(const LeerBDL& lector, const std::string& nombre_) : nombre(nombre_) {
    using horarios::Real;
    Reservar();
    const size_t n = horarioCero.size();

    std::string palabra;
    metodoZonal = IDEAL;
    if (lector.LeerCadena("ZONAL-ZONE-METHOD", palabra) == 0) {
        std::string limpia;
        for (char c : palabra)
            if (c != '"') limpia += c;
        bool hallado = false;
        for (const MetodoZonal& m : kMetodos)
            if (limpia == m.palabra) {
                metodoZonal = m.codigo;
                hallado = true;
            }
        // An unknown word would leave the air model undefined.
        Global1::Comprobar(hallado, "ZONAL-ZONE-METHOD no puede ser: " + limpia + " en SYSTEM-CONDITIONS: " + nombre);
    }

    // Set points are temperatures; the capacity schedules multiply the
    // capacity (any multiplier that keeps its sign: MAX-HEAT-RATE = 1 with
    // the watts in the schedule is the same capacity); the fan and the
    // season schedules are on (1) or off (0).
    const std::vector<float> consignaC = horarios::Leer(lector, "HEAT-TEMP-SCH", horarioCero, horarios::kConsigna);
    const std::vector<float> consignaF = horarios::Leer(lector, "COOL-TEMP-SCH", horarioCero, horarios::kConsigna);
    horarioCalefaccion = horarios::Leer(lector, "HEATING-SCHEDULE", horarioCero, horarios::kNoNegativo);
    horarioRefrigeracion = horarios::Leer(lector, "COOLING-SCHEDULE", horarioCero, horarios::kNoNegativo);
    const std::vector<float> ventilador = horarios::Leer(lector, "FAN-SCHEDULE", horarioCero, horarios::kFraccion);
    std::string nombreTemporada;
    const bool hayTemporada = lector.LeerCadena("SEASON-SCH", nombreTemporada) == 0;
    const std::vector<float> estacion = horarios::Leer(lector, "SEASON-SCH", horarioCero, horarios::kFraccion);

    // Decks write a capacity with either sign (heating as a negative load,
    // as the results give it, or as heat added): the thermostat takes its
    // magnitude, and the direct method's supply the sign of what it does,
    // heat added (+) or taken (-).
    float maxCalor = 0.0f, maxFrio = 0.0f;
    Real(lector, "MAX-HEAT-RATE", maxCalor);
    Real(lector, "MAX-COOL-RATE", maxFrio);
    maxCalor = std::fabs(maxCalor);
    maxFrio = -std::fabs(maxFrio);
    Real(lector, "FLOW/AREA", caudalPorArea);
    caudalPorArea /= 3000.0f;
    Real(lector, "OUTSIDE-AIR-FLOW", caudalAireExterior);
    caudalAireExterior /= 3000.0f;
    Real(lector, "RECOV-TEMP", temperaturaRecuperador);
    Real(lector, "RECOV-KW", potenciaMinimaRecuperador);
    potenciaMinimaRecuperador *= 1000.0f;
    Real(lector, "RECOV-EFF", eficienciaRecuperador);
    Real(lector, "THROTTLING-RANGE", rangoEstrangulamiento);

    float tVerano = -100.0f, tInvierno = -100.0f;
    if (gLeerBDL) {
        Real(*gLeerBDL, "SUMMER-INTERNAL-TEMPERATURE", tVerano);
        Real(*gLeerBDL, "WINTER-INTERNAL-TEMPERATURE", tInvierno);
    }

    Global2& g2 = ParametrosDelCalculo();
    if (hayTemporada && g2.temporada.size() < n) g2.temporada.resize(n, 0.0f);
    for (size_t h = 0; h < n; ++h) {
        const int32_t hora = static_cast<int32_t>(h);
        consignaRefrigeracion[h] = consignaF[h];
        consignaCalefaccion[h] = consignaC[h];
        temporada[h] = hayTemporada ? estacion[h] : 0.0f;
        if (hayTemporada) {
            g2.temporada[h] = estacion[h];
            if (g2.EsTemporadaVerano(hora) && tVerano > -100.0f) consignaRefrigeracion[h] = tVerano;
            if (g2.EsTemporadaCalefaccion(hora) && tInvierno > -100.0f) consignaCalefaccion[h] = tInvierno;
        }
        // The month of the run hour, so that a run that starts after
        // 1 January uses the months it really covers.
        potenciaCalefaccion[h] = (g2.EsMesCalefaccion(hora) ? 1.0f : 0.0f) * maxCalor * horarioCalefaccion[h];
        potenciaRefrigeracion[h] = (g2.EsMesRefrigeracion(hora) ? 1.0f : 0.0f) * maxFrio * horarioRefrigeracion[h];
        horarioVentilador[h] = ventilador[h];
    }

    consignaCalefaccionPropia = consignaRefrigeracionPropia = true;
    if (gLeerBDL) {
        std::string s;
        if (gLeerBDL->LeerCadena("MIN-INTERNAL-TEMPERATURE-SCH", s) == 0) {
            consignaCalefaccion =
                horarios::Leer(*gLeerBDL, "MIN-INTERNAL-TEMPERATURE-SCH", horarioCero, horarios::kConsigna);
            consignaCalefaccionPropia = false;
        }
        if (gLeerBDL->LeerCadena("MAX-INTERNAL-TEMPERATURE-SCH", s) == 0) {
            consignaRefrigeracion =
                horarios::Leer(*gLeerBDL, "MAX-INTERNAL-TEMPERATURE-SCH", horarioCero, horarios::kConsigna);
            consignaRefrigeracionPropia = false;
        }
    }

    controlAireExterior = 0;
    if (metodoZonal == MEZCLA_FREE_COOLING && lector.LeerCadena("OA-CONTROL", palabra) == 0) {
        Global1::QuitarComillas(palabra);
        if (palabra == "ENTHALPY") controlAireExterior = 1;
    }
    if (metodoZonal == MODELO_ZONAL) LeerAberturasZonales(lector);
}

// The inlet and the outlet of a zonal room. Each lies on one wall of the
// room, named by the way it faces, at two in-wall coordinates measured in
// the room from its south-east-floor corner: along the wall and up for a
// wall, along x (south to north) and y (east to west) for the floor and the
// ceiling.
void CondicionesSistemas::LeerAberturasZonales(const LeerBDL& lector) {
    // Whether they are all there is checked by the direct-method zone that
    // uses them; any other calculation never does.
    const std::string objeto = " en SYSTEM-CONDITIONS: " + nombre;
    auto leer = [&](const std::string& prefijo, AberturaZonal& a, const std::string& errorForma) {
        const std::string clavePared = prefijo + "-WALL";
        if (lector.LeerCadena(clavePared, a.pared) != 0) return;
        Global1::QuitarComillas(a.pared);
        static const char* const kParedes[] = {"NORTH", "SOUTH", "EAST", "WEST", "FLOOR", "CEILING"};
        bool valida = false;
        for (const char* p : kParedes) valida = valida || a.pared == p;
        Global1::Comprobar(valida, clavePared + " no puede ser: " + a.pared + objeto);
        horarios::Real(lector, prefijo + "-X", a.x);
        horarios::Real(lector, prefijo + "-Y", a.y);
        // A round opening unless the deck says otherwise.
        std::string forma;
        if (lector.LeerCadena(prefijo + "-SHAPE", forma) == 0)
            Global1::QuitarComillas(forma);
        else
            forma = "ROUND";
        Global1::Comprobar(forma == "ROUND" || forma == "SQUARE",
                           errorForma + prefijo + "-SHAPE = " + forma + objeto);
        a.forma = forma == "ROUND" ? 1 : 2;
        horarios::Real(lector, prefijo + "-DIAMETER", a.diametro);
        horarios::Real(lector, prefijo + "-X-DIMENSION", a.dimensionX);
        horarios::Real(lector, prefijo + "-Y-DIMENSION", a.dimensionY);
        const bool medida = a.forma == 1 ? a.diametro > 0.0f : a.dimensionX > 0.0f && a.dimensionY > 0.0f;
        Global1::Comprobar(medida, errorForma + prefijo +
                                       (a.forma == 1 ? "-DIAMETER debe ser >0" : "-X-DIMENSION y -Y-DIMENSION deben ser >0") +
                                       objeto);
    };
    leer("INLET", entradaZonal, "\n Inlet shape definition error.\n");
    leer("OUTLET", salidaZonal, "\n Outlet shape definition error.\n");
    condicionesEntrada = horarios::Real(lector, "INLET-V0", velocidadEntrada) &&
                         horarios::Real(lector, "INLET-T0", temperaturaEntrada);
    // The cell pressures are relative: an outlet open to the room's own
    // pressure level is 0.
    horarios::Real(lector, "EXTERNAL-PRESSURE", presionExterior);
}

CondicionesSistemas::~CondicionesSistemas() = default;
