/*
 * Reads a glazed wall with an air channel from the input deck and computes, hour by hour, its
 * surface temperatures, fluxes and channel air. The constructor builds the glass and the
 * conduction series, and every later step depends on those. Each hour PasoHorarioTrombe pushes the
 * last state into the history once, then RadiacionCanal and IterarCanal refill estado_, which all
 * the channel methods share. Ponderar later filters the stored gains into loads, and
 * GananciaHoraTrombe adds the heat of the delivered air. Below that come the pulse response used
 * for weighting and the condensation checks.
 */
#include "MuroTrombe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "CorrienteAire.h"
#include "Excitacion.h"
#include "FiniteDifferences.h"
#include "ComprobacionConduccion.h"
#include "FuncTran.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"
#include "VidrioSimple.h"

namespace {

using servicios_muro::Desplazar;
using servicios_muro::Igual;
using servicios_muro::Lector;
using servicios_muro::SinComillas;

const char* const kElementos = "Los muros Trombe";

const ValoresPorDefecto& Defectos() { return servicios_muro::Defectos(kElementos); }
const Global2& Parametros() { return servicios_muro::Parametros(kElementos); }

// A keyword that may also stand as the value of another one (TYPE =
// SHADING-COEF): the value of its first occurrence followed by '='.
int LeerRealClave(const LeerBDL& objeto, const std::string& clave, float& valor) {
    // Returns 0 on success and -1 when there is no text, no occurrence followed by '=', or no
    // number after it; valor changes only on success. In "TYPE = SHADING-COEF SHADING-COEF = 0.8"
    // the first hit is followed by a letter and is skipped, and the second gives 0.8.
    const char* texto = objeto.Texto();
    if (!texto) return -1;
    for (size_t p = objeto.Buscar(clave, 0); p != LeerBDL::npos; p = objeto.Buscar(clave, p + 1)) {
        size_t q = p + clave.size();
        while (texto[q] == ' ' || texto[q] == '\t') ++q;
        if (texto[q] != '=') continue;
        char* fin = nullptr;
        const float v = std::strtof(texto + q + 1, &fin);
        // strtof leaves fin at its start when it converts nothing, so a key with '=' but no number
        // fails here and later occurrences are not tried.
        if (fin == texto + q + 1) return -1;
        valor = v;
        return 0;
    }
    return -1;
}

}  // namespace

// ------------------------------------------------------------------ construction

