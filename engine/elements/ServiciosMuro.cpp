/*
 * Gathers what wall elements share around their conduction: reading the layers, building and
 * checking the finite-difference model, fitting transfer-function series to it and reporting
 * temperatures inside the wall. Layers are read first, then ModeloCapas refuses those too stiff to
 * solve before it builds the model, and the series are fitted to that model's unit responses. Two
 * stores save repeated work: a map of fits that lasts for the whole program, and a store of modal
 * responses that exists only while a PulsosModales object does.
 */
#include "ServiciosMuro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>

#include "Condensacion.h"
#include "CorrienteAire.h"
#include "Directorios.h"
#include "Escritura.h"
#include "Fichero.h"
#include "FiniteDifferences.h"
#include "ComprobacionConduccion.h"
#include "FuncTran.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"

namespace servicios_muro {

namespace {

// The moist-air stream as the vapour balance's psychrometric calculator.
class PsicrometriaAire : public condensacion::Psicrometria {
public:
    // The state is set anew on each call and read at once, because both methods share the one air
    // stream.
    float PresionVapor(float t, float hr) override {
        aire_.EstadoTHr(t, hr, condensacion::kPresionAtmosferica);
        return aire_.Propiedad("pv");
    }
    float PresionSaturacion(float t) override {
        // Saturation pressure depends on temperature alone, so the 50 % humidity only serves to
        // complete the state.
        aire_.EstadoTHr(t, 50.0f, condensacion::kPresionAtmosferica);
        return aire_.Propiedad("psat");
    }

private:
    CorrienteAire aire_;
};

// The layers' properties as the modal model takes them, one array each.
struct PropiedadesCapas {
    // The four arrays run in parallel: place i of each belongs to layer i. The struct must stay
    // alive while its data pointers are in use.
    std::vector<float> k, rho, cp, e;
    explicit PropiedadesCapas(const std::vector<CapaMuro>& capas) {
        for (const CapaMuro& c : capas) {
            k.push_back(c.conductividad);
            rho.push_back(c.densidad);
            cp.push_back(c.calorEspecifico);
            e.push_back(c.espesor);
        }
    }
};

}  // namespace

// The text in elementos is the subject of the error message, so it should be a plural such as the
// kind of element asking.
const ValoresPorDefecto& Defectos(const std::string& elementos) {
    Global1::Comprobar(gValoresPorDefecto != nullptr, elementos + " necesitan el fichero de valores por defecto");
    return *gValoresPorDefecto;
}

const Global2& Parametros(const std::string& elementos) {
    Global1::Comprobar(gGlobal2 != nullptr, elementos + " necesitan los par\xE1metros del c\xE1lculo");
    return *gGlobal2;
}

// Here the argument is the name of the object being sought, which the message reports as not found
// when there is no reader.
LeerBDL& Lector(const std::string& nombre) {
    Global1::Comprobar(gLeerBDL != nullptr, "No se encuentra: " + nombre);
    return *gLeerBDL;
}

bool Igual(const std::string& a, const char* b) { return Global1::CompararCadenas(a, b) == 0; }

std::string SinComillas(std::string s) {
    Global1::QuitarComillas(s);
    return s;
}

// The comparison uses full precision, while the message shows two decimals: 0.746 against a
// minimum of 0.75 fails although both print as 0.75. Equality passes. gGlobal2 must already be
// set, as it is used directly here.
void RegistrarFactorSuperficial(const std::string& nombre, float u, float fRsiMinimo) {
    const float frsi = condensacion::FactorTemperaturaSuperficial(u);
    const std::string mensaje = nombre + ": fRsi = " + texto::Formatear("%1.2f", frsi) + " fRsi_minimo = " +
                                texto::Formatear("%1.2f", fRsiMinimo);
    gGlobal2->RegistrarIncumplimiento(fRsiMinimo <= frsi, mensaje, 1);
}

// Runs the vapour balance over twelve months, so each of the four arrays must hold twelve values.
// The film resistances are the inverse of convection plus radiation: coefficients that add up to
// 25 give 0.04.
bool CondensaEnCapas(const std::vector<CapaMuro>& capas, const ValoresPorDefecto& d, const float* te, const float* ti,
                     const float* hre, const float* hri) {
    std::vector<condensacion::CapaVapor> capasVapor;
    for (const CapaMuro& c : capas) {
        condensacion::CapaVapor v;
        v.resistencia = capas::Resistencia(c);
        v.sd = c.vapor;
        v.conductividad = c.conductividad;
        capasVapor.push_back(v);
    }
    condensacion::ClimaMensual clima;
    for (size_t m = 0; m < 12; ++m) {
        clima.te[m] = te[m];
        clima.ti[m] = ti[m];
        clima.hre[m] = hre[m];
        clima.hri[m] = hri[m];
    }
    PsicrometriaAire psicro;
    return condensacion::Glaser(capasVapor, 1.0f / (d.HCEXT + d.HREXT), 1.0f / (d.HCINT + d.HRINT), clima, psicro)
        .condensa;
}

// An unknown word returns false and leaves periodo as it was.
bool PeriodoInforme(const std::string& palabra, double& periodo) {
    struct Palabra {
        const char* texto;
        double segundos;
    };
    // STEPLY has no fixed length, so its 0 tells the caller to put in the time step. A month
    // counts as 30 days: 30 · 86400 = 2592000 s.
    static const Palabra palabras[] = {{"STEPLY", 0.0},           {"HOURLY", 3600.0}, {"SIX-HOURLY", 21600.0},
                                       {"TWELVE-HOURLY", 43200.0}, {"DAILY", 86400.0}, {"MONTHLY", 2592000.0}};
    for (const Palabra& p : palabras)
        if (Igual(palabra, p.texto)) {
            periodo = p.segundos;
            return true;
        }
    return false;
}

// Reads the LAYERS object twice: first to check the reference and the number of materials, then
// through LeerCapas for the properties. The text in mal is the error for a construction without
// layers or a layer list without materials.
std::vector<CapaMuro> CapasConstruccion(LeerBDL& bdl, const LeerBDL& construccion, const std::string& nombre,
                                        const std::string& mal, float vapor, size_t maximoCapas,
                                        bool conPolutantes) {
    std::string nombreCapas;
    Global1::Comprobar(construccion.LeerCadena("LAYERS =", nombreCapas) == 0, mal);
    {
        // This reader lives only inside the block and is gone before LeerCapas goes to the same
        // object.
        LeerBDL capas(bdl, "LAYERS", nombreCapas);
        construccion.ComprobarReferencia(capas, "LAYERS", nombreCapas);
        std::vector<std::string> materiales;
        Global1::Comprobar(capas.LeerListaCadenas("MATERIAL", materiales) > 0, mal);
        // The limit is checked on the names alone, before any material is read; exactly
        // maximoCapas layers are accepted.
        Global1::Comprobar(materiales.size() <= maximoCapas,
                           "Demasiadas capas (m\xE1ximo " + std::to_string(maximoCapas) + ") en LAYERS: " + nombreCapas);
    }
    std::vector<CapaMuro> leidas = capas::LeerCapas(bdl, nombreCapas, nombre, vapor, conPolutantes, &construccion);
    capas::ValidarCapas(leidas, nombreCapas);
    return leidas;
}

// The modal conduction model solves the node system's eigenvalues in double
// precision: each comes with an absolute error of about DBL_EPSILON times
// the fastest one, so the slow modes, which carry the wall's response over
// hours, are lost once the fastest node decays more than 1/DBL_EPSILON times
// faster than the slowest mode (the balance of the surfaces then turns
// singular, or the air temperature becomes no number). Both rates are
// bounded from the layers: the fastest by the largest row sum of the node
// system, 2 (G_i + G_i+1) / C_i, the slowest from below by 1 / (R C) of the
// whole wall (a node held 1 K away loses at least 1/R through the path to a
// face and stores at most C). A layer of no appreciable heat capacity for
// its conductance (a film of a nanometre, a density of 1e-9) is refused with
// the wall, the layer and its values: it is a resistance, and is written as
// one.
namespace {

// How many times faster than the whole wall its fastest node responds
// (rapida · R · C), and the layer of that node; 0 for a wall the bound does
// not apply to (a layer without conductance, thickness or capacity).
double Rigidez(const std::vector<CapaMuro>& capas, float paso, size_t& peor) {
    peor = 0;
    double resistencia = 0.0, capacidad = 0.0;
    std::vector<double> k, c, w;
    std::vector<size_t> capa;
    // The layers the model folds into a face have no nodes.
    const PropiedadesCapas p(capas);
    int32_t cara1 = 0, cara2 = 0;
    // Gives how many layers are folded at each end of the wall, cara1 from the front and cara2
    // from the back.
    FiniteDifferences::FoldedLayers(static_cast<int32_t>(capas.size()), p.k.data(), p.rho.data(), p.cp.data(),
                                    p.e.data(), paso, cara1, cara2);
    for (size_t u = 0; u < capas.size(); ++u) {
        const CapaMuro& m = capas[u];
        // Written as a negation so that a property that is no number also ends here. The 0
        // returned counts as not stiff.
        if (!(m.conductividad > 0.0f && m.espesor > 0.0f && m.densidad * m.calorEspecifico > 0.0f)) return 0.0;
        // Resistance and capacity are summed before the folded layers are skipped, since they
        // belong to the whole wall.
        resistencia += static_cast<double>(m.espesor) / m.conductividad;
        capacidad += static_cast<double>(m.densidad) * m.calorEspecifico * m.espesor;
        if (u < static_cast<size_t>(cara1) || u + static_cast<size_t>(cara2) >= capas.size()) continue;
        // The layer is cut into equal nodes, with the count that the model itself uses for this
        // time step, so the bound refers to the model's own nodes.
        const int32_t nodos = FiniteDifferences::NodesPerLayer(
            FiniteDifferences::Fourier(m.conductividad, m.densidad, m.calorEspecifico, m.espesor, paso));
        for (int32_t i = 0; i < nodos; ++i) {
            k.push_back(m.conductividad);
            w.push_back(static_cast<double>(m.espesor) / nodos);
            c.push_back(static_cast<double>(m.densidad) * m.calorEspecifico * m.espesor / nodos);
            capa.push_back(u);
        }
    }
    const size_t n = k.size();
    if (n == 0) return 0.0;
    double rapida = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // Conductance between two node centres is that of two half nodes in series; at a face only
        // half a node remains. With k = 1 and nodes 0.1 m thick, it is 2/(0.1 + 0.1) = 10 between
        // nodes and 2/0.1 = 20 at the face.
        const double antes = i == 0 ? 2.0 * k[0] / w[0] : 2.0 * k[i - 1] * k[i] / (k[i] * w[i - 1] + k[i - 1] * w[i]);
        const double despues =
            i + 1 == n ? 2.0 * k[i] / w[i] : 2.0 * k[i] * k[i + 1] / (k[i + 1] * w[i] + k[i] * w[i + 1]);
        // Following that example, a face node with capacity 1e5 gives 2 · (20 + 10) / 1e5 = 6e-4
        // per second.
        const double tasa = 2.0 * (antes + despues) / c[i];
        // The strict comparison keeps the first layer when several are equally fast.
        if (tasa > rapida) {
            rapida = tasa;
            peor = capa[i];
        }
    }
    return rapida * resistencia * capacidad;
}

// The limit is about 4.5e15. The negation makes a stiffness that is no number count as too stiff.
bool DemasiadoRigida(double rigidez) { return !(rigidez <= 1.0 / std::numeric_limits<double>::epsilon()); }

}  // namespace

