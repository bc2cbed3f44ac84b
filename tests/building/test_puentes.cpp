// Edges of the element outlines and the thermal bridges on them: the merge
// of edges into one list, the angle between exterior faces, the bridge type
// of each edge of a box, the bridge flows against ψ·L summed by hand, the
// scaling to the deck's LENGTH, deck-only bridges and the exposed perimeter
// of a ground floor.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Edificio.h"
#include "Elemento.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "IndiceAristas.h"
#include "ListaSchedule.h"
#include "Underground.h"

namespace {

using Lista = std::vector<std::unique_ptr<ElementContour>>;

std::unique_ptr<ElementContour> Arista(Point3 a, Point3 b, int32_t id) {
    auto e = std::make_unique<ElementContour>(a, b);
    e->AnadirElemento(id);
    return e;
}

// Edges of a list as (length, ids) for comparison, in list order.
struct Pieza {
    float longitud;
    std::vector<int32_t> ids;
};

std::vector<Pieza> Piezas(const Lista& l, int32_t n) {
    std::vector<Pieza> r;
    for (int32_t i = 0; i < n; ++i) r.push_back({l[static_cast<size_t>(i)]->Longitud(), l[static_cast<size_t>(i)]->elementos});
    return r;
}

const std::string kDeckBase =
    "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\nNUM-HORAS = 48\n\n"
    "\"Residencial\" = SPACE-CONDITIONS\n   ..\n\"Sistema\" = SYSTEM-CONDITIONS\n   ..\n"
    "\"Vidrio simple\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.988372\n"
    "   GLASS-CONDUCTANCE = 5.7\n   ..\n"
    "\"Planta\" = FLOOR\n   POLYGON = \"P\"\n   ..\n";

std::string Pared(const std::string& nombre, const std::string& extra) {
    return "\"" + nombre + "\" = EXTERIOR-WALL\n   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n" + extra +
           "   ..\n";
}

// A box space of 6 m x 4 m x 3 m: four walls on the polygon's edges, a roof,
// a ground floor, and a 2 m x 1.5 m window in the south wall.
std::string Caja(const std::string& extra = "") {
    std::string d = kDeckBase + extra +
                    "\"P\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 6, 4 )\n   V4 = ( 0, 4 )\n   ..\n"
                    "\"Caja\" = SPACE\n   POLYGON = \"P\"\n   HEIGHT = 3\n   SPACE-CONDITIONS = \"Residencial\"\n"
                    "   SYSTEM-CONDITIONS = \"Sistema\"\n   ..\n";
    for (int i = 1; i <= 4; ++i) d += Pared("M" + std::to_string(i), "   LOCATION = SPACE-V" + std::to_string(i) + "\n");
    // The window follows the south wall M1... but is listed after M4: give it
    // to M1 by placing it right after M1 instead.
    const std::string ventana = "\"V\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 2\n   Y = 1\n"
                                "   WIDTH = 2\n   HEIGHT = 1.5\n   ..\n";
    const size_t m2 = d.find("\"M2\" = EXTERIOR-WALL");
    d.insert(m2, ventana);
    d += "\"Techo\" = ROOF\n   CONSTRUCTION = \"Cubierta de losa de hormigon aislada\"\n   LOCATION = TOP\n   ..\n"
         "\"Suelo\" = UNDERGROUND-WALL\n   CONSTRUCTION = \"Piso sobre terreno\"\n   LOCATION = BOTTOM\n   ..\n";
    return d;
}

struct Construido {
    EntornoCalculo entorno{48, 0};
    std::unique_ptr<ListaSchedule> horarios;
    std::unique_ptr<Edificio> edificio;
    Construido(const std::string& nombre, const std::string& deck) {
        entorno.LeerDeck(nombre, deck);
        horarios = std::make_unique<ListaSchedule>(*entorno.lector);
        gListaSchedule = horarios.get();
        gEdificio = nullptr;
        edificio = std::make_unique<Edificio>(*entorno.lector);
        gEdificio = edificio.get();
    }
    ~Construido() {
        gEdificio = nullptr;
        edificio.reset();
        gListaSchedule = nullptr;
    }
    int32_t Indice(const std::string& nombre) const {
        for (size_t i = 0; i < edificio->elementos.size(); ++i)
            if (edificio->elementos[i]->nombre == "\"" + nombre + "\"") return static_cast<int32_t>(i);
        return -1;
    }
    // Σ ψ·L of one type (or of all) over every element, W/K.
    float Flujo(int32_t tipo = -1) const {
        float s = 0.0f;
        for (const Elemento* e : edificio->elementos)
            for (int32_t t = 0; t < e->numeroTerminos; ++t)
                if (tipo < 0 || t == tipo)
                    s += e->coeficientesTermino[static_cast<size_t>(t)] * e->pesosTermino[static_cast<size_t>(t)];
        return s;
    }
};

// Types of the shipped defaults (row order of defectos.inp).
enum { kTipoHueco = 0, kTipoBorde = 1, kTipoCubierta = 2, kTipoFrente = 3, kTipoEsquina = 4, kTipoSolera = 5, kTipoTerreno = 6, kTipoPilar = 7 };

}  // namespace

