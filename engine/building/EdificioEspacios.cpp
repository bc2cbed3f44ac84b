// The building's settings (BUILD-PARAMETERS, SOLAR-POSITION), the frames
// that place polygons, and the readers of floors and spaces.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numeric>

#include "Edificio.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "PoliArea.h"
#include "Recinto.h"
#include "Texto.h"

namespace {

// Reads the building's general settings, its floors and its spaces, and works out where each
// space's polygon lies in building coordinates. The settings have to be read first, because
// placing a space uses the building's azimuth and reference point. LeerPlanta then fills planta_,
// LeerEspacio fills espacio_ for a space standing on that floor, and LeerElementosEspacio passes
// the walls, Trombe walls and panels of that space to their own readers. Those readers work from
// planta_ and espacio_, so both must still describe the current floor and space when they run.
// Input that cannot be used is reported through Global1::Comprobar.
Global2& Parametros() {
    Global1::Comprobar(gGlobal2 != nullptr, "El edificio necesita los par\xE1metros del c\xE1lculo");
    return *gGlobal2;
}

// %g drops trailing zeros, so a height of -2.50 appears in the message as -2.5.
std::string Numero(float v) {
    char b[64];
    std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
    return b;
}

// Frame angle of a vector, as the placement rule measures it (clockwise).
float AnguloMarco(float dx, float dy) {
    // For a direction at angle t this gives pi - t, up to a whole turn: (1,0) gives pi, (0,1)
    // gives pi/2 and (-1,0) gives 2·pi. Callers use only the difference of two such angles, so the
    // constant pi cancels out. A vertical vector is handled apart because dy / dx would divide by
    // zero; a null vector also ends there and gets 3·pi/2.
    const float pi = 3.141592654f;
    if (dx == 0.0f) return dy > 0.0f ? 1.5707964f : 4.712389f;
    float a = pi - std::atan(dy / dx);
    if (dx < 0.0f) a += pi;
    return a;
}

}  // namespace

// ------------------------------------------------------------------ build parameters

