// Readers of the Trombe walls and the radiant cooling panels of a space. They
// place their outline as the wall reader does (edge of the space polygon, own
// rectangle, own polygon, or the space's polygon on top or at the bottom) but
// read no windows, no interior properties and no virtual flag: the element
// classes read their own keywords.
//
// A Trombe wall is an exterior element: its outer face takes the next surface
// number (its exterior-excitation index). A cooling panel lies between two
// spaces and takes no surface number, so the element read after it takes the
// number that follows the last element read before it.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "CoolPanel.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Global1.h"
#include "Global2.h"
#include "LecturaAccesorio.h"
#include "LeerBDL.h"
#include "MuroTrombe.h"
#include "PoliArea.h"
#include "PropRad.h"
#include "Recinto.h"
#include "Texto.h"

namespace {

constexpr float kGrados = 0.017453292f;

}  // namespace

int Edificio::VerticeDeUbicacion(const std::string& ubicacion, const std::string& prefijo) {
    if (ubicacion.compare(0, prefijo.size(), prefijo) != 0 || ubicacion.size() == prefijo.size() ||
        ubicacion.size() > prefijo.size() + 6)
        return 0;
    for (size_t i = prefijo.size(); i < ubicacion.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(ubicacion[i]))) return 0;
    return std::atoi(ubicacion.c_str() + prefijo.size());
}

void Edificio::ComprobarVerticeUbicacion(const LeerBDL& objeto, const std::string& ubicacion, int vertice,
                                         const std::string& poligono, const std::string& deQuien) const {
    Global1::Comprobar(gLeerBDL != nullptr, "No hay lector principal");
    LeerBDL p(*gLeerBDL, "POLYGON", poligono);
    const int n = p.ContarVertices();
    if (vertice < 1 || vertice > n)
        Global1::Comprobar(false, "Valor no v\xE1lido en " + objeto.Contexto("LOCATION") + ": \"" + ubicacion +
                                      "\": el pol\xEDgono " + poligono + " " + deQuien + " no tiene el v\xE9rtice V" +
                                      std::to_string(vertice) + " (tiene " +
                                      texto::Cuenta(n, "v\xE9rtice", "v\xE9rtices") + ")");
}

void Edificio::LeerColocacionAccesorio(LeerBDL& lector, const LeerBDL& objeto, const std::string& nombre,
                                       LecturaAccesorio& a) {
    a.nombre = nombre;
    MarcoMuro& m = a.m;
    m.nombre = nombre;
    a.zDada = objeto.LeerReal(" Z ", a.zPropia) == 0;
    a.altura = espacio_.altura;
    objeto.LeerReal("HEIGHT ", a.altura);
    a.inclinacion = 90.0f;
    a.inclinacionDada = objeto.LeerReal("TILT ", a.inclinacion) == 0;
    a.anchoDado = objeto.LeerReal("WIDTH ", a.ancho) == 0;
    objeto.LeerReal("AZIMUTH ", m.azimut);
    objeto.LeerReal(" X ", m.x);
    objeto.LeerReal(" Y ", m.y);

    m.claveArista = "V1";
    a.ubicacionDada = objeto.LeerCadena("LOCATION", m.localizacion) == 0;
    Global1::QuitarComillas(m.localizacion);
    a.arriba = Global1::CompararCadenas(m.localizacion, "TOP") == 0;
    a.abajo = Global1::CompararCadenas(m.localizacion, "BOTTOM") == 0;
    if (!a.ubicacionDada) {
        m.localizacion = "none";
        m.modo = 1;
        if (m.x == kAusente) m.x = 0.0f;
        if (m.y == kAusente) m.y = 0.0f;
        if (a.zPropia == kAusente) a.zPropia = 0.0f;
        if (m.azimut == kAusente) m.azimut = 0.0f;
    } else {
        m.modo = 0;
        // On top, at the bottom, or on the edge of the space polygon that
        // starts at vertex n (SPACE-V<n>): any other word would place the
        // element on a guess.
        const std::string& u = m.localizacion;
        if (!a.arriba && !a.abajo) {
            const int k = VerticeDeUbicacion(u, "SPACE-V");
            if (k < 1)
                Global1::Comprobar(false, "Valor no v\xE1lido en " + objeto.Contexto("LOCATION") + ": \"" + u +
                                              "\" (se espera TOP, BOTTOM o SPACE-V seguido del n\xFAmero de un "
                                              "v\xE9rtice del pol\xEDgono del espacio)");
            ComprobarVerticeUbicacion(objeto, u, k, espacio_.nombrePoligono, "del espacio " + espacio_.nombre);
            m.claveArista = "V" + std::to_string(k);
        }
    }
    m.cota = (a.zPropia != kAusente ? a.zPropia : 0.0f) + espacio_.z + planta_.z;

    if (objeto.LeerCadena("POLYGON =", a.nombrePoligono) == 0) {
        a.poligonoPropio = std::make_unique<LeerBDL>(lector, "POLYGON", a.nombrePoligono);
        objeto.ComprobarReferencia(*a.poligonoPropio, "POLYGON", a.nombrePoligono);
        m.modo = 2;
    }
    // Without WIDTH, LOCATION or POLYGON the rectangle has no end point.
    Global1::Comprobar(a.anchoDado || a.ubicacionDada || a.poligonoPropio != nullptr,
                       "El elemento " + nombre + " no est\xE1 bien definido geom\xE9tricamente");
}

