// Envelope elements: the one interface through which the zones, the building,
// the element table and the post-processor see every element (layered walls,
// roofs and partitions, windows and opaque doors, ground-contact walls,
// Trombe walls, radiant cooling panels), with the fields and services that
// all of them share.
//
// Sides. Every element has two sides, each with a side code and an area. A
// code of 0 or more is an exterior-excitation index (the surface's position in
// the building's surface list); a negative code -(i + 1) names zone i. An
// element whose two codes are negative lies between two zones (interior).
// Face 1 faces side 0 and face 2 faces side 1. Absorptances and emissivities
// are held by role: the exterior values belong to a face that sees an
// exterior excitation, the interior values to a face that sees a zone.
//
// The virtual operations are numbered by their position (slot) in the
// interface. The base bodies are neutral: an operation that a class does not
// implement leaves the caller's outputs untouched, every shading factor is 1
// and every radiant-panel answer 0. An operation whose result the base leaves
// undefined is only asked of the classes that implement it; its base body
// returns 0.
//
// Hourly series hold one value per run hour (NUM-HORAS of the run parameters).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ColaLenta;

class PoliArea;
class WaterPondSurface;
class Pdec;
class AirRadiator;

// Excitation of one side over n hours, as the conduction responses and the
// additional terms take it: solar beam, diffuse and incidence angle (W/m²,
// W/m², degrees), air and radiant temperature (°C), convective and radiative
// films (W/m²K) and the face's solar absorptance. Pointers to caller-owned
// series, which elements only read (a window with a blind works on its own
// copy of each hour).
struct ConjuntoExcitacion {
    float* directa = nullptr;
    float* difusa = nullptr;
    float* angulo = nullptr;
    float* aire = nullptr;
    float* radiante = nullptr;
    float* hc = nullptr;
    float* hr = nullptr;
    float* absortancia = nullptr;
    // Whether this side is the run's outdoors under its weather, and not a
    // zone or the made-up side of a steady or unit response: the soil of a
    // ground-contact element is then at the ground's temperature.
    bool exteriorDelCalculo = false;
};

// Values of the heat-balance boundary store at one time level.
constexpr int kValoresContorno = 16;

class Elemento {
public:
    // Element type words.
    static constexpr const char* kTipoMuro = "onedimensional_wall";
    static constexpr const char* kTipoVentana = "window";
    static constexpr const char* kTipoPuertaOpaca = "puertaOpaca";
    static constexpr const char* kTipoTerreno = "underground_wall";
    static constexpr const char* kTipoTrombe = "trombe_wall";
    static constexpr const char* kTipoPanel = "cool_panel";
    // Element subtype words.
    static constexpr const char* kSubtipoNinguno = "none";
    static constexpr const char* kSubtipoMedianera = "PARTY-WALL";
    static constexpr const char* kSubtipoVentana = "window";
    static constexpr const char* kSubtipoParticion = "partition";

    Elemento(const Elemento&) = delete;
    Elemento& operator=(const Elemento&) = delete;

