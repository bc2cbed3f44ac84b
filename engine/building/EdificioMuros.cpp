// Readers of the wall-type elements (exterior walls, roofs, interior walls,
// ground-contact walls) and of the windows that follow a wall in the deck,
// with the windows' own obstruction polygons (reveals, overhang, fins).
#include <algorithm>
#include <cmath>

#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "Escritura.h"
#include "Global1.h"
#include "Global2.h"
#include "LecturaAccesorio.h"
#include "LeerBDL.h"
#include "Muro1D.h"
#include "PoliArea.h"
#include "PropRad.h"
#include "Recinto.h"
#include "Texto.h"
#include "Underground.h"
#include "Ventana.h"

namespace {

constexpr float kGrados = 0.017453292f;
// "ROOF " with its blank, so that a ROOFPOND object is not taken for a roof.
const char* const kTipos[4] = {"EXTERIOR-WALL", "ROOF ", "INTERIOR-WALL", "UNDERGROUND-WALL"};

Global2& Parametros() {
    Global1::Comprobar(gGlobal2 != nullptr, "El edificio necesita los par\xE1metros del c\xE1lculo");
    return *gGlobal2;
}

bool EsSI(const std::string& s) { return Global1::CompararCadenas(s, "YES") == 0; }

// How far a window may stand out of its wall, m.
constexpr float kToleranciaVentana = 0.01f;

// The least opaque part a wall's windows may leave it, as a share of its
// area: a millionth, about eight units of the last place of a float.
constexpr float kAreaOpacaRelativaMinima = 1e-6f;

// Distance (m) by which a point, seen along the normal of a face, lies
// outside its outline: 0 inside or on its edges, otherwise the distance to
// the nearest edge in the face's plane. (A window follows its wall's frame;
// only a wall at the bottom of a tilted space takes it off the plane.)
float DistanciaFueraDeLaCara(const PoliArea& cara, const Point3& p) {
    auto plano = [&](const Point3& q, double& s, double& t) {
        const Vector3 d = Diferencia(q, *cara.origen);
        s = ProductoEscalar(d, *cara.ejeX);
        t = ProductoEscalar(d, *cara.ejeY);
    };
    const PLinea& contorno = *cara.contornos[0];
    const size_t n = static_cast<size_t>(contorno.numero);
    double ps = 0.0, pt = 0.0;
    plano(p, ps, pt);
    bool dentro = false;
    double minima = 1e300;
    for (size_t i = 0; i < n; ++i) {
        double as = 0.0, at = 0.0, bs = 0.0, bt = 0.0;
        plano(*contorno.vertices[i], as, at);
        plano(*contorno.vertices[(i + 1) % n], bs, bt);
        if ((at > pt) != (bt > pt) && ps < as + (pt - at) * (bs - as) / (bt - at)) dentro = !dentro;
        const double es = bs - as, et = bt - at, l2 = es * es + et * et;
        double f = l2 > 0.0 ? ((ps - as) * es + (pt - at) * et) / l2 : 0.0;
        f = std::min(1.0, std::max(0.0, f));
        const double ds = ps - (as + f * es), dt = pt - (at + f * et);
        minima = std::min(minima, std::sqrt(ds * ds + dt * dt));
    }
    return dentro ? 0.0f : static_cast<float>(minima);
}

}  // namespace

// ------------------------------------------------------------------ shared pieces

std::string Edificio::RutaDispersion(const LeerBDL& objeto, const std::string& clave, const std::string& nombre) const {
    std::string fichero;
    const bool nombrado = objeto.LeerCadena(clave, fichero) == 0;
    if (!nombrado) fichero = "default.bulb";
    QuitarComillasExteriores(fichero);
    if (!Directorios::NombreDeLaBiblioteca(fichero))
        Global1::Comprobar(false, "El fichero " + fichero + " de " + clave + " en " + nombre +
                                      " debe ser un nombre de fichero de la biblioteca, sin carpetas");
    std::string ruta = Directorios::Instancia()->RutaLib(fichero);
    // A file the deck names is one of the run's inputs, which it writes and
    // removes nothing over. The run driver notes those that exist once the
    // deck is read, before it writes anything; one noted here has come
    // since, and is refused if the run wrote it (the default one is the
    // library's, noted as such when the run starts).
    if (nombrado)
        escritura::AnotarEntrada(ruta, [&] {
            return escritura::Nombrado{escritura::kDispersion, ruta, " de " + objeto.ContextoConLinea(clave)};
        });
    return ruta;
}

