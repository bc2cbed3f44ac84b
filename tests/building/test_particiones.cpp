// Automatic partitions: the floor edges that two zones share (or one zone
// alone) become one-dimensional walls as high as the zones' mean height,
// unless an exterior or party wall stands on them; DEFAULT-OVERWRITTEN first
// takes the declared interior walls out; DEFAULT-ADDED keeps them and makes
// no partition where they stand. Each partition is listed in Particio.dat.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Directorios.h"
#include "Edificio.h"
#include "Elemento.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "ListaSchedule.h"
#include "Zona.h"
#include "EdificioPrueba.h"

namespace {

std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) return "<sin fichero>";
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

std::string Particio() { return Leer(Directorios::Instancia()->RutaTmp("Particio.dat")); }

// Two zones on one floor 10 m x 5 m: "A" (x 0 to 5, 2.5 m high) and "B" (x 5
// to 10, 3 m high), each with a ground floor; exterior walls on every outer
// edge (A's south wall only when surA), so that the edge x = 5 that they
// share is open. `interior` goes into A (a wall on the shared edge).
std::string DosZonas(const std::string& modo, const std::string& interior = "", bool surA = true,
                     const std::string& cabecera = kCabecera, const std::string& yB = "0") {
    return cabecera + (modo.empty() ? "" : "INTERNAL-PARTITIONS = " + modo + "\n") + kComunes +
           "\"Planta\" = FLOOR\n   POLYGON = \"P-planta\"\n   ..\n"
           "\"P-planta\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 10, 0 )\n   V3 = ( 10, 5 )\n   V4 = ( 0, 5 )\n   ..\n"
           "\"P5\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 5 )\n   V4 = ( 0, 5 )\n   ..\n" +
           Espacio("A", "   POLYGON = \"P5\"\n   LOCATION = FLOOR-V1\n   HEIGHT = 2.5\n") +
           (surA ? Muro("EXTERIOR-WALL", "A sur", kLadrillo, "   LOCATION = SPACE-V1\n") : "") +
           Muro("EXTERIOR-WALL", "A norte", kLadrillo, "   LOCATION = SPACE-V3\n") +
           Muro("EXTERIOR-WALL", "A oeste", kLadrillo, "   LOCATION = SPACE-V4\n") + interior +
           Muro("UNDERGROUND-WALL", "A suelo", kPiso, "   LOCATION = BOTTOM\n") +
           Espacio("B", "   POLYGON = \"P5\"\n   LOCATION = FLOOR-V1\n   X = 5\n   Y = " + yB + "\n   HEIGHT = 3\n") +
           Muro("EXTERIOR-WALL", "B sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
           Muro("EXTERIOR-WALL", "B este", kLadrillo, "   LOCATION = SPACE-V2\n") +
           Muro("EXTERIOR-WALL", "B norte", kLadrillo, "   LOCATION = SPACE-V3\n") +
           Muro("UNDERGROUND-WALL", "B suelo", kPiso, "   LOCATION = BOTTOM\n");
}

const std::string kTabiqueAB =
    Muro("INTERIOR-WALL", "Tabique", kTabique, "   LOCATION = SPACE-V2\n   NEXT-TO = \"B\"\n");

std::vector<const Elemento*> Particiones(const Edificio& b) {
    std::vector<const Elemento*> r;
    for (const Elemento* e : b.elementos)
        if (e->nombre.rfind("PARTICION-", 0) == 0) r.push_back(e);
    return r;
}

bool Tiene(const Edificio& b, const std::string& nombre) {
    for (const Elemento* e : b.elementos)
        if (e->nombre == "\"" + nombre + "\"") return true;
    return false;
}

}  // namespace

TEST(Particiones, DosZonasQueCompartenUnaArista) {
    Construido c("particiones_dos", DosZonas("DEFAULT-OVERWRITTEN", kTabiqueAB));
    const Edificio& b = *c.edificio;
    // The declared wall on the shared edge is taken out; one partition of
    // 5 m x (2.5 + 3) / 2 m stands in its place.
    EXPECT_FALSE(Tiene(b, "Tabique"));
    const auto p = Particiones(b);
    ASSERT_EQ(p.size(), 1u);
    const Elemento& e = *p[0];
    // Walls 0 to 6 were read (six exterior walls and the removed one).
    EXPECT_EQ(e.nombre, "PARTICION-007-E000-E001");
    EXPECT_TRUE(e.EsTipo(Elemento::kTipoMuro));
    EXPECT_TRUE(e.EsSubtipo(Elemento::kSubtipoParticion));
    EXPECT_EQ(e.Codigo(0), -1);
    EXPECT_EQ(e.Codigo(1), -2);
    EXPECT_NEAR(e.Area(0), 13.75f, 1e-4);
    EXPECT_NEAR(e.Area(1), 15.5f, 1e-4);
    EXPECT_EQ(b.numeroParticiones, 1);
    EXPECT_EQ(b.numeroElementos, static_cast<int32_t>(b.elementos.size()));
    // Both zones hold it.
    for (int z = 0; z < 2; ++z) {
        bool tiene = false;
        for (int32_t i = 0; i < b.zonas[z]->NumElementos(); ++i) tiene |= b.zonas[z]->elementos[i] == &e;
        EXPECT_TRUE(tiene) << "zona " << z;
    }
    // Its line: name, floor, space of the first zone, 4 0 4, then the foot,
    // the raised foot, the raised and the plain other end of the edge.
    EXPECT_EQ(Particio(),
              "PARTICION-007-E000-E001*\"Planta\"*\"A\"*4 0 4 "
              "5.000000 5.000000 0.000000 5.000000 5.000000 2.750000 "
              "5.000000 0.000000 2.750000 5.000000 0.000000 0.000000 \n\n1");
}

