// Run parameters, seasons, air heat capacity, counters, the non-compliance
// registry, the peak-load day blocks and the facade sectors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "Fatal.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ValoresPorDefecto.h"

namespace {

// A scratch folder of its own for each call: tests run in parallel processes.
std::string CarpetaUnica(const std::string& prefijo) {
    static int n = 0;
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return CarpetaTemporal(prefijo + "_" + t->test_suite_name() + "_" + t->name() + "_" + std::to_string(n++));
}

// The library defaults (NUM-HORAS 8760, reference longitude -45) for the
// run parameters that fall back on them.
class Global2Test : public ::testing::Test {
protected:
    void SetUp() override {
        defectos_ = std::make_unique<ValoresPorDefecto>(std::string(HALVORA_DATA_DIR) + "/Ostrel/defectos.inp");
        gValoresPorDefecto = defectos_.get();
    }
    void TearDown() override { gValoresPorDefecto = nullptr; }

    // Run parameters read from a deck holding the given text.
    std::unique_ptr<Global2> Leer(const std::string& deck) {
        const std::string ruta = CarpetaUnica("global2") + "casa.inp";
        std::ofstream(ruta, std::ios::binary) << deck;
        LeerBDL l(ruta);
        auto g = std::make_unique<Global2>("casa.log1");
        g->LeerParametrosGenerales(l, ruta);
        return g;
    }

    CapturaFatal captura_;
    std::unique_ptr<ValoresPorDefecto> defectos_;
};

// Hour of the year of day/month (1-based) at hour h.
int Hora(int dia, int mes, int h) {
    static const int inicio[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    return (inicio[mes - 1] + dia - 1) * 24 + h;
}

TEST_F(Global2Test, DeckSinParametros) {
    auto g = Leer("\"Estar\" = SPACE\n   AREA = 20\n   ..\n");
    EXPECT_EQ(g->metodoCalculo, Global2::INDIRECTO);
    EXPECT_EQ(g->programa, Global2::DEMANDA);
    EXPECT_EQ(g->tipoEdificio, Global2::OBJETO);
    EXPECT_FLOAT_EQ(g->latitud, 40.0f);
    EXPECT_TRUE(g->hemisferioNorte);
    EXPECT_FLOAT_EQ(g->altitud, -99.0f);
    EXPECT_FLOAT_EQ(g->longitudReferencia, -45.0f);
    EXPECT_FLOAT_EQ(g->pasoTiempo, 3600.0f);
    EXPECT_EQ(g->numeroHoras, 8760);
    EXPECT_EQ(g->primeraHora, 0);
    EXPECT_EQ(g->ultimaHora, 8759);
    EXPECT_EQ(g->numeroPasos, 8760);
    const int calefaccion[12] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const int refrigeracion[12] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(g->mesesCalefaccion[m], calefaccion[m]) << m;
        EXPECT_EQ(g->mesesRefrigeracion[m], refrigeracion[m]) << m;
    }
    EXPECT_EQ(g->mesInicioVentanas, -1);
    EXPECT_EQ(g->mesFinVentanas, -1);
}

TEST_F(Global2Test, Palabras) {
    auto g = Leer(
        "CALCULATION-METHOD = \"directo1\"\nPROGRAM = punta\nBUILDING-TYPE = Referencia\nLATITUDE = -34.9\n"
        "LONGITUD-DE-REFERENCIA = -50\nALTITUDE = 500\n");
    EXPECT_EQ(g->metodoCalculo, Global2::DIRECTO1);
    EXPECT_EQ(g->programa, Global2::PUNTA);
    EXPECT_EQ(g->tipoEdificio, Global2::REFERENCIA);
    EXPECT_FLOAT_EQ(g->latitud, -34.9f);
    EXPECT_FALSE(g->hemisferioNorte);
    EXPECT_FLOAT_EQ(g->longitudReferencia, -50.0f);
    // "ALTITUD " does not answer ALTITUDE; ALTITUDE then does.
    EXPECT_FLOAT_EQ(g->altitud, 500.0f);
    auto h = Leer("ALTITUD = 300\n");
    EXPECT_FLOAT_EQ(h->altitud, 300.0f);
}

// An unknown word would silently select another method or program.
TEST_F(Global2Test, PalabraDesconocidaEsFatal) {
    struct Caso {
        const char* deck;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"PROGRAM = PUNTAS\n",
         "PROGRAM = PUNTAS no es v\xE1lido; se admite: ARDEL, DEMANDA, PUNTA, DASHEL, ELMIRO, FANDO, GURT"},
        {"CALCULATION-METHOD = DIRECTO2\n",
         "CALCULATION-METHOD = DIRECTO2 no es v\xE1lido; se admite: INDIRECTO, MATRICIAL, DIRECTO, DIRECTO1"},
        {"BUILDING-TYPE = REFERENCE\n", "BUILDING-TYPE = REFERENCE no es v\xE1lido; se admite: OBJETO"},
        // A month that is none would drop out of its season without a word.
        {"HEATING-PERIOD = ( 1, 2, 14, 12 )\n", "HEATING-PERIOD: 14 no es un mes (1 a 12; un 0 solo, ning\xFAn mes)"},
        {"COOLING-PERIOD = ( -1 )\n", "COOLING-PERIOD: -1 no es un mes"},
        {"COOLING-PERIOD = ( 99999 )\n", "COOLING-PERIOD: 99999 no es un mes"},
        {"HEATING-PERIOD = ( 6.5 )\n", "HEATING-PERIOD: 6.5 no es un mes"},
        {"HEATING-PERIOD = ( 0, 7 )\n", "HEATING-PERIOD: 0 no es un mes"},
        {"MESINIPERSOM = Junio\nMESFINPERSOM = Setiembre\n", "MESFINPERSOM = Setiembre no es un mes (enero a diciembre)"},
    };
    for (const Caso& c : casos) {
        const std::string m = MensajeFatal([&] { Leer(c.deck); });
        EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
        EXPECT_NE(m.find("casa.inp"), std::string::npos) << m;
    }
}