// Called before the model is built, so that the user gets the layer at fault and its values in
// place of a failed calculation.
void ComprobarRigidez(const std::vector<CapaMuro>& capas, float paso, const std::string& nombre) {
    size_t peor = 0;
    const double rigidez = Rigidez(capas, paso, peor);
    if (!DemasiadoRigida(rigidez)) return;
    const CapaMuro& m = capas[peor];
    // The time constant of the layer alone: a film with e = 1e-9 m, density and specific heat 1000
    // and conductivity 0.2 gives 1e6 · 1e-18 / 0.2 = 5e-12 s.
    const double tau = static_cast<double>(m.densidad) * m.calorEspecifico * m.espesor * m.espesor / m.conductividad;
    auto g = [](double v) { return texto::Formatear("%g", v); };
    // Layers are numbered from 1 in the message. The literal is split after \xED because the b and
    // a that follow are hexadecimal digits and would be taken into the escape.
    Global1::Comprobar(
        false, "Capa que el modelo de conducci\xF3n no puede resolver en el muro " + nombre + ": la capa " +
                   std::to_string(peor + 1) + " (MATERIAL " + m.material + ": THICKNESS = " + g(m.espesor) +
                   " m, CONDUCTIVITY = " + g(m.conductividad) + ", DENSITY = " + g(m.densidad) +
                   ", SPECIFIC-HEAT = " + g(m.calorEspecifico) + ") apenas almacena calor: su constante de tiempo (DENSITY \xB7 SPECIFIC-HEAT \xB7 "
                   "THICKNESS\xB2 / CONDUCTIVITY) es de " + g(tau) + " s, y sus nodos responden " + g(rigidez) +
                   " veces m\xE1s r\xE1pido que el muro entero, m\xE1s all\xE1 de la precisi\xF3n del c\xE1lculo (" +
                   g(1.0 / std::numeric_limits<double>::epsilon()) + "); escr\xED" "bala como material RESISTANCE (e/k = " +
                   g(static_cast<double>(m.espesor) / m.conductividad) + " m\xB2K/W) o revise sus valores" +
                   (m.origenMaterial.empty() ? std::string() : " (" + m.origenMaterial + ")") +
                   (m.origenCapas.empty() ? std::string() : " (" + m.origenCapas + ")"));
}