void Edificio::ContornoAccesorio(LeerBDL& lector, LecturaAccesorio& a) {
    MarcoMuro& m = a.m;
    m.inclinacion = a.inclinacion * kGrados;
    VecinoFueraDelAnalisis(m);

    LeerBDL poligonoEspacio(lector, "POLYGON", espacio_.nombrePoligono);
    std::vector<std::array<float, 2>> verticesEspacio;
    const int nEspacio = VerticesEspacio(poligonoEspacio, m, verticesEspacio);

    if (a.arriba || a.abajo || m.modo == 2) {
        ContornoPoligono(poligonoEspacio, a);
        return;
    }
    Punto2 inicial{0.0f, 0.0f}, final{0.0f, 0.0f};
    MarcoRectangulo(verticesEspacio, nEspacio, a, inicial, final);
    ContornoRectangulo(a, inicial, final);
}

void Edificio::VecinoFueraDelAnalisis(MarcoMuro& m) const {
    // Only a space left out changes the neighbour: with none, no name is
    // compared (each wall would compare its neighbour with every space's).
    if (std::find(incluidas.begin(), incluidas.end(), 0) == incluidas.end()) return;
    for (size_t i = 0; i < nombresZonas.size(); ++i) {
        const bool coincide =
            Global1::CompararCadenas(nombresZonas[i], m.nombreAdyacente) == 0 ||
            (!nombresZonas.Largo(i).empty() && Global1::CompararCadenas(nombresZonas.Largo(i), m.nombreAdyacente) == 0);
        if (coincide && !incluidas[i]) {
            m.nombreAdyacente = espacio_.nombre;
            break;
        }
    }
}

int Edificio::VerticesEspacio(const LeerBDL& poligonoEspacio, const MarcoMuro& m,
                              std::vector<std::array<float, 2>>& vertices) const {
    const int nEspacio = poligonoEspacio.ContarVertices();
    poligonoEspacio.LeerVertices2D(vertices, nEspacio);
    if (m.modo == 0 && m.claveArista != "V1") {
        const int k = std::atoi(m.claveArista.c_str() + 1);
        Global1::Comprobar(k >= 1 && k <= nEspacio, "LOCATION mal definido en " + m.nombre + ": el pol\xEDgono " +
                                                        espacio_.nombrePoligono + " no tiene el v\xE9rtice " +
                                                        m.claveArista);
    }
    return nEspacio;
}

void Edificio::ContornoPoligono(const LeerBDL& poligonoEspacio, LecturaAccesorio& a) {
    MarcoMuro& m = a.m;
    a.rectangulo = false;
    a.local.clear();
    a.edificio.clear();
    const LeerBDL& fuente = a.poligonoPropio ? *a.poligonoPropio : poligonoEspacio;
    // Fewer than three vertices are refused below, with the others a
    // polygon cannot have.
    const int n = fuente.ContarVertices();
    std::vector<std::array<float, 2>> v2;
    fuente.LeerVertices2D(v2, n);
    const float t = m.inclinacion;
    // An element on top of the space without its own Z lies at its height.
    if (a.arriba && !a.zDada) m.cota += a.altura;
    for (const auto& p : v2) {
        if (a.abajo)
            a.local.emplace_back(p[0], p[1], m.cota + p[1] * std::sin(t));
        else
            a.local.emplace_back(p[0], p[1] * std::cos(t), m.cota + p[1] * std::sin(t));
    }
    const std::string defecto = PoliArea::Defecto(a.local);
    if (!defecto.empty())
        Global1::Comprobar(false, "El pol\xEDgono " + (a.poligonoPropio ? a.nombrePoligono : espacio_.nombrePoligono) +
                                      " del elemento " + a.nombre + " (" + fuente.OrigenConLinea() +
                                      ") no es v\xE1lido: " + defecto);
    m.origen = {v2[0][0], v2[0][1]};
    m.direccion = {1.0f, 0.0f};
    m.modulo = 1.0f;
    MuroAEdificio(m, a.local, a.edificio);
}

