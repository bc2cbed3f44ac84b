// Conduction transfer functions and z-transfer functions.
//
// FuncTran does three jobs, one per object (the caller creates it for one
// task and deletes it):
//  1. the hourly two-face conduction of a one-dimensional element from its
//     conduction transfer-function (CTF) series, its surface films, the
//     absorbed solar flux and the temperatures on both sides;
//  2. the fitting of a z-transfer function b/a (numerator b, denominator a,
//     a[0] = 1) to a response series, so that the fitted function keeps the
//     series' steady-state sum (the "sum rule");
//  3. the convolution of an hourly input with a z-transfer function, over a
//     whole series started periodically or one step at a time.
//
// CTF series: X (face 1 on itself), Y (across), Z (face 2 on itself) and Q
// (past fluxes, Q[0] plays no part). The flux of face j is the heat flowing
// from the surface of face j into the environment of side j:
//   q1(i) = X0*T1(i) + Y0*T2(i) + H1,   q2(i) = Y0*T1(i) + Z0*T2(i) + H2,
//   H1 = -sum X[k]*T1(i-k) + sum Y[k]*T2(i-k) - sum Q[k]*q1(i-k)   (k >= 1)
//   H2 =  sum Y[k]*T1(i-k) - sum Z[k]*T2(i-k) - sum Q[k]*q2(i-k).
// So X and Z are stored with every term after the first of opposite sign to
// their numerator polynomial, as AjustarConRazones leaves them with the
// alternating-sign flag. A wall given by its transmittance U alone has
// n = 1, X = [-U], Y = [U], Z = [-U], Q = [1].
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FiniteDifferences;

// Whether the filter of denominator a (a[0] not zero) decays: every root of
// a[0] + a[1] z^-1 + ... lies inside the unit circle.
bool DenominadorEstable(std::vector<double> a);

// Whether a denominator (1 - r_1 z^-1)(1 - r_2 z^-1)... of the given modes,
// its terms rounded to single precision, keeps a positive sum that the
// rounding moves by at most 1 %: the steady value of a filter on it, b(1) /
// a(1), then rests on the fit and not on rounding. No modes: a = [1].
bool SumaDenominadorResuelta(const std::vector<double>& razones);

// The slow tail of a weighting set: what its few terms do not carry of the
// response it stands for after its first `retardo` hours, the impulse
// response e(k) = Σ_j c_j r_j^(k - retardo) for k >= retardo, added to what
// the set gives. Empty: none.
struct ColaLenta {
    int32_t retardo = 0;
    std::vector<double> polos;  // r_j, 0 < r_j < 1
    std::vector<double> pesos;  // c_j
    // e(k) for 0 < k < retardo where the set's own terms miss by that much
    // within their span; empty where they do not.
    std::vector<double> terminos;
    bool Vacia() const { return pesos.empty() && terminos.empty(); }
    void Escalar(double f) {
        for (double& v : pesos) v *= f;
        for (double& v : terminos) v *= f;
    }
    // Adds the tail's response to x (N hours) onto y. Before hour 0 the
    // input stands at its mean over hours desdeMedia to N - 1: the slow
    // modes start from the run's mean conditions (a periodic response gives
    // it the run's own hours ahead of the run, and the run's mean).
    void Sumar(int32_t N, const float* x, float* y, int32_t desdeMedia = 0) const;
};

class FuncTran {
public:
    // numHoras: length of every hourly array. The ratio and denominator
    // capacity is MAX-DEN of the run's defaults file, the numerator capacity
    // MAX-NUM.
    explicit FuncTran(int32_t numHoras);
    // The same with the capacities given (maxDen, maxNum). The name, when
    // given, goes into the fatal messages of the hourly calculation.
    FuncTran(int32_t numHoras, int32_t maxDen, int32_t maxNum, const std::string& nombre = "");
    ~FuncTran();
    FuncTran(const FuncTran&) = delete;
    FuncTran& operator=(const FuncTran&) = delete;