namespace {

// How the run builds the model of those layers (see ModeloCapas).
FiniteDifferences::Forma FormaModelo(const std::vector<CapaMuro>& capas, float paso, bool conNodos) {
    // Decides from the node count, obtained without building a model. ComprobarModelo uses the
    // same function, so the layers it tries take the form the run would give them.
    const PropiedadesCapas p(capas);
    const int32_t nodos = FiniteDifferences::CountNodes(static_cast<int32_t>(capas.size()), p.k.data(), p.rho.data(),
                                                        p.cp.data(), p.e.data(), paso);
    return nodos >= kNodosEnModos && !conNodos ? FiniteDifferences::Forma::EnModos : FiniteDifferences::Forma::Nodos;
}

}  // namespace

// The stiffness check must come first, as the modal form rests on eigenvalues that a stiffer wall
// would lose. A caller that will read node temperatures asks for conNodos, which keeps the node
// form whatever the size.
std::unique_ptr<FiniteDifferences> ModeloCapas(const std::vector<CapaMuro>& capas, float tInicial, float paso,
                                               const std::string& nombre, bool conNodos) {
    ComprobarRigidez(capas, paso, nombre);
    const int32_t n = static_cast<int32_t>(capas.size());
    const PropiedadesCapas p(capas);
    auto modelo = std::make_unique<FiniteDifferences>("THERMAL", "constant", n, p.k.data(), p.rho.data(),
                                                      p.cp.data(), p.e.data(), tInicial, paso, nombre,
                                                      FormaModelo(capas, paso, conNodos));
    // Only the node count decides here, so a large model built with conNodos is also told to
    // advance in modes.
    if (modelo->NodeCount() >= kNodosEnModos) modelo->AvanzarEnModos();
    return modelo;
}

// Applies a unit pulse in the first step to one face while the other stays at zero, then swaps
// them. The first digit of each result is the face that is excited. At least one step is needed,
// since pulso[0] is written.
RespuestasPulso RespuestasUnitarias(FiniteDifferences& modelo, int32_t m) {
    const size_t n = static_cast<size_t>(m);
    RespuestasPulso r;
    for (std::vector<float>* s : {&r.s11, &r.s12, &r.s21, &r.s22}) s->resize(n);
    std::vector<float> pulso(n, 0.0f), cero(n, 0.0f);
    pulso[0] = 1.0f;
    modelo.UnitResponses(r.s11.data(), r.s12.data(), pulso.data(), cero.data(), static_cast<float>(m));
    modelo.UnitResponses(r.s21.data(), r.s22.data(), cero.data(), pulso.data(), static_cast<float>(m));
    return r;
}

// Turns the slow eigenvalues into the factor by which each mode decays in one step: -1e-4 per
// second over 3600 s gives exp(-0.36), about 0.70.
std::vector<float> RazonesModales(FiniteDifferences& modelo, float relacion, float paso) {
    std::vector<float> lambda(static_cast<size_t>(modelo.NodeCount()));
    int32_t nl = 0;
    modelo.Eigenvalues(lambda.data(), &nl);
    std::vector<float> razones;
    for (int32_t j = 0; j < nl; ++j) {
        // Walks back from the last eigenvalue, which is the reference, and stops at the first one
        // more than relacion times larger in size. This relies on the slowest coming last: if it
        // is -1e-5 and the ratio 50, modes up to 5e-4 are kept.
        const float l = lambda[static_cast<size_t>(nl - 1 - j)];
        if (std::fabs(l) > std::fabs(lambda[static_cast<size_t>(nl - 1)]) * relacion) break;
        razones.push_back(std::exp(l * paso));
    }
    return razones;
}

