// Elements whose conduction is a small network of nodes stepped by the
// direct-method zone (ElementoND), and its one concrete kind: the radiant
// cooling panel of a COOL-PANEL deck object.
//
// A panel has three nodes: its two faces (node 0 on side 0, node 1 on side 1)
// and a water node (node 2) through which water flows in tubes. Conduction
// between the nodes is a matrix of z-transfer functions from the deck
// (TRANSFER-FUNCTION and TRAN-FUNC-SERIES objects); the water takes heat from
// node 2 through a conductance that follows from the tubes, the flow and a
// scheduled film coefficient. Supply water comes at WATER-TEMP, from the
// outlet of another panel (RP-NEXT-TO), or from a night-sky water radiator
// the panel owns. A panel may also own an evaporative tower and an air
// radiator, which the direct-method zone consults.
//
// Fluxes: q_i is the heat that reaches node i from the network (W); the
// water node's q_2 = K (T_2 - T_w) is what the water carries away.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Elemento.h"
#include "TrazaAccesorio.h"

class AirRadiator;
class Pdec;
class WaterRadiator;

class ElementoND : public Elemento {
public:
    ~ElementoND() override;

    float CoeficienteFlujo(int32_t i, int32_t j) override = 0;  // 54
    float FlujoHistoria(int32_t i) override = 0;                // 55
    void CalcularPaso(int32_t, float, float) override {}        // 56
    void ActualizarHistoriaNodos(int32_t) override {}           // 57
    float CaudalAgua() override = 0;                            // 58
    float TemperaturaAguaSalida() override = 0;                 // 59
    int32_t ElementoAlimentacion() override = 0;                // 60
    void PonerTemperaturaAgua(float) override {}                // 61

    int32_t NumeroPasos() const { return numeroPasos_; }
    int32_t NumeroNodos() const { return numeroNodos_; }
    float Temperatura(int32_t nodo, int32_t slot) const { return temperaturas_[Indice(nodo, slot)]; }
    float Flujo(int32_t nodo, int32_t slot) const { return flujos_[Indice(nodo, slot)]; }
    float TerminoConocido(int32_t nodo) const { return conocidos_[static_cast<size_t>(nodo)]; }
    float Coeficiente(int32_t i, int32_t j) const {
        return coeficientes_[static_cast<size_t>(i * numeroNodos_ + j)];
    }

protected:
    // Steps of the run (hours × 3600 / TIME-STEP, truncated) and n nodes.
    explicit ElementoND(int32_t nodos);
    size_t Indice(int32_t nodo, int32_t slot) const {
        return static_cast<size_t>(nodo) * static_cast<size_t>(numeroPasos_) + static_cast<size_t>(slot);
    }

    int32_t numeroPasos_ = 0;
    int32_t numeroNodos_ = 0;
    std::vector<float> conocidos_;     // history term of each node
    std::vector<float> coeficientes_;  // n × n, current-step coefficients
    std::vector<float> temperaturas_;  // n × steps
    std::vector<float> flujos_;        // n × steps, W
};

class CoolPanel : public ElementoND {
public:
    // nombre: the COOL-PANEL object (quoted); lados: 3; valores: the face's
    // area (m²) and perimeter (m); codigos: the codes of the NEXT-TO space,
    // of the current space and 0 (the water side); nombresElementos: the
    // building's element names, where RP-NEXT-TO is looked up.
    CoolPanel(const std::string& nombre, int32_t lados, const float* valores, const int32_t* codigos,
              const std::vector<std::string>& nombresElementos);
    ~CoolPanel() override;
    // Writes out and closes the panel's trace and its radiators'; a disk that
    // did not take them stops the run.
    void CerrarTrazas();

    float CoeficienteFlujo(int32_t i, int32_t j) override;                // 54
    float FlujoHistoria(int32_t i) override;                              // 55
    void CalcularPaso(int32_t paso, float t0, float t1) override;         // 56
    void ActualizarHistoriaNodos(int32_t paso) override;                  // 57
    float CaudalAgua() override { return caudal_; }                       // 58
    float TemperaturaAguaSalida() override;                               // 59
    int32_t ElementoAlimentacion() override { return alimentacion_; }     // 60
    void PonerTemperaturaAgua(float t) override { temperaturaAgua_ = t; } // 61
    void PonerNumero(int32_t numero) override { numero_ = numero; }       // 74
    int32_t Numero() override { return numero_; }                         // 75

    // Water-side conductance K (W/K) for a step, from the scheduled film.
    double ConductanciaAgua(int32_t paso);

    // Read-only views.
    const std::string& Metodo() const { return metodo_; }
    float TemperaturaAgua() const { return temperaturaAgua_; }
    float PeliculaAgua() const { return peliculaAgua_; }
    float Diametro() const { return diametro_; }
    float Longitud() const { return longitud_; }
    float Conductos() const { return conductos_; }
    double K() const { return k_; }
    float SalidaAgua(int32_t slot) const { return salidaAgua_[static_cast<size_t>(slot)]; }
    WaterRadiator* Radiador() const { return radiadorAgua_.get(); }
    Pdec* Torre() const { return torre_.get(); }
    AirRadiator* RadiadorAire() const { return radiadorPropio_.get(); }
    const std::vector<float>& Numerador(int32_t i, int32_t j) const {
        return numeradores_[static_cast<size_t>(i * numeroNodos_ + j)];
    }
    const std::vector<float>& Denominador() const { return denominador_; }

private:
    void LeerPanel(const std::vector<std::string>& nombresElementos);
    void LeerFuncionesTransferencia(const std::string& nombreFunciones);
    int32_t Slot(int32_t paso) const { return paso == 0 ? 0 : paso - 1; }
    float Pasado(const std::vector<float>& serie, int32_t nodo, int32_t indice) const;

    float peliculaAgua_ = 0.0f;   // WATER-FILM-COEF, W/m²K
    float peliculaPaso_ = 0.0f;   // of the step
    float temperaturaAgua_ = 0.0f;
    float caudal_ = 0.0f;         // WATER-FLOW, kg/s
    float diametro_ = 0.0f, longitud_ = 0.0f, conductos_ = 0.0f;
    double k_ = 0.0;
    std::string metodo_ = "TRANSFER_FUNCTION";
    std::vector<float> horario_;  // FUNCTION-SCHEDULE; 1 every hour without one
    int32_t numero_ = 0;
    int32_t paso_ = 0;
    int32_t alimentacion_ = -1;
    std::vector<std::vector<float>> numeradores_;  // n × n series, W/K
    std::vector<float> denominador_;
    std::vector<float> salidaAgua_;
    std::unique_ptr<TrazaAccesorio> traza_;
    std::unique_ptr<Pdec> torre_;
    std::unique_ptr<WaterRadiator> radiadorAgua_;
    std::unique_ptr<AirRadiator> radiadorPropio_;
};