void Edificio::MarcoRectangulo(const std::vector<std::array<float, 2>>& verticesEspacio, int nEspacio,
                               LecturaAccesorio& a, Punto2& inicial, Punto2& final) const {
    MarcoMuro& m = a.m;
    inicial = {0.0f, 0.0f};
    final = {0.0f, 0.0f};
    float ancho = a.ancho;
    if (m.modo == 0) {
        const int k = std::atoi(m.claveArista.c_str() + 1);
        Global1::Comprobar(nEspacio >= 2, "Pol\xEDgono mal definido: " + espacio_.nombrePoligono);
        const auto& p = verticesEspacio[static_cast<size_t>(k - 1)];
        const auto& q = verticesEspacio[static_cast<size_t>(k % nEspacio)];
        inicial = {p[0], p[1]};
        final = {q[0], q[1]};
        if (m.azimut == kAusente) {
            const float dx = final.x - inicial.x, dy = final.y - inicial.y;
            float az;
            if (dy == 0.0f)
                az = dx >= 0.0f ? 180.0f : 0.0f;
            else {
                az = std::atan(dx / dy) / kGrados + 90.0f;
                if (dx != 0.0f && dy < 0.0f) az += 180.0f;
            }
            if (std::fabs(dx) < 0.001f && dy < 0.0f) az = -90.0f;
            m.azimut = az;
            if (!a.anchoDado) ancho = std::sqrt(dx * dx + dy * dy);
        }
    }
    if (m.x != kAusente) inicial.x = m.x;
    if (m.y != kAusente) inicial.y = m.y;
    if (ancho != kAusente) {
        const float r = (180.0f - m.azimut) * kGrados;
        final = {inicial.x + ancho * std::cos(r), inicial.y + ancho * std::sin(r)};
    }
    m.origen = inicial;
    m.direccion = {final.x - inicial.x, final.y - inicial.y};
    m.modulo = std::sqrt(m.direccion.x * m.direccion.x + m.direccion.y * m.direccion.y);
    Global1::Comprobar(m.modulo > 0.0f, "El elemento " + a.nombre + " no est\xE1 bien definido geom\xE9tricamente");
}

void Edificio::ContornoRectangulo(LecturaAccesorio& a, const Punto2& inicial, const Punto2& final) {
    const MarcoMuro& m = a.m;
    a.rectangulo = true;
    const float t = m.inclinacion, h = a.altura, z0 = m.cota;
    const float ox = -m.direccion.y * h * std::cos(t) / m.modulo, oy = m.direccion.x * h * std::cos(t) / m.modulo;
    a.local = {Point3(inicial.x, inicial.y, z0), Point3(final.x, final.y, z0),
               Point3(final.x + ox, final.y + oy, z0 + h * std::sin(t)),
               Point3(inicial.x + ox, inicial.y + oy, z0 + h * std::sin(t))};
    a.edificio.clear();
    EspacioAEdificio(a.edificio, a.local);
}

// ------------------------------------------------------------------ Trombe wall

void Edificio::LeerMuroTrombe(LeerBDL& lector, const std::string& nombre) {
    LeerBDL objeto(lector, "TROMBE-WALL", nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);
    LecturaAccesorio a;
    LeerColocacionAccesorio(lector, objeto, nombre, a);
    MarcoMuro& m = a.m;
    if (objeto.LeerCadena("NEXT-TO", m.nombreAdyacente) == 0)
        Global1::QuitarComillas(m.nombreAdyacente);
    else
        m.nombreAdyacente = espacio_.nombre;

    // Floor class first, then ceiling class.
    const size_t actual = static_cast<size_t>(espacio_.indice);
    float& t = a.inclinacion;
    if (a.abajo || (t > 150.0f && t < 210.0f)) {
        if (!a.inclinacionDada) t = 180.0f;
        ZonaVecina(objeto, nombre, m.nombreAdyacente);
        nombresSuelos[actual].push_back(nombre);
    } else if (a.arriba || t < 60.0f || t > 300.0f) {
        if (!a.inclinacionDada) t = 0.0f;
        ZonaVecina(objeto, nombre, m.nombreAdyacente);
        nombreTecho[actual] = nombre;
    }
    ContornoAccesorio(lector, a);

    for (const std::vector<Point3>* v : {&a.local, &a.edificio})
        ComprobarContornoElemento(objeto, "El elemento " + nombre, kClavesContornoMuro, *v);
    std::unique_ptr<PoliArea> c1, c2, c1e, c2e;
    CrearCaras(m.localizacion, a.local, c1e, c2e);
    CrearCaras(m.localizacion, a.edificio, c1, c2);
    const float areaPerimetro[2] = {static_cast<float>(c1->Area()), static_cast<float>(c1->Perimetro())};
    PoliArea* cara1 = Guardar(std::move(c1));
    PoliArea* cara2 = Guardar(std::move(c2));
    PoliArea* cara1Espacio = Guardar(std::move(c1e));
    PoliArea* cara2Espacio = Guardar(std::move(c2e));
    // The outer face sits in the building's surface list, which the ray
    // tracing walks: it carries properties like every other traced face. They
    // are a plain wall's defaults: the object's keywords belong to the Trombe
    // element (its ABSORPTANCE would read as the face's ABS).
    PropRad* propiedades = NuevaPropRad(1, RutaDispersion(objeto, "BULB-TRA", nombre),
                                        RutaDispersion(objeto, "BULB-REF", nombre), 0.0f, 0.6f);
    cara1->propRad = propiedades;
    cara2->propRad = propiedades;
    propiedades->propietario = cara1;

    const int32_t numero = numeroSuperficiesTotal;
    const size_t ns = static_cast<size_t>(numero);
    Global1::Comprobar(ns < recintoTotal->superficies.size(), "Demasiadas superficies en el edificio");
    recintoTotal->superficies[ns] = cara1;
    recintoTotal->numero = numero + 1;
    const int32_t codigos[2] = {numero, -(espacio_.indice + 1)};
    ++numeroSuperficiesTotal;

    Global1::Comprobar(gGlobal2 != nullptr, "El edificio necesita los par\xE1metros del c\xE1lculo");
    Elemento* e = new MuroTrombe(gGlobal2->SiguienteMuroTrombe(), nombre, 2, areaPerimetro, codigos);
    AnadirElemento(e);
    e->CopiarPoligonosCara1(*cara1, *cara2);
    e->CopiarPoligonosCara2(*cara1Espacio, *cara2Espacio);
    ++numeroSuperficie_;
    ++elementosEspacio_;
}