// Fits the three responses with the same decay ratios, so that one denominator can serve them all;
// Q is taken from the first fit only. The four vectors must come already sized, because the fits
// write straight into their storage.
int32_t AjustarSeries(const ValoresPorDefecto& d, int32_t m, const RespuestasPulso& r,
                      const std::vector<float>& cruzada, const std::vector<float>& razones, float u,
                      const std::string& nombre, std::vector<float>& X, std::vector<float>& Y, std::vector<float>& Z,
                      std::vector<float>& Q) {
    const int32_t nr = static_cast<int32_t>(razones.size());
    int32_t nx = 0, nq = 0, ny = 0, nz = 0;
    {
        FuncTran f(m, d.MAX_DEN, d.MAX_NUM, nombre);
        f.AjustarConRazones(d.MIN_NUM, m, r.s11.data(), nr, razones.data(), u, 1);
        f.Numerador(&nx, X.data());
        f.Denominador(&nq, Q.data());
    }
    {
        FuncTran f(m, d.MAX_DEN, d.MAX_NUM, nombre);
        f.AjustarConRazones(d.MIN_NUM, m, r.s22.data(), nr, razones.data(), u, 1);
        f.Numerador(&nz, Z.data());
    }
    {
        FuncTran f(m, d.MAX_DEN, d.MAX_NUM, nombre);
        f.AjustarConRazones(d.MIN_NUM, m, cruzada.data(), nr, razones.data(), u, 0);
        f.Numerador(&ny, Y.data());
    }
    // One count covers the four series. Callers read all of them up to it, including places beyond
    // a shorter series' own length.
    return std::max(std::max(nx, nq), std::max(ny, nz));
}

namespace {

// Created on first use and kept until the program ends. Insertions in a map do not move its
// entries, so a pointer given by BuscarAjuste outlives later additions.
std::map<std::vector<uint64_t>, AjusteGuardado>& Ajustes() {
    static std::map<std::vector<uint64_t>, AjusteGuardado> ajustes;
    return ajustes;
}

// The key holds bit patterns, which compare exactly and in a strict order even for values that are
// no number; 0.0 and -0.0 count as different.
void Anadir(std::vector<uint64_t>& clave, double valor) {
    uint64_t bits = 0;
    std::memcpy(&bits, &valor, sizeof bits);
    clave.push_back(bits);
}

}  // namespace

// Nine general values come first and then four per layer, so a wall of two layers has a key of 17
// entries. The wall's name is left out on purpose: walls built alike share one fit. Layer order
// does count, so a wall turned round gets its own key unless it is symmetrical. Anything new that
// alters the fit must be added here, or walls that differ would share a result.
std::vector<uint64_t> ClaveAjuste(int32_t tipo, const std::vector<CapaMuro>& capas, float paso, float u,
                                  const ValoresPorDefecto& d, bool directo) {
    std::vector<uint64_t> clave;
    clave.reserve(10 + 4 * capas.size());
    for (double v : {double(tipo), double(paso), double(u), double(directo ? 1 : 0), double(d.NFRMUROS),
                     double(d.EIGENRATIO), double(d.MIN_NUM), double(d.MAX_DEN), double(d.MAX_NUM)})
        Anadir(clave, v);
    for (const CapaMuro& c : capas)
        for (float v : {c.conductividad, c.densidad, c.calorEspecifico, c.espesor}) Anadir(clave, double(v));
    return clave;
}

const AjusteGuardado* BuscarAjuste(const std::vector<uint64_t>& clave) {
    const auto it = Ajustes().find(clave);
    return it == Ajustes().end() ? nullptr : &it->second;
}

// On a miss it returns false and touches none of the outputs. On a hit the wall gets its own copy
// of the model under its own name, since stepping one wall must not move another. A null modal is
// allowed.
bool CopiarAjuste(const std::vector<uint64_t>& clave, const std::string& nombre,
                  std::unique_ptr<FiniteDifferences>& modelo, int32_t& n, std::vector<float>& X,
                  std::vector<float>& Y, std::vector<float>& Z, std::vector<float>& Q, bool* modal) {
    const AjusteGuardado* a = BuscarAjuste(clave);
    if (!a) return false;
    if (modal) *modal = a->modal;
    modelo = std::make_unique<FiniteDifferences>(*a->modelo, nombre);
    n = a->nTerminos;
    X = a->X;
    Y = a->Y;
    Z = a->Z;
    Q = a->Q;
    return true;
}

void GuardarAjuste(const std::vector<uint64_t>& clave, const FiniteDifferences& modelo, int32_t n,
                   const std::vector<float>& X, const std::vector<float>& Y, const std::vector<float>& Z,
                   const std::vector<float>& Q, bool modal) {
    AjusteGuardado a;
    // Stored as a copy without a name, because the entry belongs to no wall in particular;
    // CopiarAjuste gives it one.
    a.modelo = std::make_unique<FiniteDifferences>(modelo, std::string());
    a.modal = modal;
    a.nTerminos = n;
    a.X = X;
    a.Y = Y;
    a.Z = Z;
    a.Q = Q;
    // An entry already under this key is replaced.
    Ajustes()[clave] = std::move(a);
}

// Compares the model with the exact response of the layers in two measures, the slow one returned
// and the daily one left in dia. Both must be within tolerance; otherwise the wall is refused,
// with the slow deviation reported in preference to the daily one.
void ComprobarModelo(const std::vector<CapaMuro>& capas, float u, float paso, const FiniteDifferences& modelo,
                     const std::string& nombre, const std::string& construccion) {
    double dia = 0.0;
    const double lenta = conduccion::DesviacionModelo(capas, u, modelo, dia);
    if (lenta <= conduccion::kToleranciaModelo && dia <= conduccion::kToleranciaModeloDia) return;
    // The refusal's advice is tried on the same check: the layers as
    // changed, built as the run builds them, held to the same tolerances.
    const conduccion::PasaComprobacion pasa = [paso](const std::vector<CapaMuro>& otras, bool comoElCalculo) {
        size_t peor = 0;
        // Stiffness is tested before building, as ModeloCapas does, but here it only rules the
        // proposal out and raises no error.
        if (DemasiadoRigida(Rigidez(otras, paso, peor))) return false;
        const PropiedadesCapas p(otras);
        const FiniteDifferences m("THERMAL", "constant", static_cast<int32_t>(otras.size()), p.k.data(),
                                  p.rho.data(), p.cp.data(), p.e.data(), 0.0f, paso, std::string(),
                                  comoElCalculo ? FormaModelo(otras, paso, false)
                                                : FiniteDifferences::Forma::SoloRespuesta);
        double d = 0.0;
        // The conductance is worked out again, because the proposed layers no longer have that of
        // the original wall.
        const double l = conduccion::DesviacionModelo(otras, capas::Conductancia(otras), m, d);
        return l <= conduccion::kToleranciaModelo && d <= conduccion::kToleranciaModeloDia;
    };
    // The negation also catches a deviation that is no number. Past this block the slow measure is
    // known to be good, so the daily one is what failed.
    if (!(lenta <= conduccion::kToleranciaModelo)) {
        // Finds which period to report: if the steady state already deviates as much as the slow
        // measure, the period given is 0, otherwise a year.
        const double permanente = conduccion::Desviacion(conduccion::RespuestaModelo(modelo, 0.0),
                                                         conduccion::RespuestaCapas(capas, 0.0), u);
        conduccion::RechazarSinModelo(capas, nombre, construccion, lenta,
                                      permanente >= lenta ? 0.0 : conduccion::kPeriodoAnio, pasa);
    }
    conduccion::RechazarSinModelo(capas, nombre, construccion, dia, conduccion::kPeriodoDia, pasa);
}

