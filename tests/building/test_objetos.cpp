// The remaining deck objects of the building: Trombe walls and cooling panels
// read inside their spaces, shades and virtual surfaces with their placement
// and radiative properties, and the beam that a shade takes off a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "Edificio.h"
#include "Elemento.h"
#include "EntornoCalculo.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "ListaSchedule.h"
#include "PoliArea.h"
#include "PropRad.h"
#include "Recinto.h"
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

std::vector<Point3> Vertices(const PoliArea& p) {
    std::vector<Point3> v;
    for (int32_t i = 0; i < p.contornos[0]->numero; ++i) v.push_back(*p.contornos[0]->vertices[static_cast<size_t>(i)]);
    return v;
}

void EsperarVertices(const PoliArea& p, const std::vector<Point3>& esperado, const std::string& que) {
    const std::vector<Point3> v = Vertices(p);
    ASSERT_EQ(v.size(), esperado.size()) << que;
    for (size_t i = 0; i < v.size(); ++i) {
        EXPECT_NEAR(v[i].x, esperado[i].x, 1e-4) << que << " vertex " << i;
        EXPECT_NEAR(v[i].y, esperado[i].y, 1e-4) << que << " vertex " << i;
        EXPECT_NEAR(v[i].z, esperado[i].z, 1e-4) << que << " vertex " << i;
    }
}

Vector3 Normal(const PoliArea& p) {
    Vector3 n;
    p.Normal(n);
    return n;
}

// One floor 5 m x 6 m with the space "A"; "B" is a second space of the same
// outline (the storey above it for the panels).
const std::string kPlanta =
    "\"P\" = FLOOR\n   POLYGON = \"PP\"\n   SPACE-HEIGHT = 3\n   ..\n"
    "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 6 )\n   V4 = ( 0, 6 )\n   ..\n";

std::string EspacioP(const std::string& nombre, const std::string& extra = "") {
    return Espacio(nombre, "   POLYGON = \"PP\"\n   LOCATION = FLOOR-V1\n" + extra);
}

// A Trombe wall of the library brick behind single glazing.
std::string Trombe(const std::string& nombre, const std::string& pares) {
    return "\"" + nombre + "\" = TROMBE-WALL\n   GLASS-TYPE = \"Vidrio simple\"\n   CONSTRUCTION = \"" + kLadrillo +
           "\"\n   ABSORPTANCE = 0.9\n" + pares + "   ..\n";
}

// A cooling panel of pure conductances (the transfer functions of a panel
// whose faces join the water node and store nothing) fed at 16 °C.
std::string Serie(const std::string& nombre, const std::string& valores) {
    return "\"" + nombre + "\" = TRAN-FUNC-SERIES\n   VALUES = ( " + valores + " )\n   ..\n";
}
const std::string kFunciones =
    "\"TF\" = TRANSFER-FUNCTION\n   NUM-SERIES = ( \"N00\", \"N01\", \"N02\", \"N10\", \"N11\", \"N12\", \"N20\", "
    "\"N21\", \"N22\" )\n   DEN-SERIES = ( \"D\", \"D2\" )\n   ..\n" +
    Serie("N00", "-12") + Serie("N01", "0") + Serie("N02", "12") + Serie("N10", "0") + Serie("N11", "-8") +
    Serie("N12", "8") + Serie("N20", "12") + Serie("N21", "8") + Serie("N22", "-20") + Serie("D", "0") +
    Serie("D2", "0.5");

std::string Panel(const std::string& nombre, const std::string& pares) {
    return "\"" + nombre +
           "\" = COOL-PANEL\n   METHOD = TRANSFER_FUNCTION\n   TRAN-FUNC-NAME = \"TF\"\n   N-EXC = 3\n"
           "   WATER-TEMP = 16\n   WATER-FLOW = 0.05\n   DIAMETER = 0.012\n   LENGTH = 4\n   N-DUCTS = 10\n"
           "   WATER-FILM-COEF = 800\n" +
           pares + "   ..\n";
}

const Elemento* BuscarEn(const Edificio& b, const std::string& nombre) {
    for (const Elemento* e : b.elementos)
        if (e->nombre == "\"" + nombre + "\"") return e;
    return nullptr;
}

}  // namespace

// ------------------------------------------------------------------ Trombe walls and panels

