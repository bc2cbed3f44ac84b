// The example dwelling with slow walls, by the three zone methods: a thick
// outer brick, walls of brick metres thick, heavy furniture, a light or
// conductive soil under the ground floors, a metre of plasterboard; and
// with sandwich panels of steel sheet. Each runs to the end, the methods' annual heating agrees
// within 3 %, and heating never grows as the brick thickens or falls as the
// soil conducts more.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "CajaEnsayo.h"
#include "Fatal.h"
#include "Paralelo.h"
#include "Proceso.h"
#include "ResultadosEdificio.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = HALVORA_BIN_DIR;
const char* const kMetodos[] = {"INDIRECTO", "MATRICIAL", "DIRECTO1"};

// Annual heating (negative) of the building, from the line after the
// title's first line in the results file.
double Calefaccion(const std::string& res) { return LineaEdificio(res, 2).at(0); }

// The example with the deck's edits and the defaults file's line `defecto`
// (keyword and new value, "" for none), by each method: the heating of each.
std::vector<double> Calcular(const std::string& nombre, const std::vector<std::pair<std::string, std::string>>& deck,
                             const std::string& clave = "", const std::string& valor = "") {
    std::string texto = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    for (const auto& [viejo, nuevo] : deck) texto = Reemplazar(texto, viejo, nuevo);
    const std::string dir = CarpetaTemporal("muros_lentos_" + nombre);
    const std::string tablas =
        clave.empty() ? kBin + "/Libreria/Ostrel/tablas(ccte).dat" : TablasConClaves(dir, {{clave, valor}});
    std::vector<double> calefaccion;
    for (const char* metodo : kMetodos) {
        const std::string caso = dir + metodo + "/";
        const SalidaProceso s = CalcularCasa(
            caso, Reemplazar(texto, "CALCULATION-METHOD = INDIRECTO", std::string("CALCULATION-METHOD = ") + metodo),
            tablas);
        EXPECT_EQ(s.estado, 0) << nombre << " " << metodo << s.texto;
        calefaccion.push_back(s.estado == 0 ? Calefaccion(LeerFicheroEntero(caso + "casa.res")) : NAN);
    }
    return calefaccion;
}

void MetodosDeAcuerdo(const std::vector<double>& c, const std::string& nombre) {
    double menor = c[0], mayor = c[0], suma = 0.0;
    for (double v : c) {
        menor = std::min(menor, v);
        mayor = std::max(mayor, v);
        suma += v;
    }
    EXPECT_LE(mayor - menor, 0.03 * std::fabs(suma / 3.0)) << nombre << ": " << c[0] << " " << c[1] << " " << c[2];
}

const std::string kEspesores = "THICKNESS = ( 0.12, 0.01, 0.03, 0.025, 0.08, 0.015 )";
// The example deck's outer wall, its layers as the deck lists them.
const std::string kCapasMuroExterior = "MATERIAL  = ( \"Ladrillo ceramico macizo\",\n"
                                       "                 \"Mortero de cemento y arena\",\n"
                                       "                 \"Poliestireno expandido\",\n"
                                       "                 \"Camara de aire vertical 2.5 cm\",\n"
                                       "                 \"Ladrillo ceramico hueco\",\n"
                                       "                 \"Revoque de cal y arena\" )\n   " +
                                       kEspesores;

}  // namespace

TEST(MurosLentos, LadrilloGruesoPorLosTresMetodos) {
    std::vector<std::vector<double>> porEspesor;
    for (const char* e : {"0.8", "1.2"}) {
        std::string espesores = kEspesores;
        espesores.replace(espesores.find("0.12"), 4, e);
        porEspesor.push_back(Calcular(std::string("ladrillo_") + e, {{kEspesores, espesores}}));
        MetodosDeAcuerdo(porEspesor.back(), std::string("ladrillo ") + e);
    }
    // Heating is negative: a thicker brick needs no more of it.
    for (size_t m = 0; m < 3; ++m) EXPECT_GE(porEspesor[1][m], porEspesor[0][m]) << kMetodos[m];
}