TEST(Particiones, ModosYAristasCubiertas) {
    const std::string medianera =
        Muro("INTERIOR-WALL", "Medianera", kTabique, "   LOCATION = SPACE-V2\n   INT-WALL-TYPE = ADIABATIC\n");
    struct Caso {
        const char* nombre;
        std::string deck;
        int particiones;
        bool tabique;  // the declared wall stays
        std::vector<std::pair<int32_t, int32_t>> codigos;
    };
    const Caso casos[] = {
        {"custom", DosZonas("CUSTOM", kTabiqueAB), 0, true, {}},
        {"sin_clave", DosZonas("", kTabiqueAB), 0, true, {}},
        {"anadidas_cubierta", DosZonas("DEFAULT-ADDED", kTabiqueAB), 0, true, {}},
        {"anadidas_libre", DosZonas("DEFAULT-ADDED"), 1, false, {{-1, -2}}},
        // A declared wall on an edge of one zone alone (A's, whatever the
        // wall says is behind it) does not prevent its partition.
        {"anadidas_una_zona",
         DosZonas("DEFAULT-ADDED",
                  Muro("INTERIOR-WALL", "Tabique", kTabique, "   LOCATION = SPACE-V1\n   NEXT-TO = \"B\"\n"), false),
         2,
         true,
         {{-1, -2}, {-1, -1}}},
        {"medianera", DosZonas("DEFAULT-OVERWRITTEN", medianera), 0, false, {}},
        // A floor edge of one zone alone: both sides face it.
        // Without A's south wall its floor edge y = 0 belongs to A alone.
        {"una_zona", DosZonas("DEFAULT-OVERWRITTEN", "", false), 2, false, {{-1, -2}, {-1, -1}}},
        {"directo",
         DosZonas("DEFAULT-OVERWRITTEN", kTabiqueAB, true,
                  "CALCULATION-METHOD = DIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\nNUM-HORAS = 48\n\n"),
         0,
         true,
         {}},
    };
    for (const Caso& k : casos) {
        Construido c(std::string("particiones_") + k.nombre, k.deck);
        const Edificio& b = *c.edificio;
        const auto p = Particiones(b);
        ASSERT_EQ(static_cast<int>(p.size()), k.particiones) << k.nombre;
        EXPECT_EQ(Tiene(b, "Tabique"), k.tabique) << k.nombre;
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i]->Codigo(0), k.codigos[i].first) << k.nombre;
            EXPECT_EQ(p[i]->Codigo(1), k.codigos[i].second) << k.nombre;
        }
        const bool generado = std::string(k.nombre) != "custom" && std::string(k.nombre) != "sin_clave" &&
                              std::string(k.nombre) != "directo";
        if (!generado) {
            EXPECT_EQ(Particio(), "<sin fichero>") << k.nombre;
        } else if (k.particiones == 0) {
            EXPECT_EQ(Particio(), "\n0") << k.nombre;
        }
        if (std::string(k.nombre) == "una_zona") {
            // 5 m of open edge along y = 0, as high as A.
            EXPECT_NEAR(p[1]->Area(0), 5.0f * 2.5f, 1e-4);
        }
    }
}

TEST(Particiones, AristaCompartidaEnParte) {
    // B moved 2 m north: A's edge x = 5 runs y 0 to 5, B's y 2 to 7. The
    // shared 3 m separate A and B; the 2 m left at each end face one zone.
    Construido c("particiones_en_parte", DosZonas("DEFAULT-OVERWRITTEN", "", true, kCabecera, "2"));
    const auto p = Particiones(*c.edificio);
    struct Esperada {
        int32_t c0, c1;
        float area;
    };
    const Esperada esperadas[] = {{-1, -2, 3.0f * 2.75f}, {-1, -1, 2.0f * 2.5f}, {-2, -2, 2.0f * 3.0f}};
    ASSERT_EQ(p.size(), 3u);
    for (const Esperada& e : esperadas) {
        int encontradas = 0;
        for (const Elemento* x : p)
            if (x->Codigo(0) == e.c0 && x->Codigo(1) == e.c1 && std::fabs(x->Area(0) - e.area) < 1e-4f) ++encontradas;
        EXPECT_EQ(encontradas, 1) << e.c0 << " " << e.c1 << " " << e.area;
    }
}

TEST(Particiones, AristaEntreTresZonasEsFatal) {
    // A third zone C whose floor also runs along x = 5 (stacked on A's floor
    // outline at the same level).
    std::string deck = DosZonas("DEFAULT-OVERWRITTEN");
    deck += Espacio("C", "   POLYGON = \"P5\"\n   LOCATION = FLOOR-V1\n   HEIGHT = 2\n") +
            Muro("UNDERGROUND-WALL", "C suelo", kPiso, "   LOCATION = BOTTOM\n");
    EntornoCalculo entorno{48, 0};
    entorno.LeerDeck("particiones_tres", deck);
    ListaSchedule horarios(*entorno.lector);
    gListaSchedule = &horarios;
    gEdificio = nullptr;
    const std::string m = MensajeFatal([&] { Edificio e(*entorno.lector); });
    gListaSchedule = nullptr;
    EXPECT_NE(m.find("el n\xFAmero de zonas que separa el segmento-partici\xF3n es tres o m\xE1s."), std::string::npos) << m;
}
