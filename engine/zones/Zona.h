// One space of the building (one SPACE object of the deck) with what the
// hourly methods need: geometry and flags, its operating and system
// conditions, the elements that have a side in it, ventilation, hygrometry
// and comfort settings, the radiant-element lists, the weighting-factor
// coefficients and histories, and its hourly arrays of air temperature,
// loads and gains.
//
// Loads are W for one copy of the zone; `multiplicador` is applied by the
// results. A positive system load is cooling, a negative one heating.
#pragma once

#include <array>
#include <complex>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Elemento.h"
#include "Fichero.h"
#include "FuncTran.h"

class Directorios;
class CondicionesOperacionales;
class CondicionesSistemas;
class MuroTrombe;
class Ventana;

class Zona {
public:
    // Element classes of the zone (ClaseElemento).
    static constexpr int32_t kClaseMuroExterior = 0;
    static constexpr int32_t kClaseMuroInterior = 1;
    static constexpr int32_t kClaseCubierta = 2;
    static constexpr int32_t kClaseSuelo = 3;
    static constexpr int32_t kClaseHueco = 4;  // window or opaque door

    // A bare zone whose fields the caller fills (test doubles).
    Zona() = default;
    // Zone i of the building: code -(i + 1), the SPACE name (with quotes),
    // FLOOR-WEIGHT (0 when absent), floor area (m²), the roof element's name,
    // the floor elements' names and their count, the conditions objects (not
    // owned), the pillar count and the floor-to-floor height (m). Reads the
    // rest of the SPACE object from the main input reader.
    Zona(int32_t codigo, const std::string& nombre, float pesoSuelo, float area, const std::string& nombreCubierta,
         const std::vector<std::string>& nombresSuelos, int32_t numSuelos, CondicionesOperacionales* operacionales,
         CondicionesSistemas* sistemas, int32_t numPilares, float altura);
    ~Zona();
    Zona(const Zona&) = delete;
    Zona& operator=(const Zona&) = delete;

    // ---- Construction and set-up ---------------------------------------
    // Lists the elements with a side in the zone, adds the pillar bridges,
    // computes the outdoor-area share and reserves the weighting factors.
    void AsignarElementos(int32_t numero, Elemento* const* todos);
    void BuscarElementos(int32_t numero, Elemento* const* todos);
    void PuentesTermicos();
    void FraccionAreaExterior();
    void ReservarFactores(int32_t maxDen, int32_t maxNum);
    void LiberarFactores();
    // ELEMENTO-RADIANTE-INVIERNO / -VERANO lists of the SPACE.
    void LeerElementosRadiantes();
    void PonerRenovaciones(float renovaciones) {
        renovacionesVentilacion = renovaciones;
        renovacionesVentilacionVerano = renovaciones;
    }
    // A text that starts with a double quote becomes what lies between it
    // and the next one.
    static void QuitarComillas(std::string& texto);

    // ---- Element classes and summary -----------------------------------
    int32_t ClaseElemento(int32_t i) const;
    static void OrientacionElemento(const Elemento& e, float& inclinacion, float& acimut);
    void ResumenElementos();

    // ---- Air flows (rows of the zone's flow matrix: 0 outdoor air, 1 + k
    // air from zone k; m³/s per run hour) --------------------------------
    // A matrix may hold row 0 alone: every reader takes the rows it holds,
    // and a missing row of air from another zone brings none.
    using Caudales = std::vector<std::vector<float>>;
    // Gives the matrix its rows of air from each of `zonas` zones, of row 0's
    // length and zero; rows it holds keep their values.
    static void ReservarFilasEntreZonas(Caudales& caudales, size_t zonas);
    void CaudalesInfiltracion(Caudales& caudales, float renovacionesEdificio);
    void LeerFlujosEntreZonas(Caudales& caudales);
    void CaudalVentilacionHora(int32_t h, Caudales& caudales, float& fraccion);
    void CaudalesVentilacion(int32_t n, Caudales& caudales);
    void FraccionVentilacion(int32_t h, const Caudales& caudales, float& fraccion) const;
    float TemperaturaTrasRecuperador(int32_t h, float exterior, float interior, float caudal) const;
    // Hour of day, day of month and month (0-based) of run hour h.
    static void DiaMesHora(int32_t h, int32_t& hora, int32_t& dia, int32_t& mes);
    // Height and volume of the zone's air (the slab taken off above ALTURA-FORJADO).
    float AlturaAire() const;
    float VolumenAire() const { return area * AlturaAire(); }