void Edificio::LeerParametrosEdificio(LeerBDL& lector) {
    Global2& g = Parametros();
    bool hay = false;
    LeerBDL parametros(lector, "BUILD-PARAMETERS", hay);
    // An absent azimuth and reference point turn and move nothing: EspacioAEdificio then compares
    // two equal frames, which gives an angle of 0 and a shift of 0.
    azimutEdificio = xRef = yRef = kAusente;
    renovacionesEdificio = -99.0f;
    g.horizonteEdificio = false;
    if (hay) {
        std::string texto;
        if (parametros.LeerCadena("SIMULACION-UNIZONA", texto) == 0)
            simulacionUnizona = Global1::CompararCadenas(texto, "YES") == 0 || Global1::CompararCadenas(texto, "SI") == 0;
        if (parametros.LeerCadena("TYPE-BUILD", texto) == 0) tipoEdificio = texto;
        if (parametros.LeerCadena("TYPE-CASE", texto) == 0) tipoCaso = texto;
        parametros.LeerReal("AZIMUTH", azimutEdificio);
        parametros.LeerReal("X-REF", xRef);
        parametros.LeerReal("Y-REF", yRef);

        // Hygrometry of the building.
        const std::string mensaje = "Error en definici\xF3n de higrometr\xED" "a del edificio.";
        // All four start at a marker far below any valid value, so that after the chain below only
        // the data of the chosen method stand out. The first keyword present wins, in the order
        // HR, G1, class; with none of them the class is 5.
        g.higrometriaHR = g.higrometriaG1 = g.higrometriaN = g.claseHigrometria = -1e10f;
        float v = 0.0f;
        if (parametros.LeerReal("HIGROMETRIA-HR ", v) == 0) {
            Global1::Comprobar(v > 0.0f, mensaje);
            // A value below 1 is taken as a fraction and turned into a percentage: 0.65 becomes
            // 65, while 65 stays as it is. Exactly 1 counts as 1 %.
            g.higrometriaHR = v < 1.0f ? v * 100.0f : v;
        } else if (parametros.LeerReal("HIGROMETRIA-G1 ", v) == 0) {
            float n = 0.0f;
            // The order of the operands matters: n is filled by the LeerReal on the left before n
            // > 0 is tested. G1 without its n is refused.
            Global1::Comprobar(parametros.LeerReal("HIGROMETRIA-n ", n) == 0 && v > 0.0f && n > 0.0f, mensaje);
            g.higrometriaG1 = v;
            g.higrometriaN = n;
        } else if (parametros.LeerReal("CLASE-HIGROMETRIA ", v) == 0) {
            Global1::Comprobar(v == 3.0f || v == 4.0f || v == 5.0f, mensaje);
            g.claseHigrometria = v;
        } else {
            g.claseHigrometria = 5.0f;
        }

        // This comes before SOLAR-POSITION is read, so a skyline given there replaces one given
        // here.
        LeerHorizonte(parametros);

        // The building's air changes: the first list given.
        static const char* const kListas[3] = {"AIR-CHANGES/HR", "INF-FLOW/AREA", "INF-FLOW"};
        std::vector<float> valores;
        int lista = -1;
        for (int k = 0; k < 3 && lista < 0; ++k) {
            // INF-FLOW is also the start of INF-FLOW/AREA: take it only as a
            // keyword of its own.
            const std::string clave = k == 2 ? "INF-FLOW " : kListas[k];
            if (parametros.LeerListaReales(clave, valores) > 0) lista = k;
        }
        // Exactly one of the three flags ends up true, and it tells how the values are to be
        // understood. With no list the flags are left alone and renovacionesEdificio keeps its
        // -99.
        if (lista >= 0) {
            renovacionesPorHora = lista == 0;
            renovacionesPorArea = lista == 1;
            renovacionesPorCaudal = lista == 2;
            if (parametros.LeerCadena("VENTILACION-FIJA", texto) == 0)
                ventilacionFija =
                    Global1::CompararCadenas(texto, "YES") == 0 || Global1::CompararCadenas(texto, "SI") == 0;
            const std::string malPorcentaje =
                "Error en la definici\xF3n de renovaciones hora para el edificio por porcentajes";
            std::vector<float> porcentajes;
            const int np = parametros.LeerListaReales("PERCENTAGE-AIR-CHANGES", porcentajes);
            // INF-FLOW is looked up with its blank, which the message leaves out.
            const auto DondeLista = [&] {
                std::string donde = parametros.ContextoConLinea(lista == 2 ? "INF-FLOW " : kListas[lista]);
                if (lista == 2) donde.erase(std::string("INF-FLOW").size(), 1);
                return donde;
            };
            const auto cuantos = [](int n) { return std::to_string(n) + (n == 1 ? " valor" : " valores"); };
            // The percentages pair with the values by position, and the loop below indexes both
            // lists with the same k, so their lengths must agree. A negative count means that the
            // keyword is missing, which gets its own wording. The message is built only on
            // failure, since it looks up the context of several keywords.
            if (np != static_cast<int>(valores.size()))
                Global1::Comprobar(
                    false, malPorcentaje + ": " +
                               (np < 0 ? "falta PERCENTAGE-AIR-CHANGES en " + parametros.OrigenConLinea()
                                       : parametros.ContextoConLinea("PERCENTAGE-AIR-CHANGES") + " tiene " +
                                             cuantos(np)) +
                               " y " + DondeLista() + " tiene " +
                               cuantos(static_cast<int>(valores.size())) +
                               ": debe dar un porcentaje por cada valor");
            const float suma = std::accumulate(porcentajes.begin(), porcentajes.end(), 0.0f);
            // Written as a negation so that a NaN sum is refused too. The sum is the divisor of
            // every fraction below.
            if (!(suma > 0.0f))
                Global1::Comprobar(false, malPorcentaje + ": " + parametros.ContextoConLinea("PERCENTAGE-AIR-CHANGES") +
                                              " suma " + texto::Formatear("%g", suma) +
                                              ", y debe sumar m\xE1s de 0 (cada porcentaje entre 0 y 100, alguno "
                                              "mayor que 0): da el peso de cada valor de " +
                                              std::string(kListas[lista]));
            numeroRenovaciones = static_cast<int32_t>(valores.size());
            valoresRenovaciones = valores;
            fraccionesRenovaciones.clear();
            renovacionesEdificio = 0.0f;
            // The percentages are weights and need not add up to 100, as each is divided by their
            // sum. Values 0.5 and 1 with percentages 30 and 90 give fractions 0.25 and 0.75, and a
            // mean of 0.125 + 0.75 = 0.875. The mean takes absolute values, while
            // valoresRenovaciones keeps the signs.
            for (size_t k = 0; k < valores.size(); ++k) {
                fraccionesRenovaciones.push_back(porcentajes[k] / suma);
                renovacionesEdificio += std::fabs(valores[k]) * fraccionesRenovaciones[k];
            }
        }
    }

    bool haySolar = false;
    LeerBDL solar(lector, "SOLAR-POSITION", haySolar);
    if (haySolar) LeerHorizonte(solar);
    // With no skyline in either object, two points at height 5 span the whole turn, so the
    // interpolation has a point at both ends. The flag stays false, which still tells this default
    // from a skyline that was given.
    if (!g.horizonteEdificio) {
        alturasHorizonte = {5.0f, 5.0f};
        acimutesHorizonte = {-180.0f, 180.0f};
        numeroPuntosHorizonte = 2;
    }

    if (hay) {
        std::string texto;
        // LeerMuro and LeerVentana choose between visible and solar properties by this flag, so it
        // has to be set before any wall is read. Only YES turns it on; SI, accepted for the flags
        // above, does not.
        if (parametros.LeerCadena("DAYLIGHTING", texto) == 0)
            iluminacionNatural = Global1::CompararCadenas(texto, "YES") == 0;
    }
}

