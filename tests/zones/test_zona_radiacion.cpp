// Zones that trace their radiation: the view factors of a VIRTUAL-SPACE zone
// and the solar distribution of INTERIOR-RADIATION APPROACHED, through the
// exterior excitation's ray tracer and window correlation model.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "CajaPrueba.h"
#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "ElementoPrueba.h"
#include "EntornoZonas.h"
#include "Fatal.h"
#include "Possol.h"
#include "PropRad.h"
#include "Zona.h"

namespace {

const std::string kBulb = std::string(HALVORA_DATA_DIR) + "/Ostrel/default.bulb";

// Zone "Z" of a deck with its SPACE text, 8760 hours.
struct ZonaTrazada {
    explicit ZonaTrazada(const std::string& espacio, const std::string& condiciones = "")
        : entorno("zona_radiacion",
                  "\"C\" = SPACE-CONDITIONS\n" + condiciones + "\n ..\n\"S\" = SYSTEM-CONDITIONS\n ..\n\"Z\" = SPACE\n" +
                      espacio + "\n ..\n",
                  8760, 1),
          lc(entorno.Lector(), "SPACE-CONDITIONS", "\"C\""),
          ls(entorno.Lector(), "SYSTEM-CONDITIONS", "\"S\""),
          co(lc, "C"),
          cs(ls, "S") {
        zona = std::make_unique<Zona>(-1, "\"Z\"", 0.0f, 12.0f, "\"Techo\"", std::vector<std::string>{"\"Suelo\""}, 1,
                                      &co, &cs, 0, 2.5f);
    }
    ElementoPrueba& Anadir(const std::string& nombre, int32_t c0, std::unique_ptr<PoliArea> cara, float area,
                           const char* tipo = Elemento::kTipoMuro) {
        propios.push_back(std::make_unique<ElementoPrueba>(nombre, c0, -1, area));
        ElementoPrueba& e = *propios.back();
        e.tipo = tipo;
        e.poligonos[0] = std::move(cara);
        zona->elementos.push_back(&e);
        zona->numElementos = static_cast<int32_t>(zona->elementos.size());
        return e;
    }
    EntornoZonas entorno;
    LeerBDL lc, ls;
    CondicionesOperacionales co;
    CondicionesSistemas cs;
    std::unique_ptr<Zona> zona;
    std::vector<std::unique_ptr<ElementoPrueba>> propios;
};

}  // namespace

TEST(ZonaRadiacion, VirtualSpaceTracesItsViewFactors) {
    // A 4 x 3 x 2.5 m box: the traced view factors close every row and are
    // reciprocal; the radiant shares stay the area shares.
    ZonaTrazada f(" VIRTUAL-SPACE = YES");
    Excitacion& ex = f.entorno.e.CrearExcitacion();
    ex.latitud = -34.8f;  // as the weather file gives it
    const float a = 4, b = 3, c = 2.5f;
    std::vector<std::unique_ptr<PoliArea>> caras;
    AnadirCarasCaja(caras, a, b, c);
    const float areas[6] = {a * b, a * b, a * c, b * c, a * c, b * c};
    const char* nombres[6] = {"\"Suelo\"", "\"Techo\"", "\"Sur\"", "\"Este\"", "\"Norte\"", "\"Oeste\""};
    Recinto lista(6);
    std::vector<std::unique_ptr<PropRadVariables>> props;
    for (int i = 0; i < 6; ++i) {
        props.push_back(std::make_unique<PropRadVariables>(16, "", kBulb, 0.0f, 0.5f));
        caras[size_t(i)]->propRad = props.back().get();
        props.back()->propietario = caras[size_t(i)].get();
        lista.superficies[size_t(i)] = caras[size_t(i)].get();
    }
    f.entorno.e.edificio.recintosZona = {&lista};
    for (int i = 0; i < 6; ++i) {
        auto copia = Cuadrilatero(*caras[size_t(i)]->contornos[0]->vertices[0], *caras[size_t(i)]->contornos[0]->vertices[1],
                          *caras[size_t(i)]->contornos[0]->vertices[2], *caras[size_t(i)]->contornos[0]->vertices[3]);
        f.Anadir(nombres[i], -2, std::move(copia), areas[i]);
    }
    Zona& z = *f.zona;
    ASSERT_TRUE(z.espacioVirtual);
    z.PrepararIntercambioRadiante();
    for (int i = 0; i < 6; ++i) {
        double fila = 0;
        for (int j = 0; j < 6; ++j) fila += z.factoresForma[size_t(i)][size_t(j)];
        EXPECT_NEAR(fila, 1.0, 1e-5) << i;
        EXPECT_EQ(z.factoresForma[size_t(i)][size_t(i)], 0.0f);
        for (int j = 0; j < i; ++j)
            EXPECT_NEAR(areas[i] * z.factoresForma[size_t(i)][size_t(j)], areas[j] * z.factoresForma[size_t(j)][size_t(i)],
                        0.02 * areas[i]);
    }
    std::vector<float> radiantes(6);
    z.LeerDistribucionElementos(1, radiantes.data());
    const double total = 2 * (a * b + a * c + b * c);
    EXPECT_NEAR(radiantes[0], a * b / total, 1e-6);
    for (auto& cara : caras) cara->propRad = nullptr;
}

