// The envelope path end to end: a small deck joined with the shipped
// catalogue and defaults, its elements built the way the building reader
// builds them (face polygons from the deck's placement, surface numbers, side
// codes, the net area and perimeter of each face), exposed to the zone C
// weather (Montevideo, a southern site) through the exterior excitation, and
// checked against physics: orientation of every face, annual absorbed solar
// of the north and south walls, steady conduction against U·A·ΔT, beam
// through the windows with the sun on one facade only, run-hour indexing of
// a partial run period, and no NaN over the year.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "EntornoCalculo.h"
#include "Lamas.h"
#include "Muro1D.h"
#include "Underground.h"
#include "Ventana.h"
#include "Vidrio.h"

namespace {

const std::string kClimaC = std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2";
constexpr double kGrados = 0.017453292;

// One space, 8 m x 6 m and 3 m high, placed as the editor's decks place it
// (SPACE AZIMUTH 180; wall azimuths "Norte" 180 and "Sur" 0 in the space's
// frame). The north and south walls share a construction so that only their
// orientation differs; each carries a window of a simple glazing written as
// the editor writes it (shading coefficient g / 0.86, conductance U) with a
// four-value skyline.
std::string Deck(const std::string& periodo = "") {
    return periodo +
           "\"Estar\" = SPACE\n   HEIGHT = 3\n   AZIMUTH = 180\n   X = 0\n   Y = 0\n   POLYGON = \"Planta\"\n   ..\n"
           "\"Planta\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 8, 0 )\n   V3 = ( 8, 6 )\n   V4 = ( 0, 6 )\n   ..\n"
           "\"Muro Norte\" = EXTERIOR-WALL\n   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
           "   X = 0\n   Y = 0\n   AZIMUTH = 180\n   WIDTH = 8\n   HEIGHT = 3\n   ..\n"
           "\"Ventana Norte\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 1\n   Y = 0.9\n"
           "   WIDTH = 2\n   HEIGHT = 1.5\n   SKYLINE-H = ( 0, 0, 0, 0 )\n   SKYLINE-L = ( 20, 20, 20, 20 )\n   ..\n"
           "\"Muro Sur\" = EXTERIOR-WALL\n   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
           "   X = 8\n   Y = 6\n   AZIMUTH = 0\n   WIDTH = 8\n   HEIGHT = 3\n   ..\n"
           "\"Ventana Sur\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 3\n   Y = 0.9\n"
           "   WIDTH = 1.2\n   HEIGHT = 1.0\n   SKYLINE-H = ( 0, 0, 0, 0 )\n   SKYLINE-L = ( 20, 20, 20, 20 )\n   ..\n"
           "\"Techo\" = ROOF\n   CONSTRUCTION = \"Cubierta de losa de hormigon aislada\"\n   LOCATION = TOP\n   ..\n"
           "\"Suelo\" = UNDERGROUND-WALL\n   CONSTRUCTION = \"Piso sobre terreno\"\n   LOCATION = BOTTOM\n   ..\n"
           "\"Vidrio simple\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.988372\n"
           "   GLASS-CONDUCTANCE = 5.7\n   ..\n";
}

struct Vertice {
    float x, y, z;
};

// The space's frame in the building frame (a space placed by its own
// AZIMUTH, X and Y, with no FLOOR edge and no building rotation): a
// clockwise turn by the azimuth, then the offset.
Vertice AEdificio(const Vertice& p, float azimut, float x0, float y0) {
    const float r = static_cast<float>(azimut * kGrados);
    return {p.x * std::cos(r) + p.y * std::sin(r) + x0, -p.x * std::sin(r) + p.y * std::cos(r) + y0, p.z};
}

std::unique_ptr<PoliArea> Poligono(const std::vector<Vertice>& v, bool invertido) {
    auto p = std::make_unique<PoliArea>(1);
    const int32_t n = static_cast<int32_t>(v.size());
    auto* c = new PLinea(n);
    for (int32_t i = 0; i < n; ++i) {
        const Vertice& q = v[static_cast<size_t>(invertido ? n - 1 - i : i)];
        c->vertices[static_cast<size_t>(i)] = new Point3(q.x, q.y, q.z);
    }
    p->contornos[0] = c;
    EXPECT_TRUE(p->Inicializar());
    return p;
}

// The two faces of one outline, in the space's frame and in the building's:
// face 1 in the given order (reversed for LOCATION BOTTOM), face 2 opposite.
struct Caras {
    std::unique_ptr<PoliArea> cara1, cara2, cara1Espacio, cara2Espacio;
};

// The house as the building reader leaves it: elements in reading order (a
// wall's windows before the wall), face 1 of each at its surface number in
// the surface list, codes (surface number, zone 0), net area and perimeter
// as the element's two side values.
class Casa {
public:
    Casa(EntornoCalculo& e, const std::string& nombre, const std::string& deck, const std::string& clima)
        : e_(e) {
        e_.LeerDeck(nombre, deck);
        // The building loads the weather before it reads any element.
        e_.CrearExcitacion(true, clima);
        LeerMuroExterior("\"Muro Norte\"", "\"Ventana Norte\"", 180.0f, 0.0f, 0.0f);
        LeerMuroExterior("\"Muro Sur\"", "\"Ventana Sur\"", 0.0f, 8.0f, 6.0f);
        LeerTecho("\"Techo\"");
        LeerSuelo("\"Suelo\"");
        e_.PonerSuperficies();
        // The run driver: element table first, then every exterior surface.
        e_.CrearTabla();
        e_.excitacion->CalcularExcitaciones(true);
    }
    ~Casa() {
        e_.edificio.elementos.clear();
        e_.ZonaI(0).elementos.clear();
    }
    Casa(const Casa&) = delete;
    Casa& operator=(const Casa&) = delete;

