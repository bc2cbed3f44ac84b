// Glazing of N panes described by one record of the glazing library
// (BDLLIB.DAT, type word GLASS-TYPE-CODE): angular transmittance and per-pane
// absorptance fitted to the record's tabulated values, the centre-of-glass
// transmittance U-CENTER, and a steady balance of the 2N pane surfaces with
// the long-wave exchange across the gaps solved by the net-radiation method,
// linearised about the mean of the two air temperatures.
//
// Surfaces are numbered 0 .. 2N-1 from outside to inside: 2i is the outer
// face of pane i (pane 0 the outermost), 2i+1 its inner face; gap i lies
// between surfaces 2i+1 and 2i+2.
#pragma once

#include <string>
#include <vector>

#include "Vidrio.h"

class LeerBDL;

class VidrioComplejo : public Vidrio {
public:
    static constexpr int kMaxPaneles = 11;

    // biblioteca: path of the library file; tipo: the record's type word
    // ("GLASS-TYPE-CODE"); codigo: the record's name, without quotes. A
    // missing file, record or keyword is fatal.
    VidrioComplejo(const std::string& biblioteca, const std::string& tipo, const std::string& codigo);
    ~VidrioComplejo() override;

    float AbsortanciaNormal() override;
    float Transmitancia() override;
    float TransmitanciaDifusa() override;
    float ValorU() override;
    // The glazing's own shading coefficient, in every season: its solar
    // factor at normal incidence (FactorSolarNormal) over that of the clear
    // reference glass. It weighs the glazing among the others where a
    // solar factor is asked for; the hourly sun comes from the record's
    // optics, not from this coefficient.
    float CoeficienteSombra() override;
    float CoeficienteSombraVerano() override;
    void PonerCoeficientesPelicula(float hce, float hre, float hci, float hri) override;
    // The hour's solar split from the record's own optics: the beam at its
    // incidence and the sky diffuse with the hemispherical values, the
    // short-wave from the room with the back values; no shading coefficient
    // and a resistance multiplier of 1.
    void RepartoSolar(int hora, float angulo, float directa, float difusa, float interior, float& multiplicador,
                      float& absorbida, float& cero, float& interiorTransmitida, float& directaTransmitida,
                      float& difusaTransmitida, float scForzado) override;
    void TemperaturasVidrio(float angulo, float directa, float difusa, float tAireExt, float tRadExt,
                            float interior, float tAireInt, float tRadInt, float& tExterior,
                            float& tInterior) override;

    // The pane balance; the surface temperatures (°C) stay in Temperaturas().
    void TemperaturasPaneles(float angulo, float directa, float difusa, float tAireExt, float tRadExt,
                             float interior, float tAireInt, float tRadInt);

    // Read-only views.
    int Paneles() const { return n_; }
    const std::string& Codigo() const { return codigo_; }
    const std::vector<float>& Temperaturas() const { return temperaturas_; }
    const std::vector<float>& PeliculasSuperficie() const { return peliculas_; }
    const std::vector<float>& Conductividades() const { return conductividades_; }
    const std::vector<float>& Espesores() const { return espesores_; }
    const std::vector<float>& Emisividades() const { return emisividades_; }
    float TransmitanciaNormal() const { return transmitanciaNormal_; }
    // Solar heat-gain coefficient at normal incidence under the record's
    // films: the transmittance plus the share of what the panes absorb that
    // flows inwards.
    float FactorSolarNormal() const { return factorSolar_; }
    float TransmitanciaHemisferica() const { return transmitanciaHemisferica_; }
    float AbsortanciaPanelNormal(int i) const { return absortanciaNormal_[static_cast<size_t>(i)]; }
    float AbsortanciaPanelHemisferica(int i) const { return absortanciaHemisferica_[static_cast<size_t>(i)]; }
    float AbsortanciaPosteriorHemisferica() const { return absortanciaPosteriorHemisferica_; }
    float ReflectanciaPosteriorHemisferica() const { return reflectanciaPosteriorHemisferica_; }
    float AbsortanciaActual() const { return absortanciaActual_; }
    float Peliculas(int i) const { return i == 0 ? hce_ : i == 1 ? hre_ : i == 2 ? hci_ : hri_; }
    // Transmittance and absorptance of pane i at an incidence angle
    // (degrees), from the fitted angular model.
    float TransmitanciaAngulo(float angulo) const;
    float AbsortanciaAngulo(int panel, float angulo) const;

private:
    void LeerRegistro(LeerBDL& registro);
    float CalcularFactorSolar();

    std::string codigo_;
    float uCentro_ = 0.0f;
    int n_ = 0;
    std::vector<float> conductividades_;  // W/mK
    std::vector<float> espesores_;        // m
    std::vector<float> peliculas_;        // per surface, W/m²K
    std::vector<float> tirSuperficie_;    // infrared transmittance of the pane of each surface
    std::vector<float> emisividades_;     // per surface
    std::vector<float> absorcionHaz_;     // beam absorptance per surface, of the last solve
    std::vector<float> temperaturas_;     // °C, of the last solve
    float transmitanciaActual_ = 0.0f;
    float factorSolar_ = 0.0f;
};
