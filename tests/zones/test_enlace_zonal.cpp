// The zonal room of a direct-method zone: the frame turned so that the
// supply enters at x = 0 from whichever wall the deck names, and the
// openings placed on their walls in building coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../zonal/SalaChorro.h"
#include "AirProperties.h"
#include "CondicionesSistemas.h"
#include "EnlaceZonal.h"
#include "Fatal.h"
#include "ZonalGrid.h"

namespace {

// Building point of a room point (room frame definition).
Point3 Edificio(const ZonalRoom& r, const Point3& p) {
    return Point3(r.cosine * p.x - r.sine * p.y + r.origin.x, r.sine * p.x + r.cosine * p.y + r.origin.y,
                  p.z + r.origin.z);
}

}  // namespace

// Box x 10..15 (east), y 20..24 (north), z 3..6. For each inlet wall: the
// room spans the box, the inlet centre lies on that wall at the in-wall
// height, and the outlet on the floor lies at z = 3.
TEST(EnlaceZonal, SalaGiradaHaciaLaEntrada) {
    struct Caso {
        const char* pared;
        int eje;          // building axis fixed on the wall: 0 x, 1 y
        float valor;      // its value there
        float largo;      // room length, along the inlet's inward direction
    };
    const Caso casos[] = {{"SOUTH", 1, 20.0f, 4.0f}, {"NORTH", 1, 24.0f, 4.0f}, {"EAST", 0, 15.0f, 5.0f},
                          {"WEST", 0, 10.0f, 5.0f}};
    const Point3 minimo(10, 20, 3), maximo(15, 24, 6);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pared);
        AberturaZonal entrada, salida;
        entrada.pared = c.pared;
        entrada.x = 1.0f;
        entrada.y = 2.5f;
        salida.pared = "FLOOR";
        salida.x = 2.0f;
        salida.y = 1.0f;
        const ZonalRoom r = EnlaceZonal::Sala(minimo, maximo, entrada, salida, "Sis");
        EXPECT_NEAR(r.length, c.largo, 1e-5);
        EXPECT_NEAR(r.length * r.width, 20.0f, 1e-4);
        EXPECT_NEAR(r.height, 3.0f, 1e-5);
        // Opposite corners of the room are corners of the box.
        const Point3 a = Edificio(r, Point3(0, 0, 0)), b = Edificio(r, Point3(r.length, r.width, r.height));
        EXPECT_NEAR(std::fmin(a.x, b.x), 10.0f, 1e-4);
        EXPECT_NEAR(std::fmax(a.x, b.x), 15.0f, 1e-4);
        EXPECT_NEAR(std::fmin(a.y, b.y), 20.0f, 1e-4);
        EXPECT_NEAR(std::fmax(a.y, b.y), 24.0f, 1e-4);
        // The jet enters at x = 0, on the wall named.
        EXPECT_FLOAT_EQ(r.inletCentre.x, 0.0f);
        const Point3 e = Edificio(r, r.inletCentre);
        EXPECT_NEAR(c.eje == 0 ? e.x : e.y, c.valor, 1e-4);
        EXPECT_NEAR(e.z, 5.5f, 1e-4);
        EXPECT_NEAR(Edificio(r, r.outletCentre).z, 3.0f, 1e-5);
    }
}

TEST(EnlaceZonal, AberturaFueraDeLaPared) {
    AberturaZonal entrada, salida;
    entrada.pared = "SOUTH";
    entrada.x = 7.0f;  // the wall is 5 m long
    entrada.y = 1.0f;
    salida.pared = "NORTH";
    const std::string m =
        MensajeFatal([&] { EnlaceZonal::Sala(Point3(0, 0, 0), Point3(5, 4, 3), entrada, salida, "Sis"); });
    EXPECT_NE(m.find("INLET-X"), std::string::npos) << m;
    EXPECT_NE(m.find("Sis"), std::string::npos) << m;
}