    Elemento& Buscar(const std::string& nombre) const {
        for (const auto& el : elementos_)
            if (el->nombre == nombre) return *el;
        ADD_FAILURE() << "sin elemento " << nombre;
        return *elementos_.front();
    }
    const std::vector<std::unique_ptr<Elemento>>& Elementos() const { return elementos_; }

private:
    static constexpr float kAzimutEspacio = 180.0f;
    static constexpr float kAltura = 3.0f;

    std::vector<Vertice> AlEdificio(const std::vector<Vertice>& v) const {
        std::vector<Vertice> r;
        for (const Vertice& p : v) r.push_back(AEdificio(p, kAzimutEspacio, 0.0f, 0.0f));
        return r;
    }

    Caras CrearCaras(const std::vector<Vertice>& espacio, bool abajo) const {
        Caras c;
        const std::vector<Vertice> edificio = AlEdificio(espacio);
        c.cara1 = Poligono(edificio, abajo);
        c.cara2 = Poligono(edificio, !abajo);
        c.cara1Espacio = Poligono(espacio, abajo);
        c.cara2Espacio = Poligono(espacio, !abajo);
        return c;
    }

    // Registers an element: its outer face at the next surface number.
    int32_t Registrar(Caras& c, bool ventana, bool exterior) {
        const int32_t numero = static_cast<int32_t>(e_.poligonos.size());
        e_.poligonos.push_back(std::move(c.cara1));
        if (ventana)
            e_.ventanas.push_back(numero);
        else if (exterior)
            e_.muros.push_back(numero);
        return numero;
    }

    float Real(LeerBDL& objeto, const char* clave) {
        float v = 0.0f;
        EXPECT_EQ(objeto.LeerReal(clave, v), 0) << clave;
        return v;
    }

