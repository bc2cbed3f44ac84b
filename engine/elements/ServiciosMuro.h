// Services that the opaque elements built on layers (the layered wall and the
// ground-contact element) share: the run-wide objects they read, small string
// helpers, the condensation checks of their layers, and the conduction model
// of the layers with the fit of its transfer functions, and the profile
// report of the finite-difference model.
//
// Internal to the elements: each service does exactly what both elements did
// on their own, so that the two keep one behaviour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CapasMuro.h"

class FiniteDifferences;
class Global2;
class LeerBDL;
class ValoresPorDefecto;

namespace servicios_muro {

// The run-wide defaults and run parameters; fatal when they are missing.
// elementos names the elements in the message ("Los muros" -> "Los muros
// necesitan ...").
const ValoresPorDefecto& Defectos(const std::string& elementos);
const Global2& Parametros(const std::string& elementos);
// The main deck reader; fatal ("No se encuentra: nombre") when there is none.
LeerBDL& Lector(const std::string& nombre);

// A keyword value equal to a word, case aside.
bool Igual(const std::string& a, const char* b);
std::string SinComillas(std::string s);

// Surface condensation: registers whether the temperature factor of a
// construction of transmittance u (W/m²K) reaches fRsiMinimo (the run
// parameters must exist).
void RegistrarFactorSuperficial(const std::string& nombre, float u, float fRsiMinimo);
// Interstitial condensation: the monthly vapour balance of the layers (sd in
// their vapour field) with the films of the defaults file and the monthly
// climates te, ti (°C), hre, hri (%); true when any month condenses.
bool CondensaEnCapas(const std::vector<CapaMuro>& capas, const ValoresPorDefecto& d, const float* te, const float* ti,
                     const float* hre, const float* hri);

// Period of one profile sample for a PROFILE-REPORT word, s (0: the time
// step); false for a word that names no frequency.
bool PeriodoInforme(const std::string& palabra, double& periodo);

// The layers of a LAYERS construction read through its `LAYERS =` keyword,
// fatal with `mal` when the keyword or the
// materials are missing, when there are more than maximoCapas of them, or
// when a layer cannot conduct (capas::ValidarCapas). vapor is the default
// vapour diffusivity factor; conPolutantes reads the layers' pollutant
// properties as well.
std::vector<CapaMuro> CapasConstruccion(LeerBDL& bdl, const LeerBDL& construccion, const std::string& nombre,
                                        const std::string& mal, float vapor, size_t maximoCapas,
                                        bool conPolutantes);

// ---- Conduction model of the layers -----------------------------------------

// Modal finite-difference model of the layers (in the form that
// capas::PrepararModelo gives them), started at tInicial and stepping by paso
// seconds. A model of kNodosEnModos nodes or more advances in its modes from
// the start, its fit's pulses included: on its nodes each step would cost
// the square of its node count. At the hour only walls of two layers of some
// 8 m of brick have that many; the example's wall, below a step of 2 s.
// Such a model is decomposed at its ends only (FiniteDifferences::Forma::
// EnModos), unless conNodos asks for its node profile (the profile report).
constexpr int32_t kNodosEnModos = 300;
std::unique_ptr<FiniteDifferences> ModeloCapas(const std::vector<CapaMuro>& capas, float tInicial, float paso,
                                               const std::string& nombre, bool conNodos = false);

// Face fluxes over m steps for a unit surface-temperature pulse on face 1
// (s11 at face 1, s12 at face 2), then, continuing from the state the first
// left, on face 2 (s21, s22).
struct RespuestasPulso {
    std::vector<float> s11, s12, s21, s22;
};
RespuestasPulso RespuestasUnitarias(FiniteDifferences& modelo, int32_t m);

// Common ratios exp(λ paso) of the slow modes, from the slowest up to
// `relacion` (EIGENRATIO) times its eigenvalue.
std::vector<float> RazonesModales(FiniteDifferences& modelo, float relacion, float paso);

// Conduction transfer functions fitted with the common ratios to the pulse
// responses: X and Q to s11, Z to s22 and Y to the cross series `cruzada`,
// each holding the steady conductance u. The series need room for m terms;
// returns the term count n.
int32_t AjustarSeries(const ValoresPorDefecto& d, int32_t m, const RespuestasPulso& r,
                      const std::vector<float>& cruzada, const std::vector<float>& razones, float u,
                      const std::string& nombre, std::vector<float>& X, std::vector<float>& Y, std::vector<float>& Z,
                      std::vector<float>& Q);

// Holds the steady state of a fitted series exactly in single precision: a
// series of large alternating terms over a denominator whose sum is small
// (slow modes) can lose its sum rule in the rounding. The residual goes into
// the last non-zero term, far smaller than the first ones and able to hold
// it. Stored form: s[0] - sum s[k] for a face's own series (alternante), sum
// s[k] for the cross series.
void SostenerPermanente(float* s, int32_t n, double objetivo, bool alternante);

// The whole fit of a layered element whose cross series is face 2's pulse
// response: the pulse responses of the model over NFRMUROS steps, the common
// ratios of its slow modes (up to EIGENRATIO times the slowest), the fitted
// series, and their steady state held so that a unit temperature difference
// carries u through both faces whatever the rounding of the fits. Returns
// the term count n; the series keep room for NFRMUROS terms.
int32_t AjustarSeriesPermanentes(const ValoresPorDefecto& d, FiniteDifferences& modelo, float paso, float u,
                                 const std::string& nombre, std::vector<float>& X, std::vector<float>& Y,
                                 std::vector<float>& Z, std::vector<float>& Q);

// The direct method's history operations read Y as face 2's own series and Z
// as the cross series (directo swaps them); then the series, which needed
// room for a whole response, keep their n terms.
void ConservarTerminos(int32_t n, bool directo, std::vector<float>& X, std::vector<float>& Y, std::vector<float>& Z,
                       std::vector<float>& Q);

// The modal model's coefficients and history terms of the step to come in
// the order a method reads them, as the direct form's series swap Y and Z
// (ConservarTerminos):
// - Zona (slot 50, the surface methods and the transfer-function runs): face
//   1's own, the cross term, face 2's own, face 1's history, face 2's;
// - Directa (slot 41, the direct zone's roles, the zone on face 2): face 2's
//   own, face 1's own, the cross term, face 2's history, face 1's.
enum class FormaTerminos { Zona, Directa };
void TerminosModelo(const FiniteDifferences& modelo, FormaTerminos forma, float* t1, float* t2, float* t3, float* t4,
                    float* t5);

// ---- Fits kept for the run ------------------------------------------------------

// A dwelling repeats few constructions over many elements, and the model and
// fit of a construction depend only on its layers, the time step, the
// defaults of the fit and the calculation method. The first element of a
// construction fits it; the others take a copy of its model, in the state
// the pulses left, and of its series, which is the very same result.
struct AjusteGuardado {
    std::unique_ptr<FiniteDifferences> modelo;
    bool modal = false;  // the modal model conducts in place of the series
    int32_t nTerminos = 0;
    std::vector<float> X, Y, Z, Q;
};
// The key of a fit: the kind of element (each kind shapes its series on its
// own), the layers as the model takes them, the step (s), the steady
// conductance u and the defaults and method the fit reads; exact bit
// patterns, so only identical inputs share a fit.
std::vector<uint64_t> ClaveAjuste(int32_t tipo, const std::vector<CapaMuro>& capas, float paso, float u,
                                  const ValoresPorDefecto& d, bool directo);
// The fit kept under clave, or nullptr.
const AjusteGuardado* BuscarAjuste(const std::vector<uint64_t>& clave);
// When a fit of that key is stored, gives the element its own copy of the
// model (named after the element) and the series, and returns true.
bool CopiarAjuste(const std::vector<uint64_t>& clave, const std::string& nombre,
                  std::unique_ptr<FiniteDifferences>& modelo, int32_t& n, std::vector<float>& X,
                  std::vector<float>& Y, std::vector<float>& Z, std::vector<float>& Q, bool* modal = nullptr);
void GuardarAjuste(const std::vector<uint64_t>& clave, const FiniteDifferences& modelo, int32_t n,
                   const std::vector<float>& X, const std::vector<float>& Y, const std::vector<float>& Z,
                   const std::vector<float>& Q, bool modal = false);

// The check of an element's modal model, built at the step it runs at
// (paso), before anything is fitted to it: below the hour the modal model
// conducts in every method, and at the hour the series are a fit of it, so
// whichever conducts, at whatever step, it must hold the exact response of
// the layers. Fatal, naming the element, the construction and the layer at
// fault, when it strays.
void ComprobarModelo(const std::vector<CapaMuro>& capas, float u, float paso, const FiniteDifferences& modelo,
                     const std::string& nombre, const std::string& construccion);

// Whether the element's modal model must conduct in place of its fitted
// transfer functions (n terms, before the direct method's swap, fitted at
// the hour): true when the series stray from the model's periodic
// response (conduccion::DesviacionCtf) beyond the fit's tolerance. Series
// fitted at another step than the hour are not weighed (false).
bool ModeloEnLugarDeSeries(float u, float paso, int32_t n, const std::vector<float>& X, const std::vector<float>& Y,
                           const std::vector<float>& Z, const std::vector<float>& Q, const FiniteDifferences& modelo);

// ---- Pulse responses of modal walls ----------------------------------------------

// The hourly response of an element's modal model, from rest, to a pulse of
// pulso1 and pulso2 W/m² incident at hour 1 on faces 1 and 2 absorbed by a1
// and a2, under the films hc1, hr1 (face 1) and hc2, hr2 (face 2) of n
// hours: the fluxes q1, q2 and surface temperatures t1, t2 of n hours, as
// FuncTran computes them with the model (PonerModelo, Calcular(0)).
// claveModelo is the model's fit key (ClaveAjuste): models of one key step
// alike. While a PulsosModales scope stands, each response is kept: asked
// again with the same key, pulses and absorptances and the same films over
// the hours both cover (the zones of a building ask it of each of their
// walls of one construction, and over a year, then two, four, ... for a
// slow one), it is answered from what is kept and, where longer, continued
// from the model's state at the end of the hours kept: the very same
// figures, each hour stepped once.
void RespuestaPulsoModal(const FiniteDifferences& modelo, const std::vector<uint64_t>& claveModelo, int32_t n,
                         float pulso1, float pulso2, float a1, float a2, const float* hc1, const float* hr1,
                         const float* hc2, const float* hr2, int32_t maxDen, int32_t maxNum,
                         const std::string& nombre, float* q1, float* q2, float* t1, float* t2);

// The fluxes of faces 1 and 2 over n hours that `calcular` gives (a modal
// model's response to whole-run excitations), kept while a PulsosModales
// scope stands under the key and the inputs (n values each, compared to the
// last bit; a null input is one of its own): asked again with the same key
// and inputs (the steady response every wall of a construction gives under
// the same films), it is answered from what is kept.
void RespuestaModalGuardada(const std::vector<uint64_t>& clave, const std::vector<const float*>& entradas, int32_t n,
                            const std::function<void(float* q1, float* q2)>& calcular, float* q1, float* q2);

// The scope of the responses kept by RespuestaPulsoModal and
// RespuestaModalGuardada, at most
// limiteBytes of them (past that, later ones are computed and not kept).
// On the thread that prepares the zones; a scope within another stands for
// it until it ends.
class PulsosModales {
public:
    explicit PulsosModales(size_t limiteBytes = size_t{64} << 20);
    ~PulsosModales();
    PulsosModales(const PulsosModales&) = delete;
    PulsosModales& operator=(const PulsosModales&) = delete;
    // Hours stepped by the models, and hours answered from what was kept.
    int64_t HorasCalculadas() const;
    int64_t HorasGuardadas() const;