// Under a ceiling inlet the room keeps the building's axes: INLET-X and
// INLET-Y are the inlet's distances east and north of the room's south-west
// corner, and the jet enters at the ceiling's height. An inlet in the floor
// has no jet law.
TEST(EnlaceZonal, EntradaEnElTecho) {
    AberturaZonal entrada, salida;
    entrada.pared = "CEILING";
    entrada.x = 1.0f;
    entrada.y = 2.5f;
    entrada.diametro = 0.1f;
    salida.pared = "NORTH";
    salida.x = 2.0f;
    salida.y = 1.0f;
    const Point3 minimo(10, 20, 3), maximo(15, 24, 6);
    const ZonalRoom r = EnlaceZonal::Sala(minimo, maximo, entrada, salida, "Sis");
    EXPECT_FLOAT_EQ(r.length, 5.0f);
    EXPECT_FLOAT_EQ(r.width, 4.0f);
    EXPECT_FLOAT_EQ(r.height, 3.0f);
    EXPECT_FLOAT_EQ(r.inletCentre.z, r.height);
    const Point3 e = Edificio(r, r.inletCentre);
    EXPECT_NEAR(e.x, 11.0f, 1e-5);
    EXPECT_NEAR(e.y, 22.5f, 1e-5);
    EXPECT_NEAR(e.z, 6.0f, 1e-5);
    // The outlet on the north wall, 2 m east of its west end, 1 m up.
    const Point3 s = Edificio(r, r.outletCentre);
    EXPECT_NEAR(s.x, 12.0f, 1e-5);
    EXPECT_NEAR(s.y, 24.0f, 1e-5);
    EXPECT_NEAR(s.z, 4.0f, 1e-5);

    entrada.pared = "FLOOR";
    const std::string m = MensajeFatal([&] { EnlaceZonal::Sala(minimo, maximo, entrada, salida, "Sis"); });
    EXPECT_NE(m.find("INLET-WALL debe ser NORTH, SOUTH, EAST, WEST o CEILING"), std::string::npos) << m;
}

// The inlet's opening lies in its wall or ceiling: its centre at least half
// the opening from every edge, and an inlet that would reach past the
// floor, the ceiling or a wall is refused with one message naming it.
TEST(EnlaceZonal, EntradaQueSeSaleDeSuPared) {
    struct Caso {
        const char* pared;
        int forma;        // 1 round 0.1 m, 2 a slot 0.02 m high and 1 m long
        float x, y;
        bool cabe;
    };
    const Caso casos[] = {
        {"SOUTH", 1, 2.5f, 0.005f, false}, {"SOUTH", 1, 2.5f, 0.01f, false}, {"SOUTH", 1, 2.5f, 0.049f, false},
        {"SOUTH", 1, 2.5f, 0.05f, true},   {"SOUTH", 1, 2.5f, 2.95f, true},  {"SOUTH", 1, 2.5f, 2.951f, false},
        {"SOUTH", 1, 2.5f, 2.995f, false}, {"SOUTH", 1, 0.04f, 1.5f, false}, {"SOUTH", 1, 4.96f, 1.5f, false},
        {"EAST", 1, 3.96f, 1.5f, false},   {"EAST", 1, 3.95f, 1.5f, true},   {"SOUTH", 2, 0.49f, 1.5f, false},
        {"SOUTH", 2, 0.5f, 0.01f, true},   {"SOUTH", 2, 0.5f, 0.009f, false}, {"CEILING", 1, 0.04f, 2.0f, false},
        {"CEILING", 1, 0.05f, 2.0f, true}, {"CEILING", 1, 2.5f, 3.96f, false}, {"CEILING", 2, 0.01f, 0.5f, true},
        {"CEILING", 2, 0.01f, 0.49f, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pared) + " " + std::to_string(c.x) + " " + std::to_string(c.y));
        AberturaZonal entrada, salida;
        entrada.pared = c.pared;
        entrada.x = c.x;
        entrada.y = c.y;
        entrada.forma = c.forma;
        entrada.diametro = 0.1f;
        entrada.dimensionX = 0.02f;
        entrada.dimensionY = 1.0f;
        salida.pared = "NORTH";
        salida.x = 2.0f;
        salida.y = 1.0f;
        // 5 m east-west, 4 m north-south, 3 m high.
        const std::string m =
            MensajeFatal([&] { EnlaceZonal::Sala(Point3(0, 0, 0), Point3(5, 4, 3), entrada, salida, "\"Sis\""); });
        if (c.cabe) {
            EXPECT_EQ(m, "<sin error>");
        } else {
            EXPECT_NE(m.find("La entrada de aire (INLET-X = "), std::string::npos) << m;
            EXPECT_NE(m.find("apartada"), std::string::npos) << m;
            EXPECT_NE(m.find("SYSTEM-CONDITIONS: \"Sis\""), std::string::npos) << m;
        }
    }
}

