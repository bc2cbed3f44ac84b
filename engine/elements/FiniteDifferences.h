// Modal finite-difference conduction through a layered wall.
//
// The layers are divided into nodes (more nodes where a layer is slow for
// the time step, by its Fourier number), the node temperatures obey the
// linear system dT/dt = A T + b0 T1 e0 + b1 T2 e(N-1) driven by the two
// surface temperatures T1 and T2 (the surfaces are the boundaries: no film
// resistance), and the system is advanced by exact step matrices built from
// its eigen-decomposition, with the surface temperatures varying linearly
// over each step.
//
// Flux convention (that of FuncTran): a1*T1 + c*T2 + d1 and c*T1 + a2*T2 + d2
// are the heat fluxes leaving the wall through face 1 and face 2 (W/m²,
// positive out of the wall) at the end of the next step, T1 and T2 being the
// surface temperatures of that step.
//
// The eigenvalues give the walls their common ratios exp(lambda * step), and
// the responses to unit pulses give the series that FuncTran fits.
#pragma once

#include <complex>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class FiniteDifferences {
public:
    // kind and mode are the model words ("THERMAL", "constant"); every
    // combination behaves as the constant-property thermal model. Layer data
    // per layer, outside first: conductivity k (W/mK), density (kg/m³),
    // specific heat cp (J/kgK), thickness (m). Every node and both surface
    // temperatures start at T0. paso is the time step in seconds (the run's
    // TIME-STEP). nombre names the element in the fatal messages. A model
    // soloRespuesta has its modes only: it answers PeriodicResponse, and is
    // never stepped (a wall's refusal tries layers changed with it). It
    // keeps of each mode its two end components, from a QL iteration that
    // carries two rows of the symmetric form's orthonormal eigenvectors, so
    // that a model of hundreds of nodes costs milliseconds: its response is
    // the stepped model's to the rounding of single precision.
    FiniteDifferences(const std::string& kind, const std::string& mode, int32_t layers, const float* k,
                      const float* density, const float* cp, const float* thickness, float T0, float paso,
                      const std::string& nombre = "", bool soloRespuesta = false);
    // How a model is built. Nodos: its step matrices over the nodes (N x N
    // each), and its modes whole, so that it can step on its nodes and give
    // its node profile. SoloRespuesta: as above, its modes' end components
    // only, never stepped. EnModos: the same decomposition of its ends, and
    // it advances in its modes from the start (AvanzarEnModos): for a model
    // of hundreds of nodes, whose whole decomposition and step matrices
    // would cost seconds (N³) for steps that read only their end rows. Its
    // profile is written only as a steady one (T0, Reset, SteadyState),
    // taken into the modes exactly; it has no node profile to give.
    enum class Forma { Nodos, SoloRespuesta, EnModos };
    FiniteDifferences(const std::string& kind, const std::string& mode, int32_t layers, const float* k,
                      const float* density, const float* cp, const float* thickness, float T0, float paso,
                      const std::string& nombre, Forma forma);
    ~FiniteDifferences();
    // A copy of another model in its present state, naming another element
    // in the fatal messages.
    FiniteDifferences(const FiniteDifferences& otro, const std::string& nombre);
    FiniteDifferences& operator=(const FiniteDifferences&) = delete;

    // Advances the nodes by one step to the surface temperatures T1, T2 (from
    // those of the step before) and prepares the flux coefficients of the
    // next step.
    void Step(float T1, float T2);
    // From now on the model advances in its modes: the modal amplitudes of
    // the node temperatures in double precision, each step and its history
    // terms costing N products instead of N² (the same exact step, rounded
    // otherwise). For a wall whose series are set aside, stepped through a
    // year, and for one of hundreds of nodes from the start, its fit's
    // pulses included. A node profile written afterwards (a reset, a start)
    // is taken into the modes by the history terms that follow it.
    void AvanzarEnModos();
    // Every node and both surface temperatures at T0, at rest.
    void Reset(float T0);
    // The nodes at the steady profile between the surface temperatures T1
    // and T2 (linear in the resistance from face 1), as if held there.
    void SteadyState(float T1, float T2);
    // The steady conductance between the two surfaces (W/m²K), that of the
    // profile SteadyState sets.
    double SteadyConductance() const;
    // The step matrices' response to surface temperatures varying as
    // cos(2 pi t / periodo) (s) on one face, the other at zero: the complex
    // flux amplitudes leaving the wall, x (face 1 for face 1), y (face 2
    // for face 1) and z (face 2 for face 2); the same convention as the
    // transfer functions; periodo 0 gives the steady state. From the modes
    // the step matrices are built of.
    void PeriodicResponse(double periodo, std::complex<double>& x, std::complex<double>& y,
                          std::complex<double>& z) const;

    float SelfCoefficient1() const { return a1_; }
    float SelfCoefficient2() const { return a2_; }
    float CrossCoefficient() const { return c_; }
    float HistoryTerm1() const { return d1_; }
    float HistoryTerm2() const { return d2_; }

    int32_t NodeCount() const { return N_; }
    // What its node data, state and matrices take, in bytes: a store that
    // keeps models bounds itself by it.
    size_t Bytes() const;
    void NodeValues(float* salida) const;
    // Depth of each node's centre from face 1 (m).
    void NodePositions(float* salida) const;
    // The N eigenvalues (1/s) in ascending order: the slowest mode last.
    void Eigenvalues(float* salida, int32_t* cuenta) const;
    // The slowest mode's time constant, -1 / its eigenvalue (s); 0 before
    // the modes are found.
    double SlowestTimeConstant() const;
    // For s = 0 .. steps-1: the fluxes with the coefficients of the moment,
    // then one step to (T1[s], T2[s]).
    void UnitResponses(float* q1, float* q2, const float* T1, const float* T2, float steps);

    float TimeStep() const { return paso_; }

    // Fourier number of a layer for one step, and the node count that the
    // model gives a layer of that Fourier number.
    static float Fourier(float k, float density, float cp, float thickness, float paso);
    static int32_t NodesPerLayer(float fourier);
    // The node count of the model those layers give at that step, without
    // building it (its folded face layers aside).
    static int32_t CountNodes(int32_t layers, const float* k, const float* density, const float* cp,
                              const float* thickness, float paso);
    // How many layers at face 1 (the first ones) and at face 2 (the last
    // ones) the model folds into their face: a sheet or foil of metal whose
    // node, as thin as it is conductive, would tie the face to the rest of
    // the wall by a conductance so large against the wall's U that the
    // face's flux, the small difference of two large terms in single
    // precision, is lost. Such a layer is isothermal across its thickness
    // (Fourier number of at least 1 for the step): its heat capacity is
    // stored at the face and its resistance is added in series to the face's
    // conductance, both exactly; at least one layer is left to the nodes.
    static void FoldedLayers(int32_t layers, const float* k, const float* density, const float* cp,
                             const float* thickness, float paso, int32_t& cara1, int32_t& cara2);

