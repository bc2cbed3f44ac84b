// The zonal room of a direct-method zone: the frame turned so that the
// supply enters at x = 0 from whichever wall the deck names, and the
// openings placed on their walls in building coordinates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CondicionesSistemas.h"
#include "EnlaceZonal.h"
#include "Fatal.h"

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
            EXPECT_NE(m.find("La entrada de aire (INLET-X, INLET-Y) se sale"), std::string::npos) << m;
            EXPECT_NE(m.find("apartada"), std::string::npos) << m;
            EXPECT_NE(m.find("SYSTEM-CONDITIONS: \"Sis\""), std::string::npos) << m;
        }
    }
}
