// Air radiator: a flat channel on the roof through which outdoor air is
// drawn and cooled by long-wave radiation to the night sky before it is
// supplied to a space. Owned by a wall, roof, Trombe wall or cooling panel
// whose deck object names an AIR-RADIATOR; the direct-method zone asks it for
// the outlet air temperature of a step and whether it runs in the hour.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "TrazaAccesorio.h"

class LeerBDL;

class AirRadiator {
public:
    AirRadiator();
    ~AirRadiator();
    AirRadiator(const AirRadiator&) = delete;
    AirRadiator& operator=(const AirRadiator&) = delete;

    // Keywords of the AIR-RADIATOR object (a missing one keeps its default;
    // without FUNCTION-SCHEDULE the radiator runs every hour), then the
    // derived coefficients.
    void Leer(const LeerBDL& objeto);
    // Outlet temperature and heat for outdoor air entering at tEntrada and a
    // sky at tCielo (°C).
    void CalcularHora(float tEntrada, float tCielo);
    // "Funcionamiento": the schedule value of the run hour; any other label
    // (or an hour outside the run) leaves *valor untouched.
    void Consultar(const std::string& etiqueta, int32_t hora, float* valor) const;
    // Writes out and closes the trace; a disk that did not take it stops the run.
    void CerrarTraza() { traza_.Cerrar(); }

    float temperaturaSalida = 0.0f;  // °C, of the last hour
    float h = 0.0f;                  // channel convection, W/m²K
    float hr = 0.0f;                 // radiation across the channel, W/m²K
    float nusselt = 0.0f, reynolds = 0.0f;
    float diametroHidraulico = 0.0f;
    float emisividadInterior = 0.8f;
    float peliculaExterior = 0.0f;   // He + Hr
    float peliculaCanal = 0.0f;      // hr h / (hr + h) + h
    float espesorCanal = 0.02f;
    float anchoRadiador = 0.0f;
    std::vector<float> horario;
    float He = 0.0f;
    float velocidadViento = 2.0f;
    float Hr = 0.0f, Hs = 0.0f;
    float emisividad1 = 0.9f, emisividad2 = 0.9f, emisividad3 = 0.9f;
    float factorForma1 = 0.14f, factorForma2 = 0.32f, factorForma3 = 0.54f;
    float caudal = 0.028f;           // AIR-FLOW-WIDTH, kg/s
    float temperaturaEntrada = 25.0f;
    float velocidadAire = 0.0f;
    float longitud = 10.0f;
    float calor = 0.0f;              // W
    bool turbulento = true;

private:
    void Derivar();
    TrazaAccesorio traza_;
};
