#include "Underground.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Excitacion.h"
#include "FiniteDifferences.h"
#include "FuncTran.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ServiciosMuro.h"
#include "ValoresPorDefecto.h"

namespace {

using servicios_muro::Desplazar;
using servicios_muro::Igual;
using servicios_muro::Lector;
using servicios_muro::SinComillas;

const char* const kElementos = "Los muros en contacto con el terreno";

const ValoresPorDefecto& Defectos() { return servicios_muro::Defectos(kElementos); }
const Global2& Parametros() { return servicios_muro::Parametros(kElementos); }

double Media(const float* v, int32_t n) {
    double s = 0.0;
    for (int32_t h = 0; h < n; ++h) s += v[h];
    return n > 0 ? s / n : 0.0;
}

}  // namespace

// ------------------------------------------------------------------ construction

Underground::Underground(const std::string& nombreMuro, int32_t lados, const float* areaPerimetro,
                         const int32_t* codigosLados, float alturaEspacio, float nivelSuelo, uint8_t marcaSuelo) {
    const ValoresPorDefecto& d = Defectos();
    const Global2& g = Parametros();
    nombre = nombreMuro;
    subtipo = kSubtipoNinguno;
    tipo = kTipoTerreno;
    ubicacionMuro = ubicacionTecho = ubicacionSuelo = 0;
    perimetroExpuesto_ = 0.0f;

    // The two values are the net area of face 1 and the polygon's perimeter:
    // there are always two sides.
    Global1::Comprobar(lados == 2 && areaPerimetro != nullptr && codigosLados != nullptr,
                       "El elemento " + nombreMuro + " debe tener dos caras");
    Global1::Comprobar(areaPerimetro[0] > 0.0f, "El \xE1rea del elemento " + nombreMuro + " debe ser mayor que cero");
    CrearLados(lados, areaPerimetro, codigosLados);
    CrearCoeficientesPelicula();
    ReservarSeries(std::max(d.NFRMUROS, 1));
    alturaEspacio_ = alturaEspacio;
    nivelSuelo_ = nivelSuelo;
    marcaSuelo_ = marcaSuelo;

    // The soil layer and the ground formulas divide by these.
    const std::string defectos = " (fichero de valores por defecto defectos.inp)";
    Global1::Comprobar(d.GROUND_K > 0.0f && std::isfinite(d.GROUND_K), "GROUND-K no v\xE1lido" + defectos);
    Global1::Comprobar(d.GROUND_L > 0.0f && std::isfinite(d.GROUND_L), "GROUND-L no v\xE1lido" + defectos);

    LeerBDL& bdl = Lector(nombre);
    {
        bool hay = false;
        LeerBDL parametros(bdl, "BUILD-PARAMETERS", hay);
        if (hay) {
            parametros.LeerReal("D-AISLAMIENTO-PERIMETRAL", dAislamiento_);
            parametros.LeerReal("RA-AISLAMIENTO-PERIMETRAL", raAislamiento_);
        }
        bordeDado_ = dAislamiento_ > 0.0f && raAislamiento_ > 0.0f;
    }

    LeerBDL objeto(bdl, "UNDERGROUND-WALL", nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);
    area_ = areas[0];
    objeto.LeerReal(" AREA ", area_);
    perimetro_ = areas[1];
    objeto.LeerReal(" PERIMETRO ", perimetro_);

    modeloConduccion_ = g.metodoCalculo == Global2::DIRECTO ? "FINITE-DIFFERENCES" : "TRANSFER-FUNCTION";
    // A run that tracks pollutants diffuses them through the layers.
    const bool conPolutantes = RunConPolutantes();
    tipoModelo_ = conPolutantes ? "POLLUTANT" : "THERMAL";

    std::string valor;
    if (objeto.LeerCadena("PROFILE-REPORT ", valor) == 0) perfil_.PonerPalabra(SinComillas(valor));

    LeerPosicion(objeto);
    LeerConstruccion(objeto);

    psi_ = d.GROUND_EIT;
    psiDado_ = objeto.LeerReal("EDGE-INSU-TRANSM", psi_) == 0;

    if (modeloConduccion_ == "FINITE-DIFFERENCES")
        perfil_.Preparar(capas_, modeloTermico_ != nullptr, pasoModelo_, nombre, kElementos);
    EspesorEquivalenteDifusion();
}

