// The building: every space (zone), floor, envelope element and surface list
// of the model, built from the input deck in one fixed sequence, and the
// surface lists that the exterior excitation reads.
//
// Frames. A FLOOR is placed in the building frame, a SPACE on an edge of its
// floor's polygon (or straight in the building frame), the building in the
// global frame by BUILD-PARAMETERS AZIMUTH, X-REF and Y-REF. Vertices are in
// metres, x east, y north, z up; the transformations turn x and y and keep z.
//
// Zone-indexed arrays have one entry per SPACE of the deck, in deck order;
// zone i has the side code -(i + 1). A SPACE with a MULTIPLIED mark has no
// zone object, no elements and no surface list, and every zone loop skips it.
//
// Surface numbers. Every element takes the next surface number when it is
// read (a wall's windows before the wall); its outer face is kept at that
// position of recintoTotal, and an exterior element carries the number as
// its first side code (its exterior-excitation index).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ElementContour.h"
#include "Geometria.h"
#include "NombresZonas.h"

class CondicionesOperacionales;
class CondicionesSistemas;
class Elemento;
class LeerBDL;
class PoliArea;
class PropRad;
class Recinto;
class TablasDispersion;
class Zona;
class ZonaDirecta;

class Edificio {
public:
    // Value that marks a placement (AZIMUTH, X, Y) the deck does not give.
    static constexpr float kAusente = -1e10f;
    // Geometry block of one window for the exterior excitation (width,
    // height, overhang, fins, setback).
    static constexpr int kValoresGeometriaVentana = 16;
    using GeometriaVentana = std::array<float, kValoresGeometriaVentana>;
    // A point of the plane.
    struct Punto2 {
        float x = 0.0f;
        float y = 0.0f;
    };

    // An empty building (tests fill it by hand).
    Edificio();
    // Builds the whole building from the main reader (deck and catalogue),
    // with the run parameters, the defaults, the exterior excitation and the
    // schedules of the run. Every input error is fatal.
    explicit Edificio(LeerBDL& lector);
    ~Edificio();
    Edificio(const Edificio&) = delete;
    Edificio& operator=(const Edificio&) = delete;

    // ---- Zones -------------------------------------------------------------
    // Number of zones that the zone loops step (the SPACE count; 1 after
    // SIMULACION-UNIZONA). Zone i has the side code -(i + 1).
    int32_t numeroZonas = 0;
    // Number of SPACE objects.
    int32_t numeroZonasReal = 0;
    // One entry per SPACE in deck order; null for a SPACE with a MULTIPLIED
    // mark, which has no zone object. Owned by the building.
    std::vector<Zona*> zonas;
    // Direct method: one zone per SPACE (null for a MULTIPLIED one), owned.
    std::vector<ZonaDirecta*> zonasDirectas;
    // Direct method with PROGRAM FANDO: savings (kWh) and multiplier-weighted
    // comfort figures, and each zone's hours above 23, 25 and 27 °C.
    float ahorroTotal = 0.0f;
    float confort23 = 0.0f, confort25 = 0.0f, confort27 = 0.0f, confortMaxima = 0.0f, confortMedia = 0.0f;
    std::vector<float> horasSobre23Zona, horasSobre25Zona, horasSobre27Zona;
    // Each zone's savings of the hour's steps so far, kWh: the year's sum
    // takes them an hour at a time, as many terms as an hourly run's.
    std::vector<double> ahorroHoraZona;
    // Non-zero for a SPACE with a MULTIPLIED mark.
    std::vector<int32_t> marcasMultiplicado;
    // SPACE names as the deck writes them (with quotes) and LONG-NAME, with
    // the index that BuscarZona reads.
    NombresZonas nombresZonas;
    // False only when INCLUIR-ESTE-ESPACIO-EN-EL-ANALISIS is "NO".
    std::vector<uint8_t> incluidas;
    // Floor area (m²), height (volume / area, m), multiplier (SPACE × FLOOR).
    std::vector<float> areas;
    std::vector<float> alturas;
    std::vector<float> multiplicadores;
    // Index of each zone's FLOOR in deck order.
    std::vector<int32_t> plantaZona;
    // Name of the zone's roof element (empty when none) and its floor elements.
    std::vector<std::string> nombreTecho;
    std::vector<std::vector<std::string>> nombresSuelos;
    // Operating and system conditions names: the deck's SPACE-CONDITIONS and
    // SYSTEM-CONDITIONS objects, then the default object of each kind.
    std::vector<std::string> nombresCondicionesOperacionales;
    std::vector<std::string> nombresCondicionesSistemas;
    // The conditions objects, in the order of their names. Owned.
    std::vector<CondicionesOperacionales*> condicionesOperacionales;
    std::vector<CondicionesSistemas*> condicionesSistemas;
    // Per zone, the index into the two lists above (-1 for a marked zone).
    std::vector<int32_t> condicionesZona;
    std::vector<int32_t> sistemasZona;
    // Per zone its flow matrix, rows of one value per run hour, m³/s: row 0
    // the outdoor air; row j + 1 the air from zone j, present only once
    // something fills those rows (the ventilation groups, AIR-FLOW-FROM),
    // which no run's calculation does.
    std::vector<std::vector<std::vector<float>>> caudales;

