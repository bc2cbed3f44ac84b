// The element table: its rows for a two-space deck (transmittances against
// the catalogue's layer resistances and the defaults' films), its file, the
// monthly window shading factors of a skyline case (range, overhang depth,
// skyline height, mirrored hemispheres), and the beam that the excitation
// gives north and south facades at a southern site through the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "EdificioPrueba.h"
#include "Excitacion.h"
#include "Fatal.h"
#include "Meteo.h"
#include "Proceso.h"
#include "TablaElementos.h"
#include "Ventana.h"
#include "VentanaSombras.h"
#include "Zona.h"

namespace {

const std::string kClimaC = std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2";

// Films of the shipped defaults (ISO 6946): outside 20 + 4.63, inside 2.5 + 5.13.
constexpr float kRse = 1.0f / 24.63f, kRsi = 1.0f / 7.63f;
// ΣR of the catalogue constructions (the library README's table).
constexpr float kRLadrillo = 0.291f, kRCubierta = 1.650f, kRTabique = 0.223f;

const TablaElementos::Fila& FilaDe(const TablaElementos& t, const std::string& nombre) {
    for (const auto& f : t.filas)
        if (f.nombre == "\"" + nombre + "\"") return f;
    ADD_FAILURE() << "sin fila " << nombre;
    return t.filas.front();
}

// A 6 m x 4 m space at the given latitude with one window 2 m x 1.5 m in
// the wall facing `orientacion` ("N" or "S"), an overhang of the given depth
// above it, and a building skyline of constant altitude (none when 0).
std::string DeckVentana(float latitud, const char* orientacion, float voladizo, float horizonte) {
    std::string d = "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = " + std::to_string(latitud) +
                    "\nNUM-HORAS = 48\n\n" + kComunes;
    if (horizonte > 0.0f) {
        const std::string h = std::to_string(horizonte);
        d += "\"Parametros\" = BUILD-PARAMETERS\n   SKYLINE-ALTURA-SOLAR = ( " + h + ", " + h + ", " + h +
             " )\n   SKYLINE-ACIMUT-SOLAR = ( -180, 0, 180 )\n   ..\n";
    }
    d += "\"P\" = FLOOR\n   POLYGON = \"PP\"\n   ..\n"
         "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 6, 4 )\n   V4 = ( 0, 4 )\n   ..\n" +
         Espacio("E", "   POLYGON = \"PP\"\n   HEIGHT = 3\n");
    const bool norte = orientacion[0] == 'N';
    d += Muro("EXTERIOR-WALL", "Sur", kLadrillo, "   LOCATION = SPACE-V1\n");
    if (!norte) {
        d += "\"Ventana\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 2\n   Y = 1\n   WIDTH = 2\n"
             "   HEIGHT = 1.5\n   OVERHANG-D = " + std::to_string(voladizo) + "\n   OVERHANG-W = 2\n   ..\n";
    }
    d += Muro("EXTERIOR-WALL", "Norte", kLadrillo, "   LOCATION = SPACE-V3\n");
    if (norte) {
        d += "\"Ventana\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 2\n   Y = 1\n   WIDTH = 2\n"
             "   HEIGHT = 1.5\n   OVERHANG-D = " + std::to_string(voladizo) + "\n   OVERHANG-W = 2\n   ..\n";
    }
    d += Muro("ROOF", "Techo", kCubiertaDeck, "   LOCATION = TOP\n");
    return d;
}

// The monthly tables of the zone C weather, as the run driver makes them.
struct Reparto {
    float V[8][12], W[8][12];
    Reparto() {
        Meteo m;
        m.Leer(kClimaC);
        float lat, a[12], bb[12], c[12], e[12], G[12], D[12], f[12], h[12];
        m.ResumenMensual(kClimaC, lat, a, bb, c, e, G, V, D, f, h, W);
    }
};

}  // namespace