Underground::~Underground() { LiberarLados(); }

void Underground::LeerPosicion(const LeerBDL& objeto) {
    const ValoresPorDefecto& d = Defectos();
    altura_ = alturaEspacio_ > 0.0f ? alturaEspacio_ : d.GROUND_HEIGHT;
    objeto.LeerReal("HEIGHT =", altura_);

    std::string ubicacion;
    if (objeto.LeerCadena("LOCATION", ubicacion) == 0) {
        if (Igual(ubicacion, "BOTTOM"))
            clase_ = terreno::ClaseCara::Suelo;
        else if (Igual(ubicacion, "TOP"))
            clase_ = terreno::ClaseCara::Techo;
        else
            clase_ = terreno::ClaseCara::Muro;
    } else {
        float inclinacion = 90.0f;
        objeto.LeerReal("TILT", inclinacion);
        clase_ = terreno::ClaseDesdeInclinacion(inclinacion);
    }
    ubicacionMuro = clase_ == terreno::ClaseCara::Muro;
    ubicacionTecho = clase_ == terreno::ClaseCara::Techo;
    ubicacionSuelo = clase_ == terreno::ClaseCara::Suelo;

    // The depth is the level of the space's floor, below ground whatever its sign.
    profundidad_ = -std::fabs(nivelSuelo_);
}

void Underground::LeerConstruccion(const LeerBDL& objeto) {
    const ValoresPorDefecto& d = Defectos();
    LeerBDL& bdl = Lector(nombre);
    Global1::Comprobar(objeto.LeerCadena("CONSTRUCTION", nombreConstruccion) == 0,
                       "CONSTRUCTION del muro " + nombre + " est\xE1 mal definida");
    LeerBDL construccion(bdl, "CONSTRUCTION", nombreConstruccion);
    objeto.ComprobarReferencia(construccion, "CONSTRUCTION", nombreConstruccion);
    const std::string mal = "CONSTRUCTION mal definido: " + nombre;
    std::string tipoConstruccion;
    Global1::Comprobar(construccion.LeerCadena(" TYPE ", tipoConstruccion) == 0, mal);

    // The construction's values first, then the element's.
    absortanciaExterior = 0.6f;
    if (construccion.LeerReal(" ABSORPTANCE ", absortanciaExterior) != 0)
        objeto.LeerReal(" ABSORPTANCE ", absortanciaExterior);
    emisividadExterior = 0.9f;
    emisividadInterior = d.EMISIVIDAD;
    if (construccion.LeerReal(" INSIDE-EMISSIVITY ", emisividadInterior) != 0)
        objeto.LeerReal(" INSIDE-EMISSIVITY ", emisividadInterior);

    capas_.clear();
    if (tipoConstruccion == "LAYERS") {
        // No layer is dropped, however thin; each must conduct.
        capas_ = servicios_muro::CapasConstruccion(bdl, construccion, nombre, mal, d.VAPOUR_DIFFUSIVITY_FACTOR,
                                                   std::numeric_limits<size_t>::max(), RunConPolutantes());
        if (RunConPolutantes()) PrepararPolutantes(construccion, capas_, gGlobal2->pasoTiempo);
    } else {
        float u = 0.0f;
        // Without its U-VALUE the construction would have no resistance at all.
        Global1::Comprobar(construccion.LeerReal("U-VALUE =", u) == 0,
                           "Falta U-VALUE en CONSTRUCTION: " + nombreConstruccion + " (muro " + nombre + ")");
        Global1::Comprobar(std::isfinite(u), "U-VALUE no v\xE1lido en CONSTRUCTION: " + nombreConstruccion);
        CapaMuro c;
        c.material = nombreConstruccion;
        c.resistencia = u > 0.0f ? 1.0f / u : 1e6f;
        c.vapor = d.VAPOUR_DIFFUSIVITY_FACTOR;
        capas_.push_back(c);
    }

    AnadirCapaSuelo();
    AislamientoPerimetral();
    // Transfer functions step by the hour, also under the heat-balance
    // method's sub-steps and the direct method's steps below the hour: the
    // soil's months-long modes fitted to minutes leave its history drifting
    // in single precision, and their roots leave the unit circle.
    pasoModelo_ = 3600.0f;
    ConstruirModeloConduccion();
}