TEST(Contornos, FusionDeAristas) {
    struct Caso {
        const char* nombre;
        std::vector<std::pair<Point3, Point3>> aristas;  // element i gives edge i
        std::vector<Pieza> esperado;
    };
    const Point3 o(0, 0, 0);
    const std::vector<Caso> casos = {
        {"esquina compartida", {{o, Point3(0, 0, 3)}, {Point3(0, 0, 3), o}}, {{3, {0, 1}}}},
        {"cubierta sobre dos muros",
         {{Point3(0, 0, 3), Point3(10, 0, 3)}, {Point3(0, 0, 3), Point3(5, 0, 3)}, {Point3(5, 0, 3), Point3(10, 0, 3)}},
         {{5, {0, 1}}, {5, {0, 2}}}},
        {"dos muros y luego la cubierta",
         {{Point3(0, 0, 3), Point3(5, 0, 3)}, {Point3(10, 0, 3), Point3(5, 0, 3)}, {Point3(0, 0, 3), Point3(10, 0, 3)}},
         {{5, {0, 2}}, {5, {1, 2}}}},
        {"puerta en medio del borde",
         {{o, Point3(10, 0, 0)}, {Point3(4, 0, 0), Point3(5, 0, 0)}},
         {{1, {0, 1}}, {4, {0}}, {5, {0}}}},
        {"tocan por un extremo", {{o, Point3(5, 0, 0)}, {Point3(5, 0, 0), Point3(8, 0, 0)}}, {{5, {0}}, {3, {1}}}},
        {"resto menor que la tolerancia",
         {{o, Point3(5, 0, 0)}, {o, Point3(5.004f, 0, 0)}},
         {{5, {0, 1}}}},
        {"paralelas separadas", {{o, Point3(5, 0, 0)}, {Point3(0, 1, 0), Point3(5, 1, 0)}}, {{5, {0}}, {5, {1}}}},
    };
    for (const Caso& k : casos) {
        Edificio b;
        b.capacidadContornos = 100;
        Lista lista;
        int32_t n = 0;
        for (size_t i = 0; i < k.aristas.size(); ++i)
            b.InsertarContorno(lista, Arista(k.aristas[i].first, k.aristas[i].second, static_cast<int32_t>(i)), n);
        const std::vector<Pieza> r = Piezas(lista, n);
        ASSERT_EQ(r.size(), k.esperado.size()) << k.nombre;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(r[i].longitud, k.esperado[i].longitud, 1e-4) << k.nombre << " " << i;
            EXPECT_EQ(r[i].ids, k.esperado[i].ids) << k.nombre << " " << i;
        }
    }
}