// Without HEATING-PERIOD and COOLING-PERIOD a southern site (LATITUDE < 0)
// heats in June to August and cools in December to March; a list given for
// one season keeps its months and the other season its southern default.
TEST_F(Global2Test, TemporadasPorDefectoDelHemisferioSur) {
    struct Caso {
        const char* deck;
        int calefaccion[12];
        int refrigeracion[12];
    };
    const Caso casos[] = {
        {"LATITUDE = -34.9\n", {0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"LATITUDE = -34.9\nHEATING-PERIOD = ( 5, 6, 7, 8, 9 )\n",
         {0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 0},
         {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"LATITUDE = 0\n", {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        auto g = Leer(c.deck);
        for (int m = 0; m < 12; ++m) {
            EXPECT_EQ(g->mesesCalefaccion[m], c.calefaccion[m]) << c.deck << " mes " << m + 1;
            EXPECT_EQ(g->mesesRefrigeracion[m], c.refrigeracion[m]) << c.deck << " mes " << m + 1;
        }
    }
    // The season mask follows: mid-January is summer, mid-July heating season.
    auto g = Leer("LATITUDE = -34.9\n");
    EXPECT_TRUE(g->EsTemporadaVerano(Hora(15, 1, 12)));
    EXPECT_TRUE(g->EsTemporadaCalefaccion(Hora(15, 7, 12)));
}

// The period wins over the deck's NUM-HORAS, and the console says so once,
// in UTF-8, when the hours it fixes are not those NUM-HORAS asked for.
TEST_F(Global2Test, PeriodoDelCalculo) {
    struct Caso {
        const char* deck;
        int primera, horas, ultima, diaInicio, diaFin;
        const char* aviso;  // after "Aviso en el fichero <deck>"; "" for none
    };
    const Caso casos[] = {
        {"START-DAY = 1\nSTART-MONTH = 6\nEND-DAY = 30\nEND-MONTH = 6\nNUM-HORAS = 100\n", 3624, 720, 4343, 152, 181,
         ", línea 5: NUM-HORAS = 100 no se usa: el período de cálculo (START-DAY, START-MONTH, END-DAY, END-MONTH) "
         "fija las horas del cálculo, del 1 de junio al 30 de junio: 720 horas\n"},
        // A start alone runs on to the year's end.
        {"NUM-HORAS = 101\nSTART-DAY = 3\nSTART-MONTH = 5\n", 2928, 5832, 8759, 123, 365,
         ", línea 1: NUM-HORAS = 101 no se usa: el período de cálculo (START-DAY, START-MONTH, END-DAY, END-MONTH) "
         "fija las horas del cálculo, del 3 de mayo al 31 de diciembre: 5832 horas\n"},
        // NUM-HORAS that the period agrees with, or none in the deck: nothing
        // to say.
        {"NUM-HORAS = 720\nSTART-MONTH = 6\nEND-DAY = 30\nEND-MONTH = 6\n", 3624, 720, 4343, 152, 181, ""},
        // One keyword of the four is enough; the others take 1/1 and 31/12.
        {"START-MONTH = 12\n", 8016, 744, 8759, 335, 365, ""},
        {"END-DAY = 31\nEND-MONTH = 1\n", 0, 744, 743, 1, 31, ""},
        {"START-DAY = 31\nSTART-MONTH = 12\n", 8736, 24, 8759, 365, 365, ""},
        {"NUM-HORAS = 48\n", 0, 48, 47, 1, 365, ""},
        {"NUM-HORAS = 100\n", 0, 100, 99, 1, 365, ""},
    };
    for (const Caso& c : casos) {
        testing::internal::CaptureStdout();
        auto g = Leer(c.deck);
        const std::string salida = testing::internal::GetCapturedStdout();
        EXPECT_EQ(g->primeraHora, c.primera) << c.deck;
        EXPECT_EQ(g->numeroHoras, c.horas) << c.deck;
        EXPECT_EQ(g->ultimaHora, c.ultima) << c.deck;
        EXPECT_EQ(g->diaInicio, c.diaInicio) << c.deck;
        EXPECT_EQ(g->diaFin, c.diaFin) << c.deck;
        if (*c.aviso == '\0') {
            EXPECT_EQ(salida, "") << c.deck;
        } else {
            const size_t deck = salida.find("casa.inp");
            EXPECT_EQ(salida.rfind("Aviso en el fichero ", 0), 0u) << salida;
            ASSERT_NE(deck, std::string::npos) << salida;
            EXPECT_EQ(salida.substr(deck + 8), c.aviso) << c.deck;
        }
    }
}

TEST_F(Global2Test, PasoDeTiempo) {
    const std::pair<const char*, float> casos[] = {
        {"TIME-STEP = 1000", 900.0f}, {"TIME-STEP = 900", 900.0f},   {"TIME-STEP = 1800", 1800.0f},
        {"TIME-STEP = 2000", 1800.0f}, {"TIME-STEP = 3600", 3600.0f}, {"TIME-STEP = 2500", 3600.0f},
        {"TIME-STEP = 1", 1.0f},
    };
    for (const auto& c : casos) EXPECT_FLOAT_EQ(Leer(c.first)->pasoTiempo, c.second) << c.first;
    auto g = Leer("TIME-STEP = 900\nNUM-HORAS = 24\n");
    EXPECT_EQ(g->numeroPasos, 96);
}

TEST_F(Global2Test, ElUltimoPasoDelAnoCaeEnSuUltimaHora) {
    // A year's steps of seconds pass 2^24: counted or timed in single
    // precision the count of an odd product rounds, the last step of the
    // year rounds into hour 8760 (which is past the run) and the steps of
    // a late hour share their instants. 3600/1999 s makes 1999 steps an
    // hour, odd, over an odd number of hours.
    struct Caso {
        const char* paso;
        int32_t horas, porHora;
    };
    const Caso casos[] = {{"1", 8760, 3600},   {"1.2", 8760, 3000}, {"1.5", 8760, 2400},
                          {"1.8", 8760, 2000}, {"1.8009", 8759, 1999}, {"3600", 8760, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.paso);
        auto g = Leer(std::string("TIME-STEP = ") + c.paso + "\nNUM-HORAS = " + std::to_string(c.horas) + "\n");
        ASSERT_EQ(g->PasosHora(), c.porHora);
        ASSERT_EQ(g->numeroPasos, static_cast<int64_t>(c.horas) * c.porHora);
        const int64_t ultimo = g->numeroPasos - 1, ultimaHora = c.horas - 1;
        EXPECT_EQ(g->HoraDelPaso(ultimo), ultimaHora);
        EXPECT_EQ(g->HoraDelPaso(ultimaHora * c.porHora), ultimaHora);
        EXPECT_EQ(g->HoraDelPaso(ultimaHora * c.porHora - 1), ultimaHora - 1);
        // Each step's instant is its own start: the last one a step short of
        // the run's end, each step one step after the one before.
        const double paso = 1.0 / c.porHora;
        EXPECT_NEAR(g->InstanteDelPaso(ultimo), c.horas - paso, 1e-9);
        EXPECT_NEAR(g->InstanteDelPaso(ultimo) - g->InstanteDelPaso(ultimo - 1), paso, 1e-9);
        EXPECT_DOUBLE_EQ(g->InstanteDelPaso(ultimaHora * c.porHora), static_cast<double>(ultimaHora));
        // The calendar takes the last step's hour: December, a heating month
        // of the northern defaults.
        EXPECT_TRUE(g->EsMesCalefaccion(g->HoraDelPaso(ultimo)));
    }
}

TEST_F(Global2Test, ParametrosFueraDeRangoSonFatales) {
    // Each message names the file, the keyword, the value and what the value
    // must be (0 and negative steps once heard they should be "at most
    // 3600 s").
    const std::string paso = ": el paso de tiempo debe estar entre 1 y 3600 s";
    const std::pair<const char*, std::string> casos[] = {
        {"TIME-STEP = 3601", "TIME-STEP = 3601" + paso},
        {"TIME-STEP = 0", "TIME-STEP = 0" + paso},
        {"TIME-STEP = -900", "TIME-STEP = -900" + paso},
        {"TIME-STEP = 1e9", "TIME-STEP = 1e+09" + paso},
        // So fine a step that the steps per hour would not fit an integer.
        {"TIME-STEP = 1e-30", "TIME-STEP = 1e-30" + paso},
        {"TIME-STEP = 0.5", "TIME-STEP = 0.5" + paso},
        {"NUM-HORAS = 9000", "casa.inp, l\xEDnea 1: NUM-HORAS = 9000 fuera de rango: debe estar entre 1 y 8760"},
        {"NUM-HORAS = 0", "casa.inp, l\xEDnea 1: NUM-HORAS = 0 fuera de rango: debe estar entre 1 y 8760 (el "
                          "c\xE1lculo tiene al menos una hora y no pasa del fin del a\xF1o, que tiene 8760)"},
        {"\nTIME-STEP = 0", "casa.inp, l\xEDnea 2: TIME-STEP = 0" + paso},
        {"START-MONTH = 13", "START-MONTH = 13 no es un mes"},
        {"END-MONTH = 0", "END-MONTH = 0 no es un mes"},
        {"START-DAY = 31\nSTART-MONTH = 6", "START-DAY = 31 no es un d\xED" "a del mes 6 (que tiene 30)"},
        {"END-DAY = 29\nEND-MONTH = 2", "END-DAY = 29 no es un d\xED" "a del mes 2 (que tiene 28)"},
        {"START-MONTH = 7\nEND-MONTH = 6\nEND-DAY = 30",
         "el per\xEDodo de c\xE1lculo (START-DAY, START-MONTH, END-DAY, END-MONTH) termina antes de empezar: del 1 "
         "de julio al 30 de junio"},
    };
    for (const auto& c : casos) {
        const std::string m = MensajeFatal([&] { Leer(c.first); });
        EXPECT_NE(m.find(c.second), std::string::npos) << c.first << ": " << m;
        EXPECT_NE(m.find("casa.inp"), std::string::npos) << m;
    }
}

TEST_F(Global2Test, TemporadasDeCalefaccionYRefrigeracion) {
    // No heating month at all; DEMANDA still heats every non-cooling month.
    auto g = Leer("HEATING-PERIOD = ( 0 )\n");
    for (int m = 0; m < 12; ++m) EXPECT_EQ(g->mesesCalefaccion[m], 0);
    EXPECT_FALSE(g->EsMesCalefaccion(Hora(15, 1, 12)));
    EXPECT_TRUE(g->EsTemporadaCalefaccion(Hora(15, 1, 12)));
    EXPECT_TRUE(g->EsTemporadaCalefaccion(Hora(15, 3, 12)));
    EXPECT_FALSE(g->EsTemporadaCalefaccion(Hora(15, 7, 12)));
    EXPECT_TRUE(g->EsTemporadaVerano(Hora(15, 7, 12)));
    // Other programs follow the heating months.
    auto d = Leer("PROGRAM = DASHEL\nHEATING-PERIOD = ( 1, 2, 12 )\n");
    EXPECT_TRUE(d->EsTemporadaCalefaccion(Hora(15, 1, 12)));
    EXPECT_FALSE(d->EsTemporadaCalefaccion(Hora(15, 3, 12)));
    EXPECT_TRUE(d->EsTemporadaVerano(Hora(15, 3, 12)));
    // The season mask follows the cooling months from the run's first hour.
    auto s = Leer("START-MONTH = 12\nCOOLING-PERIOD = ( 1, 2, 12)\n");
    EXPECT_FLOAT_EQ(s->temporada[0], 0.0f);
    EXPECT_TRUE(s->EsMesRefrigeracion(0));
    EXPECT_FALSE(s->EsTemporadaCalefaccion(0));
    EXPECT_EQ(MensajeFatal([&] { s->EsMesCalefaccion(744); }), "Hora del c\xE1lculo fuera de rango: 744");
}

// A summer night follows the run's cooling months: June to September in a
// northern deck, December to February in the decks of this system's sites.
TEST_F(Global2Test, NocheDeVeranoSegunHemisferio) {
    auto norte = Leer("LATITUDE = 40.4\n");
    auto sur = Leer("LATITUDE = -34.9\nHEATING-PERIOD = ( 5, 6, 7, 8, 9 )\nCOOLING-PERIOD = ( 1, 2, 12)\n");
    struct Caso {
        int dia, mes, hora;
        bool norte, sur;
    };
    const Caso casos[] = {
        {15, 7, 3, true, false}, {15, 1, 3, false, true}, {31, 12, 6, false, true}, {15, 1, 7, false, false},
        {15, 7, 0, true, false}, {15, 4, 3, false, false}, {1, 6, 2, true, false},  {28, 2, 5, false, true},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(norte->EsNocheVerano(Hora(c.dia, c.mes, c.hora)), c.norte) << c.dia << "/" << c.mes << " " << c.hora;
        EXPECT_EQ(sur->EsNocheVerano(Hora(c.dia, c.mes, c.hora)), c.sur) << c.dia << "/" << c.mes << " " << c.hora;
    }
    // Southern heating in the austral winter.
    EXPECT_TRUE(sur->EsTemporadaCalefaccion(Hora(15, 7, 12)));
    EXPECT_FALSE(sur->EsTemporadaCalefaccion(Hora(15, 1, 12)));
    // Run hours count from the first hour of the run.
    auto junio = Leer("START-DAY = 1\nSTART-MONTH = 6\nEND-DAY = 30\nEND-MONTH = 6\n");
    EXPECT_TRUE(junio->EsNocheVerano(3));
    EXPECT_FALSE(junio->EsNocheVerano(7));
}

TEST_F(Global2Test, PeriodoDeVentanas) {
    auto g = Leer("MESINIPERSOM = Mayo\nMESFINPERSOM = \"Septiembre\"\n");
    EXPECT_EQ(g->mesInicioVentanas, 4);
    EXPECT_EQ(g->mesFinVentanas, 8);
    EXPECT_FALSE(g->EsPeriodoVentanas(Hora(30, 4, 12)));
    EXPECT_TRUE(g->EsPeriodoVentanas(Hora(1, 5, 0)));
    EXPECT_TRUE(g->EsPeriodoVentanas(Hora(30, 9, 23)));
    EXPECT_FALSE(g->EsPeriodoVentanas(Hora(1, 10, 0)));
    // One of the two alone: the window season is the summer season.
    auto solo = Leer("MESINIPERSOM = Mayo\n");
    EXPECT_EQ(solo->mesInicioVentanas, -1);
    EXPECT_FALSE(solo->EsPeriodoVentanas(Hora(15, 5, 12)));
    EXPECT_TRUE(solo->EsPeriodoVentanas(Hora(15, 7, 12)));
    // A run starting in June: run hour 0 is a June hour.
    auto junio = Leer("START-MONTH = 6\n");
    EXPECT_TRUE(junio->EsPeriodoVentanas(0));
}

// ρ·cp of air against the standard atmosphere: the site value at 1000 m is
// the sea-level value times the pressure ratio (0.887 in the ISA).
TEST_F(Global2Test, CapacidadCalorificaDelAire) {
    auto g = Leer("");
    g->AjustarRoCpAltitud(0.0f);
    EXPECT_FLOAT_EQ(g->altitud, 0.0f);
    EXPECT_FLOAT_EQ(g->roCpSitio, 1211.0f);
    EXPECT_FLOAT_EQ(g->RoCpAire(20.0f), g->roCpSitio);
    // Ideal gas at constant pressure: ρ ∝ 1/T.
    EXPECT_NEAR(g->RoCpAire(0.0f), 1211.0 * 293.15 / 273.15, 0.01);
    auto alto = Leer("");
    alto->AjustarRoCpAltitud(1000.0f);
    EXPECT_NEAR(alto->roCpSitio / 1211.0, 89874.6 / 101325.0, 0.003);
    // An altitude given in the deck is kept.
    auto deck = Leer("ALTITUD = 1000\n");
    deck->AjustarRoCpAltitud(0.0f);
    EXPECT_FLOAT_EQ(deck->altitud, 1000.0f);
    EXPECT_FLOAT_EQ(deck->roCpSitio, alto->roCpSitio);
}

TEST_F(Global2Test, ContadoresYRegistro) {
    Global2 g("casa.log1");
    EXPECT_EQ(g.SiguienteMuro(), 0);
    EXPECT_EQ(g.SiguienteMuro(), 1);
    EXPECT_EQ(g.SiguienteMuroTrombe(), 0);
    EXPECT_EQ(g.SiguienteVentana(), 1);
    EXPECT_EQ(g.SiguienteVentana(), 2);
    g.RegistrarIncumplimiento(true, "\"M1\"", 0);
    EXPECT_FALSE(g.incumple);
    g.RegistrarIncumplimiento(false, "\"M1\"", 1);
    g.RegistrarIncumplimiento(false, "m1", 1);
    g.RegistrarIncumplimiento(false, "\"M2\"", 1);
    EXPECT_TRUE(g.incumple);
    EXPECT_EQ(g.Incumplimientos(1), (std::vector<std::string>{"\"M1\"", "\"M2\""}));
    EXPECT_TRUE(g.Incumplimientos(0).empty());
    EXPECT_NE(MensajeFatal([&] { g.RegistrarIncumplimiento(false, "x", 5); }).find("Categor\xED" "a"), std::string::npos);
    g.MarcarTiempo("Comienzo");
    g.MarcarTiempo(std::string(300, 'x'));
    ASSERT_EQ(g.Marcas().size(), 2u);
    EXPECT_EQ(g.Marcas()[0].etiqueta, "Comienzo");
    EXPECT_EQ(g.Marcas()[1].etiqueta.size(), 255u);
    EXPECT_GE(g.Marcas()[1].segundos, 0.0f);
    EXPECT_LT(g.Marcas()[1].segundos, 86400.0f);
}

TEST(Global2, SectoresDeFachada) {
    const struct {
        float inclinacion, azimut;
        int sector;
    } casos[] = {
        {90, 22.5f, 1}, {90, 202.5f, 4}, {90, 337.5f, 7}, {90, -10, 0},  {180, 0, -2},   {30, 0, -1},
        {90, 0, 0},     {90, 22.4f, 0},  {90, 67.5f, 2},  {90, 157.5f, 4}, {90, 157.4f, 3}, {90, 202.6f, 5},
        {90, 247.5f, 5}, {90, 292.5f, 6}, {90, 292.6f, 7}, {90, 337.6f, 0}, {-90, 90, 2},  {300, 0, 0},
        {301, 0, -1},   {150, 45, 1},    {151, 45, -2},   {209, 0, -2},    {210, 90, 2},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(Global2::SectorFachada(c.inclinacion, c.azimut), c.sector) << c.inclinacion << " " << c.azimut;
        EXPECT_FLOAT_EQ(Global2::SectorViento(c.inclinacion, c.azimut), static_cast<float>(c.sector));
    }
    const float angulos[] = {0, 45, 90, 135, 180, 225, 270, 315};
    for (int s = 0; s < 8; ++s) EXPECT_FLOAT_EQ(Global2::AnguloSector(static_cast<float>(s)), angulos[s]);
    EXPECT_FLOAT_EQ(Global2::AnguloSector(-1), 315.0f);
    EXPECT_FLOAT_EQ(Global2::AnguloSector(2.5f), 315.0f);
}

std::vector<float> LeerFloats(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    std::vector<float> v(b.size() / 4);
    for (size_t i = 0; i < v.size(); ++i) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k) u |= static_cast<uint32_t>(b[i * 4 + static_cast<size_t>(k)]) << (8 * k);
        std::memcpy(&v[i], &u, 4);
    }
    return v;
}

TEST_F(Global2Test, FicherosDeCargasPunta) {
    const std::string dir = CarpetaTemporal("global2_cargas");
    // 100 hours keep 4 whole days per zone; hours 96-99 have no block.
    auto g = Leer("PROGRAM = PUNTA\nNUM-HORAS = 100\n");
    g->AbrirFicherosCargas(dir + "cargas.TC", dir + "cargas.TV");
    g->ReservarCargas(3);
    std::array<float, 16> c;
    for (int i = 0; i < 16; ++i) c[static_cast<size_t>(i)] = static_cast<float>(i + 1);
    g->GuardarCargaHoraTC(25, 1, 7.0f, 99.0f, 21.5f);
    g->GuardarComponentesHoraTC(25, 1, c, 100.0f);
    g->GuardarComponentesHoraTV(95, 2, c, 0.0f);
    g->GuardarCargaHoraTC(99, 0, 1.0f, 1.0f, 1.0f);
    g->GuardarComponentesHoraTV(96, 0, c, 1.0f);
    EXPECT_NE(MensajeFatal([&] { g->GuardarCargaHoraTC(0, 3, 0, 0, 0); }).find("Zona fuera de rango"),
              std::string::npos);
    g->EscribirFicherosCargas(3);
    const std::vector<float> tc = LeerFloats(dir + "cargas.TC");
    const std::vector<float> tv = LeerFloats(dir + "cargas.TV");
    ASSERT_EQ(std::filesystem::file_size(dir + "cargas.TC"), 3u * 4u * 1824u);
    ASSERT_EQ(tv.size(), 3u * 4u * 456u);
    // Zone 1, day 1, hour of day 1.
    const size_t b = (1 * 4 + 1) * 456, h = 1;
    // Total: arguments 1 to 14 plus the extra value; then arguments 9 + 12 + 14.
    EXPECT_FLOAT_EQ(tc[b + 0 * 24 + h], 105.0f + 100.0f);
    EXPECT_FLOAT_EQ(tc[b + 1 * 24 + h], 9.0f + 12.0f + 14.0f);
    const int argumento[19] = {0, 0, 1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 0, 7, 2};
    for (int k = 2; k < 19; ++k) {
        if (argumento[k] > 0) {
            EXPECT_FLOAT_EQ(tc[b + static_cast<size_t>(k) * 24 + h], static_cast<float>(argumento[k])) << k;
        }
    }
    EXPECT_FLOAT_EQ(tc[b + 16 * 24 + h], 21.5f);
    // Zone 2, day 3, hour 23 in the TV file.
    const size_t b2 = (2 * 4 + 3) * 456;
    EXPECT_FLOAT_EQ(tv[b2 + 0 * 24 + 23], 105.0f);
    EXPECT_FLOAT_EQ(tv[b2 + 18 * 24 + 23], 2.0f);
    // Nothing else was written.
    float suma = 0;
    for (size_t i = 0; i < tc.size(); ++i)
        if (i < b || i >= b + 456) suma += std::fabs(tc[i]);
    EXPECT_FLOAT_EQ(suma, 0.0f);
}

TEST_F(Global2Test, FicherosDeCargasDeUnAno) {
    const std::string dir = CarpetaTemporal("global2_cargas_ano");
    auto g = Leer("PROGRAM = PUNTA\n");
    g->AbrirFicherosCargas(dir + "cargas.TC", dir + "cargas.TV");
    g->ReservarCargas(3);
    g->EscribirFicherosCargas(3);
    EXPECT_EQ(std::filesystem::file_size(dir + "cargas.TC"), 1997280u);
    EXPECT_EQ(std::filesystem::file_size(dir + "cargas.TV"), 1997280u);
}

}  // namespace
