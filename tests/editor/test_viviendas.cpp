// Dwellings as the envelope form makes them, calculated end to end: the
// editor writes both decks and runs Quarvel on each, as a calculation request
// does, in each climate zone. Every kind of space the form can make must
// calculate: with or without a roof (and a skylight), with or without a
// ground floor, beside a non-habitable space, with overhangs, obstacles and
// movable shading.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ApoyoEditor.h"
#include "EspacioDeCaras.h"
#include "Calculos.h"
#include "Fatal.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "ModSupOr.h"
#include "Resultados.h"
#include "Servicios.h"
#include "Sesion.h"

using namespace planvik;

namespace {

using prueba::Cara;

TModSupOr Espacio(int n, const std::string& nombre, float superficie, const std::vector<Cara>& caras) {
    return prueba::EspacioDeCaras(n, nombre, superficie, caras);
}

// An overhang 0.6 m deep out from the wall, 0.3 m above the window's head
// (the decks run every overhang 4 m past each side of its window), and
// movable shading letting through 0.3 of the glazing's sun, on face i.
void VoladizoYSombra(TModSupOr& e, size_t i) {
    e.ObsVolD[i] = 0.6f;
    e.ObsVolL[i] = 0.3f;
    e.FSV[i] = 0.3f;
}

// A building across the street: four obstacles 9 m high, 12 m away.
void Obstaculos(TModSupOr& e, size_t i) {
    for (auto* h : {&e.ObsH1, &e.ObsH2, &e.ObsH3, &e.ObsH4}) (*h)[i] = 9.0f;
    for (auto* l : {&e.ObsL1, &e.ObsL2, &e.ObsL3, &e.ObsL4}) (*l)[i] = 12.0f;
}

struct Vivienda {
    const char* nombre;
    std::function<std::vector<TModSupOr>()> espacios;
};
void PrintTo(const Vivienda& v, std::ostream* os) { *os << v.nombre; }

// Flats of one storey share their walls, a north one (30 % glazed) and a
// south one (15 %), and differ by what lies above, below and beside them.
std::vector<TModSupOr> Piso(const std::vector<Cara>& mas) {
    std::vector<Cara> caras = {{"Norte", 18.0f, 30.0f}, {"Sur", 18.0f, 15.0f}};
    caras.insert(caras.end(), mas.begin(), mas.end());
    TModSupOr e = Espacio(1, "Estar", 48.0f, caras);
    VoladizoYSombra(e, 0);
    Obstaculos(e, 1);
    return {e};
}

const Vivienda kViviendas[] = {
    // A new space of the form with its three faces set to Norte, Sur and
    // Cubierta and every other value as the form proposes it (walls of U
    // 0.80, a roof of 0.50): no floor face.
    {"NuevoNorteSurCubierta",
     [] {
         TModSupOr e(3);
         e.NOMBRE_REF = "Espacio_001";
         e.orientacion = {"Norte", "Sur", "Cubierta"};
         e.UMuro = {0.8f, 0.8f, 0.5f};
         return std::vector<TModSupOr>{e};
     }},
    // A flat between two others: neither roof nor ground floor; its third
    // side gives onto the stairwell.
    {"PisoIntermedio", [] { return Piso({{"Da a Esp. No Habitable", 12.0f, 0.0f}}); }},
    // The top flat, under a roof with a skylight, over another flat.
    {"UltimoPiso", [] { return Piso({{"Cubierta", 48.0f, 5.0f}}); }},
    // The ground-floor flat, on the ground, under another flat.
    {"PlantaBaja", [] { return Piso({{"Suelo", 48.0f, 0.0f}}); }},
    // A house of two spaces, each under its roof and on the ground; the
    // bedroom has a skylight and a side onto the garage.
    {"CasaDosEspacios",
     [] {
         TModSupOr estar =
             Espacio(1, "Estar-comedor", 28.0f,
                     {{"Norte", 16.8f, 35.0f}, {"Este", 12.0f, 20.0f}, {"Cubierta", 28.0f, 0.0f}, {"Suelo", 28.0f, 0.0f}});
         VoladizoYSombra(estar, 0);
         Obstaculos(estar, 1);
         TModSupOr dormitorio = Espacio(2, "Dormitorio", 12.0f,
                                        {{"Sur", 9.0f, 15.0f},
                                         {"Oeste", 10.5f, 20.0f},
                                         {"Cubierta", 12.0f, 10.0f},
                                         {"Suelo", 12.0f, 0.0f},
                                         {"Da a Esp. No Habitable", 7.5f, 0.0f}});
         VoladizoYSombra(dormitorio, 1);
         return std::vector<TModSupOr>{estar, dormitorio};
     }},
};

struct ZonaClimatica {
    const char* letra;
    const char* localidad;
    const char* departamento;
};
// One locality of each climate zone: the warm north, the interior, the south coast.
const ZonaClimatica kZonas[] = {{"A", "SALTO", "SALTO"}, {"B", "DURAZNO", "DURAZNO"}, {"C", "MONTEVIDEO", "MONTEVIDEO"}};

// Annual demands of one building, kWh/m², and the heat that each zone's
// roofs and floors exchanged over the year (the results' "Cubiertas" and
// "Suelos" lines), by space number.
struct Resultado {
    double calefaccion = NAN, refrigeracion = NAN;
    std::map<int, double> cubiertas, suelos;
};

struct Calculo {
    bool ok = false;
    std::string mensaje;  // UTF-8
    Resultado objeto, referencia;
};

// Sum of the magnitudes of the numbers after the first comma of a line.
double SumaAbsoluta(const std::string& linea) {
    double s = 0;
    std::istringstream f(linea.substr(linea.find(',') + 1));
    for (std::string campo; std::getline(f, campo, ',');) s += std::fabs(std::stod(campo));
    return s;
}

// The zone blocks of a results file: "Zona k, "Espacio En"", then the
// concepts of the zone's balance.
void LeerConceptos(const std::string& ruta, Resultado& e) {
    std::istringstream f(prueba::LeerArchivo(ruta));
    int espacio = 0;
    for (std::string linea; std::getline(f, linea);) {
        if (linea.find("RESULTADOS A NIVEL EDIFICIO") != std::string::npos) break;
        if (linea.rfind("Zona ", 0) == 0) espacio = std::stoi(linea.substr(linea.find("Espacio E") + 9));
        if (linea.rfind("Cubiertas,", 0) == 0) e.cubiertas[espacio] = SumaAbsoluta(linea);
        if (linea.rfind("Suelos,", 0) == 0) e.suelos[espacio] = SumaAbsoluta(linea);
    }
}

// One calculation request of the editor over the dwelling in the zone's
// locality: both decks written, Quarvel run on each.
Calculo Calcular(const std::string& nombre, std::vector<TModSupOr> espacios, const ZonaClimatica& z) {
    prueba::Aplicacion();
    prueba::DialogosDePrueba dp;
    Sesion& s = VP();
    const Sesion antes = s;
    s.carpetaEjecutable = std::string(HALVORA_BIN_DIR) + "/";
    s.carpetaProyectos = CarpetaTemporal(nombre + "_" + z.letra);
    s.nombreCaso = nombre;
    EXPECT_TRUE(PrepararCarpetasDeDatos(s.carpetaProyectos));
    Calculos c(z.localidad, z.departamento, z.letra);
    Calculo r;
    r.ok = c.Calcular(espacios);
    r.mensaje = c.mensajeError;
    for (const auto& m : dp.d.registros) r.mensaje += "\n" + m.texto;
    const std::string caso = s.CarpetaCaso() + nombre;
    s = antes;
    for (auto [sufijo, e] : {std::pair{"", &r.objeto}, std::pair{"_IM", &r.referencia}}) {
        Demandas d;
        std::string error;
        if (!LeerDemandas(caso + sufijo + ".res", d, error)) {
            r.ok = false;
            r.mensaje += "\n" + error;
            continue;
        }
        // The engine writes heating as a negative demand.
        e->calefaccion = -d.calefaccionAnual;
        e->refrigeracion = d.refrigeracionAnual;
        LeerConceptos(caso + sufijo + ".res", *e);
    }
    r.mensaje = Utf8DesdeCp1252(r.mensaje);
    return r;
}

class Viviendas : public ::testing::TestWithParam<Vivienda> {};

}  // namespace