    // --- Hourly conduction, in calling order --------------------------------
    // Copies n terms of each series; the four histories (surface temperatures
    // and fluxes before hour 0) start at zero: the element starts from rest.
    void PonerCoeficientes(int32_t n, const float* X, const float* Y, const float* Z, const float* Q);
    // Instead of transfer functions, a copy of the element's modal model
    // (stepping by the hour) conducts, from rest at 0 °C: for a wall whose
    // transfer functions do not reproduce it. The periodic start sets the
    // nodes at the steady state of the run's mean conditions
    // (CarasEstacionarias of each face's mean film and sol-air temperature)
    // before the run's own hours are stepped once ahead of its hour 0.
    void PonerModelo(const FiniteDifferences& modelo);
    // The same model in the state it holds (not at rest): a non-periodic
    // run that takes up where an earlier one of the model left off.
    void ContinuarModelo(const FiniteDifferences& modelo);
    // The modal model that conducts, in the state the last run left it
    // (nullptr for transfer functions).
    const FiniteDifferences* Modelo() const { return modelo_.get(); }
    void PonerAbsortanciasConstantes(float a1, float a2);
    void PonerAbsortancias(const float* a1, const float* a2);  // numHoras values each
    // Convective and radiative films of both faces, numHoras values each
    // (W/m²K). Must come before PonerExcitaciones.
    void PonerPeliculas(const float* hc1, const float* hr1, const float* hc2, const float* hr2);
    // Solar excitations (two per face, W/m²), air and radiant temperatures
    // (°C) of both faces for the first n hours (n <= numHoras). The
    // environment and sol-air temperatures are computed here; the arrays are
    // not kept. The calculation then runs over these n hours.
    void PonerExcitaciones(int32_t n, const float* S1a, const float* S1b, const float* Ta1, const float* Tr1,
                           const float* S2a, const float* S2b, const float* Ta2, const float* Tr2);
    // periodica = 1 starts periodically: the run's own hours are computed
    // once before its hour 0 (ArranqueAnual.h), from rest or, for a modal
    // model, from the steady state of the run's mean conditions.
    void Calcular(uint8_t periodica);
    // Calcular(0) with each hour's surface temperatures and fluxes kept in
    // double where the series feed them back, the results rounded once at
    // the end. A unit pulse through series whose denominator sums to a small
    // part of its terms (a soil layer's, some 3e-5) gives back the single
    // precision rounding of every hour multiplied by the inverse of that
    // sum: the response's whole sum, which must equal the steady value the
    // series keep, would stray by parts in 10^4 to 10^3. A modal model keeps
    // its state in double already and runs as with Calcular(0).
    void CalcularDesdeReposoEnDoble();
    void ResultadoCara1(float* salida) const;  // hourly flux of face 1
    void ResultadoCara2(float* salida) const;  // hourly flux of face 2
    void Resultado3(float* salida) const;      // hourly surface temperature of face 1
    void Resultado4(float* salida) const;      // hourly surface temperature of face 2

    // The steady surface temperatures t1, t2 of a wall of conductance u
    // (W/m²K, surface to surface) between two environments at e1 and e2
    // (°C) through films h1 and h2 (W/m²K). A face without film is
    // adiabatic: the wall then stands at the other environment.
    static void CarasEstacionarias(double h1, double e1, double u, double h2, double e2, float& t1, float& t2);

    // --- Fitting -------------------------------------------------------------
    // Common ratios found in the series itself. nDen: denominator length
    // (0: ratios found + 1); nMin: least numerator length the trimming keeps;
    // nNum: numerator length (0: len); S0 > 0 replaces the series' own sum as
    // the steady value.
    void AjustarFuncion(int32_t nDen, int32_t nMin, int32_t nNum, int32_t len, const float* s, float S0);
    // The nr common ratios given by the caller (0 < r <= 1). With the
    // alternating flag the numerator is fitted with its sign turned so that
    // it sums to S0 and is handed back in the stored form of X and Z.
    void AjustarConRazones(int32_t nMin, int32_t len, const float* s, int32_t nr, const float* r, float S0,
                           uint8_t alternante);
    // Only the numerator, for the given denominator of nDen terms.
    void AjustarNumerador(int32_t nMin, int32_t nNum, int32_t nDen, const float* a, int32_t len, const float* s,
                          float S0);
    // A zone's response: its first len terms are exact and its steady value
    // S also counts what follows them. The numerator (nNum terms) gives the
    // first terms as they are; a denominator of at most two geometric modes
    // carries the rest: the decay of the series after the numerator's
    // terms, and a slower mode when S holds more than that decay would
    // still give after the series' end. The last numerator terms then match
    // the series' own sum and S. Unlike the common-ratio fit, nothing of the
    // first day is scaled to meet the steady value.
    void AjustarRespuesta(int32_t nNum, int32_t len, const float* s, double S);
    // The same for the given denominator of nDen terms. With `invertible`
    // the numerator must also be inverted step by step (an air transfer
    // function solved for the air temperature): a tail correction that
    // would make its inverse grow is not made.
    void AjustarNumeradorRespuesta(int32_t nNum, int32_t nDen, const float* a, int32_t len, const float* s, double S,
                                   bool invertible = false);

    void Denominador(int32_t* cuenta, float* salida) const;
    void Numerador(int32_t* cuenta, float* salida) const;

    // --- Convolution (no object state) --------------------------------------
    // y = (b/a) x over N hours; at most 24 terms of b and of a are used. With
    // periodica the filter first runs from rest over the run's own hours
    // (ArranqueAnual.h; none for N < 24), otherwise from rest at hour 0.
    // A slow tail, if given, is added to y, over those hours too.
    static void RespuestaPeriodica(int32_t nb, const float* b, int32_t na, const float* a, int32_t N,
                                   const float* x, float* y, uint8_t periodica, const ColaLenta* cola = nullptr);
    // The same, with b[i] the numerator series of run hour i (over the hours
    // before hour 0 those of the hours they repeat).
    static void RespuestaPeriodicaHoraria(int32_t nb, const float* const* b, int32_t na, const float* a, int32_t N,
                                          const float* x, float* y, uint8_t periodica);
    // y[t] alone, from every term, with nothing before step 0; nothing when
    // t is outside 0 .. N-1.
    static void FiltroRecursivo(int32_t nb, const float* b, int32_t na, const float* a, int32_t t, int32_t N,
                                const float* x, float* y);
    static void FiltroRecursivoHorario(int32_t nb, const float* const* b, int32_t na, const float* a, int32_t t,
                                       int32_t N, const float* x, float* y);

