// The zone of the direct calculation method: it steps its elements' face
// temperatures and surface pollutant concentrations at the run's time step,
// element by element with the elements' own coefficients, couples them to
// the air model that the system conditions' ZONAL-ZONE-METHOD names, records
// each step and keeps comfort statistics.
//
// Storage grows with the zone: any number of elements and pollutants.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class CoolPanel;
class CondicionesOperacionales;
class CorrienteAire;
class CondicionesSistemas;
class Elemento;
class EnlaceZonal;

// The sixteen outputs of one air-model pass, in their fixed order.
struct SalidasModeloAire {
    std::vector<float> concentraciones;  // one per pollutant
    float horaDia = 0.0f;
    float temperaturaAire = 0.0f;
    float temperaturaExterior = 0.0f;
    float humedadExterior = 0.0f;
    float temperaturaImpulsion = 0.0f;
    float humedadImpulsion = 0.0f;
    float temperaturaMezcla = 0.0f;
    float humedadMezcla = 0.0f;
    float caudalTotal = 0.0f;
    float caudalExterior = 0.0f;
    float humedadAire = 0.0f;
    float calorSensible = 0.0f;
    float calorLatente = 0.0f;
    float humedadRelativaExterior = 0.0f;
    float temperaturaHumedaExterior = 0.0f;
};

// The inputs of one air-model pass.
struct DatosModeloAire {
    int32_t N = 0, P = 0;
    std::vector<float> temperaturaSuperficie, hc, area;   // per element
    std::vector<std::vector<float>> concentracionSuperficie, hp, emision;  // [pollutant][element]
    float capacidadAire = 0.0f, capacidadMobiliario = 0.0f;  // J/K
    float temperaturaExterior = 0.0f, humedadExterior = 0.0f;
    float gananciaSensible = 0.0f, gananciaLatente = 0.0f;   // W
    float caudalImpulsion = 0.0f, caudalExterior = 0.0f, caudalInfiltracion = 0.0f;  // kg/s
    float potenciaRefrigeracion = 0.0f, potenciaCalefaccion = 0.0f;  // W
    float temperaturaRecuperador = 0.0f, potenciaRecuperador = 0.0f, eficienciaRecuperador = 0.0f;
    float ventilador = 0.0f, consignaRefrigeracion = 0.0f, consignaCalefaccion = 0.0f;
    float rangoEstrangulamiento = 0.0f, temporada = 0.0f;
    int32_t controlEntalpia = 0;
};

class ZonaDirecta {
public:
    // Element kinds.
    static constexpr int32_t KIND_CAPAS = 0, KIND_VENTANA = 1, KIND_AGUA = 2;

    // indice: the zone's index in the building (code -(indice + 1)); area:
    // floor area, m²; the zone's elements (those with a side on it); the
    // pollutant count of the run. Opens the zone's step and surface traces in
    // the scratch folder.
    ZonaDirecta(int32_t indice, const std::string& nombre, float area, CondicionesOperacionales* operacionales,
                CondicionesSistemas* sistemas, const std::vector<Elemento*>& elementos, int32_t numContaminantes);
    ~ZonaDirecta();
    ZonaDirecta(const ZonaDirecta&) = delete;
    ZonaDirecta& operator=(const ZonaDirecta&) = delete;

    void IniciarTemperaturasSuperficie(float t);
    void IniciarConcentracionesSuperficie(float a, float b);
    // One time step. The arrays hold one value per zone of the building, as
    // every zone published it after the previous step.
    void PasoHora(int32_t paso, const std::vector<float>& aireZonas, const std::vector<float>& radianteZonas,
                  const std::vector<float>& radiacionZonas, const std::vector<float>& estanqueZonas,
                  const std::vector<float>& aguaPanelZonas, const std::vector<float>& caudalPanelZonas);
    // The step's instant, h from the run's start (exact: see Global2).
    static double Instante(int32_t paso);
    DatosModeloAire Datos(int32_t paso) const;