MuroTrombe::MuroTrombe(int32_t numero, const std::string& nombreMuro, int32_t lados, const float* areaPerimetro,
                       const int32_t* codigosLados) {
    (void)numero;
    const ValoresPorDefecto& d = Defectos();
    const Global2& g = Parametros();
    nombre = nombreMuro;
    tipo = kTipoTrombe;
    subtipo = kSubtipoNinguno;
    esTrombe = 1;

    // Must precede any indexing of the two arrays: areaPerimetro[0] is read just below and
    // codigos[0] and codigos[1] are used throughout the class.
    Global1::Comprobar(lados == 2 && areaPerimetro != nullptr && codigosLados != nullptr,
                       "El elemento " + nombreMuro + " debe tener dos caras");
    // The channel's decay and the delivered air are per unit of this area.
    Global1::Comprobar(areaPerimetro[0] > 0.0f, "El \xE1rea del elemento " + nombreMuro + " debe ser mayor que cero");
    CrearLados(lados, areaPerimetro, codigosLados);
    const size_t horas = static_cast<size_t>(numeroHoras_ > 0 ? numeroHoras_ : 0);
    // The hourly series start full length and at zero because Ponderar skips a series that is too
    // short for the hour, and PasoHorarioTrombe writes gananciaConduccion[h] directly.
    for (std::vector<float>* v : {&gananciaConduccion, &cargaConduccion, &serieTercera, &filtradaConduccion_,
                                  &filtradaAdicional_})
        v->assign(horas, 0.0f);
    CrearCoeficientesPelicula();
    ReservarSeries(std::max(d.NFRMUROS, 1));
    // The films are stored before LeerVidrio runs, since it hands them to the glass it creates.
    // They also serve the hourly step and the interstitial check.
    hce_ = d.HCEXT;
    hre_ = d.HREXT;
    hci_ = d.HCINT;
    hri_ = d.HRINT;

    LeerBDL& bdl = Lector(nombre);
    LeerBDL objeto(bdl, "TROMBE-WALL", nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra el muro: " + nombre);

    // Within this class the word decides whether the temperature profile is prepared. The hourly
    // step looks at conduccionModal_ instead, so changing the word does not change how the wall
    // conducts.
    modeloConduccion_ = g.metodoCalculo == Global2::DIRECTO ? "FINITE-DIFFERENCES" : "TRANSFER-FUNCTION";
    // A run that tracks pollutants diffuses them through the layers.
    tipoModelo_ = RunConPolutantes() ? "POLLUTANT" : "THERMAL";

    float flujo = 0.0f;
    // An absent key leaves caudal_ at 0, which the channel iteration treats as a closed channel.
    // Otherwise a volume per hour becomes kg/s: 300 gives 300 / 3600 * 1.2 = 0.1 kg/s.
    if (objeto.LeerReal("AIR-FLOW-RATE", flujo) == 0) {
        Global1::Comprobar(std::isfinite(flujo) && flujo >= 0.0f,
                           "AIR-FLOW-RATE no v\xE1lido en el muro Trombe: " + nombre);
        caudal_ = flujo * (1.0f / 3600.0f) * kDensidadAire;
    }
    std::string valor;
    if (objeto.LeerCadena("TYPE-TROMBE", valor) == 0) {
        // The words as written: any other spelling is the default IN-IN.
        const std::string t = SinComillas(valor);
        if (t == "IN-OUT")
            tipoCanal_ = IN_OUT;
        else if (t == "OUT-IN")
            tipoCanal_ = OUT_IN;
        else if (t == "OUT-OUT")
            tipoCanal_ = OUT_OUT;
        else
            tipoCanal_ = IN_IN;
    }

    LeerVidrio(objeto);

    std::vector<float> coeficientes;
    // Missing entries keep their default of 1 and entries past the fourth are ignored: a list of
    // 0.9 and 0.8 gives 0.9, 0.8, 1, 1.
    if (objeto.LeerListaReales("COEFF", coeficientes) > 0)
        for (size_t i = 0; i < 4 && i < coeficientes.size(); ++i) coeficientes_[i] = coeficientes[i];
    // Has to follow LeerVidrio, which creates vidrio_. The multipliers are passed on even when the
    // deck gives no list.
    vidrio_->PonerMultiplicadores(coeficientes_[0], coeficientes_[1], coeficientes_[2], coeficientes_[3]);

    if (objeto.LeerCadena("PROFILE-REPORT ", valor) == 0) perfil_.PonerPalabra(SinComillas(valor));

    LeerConstruccion(objeto);

    // Needs the layers, the modal model and the time step, so it comes after LeerConstruccion. A
    // wall defined by its U-VALUE has no modal model, which the second argument tells the profile.
    if (modeloConduccion_ == "FINITE-DIFFERENCES")
        perfil_.Preparar(capas_, modeloTermico_ != nullptr, pasoModelo_, nombre, kElementos);

    // An evaporative tower or an air radiator would change the wall's
    // behaviour: a wall that asks for one stops the run rather than run
    // without it.
    for (const char* accesorio : {"PDEC", "AIR-RADIATOR"}) {
        // Finding the key at all is enough to stop the run, whatever its value; the value only
        // goes into the message.
        if (objeto.LeerCadena(accesorio, valor) == 0)
            Global1::Comprobar(false, std::string("El accesorio ") + accesorio + " " + valor + " del muro " + nombre +
                                          " no est\xE1 disponible en esta versi\xF3n del programa");
    }

    // Vapour diffusion resistance of each layer: μ d over the air's
    // permeability at 20 °C.
    const double c = (17.965367965367964 / 293.0) * std::pow(293.0 * 0.003663003663003663, 1.81);
    // Turns the factor μ held in capa.vapor into a resistance in place, so it must run exactly
    // once per wall. With c about 0.0697, μ = 10 and 0.2 m give 2 / 0.0697, about 28.7. A layer
    // without thickness keeps the value it was read with.
    for (CapaMuro& capa : capas_)
        if (capa.espesor > 0.0f) capa.vapor = static_cast<float>(capa.vapor * capa.espesor / c);

    // Comes last because the history length is nTerminos_ and the modal reset depends on
    // conduccionModal_, both set while reading the construction. Equal face temperatures and zero
    // flux form a steady start.
    IniciarHistoria(20.0f, 0.0f);
}

// Defined here rather than in the header because destroying the unique_ptr to VidrioSimple needs
// the complete type, which the header only forward-declares. LiberarLados pairs with the
// CrearLados call of the constructor.
MuroTrombe::~MuroTrombe() { LiberarLados(); }

// Follows the wall's GLASS-TYPE reference to the glass object and builds vidrio_ from it. The
// shading coefficient and the conductance are mandatory, the summer coefficient is optional. It
// relies on nombre and on the four films being set already.
void MuroTrombe::LeerVidrio(const LeerBDL& objeto) {
    LeerBDL& bdl = Lector(nombre);
    Global1::Comprobar(objeto.LeerCadena("GLASS-TYPE", nombreVidrio_) == 0,
                       "Muro Trombe mal definido, falta clave GLASS-TYPE");
    LeerBDL v(bdl, "GLASS-TYPE", nombreVidrio_);
    objeto.ComprobarReferencia(v, "GLASS-TYPE", nombreVidrio_);
    Global1::Comprobar(LeerRealClave(v, "SHADING-COEF", sc_) == 0, "GLASS-TYPE mal definido falta SHADING-COEF");
    scVerano_ = sc_;
    // Reassigned after a failed read so that the summer value equals the general one whatever the
    // reader did to its argument.
    if (v.LeerReal("SHADING-COEF-SUMMER", scVerano_) != 0) scVerano_ = sc_;
    float u = 0.0f;
    Global1::Comprobar(v.LeerReal("GLASS-CONDUCTANCE", u) == 0, "GLASS-TYPE mal definido falta GLASS-CONDUCTANCE");
    // The test u > 0 also rejects NaN, for which every comparison is false, and isfinite rejects
    // infinity.
    Global1::Comprobar(u > 0.0f && std::isfinite(u), "GLASS-TYPE mal definido, GLASS-CONDUCTANCE debe ser >0: " +
                                                         nombreVidrio_);
    // The faces are placed by the building after construction; the glazing
    // takes no use of the azimuth.
    float inclinacion = 90.0f, azimut = 0.0f;
    // Without a polygon the glass is taken as vertical (90) with azimuth 0.
    if (poligonos[0]) Orientacion(inclinacion, azimut);
    vidrio_ = std::make_unique<VidrioSimple>(sc_, scVerano_, u, azimut, hce_, hre_, hci_, hri_,
                                             v.ContextoConLinea("GLASS-CONDUCTANCE"));
}

// Fills transmitancia_, masa_, nTerminos_ and the X, Y, Z, Q series by one of two routes: LAYERS
// builds a dynamic model from the layers, while any other TYPE needs a U-VALUE and gives a wall
// without mass.
void MuroTrombe::LeerConstruccion(const LeerBDL& objeto) {
    const ValoresPorDefecto& d = Defectos();
    const Global2& g = Parametros();
    LeerBDL& bdl = Lector(nombre);
    Global1::Comprobar(objeto.LeerCadena("CONSTRUCTION", nombreConstruccion) == 0,
                       "MURO TROMBE mal definido falta CONSTRUCTION");
    LeerBDL construccion(bdl, "CONSTRUCTION", nombreConstruccion);
    objeto.ComprobarReferencia(construccion, "CONSTRUCTION", nombreConstruccion);
    const std::string mal = "CONSTRUCTION mal definido: " + nombre;
    std::string tipoConstruccion;
    Global1::Comprobar(construccion.LeerCadena(" TYPE ", tipoConstruccion) == 0, mal);

    // The result is not checked, so the key is optional, unlike CONSTRUCTION and TYPE. The channel
    // model derives the wall's reflectance as 1 minus this value.
    objeto.LeerReal(" ABSORPTANCE ", absortanciaExterior);
    emisividadExterior = 0.9f;
    emisividadInterior = 0.9f;
    // Must be set before ConstruirModeloConduccion, which passes it to the modal model and to the
    // series fit.
    pasoModelo_ = g.pasoTiempo;

    capas_.clear();
    if (tipoConstruccion == "LAYERS") {
        capas_ = servicios_muro::CapasConstruccion(bdl, construccion, nombre, mal, d.VAPOUR_DIFFUSIVITY_FACTOR, 20,
                                                   RunConPolutantes());
        // The list runs from the glazing to the space; the layers are kept
        // from face 1 to face 2.
        if (codigos[0] < 0) std::reverse(capas_.begin(), capas_.end());
        // Done after the reversal, so the pollutant data see the layers in their final order from
        // face 1 to face 2.
        if (RunConPolutantes()) PrepararPolutantes(construccion, capas_, gGlobal2->pasoTiempo);
        masa_ = capas::MasaSuperficial(capas_);
        ConstruirModeloConduccion();
    } else {
        float u = 0.0f;
        Global1::Comprobar(construccion.LeerReal("U-VALUE =", u) == 0,
                           "Falta U-VALUE en CONSTRUCTION: " + nombreConstruccion + " (muro " + nombre + ")");
        Global1::Comprobar(u > 0.0f && std::isfinite(u), "U-VALUE no v\xE1lido en CONSTRUCTION: " + nombreConstruccion);
        transmitancia_ = u;
        masa_ = 0.0f;
        nTerminos_ = 1;
        // One term and no history make the flux follow the temperatures at once. With u = 2, T1 =
        // 30 and T2 = 20, q1 = -60 + 40 = -20 and q2 = 60 - 40 = 20: the heat that enters face 1
        // leaves face 2.
        X_.assign(1, -u);
        Y_.assign(1, -u);
        Z_.assign(1, u);
        Q_.assign(1, 1.0f);
    }
}

// Derives both descriptions of the conduction from the layers, a modal model and a set of series,
// checks the model against the layers' conductance, then decides which of the two the hourly step
// will use. Expects capas_ and pasoModelo_ to be set.
void MuroTrombe::ConstruirModeloConduccion() {
    const ValoresPorDefecto& d = Defectos();
    transmitancia_ = capas::Conductancia(capas_);
    // PrepararModelo works on a copy, so capas_ keeps the layers as read for the profile, the
    // condensation check and the getters.
    std::vector<CapaMuro> modelo = capas_;
    capas::PrepararModelo(modelo);
    modeloTermico_ = servicios_muro::ModeloCapas(modelo, 0.0f, pasoModelo_, nombre);
    servicios_muro::ComprobarModelo(modelo, transmitancia_, pasoModelo_, *modeloTermico_, nombre, nombreConstruccion);

    // nTerminos_ has to be known before the history is started, because it fixes how many past
    // hours the series look back.
    nTerminos_ = servicios_muro::AjustarSeriesPermanentes(d, *modeloTermico_, pasoModelo_, transmitancia_,
                                                          nombre, X_, Y_, Z_, Q_);
    // A wall whose series do not reproduce its layers (a thick, slow layer)
    // has its modal model conduct in the channel model in their place; one
    // whose modal model strays has stopped above.
    conduccionModal_ =
        servicios_muro::ModeloEnLugarDeSeries(transmitancia_, pasoModelo_, nTerminos_, X_, Y_, Z_, Q_, *modeloTermico_);
    if (conduccionModal_) modeloTermico_->AvanzarEnModos();

    // The channel model reads Y as face 2's own series and Z as the cross.
    servicios_muro::ConservarTerminos(nTerminos_, true, X_, Y_, Z_, Q_);
}

// ------------------------------------------------------------------ channel model

float MuroTrombe::FactorCanal(float hc, float area, float caudal) {
    // Written as a negation so that NaN counts as a closed channel too, and so that the division
    // below never sees a zero flow. With hc = 3, area = 10 and 0.05 kg/s the result is exp(-60 /
    // 50.85), about 0.31.
    if (!(caudal > 0.0f)) return 0.0f;
    return static_cast<float>(std::exp(-(2.0 * hc * area) / (static_cast<double>(caudal) * kCalorAire)));
}

// Sets the solar inputs that IterarCanal reads, so it must run first in each hour. solarPared is
// the radiation that reaches the wall, not what it absorbs; the absorptance is applied later in
// the surface balance.
void MuroTrombe::RadiacionCanal(float directa, float difusa, float angulo, float b0) {
    const float rhoPared = 1.0f - absortanciaExterior;
    vidrio_->PonerAnguloIncidencia(angulo);
    const float tb = vidrio_->Transmitancia();
    const float td = vidrio_->TransmitanciaDifusa();
    // What the back of the glass neither absorbs nor transmits is reflected. Rounding or the glass
    // data could take the difference below zero, hence the clamp.
    float r = 1.0f - vidrio_->AbsortanciaPosteriorHemisferica() - td;
    if (r < 0.0f) r = 0.0f;
    // Sums the endless reflections between glass and wall, 1 + rρ + (rρ)² and so on. With r = 0.2
    // and a wall absorptance of 0.9, ρ is 0.1 and f = 1 / 0.98, about 1.02.
    const float f = 1.0f / (1.0f - r * rhoPared);
    estado_.solarPared = f * (directa * tb + difusa * td);
    estado_.solarCara2 = b0;
    estado_.solarDevuelta = rhoPared * estado_.solarPared;
}

// Solves wall, glass and channel air in turn, each with the latest values of the others, until the
// wall surface settles. It starts from the glass and air temperatures already in estado_, reads
// the history without advancing it, and can therefore be repeated within an hour.
void MuroTrombe::IterarCanal(float te, float ts, float tz, float caudal, float hc1, float hr1, float hc2, float hr2,
                             float directa, float difusa, float angulo) {
    Estado& s = estado_;
    s.caudal = caudal;
    s.factor = FactorCanal(hci_, areas[0], caudal);
    s.entrada = (tipoCanal_ == IN_IN || tipoCanal_ == IN_OUT) ? tz : te;
    // Ratio of the heat the air takes to that of a perfect mixer: (1 - K)/NTU.
    const double ntu = s.factor > 0.0f ? -std::log(static_cast<double>(s.factor)) : 0.0;
    float x0f = 0.0f, y0f = 0.0f, z0f = 0.0f;
    double s1 = 0.0, s2 = 0.0;
    // Taken once before the loop: the coefficients and history sums depend on past hours only, so
    // they hold for every pass.
    CoeficientesCanal(x0f, y0f, z0f, s1, s2);
    const double x0 = x0f, y0 = y0f, z0 = z0f;
    const float alfa = absortanciaExterior, alfa2 = absortanciaInterior;
    vidrio_->PonerCoeficientesPelicula(hce_, hre_, hc1, hr1);

    float anterior = 0.0f;
    s.pasadas = 0;
    for (int pasada = 0; pasada < 10; ++pasada) {
        ++s.pasadas;
        // Wall surfaces (Cramer's rule).
        const double a11 = x0 - hc1 - hr1, a22 = y0 - hc2 - hr2;
        const double r1 = -s2 - hc1 * s.media - hr1 * s.tVidrio - alfa * s.solarPared;
        const double r2 = -s1 - hc2 * tz - hr2 * tz - alfa2 * s.solarCara2;
        const double det = a11 * a22 - z0 * z0;
        // A singular system leaves the surface temperatures of the previous pass in place.
        if (det != 0.0) {
            s.t1 = static_cast<float>((r1 * a22 - z0 * r2) / det);
            s.t2 = static_cast<float>((a11 * r2 - z0 * r1) / det);
        }
        // Glass between the outdoor air and sky and the channel.
        float exterior = 0.0f, interior = 0.0f;
        vidrio_->TemperaturasVidrio(angulo, directa, difusa, te, ts, s.solarDevuelta, s.media, s.t1, exterior,
                                    interior);
        s.tVidrioExterior = exterior;
        s.tVidrio = interior;
        // Channel air.
        const float tm = 0.5f * (s.tVidrio + s.t1);
        if (s.factor > 0.0f) {
            s.salida = s.factor * s.entrada + (1.0f - s.factor) * tm;
            // Mean of the exponential profile along the channel. With factor 0.5, inlet 20 and tm
            // 40 the outlet is 30 and the mean is 40 - 20 * 0.5 / 0.693, about 25.6. A plain
            // average of inlet and outlet would not balance the heat given up by the two surfaces.
            s.media = ntu > 0.0 ? static_cast<float>(tm - (tm - s.entrada) * (1.0 - s.factor) / ntu) : s.entrada;
        } else {
            // With no flow, or with a decay so strong that the factor underflows to 0, the air
            // takes the mean temperature of the two surfaces and the inlet has no effect.
            s.salida = tm;
            s.media = tm;
        }
        // Only the wall's channel surface is tested. Because anterior starts at 0, a normal hour
        // needs at least two passes, while a response that is zero everywhere stops after one. Ten
        // passes are the limit, and the last result is then kept.
        const bool convergido = std::fabs(s.t1 - anterior) < 0.01f;
        anterior = s.t1;
        if (convergido) break;
    }
    // After the loop, so that the fluxes belong to the final temperatures; they are what the next
    // hour stores in the history.
    FlujosSuperficiales();
}

// Evaluates the two flux equations at the temperatures in estado_. It has to run before the
// history advances, otherwise the sums would belong to the next hour.
void MuroTrombe::FlujosSuperficiales() {
    float x0 = 0.0f, y0 = 0.0f, z0 = 0.0f;
    double s1 = 0.0, s2 = 0.0;
    CoeficientesCanal(x0, y0, z0, s1, s2);
    estado_.q1 = static_cast<float>(x0 * estado_.t1 + z0 * estado_.t2 + s2);
    estado_.q2 = static_cast<float>(z0 * estado_.t1 + y0 * estado_.t2 + s1);
}

void MuroTrombe::CoeficientesCanal(float& x0, float& y0, float& z0, double& s1, double& s2) const {
    if (conduccionModal_) {
        // The modal model's fluxes out of faces 1 and 2 at the end of the
        // hour, from the state its last step left.
        float h1 = 0.0f, h2 = 0.0f;
        // The model's argument order puts face 2 first, hence y0 before x0 and h2 before h1. The
        // sums are then crossed over, since s1 belongs to the flux of face 2 and s2 to that of
        // face 1.
        servicios_muro::TerminosModelo(*modeloTermico_, servicios_muro::FormaTerminos::Directa, &y0, &x0, &z0, &h2,
                                       &h1);
        s2 = h1;
        s1 = h2;
        return;
    }
    x0 = X_[0];
    y0 = Y_[0];
    z0 = Z_[0];
    TerminosHistoriaCanal(s1, s2);
}

// ------------------------------------------------------------------ history

void MuroTrombe::IniciarHistoria(float t0, float q0) {
    historia_.Iniciar(nTerminos_, t0, q0);
    // The modal state must restart together with the series history, because the fluxes come from
    // it when conduccionModal_ is set.
    if (conduccionModal_) modeloTermico_->Reset(t0);
}

void MuroTrombe::LiberarHistoria() { historia_.Liberar(); }

void MuroTrombe::AsegurarHistoria() { historia_.Asegurar(nTerminos_); }

void MuroTrombe::TerminosHistoriaCanal(double& s1, double& s2) const {
    s1 = s2 = 0.0;
    // Term k multiplies the values of k hours ago, stored at position k - 1. A wall with a single
    // term, such as one given by its U-VALUE, skips the loop and has both sums at 0.
    for (int32_t k = 1; k < nTerminos_; ++k) {
        const size_t i = static_cast<size_t>(k), j = static_cast<size_t>(k - 1);
        // If the history is shorter than the series, the remaining terms count as zero.
        if (j >= historia_.T1.size()) break;
        s1 += Z_[i] * historia_.T1[j] - Y_[i] * historia_.T2[j] - Q_[i] * historia_.q2[j];
        s2 += -X_[i] * historia_.T1[j] + Z_[i] * historia_.T2[j] - Q_[i] * historia_.q1[j];
    }
}

// Stores the converged state of the hour just finished as the newest entry and moves the modal
// model on with the same temperatures. It must run once per hour: a second call would count the
// same hour twice.
void MuroTrombe::AvanzarHistoriaCanal() {
    AsegurarHistoria();
    Desplazar(historia_.T1, static_cast<double>(estado_.t1));
    Desplazar(historia_.T2, static_cast<double>(estado_.t2));
    Desplazar(historia_.q1, static_cast<double>(estado_.q1));
    Desplazar(historia_.q2, static_cast<double>(estado_.q2));
    if (conduccionModal_) modeloTermico_->Step(estado_.t1, estado_.t2);
}

void MuroTrombe::AvanzarHistoria(float t1, float t2) {
    AsegurarHistoria();
    Desplazar(historia_.T1, static_cast<double>(t1));
    Desplazar(historia_.T2, static_cast<double>(t2));
    // The caller gives temperatures only, so the newest fluxes are repeated. AsegurarHistoria has
    // to come first, since element 0 is read here.
    Desplazar(historia_.q1, historia_.q1[0]);
    Desplazar(historia_.q2, historia_.q2[0]);
    if (conduccionModal_) modeloTermico_->Step(t1, t2);
    perfil_.Avanzar(t1, t2, instante);
}

// ------------------------------------------------------------------ hourly behaviour

void MuroTrombe::FijarExcitacionExterior(int32_t codigo) {
    Global1::Comprobar(gExcitacion != nullptr, "El muro Trombe " + nombre + " necesita la excitaci\xF3n exterior");
    // Computed once and cached by the excitation; later calls make the
    // wall's series current again.
    gExcitacion->SeleccionarSuperficie(codigo);
    excitacion_ = &gExcitacion->Actual();
}

// Computes one hour for the zone temperature tz and may be called repeatedly for that hour while
// the zone's load settles. It leaves the outlet temperature, the conduction gain and the
// additional-term gains of the hour in the wall's series. An hour outside the period does nothing.
void MuroTrombe::PasoHorarioTrombe(int32_t hora, float* temperaturaSalida, float tz) {
    if (hora < 0 || hora >= numeroHoras_) return;
    const size_t h = static_cast<size_t>(hora);
    // Series set beforehand through PonerSeriesExterior are kept; the excitation is looked up only
    // when there are none.
    if (excitacion_ == nullptr) FijarExcitacionExterior(codigos[0]);
    const SeriesExcitacion& x = *excitacion_;
    Global1::Comprobar(h < x.directa.size() && h < x.temperaturaSeca.size() && h < x.cieloEfectivo.size(),
                       "Excitaci\xF3n exterior incompleta para el muro Trombe " + nombre);

    // A new pass over the period: the loop restarts the first day after each
    // warm-up pass, and the run after the warm-up; the history goes on.
    if (hora == 0 && ultimaHora_ > 0) ultimaHora_ = -1;
    // The history advances once per new hour; the coupling passes of one
    // hour all start from it.
    if (hora > ultimaHora_) {
        // At this point estado_ still holds the last pass of the previous hour. If hour 7 is
        // stepped three times, the first call stores hour 6 and the other two find ultimaHora_ = 7
        // and store nothing.
        AvanzarHistoriaCanal();
        ultimaHora_ = hora;
    }
    const float ib = x.directa[h], id = x.difusa[h], angulo = x.angulo[h];
    const float te = x.temperaturaSeca[h], ts = x.cieloEfectivo[h];
    RadiacionCanal(ib, id, angulo, 0.0f);
    // Glass and channel air start from the wall's latest channel-side temperature, which gives the
    // iteration a starting point near the solution.
    estado_.tVidrio = estado_.media = estado_.t1;
    // An hour without a stored flow fraction runs with the channel closed.
    const float fraccion = h < fraccionCaudalTrombe.size() ? fraccionCaudalTrombe[h] : 0.0f;
    IterarCanal(te, ts, tz, caudal_ * fraccion, hci_, hri_, hci_, hri_, ib, id, angulo);
    if (temperaturaSalida) *temperaturaSalida = estado_.salida;
    if (h < temperaturaSalidaTrombe.size()) temperaturaSalidaTrombe[h] = estado_.salida;
    gananciaConduccion[h] = estado_.q2;
    // Negative codes denote spaces, so this picks the side that faces the zone.
    const int32_t zona = codigos[0] < 0 ? codigos[0] : codigos[1];
    GananciaTerminosAdicionalesHora(hora, zona, ib, id, angulo, te, ts, hce_, hre_, 0.0f, 0.0f, 0.0f, tz, tz, hci_,
                                    hri_);
}

// Moves the hour's flow fraction towards open (1) or closed (0) in damped steps, so that the
// coupling with the zone does not flip between the two. The channel is wanted open only when it is
// permitted and its air is warmer than the zone.
void MuroTrombe::ControlCanalTrombe(int32_t hora, uint8_t permitir, float tc, float tz) {
    if (hora < 0 || static_cast<size_t>(hora) >= fraccionCaudalTrombe.size()) return;
    float& f = fraccionCaudalTrombe[static_cast<size_t>(hora)];
    const float abierto = (permitir && tc > tz) ? 1.0f : 0.0f;
    // Two thirds of the way when the decision repeats, one third when it changes. From f = 0,
    // successive open decisions give 0.33, 0.78 and 0.93; a closing decision then gives 0.62. The
    // initial state of -1 makes the first decision count as a change.
    if (abierto == ultimoEstadoCanal_)
        f = (2.0f * abierto + f) / 3.0f;
    else
        f = (2.0f * f + abierto) / 3.0f;
    ultimoEstadoCanal_ = abierto;
}

// Returns the gain per unit of wall area: the weighted conduction and additional loads plus the
// channel's air. Ponderar must have filled the loads for this hour.
void MuroTrombe::GananciaHoraTrombe(int32_t hora, float* ganancia, float tc, float tz) {
    if (hora < 0 || hora >= numeroHoras_ || ganancia == nullptr) return;
    const size_t h = static_cast<size_t>(hora);
    float g = cargaConduccion[h] + (h < cargaAdicional.size() ? cargaAdicional[h] : 0.0f);
    // The channel's air is delivered into the space.
    if (tipoCanal_ == IN_IN || tipoCanal_ == OUT_IN) {
        const float f = h < fraccionCaudalTrombe.size() ? fraccionCaudalTrombe[h] : 0.0f;
        // Divided by the area to match the other terms. With 0.1 kg/s, full flow, 5 degrees of
        // difference and 10 m² it adds 5 * 0.1 * 1017 / 10 = 50.85 W/m².
        g += (tc - tz) * caudal_ * f * kCalorAire / areas[0];
    }
    *ganancia = g;
}

// Unlike GananciaHoraTrombe it uses the outlet temperature stored by the last PasoHorarioTrombe of
// the hour and does not divide by the area. The result is negative when the outlet air is colder
// than the zone.
float MuroTrombe::CalorCanalEspacio(int32_t hora, float tz) const {
    if (tipoCanal_ != IN_IN && tipoCanal_ != OUT_IN) return 0.0f;
    if (hora < 0 || static_cast<size_t>(hora) >= fraccionCaudalTrombe.size() ||
        static_cast<size_t>(hora) >= temperaturaSalidaTrombe.size())
        return 0.0f;
    const size_t h = static_cast<size_t>(hora);
    return kCalorAire * caudal_ * fraccionCaudalTrombe[h] * (temperaturaSalidaTrombe[h] - tz);
}

// Shared by both weighting slots: bHorario, when given, replaces b with factors that vary by hour.
// Hours must be processed in ascending order, since the recursive filter builds on the filtered
// values of earlier hours.
void MuroTrombe::Ponderar(int32_t hora, int32_t na, const float* a, int32_t nb, const float* b,
                          const float* const* bHorario, float w, uint8_t periodico) {
    if (hora < 0 || hora >= numeroHoras_) return;
    const size_t h = static_cast<size_t>(hora);
    struct Serie {
        std::vector<float>* cruda;
        std::vector<float>* filtrada;
        std::vector<float>* carga;
    };
    // Each entry ties a raw gain to its filtered series and its final load. Keeping the filtered
    // series apart matters because mixing the convective share into it would feed that share back
    // through the recursion.
    for (Serie s : {Serie{&gananciaConduccion, &filtradaConduccion_, &cargaConduccion},
                    Serie{&gananciaAdicional, &filtradaAdicional_, &cargaAdicional}}) {
        if (s.cruda->size() <= h || s.filtrada->size() <= h || s.carga->size() <= h) continue;
        // The recursion needs na earlier outputs, so it takes over only once the first 25 hours
        // are done and at least na hours exist. Before that the response is computed from the
        // whole series up to this hour, hence the count hora + 1.
        if (hora < 25 || hora < na) {
            if (bHorario)
                FuncTran::RespuestaPeriodicaHoraria(nb, bHorario, na, a, hora + 1, s.cruda->data(), s.filtrada->data(),
                                                    periodico);
            else
                FuncTran::RespuestaPeriodica(nb, b, na, a, hora + 1, s.cruda->data(), s.filtrada->data(), periodico);
        } else if (bHorario) {
            FuncTran::FiltroRecursivoHorario(nb, bHorario, na, a, hora, numeroHoras_, s.cruda->data(),
                                             s.filtrada->data());
        } else {
            FuncTran::FiltroRecursivo(nb, b, na, a, hora, numeroHoras_, s.cruda->data(), s.filtrada->data());
        }
        // The convective share reaches the zone in the same hour.
        (*s.carga)[h] = (1.0f - w) * (*s.filtrada)[h] + w * (*s.cruda)[h];
    }
}

void MuroTrombe::PonderarGanancias(int32_t hora, int32_t na, float* a, int32_t nb, float* b, float c1, int32_t,
                                   float*, int32_t, float*, float, float, uint8_t periodico, int32_t) {
    // Only the first set of factors and the share c1 are used; the remaining factor sets, numbers
    // and the zone code of the slot are ignored.
    Ponderar(hora, na, a, nb, b, nullptr, c1, periodico);
}

void MuroTrombe::PonderarGananciasHorario(int32_t hora, int32_t na, float* a, int32_t nb, float** b, float c1,
                                          int32_t, float*, int32_t, float**, float, float, uint8_t periodico,
                                          int32_t) {
    Ponderar(hora, na, a, nb, nullptr, b, c1, periodico);
}

// Runs the wall alone for n hours with a closed channel, all air temperatures at 0 and a pulse at
// hour 1. It borrows estado_ and the history for this, restoring the first and restarting the
// second at 20 °C, so it must not be called in the middle of an hourly run.
void MuroTrombe::GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2,
                                     float* hc1, float* hr1, float* hc2, float* hr2) {
    if (n <= 0) return;
    const size_t m = static_cast<size_t>(n);
    std::vector<float> cero(m, 0.0f), pulso1(m, 0.0f), pulso2(m, 0.0f);
    // 1 W/m² absorbed at hour 1 by each face that faces a zone.
    const float alfa1 = absortanciaExterior > 0.0f ? absortanciaExterior : 1.0f;
    // The surface balance multiplies by the absorptance again, so dividing here makes the absorbed
    // pulse 1 W/m²: with 0.6 the input is 1.667. A zero absorptance is replaced by 1 to avoid
    // dividing by zero.
    const float alfa2 = absortanciaInterior > 0.0f ? absortanciaInterior : 1.0f;
    if (m > 1) {
        if (codigos[0] < 0) pulso1[1] = 1.0f / alfa1;
        if (codigos[1] < 0) pulso2[1] = 1.0f / alfa2;
    }
    const Estado guardado = estado_;
    IniciarHistoria(0.0f, 0.0f);
    estado_ = Estado{};
    estado_.t1 = estado_.t2 = estado_.tVidrio = estado_.media = 0.0f;
    for (size_t h = 0; h < m; ++h) {
        // Same order as the hourly step: store the previous hour first, then solve the new one.
        AvanzarHistoriaCanal();
        RadiacionCanal(0.0f, 0.0f, 0.0f, pulso2[h]);
        // Added after RadiacionCanal, which would overwrite it. The reflected part has been worked
        // out by then, so none of the pulse is returned to the glass.
        estado_.solarPared += pulso1[h];
        // Both the channel side and the space side use the films hc2 and hr2; hc1 and hr1 are only
        // passed on to FlujoPuentesPulso.
        const float c = hc2[h], r = hr2[h];
        IterarCanal(0.0f, 0.0f, 0.0f, 0.0f, c, r, c, r, 0.0f, 0.0f, 0.0f);
        flujo1[h] = estado_.q1;
        flujo2[h] = estado_.q2;
        t1[h] = estado_.t1;
        t2[h] = estado_.t2;
    }
    estado_ = guardado;
    IniciarHistoria(20.0f, 0.0f);
    FlujoPuentesPulso(n, codigo, pulso1.data(), pulso2.data(), cero.data(), hc1, hr1, hc2, hr2, flujo1, flujo2);
}

