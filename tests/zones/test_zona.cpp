// The zone built from its SPACE object: flags, hygrometry, ventilation and
// air-tightness settings; element assignment, pillar bridges and the
// outdoor-area share; element classes, orientation and summary; the
// radiant-element lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "ElementoPrueba.h"
#include "EntornoZonas.h"
#include "Fatal.h"
#include "Zona.h"

namespace {

// Conditions "Vivienda" and "GARAJE-COMUNITARIO" (whose name holds the
// defaults' NO-HABITABLES word GARAJE) for the SPACEs of the snippets.
const char* kCondiciones =
    "\"Vivienda\" = SPACE-CONDITIONS\n TEMPERATURE = 21 AIR-CHANGES/HR = 0.6 INF-SCHEDULE = \"Uno\" "
    "FURN-FRACTION = 0.4\n ..\n"
    "\"GARAJE-COMUNITARIO\" = SPACE-CONDITIONS\n TEMPERATURE = 15\n ..\n";

// Fixture that holds one zone together with the objects it points to. A case supplies just the
// SPACE words it tests; the conditions name must be one defined in kCondiciones, because the
// constructor reads that object back from the loaded deck.
struct ZonaDeck {
    // A SPACE "Z" with the body, under the given conditions.
    ZonaDeck(const std::string& cuerpo, const std::string& condiciones = "Vivienda", const std::string& extra = "",
             const std::string& nombre = "\"Z\"")
        : entorno("zona_espacio", std::string(kCondiciones) + nombre + " = SPACE\n" + cuerpo + "\n ..\n" + extra, 48),
          lectorCond(entorno.Lector(), "SPACE-CONDITIONS", "\"" + condiciones + "\""),
          operacionales(lectorCond, condiciones),
          sistemas() {
        // The zone is built last, in the body, because it takes the addresses of operacionales and
        // sistemas. Its code is -1, its area 20 m², it lists one floor name, and it has two
        // pillars of 2.7 m.
        zona = std::make_unique<Zona>(-1, nombre, 0.0f, 20.0f, "\"Techo\"", std::vector<std::string>{"\"Suelo\""}, 1,
                                      &operacionales, &sistemas, 2, 2.7f);
    }
    // Declaration order matters here: members are initialised from top to bottom, so the deck is
    // loaded before lectorCond reads it, and lectorCond exists before operacionales is built from
    // it. Destruction runs the other way, so the zone goes before the conditions it points to.
    EntornoZonas entorno;
    LeerBDL lectorCond;
    CondicionesOperacionales operacionales;
    CondicionesSistemas sistemas;
    std::unique_ptr<Zona> zona;
};

}  // namespace