    // Air models: one pass each.
    void AireMezclado(int32_t paso, SalidasModeloAire& s);
    void AireMezcladoEnfriamientoGratuito(int32_t paso, SalidasModeloAire& s);
    void SistemaIdeal(int32_t paso, SalidasModeloAire& s);
    void AireMezcladoPdec(int32_t paso, SalidasModeloAire& s);
    void SistemaIdealPdec(int32_t paso, SalidasModeloAire& s);
    void AireMezcladoRadiador(int32_t paso, SalidasModeloAire& s);
    void SistemaIdealRadiador(int32_t paso, SalidasModeloAire& s);
    // The zonal air model (ZONAL-MODEL from the instant 96 h on).
    void ModeloZonal(int32_t paso, SalidasModeloAire& s);
    static constexpr float kInicioModeloZonal = 96.0f;  // h

    void RegistrarPaso(int32_t paso, const SalidasModeloAire& s);
    // The pollutant balance shared by the models: new air concentrations for
    // the given supply and outdoor-air flows (kg/s).
    void BalanceContaminantesPublico(const DatosModeloAire& d, float caudalImpulsion, float caudalExterior,
                                     std::vector<float>& nuevas) const;
    // Writes the savings estimate of the run's last step; the sums cover
    // every direct-method zone of the process.
    static void EscribirAhorro(float pasoTiempo);
    static void ReiniciarAhorro();

