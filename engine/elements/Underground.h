// The element of a wall, floor or roof in contact with the ground (deck
// object UNDERGROUND-WALL).
//
// Its construction is read like a layered wall's (a LAYERS construction with
// its MATERIAL objects, or a plain U-VALUE), with a soil layer of the
// defaults file (GROUND-L thick, GROUND-K, GROUND-RO, GROUND-SH, GROUND-RV)
// put in front of the layers on face 1, the ground side. The building's
// perimeter edge insulation (BUILD-PARAMETERS D-AISLAMIENTO-PERIMETRAL and
// RA-AISLAMIENTO-PERIMETRAL) is added to the most resistive layer.
//
// The element has a face class: wall (soil beside it), top (soil above it)
// or bottom (a floor, soil below it), from LOCATION ("TOP", "BOTTOM", any
// other word a wall) or, without LOCATION, from TILT (below 45 degrees a top,
// above 135 a bottom, a wall in between); and a depth below ground, the
// level of its space's floor.
//
// Two ground correlations replace the plain U A of a wall:
// - the ground transmittance that zones and the element table report
//   (TransmitanciaArea, slot 28), a correlation on the floor's area,
//   perimeter, depth and edge insulation;
// - the steady ground coupling L (W/K) of EN ISO 13370 over the exposed
//   perimeter that the building hands over (AnadirPerimetro, then
//   RecalcularTransmitancia), which carries the mean difference between the
//   outdoor air and the zone air through the ground. The transfer functions
//   of the layers and the soil layer carry only the fluctuations about those
//   means, the soil side being adiabatic for them.
//
// The conduction model is the modal finite-difference model of the layers,
// soil layer included, and the conduction transfer functions fitted to it;
// with the direct method the model runs at the run's time step and keeps a
// profile report of its node temperatures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CapasMuro.h"
#include "ElementoCapas.h"
#include "ServiciosMuro.h"
#include "Terreno.h"

class FiniteDifferences;
class LeerBDL;

class Underground : public ElementoCapas {
public:
    // Element of the UNDERGROUND-WALL object `nombre` with `lados` sides (2):
    // areaPerimetro holds the net area of face 1 (m²) and the perimeter of
    // its polygon (m), kept as the areas of side 0 and side 1; codigos the two
    // side codes; alturaEspacio the height of the space and nivelSuelo the
    // level of its floor (m); marcaSuelo is the building's floor flag, kept.
    Underground(const std::string& nombre, int32_t lados, const float* areaPerimetro, const int32_t* codigos,
                float alturaEspacio, float nivelSuelo, uint8_t marcaSuelo);
    ~Underground() override;

