// Glazing seen by windows and Trombe walls: solar transmittance and
// absorptance at an incidence angle, thermal transmittance, the split of one
// hour's solar radiation under the season's shading coefficient, and the
// temperatures of the glass surfaces for given boundary conditions.
//
// Angles are incidence angles in degrees (0 = normal incidence); radiation in
// W/m² on the glazing plane; temperatures in °C; films in W/m²K.
#pragma once

#include <vector>

class Vidrio {
public:
    // Cosines of the tabulated incidences 0°, 10°, ..., 90°, falling.
    static constexpr int kAngulos = 10;
    // Solar factor (g) of the clear glass that shading coefficients are
    // relative to: a glazing of solar factor g has the coefficient g / 0.86.
    static constexpr float kFactorSolarReferencia = 0.86f;
    static const float kCosenos[kAngulos];

    Vidrio();
    virtual ~Vidrio();
    Vidrio(const Vidrio&) = delete;
    Vidrio& operator=(const Vidrio&) = delete;

    // Hemispherical absorptance of the glazing for radiation from inside.
    float AbsortanciaPosteriorHemisferica() const { return absortanciaPosteriorHemisferica_; }

    virtual float AbsortanciaNormal();
    virtual float Transmitancia();
    virtual float TransmitanciaDifusa();
    virtual void PonerAnguloIncidencia(float angulo);
    virtual float ValorU();
    // Shading coefficient (relative to kFactorSolarReferencia), in force and
    // in summer.
    virtual float CoeficienteSombra();
    virtual float CoeficienteSombraVerano();
    virtual void PonerCoeficientesPelicula(float hce, float hre, float hci, float hri);
    // Solar split of run hour `hora`: the multiplier of the glass resistance,
    // the absorbed solar and the transmitted parts (from the inner face, the
    // beam and the diffuse), all with the season's solar factor. scForzado
    // above -99 overrides the reported shading coefficient.
    // The season's solar factor of the next RepartoSolar or BalanceHorario
    // is chosen by whether the sun shines on the window's plane, which a
    // window's own overhang or obstacles may hide from the glass: the window
    // says so before the call. Without it the beam given decides.
    void PonerSolEnFachada(bool hay) { solEnFachada_ = hay ? 1 : 0; }
    virtual void RepartoSolar(int hora, float angulo, float directa, float difusa, float interior,
                              float& multiplicador, float& absorbida, float& cero, float& interiorTransmitida,
                              float& directaTransmitida, float& difusaTransmitida, float scForzado);
    // Two-node balance of the glass for one hour. The two places marked
    // `reservado` are accepted and left untouched.
    virtual void BalanceHorario(int hora, float angulo, float directa, float difusa, float tAireExt, float tRadExt,
                                float interior, float tAireInt, float tRadInt, float& flujoExterior,
                                float* reservado1, float& cero, float& interiorTransmitida, float& flujoInterior,
                                float* reservado2, float& directaTransmitida, float& difusaTransmitida);
    // Steady glass surface temperatures for the given boundary conditions.
    virtual void TemperaturasVidrio(float angulo, float directa, float difusa, float tAireExt, float tRadExt,
                                    float interior, float tAireInt, float tRadInt, float& tExterior,
                                    float& tInterior);

    // Angular model f(x) = ((1 - x)² (a + (2 + x) b) + (2 - x)) x of x =
    // cos(incidence), which gives f(0) = 0 and f(1) = 1 for any a and b:
    // least-squares fit of a and b to n points, and its value (at most 1).
    static void AjustarAngular(int n, const float* x, const float* y, float& a, float& b);
    static float EvaluarAngular(float x, float a, float b);

    // Linear interpolation in the tabulated ratios at x = cos(incidence),
    // clamped to 0..1: cual = 0 absorptance ratios, 1 transmittance ratios.
    float InterpolarAngulo(float x, int cual) const;

protected:
    // -1: not said for the next call; 0 or 1 as PonerSolEnFachada said.
    int solEnFachada_ = -1;
    float coefTransmitanciaB_ = 0.0f;
    float coefTransmitanciaA_ = 0.0f;
    std::vector<float> coefAbsortanciaB_;  // one entry per pane
    std::vector<float> coefAbsortanciaA_;
    float cosenos_[kAngulos];
    float ratiosAbsortancia_[kAngulos] = {};
    float ratiosTransmitancia_[kAngulos] = {};
    float tVidrioExterior_ = 0.0f;  // result of the last hourly balance
    float tVidrioInterior_ = 0.0f;
    float resistencia_ = 0.0f;      // glass surface to surface, m²K/W
    float reflectanciaPosteriorHemisferica_ = 0.0f;
    float transmitanciaHemisferica_ = 0.0f;
    std::vector<float> absortanciaHemisferica_;  // one entry per pane
    float absortanciaPosteriorHemisferica_ = 0.0f;
    std::vector<float> absortanciaNormal_;       // one entry per pane
    float transmitanciaNormal_ = 0.0f;
    float absortanciaActual_ = 0.0f;
    float hce_ = 0.0f, hre_ = 0.0f;
    float hci_ = 0.0f, hri_ = 0.0f;
    float sumaPeliculaInterior_ = 0.0f;
};
