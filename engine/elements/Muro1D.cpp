#include "Muro1D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "AirRadiator.h"
#include "FiniteDifferences.h"
#include "FuncTran.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "Pdec.h"
#include "ServiciosMuro.h"
#include "ValoresPorDefecto.h"
#include "WaterPondSurface.h"
#include "WaterRadiator.h"

namespace {

using servicios_muro::Igual;
using servicios_muro::SinComillas;

const char* const kElementos = "Los muros";

const ValoresPorDefecto& Defectos() { return servicios_muro::Defectos(kElementos); }
const Global2& Parametros() { return servicios_muro::Parametros(kElementos); }

}  // namespace

// ------------------------------------------------------------------ construction

Muro1D::Muro1D(int32_t numero, const std::string& nombreMuro, int32_t lados, const float* areasLados,
               const int32_t* codigosLados, const std::vector<std::string>& nombresElementos, uint8_t haciaAbajoMuro) {
    (void)numero;
    const Global2& g = Parametros();
    subtipo = kSubtipoNinguno;
    haciaAbajo = haciaAbajoMuro;
    tipo = kTipoMuro;

    Global1::Comprobar(lados >= 2, "El elemento " + nombreMuro + " debe tener dos lados");
    Global1::Comprobar(areasLados[0] > 0.0f, "El \xE1rea del elemento " + nombreMuro + " debe ser mayor que cero");
    CrearLados(lados, areasLados, codigosLados);
    ReservarSeriesHorarias();
    CrearCoeficientesPelicula();
    ReservarCapas();
    nombre = nombreMuro;

    servicios_muro::Lector(nombreMuro);
    std::unique_ptr<LeerBDL> objeto;
    bool interior = false;
    for (const char* t : {"EXTERIOR-WALL", "ROOF", "INTERIOR-WALL"}) {
        objeto = std::make_unique<LeerBDL>(*gLeerBDL, t, nombreMuro);
        if (objeto->Texto() != nullptr) {
            interior = std::string(t) == "INTERIOR-WALL";
            break;
        }
    }
    Global1::Comprobar(objeto->Texto() != nullptr, "No se encuentra: " + nombreMuro);

    modeloConduccion_ = g.metodoCalculo == Global2::DIRECTO ? "FINITE-DIFFERENCES" : "TRANSFER-FUNCTION";
    // Pollutant diffusion through the layers (pollutant conditions with the
    // matrix or direct method) is not modelled in this version: such a run
    // stops rather than treat its walls as thermal only.
    tipoModelo_ = RunConPolutantes() ? "POLLUTANT" : "THERMAL";

    LeerMuro(*objeto, interior);
    LeerConstruccion(*objeto);

    if (modeloConduccion_ == "FINITE-DIFFERENCES") PrepararInformePerfil();

    LeerAccesorios(*objeto, nombresElementos);

    EspesorEquivalenteDifusion();
}

void Muro1D::LeerMuro(LeerBDL& objeto, bool interior) {
    const ValoresPorDefecto& d = Defectos();
    std::string valor;
    if (objeto.LeerCadena("INT-WALL-TYPE", valor) == 0)
        subtipo = Igual(valor, "ADIABATIC") ? std::string(kSubtipoMedianera) : SinComillas(valor);
    if (objeto.LeerCadena("NEXT-TO", valor) == 0)
        subtipo = SinComillas(valor);
    else if (interior)
        subtipo = kSubtipoMedianera;

    // Films: hour 0 from the wall (or the defaults), then every hour and
    // every zone side.
    float hce = d.HCEXT, hre = d.HREXT, hci = d.HCINT, hri = d.HRINT;
    objeto.LeerReal("HCEXT", hce);
    objeto.LeerReal("HREXT", hre);
    hcIntPropio_ = objeto.LeerReal("HCINT", hci) == 0;
    hrIntPropio_ = objeto.LeerReal("HRINT", hri) == 0;
    std::fill(hcExt.begin(), hcExt.end(), hce);
    std::fill(hrExt.begin(), hrExt.end(), hre);
    for (auto& s : hcInt) std::fill(s.begin(), s.end(), hci);
    for (auto& s : hrInt) std::fill(s.begin(), s.end(), hri);

    if (objeto.LeerCadena("PROFILE-REPORT ", valor) == 0) perfil_.PonerPalabra(SinComillas(valor));
}

void Muro1D::PeliculasInterioresTecho() {
    const ValoresPorDefecto& d = Defectos();
    if (!hcIntPropio_)
        for (auto& s : hcInt) std::fill(s.begin(), s.end(), d.HCINT_HOR);
    if (!hrIntPropio_)
        for (auto& s : hrInt) std::fill(s.begin(), s.end(), d.HRINT_HOR);
}

