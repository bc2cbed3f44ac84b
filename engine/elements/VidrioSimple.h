// Glazing given by a shading coefficient, an optional summer shading
// coefficient and an air-to-air thermal transmittance (a deck GLASS-TYPE
// without layer data). Its angular behaviour comes from one of two built-in
// property sets, a clear and an absorbing single pane, chosen from the
// shading coefficient; its glass is one thermal node on each face joined by
// a resistance derived from the transmittance and the run's default films.
#pragma once

#include <string>

#include "Vidrio.h"

class VidrioSimple : public Vidrio {
public:
    // sc = SHADING-COEF, scVerano = SHADING-COEF-SUMMER (the owner passes sc
    // when there is none), u = GLASS-CONDUCTANCE (W/m²K, air to air), an
    // unused fourth value, and the owner's four films. `contexto` says where
    // the transmittance was given ("GLASS-CONDUCTANCE (casa.inp, línea 40,
    // GLASS-TYPE "Doble")") for the fatal message of a transmittance above
    // that of the default films alone. The four COEFF multipliers start at
    // 1.0; the owner sets them right after construction with
    // PonerMultiplicadores.
    VidrioSimple(float sc, float scVerano, float u, float cuarto, float hce, float hre, float hci, float hri,
                 const std::string& contexto = "");

    // The refusal of a transmittance u above the films' own: names where it
    // was given, its value, the bound and the four films with their file.
    static std::string MensajeUAlta(float u, const std::string& contexto);
    ~VidrioSimple() override;

    // The owner's COEFF list: winter and summer solar multipliers, winter and
    // summer resistance multipliers.
    void PonerMultiplicadores(float solarInvierno, float solarVerano, float resistenciaInvierno,
                              float resistenciaVerano);

    float AbsortanciaNormal() override;
    float Transmitancia() override;
    float TransmitanciaDifusa() override;
    void PonerAnguloIncidencia(float angulo) override;
    float ValorU() override;
    float CoeficienteSombra() override;
    float CoeficienteSombraVerano() override;
    void PonerCoeficientesPelicula(float hce, float hre, float hci, float hri) override;
    void RepartoSolar(int hora, float angulo, float directa, float difusa, float interior, float& multiplicador,
                      float& absorbida, float& cero, float& interiorTransmitida, float& directaTransmitida,
                      float& difusaTransmitida, float scForzado) override;
    void BalanceHorario(int hora, float angulo, float directa, float difusa, float tAireExt, float tRadExt,
                        float interior, float tAireInt, float tRadInt, float& flujoExterior, float* reservado1,
                        float& cero, float& interiorTransmitida, float& flujoInterior, float* reservado2,
                        float& directaTransmitida, float& difusaTransmitida) override;
    void TemperaturasVidrio(float angulo, float directa, float difusa, float tAireExt, float tRadExt,
                            float interior, float tAireInt, float tRadInt, float& tExterior,
                            float& tInterior) override;

    // Read-only views for the owner and for tests.
    bool EsAbsorbente() const { return absorbente_; }
    float Resistencia() const { return resistencia_; }
    float TransmitanciaNormal() const { return transmitanciaNormal_; }
    float TransmitanciaHemisferica() const { return transmitanciaHemisferica_; }
    float AbsortanciaHemisferica() const { return absortanciaHemisferica_[0]; }
    float AbsortanciaActual() const { return absortanciaActual_; }

private:
    // Absorptance and transmittance at an incidence angle, with the limits
    // T <= 1 and A + T <= 1.
    void ValoresAngulo(float angulo, float& absortancia, float& transmitancia) const;
    // Season's solar factor F and resistance multiplier of an hour; sets the
    // current shading coefficient.
    void Temporada(int hora, float directa, float& factor, float& multiplicador);

    float scActual_;
    float sc_;
    float scVerano_;
    float multSolarVerano_ = 1.0f;
    float multSolarInvierno_ = 1.0f;
    float multResistenciaVerano_ = 1.0f;
    float multResistenciaInvierno_ = 1.0f;
    float u_;
    float transmitanciaDifusaActual_ = 0.0f;
    float transmitanciaActual_ = 0.0f;
    float scVeranoCopia_;
    bool absorbente_ = false;
};