    // Rectangle path of an EXTERIOR-WALL in the free mode: from (X, Y) of the
    // space's frame WIDTH along the direction (cos(180° - AZIMUTH),
    // sin(180° - AZIMUTH)), HEIGHT up a vertical wall; its window at X, Y of
    // the wall's own frame.
    void LeerMuroExterior(const std::string& muro, const std::string& ventana, float azimut, float x, float y) {
        LeerBDL objeto(*e_.lector, "EXTERIOR-WALL", muro);
        EXPECT_FLOAT_EQ(Real(objeto, "AZIMUTH "), azimut);
        const float ancho = Real(objeto, "WIDTH "), alto = Real(objeto, "HEIGHT ");
        const float t = static_cast<float>(90.0 * kGrados);
        const float a = static_cast<float>((180.0 - azimut) * kGrados);
        const float dx = ancho * std::cos(a), dy = ancho * std::sin(a);
        const float modulo = std::sqrt(dx * dx + dy * dy);
        const float ux = dx / modulo, uy = dy / modulo, nx = -uy, ny = ux;
        auto punto = [&](float px, float py) {
            return Vertice{x + px * ux + py * std::cos(t) * nx, y + px * uy + py * std::cos(t) * ny, py * std::sin(t)};
        };

        // The window first: it takes the next surface number and stands
        // before its wall in the element list.
        LeerBDL v(*e_.lector, "WINDOW", ventana);
        const float vx = Real(v, " X "), vy = Real(v, " Y "), va = Real(v, " WIDTH "), vh = Real(v, " HEIGHT ");
        Caras cv = CrearCaras({punto(vx, vy), punto(vx + va, vy), punto(vx + va, vy + vh), punto(vx, vy + vh)}, false);
        const float areaVentana = static_cast<float>(cv.cara1->Area());
        const float valoresVentana[2] = {areaVentana, static_cast<float>(cv.cara1->Perimetro())};
        auto* cara1v = cv.cara1.get();
        const int32_t nv = Registrar(cv, true, true);
        const int32_t codigosVentana[2] = {nv, -1};
        auto el = std::make_unique<Ventana>(e_.global2.SiguienteVentana(), ventana, 2, valoresVentana, codigosVentana, t);
        el->CopiarPoligonosCara1(*cara1v, *cv.cara2);
        el->CopiarPoligonosCara2(*cv.cara1Espacio, *cv.cara2Espacio);
        e_.edificio.elementos.push_back(el.get());
        e_.ZonaI(0).elementos.push_back(el.get());
        elementos_.push_back(std::move(el));

        Caras cm = CrearCaras({punto(0, 0), punto(ancho, 0), punto(ancho, alto), punto(0, alto)}, false);
        const float valores[2] = {static_cast<float>(cm.cara1->Area()) - areaVentana,
                                  static_cast<float>(cm.cara1->Perimetro())};
        auto* cara1 = cm.cara1.get();
        const int32_t nm = Registrar(cm, false, true);
        const int32_t codigos[2] = {nm, -1};
        auto m = std::make_unique<Muro1D>(e_.global2.SiguienteMuro(), muro, 2, valores, codigos,
                                          std::vector<std::string>{}, 0);
        m->CopiarPoligonosCara1(*cara1, *cm.cara2);
        m->CopiarPoligonosCara2(*cm.cara1Espacio, *cm.cara2Espacio);
        e_.edificio.elementos.push_back(m.get());
        e_.ZonaI(0).elementos.push_back(m.get());
        elementos_.push_back(std::move(m));
    }

    static std::vector<Vertice> PlantaEspacio(float z) {
        return {{0, 0, z}, {8, 0, z}, {8, 6, z}, {0, 6, z}};
    }

    // A ROOF with LOCATION TOP: the space polygon at the top of the space.
    void LeerTecho(const std::string& nombre) {
        Caras c = CrearCaras(PlantaEspacio(kAltura), false);
        const float valores[2] = {static_cast<float>(c.cara1->Area()), static_cast<float>(c.cara1->Perimetro())};
        auto* cara1 = c.cara1.get();
        const int32_t n = Registrar(c, false, true);
        const int32_t codigos[2] = {n, -1};
        auto m = std::make_unique<Muro1D>(e_.global2.SiguienteMuro(), nombre, 2, valores, codigos,
                                          std::vector<std::string>{}, 0);
        m->CopiarPoligonosCara1(*cara1, *c.cara2);
        m->CopiarPoligonosCara2(*c.cara1Espacio, *c.cara2Espacio);
        e_.edificio.elementos.push_back(m.get());
        e_.ZonaI(0).elementos.push_back(m.get());
        elementos_.push_back(std::move(m));
    }