// An outlet is refused as the inlet is: its opening lies in its wall, floor
// or ceiling, its centre at least half the opening from every edge; a round
// 0.2 m outlet and a 0.4 x 0.1 m one (OUTLET-X-DIMENSION along OUTLET-X,
// OUTLET-Y-DIMENSION along OUTLET-Y) on each kind of surface.
TEST(EnlaceZonal, SalidaQueSeSaleDeSuPared) {
    struct Caso {
        const char* pared;
        int forma;  // 1 round 0.2 m, 2 0.4 m along OUTLET-X and 0.1 m along OUTLET-Y
        float x, y;
        bool cabe;
        const char* donde;
    };
    const char* const kPared = "de su pared: debe estar apartada del techo, del suelo y de las paredes";
    const Caso casos[] = {
        {"NORTH", 1, 1.2f, 1.3f, true, ""},         {"NORTH", 1, 4.9f, 1.3f, true, ""},
        {"NORTH", 1, 4.95f, 1.3f, false, kPared},   {"NORTH", 1, 1.2f, 2.95f, false, kPared},
        {"NORTH", 1, 1.2f, 0.05f, false, kPared},   {"EAST", 1, 3.9f, 1.3f, true, ""},
        {"EAST", 1, 3.95f, 1.3f, false, kPared},    {"WEST", 1, 0.05f, 1.3f, false, kPared},
        {"SOUTH", 2, 0.2f, 1.0f, true, ""},         {"SOUTH", 2, 0.15f, 1.0f, false, kPared},
        {"SOUTH", 2, 2.5f, 2.95f, true, ""},        {"SOUTH", 2, 2.5f, 2.96f, false, kPared},
        {"FLOOR", 1, 0.05f, 2.0f, false, "del suelo: debe estar apartada de las paredes"},
        // Under a south inlet the room's x runs north (4 m), its y west (5 m).
        {"CEILING", 2, 3.85f, 2.0f, false, "del techo: debe estar apartada de las paredes"},
        {"CEILING", 2, 3.8f, 4.95f, true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.pared) + " " + std::to_string(c.x) + " " + std::to_string(c.y));
        AberturaZonal entrada, salida;
        entrada.pared = "SOUTH";
        entrada.x = 2.5f;
        entrada.y = 2.4f;
        entrada.diametro = 0.1f;
        salida.pared = c.pared;
        salida.x = c.x;
        salida.y = c.y;
        salida.forma = c.forma;
        salida.diametro = 0.2f;
        salida.dimensionX = 0.4f;
        salida.dimensionY = 0.1f;
        // 5 m east-west, 4 m north-south, 3 m high.
        const std::string m =
            MensajeFatal([&] { EnlaceZonal::Sala(Point3(0, 0, 0), Point3(5, 4, 3), entrada, salida, "\"Sis\""); });
        if (c.cabe) {
            EXPECT_EQ(m, "<sin error>");
        } else {
            char claves[80];
            std::snprintf(claves, sizeof claves, "La salida de aire (OUTLET-X = %g, OUTLET-Y = %g) se sale ",
                          static_cast<double>(c.x), static_cast<double>(c.y));
            EXPECT_EQ(m.find(std::string(claves) + c.donde), 0u) << m;
            EXPECT_NE(m.find("de cada borde ("), std::string::npos) << m;
            EXPECT_EQ(m.substr(m.size() - 29), ") en SYSTEM-CONDITIONS: \"Sis\"") << m;
        }
    }
}