// Edges merged through the index of where they lie and by a look at every
// edge of the list give the same list, end for end and element for element:
// ends within a millimetre on either side of a line of the index's grid,
// copies and reversed copies, a long edge that the collinearity test joins
// to one 5 cm beside it, pieces cut and merged again, and the last edges
// joining the first ones across the list.
TEST(Contornos, IndiceDeAristasDaLaMismaLista) {
    using P = Point3;
    const std::vector<std::vector<std::pair<P, P>>> casos = {
        {{P(0, 0.9996f, 0), P(5, 0.9996f, 0)}, {P(5, 1.0004f, 0), P(0, 1.0004f, 0)}, {P(0, 1.0004f, 0), P(5, 0.9996f, 0)}},
        {{P(1.9995f, 0, 3), P(1.9995f, 4, 3)}, {P(2.0005f, 4, 3), P(2.0005f, 0, 3)}, {P(2, 0, 2.9996f), P(2, 2, 2.9996f)}},
        {{P(0, 0.98f, 0), P(20, 0.98f, 0)}, {P(15, 1.03f, 0), P(25, 1.03f, 0)}, {P(0, 0.98f, 0), P(20, 0.98f, 0)}},
        {{P(0, 0, 0), P(10, 0, 0)}, {P(2, 0, 0), P(3, 0, 0)}, {P(10, 0, 0), P(0, 0, 0)}, {P(2.5f, 0, 0), P(7, 0, 0)},
         {P(3, 0, 0), P(2, 0, 0)}, {P(9.9992f, 0, 0), P(12, 0, 0)}},
        {{P(0, 0, 0), P(0, 0, 2.6f)}, {P(0, 0, 2.6f), P(12, 0, 2.6f)}, {P(12, 0, 2.6f), P(12, 0, 0)},
         {P(12, 0, 0), P(0, 0, 0)}, {P(6, 0, 0), P(6, 0, 2.6f)}, {P(0, 0, 2.6f), P(0, 0, 0)}, {P(0, 0, 0), P(6, 0, 0)},
         {P(6, 0, 2.6f), P(0, 0, 2.6f)}, {P(0.0004f, 0, 0), P(0.0004f, 0, 2.6004f)}},
    };
    for (size_t c = 0; c < casos.size(); ++c) {
        Lista porIndice, porTodas;
        int32_t n1 = 0, n2 = 0;
        IndiceAristas indice;
        for (size_t i = 0; i < casos[c].size(); ++i) {
            const auto& [a, b] = casos[c][i];
            InsertarEnLista(porIndice, Arista(a, b, static_cast<int32_t>(i)), n1, 1000, &indice);
            InsertarEnLista(porTodas, Arista(a, b, static_cast<int32_t>(i)), n2, 1000, nullptr);
        }
        ASSERT_EQ(n1, n2) << c;
        for (int32_t j = 0; j < n1; ++j) {
            const ElementContour& x = *porIndice[static_cast<size_t>(j)];
            const ElementContour& y = *porTodas[static_cast<size_t>(j)];
            EXPECT_EQ(x.extremo1, y.extremo1) << c << " " << j;
            EXPECT_EQ(x.extremo2, y.extremo2) << c << " " << j;
            EXPECT_EQ(x.elementos, y.elementos) << c << " " << j;
        }
    }
}

TEST(Contornos, CapacidadExcedidaEsFatal) {
    Edificio b;
    b.capacidadContornos = 2;
    Lista lista;
    int32_t n = 0;
    b.InsertarContorno(lista, Arista(Point3(0, 0, 0), Point3(1, 0, 0), 0), n);
    const std::string m =
        MensajeFatal([&] { b.InsertarContorno(lista, Arista(Point3(0, 1, 0), Point3(1, 1, 0), 1), n); });
    EXPECT_NE(m.find("El n\xFAmero m\xE1ximo de puentes t\xE9rmicos se ha sobrepasado"), std::string::npos) << m;
}

TEST(PuentesTermicos, CajaTiposAngulosYFlujos) {
    Construido c("puentes_caja", Caja());
    const Edificio& b = *c.edificio;
    // 12 box edges, the south wall's bottom and top cut by nothing (the
    // window lies inside the wall), and the window's 4 frame edges.
    ASSERT_EQ(b.numeroContornos, 16);
    int esquinas = 0, cubierta = 0, solera = 0, huecos = 0;
    for (const auto& e : b.contornos) {
        switch (e->tipoPuente) {
            case kTipoEsquina:
                ++esquinas;
                EXPECT_NEAR(e->angulo, 90.0f, 0.01);
                EXPECT_NEAR(e->Longitud(), 3.0f, 1e-4);
                EXPECT_EQ(e->NumeroElementosPuente(), 2);
                break;
            case kTipoCubierta:
                ++cubierta;
                EXPECT_NEAR(e->angulo, 90.0f, 0.01);
                break;
            case kTipoSolera:
                ++solera;
                break;
            case kTipoHueco:
                ++huecos;
                EXPECT_EQ(e->NumeroElementosPuente(), 1);
                EXPECT_EQ(e->ElementoPuente(0), c.Indice("V"));
                break;
            default:
                ADD_FAILURE() << "tipo " << e->tipoPuente << " " << e->nombrePuente;
        }
        EXPECT_EQ(e->zonas, std::vector<int32_t>{0});
    }
    EXPECT_EQ(esquinas, 4);
    EXPECT_EQ(cubierta, 4);
    EXPECT_EQ(solera, 4);
    EXPECT_EQ(huecos, 4);

    // Σ over the elements = Σ ψ·L over the edges: corners 4 x 3 m x 0.1,
    // roof edges 20 m x 0.6, ground edges 20 m x 0.5, frame 7 m x 0.1.
    EXPECT_NEAR(c.Flujo(kTipoEsquina), 12.0f * 0.1f, 1e-4);
    EXPECT_NEAR(c.Flujo(kTipoCubierta), 20.0f * 0.6f, 1e-4);
    EXPECT_NEAR(c.Flujo(kTipoSolera), 20.0f * 0.5f, 1e-4);
    EXPECT_NEAR(c.Flujo(kTipoHueco), 7.0f * 0.1f, 1e-4);
    EXPECT_NEAR(c.Flujo(), 1.2f + 12.0f + 10.0f + 0.7f, 1e-3);

    // The ground floor's exposed perimeter is the box's.
    const auto* suelo = dynamic_cast<const Underground*>(b.elementos[static_cast<size_t>(c.Indice("Suelo"))]);
    ASSERT_NE(suelo, nullptr);
    EXPECT_NEAR(suelo->PerimetroExpuesto(), 20.0f, 1e-4);
}