    // ---- Radiant exchange and solar distribution -------------------------
    void PrepararIntercambioRadiante();
    void MatrizFactoresForma();
    void CorregirEmisividades();
    void FraccionesArea(float* salida) const;
    // With `caras`, an element's area counts each face it turns to the zone
    // (AreaCaras).
    void FactoresFormaArea(int32_t i, float* fila, bool caras = false) const;
    // View factors among the zone's surfaces from their areas: none sees
    // itself, every row sums to 1 and each pair exchanges alike both ways
    // (A_i F_ij = A_j F_ji). A zone whose largest element outweighs all the
    // others together keeps the plain shares of FactoresFormaArea.
    // Given the faces' radiative films hr, when they differ the pairs
    // exchange alike by film and area instead (A_i hr_i F_ij = A_j hr_j F_ji):
    // each face takes the others' long-wave through its own film, and the
    // exchange among the faces still adds up to nothing. Given the films, a
    // face whose A·hr (or area, films alike) outweighs all the others'
    // together is seen by each of them alone and keeps the share that they
    // cannot take on itself (F_dd > 0), which exchanges nothing.
    std::vector<std::vector<float>> FactoresFormaReciprocos(const std::vector<float>* hr = nullptr,
                                                            bool caras = false) const;
    void FraccionesRadiantes(float* salida) const;
    void CalcularDistribucionSolar(int32_t modo, float* salida);
    void DistribucionSolarArea(const std::vector<std::string>& suelos, int32_t n, float* salida) const;
    static float OrientacionCuadrante(float acimut);
    void OrientacionesVentanas(int32_t& n, float* lista);
    // Ray-traced view factors of a VIRTUAL-SPACE zone (row = emitting element).
    void FactoresFormaTrazados();
    // Box model of the room for the window correlation: entries 0-3 the
    // walls, 4 floor, 5 roof, 6 + o the windows of orientation o, then the
    // furniture when mobiliario > 0; the entry of every element, the exterior
    // index and proportion ratio of every orientation.
    void ModeloCajaSolar(int32_t numOrientaciones, const float* orientaciones, float mobiliario,
                         std::vector<float>& areas, std::vector<float>& reflectancias,
                         std::vector<float>& transmitancias, std::vector<int32_t>& exteriores,
                         std::vector<float>& proporciones, std::vector<int32_t>& entradas);
    // Per-element solar shares from the seasonal shares of the entries (an
    // entry's share split among its elements by area).
    void RepartoSolarElementos(int32_t modo, int32_t numEntradas, bool mobiliario, const std::vector<float> reparto[2],
                               const std::vector<int32_t>& entradas, float* salida);
    // The ray-traced (CALCULATED) or box-model (APPROACHED) distribution of a
    // zone with windows.
    void DistribucionSolarTrazada(int32_t modo, bool calculada, int32_t numOrientaciones, const float* orientaciones,
                                  float* salida);
    void GuardarDistribucionElementos(int32_t valor, const float* v) const;
    void LeerDistribucionElementos(int32_t valor, float* v) const;
    // How many copies element i stands for in the zone's balance: 1, but in
    // the one zone of SIMULACION-UNIZONA the multiplier of the space it
    // faced (multiplicadoresCopias). Every sum over the elements weighs an
    // element's area by it; per-element shares (solar and radiant) are those
    // of one copy, so that the copies' shares add up to 1.
    // Read for every element at every hour, hence inline.
    float MultiplicadorElemento(int32_t i) const {
        const size_t k = static_cast<size_t>(i);
        return k < multiplicadoresCopias.size() ? multiplicadoresCopias[k] : 1.0f;
    }
    // The area of one copy of an element (m²).
    static float AreaElemento(const Elemento& e) { return e.areas.empty() ? 0.0f : e.areas[0]; }
    // The area of element i times its copies (m²).
    float AreaCopias(size_t i) const {
        return AreaElemento(*elementos[i]) * MultiplicadorElemento(static_cast<int32_t>(i));
    }
    // The faces element i turns to this zone: 2 for a partition between two
    // spaces that are both this zone (the one zone of SIMULACION-UNIZONA),
    // else 1. The weighting factors take such a partition as two like faces,
    // each answering the same exchange. An adiabatic element (no NEXT-TO, or
    // INT-WALL-TYPE = ADIABATIC) keeps one face: its far side is a like
    // neighbour's, mirrored, not this zone's room.
    float CarasEnZona(size_t i) const {
        const Elemento& e = *elementos[i];
        return e.numeroLados >= 2 && e.codigos.size() >= 2 && e.codigos[0] == numero && e.codigos[1] == numero &&
                       !e.EsSubtipo(Elemento::kSubtipoMedianera)
                   ? 2.0f
                   : 1.0f;
    }
    // The area of every face of element i in the zone, all copies (m²).
    float AreaCaras(size_t i) const { return AreaCopias(i) * CarasEnZona(i); }
    std::vector<float> multiplicadoresCopias;
    // The capacities of the zone's system count as many times as its floor
    // holds that of its spaces: 1, but in the one zone of SIMULACION-UNIZONA
    // the floor with the spaces' copies over their floor once.
    float copiasSistema = 1.0f;
    bool EsRadianteInvierno(int32_t k) const;
    bool EsRadianteVerano(int32_t k) const;
    void RespuestaIntercambioRadiante(int32_t terminos, int32_t i, int32_t tipo);
    // With `puentes`, also the part of it that the thermal bridges make;
    // with `superficies`, the surfaces' part as the weighting sets' steady
    // values give it (the loads over `terminos` hours may not have reached
    // it where the run is short and the zone slow).
    float ConductanciaPermanente(int32_t terminos, float* puentes = nullptr, double* superficies = nullptr);