void MuroTrombe::RespuestaConduccion(int32_t, int32_t, const ConjuntoExcitacion&, const ConjuntoExcitacion&, uint8_t,
                                     uint8_t) {}

// ------------------------------------------------------------------ slots without a Trombe meaning

float MuroTrombe::CoeficienteSuperficieInterior(float hc1, float hr1, float hc2, float hr2) {
    // The five overrides of this section name Elemento explicitly, so the call is not virtual and
    // goes past anything ElementoCapas defines for these slots.
    return Elemento::CoeficienteSuperficieInterior(hc1, hr1, hc2, hr2);
}
float MuroTrombe::TerminoIndependienteSuperficie(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                                 float p7, float p8, float p9, float p10, float p11, float p12,
                                                 float p13, float p14, float p15, float p16, float p17,
                                                 uint8_t marca) {
    return Elemento::TerminoIndependienteSuperficie(hora, codigo, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14,
                                                    p15, p16, p17, marca);
}
float MuroTrombe::TemperaturaSuperficieInterior(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                                float p7, float p8, float p9, float p10, float p11, float p12,
                                                float p13, float p14, float p15, float p16, float p17,
                                                uint8_t marca) {
    return Elemento::TemperaturaSuperficieInterior(hora, codigo, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14,
                                                   p15, p16, p17, marca);
}
void MuroTrombe::TemperaturasSuperficiales(float p1, float hc1, float hr1, float a1, float hc2, float hr2, float a2,
                                           float aire1, float radiante1, float solar1a, float solar1b, float p12,
                                           float aire2, float radiante2, float solar2a, float solar2b, float p17,
                                           float* t1, float* t2) {
    Elemento::TemperaturasSuperficiales(p1, hc1, hr1, a1, hc2, hr2, a2, aire1, radiante1, solar1a, solar1b, p12,
                                        aire2, radiante2, solar2a, solar2b, p17, t1, t2);
}
void MuroTrombe::CargaTotalHoraria(int32_t codigo, float* salida, int32_t n) {
    Elemento::CargaTotalHoraria(codigo, salida, n);
}