void Muro1D::LeerConstruccion(LeerBDL& objeto) {
    const ValoresPorDefecto& d = Defectos();
    const Global2& g = Parametros();
    const std::string mal = "CONSTRUCTION del muro mal definida: " + nombre;
    Global1::Comprobar(objeto.LeerCadena("CONSTRUCTION", nombreConstruccion) == 0, mal);
    LeerBDL construccion(*gLeerBDL, "CONSTRUCTION", nombreConstruccion);
    objeto.ComprobarReferencia(construccion, "CONSTRUCTION", nombreConstruccion);
    std::string tipoConstruccion;
    Global1::Comprobar(construccion.LeerCadena(" TYPE ", tipoConstruccion) == 0, mal);

    // The construction's absorptance and inside emissivity, and the wall's own
    // values over them.
    absortanciaExterior = 0.6f;
    construccion.LeerReal(" ABSORPTANCE ", absortanciaExterior);
    objeto.LeerReal(" ABSORPTANCE ", absortanciaExterior);
    emisividadInterior = d.EMISIVIDAD;
    construccion.LeerReal(" INSIDE-EMISSIVITY ", emisividadInterior);
    objeto.LeerReal(" INSIDE-EMISSIVITY ", emisividadInterior);
    emisividadExterior = 0.9f;

    // The transfer functions are applied to hourly series, so they are fitted
    // by the hour whatever TIME-STEP says; the direct method's finite
    // differences and the heat-balance method's sub-steps step by the run's
    // time step.
    pasoTiempo_ = modeloConduccion_ == "FINITE-DIFFERENCES" || g.metodoCalculo == Global2::DIRECTO1 ? g.pasoTiempo
                                                                                                  : 3600.0f;
    if (Igual(tipoConstruccion, "LAYERS")) {
        std::string nombreCapas;
        Global1::Comprobar(construccion.LeerCadena("LAYERS =", nombreCapas) == 0, mal);
        capas_ = capas::LeerCapas(*gLeerBDL, nombreCapas, nombre, d.VAPOUR_DIFFUSIVITY_FACTOR,
                                  tipoModelo_ == "POLLUTANT", &construccion);
        capas::ValidarCapas(capas_, nombreCapas);
        masaSuperficial_ = capas::MasaSuperficial(capas_);
        ConstruirModeloConduccion();
        if (tipoModelo_ == "POLLUTANT") PrepararPolutantes(construccion, capas_, pasoTiempo_);
    } else {
        // Without its U-VALUE the construction would leave the wall with no
        // conductance at all.
        Global1::Comprobar(construccion.LeerReal("U-VALUE =", conductancia_) == 0,
                           "Falta U-VALUE en CONSTRUCTION: " + nombreConstruccion + " (muro " + nombre + ")");
        Global1::Comprobar(std::isfinite(conductancia_) && conductancia_ >= 0.0f,
                           "U-VALUE no v\xE1lido en CONSTRUCTION: " + nombreConstruccion + " (muro " + nombre + ")");
        capas_.clear();
        SeriesValorU();
        masaSuperficial_ = 0.0f;
    }
}

Muro1D::Muro1D(int32_t numero, int32_t lados, const float* areasLados, const int32_t* codigosLados) {
    const ValoresPorDefecto& d = Defectos();
    const Global2& g = Parametros();
    subtipo = kSubtipoNinguno;
    tipo = kTipoMuro;
    Global1::Comprobar(lados >= 2, "Una partici\xF3n debe tener dos lados");
    char texto[64];
    std::snprintf(texto, sizeof texto, "PARTICION-%03d-E%03d-E%03d", static_cast<int>(numero),
                  static_cast<int>(-1 - codigosLados[0]), static_cast<int>(-1 - codigosLados[1]));
    nombre = texto;
    Global1::Comprobar(areasLados[0] > 0.0f, "El \xE1rea de la partici\xF3n autom\xE1tica " + nombre +
                                                 " debe ser mayor que cero");
    CrearLados(lados, areasLados, codigosLados);
    ReservarSeriesHorarias();
    CrearCoeficientesPelicula();
    ReservarCapas();

    Global1::Comprobar(g.metodoCalculo != Global2::DIRECTO,
                       "EXCEPCI\xD3N GRAVE: Se est\xE1 utilizando con m\xE9todo directo la detecci\xF3n autom\xE1tica de "
                       "cerramientos interiores (particiones). Deber\xED" "a seleccionar en el fichero de valores por "
                       "defecto INTERNAL-PARTITIONS = DIRECTO El programa se cerrar\xE1");

    absortanciaExterior = absortanciaInterior = d.ABS_PARTITION;
    emisividadExterior = emisividadInterior = d.EMI_PARTITION;
    // Partitions never run with the direct method: their transfer functions
    // are fitted by the hour, or to the heat-balance method's sub-steps.
    pasoTiempo_ = g.metodoCalculo == Global2::DIRECTO1 ? g.pasoTiempo : 3600.0f;
    if (Igual(d.TYPE_PARTITION, "PROPERTIES")) {
        CapaMuro c;
        c.material = "\"PARTITION\"";
        c.conductividad = d.CON_PARTITION;
        c.densidad = d.DEN_PARTITION;
        c.calorEspecifico = d.SH_PARTITION;
        c.espesor = d.TH_PARTITION;
        c.resistencia = d.RES_PARTITION;
        // RV_PARTITION is the layer's μ; its sd (μ d) follows below, as for
        // every wall.
        c.vapor = d.RV_PARTITION;
        capas_.assign(1, c);
        capas::ValidarCapas(capas_, "\"" + nombre + "\"");
        masaSuperficial_ = capas::MasaSuperficial(capas_);
        ConstruirModeloConduccion();
    } else {
        conductancia_ = d.U_PARTITION;
        capas_.clear();
        SeriesValorU();
        masaSuperficial_ = 0.0f;
    }
    subtipo = kSubtipoParticion;
    EspesorEquivalenteDifusion();
}