    // ---- Slots -------------------------------------------------------------
    // U × area of face 1, W/K (no films).
    void ConductanciaArea(float* salida) override;       // 27
    // Ground transmittance × area of face 1; the films take no part.
    void TransmitanciaArea(float* salida, float h1, float h2) override;              // 28
    // area / (1/U + 1/h1 + 1/h2).
    void TransmitanciaAreaConstructiva(float* salida, float h1, float h2) override;  // 29
    // The slab correlation for B = 1 with a band of width d (at most 1 m) and
    // resistance ra; a and b are passed over.
    void CorreccionAislamientoPerimetral(float* salida, float d, float ra, float a, float b) override;  // 30
    void ComprobarCondensacionSuperficial(float fRsiMinimo, float h1, float h2) override;  // 34
    void ComprobarCondensacionIntersticial(float fRsiMinimo, float h1, float h2, float* te, float* ti, float* hre,
                                           float* hri) override;  // 37
    void IniciarHistoria(float t0, float q0) override;  // 39
    // For a ground whose modal model conducts (a slow soil): its layers at
    // the steady state of the means it is stepped about, the profile from
    // `suelo` on the soil face (face 1) to `zona` on the zone face. The
    // heat-balance methods take its swings about the zone's mean operating
    // temperature with the soil face adiabatic (both that temperature); the
    // direct method steps it between the outdoors and the zone. Nothing for
    // the others.
    void ArrancarSuelo(float zona, float suelo);
    void LiberarHistoria() override;                    // 40
    // Direct method: Y0, X0, Z0 and the history sums of face 2 (hb) and face
    // 1 (ha) for the step to come; first brings the fluxes of the latest
    // stored temperatures up to date. A ground whose modal model conducts
    // gives that model's terms in the same roles.
    void TerminosHistoria(float* y0, float* x0, float* z0, float* hb, float* ha) override;  // 41
    // Direct method: stores the step's surface temperatures of face 1 and
    // face 2 as the newest history; their fluxes follow at the next slot 41.
    // A modal ground steps its model to them.
    void AvanzarHistoria(float t1, float t2) override;          // 48
    void AvanzarHistoriaInversa(float ta, float tb) override;   // 49
    float TemperaturaSuperficieOpuesta(float ti, float t, float hc, float hr) override;  // 51
    void TerminosHistoriaInversa(float* x0, float* y0, float* z0, float* ha, float* hb) override;  // 50
    void EscribirPerfil() override;                      // 71
    // Exposed perimeter of the floor, m.
    void AnadirPerimetro(float longitud) override;       // 72
    // Ground coupling L from the exposed perimeter gathered so far.
    void RecalcularTransmitancia() override;             // 73
    void PonerNumero(int32_t numero) override;           // 74
    int32_t Numero() override;                           // 75
    void GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2,
                             float* hc1, float* hr1, float* hc2, float* hr2) override;  // 92
    // The mean difference between the exterior face (the ground's
    // temperature against the run's outdoors, else its air's mean) and the
    // zone air crosses through L; the transfer function takes the zone
    // face's fluctuations about its means with the exterior face adiabatic.
    void RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                             const ConjuntoExcitacion& lado1, uint8_t periodico, uint8_t marca) override;  // 93
    // The steady response behind the zone's air transfer function, which
    // acts on the air's departures from its reference temperature: the
    // soil takes the run's mean difference, which the loads at the
    // reference temperature already carry, and answers the departures with
    // its face adiabatic, as every method takes it. Against the ground the
    // conduction adds nothing to it; its bridges still do.
    void RespuestaPermanenteRAWF(int32_t codigo, int32_t n) override;  // 14
    // The ground's temperature: the annual mean of the outdoor air of the
    // run's weather file, whatever part of the year the run covers. False
    // when the run's exterior excitation does not know it.
    static bool TemperaturaTerreno(float& t);

    // ---- Read access -------------------------------------------------------
    terreno::ClaseCara Clase() const { return clase_; }
    float Profundidad() const { return profundidad_; }  // z <= 0
    float Altura() const { return altura_; }
    float Area() const { return area_; }                // " AREA "
    float Perimetro() const { return perimetro_; }      // " PERIMETRO "
    float PerimetroExpuesto() const { return perimetroExpuesto_; }
    float AislamientoD() const { return dAislamiento_; }
    float AislamientoRA() const { return raAislamiento_; }
    float Psi() const { return psi_; }
    // Surface-to-surface transmittance, soil layer and edge insulation
    // included, W/m²K.
    float Transmitancia() const { return transmitancia_; }
    // Layer 0 is the soil layer.
    const std::vector<CapaMuro>& Capas() const { return capas_; }
    const std::string& ModeloConduccion() const { return modeloConduccion_; }
    const std::string& TipoModelo() const { return tipoModelo_; }
    float PasoModelo() const { return pasoModelo_; }
    // Coupling quantities of the last RecalcularTransmitancia.
    float Lambda() const { return lambda_; }
    float ResistenciaSuelo() const { return rf_; }  // Rf of the construction
    float AnchoMuro() const { return w_; }          // w
    float EspesorEquivalente() const { return dt_; }
    float DimensionCaracteristica() const { return bPrima_; }
    float Acoplamiento() const { return acoplamiento_; }  // L, W/K
    // Profile report.
    const std::string& InformePerfil() const { return perfil_.Palabra(); }
    int32_t NumeroMuestras() const { return perfil_.NumeroMuestras(); }
    float IntervaloPerfil() const { return perfil_.Intervalo(); }
    std::string RutaPerfil() const;

private:
    void LeerPosicion(const LeerBDL& objeto);
    void LeerConstruccion(const LeerBDL& objeto);
    void AnadirCapaSuelo();
    void AislamientoPerimetral();
    void ConstruirModeloConduccion();
    void EspesorEquivalenteDifusion();
    // The history arrays exist for the current term count.
    void AsegurarHistoria();
    // Sums of the layered wall's form, reading position k-1 for term k (the
    // history of the step to come). inversa: the zone's form (Y across).
    void Terminos(float& ha, float& hb, bool inversa) const;
    void Sumas(double& ha, double& hb, bool inversa) const;
    // Fluxes of the newest stored temperatures (position 0) from the older
    // history: each term k reads position k.
    void ActualizarFlujosRecientes();

    // Identity and words.
    std::string modeloConduccion_ = "TRANSFER-FUNCTION";
    std::string tipoModelo_ = "THERMAL";
    int32_t numeroMuro_ = 0;
    uint8_t marcaSuelo_ = 0;

    // Geometry and position.
    float area_ = 0.0f;
    float perimetro_ = 0.0f;
    float nivelSuelo_ = 0.0f;
    float alturaEspacio_ = 0.0f;
    float altura_ = 0.0f;
    float profundidad_ = 0.0f;
    terreno::ClaseCara clase_ = terreno::ClaseCara::Muro;
    float perimetroExpuesto_ = 0.0f;

    // Edge insulation: D and RA as the transmittance correlation uses them,
    // the resistance added to the most resistive layer, and whether the
    // building gave a band of its own.
    float dAislamiento_ = 0.0f;
    float raAislamiento_ = 0.0f;
    float rExtra_ = 0.0f;
    bool bordeDado_ = false;
    float psi_ = 0.0f;
    bool psiDado_ = false;

    // Layers (0: soil) and conduction model.
    std::vector<CapaMuro> capas_;
    float transmitancia_ = 0.0f;
    float pasoModelo_ = 3600.0f;
    servicios_muro::HistoriaCaras historia_;  // CTF history, newest first

    // Ground coupling.
    float lambda_ = 0.0f;
    float rf_ = 0.0f;
    float w_ = 0.0f;
    float rse_ = 0.0f;
    float rsi_ = 0.0f;
    float dt_ = 0.0f;
    float bPrima_ = 0.0f;
    float acoplamiento_ = 0.0f;

    // Profile report.
    servicios_muro::PerfilTermico perfil_;
};