TEST(TablaElementos, FilasDeDosEspacios) {
    Construido c("tabla_dos", DeckDosEspacios());
    TablaElementos t;
    t.Rellenar();
    ASSERT_EQ(t.filas.size(), 11u);
    struct Caso {
        const char* nombre;
        float A, U;
        int32_t tipo, c0, c1;
        float tilt, azimut;
    };
    const float uMuro = 1.0f / (kRse + kRLadrillo + kRsi);
    const float uTabique = 1.0f / (2 * kRsi + kRTabique);
    const Caso casos[] = {
        {"Estar sur", 15.0f, uMuro, 0, 1, -1, 90, 180},
        {"Estar oeste", 18.0f, uMuro, 0, 2, -1, 90, 270},
        {"Estar techo", 36.0f, 1.0f / (kRse + kRCubierta + kRsi), 0, 3, -1, 0, -1},
        {"Estar-cocina", 16.4f, uTabique, -4, -2, -1, 90, 90},
        {"Puerta cocina", 1.6f, -1, 1, -2, -1, 90, 90},
        {"Ventana estar", 3.0f, -1, 1, 0, -1, 90, 180},
        {"Estar suelo", 36.0f, -1, -3, 6, -1, 180, -1},
    };
    for (const Caso& k : casos) {
        const auto& f = FilaDe(t, k.nombre);
        EXPECT_NEAR(f.A, k.A, 1e-3) << k.nombre;
        if (k.U > 0) {
            EXPECT_NEAR(f.U, k.U, 2e-3) << k.nombre;
        }
        EXPECT_EQ(f.tipo, k.tipo) << k.nombre;
        EXPECT_EQ(f.codigo0, k.c0) << k.nombre;
        EXPECT_EQ(f.codigo1, k.c1) << k.nombre;
        EXPECT_NEAR(f.tilt, k.tilt, 0.01) << k.nombre;
        if (k.azimut >= 0) {
            EXPECT_NEAR(f.angNorte, k.azimut, 0.01) << k.nombre;
        }
    }
    // A window's p is its infiltration coefficient, a wall's its areal mass;
    // a window has a solar factor, a wall none.
    EXPECT_GT(FilaDe(t, "Estar sur").p, 100.0f);
    EXPECT_GT(FilaDe(t, "Ventana estar").f, 0.5f);
    EXPECT_EQ(FilaDe(t, "Estar sur").f, 0.0f);

    std::string ruta = CarpetaTemporal("tabla_dos_fichero") + "casa.log1";
    t.Escribir(ruta);
    EXPECT_EQ(ruta.substr(ruta.size() - 10), "/casa.tbl1");
    const std::string texto = LeerFicheroEntero(ruta);
    EXPECT_EQ(texto.rfind("Nombre\n A U p f fv angNorte tilt tipo codigo0 codigo1\n11 2\n", 0), 0u) << texto;
    EXPECT_NE(texto.find("\"Estar sur\"\n 15.000000 "), std::string::npos);
    EXPECT_NE(texto.find("\"Estar\"\n -1 1 36.000000 0.000000\n\"Cocina\"\n -2 1 24.000000 0.000000\n"),
              std::string::npos)
        << texto;
}

TEST(TablaElementos, CambioDeExtension) {
    const std::pair<std::string, std::string> casos[] = {
        {"/casos/edificio.log1", "/casos/edificio.tbl1"},
        {"c.d/edificio.log1", "c.d/edificio.tbl1"},
        {"sin_extension", "sin_extension.tbl1"},
        // A dot in a folder's name is not the file's extension.
        {"c.d/sin_extension", "c.d/sin_extension.tbl1"},
    };
    for (const auto& k : casos) {
        std::string r = k.first;
        TablaElementos::CambiarExtension(r);
        EXPECT_EQ(r, k.second);
    }
}

TEST(TablaElementos, FactoresDeSombraMensuales) {
    const Reparto rep;
    // Annual mean of the beam factor of the north orientation (the sunny one
    // at -34.9) of the zone's row, for a window with an overhang of depth D
    // under a skyline of altitude h. The skyline shades a season's beam when
    // it stands above the season's beam-weighted mean solar altitude (some
    // 24° to 35° on this facade from May to August, 45° to 70° in summer).
    auto factor = [&](float voladizo, float horizonte) {
        Construido c("tabla_sombras_" + std::to_string(static_cast<int>(voladizo * 10)) + "_" +
                         std::to_string(static_cast<int>(horizonte)),
                     DeckVentana(-34.9f, "N", voladizo, horizonte));
        TablaElementos t;
        t.RellenarConSombras(rep.V, rep.W);
        EXPECT_TRUE(t.conFactoresSombra);
        float suma = 0.0f;
        for (int o = 0; o < 9; ++o) {
            for (int m = 0; m < 12; ++m) {
                for (float v : {t.factorMensual1[1][o][m], t.factorMensual2[1][o][m]}) {
                    EXPECT_GE(v, 0.0f);
                    EXPECT_LE(v, 1.0f);
                }
                if (o != 0) {
                    // No window faces there: factors 1.
                    EXPECT_NEAR(t.FactorDirecto(1, o, m), 1.0f, 1e-5) << o << " " << m;
                }
            }
            EXPECT_GE(t.FactorCielo(1, o), 0.0f);
            EXPECT_LE(t.FactorCielo(1, o), 1.0f);
        }
        for (int m = 0; m < 12; ++m) suma += t.FactorDirecto(1, 0, m);
        return suma / 12.0f;
    };
    const float sinNada = factor(0.0f, 0.0f);
    const float alero05 = factor(0.5f, 0.0f), alero10 = factor(1.0f, 0.0f);
    const float horizonte30 = factor(0.0f, 30.0f), horizonte50 = factor(0.0f, 50.0f);
    EXPECT_NEAR(sinNada, 1.0f, 0.05f);
    EXPECT_LT(alero05, sinNada);
    EXPECT_LT(alero10, alero05);
    EXPECT_LT(horizonte30, sinNada);
    EXPECT_LT(horizonte50, horizonte30);
}