    // ---- Virtual interface, in slot order -------------------------------
    virtual ~Elemento();                                                                  // 0
    // Heat-balance method: coefficient of the inside surface temperature.
    virtual float CoeficienteSuperficieInterior(float hc1, float hr1, float hc2, float hr2);  // 1
    // Window only: factor on a radiant gain absorbed by the window.
    virtual float FactorTemperaturaMedia(float hc1, float hr1, float hc2, float hr2);      // 2
    // Heat-balance method: p3 the surface temperature; p4..p10 side a (beam,
    // diffuse, angle, air, radiant, hc, hr); p11..p17 side b, likewise.
    virtual float TerminoIndependienteSuperficie(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                                 float p7, float p8, float p9, float p10, float p11, float p12,
                                                 float p13, float p14, float p15, float p16, float p17,
                                                 uint8_t marca);                          // 3
    virtual float TemperaturaSuperficieInterior(int32_t hora, int32_t codigo, float p3, float p4, float p5, float p6,
                                                float p7, float p8, float p9, float p10, float p11, float p12,
                                                float p13, float p14, float p15, float p16, float p17,
                                                uint8_t marca);                           // 4
    // No class implements it: the six outputs keep what the caller set.
    virtual void GananciasVentanaHora(int32_t hora, int32_t codigo, float* s1, float* s2, float* s3, float* s4,
                                      float* s5, float* s6);                              // 5
    // Responses to a unit absorbed-solar pulse over n steps, as (far face flux,
    // zone face flux, far face temperature, zone face temperature).
    virtual void GananciasHorarias(int32_t codigo, int32_t n, float* flujoLejano, float* flujoZona,
                                   float* temperaturaLejana, float* temperaturaZona);     // 6
    // Selects the excitation that a window between two zones passes on.
    virtual void FijarExcitacionExterior(int32_t codigo);                                 // 7
    // Solar excitation of the side opposite the zone at an hour.
    virtual void ExcitacionSolar(int32_t hora, int32_t codigo, float* directa, float* difusa, float* angulo);  // 8
    // Air and radiant temperature of the side opposite the zone at an hour.
    virtual void TemperaturasContorno(int32_t hora, int32_t codigo, float* aire, float* radiante);  // 9
    // Films of the hour; T is the zone's mean inside surface temperature, K.
    virtual void CoeficientesPelicula(int32_t hora, int32_t codigo, float* hcExt, float* hrExt, float* absortancia,
                                      float* hcInt, float* hrInt, float* otro, float t1, float t2, float r1,
                                      float r2, float r3, float temperatura, uint8_t marca);  // 10
    // Window only: adds area to the window.
    virtual void AnadirArea(float incremento);                                            // 11
    // Both surface temperatures by a 2x2 solve.
    virtual void TemperaturasSuperficiales(float p1, float hc1, float hr1, float a1, float hc2, float hr2, float a2,
                                           float aire1, float radiante1, float solar1a, float solar1b, float p12,
                                           float aire2, float radiante2, float solar2a, float solar2b, float p17,
                                           float* t1, float* t2);                          // 12
    virtual void RespuestaUnitaria(int32_t codigo, float* temperaturaZona);               // 13
    virtual void RespuestaPermanenteRAWF(int32_t codigo, int32_t n);                      // 14
    virtual void RespuestaHoraria(int32_t codigo, float* ua1, float* ua2, float* temperaturaZona,
                                  uint8_t marca);                                        // 15
    // Trombe wall only.
    virtual void PasoHorarioTrombe(int32_t hora, float* temperaturaSalida, float temperaturaZona);  // 16
    virtual void ControlCanalTrombe(int32_t hora, uint8_t permitir, float temperaturaCanal,
                                    float temperaturaZona);                               // 17
    virtual void GananciaHoraTrombe(int32_t hora, float* ganancia, float temperaturaCanal,
                                    float temperaturaZona);                               // 18
    virtual float CoeficienteInfiltracion();                                              // 19
    virtual void MasaSuperficial(float* salida);                                          // 20
    virtual void FactorSolarVerano(float* salida);                                        // 21
    virtual void FactorSolar(float* salida);                                              // 22
    virtual void TransmitanciaSolar(float* salida);                                       // 23
    virtual void AbsortanciaExterior(float* salida);                                      // 24
    virtual void AbsortanciaInterior(float* salida);                                      // 25
    virtual void ValorAuxiliar(int32_t i, float* salida);                                 // 26
    // Surface-to-surface conductance × area, W/K.
    virtual void ConductanciaArea(float* salida);                                         // 27
    // U × area with the given total films of the two faces, W/K.
    virtual void TransmitanciaArea(float* salida, float h1, float h2);                    // 28
    virtual void TransmitanciaAreaConstructiva(float* salida, float h1, float h2);        // 29
    // Ground-contact wall only.
    virtual void CorreccionAislamientoPerimetral(float* salida, float profundidad, float resistencia, float a,
                                                 float b);                                // 30
    // Weighting of the hourly gains with the zone's weighting factors: a/na
    // the denominator, b/nb the numerator, c1 the share that reaches the zone
    // in the same hour, b2/nb2 a second numerator for the beam part, b3/nb3 a
    // third one, c2 the beam's same-hour share, k a factor on the solar parts.
    virtual void PonderarGanancias(int32_t n, int32_t na, float* a, int32_t nb, float* b, float c1, int32_t nb2,
                                   float* b2, int32_t nb3, float* b3, float c2, float k, uint8_t periodico,
                                   int32_t zona);                                         // 31
    // Slow tails of the numerators b, b2 and b3 of the next PonderarGanancias,
    // set by the zone for that call; none by default.
    const ColaLenta* colaPonderacion = nullptr;
    const ColaLenta* colaPonderacionSolar = nullptr;
    const ColaLenta* colaPonderacionPropia = nullptr;
    // The same with one numerator series per hour (rows of b and b3).
    virtual void PonderarGananciasHorario(int32_t n, int32_t na, float* a, int32_t nb, float** b, float c1,
                                          int32_t nb2, float* b2, int32_t nb3, float** b3, float c2, float k,
                                          uint8_t periodico, int32_t zona);               // 32
    virtual void CargaTotalHoraria(int32_t codigo, float* salida, int32_t n);             // 33
    virtual void ComprobarCondensacionSuperficial(float fRsiMinimo, float h1, float h2);  // 34
    virtual void ComprobarCondensacionVentana();                                          // 35
    // Monthly outdoor and indoor temperatures and relative humidities (12 each).
    virtual void ComprobarCondensacionIntersticialTrombe(float fRsiMinimo, float h1, float h2, float* te, float* ti,
                                                         float* hre, float* hri);        // 36
    virtual void ComprobarCondensacionIntersticial(float fRsiMinimo, float h1, float h2, float* te, float* ti,
                                                   float* hre, float* hri);              // 37
    virtual void Reservado38();                                                           // 38
    virtual void IniciarHistoria(float t0, float q0);                                     // 39
    virtual void LiberarHistoria();                                                       // 40
    virtual void TerminosHistoria(float* s1, float* s2, float* s3, float* s4, float* s5);  // 41
    // Window only: outer and inner surface temperatures at the current instant.
    virtual void BalanceVentanaInstante(float* temperaturaExterior, float* temperaturaInterior,
                                        float interior);                                  // 42
    virtual void DFCoeficientePropio1(float* salida);                                     // 43
    virtual void DFCoeficientePropio2(float* salida);                                     // 44
    virtual void DFCoeficienteCruzado(float* salida);                                     // 45
    virtual void DFTerminoHistoria1(float* salida);                                       // 46
    virtual void DFTerminoHistoria2(float* salida);                                       // 47
    virtual void AvanzarHistoria(float ta, float tb);                                     // 48
    virtual void AvanzarHistoriaInversa(float ta, float tb);                              // 49
    virtual void TerminosHistoriaInversa(float* s1, float* s2, float* s3, float* s4, float* s5);  // 50
    virtual float TemperaturaSuperficieOpuesta(float ti, float t, float hc, float hr);    // 51
    virtual void DFNumeroNodos(int32_t* salida);                                          // 52
    virtual void GananciaSolarTransmitida(float* salida);                                 // 53
    // Multi-node elements and radiant panels.
    virtual float CoeficienteFlujo(int32_t i, int32_t j);                                 // 54
    virtual float FlujoHistoria(int32_t i);                                               // 55
    virtual void CalcularPaso(int32_t paso, float t0, float t1);                          // 56
    virtual void ActualizarHistoriaNodos(int32_t paso);                                   // 57
    virtual float CaudalAgua();                                                           // 58
    virtual float TemperaturaAguaSalida();                                                // 59
    virtual int32_t ElementoAlimentacion();                                               // 60
    virtual void PonerTemperaturaAgua(float t);                                           // 61
    // Pollutant models of a finite-difference wall.
    virtual void ModeloCoeficientePropio1(int32_t k, float* salida);                      // 62
    virtual void ModeloCoeficientePropio2(int32_t k, float* salida);                      // 63
    virtual void ModeloCoeficienteCruzado(int32_t k, float* salida);                      // 64
    virtual void ModeloTerminoHistoria1(int32_t k, float* salida);                        // 65
    virtual void ModeloTerminoHistoria2(int32_t k, float* salida);                        // 66
    virtual void ModeloPaso(int32_t k, float cara1, float cara2);                         // 67
    virtual void ModeloNumeroNodos(int32_t k, int32_t* salida);                           // 68
    virtual void ModeloCoeficientes(int32_t k, float* s1, float* s2, float* s3, float* s4, float* s5);  // 69
    virtual void ValorCapa(int32_t i, float* salida);                                     // 70
    virtual void EscribirPerfil();                                                        // 71
    // Ground-contact wall only.
    virtual void AnadirPerimetro(float longitud);                                         // 72
    virtual void RecalcularTransmitancia();                                               // 73
    virtual void PonerNumero(int32_t numero);                                             // 74
    virtual int32_t Numero();                                                             // 75
    // Window shading factors; x are the four obstacle heights, d their
    // distances, Wt and V per octant and month.
    virtual void CalcularOctante();                                                       // 76
    virtual float FactorSombraCorrelacion(float declinacion);                             // 77
    virtual float FactorSombraPonderado1(const float* x, const float* d, const float (*wt)[12],
                                         const float (*v)[12]);                          // 78
    virtual float FactorSombraTabulado1(const float* x, const float* d, const float (*wt)[12],
                                        const float (*v)[12]);                           // 79
    virtual float FactorSombraPonderado2(const float* x, const float* d, const float (*wt)[12],
                                         const float (*v)[12]);                          // 80
    virtual float FactorSombraTabulado2(const float* x, const float* d, const float (*wt)[12],
                                        const float (*v)[12]);                           // 81
    virtual float SombraVoladizoMedia(const float* x, const float* d, const float* alfa, const float* w);  // 82
    virtual float SombraVoladizoPunto(float x, float d, float alfa);                      // 83
    virtual float SombraObstaculo1Media(const float* x, const float* d);                  // 84
    virtual float SombraObstaculo1Punto(float theta);                                     // 85
    virtual float SombraObstaculo2Media(const float* x, const float* d);                  // 86
    virtual float SombraObstaculo2Punto(float theta);                                     // 87
    virtual float SombraHorizonteMedia(const float* x, const float* d);                   // 88
    virtual float SombraHorizontePunto(float theta);                                      // 89
    virtual float SombraObstaculo3Media(const float* x, const float* d);                  // 90
    virtual float SombraObstaculo3Punto(float theta);                                     // 91