Muro1D::~Muro1D() { LiberarLados(); }

namespace {

// Hourly values of a schedule the accessory names (quotes removed), or a run
// of zeros without one.
std::vector<float> HorarioAccesorio(const LeerBDL& objeto, const std::string& clave, const std::string& muro) {
    std::string nombre;
    if (objeto.LeerCadena(clave, nombre) != 0) {
        const int32_t horas = gGlobal2 ? gGlobal2->numeroHoras : 8760;
        return std::vector<float>(static_cast<size_t>(std::max(horas, 0)), 0.0f);
    }
    Global1::QuitarComillas(nombre);
    Global1::Comprobar(gListaSchedule != nullptr, "No se encuentra el schedule " + nombre + " del muro " + muro);
    return gListaSchedule->Valores(nombre, objeto, clave);
}

}  // namespace

void Muro1D::LeerAccesorios(const LeerBDL& objeto, const std::vector<std::string>& nombresElementos) {
    std::string valor;
    if (objeto.LeerCadena("ROOFPOND", valor) == 0) {
        LeerBDL pond(*gLeerBDL, "ROOFPOND", valor);
        objeto.ComprobarReferencia(pond, "ROOFPOND", valor);
        const std::string mal = "ROOFPOND mal definido: " + nombre;
        DatosEstanque d;
        Global1::Comprobar(pond.LeerReal("DEPTH", d.profundidad) == 0, mal);
        Global1::Comprobar(d.profundidad > 0.0f, mal + " (DEPTH debe ser >0)");
        pond.LeerReal("SPRAY-HEIGHT", d.alturaPulverizacion);
        pond.LeerReal("DROP-RADIUS", d.radioGota);
        pond.LeerReal("WCH ", d.renovaciones);
        d.horarioPulverizacion = HorarioAccesorio(pond, "WCH-SCH", nombre);
        std::string cubierta;
        const bool conCubierta = pond.LeerCadena("COVER-SCH", cubierta) == 0;
        d.horarioCubierta = HorarioAccesorio(pond, "COVER-SCH", nombre);
        d.transmitanciaCubierta = conCubierta ? 0.8f : 1.0f;
        d.espesorCubierta = conCubierta ? 0.1f : 0.0f;
        d.conductividadCubierta = conCubierta ? 0.04f : 1.0f;
        pond.LeerReal("COVER-TR", d.transmitanciaCubierta);
        pond.LeerReal("COVER-TH", d.espesorCubierta);
        pond.LeerReal("COVER-CO", d.conductividadCubierta);
        if (conCubierta && pond.LeerCadena("COVER-AIR", cubierta) == 0) d.camaraAire = Igual(cubierta, "YES");
        d.pasoTiempo = Parametros().pasoTiempo;
        std::vector<std::string> alimentacion;
        if (pond.LeerListaCadenas("CP-NEXT-TO", alimentacion) >= 0) {
            Global1::Comprobar(alimentacion.size() <= 20, mal + " (CP-NEXT-TO admite como m\xE1ximo 20 nombres)");
            for (const std::string& n : alimentacion) {
                int32_t indice = -1;
                for (size_t i = 0; i < nombresElementos.size() && indice < 0; ++i)
                    if (Igual(SinComillas(nombresElementos[i]), SinComillas(n).c_str())) indice = static_cast<int32_t>(i);
                Global1::Comprobar(indice >= 0, mal + " (CP-NEXT-TO " + n + " no es un elemento del edificio)");
                d.alimentacion.push_back(indice);
            }
            estanquePropio_ = std::make_unique<WaterPondSurface>(d);
        } else if (pond.LeerCadena("WATER-RADIATOR", valor) == 0) {
            pond.ComprobarReferencia(LeerBDL(*gLeerBDL, "WATER-RADIATOR", valor), "WATER-RADIATOR", valor);
            // Fed by its own radiator.
            d.alimentacion.assign(1, -1);
            estanquePropio_ = std::make_unique<WaterPondSurface>(d, valor);
        } else {
            d.alimentacion.assign(1, -1);
            estanquePropio_ = std::make_unique<WaterPondSurface>(d);
        }
        estanque = estanquePropio_.get();
        hayEstanque = 1;
    }
    if (objeto.LeerCadena("PDEC", valor) == 0) {
        LeerBDL torre(*gLeerBDL, "PDEC", valor);
        objeto.ComprobarReferencia(torre, "PDEC", valor);
        torrePropia_ = std::make_unique<Pdec>();
        torrePropia_->nombre = SinComillas(valor);
        torrePropia_->Leer(torre);
        torreEvaporativa = torrePropia_.get();
        hayTorreEvaporativa = 1;
    }
    if (objeto.LeerCadena("AIR-RADIATOR", valor) == 0) {
        LeerBDL radiador(*gLeerBDL, "AIR-RADIATOR", valor);
        objeto.ComprobarReferencia(radiador, "AIR-RADIATOR", valor);
        radiadorPropio_ = std::make_unique<AirRadiator>();
        radiadorPropio_->Leer(radiador);
        radiadorAire = radiadorPropio_.get();
        hayRadiadorAire = 1;
    }
}