    // ---- Own weighting factors --------------------------------------------
    void CalcularFactoresPonderacion();
    void ReservarRespuestasElementos(int32_t n);
    void LiberarRespuestasElementos();
    void RespuestasElementos(int32_t n);
    // Steady share of a unit gain spread over the elements by `reparto` that
    // reaches the air, from the elements' whole unit responses (however long
    // they last) and the same exchange as the response series; NaN when the
    // zone has not computed its responses.
    double FraccionPermanenteAire(const float* reparto) const;
    // The radiant set of each element's own conduction gain (vElemento).
    void FactoresPonderacionElementos(int32_t n);
    std::vector<float>& FactoresRadiantesElemento(size_t k);
    void AjustarFactoresPonderacion(int32_t n, const float* reparto, int32_t& numero, std::vector<float>& coeficientes,
                                    float conductancia, ColaLenta* cola = nullptr);
    // ---- Slow tails of the own sets ----------------------------------------
    // What an element's unit response still holds after its computed hours:
    // its slowest mode, r^m times the last hour's value at m hours on.
    struct RespuestaLenta {
        double razonQ = 0.0, ultimoQ = 0.0, sumaQ = 0.0;  // the zone face's
        double razonP = 0.0, ultimoP = 0.0, sumaP = 0.0;  // the far face's
        bool falta = false;    // it holds more than the sums can miss
        bool asentado = true;  // one mode alone is left in the last hours
    };
    // The longest span an element's response is followed over: sixteen
    // years, three times the slowest mode of a floor over 19 m of the
    // shipped soil (some 43 000 h), the deepest its check accepts. Past it,
    // the last hours' decay stands for the rest.
    static constexpr int32_t kHorasRespuestaMaximas = 16 * 8760;
    // The shortest span an element's response is followed over.
    static constexpr int32_t kHorasAnio = 8760;
    // The remainder of the responses q (zone face) and p (far face, counted
    // when the element is interior), from the decay of their last hours.
    static RespuestaLenta ModoMasLento(const std::vector<float>& q, const std::vector<float>& p, bool interior);
    // The z-transform at the tail's fitting points of element k's whole unit
    // response, from its computed hours and their remainder.
    void TransformarRespuestaElemento(size_t k, const std::vector<float>& q, const std::vector<float>& p,
                                      const RespuestaLenta& resto);
    // The exchange network at the fitting points: one complex solve per
    // point gives every (element, excited element) response.
    void ResolverIntercambioZ();
    // The tail of a fitted set: what the exact response has at low
    // frequencies that the set does not. `s0` is the response's hour 0,
    // `puentes` what the air set adds within the hour (its bridges and the
    // move of its steady value to the weighted gains').
    void AjustarCola(const float* reparto, float conductancia, double s0, double puentes,
                     const float* serie, int32_t largo, const std::vector<float>& numerador, ColaLenta& cola) const;
    const ColaLenta* ColaRadianteElemento(size_t k) const;
    // The air set's tail at hour h, from the deviations of the hours before
    // (none before hour 0: the air at the reference temperature).
    double ColaAire(int32_t h);
    // Whether the air set has a tail in use (and its load history is ready).
    bool ConColaAire();

    // ---- Weighting-factor method -------------------------------------------
    void PrepararCalculo();
    void GananciasElementos();
    void PonderarGanancias();
    void PonderarGananciasElementos(bool bandera, int32_t n);
    // Slot 32 with the hour-dependent factors when FLOOR-WEIGHT is given,
    // else slot 31 with the zone's own, over hours 0 .. n (or hour n of a
    // Trombe wall).
    void PonderarGananciasElemento(Elemento& e, int32_t n, bool bandera);
    void SumarCargasElementos(int32_t n);
    void PonderarGananciasInternas();
    float FactorAbsorcionSolar();
    // desviaciones: the current air-temperature deviation of every zone.
    void PasoHoraFactores(bool primerPaso, int32_t h, int32_t numZonas, Caudales& caudales,
                          const float* desviaciones, bool bandera);
    void CoeficientesHora(int32_t h, int32_t numZonas, const Caudales& caudales, const float* desviaciones);
    // ---- Trombe walls of the zone (weighting-factor method) -----------------
    bool TieneMurosTrombe() const;
    // Vents of hour h: every Trombe wall's channel flow fraction becomes 1
    // when the space is occupied (people gain above 0) in the heating
    // season, else 0.
    void VentilasTrombe(int32_t h);
    // The outdoor air that OUT-IN walls with open vents draw through their
    // channel stops counting as plain outdoor air (row 0, not below 0).
    void CaudalCanalesTrombe(int32_t h, Caudales& caudales) const;
    // One coupling pass: each wall steps at the zone's air temperature of the
    // hour, its gains are weighted for the hour, and the hour's load becomes
    // cargaAntesTrombe plus every wall's gain.
    void PasadaTrombe(int32_t h);
    // True while the passes must go on: the hour's load moved by more than
    // kToleranciaTrombe since the previous pass.
    bool ConvergenciaTrombe(int32_t h);
    static constexpr int32_t kPasadasTrombe = 10;
    static constexpr float kToleranciaTrombe = 0.01f;  // W
    void CoeficientesAireHora(int32_t h, int32_t numZonas, const Caudales& caudales, const float* desviaciones);
    // Σ UA of the partitions between this zone and others, each with both
    // faces' combined films, into sumaUA, and Σ UA times the far zone's
    // departure from its own reference into s.
    void AcoplarParticiones(const float* desviaciones, double& sumaUA, double& s) const;
    void PasoTermostato(int32_t h);
    void LimitarCarga(int32_t h, float consigna, float potencia, bool calefaccion);
    void DesviacionDesdeCarga(int32_t h);
    void CargaDesdeDesviacion(int32_t h);
    // The built-in weighting factors, in every hour's row.
    void InstalarFactoresBase();
    // The weighting loop's step: `paso` counts the hours stepped before this
    // one (the warm-up's first, ArranqueAnual.h), of a run of
    // `horas` hours with `previas` of them stepped before hour 0.
    void PonerPasoCalculo(int32_t paso, int32_t previas, int32_t horas) {
        pasoCalculo = paso;
        horasPreviasCalculo = previas;
        horasCalculo = horas;
    }
    // At hour 0 after hours stepped before it: the past before hour 0 is
    // the last hours stepped, those of hours `fin` - 1, `fin` - 2, ...
    void TomarPasadoDelArranque(int32_t fin);
    // The run hour stepped at step s (-1 before the first).
    int32_t HoraDelPaso(int32_t s) const;
    // The run hour whose values stand j hours before hour h: h - j itself,
    // or before hour 0 the warm-up's hour that preceded it; -1 where no
    // hour was stepped yet.
    int32_t HoraPasada(int32_t h, int32_t j) const;
    // Keeps hour h's air exchanges (W/K) for the hours that will weigh its
    // deviation as a past one.
    void AnotarConductanciaAire(int32_t h, double conductancia);
    // The furniture's part of the air's balance at hour h, the sum over k
    // from `desde` of F·w_k·(θ(h-k) - θ(h-k-1)), θ the deviations; 0 unless
    // held apart.
    double MobiliarioAparte(int32_t h, int32_t desde) const;
    // The air's deviation at hour j, before the start from the warm-up's.
    double Desviacion(int32_t j) const;
    // The air exchanges that weigh the deviation j hours before hour h: those
    // of the hour HoraPasada names, `actual` (this hour's) while the past is
    // still empty.
    double ConductanciaAirePasada(int32_t h, int32_t j, double actual) const;
    float GananciaVentilacionHora(int32_t h, const Caudales& caudales) const;
    void RespuestaPermanenteElementos(int32_t codigo, int32_t n);
    void SumarCarga(float factor, const float* serie, int32_t n);
    // Reference temperature of run hour h.
    float TemperaturaReferencia(int32_t h) const;
    // Outdoor dry bulb of run hour h.
    static float TemperaturaExterior(int32_t h);