// True when the fitted series strays from the model beyond tolerance, or when the deviation is no
// number, so that the wall should use the model directly. The comparison is made only for an
// hourly step; any other step keeps the series.
bool ModeloEnLugarDeSeries(float u, float paso, int32_t n, const std::vector<float>& X, const std::vector<float>& Y,
                           const std::vector<float>& Z, const std::vector<float>& Q, const FiniteDifferences& modelo) {
    if (paso != 3600.0f) return false;
    const double serie = conduccion::DesviacionCtf(modelo, u, n, X.data(), Y.data(), Z.data(), Q.data(), paso);
    return !(serie <= conduccion::kToleranciaAjuste);
}

// Corrects one term so that the series adds up to objetivo. With alternante the terms after the
// first are subtracted: for {5, 2, 1, 0} and a target of 1.5 the sum is 5 - 2 - 1 = 2, so the 1
// becomes 1.5.
void SostenerPermanente(float* s, int32_t n, double objetivo, bool alternante) {
    if (n < 1) return;
    double suma = s[0];
    for (int32_t k = 1; k < n; ++k) suma += alternante ? -double(s[k]) : double(s[k]);
    const double d = objetivo - suma;
    // The correction goes to the last term that is not zero, so trailing zeros stay zero and the
    // series does not grow.
    int32_t ultimo = n - 1;
    while (ultimo > 0 && s[ultimo] == 0.0f) --ultimo;
    // The first term enters with a plus sign in both conventions, so its correction is never
    // reversed.
    if (ultimo == 0)
        s[0] = static_cast<float>(s[0] + d);
    else
        s[ultimo] = static_cast<float>(s[ultimo] + (alternante ? -d : d));
}

// Chains the whole fit: unit responses, modal ratios, series, and then the correction of their
// sums. The vectors need room for the series before the call, as AjustarSeries requires.
int32_t AjustarSeriesPermanentes(const ValoresPorDefecto& d, FiniteDifferences& modelo, float paso, float u,
                                 const std::string& nombre, std::vector<float>& X, std::vector<float>& Y,
                                 std::vector<float>& Z, std::vector<float>& Q) {
    const int32_t M = std::max(d.NFRMUROS, 1);
    const RespuestasPulso r = RespuestasUnitarias(modelo, M);
    const std::vector<float> razones = RazonesModales(modelo, d.EIGENRATIO, paso);
    const int32_t n = AjustarSeries(d, M, r, r.s21, razones, u, nombre, X, Y, Z, Q);

    double sumaQ = 0.0;
    for (int32_t i = 0; i < n; ++i) sumaQ += Q[static_cast<size_t>(i)];
    // In steady state the sums must reproduce the conductance. With U = 0.5 and Q adding up to
    // 0.4, X and Z are held to -0.2 and Y to 0.2, so own and cross terms cancel when both faces
    // are equally warm. It has to follow the fit, since the target depends on Q.
    const double permanente = static_cast<double>(u) * sumaQ;
    SostenerPermanente(X.data(), n, -permanente, true);
    SostenerPermanente(Z.data(), n, -permanente, true);
    SostenerPermanente(Y.data(), n, permanente, false);
    return n;
}

// For a direct wall, Y and Z change places: Y then holds face 2's own series and Z the cross one.
// The exchange has to come before the trimming and needs n places in both.
void ConservarTerminos(int32_t n, bool directo, std::vector<float>& X, std::vector<float>& Y, std::vector<float>& Z,
                       std::vector<float>& Q) {
    if (directo)
        for (int32_t i = 0; i < n; ++i) std::swap(Y[static_cast<size_t>(i)], Z[static_cast<size_t>(i)]);
    for (std::vector<float>* v : {&X, &Y, &Z, &Q}) {
        // At least one place is kept, so that the first term can be read even when n is 0.
        v->resize(static_cast<size_t>(std::max(n, 1)));
        v->shrink_to_fit();
    }
}

// Both forms hand out the same five numbers. Directa sees the wall from its other side: face 2
// takes the leading place in coefficients and histories, and the cross term moves from second to
// third.
void TerminosModelo(const FiniteDifferences& m, FormaTerminos forma, float* t1, float* t2, float* t3, float* t4,
                    float* t5) {
    if (forma == FormaTerminos::Zona) {
        *t1 = m.SelfCoefficient1();
        *t2 = m.CrossCoefficient();
        *t3 = m.SelfCoefficient2();
        *t4 = m.HistoryTerm1();
        *t5 = m.HistoryTerm2();
    } else {
        *t1 = m.SelfCoefficient2();
        *t2 = m.SelfCoefficient1();
        *t3 = m.CrossCoefficient();
        *t4 = m.HistoryTerm2();
        *t5 = m.HistoryTerm1();
    }
}

// ---- Pulse responses of modal walls ----------------------------------------------