    // ---- Common services -------------------------------------------------
    // Sets the side count, allocates codes and areas (0) and the additional
    // terms, and the two Trombe series when the Trombe flag is set.
    void CrearLados(int32_t n);
    // The same, taking each side's area and code.
    void CrearLados(int32_t n, const float* areasLados, const int32_t* codigosLados);
    // Allocates the hourly film arrays: exterior ones, and two per zone side
    // (a side with a negative code), filled with the defaults' films. Runs
    // after the side codes are stored.
    void CrearCoeficientesPelicula();
    // Frees the side arrays, the film arrays and the Trombe series.
    void LiberarLados();
    void PonerValorZonaDirecta(float valor) { valorZonaDirecta = valor; }
    void PonerInstante(double horas) { instante = horas; }

    // Copies the two faces' vertices into polygons 0 and 1 (Cara2: 2 and 3)
    // and initialises them. The pair takes the vertex count of polygon a.
    void CopiarPoligonosCara1(const PoliArea& a, const PoliArea& b);
    void CopiarPoligonosCara2(const PoliArea& a, const PoliArea& b);

    // Tilt (0 facing up, 90 vertical, 180 facing down) and azimuth (0 north,
    // 90 east, 180 south, 270 west) of polygon 0's normal, degrees.
    void Orientacion(float& inclinacion, float& azimut) const;
    // The same for any unit normal (x east, y north, z up).
    static void OrientacionNormal(float nx, float ny, float nz, float& inclinacion, float& azimut);