void Muro1D::ReservarSeriesHorarias() {
    const size_t n = static_cast<size_t>(numeroHoras_ > 0 ? numeroHoras_ : 0);
    gananciaConduccion.assign(n, 0.0f);
    cargaConduccion.assign(n, 0.0f);
    serieTercera.assign(n, 0.0f);
}

void Muro1D::ReservarCapas() { ReservarSeries(std::max(Defectos().NFRMUROS, 1)); }

void Muro1D::SeriesValorU() {
    nTerminos_ = 1;
    X_.assign(1, -conductancia_);
    Y_.assign(1, conductancia_);
    Z_.assign(1, -conductancia_);
    Q_.assign(1, 1.0f);
    for (std::vector<float>* v : {&X_, &Y_, &Z_, &Q_}) v->shrink_to_fit();
}

void Muro1D::CalcularConductancia() { conductancia_ = capas::Conductancia(capas_); }

void Muro1D::ConstruirModeloConduccion() {
    const ValoresPorDefecto& d = Defectos();
    CalcularConductancia();
    capas::PrepararModelo(capas_);
    const bool directo = Parametros().metodoCalculo == Global2::DIRECTO;
    const std::vector<uint64_t> clave = servicios_muro::ClaveAjuste(0, capas_, pasoTiempo_, conductancia_, d, directo);
    claveAjuste_ = clave;
    if (servicios_muro::CopiarAjuste(clave, nombre, modeloTermico_, nTerminos_, X_, Y_, Z_, Q_, &conduccionModal_)) {
        if (conduccionModal_) modeloTermico_->AvanzarEnModos();
        historiaModal_ = HistoriaModal();
        PasosEnModos();
        ElegirPrecisionHistoria();
        return;
    }
    modeloTermico_ = servicios_muro::ModeloCapas(capas_, 0.0f, pasoTiempo_, nombre);
    servicios_muro::ComprobarModelo(capas_, conductancia_, pasoTiempo_, *modeloTermico_, nombre, nombreConstruccion);

    // Responses to a unit temperature pulse on face 1, then (continuing from
    // the state the first left) on face 2.
    const int32_t M = std::max(d.NFRMUROS, 1);
    const servicios_muro::RespuestasPulso r = servicios_muro::RespuestasUnitarias(*modeloTermico_, M);

    // The cross series is taken from the pulse whose responses balance best.
    double suma11 = 0, suma12 = 0, suma21 = 0, suma22 = 0;
    for (size_t i = 0; i < static_cast<size_t>(M); ++i) {
        suma11 += r.s11[i];
        suma12 += r.s12[i];
        suma21 += r.s21[i];
        suma22 += r.s22[i];
    }
    const double r1 = std::fabs((suma11 + suma12) / suma11);
    const double r2 = std::fabs((suma22 + suma21) / suma22);
    const std::vector<float>& cruzada = r2 < r1 ? r.s21 : r.s12;

    // Common ratios: the slow modes, up to EIGENRATIO times the slowest; a
    // negligible ratio, or one within 0.001 of the ratio kept before it, is
    // dropped.
    std::vector<float> razones = servicios_muro::RazonesModales(*modeloTermico_, d.EIGENRATIO, pasoTiempo_);
    for (size_t j = 1; j < razones.size();) {
        if (razones[j] < 0.001f || std::fabs(razones[j] - razones[j - 1]) < 0.001f)
            razones.erase(razones.begin() + static_cast<std::ptrdiff_t>(j));
        else
            ++j;
    }

    nTerminos_ = servicios_muro::AjustarSeries(d, M, r, cruzada, razones, conductancia_, nombre, X_, Y_, Z_, Q_);
    conduccionModal_ =
        servicios_muro::ModeloEnLugarDeSeries(conductancia_, pasoTiempo_, nTerminos_, X_, Y_, Z_, Q_, *modeloTermico_);
    servicios_muro::ConservarTerminos(nTerminos_, directo, X_, Y_, Z_, Q_);
    servicios_muro::GuardarAjuste(clave, *modeloTermico_, nTerminos_, X_, Y_, Z_, Q_, conduccionModal_);
    if (conduccionModal_) modeloTermico_->AvanzarEnModos();
    historiaModal_ = HistoriaModal();
    PasosEnModos();
    ElegirPrecisionHistoria();
}

