// The Trombe wall (deck object TROMBE-WALL): a massive layered wall behind a
// glazing, with an air channel between glass and wall through which air can
// be moved from the space or the outside into the space or the outside.
//
// Face 1 is the wall surface behind the glass (the channel side, its code the
// exterior-excitation index of the wall), face 2 the space side. The wall
// conducts by its transfer functions; X is face 1's own series, Y face 2's
// own series, Z the cross series and Q the past fluxes (newest history
// first), the face flux being the heat that leaves the surface:
//   q1 = X0 T1 + Z0 T2 + s2,   q2 = Z0 T1 + Y0 T2 + s1.
//
// Each hour the zone steps the wall (PasoHorarioTrombe) until its load
// settles. A wall whose series stray from its layers (ConduccionModal)
// takes these coefficients and history sums from its modal model, stepped
// once an hour. The step solves together:
// - the solar through the glass: a = F (Ib τb + Id τd) on the wall, with F =
//   1 / (1 - r ρw) for the reflections between glass and wall, r the glass's
//   back reflectance and ρw = 1 - α; the wall returns e = ρw a to the glass;
// - the two wall surfaces by their balances with the channel (air Tcm, glass
//   Tg) and the space (air and radiant at the zone temperature);
// - the glass, two nodes between the outdoor air and sky and the channel;
// - the channel air: inlet Tin (the zone's air for IN-IN and IN-OUT, the
//   outdoor air for OUT-IN and OUT-OUT), outlet Tout = K Tin + (1 - K) Tm with
//   Tm = (Tg + T1)/2 and K = exp(-2 h A / (ṁ c)), and the channel's mean air
//   temperature, the mean of that exponential profile, so that the heat the
//   two surfaces give the air is ṁ c (Tout - Tin) exactly.
// IN-IN and OUT-IN deliver the channel's air into the space, which takes
// (Tout - Tz) ṁ c as a gain besides the wall's conduction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CapasMuro.h"
#include "ElementoCapas.h"
#include "ServiciosMuro.h"

class LeerBDL;
class VidrioSimple;
struct SeriesExcitacion;

class MuroTrombe : public ElementoCapas {
public:
    // Channel types of TYPE-TROMBE (where the air comes from, where it goes).
    static constexpr int32_t IN_IN = 0, IN_OUT = 1, OUT_IN = 2, OUT_OUT = 3;
    // Specific heat of the channel air, J/kgK, and density of AIR-FLOW-RATE.
    static constexpr float kCalorAire = 1017.0f;
    static constexpr float kDensidadAire = 1.2f;

    // Trombe wall number `numero` (kept by the building, not used here), of
    // the deck object `nombre`: two sides, areaPerimetro the net area of face
    // 1 (m²) and its polygon's perimeter (m), codigos the exterior-excitation
    // index of face 1 and the space's code.
    MuroTrombe(int32_t numero, const std::string& nombre, int32_t lados, const float* areaPerimetro,
               const int32_t* codigos);
    ~MuroTrombe() override;

    // Channel decay factor exp(-2 hc A / (ṁ c)) of a mass flow (kg/s); 0 for
    // a closed channel.
    static float FactorCanal(float hc, float area, float caudal);