    // Per-zone records: value i (0 the share of the zone's window solar, 1 the
    // share of its radiant gains) of the record of the zone with code c.
    void PonerDistribucionSolar(int32_t codigo, int32_t i, float valor);
    void DistribucionSolar(int32_t codigo, int32_t i, float* salida) const;

    // Additional terms: thermal bridges and pillars.
    void CrearTerminosAdicionales();
    void AnadirPuenteTermico(int32_t i, float psi, float segundo, float longitud, float factor);
    void EscalarPuenteTermico(int32_t i, float factor);
    // Σ coefficient × weight over all terms, W/K.
    float SumaTerminosAdicionales() const;
    // Equivalent temperature of a side with solar S1 + S2, air Ta, radiant Tr
    // and films hc, hr, with absorptance α.
    static float TemperaturaEquivalente(float s1, float s2, float aire, float radiante, float hc, float hr,
                                        float alfa);
    // Gain of the additional terms, W/m² of side 0, for hours 0 .. n-1: side A
    // is the exterior (or far) side, side B the zone side.
    void GananciaTerminosAdicionales(int32_t n, int32_t codigo, const ConjuntoExcitacion& a,
                                     const ConjuntoExcitacion& b);
    void GananciaTerminosAdicionalesHora(int32_t hora, int32_t codigo, float s1a, float s2a, float s3a, float airea,
                                         float radiantea, float hca, float hra, float s1b, float s2b, float s3b,
                                         float aireb, float radianteb, float hcb, float hrb);
    // Adds the bridge flow to two face-flux series (side A loses, side B gains).
    void FlujoTerminosAdicionales(int32_t n, int32_t codigo, const ConjuntoExcitacion& a,
                                  const ConjuntoExcitacion& b, float* flujoA, float* flujoB) const;