// Where the openings' two values put them in a 5 x 4 x 3 m room (x 0..5
// east, y 0..4 north): in the room's frame, whose origin is the inlet
// wall's right-hand end seen from the room and whose x runs in from that
// wall (a ceiling inlet's frame is a west inlet's). A position outside its
// surface is refused with its values, how far each runs in this room and
// from where; one that fits lands where the docs put it.
TEST(EnlaceZonal, PosicionesEnElMarcoDeLaSala) {
    struct Caso {
        const char* entrada;
        const char* pared;
        float x, y;
        float ex, ey, ez;     // building point of the outlet's centre, if it fits
        const char* rechazo;  // the refusal from "se sale "; null when it fits
    };
    const char* const kTechoSur =
        "del techo: debe estar apartada de las paredes, con su centro al menos a media abertura (0.100 m) de cada "
        "borde (OUTLET-X va de 0 a 4 m hacia el norte y OUTLET-Y de 0 a 5 m hacia el oeste, desde la esquina sureste "
        "del techo) en SYSTEM-CONDITIONS: \"Sis\"";
    const Caso casos[] = {
        // Under a south inlet a ceiling outlet 1 m inside the north-east
        // corner is (3, 1): x runs north from the south-east corner, y west.
        {"SOUTH", "CEILING", 4.0f, 3.0f, 0, 0, 0, kTechoSur},
        {"SOUTH", "CEILING", 4.5f, 1.0f, 0, 0, 0, kTechoSur},
        {"SOUTH", "CEILING", 3.0f, 1.0f, 4.0f, 3.0f, 3.0f, nullptr},
        {"SOUTH", "CEILING", 3.5f, 4.5f, 0.5f, 3.5f, 3.0f, nullptr},
        {"SOUTH", "FLOOR", 3.0f, 1.0f, 4.0f, 3.0f, 0.0f, nullptr},
        // West and ceiling inlets: east and north of the south-west corner.
        {"WEST", "CEILING", 4.0f, 3.0f, 4.0f, 3.0f, 3.0f, nullptr},
        {"CEILING", "FLOOR", 4.0f, 3.0f, 4.0f, 3.0f, 0.0f, nullptr},
        {"CEILING", "FLOOR", 3.0f, 4.5f, 0, 0, 0,
         "del suelo: debe estar apartada de las paredes, con su centro al menos a media abertura (0.100 m) de cada "
         "borde (OUTLET-X va de 0 a 5 m hacia el este y OUTLET-Y de 0 a 4 m hacia el norte, desde la esquina suroeste "
         "del suelo) en SYSTEM-CONDITIONS: \"Sis\""},
        // North inlet: from the north-west corner, x south and y east; east
        // inlet: from the north-east corner, x west and y south.
        {"NORTH", "CEILING", 1.0f, 2.0f, 2.0f, 3.0f, 3.0f, nullptr},
        {"EAST", "CEILING", 1.0f, 2.0f, 4.0f, 2.0f, 3.0f, nullptr},
        // A wall outlet's X runs along the wall the way the room's axis
        // along it does, and its Y up the wall.
        {"SOUTH", "NORTH", 1.0f, 1.3f, 4.0f, 4.0f, 1.3f, nullptr},
        {"SOUTH", "EAST", 1.0f, 1.3f, 5.0f, 1.0f, 1.3f, nullptr},
        {"WEST", "NORTH", 1.0f, 1.3f, 1.0f, 4.0f, 1.3f, nullptr},
        {"SOUTH", "NORTH", 5.5f, 1.3f, 0, 0, 0,
         "de su pared: debe estar apartada del techo, del suelo y de las paredes, con su centro al menos a media "
         "abertura (0.100 m) de cada borde (OUTLET-X va de 0 a 5 m hacia el oeste, desde el extremo este de la pared, "
         "y OUTLET-Y de 0 a 3 m desde el suelo) en SYSTEM-CONDITIONS: \"Sis\""},
        {"SOUTH", "WEST", 4.0f, 1.3f, 0, 0, 0,
         "de su pared: debe estar apartada del techo, del suelo y de las paredes, con su centro al menos a media "
         "abertura (0.100 m) de cada borde (OUTLET-X va de 0 a 4 m hacia el norte, desde el extremo sur de la pared, "
         "y OUTLET-Y de 0 a 3 m desde el suelo) en SYSTEM-CONDITIONS: \"Sis\""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.entrada) + ", salida " + c.pared + " " + std::to_string(c.x) + " " +
                     std::to_string(c.y));
        AberturaZonal entrada, salida;
        entrada.pared = c.entrada;
        entrada.x = 2.0f;
        entrada.y = 2.0f;
        entrada.diametro = 0.1f;
        salida.pared = c.pared;
        salida.x = c.x;
        salida.y = c.y;
        salida.diametro = 0.2f;
        ZonalRoom r;
        const std::string m =
            MensajeFatal([&] { r = EnlaceZonal::Sala(Point3(0, 0, 0), Point3(5, 4, 3), entrada, salida, "\"Sis\""); });
        if (c.rechazo == nullptr) {
            ASSERT_EQ(m, "<sin error>");
            const Point3 e = Edificio(r, r.outletCentre);
            EXPECT_NEAR(e.x, c.ex, 1e-5);
            EXPECT_NEAR(e.y, c.ey, 1e-5);
            EXPECT_NEAR(e.z, c.ez, 1e-5);
        } else {
            char valores[80];
            std::snprintf(valores, sizeof valores, "La salida de aire (OUTLET-X = %g, OUTLET-Y = %g) se sale ",
                          static_cast<double>(c.x), static_cast<double>(c.y));
            EXPECT_EQ(m, valores + std::string(c.rechazo));
        }
    }
}

