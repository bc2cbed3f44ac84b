// The building read from small decks: zones, placement of floors, spaces,
// walls and windows, side codes and surface numbers, the window obstruction
// polygons, the build parameters and the fatal messages of bad input.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Edificio.h"
#include "Elemento.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "ListaSchedule.h"
#include "PoliArea.h"
#include "PropRad.h"
#include "Recinto.h"
#include "TablaElementos.h"
#include "ValoresPorDefecto.h"
#include "Zona.h"
#include "Directorios.h"
#include "EdificioPrueba.h"

namespace {

std::string FatalDe(const std::string& nombre, const std::string& deck) {
    EntornoCalculo entorno{48, 0};
    entorno.LeerDeck(nombre, deck);
    ListaSchedule horarios(*entorno.lector);
    gListaSchedule = &horarios;
    gEdificio = nullptr;
    const std::string m = MensajeFatal([&] { Edificio e(*entorno.lector); });
    gListaSchedule = nullptr;
    return m;
}

// Normal of a face's outer contour (unit, x east, y north, z up).
Vector3 Normal(const PoliArea& p) {
    Vector3 n;
    p.Normal(n);
    return n;
}

float Cota(const PoliArea& p, int i) { return p.contornos[0]->vertices[static_cast<size_t>(i)]->z; }

}  // namespace