    // ---- Slots -------------------------------------------------------------
    // The surface-balance slots of the layered elements do not apply to a
    // Trombe wall, whose zone couples it through slots 16 to 18.
    float CoeficienteSuperficieInterior(float hc1, float hr1, float hc2, float hr2) override;  // 1
    float TerminoIndependienteSuperficie(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                         float p7, float p8, float p9, float p10, float p11, float p12, float p13,
                                         float p14, float p15, float p16, float p17, uint8_t marca) override;  // 3
    float TemperaturaSuperficieInterior(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                        float p7, float p8, float p9, float p10, float p11, float p12, float p13,
                                        float p14, float p15, float p16, float p17, uint8_t marca) override;  // 4
    void FijarExcitacionExterior(int32_t codigo) override;  // 7
    void TemperaturasSuperficiales(float p1, float hc1, float hr1, float a1, float hc2, float hr2, float a2,
                                   float aire1, float radiante1, float solar1a, float solar1b, float p12,
                                   float aire2, float radiante2, float solar2a, float solar2b, float p17, float* t1,
                                   float* t2) override;  // 12
    void PasoHorarioTrombe(int32_t hora, float* temperaturaSalida, float temperaturaZona) override;  // 16
    void ControlCanalTrombe(int32_t hora, uint8_t permitir, float temperaturaCanal,
                            float temperaturaZona) override;  // 17
    void GananciaHoraTrombe(int32_t hora, float* ganancia, float temperaturaCanal,
                            float temperaturaZona) override;  // 18
    void MasaSuperficial(float* salida) override;  // 20
    void ConductanciaArea(float* salida) override;  // 27
    void TransmitanciaArea(float* salida, float h1, float h2) override;              // 28
    void TransmitanciaAreaConstructiva(float* salida, float h1, float h2) override;  // 29
    // One hour h of the weighting: the conduction and additional-term gains
    // of hours 0 .. h through the zone's weighting factors (the whole
    // convolution for the first day, a recursive step after it).
    void PonderarGanancias(int32_t hora, int32_t na, float* a, int32_t nb, float* b, float c1, int32_t nb2,
                           float* b2, int32_t nb3, float* b3, float c2, float k, uint8_t periodico,
                           int32_t zona) override;  // 31
    void PonderarGananciasHorario(int32_t hora, int32_t na, float* a, int32_t nb, float** b, float c1, int32_t nb2,
                                  float* b2, int32_t nb3, float** b3, float c2, float k, uint8_t periodico,
                                  int32_t zona) override;  // 32
    void CargaTotalHoraria(int32_t codigo, float* salida, int32_t n) override;  // 33
    // fRsi = 1 - 0.25 U' below the minimum is fatal.
    void ComprobarCondensacionSuperficial(float fRsiMinimo, float h1, float h2) override;  // 34
    // The surface check, then the steady vapour balance of the layers for
    // each of the 12 monthly climates; a month that condenses is reported on
    // the console.
    void ComprobarCondensacionIntersticialTrombe(float fRsiMinimo, float h1, float h2, float* te, float* ti,
                                                 float* hre, float* hri) override;  // 36
    void IniciarHistoria(float t0, float q0) override;  // 39
    void LiberarHistoria() override;                    // 40
    void AvanzarHistoria(float t1, float t2) override;  // 48
    void EscribirPerfil() override;                     // 71
    void PonerNumero(int32_t numero) override;          // 74
    int32_t Numero() override;                          // 75
    // Responses to a unit absorbed pulse on the zone face through the channel
    // model (closed channel, every temperature 0); leaves the history at
    // 20 °C and no flux.
    void GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2,
                             float* hc1, float* hr1, float* hc2, float* hr2) override;  // 92
    // The zone steps a Trombe wall hour by hour: no whole-period response.
    void RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                             const ConjuntoExcitacion& lado1, uint8_t periodico, uint8_t marca) override;  // 93

    // The beam, diffuse, incidence angle, dry-bulb and sky-temperature series
    // of the wall's exterior surface (slot 7 takes those of its excitation
    // index); not owned, valid for the run.
    void PonerSeriesExterior(const SeriesExcitacion& series) { excitacion_ = &series; }

    // ---- The channel model, one hour ---------------------------------------
    // State of the wall, the glass and the channel after the last step.
    struct Estado {
        float t1 = 20.0f, t2 = 20.0f;  // wall surfaces, °C
        float q1 = 0.0f, q2 = 0.0f;    // fluxes leaving the wall surfaces, W/m²
        float tVidrio = 20.0f;         // glass, channel side, °C
        float tVidrioExterior = 20.0f; // glass, outdoor side, °C
        float entrada = 20.0f;         // channel inlet, °C
        float salida = 20.0f;          // channel outlet, °C
        float media = 20.0f;           // channel mean air, °C
        float factor = 0.0f;           // K
        float caudal = 0.0f;           // ṁ of the hour, kg/s
        float solarPared = 0.0f;       // a, W/m² reaching the wall surface
        float solarDevuelta = 0.0f;    // e, W/m² returned to the glass
        float solarCara2 = 0.0f;       // b, W/m² on face 2
        int32_t pasadas = 0;           // passes of the last channel iteration
    };
    const Estado& EstadoCanal() const { return estado_; }
    // Solar through the glazing for beam, diffuse and incidence angle on the
    // glass and a face-2 input b0.
    void RadiacionCanal(float directa, float difusa, float angulo, float b0);
    // The channel iteration for the hour's outdoor air te, sky ts, zone air
    // tz, mass flow, films of the channel side (both surfaces) and of the
    // space side, and the solar of the last RadiacionCanal.
    void IterarCanal(float te, float ts, float tz, float caudal, float hc1, float hr1, float hc2, float hr2,
                     float directa, float difusa, float angulo);

    // Heat the channel's air brings into the space in hour h, W for the whole
    // wall: ṁ f c (Tout - Tz) with the hour's flow fraction f and outlet
    // temperature; 0 for the channels that discharge outdoors.
    float CalorCanalEspacio(int32_t hora, float temperaturaZona) const;

    // ---- Read access -------------------------------------------------------
    float CaudalMasico() const { return caudal_; }  // kg/s at full flow
    int32_t TipoCanal() const { return tipoCanal_; }
    VidrioSimple& Vidrio() const { return *vidrio_; }
    const std::string& NombreVidrio() const { return nombreVidrio_; }
    const float* Multiplicadores() const { return coeficientes_; }  // COEFF
    float CoeficienteSombra() const { return sc_; }
    float CoeficienteSombraVerano() const { return scVerano_; }
    const std::vector<CapaMuro>& Capas() const { return capas_; }
    float Transmitancia() const { return transmitancia_; }  // surface to surface, W/m²K
    float Masa() const { return masa_; }                    // kg/m²
    float PasoModelo() const { return pasoModelo_; }
    const std::string& ModeloConduccion() const { return modeloConduccion_; }
    const std::string& InformePerfil() const { return perfil_.Palabra(); }
    int32_t UltimaHoraAvanzada() const { return ultimaHora_; }
    // CTF history, newest first: surface temperatures and fluxes of faces 1, 2.
    const std::vector<double>& HistoriaT1() const { return historia_.T1; }
    const std::vector<double>& HistoriaT2() const { return historia_.T2; }

