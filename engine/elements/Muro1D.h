// The opaque one-dimensional element: exterior walls, roofs and interior
// walls read from the deck, and the partitions that the building creates
// between zones by itself.
//
// Construction resolves the wall's CONSTRUCTION: either layers (a LAYERS
// object with its MATERIAL objects, from the deck or the catalogue appended
// to it) or a plain U-VALUE. A layered wall builds its modal finite-difference
// model and, from the model's unit-pulse responses and eigenvalues, its
// conduction transfer functions (CTF) X, Y, Z and Q with n terms: X face 1
// on itself, Y across, Z face 2 on itself, Q the past fluxes. A U-VALUE wall
// has the single term X = [-U], Y = [U], Z = [-U], Q = [1].
//
// During the simulation the wall answers the zones through the element
// interface: hourly conduction over all hours (slot 93) and for a unit
// absorbed-solar pulse (slot 92), weighting with the zone's weighting
// factors, conductances, the CTF history of the heat-balance methods and the
// surface balances built on it, the finite-difference queries of the direct
// method, the condensation checks and the profile report of the node
// temperatures.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CapasMuro.h"
#include "ElementoCapas.h"
#include "ServiciosMuro.h"

class FiniteDifferences;
class LeerBDL;

class AirRadiator;
class Pdec;
class WaterPondSurface;

class Muro1D : public ElementoCapas {
public:
    // Wall of the deck object `nombre` (EXTERIOR-WALL, ROOF or INTERIOR-WALL,
    // looked for in that order). numero is the running number of the run
    // parameters (not used); nombresElementos the building's element names;
    // haciaAbajo marks a horizontal element that faces down.
    Muro1D(int32_t numero, const std::string& nombre, int32_t lados, const float* areas, const int32_t* codigos,
           const std::vector<std::string>& nombresElementos, uint8_t haciaAbajo);
    // Automatic partition number `numero` between the two zones of codigos,
    // built from the partition values of the defaults file.
    Muro1D(int32_t numero, int32_t lados, const float* areas, const int32_t* codigos);
    static Muro1D* MuroParticion(int32_t numero, int32_t lados, const float* areas, const int32_t* codigos) {
        return new Muro1D(numero, lados, areas, codigos);
    }
    ~Muro1D() override;

    // ---- Construction steps ------------------------------------------------
    // A roof over its space: the heating season's heat rises through its
    // inside face, whose films are then those of a horizontal surface with
    // the heat flowing up (the defaults' HCINT-HOR and HRINT-HOR), each
    // unless the wall's object gives its own HCINT or HRINT.
    void PeliculasInterioresTecho();
    void ReservarSeriesHorarias();
    void ReservarCapas();
    // C = 1 / Σ R_i.
    void CalcularConductancia();
    // Finite-difference model and CTF series from the layers.
    void ConstruirModeloConduccion();
    bool HistoriaModal() const;
    void PasosEnModos();
    // μ -> equivalent air-layer thickness sd (m) of every layer.
    void EspesorEquivalenteDifusion();

    // ---- Profile report (finite-difference walls) --------------------------
    // Prepares the samples for the PROFILE-REPORT word; false for "NONE".
    bool PrepararInformePerfil();
    bool EsInstantePerfil() const;
    // Stores the node values of pollutant model k in the current sample.
    void MuestrearPerfil(int32_t k);