// Outer walls of one layer of brick, 3 to 12 m thick, whose slowest modes
// take months to years. Every method starts them at the steady state of the
// run's mean conditions, so the two surface methods, which once started
// them at rest at 20 °C (MATRICIAL, TEMPERATURE) and 17 °C (DIRECTO1, the
// first hour's set point) and parted by 9 % at 12 m, agree within 0.5 %,
// and the three within 3 %. Each month of each space counts (the monthly
// minimum at 0): a space's May near that minimum would otherwise count by
// one method and not by another. Heating falls as the wall's U halves from
// 3 to 6 m and again to 12 m.
TEST(MurosLentos, LadrilloDeTresADoceMetros) {
    const std::string capas = kCapasMuroExterior;
    std::vector<std::vector<double>> porEspesor;
    const char* const espesores[] = {"3", "6", "12"};
    for (const char* e : espesores) {
        porEspesor.push_back(Calcular(std::string("ladrillo_macizo_") + e,
                                      {{capas, "MATERIAL = ( \"Ladrillo ceramico macizo\" )\n   THICKNESS = ( " +
                                                   std::string(e) + " )"}},
                                      "DEMANDA-MINIMA-CALEFACCION", "0"));
        const std::vector<double>& c = porEspesor.back();
        MetodosDeAcuerdo(c, std::string("ladrillo ") + e + " m");
        EXPECT_NEAR(c[1], c[2], 0.005 * std::fabs(c[1])) << e << " m: MATRICIAL " << c[1] << ", DIRECTO1 " << c[2];
    }
    // Heating is negative: a thicker brick needs no more of it.
    for (size_t m = 0; m < 3; ++m)
        for (size_t i = 1; i < 3; ++i)
            EXPECT_GE(porEspesor[i][m], porEspesor[i - 1][m]) << kMetodos[m] << " " << espesores[i] << " m";
}

// A brick wall 12 m thick, whose slowest mode takes some ten years, from two
// starts: the shipped set points, and January's heating set point at 10 °C
// all day, outside the heating season (May to September) where it heats
// nothing. A method that started the wall at the first hour's set point
// kept 10 °C or 17 °C all year (DIRECTO1 needed 39.80 against 33.95
// kWh/m²); started at the run's mean conditions the year is the same.
TEST(MurosLentos, UnMuroLentoNoGuardaElArranque) {
    const std::string capas = kCapasMuroExterior;
    const std::pair<std::string, std::string> muro = {
        capas, "MATERIAL = ( \"Ladrillo ceramico macizo\" )\n   THICKNESS = ( 12 )"};
    std::string diez = "10";
    for (int h = 1; h < 24; ++h) diez += ", 10";
    const std::string enero =
        "\"Enero frio\" = DAY-SCHEDULE-PD\n   VALUES = ( " + diez + " )\n   ..\n\n"
        "\"Semana enero frio\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Enero frio\" )\n   ..\n\n"
        "\"Calefaccion enero frio\" = SCHEDULE-PD\n"
        "   WEEK-SCHEDULES = ( \"Semana enero frio\", \"UY-Res-Semana-Calefaccion\" )\n"
        "   MONTH = ( 1, 12 )\n   DAY = ( 31, 31 )\n   ..\n\n"
        "\"Residencial enero frio\" = SYSTEM-CONDITIONS\n   SEASON-SCH = \"UY-Temporada\"\n"
        "   HEAT-TEMP-SCH = \"Calefaccion enero frio\"\n   COOL-TEMP-SCH = \"UY-Res-Refrigeracion\"\n"
        "   FAN-SCHEDULE = \"UY-Uno\"\n   HEATING-SCHEDULE = \"UY-Uno\"\n   COOLING-SCHEDULE = \"UY-Uno\"\n"
        "   MAX-HEAT-RATE = 1000000\n   MAX-COOL-RATE = -1000000\n   ..\n\n"
        "\"Vivienda\" = BUILD-PARAMETERS";
    std::vector<std::pair<std::string, std::string>> fria = {muro, {"\"Vivienda\" = BUILD-PARAMETERS", enero}};
    for (int espacio = 0; espacio < 3; ++espacio)
        fria.push_back({"SYSTEM-CONDITIONS = \"Residencial.UY\"", "SYSTEM-CONDITIONS = \"Residencial enero frio\""});
    const std::vector<double> enVerano = Calcular("arranque_enero", {muro}, "DEMANDA-MINIMA-CALEFACCION", "0");
    const std::vector<double> enFrio = Calcular("arranque_enero_frio", fria, "DEMANDA-MINIMA-CALEFACCION", "0");
    for (size_t m = 0; m < 3; ++m) EXPECT_NEAR(enFrio[m], enVerano[m], 1e-4 * std::fabs(enVerano[m])) << kMetodos[m];
}

// Furniture of 1e4 kg/m², a store of 1.2e9 J/K in the example that holds its
// start for months, starts with the room at the run's mean in every method.
TEST(MurosLentos, MobiliarioPesadoPorLosTresMetodos) {
    const std::vector<double> c = Calcular("mobiliario_1e4", {}, "FURN-WEIGHT", "1e4");
    MetodosDeAcuerdo(c, "FURN-WEIGHT 1e4");
    EXPECT_NEAR(c[1], c[2], 0.005 * std::fabs(c[1])) << "MATRICIAL " << c[1] << ", DIRECTO1 " << c[2];
}