private:
    void LeerVidrio(const LeerBDL& objeto);
    void LeerConstruccion(const LeerBDL& objeto);
    void ConstruirModeloConduccion();
    void AsegurarHistoria();
    // History sums s1 (face 2) and s2 (face 1), the history read one
    // position back for each term.
    void TerminosHistoriaCanal(double& s1, double& s2) const;
    // The hour's flux coefficients x0 (face 1's own), y0 (face 2's own), z0
    // (the cross) and the history sums s1, s2: from the series, or from the
    // modal model where it conducts in their place.
    void CoeficientesCanal(float& x0, float& y0, float& z0, double& s1, double& s2) const;
    void AvanzarHistoriaCanal();
    void FlujosSuperficiales();
    void Ponderar(int32_t hora, int32_t na, const float* a, int32_t nb, const float* b, const float* const* bHorario,
                  float w, uint8_t periodico);

    int32_t numeroMuro_ = 0;
    std::string modeloConduccion_ = "TRANSFER-FUNCTION";
    std::string tipoModelo_ = "THERMAL";

    // Channel and glazing.
    float caudal_ = 0.0f;
    int32_t tipoCanal_ = IN_IN;
    std::unique_ptr<VidrioSimple> vidrio_;
    std::string nombreVidrio_;
    float sc_ = 0.0f, scVerano_ = 0.0f;
    float coeficientes_[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float hce_ = 0.0f, hre_ = 0.0f, hci_ = 0.0f, hri_ = 0.0f;  // the defaults' films

    // Layers and conduction.
    std::vector<CapaMuro> capas_;
    float transmitancia_ = 0.0f;
    float masa_ = 0.0f;
    float pasoModelo_ = 3600.0f;
    servicios_muro::HistoriaCaras historia_;

    // Hourly state.
    Estado estado_;
    int32_t ultimaHora_ = -1;
    float ultimoEstadoCanal_ = -1.0f;
    const SeriesExcitacion* excitacion_ = nullptr;
    // Outputs of the weighting filter (before the convective share is mixed
    // in): the recursion reads its own past outputs.
    std::vector<float> filtradaConduccion_, filtradaAdicional_;

    servicios_muro::PerfilTermico perfil_;
};