// Stepped at steps shorter than a minute, the model advances in its modes,
// whose amplitudes are double: its nodes in single precision would round
// away increments of a few microkelvin a step.
void Muro1D::PasosEnModos() {
    if (historiaModal_ && pasoTiempo_ < Global2::kPasoEstadoDoble) modeloTermico_->AvanzarEnModos();
}

// The series' history recursion divides what each step rounds by the
// denominator's steady sum ΣQ: a slow wall (ΣQ of 1e-5 beside terms of
// order 1) turns the single-precision rounding of its stored temperatures
// and fluxes into a steady flux several per cent off its conductance. The
// bound of that error, ε (Σ(|X| + |Y| + |Z|)/U + Σ|Q[k≥1]|) / |ΣQ|, decides:
// single precision up to 0.1 % (an ordinary brick wall's bound is some
// 2e-4, its actual error far less), double precision beyond.
void Muro1D::ElegirPrecisionHistoria() {
    historiaDoble_ = false;
    if (nTerminos_ < 2 || !(conductancia_ > 0.0f)) return;
    double series = 0.0, pasado = 0.0, sumaQ = 0.0;
    for (int32_t k = 0; k < nTerminos_; ++k) {
        const size_t i = static_cast<size_t>(k);
        series += std::fabs(double(X_[i])) + std::fabs(double(Y_[i])) + std::fabs(double(Z_[i]));
        if (k > 0) pasado += std::fabs(double(Q_[i]));
        sumaQ += Q_[i];
    }
    const double epsilon = 0.5 * double(std::numeric_limits<float>::epsilon());
    const double cota = epsilon * (series / conductancia_ + pasado) / std::fabs(sumaQ);
    historiaDoble_ = !(cota <= 1e-3);
}

// Below the hour the common ratios of a wall's slow modes crowd towards 1
// and the transfer functions' steady sum, prod(1 - r), shrinks as the step to
// the power of the modes kept (5e-10 for a 25 cm brick wall at 60 s against
// 0.07 at the hour): neither the fit nor its single-precision terms hold it,
// so the series lose the wall's U and their denominator's roots leave the
// unit circle. The heat-balance method's sub-steps and the direct method's
// steps below the hour therefore advance the modal model the series are
// fitted to, which is exact at any step.
//
// A wall whose series do not reproduce its layers at the hour (a thick,
// slow layer) has its modal model conduct in their place in every method.
bool Muro1D::HistoriaModal() const {
    const int32_t metodo = Parametros().metodoCalculo;
    return modeloTermico_ != nullptr &&
           (conduccionModal_ ||
            ((metodo == Global2::DIRECTO1 || metodo == Global2::DIRECTO) && pasoTiempo_ < 3600.0f));
}

void Muro1D::EspesorEquivalenteDifusion() { capas::EspesorEquivalenteDifusion(capas_); }

// ------------------------------------------------------------------ profile report

bool Muro1D::PrepararInformePerfil() {
    return perfil_.Preparar(capas_, modeloTermico_ != nullptr, pasoTiempo_, nombre, kElementos);
}

bool Muro1D::EsInstantePerfil() const { return perfil_.EsInstante(instante); }

void Muro1D::MuestrearPerfil(int32_t k) {
    // Only thermal walls exist in this version: there is no pollutant model k.
    (void)k;
}