    // ---- Matrix method --------------------------------------------------------
    // Inside-surface balance with constant films: the inverse of its matrix is
    // built once; every hour the air temperature that zeroes the air balance
    // is found between the two set points.
    void ReservarVectoresBalance();
    void LiberarVectoresBalance();
    void MatrizSuperficies();
    void PrepararMatricial();
    // The heat-balance methods' start of every element's conduction: each
    // slow model at its steady state of the run's mean conditions, as the
    // weighting-factor method starts them. A layered element between the
    // mean operating temperature of each zone it faces (mediaOperativa for
    // this one; on a slow outer wall, raised by the mean gains its face
    // absorbs) and the outdoors' mean sol-air temperature; a ground
    // element at mediaOperativa (its soil face adiabatic); every other at
    // rest at mediaOperativa. A months-long memory would otherwise carry
    // whatever the first hour was into the season.
    void ArrancarElementos();
    float mediaOperativa = 0.0f;
    // The mean of TEMPERATURE over the run's hours.
    float MediaReferencia() const;
    void RespuestaAireMatricial(int32_t terminos, float* r);
    void RespuestaGananciaMatricial(int32_t terminos, const float* reparto, float* r);
    void AjustarFactoresAireMatricial(int32_t terminos, const float* reparto, int32_t& numeroG,
                                      std::vector<float>& coeficientes, float conductancia);
    void PasoHoraMatricial(int32_t h, const Caudales& caudales);
    float ResiduoBalance(int32_t h, const Caudales& caudales);
    // The surfaces of hour h, at fraction f of the way to hour h1 (the
    // heat-balance method's sub-steps).
    void BalanceSuperficiesHora(int32_t h, bool primera, float f = 0.0f, int32_t h1 = -1);
    void ContornoSuperficies(int32_t h);
    // The boundaries alone (sun, gains, far sides), and the zone's own air
    // put into them, for solves that only move the air.
    void PrepararContornoSuperficies(int32_t h, float f = 0.0f, int32_t h1 = -1);
    void AireEnContorno(float aire);
    void ResolverSuperficies(int32_t h, bool primera);
    // finDeHora: the hour's last sub-step, when the ground elements, which
    // step by the hour, step too.
    void AvanzarHistoriasSuperficies(bool finDeHora = true);
    // Films of an element's face away from the zone in the surface methods:
    // inside films between zones, outside films towards the outdoors, none
    // for a floor or wall against the ground, whose soil side the ground
    // coupling replaces (see flujoTerreno).
    static void PeliculasCaraLejana(const Elemento& e, float& hc, float& hr);
    // Films of an element's face towards the zone: its own (a roof's are
    // those of upward heat flow), the defaults' when it carries none.
    static void PeliculasInteriores(const Elemento& e, float& hc, float& hr);
    // The surface forms of element k seen from this zone's face: a layered
    // element whose face 1 is the zone's is taken from that face.
    bool CaraZonaEsLa1(size_t k) const;
    float CoeficienteSuperficie(size_t k, float hc, float hr, float hci, float hri) const;
    float TerminoSuperficie(size_t k, int32_t h, bool primera) const;
    float TemperaturaCaraLejana(size_t k, float superficie, float entorno, float hc, float hr) const;
    // Films of each element in the surface methods: its far face's and its
    // zone face's. The matrix method keeps the defaults; the heat-balance
    // method asks every element for its films of the hour, with the
    // long-wave film at the zone's mean surface temperature.
    std::vector<float> hcLejana, hrLejana, hcZona, hrZona;
    void PeliculasConstantes();
    void PeliculasHora(int32_t h);
    // What the surface methods ask of each element every hour, found once
    // when the zone's surface arrays are reserved.
    struct CarasSuperficie {
        bool ventana = false;      // solved without a conduction history
        bool subterraneo = false;  // an element against the ground, stepped by the hour
        bool terreno = false;      // ... with one face to the outdoors (ground coupling)
        bool ajena = false;        // some face looks elsewhere than into this zone
        bool exterior = false;     // some face looks to the outdoors
        bool compartido = false;   // a partition between two zones
        bool propia1 = false;      // a layered element whose face 1 is this zone's
        bool ambas = false;        // both faces look into this zone (a single-zone run's partition)
        bool espejo = false;       // adiabatic: its far side is a like neighbour's, mirrored
        float puentes = 0.0f;      // its bridges' summed conductance, W/K
    };
    static CarasSuperficie ClasificarSuperficie(const Elemento& e, int32_t numero);
    void ClasificarSuperficies();
    CarasSuperficie Caras(size_t k) const;
    std::vector<CarasSuperficie> carasSuperficies;
    // The kinds of the zone's elements that the hourly loops of every method
    // ask, worked out once for its element list: each element as a window
    // and as a Trombe wall (nullptr for the rest), the windows whose
    // transmitted sun the zone sums, those whose glass returns sun into this
    // zone, and the other zone each face looks into (nullptr for this zone
    // and the outdoors).
    struct TiposElementos {
        std::vector<Ventana*> ventana;
        std::vector<const MuroTrombe*> trombe;
        std::vector<size_t> ventanasSolares, ventanasDevuelven;
        std::vector<std::array<const Zona*, 2>> zonaCara;
    };
    const TiposElementos& Tipos() const {
        if (tipos_.ventana.size() != elementos.size() || !tiposHechos_) PrepararTipos();
        return tipos_;
    }
    // A partition between two zones: its history steps after both have
    // solved the hour, with the face temperature each solved, by the zone
    // on its face 2. `solventes` are the zones solved this hour.
    void AvanzarHistoriasCompartidas(const std::vector<Zona*>& solventes);
    std::vector<std::pair<const Zona*, size_t>> companerosTabique;
    // Heat reaching the air through the elements' thermal bridges in hour h
    // (W): each bridge conducts between its element's far-side equivalent
    // temperature and the zone's air of the hour.
    float GananciaPuentesHora(int32_t h) const;
    // Heat that the face 1 of element k gives the zone's air in hour h, W
    // per m² of the element: none but for an element with both faces in
    // the zone, whose face 1 the surface balance does not hold and which
    // exchanges with the room's air, at the zone's air temperature of the
    // hour and the element's current face 2.
    float GananciaCaraPropia1(size_t k, int32_t h) const;
    float GananciaCarasPropias1Hora(int32_t h) const;
    float GananciaPuenteElemento(size_t k, int32_t h) const;
    // The surface methods' load components of hour h, from the solve just
    // made: each surface's convection as its element's conduction gain, its
    // bridges' flow, the furniture's sun and the internal gains' convection.
    void GuardarComponentesSuperficies(int32_t h, int32_t subpaso = 0, int32_t pasos = 1);
    // The windows' sun of each hour in the surface methods (W): what the
    // furniture and the inside surfaces absorbed of it.
    std::vector<float> solarSuperficies;
    // The surface heat-balance method.
    void MatrizSuperficiesBalance();
    // One pass of hour h. Passes that are not the hour's last (relaxation
    // between zones) leave the surfaces and histories as the hour found
    // them; the last one steps the histories and writes the surface file.
    // With a TIME-STEP shorter than the hour the hour is stepped in
    // sub-steps (`subpaso` 0 to SubpasosBalance() - 1), the boundaries moving
    // on towards the next hour's.
    void PasoHoraBalance(int32_t h, const Caudales& caudales, bool ultimaPasada = true, int32_t subpaso = 0);
    static int32_t SubpasosBalance();
    float TemperaturaOperativa(float tAire) const;
    // The zone's surface temperature file "R%03d.txt" of the heat-balance
    // method: hour, air temperature, load, then each surface's temperature.
    void AbrirFicheroSuperficies();
    void CerrarFicheroSuperficies();
    // Gains of hour h (W): the convective and radiant parts of the internal
    // gains, the sun through the windows (beam w1, diffuse w2), and the
    // radiation terms of both faces of element k (r1..r6, then the parts
    // absorbed by the furniture behind each face, then the windows' sun and
    // the radiant internal gains that each face itself absorbs, W/m²: twelve
    // values).
    float GananciasInternasConvectivas(int32_t h) const;
    float GananciasInternasRadiantes(int32_t h) const;
    void GananciasSolaresVentanas(int32_t h, float& w1, float& w2) const;
    // The sun that the surface methods spread over the zone's faces in hour
    // h: the windows' beam w1 and diffuse w2, each grown by what the glass
    // of the zone's own windows reflects back into the room and the room
    // spreads again as it spread that sun (the closed sum of the repeated
    // reflections). `devuelta`, when given, gets each element's share of
    // the sun on its zone face that goes back into the room (0 on opaque
    // faces).
    void SolRepartidoHora(int32_t h, float& w1, float& w2, std::vector<float>* devuelta) const;
    // A neighbour's radiant internal gains and spread sun of the hour, as
    // its faces in this zone take them; `vecinos`, when given, keeps them
    // for the hour's other faces that look into the same zone.
    struct SolVecino {
        const Zona* zona = nullptr;
        float w1 = 0.0f, w2 = 0.0f, radiante = 0.0f;
    };
    void RadiacionAbsorbidaElemento(int32_t h, int32_t k, float qRadiante, float w1, float w2, float* r,
                                    std::vector<SolVecino>* vecinos = nullptr) const;
    // Elements' convective gain into the air at the last surface solve (W).
    float GananciasSuperficiesHora(int32_t h) const;