Point3 Edificio::PuntoMuro(const MarcoMuro& m, float x, float y) {
    const float t = m.inclinacion;
    if (m.modo == 2)
        return Point3(m.origen.x + x, (m.origen.y + y) * std::cos(t), m.cota + (m.origen.y + y) * std::sin(t));
    const float ux = m.direccion.x / m.modulo, uy = m.direccion.y / m.modulo;
    const float nx = -uy, ny = ux;
    return Point3(m.origen.x + x * ux + y * std::cos(t) * nx, m.origen.y + x * uy + y * std::cos(t) * ny,
                  m.cota + y * std::sin(t));
}

void Edificio::MuroAEdificio(const MarcoMuro& m, std::vector<Point3>& local, std::vector<Point3>& edificio) const {
    if (m.modo == 2)
        TransformarDesdePoligono(espacio_.nombrePoligono, m.claveArista, m.azimut + 180.0f, m.x, m.y, local, local);
    EspacioAEdificio(edificio, local);
}

// ------------------------------------------------------------------ walls

void Edificio::ComprobarContornoElemento(const LeerBDL& objeto, const std::string& quien, const std::string& claves,
                                         const std::vector<Point3>& vertices) {
    const std::string defecto = PoliArea::Defecto(vertices);
    if (!defecto.empty())
        Global1::Comprobar(false, quien + " (" + objeto.OrigenConLinea() + ") no tiene un contorno v\xE1lido: " +
                                      defecto + "; revise " + claves);
}

int32_t Edificio::ZonaVecina(const LeerBDL& objeto, const std::string& nombre, const std::string& vecino) const {
    const int32_t zona = BuscarZona(vecino);
    if (zona < 0)
        Global1::Comprobar(false, "El cerramiento " + nombre + " est\xE1 mal definido. No se encuentra la zona " +
                                      vecino + " en " + objeto.ContextoConLinea("NEXT-TO"));
    return zona;
}