    // ---- Floors ------------------------------------------------------------
    int32_t numeroPlantas = 0;
    std::vector<std::string> nombresPlantas;

    // ---- Elements ----------------------------------------------------------
    // Elements in element order. Owned by the building.
    std::vector<Elemento*> elementos;
    int32_t numeroElementos = 0;
    // Names of the elements, handed to the wall constructor.
    std::vector<std::string> nombresElementos;
    // After SIMULACION-UNIZONA: the multiplier of the zone each element faced.
    std::map<const Elemento*, float> multiplicadoresElemento;

    // ---- Build parameters --------------------------------------------------
    float azimutEdificio = kAusente;
    float xRef = kAusente;
    float yRef = kAusente;
    bool simulacionUnizona = false;
    bool ventilacionFija = false;
    bool iluminacionNatural = false;
    std::string tipoEdificio = "Unifamiliar";
    std::string tipoCaso = "Nuevo";
    // Skyline: altitude of the horizon (degrees) at each azimuth (degrees from
    // south, positive towards east).
    std::vector<float> alturasHorizonte;
    std::vector<float> acimutesHorizonte;
    int32_t numeroPuntosHorizonte = 0;
    // The building's air changes: which list gave them, the values and their
    // normalised shares, and the share-weighted value (-99 when none).
    bool renovacionesPorHora = false;
    bool renovacionesPorArea = false;
    bool renovacionesPorCaudal = false;
    int32_t numeroRenovaciones = 0;
    std::vector<float> valoresRenovaciones;
    std::vector<float> fraccionesRenovaciones;
    float renovacionesEdificio = -99.0f;
    // INTERNAL-PARTITIONS.
    bool particionesSobrescritas = false;
    bool particionesAnadidas = false;
    bool particionesPropias = true;
    // Index of the zone whose interior radiation is ray-traced; -1 for none.
    int32_t zonaTrazada = -1;
    // VIRTUAL-SURFACE faces appended to that zone's surface list, after the
    // faces of its elements.
    int32_t virtualesZonaTrazada = 0;
    // Tolerance of the edge geometry, m.
    float toleranciaGeometrica = 0.005f;

    // ---- Edges and thermal bridges -----------------------------------------
    // The shared edge list of the element outlines (owned) with its count and
    // the capacity with which it is sized.
    std::vector<std::unique_ptr<ElementContour>> contornos;
    int32_t numeroContornos = 0;
    int32_t capacidadContornos = 0;
    // Per bridge type of the defaults, its total LENGTH from the deck (-99 none).
    std::vector<float> longitudesPuente;