    // An UNDERGROUND-WALL with LOCATION BOTTOM: the space polygon reversed
    // (facing down) at the space's base; the building then adds the floor's
    // exposed edges (all four, under the exterior walls) to its perimeter.
    void LeerSuelo(const std::string& nombre) {
        Caras c = CrearCaras(PlantaEspacio(0.0f), true);
        const float perimetro = static_cast<float>(c.cara1->Perimetro());
        const float valores[2] = {static_cast<float>(c.cara1->Area()), perimetro};
        auto* cara1 = c.cara1.get();
        const int32_t n = Registrar(c, false, false);
        const int32_t codigos[2] = {n, -1};
        auto u = std::make_unique<Underground>(nombre, 2, valores, codigos, kAltura, 0.0f, 1);
        u->CopiarPoligonosCara1(*cara1, *c.cara2);
        u->CopiarPoligonosCara2(*c.cara1Espacio, *c.cara2Espacio);
        u->AnadirPerimetro(perimetro);
        u->RecalcularTransmitancia();
        e_.edificio.elementos.push_back(u.get());
        e_.ZonaI(0).elementos.push_back(u.get());
        elementos_.push_back(std::move(u));
    }

    EntornoCalculo& e_;
    std::vector<std::unique_ptr<Elemento>> elementos_;
};

float ElementoUA(Elemento& el, float h1, float h2) {
    float ua = 0.0f;
    el.TransmitanciaArea(&ua, h1, h2);
    return ua;
}

// Dry-bulb column of the weather file for hours of the year [primera, primera + n).
std::vector<float> SecaDelFichero(int32_t primera, int32_t n) {
    std::ifstream f(kClimaC);
    std::string linea;
    std::getline(f, linea);
    std::getline(f, linea);
    std::vector<float> r;
    for (int32_t l = 0; std::getline(f, linea) && l < primera + n; ++l) {
        if (l < primera) continue;
        std::istringstream s(linea);
        float mes, dia, hora, seca;
        s >> mes >> dia >> hora >> seca;
        r.push_back(seca);
    }
    return r;
}

}  // namespace

// Every face faces where the deck puts it: surface numbers and side codes as
// the building gives them, the element's orientation from its own face, the
// facade sector of the run parameters and the surface class of the exterior
// excitation.
TEST(IntegracionEnvolvente, OrientacionesYCodigosDeLasCaras) {
    EntornoCalculo e(8760, 1);
    Casa casa(e, "integracion_orientacion", Deck(), kClimaC);
    struct Esperado {
        const char* nombre;
        int32_t superficie;
        float inclinacion, azimut;  // azimut < 0: any
        int32_t sector, clase;
        const char* tipo;
    };
    const Esperado tabla[] = {
        {"\"Ventana Norte\"", 0, 90, 0, 0, 4, Elemento::kTipoVentana},
        {"\"Muro Norte\"", 1, 90, 0, 0, 2, Elemento::kTipoMuro},
        {"\"Ventana Sur\"", 2, 90, 180, 4, 4, Elemento::kTipoVentana},
        {"\"Muro Sur\"", 3, 90, 180, 4, 2, Elemento::kTipoMuro},
        {"\"Techo\"", 4, 0, -1, -1, 2, Elemento::kTipoMuro},
        {"\"Suelo\"", 5, 180, -1, -2, 0, Elemento::kTipoTerreno},
    };
    ASSERT_EQ(casa.Elementos().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const Esperado& x = tabla[i];
        SCOPED_TRACE(x.nombre);
        Elemento& el = *casa.Elementos()[i];
        EXPECT_EQ(el.nombre, x.nombre);
        EXPECT_EQ(el.tipo, x.tipo);
        EXPECT_EQ(el.Codigo(0), x.superficie);
        EXPECT_EQ(el.Codigo(1), e.ZonaI(0).numero);
        float t = -1, a = -1;
        el.Orientacion(t, a);
        EXPECT_NEAR(t, x.inclinacion, 0.01);
        if (x.azimut >= 0) {
            EXPECT_NEAR(std::remainder(a - x.azimut, 360.0f), 0.0f, 0.01);
        }
        EXPECT_EQ(Global2::SectorFachada(t, a), x.sector);
        EXPECT_EQ(e.excitacion->TipoSuperficie(el.Codigo(0), el.Codigo(1)), x.clase);
        // The excitation computes the surface of the element's own face.
        Vector3 ne, ns;
        el.poligonos[0]->Normal(ne);
        e.recinto->superficies[static_cast<size_t>(x.superficie)]->Normal(ns);
        EXPECT_NEAR(ne.x, ns.x, 1e-6);
        EXPECT_NEAR(ne.y, ns.y, 1e-6);
        EXPECT_NEAR(ne.z, ns.z, 1e-6);
        EXPECT_TRUE(e.excitacion->Calculada(x.superficie));
    }
    // Net areas: the wall without its window, the floor its whole polygon.
    EXPECT_NEAR(casa.Buscar("\"Muro Norte\"").Area(0), 24.0 - 3.0, 1e-4);
    EXPECT_NEAR(casa.Buscar("\"Muro Sur\"").Area(0), 24.0 - 1.2, 1e-4);
    EXPECT_NEAR(casa.Buscar("\"Techo\"").Area(0), 48.0, 1e-4);
    EXPECT_NEAR(casa.Buscar("\"Suelo\"").Area(0), 48.0, 1e-4);
    auto& vn = static_cast<Ventana&>(casa.Buscar("\"Ventana Norte\""));
    EXPECT_NEAR(vn.AreaTotal(), 3.0, 1e-5);
    EXPECT_NEAR(vn.Area(0), vn.AreaTotal(), 1e-5);
    // The window keeps its skyline, whose obstacles of height 0 leave the
    // run on the hourly geometry.
    EXPECT_TRUE(vn.ConHorizonte());
    EXPECT_FALSE(e.global2.horizonteVentanas);
}