namespace {

// Area of face f of a cell, from its nodes (a prism along y).
double AreaCara(const Cell& c, int f) {
    const auto& E = c.EastNodes();
    const auto& W = c.WestNodes();
    const auto largo = [](const Point3& a, const Point3& b) {
        return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.z) - b.z);
    };
    const double ancho = static_cast<double>(W[0].y) - E[0].y;
    switch (f) {
        case kUp: return largo(E[0], E[1]) * ancho;
        case kDown: return largo(E[2], E[3]) * ancho;
        case kNorth: return largo(E[1], E[3]) * ancho;
        case kSouth: return largo(E[0], E[2]) * ancho;
        default: {
            const Point3* p[4] = {&E[0], &E[1], &E[3], &E[2]};
            double a = 0.0;
            for (size_t i = 0; i < 4; ++i) {
                const Point3& u = *p[i];
                const Point3& v = *p[(i + 1) % 4];
                a += static_cast<double>(u.x) * v.z - static_cast<double>(v.x) * u.z;
            }
            return std::fabs(a) / 2;
        }
    }
}

// The step's cells fill the room L x W x H and keep every one of its
// surfaces: each face of the room is covered by cell faces with its own
// code (or the outlet's, on one face), the cells' volumes add up to the
// room's, no face with an area is left without a code, every interior face
// with an area is the face of its neighbour (a triangle's collapsed face
// may touch several cells at a point), and the outlet opens into one cell.
void EsperarSalaCerrada(const ZonalGrid& g, double L, double W, double H) {
    static const int32_t kCodigo[6] = {kCeiling, kFloor, kNorthWall, kSouthWall, kEastWall, kWestWall};
    static const int kOpuesta[6] = {kDown, kUp, kSouth, kNorth, kWest, kEast};
    const double superficie[6] = {L * W, L * W, W * H, W * H, L * H, L * H};
    double cubierta[6] = {0, 0, 0, 0, 0, 0}, sinCodigo = 0.0, volumen = 0.0;
    int salidas = 0, malCodigo = 0, sinVuelta = 0;
    for (int i = 1; i <= g.CellCount(); ++i) {
        const Cell& c = *g.Cells()[static_cast<size_t>(i)];
        volumen += c.Volume();
        for (int f = 0; f < 6; ++f) {
            const int32_t k = c.Neighbours()[static_cast<size_t>(f)];
            const double a = AreaCara(c, f);
            if (k == 0 && a > 1e-9) sinCodigo += a;
            if (k == kOutlet) ++salidas;
            if (k < 0) {
                cubierta[f] += a;
                malCodigo += k != kOutlet && k != kCodigo[f];
            }
            if (k > 0 && a > 1e-9 && g.Cells()[static_cast<size_t>(k)]->Neighbours()[static_cast<size_t>(kOpuesta[f])] != i)
                ++sinVuelta;
        }
    }
    for (int f = 0; f < 6; ++f) EXPECT_NEAR(cubierta[f], superficie[f], 1e-3) << "superficie " << f;
    EXPECT_NEAR(volumen, L * W * H, 1e-3);
    EXPECT_LT(sinCodigo, 1e-6);
    EXPECT_EQ(malCodigo, 0);
    EXPECT_EQ(sinVuelta, 0);
    EXPECT_EQ(salidas, 1);
}

}  // namespace

