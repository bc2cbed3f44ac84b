// The check that a layered element's conduction model reproduces its
// layers: the exact periodic response of the layers (the matrix method of
// ISO 13786, surface to surface) against that of the fitted transfer
// functions and of the modal finite-difference model, at a day's and a
// year's period and in the steady state.
//
// Responses are complex flux amplitudes (W/m²K) leaving the wall for a unit
// surface-temperature amplitude, in the convention of the transfer
// functions: x face 1 for face 1, y face 2 for face 1 (and face 1 for face
// 2), z face 2 for face 2. In the steady state x = z = -U and y = U.
#pragma once

#include <complex>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CapasMuro.h"

class FiniteDifferences;

namespace conduccion {

struct Respuesta {
    std::complex<double> x, y, z;
};

// Periods checked, s.
constexpr double kPeriodoDia = 86400.0;
constexpr double kPeriodoAnio = 8760.0 * 3600.0;

// How far a model may stray, relative to max(|reference|, U) of each
// response. The transfer functions are a fit of the modal model, the same
// hourly system: they must give its response within 1 % at every period
// checked. The modal model against the exact layers: within 1 % in the
// steady state and at a year's period; at a day's period the hourly step
// and the node grid of the Fourier-number rule alone already cost ordinary
// walls about 4 % of the admittance and up to 10 % beside a thick
// insulation, in every method alike, so 15 % there.
// A response smaller than 0.001 W/m²K (a wall that hardly conducts) is
// measured against that: its errors carry no heat worth the name.
constexpr double kEscalaMinima = 0.001;
constexpr double kToleranciaAjuste = 0.01;
constexpr double kToleranciaModelo = 0.01;
constexpr double kToleranciaModeloDia = 0.15;

// Exact response of the layers as the model takes them (capas::PrepararModelo
// applied) at the period (s; 0: steady).
Respuesta RespuestaCapas(const std::vector<CapaMuro>& capas, double periodo);
// Response of transfer functions of n terms (X and Z in their stored form
// with the alternating sign, Q[0] = 1) fitted at the step paso (s).
Respuesta RespuestaCtf(int32_t n, const float* X, const float* Y, const float* Z, const float* Q, double paso,
                       double periodo);
// Response of the modal model as it runs.
Respuesta RespuestaModelo(const FiniteDifferences& modelo, double periodo);

// max over x, y, z of |modelo - referencia| / max(|referencia|, u,
// kEscalaMinima).
double Desviacion(const Respuesta& modelo, const Respuesta& referencia, double u);

// Worst deviation of the transfer functions from the modal model they were
// fitted to, over the steady state, a day and a year; infinity when their
// denominator does not decay.
double DesviacionCtf(const FiniteDifferences& modelo, float u, int32_t n, const float* X, const float* Y,
                     const float* Z, const float* Q, double paso);
// Deviations of the modal model from the exact layers: the worst of the
// steady state and a year (returned) and that of a day (dia).
double DesviacionModelo(const std::vector<CapaMuro>& capas, float u, const FiniteDifferences& modelo, double& dia);

// Whether layers changed from the element's pass the check its run applies:
// by the model as the run builds it (comoElCalculo), or by the cheaper one
// of its modes alone, whose response is the same to rounding (to search).
using PasaComprobacion = std::function<bool(const std::vector<CapaMuro>&, bool comoElCalculo)>;

// Fatal: the modal model of the layers strays beyond its tolerance
// (desviacion, at the period periodo). Names the element, its construction
// and the layer at fault, the one of the longest time constant (ρ c d² / k),
// with its place in its LAYERS object and where its thickness is written,
// and the largest thickness at which the wall passes (pasa), the printed
// value tried as the run builds the model: that layer's alone, or where it
// will not do, one bound on every material layer; for the soil layer of a
// ground-contact element, GROUND-L of the defaults file. Where no thickness
// passes, says so.
void RechazarSinModelo(const std::vector<CapaMuro>& capas, const std::string& elemento,
                       const std::string& construccion, double desviacion, double periodo,
                       const PasaComprobacion& pasa);

}  // namespace conduccion