std::string Muro1D::RutaPerfil() const { return servicios_muro::RutaPerfil(numeroSecuencia_); }

void Muro1D::EscribirPerfil() { perfil_.Escribir(numeroSecuencia_, nombre); }

// ------------------------------------------------------------------ getters

void Muro1D::MasaSuperficial(float* salida) { *salida = masaSuperficial_; }
void Muro1D::AbsortanciaExterior(float* salida) { *salida = absortanciaExterior; }
void Muro1D::AbsortanciaInterior(float* salida) { *salida = absortanciaInterior; }
void Muro1D::ValorAuxiliar(int32_t, float* salida) { *salida = 0.0f; }
void Muro1D::PonerNumero(int32_t numero) { numeroSecuencia_ = numero; }
int32_t Muro1D::Numero() { return numeroSecuencia_; }

// A wall without surface-coating emissions.

// ------------------------------------------------------------------ conductances

void Muro1D::ConductanciaArea(float* salida) { *salida = conductancia_ * areas[0]; }

void Muro1D::TransmitanciaArea(float* salida, float h1, float h2) {
    *salida = areas[0] / (1.0f / h1 + 1.0f / h2 + 1.0f / conductancia_);
}

void Muro1D::TransmitanciaAreaConstructiva(float* salida, float h1, float h2) { TransmitanciaArea(salida, h1, h2); }

// ------------------------------------------------------------------ responses

void Muro1D::RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                                 const ConjuntoExcitacion& lado1, uint8_t periodico, uint8_t) {
    if (n <= 0) return;
    const ValoresPorDefecto& d = Defectos();
    const bool horarias = lado0.absortancia != nullptr && lado1.absortancia != nullptr;
    // Without hourly absorptances each face takes the wall's own by role.
    const float abs0 = codigos[0] < 0 ? absortanciaInterior : absortanciaExterior;
    const float abs1 = codigos[1] < 0 ? absortanciaInterior : absortanciaExterior;
    auto calcular = [&](float* q1, float* q2) {
        FuncTran f(n, d.MAX_DEN, d.MAX_NUM, nombre);
        if (conduccionModal_)
            f.PonerModelo(*modeloTermico_);
        else
            f.PonerCoeficientes(nTerminos_, X_.data(), Y_.data(), Z_.data(), Q_.data());
        if (horarias)
            f.PonerAbsortancias(lado0.absortancia, lado1.absortancia);
        else
            f.PonerAbsortanciasConstantes(abs0, abs1);
        f.PonerPeliculas(lado0.hc, lado0.hr, lado1.hc, lado1.hr);
        f.PonerExcitaciones(n, lado0.directa, lado0.difusa, lado0.aire, lado0.radiante, lado1.directa, lado1.difusa,
                            lado1.aire, lado1.radiante);
        f.Calcular(periodico);
        if (q1) f.ResultadoCara1(q1);
        if (q2) f.ResultadoCara2(q2);
    };
    const size_t ns = static_cast<size_t>(n);
    const bool cara1 = CaraZonaEsLa1(codigo);
    std::vector<float> flujo(ns);
    if (conduccionModal_) {
        // A slow wall steps its modes through the year and its warm-up: the
        // walls of its construction under the very same inputs (its steady
        // response, asked of each) share it.
        std::vector<uint64_t> clave = claveAjuste_;
        clave.push_back(static_cast<uint64_t>(periodico));
        clave.push_back(horarias ? 1u : 0u);
        for (float v : {abs0, abs1}) {
            uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            clave.push_back(horarias ? 0u : bits);
        }
        const std::vector<const float*> entradas = {
            horarias ? lado0.absortancia : nullptr, horarias ? lado1.absortancia : nullptr,
            lado0.hc, lado0.hr, lado1.hc, lado1.hr, lado0.directa, lado0.difusa, lado0.aire, lado0.radiante,
            lado1.directa, lado1.difusa, lado1.aire, lado1.radiante};
        std::vector<float> otra(ns);
        servicios_muro::RespuestaModalGuardada(clave, entradas, n, calcular, cara1 ? flujo.data() : otra.data(),
                                               cara1 ? otra.data() : flujo.data());
    } else {
        calcular(cara1 ? flujo.data() : nullptr, cara1 ? nullptr : flujo.data());
    }
    const size_t copiar = std::min(flujo.size(), gananciaConduccion.size());
    std::copy(flujo.begin(), flujo.begin() + static_cast<std::ptrdiff_t>(copiar), gananciaConduccion.begin());
}