    // State read by the tests and by callers that need it.
    int32_t NumeroRazones() const { return numRazones_; }
    const float* Razones() const { return razones_.data(); }
    float ValorPermanente() const { return valorPermanente_; }
    uint8_t Alternante() const { return alternante_; }

private:
    void ReservarHorarias();
    void CalcularFlujos(bool periodica);
    void CalcularFlujosModelo(bool periodica);
    void LlenarHistorias();
    void ReservarAjuste(int32_t longitud, bool conCopia);
    void BuscarRazones();
    void DenominadorDeRazones(int32_t longitud);
    void PonerDenominador(int32_t nDen, const float* a);
    void NumeradorPorConvolucion(int32_t longitud, const float* s);
    void NumeradorNulo(int32_t nMin);
    // a = [1]: no denominator.
    void DenominadorUnidad();
    // Steps of the sum rules on the numerator b: the terms desde..ultimo
    // scaled so that their sum takes up the residual d (the fall-back b[0] = 1
    // when they are all zero; true when they were scaled), and the tail rule
    // that drops a last term larger than the one before it and of the same
    // sign (true when it dropped one).
    bool EscalarCola(int32_t desde, int32_t ultimo, double d);
    bool QuitarColaCreciente(int32_t m, int32_t& ultimo);
    void AjustarSumaNumerador(int32_t nMin);
    void AjustarSumaNumeradorConRazones(int32_t nMin, bool alternante);
    void AjustarSumaPrecisionSimple(int32_t na, int32_t ultimo);
    void NumeradorRespuesta(int32_t nNum, int32_t len, const float* s, double S, bool invertible);
    std::string Contexto() const;

    std::string nombre_;

    // The modal model that conducts in place of the series, or none.
    std::unique_ptr<FiniteDifferences> modelo_;

    // CTF series.
    int32_t n_ = 0;
    std::vector<float> X_, Y_, Z_, Q_;

    // Hourly absorptances of face 1 and face 2.
    std::vector<float> abs1_, abs2_;

    // Fit state.
    uint8_t alternante_ = 0;
    int32_t longitudSerie_ = 0;
    float valorPermanente_ = 0.0f;
    int32_t numRazones_ = 0, capRazones_ = 0;
    std::vector<float> razones_;
    std::vector<float> copia_;
    int32_t numDen_ = 0, capDen_ = 0;
    std::vector<double> den_;
    int32_t numNum_ = 0, capNum_ = 0;
    std::vector<double> num_;

    // Inverse of the 2x2 surface-balance matrix and right-hand sides of the
    // current hour.
    float inversa_[4] = {0, 0, 0, 0};
    float independientes_[2] = {0, 0};

    // Surface temperatures and fluxes before hour 0; entry k is the value k
    // hours before hour 0 (entry 0 unused).
    std::vector<float> histT1_, histT2_, histQ1_, histQ2_;

    // Hourly arrays (numHoras_ values); the calculation runs over horas_.
    int32_t numHoras_ = 0;
    int32_t horas_ = 0;
    int32_t inicioMedias_ = 0;  // first hour of the run's own in the arrays (the rest went before it)
    std::vector<float> hc1_, hc2_, hr1_, hr2_;
    std::vector<float> ambiente1_, ambiente2_;
    std::vector<float> solAire1_, solAire2_;
    std::vector<float> q1_, q2_, T1_, T2_;

    bool horarias_ = false;
    bool excitaciones_ = false;
    bool peliculas_ = false;
};

// While one of these stands, each distinct response of the plain weighting
// (FuncTran::RespuestaPeriodica: numerator, denominator, tail, warm-up and
// input the same to the last bit) is computed once and handed again to every
// later call that asks for it: the zones of a building repeated floor after
// floor weigh the same gains with the same sets. A response is kept once it
// has been asked for twice; the keys met once and the responses kept take
// at most `limiteBytes`, past that the later ones are computed and neither
// remembered nor kept. On the thread that weighs; a scope within another
// stands for it until it ends.
class RespuestasCompartidas {
public:
    explicit RespuestasCompartidas(size_t limiteBytes = size_t{64} << 20);
    ~RespuestasCompartidas();
    RespuestasCompartidas(const RespuestasCompartidas&) = delete;
    RespuestasCompartidas& operator=(const RespuestasCompartidas&) = delete;

    size_t Guardadas() const;   // distinct responses kept
    size_t Repetidas() const;   // calls answered from them
    size_t Bytes() const;       // what they and the keys met once take

    struct Almacen;

private:
    std::unique_ptr<Almacen> almacen_;
    Almacen* anterior_ = nullptr;
};
