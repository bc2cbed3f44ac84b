// A stream of moist air: mass flow of dry air and psychrometric state
// (dry-bulb temperature, total pressure, humidity ratio), with the property
// functions and the air-handling processes built on them. Passed by value.
//
// Saturation pressure is a Magnus-type fit over water (0 °C and above) and
// over ice (below 0 °C): within 0.3 % of the ASHRAE tables from 0 to 40 °C and
// 0.6 % down to -20 °C.
#pragma once

#include <string>

class CorrienteAire {
public:
    // 15 kg/s at 25 °C, 50 % and 101325 Pa.
    CorrienteAire();
    virtual ~CorrienteAire() = default;
    CorrienteAire(const CorrienteAire&) = default;
    CorrienteAire& operator=(const CorrienteAire&) = default;

    // Psychrometric functions (the stream's own pressure where one is needed).
    float PresionSaturacion(float t) const;       // Pa
    float TemperaturaSaturacion(float pv) const;  // °C at which pv saturates
    float TemperaturaRocio(float w) const;        // °C
    float TemperaturaHumeda(float t, float w, float p) const;  // thermodynamic wet bulb, °C
    float HumedadSaturacion(float t, float p) const;           // kg/kg, 0 when p <= psat
    // Saturation over liquid water at any temperature (the fit used above
    // 0 °C, continued below it): the most vapour that air can hold, as
    // weather stations measure it, supercooled included.
    static float PresionSaturacionAgua(float t);                // Pa
    // Humidity ratio (kg/kg) of air at dry bulb t and wet bulb th (°C) and
    // pressure p, as the relation gives it, before any clamping: below 0
    // when th is lower than the wet bulb of dry air.
    float HumedadDeBulbos(float t, float th, float p) const;

    // State setters. Each clamps its inputs into the valid range first.
    void EstadoTW(float t, float w, float p);
    void EstadoTTh(float t, float th, float p);
    void EstadoTHr(float t, float hr, float p);
    void EstadoTH(float t, float h, float p);
    void EstadoWH(float w, float h, float p);
    void EstadoHrH(float hr, float h, float p);

    // unidad: "kg/s", "kg/h", "m3/s" or "m3/h".
    void PonerCaudal(float valor, const std::string& unidad);

    // "m", "p", "t", "w", "th", "tr", "hr", "h", "ro", "ve", "pv", "psat".
    float Propiedad(const std::string& codigo) const;

    // Processes. A call outside its valid range (different pressures, a target
    // outside the streams' range, unequal flows, unknown codes) is fatal, with
    // a message naming the process and its values.
    static void Mezclar(const CorrienteAire& a, const CorrienteAire& b, CorrienteAire& salida);
    static CorrienteAire Mezclar(const CorrienteAire& a, const CorrienteAire& b);
    static void CaudalDerivacion(CorrienteAire& a, CorrienteAire& b, CorrienteAire& mezcla);
    static float CalorSensible(const CorrienteAire& a, const CorrienteAire& b);  // W
    static float CalorLatente(const CorrienteAire& a, const CorrienteAire& b);   // W
    static CorrienteAire ProcesoBateria(const CorrienteAire& entrada, float tBateria);
    static CorrienteAire ProcesoConstante(const CorrienteAire& entrada, const std::string& codigo, float valor);

    float caudal = 0.0f;       // kg/s of dry air
    float temperatura = 0.0f;  // °C
    float presion = 0.0f;      // Pa
    float humedad = 0.0f;      // kg water / kg dry air
};

// One step of the one-variable root finder shared by the iterative setters and
// processes. estado: the two previous abscissas x1, x2, their residuals f1, f2
// and the relative tolerance (callers start with zeros and 1e-5); k the pass
// number from 0. Returns the next abscissa; convergido is 1 when x is the root.
double IteracionRaiz(double estado[5], double x, double f, int k, int& convergido);