void Muro1D::GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2,
                                 float* hc1, float* hr1, float* hc2, float* hr2) {
    if (n <= 0) return;
    const size_t m = static_cast<size_t>(n);
    std::vector<float> cero(m, 0.0f), solar1(m, 0.0f), solar2(m, 0.0f);
    // The pulse is 1 W/m² absorbed: the incident value is 1/α. A face that
    // absorbs nothing takes the absorbed pulse directly (α = 1), so that its
    // response is not lost in 0 × infinity.
    const float a1 = AbsortanciaCara(0) > 0.0f ? AbsortanciaCara(0) : 1.0f;
    const float a2 = AbsortanciaCara(1) > 0.0f ? AbsortanciaCara(1) : 1.0f;
    if (m > 1) {
        const bool interior = codigos[0] < 0 && codigos[1] < 0;
        if (interior) {
            if (CaraZonaEsLa1(codigo))
                solar1[1] = 1.0f / a1;
            else
                solar2[1] = 1.0f / a2;
        } else {
            if (codigos[0] < 0) solar1[1] = 1.0f / a1;
            if (codigos[1] < 0) solar2[1] = 1.0f / a2;
        }
    }
    const ValoresPorDefecto& d = Defectos();
    if (conduccionModal_) {
        // A slow wall steps its modes through years of hours: its response,
        // the same for every wall of its construction under the same films,
        // is shared.
        servicios_muro::RespuestaPulsoModal(*modeloTermico_, claveAjuste_, n, solar1[m > 1 ? 1 : 0],
                                            solar2[m > 1 ? 1 : 0], a1, a2, hc1, hr1, hc2, hr2, d.MAX_DEN, d.MAX_NUM,
                                            nombre, flujo1, flujo2, t1, t2);
    } else {
        FuncTran f(n, d.MAX_DEN, d.MAX_NUM, nombre);
        f.PonerCoeficientes(nTerminos_, X_.data(), Y_.data(), Z_.data(), Q_.data());
        f.PonerAbsortanciasConstantes(a1, a2);
        f.PonerPeliculas(hc1, hr1, hc2, hr2);
        f.PonerExcitaciones(n, solar1.data(), cero.data(), cero.data(), cero.data(), solar2.data(), cero.data(),
                            cero.data(), cero.data());
        f.Calcular(0);
        f.ResultadoCara1(flujo1);
        f.ResultadoCara2(flujo2);
        f.Resultado3(t1);
        f.Resultado4(t2);
    }
    FlujoPuentesPulso(n, codigo, solar1.data(), solar2.data(), cero.data(), hc1, hr1, hc2, hr2, flujo1, flujo2);
}

// ------------------------------------------------------------------ history

void Muro1D::IniciarHistoria(float t0, float q0) {
    if (historiaModal_) modeloTermico_->Reset(t0);
    const size_t n = static_cast<size_t>(std::max(nTerminos_, 1));
    Ta_.assign(n, t0);
    Tb_.assign(n, t0);
    qa_.assign(n, q0);
    qb_.assign(n, q0);
}

void Muro1D::ArrancarEstacionario(float t1, float t2) {
    if (historiaModal_) modeloTermico_->SteadyState(t1, t2);
    // The series' steady fluxes out of each face: the conductance they hold.
    const double q = double(conductancia_) * (double(t2) - t1);
    const size_t n = static_cast<size_t>(std::max(nTerminos_, 1));
    Ta_.assign(n, t1);
    Tb_.assign(n, t2);
    qa_.assign(n, q);
    qb_.assign(n, -q);
}

void Muro1D::LiberarHistoria() {
    Ta_.clear();
    Tb_.clear();
    qa_.clear();
    qb_.clear();
}

void Muro1D::AsegurarHistoria() {
    if (Ta_.size() < static_cast<size_t>(std::max(nTerminos_, 1))) IniciarHistoria(0.0f, 0.0f);
}

// History sums over k = 1 .. n-1. The zone's form (inversa) reads Y as the
// cross series and Z as face b's own; the direct method's form reads Z as the
// cross series and Y as face b's own.
void Muro1D::Terminos(double& ha, double& hb, bool inversa) const {
    const std::vector<float>& cruzada = inversa ? Y_ : Z_;
    const std::vector<float>& propiaB = inversa ? Z_ : Y_;
    double a = 0.0, b = 0.0;
    if (historiaDoble_) {
        for (int32_t k = 1; k < nTerminos_; ++k) {
            const size_t i = static_cast<size_t>(k), j = static_cast<size_t>(k - 1);
            a += -double(X_[i]) * Ta_[j] + double(cruzada[i]) * Tb_[j] - double(Q_[i]) * qa_[j];
            b += double(cruzada[i]) * Ta_[j] - double(propiaB[i]) * Tb_[j] - double(Q_[i]) * qb_[j];
        }
        ha = a;
        hb = b;
        return;
    }
    // Single precision: the history holds float values.
    for (int32_t k = 1; k < nTerminos_; ++k) {
        const size_t i = static_cast<size_t>(k), j = static_cast<size_t>(k - 1);
        const float ta = static_cast<float>(Ta_[j]), tb = static_cast<float>(Tb_[j]);
        const float qa = static_cast<float>(qa_[j]), qb = static_cast<float>(qb_[j]);
        a += -X_[i] * ta + cruzada[i] * tb - Q_[i] * qa;
        b += cruzada[i] * ta - propiaB[i] * tb - Q_[i] * qb;
    }
    ha = static_cast<float>(a);
    hb = static_cast<float>(b);
}

