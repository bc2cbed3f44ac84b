// Night-sky water radiator: a flat plate of parallel pipes joined by fins,
// exposed to the sky, through which water flows to be cooled by long-wave
// radiation to the night sky and by the outdoor air. Its performance follows
// the flat-plate collector theory of Hottel, Whillier and Bliss (fin
// efficiency, collector efficiency factor F', heat removal factor F_R) with
// the heat flowing out of the water. Owned by a cooling panel or a roof pond;
// the direct-method zone runs it step by step.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "TrazaAccesorio.h"

class LeerBDL;

class WaterRadiator {
public:
    // Defaults, the hourly values of the annual schedule "Night" (when the
    // run has schedules) and the trace "wr.txt".
    WaterRadiator();
    ~WaterRadiator();
    WaterRadiator(const WaterRadiator&) = delete;
    WaterRadiator& operator=(const WaterRadiator&) = delete;

    // Keywords of the WATER-RADIATOR object (a missing one keeps its default),
    // then the derived coefficients.
    void Leer(const LeerBDL& objeto);
    // Heat lost by the water and outlet temperature for outdoor air at ta and
    // sky at tCielo (°C).
    void CalcularHora(float ta, float tCielo);
    // Writes out and closes the trace; a disk that did not take it stops the run.
    void CerrarTraza() { traza_.Cerrar(); }

    // Inputs and results that the zone and the owners read or set.
    float temperaturaSalida = 0.0f;   // °C
    float temperaturaEntrada = 22.0f; // WATER-INPUT-TEMP, °C
    float calor = 0.0f;               // W, of the last hour
    std::vector<float> horario;       // "Night", one value per run hour

    // Data and derived coefficients.
    float U = 0.0f;                // loss coefficient, W/m²K
    float espesorAislante = 0.02f, conductividadAislante = 0.04f;
    float espesorAleta = 0.02f, conductividadAleta = 30.0f;
    float eficienciaAleta = 0.0f, parametroAleta = 0.0f;
    float peliculaInterior = 0.0f, nusselt = 0.0f, reynolds = 0.0f;
    float prandtl = 6.5f;
    float diametroInterior = 0.01f, diametroExterior = 0.012f;
    float factorEficiencia = 0.0f;  // F'
    float conductividadTubo = 30.0f;
    float resistenciaUnion = 0.03f;
    float factorEvacuacion = 0.0f;  // F_R
    float numeroTubos = 15.0f;
    float distanciaTubos = 0.2f;
    float anchoRadiador = 0.0f;
    float hc = 0.0f;
    float velocidadViento = 2.0f;
    float hr = 0.0f, hs = 0.0f;
    float emisividad1 = 0.9f, emisividad2 = 0.9f, emisividad3 = 0.9f;
    float factorForma1 = 0.14f, factorForma2 = 0.32f, factorForma3 = 0.54f;
    float caudal = 0.231f;  // WATER-FLOW-WIDTH, kg/s
    float velocidadAgua = 0.0f;
    float longitud = 10.0f;
    bool turbulento = true;

    float Area() const { return numeroTubos * distanciaTubos * longitud; }

private:
    void Derivar();
    TrazaAccesorio traza_;
};