// The same window facing the equator at +35 and at -35: with the seasons
// mirrored (declination of opposite sign) every factor is the same.
TEST(TablaElementos, HemisferiosEspejados) {
    float V[8][12], W[8][12];
    for (int o = 0; o < 8; ++o)
        for (int m = 0; m < 12; ++m) {
            V[o][m] = 50.0f;
            W[o][m] = 30.0f + m;
        }
    std::vector<float> norte, sur;
    for (int k = 0; k < 2; ++k) {
        const bool hemisferioSur = k == 1;
        Construido c(hemisferioSur ? "tabla_espejo_sur" : "tabla_espejo_norte",
                     DeckVentana(hemisferioSur ? -35.0f : 35.0f, hemisferioSur ? "N" : "S", 0.6f, 10.0f));
        TablaElementos t;
        t.RellenarConSombras(V, W);
        const int o = hemisferioSur ? 0 : 4;
        for (int m = 0; m < 12; ++m) {
            const float delta = TablaElementos::DeclinacionMes(m);
            t.FactoresSombra(1, o, m, hemisferioSur ? -delta : delta, V, W);
            (hemisferioSur ? sur : norte).push_back(t.FactorDirecto(1, o, m));
        }
        (hemisferioSur ? sur : norte).push_back(t.FactorCielo(1, o));
        (hemisferioSur ? sur : norte).push_back(t.FactorSuelo(1, o));
    }
    ASSERT_EQ(norte.size(), sur.size());
    for (size_t i = 0; i < norte.size(); ++i) EXPECT_NEAR(norte[i], sur[i], 1e-5) << i;
    // The overhang shades: the beam factor is below 1 in some month.
    EXPECT_LT(*std::min_element(norte.begin(), norte.begin() + 12), 0.99f);
}