void Underground::AnadirCapaSuelo() {
    const ValoresPorDefecto& d = Defectos();
    CapaMuro suelo;
    suelo.material = "\"TERRENO\"";
    suelo.espesor = d.GROUND_L;
    suelo.conductividad = d.GROUND_K;
    suelo.densidad = d.GROUND_RO;
    suelo.calorEspecifico = d.GROUND_SH;
    suelo.vapor = d.GROUND_RV;
    suelo.origenMaterial = d.ruta;
    suelo.resistencia = 0.0f;
    capas_.insert(capas_.begin(), suelo);
}

void Underground::AislamientoPerimetral() {
    rExtra_ = terreno::ResistenciaAislamientoPerimetral(dAislamiento_, raAislamiento_);
    // The most resistive construction layer (the first of equal ones); the
    // soil layer only when no construction layer resists at all.
    size_t ganadora = 0;
    float maximo = 0.0f;
    for (size_t i = 1; i < capas_.size(); ++i) {
        const float r = capas::Resistencia(capas_[i]);
        if (r > maximo) {
            maximo = r;
            ganadora = i;
        }
    }
    if (rExtra_ > 0.0f) {
        CapaMuro& c = capas_[ganadora];
        if (c.conductividad > 0.0f)
            c.conductividad = c.espesor / (c.espesor / c.conductividad + rExtra_);
        else
            c.resistencia += rExtra_;
    }
    if (dAislamiento_ == 0.0f || raAislamiento_ == 0.0f) {
        raAislamiento_ = maximo;
        dAislamiento_ = 1.5f;
    }
}

void Underground::ConstruirModeloConduccion() {
    const ValoresPorDefecto& d = Defectos();
    transmitancia_ = capas::Conductancia(capas_);
    capas::PrepararModelo(capas_);
    const bool directo = Parametros().metodoCalculo == Global2::DIRECTO;
    const std::vector<uint64_t> clave = servicios_muro::ClaveAjuste(1, capas_, pasoModelo_, transmitancia_, d, directo);
    claveAjuste_ = clave;
    if (servicios_muro::CopiarAjuste(clave, nombre, modeloTermico_, nTerminos_, X_, Y_, Z_, Q_, &conduccionModal_)) {
        if (conduccionModal_) modeloTermico_->AvanzarEnModos();
        return;
    }
    modeloTermico_ = servicios_muro::ModeloCapas(capas_, 0.0f, pasoModelo_, nombre);
    servicios_muro::ComprobarModelo(capas_, transmitancia_, pasoModelo_, *modeloTermico_, nombre, nombreConstruccion);

    nTerminos_ = servicios_muro::AjustarSeriesPermanentes(d, *modeloTermico_, pasoModelo_, transmitancia_,
                                                          nombre, X_, Y_, Z_, Q_);
    conduccionModal_ =
        servicios_muro::ModeloEnLugarDeSeries(transmitancia_, pasoModelo_, nTerminos_, X_, Y_, Z_, Q_, *modeloTermico_);
    servicios_muro::ConservarTerminos(nTerminos_, directo, X_, Y_, Z_, Q_);
    servicios_muro::GuardarAjuste(clave, *modeloTermico_, nTerminos_, X_, Y_, Z_, Q_, conduccionModal_);
    if (conduccionModal_) modeloTermico_->AvanzarEnModos();
}

void Underground::EspesorEquivalenteDifusion() {
    for (CapaMuro& c : capas_)
        if (c.espesor > 0.0f) c.vapor *= c.espesor;
}

// ------------------------------------------------------------------ ground coupling

void Underground::AnadirPerimetro(float longitud) { perimetroExpuesto_ += longitud; }