    // ---- Load components and hourly results -------------------------------
    static constexpr int kComponentes = 10;
    // Split of hour h into the ten components (W/m² of floor) and the
    // ventilation share of the outdoor air.
    void ComponentesCarga(int32_t h, float* c, float& fraccion, bool bandera);
    // Spreads the hour's residual (system load minus the split) over the
    // element series, then splits again.
    void RepartirResiduoCarga(int32_t h, float* c, float& fraccion, bool bandera);
    void SumarMesesFueraDelPeriodo(int32_t h0, int32_t h1, int32_t n, bool conFichero, bool bandera);
    // How a month's sums take an hour's net load: heated (the equipment on, a
    // net demand of heat, in a heating month), cooled (on, a net gain, in a
    // cooling month), free (off, in a heating or cooling month) or not at
    // all; the post-processor and SumarMesesFueraDelPeriodo alike.
    enum class ClaseHora { Ninguna, Calefaccion, Refrigeracion, Libre };
    static ClaseHora ClaseDeHora(bool funciona, double neto, bool mesCalefaccion, bool mesRefrigeracion) {
        if (!funciona) return mesCalefaccion || mesRefrigeracion ? ClaseHora::Libre : ClaseHora::Ninguna;
        if (neto > 0.0) return mesRefrigeracion ? ClaseHora::Refrigeracion : ClaseHora::Ninguna;
        if (neto <= 0.0) return mesCalefaccion ? ClaseHora::Calefaccion : ClaseHora::Ninguna;
        return ClaseHora::Ninguna;
    }
    // End-of-run results: the hourly file "E%03d.txt" (or the in-memory
    // record) and the hourly summary arrays.
    void Resultados(bool bandera);