void Edificio::LeerMuro(LeerBDL& lector, int32_t tipo, const std::string& nombre) {
    Global2& g = Parametros();
    LeerBDL objeto(lector, kTipos[tipo], nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);

    LecturaAccesorio a;
    LeerColocacionAccesorio(lector, objeto, nombre, a);
    MarcoMuro& m = a.m;
    m.tipo = tipo;
    float& inclinacion = a.inclinacion;
    const bool inclinacionDada = a.inclinacionDada;
    const float zPropia = a.zPropia;
    const bool zConocida = zPropia != kAusente;

    // Neighbour.
    const std::string& espacioActual = espacio_.nombre;
    if (objeto.LeerCadena("NEXT-TO", m.nombreAdyacente) == 0) {
        Global1::QuitarComillas(m.nombreAdyacente);
        // An interior wall parts its space from another: one written next to
        // its own space is a slip (without NEXT-TO it has both faces in its
        // space, as an adiabatic element does).
        const size_t k = static_cast<size_t>(espacio_.indice);
        const bool propio = Global1::CompararCadenas(m.nombreAdyacente, espacioActual) == 0 ||
                            (k < nombresZonas.size() && !nombresZonas.Largo(k).empty() &&
                             Global1::CompararCadenas(m.nombreAdyacente, nombresZonas.Largo(k)) == 0);
        if (tipo == 2 && propio)
            Global1::Comprobar(false, "Cerramiento interior mal definido en " + objeto.ContextoConLinea("NEXT-TO") +
                                          ": \"" + m.nombreAdyacente + "\" es el espacio " + espacioActual +
                                          " del propio muro; NEXT-TO debe nombrar el espacio del otro lado");
    } else {
        m.nombreAdyacente = espacioActual;
    }

    // Class: ceiling, floor or wall.
    bool carasCambiadas = false;
    if (inclinacion > 150.0f && inclinacion < 210.0f && zConocida && zPropia > 0.0f) {
        inclinacion = 0.0f;
        carasCambiadas = true;
    }
    const size_t actual = static_cast<size_t>(espacio_.indice);
    uint8_t esSuelo = 0;
    const bool arriba = a.arriba, abajo = a.abajo;
    const bool techo = arriba || inclinacion < 60.0f || inclinacion > 300.0f;
    if (techo) {
        if (!inclinacionDada) inclinacion = 0.0f;
        const int32_t vecino = ZonaVecina(objeto, nombre, m.nombreAdyacente);
        nombreTecho[actual] = nombre;
        if (tipo == 2) nombresSuelos[static_cast<size_t>(vecino)].push_back(nombre);
    } else if (abajo || (inclinacion > 150.0f && inclinacion < 210.0f)) {
        if (!inclinacionDada) inclinacion = 180.0f;
        ZonaVecina(objeto, nombre, m.nombreAdyacente);
        nombresSuelos[actual].push_back(nombre);
        esSuelo = 1;
    }
    m.inclinacion = inclinacion * kGrados;

    // A neighbour left out of the analysis: the wall faces its own space.
    VecinoFueraDelAnalisis(m);

    // Inside surface's radiative properties.
    m.rutaTransmision = RutaDispersion(objeto, "BULB-TRA", nombre);
    m.rutaReflexion = RutaDispersion(objeto, "BULB-REF", nombre);
    float transmitancia = 0.0f, reflectancia = 0.0f, v = 0.0f;
    if (iluminacionNatural) {
        reflectancia = 0.6f;
        objeto.LeerReal(" INSIDE-VIS-REFL", reflectancia);
    } else if (objeto.LeerReal(" INSIDE-SOL-ABS", v) == 0) {
        reflectancia = 1.0f - v;
    } else {
        reflectancia = 0.6f;
        objeto.LeerReal(" REF", reflectancia);
        objeto.LeerReal(" TRA", transmitancia);
        if (objeto.LeerReal(" ABS", v) == 0) reflectancia = 1.0f - v - transmitancia;
    }
    int32_t puntos = 1;
    objeto.LeerEntero("RADIANT-POINTS", puntos);
    PropRad* propiedades = NuevaPropRad(puntos, m.rutaTransmision, m.rutaReflexion, transmitancia, reflectancia);

    // The space polygon (the edge placement and the polygon outline read it).
    LeerBDL poligonoEspacio(lector, "POLYGON", espacio_.nombrePoligono);
    std::vector<std::array<float, 2>> verticesPoligonoEspacio;
    const int nEspacio = VerticesEspacio(poligonoEspacio, m, verticesPoligonoEspacio);

    // Outline.
    std::vector<Point3>& local = a.local;
    std::vector<Point3>& edificio = a.edificio;
    float areaVentanas = 0.0f;
    std::vector<std::pair<std::string, std::vector<Point3>>> ventanas;
    std::vector<std::array<float, 4>> rectangulos;
    const bool caminoPoligono = arriba || abajo || m.modo == 2;
    auto leerVentanas = [&]() {
        if (tipo == 3) return;
        size_t inicio = 0, fin = 0;
        lector.LimitesObjetoEntreTipos(kTipos[tipo], kTipos[tipo == 0 ? 1 : 0], kTipos[tipo == 2 ? 1 : 2], nombre,
                                       inicio, fin);
        // The next wall of any of the three window-carrying types ends the
        // list, and so does the next space: its windows are its own walls'.
        if (espacio_.fin > espacio_.inicio && espacio_.fin < fin) fin = espacio_.fin;
        const int n = lector.ContarObjetosAntes(inicio, fin, "WINDOW ");
        std::vector<std::string> nombres;
        lector.PonerCursor(inicio);
        for (int i = 0; i < n; ++i) {
            std::string e;
            lector.SiguienteObjeto(e, "WINDOW ");
            nombres.push_back(e);
        }
        for (const std::string& e : nombres) {
            float area = 0.0f;
            std::vector<Point3> esquinas;
            std::array<float, 4> rectangulo{};
            LeerVentana(lector, m, e, area, esquinas, rectangulo);
            areaVentanas += area;
            ventanas.emplace_back(e, std::move(esquinas));
            rectangulos.push_back(rectangulo);
        }
    };

    if (caminoPoligono) {
        ContornoPoligono(poligonoEspacio, a);
        leerVentanas();
    } else {
        Punto2 inicial{0.0f, 0.0f}, final{0.0f, 0.0f};
        MarcoRectangulo(verticesPoligonoEspacio, nEspacio, a, inicial, final);
        leerVentanas();
        ContornoRectangulo(a, inicial, final);
        carasCambiadas = false;
    }

    // Faces and registration.
    for (const std::vector<Point3>* v : {&local, &edificio})
        ComprobarContornoElemento(objeto, "El elemento " + nombre, kClavesContornoMuro, *v);
    std::unique_ptr<PoliArea> c1, c2, c1e, c2e;
    CrearCaras(m.localizacion, local, c1e, c2e);
    // A window that leaves its wall would count glazing that is not there
    // and take its area from a wall that does not have it.
    for (const auto& [ventana, esquinas] : ventanas)
        for (const Point3& p : esquinas) {
            const float fuera = DistanciaFueraDeLaCara(*c1e, p);
            if (fuera > kToleranciaVentana) {
                const LeerBDL objetoVentana(lector, "WINDOW", ventana);
                Global1::Comprobar(false, "La ventana " + ventana + " (" + objetoVentana.OrigenConLinea() +
                                              ") no cabe en su muro " + nombre + ": una esquina queda a " +
                                              texto::Formatear("%.3f", fuera) +
                                              " m fuera del muro, y una esquina puede quedar como mucho a 1 cm "
                                              "fuera de \xE9l; revise X, Y, WIDTH y HEIGHT");
            }
        }
    CrearCaras(m.localizacion, edificio, c1, c2);
    if (carasCambiadas) {
        std::swap(c1, c2);
        std::swap(c1e, c2e);
    }
    const float areaMuro = static_cast<float>(c1->Area());
    const float areaPerimetro[2] = {areaMuro - areaVentanas, static_cast<float>(c1->Perimetro())};
    // The wall's element is its opaque part, what its windows leave of it:
    // windows that cover it whole leave no element to build. What is left
    // within the rounding of the areas (a few units of their seventh digit)
    // is none either, so that one wall is not built or refused by the turn
    // of its building.
    if (!ventanas.empty() && !(areaPerimetro[0] > kAreaOpacaRelativaMinima * areaMuro)) {
        // The opaque part is the wall less the sum of its windows: two that
        // overlap count their shared part twice, and may be refused with
        // part of the wall still opaque. Those are named.
        std::string solape;
        for (size_t i = 0; i < rectangulos.size() && solape.empty(); ++i)
            for (size_t j = i + 1; j < rectangulos.size() && solape.empty(); ++j) {
                const auto& r = rectangulos[i];
                const auto& q = rectangulos[j];
                const double ancho = std::min(r[0] + r[2], q[0] + q[2]) - std::max(r[0], q[0]);
                const double alto = std::min(r[1] + r[3], q[1] + q[3]) - std::max(r[1], q[1]);
                if (ancho > 0.0 && alto > 0.0 && ancho * alto > kAreaOpacaRelativaMinima * areaMuro)
                    solape = ventanas[i].first + " y " + ventanas[j].first + " comparten " +
                             texto::Formatear("%.3f", ancho * alto) + " m\xB2";
            }
        const std::string como =
            solape.empty() ? "lo cubren entero: mide "
                           : "se solapan (" + solape + ", que cuentan dos veces): el muro mide ";
        Global1::Comprobar(false, "Las ventanas del cerramiento " + nombre + " (" + objeto.OrigenConLinea() + ") " +
                                      como + texto::Formatear("%.3f", areaMuro) + " m\xB2 y sus ventanas suman " +
                                      texto::Formatear("%.3f", areaVentanas) +
                                      " m\xB2, y el \xE1rea de su parte opaca debe ser mayor que cero; " +
                                      (solape.empty() ? "reduzca" : "separe las ventanas o reduzca") +
                                      " WIDTH o HEIGHT de alguna de ellas");
    }
    PoliArea* cara1 = Guardar(std::move(c1));
    PoliArea* cara2 = Guardar(std::move(c2));
    PoliArea* cara1Espacio = Guardar(std::move(c1e));
    PoliArea* cara2Espacio = Guardar(std::move(c2e));
    cara1->propRad = propiedades;
    cara2->propRad = propiedades;
    propiedades->propietario = cara2;

    const int32_t numero = numeroSuperficiesTotal;
    const size_t ns = static_cast<size_t>(numero);
    if (tipo == 0 || tipo == 1) {
        AnadirExterior(cara1);
        idsMurosExteriores.push_back(numero);
    }
    Global1::Comprobar(ns < recintoTotal->superficies.size(), "Demasiadas superficies en el edificio");
    recintoTotal->superficies[ns] = cara1;
    recintoTotal->numero = numero + 1;
    AnadirAZona(espacio_.indice, cara2);
    if (tipo != 3) recintosElemento[ns] = NuevoRecinto(0);
    nombresSuperficies[ns] = nombre;
    std::string virtualTexto;
    if (objeto.LeerCadena("VIRTUAL-SURFACE", virtualTexto) == 0 && EsSI(virtualTexto)) {
        esVirtual[ns] = 1;
        ++numeroSuperficiesVirtuales;
    }
    const int32_t codigoActual = -(espacio_.indice + 1);
    int32_t codigos[3] = {numero, codigoActual, 0};
    ++numeroSuperficiesTotal;

    // The element.
    Elemento* e = nullptr;
    if (tipo == 3) {
        e = new Underground(nombre, 2, areaPerimetro, codigos, espacio_.altura, planta_.z, esSuelo);
    } else {
        if (tipo == 2) {
            const int32_t vecino = BuscarZona(m.nombreAdyacente);
            if (vecino < 0)
                Global1::Comprobar(false, nombre + ": Cerramiento interior mal definido. No se encuentra el espacio " +
                                              m.nombreAdyacente + " en " + objeto.ContextoConLinea("NEXT-TO"));
            codigos[0] = -(vecino + 1);
        }
        auto* muro = new Muro1D(g.SiguienteMuro(), nombre, 2, areaPerimetro, codigos, nombresElementos, esSuelo);
        // A roof with the outdoors above: between two spaces the element
        // carries one set of films for both faces, ceiling and floor, and
        // keeps those of the defaults.
        if (techo && tipo != 2) muro->PeliculasInterioresTecho();
        e = muro;
    }
    AnadirElemento(e);
    e->CopiarPoligonosCara1(*cara1, *cara2);
    e->CopiarPoligonosCara2(*cara1Espacio, *cara2Espacio);
    ++numeroSuperficie_;
    ++elementosEspacio_;
}

