// Shades and virtual surfaces: surfaces that belong to no zone balance.
// Shades (BUILDING-SHADE, FIXED-SHADE, BLOCK-SHADE) only cast shadows and
// reflect; each is two faces of opposite orientation that share one
// properties object and take two consecutive surface numbers. A virtual
// surface is a plane that the interior ray tracing of one zone passes
// through: one face, one surface number, no entry in the all-surfaces list.
//
// A building shade turns and moves with the building (AZIMUTH, X-REF and
// Y-REF of the build parameters); fixed and block shades keep the
// coordinates the deck gives.
#include <cmath>

#include "Edificio.h"
#include "Global1.h"
#include "LeerBDL.h"
#include "PoliArea.h"
#include "PropRad.h"
#include "Recinto.h"

namespace {

// Radians per degree: 90 degrees give 1.5708.
constexpr float kGrados = 0.017453292f;

// The object's vertex lists V1, V2 ... as x, y, z triples; a shade needs at
// least three to have an outline.
std::vector<Point3> VerticesObjeto(const LeerBDL& objeto, const std::string& tipo, const std::string& nombre) {
    const int n = objeto.ContarVertices();
    Global1::Comprobar(n >= 3, "El objeto " + nombre + " (" + tipo +
                                   ") no tiene contorno: necesita HEIGHT y WIDTH positivos o al menos tres "
                                   "v\xE9rtices V1, V2, V3");
    std::vector<std::array<float, 3>> v;
    objeto.LeerVertices(v, n);
    std::vector<Point3> p;
    for (const auto& q : v) p.emplace_back(q[0], q[1], q[2]);
    // An empty text means that the outline is accepted; otherwise the text goes into the message
    // as the reason.
    const std::string defecto = PoliArea::Defecto(p);
    if (!defecto.empty())
        Global1::Comprobar(false, "El contorno del objeto " + nombre + " (" + objeto.OrigenConLinea() +
                                      ") no es v\xE1lido: " + defecto);
    return p;
}

// Names of the objects of a type, in deck order.
std::vector<std::string> Nombres(LeerBDL& lector, const char* tipo) {
    std::vector<std::string> r;
    // The search goes forward from the reader's current position, so it starts from the beginning
    // to find every object, and the second rewind leaves the reader there for whoever reads next.
    lector.Rebobinar();
    for (std::string n; lector.SiguienteObjeto(n, tipo);) r.push_back(n);
    lector.Rebobinar();
    return r;
}

// Puts the face at position n, growing the list when it is too short, and moves on both the
// caller's counter and the enclosure's own count, which must stay equal.
void Anadir(Recinto* r, int32_t& n, PoliArea* cara) {
    if (static_cast<size_t>(n) >= r->superficies.size()) r->superficies.resize(static_cast<size_t>(n) + 1, nullptr);
    r->superficies[static_cast<size_t>(n)] = cara;
    ++n;
    r->numero = n;
}

}  // namespace

void Edificio::LeerSombrasEdificio(LeerBDL& lector) {
    nombresSombrasEdificio = Nombres(lector, "BUILDING-SHADE");
    for (const std::string& n : nombresSombrasEdificio)
        LeerSombra(lector, "BUILDING-SHADE", n, azimutEdificio, xRef, yRef);
}

void Edificio::LeerSombrasFijas(LeerBDL& lector) {
    nombresSombrasFijas = Nombres(lector, "FIXED-SHADE");
    for (const std::string& n : nombresSombrasFijas) LeerSombra(lector, "FIXED-SHADE", n, 0.0f, 0.0f, 0.0f);
}

void Edificio::LeerSombrasBloque(LeerBDL& lector) {
    nombresSombrasBloque = Nombres(lector, "BLOCK-SHADE");
    numeroSombrasBloque = static_cast<int32_t>(nombresSombrasBloque.size());
    for (const std::string& n : nombresSombrasBloque) LeerSombra(lector, "BLOCK-SHADE", n, 0.0f, 0.0f, 0.0f);
}