TEST(ZonaRadiacion, ApproachedDistributionOfARoomWithANorthWindow) {
    // A 4 x 3 x 2.5 m room at Montevideo with a 2 m² north window under a
    // clear-sky year: the window correlation model shares the entering sun
    // among the room's elements; the shares add up to 1 and the floor takes
    // the most, more than its area share.
    ZonaTrazada f(" INTERIOR-RADIATION = APPROACHED", " FURN-FRACTION = 0.2");
    Excitacion& ex = f.entorno.e.CrearExcitacion();
    ex.latitud = -34.8f;
    const int32_t iv = f.entorno.e.AnadirSuperficie(0, 90, true);
    possol sol;
    int h = 0, d = 0, m = 0;
    for (size_t k = 0; k < 8760; ++k) {
        f.entorno.e.global1.HoraDiaMes(int(k), h, d, m);
        float az = 0, alt = 0, cen = 0;
        sol.PosicionSol(-34.8f, m + 1, d + 1, h + 0.5f, az, alt, cen);
        ex.azimutSolar[k] = az;
        ex.cenitSolar[k] = cen;
        const double s = std::sin(alt * M_PI / 180);
        ex.directaHorizontal[k] = alt > 0 ? float(800 * s) : 0.0f;
        ex.difusaHorizontal[k] = alt > 0 ? float(100 * s) : 0.0f;
    }
    f.entorno.e.CrearTabla();
    ex.CalcularElemento(iv, 0, 90.0f, -1, true);
    // Elements: the window and its wall facing north (compass azimuth 0),
    // the other walls, floor and roof.
    // the other walls, floor and roof, each with its own exterior surface.
    f.Anadir("\"Ventana\"", iv, Rectangulo(0, 90), 2.0f, Elemento::kTipoVentana);
    const struct { const char* nombre; float azimut, inclinacion, area; } opacos[] = {
        {"\"Norte\"", 0, 90, 8.0f},  {"\"Este\"", 90, 90, 7.5f},  {"\"Sur\"", 180, 90, 10.0f},
        {"\"Oeste\"", 270, 90, 7.5f}, {"\"Suelo\"", 0, 180, 12.0f}, {"\"Techo\"", 0, 0, 12.0f}};
    for (const auto& o : opacos)
        f.Anadir(o.nombre, f.entorno.e.AnadirSuperficie(o.azimut, o.inclinacion), Rectangulo(o.azimut, o.inclinacion),
                 o.area);
    Zona& z = *f.zona;
    std::vector<float> v(7);
    z.CalcularDistribucionSolar(0, v.data());
    EXPECT_NEAR(std::accumulate(v.begin(), v.end(), 0.0), 1.0, 1e-5);
    for (float x : v) EXPECT_GE(x, 0.0f);
    // Elements: 0 window, 1 north (the window's wall), 2 east, 3 south, 4
    // west, 5 floor (with the furniture's share), 6 roof.
    EXPECT_NEAR(v[2], v[4], 1e-5);  // the side walls mirror each other
    EXPECT_GT(v[3], v[1]);          // the opposite wall takes beam, the window's own wall none
    for (size_t i = 0; i < v.size(); ++i) {
        if (i != 5) {
            EXPECT_GT(v[5], v[i]) << i;
        }
    }
    EXPECT_GT(v[5], 12.0 / 59.0);   // more than its area share
    EXPECT_EQ(ex.ObtenerRadiacion(), nullptr);  // the tracer lives only for the call
    // The room reflects by its surfaces' inside faces: their outside
    // absorptance changes nothing, a paler inside moves the sun about.
    for (size_t k = 1; k < f.propios.size(); ++k) f.propios[k]->alfaExterior = 0.05f;
    std::vector<float> w(7);
    z.CalcularDistribucionSolar(0, w.data());
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(w[i], v[i]) << i;
    for (size_t k = 1; k < f.propios.size(); ++k) f.propios[k]->alfaInterior = 0.05f;
    z.CalcularDistribucionSolar(0, w.data());
    EXPECT_LT(w[5], v[5]);  // the floor keeps less of the beam, the walls more
}