TEST(ObjetosEdificio, MuroTrombeEnSuEspacio) {
    const std::string deck = kCabecera + kComunes + kPlanta + EspacioP("A") +
                             Muro("EXTERIOR-WALL", "Sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
                             Trombe("Trombe norte", "   LOCATION = SPACE-V3\n") +
                             Trombe("Trombe piso", "   LOCATION = TOP\n   TILT = 180\n") +
                             Muro("UNDERGROUND-WALL", "Suelo", kPiso, "   LOCATION = BOTTOM\n");
    Construido c("objetos_trombe", deck);
    const Edificio& b = *c.edificio;

    // Surface numbers: the wall 0, the Trombe walls 1 and 2 (after the space's
    // exterior walls and roofs), the ground floor 3.
    const Elemento& norte = c.Buscar("Trombe norte");
    EXPECT_TRUE(norte.EsTipo(Elemento::kTipoTrombe));
    EXPECT_EQ(norte.Codigo(0), 1);
    EXPECT_EQ(norte.Codigo(1), -1);
    EXPECT_EQ(c.Buscar("Trombe piso").Codigo(0), 2);
    EXPECT_EQ(c.Buscar("Suelo").Codigo(0), 3);
    EXPECT_EQ(b.numeroSuperficiesTotal, 4);

    // The north edge (5, 6) -> (0, 6), 3 m high: 15 m², outer face north.
    EXPECT_NEAR(norte.Area(0), 15.0f, 1e-4);
    const PoliArea* cara = dynamic_cast<const PoliArea*>(b.recintoTotal->superficies[1]);
    ASSERT_NE(cara, nullptr);
    EXPECT_NEAR(Normal(*cara).y, 1.0f, 1e-5);
    // Its traced face carries radiative properties; no other list holds it.
    ASSERT_NE(cara->propRad, nullptr);
    EXPECT_NEAR(cara->propRad->Reflectancia(), 0.6f, 1e-6);
    EXPECT_EQ(b.recintoExterior->numero, 1);
    EXPECT_EQ(b.numeroSuperficiesZona[0], 2);  // the wall's and the floor's inner faces
    EXPECT_EQ(b.idsMurosExteriores, (std::vector<int32_t>{0}));

    // TILT 180 with LOCATION TOP: the floor class comes first.
    ASSERT_EQ(b.nombresSuelos[0].size(), 2u);
    EXPECT_EQ(b.nombresSuelos[0][0], "\"Trombe piso\"");
    EXPECT_EQ(b.nombreTecho[0], "");
}

// The exterior excitation reaches a Trombe wall through its surface number.
// In January at 35° S the sun stands north of the zenith at noon and rises
// and sets south of east and west: both a north and a south Trombe wall get
// beam over the first two days of the year.
TEST(ObjetosEdificio, ExcitacionDelMuroTrombe) {
    const std::string deck = kCabecera + kComunes + kPlanta + EspacioP("A") +
                             Trombe("Trombe sur", "   LOCATION = SPACE-V1\n") +
                             Trombe("Trombe norte", "   LOCATION = SPACE-V3\n");
    Construido c("objetos_trombe_excitacion", deck, std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2");
    gExcitacion->CalcularExcitaciones(true);
    auto directa = [&](const char* nombre) {
        const SeriesExcitacion* s = gExcitacion->Cache(c.Buscar(nombre).Codigo(0));
        EXPECT_NE(s, nullptr) << nombre;
        return s ? std::accumulate(s->directa.begin(), s->directa.end(), 0.0) : -1.0;
    };
    EXPECT_GT(directa("Trombe norte"), 0.0);
    EXPECT_GT(directa("Trombe sur"), 0.0);
}

TEST(ObjetosEdificio, PanelesRadiantesClasesYCodigos) {
    struct Caso {
        const char* nombre;
        std::string pares;
        const char* techoA;  // roof of A after reading
        const char* techoB;  // roof of B
        const char* sueloA;  // a floor element of A (empty: none)
        const char* sueloB;
        int32_t c0, c1;
        float area;
    };
    const Caso casos[] = {
        // A wall: its floor test needs exactly 180.
        {"pared", "   WIDTH = 2\n   HEIGHT = 3\n   TILT = 179.9\n", "", "", "", "", -1, -1, 6.0f},
        // Rectangle of 2 m x 3 m: area 6 (perimeter 10 handed over with it).
        {"rectangulo", "   LOCATION = SPACE-V1\n   WIDTH = 2\n   HEIGHT = 3\n   NEXT-TO = \"B\"\n", "", "", "", "", -2,
         -1, 6.0f},
        {"techo", "   LOCATION = TOP\n   NEXT-TO = \"B\"\n", "\"Panel\"", "", "", "\"Panel\"", -2, -1, 30.0f},
        {"suelo", "   LOCATION = BOTTOM\n   NEXT-TO = \"B\"\n", "", "\"Panel\"", "\"Panel\"", "", -2, -1, 30.0f},
        {"techo_exacto", "   WIDTH = 2\n   HEIGHT = 3\n   TILT = 0\n", "\"Panel\"", "", "\"Panel\"", "", -1, -1, 6.0f},
    };
    for (const Caso& k : casos) {
        const std::string deck = kCabecera + kComunes + kFunciones + kPlanta + EspacioP("A") +
                                 Muro("EXTERIOR-WALL", "Sur A", kLadrillo, "   LOCATION = SPACE-V1\n") +
                                 Panel("Panel", k.pares) + EspacioP("B", "   Z = 3\n") +
                                 Muro("EXTERIOR-WALL", "Sur B", kLadrillo, "   LOCATION = SPACE-V1\n");
        Construido c(std::string("objetos_panel_") + k.nombre, deck);
        const Edificio& b = *c.edificio;
        const Elemento& p = c.Buscar("Panel");
        EXPECT_TRUE(p.EsTipo(Elemento::kTipoPanel)) << k.nombre;
        ASSERT_EQ(p.numeroLados, 3) << k.nombre;
        EXPECT_EQ(p.Codigo(0), k.c0) << k.nombre;
        EXPECT_EQ(p.Codigo(1), k.c1) << k.nombre;
        EXPECT_EQ(p.Codigo(2), 0) << k.nombre;
        EXPECT_NEAR(p.Area(0), k.area, 1e-4) << k.nombre;
        EXPECT_EQ(p.Area(2), 0.0f) << k.nombre;  // the water side
        EXPECT_EQ(b.nombreTecho[0], k.techoA) << k.nombre;
        EXPECT_EQ(b.nombreTecho[1], k.techoB) << k.nombre;
        auto suelo = [&](int z) { return b.nombresSuelos[z].empty() ? std::string() : b.nombresSuelos[z].back(); };
        EXPECT_EQ(suelo(0), k.sueloA) << k.nombre;
        EXPECT_EQ(suelo(1), k.sueloB) << k.nombre;
        // The panel takes no surface number: B's wall follows A's wall.
        EXPECT_EQ(c.Buscar("Sur A").Codigo(0), 0) << k.nombre;
        EXPECT_EQ(c.Buscar("Sur B").Codigo(0), 1) << k.nombre;
        EXPECT_EQ(b.numeroSuperficiesTotal, 2) << k.nombre;
    }
}

TEST(ObjetosEdificio, MensajesDeTrombeYPanel) {
    struct Caso {
        const char* nombre;
        std::string objetos;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"trombe_sin_geometria", Trombe("T", "   HEIGHT = 2\n"),
         "El elemento \"T\" no est\xE1 bien definido geom\xE9tricamente"},
        {"trombe_poligono", Trombe("T", "   POLYGON = \"Nada\"\n"), "No se encuentra: \"Nada\""},
        {"trombe_suelo_sin_zona", Trombe("T", "   LOCATION = BOTTOM\n   NEXT-TO = \"Nadie\"\n"),
         "El cerramiento \"T\" est\xE1 mal definido. No se encuentra la zona Nadie"},
        {"panel_sin_zona", Panel("Q", "   LOCATION = TOP\n   NEXT-TO = \"Nadie\"\n"),
         "El cerramiento \"Q\" est\xE1 mal definido. No se encuentra la zona Nadie"},
        {"panel_pared_sin_zona", Panel("Q", "   WIDTH = 2\n   NEXT-TO = \"Nadie\"\n"),
         "El cerramiento \"Q\" est\xE1 mal definido. No se encuentra la zona Nadie"},
        {"panel_location", Panel("Q", "   LOCATION = SPACE-V9\n"), "no tiene el v\xE9rtice V9"},
        {"panel_sin_espacio", "", "El elemento \"Suelto\" (COOL-PANEL) no pertenece a ning\xFAn espacio (SPACE)"},
    };
    for (const Caso& k : casos) {
        std::string deck = kCabecera + kComunes + kFunciones + kPlanta + EspacioP("A") + k.objetos;
        if (std::string(k.nombre) == "panel_sin_espacio")
            deck = kCabecera + kComunes + kFunciones + Panel("Suelto", "   WIDTH = 2\n") + kPlanta + EspacioP("A");
        const std::string m = FatalDe(std::string("objetos_fatal_") + k.nombre, deck);
        EXPECT_NE(m.find(k.mensaje), std::string::npos) << k.nombre << ": " << m;
    }
}

// ------------------------------------------------------------------ shades and virtual surfaces

TEST(ObjetosEdificio, SombrasColocacionYPropiedades) {
    const std::string rectangulo = "   HEIGHT = 2\n   WIDTH = 4\n   AZIMUTH = 0\n   TILT = 90\n";
    const std::string objetos =
        "\"Fija\" = FIXED-SHADE\n" + rectangulo + "   ..\n" + "\"Edif\" = BUILDING-SHADE\n" + rectangulo + "   ..\n" +
        "\"Triangulo\" = BLOCK-SHADE\n   V1 = ( 0, 0, 0 )\n   V2 = ( 1, 0, 0 )\n   V3 = ( 0, 1, 0 )\n"
        "   REF = 0.9\n   ABS = 0.3\n   TRA = 0.1\n   ..\n";
    struct Caso {
        const char* nombre;
        std::string parametros;
        std::vector<Point3> edificio;  // the building shade's outline
    };
    const std::vector<Point3> fija = {{0, 0, 0}, {-4, 0, 0}, {-4, 0, 2}, {0, 0, 2}};
    const Caso casos[] = {
        {"sin_parametros", "", fija},
        {"azimut_90",
         "\"BP\" = BUILD-PARAMETERS\n   AZIMUTH = 90\n   ..\n",
         {{0, 0, 0}, {0, 4, 0}, {0, 4, 2}, {0, 0, 2}}},
        {"azimut_90_ref",
         "\"BP\" = BUILD-PARAMETERS\n   AZIMUTH = 90\n   X-REF = 10\n   Y-REF = 5\n   ..\n",
         {{10, 5, 0}, {10, 9, 0}, {10, 9, 2}, {10, 5, 2}}},
    };
    for (const Caso& k : casos) {
        const std::string deck = kCabecera + kComunes + k.parametros + kPlanta + EspacioP("A") +
                                 Muro("EXTERIOR-WALL", "Sur", kLadrillo, "   LOCATION = SPACE-V1\n") + objetos;
        Construido c(std::string("objetos_sombras_") + k.nombre, deck);
        const Edificio& b = *c.edificio;
        // After the wall (number 0) each shade takes two numbers, in the order
        // building, fixed, block shades.
        ASSERT_EQ(b.numeroSuperficiesTotal, 7) << k.nombre;
        ASSERT_EQ(b.recintoSombras->numero, 6) << k.nombre;
        EXPECT_EQ(b.numeroSuperficiesSombra, 6) << k.nombre;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(b.recintoSombras->superficies[i], b.recintoTotal->superficies[i + 1]) << k.nombre;
        const auto cara = [&](int i) { return dynamic_cast<const PoliArea*>(b.recintoSombras->superficies[i]); };
        EsperarVertices(*cara(0), k.edificio, std::string(k.nombre) + " building shade");
        EsperarVertices(*cara(2), fija, std::string(k.nombre) + " fixed shade");
        EXPECT_EQ(b.nombresSombrasEdificio, (std::vector<std::string>{"\"Edif\""}));
        EXPECT_EQ(b.numeroSombrasBloque, 1);

        // Both faces share one properties object: 70 % reflectance by
        // default; ABS 0.3 with TRA 0.1 leaves 0.6 whatever REF says.
        EXPECT_EQ(cara(0)->propRad, cara(1)->propRad);
        EXPECT_NEAR(cara(0)->propRad->Reflectancia(), 0.7f, 1e-6);
        EXPECT_NEAR(cara(0)->propRad->Transmitancia(0.0f), 0.0f, 1e-6);
        EXPECT_NEAR(cara(4)->propRad->Reflectancia(), 0.6f, 1e-6);
        EXPECT_NEAR(cara(4)->propRad->Transmitancia(0.0f), 0.1f, 1e-6);
        // Three vertices: two triangles of opposite orientation.
        EXPECT_EQ(cara(4)->contornos[0]->numero, 3);
        EXPECT_NEAR(Normal(*cara(4)).z, 1.0f, 1e-5);
        EXPECT_NEAR(Normal(*cara(5)).z, -1.0f, 1e-5);
        EXPECT_NEAR(cara(4)->Area(), 0.5, 1e-6);
    }
}

TEST(ObjetosEdificio, SuperficiesVirtuales) {
    const std::string virtual1 =
        "\"Hueco\" = VIRTUAL-SURFACE\n   HEIGHT = 3\n   WIDTH = 2\n   AZIMUTH = 180\n   TILT = 90\n"
        "   RADIANT-POINTS = 4\n   ..\n";
    const std::string virtual2 =
        "\"Lucernario\" = VIRTUAL-SURFACE\n   V1 = ( 0, 0, 3 )\n   V2 = ( 1, 0, 3 )\n   V3 = ( 1, 1, 3 )\n   ..\n";
    for (bool trazada : {false, true}) {
        const std::string deck =
            kCabecera + kComunes + kPlanta + EspacioP("A", trazada ? "   INTERIOR-RADIATION = \"CALCULATED\"\n" : "") +
            Muro("EXTERIOR-WALL", "Sur", kLadrillo, "   LOCATION = SPACE-V1\n") + virtual1 + virtual2;
        Construido c(trazada ? "objetos_virtual_zona" : "objetos_virtual", deck);
        const Edificio& b = *c.edificio;
        // Numbers 1 and 2, named and flagged, with no entry in the all-surfaces list.
        EXPECT_EQ(b.numeroSuperficiesTotal, 3);
        EXPECT_EQ(b.recintoTotal->numero, 1);
        EXPECT_EQ(b.nombresSuperficies[1], "\"Hueco\"");
        EXPECT_EQ(b.nombresSuperficies[2], "\"Lucernario\"");
        EXPECT_EQ(b.esVirtual[1], 1);
        EXPECT_EQ(b.esVirtual[2], 1);
        EXPECT_EQ(b.esVirtual[0], 0);
        const PoliArea* hueco;
        if (trazada) {
            EXPECT_EQ(b.zonaTrazada, 0);
            EXPECT_EQ(b.recintoVirtual->numero, 0);
            ASSERT_EQ(b.numeroSuperficiesZona[0], 3);  // the wall's inner face, then the two
            hueco = dynamic_cast<const PoliArea*>(b.recintosZona[0]->superficies[1]);
        } else {
            ASSERT_EQ(b.recintoVirtual->numero, 2);
            EXPECT_EQ(b.numeroSuperficiesVirtualesLista, 2);
            EXPECT_EQ(b.numeroSuperficiesZona[0], 1);
            hueco = dynamic_cast<const PoliArea*>(b.recintoVirtual->superficies[0]);
        }
        ASSERT_NE(hueco, nullptr);
        // AZIMUTH 180: p1 = (2, 0, 0), p2 = (2, 0, 3).
        EsperarVertices(*hueco, {{0, 0, 0}, {2, 0, 0}, {2, 0, 3}, {0, 0, 3}}, "virtual");
        ASSERT_NE(hueco->propRad, nullptr);
        EXPECT_EQ(hueco->propRad->PuntosRadiantes(), 4);
    }
}

TEST(ObjetosEdificio, SombraSinContornoEsFatal) {
    const std::string deck = kCabecera + kComunes + kPlanta + EspacioP("A") +
                             "\"S\" = FIXED-SHADE\n   HEIGHT = 2\n   V1 = ( 0, 0, 0 )\n   V2 = ( 1, 0, 0 )\n   ..\n";
    EXPECT_NE(FatalDe("objetos_sombra_sin_contorno", deck).find("\"S\" (FIXED-SHADE) no tiene contorno"),
              std::string::npos);
    const std::string deck2 =
        kCabecera + kComunes + kPlanta + EspacioP("A") +
        "\"S\" = BUILDING-SHADE\n   WIDTH = 2\n   HEIGHT = 2\n   BULB-TRA = \"../x.bulb\"\n   ..\n";
    EXPECT_NE(FatalDe("objetos_sombra_bulb", deck2).find("debe ser un nombre de fichero de la biblioteca"),
              std::string::npos);
}

// A screen 3 m high standing 2 m in front of a north-facing window at a
// southern site (the sun runs through the northern sky) hides, hour by hour,
// the part of the window below its shadow line z = 3 - 2 tan(altitude) /
// cos(azimuth from the window's normal); the same screen behind the wall,
// south of it, takes nothing.
TEST(ObjetosEdificio, SombraDelanteDeVentanaNorteReduceLaDirecta) {
    const std::string clima = std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2";
    struct Serie {
        std::vector<float> directa, sinSombra, azimut, cenit;
    };
    auto calcular = [&](const std::string& nombre, const std::string& sombra) {
        const std::string deck =
            "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\nNUM-HORAS = 8760\n\n" + kComunes +
            kPlanta + EspacioP("A") + Muro("EXTERIOR-WALL", "Norte", kLadrillo, "   LOCATION = SPACE-V3\n") +
            "\"Ventana norte\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 1.5\n   Y = 0.8\n"
            "   WIDTH = 2\n   HEIGHT = 1.5\n   ..\n" +
            sombra;
        EntornoCalculo entorno{8760, 0};
        entorno.LeerDeck(nombre, deck);
        entorno.CrearExcitacion(true, clima);
        ListaSchedule horarios(*entorno.lector);
        gListaSchedule = &horarios;
        Edificio b(*entorno.lector);
        gEdificio = &b;
        gExcitacion->CalcularExcitaciones(true);
        Serie r;
        const Elemento* v = BuscarEn(b, "Ventana norte");
        const SeriesExcitacion* s = v ? gExcitacion->Cache(v->Codigo(0)) : nullptr;
        EXPECT_NE(s, nullptr) << nombre;
        if (s) {
            r.directa = s->directa;
            r.sinSombra = s->ventanaDirectaSinSombra;
            EXPECT_EQ(s->ventanaDirectaConSombras, s->directa) << nombre;
        }
        r.azimut = gExcitacion->azimutSolar;
        r.cenit = gExcitacion->cenitSolar;
        gEdificio = nullptr;
        gListaSchedule = nullptr;
        return r;
    };
    auto suma = [](const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0); };
    // The window's wall runs from (5, 6) to (0, 6) facing north; the window
    // spans x 1.5 to 3.5 and z 0.8 to 2.3; the screen x -1 to 6 at y = 8.
    const Serie libre = calcular("objetos_sol_libre", "");
    const Serie pantalla = calcular(
        "objetos_sol_pantalla", "\"Pantalla\" = FIXED-SHADE\n   X = 6\n   Y = 8\n   WIDTH = 7\n   HEIGHT = 3\n   ..\n");
    const Serie detras = calcular(
        "objetos_sol_detras", "\"Pantalla\" = FIXED-SHADE\n   X = 6\n   Y = 4\n   WIDTH = 7\n   HEIGHT = 3\n   ..\n");
    ASSERT_EQ(pantalla.directa.size(), 8760u);
    EXPECT_GT(suma(libre.directa), 100000.0);  // Wh/m² a year of beam on a north facade at 35° S
    EXPECT_LT(suma(pantalla.directa), 0.9 * suma(libre.directa));
    EXPECT_EQ(detras.directa, libre.directa);

    // Hour by hour against the shadow line, where the sun is within 45° of
    // the window's normal (no ray passes beside the screen); 6 x 4 sample
    // points leave at most half a row (1/8) of error.
    const double k = 3.14159265358979 / 180.0;
    int horas = 0;
    for (size_t i = 0; i < 8760; ++i) {
        if (libre.sinSombra[i] < 20.0f) continue;
        const double a = (90.0 - pantalla.cenit[i]) * k, psi = pantalla.azimut[i] * k;
        const double cosGamma = -std::cos(psi);
        if (a < 2.0 * k || cosGamma < std::cos(45.0 * k)) continue;
        const double linea = 3.0 - 2.0 * std::tan(a) / cosGamma;
        const double esperado = (2.3 - std::clamp(linea, 0.8, 2.3)) / 1.5;
        EXPECT_NEAR(pantalla.directa[i] / pantalla.sinSombra[i], esperado, 0.13) << "hour " << i;
        ++horas;
    }
    EXPECT_GT(horas, 1000);
}