// A year of the southern site: the north wall absorbs much more sun than the
// south wall of the same construction (about twice at 35° S), the roof more
// than either, the floor none; the window passes beam only when the sun is
// on its own facade; nothing is NaN.
TEST(IntegracionEnvolvente, SolDelAnoEnUnSitioDelSur) {
    EntornoCalculo e(8760, 1);
    Casa casa(e, "integracion_sol", Deck(), kClimaC);
    const int32_t zona = e.ZonaI(0).numero;
    auto absorbida = [&](const char* nombre) {
        Elemento& el = casa.Buscar(nombre);
        float alfa = 0.0f;
        el.AbsortanciaExterior(&alfa);
        double suma = 0.0;
        for (int32_t h = 0; h < 8760; ++h) {
            float b = -1, d = -1, a = -1;
            el.ExcitacionSolar(h, zona, &b, &d, &a);
            EXPECT_TRUE(std::isfinite(b) && std::isfinite(d) && b >= 0 && d >= 0) << nombre << " " << h;
            suma += alfa * (b + d) / 1000.0;
        }
        RecordProperty(nombre, std::to_string(static_cast<int>(suma + 0.5)));
        return suma;  // kWh/m² per year
    };
    const double norte = absorbida("\"Muro Norte\""), sur = absorbida("\"Muro Sur\""),
                 techo = absorbida("\"Techo\""), suelo = absorbida("\"Suelo\"");
    EXPECT_GT(norte, 1.5 * sur);
    EXPECT_GT(techo, norte);
    EXPECT_EQ(suelo, 0.0);  // the ground-contact element absorbs no sun

    // Beam through each window with the sun on one facade and not the other.
    auto& vn = static_cast<Ventana&>(casa.Buscar("\"Ventana Norte\""));
    auto& vs = static_cast<Ventana&>(casa.Buscar("\"Ventana Sur\""));
    std::vector<float> tz(8760, 20.0f);
    float ua1, ua2;
    vn.RespuestaHoraria(zona, &ua1, &ua2, tz.data(), 0);
    vs.RespuestaHoraria(zona, &ua1, &ua2, tz.data(), 0);
    const Excitacion& ex = *e.excitacion;
    int horasNorte = 0, horasSur = 0;
    for (size_t h = 0; h < 8760; ++h) {
        const float altitud = 90.0f - ex.cenitSolar[h], acimut = ex.azimutSolar[h];
        if (altitud < 10.0f || ex.directaHorizontal[h] < 50.0f) continue;
        // Solar azimuth 0 south, ±180 north: more than 100° from south is
        // well on the north side of east-west, less than 80° on the south.
        if (std::fabs(acimut) > 100.0f) {
            ++horasNorte;
            EXPECT_GT(vn.SerieDirecta()[h], 0.0f) << h;
            EXPECT_EQ(vs.SerieDirecta()[h], 0.0f) << h;
        } else if (std::fabs(acimut) < 80.0f) {
            ++horasSur;
            EXPECT_GT(vs.SerieDirecta()[h], 0.0f) << h;
            EXPECT_EQ(vn.SerieDirecta()[h], 0.0f) << h;
        }
    }
    EXPECT_GT(horasNorte, 1000);  // the southern site's sun is mostly north
    EXPECT_GT(horasSur, 50);      // summer mornings and afternoons

    // The hourly responses of every element over the year are finite.
    for (const auto& el : casa.Elementos()) {
        SCOPED_TRACE(el->nombre);
        el->RespuestaHoraria(zona, &ua1, &ua2, tz.data(), 0);
        EXPECT_TRUE(std::isfinite(ua1) && ua1 > 0.0f);
        size_t malas = 0;
        for (size_t h = 0; h < 8760; ++h)
            malas += !std::isfinite(el->gananciaConduccion[h]) || !std::isfinite(el->gananciaAdicional[h]);
        EXPECT_EQ(malas, 0u);
    }
    for (int32_t i = 0; i < ex.NumeroSuperficies(); ++i) {
        const SeriesExcitacion* s = ex.Cache(i);
        ASSERT_NE(s, nullptr) << i;
        size_t malas = 0;
        for (size_t h = 0; h < 8760; ++h)
            malas += !std::isfinite(s->total[h]) || !std::isfinite(s->cieloEfectivo[h]) || !std::isfinite(s->hr[h]);
        EXPECT_EQ(malas, 0u) << i;
    }
}