// Replaces the stored skyline only when the object has one. With neither list present it returns
// early, and an earlier skyline and its flag remain.
void Edificio::LeerHorizonte(const LeerBDL& parametros) {
    std::vector<float> alturas, acimutes;
    const int na = parametros.LeerListaReales("SKYLINE-ALTURA-SOLAR", alturas);
    const int nc = parametros.LeerListaReales("SKYLINE-ACIMUT-SOLAR", acimutes);
    Global1::Comprobar(na == nc, "Error en la definici\xF3n del SKYLINE");
    if (nc <= 0) return;
    // The interpolation walks the points by ascending azimuth.
    std::vector<size_t> orden(static_cast<size_t>(nc));
    std::iota(orden.begin(), orden.end(), size_t{0});
    // Indices are sorted instead of values, so each height stays with its azimuth. Azimuths 90,
    // -90, 0 with heights 10, 20, 5 give the order 1, 2, 0 and so heights 20, 5, 10. Points of
    // equal azimuth keep the order in which they were written.
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return acimutes[a] < acimutes[b]; });
    alturasHorizonte.clear();
    acimutesHorizonte.clear();
    for (size_t k : orden) {
        alturasHorizonte.push_back(alturas[k]);
        acimutesHorizonte.push_back(acimutes[k]);
    }
    numeroPuntosHorizonte = nc;
    Parametros().horizonteEdificio = true;
}

// ------------------------------------------------------------------ frames

void Edificio::TransformarPoligono(Punto2 a1, Punto2 b1, Punto2 a2, Punto2 b2, float azimut, float x, float y,
                                   std::vector<Point3>& salida, const std::vector<Point3>& entrada) {
    // Without a usable azimuth, the turn is the one that brings the direction a2-b2 onto a1-b1.
    // For an edge pointing along +y and a reference along +x it is pi/2 - pi = -pi/2, and the
    // point (1,0) goes to (0,1). The range test also turns away NaN and a huge marker to which a
    // caller has added an offset, as MuroAEdificio adds 180.
    float r;
    if (azimut >= -1e8f && azimut <= 1e8f)
        r = azimut * 0.017453292f;
    else
        r = AnguloMarco(b1.x - a1.x, b1.y - a1.y) - AnguloMarco(b2.x - a2.x, b2.y - a2.y);
    // A given x or y replaces the vertex's coordinate; it is not added to it. Each axis is decided
    // separately, so an object may give X and still take its y from the vertex.
    const float dx = x != kAusente ? x : a1.x - a2.x;
    const float dy = y != kAusente ? y : a1.y - a2.y;
    const float c = std::cos(r), s = std::sin(r);
    // The result is built apart and moved at the end, so salida and entrada may be the same
    // vector, as EspacioAEdificio passes them. Only x and y change; z goes through as it came.
    std::vector<Point3> r2(entrada.size());
    for (size_t i = 0; i < entrada.size(); ++i) {
        const Point3& p = entrada[i];
        r2[i] = Point3(p.x * c + p.y * s + dx, -p.x * s + p.y * c + dy, p.z);
    }
    salida = std::move(r2);
}