    // ---- Air temperature read back by the elements ----------------------
    int32_t NumElementos() const { return static_cast<int32_t>(elementos.size()); }
    // As seen from outside the zone: the simulated value, or in peak-load
    // runs the value its peak-load type gives.
    float TemperaturaAire(int32_t hora) const;
    // Peak-load runs: the zone's peak-load type and temperatures from its
    // SPACE and SPACE-CONDITIONS, and its hours' load balance stored in the
    // run's day blocks as zone `indice`.
    void LeerCondicionesPunta();
    void GuardarCargasPunta(int32_t indice);
    // The hour's components of the system's load in the second peak-load
    // file (cargas.TV), from the zone's results step.
    void GuardarCargasPuntaHora(int32_t h, const float* c, float s, float q0, float to, float wo, float tsup, float lp,
                                float le);
    void TemperaturasAire(int32_t n, float* salida) const {
        for (int32_t h = 0; h < n; ++h) salida[h] = TemperaturaAire(h);
    }

    // ---- Fields ----------------------------------------------------------
    Directorios* directorios = nullptr;
    bool habitable = true;
    bool acondicionada = true;
    // False when INCLUIR-ESTE-ESPACIO-EN-EL-ANALISIS is "NO".
    bool incluida = true;
    int32_t multiplicador = 1;
    float area = 0.0f;     // m²
    float altura = 0.0f;   // m
    // Side code -(i + 1) of zone i; the elements that face it carry it.
    int32_t numero = 0;
    int32_t numElementos = 0;
    float pesoSuelo = 0.0f;  // FLOOR-WEIGHT; 0: the zone derives its own factors
    std::string nombre;      // as the deck writes it, quotes included
    std::string nombreLargo;
    std::string nombreCubierta;
    std::vector<std::string> nombresSuelos;
    int32_t numSuelos = 0;
    // Elements with a side in this zone, in the building's order; not owned.
    std::vector<Elemento*> elementos;
    // For the messages of a failed balance: "; sus elementos: "A"
    // (CONSTRUCTION "C"), ..." (nothing without elements).
    std::string ElementosEnMensaje() const;
    bool espacioVirtual = false;
    float fraccionSolarSuelo = 0.0f;
    float fraccionMobiliario = 0.0f;
    float pesoMobiliario = 0.0f;
    std::vector<float> repartoSolar;  // per element, then the furniture
    bool repartoSolarDado = false;

    // Per-element summary.
    bool resumenHecho = false;
    std::vector<std::string> resumenNombres;
    std::vector<float> resumenAreas;
    std::vector<float> resumenU;
    std::vector<float> resumenMasa;
    std::vector<float> resumenFactorSolarVerano;
    std::vector<float> resumenFactorSolar;
    std::vector<float> resumenAcimut;
    std::vector<float> resumenInclinacion;
    std::vector<int32_t> resumenClase;
    std::vector<int32_t> resumenLados;  // two codes per element

    // Air flows.
    float renovacionesVentilacion = 0.0f;        // 1/h, heating case
    float renovacionesVentilacionVerano = 0.0f;  // 1/h, the other case
    int32_t metodoInfiltracion = 2;
    bool ventanaAntirretorno = false;
    bool ventanaAutorregulable = false;
    float caudal50Pa = -99.0f;  // m³/h at 50 Pa; -99 not given
    float cVent = -99.0f;
    float nVent = 0.5f;

    // Hourly loads and state.
    std::vector<float> cargaReferencia;      // W at the reference temperature
    std::vector<float> cargaSistema;         // W delivered by the system
    std::vector<float> cargaReferenciaBase;  // part fixed before the hourly loop
    float cargaAntesTrombe = 0.0f;
    float cargaPasadaTrombe = 0.0f;  // the hour's load after the previous Trombe pass
    int32_t pasadasTrombe = 0;       // Trombe passes of the last hour step
    std::vector<float> temperaturaAire;      // °C
    std::vector<int32_t> equipoFuncionando;  // 1 when the system works

    // Conditions; not owned.
    CondicionesOperacionales* condicionesOperacionales = nullptr;
    CondicionesSistemas* condicionesSistemas = nullptr;

    bool infiltracionEnRenovaciones = false;
    float infiltracion = 0.0f;
    // `infiltracion` holds the building's air changes of the zone's air
    // volume, which stand for its own infiltration (4 on a summer night).
    bool infiltracionDelEdificio = false;
    float potenciaIluminacion = -99.0f;
    float veeiObjeto = -99.0f;
    float veeiReferencia = -99.0f;
    float higrometriaHR = -1e10f;
    float higrometriaG1 = -1e10f;
    float higrometriaN = -1e10f;
    float claseHigrometria = -1e10f;
    float rangoConfort = 2.5f;  // K