// Constant outdoor air at 0 °C, no sun, the zone at 20 °C: each element's
// hourly response through the element interface, with the exterior films
// that the excitation computes from the shipped defaults, settles at its
// steady conduction: U·A·ΔT for the layered walls and the roof (U of their
// layers and films, as slot 28 reports it), the glazing's two-film balance
// for a window, and the steady ground coupling L·ΔT for the floor.
TEST(IntegracionEnvolvente, ConduccionPermanenteIgualUADeltaT) {
    const int32_t n = 24 * 60;
    EntornoCalculo e(n, 1);
    Casa casa(e, "integracion_permanente", "NUM-HORAS = " + std::to_string(n) + "\n" + Deck(), "");
    const int32_t zona = e.ZonaI(0).numero;
    // The weather of the double is all zeros: 0 °C air and sky, no sun.
    const SeriesExcitacion& s = *e.excitacion->Cache(1);
    const float h1 = s.hc[0] + s.hr[0];
    EXPECT_FLOAT_EQ(s.hc[0], e.defectos->HCEXT);
    EXPECT_FLOAT_EQ(s.hr[0], e.defectos->HREXT);  // given in the shipped defaults
    // The shipped films are the ISO 6946 surface resistances, Rse 0.04 and
    // Rsi 0.13, and the long-wave part is 4σεT³ at about 10 °C in kelvin.
    EXPECT_NEAR(1.0 / h1, 0.04, 0.002);
    EXPECT_NEAR(1.0 / (e.defectos->HCINT + e.defectos->HRINT), 0.13, 0.002);
    EXPECT_NEAR(e.defectos->HREXT, 4 * 5.67e-8 * e.defectos->EMISIVIDAD * std::pow(283.15, 3), 0.05);
    std::vector<float> tz(static_cast<size_t>(n), 20.0f);
    const float dT = 0.0f - 20.0f;
    for (const auto& el : casa.Elementos()) {
        SCOPED_TRACE(el->nombre);
        const float h2 = el->hcInt[0][0] + el->hrInt[0][0];
        float ua1 = 0, ua2 = 0;
        el->RespuestaHoraria(zona, &ua1, &ua2, tz.data(), 0);
        EXPECT_NEAR(ua1, ElementoUA(*el, h1, h2), 1e-4 * ua1);
        double u = ua1 / el->Area(0);
        if (el->EsTipo(Elemento::kTipoVentana)) {
            // The hourly balance keeps a glass resistance of at least
            // 0.0078 m²K/W between the films of the hour.
            const double rVidrio = 1.0 / u - 1.0 / (e.defectos->HCEXT + e.defectos->HREXT) -
                                   1.0 / (e.defectos->HCINT + e.defectos->HRINT);
            u = 1.0 / (1.0 / h1 + std::max(rVidrio, 0.0078) + 1.0 / h2);
        } else if (el->EsTipo(Elemento::kTipoTerreno)) {
            u = static_cast<Underground&>(*el).Acoplamiento() / el->Area(0);
        }
        const double esperado = u * dT;
        EXPECT_LT(esperado, -1.0);
        EXPECT_NEAR(el->gananciaConduccion[static_cast<size_t>(n - 1)], esperado, 2e-3 * std::fabs(esperado));
        EXPECT_EQ(el->gananciaAdicional[static_cast<size_t>(n - 1)], 0.0f);  // no thermal bridges
    }
    // U of the layered wall against its layers (ISO 6946): the catalogue's
    // solid brick wall, 2 cm render (λ 1.0), 25 cm brick (λ 0.991), 1.5 cm
    // plaster (λ 0.8).
    Elemento& muro = casa.Buscar("\"Muro Norte\"");
    const float h2 = muro.hcInt[0][0] + muro.hrInt[0][0];
    const double r = 1.0 / h1 + 0.02 / 1.0 + 0.25 / 0.991 + 0.015 / 0.8 + 1.0 / h2;
    EXPECT_NEAR(ElementoUA(muro, h1, h2) / muro.Area(0), 1.0 / r, 1e-4);
    // The window reports the glazing's conductance as the deck gives it.
    Elemento& ventana = casa.Buscar("\"Ventana Norte\"");
    EXPECT_NEAR(ElementoUA(ventana, h1, h2) / ventana.Area(0), 5.7, 1e-4);
}