    // Heat-balance boundary store. Values p[0..16] as the zone passes them;
    // p[11] is not kept, so p[0..10] become b0..b10 and p[12..16] b11..b15.
    void GuardarContorno(int32_t nivel, int32_t modo, int32_t hora, const float* p, float x);
    void InterpolarContorno(float f, float* salida) const;
    float InterpolarValorContorno(float f) const;

    // Small conveniences over the side codes.
    int32_t Codigo(int32_t lado) const { return codigos[static_cast<size_t>(lado)]; }
    float Area(int32_t lado) const { return areas[static_cast<size_t>(lado)]; }
    bool EsInterior() const { return numeroLados >= 2 && codigos[0] < 0 && codigos[1] < 0; }
    // Whether the face zone `codigo` sees of the element is face 1 (its
    // first layer). An element is read under its space's name with its last
    // layer towards that space (face 2), the first towards the outdoors or
    // NEXT-TO. An adiabatic element has both sides in its space, its far side
    // a like neighbour's, mirrored: the space still sees its face 2.
    bool CaraZonaEsLa1(int32_t codigo) const {
        return codigos[0] == codigo && !(numeroLados >= 2 && codigos[1] == codigo && EsSubtipo(kSubtipoMedianera));
    }
    // The short-wave absorptance of a face by its role: a face towards a
    // zone takes the inside value, a face towards the outdoors the outside
    // one. A zone hands its faces what they absorb (the sun spread, the
    // radiant gains, the ground's steady flow) over that absorptance; a zone
    // face that absorbs no short-wave is handed the absorbed value itself
    // and takes it whole (α = 1), as its responses do, rather than losing it
    // in 0 × the value.
    float AbsortanciaCara(int32_t lado) const {
        if (lado >= 0 && static_cast<size_t>(lado) < codigos.size() && codigos[static_cast<size_t>(lado)] < 0)
            return absortanciaInterior > 0.0f ? absortanciaInterior : 1.0f;
        return absortanciaExterior;
    }
    bool EsSubtipo(const char* palabra) const { return subtipo == palabra; }
    bool EsTipo(const char* palabra) const { return tipo == palabra; }