    // Weighting-factor block.
    int32_t numW = 0;
    std::vector<float> w;
    int32_t numVHorario = 0;
    std::vector<std::vector<float>> vHorario;  // hours × numVHorario
    int32_t numVSolar = 0;
    std::vector<float> vSolar;
    int32_t numG = 0;
    std::vector<float> gBase;
    std::vector<float> g;
    // The furniture's capacity (W/K per hour) when g leaves it out and the
    // hour's balance weighs it on the deviations' differences; 0 when g
    // holds it.
    double mobiliarioAparte = 0.0;
    // The air set's sums that decide mobiliarioAparte and do not change
    // once the zone is prepared: Σg, Σw and Σ|w_j - w_(j-1)|. Worked out on
    // the first hour after each preparation.
    bool sumasMobiliarioListas = false;
    double sumaGMobiliario = 0.0, sumaWMobiliario = 0.0, variacionWMobiliario = 0.0;
    int32_t numVPropio = 0;
    std::vector<float> vPropio;
    // Per element, the set that weighs the radiant part of its own
    // conduction gain: the other surfaces absorb it through their view of
    // it, none on the face that gave it. Empty: the radiant set vPropio.
    std::vector<std::vector<float>> vElemento;
    int32_t numVSolarPropio = 0;
    std::vector<float> vSolarPropio;
    std::vector<float> desviacionTemperatura;  // air temperature - reference, per hour
    std::vector<float> cargaNeta;              // load left to the air, per hour
    std::vector<double> conductanciaAireHora;  // the air exchanges of each hour, W/K
    std::vector<float> desviacionPrevia;       // before hour 0: entry k is k hours before
    std::vector<float> cargaPrevia;
    bool pasadoDelArranque = false;            // the warm-up has filled the two above
    int32_t finArranque = 0;                   // the hour after the one they end with
    int32_t pasoCalculo = 0, horasPreviasCalculo = 0, horasCalculo = 0;  // PonerPasoCalculo
    // Slow tails of vPropio, vSolarPropio, vElemento and gBase; all empty
    // when the zone's responses have none worth carrying.
    ColaLenta colaPropio, colaSolarPropio, colaAire;
    std::vector<ColaLenta> colaElemento;
    bool colasEnUso = false;                   // the tails weigh the gains
    std::vector<double> cargaAjustada;         // cargaNeta without the air set's tail
    std::vector<double> estadoColaAire;
    int32_t pasoColaAire = -1;                 // last step folded into estadoColaAire
    int32_t pasoValorColaAire = -1;            // the step whose tail valorColaAire holds
    double valorColaAire = 0.0;
    float fraccionConvectiva = 0.0f;
    float fraccionSolarMobiliario = 0.0f;
    float factorAbsorcionSolar = -1.0f;

    // Internal gains as loads per m² of floor.
    std::vector<float> gananciaOcupantes;
    std::vector<float> gananciaEquipos;
    std::vector<float> gananciaIluminacion;

    // Peak-load settings (PUNTA runs).
    int32_t tipoCargaPunta = 0;
    std::vector<float> temperaturaPunta;
    std::vector<float> temperaturaLibrePunta;

    // Hourly summary arrays of the zone's record, one slot per run hour.
    struct ResumenHorario {
        std::vector<int32_t> horaCalefaccion, horaRefrigeracion;
        std::vector<float> cargaHoraria, cargaLatenteHoraria, temperaturaAireHoraria, consignaRefrigeracionHoraria,
            consignaCalefaccionHoraria, caudalMasicoExterior;
    };
    ResumenHorario resumenHorario;

    // Header of the zone's record in the binary zone summary.
    static constexpr int kHorasRegistro = 8760;
    static constexpr int kAdyacentesRegistro = 100;
    static constexpr size_t kBytesRegistro = 285896;
    struct CabeceraResumen {
        std::string nombre;
        float area = 0.0f, volumen = 0.0f;
        int32_t multiplicador = 1;
        float w0 = 0.0f, w1 = 0.0f;
        std::vector<float> g;  // up to 24
        int32_t numeroZonasAdyacentes = 0;
        float conductanciaExterior = 0.0f;
        std::vector<float> conductanciasAdyacentes;  // W/K, in zone order
        std::vector<std::string> nombresAdyacentes;
    };
    CabeceraResumen cabeceraResumen;
    // Fills the header: identity, geometry, weighting factors and the
    // conductances to the outdoors and to every adjacent zone.
    void RegistroConsumo();
    // The whole record, little-endian, of kBytesRegistro bytes; every byte
    // not set (hours past the run, unused slots) is 0.
    std::vector<uint8_t> RegistroBinario() const;
    // Each element's hourly conduction and additional-terms gains into this
    // zone (W/m²), kept by the zone once its gains are prepared: an element
    // between two zones holds in its own series only the view of the zone
    // that prepared it last.
    std::vector<std::vector<float>> conduccionElementos, adicionalElementos;
    // Class of each element in the load split (windows by their subtype),
    // set when the hourly results start.
    std::vector<int32_t> clasesComponentes;

    // Hourly record of 15 values per hour. In runs that write the hourly
    // file "E%03d.txt" (PROGRAM other than ARDEL) it holds, once the results
    // are written, the values as the file gives them back to its strict
    // reader (`registroComoFichero`), so that the post-processor need not
    // read the file again; `horaIlegible` is then the first hour whose line
    // that reader would refuse (a value written as "nan" or "inf"), or -1.
    static constexpr int kValoresRegistro = 15;
    std::vector<float> registroHorario;
    bool registroComoFichero = false;
    int32_t horaIlegible = -1;
    // A run of part of the year: the sums, per calendar month, of the net
    // loads of the hours of the months its period touches that lie outside
    // the period (heated, cooled and free hours, as the post-processor
    // classes the records), so that each month is judged whole.
    std::array<std::array<double, 3>, 12> mesFueraDelPeriodo{};

    // Dwelling ventilation.
    int32_t grupoVentilacion = 1;
    int32_t numCaudalesHS3 = 1;
    std::vector<float> caudalesHS3;  // m³/h
    // 0 DORMITORIO, 1 SALON, 2 BAÑO, 3 PASILLO, 4 COCINA, 5 non-habitable.
    int32_t tipoEspacioVentilacion = 3;
    std::vector<int32_t> modoVentilacion;
    float fugaVentanas = 0.0f;
    float areaMuros = 0.0f;
    float areaCubierta = 0.0f;