    // ---- State -----------------------------------------------------------
    std::string nombre;
    int32_t numeroZona = 0;
    float area = 0.0f;
    CondicionesOperacionales* condicionesOperacionales = nullptr;
    CondicionesSistemas* condicionesSistemas = nullptr;
    std::vector<Elemento*> elementos;
    int32_t numElementos = 0, numContaminantes = 0;
    std::vector<int32_t> tipoElemento;
    std::vector<float> fraccionRadiante;
    double instante = 0.0;
    float temperaturaAire = 0.0f;
    std::vector<std::array<float, 2>> temperaturaSuperficie, temperaturaSuperficieOpuesta;
    float temperaturaAireAnterior = 0.0f, humedadAnterior = 0.0f, integralControl = 0.0f;
    // The air's previous temperature as the capacity's term of the step's
    // balance takes it: temperaturaAireAnterior, or at steps shorter than a
    // minute its value in double precision, whose increment a step (a few
    // microkelvin) single precision would round away. The double value
    // holds while the float one is its rounding; any other writer of the
    // float one starts it again from there.
    double AireAnterior() const;
    void GuardarAire(double t, float redondeada);
    float humedadRelativaAnterior = 0.0f, temperaturaTorre = 0.0f, humedadTorre = 0.0f;
    float temperaturaTorreAnterior = 0.0f, humedadRelativaTorreAnterior = 0.0f, humedadTorreAnterior = 0.0f;
    int32_t estadoTorre = 0;
    float cargaBateria = 0.0f;
    // Comfort over the occupied steps: counts of steps (a year of steps of
    // seconds holds more than a float counts) and the mean air temperature,
    // which takes the hour's steps at its last one.
    double horasSobre23 = 0.0, horasSobre25 = 0.0, horasSobre27 = 0.0;
    float temperaturaMaxima = 0.0f, temperaturaMedia = 0.0f;
    double horasOcupadas = 0.0, sumaHora = 0.0, ocupadosHora = 0.0;
    std::vector<float> concentracionMedia, concentracionAire;
    std::vector<float> hcInterior, hcOpuesta, hrInterior, hrOpuesta;
    std::vector<float> coeficientes[5];
    std::vector<std::vector<std::array<float, 2>>> concentracionSuperficie, concentracionSuperficieOpuesta;
    std::vector<std::vector<float>> hpInterior, hpOpuesta, concentracionAireLado, concentracionAireOpuesta;
    std::vector<std::vector<float>> coeficientesContaminante[5];
    std::vector<float> radiacionAbsorbida, radiacionAbsorbidaOpuesta;
    std::vector<float> temperaturaRadiante, temperaturaRadianteOpuesta;
    std::vector<float> temperaturaAireLado, temperaturaAireOpuesta;
    float radianteTotal = 0.0f;
    float temperaturaEstanque = 0.0f;
    // The water the roof pond evaporated, kg/s summed over the steps, taken
    // an hour at a time from the hour's own sum.
    float acumuladoEstanque = 0.0f;
    double estanqueHora = 0.0;
    float temperaturaAguaPanel = 0.0f, caudalAguaPanel = 0.0f;
    float temperaturaAireModelo = 0.0f;
    // Trace of the ideal and tower models ("PDEC%03d.txt"), opened by the run
    // at `rutaModeloAire`.
    std::FILE* ficheroModeloAire = nullptr;
    std::string rutaModeloAire;
    // Closes the zone's files at the end of the run; a write or a close the
    // disk did not take stops the run naming the file.
    void CerrarFicheros();
    // ZONAL-MODEL: the account of the run's zonal steps for the console
    // (Windows-1252), how many converged and which did not; empty for any
    // other air model or before the first zonal step.
    std::string ResumenModeloZonal() const;

private:
    void PeliculasElementos();
    void TemperaturasRadiantes();
    void ContornoElementos(const std::vector<float>& aireZonas, const std::vector<float>& radianteZonas);
    void CoeficientesElementos(int32_t paso, const std::vector<float>& estanqueZonas);
    void ActualizarVentanas();
    void RadiacionElementos(const std::vector<float>& radiacionZonas);
    // The other side of an element as its faces are solved: air and radiant
    // temperatures, convective and long-wave films, absorbed flux.
    struct ContornoExterior {
        float aire, radiante, hc, hr, absorbida;
    };
    void ActualizarSuperficies(int32_t paso, const std::vector<float>& aguaPanelZonas,
                               const std::vector<float>& caudalPanelZonas, bool ultimaPasada);
    // Steps the roof pond of element k and puts the water in place of the
    // outside on its other side.
    void PasoEstanque(size_t k, int32_t paso, const std::vector<float>& aguaPanelZonas,
                      const std::vector<float>& caudalPanelZonas, bool ultimaPasada, ContornoExterior& c);
    void AvanzarValores();
    void EstadisticasConfort(int32_t paso);
    void Mezclado(int32_t paso, SalidasModeloAire& s, bool gratuito, const CorrienteAire* radiador);
    void Ideal(int32_t paso, SalidasModeloAire& s, const CorrienteAire* radiador);
    // The radiator's air of the instant (flow 0 and outdoor state while it
    // does not run).
    CorrienteAire AireRadiador(const DatosModeloAire& d) const;
    void Torre(int32_t paso, SalidasModeloAire& s, bool ideal);
    // Tower switch with a 1 K hysteresis on zone minus tower outlet temperature.
public:
    static int32_t ConmutarTorre(float temperaturaZona, float temperaturaTorre, int32_t estado);

private:
    void ModeloAire(int32_t paso, SalidasModeloAire& s);
    // Pollutant balance shared by the models.
    void BalanceContaminantes(const DatosModeloAire& d, float caudalImpulsion, float caudalExterior,
                              std::vector<float>& nuevas) const;
    // Tower and radiator models: the accessory of the zone's elements, fatal
    // naming the zone when it has none.
    Elemento* ElementoConTorre() const;
    Elemento* ElementoConRadiador() const;
    // Value of an hourly excitation series at the instant: linear within the
    // hour, the hour's own at the run's last hour.
    float Interpolar(const std::vector<float>& serie) const;
    int32_t Hora() const;
    int32_t OtraZona(int32_t k) const;

    // ZONAL-MODEL only: the room's cells and their link to the elements.
    struct BorrarEnlaceZonal {
        void operator()(EnlaceZonal* e) const;
    };
    std::unique_ptr<EnlaceZonal, BorrarEnlaceZonal> enlaceZonal_;
    // The step's last pass of the air model: only its zonal files are kept.
    bool ultimaPasada_ = true;
    // Builds it from the zone's elements and system conditions; t0: the
    // air's first temperature, °C.
    void CrearEnlaceZonal(float t0);
    std::FILE* ficheroPasos_ = nullptr;
    std::FILE* ficheroSuperficies_ = nullptr;
    // Per element, the zones whose water feeds it (building zone indexes;
    // -1 for a roof pond's own radiator); empty for the others.
    std::vector<std::vector<int32_t>> alimentacion_;
    // Each water element as a panel, found once (nullptr for the rest).
    std::vector<CoolPanel*> paneles_;
    // Elements whose conduction history steps by the hour (the ground's
    // hourly transfer functions or modal model), whatever the run's step.
    std::vector<char> historiaHoraria_;
    double aireAnteriorDoble_ = 0.0;
    std::string rutaPasos_, rutaSuperficies_;
};