// ------------------------------------------------------------------ cooling panel

void Edificio::LeerPanelRadiante(LeerBDL& lector, const std::string& nombre) {
    LeerBDL objeto(lector, "COOL-PANEL", nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);
    LecturaAccesorio a;
    LeerColocacionAccesorio(lector, objeto, nombre, a);
    MarcoMuro& m = a.m;
    if (objeto.LeerCadena("NEXT-TO", m.nombreAdyacente) == 0) {
        std::string sinComillas;
        for (char ch : m.nombreAdyacente)
            if (ch != '"') sinComillas += ch;
        m.nombreAdyacente = sinComillas;
    } else {
        m.nombreAdyacente = espacio_.nombre;
    }

    // Ceiling class first, then floor class; the panel's tilt tests are exact.
    // A panel in either class is the roof of one space and a floor of the other.
    const size_t actual = static_cast<size_t>(espacio_.indice);
    float& t = a.inclinacion;
    if (a.arriba || t == 0.0f) {
        if (!a.inclinacionDada) t = 0.0f;
        nombreTecho[actual] = nombre;
        const int32_t vecino = ZonaVecina(objeto, nombre, m.nombreAdyacente);
        nombresSuelos[static_cast<size_t>(vecino)].push_back(nombre);
    } else if (a.abajo || t == 180.0f) {
        if (!a.inclinacionDada) t = 180.0f;
        nombresSuelos[actual].push_back(nombre);
        const int32_t vecino = ZonaVecina(objeto, nombre, m.nombreAdyacente);
        nombreTecho[static_cast<size_t>(vecino)] = nombre;
    }
    ContornoAccesorio(lector, a);

    for (const std::vector<Point3>* v : {&a.local, &a.edificio})
        ComprobarContornoElemento(objeto, "El elemento " + nombre, kClavesContornoMuro, *v);
    std::unique_ptr<PoliArea> c1, c2, c1e, c2e;
    CrearCaras(m.localizacion, a.local, c1e, c2e);
    CrearCaras(m.localizacion, a.edificio, c1, c2);
    // The water side is the third; it has no face of its own (value 0).
    float valores[3] = {0.0f, 0.0f, 0.0f};
    if (a.rectangulo) {
        valores[0] = m.modulo * a.altura;
        valores[1] = 2.0f * (m.modulo + a.altura);
    } else {
        valores[0] = static_cast<float>(c1->Area());
        valores[1] = static_cast<float>(c1->Perimetro());
    }
    PoliArea* cara1 = Guardar(std::move(c1));
    PoliArea* cara2 = Guardar(std::move(c2));
    PoliArea* cara1Espacio = Guardar(std::move(c1e));
    PoliArea* cara2Espacio = Guardar(std::move(c2e));
    ++elementosEspacio_;

    const int32_t vecino = ZonaVecina(objeto, nombre, m.nombreAdyacente);
    const int32_t codigos[3] = {-(vecino + 1), -(espacio_.indice + 1), 0};
    Elemento* e = new CoolPanel(nombre, 3, valores, codigos, nombresElementos);
    AnadirElemento(e);
    e->CopiarPoligonosCara1(*cara1, *cara2);
    e->CopiarPoligonosCara2(*cara1Espacio, *cara2Espacio);
}