// The source frame is the plain one, with its origin at (0,0) and its axis along +x, so the local
// x axis lands on the edge from a to b.
void Edificio::TransformarAGlobal(Punto2 a, Punto2 b, float azimut, float x, float y, std::vector<Point3>& salida,
                                  const std::vector<Point3>& entrada) {
    TransformarPoligono(a, b, Punto2{0.0f, 0.0f}, Punto2{1.0f, 0.0f}, azimut, x, y, salida, entrada);
}

void Edificio::LeerReferenciaPoligono(const std::string& poligono, const std::string& clave, Punto2& a,
                                      Punto2& b) const {
    Global1::Comprobar(gLeerBDL != nullptr, "No hay lector principal");
    LeerBDL objeto(*gLeerBDL, "POLYGON", poligono);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + poligono);
    const int n = objeto.ContarVertices();
    // The key is one letter and a number: "V3" gives 3, the edge from the third vertex to the
    // fourth. A key without a number, or with one outside 1 to n, falls back to the plain x axis,
    // which adds no turn or shift of its own.
    const int k = clave.size() > 1 ? std::atoi(clave.c_str() + 1) : 0;
    if (k < 1 || k > n) {
        a = {0.0f, 0.0f};
        b = {1.0f, 0.0f};
        return;
    }
    std::vector<std::array<float, 2>> v;
    objeto.LeerVertices2D(v, n);
    const auto& p = v[static_cast<size_t>(k - 1)];
    // Vertices count from 1 and the array from 0, so k is already the index of the next vertex. In
    // a polygon of four, k = 4 takes indices 3 and 0.
    const auto& q = v[static_cast<size_t>(k % n)];  // after the last vertex comes V1
    a = {p[0], p[1]};
    b = {q[0], q[1]};
}

void Edificio::TransformarDesdePoligono(const std::string& poligono, const std::string& clave, float azimut, float x,
                                        float y, std::vector<Point3>& salida,
                                        const std::vector<Point3>& entrada) const {
    Punto2 a, b;
    LeerReferenciaPoligono(poligono, clave, a, b);
    TransformarAGlobal(a, b, azimut, x, y, salida, entrada);
}

// Builds the two sides of one surface from the same points in opposite order, so that they face
// opposite ways. The first face keeps the given order, except for BOTTOM, where the two trade
// places. Each face gets its own copies of the points.
void Edificio::CrearCaras(const std::string& localizacion, const std::vector<Point3>& vertices,
                          std::unique_ptr<PoliArea>& cara1, std::unique_ptr<PoliArea>& cara2) {
    const bool abajo = Global1::CompararCadenas(localizacion, "BOTTOM") == 0;
    const int32_t n = static_cast<int32_t>(vertices.size());
    auto crear = [&](bool invertido) {
        auto p = std::make_unique<PoliArea>(1);
        auto* c = new PLinea(n);
        for (int32_t i = 0; i < n; ++i) {
            const Point3& q = vertices[static_cast<size_t>(invertido ? n - 1 - i : i)];
            c->vertices[static_cast<size_t>(i)] = new Point3(q);
        }
        p->contornos[0] = c;
        p->Inicializar();
        return p;
    };
    cara1 = crear(abajo);
    cara2 = crear(!abajo);
}