// A run of two July days: run hour k is hour of the year 4344 + k in the run
// parameters, the weather reader and the exterior excitation alike, so the
// weather and every surface's series of the short run equal those of the
// year at the same hours, and the elements read them at the run hour.
TEST(IntegracionEnvolvente, PeriodoParcialIndexaHorasDelAno) {
    const int32_t primera = (31 + 28 + 31 + 30 + 31 + 30) * 24, n = 48;
    std::vector<SeriesExcitacion> delAno;
    {
        EntornoCalculo anual(8760, 1);
        Casa casa(anual, "integracion_anual", Deck(), kClimaC);
        for (int32_t i = 0; i < anual.excitacion->NumeroSuperficies(); ++i)
            delAno.push_back(*anual.excitacion->Cache(i));
    }
    EntornoCalculo e(n, 1);
    Casa casa(e, "integracion_julio",
              Deck("START-MONTH = 7\nSTART-DAY = 1\nEND-MONTH = 7\nEND-DAY = 2\n"), kClimaC);
    ASSERT_EQ(e.global2.primeraHora, primera);
    ASSERT_EQ(e.global2.numeroHoras, n);
    const std::vector<float> fichero = SecaDelFichero(primera, n);
    ASSERT_EQ(fichero.size(), static_cast<size_t>(n));
    double sol = 0.0;
    for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
        EXPECT_FLOAT_EQ(e.excitacion->temperaturaSeca[k], fichero[k]) << k;
        for (int32_t i = 0; i < e.excitacion->NumeroSuperficies(); ++i) {
            const SeriesExcitacion& s = *e.excitacion->Cache(i);
            const SeriesExcitacion& a = delAno[static_cast<size_t>(i)];
            const size_t ka = k + static_cast<size_t>(primera);
            EXPECT_FLOAT_EQ(s.directa[k], a.directa[ka]) << i << " " << k;
            EXPECT_FLOAT_EQ(s.difusa[k], a.difusa[ka]) << i << " " << k;
            EXPECT_FLOAT_EQ(s.cieloEfectivo[k], a.cieloEfectivo[ka]) << i << " " << k;
        }
        float b = 0, d = 0, ang = 0;
        casa.Buscar("\"Muro Norte\"").ExcitacionSolar(static_cast<int32_t>(k), e.ZonaI(0).numero, &b, &d, &ang);
        EXPECT_FLOAT_EQ(b, delAno[1].directa[k + static_cast<size_t>(primera)]);
        sol += b;
    }
    EXPECT_GT(sol, 0.0);  // July days: winter sun on the north wall
}