TEST(MurosLentos, TerrenoPorLosTresMetodos) {
    const std::vector<double> arcilla = Calcular("terreno_k_0_5", {}, "GROUND-K", "0.5");
    const std::vector<double> roca = Calcular("terreno_k_2_5", {}, "GROUND-K", "2.5");
    MetodosDeAcuerdo(arcilla, "GROUND-K 0.5");
    MetodosDeAcuerdo(roca, "GROUND-K 2.5");
    for (size_t m = 0; m < 3; ++m) EXPECT_GE(arcilla[m], roca[m]) << kMetodos[m];
}

TEST(MurosLentos, UnMetroDeYesoPorLosTresMetodos) {
    std::string espesores = kEspesores;
    espesores.replace(espesores.find("0.015"), 5, "1.0");
    MetodosDeAcuerdo(Calcular("yeso", {{kEspesores, espesores},
                                       {"\"Revoque de cal y arena\" )", "\"Placa de yeso laminado\" )"}}),
                     "yeso 1 m");
}

// Outer walls of sandwich panels, 0.5 mm of steel on each face of 10 cm of
// polystyrene: the sheets add 1e-5 m²K/W and under 2 kJ/m²K each, so each
// method's heating stays within 1.5 % of the same wall without them.
TEST(MurosLentos, PanelSandwichPorLosTresMetodos) {
    const std::string capas = kCapasMuroExterior;
    const std::string acero = "\"Acero chapa\" = MATERIAL\n   TYPE = PROPERTIES\n   CONDUCTIVITY = 50\n"
                              "   DENSITY = 7800\n   SPECIFIC-HEAT = 450\n   ..\n\n\"Capas muro exterior\" = LAYERS";
    const std::vector<double> panel =
        Calcular("sandwich", {{"\"Capas muro exterior\" = LAYERS", acero},
                              {capas, "MATERIAL = ( \"Acero chapa\", \"Poliestireno expandido\", \"Acero chapa\" )\n"
                                      "   THICKNESS = ( 0.0005, 0.1, 0.0005 )"}});
    const std::vector<double> eps = Calcular(
        "solo_eps", {{capas, "MATERIAL = ( \"Poliestireno expandido\" )\n   THICKNESS = ( 0.1 )"}});
    MetodosDeAcuerdo(panel, "sandwich");
    for (size_t m = 0; m < 3; ++m) EXPECT_NEAR(panel[m], eps[m], 0.015 * std::fabs(eps[m])) << kMetodos[m];
}

// The example's storey above another: its three floors adiabatic slabs of
// the roof's construction (membrane, screed, 5 cm of polystyrene, 18 cm of
// concrete, plaster), read under their spaces like every element, so each
// space sees the last layer, the plaster over the concrete; and the same
// slabs with their layers reversed, the concrete behind the polystyrene.
// Concrete open to the room damps the summer's peaks: every method cools
// less with it. The weighting factors once mirrored the slab about its
// first layer, kept the concrete from the room and cooled 0.44 kWh/m² more
// than the surface methods (7.06 against 6.62), and 0.40 less with the
// layers reversed; the two methods' cooling agrees within 0.25 kWh/m²
// either way (6.63 and 6.62, 7.06 and 7.03).
TEST(MurosLentos, LosaAdiabaticaMiraAlEspacioPorSuUltimaCapa) {
    const std::string capas =
        "\"Capas losa invertida\" = LAYERS\n   MATERIAL = ( \"Enlucido de yeso\", \"Hormigon armado\", "
        "\"Hormigon de contrapiso\", \"Poliestireno extruido\", \"Carpeta de cemento\", \"Membrana asfaltica\" )\n"
        "   THICKNESS = ( 0.015, 0.12, 0.06, 0.05, 0.02, 0.004 )\n   ..\n"
        "\"Losa invertida\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas losa invertida\"\n   ..\n\n";
    std::string ejemplo = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    ejemplo = Reemplazar(ejemplo, "\"Muro exterior\" = CONSTRUCTION", capas + "\"Muro exterior\" = CONSTRUCTION");
    double refrigeracion[2][2] = {};  // [slab][method]
    const char* losas[2] = {"Cubierta de losa de hormigon aislada", "Losa invertida"};
    for (int l = 0; l < 2; ++l) {
        std::string deck = ejemplo;
        const std::string piso = "= UNDERGROUND-WALL\n   CONSTRUCTION = \"Piso sobre terreno\"";
        for (int i = 0; i < 3; ++i)
            deck = Reemplazar(deck, piso,
                              "= INTERIOR-WALL\n   INT-WALL-TYPE = ADIABATIC\n   CONSTRUCTION = \"" +
                                  std::string(losas[l]) + "\"");
        for (int m = 0; m < 2; ++m) {
            const std::string caso = CarpetaTemporal("muros_lentos_losa_" + std::to_string(l) + kMetodos[m]);
            fs::create_directories(caso + "Temporal");
            std::ofstream(caso + "casa.inp", std::ios::binary) << ConMetodo(deck, kMetodos[m]);
            const SalidaProceso s = EjecutarQuarvel("#" + caso + "casa.inp," + kBin +
                                                    "/Libreria/Meteorologia/ZONA_C.MET2,," + caso + "casa.sal," +
                                                    kBin + "/Libreria/Ostrel/tablas(ccte).dat," + caso +
                                                    "Temporal/marca.txt");
            ASSERT_EQ(s.estado, 0) << losas[l] << " " << kMetodos[m] << s.texto;
            refrigeracion[l][m] = LineaEdificio(LeerFicheroEntero(caso + "casa.res"), 2).at(1);
        }
    }
    for (int m = 0; m < 2; ++m) EXPECT_LT(refrigeracion[0][m], refrigeracion[1][m]) << kMetodos[m];
    for (int l = 0; l < 2; ++l) EXPECT_NEAR(refrigeracion[l][0], refrigeracion[l][1], 0.25) << losas[l];
}