// ------------------------------------------------------------------ getters

void MuroTrombe::MasaSuperficial(float* salida) { *salida = masa_; }
void MuroTrombe::ConductanciaArea(float* salida) { *salida = transmitancia_ * areas[0]; }
// Adds the two surface films to the wall's own resistance; the glass is not included. With 2
// W/m²K, films 25 and 8 and 10 m² it gives 10 / (0.5 + 0.04 + 0.125), about 15.0 W/K. Both films
// must be non-zero.
void MuroTrombe::TransmitanciaArea(float* salida, float h1, float h2) {
    *salida = areas[0] / (1.0f / transmitancia_ + 1.0f / h1 + 1.0f / h2);
}
void MuroTrombe::TransmitanciaAreaConstructiva(float* salida, float h1, float h2) {
    *salida = areas[0] / (1.0f / transmitancia_ + 1.0f / h1 + 1.0f / h2);
}
// The constructor does not keep the number it receives, so the value is 0 until this is called,
// and EscribirPerfil passes it on.
void MuroTrombe::PonerNumero(int32_t numero) { numeroMuro_ = numero; }
int32_t MuroTrombe::Numero() { return numeroMuro_; }
void MuroTrombe::EscribirPerfil() { perfil_.Escribir(numeroMuro_, nombre); }

