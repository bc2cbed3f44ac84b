// Roof pond: a layer of water on a roof, optionally sprayed, optionally under
// a movable cover, optionally fed by the return water of radiant cooling
// panels and optionally coupled to a night-sky water radiator. The wall that
// carries it reads its ROOFPOND object and creates it; the direct-method zone
// asks it for the solar shares absorbed at the pond bottom and the water-side
// film, and steps its water temperature.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TrazaAccesorio.h"

class WaterRadiator;

// What the wall reads of the ROOFPOND object.
struct DatosEstanque {
    float radioGota = 0.0f;            // DROP-RADIUS
    float profundidad = 0.0f;          // DEPTH, m
    float alturaPulverizacion = 0.0f;  // SPRAY-HEIGHT, m
    float renovaciones = 0.0f;         // "WCH ", per hour
    std::vector<float> horarioPulverizacion;  // WCH-SCH, one value per run hour
    std::vector<float> horarioCubierta;       // COVER-SCH
    float transmitanciaCubierta = 1.0f;       // COVER-TR
    float espesorCubierta = 0.0f;             // COVER-TH, m
    float conductividadCubierta = 1.0f;       // COVER-CO, W/mK
    bool camaraAire = false;                  // COVER-AIR "YES"
    float pasoTiempo = 3600.0f;               // s
    std::vector<int32_t> alimentacion;        // CP-NEXT-TO element positions
};

class WaterPondSurface {
public:
    explicit WaterPondSurface(const DatosEstanque& datos);
    // With the pond's own water radiator, read from the WATER-RADIATOR object
    // of that name (fatal when there is none).
    WaterPondSurface(const DatosEstanque& datos, const std::string& radiador);
    ~WaterPondSurface();
    // Writes out and closes the pond's trace and its radiator's; a disk that
    // did not take them stops the run.
    void CerrarTrazas();
    WaterPondSurface(const WaterPondSurface&) = delete;
    WaterPondSurface& operator=(const WaterPondSurface&) = delete;

    // Shares of the direct (incidence θ, radians) and diffuse solar absorbed
    // at the pond bottom in the hour, after the cover.
    float AbsorcionDirecta(float theta, double hora) const;
    float AbsorcionDifusa(double hora) const;
    // Water-side film, W/m²K: 217.2 |Tw - T|^(1/3) within 100 .. 500.
    static float CoeficienteConveccion(float tAgua, float t);
    // One step: ta outdoor dry bulb, tCielo sky, tHumeda wet bulb (°C), hr
    // relative humidity (%), v wind (m/s), x the roof's conduction gain into
    // the water (W/m²), hc and hrad the exterior films, theta the incidence
    // (radians), difusa and directa the irradiances (W/m²), m and tEntrada
    // the return water (kg/(m²·s), °C). The new water temperature goes to
    // *tAgua and is stored for the step.
    void CalcularHora(int32_t paso, double hora, float* tAgua, float ta, float tCielo, float tHumeda, float hr,
                      float v, float x, float hc, float hrad, float theta, float difusa, float directa, float m,
                      float tEntrada);

    // Pieces of the balance, public for the zone and for checks.
    static float FraccionDirectaAgua(float d, float c);
    static float FraccionDirectaFondo(float d, float c);
    static float FraccionDifusaAgua(float d);
    static float FraccionDifusaFondo(float d);
    // Saturation pressure (Pa) over water at or above 0 °C and over ice below
    // (Hyland-Wexler).
    static float PresionSaturacion(float t);
    float Evaporacion(float tAgua, float ta, float hr) const;
    float Pulverizacion(float tAgua, float tHumeda, float v, int32_t hora) const;
    float EficienciaPulverizacion(float v) const;
    // Equivalent outdoor temperature and conductance of the water surface
    // to the outside, through the cover when it is on.
    void IntercambioExterior(float ta, float tCielo, float hc, float hr, int32_t hora, float& te, float& u) const;

    // The terms of the last step's water balance, W/m², each a heat into the
    // water: what it stored, C·(Tw - Tp); the exchange with the outside
    // through the surface (and the cover); the sun absorbed in the water and
    // at the bottom; the roof's conduction term; evaporation and spray; the
    // return water. Apart from the 10 .. 50 °C clamp the stored heat is the
    // sum of the others.
    struct Balance {
        double almacenado = 0, exterior = 0, solar = 0, techo = 0, perdidas = 0, retorno = 0;
    };
    const Balance& UltimoBalance() const { return balance_; }

    const std::vector<float>& TemperaturasAgua() const { return temperaturasAgua_; }
    const std::vector<int32_t>& Alimentacion() const { return datos_.alimentacion; }
    bool TieneRadiador() const { return radiador_ != nullptr; }
    WaterRadiator* Radiador() const { return radiador_.get(); }
    float aguaEvaporada = 0.0f;  // kg/(m²·s) of the last step
    const DatosEstanque& Datos() const { return datos_; }

private:
    float Horario(const std::vector<float>& h, int32_t hora) const;

    DatosEstanque datos_;
    std::vector<float> temperaturasAgua_;
    float temperaturaAnterior_ = 20.0f;
    // The step being computed and the water temperature it started from: a
    // step may be computed several times (the zone's passes), each from the
    // same start.
    int32_t pasoActual_ = -1;
    float temperaturaInicioPaso_ = 20.0f;
    Balance balance_;
    std::unique_ptr<WaterRadiator> radiador_;
    TrazaAccesorio traza_;
};