// ------------------------------------------------------------------ windows

void Edificio::LeerVentana(LeerBDL& lector, const MarcoMuro& m, const std::string& nombre, float& areaVentana,
                           std::vector<Point3>& esquinas, std::array<float, 4>& rectangulo) {
    Global2& g = Parametros();
    LeerBDL objeto(lector, "WINDOW", nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);

    float x = 0.0f, y = 0.0f, alto = 0.0f, ancho = 0.0f;
    objeto.LeerReal(" X ", x);
    objeto.LeerReal(" Y ", y);
    // Each window gives its own size.
    Global1::Comprobar(objeto.LeerReal(" HEIGHT ", alto) == 0 && objeto.LeerReal(" WIDTH ", ancho) == 0,
                       "La ventana " + nombre + " necesita HEIGHT y WIDTH");

    const std::string transmision = RutaDispersion(objeto, "BULB-TRA", nombre);
    const std::string reflexion = RutaDispersion(objeto, "BULB-REF", nombre);
    float transmitancia = 1.0f, reflectancia = 0.0f, absortancia = 0.0f;
    objeto.LeerReal(" REF", reflectancia);
    const bool absDada = objeto.LeerReal(" ABS", absortancia) == 0;
    if (iluminacionNatural) {
        // Visible transmittance when given, else what the absorptance leaves.
        if (objeto.LeerReal(" VIS-TRANS", transmitancia) != 0)
            transmitancia = absDada ? 1.0f - absortancia - reflectancia : 1.0f;
    } else {
        objeto.LeerReal(" TRA", transmitancia);
        if (absDada) transmitancia = 1.0f - absortancia - reflectancia;
    }
    int32_t puntos = 1;
    objeto.LeerEntero("RADIANT-POINTS", puntos);
    PropRad* propiedades = NuevaPropRad(puntos, transmision, reflexion, transmitancia, reflectancia);

    const int32_t numero = numeroSuperficiesTotal;
    const size_t ns = static_cast<size_t>(numero);
    std::string virtualTexto;
    if (objeto.LeerCadena("VIRTUAL-SURFACE", virtualTexto) == 0 && EsSI(virtualTexto)) {
        esVirtual[ns] = 1;
        ++numeroSuperficiesVirtuales;
    }

    // Corners on the wall, then the wall's chain of frames.
    std::vector<Point3> local = {PuntoMuro(m, x, y), PuntoMuro(m, x + ancho, y), PuntoMuro(m, x + ancho, y + alto),
                                 PuntoMuro(m, x, y + alto)};
    std::vector<Point3> edificio;
    MuroAEdificio(m, local, edificio);
    esquinas = local;
    rectangulo = {x, y, ancho, alto};
    for (const std::vector<Point3>* v : {&local, &edificio})
        ComprobarContornoElemento(objeto, "La ventana " + nombre, "su WIDTH y su HEIGHT", *v);
    std::unique_ptr<PoliArea> c1, c2, c1e, c2e;
    CrearCaras(m.localizacion, local, c1e, c2e);
    CrearCaras(m.localizacion, edificio, c1, c2);
    areaVentana = static_cast<float>(c2->Area());
    const float areaPerimetro[2] = {static_cast<float>(c1->Area()), static_cast<float>(c1->Perimetro())};
    PoliArea* cara1 = Guardar(std::move(c1));
    PoliArea* cara2 = Guardar(std::move(c2));
    PoliArea* cara1Espacio = Guardar(std::move(c1e));
    PoliArea* cara2Espacio = Guardar(std::move(c2e));
    Global1::Comprobar(ns < recintoTotal->superficies.size(), "Demasiadas superficies en el edificio");
    recintoTotal->superficies[ns] = cara1;
    recintoTotal->numero = numero + 1;

    int32_t codigos[2] = {numero, -(espacio_.indice + 1)};
    if (m.tipo == 2) {
        const int32_t vecino = BuscarZona(m.nombreAdyacente);
        Global1::Comprobar(vecino >= 0, "El cerramiento " + nombre + " est\xE1 mal definido. No se encuentra la zona " +
                                            m.nombreAdyacente);
        codigos[0] = -(vecino + 1);
    }
    Elemento* e = new Ventana(g.SiguienteVentana(), nombre, 2, areaPerimetro, codigos, m.inclinacion);
    AnadirElemento(e);
    e->CopiarPoligonosCara1(*cara1, *cara2);
    e->CopiarPoligonosCara2(*cara1Espacio, *cara2Espacio);

    // Geometry block for the exterior excitation.
    static const char* const kClaves[kValoresGeometriaVentana] = {
        nullptr,        nullptr,        "OVERHANG-A ",  "OVERHANG-B ",  "OVERHANG-D ",  "OVERHANG-ANGLE ",
        "OVERHANG-W ",  "LEFT-FIN-A ",  "LEFT-FIN-B ",  "LEFT-FIN-D ",  "LEFT-FIN-H ",  "RIGHT-FIN-A ",
        "RIGHT-FIN-B ", "RIGHT-FIN-D ", "RIGHT-FIN-H ", "SETBACK "};
    GeometriaVentana gv{};
    gv[0] = ancho;
    gv[1] = alto;
    for (int k = 2; k < kValoresGeometriaVentana; ++k) objeto.LeerReal(kClaves[k], gv[static_cast<size_t>(k)]);
    idsVentanas.push_back(numero);
    geometriaVentanas.push_back(gv);

    // A copy of the window's rectangle for the exterior and the zone lists.
    std::unique_ptr<PoliArea> s1, s2;
    PoligonoObstaculoVentana(m, x, y, alto, ancho, 0.0f, 0.0f, 0.0f, s1, s2);
    PoliArea* copia1 = Guardar(std::move(s1));
    PoliArea* copia2 = Guardar(std::move(s2));
    cara1->propRad = propiedades;
    cara2->propRad = propiedades;
    copia1->propRad = propiedades;
    copia2->propRad = propiedades;
    propiedades->propietario = copia2;
    AnadirExterior(copia1);
    AnadirAZona(espacio_.indice, copia2);
    nombresSuperficies[ns] = nombre;

    // Obstruction polygons: reveals, overhang, fins.
    const float sb = gv[15];
    const float oa = gv[2], ob = gv[3], od = gv[4], oang = gv[5], ow = gv[6];
    const float la = gv[7], lb = gv[8], ld = gv[9], lh = gv[10];
    const float ra = gv[11], rb = gv[12], rd = gv[13], rh = gv[14];
    const bool retranqueo = sb > 0.0f, voladizo = od * ow > 0.0f, aletaIzq = ld * lh > 0.0f, aletaDer = rd * rh > 0.0f;
    const int32_t capacidad = (retranqueo ? 4 : 0) + (voladizo ? 1 : 0) + (aletaIzq ? 1 : 0) + (aletaDer ? 1 : 0);
    Recinto* obstaculos = NuevoRecinto(capacidad);
    obstaculos->numero = 0;
    recintosElemento[ns] = obstaculos;
    PropRad* propObstaculos = NuevaPropRad(1, transmision, reflexion, 0.0f, 0.7f);
    auto anadir = [&](float px, float py, float prof, float anch, float a, float r, float s) {
        std::unique_ptr<PoliArea> o1, o2;
        PoligonoObstaculoVentana(m, px, py, prof, anch, a, r, s, o1, o2);
        PoliArea* cara = Guardar(std::move(o1));
        Guardar(std::move(o2));
        cara->propRad = propObstaculos;
        propObstaculos->propietario = cara;
        obstaculos->superficies[static_cast<size_t>(obstaculos->numero)] = cara;
        ++obstaculos->numero;
    };
    if (retranqueo) {
        anadir(x, y + alto, sb, ancho, 90.0f, 0.0f, 0.0f);   // head
        anadir(x, y, alto, sb, 0.0f, -90.0f, -sb);          // left
        anadir(x, y, sb, ancho, -90.0f, 0.0f, -sb);         // sill
        anadir(x + ancho, y, alto, sb, 0.0f, 90.0f, 0.0f);  // right
    }
    if (voladizo) anadir(x - oa, y + alto + ob, od, ow, oang, 0.0f, -sb);
    if (aletaIzq) anadir(x - la, y + alto - lb - lh, lh, ld, 0.0f, -90.0f, -sb - ld);
    if (aletaDer) anadir(x + ancho + ra, y + alto - rb - rh, rh, rd, 0.0f, 90.0f, -sb);

    ++numeroSuperficiesTotal;
    ++numeroSuperficie_;
    ++elementosEspacio_;
}