// ------------------------------------------------------------------ condensation

void MuroTrombe::ComprobarCondensacionSuperficial(float fRsiMinimo, float h1, float h2) {
    float ua = 0.0f;
    TransmitanciaArea(&ua, h1, h2);
    // Dividing by the area turns the product back into a transmittance. At 1.5 W/m²K the factor is
    // 1 - 0.375 = 0.625, which meets a minimum of 0.6; a value equal to the minimum also passes.
    const float fRsi = 1.0f - 0.25f * ua / areas[0];
    Global1::Comprobar(!(fRsi < fRsiMinimo), "Error. El muro: " + nombre +
                                                 " no cumple el requerimiento m\xEDnimo de condensaciones superficiales");
}

// Finds, for each month, the steady temperature and vapour pressure at every layer boundary and
// compares the pressure with saturation. The climate arrays need 12 entries each. The parameters
// h1 and h2 serve the surface check only; the temperatures use the stored films.
void MuroTrombe::ComprobarCondensacionIntersticialTrombe(float fRsiMinimo, float h1, float h2, float* te, float* ti,
                                                         float* hre, float* hri) {
    ComprobarCondensacionSuperficial(fRsiMinimo, h1, h2);
    // Without climate data only the surface check is done.
    if (!te || !ti || !hre || !hri) return;
    const size_t n = capas_.size();
    // Resistances from the outdoor air to the indoor air, and the vapour
    // resistances of the layers.
    std::vector<double> r(n + 2, 0.0);
    r[0] = 1.0 / (static_cast<double>(hce_) + hre_);
    r[n + 1] = 1.0 / (static_cast<double>(hci_) + hri_);
    double rt = r[0] + r[n + 1], zt = 0.0;
    for (size_t i = 0; i < n; ++i) {
        // A zero conductivity marks a layer whose resistance was given directly, which also avoids
        // dividing by zero.
        r[i + 1] = capas_[i].conductividad == 0.0f ? capas_[i].resistencia : capas_[i].espesor / capas_[i].conductividad;
        rt += r[i + 1];
        zt += capas_[i].vapor;
    }
    bool condensa = false;
    CorrienteAire aire;
    // The first month that condenses ends the search, so at most one message is written for the
    // wall.
    for (int mes = 0; mes < 12 && !condensa; ++mes) {
        std::vector<double> t(n + 3, 0.0);
        t[0] = te[mes];
        t[n + 2] = ti[mes];
        // The temperature falls in proportion to each resistance. For one layer with r = 0.04, 0.5
        // and 0.125 between 0 and 20 °C, the surfaces are at about 1.2 and 16.2 °C. Index 0 is the
        // outdoor air and n + 2 the indoor air.
        for (size_t j = 0; j <= n; ++j) t[j + 1] = t[j] + (ti[mes] - te[mes]) * r[j] / rt;
        aire.EstadoTHr(te[mes], hre[mes], 101325.0f);
        const double pe = aire.Propiedad("pv");
        aire.EstadoTHr(ti[mes], hri[mes], 101325.0f);
        const double pi = aire.Propiedad("pv");
        // Vapour pressure at each interface, from the outer surface (0) to
        // the inner one (n).
        std::vector<double> pv(n + 1, pe);
        pv[n] = pi;
        // The pressure difference is shared out by vapour resistance. If no layer has any, the
        // inner boundaries stay at the outdoor pressure.
        for (size_t k = 1; k < n; ++k) pv[k] = pv[k - 1] + (pi - pe) * (zt > 0.0 ? capas_[k - 1].vapor / zt : 0.0);
        for (size_t j = 0; j <= n; ++j)
            if (aire.PresionSaturacion(static_cast<float>(t[j + 1])) < pv[j]) condensa = true;
    }
    if (condensa) {
        const std::string linea = "El muro: " + nombre +
                                  " NO CUMPLE los Requerimientos B\xE1sicos de Condensaciones Intersticiales\n";
        // The messages are built with single-byte accented characters and are converted to UTF-8
        // for the console. Unlike the surface check, this result does not stop the run.
        std::fputs(texto::Cp1252AUtf8(linea).c_str(), stdout);
        std::fflush(stdout);
    }
}