void Underground::RecalcularTransmitancia() {
    const ValoresPorDefecto& d = Defectos();
    lambda_ = d.GROUND_K;
    const float he = d.HCEXT + d.HREXT, hi = d.HCINT + d.HRINT;
    rse_ = he != 0.0f ? 1.0f / he : 1e8f;
    rsi_ = hi != 0.0f ? 1.0f / hi : 1e8f;

    // The construction's own resistance and thickness: the soil layer is the
    // ground the formulas already model, and the perimeter band enters
    // through the edge transmittance, not over the whole floor.
    double rf = 0.0, w = 0.0;
    for (size_t i = 1; i < capas_.size(); ++i) {
        const CapaMuro& c = capas_[i];
        rf += c.conductividad == 0.0f ? c.resistencia : c.espesor / c.conductividad;
        if (c.resistencia <= 0.0f) w += c.espesor;
    }
    rf_ = static_cast<float>(std::max(0.0, rf - rExtra_));
    w_ = static_cast<float>(w);
    dt_ = (rse_ + rf_ + rsi_) * lambda_;
    if (clase_ != terreno::ClaseCara::Muro) dt_ += w_;

    const float area = areas[0];
    bPrima_ = terreno::DimensionCaracteristica(area, perimetroExpuesto_);

    LeerBDL objeto(Lector(nombre), "UNDERGROUND-WALL", nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);
    float dado = 0.0f;
    if (objeto.LeerReal("U-VALUE", dado) == 0) {
        acoplamiento_ = dado;
        return;
    }

    const float z = std::fabs(profundidad_);
    float psi = psi_;
    // A slab's perimeter band of the building, when no edge transmittance is
    // given: its linear transmittance by EN ISO 13370.
    if (!psiDado_ && bordeDado_ && clase_ == terreno::ClaseCara::Suelo && z == 0.0f)
        psi = terreno::PsiBordeHorizontalISO(lambda_, dt_, dAislamiento_, raAislamiento_);

    terreno::DatosAcoplamiento x;
    x.clase = clase_;
    x.lambda = lambda_;
    x.area = area;
    x.perimetro = perimetroExpuesto_;
    x.dt = dt_;
    x.altura = altura_;
    x.psi = psi;
    // A top lies a space height above its floor: its soil cover is what is
    // left of the floor's depth.
    x.profundidad = clase_ == terreno::ClaseCara::Techo ? std::max(0.0f, z - altura_) : z;
    acoplamiento_ = terreno::AcoplamientoTerreno(x);
}

// ------------------------------------------------------------------ profile report

std::string Underground::RutaPerfil() const { return servicios_muro::RutaPerfil(numeroMuro_); }

void Underground::EscribirPerfil() { perfil_.Escribir(numeroMuro_, nombre); }

// ------------------------------------------------------------------ getters

void Underground::PonerNumero(int32_t numero) { numeroMuro_ = numero; }
int32_t Underground::Numero() { return numeroMuro_; }

// ------------------------------------------------------------------ transmittances

void Underground::ConductanciaArea(float* salida) { *salida = transmitancia_ * areas[0]; }

void Underground::TransmitanciaArea(float* salida, float, float) {
    terreno::DatosTransmitancia x;
    x.clase = clase_;
    x.u = transmitancia_;
    x.area = area_;
    x.perimetro = perimetro_;
    x.d = dAislamiento_;
    x.ra = raAislamiento_;
    x.profundidad = profundidad_;
    x.rSuelo = Defectos().GROUND_L / Defectos().GROUND_K;
    *salida = terreno::TransmitanciaTerreno(x) * areas[0];
}

void Underground::TransmitanciaAreaConstructiva(float* salida, float h1, float h2) {
    *salida = areas[0] / (1.0f / transmitancia_ + 1.0f / h1 + 1.0f / h2);
}

void Underground::CorreccionAislamientoPerimetral(float* salida, float d, float ra, float, float) {
    *salida = terreno::CorreccionAislamientoPerimetral(transmitancia_, d, ra, Defectos().GROUND_L / Defectos().GROUND_K);
}

// ------------------------------------------------------------------ responses

bool Underground::TemperaturaTerreno(float& t) { return gExcitacion != nullptr && gExcitacion->TemperaturaMediaAnual(t); }

