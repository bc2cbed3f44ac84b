// The part that the opaque elements built on layers (the layered wall Muro1D
// and the ground-contact element Underground) have in common: conduction
// transfer functions X, Y, Z and Q with n terms and the finite-difference
// model of the layers, and the element services that follow from them alone
// (the surface balances on the CTF history, the weighting of the conduction
// gains into zone loads, the finite-difference queries of the direct method).
//
// Each element keeps its own construction, history and responses; the
// surface balances read the history through its slot 50.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Elemento1D.h"

class FiniteDifferences;
class LeerBDL;
struct CapaMuro;

class ElementoCapas : public Elemento1D {
public:
    ~ElementoCapas() override;

    float CoeficienteSuperficieInterior(float hc1, float hr1, float hc2, float hr2) override;  // 1
    float TerminoIndependienteSuperficie(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                         float p7, float p8, float p9, float p10, float p11, float p12, float p13,
                                         float p14, float p15, float p16, float p17, uint8_t marca) override;  // 3
    float TemperaturaSuperficieInterior(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                        float p7, float p8, float p9, float p10, float p11, float p12, float p13,
                                        float p14, float p15, float p16, float p17, uint8_t marca) override;  // 4
    void TemperaturasSuperficiales(float p1, float hc1, float hr1, float a1, float hc2, float hr2, float a2,
                                   float aire1, float radiante1, float solar1a, float solar1b, float p12,
                                   float aire2, float radiante2, float solar2a, float solar2b, float p17, float* t1,
                                   float* t2) override;  // 12
    void FactorSolarVerano(float* salida) override;      // 21
    void FactorSolar(float* salida) override;            // 22
    void TransmitanciaSolar(float* salida) override;     // 23
    void PonderarGanancias(int32_t n, int32_t na, float* a, int32_t nb, float* b, float c1, int32_t nb2, float* b2,
                           int32_t nb3, float* b3, float c2, float k, uint8_t periodico, int32_t zona) override;  // 31
    void PonderarGananciasHorario(int32_t n, int32_t na, float* a, int32_t nb, float** b, float c1, int32_t nb2,
                                  float* b2, int32_t nb3, float** b3, float c2, float k, uint8_t periodico,
                                  int32_t zona) override;  // 32
    void CargaTotalHoraria(int32_t codigo, float* salida, int32_t n) override;  // 33
    void DFCoeficientePropio1(float* salida) override;  // 43
    void DFCoeficientePropio2(float* salida) override;  // 44
    void DFCoeficienteCruzado(float* salida) override;  // 45
    void DFTerminoHistoria1(float* salida) override;    // 46
    void DFTerminoHistoria2(float* salida) override;    // 47
    void DFNumeroNodos(int32_t* salida) override;        // 52
    // Pollutant models of a wall of kind "POLLUTANT": the same queries for
    // pollutant k, its step between the face concentrations, and the surface
    // coating's emission rate of run pollutant i (kg/(s m²)).
    void ModeloCoeficientePropio1(int32_t k, float* salida) override;  // 62
    void ModeloCoeficientePropio2(int32_t k, float* salida) override;  // 63
    void ModeloCoeficienteCruzado(int32_t k, float* salida) override;  // 64
    void ModeloTerminoHistoria1(int32_t k, float* salida) override;    // 65
    void ModeloTerminoHistoria2(int32_t k, float* salida) override;    // 66
    void ModeloPaso(int32_t k, float cara1, float cara2) override;     // 67
    void ModeloNumeroNodos(int32_t k, int32_t* salida) override;       // 68
    void ModeloCoeficientes(int32_t k, float* s1, float* s2, float* s3, float* s4, float* s5) override;  // 69
    void ValorCapa(int32_t i, float* salida) override;                 // 70
    int32_t NumeroModelosPolutantes() const { return static_cast<int32_t>(modelosPolutantes_.size()); }

    // ---- Read access -------------------------------------------------------
    int32_t NumeroTerminos() const { return nTerminos_; }
    const std::vector<float>& SerieX() const { return X_; }
    const std::vector<float>& SerieY() const { return Y_; }
    const std::vector<float>& SerieZ() const { return Z_; }
    const std::vector<float>& SerieQ() const { return Q_; }
    const FiniteDifferences* ModeloTermico() const { return modeloTermico_.get(); }
    bool ConduccionModal() const { return conduccionModal_; }

protected:
    ElementoCapas();

    // The series with room for m terms (while they are fitted) and no term.
    void ReservarSeries(int32_t m);
    // Slot 92's bridge flow between the faces for the pulse series solar1
    // (face 1) and solar2 (face 2) with the given films, added to the face
    // fluxes when zone `codigo` is one of the element's.
    void FlujoPuentesPulso(int32_t n, int32_t codigo, float* solar1, float* solar2, float* cero, float* hc1,
                           float* hr1, float* hc2, float* hr2, float* flujo1, float* flujo2) const;

    // Run kind of the wall: "POLLUTANT" when the run tracks pollutants with
    // the direct or matrix method.
    static bool RunConPolutantes();
    // The surface coating of the construction (SURFACE-COATING) and one
    // diffusion model per run pollutant through the layers, built with the
    // layers' porosity, tortuosity and the deck's PARTITION-COEFFICIENT
    // objects; paso is the model's time step.
    void PrepararPolutantes(const LeerBDL& construccion, const std::vector<CapaMuro>& capas, float paso);
    int32_t nTerminos_ = 0;
    std::vector<float> X_, Y_, Z_, Q_;  // n terms (NFRMUROS while they are fitted)
    std::unique_ptr<FiniteDifferences> modeloTermico_;
    // The series do not reproduce the layers (ModeloEnLugarDeSeries): the
    // modal model, stepping by the hour, conducts in every method instead.
    bool conduccionModal_ = false;
    // The key of the model's fit (servicios_muro::ClaveAjuste): elements of
    // one key share their modal pulse responses.
    std::vector<uint64_t> claveAjuste_;
    std::vector<std::unique_ptr<FiniteDifferences>> modelosPolutantes_;
    std::vector<float> emisionesPolutantes_;  // per run pollutant, kg/(s m²)

private:
    void Ponderar(int32_t n, int32_t na, const float* a, int32_t nb, const float* b, const float* const* bHorario,
                  float w, uint8_t periodico);
};