    struct Almacen;

private:
    std::unique_ptr<Almacen> almacen_;
    Almacen* anterior_ = nullptr;
};

// ---- Profile report ------------------------------------------------------------

// Path of the profile report of the element with running number `numero`
// (mthsMnnn.txt in the scratch folder).
std::string RutaPerfil(int32_t numero);

// The profile report of a finite-difference element: its own copy of the
// thermal model, stepped with the surface temperatures of the direct method,
// whose node temperatures are sampled at the PROFILE-REPORT frequency and
// written at the end of the run.
class PerfilTermico {
public:
    PerfilTermico();
    ~PerfilTermico();
    PerfilTermico(const PerfilTermico&) = delete;
    PerfilTermico& operator=(const PerfilTermico&) = delete;

    // The PROFILE-REPORT word ("NONE": no report).
    const std::string& Palabra() const { return palabra_; }
    void PonerPalabra(const std::string& palabra) { palabra_ = palabra; }
    int32_t NumeroMuestras() const { return numeroMuestras_; }
    float Intervalo() const { return intervalo_; }  // s; -1: no report

    // Samples over the run for the word; false when it names no frequency.
    // Without a sample or without the element's conduction model (conModelo)
    // nothing is kept. The model of the layers starts at the initial
    // temperature of the finite-difference models and steps by paso (s);
    // elementos names the elements in the fatal messages.
    bool Preparar(const std::vector<CapaMuro>& capas, bool conModelo, float paso, const std::string& nombre,
                  const std::string& elementos);
    // The direct method's instant (h) falls on a sample.
    bool EsInstante(double instante) const;
    // Steps the model with the surface temperatures of faces 1 and 2 and
    // stores its nodes when the instant falls on a sample.
    void Avanzar(float t1, float t2, double instante);
    // Writes the report of the element (nothing without one).
    void Escribir(int32_t numero, const std::string& nombre) const;

private:
    std::string palabra_ = "NONE";
    int32_t numeroMuestras_ = 0;
    float intervalo_ = -1.0f;
    int32_t numeroNodos_ = 0;
    std::vector<float> posicionesNodos_;
    std::vector<float> muestras_;  // samples × nodes
    std::unique_ptr<FiniteDifferences> modelo_;
};

// ---- History -----------------------------------------------------------------

// The CTF history of a layered element, newest first: surface temperatures
// T1, T2 and fluxes q1, q2 of faces 1 and 2. Kept in double precision: the
// recursion of a construction as slow as a soil layer (sum of Q near 1e-5)
// would amplify the rounding of single-precision fluxes into watts.
struct HistoriaCaras {
    std::vector<double> T1, T2, q1, q2;
    // n places (at least one), temperatures at t0 and fluxes at q0.
    void Iniciar(int32_t n, float t0, float q0);
    void Liberar();
    // Starts at zero when it holds fewer than n places (at least one).
    void Asegurar(int32_t n);
};

// Moves a history down one place and puts `nuevo` first (newest first).
template <class V, class T>
void Desplazar(V& v, T nuevo) {
    for (size_t k = v.size(); k-- > 1;) v[k] = v[k - 1];
    if (!v.empty()) v[0] = nuevo;
}

}  // namespace servicios_muro