    // Radiant elements.
    std::vector<uint8_t> radianteInvierno;
    std::vector<uint8_t> radianteVerano;
    std::vector<float> pesoRadiante;
    bool hayRadianteInvierno = false;
    int32_t numRadiantesInvierno = 0;
    std::vector<int32_t> radiantesInvierno;
    float leyInviernoConstante = 0.0f, leyInviernoText = 0.0f, leyInviernoQmax = 0.0f;
    float temperaturaInviernoElementoMinima = 0.0f, temperaturaInviernoElementoMaxima = 0.0f;
    float temperaturaInviernoExteriorMaxima = 0.0f;
    bool hayRadianteVerano = false;
    int32_t numRadiantesVerano = 0;
    std::vector<int32_t> radiantesVerano;
    float leyVeranoConstante = 0.0f, leyVeranoText = 0.0f, leyVeranoQmax = 0.0f;
    float temperaturaVeranoElementoMinima = 0.0f, temperaturaVeranoElementoMaxima = 0.0f;
    float temperaturaVeranoExteriorMinima = 0.0f;

    // Radiant exchange and surface balance.
    std::vector<std::vector<float>> matrizSuperficies;
    std::vector<float> vectorSuperficies;
    float fraccionAreaExterior = 1.0f;
    // Matrix method: surface temperatures of the last solve and the faces'
    // radiation terms and boundary temperatures (face 2 is the zone's).
    std::vector<float> temperaturasSuperficieMatricial;
    std::vector<float> radiacion1, radiacion2, radiacion3, radiacion4, radiacion5, radiacion6;
    std::vector<float> temperaturaAireCara1, temperaturaRadianteCara1, temperaturaAireCara2, temperaturaRadianteCara2;
    // Per element, its convective flux into the air per hour (W/m²).
    std::vector<std::vector<float>> flujoConvectivoElementos;
    // Sun absorbed by the furniture in the hour being solved (W), given to the air.
    float solarMobiliarioHora = 0.0f;
    // Per element, the windows' sun and the radiant internal gains that its
    // zone face absorbs in the hour being solved (W/m²): part of what the
    // face hands the air is that heat, which the load components count as
    // the windows' and the internal sources'.
    std::vector<float> solarElementos, radianteElementos;
    // Per element, the share of the sun on its zone face that a window's
    // glass and frame send back into the room in the hour being solved.
    std::vector<float> solDevueltoElementos;
    // Per element, the steady heat flow to the ground of an element against
    // it, (mean outdoor - mean operating temperature) x its ground coupling
    // over its area (W/m², out of the zone face), as the weighting-factor
    // method takes it; 0 for other elements.
    std::vector<float> flujoTerreno;
    // Heat-balance method: the zone's surface file R%03d.txt, a line a step,
    // open while the zone is stepped.
    std::unique_ptr<FicheroBloques> ficheroSuperficies;
    // The hours it holds: the run's own period (a run of part of the year
    // calculates the hours before it too), set when it is opened.
    int32_t superficiesDesde = 0, superficiesHoras = 0;
    // The air at the end of the heat-balance method's last sub-step, which
    // the next one follows on from (at the start, the start temperature).
    float temperaturaAireAnterior = 20.0f;
    double sumaAireSubpasos = 0.0;
    // The hour and sub-step (h x sub-steps + s) the surface matrix was last
    // built for; -1 before the first.
    int64_t matrizSubpaso = -1;
    // Σ hc·A·∂Ts/∂T of that matrix: the convection by which the surfaces,
    // solved under the air, follow a change of the air's temperature.
    double seguimientoSuperficies = 0.0;
    // Unit responses for the own weighting factors: per element (n terms),
    // and per (element, excited element) pair.
    std::vector<std::vector<float>> respuestaPropia1, respuestaPropia2;
    // Their sums over the whole run: the steady surface temperatures.
    std::vector<double> permanentePropia1, permanentePropia2;
    std::vector<float> serieRadianteMedia;
    std::vector<std::vector<std::vector<float>>> respuestaIntercambio1, respuestaIntercambio2;
    int32_t terminosRespuesta = 0;
    // The area view factors that the exchange responses are built with, and
    // each element's inside films.
    std::vector<std::vector<float>> factoresRespuesta;
    std::vector<float> hcRespuesta, hrRespuesta;
    void PeliculasRespuesta();
    // Per element and fitting point, its whole unit response's transform
    // (Q + P for an interior element) and hour 0; per point the exchange's
    // responses [m][e].
    std::vector<std::vector<std::complex<double>>> transformadaElemento;
    std::vector<double> respuestaCero;
    std::vector<std::vector<std::vector<std::complex<double>>>> intercambioZ;
    std::vector<std::vector<float>> factoresForma;
    bool intercambioPreparado = false;
    int32_t numPilares = 0;

private:
    // Row pointers of vHorario, and as many pointers to vSolar, for slot 32.
    std::vector<float*> filasHorario_, filasSolar_;
    // Channel air each element brings in, W, for the residual's shares.
    std::vector<double> canalesTrombe_;
    // Kept for the run once worked out (Tipos); ClasificarSuperficies works
    // them out again when a surface method prepares the zone.
    mutable TiposElementos tipos_;
    mutable bool tiposHechos_ = false;
    void PrepararTipos() const;
    // The neighbours' terms of the hour being bounded (ContornoSuperficies).
    std::vector<SolVecino> vecinosHora_;
    void LeerEspacio();
    void LeerHigrometria(const class LeerBDL& espacio);
    void LeerListaRadiante(const class LeerBDL& espacio, bool invierno);
};
