// Air flows, radiant and solar shares, and the thermostat of the
// weighting-factor step of a zone built from deck snippets.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "ElementoPrueba.h"
#include "EntornoZonas.h"
#include "Fatal.h"
#include "Zona.h"

namespace {

// Zone "Z" (20 m², 2.7 m) under conditions "C" and system "S" of the
// snippets, with 48 run hours starting on 1 January.
struct ZonaFlujos {
    ZonaFlujos(const std::string& condiciones, const std::string& sistema, const std::string& espacio = "",
               float altura = 2.7f, int horas = 48)
        : entorno("zona_flujos",
                  "\"C\" = SPACE-CONDITIONS\n" + condiciones + "\n ..\n\"S\" = SYSTEM-CONDITIONS\n" + sistema +
                      "\n ..\n\"Z\" = SPACE\n" + espacio + "\n ..\n",
                  horas),
          lc(entorno.Lector(), "SPACE-CONDITIONS", "\"C\""),
          ls(entorno.Lector(), "SYSTEM-CONDITIONS", "\"S\""),
          co(lc, "C"),
          cs(ls, "S") {
        zona = std::make_unique<Zona>(-1, "\"Z\"", 0.0f, 20.0f, "", std::vector<std::string>{"\"Suelo\""}, 1, &co,
                                      &cs, 0, altura);
        caudales.assign(3, std::vector<float>(static_cast<size_t>(horas), 0.0f));
    }
    EntornoZonas entorno;
    LeerBDL lc, ls;
    CondicionesOperacionales co;
    CondicionesSistemas cs;
    std::unique_ptr<Zona> zona;
    Zona::Caudales caudales;
};

constexpr double kAltura = 2.7 - 0.215;  // air height: the slab taken off

}  // namespace