struct PulsosModales::Almacen {
    // The eight series have one length, the number of hours kept, and estado is the model just
    // after the last of them. They must grow together, or a longer request would continue from the
    // wrong hour.
    struct Pulso {
        std::vector<uint64_t> clave;
        std::vector<float> hc1, hr1, hc2, hr2;  // the films of the hours kept
        std::vector<float> q1, q2, t1, t2;
        std::unique_ptr<FiniteDifferences> estado;  // the model after them
        size_t Bytes() const {
            // Counts the contents and not the vectors' own headers: 100 hours take 8 · 100 · 4 =
            // 3200 bytes, plus the key and the model.
            return 8 * hc1.size() * sizeof(float) + clave.size() * sizeof(uint64_t) + (estado ? estado->Bytes() : 0);
        }
    };
    // Place i of nulas tells whether input i was null, since an empty vector alone does not record
    // why it is empty.
    struct Respuesta {
        std::vector<uint64_t> clave;
        std::vector<std::vector<float>> entradas;  // empty for a null input
        std::vector<uint8_t> nulas;
        std::vector<float> q1, q2;
    };
    // bytes only grows, up to limite. Nothing is removed to make room; once full, new results are
    // calculated but not kept.
    size_t limite = 0, bytes = 0;
    int64_t calculadas = 0, guardadas = 0;
    std::vector<Pulso> pulsos;
    std::vector<Respuesta> respuestas;
};

namespace {

// The store in use, owned by the PulsosModales object that set it. When null, responses are
// calculated each time.
PulsosModales::Almacen* gPulsos = nullptr;

// Hours desde .. n-1 of the response, the model taken up in `estado` (at
// rest for desde = 0), written to the outputs from place desde; `estado`
// left as the last hour leaves it.
void TramoPulso(std::unique_ptr<FiniteDifferences>& estado, int32_t desde, int32_t n, float pulso1, float pulso2,
                float a1, float a2, const float* hc1, const float* hr1, const float* hc2, const float* hr2,
                int32_t maxDen, int32_t maxNum, const std::string& nombre, float* q1, float* q2, float* t1,
                float* t2) {
    const int32_t largo = n - desde;
    if (largo <= 0) return;
    const size_t m = static_cast<size_t>(largo), d = static_cast<size_t>(desde);
    std::vector<float> cero(m, 0.0f), solar1(m, 0.0f), solar2(m, 0.0f);
    // The pulse falls in hour 1, not hour 0. Its place within the stretch is 1 - desde: place 1
    // when starting at rest, place 0 when continuing after a single hour. A later stretch has no
    // pulse, as its effect is already in the model's state.
    if (desde <= 1 && n > 1) {
        solar1[1 - d] = pulso1;
        solar2[1 - d] = pulso2;
    }
    FuncTran f(largo, maxDen, maxNum, nombre);
    if (desde == 0)
        f.PonerModelo(*estado);
    else
        f.ContinuarModelo(*estado);
    f.PonerAbsortanciasConstantes(a1, a2);
    // Films and outputs are indexed from the start of the response, so they are shifted by desde,
    // while the excitations above cover only this stretch.
    f.PonerPeliculas(hc1 + d, hr1 + d, hc2 + d, hr2 + d);
    f.PonerExcitaciones(largo, solar1.data(), cero.data(), cero.data(), cero.data(), solar2.data(), cero.data(),
                        cero.data(), cero.data());
    f.Calcular(0);
    f.ResultadoCara1(q1 + d);
    f.ResultadoCara2(q2 + d);
    f.Resultado3(t1 + d);
    f.Resultado4(t2 + d);
    // The state is replaced last, once the results are out, with a copy taken from f before f goes
    // out of scope.
    estado = std::make_unique<FiniteDifferences>(*f.Modelo(), nombre);
}

// Compares bytes, so only identical values match; a 0.0 against a -0.0 merely costs a new
// calculation. horas must not exceed the length of guardada.
bool MismasPeliculas(const std::vector<float>& guardada, const float* nueva, size_t horas) {
    return std::memcmp(guardada.data(), nueva, horas * sizeof(float)) == 0;
}

}  // namespace

// Objects may be nested: each one remembers the store it displaces and puts its own in use.
PulsosModales::PulsosModales(size_t limiteBytes) : almacen_(std::make_unique<Almacen>()), anterior_(gPulsos) {
    almacen_->limite = limiteBytes;
    gPulsos = almacen_.get();
}

// Restores the earlier store before its own is freed. Nested objects must therefore end in the
// reverse order of their creation.
PulsosModales::~PulsosModales() { gPulsos = anterior_; }

// Looks for an earlier response with the same key, length and inputs, and calls calcular only if
// there is none. Unlike the pulses below, a kept response is not extended or shortened. Each input
// that is not null must hold n values.
void RespuestaModalGuardada(const std::vector<uint64_t>& clave, const std::vector<const float*>& entradas, int32_t n,
                            const std::function<void(float* q1, float* q2)>& calcular, float* q1, float* q2) {
    if (n <= 0) return;
    PulsosModales::Almacen* almacen = gPulsos;
    const size_t horas = static_cast<size_t>(n);
    if (almacen)
        for (const PulsosModales::Almacen::Respuesta& r : almacen->respuestas) {
            if (r.clave != clave || r.q1.size() != horas || r.entradas.size() != entradas.size()) continue;
            bool iguales = true;
            // A null input matches only a null one, not an input full of zeros.
            for (size_t i = 0; i < entradas.size() && iguales; ++i)
                iguales = (entradas[i] == nullptr) == (r.nulas[i] != 0) &&
                          (entradas[i] == nullptr || MismasPeliculas(r.entradas[i], entradas[i], horas));
            if (!iguales) continue;
            std::copy(r.q1.begin(), r.q1.end(), q1);
            std::copy(r.q2.begin(), r.q2.end(), q2);
            almacen->guardadas += n;
            return;
        }
    calcular(q1, q2);
    if (!almacen) return;
    almacen->calculadas += n;
    // Null inputs are charged as if they were full: three inputs over 24 hours count (3 + 2) · 24
    // · 4 = 480 bytes plus the key.
    const size_t bytes = (entradas.size() + 2) * horas * sizeof(float) + clave.size() * sizeof(uint64_t);
    // The caller already has its results in q1 and q2, so a full store only means that they are
    // not kept.
    if (almacen->bytes + bytes > almacen->limite) return;
    almacen->bytes += bytes;
    PulsosModales::Almacen::Respuesta r;
    r.clave = clave;
    for (const float* e : entradas) {
        r.nulas.push_back(e == nullptr ? 1 : 0);
        r.entradas.emplace_back(e ? std::vector<float>(e, e + n) : std::vector<float>());
    }
    r.q1.assign(q1, q1 + n);
    r.q2.assign(q2, q2 + n);
    almacen->respuestas.push_back(std::move(r));
}