void Underground::RespuestaConduccion(int32_t n, int32_t codigo, const ConjuntoExcitacion& lado0,
                                      const ConjuntoExcitacion& lado1, uint8_t periodico, uint8_t) {
    if (n <= 0) return;
    const ValoresPorDefecto& d = Defectos();
    const size_t m = static_cast<size_t>(n);
    std::vector<float> resultado(m, 0.0f);
    const bool exterior0 = codigos[0] >= 0, exterior1 = codigos[1] >= 0;

    FuncTran f(n, d.MAX_DEN, d.MAX_NUM, nombre);
    if (conduccionModal_)
        f.PonerModelo(*modeloTermico_);
    else
        f.PonerCoeficientes(nTerminos_, X_.data(), Y_.data(), Z_.data(), Q_.data());
    double media = 0.0;
    if (!exterior0 && !exterior1) {
        // Between two zones the ground plays no part: the layers conduct
        // between the two sides as they are.
        f.PonerAbsortancias(lado0.absortancia, lado1.absortancia);
        f.PonerPeliculas(lado0.hc, lado0.hr, lado1.hc, lado1.hr);
        f.PonerExcitaciones(n, lado0.directa, lado0.difusa, lado0.aire, lado0.radiante, lado1.directa, lado1.difusa,
                            lado1.aire, lado1.radiante);
    } else {
        const ConjuntoExcitacion& exterior = exterior0 ? lado0 : lado1;
        const ConjuntoExcitacion& zona = exterior0 ? lado1 : lado0;
        // Against the run's outdoors the soil's mean is the ground's, not
        // that of the run period's air: a winter run must not lose to a
        // winter-cold ground.
        float terreno = 0.0f;
        const double te =
            exterior.exteriorDelCalculo && TemperaturaTerreno(terreno) ? terreno : Media(exterior.aire, n);
        const double tz = Media(zona.aire, n);
        const double tr = Media(zona.radiante, n);
        const double difusa = Media(zona.difusa, n);
        const double directa = Media(zona.directa, n);

        const float alfa = zona.absortancia != nullptr ? zona.absortancia[0] : absortanciaInterior;
        f.PonerAbsortanciasConstantes(alfa, alfa);
        std::vector<float> cero(m, 0.0f);
        if (exterior0)
            f.PonerPeliculas(cero.data(), cero.data(), zona.hc, zona.hr);
        else
            f.PonerPeliculas(zona.hc, zona.hr, cero.data(), cero.data());

        std::vector<float> ta(m), trad(m), dif(m), dir(m);
        for (size_t h = 0; h < m; ++h) {
            ta[h] = static_cast<float>(zona.aire[h] - tz);
            trad[h] = static_cast<float>(zona.radiante[h] - tr);
            dif[h] = static_cast<float>(zona.difusa[h] - difusa);
            dir[h] = static_cast<float>(zona.directa[h] - directa);
        }
        f.PonerExcitaciones(n, dir.data(), dif.data(), ta.data(), trad.data(), dir.data(), dif.data(), ta.data(),
                            trad.data());
        media = (te - tz) * acoplamiento_ / areas[0];
    }
    f.Calcular(periodico);
    if (codigos[0] == codigo)
        f.ResultadoCara1(resultado.data());
    else
        f.ResultadoCara2(resultado.data());
    const size_t copiar = std::min(m, gananciaConduccion.size());
    for (size_t h = 0; h < copiar; ++h) gananciaConduccion[h] = static_cast<float>(media + resultado[h]);
}

void Underground::RespuestaPermanenteRAWF(int32_t codigo, int32_t n) {
    Elemento1D::RespuestaPermanenteRAWF(codigo, n);
    if ((codigos[0] >= 0) == (codigos[1] >= 0)) return;
    const size_t m = std::min(static_cast<size_t>(std::max(n, 0)), gananciaConduccion.size());
    std::fill(gananciaConduccion.begin(), gananciaConduccion.begin() + static_cast<std::ptrdiff_t>(m), 0.0f);
}