// The example's floors on the ground over 3 m of concrete (gravel 0.1 m,
// concrete, screed, tiles), by DIRECTO1 at 3600, 1800, 900 and 300 s, the
// monthly minima at their defaults: the sub-steps settle as they shrink,
// each step's heating above the longer one's by less each time (the error
// of a step goes with the step), 900 and 300 s within 0.1 % (39.02, 39.20,
// 39.24, 39.25 kWh/m²).
TEST(MurosLentos, SueloGruesoPorSubpasosConverge) {
    std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    deck = Reemplazar(deck, "\"Muro exterior\" = CONSTRUCTION",
                      "\"Capas piso grueso\" = LAYERS\n   MATERIAL = ( \"Grava y arena\", \"Hormigon de contrapiso\", "
                      "\"Carpeta de cemento\", \"Baldosa ceramica\" )\n   THICKNESS = ( 0.1, 3, 0.02, 0.01 )\n   ..\n"
                      "\"Piso grueso\" = CONSTRUCTION\n   TYPE = LAYERS\n   LAYERS = \"Capas piso grueso\"\n   ..\n\n"
                      "\"Muro exterior\" = CONSTRUCTION");
    for (int i = 0; i < 3; ++i) deck = Reemplazar(deck, "\"Piso sobre terreno\"", "\"Piso grueso\"");
    deck = ConMetodo(deck, "DIRECTO1");
    const std::vector<int> pasos = {3600, 1800, 900, 300};
    std::vector<std::function<double()>> trabajos;
    for (int paso : pasos)
        trabajos.push_back([deck, paso] {
            const std::string caso = CarpetaTemporal("muros_lentos_suelo_grueso_" + std::to_string(paso));
            fs::create_directories(caso + "Temporal");
            std::ofstream(caso + "casa.inp", std::ios::binary)
                << Reemplazar(deck, "TIME-STEP = 3600", "TIME-STEP = " + std::to_string(paso));
            const SalidaProceso s = EjecutarQuarvel("#" + caso + "casa.inp," + kBin +
                                                    "/Libreria/Meteorologia/ZONA_C.MET2,," + caso + "casa.sal," +
                                                    kBin + "/Libreria/Ostrel/tablas(ccte).dat," + caso +
                                                    "Temporal/marca.txt");
            EXPECT_EQ(s.estado, 0) << paso << s.texto;
            return s.estado == 0 ? -Calefaccion(LeerFicheroEntero(caso + "casa.res")) : NAN;
        });
    const std::vector<double> c = EnParalelo(trabajos);
    EXPECT_GT(c[0], 30.0);  // kWh/m²: the example heated to 17 and 20 °C over a cold floor
    for (size_t i = 1; i < c.size(); ++i) EXPECT_GT(c[i], c[i - 1]) << pasos[i];
    for (size_t i = 2; i < c.size(); ++i) EXPECT_LT(c[i] - c[i - 1], c[i - 1] - c[i - 2]) << pasos[i];
    EXPECT_NEAR(c[3], c[2], 0.001 * c[2]);
}