// Goes outwards one frame at a time: floor edge, floor, building. The order matters because each
// step turns about the origin of the frame it works in. On a floor edge from (4,0) to (4,3), the
// space's point (1,0) goes to (4,1); a floor with X = 10 and Y = 0 then takes it to (14,1).
void Edificio::EspacioAEdificio(std::vector<Point3>& salida, const std::vector<Point3>& entrada) const {
    const Punto2 origen{0.0f, 0.0f}, eje{1.0f, 0.0f};
    if (!espacio_.enMarcoEdificio) {
        TransformarDesdePoligono(planta_.nombrePoligono, espacio_.claveVertice, espacio_.azimut, espacio_.x, espacio_.y,
                                 salida, entrada);
        TransformarAGlobal(origen, eje, planta_.azimut, planta_.x, planta_.y, salida, salida);
    } else {
        // A space without LOCATION skips the floor's turn, X and Y. The floor's Z still counts, as
        // LeerEspacio has added it to the vertices beforehand.
        TransformarAGlobal(origen, eje, espacio_.azimut, espacio_.x, espacio_.y, salida, entrada);
    }
    TransformarPoligono(origen, eje, origen, eje, azimutEdificio, xRef, yRef, salida, salida);
}

// ------------------------------------------------------------------ floors

void Edificio::LeerPlanta(LeerBDL& lector, const std::string& nombre) {
    LeerBDL planta(lector, "FLOOR ", nombre);
    Global1::Comprobar(planta.Texto() != nullptr, "No se encuentra: " + nombre);
    // Starts from a fresh record so that nothing of the previous floor, its list of spaces above
    // all, carries over.
    planta_ = PlantaActual();
    planta_.nombre = nombre;
    planta.LeerReal("SPACE-HEIGHT", planta_.alturaEspacios);
    planta.LeerReal("AZIMUTH ", planta_.azimut);
    planta.LeerReal(" X ", planta_.x);
    planta.LeerReal(" Y ", planta_.y);
    planta.LeerReal(" Z ", planta_.z);
    planta.LeerCadena("POLYGON", planta_.nombrePoligono);
    LeerBDL poligono(lector, "POLYGON", planta_.nombrePoligono);
    Global1::Comprobar(!planta_.nombrePoligono.empty(), "No se encuentra: POLYGON de " + nombre);
    planta.ComprobarReferencia(poligono, "POLYGON", planta_.nombrePoligono);
    // The floor's polygon gives its spaces the edges they stand on
    // (LOCATION = FLOOR-SPACE or FLOOR-V<n>, the edge from vertex n to the
    // next): one vertex, or none, gives none, and a space on it would turn
    // by a guess. Two give an edge each way, all that a space takes from it.
    const int vertices = poligono.ContarVertices();
    if (vertices < 2)
        Global1::Comprobar(false, "El pol\xEDgono " + planta_.nombrePoligono + " de la planta " + nombre + " (" +
                                      poligono.OrigenConLinea() +
                                      ") no es v\xE1lido: debe tener al menos dos nodos, que den la arista sobre la "
                                      "que se colocan sus espacios (este tiene " +
                                      texto::Cuenta(vertices, "nodo", "nodos") + ")");
    poligono.LeerVertices2D(planta_.vertices, vertices);
    ++numeroSuperficie_;

    size_t inicio = 0, fin = 0;
    lector.LimitesObjeto("FLOOR ", nombre, inicio, fin);
    // The spaces are counted within the floor's limits first, and exactly that many are then read
    // from its start. The count is what keeps the loop from running on into the spaces of the next
    // floor.
    const int n = lector.ContarObjetosAntes(inicio, fin, "SPACE ");
    lector.PonerCursor(inicio);
    for (int i = 0; i < n; ++i) {
        std::string e;
        lector.SiguienteObjeto(e, "SPACE ");
        planta_.espacios.push_back(e);
    }
    // Set before any space is read, since LeerEspacio multiplies it into the multiplier of each
    // space.
    planta_.multiplicador = 1.0f;
    planta.LeerReal("MULTIPLIER ", planta_.multiplicador);
}

// ------------------------------------------------------------------ spaces