// A skyline of height 0 shades nothing: every factor of the zones' rows is
// the one of the windows' own devices alone. Two spaces with a north window
// each, of solar factors 0.85 and 0.35 (the building's mean weighs the
// windows by the sun they let in, and is no shade); the first window under
// an overhang 0.6 m deep and 0.2 m above it, the second bare.
TEST(TablaElementos, HorizonteDeAlturaCeroNoSombrea) {
    const std::string deck =
        "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\nNUM-HORAS = 48\n\n" + kComunes +
        "\"Claro\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.98\n   GLASS-CONDUCTANCE = 5.7\n   ..\n"
        "\"Oscuro\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = 0.4\n   GLASS-CONDUCTANCE = 5.7\n   ..\n"
        "\"Parametros\" = BUILD-PARAMETERS\n   SKYLINE-ALTURA-SOLAR = ( 0, 0 )\n"
        "   SKYLINE-ACIMUT-SOLAR = ( -180, 180 )\n   ..\n"
        "\"P\" = FLOOR\n   POLYGON = \"PP\"\n   ..\n"
        "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 5, 0 )\n   V3 = ( 5, 4 )\n   V4 = ( 0, 4 )\n   ..\n" +
        Espacio("A", "   POLYGON = \"PP\"\n   HEIGHT = 3\n") +
        Muro("EXTERIOR-WALL", "A norte", kLadrillo, "   LOCATION = SPACE-V3\n") +
        "\"Ventana A\" = WINDOW\n   GLASS-TYPE = \"Claro\"\n   X = 1\n   Y = 1\n   WIDTH = 2\n   HEIGHT = 1.5\n"
        "   OVERHANG-D = 0.6\n   OVERHANG-B = 0.2\n   OVERHANG-W = 2.6\n   OVERHANG-A = 0.3\n"
        "   OVERHANG-ANGLE = 90\n   ..\n" +
        Espacio("B", "   POLYGON = \"PP\"\n   HEIGHT = 3\n   X = 5\n") +
        Muro("EXTERIOR-WALL", "B norte", kLadrillo, "   LOCATION = SPACE-V3\n") +
        "\"Ventana B\" = WINDOW\n   GLASS-TYPE = \"Oscuro\"\n   X = 1\n   Y = 1\n   WIDTH = 2\n   HEIGHT = 1.5\n   ..\n";
    Construido c("tabla_horizonte_cero", deck);
    const Reparto rep;
    TablaElementos t;
    t.RellenarConSombras(rep.V, rep.W);
    ASSERT_GT(t.factorSolarMedio, 0.0f);
    const auto* a = dynamic_cast<const Ventana*>(&c.Buscar("Ventana A"));
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->sectorExcitacion, 0);
    const GeometriaSombraVentana g = a->Geometria();
    ASSERT_GT(g.voladizoD, 0.0f);
    const float rayo = 1.0f;  // no skyline: the whole beam, the whole sky view
    for (int m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        // Zone A: the skyline leaves the beam whole, the overhang takes its
        // correlation's share of the month's beam, nothing else.
        EXPECT_NEAR(t.FactorDirectoHorizonte(1, 0, m), rayo, 1e-6);
        EXPECT_NEAR(t.FactorDirecto(1, 0, m),
                    sombra_ventana::FactorCorrelacion(g, 0, gGlobal2->latitud, TablaElementos::DeclinacionMes(m)), 1e-6);
        // Zone B: its bare, darker window is not shaded.
        EXPECT_NEAR(t.FactorDirecto(2, 0, m), rayo, 1e-6);
    }
    // The overhang hides sky, not ground; the bare window sees both whole.
    EXPECT_NEAR(t.FactorCielo(1, 0), sombra_ventana::Obstaculo1Punto(g, 0.0f), 1e-6);
    EXPECT_LT(t.FactorCielo(1, 0), 0.9f);
    EXPECT_NEAR(t.FactorSuelo(1, 0), 1.0f, 1e-6);
    EXPECT_NEAR(t.FactorCielo(2, 0), 1.0f, 1e-6);
    EXPECT_NEAR(t.FactorSuelo(2, 0), 1.0f, 1e-6);
}

// Through the table's factors the excitation gives the facades their beam:
// at a southern site the north wall and window get more over the year than
// the south ones, and neither gets none.
TEST(TablaElementos, HazSobreFachadasNorteYSur) {
    std::string deck = DeckVentana(-34.9f, "N", 0.0f, 5.0f);
    deck.replace(deck.find("NUM-HORAS = 48"), 14, "NUM-HORAS = 8760");
    deck += "\"Ventana sur\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = 2\n   Y = 1\n   WIDTH = 2\n"
            "   HEIGHT = 1.5\n   ..\n";
    // The south window follows the roof in the deck: move it after the south wall.
    const std::string ventanaSur = deck.substr(deck.rfind("\"Ventana sur\""));
    deck.erase(deck.rfind("\"Ventana sur\""));
    deck.insert(deck.find("\"Norte\" = EXTERIOR-WALL"), ventanaSur);
    Construido c("tabla_haz", deck, kClimaC);
    const Reparto rep;
    TablaElementos t;
    gTablaElementos = &t;
    t.RellenarConSombras(rep.V, rep.W);
    gExcitacion->CalcularExcitaciones(true);
    auto haz = [&](const std::string& nombre) {
        const Elemento& e = c.Buscar(nombre);
        const SeriesExcitacion* s = gExcitacion->Cache(e.Codigo(0));
        EXPECT_NE(s, nullptr) << nombre;
        return s ? std::accumulate(s->directa.begin(), s->directa.end(), 0.0) / 1000.0 : 0.0;
    };
    const double norte = haz("Norte"), sur = haz("Sur");
    const double ventanaNorte = haz("Ventana"), ventanaSurHaz = haz("Ventana sur");
    gTablaElementos = nullptr;
    EXPECT_GT(norte, 2.0 * sur);
    EXPECT_GT(ventanaNorte, 2.0 * ventanaSurHaz);
    EXPECT_GT(sur, 0.0);
    EXPECT_GT(ventanaSurHaz, 0.0);
    std::cout << "haz anual kWh/m2: muro norte " << norte << ", muro sur " << sur << ", ventana norte "
              << ventanaNorte << ", ventana sur " << ventanaSurHaz << "\n";
}