void Underground::GananciasConduccion(int32_t codigo, int32_t n, float* flujo1, float* flujo2, float* t1, float* t2,
                                      float* hc1, float* hr1, float* hc2, float* hr2) {
    if (n <= 0) return;
    const size_t m = static_cast<size_t>(n);
    std::vector<float> cero(m, 0.0f), pulso1(m, 0.0f), pulso2(m, 0.0f);
    // The pulse is 1 W/m² absorbed by every face that faces a zone. A face
    // that absorbs nothing takes the absorbed pulse directly (α = 1).
    const float alfa = absortanciaInterior > 0.0f ? absortanciaInterior : 1.0f;
    if (m > 1) {
        if (codigos[0] < 0) pulso1[1] = 1.0f / alfa;
        if (codigos[1] < 0) pulso2[1] = 1.0f / alfa;
    }
    const bool exterior0 = codigos[0] >= 0, exterior1 = codigos[1] >= 0;
    // The exterior face has no films: the soil side is adiabatic for the
    // response, and both faces see the zone face's pulse.
    float* solar1 = pulso1.data();
    float* solar2 = pulso2.data();
    const float *f1c = hc1, *f1r = hr1, *f2c = hc2, *f2r = hr2;
    if (exterior0) {
        solar1 = solar2 = pulso2.data();
        f1c = f1r = cero.data();
    } else if (exterior1) {
        solar1 = solar2 = pulso1.data();
        f2c = f2r = cero.data();
    }
    const ValoresPorDefecto& d = Defectos();
    if (conduccionModal_) {
        // A deep or slow soil is followed over years: its response, the same
        // for every element of its construction under the same films, is
        // shared.
        servicios_muro::RespuestaPulsoModal(*modeloTermico_, claveAjuste_, n, solar1[m > 1 ? 1 : 0],
                                            solar2[m > 1 ? 1 : 0], alfa, alfa, f1c, f1r, f2c, f2r, d.MAX_DEN,
                                            d.MAX_NUM, nombre, flujo1, flujo2, t1, t2);
    } else {
        FuncTran f(n, d.MAX_DEN, d.MAX_NUM, nombre);
        f.PonerCoeficientes(nTerminos_, X_.data(), Y_.data(), Z_.data(), Q_.data());
        f.PonerAbsortanciasConstantes(alfa, alfa);
        f.PonerPeliculas(f1c, f1r, f2c, f2r);
        f.PonerExcitaciones(n, solar1, cero.data(), cero.data(), cero.data(), solar2, cero.data(), cero.data(),
                            cero.data());
        // With its soil side adiabatic the whole pulse comes back to the
        // zone: the response sums to 1 / film. The soil layer's series carry
        // modes of a thousand hours and more (their denominator sums to some
        // 3e-5), so that single precision in the recursion, each hour's
        // temperatures and fluxes rounded and fed back, would move that sum
        // by up to 3e-3: a spurious conductance of some 0.005 to 0.02 W/m²K,
        // 150 W/K or more under a floor of 30 000 m² whose zone loses 90 W/K
        // by its other faces. The response is computed in double.
        f.CalcularDesdeReposoEnDoble();
        f.ResultadoCara1(flujo1);
        f.ResultadoCara2(flujo2);
        f.Resultado3(t1);
        f.Resultado4(t2);
    }
    // The bridges' flow between the faces, as for a layered wall.
    FlujoPuentesPulso(n, codigo, solar1, solar2, cero.data(), hc1, hr1, hc2, hr2, flujo1, flujo2);
}

// ------------------------------------------------------------------ history

void Underground::IniciarHistoria(float t0, float q0) {
    if (conduccionModal_) modeloTermico_->Reset(t0);
    historia_.Iniciar(nTerminos_, t0, q0);
}

void Underground::ArrancarSuelo(float zona, float suelo) {
    if (conduccionModal_) modeloTermico_->SteadyState(suelo, zona);
}

void Underground::LiberarHistoria() { historia_.Liberar(); }

void Underground::AsegurarHistoria() { historia_.Asegurar(nTerminos_); }

void Underground::Sumas(double& ha, double& hb, bool inversa) const {
    const std::vector<float>& cruzada = inversa ? Y_ : Z_;
    const std::vector<float>& propia2 = inversa ? Z_ : Y_;
    ha = hb = 0.0;
    for (int32_t k = 1; k < nTerminos_; ++k) {
        const size_t i = static_cast<size_t>(k), j = static_cast<size_t>(k - 1);
        ha += -X_[i] * historia_.T1[j] + cruzada[i] * historia_.T2[j] - Q_[i] * historia_.q1[j];
        hb += cruzada[i] * historia_.T1[j] - propia2[i] * historia_.T2[j] - Q_[i] * historia_.q2[j];
    }
}

void Underground::Terminos(float& ha, float& hb, bool inversa) const {
    double a = 0.0, b = 0.0;
    Sumas(a, b, inversa);
    ha = static_cast<float>(a);
    hb = static_cast<float>(b);
}