// The counts cover hours handled while this store was the one in use, those calculated but not
// kept for lack of room included.
int64_t PulsosModales::HorasCalculadas() const { return almacen_->calculadas; }
int64_t PulsosModales::HorasGuardadas() const { return almacen_->guardadas; }

// Serves a pulse response from the store as far as it reaches and calculates only the rest. The
// model passed in is copied and not advanced. The key joins the model's own with the bits of the
// pulses and absorptances; the films stay out of it, because they are compared hour by hour.
void RespuestaPulsoModal(const FiniteDifferences& modelo, const std::vector<uint64_t>& claveModelo, int32_t n,
                         float pulso1, float pulso2, float a1, float a2, const float* hc1, const float* hr1,
                         const float* hc2, const float* hr2, int32_t maxDen, int32_t maxNum,
                         const std::string& nombre, float* q1, float* q2, float* t1, float* t2) {
    if (n <= 0) return;
    PulsosModales::Almacen* almacen = gPulsos;
    std::vector<uint64_t> clave = claveModelo;
    for (float v : {pulso1, pulso2, a1, a2}) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        clave.push_back(bits);
    }
    const size_t horas = static_cast<size_t>(n);
    PulsosModales::Almacen::Pulso* guardado = nullptr;
    if (almacen)
        for (PulsosModales::Almacen::Pulso& p : almacen->pulsos) {
            // Only the hours common to both are compared, so a kept response can serve a shorter
            // request or be the beginning of a longer one.
            const size_t comunes = std::min(horas, p.q1.size());
            if (p.clave == clave && MismasPeliculas(p.hc1, hc1, comunes) && MismasPeliculas(p.hr1, hr1, comunes) &&
                MismasPeliculas(p.hc2, hc2, comunes) && MismasPeliculas(p.hr2, hr2, comunes)) {
                guardado = &p;
                break;
            }
        }
    if (!guardado) {
        // Nothing kept fits, so the whole response is calculated from a fresh copy, straight into
        // the caller's arrays.
        std::unique_ptr<FiniteDifferences> estado = std::make_unique<FiniteDifferences>(modelo, nombre);
        TramoPulso(estado, 0, n, pulso1, pulso2, a1, a2, hc1, hr1, hc2, hr2, maxDen, maxNum, nombre, q1, q2, t1, t2);
        if (!almacen) return;
        almacen->calculadas += n;
        PulsosModales::Almacen::Pulso p;
        p.clave = std::move(clave);
        p.hc1.assign(hc1, hc1 + n);
        p.hr1.assign(hr1, hr1 + n);
        p.hc2.assign(hc2, hc2 + n);
        p.hr2.assign(hr2, hr2 + n);
        p.q1.assign(q1, q1 + n);
        p.q2.assign(q2, q2 + n);
        p.t1.assign(t1, t1 + n);
        p.t2.assign(t2, t2 + n);
        // The model is moved in before Bytes() is asked, so that its size counts towards the
        // limit.
        p.estado = std::move(estado);
        if (almacen->bytes + p.Bytes() > almacen->limite) return;
        almacen->bytes += p.Bytes();
        almacen->pulsos.push_back(std::move(p));
        return;
    }
    PulsosModales::Almacen::Pulso& p = *guardado;
    const size_t kept = p.q1.size();
    if (horas > kept) {
        // Longer than what is kept: the hours past it follow on from the
        // model's state at its end, and are kept in turn.
        const size_t mas = horas - kept;
        // With no room to grow, the full response is calculated from the start and the kept one is
        // left as it is. Extending by 24 hours would need 8 · 24 · 4 = 768 bytes.
        if (almacen->bytes + 8 * mas * sizeof(float) > almacen->limite) {
            std::unique_ptr<FiniteDifferences> estado = std::make_unique<FiniteDifferences>(modelo, nombre);
            TramoPulso(estado, 0, n, pulso1, pulso2, a1, a2, hc1, hr1, hc2, hr2, maxDen, maxNum, nombre, q1, q2, t1,
                       t2);
            almacen->calculadas += n;
            return;
        }
        almacen->bytes += 8 * mas * sizeof(float);
        // The results must be lengthened before TramoPulso writes past the old end, and the films
        // follow so that all eight series keep one length.
        for (auto* v : {&p.q1, &p.q2, &p.t1, &p.t2}) v->resize(horas, 0.0f);
        p.hc1.insert(p.hc1.end(), hc1 + kept, hc1 + n);
        p.hr1.insert(p.hr1.end(), hr1 + kept, hr1 + n);
        p.hc2.insert(p.hc2.end(), hc2 + kept, hc2 + n);
        p.hr2.insert(p.hr2.end(), hr2 + kept, hr2 + n);
        TramoPulso(p.estado, static_cast<int32_t>(kept), n, pulso1, pulso2, a1, a2, hc1, hr1, hc2, hr2, maxDen,
                   maxNum, nombre, p.q1.data(), p.q2.data(), p.t1.data(), p.t2.data());
        // If 48 hours are kept and 72 are asked for, 24 count as calculated and 48 as served from
        // the store.
        almacen->calculadas += static_cast<int64_t>(mas);
        almacen->guardadas += static_cast<int64_t>(kept);
    } else {
        almacen->guardadas += n;
    }
    // Both the extended and the sufficient case end here; only the first n hours are copied, even
    // if more are kept.
    std::copy(p.q1.begin(), p.q1.begin() + n, q1);
    std::copy(p.q2.begin(), p.q2.begin() + n, q2);
    std::copy(p.t1.begin(), p.t1.begin() + n, t1);
    std::copy(p.t2.begin(), p.t2.begin() + n, t2);
}