PropRad* Edificio::PropRadSombra(LeerBDL& objeto, const std::string& nombre, int32_t puntos) {
    const std::string transmision = RutaDispersion(objeto, "BULB-TRA", nombre);
    const std::string reflexion = RutaDispersion(objeto, "BULB-REF", nombre);
    // Shades reflect 70 % unless the deck says otherwise.
    float reflectancia = 0.7f, transmitancia = 0.0f, absortancia = 0.0f;
    objeto.LeerReal(" REF", reflectancia);
    objeto.LeerReal(" TRA", transmitancia);
    // An ABS that is read (return 0) overrides REF: the reflectance becomes what absorption and
    // transmission leave, so ABS 0.6 and TRA 0.1 give 0.3. TRA must therefore be read before this
    // line.
    if (objeto.LeerReal(" ABS", absortancia) == 0) reflectancia = 1.0f - absortancia - transmitancia;
    return NuevaPropRad(puntos, transmision, reflexion, transmitancia, reflectancia);
}

// Gets the outline from HEIGHT and WIDTH or from the vertex list, turns and shifts it, makes two
// faces of it and enters each in both the building's list and the shades' list. A shade has one
// radiant point.
void Edificio::LeerSombra(LeerBDL& lector, const std::string& tipo, const std::string& nombre, float azimut, float x,
                          float y) {
    LeerBDL objeto(lector, tipo, nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);
    PropRad* propiedades = PropRadSombra(objeto, nombre, 1);

    float alto = 0.0f, ancho = 0.0f, az = 0.0f, inclinacion = 90.0f, x0 = 0.0f, y0 = 0.0f, z0 = 0.0f;
    objeto.LeerReal("HEIGHT ", alto);
    objeto.LeerReal("WIDTH ", ancho);
    objeto.LeerReal("AZIMUTH ", az);
    objeto.LeerReal("TILT ", inclinacion);
    objeto.LeerReal(" X ", x0);
    objeto.LeerReal(" Y ", y0);
    objeto.LeerReal(" Z ", z0);

    std::vector<Point3> v;
    // A HEIGHT or WIDTH missing from the deck stays 0, so the product is 0 and the outline comes
    // from the vertices.
    if (alto * ancho <= 0.0f) {
        v = VerticesObjeto(objeto, tipo, nombre);
    } else {
        // The base edge runs from p0 and the other two corners add the slope vector. With azimuth
        // 0, tilt 90, width 4 and height 3 at the origin the corners are (0,0,0), (-4,0,0),
        // (-4,0,3) and (0,0,3), whose normal points to +y. Tilt 0 lays the rectangle flat towards
        // -y.
        const float t = kGrados * inclinacion, b = kGrados * az;
        const Point3 p0(x0, y0, z0);
        const Point3 p1(x0 - ancho * std::cos(b), y0 + ancho * std::sin(b), z0);
        const float dx = -alto * std::cos(t) * std::sin(b), dy = -alto * std::cos(t) * std::cos(b),
                    dz = alto * std::sin(t);
        v = {p0, p1, Point3(p1.x + dx, p1.y + dy, p1.z + dz), Point3(p0.x + dx, p0.y + dy, p0.z + dz)};
    }
    const Punto2 origen{0.0f, 0.0f}, eje{1.0f, 0.0f};
    // Both frames have the same origin and axis, so only azimut, x and y can move the outline; v
    // is input and output at once.
    TransformarPoligono(origen, eje, origen, eje, azimut, x, y, v, v);

    std::unique_ptr<PoliArea> c1, c2;
    CrearCaras("", v, c1, c2);
    // A braced list is evaluated from left to right, so c1 takes the lower surface number. Guardar
    // takes over each unique_ptr and gives back the plain pointer that the lists hold. The shared
    // properties keep the second face as propietario, since the second turn overwrites the first.
    for (PoliArea* cara : {Guardar(std::move(c1)), Guardar(std::move(c2))}) {
        const size_t ns = static_cast<size_t>(numeroSuperficiesTotal);
        // The building's list is not grown here, unlike the shades' list in Anadir, so the number
        // must fit its present size.
        Global1::Comprobar(ns < recintoTotal->superficies.size(), "Demasiadas superficies en el edificio");
        recintoTotal->superficies[ns] = cara;
        recintoTotal->numero = numeroSuperficiesTotal + 1;
        cara->propRad = propiedades;
        propiedades->propietario = cara;
        Anadir(recintoSombras, numeroSuperficiesSombra, cara);
        ++numeroSuperficiesTotal;
    }
}