void Edificio::LeerEspacio(LeerBDL& lector, const std::string& nombre) {
    // The space's index in the per-zone arrays. It is copied because the counter moves on below,
    // before the early return, so a space marked MULTIPLIED also uses up an index.
    const int32_t k = indiceMultiplicador_;
    const size_t ks = static_cast<size_t>(k);
    espacio_ = EspacioActual();
    espacio_.indice = k;
    espacio_.nombre = nombre;
    elementosEspacio_ = 0;
    espacioLeido_[ks] = 1;
    LeerBDL espacio(lector, "SPACE ", nombre);
    Global1::Comprobar(espacio.Texto() != nullptr, "No se encuentra: " + nombre);

    espacio.LeerEntero("MULTIPLIED ", marcasMultiplicado[ks]);
    float multiplicador = 1.0f;
    // The condition fills multiplicador before it is used. A space with 2 on a floor with 3 counts
    // 6 times; without a multiplier of its own it counts 3 times.
    multiplicadores[ks] =
        espacio.LeerReal("MULTIPLIER ", multiplicador) == 0 ? multiplicador * planta_.multiplicador : planta_.multiplicador;
    ++indiceMultiplicador_;
    // A marked space stops here with its multiplier stored: its polygon, area and walls are not
    // read.
    if (marcasMultiplicado[ks] != 0) return;

    espacio_.altura = planta_.alturaEspacios;
    espacio.LeerReal("HEIGHT ", espacio_.altura);
    Global1::Comprobar(espacio_.altura > 0.0f, "Error Grave de Definici\xF3n Geom\xE9trica. La altura del espacio " +
                                                   nombre + " es = " + Numero(espacio_.altura) + " y debe ser >0");

    std::string texto;
    // VIRTUAL-SPACE takes precedence: when present, even with a value other than YES,
    // INTERIOR-RADIATION is not looked at. There is a single zonaTrazada, so the last space that
    // qualifies keeps it.
    if (espacio.LeerCadena("VIRTUAL-SPACE", texto) == 0) {
        if (Global1::CompararCadenas(texto, "YES") == 0) zonaTrazada = k;
    } else if (espacio.LeerCadena("INTERIOR-RADIATION", texto) == 0 &&
               Global1::CompararCadenas(texto, "CALCULATED") == 0) {
        zonaTrazada = k;
    }

    espacio.LeerCadena("POLYGON =", espacio_.nombrePoligono);
    espacio.LeerReal("AZIMUTH ", espacio_.azimut);
    espacio.LeerReal(" X ", espacio_.x);
    espacio.LeerReal(" Y ", espacio_.y);
    espacio.LeerReal(" Z ", espacio_.z);

    // LOCATION: the floor polygon's edge that carries the space (FLOOR-SPACE
    // is its first edge, FLOOR-V<n> the edge from vertex n), or, without it,
    // the building's frame. Any other word, or a vertex the floor polygon
    // does not have, would place the space on a guess.
    std::string ubicacion;
    espacio_.claveVertice = "V1";
    if (espacio.LeerCadena("LOCATION", ubicacion) != 0) {
        espacio_.enMarcoEdificio = true;
    } else {
        Global1::QuitarComillas(ubicacion);
        if (ubicacion != "FLOOR-SPACE") {
            // This k is a vertex number and hides the zone index k of the method within this
            // block.
            const int k = VerticeDeUbicacion(ubicacion, "FLOOR-V");
            if (k < 1)
                Global1::Comprobar(false, "Valor no v\xE1lido en " + espacio.Contexto("LOCATION") + ": \"" + ubicacion +
                                              "\" (se espera FLOOR-SPACE o FLOOR-V seguido del n\xFAmero de un "
                                              "v\xE9rtice del pol\xEDgono de la planta)");
            ComprobarVerticeUbicacion(espacio, ubicacion, k, planta_.nombrePoligono, "de la planta " + planta_.nombre);
            espacio_.claveVertice = "V" + std::to_string(k);
        }
    }

    // Without an AZIMUTH of its own, a space on the floor's edge turns with
    // it: an edge between two vertices at one point has no direction.
    if (!espacio_.enMarcoEdificio && !(espacio_.azimut >= -1e8f && espacio_.azimut <= 1e8f)) {
        const std::vector<std::array<float, 2>>& v = planta_.vertices;
        const size_t a = static_cast<size_t>(std::atoi(espacio_.claveVertice.c_str() + 1)) - 1;
        // The index wraps as in LeerReferenciaPoligono: in a triangle, V3 is compared with V1.
        if (a < v.size() && v[a] == v[(a + 1) % v.size()]) {
            const LeerBDL poligonoPlanta(lector, "POLYGON", planta_.nombrePoligono);
            Global1::Comprobar(false, "El espacio " + nombre + " (" + espacio.OrigenConLinea() +
                                          ") se apoya en la arista del v\xE9rtice V" + std::to_string(a + 1) +
                                          " al V" + std::to_string((a + 1) % v.size() + 1) + " del pol\xEDgono " +
                                          planta_.nombrePoligono + " de la planta " + planta_.nombre + " (" +
                                          poligonoPlanta.OrigenConLinea() +
                                          "), y esos dos v\xE9rtices coinciden: la arista no tiene direcci\xF3n. "
                                          "Separe los v\xE9rtices, o d\xE9 al espacio un AZIMUTH");
        }
    }

    // The space's polygon, placed in building coordinates.
    LeerBDL poligono(lector, "POLYGON", espacio_.nombrePoligono);
    Global1::Comprobar(!espacio_.nombrePoligono.empty(), "No se encuentra: POLYGON de " + nombre);
    espacio.ComprobarReferencia(poligono, "POLYGON", espacio_.nombrePoligono);
    // Fewer than three vertices are refused below, with the others a
    // polygon cannot have.
    const int n = poligono.ContarVertices();
    std::vector<std::array<float, 2>> v2;
    poligono.LeerVertices2D(v2, n);
    std::vector<Point3> vertices;
    // The height is fixed here, as floor Z plus space Z, because the frames that follow leave z
    // untouched.
    for (const auto& p : v2) vertices.emplace_back(p[0], p[1], planta_.z + espacio_.z);
    std::vector<Point3> colocados;
    EspacioAEdificio(colocados, vertices);

    const std::string defecto = PoliArea::Defecto(colocados);
    if (!defecto.empty())
        Global1::Comprobar(false, "El pol\xEDgono " + espacio_.nombrePoligono + " del espacio " + nombre + " (" +
                                      poligono.OrigenConLinea() + ") no es v\xE1lido: " + defecto);
    // A wall's outward normal is on the right of its edge (LOCATION =
    // SPACE-V<n> runs from vertex n to the next), so the space's outline runs
    // counter-clockwise seen from above: written clockwise, every wall on it
    // would face into the room. Placing the polygon turns and moves it, which
    // keeps its sense.
    double area2 = 0.0;
    // Adds up twice the signed area, positive when counter-clockwise. The rectangle (0,0), (4,0),
    // (4,3), (0,3) gives 0 + 12 + 12 + 0 = 24, twice its 12; in the reverse order it gives -24 and
    // is refused. A sum of zero is refused as well.
    for (size_t i = 0; i < v2.size(); ++i) {
        const auto& p = v2[i];
        const auto& q = v2[(i + 1) % v2.size()];
        area2 += static_cast<double>(p[0]) * q[1] - static_cast<double>(q[0]) * p[1];
    }
    Global1::Comprobar(area2 > 0.0, "El pol\xEDgono " + espacio_.nombrePoligono + " del espacio " + nombre +
                                        " est\xE1 escrito en el sentido de las agujas del reloj (" +
                                        poligono.Origen() + "): visto desde arriba sus v\xE9rtices deben ir en "
                                        "sentido contrario, para que cada muro quede con su cara exterior a la "
                                        "derecha de su lado; escriba los v\xE9rtices en el orden inverso");
    // A temporary polygon, needed only for its area and released when the method ends.
    std::unique_ptr<PoliArea> superficie = std::make_unique<PoliArea>(1);
    auto* c = new PLinea(static_cast<int32_t>(colocados.size()));
    for (size_t i = 0; i < colocados.size(); ++i) c->vertices[i] = new Point3(colocados[i]);
    superficie->contornos[0] = c;
    superficie->Inicializar();

    float area = static_cast<float>(superficie->Area());
    // An AREA written in the space takes the place of the one measured from the polygon, and the
    // height derived from VOLUME then uses it too.
    espacio.LeerReal(" AREA ", area);
    areas[ks] = area;
    float volumen = 0.0f;
    if (espacio.LeerReal("VOLUME ", volumen) == 0) {
        Global1::Comprobar(area > 0.0f, "El \xE1rea del espacio " + nombre + " debe ser mayor que cero");
        // A volume of 30 on an area of 12 gives a height of 2.5. Only the zone's stored height
        // changes; espacio_.altura keeps HEIGHT, and that is the one LeerMuro passes to
        // ground-contact walls.
        alturas[ks] = volumen / area;
    } else {
        alturas[ks] = espacio_.altura;
    }
    ++numeroSuperficie_;

    // Comes last because the element readers need espacio_ complete, with its polygon name,
    // placement and height.
    LeerElementosEspacio(lector);
}