// Table test of how the SPACE words, the operating conditions and the defaults combine in a new
// zone. A case gives a deck body, a conditions name, a zone name and the checks to run on the
// result.
TEST(Zona, PalabrasDelEspacio) {
    struct Caso {
        const char* nombre;
        std::string cuerpo, condiciones, espacio;
        // The checks return void, as gtest's ASSERT macros require. A failed ASSERT therefore
        // leaves this callable alone, and the loop below goes on to the next case.
        std::function<void(const Zona&)> comprobar;
    };
    // Several cases pin down which source wins when two give the same datum. With BLOWER-DOOR-V50
    // = 250 and BLOWER-DOOR-n50 = 5 together, the zone keeps the 250 given, not the 248.5 that n50
    // would yield.
    const std::vector<Caso> casos{
        {"por defecto", "", "Vivienda", "\"Z\"",
         [](const Zona& z) {
             EXPECT_TRUE(z.habitable);
             EXPECT_TRUE(z.acondicionada);
             EXPECT_TRUE(z.incluida);
             EXPECT_EQ(z.multiplicador, 1);
             EXPECT_EQ(z.claseHigrometria, 5.0f);
             // -1e10 marks a hygrometry value that was not given. With no hygrometry words the
             // class falls back to 5 and the relative humidity keeps the marker; when the humidity
             // is given, it is the class that carries the marker.
             EXPECT_EQ(z.higrometriaHR, -1e10f);
             EXPECT_EQ(z.grupoVentilacion, 1);
             EXPECT_EQ(z.tipoEspacioVentilacion, 3);
             // -99 stands for no air-tightness datum: neither a 50 Pa flow nor an n50 to derive it
             // from is in the SPACE.
             EXPECT_EQ(z.caudal50Pa, -99.0f);
             EXPECT_EQ(z.cVent, -99.0f);
             EXPECT_EQ(z.nVent, 0.5f);
             // An ASSERT, since the next line indexes the vector. Without VENTILATION-RATE-HS3
             // there is still one entry, with a flow of 0.
             ASSERT_EQ(z.caudalesHS3.size(), 1u);
             EXPECT_EQ(z.caudalesHS3[0], 0.0f);
             EXPECT_EQ(z.modoVentilacion[10], 1);
             EXPECT_EQ(z.rangoConfort, 2.5f);
             // Infiltration and furniture from the operating conditions.
             EXPECT_TRUE(z.infiltracionEnRenovaciones);
             EXPECT_FLOAT_EQ(z.infiltracion, 0.6f);
             EXPECT_FLOAT_EQ(z.fraccionMobiliario, 0.4f);
             EXPECT_FLOAT_EQ(z.pesoMobiliario, 6.7f);
             // The air starts at the TEMPERATURE of the conditions, 21 for "Vivienda".
             EXPECT_EQ(z.temperaturaAire[5], 21.0f);
             EXPECT_EQ(z.equipoFuncionando[5], 1);
             // The hourly record is sized on construction: 15 values for each of the 48 hours the
             // fixture asks for.
             EXPECT_EQ(z.registroHorario.size(), 48u * 15u);
         }},
        {"condiciones de garaje", "", "GARAJE-COMUNITARIO", "\"Z\"",
         [](const Zona& z) {
             // The conditions' name alone makes the zone non-habitable, through the word GARAJE.
             // It stays conditioned because TYPE is not given, but its ventilation type becomes 5
             // and its group 0, against 3 and 1 by default.
             EXPECT_FALSE(z.habitable);
             EXPECT_TRUE(z.acondicionada);
             EXPECT_EQ(z.tipoEspacioVentilacion, 5);
             EXPECT_EQ(z.grupoVentilacion, 0);
         }},
        {"nombre no habitable", "", "Vivienda", "\"TRASTERO\"", [](const Zona& z) { EXPECT_FALSE(z.habitable); }},
        {"no acondicionado", " TYPE = UNCONDITIONED VENTILATION-SPACE-TYPE = COCINA", "Vivienda", "\"Z\"",
         [](const Zona& z) {
             // UNCONDITIONED takes away the conditioning and the ventilation group, not the
             // habitability. UNHABITED, in the next case, takes away both flags.
             EXPECT_TRUE(z.habitable);
             EXPECT_FALSE(z.acondicionada);
             EXPECT_EQ(z.tipoEspacioVentilacion, 3);
             EXPECT_EQ(z.grupoVentilacion, 0);
         }},
        {"deshabitado", " TYPE = UNHABITED", "Vivienda", "\"Z\"",
         [](const Zona& z) {
             EXPECT_FALSE(z.habitable);
             EXPECT_FALSE(z.acondicionada);
         }},
        {"ventilacion", " VENTILATION-GROUP = 3 VENTILATION-SPACE-TYPE = \"BA\xD1O\" VENTILATION-RATE-HS3 = ( 10, 15 ) "
                        "VENTILATION-MODE-SCHEDULE = \"Jornada\" NON-RETURN-VENT = YES",
         "Vivienda", "\"Z\"",
         [](const Zona& z) {
             EXPECT_EQ(z.grupoVentilacion, 3);
             // The deck text is in a single-byte encoding, where \xD1 is the letter Ñ, so the
             // keyword has to be matched on that byte.
             EXPECT_EQ(z.tipoEspacioVentilacion, 2);
             ASSERT_EQ(z.numCaudalesHS3, 2);
             // The rates are given in l/s and kept in m³/h, a factor of 3.6: 10 becomes 36 and 15
             // becomes 54.
             EXPECT_FLOAT_EQ(z.caudalesHS3[0], 36.0f);
             EXPECT_FLOAT_EQ(z.caudalesHS3[1], 54.0f);
             // The mode follows the schedule hour by hour: "Jornada" gives 0 at index 3 and 1 at
             // index 10, where the default case has 1 without a schedule.
             EXPECT_EQ(z.modoVentilacion[3], 0);
             EXPECT_EQ(z.modoVentilacion[10], 1);
             EXPECT_TRUE(z.ventanaAntirretorno);
             EXPECT_FALSE(z.ventanaAutorregulable);
         }},
        {"estanqueidad", " BLOWER-DOOR-n50 = 5 C-VENT = 20 n-VENT = 0.6", "Vivienda", "\"Z\"",
         [](const Zona& z) {
             // n50 × net height (2.7 - 0.215 of the defaults) × 20 m².
             EXPECT_NEAR(z.caudal50Pa, 5.0 * (2.7 - 0.215) * 20.0, 1e-3);
             // C-VENT is not stored as written: 20 turns into 20/√20, about 4.47. The exponent
             // n-VENT is kept as it is.
             EXPECT_NEAR(z.cVent, 20.0 / std::sqrt(20.0), 1e-5);
             EXPECT_FLOAT_EQ(z.nVent, 0.6f);
         }},
        {"caudal a 50 Pa dado", " BLOWER-DOOR-V50 = 250 BLOWER-DOOR-n50 = 5", "Vivienda", "\"Z\"",
         [](const Zona& z) { EXPECT_EQ(z.caudal50Pa, 250.0f); }},
        {"higrometria en tanto por uno", " HIGROMETRIA-HR = 0.6", "Vivienda", "\"Z\"",
         [](const Zona& z) {
             // A humidity given as a fraction is stored as a percentage, 0.6 as 60, and it
             // displaces the default class, which is left at the not-given marker.
             EXPECT_FLOAT_EQ(z.higrometriaHR, 60.0f);
             EXPECT_EQ(z.claseHigrometria, -1e10f);
         }},
        {"higrometria por produccion", " HIGROMETRIA-G1 = 0.002 HIGROMETRIA-n = 0.5", "Vivienda", "\"Z\"",
         [](const Zona& z) {
             // The production G1 and the air change n work as a pair; ErroresDelEspacio shows that
             // G1 alone, or with a negative n, is rejected.
             EXPECT_FLOAT_EQ(z.higrometriaG1, 0.002f);
             EXPECT_FLOAT_EQ(z.higrometriaN, 0.5f);
         }},
        {"clase de higrometria", " CLASE-HIGROMETRIA = 4", "Vivienda", "\"Z\"",
         [](const Zona& z) { EXPECT_EQ(z.claseHigrometria, 4.0f); }},
        {"otros", " LONG-NAME = \"Dormitorio principal\" MULTIPLIER = 3 INCLUIR-ESTE-ESPACIO-EN-EL-ANALISIS = NO "
                  "INF-FLOW/AREA = 1.5 RANGO-CONFORT = 3 POWER = 7 VIRTUAL-SPACE = YES FURN-FRACTION = 0.1",
         "Vivienda", "\"Z\"",
         [](const Zona& z) {
             // The long name keeps the quotes it has in the deck.
             EXPECT_EQ(z.nombreLargo, "\"Dormitorio principal\"");
             EXPECT_EQ(z.multiplicador, 3);
             EXPECT_FALSE(z.incluida);
             // INF-FLOW/AREA in the SPACE replaces the 0.6 air changes of the conditions. The flag
             // must change along with the number, since it says in which unit infiltracion is
             // expressed.
             EXPECT_FALSE(z.infiltracionEnRenovaciones);
             EXPECT_FLOAT_EQ(z.infiltracion, 1.5f);
             EXPECT_EQ(z.rangoConfort, 3.0f);
             EXPECT_EQ(z.potenciaIluminacion, 7.0f);
             EXPECT_TRUE(z.espacioVirtual);
             // The SPACE's own furniture fraction, 0.1, wins over the 0.4 of its conditions.
             EXPECT_FLOAT_EQ(z.fraccionMobiliario, 0.1f);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // A new deck and zone for each case, so no word set by one case can reach the next.
        ZonaDeck z(k.cuerpo, k.condiciones, "", k.espacio);
        k.comprobar(*z.zona);
    }
}

TEST(Zona, HigrometriaDelEdificio) {
    ZonaDeck z("", "Vivienda", "\"Edificio\" = BUILD-PARAMETERS\n ..\n");
    // Without building values the class is 5; with a building HR it is the HR.
    gGlobal2->higrometriaHR = 55.0f;
    // A second zone on the same SPACE, because the building value is read during construction and
    // the first zone was built before it was set. It borrows the conditions of z, which outlives
    // it. The 55 is already a percentage and is not scaled.
    Zona otra(-1, "\"Z\"", 0.0f, 20.0f, "", {}, 0, &z.operacionales, &z.sistemas, 0, 2.7f);
    EXPECT_EQ(otra.higrometriaHR, 55.0f);
    EXPECT_EQ(otra.claseHigrometria, -1e10f);
}

TEST(Zona, ErroresDelEspacio) {
    struct Caso {
        std::string cuerpo, espacio, mensaje;
    };
    // The literal is split after \xED because a hex escape takes in as many hex digits as follow:
    // the letter a would be read as part of the number.
    const std::string higro = "Error en definici\xF3n de higrometr\xED" "a en la zona: \"Z\"";
    // The first four bodies fail for different reasons but share one message: a zero humidity, G1
    // without n, a negative n, and class 2. The last is a ventilation type that is not accepted.
    const std::vector<Caso> casos{
        {" HIGROMETRIA-HR = 0", "\"Z\"", higro},
        {" HIGROMETRIA-G1 = 0.002", "\"Z\"", higro},
        {" HIGROMETRIA-G1 = 0.002 HIGROMETRIA-n = -1", "\"Z\"", higro},
        {" CLASE-HIGROMETRIA = 2", "\"Z\"", higro},
        {" VENTILATION-SPACE-TYPE = GARAGE", "\"Z\"",
         " VENTILATION-SPACE-TYPE no puede ser: GARAGE en espacio: \"Z\""},
    };
    for (const Caso& k : casos) {
        // The whole fixture is built inside the callable because the message comes from the zone's
        // constructor, which runs within that of ZonaDeck.
        const std::string m = MensajeFatal([&] { ZonaDeck z(k.cuerpo, "Vivienda", "", k.espacio); });
        EXPECT_EQ(m, k.mensaje) << k.cuerpo;
    }
    // A zone whose SPACE is not in the deck.
    ZonaDeck z("");
    // The conditions borrowed from z are valid, so the missing SPACE is the one possible cause of
    // the message. The next check reverses this: the SPACE exists and the operating conditions are
    // null.
    EXPECT_EQ(MensajeFatal([&] { Zona o(-1, "\"Falta\"", 0, 10, "", {}, 0, &z.operacionales, &z.sistemas, 0, 3); }),
              "No se encuentra: \"Falta\"");
    EXPECT_EQ(MensajeFatal([&] { Zona o(-1, "\"Z\"", 0, 10, "", {}, 0, nullptr, &z.sistemas, 0, 3); }),
              "No se encuentra SPACE-CONDITIONS en zona: \"Z\"");
}

namespace {

// Zone 0 of a two-zone building double with elements whose faces are
// planar rectangles; exterior surface 1 is a window of the excitation.
struct ZonaConElementos {
    explicit ZonaConElementos(const std::string& extra = "")
        : entorno("zona_elementos", std::string(kCondiciones) + "\"Z\" = SPACE\n ..\n" + extra, 24),
          lectorCond(entorno.Lector(), "SPACE-CONDITIONS", "\"Vivienda\""),
          operacionales(lectorCond, "Vivienda") {
        EntornoCalculo& e = entorno.e;
        // The order fixes the indices that the elements use as side codes: 0 for the wall and 1
        // for the window. Both surfaces are added before the excitation is created.
        e.AnadirSuperficie(180, 90);        // 0: wall
        e.AnadirSuperficie(180, 90, true);  // 1: window
        e.CrearExcitacion();
    }
    // c0 and c1 say what lies on the two sides: a value from 0 up is an exterior surface, a
    // negative one a zone, with -1 for zone 0 and -2 for zone 1. The reference returned stays
    // valid after later calls, since the vector holds pointers and its growth does not move the
    // elements.
    ElementoPrueba& Anadir(const std::string& nombre, int32_t c0, int32_t c1, float azimut, float inclinacion,
                           float area = 10.0f, const char* tipo = Elemento::kTipoMuro) {
        elementos.push_back(std::make_unique<ElementoPrueba>(nombre, c0, c1, area));
        ElementoPrueba& el = *elementos.back();
        el.tipo = tipo;
        el.poligonos[0] = Rectangulo(azimut, inclinacion);
        return el;
    }
    // Non-owning pointers in order of creation. It is a snapshot: elements added afterwards are
    // not in it, and the fixture must outlive whoever keeps the pointers.
    std::vector<Elemento*> Punteros() {
        std::vector<Elemento*> v;
        for (auto& p : elementos) v.push_back(p.get());
        return v;
    }
    EntornoZonas entorno;
    LeerBDL lectorCond;
    CondicionesOperacionales operacionales;
    CondicionesSistemas sistemas;
    std::vector<std::unique_ptr<ElementoPrueba>> elementos;
};

}  // namespace

TEST(Zona, ElementosPilaresYFraccionExterior) {
    ZonaConElementos f;
    f.Anadir("\"Muro S\"", 0, -1, 180, 90, 12.0f);
    f.Anadir("\"Muro N\"", -1, 5, 0, 90, 8.0f);
    f.Anadir("\"Tabique\"", -1, -2, 90, 90, 6.0f);
    f.Anadir("\"Mampara\"", -1, -1, 90, 90, 4.0f);  // both sides in the zone
    f.Anadir("\"Ajeno\"", 3, -2, 90, 90, 9.0f);
    std::vector<Elemento*> todos = f.Punteros();
    // Two pillars of 2.7 m, ψ 1.0 W/mK from the defaults' PILAR type.
    Zona z(-1, "\"Z\"", 0.0f, 20.0f, "", {}, 0, &f.operacionales, &f.sistemas, 2, 2.7f);
    // The zone picks from the building's list the elements with its code, -1, on either side.
    // "Ajeno" (3, -2) is left out and "Mampara" (-1, -1) is taken once, hence 4 elements, with
    // "Mampara" in the last place.
    z.AsignarElementos(static_cast<int32_t>(todos.size()), todos.data());
    ASSERT_EQ(z.numElementos, 4);
    EXPECT_EQ(z.elementos[3]->nombre, "\"Mampara\"");
    // The pillar bridge is shared between the two outdoor elements: ψ·n·h in all.
    const float pilares = f.elementos[0]->SumaTerminosAdicionales() + f.elementos[1]->SumaTerminosAdicionales();
    EXPECT_NEAR(pilares, 1.0 * 2 * 2.7, 1e-5);
    // The 5.4 W/K of the pillars is split equally, not by area: the walls of 12 and 8 m² receive
    // 2.7 each. The partition receives nothing.
    EXPECT_NEAR(f.elementos[0]->SumaTerminosAdicionales(), 2.7, 1e-5);
    EXPECT_EQ(f.elementos[2]->SumaTerminosAdicionales(), 0.0f);
    // Outdoor share: 20 of 30 m².
    EXPECT_NEAR(z.fraccionAreaExterior, 20.0 / 30.0, 1e-6);
    // Weighting arrays reserved with the defaults' sizes, first w 1.
    EXPECT_EQ(z.numW, gValoresPorDefecto->MAX_DEN);
    EXPECT_EQ(z.numG, gValoresPorDefecto->MAX_NUM);
    EXPECT_EQ(z.w[0], 1.0f);
    // One entry per hour of the fixture's 24.
    EXPECT_EQ(z.vHorario.size(), 24u);
}

TEST(Zona, PilarDelDeckYZonaSinExterior) {
    ZonaConElementos f("\"PILAR\" = THERMAL-BRIDGE\n TYPE = PILLAR TTL = 0.5 EFE = 0.8\n ..\n");
    f.Anadir("\"Muro S\"", 0, -1, 180, 90);
    f.Anadir("\"Tabique\"", -1, -2, 90, 90);
    std::vector<Elemento*> todos = f.Punteros();
    Zona z(-1, "\"Z\"", 0.0f, 20.0f, "", {}, 0, &f.operacionales, &f.sistemas, 2, 3.0f);
    z.AsignarElementos(2, todos.data());
    // A thermal bridge named "PILAR" in the deck replaces the ψ of the defaults: 0.5 × 2 × 3.0 = 3
    // W/K, all on the single outdoor wall.
    EXPECT_NEAR(f.elementos[0]->SumaTerminosAdicionales(), 0.5 * 2 * 3.0, 1e-5);

    // Only interior elements: no pillar terms, outdoor share by area 0.
    std::vector<Elemento*> interior{todos[1]};
    Zona sola(-1, "\"Z\"", 0.0f, 20.0f, "", {}, 0, &f.operacionales, &f.sistemas, 2, 3.0f);
    // The elements are shared with the zone above, so the value is taken before the second
    // assignment and compared after it. The two pillars of this zone find no outdoor element to go
    // to.
    const float antes = f.elementos[1]->SumaTerminosAdicionales();
    sola.AsignarElementos(1, interior.data());
    EXPECT_EQ(f.elementos[1]->SumaTerminosAdicionales(), antes);
    EXPECT_EQ(sola.fraccionAreaExterior, 0.0f);
    // No elements between zones: the share is 1.
    std::vector<Elemento*> exterior{todos[0]};
    // Built with no pillars, so that assigning the outdoor wall again tests the area share alone.
    Zona fuera(-1, "\"Z\"", 0.0f, 20.0f, "", {}, 0, &f.operacionales, &f.sistemas, 0, 3.0f);
    fuera.AsignarElementos(1, exterior.data());
    EXPECT_EQ(fuera.fraccionAreaExterior, 1.0f);
}

// A round trip: Rectangulo builds a polygon from an azimuth and a tilt, and OrientacionElemento
// has to recover both from its normal. Tilt 0 looks up, 90 is vertical and 180 looks down.
TEST(Zona, OrientacionDesdeLaNormal) {
    ZonaConElementos f;
    struct Caso {
        float azimut, inclinacion, tEsperada, aEsperado;
    };
    // Straight up or down the azimuth falls on 270 (both horizontal parts ~0).
    const std::vector<Caso> casos{{0, 0, 0, 270},     {0, 180, 180, 270}, {180, 90, 90, 180}, {90, 90, 90, 90},
                                  {270, 90, 90, 270}, {0, 90, 90, 0},     {135, 45, 45, 135}, {315, 120, 120, 315}};
    for (const Caso& k : casos) {
        ElementoPrueba& e = f.Anadir("\"E\"", 0, -1, k.azimut, k.inclinacion);
        // Both outputs start at -1, outside the expected values, so a result that was never
        // written shows up.
        float t = -1, a = -1;
        Zona::OrientacionElemento(e, t, a);
        EXPECT_NEAR(t, k.tEsperada, 1e-3) << k.azimut << " " << k.inclinacion;
        EXPECT_NEAR(a, k.aEsperado, 1e-3) << k.azimut << " " << k.inclinacion;
    }
}

TEST(Zona, ClasesDeElementos) {
    ZonaConElementos f;
    // Zones of the building double are used here, rather than a loose one, because the class of an
    // element between zones depends on the neighbour, which is found through the code on its other
    // side.
    Zona& z = f.entorno.e.ZonaI(0);  // the building double's zone 0 (code -1)
    z.nombreCubierta = "\"Techo\"";
    z.nombresSuelos = {"\"Forjado\""};
    Zona& vecina = f.entorno.e.ZonaI(1);
    // The neighbour's roof serves as this zone's floor: "Losa comun" is classed as floor when the
    // neighbour is not habitable, although this zone does not list it.
    vecina.nombreCubierta = "\"Losa comun\"";
    struct Caso {
        const char* nombre;
        int32_t c0, c1;
        float azimut, inclinacion;
        const char* tipo;
        bool vecinaHabitable;
        bool sueloTerreno;
        int32_t clase;
    };
    // By tilt, an outdoor element is roof up to 59, wall from 60 to 150 and floor from 151; a roof
    // name overrides the tilt. Towards a habitable neighbour a wall is interior even if listed as
    // a floor, as "Forjado" shows; towards a non-habitable one it counts as envelope. Windows and
    // doors are openings on either kind of boundary, and ground elements are floor even at tilt 0.
    const std::vector<Caso> casos{
        {"\"Muro\"", 0, -1, 180, 90, Elemento::kTipoMuro, true, false, Zona::kClaseMuroExterior},
        {"\"Cubierta\"", 0, -1, 0, 0, Elemento::kTipoMuro, true, false, Zona::kClaseCubierta},
        {"\"Voladizo\"", 0, -1, 0, 180, Elemento::kTipoMuro, true, false, Zona::kClaseSuelo},
        {"\"Inclinado 60\"", 0, -1, 180, 60, Elemento::kTipoMuro, true, false, Zona::kClaseMuroExterior},
        {"\"Inclinado 59\"", 0, -1, 180, 59, Elemento::kTipoMuro, true, false, Zona::kClaseCubierta},
        {"\"Inclinado 150\"", 0, -1, 180, 150, Elemento::kTipoMuro, true, false, Zona::kClaseMuroExterior},
        {"\"Inclinado 151\"", 0, -1, 180, 151, Elemento::kTipoMuro, true, false, Zona::kClaseSuelo},
        {"\"Techo\"", 0, -1, 180, 90, Elemento::kTipoMuro, true, false, Zona::kClaseCubierta},
        {"\"Ventana\"", 1, -1, 180, 90, Elemento::kTipoVentana, true, false, Zona::kClaseHueco},
        {"\"Tabique\"", -1, -2, 90, 90, Elemento::kTipoMuro, true, false, Zona::kClaseMuroInterior},
        {"\"Forjado\"", -2, -1, 0, 180, Elemento::kTipoMuro, true, false, Zona::kClaseMuroInterior},
        {"\"Hacia garaje\"", -1, -2, 90, 90, Elemento::kTipoMuro, false, false, Zona::kClaseMuroExterior},
        {"\"Forjado\"", -1, -2, 0, 180, Elemento::kTipoMuro, false, false, Zona::kClaseSuelo},
        {"\"Losa comun\"", -1, -2, 0, 180, Elemento::kTipoMuro, false, false, Zona::kClaseSuelo},
        {"\"Puerta interior\"", -1, -2, 90, 90, Elemento::kTipoPuertaOpaca, false, false, Zona::kClaseHueco},
        {"\"Ventana interior\"", -2, -1, 90, 90, Elemento::kTipoVentana, true, false, Zona::kClaseHueco},
        {"\"Solera\"", 0, -1, 0, 0, Elemento::kTipoTerreno, true, true, Zona::kClaseSuelo},
        {"\"Losa entre zonas\"", -1, -2, 0, 0, Elemento::kTipoTerreno, true, true, Zona::kClaseSuelo},
    };
    for (const Caso& k : casos) {
        ElementoPrueba& e = f.Anadir(k.nombre, k.c0, k.c1, k.azimut, k.inclinacion, 10.0f, k.tipo);
        e.ubicacionSuelo = k.sueloTerreno ? 1 : 0;
        // The neighbour is shared by all the cases, so its habitability is set again in each one.
        vecina.habitable = k.vecinaHabitable;
        // The list is replaced, not extended, so index 0 is always the element of the current
        // case.
        z.elementos = {&e};
        EXPECT_EQ(z.ClaseElemento(0), k.clase) << k.nombre << " " << k.c0 << "," << k.c1;
    }
}

TEST(Zona, ResumenDeElementos) {
    ZonaConElementos f;
    Zona& z = f.entorno.e.ZonaI(0);
    ElementoPrueba& muro = f.Anadir("\"Muro\"", 0, -1, 180, 90, 12.0f);
    ElementoPrueba& tabique = f.Anadir("\"Tabique\"", -1, -2, 90, 90, 6.0f);
    muro.conductancia = 2.0f;
    tabique.conductancia = 4.0f;
    z.elementos = {&muro, &tabique};
    // Repeated calls must not add rows: after three of them there are still 2 elements and 4 side
    // codes.
    for (int vez = 0; vez < 3; ++vez) z.ResumenElementos();
    ASSERT_TRUE(z.resumenHecho);
    ASSERT_EQ(z.resumenU.size(), 2u);
    ASSERT_EQ(z.resumenLados.size(), 4u);
    // U through the films of the defaults: exterior 20 + 4.63, interior 2.5 + 5.13.
    EXPECT_NEAR(z.resumenU[0], 1.0 / (1.0 / 24.63 + 1.0 / 7.63 + 1.0 / 2.0), 1e-5);
    // Between zones both faces have the interior film: 2/7.63 + 1/4 = 0.512 m²K/W, so U is about
    // 1.95 W/m²K.
    EXPECT_NEAR(z.resumenU[1], 1.0 / (2.0 / 7.63 + 1.0 / 4.0), 1e-5);
    EXPECT_EQ(z.resumenNombres[1], "\"Tabique\"");
    EXPECT_EQ(z.resumenAreas[0], 12.0f);
    // The side codes are stored in pairs, so positions 2 and 3 are those of the second element,
    // the partition.
    EXPECT_EQ(z.resumenLados[2], -1);
    EXPECT_EQ(z.resumenLados[3], -2);
    EXPECT_NEAR(z.resumenAcimut[0], 180.0f, 1e-3);
    EXPECT_NEAR(z.resumenInclinacion[0], 90.0f, 1e-3);
    EXPECT_EQ(z.resumenClase[0], Zona::kClaseMuroExterior);
    EXPECT_EQ(z.resumenClase[1], Zona::kClaseMuroInterior);
}

namespace {

// The SPACE is called "Zona 0" because that is the zone of the double whose radiant words are
// read, and the name its error messages quote.
std::string EspacioRadiante(const std::string& cuerpo) {
    return "\"Zona 0\" = SPACE\n" + cuerpo + "\n ..\n";
}

}  // namespace

TEST(Zona, ListasDeElementosRadiantes) {
    const std::string pesos =
        " LISTA-ELEMENTOS-FACTOR-PESO = ( \"Suelo\", \"Muro\", \"Techo\" )"
        " FACTOR-PESO-TEMPERATURA-RADIANTE = ( 2, 1, 1 )";
    ZonaConElementos f(EspacioRadiante(
        " ELEMENTO-RADIANTE-INVIERNO = YES LISTA-ELEMENTOS-RADIANTES-INVIERNO = ( \"Suelo\" )" + pesos +
        " LEY-TEMPERATURA-INVIERNO-ELEMENTO-CONSTANTE = 30 TEMPERATURA-INVIERNO-EXTERIOR-MAXIMA = 18"
        " ELEMENTO-RADIANTE-VERANO = YES LISTA-ELEMENTOS-RADIANTES-VERANO = ( \"Techo\", \"Muro\" )"
        " LISTA-ELEMENTOS-FACTOR-PESO = ( \"Suelo\", \"Muro\", \"Techo\" )"
        " FACTOR-PESO-TEMPERATURA-RADIANTE = ( 2, 1, 1 )"));
    Zona& z = f.entorno.e.ZonaI(0);
    // The zone's order, wall, ceiling, floor, differs on purpose from that of the deck lists,
    // floor, wall, ceiling: flags and weights have to be matched by name, not by position.
    z.elementos = {&f.Anadir("\"Muro\"", 0, -1, 180, 90), &f.Anadir("\"Techo\"", 0, -1, 0, 0),
                   &f.Anadir("\"Suelo\"", 0, -1, 0, 180)};
    z.LeerElementosRadiantes();
    EXPECT_TRUE(z.hayRadianteInvierno);
    EXPECT_TRUE(z.hayRadianteVerano);
    // One flag per element in the zone's order: "Suelo" is third, so winter gives 0, 0, 1, while
    // summer marks the wall and the ceiling.
    EXPECT_EQ(z.radianteInvierno, (std::vector<uint8_t>{0, 0, 1}));
    EXPECT_EQ(z.radianteVerano, (std::vector<uint8_t>{1, 1, 0}));
    // Weights by name, normalised: Muro 1, Techo 1, Suelo 2 of 4.
    EXPECT_FLOAT_EQ(z.pesoRadiante[0], 0.25f);
    EXPECT_FLOAT_EQ(z.pesoRadiante[1], 0.25f);
    EXPECT_FLOAT_EQ(z.pesoRadiante[2], 0.5f);
    EXPECT_EQ(z.leyInviernoConstante, 30.0f);
    EXPECT_EQ(z.temperaturaInviernoExteriorMaxima, 18.0f);
}

TEST(Zona, ErroresDeListasRadiantes) {
    // Valid weights for both elements, so that the cases using them can fail on the radiant list
    // alone.
    const std::string pesos =
        " LISTA-ELEMENTOS-FACTOR-PESO = ( \"Muro\", \"Techo\" ) FACTOR-PESO-TEMPERATURA-RADIANTE = ( 1, 1 )";
    struct Caso {
        std::string cuerpo, mensaje;
    };
    // The list may not be longer than the zone's elements, so three names for two elements fail
    // even though one is repeated. It may not be missing or name an element of another space
    // either. The weights must cover every element and add up to more than 0.
    const std::vector<Caso> casos{
        {" ELEMENTO-RADIANTE-INVIERNO = YES LISTA-ELEMENTOS-RADIANTES-INVIERNO = ( \"Muro\", \"Techo\", \"Muro\" )" +
             pesos,
         "LISTA-ELEMENTOS-RADIANTES-INVIERNO debe contener al menos un elemento, y como mucho todos los elementos "
         "del espacio"},
        {" ELEMENTO-RADIANTE-VERANO = YES" + pesos,
         "LISTA-ELEMENTOS-RADIANTES-VERANO debe contener al menos un elemento, y como mucho todos los elementos del "
         "espacio. Espacio: \"Zona 0\""},
        {" ELEMENTO-RADIANTE-INVIERNO = YES LISTA-ELEMENTOS-RADIANTES-INVIERNO = ( \"Ajeno\" )" + pesos,
         "LISTA-ELEMENTOS-RADIANTES-INVIERNO debe contener elementos del espacio. Espacio: \"Zona 0\""},
        {" ELEMENTO-RADIANTE-INVIERNO = YES LISTA-ELEMENTOS-RADIANTES-INVIERNO = ( \"Muro\" )"
         " LISTA-ELEMENTOS-FACTOR-PESO = ( \"Muro\" ) FACTOR-PESO-TEMPERATURA-RADIANTE = ( 1, 1 )",
         "LISTA-ELEMENTOS-FACTOR-PESO y FACTOR-PESO-TEMPERATURA-RADIANTE deben contener datos de todos los "
         "elementos del espacio. Espacio: \"Zona 0\""},
        {" ELEMENTO-RADIANTE-INVIERNO = YES LISTA-ELEMENTOS-RADIANTES-INVIERNO = ( \"Muro\" )"
         " LISTA-ELEMENTOS-FACTOR-PESO = ( \"Muro\", \"Techo\" ) FACTOR-PESO-TEMPERATURA-RADIANTE = ( 0, 0 )",
         "FACTOR-PESO-TEMPERATURA-RADIANTE debe sumar m\xE1s de 0. Espacio: \"Zona 0\""},
    };
    for (const Caso& k : casos) {
        ZonaConElementos f(EspacioRadiante(k.cuerpo));
        Zona& z = f.entorno.e.ZonaI(0);
        z.elementos = {&f.Anadir("\"Muro\"", 0, -1, 180, 90), &f.Anadir("\"Techo\"", 0, -1, 0, 0)};
        // The exact text is compared because the cases differ in which check stops the reading,
        // and the message is what tells them apart.
        EXPECT_EQ(MensajeFatal([&] { z.LeerElementosRadiantes(); }), k.mensaje) << k.cuerpo;
    }
}