// A garage (non-habitable by its conditions' name) and a MULTIPLIED space:
// the garage's exterior wall is left out of the rows and of their count, the
// partition between the dwelling and the garage is listed with type 0, the
// garage's line says 0, the MULTIPLIED space has no line.
TEST(TablaElementos, ZonasNoHabitablesYMultiplicadas) {
    const std::string deck =
        "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\nNUM-HORAS = 48\n\n" + kComunes +
        "\"GARAJE\" = SPACE-CONDITIONS\n   ..\n"
        "\"P\" = FLOOR\n   POLYGON = \"PP\"\n   ..\n"
        "\"PP\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 4, 0 )\n   V3 = ( 4, 4 )\n   V4 = ( 0, 4 )\n   ..\n" +
        Espacio("Casa", "   POLYGON = \"PP\"\n   HEIGHT = 3\n") +
        Muro("EXTERIOR-WALL", "Casa sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
        Muro("INTERIOR-WALL", "Casa-garaje", kTabique, "   LOCATION = SPACE-V2\n   NEXT-TO = \"Garaje\"\n") +
        "\"Garaje\" = SPACE\n   SPACE-CONDITIONS = \"GARAJE\"\n   SYSTEM-CONDITIONS = \"Sistema\"\n"
        "   POLYGON = \"PP\"\n   HEIGHT = 3\n   X = 4\n   ..\n" +
        Muro("EXTERIOR-WALL", "Garaje sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
        Espacio("Copia", "   MULTIPLIED = 1\n");
    Construido c("tabla_no_habitable", deck);
    ASSERT_FALSE(c.edificio->zonas[1]->habitable);
    TablaElementos t;
    std::string ruta = CarpetaTemporal("tabla_no_habitable_fichero") + "casa.log1";
    t.Escribir(ruta);
    EXPECT_EQ(FilaDe(t, "Casa-garaje").tipo, 0);
    const std::string texto = LeerFicheroEntero(ruta);
    EXPECT_NE(texto.find("\n2 3\n"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("\"Garaje sur\""), std::string::npos) << texto;
    EXPECT_NE(texto.find("\"Casa-garaje\"\n"), std::string::npos) << texto;
    EXPECT_NE(texto.find("\"Garaje\"\n -2 0 16.000000 "), std::string::npos) << texto;
    EXPECT_EQ(texto.find("\"Copia\""), std::string::npos) << texto;
}

// Two zones with windows on several facades, each window with an overhang of
// its own depth, and a third zone's window on the same facade as another's:
// the monthly factors of every zone row and orientation that the table fills
// from its windows grouped once are, bit for bit, those that a look at every
// element of the building gives for the same row, orientation and month.
TEST(TablaElementos, VentanasAgrupadasComoLaBusquedaEnTodoElEdificio) {
    const Reparto rep;
    auto ventana = [](const char* nombre, float x, float voladizo) {
        return std::string("\"") + nombre + "\" = WINDOW\n   GLASS-TYPE = \"Vidrio simple\"\n   X = " +
               std::to_string(x) + "\n   Y = 1\n   WIDTH = 1.2\n   HEIGHT = 1.5\n   OVERHANG-D = " +
               std::to_string(voladizo) + "\n   OVERHANG-W = 1.2\n   ..\n";
    };
    std::string d = "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\nNUM-HORAS = 48\n\n" +
                    std::string(kComunes) +
                    "\"Parametros\" = BUILD-PARAMETERS\n   SKYLINE-ALTURA-SOLAR = ( 20, 35, 20 )\n"
                    "   SKYLINE-ACIMUT-SOLAR = ( -180, 0, 180 )\n   ..\n"
                    "\"Planta\" = FLOOR\n   POLYGON = \"P-planta\"\n   SPACE-HEIGHT = 2.7\n   ..\n"
                    "\"P-planta\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 10, 0 )\n   V3 = ( 10, 6 )\n   V4 = ( 0, 6 )\n   ..\n"
                    "\"P-estar\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 6, 0 )\n   V3 = ( 6, 6 )\n   V4 = ( 0, 6 )\n   ..\n"
                    "\"P-cocina\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 4, 0 )\n   V3 = ( 4, 6 )\n   V4 = ( 0, 6 )\n   ..\n" +
                    Espacio("Estar", "   POLYGON = \"P-estar\"\n   LOCATION = FLOOR-V1\n   HEIGHT = 3\n") +
                    Muro("EXTERIOR-WALL", "Estar sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
                    ventana("Estar sur 1", 0.5f, 0.3f) + ventana("Estar sur 2", 3.5f, 1.2f) +
                    Muro("EXTERIOR-WALL", "Estar norte", kLadrillo, "   LOCATION = SPACE-V3\n") +
                    ventana("Estar norte 1", 0.5f, 0.8f) + ventana("Estar norte 2", 3.5f, 0.1f) +
                    Muro("EXTERIOR-WALL", "Estar oeste", kLadrillo, "   LOCATION = SPACE-V4\n") +
                    ventana("Estar oeste 1", 2.0f, 0.5f) +
                    Muro("ROOF", "Estar techo", kCubiertaDeck, "   LOCATION = TOP\n") +
                    Muro("INTERIOR-WALL", "Estar-cocina", kTabique, "   LOCATION = SPACE-V2\n   NEXT-TO = \"Cocina\"\n") +
                    Muro("UNDERGROUND-WALL", "Estar suelo", kPiso, "   LOCATION = BOTTOM\n") +
                    Espacio("Cocina", "   POLYGON = \"P-cocina\"\n   LOCATION = FLOOR-V1\n   X = 6\n") +
                    Muro("EXTERIOR-WALL", "Cocina sur", kLadrillo, "   LOCATION = SPACE-V1\n") +
                    ventana("Cocina sur 1", 1.0f, 0.6f) +
                    Muro("EXTERIOR-WALL", "Cocina norte", kLadrillo, "   LOCATION = SPACE-V3\n") +
                    ventana("Cocina norte 1", 1.5f, 0.4f) +
                    Muro("EXTERIOR-WALL", "Cocina este", kLadrillo, "   LOCATION = SPACE-V2\n") +
                    ventana("Cocina este 1", 2.0f, 0.9f) +
                    Muro("ROOF", "Cocina techo", kCubiertaDeck, "   LOCATION = TOP\n") +
                    Muro("UNDERGROUND-WALL", "Cocina suelo", kPiso, "   LOCATION = BOTTOM\n");
    Construido c("tabla_agrupadas", d);
    TablaElementos t;
    t.RellenarConSombras(rep.V, rep.W);
    ASSERT_TRUE(t.conFactoresSombra);
    ASSERT_EQ(t.NumeroFilas(), 3);
    const auto m1 = t.factorMensual1, m2 = t.factorMensual2;
    const auto o3 = t.factorObstaculo3, r2 = t.relacionObstaculo2, h = t.factorHorizonte, r1 = t.relacionObstaculo1;
    // The fixture tells the zones and facades apart: the two zones' north
    // windows, and each zone's north and south ones, are not shaded alike.
    EXPECT_NE(m2[1][0], m2[2][0]);
    EXPECT_NE(m2[1][0], m2[1][4]);
    EXPECT_NE(m2[2][0], m2[2][4]);
    for (int32_t fila = 1; fila < 3; ++fila)
        for (int32_t o = 0; o < TablaElementos::kOrientaciones; ++o) {
            for (int32_t m = 0; m < TablaElementos::kMeses; ++m) {
                t.FactoresSombraMes(fila, o, m, rep.V, rep.W);
                EXPECT_EQ(t.factorMensual1[fila][o][m], m1[fila][o][m]) << fila << " " << o << " " << m;
                EXPECT_EQ(t.factorMensual2[fila][o][m], m2[fila][o][m]) << fila << " " << o << " " << m;
            }
            EXPECT_EQ(t.factorObstaculo3[fila][o], o3[fila][o]) << fila << " " << o;
            EXPECT_EQ(t.relacionObstaculo2[fila][o], r2[fila][o]) << fila << " " << o;
            EXPECT_EQ(t.factorHorizonte[fila][o], h[fila][o]) << fila << " " << o;
            EXPECT_EQ(t.relacionObstaculo1[fila][o], r1[fila][o]) << fila << " " << o;
        }
}