void Muro1D::TerminosHistoriaInversa(float* x0, float* y0, float* z0, float* ha, float* hb) {
    AsegurarHistoria();
    if (historiaModal_) {
        // The model's fluxes out of faces 1 and 2 at the end of the step.
        servicios_muro::TerminosModelo(*modeloTermico_, servicios_muro::FormaTerminos::Zona, x0, y0, z0, ha, hb);
        return;
    }
    *x0 = X_[0];
    *y0 = Y_[0];
    *z0 = Z_[0];
    double a = 0.0, b = 0.0;
    Terminos(a, b, true);
    *ha = static_cast<float>(a);
    *hb = static_cast<float>(b);
}

void Muro1D::TerminosHistoria(float* y0, float* x0, float* z0, float* hb, float* ha) {
    AsegurarHistoria();
    if (historiaModal_) {
        // Face a (the direct method's other side) is the model's face 1.
        servicios_muro::TerminosModelo(*modeloTermico_, servicios_muro::FormaTerminos::Directa, y0, x0, z0, hb, ha);
        return;
    }
    *y0 = Y_[0];
    *x0 = X_[0];
    *z0 = Z_[0];
    double a = 0.0, b = 0.0;
    Terminos(a, b, false);
    *ha = static_cast<float>(a);
    *hb = static_cast<float>(b);
}

// One step of the conduction history. The zone's form (inversa) and the
// direct method's form exchange the roles of the Y and Z series.
void Muro1D::DesplazarHistoria(float ta, float tb, bool inversa) {
    AsegurarHistoria();
    double ha = 0, hb = 0;
    Terminos(ha, hb, inversa);
    const float x0 = X_[0];
    const float cruzado = inversa ? Y_[0] : Z_[0];
    const float propio = inversa ? Z_[0] : Y_[0];
    double qa = 0.0, qb = 0.0;
    if (historiaDoble_) {
        qa = double(x0) * ta + double(cruzado) * tb + ha;
        qb = double(cruzado) * ta + double(propio) * tb + hb;
    } else {
        qa = x0 * ta + cruzado * tb + static_cast<float>(ha);
        qb = cruzado * ta + propio * tb + static_cast<float>(hb);
    }
    servicios_muro::Desplazar(Ta_, double(ta));
    servicios_muro::Desplazar(Tb_, double(tb));
    servicios_muro::Desplazar(qa_, qa);
    servicios_muro::Desplazar(qb_, qb);
}

void Muro1D::AvanzarHistoriaInversa(float ta, float tb) {
    if (historiaModal_) {
        AsegurarHistoria();
        modeloTermico_->Step(ta, tb);
        return;
    }
    DesplazarHistoria(ta, tb, true);
}

void Muro1D::AvanzarHistoria(float ta, float tb) {
    if (historiaModal_) {
        AsegurarHistoria();
        modeloTermico_->Step(ta, tb);
    } else {
        DesplazarHistoria(ta, tb, false);
    }
    // The profile's model follows the surface temperatures of the step.
    perfil_.Avanzar(ta, tb, instante);
}

float Muro1D::TemperaturaSuperficieOpuesta(float ti, float t, float hc, float hr) {
    float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
    TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    return ((hc + hr) * t + y0 * ti + ha) / ((hc + hr) - x0);
}

// ------------------------------------------------------------------ condensation

void Muro1D::ComprobarCondensacionSuperficial(float fRsiMinimo, float h1, float h2) {
    float ua = 0.0f;
    TransmitanciaArea(&ua, h1, h2);
    Parametros();
    servicios_muro::RegistrarFactorSuperficial(nombre, ua / areas[0], fRsiMinimo);
}

void Muro1D::ComprobarCondensacionIntersticial(float fRsiMinimo, float h1, float h2, float* te, float* ti,
                                               float* hre, float* hri) {
    ComprobarCondensacionSuperficial(fRsiMinimo, h1, h2);
    const bool condensa = servicios_muro::CondensaEnCapas(capas_, Defectos(), te, ti, hre, hri);
    gGlobal2->RegistrarIncumplimiento(!condensa, nombre, 2);
}