    // ---- Surfaces ----------------------------------------------------------
    // Per surface number: the element's name and 1 when it is virtual.
    std::vector<std::string> nombresSuperficies;
    std::vector<int32_t> esVirtual;
    int32_t numeroSuperficiesVirtuales = 0;
    // Filled count of recintoTotal (the next surface number).
    int32_t numeroSuperficiesTotal = 0;
    // Surface numbers of the windows and of the exterior walls and roofs, and
    // the geometry block of each window, for the exterior excitation.
    std::vector<int32_t> idsVentanas;
    std::vector<int32_t> idsMurosExteriores;
    std::vector<GeometriaVentana> geometriaVentanas;
    // Surface lists (the faces they point to are owned by the building).
    Recinto* recintoTotal = nullptr;
    Recinto* recintoExterior = nullptr;
    Recinto* recintoVirtual = nullptr;
    Recinto* recintoSombras = nullptr;
    std::vector<Recinto*> recintosZona;
    std::vector<Recinto*> recintosElemento;
    // Filled counts of recintoExterior and of each recintosZona list.
    int32_t numeroSuperficiesExteriores = 0;
    std::vector<int32_t> numeroSuperficiesZona;

    int32_t NumeroElementos() const { return static_cast<int32_t>(elementos.size()); }

    // Zone i, or null when i is out of range or the SPACE has no zone object.
    Zona* ZonaIndice(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= zonas.size()) return nullptr;
        return zonas[static_cast<size_t>(i)];
    }
    // Number of zone entries that the calculation steps and reports: every
    // SPACE, or zone 0 alone after SIMULACION-UNIZONA, which holds every
    // element (the other zone objects stay, empty, until the end of the run).
    size_t ZonasCalculo() const {
        return numeroZonas <= 0 ? 0 : std::min(zonas.size(), static_cast<size_t>(numeroZonas));
    }
    // Index of the first zone whose SPACE name or LONG-NAME equals the name
    // (the engine's string comparison); -1 when none does.
    int32_t BuscarZona(const std::string& nombre) const { return nombresZonas.Buscar(nombre); }
    // The MULTIPLIED SPACE under which the deck writes the element, or ""
    // (such a space reads no elements).
    std::string EspacioMultiplicadoDe(const LeerBDL& lector, const std::string& tipo, const std::string& nombre) const;

    Recinto* SuperficiesExteriores() const { return recintoExterior; }
    Recinto* SuperficiesVirtuales() const { return recintoVirtual; }
    Recinto* SuperficiesSombra() const { return recintoSombras; }
    Recinto* SuperficiesZona(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= recintosZona.size()) return nullptr;
        return recintosZona[static_cast<size_t>(i)];
    }
    // How many of the last surfaces of zone i's list are virtual surfaces.
    int32_t SuperficiesVirtualesZona(int32_t i) const { return i == zonaTrazada ? virtualesZonaTrazada : 0; }
    Recinto* SombrasElemento(int32_t i) const {
        if (i < 0 || static_cast<size_t>(i) >= recintosElemento.size()) return nullptr;
        return recintosElemento[static_cast<size_t>(i)];
    }

    // ---- Frames --------------------------------------------------------------
    // Carries vertices from the frame (a1, b1) to the frame (a2, b2): a turn
    // by the azimuth (degrees, clockwise seen from above) or, when it is not
    // given, by the angle between the two frames' axes, then the offset (x, y)
    // or, when not given, a1 - a2. Out and in may be the same array.
    static void TransformarPoligono(Punto2 a1, Punto2 b1, Punto2 a2, Punto2 b2, float azimut, float x, float y,
                                    std::vector<Point3>& salida, const std::vector<Point3>& entrada);
    // TransformarPoligono into the frame (0, 0), (1, 0).
    static void TransformarAGlobal(Punto2 a, Punto2 b, float azimut, float x, float y, std::vector<Point3>& salida,
                                   const std::vector<Point3>& entrada);
    // Two consecutive vertices of a POLYGON object: the one of the key and the
    // next ((0, 0) and (1, 0) when the polygon lacks the key).
    void LeerReferenciaPoligono(const std::string& poligono, const std::string& clave, Punto2& a, Punto2& b) const;
    // TransformarAGlobal from the frame of a POLYGON's edge.
    void TransformarDesdePoligono(const std::string& poligono, const std::string& clave, float azimut, float x,
                                  float y, std::vector<Point3>& salida, const std::vector<Point3>& entrada) const;
    // Two faces of one outline with opposite vertex orders: face 1 in the
    // given order (reversed for the location word "BOTTOM"), face 2 opposite.
    static void CrearCaras(const std::string& localizacion, const std::vector<Point3>& vertices,
                           std::unique_ptr<PoliArea>& cara1, std::unique_ptr<PoliArea>& cara2);
    // Space coordinates to building coordinates for the space being read.
    void EspacioAEdificio(std::vector<Point3>& salida, const std::vector<Point3>& entrada) const;

    // Edge list: its capacity, its construction, and the merge of one edge
    // (carrying its element ids) into a list.
    int32_t CapacidadContornos() const;
    int32_t CrearContornos();
    void InsertarContorno(std::vector<std::unique_ptr<ElementContour>>& lista, std::unique_ptr<ElementContour> e,
                          int32_t& n);
    // Thermal bridges of the edges.
    void ClasificarPuenteTermico(int32_t i);
    void ZonasContorno(int32_t i);
    void AplicarPuentesTermicos();
    void PerimetroTerreno(int32_t numero);
    void AjustarPuentesTermicos();

    // Mean skyline altitude (degrees) between two compass azimuths.
    float AlturaHorizonteMedia(float acimut1, float acimut2) const;

    // ---- Calculation (Bucles.cpp) ----------------------------------------
    // Per zone, the relaxed deviation of its air temperature from its
    // reference temperature in the current hour.
    std::vector<float> desviaciones;
    // Ventilation air changes per hour handed to every zone (1/h).
    float renovacionesVentilacion = 0.0f;
    // Hours the last loop stepped before hour 0 (the run's own, once) and
    // its relaxation sub-steps (for tests).
    int32_t horasArranque = 0;
    int32_t subpasosHora = 0;
    // The calculation of the run's method; segundaPasada is false in every
    // run of this system. It ends with the accessories' trace files closed.
    void Calcular(bool segundaPasada);
    // Writes out and closes the trace files of every element's accessories
    // (roof ponds, cooling panels, water and air radiators): a disk that did
    // not take them stops the run before its results are written.
    void CerrarTrazasAccesorios();
    void CalcularIndirecto(bool segundaPasada);
    // Only the weighting-factor method couples a Trombe wall to its space:
    // with any other method a deck with one is fatal, naming the space.
    void ComprobarMurosTrombe() const;
    // The direct-method run: one direct-method zone per zone, stepped at the
    // run's time step through the heating and cooling months.
    void CalcularDirecto();
    // What every direct-method zone published after the last step, one value
    // per zone: air and radiant temperature, radiant gain per m², pond water
    // temperature, panel water outlet temperature and flow.
    struct PublicadoDirecto {
        std::vector<float> aire, radiante, radiacion, estanque, agua, caudal;
    };
    // Its pieces: the zones and what they publish before the first step;
    // one step of every zone, each reading what the others published after
    // the step before.
    PublicadoDirecto IniciarDirecto();
    void PasoDirecto(int32_t paso, PublicadoDirecto& publicado);
    void BucleFactores();
    void BucleMatricial();
    void BucleBalance();
    // Dwelling air changes per hour from the envelope leakage, the vents and
    // a pressure balance at 4 m/s.
    float RenovacionesVivienda();
    // Net flow into the dwelling at inner pressure pi (m³/h), with the total
    // inflow and the inflows through windows, walls and roofs, and vents.
    // After the results file: the adaptive-comfort blocks of the titled
    // results (every PROGRAM but ARDEL) and the binary zone summary beside
    // the deck (Confort.cpp).
    void ResumenConfort();
    static float CaudalesPresion(float pi, float v, float cw, float aw, float cs, float as, float cm, float am, float cc,
                                 float ac, float kin, float eBaja, float kout, float eAlta, float& total,
                                 float& ventanas, float& muros, float& rejillas);

    // ---- Shades and virtual surfaces ----------------------------------------
    // Names of the BUILDING-SHADE, FIXED-SHADE and BLOCK-SHADE objects in deck
    // order. Each shade takes two consecutive surface numbers (its two faces,
    // in recintoTotal and recintoSombras); a virtual surface takes one number
    // and goes into recintoVirtual, or into the ray-traced zone's list.
    std::vector<std::string> nombresSombrasEdificio;
    std::vector<std::string> nombresSombrasFijas;
    std::vector<std::string> nombresSombrasBloque;
    int32_t numeroSombrasBloque = 0;
    int32_t numeroSuperficiesSombra = 0;
    int32_t numeroSuperficiesVirtualesLista = 0;
    void LeerSombrasEdificio(LeerBDL& lector);
    void LeerSombrasFijas(LeerBDL& lector);
    void LeerSombrasBloque(LeerBDL& lector);
    // One shade of the type word, placed by the azimuth and offset given.
    void LeerSombra(LeerBDL& lector, const std::string& tipo, const std::string& nombre, float azimut, float x,
                    float y);
    void LeerSuperficiesVirtuales(LeerBDL& lector);
    void LeerSuperficieVirtual(LeerBDL& lector, const std::string& tipo, const std::string& nombre, float azimut,
                               float x, float y);

    // ---- Automatic partitions -------------------------------------------------
    // Edge list of the floor outlines and the partitions it gives.
    std::vector<std::unique_ptr<ElementContour>> contornosParticion;
    int32_t numeroContornosParticion = 0;
    int32_t numeroParticiones = 0;
    // Takes the vertical interior walls between two zones out of the element
    // array (DEFAULT-OVERWRITTEN); the building keeps owning them.
    void QuitarParticionesInteriores(int32_t& numero, std::vector<Elemento*>& lista);
    int32_t ContornosHorizontales(std::vector<std::unique_ptr<ElementContour>>& lista);
    void ZonasSueloContorno(std::vector<std::unique_ptr<ElementContour>>& lista, int32_t i,
                            const std::vector<Elemento*>& lista2);
    int32_t ContarParticiones();
    // Creates the partitions and lists them in Particio.dat of the scratch folder.
    void CrearParticiones();
    // The whole sequence, as the constructor runs it.
    void ParticionesAutomaticas();

    // ---- Dwelling ventilation groups ------------------------------------------
    // Envelope flows of a dwelling at inner pressure pi (Pa) and wind speed v
    // (m/s): net flow into the dwelling (m³/h) and its inflows (total, through
    // windows, through walls and roofs, through vents).
    struct Componentes {
        float cw = 0.0f, aw = 0.0f;  // facade windows
        float cs = 0.0f, as = 0.0f;  // roof windows
        float cm = 0.0f, am = 0.0f;  // walls
        float cc = 0.0f, ac = 0.0f;  // roofs
        float kin = 0.0f, eBajo = 1.0f, kout = 0.0f, eAlto = 1.0f;  // vents
    };
    struct Entradas {
        float total = 0.0f, ventanas = 0.0f, opacos = 0.0f, aberturas = 0.0f;
    };
    static float CaudalesPresion(float pi, float v, const Componentes& c, Entradas& entradas);
    // Inner pressure at which the net flow equals q (bisection between
    // -1000 and 1000 Pa), and the inflows there.
    static float BalancePresion(float q, float v, const Componentes& c, Entradas& entradas);
    // Hourly outdoor-air and room-to-room flows of every ventilation group
    // into the flow table (per zone, row 0 outdoor air, row j + 1 from zone j, m³/s).
    void CaudalesGruposVentilacion(std::vector<std::vector<std::vector<float>>>& tabla);
    void CaudalesGrupo(int32_t grupo, int32_t periodo, std::vector<std::vector<std::vector<float>>>& tabla);
    int32_t numeroPeriodosVentilacion = 0;
    int32_t numeroGruposVentilacion = 0;
    std::vector<int32_t> grupoZona;
    std::vector<std::vector<float>> caudalesGrupo;
    std::vector<float> aberturasDormitorios;
    std::vector<float> aberturasSalones;