void Edificio::PoligonoObstaculoVentana(const MarcoMuro& m, float x, float y, float profundidad, float ancho,
                                        float angulo, float giro, float desplazamiento,
                                        std::unique_ptr<PoliArea>& cara1, std::unique_ptr<PoliArea>& cara2) {
    const Point3 p0 = PuntoMuro(m, x, y), p1 = PuntoMuro(m, x + ancho, y);
    // Across the wall (n) and the direction of the depth in its vertical plane.
    float nx, ny;
    if (m.modo == 2) {
        nx = 0.0f;
        ny = 1.0f;
    } else {
        nx = -m.direccion.y / m.modulo;
        ny = m.direccion.x / m.modulo;
    }
    const float b = m.inclinacion + angulo * kGrados;
    const float ex = std::cos(b) * nx, ey = std::cos(b) * ny, ez = std::sin(b);
    std::vector<Point3> p = {p0, p1, Point3(p1.x + profundidad * ex, p1.y + profundidad * ey, p1.z + profundidad * ez),
                             Point3(p0.x + profundidad * ex, p0.y + profundidad * ey, p0.z + profundidad * ez)};
    // Horizontal unit vector along the base, before the turn.
    float vx = p1.x - p0.x, vy = p1.y - p0.y;
    const float lv = std::sqrt(vx * vx + vy * vy);
    if (lv > 0.0f) {
        vx /= lv;
        vy /= lv;
    }
    // Turn about p0 (clockwise seen from above for a positive angle).
    const float r = giro * kGrados, c = std::cos(r), s = std::sin(r);
    for (Point3& q : p) {
        const float dx = q.x - p0.x, dy = q.y - p0.y;
        q.x = p0.x + c * dx + s * dy;
        q.y = p0.y - s * dx + c * dy;
    }
    for (Point3& q : p) {
        q.x += desplazamiento * -vy;
        q.y += desplazamiento * vx;
    }
    std::vector<Point3> edificio;
    MuroAEdificio(m, p, edificio);
    CrearCaras(m.localizacion, edificio, cara1, cara2);
}