// The number is filled with zeros to three digits: 7 gives mthsM007.txt, and 1234 keeps its four
// digits.
std::string RutaPerfil(int32_t numero) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "mthsM%3.3d", static_cast<int>(numero));
    return Directorios::Instancia()->RutaTmp(std::string(texto) + ".txt");
}

PerfilTermico::PerfilTermico() = default;
PerfilTermico::~PerfilTermico() = default;

// Returns whether the word asks for a report, which stays true when there turns out to be nothing
// to sample. In that case intervalo_ keeps its -1, the mark by which EsInstante and Escribir know
// to do nothing.
bool PerfilTermico::Preparar(const std::vector<CapaMuro>& capas, bool conModelo, float paso,
                             const std::string& nombre, const std::string& elementos) {
    numeroMuestras_ = 0;
    intervalo_ = -1.0f;
    double periodo = 0.0;
    if (Igual(palabra_, "NONE") || !PeriodoInforme(palabra_, periodo)) return false;
    const Global2& g = Parametros(elementos);
    // Only whole steps in an hour count: a step of 900 s gives 4.
    const double pasosHora = std::floor(3600.0 / g.pasoTiempo);
    const double duracion = pasosHora * g.numeroHoras * g.pasoTiempo;
    if (periodo <= 0.0) periodo = g.pasoTiempo;
    // The count is cut to a whole number and the interval then stretched to fill the run. A DAILY
    // report over 100 hours gives 360000 / 86400 = 4 samples, 90000 s apart.
    numeroMuestras_ = static_cast<int32_t>(duracion / periodo);
    if (numeroMuestras_ <= 0 || !conModelo) {
        numeroMuestras_ = 0;
        return true;
    }
    intervalo_ = static_cast<float>(duracion / numeroMuestras_);

    const float tInicial = Defectos(elementos).TINIFINITEDIFFERENCES;
    // The report has its own model, apart from the wall's, and asks for the node form because it
    // reads temperatures inside the wall.
    modelo_ = ModeloCapas(capas, tInicial, paso, nombre, true);
    numeroNodos_ = modelo_->NodeCount();
    posicionesNodos_.assign(static_cast<size_t>(numeroNodos_), 0.0f);
    modelo_->NodePositions(posicionesNodos_.data());
    // One row per sample and one column per node; node j of sample i is at i · numeroNodos_ + j.
    // Rows not reached keep the initial temperature.
    muestras_.assign(static_cast<size_t>(numeroMuestras_) * static_cast<size_t>(numeroNodos_), tInicial);
    return true;
}

bool PerfilTermico::EsInstante(double instante) const {
    if (Igual(palabra_, "NONE") || intervalo_ == -1.0f) return false;
    // An interval under one second is cut to 0 and has to be turned away before the remainder
    // below divides by it.
    const long intervalo = static_cast<long>(intervalo_);
    if (intervalo <= 0) return false;
    // The instant comes in hours and is rounded to whole seconds: 1.5 is 5400, a multiple of a
    // 1800 s interval.
    const long t = static_cast<long>(instante * 3600.0 + 0.5);
    return t % intervalo == 0;
}

void PerfilTermico::Avanzar(float t1, float t2, double instante) {
    if (modelo_ == nullptr) return;
    // The model advances on each call, sampled or not; skipping a step would break the history
    // behind later samples.
    modelo_->Step(t1, t2);
    if (!EsInstante(instante)) return;
    // Rounds to the nearest sample, so instant 24 with an interval of 86400 s goes to row 1.
    const long i = static_cast<long>(instante * 3600.0 / intervalo_ + 0.5);
    // The instant at the very end of the run would be one sample past the last.
    if (i < 0 || i >= numeroMuestras_) return;
    modelo_->NodeValues(&muestras_[static_cast<size_t>(i) * static_cast<size_t>(numeroNodos_)]);
}

// Writes a heading with the node positions and then one line per sample, separated by tabs. The
// first column is the time in seconds: sample 2 of an hourly report starts with 7200.00.
void PerfilTermico::Escribir(int32_t numero, const std::string& nombre) const {
    if (Igual(palabra_, "NONE") || intervalo_ == -1.0f) return;
    const std::string ruta = RutaPerfil(numero);
    std::FILE* f = escritura::Abrir(ruta, "w+");
    Global1::Comprobar(f != nullptr, "No se puede escribir el informe de perfil del muro " + nombre + ": " + ruta);
    std::fprintf(f, "\n%s, %s", ruta.c_str(), nombre.c_str());
    std::fprintf(f, "\nTemperature Fields\nx(m)");
    for (float x : posicionesNodos_) std::fprintf(f, "\t%f", static_cast<double>(x));
    for (int32_t i = 0; i < numeroMuestras_; ++i) {
        std::fprintf(f, "\n%2.2f", static_cast<double>(i) * intervalo_);
        for (int32_t j = 0; j < numeroNodos_; ++j)
            std::fprintf(f, "\t%f", static_cast<double>(muestras_[static_cast<size_t>(i) * static_cast<size_t>(numeroNodos_) +
                                                                 static_cast<size_t>(j)]));
    }
    CerrarEscrito(f, ruta);
}

// Keeps at least one value in each series, so the first place exists even when n is 0.
void HistoriaCaras::Iniciar(int32_t n, float t0, float q0) {
    const size_t m = static_cast<size_t>(std::max(n, 1));
    T1.assign(m, t0);
    T2.assign(m, t0);
    q1.assign(m, q0);
    q2.assign(m, q0);
}

void HistoriaCaras::Liberar() {
    T1.clear();
    T2.clear();
    q1.clear();
    q2.clear();
}

// Looking at T1 is enough, because Iniciar gives the four series one length. If they are too
// short, all are started again at zero and the past values are lost; longer ones are left alone.
void HistoriaCaras::Asegurar(int32_t n) {
    if (T1.size() < static_cast<size_t>(std::max(n, 1))) Iniciar(n, 0.0f, 0.0f);
}

}  // namespace servicios_muro