// Each dwelling in each zone, both decks: both engines end well and the
// demands are those of a dwelling in Uruguay, heated to 20 °C from May to
// September and cooled to 25 °C from December to February (the use
// profile's day set points):
// - heating, some tens of kWh/m² a year: never nil (no dwelling gains enough
//   in the winter months), and well below the 200 of losing some 5 W/K per
//   m² of floor, all faces outdoors and poorly insulated, over the ~32 000
//   K·h below 20 °C of the south coast's heating months;
// - cooling, nil to some tens: the rule leaves out a month under 1.5 kWh/m²,
//   so a shaded ground-floor flat on the coast may have none; never near the
//   100 that a skylight of the whole roof would let in of the summer sun;
// - zone A, the warm north, 1.75 K warmer on average and sunnier, needs less
//   heating than B and C and more cooling than the south coast (its summer
//   days 3.8 K warmer). B and C differ by too little (0.25 K on average,
//   colder nights in B) to be ordered;
// - a space exchanges heat through a roof only when it has a roof face, and
//   through a floor only when it has a floor face: its adiabatic ceiling and
//   floor, between two dwellings, exchange none.
TEST_P(Viviendas, CalculaEnCadaZona) {
    const Vivienda& v = GetParam();
    Resultado objeto[3], referencia[3];
    for (size_t i = 0; i < 3; ++i) {
        const ZonaClimatica& z = kZonas[i];
        const std::vector<TModSupOr> espacios = v.espacios();
        const Calculo c = Calcular(v.nombre, espacios, z);
        ASSERT_TRUE(c.ok) << v.nombre << " zona " << z.letra << ": " << c.mensaje;
        objeto[i] = c.objeto;
        referencia[i] = c.referencia;
        for (auto [nombre, e] : {std::pair{"objeto", &c.objeto}, std::pair{"referencia", &c.referencia}}) {
            std::printf("[ demandas ] %-22s zona %s %-10s calefaccion %6.2f refrigeracion %6.2f kWh/m2\n", v.nombre,
                        z.letra, nombre, e->calefaccion, e->refrigeracion);
            const std::string donde = std::string(v.nombre) + " zona " + z.letra + " " + nombre;
            EXPECT_TRUE(std::isfinite(e->calefaccion) && std::isfinite(e->refrigeracion)) << donde;
            EXPECT_GT(e->calefaccion, 0.0) << donde;
            EXPECT_LT(e->calefaccion, 200.0) << donde;
            EXPECT_GE(e->refrigeracion, 0.0) << donde;
            EXPECT_LT(e->refrigeracion, 100.0) << donde;
            ASSERT_EQ(e->cubiertas.size(), espacios.size()) << donde;
            ASSERT_EQ(e->suelos.size(), espacios.size()) << donde;
            for (size_t lugar = 0; lugar < espacios.size(); ++lugar) {
                // The decks number a space by its place in the case.
                const TModSupOr& espacio = espacios[lugar];
                const int n = static_cast<int>(lugar) + 1;
                auto tiene = [&](const char* cara) {
                    return std::count(espacio.orientacion.begin(), espacio.orientacion.end(), cara) > 0;
                };
                EXPECT_EQ(e->cubiertas.at(n) > 0.0, tiene("Cubierta")) << donde << ", espacio " << n;
                EXPECT_EQ(e->suelos.at(n) > 0.0, tiene("Suelo")) << donde << ", espacio " << n;
            }
        }
    }
    for (const Resultado* e : {objeto, referencia}) {
        const char* edificio = e == objeto ? " objeto" : " referencia";
        EXPECT_LT(e[0].calefaccion, e[1].calefaccion) << v.nombre << edificio;
        EXPECT_LT(e[0].calefaccion, e[2].calefaccion) << v.nombre << edificio;
        EXPECT_GT(e[0].refrigeracion, e[2].refrigeracion) << v.nombre << edificio;
    }
}