TEST(PuentesTermicos, AngulosDeEsquinaInteriorYCoplanaria) {
    // An L-shaped space: the corner at (3, 3) is an inside corner; the south
    // facade is two walls in one plane, meeting at x = 3.
    std::string d = kDeckBase +
                    "\"P\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 6, 3 )\n   V4 = ( 3, 3 )\n"
                    "   V5 = ( 3, 6 )\n   V6 = ( 0, 6 )\n   ..\n"
                    "\"L\" = SPACE\n   POLYGON = \"P\"\n   HEIGHT = 3\n   SPACE-CONDITIONS = \"Residencial\"\n"
                    "   SYSTEM-CONDITIONS = \"Sistema\"\n   ..\n" +
                    Pared("S1", "   LOCATION = SPACE-V1\n   WIDTH = 3\n") +
                    Pared("S2", "   LOCATION = SPACE-V1\n   X = 3\n   WIDTH = 3\n");
    for (int i = 2; i <= 6; ++i) d += Pared("M" + std::to_string(i), "   LOCATION = SPACE-V" + std::to_string(i) + "\n");
    Construido c("puentes_ele", d);
    auto vertical = [&](float x, float y) -> const ElementContour* {
        for (const auto& e : c.edificio->contornos)
            if (std::fabs(e->extremo1[0] - x) < 1e-4 && std::fabs(e->extremo1[1] - y) < 1e-4 &&
                std::fabs(e->extremo2[0] - x) < 1e-4 && std::fabs(e->extremo2[1] - y) < 1e-4)
                return e.get();
        return nullptr;
    };
    const ElementContour* interior = vertical(3, 3);
    const ElementContour* coplanar = vertical(3, 0);
    const ElementContour* exterior = vertical(6, 0);
    ASSERT_TRUE(interior && coplanar && exterior);
    EXPECT_NEAR(interior->angulo, 270.0f, 0.01);
    EXPECT_NEAR(coplanar->angulo, 180.0f, 0.01);
    EXPECT_NEAR(exterior->angulo, 90.0f, 0.01);
    EXPECT_EQ(interior->tipoPuente, -1);  // no MASONRY row covers 270
    EXPECT_EQ(exterior->tipoPuente, kTipoEsquina);
}

TEST(PuentesTermicos, LongitudDelDeckYPuentesSoloDelDeck) {
    struct Caso {
        const char* nombre;
        std::string objetos;
        int tipo;
        float flujo;
    };
    const Caso casos[] = {
        // LENGTH equal to the geometric total leaves ψ·L as it is.
        {"igual", "\"ESQUINA\" = THERMAL-BRIDGE\n   LENGTH = 12\n   ..\n", kTipoEsquina, 12.0f * 0.1f},
        // Twice the geometric length doubles the flow of the type, not 2/k.
        {"doble", "\"ESQUINA\" = THERMAL-BRIDGE\n   LENGTH = 24\n   ..\n", kTipoEsquina, 24.0f * 0.1f},
        // The deck's TTL replaces the table's on every edge of the type.
        {"ttl", "\"CUBIERTA\" = THERMAL-BRIDGE\n   TTL = 0.3\n   ..\n", kTipoCubierta, 20.0f * 0.3f},
        // A type that no edge carries is spread over the exterior elements.
        {"pilar", "\"PILAR\" = THERMAL-BRIDGE\n   LENGTH = 10\n   ..\n", kTipoPilar, 10.0f * 1.0f},
    };
    for (const Caso& k : casos) {
        Construido c(std::string("puentes_deck_") + k.nombre, Caja(k.objetos));
        EXPECT_NEAR(c.Flujo(k.tipo), k.flujo, 1e-3) << k.nombre;
    }
}
