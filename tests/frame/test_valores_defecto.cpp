// The defaults file: the shipped library file, read with the engine's reader
// and checked against physics, and the reading rules on small variants.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "Fatal.h"
#include "LeerBDL.h"
#include "ValoresPorDefecto.h"
#include "Vocabulario.h"

namespace {

// HALVORA_DATA_DIR has to be defined by the build as a string.
const std::string kRuta = std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp";

// A file that cannot be opened gives an empty string, not an error; Variante's check on the
// keyword then shows the failure.
std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The shipped file with the line that starts with `clave` replaced (or removed
// when `linea` is empty), and `extra` added at the start.
std::string Variante(const std::string& clave, const std::string& linea, const std::string& extra = "") {
    // The lines are copied one by one, with extra ahead of them. With an empty extra, replacing a
    // line keeps the numbering of the rest, which LineaDe relies on; removing one moves up those
    // that follow.
    std::istringstream in(Leer(kRuta));
    std::string l, r = extra;
    bool hecho = false;
    while (std::getline(in, l)) {
        // The blank after the keyword stops HCINT from matching the line of HCINT-HOR, and
        // matching at column 0 stops PERMEABILIDAD from matching DELTAP-ENSAYO-PERMEABILIDAD. Only
        // the first such line is changed, and an empty clave changes none.
        if (!hecho && !clave.empty() && l.rfind(clave + " ", 0) == 0) {
            hecho = true;
            if (!linea.empty()) r += linea + "\n";
            continue;
        }
        r += l + "\n";
    }
    // A keyword that is misspelt or gone from the shipped file fails here; otherwise the caller
    // would test an unchanged file without knowing it.
    EXPECT_TRUE(clave.empty() || hecho) << clave;
    return r;
}

// A scratch folder of its own for each call: tests run in parallel processes.
std::string CarpetaUnica(const std::string& prefijo) {
    // One test may write several variants, so the test's name alone would give them all the same
    // folder; the counter separates them.
    static int n = 0;
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return CarpetaTemporal(prefijo + "_" + t->test_suite_name() + "_" + t->name() + "_" + std::to_string(n++));
}

std::string Fichero(const std::string& texto) {
    // The file name stays defectos.inp because the expected messages quote it; only the folder
    // changes.
    const std::string ruta = CarpetaUnica("defectos") + "defectos.inp";
    std::ofstream(ruta, std::ios::binary) << texto;
    return ruta;
}

// Pins the values that the engine gets from the shipped file, so a change to that file has to be
// repeated here. Reals, integers and words are checked in turn, then the thermal bridges row by
// row.
TEST(ValoresPorDefecto, FicheroDeLaBiblioteca) {
    CapturaFatal captura;
    const ValoresPorDefecto d(kRuta);
    // Every real is widened to double so that one table can hold them all; the keyword is there
    // only to name the failing row.
    const struct {
        const char* clave;
        double leido, esperado;
    } reales[] = {
        {"LONGITUD-DE-REFERENCIA", d.LONGITUD_DE_REFERENCIA, -45},
        {"ROCP", d.ROCP, 1211},
        {"DELTAT", d.DELTAT, 3600},
        {"HCEXT", d.HCEXT, 20},
        {"HREXT", d.HREXT, 4.63},
        {"HCINT", d.HCINT, 2.5},
        {"HRINT", d.HRINT, 5.13},
        {"HCINT-HOR", d.HCINT_HOR, 5.0},
        {"HRINT-HOR", d.HRINT_HOR, 5.13},
        {"HPINT", d.HPINT, 0.002},
        {"HPOUT", d.HPOUT, 0.017},
        {"ABS-CORTA", d.ABS_CORTA, 0.6},
        {"EMISIVIDAD", d.EMISIVIDAD, 0.9},
        {"FURN-CP", d.FURN_CP, 1500},
        {"FURN-FRACTION", d.FURN_FRACTION, 0.2},
        {"FURN-WEIGHT", d.FURN_WEIGHT, 6.7},
        {"ALTURA-FORJADO", d.ALTURA_FORJADO, 0.215},
        {"DELTAP-ENSAYO-PERMEABILIDAD", d.DELTAP_ENSAYO_PERMEABILIDAD, 100},
        {"PERMEABILIDAD", d.PERMEABILIDAD, 27},
        {"VAPOUR-DIFFUSIVITY-FACTOR", d.VAPOUR_DIFFUSIVITY_FACTOR, 1},
        {"FF-SKY-C", d.FF_SKY_C, 1},
        {"GROUND-REFLECTANCE", d.GROUND_REFLECTANCE, 0.2},
        {"FRAME-WIDTH", d.FRAME_WIDTH, 0},
        {"FRAME-ABS", d.FRAME_ABS, 0.7},
        {"FRAME-CONDUCT", d.FRAME_CONDUCT, 5.9},
        {"SHUTTER-TRANSMITTANCE-MULTIPLIER-SUMMER", d.SHUTTER_TRANSMITTANCE_MULTIPLIER_SUMMER, 0.3},
        {"SHUTTER-CONDUCTANCE-FACTOR", d.SHUTTER_CONDUCTANCE_FACTOR, 0.12},
        {"SHUTTER-PERCENTAGE", d.SHUTTER_PERCENTAGE, 0.5},
        {"AIR-TEMPERATURE", d.AIR_TEMPERATURE, 293.15},
        {"ABS_PARTITION", d.ABS_PARTITION, 0.4},
        {"EMI_PARTITION", d.EMI_PARTITION, 0.9},
        {"CON_PARTITION", d.CON_PARTITION, 0.494},
        {"DEN_PARTITION", d.DEN_PARTITION, 1113},
        {"SH_PARTITION", d.SH_PARTITION, 1000},
        {"TH_PARTITION", d.TH_PARTITION, 0.11},
        {"RES_PARTITION", d.RES_PARTITION, 0},
        {"U_PARTITION (not read for PROPERTIES)", d.U_PARTITION, 1.0},
        {"RV_PARTITION", d.RV_PARTITION, 10},
        {"TINIFINITEDIFFERENCES", d.TINIFINITEDIFFERENCES, 20},
        {"LINEAR-THERMAL-TRANSMITTANCE", d.LINEAR_THERMAL_TRANSMITTANCE, 0.1},
        {"TOLERANCIA-PTL", d.TOLERANCIA_PTL, 0.001},
        {"TOL-HOR-FRENTE-FORJADO", d.TOL_HOR_FRENTE_FORJADO, 30},
        {"GROUND-K", d.GROUND_K, 2.0},
        {"GROUND-L", d.GROUND_L, 1.0},
        {"GROUND-RO", d.GROUND_RO, 2000},
        {"GROUND-SH", d.GROUND_SH, 1000},
        {"GROUND-R", d.GROUND_R, 0.5},
        {"GROUND-RV", d.GROUND_RV, 50},
        {"GROUND-EIT", d.GROUND_EIT, 0},
        {"GROUND-L2DSTEADY", d.GROUND_L2DSTEADY, 0},
        {"GROUND-ZGROUND", d.GROUND_ZGROUND, 0},
        {"GROUND-HEIGHT", d.GROUND_HEIGHT, 0},
        {"EIGENRATIO", d.EIGENRATIO, 50},
        {"TAUMUROANCHO", d.TAUMUROANCHO, 540000},
        {"RH-MAX", d.RH_MAX, 60},
        {"RH-MIN", d.RH_MIN, 25},
        {"ANCHO-P", d.ANCHO_P, 0.8},
        {"ANCHO-V", d.ANCHO_V, 1.0},
        {"ALTO-P", d.ALTO_P, 2.0},
        {"ALTO-V", d.ALTO_V, 1.0},
        {"CD-P", d.CD_P, 0.61},
        {"CD-V", d.CD_V, 0.61},
        {"H0", d.H0, 10},
        {"ARF-P", d.ARF_P, 0.011},
        {"ARF-V", d.ARF_V, 0.004},
        {"LONG-LEAK", d.LONG_LEAK, 1},
        {"C-LEAK", d.C_LEAK, 0.000086},
        {"N-LEAK", d.N_LEAK, 0.67},
        {"H-LEAK", d.H_LEAK, 1.5},
        {"SUP-CR", d.SUP_CR, 1},
        {"C-CR", d.C_CR, 0.00005},
        {"N-CR", d.N_CR, 0.67},
        {"H-CR", d.H_CR, 1.5},
        {"DEMANDA-MINIMA-CALEFACCION", d.DEMANDA_MINIMA_CALEFACCION, -1200},
        {"DEMANDA-MINIMA-REFRIGERACION", d.DEMANDA_MINIMA_REFRIGERACION, 1500},
    };
    // The margin is relative for large values and absolute near zero: about 0.54 for 540000, but
    // about 0.000001 for 0.000086, which holds that small value to roughly 1 %.
    for (const auto& r : reales) EXPECT_NEAR(r.leido, r.esperado, 1e-6 * (1 + std::fabs(r.esperado))) << r.clave;
    const struct {
        const char* clave;
        int32_t leido, esperado;
    } enteros[] = {
        {"MAX-DEN", d.MAX_DEN, 6},         {"MIN-NUM", d.MIN_NUM, 2},
        {"MAX-NUM", d.MAX_NUM, 24},        {"NINT-WF", d.NINT_WF, 100},
        {"NUM-HORAS", d.NUM_HORAS, 8760},  {"NUM-PUN-VEN", d.NUM_PUN_VEN, 5},
        {"NUM-PUN-MUR", d.NUM_PUN_MUR, 5}, {"DISCR-FI", d.DISCR_FI, 11},
        {"DISCR-TE", d.DISCR_TE, 7},       {"JET-PARTITION", d.JET_PARTITION, 4},
        {"CROSS-PARTITION", d.CROSS_PARTITION, 3}, {"X-PARTITION", d.X_PARTITION, 5},
        {"Y-PARTITION", d.Y_PARTITION, 5}, {"Z-PARTITION", d.Z_PARTITION, 4},
        {"PILARES-POR-ZONA", d.PILARES_POR_ZONA, 0},
        {"MULTIPLICADOR-CONTORNOS", d.MULTIPLICADOR_CONTORNOS, 4},
        {"NFRMUROS", d.NFRMUROS, 10000},
    };
    for (const auto& e : enteros) EXPECT_EQ(e.leido, e.esperado) << e.clave;
    // 'S' records that the file has an HREXT line; without one the letter is 'N'.
    EXPECT_EQ(d.HREXT_DADO, 'S');
    EXPECT_EQ(d.AUTOMATIC_SHUTTER, "NO");
    EXPECT_EQ(d.SPACER_TYPE, "ALUMINIUM");
    EXPECT_EQ(d.TYPE_PARTITION, "PROPERTIES");
    EXPECT_EQ(d.STOP_AFTER_MINIMUM_REQUIREMENTS, "NO");
    EXPECT_FALSE(d.SEVERAL_OPTIONS);
    // INTERNAL-PARTITIONS chooses among these three flags, and just one of them is set for the
    // shipped file.
    EXPECT_TRUE(d.particionPersonalizada);
    EXPECT_FALSE(d.particionSobrescrita);
    EXPECT_FALSE(d.particionAnadida);
    EXPECT_EQ(d.NO_HABITABLES, (std::vector<std::string>{"NO-HABITABLE", "GARAJE", "TRASTERO", "DESVAN"}));
    // The count is kept beside the list and has to agree with its size.
    EXPECT_EQ(d.numeroNoHabitables, 4);

    // One bridge row per classification word, in file order, PILLAR included.
    struct Fila {
        // Expected fields of one bridge. LENGTH has no column since all eight rows share one
        // value.
        const char* nombre;
        const char* tipo;
        const char* particion;
        float amin, amax, ttl, frsi;
    };
    // The names keep their quotes, while TYPE and PARTITION are bare words. The order matters: the
    // loop compares by position, and IndicePuenteTipo returns these positions.
    const Fila filas[] = {
        {"\"HUECO\"", "WINDOW-FRAME", "BOTH", 0, 0, 0.1f, 0.7f},
        {"\"BORDE\"", "ISOLATED-WALL", "BOTH", 0, 0, 0.0f, 1.0f},
        {"\"CUBIERTA\"", "SLAB", "BOTH", 45, 135, 0.6f, 0.7f},
        {"\"FRENTE-FORJADO\"", "HORIZONTAL-SLAB", "YES", 135, 225, 0.8f, 0.7f},
        {"\"ESQUINA\"", "MASONRY", "BOTH", 45, 135, 0.1f, 0.75f},
        {"\"SOLERA\"", "UNDER-EXT", "BOTH", 0, 360, 0.5f, 0.7f},
        {"\"TERRENO\"", "UNDERGROUND", "BOTH", 0, 360, 0.3f, 0.75f},
        {"\"PILAR\"", "PILLAR", "BOTH", 0, 0, 1.0f, 0.65f},
    };
    ASSERT_EQ(d.numeroPuentesTermicos, 8);
    // Fatal on purpose, since the loop below indexes eight elements.
    ASSERT_EQ(d.puentesTermicos.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const PuenteTermicoDefecto& p = d.puentesTermicos[i];
        EXPECT_EQ(p.nombre, filas[i].nombre);
        EXPECT_EQ(p.TYPE, filas[i].tipo) << p.nombre;
        EXPECT_EQ(p.PARTITION, filas[i].particion) << p.nombre;
        EXPECT_FLOAT_EQ(p.ANGLE_MIN, filas[i].amin) << p.nombre;
        EXPECT_FLOAT_EQ(p.ANGLE_MAX, filas[i].amax) << p.nombre;
        EXPECT_FLOAT_EQ(p.TTL, filas[i].ttl) << p.nombre;
        EXPECT_FLOAT_EQ(p.FRSI, filas[i].frsi) << p.nombre;
        EXPECT_FLOAT_EQ(p.LENGTH, -99.0f) << p.nombre;
    }
    // The search is by TYPE, not by name, and gives the row in file order, or -1 when no row has
    // that type.
    EXPECT_EQ(d.IndicePuenteTipo("PILLAR"), 7);
    EXPECT_EQ(d.IndicePuenteTipo("SLAB"), 2);
    EXPECT_EQ(d.IndicePuenteTipo("OTRO"), -1);
}

// Every keyword is found at its own line: no earlier keyword or value
// contains it (prefix keys come before the keys they begin).
TEST(ValoresPorDefecto, CadaClaveSeEncuentraEnSuLinea) {
    // These are search texts, not bare keywords. The blank in "HCINT " keeps it off HCINT-HOR, and
    // the one in " PERMEABILIDAD" keeps it off DELTAP-ENSAYO-PERMEABILIDAD. GROUND-R has no such
    // guard, so its line must come before those of GROUND-RO and GROUND-REFLECTANCE.
    const char* const claves[] = {
        "LONGITUD-DE-REFERENCIA", "AUTOMATIC-SHUTTER", "SHUTTER-TRANSMITTANCE-MULTIPLIER-SUMMER",
        "SHUTTER-CONDUCTANCE-FACTOR", "SHUTTER-PERCENTAGE", "ABS-CORTA", "EMISIVIDAD", "ROCP", "DELTAT", "FURN-CP",
        "FURN-FRACTION", "FURN-WEIGHT", "MAX-DEN", "MIN-NUM", "MAX-NUM", "HCINT ", "HRINT ", "HCINT-HOR",
        "HRINT-HOR", "HPINT", "HPOUT", "NINT-WF", "ALTURA-FORJADO", "DELTAP-ENSAYO-PERMEABILIDAD", " PERMEABILIDAD",
        "VAPOUR-DIFFUSIVITY-FACTOR", "NUM-HORAS", "NUM-PUN-VEN", "NUM-PUN-MUR", "HCEXT", "FF-SKY-C", "HREXT",
        "DISCR-FI", "DISCR-TE", "GROUND-REFLECTANCE", "SPACER-TYPE", "FRAME-WIDTH", "FRAME-ABS", "FRAME-CONDUCT",
        "JET-PARTITION", "CROSS-PARTITION", "AIR-TEMPERATURE", "X-PARTITION", "Y-PARTITION", "Z-PARTITION",
        "INTERNAL-PARTITIONS = ", "ABS_PARTITION = ", "EMI_PARTITION = ", "CON_PARTITION = ", "DEN_PARTITION = ",
        "SH_PARTITION = ", "TH_PARTITION = ", "RES_PARTITION = ", "U_PARTITION = ", "RV_PARTITION",
        "TYPE_PARTITION = ", "TINIFINITEDIFFERENCES =", "LINEAR-THERMAL-TRANSMITTANCE = ", "PILARES-POR-ZONA",
        "SEVERAL-OPTIONS = ", "MULTIPLICADOR-CONTORNOS = ", "TOLERANCIA-PTL = ", "TOL-HOR-FRENTE-FORJADO = ",
        "GROUND-K", "GROUND-L", "GROUND-RO", "GROUND-SH", "GROUND-R", "GROUND-RV", "GROUND-EIT", "GROUND-L2DSTEADY",
        "GROUND-ZGROUND", "GROUND-HEIGHT", "EIGENRATIO =", "NFRMUROS =", "TAUMUROANCHO =", "NO-HABITABLES",
        "RH-MAX", "RH-MIN", "ANCHO-P", "ANCHO-V", "ALTO-P", "ALTO-V", "CD-P", "CD-V", "H0", "ARF-P", "ARF-V",
        "LONG-LEAK", "C-LEAK", "N-LEAK", "H-LEAK", "SUP-CR", "C-CR", "N-CR", "H-CR", "DEMANDA-MINIMA-CALEFACCION",
        "DEMANDA-MINIMA-REFRIGERACION", "STOP-AFTER-MINIMUM-REQUIREMENTS"};
    const LeerBDL l(kRuta);
    const std::string texto = l.Texto();
    for (const char* c : claves) {
        // Buscar gives the first match from position 0, which is why an earlier keyword or value
        // containing the text would be taken instead.
        const size_t p = l.Buscar(c, 0);
        ASSERT_NE(p, LeerBDL::npos) << "falta " << c;
        // The padding is stripped to get the keyword itself: "TYPE_PARTITION = " becomes
        // "TYPE_PARTITION". For " PERMEABILIDAD" the keyword then starts one place after the
        // match, so it is searched again from there.
        std::string k = c;
        while (k.back() == ' ' || k.back() == '=') k.pop_back();
        while (k.front() == ' ') k.erase(0, 1);
        // The match is the keyword itself, followed by " = ".
        const size_t q = texto.find(k, p);
        // Catches a match on a longer keyword: if GROUND-RO came first, the text after GROUND-R
        // would begin with "O", not with " = ".
        EXPECT_EQ(texto.compare(q + k.size(), 3, " = "), 0) << c;
        // The reader's text has blanks for line breaks, so a keyword at the start of a line also
        // has a blank before it. Anything else means that the match began inside a longer word.
        EXPECT_TRUE(q == 0 || texto[q - 1] == ' ') << c;
    }
}

// Surface films and air values against ISO 6946 and the properties of air.
TEST(ValoresPorDefecto, ValoresFisicos) {
    // The shipped numbers are tied to each other and to known physics here, so changing one of
    // them alone, such as EMISIVIDAD, can fail a check on another.
    CapturaFatal captura;
    const ValoresPorDefecto d(kRuta);
    // The Stefan-Boltzmann constant, in W/(m²K⁴).
    const double sigma = 5.67e-8;
    // Long-wave films hr = ε·4σT³: 10 °C outside, 20 °C inside (ISO 6946 Annex C).
    EXPECT_NEAR(d.HREXT, d.EMISIVIDAD * 4 * sigma * std::pow(283.15, 3), 0.02);
    // The formula gives 0.9 * 4 * σ * 293.15³ = 5.142 against the 5.13 of the file, so most of the
    // 0.02 margin is already used.
    EXPECT_NEAR(d.HRINT, d.EMISIVIDAD * 4 * sigma * std::pow(293.15, 3), 0.02);
    // Rse 0.04 and Rsi 0.13 m²K/W of ISO 6946 (horizontal heat flow).
    const double rse = 1.0 / (d.HCEXT + d.HREXT), rsi = 1.0 / (d.HCINT + d.HRINT);
    // 1 / (20 + 4.63) = 0.0406, and for the inside 1 / (2.5 + 5.13) = 0.1311.
    EXPECT_NEAR(rse, 0.04, 0.001);
    EXPECT_NEAR(rsi, 0.13, 0.002);
    // Upward flow on horizontal surfaces: Rsi 0.10.
    EXPECT_NEAR(1.0 / (d.HCINT_HOR + d.HRINT_HOR), 0.10, 0.003);
    // A single-glazed window of U 5.7 leaves a non-negative glass resistance.
    EXPECT_GE(1.0 / 5.7 - rse - rsi, 0.0);
    // ρ·cp of dry air at 20 °C and 101325 Pa: 1.204 kg/m³ × 1006 J/kgK.
    EXPECT_NEAR(d.ROCP, 1.204 * 1006, 2);
    // This temperature is in kelvin.
    EXPECT_NEAR(d.AIR_TEMPERATURE, 273.15 + 20, 1e-3);
    // Ground of sand or gravel (ISO 13370): λ 2.0, ρc 2.0 MJ/m³K, annual
    // periodic penetration depth about 3.2 m.
    const double a = d.GROUND_K / (d.GROUND_RO * d.GROUND_SH);
    // 2000 kg/m³ * 1000 J/(kg K).
    EXPECT_NEAR(d.GROUND_RO * d.GROUND_SH, 2.0e6, 1);
    // The depth is the square root of period * diffusivity / π. With a = 2.0 / 2.0e6 = 1e-6 m²/s
    // and a year of 31536000 s it is √10.04 = 3.17 m.
    EXPECT_NEAR(std::sqrt(365 * 86400 * a / M_PI), 3.2, 0.05);
    // The automatic partition is the catalogue's hollow-brick partition
    // (ΣR 0.223 m²K/W) and about 122 kg/m².
    EXPECT_NEAR(d.TH_PARTITION / d.CON_PARTITION + d.RES_PARTITION, 0.223, 0.002);
    // 1113 * 0.11 = 122.43 against 74.4 + 48 = 122.4: the partition is a single layer with the
    // mass of the brick and its two coats together.
    EXPECT_NEAR(d.DEN_PARTITION * d.TH_PARTITION, 0.08 * 930 + 0.03 * 1600, 0.5);
    // Furniture: 10 kJ/(m²K) of floor.
    EXPECT_NEAR(d.FURN_WEIGHT * d.FURN_CP, 10000, 100);
    // Sizes the other parts of the engine rely on.
    EXPECT_LE(d.MAX_DEN, 21);
    EXPECT_LE(d.MAX_NUM, 24);
    // With the shipped values this is 2 + 4 = 6 against 24. It is asked of the shipped file only:
    // a run also accepts MIN-NUM equal to MAX-NUM.
    EXPECT_LE(d.MIN_NUM + 4, d.MAX_NUM);
    // FRSI has to lie above 0 and at most at 1. Equal angles are allowed, since several rows carry
    // 0 and 0.
    for (const PuenteTermicoDefecto& p : d.puentesTermicos) {
        EXPECT_GT(p.FRSI, 0.0f);
        EXPECT_LE(p.FRSI, 1.0f);
        EXPECT_LE(p.ANGLE_MIN, p.ANGLE_MAX);
    }
}

// Each block changes one line of the shipped file and reads the result, so a difference from the
// shipped values comes from that line alone.
TEST(ValoresPorDefecto, ReglasDeLectura) {
    CapturaFatal captura;
    {
        // Without HREXT: 4.63 and 'N'.
        const ValoresPorDefecto d(Fichero(Variante("HREXT", "")));
        EXPECT_FLOAT_EQ(d.HREXT, 4.63f);
        // The fallback 4.63 is also the shipped value, so only this letter shows that the line was
        // missing.
        EXPECT_EQ(d.HREXT_DADO, 'N');
    }
    {
        // "ABS_PARTITION=0.9" is not "ABS_PARTITION = ": the absorptance of the
        // partitions falls back to ABS-CORTA.
        const ValoresPorDefecto d(Fichero(Variante("ABS_PARTITION", "ABS_PARTITION=0.9")));
        // The result is 0.6, neither the 0.9 of the malformed line nor the 0.4 that the shipped
        // line gives.
        EXPECT_FLOAT_EQ(d.ABS_PARTITION, d.ABS_CORTA);
    }
    {
        // DELTAP-ENSAYO-PERMEABILIDAD does not answer " PERMEABILIDAD".
        const ValoresPorDefecto d(Fichero(Variante("PERMEABILIDAD", "")));
        // 42 is the built-in value. A looser search would have found the other keyword and given
        // its 100.
        EXPECT_FLOAT_EQ(d.PERMEABILIDAD, 42.0f);
        EXPECT_FLOAT_EQ(d.DELTAP_ENSAYO_PERMEABILIDAD, 100.0f);
    }
    {
        // The first occurrence wins.
        const ValoresPorDefecto d(Fichero(Variante("", "", "GROUND-K = 1.5\n")));
        // The added line stands ahead of the shipped one, which gives 2.0.
        EXPECT_FLOAT_EQ(d.GROUND_K, 1.5f);
    }
    {
        const ValoresPorDefecto d(Fichero(Variante("INTERNAL-PARTITIONS", "INTERNAL-PARTITIONS = DEFAULT-ADDED")));
        EXPECT_TRUE(d.particionAnadida);
        EXPECT_FALSE(d.particionSobrescrita);
        EXPECT_FALSE(d.particionPersonalizada);
        // The word is also accepted in quotes and in lower case.
        const ValoresPorDefecto e(
            Fichero(Variante("INTERNAL-PARTITIONS", "INTERNAL-PARTITIONS = \"default-overwritten\"")));
        EXPECT_TRUE(e.particionSobrescrita);
        EXPECT_FALSE(e.particionPersonalizada);
    }
    {
        // TYPE_PARTITION U-VALUE reads U_PARTITION.
        const ValoresPorDefecto d(Fichero(Variante("TYPE_PARTITION", "TYPE_PARTITION = U-VALUE")));
        // The U_PARTITION line is the same in both files, but with PROPERTIES the field stays at
        // 1.0 and the line has no effect.
        EXPECT_FLOAT_EQ(d.U_PARTITION, 2.06f);
    }
    {
        const ValoresPorDefecto d(Fichero(Variante("NFRMUROS", "NFRMUROS = 50")));
        // The 50 of the line does not reach the field, which holds the same 10000 as with the
        // shipped file.
        EXPECT_EQ(d.NFRMUROS, 10000);
    }
    {
        // Without AUTOMATIC-SHUTTER the shutter values are the neutral ones.
        const ValoresPorDefecto d(Fichero(Variante("AUTOMATIC-SHUTTER", "")));
        EXPECT_EQ(d.AUTOMATIC_SHUTTER, "NO");
        // The lines giving 0.3, 0.12 and 0.5 are still in this file: without AUTOMATIC-SHUTTER
        // they are not used. Multiplier 1, factor 1 and percentage 0 leave a window as if it had
        // no shutter.
        EXPECT_FLOAT_EQ(d.SHUTTER_TRANSMITTANCE_MULTIPLIER_SUMMER, 1.0f);
        EXPECT_FLOAT_EQ(d.SHUTTER_CONDUCTANCE_FACTOR, 1.0f);
        EXPECT_FLOAT_EQ(d.SHUTTER_PERCENTAGE, 0.0f);
    }
    {
        const ValoresPorDefecto d(
            Fichero(Variante("NO-HABITABLES", "NO-HABITABLES = ( \"Garaje\", \"Cuarto de maquinas\" )")));
        // The quotes are dropped here, unlike in the bridges' names, but capitals and inner blanks
        // are kept.
        EXPECT_EQ(d.NO_HABITABLES, (std::vector<std::string>{"Garaje", "Cuarto de maquinas"}));
        EXPECT_EQ(d.numeroNoHabitables, 2);
    }
}

TEST(ValoresPorDefecto, PuentesTermicosConYSinFrsi) {
    CapturaFatal captura;
    // The smallest file for this test: keywords that have a built-in value, such as ABS-CORTA or
    // EMI_PARTITION, are left out so that their fallbacks can be seen. Several pairs share a line
    // because the reader looks for keywords and not for lines. Bridge "A" gives TYPE, TTL and
    // FRSI, and "B" only TTL.
    const std::string base =
        "ROCP = 1 DELTAT = 1 FURN-CP = 1 FURN-FRACTION = 1 FURN-WEIGHT = 1 MAX-DEN = 3 MIN-NUM = 1 MAX-NUM = 5\n"
        "HCINT = 1 HRINT = 1 HCINT-HOR = 1 HRINT-HOR = 1 HPINT = 1 HPOUT = 1 NINT-WF = 24 NUM-HORAS = 24\n"
        "NUM-PUN-VEN = 1 NUM-PUN-MUR = 1 HCEXT = 1 FF-SKY-C = 1 DISCR-FI = 2 DISCR-TE = 2 GROUND-REFLECTANCE = 0\n"
        "SPACER-TYPE = X FRAME-WIDTH = 0 FRAME-ABS = 0 FRAME-CONDUCT = 0 JET-PARTITION = 1 CROSS-PARTITION = 1\n"
        "AIR-TEMPERATURE = 1 X-PARTITION = 1 Y-PARTITION = 1 Z-PARTITION = 1\n"
        "LINEAR-THERMAL-TRANSMITTANCE = 0 PILARES-POR-ZONA = 0 NO-HABITABLES = ( \"A\" )\n"
        "RH-MAX = 1 RH-MIN = 1 ANCHO-P = 1 ANCHO-V = 1 ALTO-P = 1 ALTO-V = 1 CD-P = 1 CD-V = 1 H0 = 1\n"
        "ARF-P = 1 ARF-V = 1 LONG-LEAK = 1 C-LEAK = 1 N-LEAK = 1 H-LEAK = 1 SUP-CR = 1 C-CR = 1 N-CR = 1 H-CR = 1\n"
        "\"A\" = THERMAL-BRIDGE\n   TYPE = SLAB\n   TTL = 0.5\n   FRSI = 0.8\n   ..\n"
        "\"B\" = THERMAL-BRIDGE\n   TTL = 0.2\n   ..\n";
    const ValoresPorDefecto d(Fichero(base));
    ASSERT_EQ(d.numeroPuentesTermicos, 2);
    EXPECT_FLOAT_EQ(d.puentesTermicos[0].FRSI, 0.8f);
    // Without FRSI in the object or in a defaults block, the value is 1.
    EXPECT_FLOAT_EQ(d.puentesTermicos[1].FRSI, 1.0f);
    // "B" has no TYPE either, and one is supplied instead of the bridge being refused.
    EXPECT_EQ(d.puentesTermicos[1].TYPE, "MASONRY");
    EXPECT_EQ(d.puentesTermicos[1].PARTITION, "BOTH");
    EXPECT_FLOAT_EQ(d.puentesTermicos[1].TTL, 0.2f);
    // Built-in values of the optional keywords.
    EXPECT_FLOAT_EQ(d.LONGITUD_DE_REFERENCIA, 15.0f);
    // Several built-in values differ from the shipped ones (0.7 here against 0.6, a reference
    // longitude of 15 against -45), so a keyword dropped from the shipped file may change results
    // without any error.
    EXPECT_FLOAT_EQ(d.ABS_CORTA, 0.7f);
    EXPECT_FLOAT_EQ(d.EMI_PARTITION, 0.9f);
    EXPECT_FLOAT_EQ(d.TINIFINITEDIFFERENCES, 22.0f);
    EXPECT_FLOAT_EQ(d.TAUMUROANCHO, 540000.0f);
    // The built-in choice is the opposite of the shipped PROPERTIES, and
    // STOP-AFTER-MINIMUM-REQUIREMENTS likewise turns from NO to YES.
    EXPECT_EQ(d.TYPE_PARTITION, "U-VALUE");
    EXPECT_EQ(d.STOP_AFTER_MINIMUM_REQUIREMENTS, "YES");
    // A defaults block of the type gives the missing FRSI.
    const ValoresPorDefecto e(Fichero(base + "SET-DEFAULT FOR THERMAL-BRIDGE\n   FRSI = 0.6\n   ..\n"));
    EXPECT_FLOAT_EQ(e.puentesTermicos[0].FRSI, 0.8f);
    // "A" keeps its own 0.8 and "B" takes 0.6, although the block stands after both objects in the
    // file.
    EXPECT_FLOAT_EQ(e.puentesTermicos[1].FRSI, 0.6f);
}

// Keywords without a built-in value are fatal when missing, and the constructor is what reports
// them.
TEST(ValoresPorDefecto, ErroresDelFichero) {
    struct Caso {
        std::string texto;
        std::string mensaje;
    };
    // "HCINT=2.5" counts as missing because the search needs the blank after the keyword, and the
    // HCINT-HOR line is not taken in its place. SHUTTER-PERCENTAGE is demanded only because the
    // AUTOMATIC-SHUTTER line is still there. A file of nothing but blanks and line breaks is
    // reported as empty too.
    const Caso casos[] = {
        {Variante("NO-HABITABLES", ""), "Error en el fichero defectos.inp: Error leyendo NO-HABITABLES"},
        // A missing value: the line that the file lacks, and the file's path.
        {Variante("ROCP", ""), "Error en el fichero defectos.inp: Error leyendo ROCP: falta la l\xEDnea ROCP = valor, "
                               "que el fichero debe dar (@)"},
        {Variante("HCINT", "HCINT=2.5"), "Error en el fichero defectos.inp: Error leyendo HCINT: falta la l\xEDnea "
                                         "HCINT = valor, que el fichero debe dar (@)"},
        {Variante("LINEAR-THERMAL-TRANSMITTANCE", ""),
         "Error en el fichero defectos.inp: Error leyendo LINEAR-THERMAL-TRANSMITTANCE: falta la l\xEDnea "
         "LINEAR-THERMAL-TRANSMITTANCE = valor, que el fichero debe dar (@)"},
        {Variante("SHUTTER-PERCENTAGE", ""), "Error en el fichero defectos.inp: Error leyendo SHUTTER-PERCENTAGE: falta "
                                             "la l\xEDnea SHUTTER-PERCENTAGE = valor, que el fichero debe dar (@)"},
        // An empty file is said to be empty.
        {"", "Error en el fichero defectos.inp: el fichero est\xE1 vac\xEDo y debe dar los valores por defecto del "
             "c\xE1lculo (ROCP, HCEXT, HCINT, NO-HABITABLES...) (@)"},
        {"\n  \n", "Error en el fichero defectos.inp: el fichero est\xE1 vac\xEDo"},
    };
    for (const Caso& c : casos) {
        const std::string ruta = Fichero(c.texto);
        // '@' stands for the file's path.
        std::string mensaje = c.mensaje;
        // The path is known only once the file is written, so it is put in here. Only the first
        // '@' is replaced, and a case without one stops before the path.
        if (mensaje.find('@') != std::string::npos) mensaje.replace(mensaje.find('@'), 1, ruta);
        const std::string m = MensajeFatal([&] { ValoresPorDefecto d(ruta); });
        // Comparing the cut message with EXPECT_EQ, not just testing for a prefix, makes a failure
        // print both texts.
        EXPECT_EQ(m.substr(0, mensaje.size()), mensaje) << m;
    }
}

// The line of the shipped file that gives `clave`.
int LineaDe(const std::string& clave) {
    // The line is looked up in the shipped file, not in the variant under test. The two agree as
    // long as the variant only replaces lines.
    std::istringstream in(Leer(kRuta));
    int n = 0;
    // The comma increments n before the test, so lines count from 1 and the matching line is
    // included.
    for (std::string l; std::getline(in, l);)
        if (++n, l.rfind(clave + " =", 0) == 0) return n;
    ADD_FAILURE() << clave;
    // Zero is no line number, so the message compared by the caller fails as well.
    return 0;
}

// The fit sizes and the sun tables' steps, each at both ends of its range
// and just past them, read as a run reads the file: the vocabulary check,
// then the reader. An end runs; a value past it is refused naming the file
// with its folder, the line, the keyword, the value and the range.
TEST(ValoresPorDefecto, TamanosDelAjusteEnSusExtremos) {
    struct Caso {
        const char* clave;
        int valor;
        int minimo, maximo;  // the range; minimo > maximo: the value runs
        const char* extra;   // another line that the case writes, or ""
    };
    // The pair 1, 0 marks a value that must run; any other pair is the range that the message has
    // to quote. MAX-NUM = 1 needs MIN-NUM lowered to 1 too, because the shipped 2 would exceed it
    // and the pair would be refused.
    const Caso casos[] = {
        {"MAX-DEN", 2, 1, 0, ""},      {"MAX-DEN", 21, 1, 0, ""},     {"MAX-DEN", 1, 2, 21, ""},
        {"MAX-DEN", 0, 2, 21, ""},     {"MAX-DEN", 22, 2, 21, ""},    {"MAX-NUM", 1, 1, 0, "MIN-NUM = 1"},
        {"MAX-NUM", 24, 1, 0, ""},     {"MAX-NUM", 0, 1, 24, ""},     {"MAX-NUM", 25, 1, 24, ""},
        {"MIN-NUM", 1, 1, 0, ""},      {"MIN-NUM", 20, 1, 0, ""},     {"MIN-NUM", 0, 1, 20, ""},
        {"MIN-NUM", 21, 1, 20, ""},    {"NINT-WF", 24, 1, 0, ""},     {"NINT-WF", 10000, 1, 0, ""},
        {"NINT-WF", 23, 24, 10000, ""}, {"NINT-WF", 10001, 24, 10000, ""}, {"DISCR-FI", 2, 1, 0, ""},
        {"DISCR-FI", 1, 2, 10000, ""}, {"DISCR-TE", 2, 1, 0, ""},     {"DISCR-TE", 1, 2, 10000, ""},
    };
    for (const Caso& c : casos) {
        const std::string valor = std::to_string(c.valor);
        SCOPED_TRACE(std::string(c.clave) + " = " + valor);
        std::string texto = Variante(c.clave, std::string(c.clave) + " = " + valor);
        if (*c.extra) {
            // The other line in place of the one that gives its keyword.
            const std::string otra = c.extra;
            // The newline in the search ties it to the start of a line, and the + 1 steps over it.
            // The keyword must therefore be present and not on the first line. The text is
            // replaced only up to the next line break, so the number of lines stays the same.
            const size_t i = texto.find("\n" + otra.substr(0, otra.find(' ')) + " = ") + 1;
            texto.replace(i, texto.find('\n', i) - i, otra);
        }
        const std::string ruta = Fichero(texto);
        // None of the cases uses -1, so it shows that the reader was not reached.
        int32_t leido = -1;
        // Both steps run inside one capture, so m is the message of whichever refuses the file.
        const std::string m = MensajeFatal([&] {
            vocabulario::ComprobarDefectos(ruta);
            const ValoresPorDefecto d(ruta);
            // A case for another keyword needs an entry here, or at() throws.
            const std::map<std::string, int32_t> valores = {{"MAX-DEN", d.MAX_DEN}, {"MAX-NUM", d.MAX_NUM},
                                                            {"MIN-NUM", d.MIN_NUM}, {"NINT-WF", d.NINT_WF},
                                                            {"DISCR-FI", d.DISCR_FI}, {"DISCR-TE", d.DISCR_TE}};
            leido = valores.at(c.clave);
        });
        if (c.minimo > c.maximo) {
            // MensajeFatal gives this text when nothing fatal happened.
            EXPECT_EQ(m, "<sin error>");
            EXPECT_EQ(leido, c.valor);
            continue;
        }
        // For MAX-DEN = 22 this ends in "valor imposible (debe estar entre 2 y 21; ". The reason
        // that follows the semicolon is not compared.
        const std::string esperado = "Error en el fichero " + ruta + ", l\xEDnea " + std::to_string(LineaDe(c.clave)) +
                                     ": " + c.clave + " = " + valor + ": valor imposible (debe estar entre " +
                                     std::to_string(c.minimo) + " y " + std::to_string(c.maximo) + "; ";
        EXPECT_EQ(m.substr(0, esperado.size()), esperado) << m;
    }
}

// MIN-NUM above MAX-NUM, each within its own range: both keywords are
// named with their lines and values, since either may be the one to change.
TEST(ValoresPorDefecto, MinNumPorEncimaDeMaxNum) {
    // The shipped MIN-NUM = 2 stays in place. It is within 1..20 and the new MAX-NUM = 1 within
    // 1..24, so only the comparison of the two can refuse the file.
    const std::string ruta = Fichero(Variante("MAX-NUM", "MAX-NUM = 1"));
    const std::string m = MensajeFatal([&] {
        vocabulario::ComprobarDefectos(ruta);
        ValoresPorDefecto d(ruta);
    });
    // The whole message is compared here, advice included, so any change of wording has to be made
    // in both places.
    EXPECT_EQ(m, "Error en el fichero " + ruta + ": MIN-NUM = 2 (l\xEDnea " + std::to_string(LineaDe("MIN-NUM")) +
                     ") pasa de MAX-NUM = 1 (l\xEDnea " + std::to_string(LineaDe("MAX-NUM")) +
                     "): MIN-NUM debe estar entre 1 y el menor de 20 y MAX-NUM, y MAX-NUM entre 1 y 24 (los factores "
                     "de ponderaci\xF3n del espacio llevan MIN-NUM + 4 t\xE9rminos de los 24 que se aplican); baje "
                     "MIN-NUM o suba MAX-NUM");
}

}  // namespace