    // ---- Slots -------------------------------------------------------------
    void MasaSuperficial(float* salida) override;        // 20
    void AbsortanciaExterior(float* salida) override;    // 24
    void AbsortanciaInterior(float* salida) override;    // 25
    void ValorAuxiliar(int32_t i, float* salida) override;  // 26
    void ConductanciaArea(float* salida) override;       // 27
    void TransmitanciaArea(float* salida, float h1, float h2) override;              // 28
    void TransmitanciaAreaConstructiva(float* salida, float h1, float h2) override;  // 29
    void ComprobarCondensacionSuperficial(float fRsiMinimo, float h1, float h2) override;  // 34
    void ComprobarCondensacionIntersticial(float fRsiMinimo, float h1, float h2, float* te, float* ti, float* hre,
                                           float* hri) override;  // 37
    void IniciarHistoria(float t0, float q0) override;  // 39
    void LiberarHistoria() override;                    // 40
    // The conduction history (modal nodes or series) at the steady state
    // between the surface temperatures t1 of face 1 and t2 of face 2, as if
    // held there: how every method starts a wall.
    void ArrancarEstacionario(float t1, float t2);
    void TerminosHistoria(float* y0, float* x0, float* z0, float* hb, float* ha) override;  // 41
    void AvanzarHistoria(float ta, float tb) override;   // 48
    void AvanzarHistoriaInversa(float ta, float tb) override;  // 49
    void TerminosHistoriaInversa(float* x0, float* y0, float* z0, float* ha, float* hb) override;  // 50
    float TemperaturaSuperficieOpuesta(float ti, float t, float hc, float hr) override;  // 51
    void EscribirPerfil() override;                      // 71
    void PonerNumero(int32_t numero) override;           // 74
    int32_t Numero() override;                           // 75
    void GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2,
                             float* hc1, float* hr1, float* hc2, float* hr2) override;  // 92
    void RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                             const ConjuntoExcitacion& lado1, uint8_t periodico, uint8_t marca) override;  // 93

    // ---- Read access -------------------------------------------------------
    float Conductancia() const { return conductancia_; }
    const std::vector<CapaMuro>& Capas() const { return capas_; }
    const std::string& ModeloConduccion() const { return modeloConduccion_; }
    const std::string& TipoModelo() const { return tipoModelo_; }
    const std::string& InformePerfil() const { return perfil_.Palabra(); }
    int32_t NumeroMuestras() const { return perfil_.NumeroMuestras(); }
    float IntervaloPerfil() const { return perfil_.Intervalo(); }
    // Path of the profile report file.
    std::string RutaPerfil() const;

private:
    // The roof pond, evaporative tower and air radiator the wall's object
    // names; the element's accessory pointers refer to them.
    void LeerAccesorios(const LeerBDL& objeto, const std::vector<std::string>& nombresElementos);
    std::unique_ptr<WaterPondSurface> estanquePropio_;
    std::unique_ptr<Pdec> torrePropia_;
    std::unique_ptr<AirRadiator> radiadorPropio_;

    void LeerMuro(LeerBDL& objeto, bool interior);
    void LeerConstruccion(LeerBDL& objeto);
    void SeriesValorU();
    // The history arrays exist for the current term count.
    void AsegurarHistoria();
    void DesplazarHistoria(float ta, float tb, bool inversa);
    void Terminos(double& ha, double& hb, bool inversa) const;

    // Profile report.
    servicios_muro::PerfilTermico perfil_;

    std::string modeloConduccion_ = "TRANSFER-FUNCTION";  // or "FINITE-DIFFERENCES"
    std::string tipoModelo_ = "THERMAL";
    std::string recubrimiento_ = "\"NONE\"";
    // The wall's object gave its own inside films.
    bool hcIntPropio_ = false, hrIntPropio_ = false;
    int32_t numeroSecuencia_ = 0;

    std::vector<CapaMuro> capas_;
    float pasoTiempo_ = 3600.0f;  // s
    // CTF history, newest first: surface temperatures and fluxes of faces a, b.
    // Single precision, unless its rounding could move the wall's steady
    // conductance (ElegirPrecisionHistoria): then double, as the ground's.
    std::vector<double> Ta_, Tb_, qa_, qb_;
    bool historiaDoble_ = false;
    void ElegirPrecisionHistoria();
    // The heat-balance method's sub-hourly steps advance the wall's modal
    // model itself instead of its transfer functions (see HistoriaModal).
    bool historiaModal_ = false;
    float conductancia_ = 0.0f;  // W/m²K, surface to surface
    float masaSuperficial_ = 0.0f;
};