// The north window with the library's double glazing and a slatted blind, a
// year of zone C weather: the blind and the glazing act on the window's own
// copy of the radiation, so the excitation's cache is the same after any
// number of responses and each response gives the same series; what enters
// is a plausible share of what falls on the glass.
TEST(IntegracionEnvolvente, VidrioDobleConLamasSobreElClimaDelAno) {
    std::string deck = Deck();
    const std::string simple = "\"Ventana Norte\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n";
    ASSERT_NE(deck.find(simple), std::string::npos);
    deck.replace(deck.find(simple), simple.size(),
                 "\"Ventana Norte\" = WINDOW\n   GLASS-TYPE = \"Vidrio doble\"\n   POSITION-LAMAS = HORIZONTAL\n"
                 "   LAMAS-WIDTH = 0.05\n   LAMAS-DISTANCE = 0.04\n   LAMAS-ANGLE = 30\n"
                 "   LAMAS-TRANSMISIVITY = 0.05\n   LAMAS-REFLECTIVITY = 0.6\n");
    deck += "\"Vidrio doble\" = GLASS-TYPE\n   TYPE = GLASS-TYPE-CODE\n   GLASS-TYPE-CODE = \"2001\"\n   ..\n";
    EntornoCalculo e(8760, 1);
    Casa casa(e, "integracion_doble_lamas", deck, kClimaC);
    const int32_t zona = e.ZonaI(0).numero;
    auto& vn = static_cast<Ventana&>(casa.Buscar("\"Ventana Norte\""));
    ASSERT_NE(vn.Lamas(), nullptr);
    EXPECT_FLOAT_EQ(vn.VidrioVentana().ValorU(), 2.85f);

    const SeriesExcitacion* cache = e.excitacion->Cache(vn.Codigo(0));
    ASSERT_NE(cache, nullptr);
    const std::vector<float> directa = cache->directa, difusa = cache->difusa;
    std::vector<float> tz(8760, 20.0f);
    float ua1 = 0.0f, ua2 = 0.0f;
    vn.RespuestaHoraria(zona, &ua1, &ua2, tz.data(), 0);
    const std::vector<float> primera = vn.SerieDirecta();
    vn.RespuestaHoraria(zona, &ua1, &ua2, tz.data(), 0);
    cache = e.excitacion->Cache(vn.Codigo(0));
    EXPECT_EQ(cache->directa, directa);
    EXPECT_EQ(cache->difusa, difusa);
    EXPECT_EQ(vn.SerieDirecta(), primera);

    double incidente = 0.0, transmitida = 0.0;
    for (size_t h = 0; h < 8760; ++h) {
        incidente += (static_cast<double>(directa[h]) + difusa[h]) * vn.FraccionVidrio();
        transmitida += static_cast<double>(vn.SerieDirecta()[h]) + vn.SerieDifusa()[h];
        ASSERT_TRUE(std::isfinite(vn.gananciaConduccion[h])) << h;
    }
    const double fraccion = transmitida / incidente;
    RecordProperty("fraccion_transmitida", std::to_string(fraccion));
    // Glass alone passes at most its normal 0.68; the blind keeps most out.
    EXPECT_GT(fraccion, 0.02);
    EXPECT_LT(fraccion, 0.5);
}