void Edificio::LeerElementosEspacio(LeerBDL& lector) {
    const std::string& nombre = espacio_.nombre;
    // The limits are kept in espacio_ because LeerMuro also uses the end to cut its list of
    // windows at this space.
    lector.LimitesObjeto("SPACE ", nombre, espacio_.inicio, espacio_.fin);
    const size_t a = espacio_.inicio, b = espacio_.fin;
    const int nE = lector.ContarObjetosAntes(a, b, "EXTERIOR-WALL");
    const int nR = lector.ContarObjetosAntes(a, b, "ROOF ");
    const int nU = lector.ContarObjetosAntes(a, b, "UNDERGROUND-WALL");
    const int nI = lector.ContarObjetosAntes(a, b, "INTERIOR-WALL");
    const int nW = lector.ContarObjetosAntes(a, b, "WINDOW ");
    // A window belongs to the wall that it follows in its space. One written
    // after the SPACE and before any wall of it would be taken by no wall of
    // this space (and once was taken by the previous space's last wall).
    size_t primerMuro = b;
    // Finds the nearest first wall among the three types that carry windows. Ground-contact walls
    // are left out because LeerMuro reads no windows for them. A wall found beyond the space lies
    // past b, so the minimum stays at b.
    for (const char* tipo : {"EXTERIOR-WALL", "ROOF ", "INTERIOR-WALL"}) {
        lector.PonerCursor(a);
        std::string muro;
        if (lector.SiguienteObjeto(muro, tipo) && lector.Cursor() < primerMuro) primerMuro = lector.Cursor();
    }
    if (lector.ContarObjetosAntes(a, primerMuro, "WINDOW ") > 0) {
        lector.PonerCursor(a);
        std::string ventana;
        lector.SiguienteObjeto(ventana, "WINDOW ");
        const LeerBDL objeto(lector, "WINDOW", ventana);
        Global1::Comprobar(false, "La ventana " + ventana + " (" + objeto.Origen() + ") sigue al espacio " + nombre +
                                      " antes de cualquier muro suyo: una ventana pertenece al muro (EXTERIOR-WALL, "
                                      "ROOF o INTERIOR-WALL) de su espacio que la precede; escr\xED" "bala tras su muro");
    }
    const size_t k = static_cast<size_t>(espacio_.indice);
    // Reserves the room first and sets the count to 0, because the readers add their faces one at
    // a time. Windows count here although they have no pass of their own below: LeerMuro reads
    // those of each wall, and each window adds a face to the zone.
    recintosZona[k] = NuevoRecinto(nE + nR + nU + nW + nI);
    recintosZona[k]->numero = 0;
    numeroSuperficiesZona[k] = 0;

    // Collects all the names before reading any element, because LeerMuro moves the same cursor
    // when it looks for windows and the search for the next name would lose its place. Classes 0
    // to 3 are the indices of LeerMuro's table of wall types.
    auto leer = [&](const char* tipo, int n, int32_t clase) {
        std::vector<std::string> nombres;
        lector.PonerCursor(a);
        for (int i = 0; i < n; ++i) {
            std::string e;
            lector.SiguienteObjeto(e, tipo);
            nombres.push_back(e);
        }
        for (const std::string& e : nombres) {
            if (clase == 4)
                LeerMuroTrombe(lector, e);
            else if (clase == 5)
                LeerPanelRadiante(lector, e);
            else
                LeerMuro(lector, clase, e);
        }
    };
    // LeerMuro numbers surfaces in the order in which they are read, so changing the order of
    // these calls would renumber the surfaces.
    leer("EXTERIOR-WALL", nE, 0);
    leer("ROOF ", nR, 1);
    leer("TROMBE-WALL", lector.ContarObjetosAntes(a, b, "TROMBE-WALL"), 4);
    leer("INTERIOR-WALL", nI, 2);
    leer("UNDERGROUND-WALL", nU, 3);
    leer("COOL-PANEL", lector.ContarObjetosAntes(a, b, "COOL-PANEL"), 5);
}