INSTANTIATE_TEST_SUITE_P(, Viviendas, ::testing::ValuesIn(kViviendas),
                         [](const ::testing::TestParamInfo<Vivienda>& i) { return std::string(i.param.nombre); });

// A skylight covers the fraction q of the floor (5 % to 90 %) on the roof,
// which is the space's rectangle: as wide as the first face is long (its
// area over 3 m) and as deep as the floor area over that width. A square of
// that area where it fits the roof; otherwise the roof's proportions, since
// a window must lie inside its wall. The new space of the form (a first face
// of 10 m², a floor of 100 m², 20 % glazed) is 3.33 m by 30 m: no square of
// 20 m² fits it.
TEST(Lucernario, CabeEnSuCubiertaConSuArea) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    const std::string dir = CarpetaTemporal("lucernarios");
    struct Caso {
        float primeraCara, superficie, porcentaje;
    } casos[] = {{10.0f, 100.0f, 20.0f}, {18.0f, 30.0f, 10.0f}, {60.0f, 40.0f, 50.0f},
                 {18.0f, 36.0f, 95.0f},  {3.0f, 80.0f, 2.0f}};
    int i = 0;
    for (const Caso& c : casos) {
        TModSupOr e(2);
        e.NOMBRE_REF = "Espacio_001";
        e.superficie = c.superficie;
        e.orientacion = {"Norte", "Cubierta"};
        e.UMuro = {0.85f, 0.5f};
        e.longitud = {c.primeraCara, c.superficie};
        e.porcentajeVentana = {0.0f, c.porcentaje};
        const std::string deck = dir + "d" + std::to_string(i++) + ".inp";
        std::string linea;
        ASSERT_TRUE(GenerarEntradaEspacio(e, 1, deck, prueba::Libreria(), base, false, linea));
        const std::string t = prueba::LeerArchivo(deck);
        const size_t p = t.find("\"Lucernario E1\" = WINDOW");
        ASSERT_NE(p, std::string::npos);
        auto valor = [&](const char* clave) { return std::stod(t.substr(t.find(clave, p) + std::strlen(clave))); };
        const double ancho = valor("   WIDTH = "), fondo = valor("   HEIGHT = ");
        const double anchoCubierta = c.primeraCara / 3.0, fondoCubierta = c.superficie / anchoCubierta;
        const double q = std::clamp(0.01 * c.porcentaje, 0.05, 0.9);
        const std::string caso = "primera cara " + std::to_string(c.primeraCara) + " m2, suelo " +
                                 std::to_string(c.superficie) + " m2, " + std::to_string(c.porcentaje) + " %";
        EXPECT_NEAR(ancho * fondo, q * c.superficie, 1e-5 * c.superficie) << caso;
        EXPECT_LE(ancho, anchoCubierta * (1 + 1e-6)) << caso;
        EXPECT_LE(fondo, fondoCubierta * (1 + 1e-6)) << caso;
        const bool cabeCuadrado = std::sqrt(q * c.superficie) <= std::min(anchoCubierta, fondoCubierta);
        EXPECT_EQ(std::fabs(ancho - fondo) < 1e-5, cabeCuadrado) << caso;
    }
}