TEST(Edificio, ZonasCodigosYOrdenDeElementos) {
    Construido c("edificio_dos", DeckDosEspacios());
    const Edificio& b = *c.edificio;
    ASSERT_EQ(b.numeroZonas, 2);
    EXPECT_EQ(b.nombresZonas[0], "\"Estar\"");
    EXPECT_EQ(b.nombresZonas[1], "\"Cocina\"");
    for (int i = 0; i < 2; ++i) {
        ASSERT_NE(b.zonas[i], nullptr);
        EXPECT_EQ(b.zonas[i]->numero, -(i + 1));
    }
    EXPECT_FLOAT_EQ(b.areas[0], 36.0f);
    EXPECT_FLOAT_EQ(b.areas[1], 24.0f);
    EXPECT_FLOAT_EQ(b.alturas[0], 3.0f);
    EXPECT_FLOAT_EQ(b.alturas[1], 2.7f);  // the floor's SPACE-HEIGHT
    EXPECT_EQ(b.nombreTecho[0], "\"Estar techo\"");
    ASSERT_EQ(b.nombresSuelos[0].size(), 1u);
    EXPECT_EQ(b.nombresSuelos[0][0], "\"Estar suelo\"");

    // Zone by zone, each zone's ground walls last; a wall's windows before it.
    std::vector<std::string> orden;
    for (const Elemento* e : b.elementos) orden.push_back(e->nombre);
    const std::vector<std::string> esperado = {
        "\"Ventana estar\"", "\"Estar sur\"",    "\"Estar oeste\"", "\"Estar techo\"", "\"Puerta cocina\"",
        "\"Estar-cocina\"",  "\"Estar suelo\"",  "\"Cocina sur\"",  "\"Cocina este\"", "\"Cocina techo\"",
        "\"Cocina suelo\""};
    EXPECT_EQ(orden, esperado);

    // Surface numbers in reading order; codes (surface, zone) or (zone, zone).
    struct Caso {
        const char* nombre;
        int32_t c0, c1;
    };
    const Caso casos[] = {{"Ventana estar", 0, -1}, {"Estar sur", 1, -1},    {"Estar oeste", 2, -1},
                          {"Estar techo", 3, -1},   {"Puerta cocina", -2, -1}, {"Estar-cocina", -2, -1},
                          {"Estar suelo", 6, -1},   {"Cocina sur", 7, -2},   {"Cocina este", 8, -2},
                          {"Cocina techo", 9, -2},  {"Cocina suelo", 10, -2}};
    for (const Caso& k : casos) {
        const Elemento& e = c.Buscar(k.nombre);
        EXPECT_EQ(e.Codigo(0), k.c0) << k.nombre;
        EXPECT_EQ(e.Codigo(1), k.c1) << k.nombre;
    }
    EXPECT_EQ(b.numeroSuperficiesTotal, 11);
    EXPECT_EQ(b.idsVentanas, (std::vector<int32_t>{0, 4}));
    EXPECT_EQ(b.idsMurosExteriores, (std::vector<int32_t>{1, 2, 3, 7, 8, 9}));
    EXPECT_EQ(b.nombresSuperficies[5], "\"Estar-cocina\"");

    // The building never puts an exterior side on an element's second face,
    // so the excitation's face-1 orientation is always the exterior one.
    for (const Elemento* e : b.elementos) EXPECT_LT(e->Codigo(1), 0) << e->nombre;

    // Walls and ground walls numbered 1, 2 ... in the final order.
    std::vector<int32_t> numeros;
    for (Elemento* e : b.elementos)
        if (!e->EsTipo(Elemento::kTipoVentana)) numeros.push_back(e->Numero());
    EXPECT_EQ(numeros, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // Each zone holds the elements with a side in it.
    EXPECT_EQ(b.zonas[0]->NumElementos(), 7);
    EXPECT_EQ(b.zonas[1]->NumElementos(), 6);  // the partition and its door too
}

// A wall's neighbour is found through an index of the spaces' names and long
// names: it must find what a look through every space with the engine's
// string comparison finds (quotes, accents, case and separators aside; the
// first space whose name or long name matches; nothing for no match). The
// building here is filled by hand, not read from a deck.
TEST(Edificio, BuscarZonaEncuentraLoQueEncuentraLaComparacion) {
    Edificio b;
    const std::vector<std::string> nombres = {"\"Estar\"",    "\"Cocina\"",   "\"ESTAR\"", "\"Dormitorio_1\"",
                                              "\"Ba\xF1o\"", "\"Sal\xF3n\"", "\"Garaje\""};
    const std::vector<std::string> largos = {"Sala de estar", "", "", "Cocina", "Dormitorio 1", "\"", "sala de ESTAR"};
    for (size_t i = 0; i < nombres.size(); ++i) b.nombresZonas.Anadir(nombres[i], largos[i]);
    auto lineal = [&](const std::string& nombre) {
        for (size_t i = 0; i < nombres.size(); ++i)
            if (Global1::CompararCadenas(nombres[i], nombre) == 0 ||
                (!largos[i].empty() && Global1::CompararCadenas(largos[i], nombre) == 0))
                return static_cast<int32_t>(i);
        return -1;
    };
    struct Caso {
        std::string nombre;
        int32_t zona;
    };
    const Caso casos[] = {
        {"Estar", 0},           {"\"estar\"", 0},       {"ESTAR", 0},  // the later "ESTAR" is never found
        {"sala de estar", 0},   {"SALA_DE/ESTAR", 0},   {"Cocina", 1},  // a name before a later long name
        {"cocina", 1},          {"Dormitorio 1", 3},    {"dormitorio\\1", 3},
        {"Ba\xF1o", 4},         {"BA\xD1O", 4},         {"Bano", 4},
        {"Salon", 5},           {"\"\"", 5},            {"", 5},  // a long name of a quote alone
        {"Garaje", 6},          {"Garaje 2", -1},       {"Comedor", -1},
        {"Est", -1},            {"EstarX", -1},
    };
    for (const Caso& k : casos) {
        EXPECT_EQ(b.BuscarZona(k.nombre), lineal(k.nombre)) << k.nombre;
        EXPECT_EQ(b.BuscarZona(k.nombre), k.zona) << k.nombre;
    }
    ASSERT_EQ(b.nombresZonas.size(), nombres.size());
    for (size_t i = 0; i < nombres.size(); ++i) {
        EXPECT_EQ(b.nombresZonas[i], nombres[i]);
        EXPECT_EQ(b.nombresZonas.Largo(i), largos[i]);
    }

    // Names filled again are what is found: none of the old ones stays
    // behind in the index, and a long name given once is found at once.
    b.nombresZonas.Vaciar();
    b.nombresZonas.Anadir("\"Comedor\"");
    b.nombresZonas.Anadir("\"Estar\"", "Living");
    EXPECT_EQ(b.BuscarZona("Comedor"), 0);
    EXPECT_EQ(b.BuscarZona("Estar"), 1);
    EXPECT_EQ(b.BuscarZona("living"), 1);
    EXPECT_EQ(b.BuscarZona("Cocina"), -1);
    EXPECT_EQ(b.BuscarZona("Sala de estar"), -1);
    EXPECT_EQ(b.nombresZonas.size(), 2u);
}

TEST(Edificio, GeometriaDeMurosVentanasYSuperficiesNetas) {
    Construido c("edificio_geometria", DeckDosEspacios());
    const Edificio& b = *c.edificio;

    // Net wall area = gross - windows; perimeter of the gross face.
    EXPECT_NEAR(c.Buscar("Estar sur").Area(0), 6.0f * 3.0f - 2.0f * 1.5f, 1e-4);
    EXPECT_NEAR(c.Buscar("Estar sur").Area(1), 2 * (6.0f + 3.0f), 1e-4);
    EXPECT_NEAR(c.Buscar("Estar-cocina").Area(0), 6.0f * 3.0f - 0.8f * 2.0f, 1e-4);
    EXPECT_NEAR(c.Buscar("Ventana estar").Area(0), 3.0f, 1e-4);
    EXPECT_NEAR(c.Buscar("Estar techo").Area(0), 36.0f, 1e-4);
    EXPECT_NEAR(c.Buscar("Cocina este").Area(0), 6.0f * 2.7f, 1e-4);

    // Orientation of each outer face: compass azimuth of its normal and tilt.
    struct Caso {
        const char* nombre;
        float inclinacion, azimut;
    };
    const Caso casos[] = {{"Estar sur", 90, 180}, {"Ventana estar", 90, 180}, {"Estar oeste", 90, 270},
                          {"Cocina este", 90, 90}, {"Estar techo", 0, 0},     {"Estar suelo", 180, 0}};
    for (const Caso& k : casos) {
        float t = 0, a = 0;
        Construido::Orientacion(c.Buscar(k.nombre), t, a);
        EXPECT_NEAR(t, k.inclinacion, 0.01) << k.nombre;
        if (k.inclinacion == 90) {
            EXPECT_NEAR(a, k.azimut, 0.01) << k.nombre;
        }
    }

    // The window on its wall: 1 m from the wall's start, 1 m up, in the
    // plane y = 0 of the south facade; the roof at the space's height.
    const Superficie* s = b.recintoTotal->superficies[0];
    const auto* v = dynamic_cast<const PoliArea*>(s);
    ASSERT_NE(v, nullptr);
    const Point3& p0 = *v->contornos[0]->vertices[0];
    EXPECT_NEAR(p0.x, 1.0f, 1e-5);
    EXPECT_NEAR(p0.y, 0.0f, 1e-5);
    EXPECT_NEAR(p0.z, 1.0f, 1e-5);
    const auto* techo = dynamic_cast<const PoliArea*>(b.recintoTotal->superficies[3]);
    EXPECT_NEAR(Cota(*techo, 0), 3.0f, 1e-5);
    // Cocina is placed 6 m east on the floor: its east wall runs along x = 10.
    const auto* este = dynamic_cast<const PoliArea*>(b.recintoTotal->superficies[8]);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(este->contornos[0]->vertices[static_cast<size_t>(i)]->x, 10.0f, 1e-5);

    // Window geometry block and obstruction polygons: head, left, sill and
    // right reveals, then the overhang, in that order.
    ASSERT_EQ(b.geometriaVentanas.size(), 2u);
    EXPECT_FLOAT_EQ(b.geometriaVentanas[0][0], 2.0f);
    EXPECT_FLOAT_EQ(b.geometriaVentanas[0][1], 1.5f);
    EXPECT_FLOAT_EQ(b.geometriaVentanas[0][4], 0.6f);
    EXPECT_FLOAT_EQ(b.geometriaVentanas[0][15], 0.1f);
    const Recinto* obs = b.SombrasElemento(0);
    ASSERT_NE(obs, nullptr);
    ASSERT_EQ(obs->numero, 5);
    EXPECT_EQ(b.SombrasElemento(4)->numero, 0);  // the door has no devices
    auto area = [&](int i) { return static_cast<const PoliArea*>(obs->superficies[static_cast<size_t>(i)])->Area(); };
    EXPECT_NEAR(area(0), 2.0 * 0.1, 1e-4);  // head: width x setback
    EXPECT_NEAR(area(1), 1.5 * 0.1, 1e-4);  // left: height x setback
    EXPECT_NEAR(area(2), 2.0 * 0.1, 1e-4);  // sill
    EXPECT_NEAR(area(3), 1.5 * 0.1, 1e-4);  // right
    EXPECT_NEAR(area(4), 3.0 * 0.6, 1e-4);  // overhang
    // The head reveal is horizontal at the window's top, reaching outwards
    // (south, y < 0) from the window's plane; the overhang horizontal 0.2 m
    // higher, starting in the wall's outer plane 0.1 m in front of the glass.
    const auto* cabeza = static_cast<const PoliArea*>(obs->superficies[0]);
    EXPECT_NEAR(std::fabs(Normal(*cabeza).z), 1.0f, 1e-5);
    float ymin = 1e9, ymax = -1e9;
    for (const Point3* q : cabeza->contornos[0]->vertices) {
        EXPECT_NEAR(q->z, 2.5f, 1e-5);
        ymin = std::min(ymin, q->y);
        ymax = std::max(ymax, q->y);
    }
    EXPECT_NEAR(ymin, -0.1f, 1e-5);
    EXPECT_NEAR(ymax, 0.0f, 1e-5);
    const auto* alero = static_cast<const PoliArea*>(obs->superficies[4]);
    ymin = 1e9;
    ymax = -1e9;
    float xmin = 1e9;
    for (const Point3* q : alero->contornos[0]->vertices) {
        EXPECT_NEAR(q->z, 2.7f, 1e-5);
        ymin = std::min(ymin, q->y);
        ymax = std::max(ymax, q->y);
        xmin = std::min(xmin, q->x);
    }
    EXPECT_NEAR(ymax, -0.1f, 1e-5);
    EXPECT_NEAR(ymin, -0.7f, 1e-5);
    EXPECT_NEAR(xmin, 0.5f, 1e-5);

    // Surface lists: exterior walls, roofs and window copies outside; every
    // inner face in its zone's list.
    EXPECT_EQ(b.numeroSuperficiesExteriores, 8);
    EXPECT_EQ(b.numeroSuperficiesZona[0], 7);
    EXPECT_EQ(b.numeroSuperficiesZona[1], 4);
}

// A wall's opaque part is what its windows leave of it. Windows that cover
// it whole (one, or several side by side, on a turned floor too) or more than
// whole (a window in the centimetre that the fit allows, windows that
// overlap) leave no wall to build: the run stops naming the wall, its line
// and both areas. A window that leaves a millimetre builds the wall with
// that strip.
TEST(Edificio, VentanasQueCubrenSuMuro) {
    // A 5 m x 2.5 m wall on the first edge of a 5 m x 6 m space.
    auto deck = [](const std::string& azimutPlanta, const std::string& ventanas) {
        return kCabecera + kComunes + "\"P\" = FLOOR\n   POLYGON = \"PP\"\n" + azimutPlanta + "   ..\n" +
               "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 6 )\n   V4 = ( 0, 6 )\n   ..\n" +
               Espacio("A", "   POLYGON = \"PP\"\n   LOCATION = FLOOR-V1\n   HEIGHT = 2.5\n") +
               Muro("EXTERIOR-WALL", "M", kLadrillo, "   LOCATION = SPACE-V1\n") + ventanas;
    };
    auto ventana = [](const std::string& nombre, const std::string& x, const std::string& ancho) {
        return "\"" + nombre + "\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = " + x +
               "\n   Y = 0\n   WIDTH = " + ancho + "\n   HEIGHT = 2.5\n   ..\n";
    };
    // Turned by 2 degrees, the wall's two windows of 1.7 m and 3.3 m add up
    // to a millionth of a square metre less than the wall: the rounding of the
    // turn, not an opaque strip.
    const std::string girada = "   AZIMUTH = 2\n";
    struct Caso {
        const char* nombre;
        std::string azimut, ventanas;
        const char* areaVentanas;
    };
    const Caso cubiertos[] = {
        {"una_ventana", "", ventana("V", "0", "5"), "12.500"},
        {"dos_ventanas", "", ventana("V1", "0", "2") + ventana("V2", "2", "3"), "12.500"},
        {"dos_ventanas_planta_girada", girada, ventana("V1", "0", "1.7") + ventana("V2", "1.7", "3.3"), "12.500"},
        {"en_la_holgura", "", ventana("V", "0", "5.008"), "12.520"},
    };
    for (const Caso& k : cubiertos) {
        const std::string d = deck(k.azimut, k.ventanas);
        const size_t cabeza = d.find("\"M\" = EXTERIOR-WALL");
        const long linea = std::count(d.begin(), d.begin() + static_cast<long>(cabeza), '\n') + 1;
        const std::string m = FatalDe(std::string("edificio_muro_cubierto_") + k.nombre, d);
        EXPECT_EQ(m.rfind("Las ventanas del cerramiento \"M\" (", 0), 0u) << k.nombre << ": " << m;
        EXPECT_NE(m.find("casa.inp, l\xEDnea " + std::to_string(linea) +
                         ", EXTERIOR-WALL \"M\") lo cubren entero: mide 12.500 m\xB2 y sus ventanas suman " +
                         k.areaVentanas + " m\xB2, y el \xE1rea de su parte opaca debe ser mayor que cero"),
                  std::string::npos)
            << k.nombre << ": " << m;
    }
    // Windows that overlap count their shared part twice: they are told so,
    // whether they cover the wall whole or leave part of it opaque.
    const struct {
        const char* nombre;
        std::string ventanas;
        const char* solape;
    } solapadas[] = {
        {"solapadas", ventana("V1", "0", "3") + ventana("V2", "2", "3"), "\"V1\" y \"V2\" comparten 2.500 m\xB2"},
        {"solapadas_con_parte_opaca", ventana("V1", "0", "3") + ventana("V2", "1", "3"),
         "\"V1\" y \"V2\" comparten 5.000 m\xB2"},
    };
    for (const auto& k : solapadas) {
        const std::string m = FatalDe(std::string("edificio_muro_cubierto_") + k.nombre, deck("", k.ventanas));
        EXPECT_NE(m.find(", EXTERIOR-WALL \"M\") se solapan (" + std::string(k.solape) +
                         ", que cuentan dos veces): el muro mide 12.500 m\xB2 y sus ventanas suman 15.000 m\xB2, y el "
                         "\xE1rea de su parte opaca debe ser mayor que cero; separe las ventanas o reduzca WIDTH o "
                         "HEIGHT de alguna de ellas"),
                  std::string::npos)
            << k.nombre << ": " << m;
    }
    for (const std::string& azimut : {std::string(), girada}) {
        Construido c("edificio_muro_con_un_milimetro", deck(azimut, ventana("V", "0", "4.999")));
        EXPECT_NEAR(c.Buscar("M").Area(0), 0.001 * 2.5, 1e-5) << azimut;
        EXPECT_NEAR(c.Buscar("V").Area(0), 4.999 * 2.5, 1e-4) << azimut;
    }
}

// An edge wall's azimuth follows its edge: the outward normal of face 1 is on
// the right of the edge, for edges along +x, (1, 1), +y, -x and -y.
TEST(Edificio, AzimutDeMurosSobreAristas) {
    std::string deck = kCabecera + kComunes +
                       "\"P\" = FLOOR\n   POLYGON = \"PP\"\n   ..\n"
                       "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 6, 6 )\n   ..\n"
                       "\"PE\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 4, 0 )\n   V3 = ( 6, 2 )\n   V4 = ( 6, 6 )\n"
                       "   V5 = ( 0, 6 )\n   ..\n" +
                       Espacio("E", "   POLYGON = \"PE\"\n   HEIGHT = 3\n");
    for (int i = 1; i <= 5; ++i)
        deck += Muro("EXTERIOR-WALL", "M" + std::to_string(i), kLadrillo,
                     "   LOCATION = SPACE-V" + std::to_string(i) + "\n");
    // SPACE-V1 with X 2 and WIDTH 3: from x = 2, 3 m along the derived direction.
    deck += Muro("EXTERIOR-WALL", "Corto", kLadrillo, "   LOCATION = SPACE-V1\n   X = 2\n   WIDTH = 3\n");
    Construido c("edificio_aristas", deck);
    const float esperado[5] = {180.0f, 135.0f, 90.0f, 0.0f, 270.0f};
    const float largo[5] = {4.0f, std::sqrt(8.0f), 4.0f, 6.0f, 6.0f};
    for (int i = 0; i < 5; ++i) {
        const Elemento& e = c.Buscar("M" + std::to_string(i + 1));
        float t = 0, a = 0;
        Construido::Orientacion(e, t, a);
        EXPECT_NEAR(a, esperado[i], 0.01) << i;
        EXPECT_NEAR(e.Area(0), largo[i] * 3.0f, 1e-4) << i;
    }
    const auto& corto = *c.Buscar("Corto").poligonos[0];
    const auto& v = corto.contornos[0]->vertices;
    EXPECT_NEAR(v[0]->x, 2.0f, 1e-5);
    EXPECT_NEAR(v[1]->x, 5.0f, 1e-5);  // past vertex 2 (x = 4)
    EXPECT_NEAR(v[1]->y, 0.0f, 1e-5);
}

TEST(Edificio, TransformacionDeMarcos) {
    const Edificio::Punto2 o{0, 0}, e{1, 0};
    const float A = Edificio::kAusente;
    struct Caso {
        Edificio::Punto2 a1, b1;
        float azimut, x, y;
        Point3 entrada, salida;
    };
    const Caso casos[] = {
        {o, e, A, A, A, {3, 4, 1}, {3, 4, 1}},                  // same frames: nothing moves
        {o, e, 90, A, A, {1, 0, 0}, {0, -1, 0}},                 // clockwise turn by 90
        {o, e, 90, 5, 7, {1, 0, 0}, {5, -1 + 7, 0}},             // then the offset
        {{2, 3}, {2, 5}, A, A, A, {1, 0, 2}, {2, 4, 2}},         // frame on an edge along +y
        {{4, 1}, {5, 1}, A, 0, A, {1, 1, 0}, {1, 2, 0}},         // X given, Y from the frame's origin
    };
    for (const Caso& k : casos) {
        std::vector<Point3> p = {k.entrada};
        Edificio::TransformarAGlobal(k.a1, k.b1, k.azimut, k.x, k.y, p, p);
        EXPECT_NEAR(p[0].x, k.salida.x, 1e-5);
        EXPECT_NEAR(p[0].y, k.salida.y, 1e-5);
        EXPECT_NEAR(p[0].z, k.salida.z, 1e-6);
    }
}

TEST(Edificio, MultiplicadoresAlturasYEspaciosMultiplicados) {
    const std::string deck =
        kCabecera + kComunes +
        "\"P\" = FLOOR\n   POLYGON = \"PP\"\n   MULTIPLIER = 3\n   ..\n"
        "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 6 )\n   ..\n"
        "\"PE\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 6 )\n   V4 = ( 0, 6 )\n   ..\n" +
        Espacio("A", "   POLYGON = \"PE\"\n   HEIGHT = 2.5\n   MULTIPLIER = 2\n   AREA = 30\n   VOLUME = 90\n") +
        Muro("EXTERIOR-WALL", "A sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
        Espacio("B", "   POLYGON = \"PE\"\n   HEIGHT = 2.5\n   INCLUIR-ESTE-ESPACIO-EN-EL-ANALISIS = NO\n") +
        Muro("EXTERIOR-WALL", "B sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
        Espacio("C", "   MULTIPLIED = 1\n") + "\"Estanque\" = ROOFPOND\n   DEPTH = 0.1\n   ..\n";
    Construido c("edificio_multiplicadores", deck);
    const Edificio& b = *c.edificio;
    ASSERT_EQ(b.numeroZonas, 3);
    EXPECT_FLOAT_EQ(b.multiplicadores[0], 6.0f);
    EXPECT_FLOAT_EQ(b.multiplicadores[1], 3.0f);
    EXPECT_FLOAT_EQ(b.alturas[0], 3.0f);
    EXPECT_FLOAT_EQ(b.alturas[1], 2.5f);
    EXPECT_FLOAT_EQ(b.areas[1], 30.0f);  // from the polygon
    EXPECT_EQ(b.incluidas[1], 0);
    EXPECT_EQ(b.marcasMultiplicado[2], 1);
    EXPECT_EQ(b.zonas[2], nullptr);
    EXPECT_EQ(b.SuperficiesZona(2), nullptr);
    EXPECT_EQ(b.NumeroElementos(), 2);  // a ROOFPOND object is no roof
}

TEST(Edificio, ParametrosDelEdificio) {
    const std::string planta =
        "\"P\" = FLOOR\n   POLYGON = \"PP\"\n   ..\n"
        "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 6 )\n   ..\n" +
        Espacio("A", "   POLYGON = \"PP\"\n   HEIGHT = 2.5\n");
    {
        Construido c("edificio_sin_parametros", kCabecera + kComunes + planta);
        const Edificio& b = *c.edificio;
        EXPECT_EQ(b.numeroPuntosHorizonte, 2);
        EXPECT_FLOAT_EQ(b.AlturaHorizonteMedia(0, 90), 5.0f);
        EXPECT_FALSE(c.entorno.global2.horizonteEdificio);
        EXPECT_FLOAT_EQ(b.renovacionesEdificio, -99.0f);
        EXPECT_FLOAT_EQ(b.azimutEdificio, Edificio::kAusente);
    }
    {
        Construido c("edificio_parametros",
                     kCabecera + kComunes +
                         "\"Parametros\" = BUILD-PARAMETERS\n   HIGROMETRIA-HR = 0.6\n"
                         "   AIR-CHANGES/HR = ( 0.5, -1.0 )\n   PERCENTAGE-AIR-CHANGES = ( 25, 75 )\n"
                         "   SKYLINE-ALTURA-SOLAR = ( 20, 10, 15 )\n   SKYLINE-ACIMUT-SOLAR = ( 0, -90, 90 )\n"
                         "   TYPE-BUILD = Colectivo\n   ..\n" +
                         planta);
        const Edificio& b = *c.edificio;
        EXPECT_FLOAT_EQ(c.entorno.global2.higrometriaHR, 60.0f);
        EXPECT_TRUE(b.renovacionesPorHora);
        EXPECT_FLOAT_EQ(b.renovacionesEdificio, 0.5f * 0.25f + 1.0f * 0.75f);
        EXPECT_FLOAT_EQ(b.valoresRenovaciones[1], -1.0f);
        EXPECT_TRUE(c.entorno.global2.horizonteEdificio);
        EXPECT_EQ(b.numeroPuntosHorizonte, 3);
        // Sorted by azimuth: south (compass 180, skyline 0) has 20 degrees.
        EXPECT_EQ(b.acimutesHorizonte, (std::vector<float>{-90, 0, 90}));
        EXPECT_NEAR(b.AlturaHorizonteMedia(179.9f, 180.1f), 20.0f, 0.01f);
        EXPECT_EQ(b.tipoEdificio, "Colectivo");
    }
}

TEST(Edificio, MensajesFatales) {
    const std::string planta = "\"P\" = FLOOR\n   POLYGON = \"PP\"\n   ..\n"
                               "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 6 )\n   ..\n";
    const std::string espacio = Espacio("A", "   POLYGON = \"PP\"\n   HEIGHT = 2.5\n");
    const std::string ventana = "\"V\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   WIDTH = 1\n";
    struct Caso {
        const char* nombre;
        std::string deck;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"sin_altura", planta + Espacio("A", "   POLYGON = \"PP\"\n"),
         "La altura del espacio \"A\" es = 0 y debe ser >0"},
        {"sin_geometria", planta + espacio + Muro("EXTERIOR-WALL", "M", kLadrillo, "   HEIGHT = 2\n"),
         "El elemento \"M\" no est\xE1 bien definido geom\xE9tricamente"},
        {"ventana_sin_alto",
         planta + espacio + Muro("EXTERIOR-WALL", "M", kLadrillo, "   LOCATION = SPACE-V1\n") + ventana + "   ..\n",
         "La ventana \"V\" necesita HEIGHT y WIDTH"},
        {"bulb_con_ruta",
         planta + espacio + Muro("EXTERIOR-WALL", "M", kLadrillo, "   LOCATION = SPACE-V1\n   BULB-REF = \"../x\"\n"),
         "debe ser un nombre de fichero de la biblioteca"},
        {"location_corta", planta + espacio + Muro("EXTERIOR-WALL", "M", kLadrillo, "   LOCATION = SPACE-V\n"),
         ", EXTERIOR-WALL \"M\"): \"SPACE-V\" (se espera TOP, BOTTOM o SPACE-V seguido del n\xFAmero de un v\xE9rtice"},
        {"vertice_inexistente", planta + espacio + Muro("EXTERIOR-WALL", "M", kLadrillo, "   LOCATION = SPACE-V7\n"),
         "no tiene el v\xE9rtice V7"},
        {"vecino_desconocido",
         planta + espacio +
             Muro("INTERIOR-WALL", "M", kTabique, "   LOCATION = SPACE-V1\n   NEXT-TO = \"Nadie\"\n"),
         "\"M\": Cerramiento interior mal definido. No se encuentra el espacio Nadie en NEXT-TO ("},
        {"vecino_desconocido_con_su_linea",
         planta + espacio +
             Muro("INTERIOR-WALL", "M", kTabique, "   LOCATION = SPACE-V1\n   NEXT-TO = \"Nadie\"\n"),
         "casa.inp, l\xEDnea 32, INTERIOR-WALL \"M\")"},
        {"techo_sin_zona",
         planta + espacio + Muro("ROOF", "T", kCubiertaDeck, "   LOCATION = TOP\n   NEXT-TO = \"Nadie\"\n"),
         "El cerramiento \"T\" est\xE1 mal definido. No se encuentra la zona Nadie en NEXT-TO ("},
        {"techo_sin_zona_con_su_linea",
         planta + espacio + Muro("ROOF", "T", kCubiertaDeck, "   LOCATION = TOP\n   NEXT-TO = \"Nadie\"\n"),
         "casa.inp, l\xEDnea 32, ROOF \"T\")"},
        {"sin_condiciones",
         planta + "\"A\" = SPACE\n   POLYGON = \"PP\"\n   HEIGHT = 2\n   SYSTEM-CONDITIONS = \"Sistema\"\n   ..\n",
         "No se encuentra SPACE-CONDITIONS en zona: \"A\""},
        {"condiciones_inexistentes",
         planta + "\"A\" = SPACE\n   POLYGON = \"PP\"\n   HEIGHT = 2\n   SPACE-CONDITIONS = \"Oficina rara\"\n"
                  "   SYSTEM-CONDITIONS = \"Sistema\"\n   ..\n",
         "No se encuentra: \"Oficina rara\" en SPACE-CONDITIONS ("},
        {"sistema_inexistente",
         planta + "\"A\" = SPACE\n   POLYGON = \"PP\"\n   HEIGHT = 2\n   SPACE-CONDITIONS = \"Residencial.UY\"\n"
                  "   SYSTEM-CONDITIONS = \"Sin sistema\"\n   ..\n",
         "No se encuentra: \"Sin sistema\" en SYSTEM-CONDITIONS ("},
        {"fuera_de_planta", espacio + planta, "no pertenece a ninguna planta"},
        {"muro_sin_espacio", Muro("EXTERIOR-WALL", "Suelto", kLadrillo, "   WIDTH = 2\n") + planta + espacio,
         "El elemento \"Suelto\" (EXTERIOR-WALL) no pertenece a ning\xFAn espacio (SPACE)"},
        {"higrometria", "\"B\" = BUILD-PARAMETERS\n   HIGROMETRIA-HR = 0\n   ..\n" + planta + espacio,
         "Error en definici\xF3n de higrometr\xED" "a del edificio."},
        {"clase_higrometria", "\"B\" = BUILD-PARAMETERS\n   CLASE-HIGROMETRIA = 6\n   ..\n" + planta + espacio,
         "Error en definici\xF3n de higrometr\xED" "a del edificio."},
        {"skyline", "\"B\" = BUILD-PARAMETERS\n   SKYLINE-ALTURA-SOLAR = ( 5, 5 )\n   ..\n" + planta + espacio,
         "Error en la definici\xF3n del SKYLINE"},
        {"porcentajes",
         "\"B\" = BUILD-PARAMETERS\n   AIR-CHANGES/HR = ( 0.5, 1 )\n   PERCENTAGE-AIR-CHANGES = ( 25 )\n   ..\n" +
             planta + espacio,
         "Error en la definici\xF3n de renovaciones hora para el edificio por porcentajes"},
        {"trombe_sin_espacio", "\"T\" = TROMBE-WALL\n   WIDTH = 2\n   ..\n" + planta + espacio,
         "El elemento \"T\" (TROMBE-WALL) no pertenece a ning\xFAn espacio (SPACE)"},
        // An element whose outline has no surface (a micrometre high) is
        // named with its object's line, not left to its faces' message.
        {"muro_sin_superficie",
         planta + espacio + Muro("UNDERGROUND-WALL", "S", kPiso, "   LOCATION = SPACE-V1\n   HEIGHT = 1e-6\n"),
         "casa.inp, l\xEDnea 29, UNDERGROUND-WALL \"S\") no tiene un contorno v\xE1lido: sus "
         "v\xE9rtices est\xE1n alineados y no encierran ninguna superficie; revise WIDTH, HEIGHT, TILT y POLYGON"},
        {"ventana_sin_superficie",
         planta + espacio + Muro("EXTERIOR-WALL", "M", kLadrillo, "   LOCATION = SPACE-V1\n") + ventana +
             "   HEIGHT = 1e-7\n   ..\n",
         "casa.inp, l\xEDnea 33, WINDOW \"V\") no tiene un contorno v\xE1lido"},
        {"trombe_sin_superficie",
         planta + espacio + "\"T\" = TROMBE-WALL\n   LOCATION = SPACE-V1\n   HEIGHT = 1e-6\n   ..\n",
         "casa.inp, l\xEDnea 29, TROMBE-WALL \"T\") no tiene un contorno v\xE1lido"},
        {"panel_sin_superficie",
         planta + espacio + "\"C\" = COOL-PANEL\n   LOCATION = SPACE-V1\n   HEIGHT = 1e-6\n   ..\n",
         "casa.inp, l\xEDnea 29, COOL-PANEL \"C\") no tiene un contorno v\xE1lido"},
        // A MULTIPLIED space reads none of the walls written under it: the
        // message names that space, not a wall without one.
        {"muro_de_multiplicado",
         planta + espacio + Espacio("B", "   MULTIPLIED = 1\n") +
             Muro("EXTERIOR-WALL", "B Sur", kLadrillo, "   LOCATION = SPACE-V1\n"),
         "El elemento \"B Sur\" (EXTERIOR-WALL) est\xE1 en el espacio \"B\", que tiene MULTIPLIED: un espacio "
         "multiplicado no tiene elementos propios"},
    };
    for (const Caso& k : casos) {
        const std::string m = FatalDe(std::string("edificio_fatal_") + k.nombre, kCabecera + kComunes + k.deck);
        EXPECT_NE(m.find(k.mensaje), std::string::npos) << k.nombre << ": " << m;
    }
}

// Every surface of a building names a scattering file of the library (the
// shipped default.bulb unless BULB-REF or BULB-TRA names another). Each file
// is read once for the building, however many walls and windows name it (the
// opens are counted by inotify), and a second building in the same process
// reads the file as it stands then, not what the first one read.
TEST(Edificio, CadaFicheroDeDispersionSeLeeUnaVezPorEdificio) {
    const std::string lib = CarpetaTemporal("edificio_dispersion_lib");
    auto escribir = [&](const std::string& nombre, const std::string& texto) {
        std::ofstream(lib + nombre, std::ios::binary) << texto;
    };
    // A surface reflects with the table of the file its BULB-REF names.
    auto reflexion = [](const Edificio& b, const std::string& muro) {
        for (size_t i = 0; i < static_cast<size_t>(b.numeroSuperficiesTotal); ++i)
            if (b.nombresSuperficies[i] == "\"" + muro + "\"")
                return dynamic_cast<const PropRadVariables&>(*b.recintoTotal->superficies[i]->propRad)
                    .AngulosReflexion();
        ADD_FAILURE() << "sin superficie " << muro;
        return std::vector<float>();
    };
    std::string deck = DeckDosEspacios();
    const std::string oeste = "\"Estar oeste\" = EXTERIOR-WALL\n";
    deck.insert(deck.find(oeste) + oeste.size(), "   BULB-REF = \"otra.bulb\"\n");
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        escribir("default.bulb", vuelta == 0 ? "2\n0 0\n90 1\n" : "3\n0 0\n45 0.5\n90 1\n");
        escribir("otra.bulb", "2\n0 0\n80 1\n");
        EntornoCalculo entorno{48, 0};
        entorno.LeerDeck("edificio_dispersion_" + std::to_string(vuelta), deck);
        Directorios::Instancia()->PonerDirectorio("Lib", lib);
        ListaSchedule horarios(*entorno.lector);
        gListaSchedule = &horarios;
        gEdificio = nullptr;
        const int vigia = inotify_init1(IN_NONBLOCK);
        ASSERT_GE(vigia, 0);
        // Closes are watched too: inotify joins an event to an identical
        // one just before it, so that opens in a row would count as one.
        ASSERT_GE(inotify_add_watch(vigia, lib.c_str(), IN_OPEN | IN_CLOSE), 0);
        Edificio b(*entorno.lector);
        std::map<std::string, int> aperturas;
        alignas(inotify_event) char eventos[1 << 16];
        for (ssize_t n; (n = read(vigia, eventos, sizeof eventos)) > 0;)
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(eventos + i);
                if (e->len > 0 && (e->mask & IN_OPEN)) ++aperturas[e->name];
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        close(vigia);
        gListaSchedule = nullptr;
        // Nine walls and two windows (each window twice: its glass and the
        // obstructions of its frame) name the two files 13 times.
        EXPECT_EQ(aperturas, (std::map<std::string, int>{{"default.bulb", 1}, {"otra.bulb", 1}})) << vuelta;
        EXPECT_EQ(reflexion(b, "Estar sur"),
                  vuelta == 0 ? std::vector<float>({0, 90}) : std::vector<float>({0, 45, 90}));
        EXPECT_EQ(reflexion(b, "Estar oeste"), std::vector<float>({0, 80}));
    }
}

TEST(Edificio, SimulacionUnizona) {
    std::string deck = DeckDosEspacios();
    deck.insert(kCabecera.size(), "\"Parametros\" = BUILD-PARAMETERS\n   SIMULACION-UNIZONA = SI\n   ..\n");
    Construido c("edificio_unizona", deck);
    const Edificio& b = *c.edificio;
    EXPECT_EQ(b.numeroZonas, 1);
    EXPECT_EQ(b.numeroZonasReal, 2);
    EXPECT_FLOAT_EQ(b.areas[0], 36.0f + 24.0f);
    EXPECT_FLOAT_EQ(b.zonas[0]->area, 60.0f);
    EXPECT_EQ(b.zonas[0]->NumElementos(), b.NumeroElementos());
    for (const Elemento* e : b.elementos) {
        EXPECT_EQ(e->Codigo(1), -1) << e->nombre;
        if (e->Codigo(0) < 0) {
            EXPECT_EQ(e->Codigo(0), -1) << e->nombre;
        }
    }
    EXPECT_FLOAT_EQ(b.multiplicadoresElemento.at(&c.Buscar("Cocina este")), 1.0f);
    // The zone takes every space's floors as its own.
    EXPECT_EQ(b.zonas[0]->nombresSuelos, (std::vector<std::string>{"\"Estar suelo\"", "\"Cocina suelo\""}));
    EXPECT_EQ(b.zonas[0]->numSuelos, 2);
    EXPECT_EQ(b.ZonasCalculo(), 1u);
}

// Placement on a floor edge, the downward rule, the class of a BOTTOM
// element with a low TILT, an excluded neighbour, the inside reflectance
// keys, and a window after a ground wall.
TEST(Edificio, CasosDeUbicacionYClase) {
    const std::string deck =
        kCabecera + kComunes +
        "\"P\" = FLOOR\n   POLYGON = \"PP\"\n   Z = 1\n   ..\n"
        "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 10, 0 )\n   V3 = ( 10, 8 )\n   V4 = ( 0, 8 )\n   ..\n"
        "\"PE\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 4, 0 )\n   V3 = ( 4, 3 )\n   V4 = ( 0, 3 )\n   ..\n"
        "\"PT\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 2, 0 )\n   V3 = ( 2, 2 )\n   V4 = ( 0, 2 )\n   ..\n" +
        Espacio("A", "   POLYGON = \"PE\"\n   HEIGHT = 3\n   LOCATION = FLOOR-V2\n") +
        Muro("EXTERIOR-WALL", "A1", kLadrillo, "   LOCATION = SPACE-V1\n   INSIDE-SOL-ABS = 0.7\n") +
        Muro("ROOF", "Losa", kCubiertaDeck, "   POLYGON = \"PT\"\n   TILT = 180\n   Z = 2.5\n") +
        Muro("INTERIOR-WALL", "Inclinado", kTabique,
             "   LOCATION = BOTTOM\n   TILT = 30\n   NEXT-TO = \"B\"\n   ABS = 0.7\n   TRA = 0.1\n") +
        Muro("UNDERGROUND-WALL", "Sotano", kPiso, "   LOCATION = BOTTOM\n") +
        "\"Huerfana\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   WIDTH = 1\n   HEIGHT = 1\n   ..\n" +
        Espacio("B", "   POLYGON = \"PE\"\n   HEIGHT = 3\n   INCLUIR-ESTE-ESPACIO-EN-EL-ANALISIS = NO\n");
    Construido c("edificio_ubicacion", deck);
    const Edificio& b = *c.edificio;

    // FLOOR-V2: the space's frame sits on the floor edge (10, 0) -> (10, 8),
    // so the wall on the space's first edge runs up x = 10 facing east.
    const Elemento& a1 = c.Buscar("A1");
    const auto& v = a1.poligonos[0]->contornos[0]->vertices;
    EXPECT_NEAR(v[0]->x, 10.0f, 1e-5);
    EXPECT_NEAR(v[0]->y, 0.0f, 1e-5);
    EXPECT_NEAR(v[1]->x, 10.0f, 1e-5);
    EXPECT_NEAR(v[1]->y, 4.0f, 1e-5);
    EXPECT_NEAR(v[0]->z, 1.0f, 1e-5);  // the floor's Z
    float t = 0, az = 0;
    a1.Orientacion(t, az);
    EXPECT_NEAR(az, 90.0f, 0.01);
    // Inside reflectance: 1 - INSIDE-SOL-ABS; 1 - ABS - TRA.
    EXPECT_NEAR(b.recintoTotal->superficies[0]->propRad->Reflectancia(), 0.3f, 1e-6);
    EXPECT_NEAR(b.recintoTotal->superficies[3]->propRad->Reflectancia(), 0.2f, 1e-6);

    // TILT 180 with its own Z: horizontal at 2.5 m over the space's base,
    // the space's roof element, its outer face the reversed outline (down).
    const Elemento& losa = c.Buscar("Losa");
    for (const Point3* p : losa.poligonos[0]->contornos[0]->vertices) EXPECT_NEAR(p->z, 1.0f + 2.5f, 1e-5);
    Vector3 n;
    losa.poligonos[0]->Normal(n);
    EXPECT_NEAR(n.z, -1.0f, 1e-5);
    // Facing down but not a floor: the element table gives it tilt 0.
    float tiltTabla = -1, azTabla = 0;
    TablaElementos::Orientacion(losa, tiltTabla, azTabla);
    EXPECT_EQ(tiltTabla, 0.0f);

    // BOTTOM with TILT 30 falls in the ceiling class: it becomes the roof
    // element (read after the roof) and joins B's floor list; B is excluded,
    // so both sides of the partition face A.
    EXPECT_EQ(b.nombreTecho[0], "\"Inclinado\"");
    ASSERT_EQ(b.nombresSuelos[1].size(), 1u);
    EXPECT_EQ(b.nombresSuelos[1][0], "\"Inclinado\"");
    EXPECT_EQ(c.Buscar("Inclinado").Codigo(0), -1);
    EXPECT_EQ(c.Buscar("Inclinado").Codigo(1), -1);

    // The window after the ground wall is not the ground wall's: it belongs
    // to the last wall that carries windows before it, the partition, and
    // so faces A on both sides (its NEXT-TO B being excluded).
    EXPECT_EQ(b.idsVentanas, std::vector<int32_t>{2});
    EXPECT_EQ(b.nombresSuperficies[2], "\"Huerfana\"");
    EXPECT_EQ(c.Buscar("Huerfana").Codigo(0), -1);
    EXPECT_EQ(c.Buscar("Huerfana").Codigo(1), -1);
}

TEST(Edificio, PeliculasInterioresDeCadaElemento) {
    // A roof over its space takes the inside films of a horizontal surface
    // with the heat flowing up (the heating season's loss through it):
    // HCINT-HOR and HRINT-HOR, Rsi = 1 / 10.13 = 0.0987 m²K/W, the value the
    // editor sizes the roof's insulation with. Walls, floors and partitions
    // keep HCINT and HRINT (Rsi 0.1311); a wall's own HCINT or HRINT wins.
    std::string deck = DeckDosEspacios();
    const std::string cocina = "\"Cocina techo\" = ROOF\n";
    ASSERT_NE(deck.find(cocina), std::string::npos);
    deck.insert(deck.find(cocina) + cocina.size(), "   HCINT = 3\n");
    Construido c("edificio_peliculas", deck);
    const ValoresPorDefecto& d = *gValoresPorDefecto;
    const struct {
        const char* nombre;
        float hc, hr;
    } casos[] = {{"Estar techo", d.HCINT_HOR, d.HRINT_HOR}, {"Cocina techo", 3.0f, d.HRINT_HOR},
                 {"Estar sur", d.HCINT, d.HRINT},           {"Estar suelo", d.HCINT, d.HRINT},
                 {"Estar-cocina", d.HCINT, d.HRINT}};
    for (const auto& k : casos) {
        const Elemento& e = c.Buscar(k.nombre);
        ASSERT_FALSE(e.hcInt.empty()) << k.nombre;
        for (size_t lado = 0; lado < e.hcInt.size(); ++lado) {
            EXPECT_FLOAT_EQ(e.hcInt[lado].front(), k.hc) << k.nombre;
            EXPECT_FLOAT_EQ(e.hcInt[lado].back(), k.hc) << k.nombre;
            EXPECT_FLOAT_EQ(e.hrInt[lado].back(), k.hr) << k.nombre;
        }
    }
    const Elemento& techo = c.Buscar("Estar techo");
    EXPECT_NEAR(1.0 / (techo.hcInt[0][0] + techo.hrInt[0][0]), 0.0987, 5e-5);
}
