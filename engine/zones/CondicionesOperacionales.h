// How a space is used, from a SPACE-CONDITIONS object: the reference (set)
// temperature, relative humidity, infiltration, and the hourly sensible,
// convective and latent internal gains of people, lighting and equipment.
//
// Gains are W/m² of floor unless the matching "total" flag is set (then W
// for the whole zone, which the zone divides by its area). Every hourly
// array has one value per run hour, index 0 the first hour of the run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LeerBDL;

class CondicionesOperacionales {
public:
    // Name of the object that spaces naming no SPACE-CONDITIONS get.
    static constexpr const char* kNombrePorDefecto = "SIN-FUENTES-INTERNAS-POR-DEFECTO";

    // From the SPACE-CONDITIONS object's reader (its text with its
    // "SET-DEFAULT FOR" block) and its name.
    CondicionesOperacionales(const LeerBDL& lector, const std::string& nombre);
    // The default object: 22 °C, 50 %, no gains, no infiltration.
    CondicionesOperacionales();
    virtual ~CondicionesOperacionales();
    CondicionesOperacionales(const CondicionesOperacionales&) = delete;
    CondicionesOperacionales& operator=(const CondicionesOperacionales&) = delete;

    std::string nombre;
    bool infiltracionEnRenovaciones = false;
    float infiltracion = 0.0f;               // m³/h per m² of floor, or air changes per hour
    std::vector<float> temperatura;          // °C
    std::vector<float> humedadRelativa;      // fraction
    std::vector<float> ocupantes;            // W/m² (W when ocupantesTotales)
    std::vector<float> iluminacion;          // W/m² (W when iluminacionTotal)
    std::vector<float> equipos;              // W/m² (W when equiposTotales)
    std::vector<float> infiltracionHoraria;  // infiltracion × infiltration schedule
    std::vector<float> gananciaConvectiva;   // convective part of the three sensible gains
    std::vector<float> gananciaLatente;      // latent gain of people and equipment
    std::vector<float> horarioCero;          // all 0: an absent schedule
    std::vector<float> horarioMedio;         // all 0.5: the humidity when RH-SCHEDULE is absent
    float fraccionConvectivaOcupantes = 0.0f;
    float fraccionConvectivaIluminacion = 0.0f;
    float fraccionConvectivaEquipos = 0.0f;
    float latentePorPersona = 0.0f;          // W
    float sensiblePorPersona = 0.0f;         // W
    float fraccionLatenteEquipos = 0.0f;
    float fraccionSensibleEquipos = 1.0f;
    float ponderacionCalefaccion = 1.0f;
    float ponderacionRefrigeracion = 1.0f;
    // Schedule values (copies of the schedule list's, or horarioCero).
    std::vector<float> horarioOcupantes;
    std::vector<float> horarioIluminacion;
    std::vector<float> horarioEquipos;
    std::vector<float> horarioInfiltracion;
    float fraccionSolarSuelo = 0.0f;
    float fraccionMobiliario = 0.0f;
    float pesoMobiliario = 0.0f;             // kg/m² of floor
    float gananciaMedia = 0.0f;              // W/m², run mean of the three sensible gains
    bool ocupantesTotales = false;           // NUMBER-OF-PEOPLE given
    bool iluminacionTotal = false;           // LIGHTING-KW given
    bool equiposTotales = false;             // EQUIPMENT-KW given
    float potenciaIluminacion = 0.0f;        // W/m² or W
    std::string tipoIluminacion = "SUS-FLUOR";
    int32_t metodoInfiltracion = 2;          // 0 CRACK, 1 CRACK-AIR-CHANGE, 2 other

private:
    void Reservar();
};