private:
    // Working values of the space being read.
    struct EspacioActual {
        int32_t indice = 0;
        std::string nombre;
        bool enMarcoEdificio = false;
        float altura = 0.0f;
        float azimut = kAusente, x = kAusente, y = kAusente, z = 0.0f;
        std::string nombrePoligono;
        std::string claveVertice = "V1";
        size_t inicio = 0, fin = 0;
    };
    // Working values of the floor being read.
    struct PlantaActual {
        std::string nombre;
        std::string nombrePoligono;
        float alturaEspacios = 0.0f;
        float azimut = kAusente, x = kAusente, y = kAusente, z = 0.0f;
        float multiplicador = 1.0f;
        std::vector<std::string> espacios;
        std::vector<std::array<float, 2>> vertices;  // the polygon's, x and y
    };
    // The frame of the wall whose windows are being read.
    struct MarcoMuro {
        int32_t tipo = 0;
        std::string nombre;
        std::string localizacion;
        std::string nombreAdyacente;
        std::string claveArista;
        int32_t modo = 0;  // 0 edge, 1 free, 2 own polygon
        Punto2 origen;     // puntoInicial
        Punto2 direccion;  // along the wall's base
        float modulo = 1.0f;
        float inclinacion = 0.0f;  // radians
        float cota = 0.0f;         // base height of the wall's plane, m
        float azimut = kAusente, x = kAusente, y = kAusente;
        std::string rutaTransmision, rutaReflexion;
    };

    void ContarObjetos(LeerBDL& lector);
    void LeerParametrosEdificio(LeerBDL& lector);
    void LeerHorizonte(const LeerBDL& parametros);
    void LeerPlanta(LeerBDL& lector, const std::string& nombre);
    void LeerEspacio(LeerBDL& lector, const std::string& nombre);
    void LeerElementosEspacio(LeerBDL& lector);
    void LeerMuro(LeerBDL& lector, int32_t tipo, const std::string& nombre);
    // Reads one window of the wall; `esquinas` receives its four corners in
    // the space's frame, for the check that it lies within its wall, and
    // `rectangulo` its X, Y, WIDTH and HEIGHT on the wall, for the message of
    // windows that overlap.
    void LeerVentana(LeerBDL& lector, const MarcoMuro& muro, const std::string& nombre, float& areaVentana,
                     std::vector<Point3>& esquinas, std::array<float, 4>& rectangulo);
    // Point of a wall at wall coordinates (x, y).
    static Point3 PuntoMuro(const MarcoMuro& muro, float x, float y);
    // Local points of a wall (after its own polygon step) to building ones.
    void MuroAEdificio(const MarcoMuro& muro, std::vector<Point3>& local, std::vector<Point3>& edificio) const;
    // One rectangle on the wall: its two faces in building coordinates.
    void PoligonoObstaculoVentana(const MarcoMuro& muro, float x, float y, float profundidad, float ancho,
                                  float angulo, float giro, float desplazamiento, std::unique_ptr<PoliArea>& cara1,
                                  std::unique_ptr<PoliArea>& cara2);
    // Scattering-file path of a BULB-TRA or BULB-REF value.
    std::string RutaDispersion(const LeerBDL& objeto, const std::string& clave, const std::string& nombre) const;
    PropRad* NuevaPropRad(int32_t puntos, const std::string& transmision, const std::string& reflexion,
                          float transmitancia, float reflectancia);
    // A shade's or virtual surface's radiant properties from its object:
    // scattering files, REF (0.7 unless given), TRA, and ABS, which when
    // given makes the reflectance what the other two leave.
    PropRad* PropRadSombra(LeerBDL& objeto, const std::string& nombre, int32_t puntos);
    PoliArea* Guardar(std::unique_ptr<PoliArea> p);
    Recinto* NuevoRecinto(int32_t capacidad);
    void AnadirAZona(int32_t zona, PoliArea* cara);
    void AnadirExterior(PoliArea* cara);
    void AnadirElemento(Elemento* e);
    void CrearZonas(LeerBDL& lector);
    void LeerParticiones(LeerBDL& lector);
    void NumerarMuros();
    void OrdenarElementos();
    // Trombe walls and cooling panels of the space being read, and the
    // placement and outline they share with the wall reader.
    struct LecturaAccesorio;
    void LeerMuroTrombe(LeerBDL& lector, const std::string& nombre);
    void LeerPanelRadiante(LeerBDL& lector, const std::string& nombre);
    void LeerColocacionAccesorio(LeerBDL& lector, const LeerBDL& objeto, const std::string& nombre,
                                 LecturaAccesorio& a);
    // Fatal, naming the element (`quien`, "El elemento "X"" or "La ventana
    // "X"") and the file and line of its object, when its outline has no
    // surface that the faces can take (PoliArea::Defecto: a WIDTH or HEIGHT
    // of a few micrometres, an own POLYGON whose sides cross); `claves` says
    // what to look at. Without it the faces would stop the run naming no
    // element. Walls, windows, Trombe walls and cooling panels call it.
    static void ComprobarContornoElemento(const LeerBDL& objeto, const std::string& quien,
                                          const std::string& claves, const std::vector<Point3>& vertices);
    // The zone of the space `vecino` that the element `nombre` stands next
    // to; fatal, naming the element and its NEXT-TO with its line, when no
    // zone has that name. Walls, Trombe walls and cooling panels call it.
    int32_t ZonaVecina(const LeerBDL& objeto, const std::string& nombre, const std::string& vecino) const;
    // The keys that give a wall-like element its outline, as that check names them.
    static constexpr const char* kClavesContornoMuro = "WIDTH, HEIGHT, TILT y POLYGON";
    // The vertex number n of a LOCATION written prefix + n (digits only), 0
    // when it is not of that form.
    static int VerticeDeUbicacion(const std::string& ubicacion, const std::string& prefijo);
    // Fatal, naming the object's LOCATION, unless the POLYGON `poligono` (of
    // `deQuien`, for the message) has the vertex.
    void ComprobarVerticeUbicacion(const LeerBDL& objeto, const std::string& ubicacion, int vertice,
                                   const std::string& poligono, const std::string& deQuien) const;
    void ContornoAccesorio(LeerBDL& lector, LecturaAccesorio& a);
    // Steps of the outline that the wall reader takes too. A neighbour left
    // out of the analysis: the element faces its own space.
    void VecinoFueraDelAnalisis(MarcoMuro& m) const;
    // The space polygon's vertices (returns their count); fatal when the
    // LOCATION edge names a vertex the polygon lacks.
    int VerticesEspacio(const LeerBDL& poligonoEspacio, const MarcoMuro& m,
                        std::vector<std::array<float, 2>>& vertices) const;
    // Outline on the element's own polygon or the space's (TOP, BOTTOM).
    void ContornoPoligono(const LeerBDL& poligonoEspacio, LecturaAccesorio& a);
    // Base line of a rectangle: from the LOCATION edge or X, Y, with AZIMUTH
    // and WIDTH; fatal when it has no length.
    void MarcoRectangulo(const std::vector<std::array<float, 2>>& verticesEspacio, int nEspacio, LecturaAccesorio& a,
                         Punto2& inicial, Punto2& final) const;
    // The rectangle of the element's height on that base line.
    void ContornoRectangulo(LecturaAccesorio& a, const Punto2& inicial, const Punto2& final);

    // Objects the building owns besides its elements and zones.
    std::vector<std::unique_ptr<PoliArea>> poligonos_;
    std::vector<std::unique_ptr<PropRad>> propiedades_;
    // The scattering files its surfaces name, each read once for the run.
    std::unique_ptr<TablasDispersion> tablasDispersion_;
    std::vector<std::unique_ptr<Recinto>> recintos_;
    std::vector<std::unique_ptr<CondicionesOperacionales>> operacionalesPropias_;
    std::vector<std::unique_ptr<CondicionesSistemas>> sistemasPropios_;
    // Interior walls that the automatic partitions replaced.
    std::vector<std::unique_ptr<Elemento>> elementosRetirados_;

    EspacioActual espacio_;
    PlantaActual planta_;
    int32_t indiceMultiplicador_ = 0;
    int32_t numeroSuperficie_ = 0;
    int32_t elementosEspacio_ = 0;
    // Per zone: whether its SPACE was read through a FLOOR.
    std::vector<uint8_t> espacioLeido_;
    // True for a building read from a deck, which owns its elements and
    // zones; an empty building filled by hand owns nothing.
    bool propietario_ = false;
    // Deletes the owned elements and zones; declared last so that it also
    // runs when a fatal check inside the constructor throws (tests).
    struct Liberador {
        Edificio* edificio;
        ~Liberador();
    };
    Liberador liberador_{this};
};

extern Edificio* gEdificio;
