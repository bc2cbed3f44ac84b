// How a space is conditioned, from a SYSTEM-CONDITIONS object: hourly
// heating and cooling set points and capacities, the fan (operation)
// schedule, the season, outdoor-air and heat-recovery settings, the
// throttling range and the air model of a direct-method zone.
//
// Capacities keep the sign the deck gives; the zone's thermostat uses their
// magnitude as the limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LeerBDL;

// The supply inlet or the outlet of a room under the zonal air model.
struct AberturaZonal {
    std::string pared;   // empty when absent; NORTH, SOUTH, EAST, WEST, FLOOR or CEILING
    float x = 0.0f;      // m, first in-wall coordinate
    float y = 0.0f;      // m, second in-wall coordinate
    int32_t forma = 1;   // 1 ROUND, 2 SQUARE
    float diametro = 0.0f;
    float dimensionX = 0.0f, dimensionY = 0.0f;
};

class CondicionesSistemas {
public:
    static constexpr const char* kNombrePorDefecto = "NO-ACONDICIONADO-POR-DEFECTO";

    // ZONAL-ZONE-METHOD codes.
    static constexpr int32_t MODELO_ZONAL = 0, MEZCLA_FREE_COOLING = 1, MEZCLA_PDEC = 2, IDEAL_PDEC = 3,
                             MEZCLA = 4, IDEAL = 5, MEZCLA_RADIADOR = 6, IDEAL_RADIADOR = 7;

    // From the SYSTEM-CONDITIONS object's reader; the name appears in messages.
    explicit CondicionesSistemas(const LeerBDL& lector, const std::string& nombre = "");
    // The default object: the system never runs.
    CondicionesSistemas();
    virtual ~CondicionesSistemas();
    CondicionesSistemas(const CondicionesSistemas&) = delete;
    CondicionesSistemas& operator=(const CondicionesSistemas&) = delete;

    std::string nombre;
    std::vector<float> consignaRefrigeracion;  // °C
    std::vector<float> consignaCalefaccion;    // °C
    // False when the set points are not the object's own (all zeros of the
    // default object, or a deck-wide MIN/MAX-INTERNAL-TEMPERATURE-SCH).
    bool consignaCalefaccionPropia = false;
    bool consignaRefrigeracionPropia = false;
    std::vector<float> potenciaCalefaccion;    // W
    std::vector<float> potenciaRefrigeracion;  // W
    std::vector<float> horarioCero;
    float caudalPorArea = 0.0f;                // FLOW/AREA / 3000
    float caudalAireExterior = 0.0f;           // OUTSIDE-AIR-FLOW / 3000
    float temperaturaRecuperador = 0.0f;       // °C
    float potenciaMinimaRecuperador = 0.0f;    // W
    float eficienciaRecuperador = 0.0f;
    std::vector<float> horarioVentilador;      // 0: the system is off
    std::vector<float> horarioCalefaccion;
    std::vector<float> horarioRefrigeracion;
    std::vector<float> temporada;
    float rangoEstrangulamiento = 0.0f;
    int32_t metodoZonal = IDEAL;
    int32_t controlAireExterior = 0;           // 1 for OA-CONTROL ENTHALPY
    // ZONAL-MODEL only: the room's supply inlet (INLET-*) and outlet
    // (OUTLET-*), the supply velocity (m/s) and temperature (°C), and the
    // pressure beyond the outlet (Pa).
    AberturaZonal entradaZonal, salidaZonal;
    float velocidadEntrada = 0.0f, temperaturaEntrada = 0.0f, presionExterior = 0.0f;
    bool condicionesEntrada = false;  // INLET-V0 and INLET-T0 both given

private:
    void Reservar();
    void LeerAberturasZonales(const LeerBDL& lector);
};