private:
    FiniteDifferences(const FiniteDifferences&) = default;
    void ComprobarCapas() const;
    std::vector<double> SteadyResistances() const;
    void ExpandLayers();
    void ModalDecomposition();
    void DescomponerExtremos(const std::vector<double>& e, const std::vector<double>& z);
    void StepMatrices();
    // The four corners of P and R, (0,0), (0,N-1), (N-1,0), (N-1,N-1), as
    // StepMatrices sums them, from the modes' end components.
    void EsquinasPaso();
    void PrepararModos();
    // The amplitudes of the steady profile between surface values T1 and
    // T2: a_m = -(b0 W(0,m) T1 + b1 W(N-1,m) T2) / lambda_m.
    void AmplitudesEstacionarias(float T1, float T2);
    void FluxCoefficients();
    void HistoryTerms();
    // The history terms from the free step of nodes 0 and N-1 (s1, s2).
    void TerminosHistoria(double s1, double s2);
    void AdvanceNodes();
    // One step of the amplitudes, summing on the way the free step of the
    // end nodes that the next history terms read (LibresEnModos' sums).
    void AdvanceModes(double& s1, double& s2);
    void LibresEnModos(double& s1, double& s2);
    // The amplitudes of the profile in T_, when one was written since the
    // last step in the modes.
    void ModosDesdeNodos();
    std::string Mensaje(const std::string& texto) const;

    float& P(int32_t i, int32_t j) { return P_[Indice(i, j)]; }
    float& R(int32_t i, int32_t j) { return R_[Indice(i, j)]; }
    float& E(int32_t i, int32_t j) { return E_[Indice(i, j)]; }
    size_t Indice(int32_t i, int32_t j) const {
        return static_cast<size_t>(i) * static_cast<size_t>(N_) + static_cast<size_t>(j);
    }

    std::string nombre_;

    // Layer data.
    std::vector<float> kCapa_, cpCapa_, densidadCapa_, espesorCapa_;
    // Node data: each node carries its layer's properties; width = layer
    // thickness / the layer's node count.
    std::vector<float> k_, cp_, densidad_, ancho_;
    std::vector<int32_t> nodosCapa_;

    // Surface temperatures of face 1 and face 2 of the previous step, then
    // of the current one.
    float contorno_[4] = {0, 0, 0, 0};
    // The N node temperatures, then N places of scratch. Advancing in the
    // modes, node 0 holds NaN (which no written profile holds) while the
    // amplitudes are the state.
    std::vector<float> T_;
    // Advancing in the modes: each mode's amplitude; its step factor e_m;
    // the weights of the previous and current value of face 1 (b0 W(0,m)
    // alfa_m, b0 W(0,m) beta_m) and face 2 (with b1 W(N-1,m)); and what its
    // free step gives node 0 and node N-1 (V(m,0) e_m, V(m,N-1) e_m).
    bool enModos_ = false;
    std::vector<double> amplitudes_, eModo_, previa1_, actual1_, previa2_, actual2_, libre1_, libre2_;
    // How each surface temperature drives its end node: G0/C0, GN/C(N-1).
    float b_[2] = {0, 0};
    // Step matrices (N x N, row-major): weights of the previous surface
    // values (P), of the current ones (R) and of the node temperatures (E).
    std::vector<float> P_, R_, E_;
    // Face conductances G0 and GN.
    float g_[2] = {0, 0};
    // The layers folded into face 1 and face 2 (FoldedLayers): their count,
    // heat capacity (J/m²K), resistance (m²K/W) and, for face 1, thickness
    // (m, where the nodes begin).
    int32_t plegadas_[2] = {0, 0};
    double capacidadCara_[2] = {0, 0};
    double resistenciaCara_[2] = {0, 0};
    float espesorCara1_ = 0.0f;
    // Modal matrix (one eigenvector of the node system per row) and its
    // inverse; a model decomposed at its ends (extremos_) keeps neither,
    // nor P, R and E.
    std::vector<float> V_, W_;
    // The end components of every mode, in both decompositions: V(m,0),
    // V(m,N-1), W(0,m), W(N-1,m).
    std::vector<float> v0_, vN_, w0_, wN_;
    // The corners of P and R that the flux coefficients and history terms
    // read: (0,0), (0,N-1), (N-1,0), (N-1,N-1).
    float esquinaP_[4] = {0, 0, 0, 0}, esquinaR_[4] = {0, 0, 0, 0};
    bool extremos_ = false;
    std::vector<float> autovalores_;
    float paso_ = 3600.0f;
    float a1_ = 0, c_ = 0, a2_ = 0, d1_ = 0, d2_ = 0;
    int32_t numCapas_ = 0;
    int32_t N_ = 0;
    std::string kind_, mode_;
    bool descompuesto_ = false;
    bool soloRespuesta_ = false;

    // Tridiagonal node system: sub-diagonal, diagonal, super-diagonal.
    std::vector<double> sub_, diag_, super_;
};