void Underground::ActualizarFlujosRecientes() {
    double s2 = 0.0, s1 = 0.0;
    for (int32_t k = 1; k < nTerminos_; ++k) {
        const size_t i = static_cast<size_t>(k);
        s2 += -X_[i] * historia_.T1[i] + Z_[i] * historia_.T2[i] - Q_[i] * historia_.q1[i];
        s1 += Z_[i] * historia_.T1[i] - Y_[i] * historia_.T2[i] - Q_[i] * historia_.q2[i];
    }
    historia_.q1[0] = Z_[0] * historia_.T2[0] + X_[0] * historia_.T1[0] + s2;
    historia_.q2[0] = Y_[0] * historia_.T2[0] + Z_[0] * historia_.T1[0] + s1;
}

void Underground::TerminosHistoria(float* y0, float* x0, float* z0, float* hb, float* ha) {
    if (conduccionModal_) {
        // Face a (the direct method's other side, the soil) is the model's
        // face 1.
        servicios_muro::TerminosModelo(*modeloTermico_, servicios_muro::FormaTerminos::Directa, y0, x0, z0, hb, ha);
        return;
    }
    AsegurarHistoria();
    ActualizarFlujosRecientes();
    *y0 = Y_[0];
    *x0 = X_[0];
    *z0 = Z_[0];
    Terminos(*ha, *hb, false);
}

void Underground::AvanzarHistoria(float t1, float t2) {
    if (conduccionModal_) {
        modeloTermico_->Step(t1, t2);
        perfil_.Avanzar(t1, t2, instante);
        return;
    }
    AsegurarHistoria();
    // The newest fluxes are settled before they move down the history.
    ActualizarFlujosRecientes();
    Desplazar(historia_.T1, static_cast<double>(t1));
    Desplazar(historia_.T2, static_cast<double>(t2));
    Desplazar(historia_.q1, historia_.q1[0]);
    Desplazar(historia_.q2, historia_.q2[0]);

    perfil_.Avanzar(t1, t2, instante);
}

void Underground::TerminosHistoriaInversa(float* x0, float* y0, float* z0, float* ha, float* hb) {
    AsegurarHistoria();
    if (conduccionModal_) {
        // The model's fluxes out of faces 1 and 2 at the end of the step.
        servicios_muro::TerminosModelo(*modeloTermico_, servicios_muro::FormaTerminos::Zona, x0, y0, z0, ha, hb);
        return;
    }
    *x0 = X_[0];
    *y0 = Y_[0];
    *z0 = Z_[0];
    Terminos(*ha, *hb, true);
}

void Underground::AvanzarHistoriaInversa(float ta, float tb) {
    AsegurarHistoria();
    if (conduccionModal_) {
        modeloTermico_->Step(ta, tb);
        return;
    }
    double ha = 0, hb = 0;
    Sumas(ha, hb, true);
    const double x0 = X_[0], y0 = Y_[0], z0 = Z_[0];
    Desplazar(historia_.T1, static_cast<double>(ta));
    Desplazar(historia_.T2, static_cast<double>(tb));
    Desplazar(historia_.q1, x0 * ta + y0 * tb + ha);
    Desplazar(historia_.q2, y0 * ta + z0 * tb + hb);
}

// The soil face's temperature from the zone face's and the soil face's
// surroundings, as for a layered wall. Without it the surface methods would
// feed the history a soil face at 0 °C every hour.
float Underground::TemperaturaSuperficieOpuesta(float ti, float t, float hc, float hr) {
    float x0 = 0, y0 = 0, z0 = 0, ha = 0, hb = 0;
    TerminosHistoriaInversa(&x0, &y0, &z0, &ha, &hb);
    const float d = (hc + hr) - x0;
    return d != 0.0f ? ((hc + hr) * t + y0 * ti + ha) / d : t;
}

// ------------------------------------------------------------------ condensation

void Underground::ComprobarCondensacionSuperficial(float fRsiMinimo, float h1, float h2) {
    float ua = 0.0f;
    TransmitanciaArea(&ua, h1, h2);
    Parametros();
    servicios_muro::RegistrarFactorSuperficial(nombre, ua / areas[0], fRsiMinimo);
}

void Underground::ComprobarCondensacionIntersticial(float, float, float, float* te, float* ti, float* hre,
                                                    float* hri) {
    const bool condensa = servicios_muro::CondensaEnCapas(capas_, Defectos(), te, ti, hre, hri);
    Parametros();
    gGlobal2->RegistrarIncumplimiento(!condensa, nombre, 2);
}