void Edificio::LeerSuperficiesVirtuales(LeerBDL& lector) {
    const std::vector<std::string> nombres = Nombres(lector, "VIRTUAL-SURFACE");
    // Names and marks are set for all the virtual surfaces before any is read.
    // numeroSuperficiesTotal does not move in this loop, hence the + k; the reading below then
    // advances it once per object in the same order. With 20 surfaces so far, two virtual ones
    // take 20 and 21 in both loops.
    for (size_t k = 0; k < nombres.size(); ++k) {
        const size_t ns = static_cast<size_t>(numeroSuperficiesTotal) + k;
        Global1::Comprobar(ns < nombresSuperficies.size(), "Demasiadas superficies en el edificio");
        nombresSuperficies[ns] = nombres[k];
        esVirtual[ns] = 1;
        ++numeroSuperficiesVirtuales;
    }
    for (const std::string& n : nombres) LeerSuperficieVirtual(lector, "VIRTUAL-SURFACE", n, 0.0f, 0.0f, 0.0f);
}

void Edificio::LeerSuperficieVirtual(LeerBDL& lector, const std::string& tipo, const std::string& nombre, float azimut,
                                     float x, float y) {
    LeerBDL objeto(lector, tipo, nombre);
    Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);
    int32_t puntos = 1;
    // Stays 1 when the deck gives no number.
    objeto.LeerEntero("RADIANT-POINTS", puntos);
    PropRad* propiedades = PropRadSombra(objeto, nombre, puntos);

    float alto = 0.0f, ancho = 0.0f;
    objeto.LeerReal("HEIGHT ", alto);
    objeto.LeerReal("WIDTH ", ancho);
    std::vector<Point3> v;
    if (alto * ancho <= 0.0f) {
        v = VerticesObjeto(objeto, tipo, nombre);
    } else {
        float az = 0.0f, inclinacion = 90.0f, x0 = 0.0f, y0 = 0.0f, z0 = 0.0f;
        objeto.LeerReal("AZIMUTH ", az);
        objeto.LeerReal("TILT ", inclinacion);
        objeto.LeerReal(" X ", x0);
        objeto.LeerReal(" Y ", y0);
        objeto.LeerReal(" Z ", z0);
        // Gives the same corners as the rectangle in LeerSombra, since cos(180° - az) = -cos(az)
        // and sin(180° - az) = sin(az). The slope vector is the base edge turned by a right angle
        // and divided by its length l, which is not 0 because the product of height and width is
        // positive.
        const float c = kGrados * (180.0f - az), t = kGrados * inclinacion;
        const Point3 p0(x0, y0, z0);
        const Point3 p1(x0 + ancho * std::cos(c), y0 + ancho * std::sin(c), z0);
        const float dx = p1.x - p0.x, dy = p1.y - p0.y;
        const float l = std::sqrt(dx * dx + dy * dy);
        const float ox = -dy * alto * std::cos(t) / l, oy = dx * alto * std::cos(t) / l, oz = alto * std::sin(t);
        v = {p0, p1, Point3(p1.x + ox, p1.y + oy, p1.z + oz), Point3(p0.x + ox, p0.y + oy, p0.z + oz)};
        const Punto2 origen{0.0f, 0.0f}, eje{1.0f, 0.0f};
        TransformarPoligono(origen, eje, origen, eje, azimut, x, y, v, v);
    }

    std::unique_ptr<PoliArea> c1, c2;
    CrearCaras("", v, c1, c2);
    // Only the first face is kept; the second is destroyed with c2 when the method ends.
    PoliArea* cara = Guardar(std::move(c1));
    cara->propRad = propiedades;
    propiedades->propietario = cara;
    // With -1 no zone is selected and the face goes to the common virtual list; otherwise it joins
    // the selected zone's surfaces and is counted there.
    if (zonaTrazada == -1) {
        Anadir(recintoVirtual, numeroSuperficiesVirtualesLista, cara);
    } else {
        AnadirAZona(zonaTrazada, cara);
        ++virtualesZonaTrazada;
    }
    ++numeroSuperficiesTotal;
}