    // ---- Fields ------------------------------------------------------------
    std::string subtipo = kSubtipoNinguno;
    float absortanciaExterior = 0.0f;
    float emisividadExterior = 0.0f;
    float absortanciaInterior = 0.0f;
    float emisividadInterior = 0.0f;
    // Face class of a ground-contact wall (exactly one is set by it).
    uint8_t ubicacionMuro = 0;
    uint8_t ubicacionTecho = 0;
    uint8_t ubicacionSuelo = 0;
    // A horizontal element that faces down (a floor).
    uint8_t haciaAbajo = 0;
    std::string tipo;
    std::string nombreConstruccion;
    // Face polygons: 0 and 1 the first pair (building coordinates; 0 gives
    // the orientation), 2 and 3 the second pair.
    std::array<std::unique_ptr<PoliArea>, 4> poligonos;
    int32_t numeroVertices = 0;
    double instante = 0.0;          // direct method: current time, h
    float valorZonaDirecta = 0.0f;  // direct method: the zone's value of the step
    int32_t numeroLados = 0;
    int32_t numeroLadosZona = 0;
    std::vector<int32_t> codigos;
    std::vector<float> areas;
    std::string nombre;
    // Tilt (degrees) and facade sector with which the exterior excitation
    // computes the element's surface.
    float inclinacionExcitacion = 0.0f;
    int32_t sectorExcitacion = 0;
    // Reference band of a window's shading factors, m.
    float bandaInferior = 0.0f;
    float bandaSuperior = 3.0f;
    // Hourly series into the requesting zone, W/m² of side 0.
    std::vector<float> gananciaConduccion;
    std::vector<float> cargaConduccion;  // weighted; also the boundary store's flux
    std::vector<float> serieTercera;     // zeroed before each response; read by the post-processor
    std::vector<float> gananciaAdicional;
    std::vector<float> cargaAdicional;
    // Run parameters' function indexes of OUTSIDE-FILM-CONV-COEF-FUNCTION,
    // OUTSIDE-FILM-RAD-COEF-FUNCTION and ABSORPTANCE-FUNCTION.
    int32_t funcionConveccionExterior = -1;
    int32_t funcionRadiacionExterior = -1;
    int32_t funcionAbsortancia = -1;
    // Hourly films, W/m²K: exterior, and per zone side (in side order).
    std::vector<float> hcExt;
    std::vector<float> hrExt;
    std::vector<std::vector<float>> hcInt;
    std::vector<std::vector<float>> hrInt;
    // Accessories of a wall (their classes come with the accessories).
    uint8_t hayEstanque = 0;
    WaterPondSurface* estanque = nullptr;
    Pdec* torreEvaporativa = nullptr;
    AirRadiator* radiadorAire = nullptr;
    uint8_t hayTorreEvaporativa = 0;
    uint8_t panelRadiante = 0;
    uint8_t hayRadiadorAire = 0;
    // Trombe wall: flag (set before CrearLados) and its two hourly series.
    uint8_t esTrombe = 0;
    std::vector<float> temperaturaSalidaTrombe;
    std::vector<float> fraccionCaudalTrombe;
    uint8_t salidaVentana = 0;
    // One record per SPACE of the deck: record i serves zone i.
    std::vector<std::array<float, 2>> registrosZona;
    // Boundary store: two time levels of 16 values.
    std::array<std::array<float, kValoresContorno>, 2> contorno{};
    // Additional terms: per term a coefficient (W/mK), a second value (FRSI)
    // and a weight (length, m). Term T (the last) collects what fits no type.
    int32_t numeroTerminos = 0;
    std::vector<float> coeficientesTermino;
    std::vector<float> segundosTermino;
    std::vector<float> pesosTermino;

protected:
    // Common fields from the defaults and the run parameters. Only subclass
    // constructors create elements.
    Elemento();

    // Run hour count and zone count (from the run parameters).
    int32_t numeroHoras_ = 0;

private:
    void CopiarPar(int32_t primero, const PoliArea& a, const PoliArea& b);
    size_t Registro(int32_t codigo) const;
};