TEST(ZonaFlujos, Infiltracion) {
    struct Caso {
        const char* nombre;
        std::string condiciones, espacio;
        float renovacionesEdificio;
        int hora;
        double esperado;  // m³/s
    };
    const std::vector<Caso> casos{
        {"caudal por area sin horario", " INF-FLOW/AREA = 2", "", -1, 10, 0.0},
        {"caudal por area", " INF-FLOW/AREA = 2 INF-SCHEDULE = \"Medio\"", "", -1, 10, 2 * 0.5 * 20 / 3600.0},
        {"renovaciones", " AIR-CHANGES/HR = 0.5 INF-SCHEDULE = \"Uno\"", "", -1, 10, 0.5 * 20 * kAltura / 3600.0},
        {"renovaciones del espacio", " AIR-CHANGES/HR = 0.5 INF-SCHEDULE = \"Uno\"", " AIR-CHANGES/HR = 1.5", -1, 10,
         1.5 * 20 * kAltura / 3600.0},
        {"renovaciones del edificio", " INF-SCHEDULE = \"Uno\"", "", 0.63f, 10, 0.63 * 20 * kAltura / 3600.0},
        // 1 January 3 h is a night of the deck's cooling months.
        {"noche de verano", " INF-SCHEDULE = \"Uno\"", "", 0.63f, 3, 4.0 * 20 * kAltura / 3600.0},
        {"no habitable sin renovaciones del edificio", " AIR-CHANGES/HR = 0.5 INF-SCHEDULE = \"Uno\"",
         " TYPE = UNHABITED", 0.63f, 3, 0.5 * 20 * kAltura / 3600.0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ZonaFlujos f(k.condiciones, "", k.espacio);
        f.caudales[1][5] = 7.0f;
        f.zona->CaudalesInfiltracion(f.caudales, k.renovacionesEdificio);
        EXPECT_NEAR(f.caudales[0][static_cast<size_t>(k.hora)], k.esperado, 1e-7);
        EXPECT_EQ(f.caudales[1][5], 0.0f);
    }
}

TEST(ZonaFlujos, VentilacionDeCadaHora) {
    struct Caso {
        const char* nombre;
        std::string condiciones;
        float ventilacion;
        double renovaciones, fraccion;
        bool delEdificio = false;  // the building's 0.6 air changes stand for the zone's infiltration
    };
    const std::vector<Caso> casos{
        // CRACK: the larger of infiltration and ventilation, all of it ventilation.
        {"grieta, gana la ventilacion", " AIR-CHANGES/HR = 0.3 INF-SCHEDULE = \"Uno\" INF-METHOD = CRACK", 0.5f,
         0.5, 1.0},
        {"grieta, gana la infiltracion", " AIR-CHANGES/HR = 0.3 INF-SCHEDULE = \"Uno\" INF-METHOD = CRACK", 0.2f,
         0.3, 1.0},
        // CRACK-AIR-CHANGE with nobody in: the ventilation of the month.
        {"sin ocupantes", " AIR-CHANGES/HR = 0.3 INF-SCHEDULE = \"Uno\" INF-METHOD = CRACK-AIR-CHANGE", 0.8f, 0.8,
         1.0},
        {"con ocupantes",
         " AIR-CHANGES/HR = 0.3 INF-SCHEDULE = \"Uno\" INF-METHOD = CRACK-AIR-CHANGE AREA/PERSON = 10 "
         "PEOPLE-HG-SENS = 70 PEOPLE-SCHEDULE = \"Uno\"",
         0.8f, 0.3, 0.0},
        {"otro metodo", " AIR-CHANGES/HR = 0.3 INF-SCHEDULE = \"Uno\"", 0.8f, 0.3, 0.0},
        // The building's air changes are of the volume, whatever the
        // zone's own infiltration is given in.
        {"grieta, renovaciones del edificio", " INF-FLOW/AREA = 2 INF-SCHEDULE = \"Uno\" INF-METHOD = CRACK", 0.2f,
         0.6, 1.0, true},
        {"con ocupantes, renovaciones del edificio",
         " INF-FLOW/AREA = 2 INF-SCHEDULE = \"Uno\" INF-METHOD = CRACK-AIR-CHANGE AREA/PERSON = 10 "
         "PEOPLE-HG-SENS = 70 PEOPLE-SCHEDULE = \"Uno\"",
         0.8f, 0.6, 0.0, true},
        {"otro metodo, renovaciones del edificio", " INF-FLOW/AREA = 2 INF-SCHEDULE = \"Uno\"", 0.8f, 0.6, 0.0,
         true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        ZonaFlujos f(k.condiciones, "");
        f.zona->CaudalesInfiltracion(f.caudales, k.delEdificio ? 0.6f : -1.0f);
        if (k.delEdificio) {
            f.zona->infiltracion = 0.6f;
            f.zona->infiltracionDelEdificio = true;
        }
        f.zona->PonerRenovaciones(k.ventilacion);
        float fraccion = -1.0f;
        f.zona->CaudalVentilacionHora(10, f.caudales, fraccion);
        EXPECT_NEAR(f.caudales[0][10], k.renovaciones * 20 * kAltura / 3600.0, 1e-7);
        EXPECT_NEAR(fraccion, k.fraccion, 1e-6);
    }
}

// A SPACE's AIR-FLOW-FROM lists fill the rows of air from other zones, which
// a matrix of the outdoor air alone does not hold until they are made; the
// outdoor air stays as it was.
TEST(ZonaFlujos, AireDeOtrasZonasHaceSusFilas) {
    ZonaFlujos f("", "",
                 " AIR-FLOW-RATE = ( 36, 180 ) AIR-FLOW-SCH = ( \"Uno\", \"Medio\" )"
                 " AIR-FLOW-FROM = ( \"Zona 1\", \"zona 0\" )");
    Zona::Caudales q(1, std::vector<float>(48, 0.25f));
    f.zona->LeerFlujosEntreZonas(q);
    ASSERT_EQ(q.size(), 3u);  // the building double's two zones
    for (size_t h = 0; h < 48; ++h) {
        EXPECT_EQ(q[0][h], 0.25f) << h;
        EXPECT_NEAR(q[1][h], 180 * 0.5 / 3600.0, 1e-9) << h;  // m³/h at the schedule, in m³/s
        EXPECT_NEAR(q[2][h], 36 / 3600.0, 1e-9) << h;
    }
}

TEST(ZonaFlujos, VolumenConAlturaDeForjado) {
    ZonaFlujos baja("", "", "", 0.215f);
    EXPECT_FLOAT_EQ(baja.zona->VolumenAire(), 20.0f * 0.215f);
    ZonaFlujos alta("", "", "", 3.0f);
    EXPECT_NEAR(alta.zona->VolumenAire(), 20.0 * (3.0 - 0.215), 1e-4);
}

TEST(ZonaFlujos, RecuperadorDeCalor) {
    // A heating-season hour (SEASON-SCH 1) below the heating set point of 20 °C.
    const std::string sistema =
        " HEAT-TEMP-SCH = \"Consigna\" SEASON-SCH = \"Uno\" RECOV-EFF = 0.7 RECOV-TEMP = 0";
    ZonaFlujos f("", sistema);
    const float caudal = 0.05f;  // m³/s
    EXPECT_NEAR(f.zona->TemperaturaTrasRecuperador(12, 5.0f, 20.0f, caudal), 15.5f, 1e-5);
    EXPECT_EQ(f.zona->TemperaturaTrasRecuperador(12, 0.0f, 20.0f, caudal), 0.0f);
    // Above the heating set point nothing is recovered.
    EXPECT_EQ(f.zona->TemperaturaTrasRecuperador(12, 22.0f, 20.0f, caudal), 22.0f);
    // Recovered power ρc·V·ΔT = about 1211 × 0.05 × 10.5 = 636 W: below a 1 kW floor nothing counts.
    ZonaFlujos g("", sistema + " RECOV-KW = 1");
    EXPECT_EQ(g.zona->TemperaturaTrasRecuperador(12, 5.0f, 20.0f, caudal), 5.0f);
    ZonaFlujos h("", sistema + " RECOV-KW = 0.5");
    EXPECT_NEAR(h.zona->TemperaturaTrasRecuperador(12, 5.0f, 20.0f, caudal), 15.5f, 1e-5);
}

namespace {

struct ZonaConSuperficies : ZonaFlujos {
    explicit ZonaConSuperficies(const std::string& espacio = "", const std::string& condiciones = "")
        : ZonaFlujos(condiciones, "", espacio) {}
    ElementoPrueba& Anadir(const std::string& nombre, int32_t c0, int32_t c1, float area, float azimut = 180,
                           float inclinacion = 90, const char* tipo = Elemento::kTipoMuro) {
        propios.push_back(std::make_unique<ElementoPrueba>(nombre, c0, c1, area));
        ElementoPrueba& e = *propios.back();
        e.tipo = tipo;
        e.poligonos[0] = Rectangulo(azimut, inclinacion);
        zona->elementos.push_back(&e);
        zona->numElementos = static_cast<int32_t>(zona->elementos.size());
        return e;
    }
    std::vector<std::unique_ptr<ElementoPrueba>> propios;
};

double Suma(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0); }

}  // namespace

TEST(ZonaReparto, FraccionesRadiantesYSolaresSumanUno) {
    ZonaConSuperficies f;
    f.Anadir("\"Muro\"", 0, -1, 12.0f);
    f.Anadir("\"Techo\"", 1, -1, 20.0f, 0, 0);
    f.Anadir("\"Suelo\"", 2, -1, 20.0f, 0, 180);
    f.Anadir("\"Tabique\"", -1, -2, 8.0f, 90);
    Zona& z = *f.zona;
    z.fraccionSolarSuelo = 0.6f;
    z.fraccionMobiliario = 0.2f;
    z.PrepararIntercambioRadiante();
    std::vector<float> radiantes(4), solares(4);
    z.LeerDistribucionElementos(1, radiantes.data());
    z.LeerDistribucionElementos(0, solares.data());
    EXPECT_NEAR(Suma(radiantes), 1.0, 1e-6);
    EXPECT_NEAR(Suma(solares), 1.0, 1e-6);
    // Radiant shares are area shares; every row of the view factors is the same.
    EXPECT_NEAR(radiantes[1], 20.0 / 60.0, 1e-6);
    EXPECT_EQ(z.factoresForma[3], z.factoresForma[0]);
    // The floor takes (1 - FF)·FS / (1 - FS·FF) of the sun.
    EXPECT_NEAR(solares[2], 0.8 * 0.6 / (1 - 0.12), 1e-6);
    EXPECT_NEAR(solares[0], (1 - 0.6) / (1 - 0.12) * 12.0 / 40.0, 1e-6);
}

TEST(ZonaReparto, DistribucionSolarDada) {
    const std::string nombres = " SOLAR-ELEMENTS-DISTRIBUTION-FACTOR = ( \"Muro\", \"Suelo\", \"MOBILIARIO\" )";
    struct Caso {
        std::string espacio, mensaje;
    };
    const std::vector<Caso> casos{
        {" SOLAR-DISTRIBUTION-FACTOR = ( 0.3, 0.5, 0.1995 )" + nombres, "<sin error>"},
        {" SOLAR-DISTRIBUTION-FACTOR = ( 0.3, 0.5, 0.199 )" + nombres,
         "La clave SOLAR-DISTRIBUTION-FACTOR debe sumar 1. Zona: \"Z\""},
        {" SOLAR-DISTRIBUTION-FACTOR = ( 0.3, 0.5, 0.1, 0.1 )" + nombres,
         "La clave SOLAR-DISTRIBUTION-FACTOR debe contener valores para todos los elementos y para el mobiliario de "
         "la zona: \"Z\""},
        {" SOLAR-DISTRIBUTION-FACTOR = ( 0.3, 0.5, 0.2 ) SOLAR-ELEMENTS-DISTRIBUTION-FACTOR = ( \"Muro\", \"Otro\", "
         "\"MOBILIARIO\" )",
         "La clave SOLAR-ELEMENTS-DISTRIBUTION-FACTOR debe contener los nombres de todos los elementos y por \xFAltimo "
         "la palabra MOBILIARIO. Zona: \"Z\""},
    };
    for (const Caso& k : casos) {
        ZonaConSuperficies f(k.espacio);
        f.Anadir("\"Muro\"", 0, -1, 12.0f);
        f.Anadir("\"Suelo\"", 1, -1, 20.0f, 0, 180);
        std::vector<float> v(2, 0.0f);
        EXPECT_EQ(MensajeFatal([&] { f.zona->CalcularDistribucionSolar(0, v.data()); }), k.mensaje) << k.espacio;
        if (k.mensaje == "<sin error>") {
            EXPECT_NEAR(v[0], 0.3 / 0.9995, 1e-6);
            EXPECT_NEAR(v[1], 0.5 / 0.9995, 1e-6);
            // Floor fraction and furniture rebuilt from the factors.
            const double fm = 0.1995 / 0.9995, sf = 0.5 / 0.9995;
            EXPECT_NEAR(f.zona->fraccionSolarSuelo, sf + (1 - sf) * fm / (fm + 1), 1e-6);
        }
    }
}

TEST(ZonaReparto, SinSueloYFraccionesExtremas) {
    {
        ZonaConSuperficies f;
        f.Anadir("\"Muro\"", 0, -1, 12.0f);
        std::vector<float> v(1);
        EXPECT_EQ(MensajeFatal([&] { f.zona->CalcularDistribucionSolar(0, v.data()); }),
                  "La zona \"Z\" no tiene definido ning\xFAn suelo");
    }
    {
        ZonaConSuperficies f(" TYPE = UNHABITED");
        f.Anadir("\"Muro\"", 0, -1, 12.0f);
        f.Anadir("\"Techo\"", 1, -1, 4.0f, 0, 0);
        f.zona->fraccionSolarSuelo = 0.5f;
        f.zona->fraccionMobiliario = 0.2f;
        std::vector<float> v(2);
        f.zona->CalcularDistribucionSolar(0, v.data());
        EXPECT_NEAR(v[0], 0.5 / 0.9 * 0.75, 1e-6);
    }
    {
        ZonaConSuperficies f;
        f.Anadir("\"Muro\"", 0, -1, 12.0f);
        f.Anadir("\"Suelo\"", 1, -1, 20.0f, 0, 180);
        f.zona->fraccionSolarSuelo = 1.0f;
        f.zona->fraccionMobiliario = 1.0f;
        std::vector<float> v(2);
        f.zona->CalcularDistribucionSolar(0, v.data());
        EXPECT_EQ(v[0], 0.0f);
        EXPECT_EQ(v[1], 1.0f);
    }
}

TEST(ZonaReparto, CuadrantesDeVentanas) {
    const std::vector<std::pair<float, float>> casos{{45, 180}, {135, 270}, {225, 0}, {315, 90}, {316, 180}, {0, 180}};
    for (const auto& c : casos) EXPECT_EQ(Zona::OrientacionCuadrante(c.first), c.second) << c.first;
}

TEST(ZonaTermostato, CasosDelTermostato) {
    // One exterior element whose U·A with the defaults' films (HCEXT 20,
    // inside 7.63) and a conductance of 2 W/m²K is ua.
    const double u = 1.0 / (1.0 / 20.0 + 1.0 / 7.63 + 1.0 / 2.0);
    struct Caso {
        const char* nombre;
        std::string sistema;
        float carga;           // reference load, W (negative: heat lost at 20 °C)
        float sistemaEsperado; // W
        int equipo;
        float temperatura;     // °C, NAN when it is not checked
    };
    const float ua = static_cast<float>(u * 10.0);
    const std::string base = " HEAT-TEMP-SCH = \"Consigna\" COOL-TEMP-SCH = \"Uno\" ";
    const std::vector<Caso> casos{
        {"ventilador parado", base + "MAX-HEAT-RATE = 5000 HEATING-SCHEDULE = \"Uno\"", -300.0f, 0.0f, 0, NAN},
        {"justo en la consigna",
         " HEAT-TEMP-SCH = \"Consigna\" FAN-SCHEDULE = \"Uno\" MAX-HEAT-RATE = 5000 HEATING-SCHEDULE = \"Uno\" "
         "COOL-TEMP-SCH = \"Consigna\" MAX-COOL-RATE = -5000 COOLING-SCHEDULE = \"Uno\"",
         0.0f, 0.0f, 0, NAN},
        {"potencia nula", base + "FAN-SCHEDULE = \"Uno\"", -300.0f, 0.0f, 0, NAN},
        {"potencia escasa", base + "FAN-SCHEDULE = \"Uno\" MAX-HEAT-RATE = 100 HEATING-SCHEDULE = \"Uno\"", -1000.0f,
         -100.0f, 1, 21.0f},
        // The capacity's sign does not matter: the step takes its magnitude.
        {"potencia con signo", base + "FAN-SCHEDULE = \"Uno\" MAX-HEAT-RATE = -100 HEATING-SCHEDULE = \"Uno\"",
         -1000.0f, -100.0f, 1, 21.0f},
        // Enough capacity: the set point is met (21 °C at noon).
        {"potencia suficiente", base + "FAN-SCHEDULE = \"Uno\" MAX-HEAT-RATE = 5000 HEATING-SCHEDULE = \"Uno\"",
         -1000.0f, -1000.0f + 0.0f, 1, NAN},
        {"frio escaso",
         " FAN-SCHEDULE = \"Uno\" HEAT-TEMP-SCH = \"Uno\" COOL-TEMP-SCH = \"Consigna\" MAX-COOL-RATE = 50 "
         "COOLING-SCHEDULE = \"Uno\"",
         400.0f, 50.0f, 1, -21.0f},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // January: a cooling month of the deck; July for the heating cases.
        ZonaFlujos f("", k.sistema, "", 2.7f, 8760);
        auto e = std::make_unique<ElementoPrueba>("\"Muro\"", 0, -1, 10.0f);
        f.zona->elementos.push_back(e.get());
        const ValoresPorDefecto& d = *gValoresPorDefecto;
        f.zona->ReservarFactores(d.MAX_DEN, d.MAX_NUM);
        f.zona->InstalarFactoresBase();
        const int32_t h = k.carga > 0 ? 12 : (181 + 14) * 24 + 12;
        f.zona->cargaReferencia[static_cast<size_t>(h)] = k.carga;
        f.zona->PasoTermostato(h);
        const size_t i = static_cast<size_t>(h);
        const Zona& z = *f.zona;
        if (std::string(k.nombre) == "potencia suficiente") {
            // Held at 21 °C with the reference at 22 °C: the air takes
            // g0·(-1) W and the system the rest of the load.
            EXPECT_NEAR(z.temperaturaAire[i], 21.0f, 1e-4);
            EXPECT_NEAR(z.cargaSistema[i], k.carga + z.g[0], 1e-2);
        } else {
            EXPECT_NEAR(z.cargaSistema[i], k.sistemaEsperado, 1e-3);
        }
        // A capacity short of the need misses the set point on its side
        // (heating below 21 °C; cooling, marked negative, above it).
        if (!std::isnan(k.temperatura)) {
            if (k.temperatura > 0) EXPECT_LT(z.temperaturaAire[i], k.temperatura);
            else EXPECT_GT(z.temperaturaAire[i], -k.temperatura);
        }
        EXPECT_EQ(f.zona->equipoFuncionando[static_cast<size_t>(h)], k.equipo);
        EXPECT_NEAR(f.zona->g[0] + f.zona->g[1] + f.zona->g[2], 0.18 * ua, 1e-3);
    }
}