namespace {

// The traced seasonal shares of a 4 x 3 x 2.5 m room whose roof is a window
// (τ 0.8), at Montevideo under a clear-sky year, with the deck's southern
// seasons: winter, then summer. With a virtual surface, a fully transparent
// plane across the room (x = 2 m) follows the elements' faces in the zone's
// list, as the building puts a VIRTUAL-SURFACE beside a space with
// INTERIOR-RADIATION CALCULATED.
std::array<std::vector<float>, 2> RepartoBajoLucernario(bool conVirtual) {
    ZonaTrazada f(" INTERIOR-RADIATION = CALCULATED");
    Excitacion& ex = f.entorno.e.CrearExcitacion();
    ex.latitud = -34.8f;
    const int32_t iv = f.entorno.e.AnadirSuperficie(0, 0, true);
    possol sol;
    int h = 0, d = 0, m = 0;
    for (size_t k = 0; k < 8760; ++k) {
        f.entorno.e.global1.HoraDiaMes(int(k), h, d, m);
        float az = 0, alt = 0, cen = 0;
        sol.PosicionSol(-34.8f, m + 1, d + 1, h + 0.5f, az, alt, cen);
        const double s = std::sin(alt * M_PI / 180);
        ex.directaHorizontal[k] = alt > 0 ? float(800 * s) : 0.0f;
        ex.difusaHorizontal[k] = alt > 0 ? float(100 * s) : 0.0f;
    }
    const float a = 4, b = 3, c = 2.5f;
    std::vector<std::unique_ptr<PoliArea>> caras;
    AnadirCarasCaja(caras, a, b, c);
    if (conVirtual) caras.push_back(Cuadrilatero({2, 0, 0}, {2, 0, c}, {2, b, c}, {2, b, 0}));
    Recinto lista(static_cast<int32_t>(caras.size())), vacia(0);
    std::vector<std::unique_ptr<PropRadVariables>> props;
    for (size_t i = 0; i < caras.size(); ++i) {
        const bool vidrio = i == 1, plano = i == 6;
        props.push_back(std::make_unique<PropRadVariables>(4, vidrio || plano ? kBulb : "", kBulb,
                                                           plano ? 1.0f : (vidrio ? 0.8f : 0.0f),
                                                           plano ? 0.0f : (vidrio ? 0.1f : (i == 0 ? 0.2f : 0.5f))));
        caras[i]->propRad = props.back().get();
        props.back()->propietario = caras[i].get();
        lista.superficies[i] = caras[i].get();
    }
    Edificio& ed = f.entorno.e.edificio;
    ed.recintosZona = {&lista};
    ed.recintoExterior = &vacia;
    ed.recintoVirtual = &vacia;
    ed.recintoSombras = &vacia;
    ed.zonaTrazada = 0;
    ed.virtualesZonaTrazada = conVirtual ? 1 : 0;
    // The zone's elements in the order of their surfaces; the roof is a
    // window (its exterior surface faces up), the others interior.
    const char* nombres[6] = {"\"Suelo\"", "\"Lucernario\"", "\"Sur\"", "\"Este\"", "\"Norte\"", "\"Oeste\""};
    const float azimutes[6] = {0, 0, 180, 90, 0, 270}, inclinaciones[6] = {180, 0, 90, 90, 90, 90};
    const float areas[6] = {a * b, a * b, a * c, b * c, a * c, b * c};
    for (int i = 0; i < 6; ++i)
        f.Anadir(nombres[i], i == 1 ? iv : (i == 0 ? f.entorno.e.AnadirSuperficie(0, 180) : -2),
                 Rectangulo(azimutes[i], inclinaciones[i]), areas[i], i == 1 ? Elemento::kTipoVentana : Elemento::kTipoMuro);
    Zona& z = *f.zona;
    std::array<std::vector<float>, 2> r{std::vector<float>(6), std::vector<float>(6)};
    z.CalcularDistribucionSolar(0, r[0].data());
    z.CalcularDistribucionSolar(1, r[1].data());
    for (auto& cara : caras) cara->propRad = nullptr;
    return r;
}

}  // namespace

TEST(ZonaRadiacion, CalculatedDistributionUnderAGlazedRoof) {
    // The traced shares of the zone's elements add up to 1 in each season;
    // the floor takes the most in summer (December to February here).
    const auto [invierno, verano] = RepartoBajoLucernario(false);
    for (const std::vector<float>* v : {&invierno, &verano})
        EXPECT_NEAR(std::accumulate(v->begin(), v->end(), 0.0), 1.0, 1e-5);
    for (size_t i = 1; i < 6; ++i) EXPECT_GT(verano[0], verano[i]) << i;
    // The low winter sun falls on the walls; the high summer sun on the floor.
    EXPECT_GT(verano[0], 1.5 * invierno[0]);
    EXPECT_GT(invierno[2], invierno[0]);  // the wall facing the winter sun
}

// The zone takes the virtual surface that the building put into its list
// after its elements (it stopped with "La lista de superficies del espacio
// ... no corresponde a sus elementos"): it shares the sun among its own six
// elements. The plane passes all its light on, scattered by the default
// distribution, so it moves a little of the beam from wall to wall and
// leaves the summer floor the largest share.
TEST(ZonaRadiacion, CalculatedDistributionThroughAVirtualSurface) {
    const auto sin = RepartoBajoLucernario(false);
    const auto con = RepartoBajoLucernario(true);
    for (int e = 0; e < 2; ++e) {
        EXPECT_NEAR(std::accumulate(con[e].begin(), con[e].end(), 0.0), 1.0, 1e-5);
        for (size_t i = 0; i < 6; ++i) {
            EXPECT_GE(con[e][i], 0.0f) << e << " " << i;
            EXPECT_NEAR(con[e][i], sin[e][i], 0.05) << e << " " << i;
        }
    }
    for (size_t i = 1; i < 6; ++i) EXPECT_GT(con[1][0], con[1][i]) << i;
}