// The 5 x 4 x 3 m box with a round supply of 1 m/s from each of its walls
// (2.4 m high, 2 m along the wall) and from its ceiling, of several
// diameters and temperatures, into air at 20 and 26 °C; the outlet, a round
// 0.2 m one 1.3 m high, on each of the other walls in turn. Every step's
// grid fills the room and keeps all six of its surfaces: the levels of the
// slices across the room, summed from the jet's width, must reach the wall
// they end on despite rounding, or that wall's faces are left without a
// code (an airtight adiabatic wall inside the room's air, and an outlet on
// it opening into no cell).
TEST(EnlaceZonal, CadaPasoConservaLasParedesDelLocal) {
    const char* const kParedes[] = {"NORTH", "SOUTH", "EAST", "WEST"};
    int caso = 0;
    for (const char* pared : {"SOUTH", "NORTH", "EAST", "WEST", "CEILING"})
        for (float diametro : {0.1f, 0.11f, 0.15f, 0.16f})
            for (float impulsion : {16.0f, 25.0f, 30.0f, 35.0f})
                for (float aire : {20.0f, 26.0f}) {
                    AberturaZonal entrada, salida;
                    entrada.pared = pared;
                    entrada.x = std::string(pared) == "CEILING" ? 2.5f : 2.0f;
                    entrada.y = std::string(pared) == "CEILING" ? 2.0f : 2.4f;
                    entrada.diametro = diametro;
                    // The outlet on another wall, a different one each case.
                    do salida.pared = kParedes[caso++ % 4];
                    while (salida.pared == pared);
                    salida.x = 1.2f;
                    salida.y = 1.3f;
                    salida.diametro = 0.2f;
                    ZonalRoom r = EnlaceZonal::Sala(Point3(0, 0, 0), Point3(5, 4, 3), entrada, salida, "Sis");
                    r.inletVelocity = 1.0f;
                    r.inletTemperature = impulsion + 273.15f;
                    r.roomTemperature = aire + 273.15f;
                    r.jetPartition = 4;
                    r.crossPartition = 3;
                    SCOPED_TRACE(std::string(pared) + ", " + std::to_string(diametro) + " m, " +
                                 std::to_string(impulsion) + " en " + std::to_string(aire) + " C, salida " + salida.pared);
                    MallaChorro m(r, true, false);  // the grid of one step with the jet on
                    EsperarSalaCerrada(m.grid, r.length, r.width, r.height);
                }
}
