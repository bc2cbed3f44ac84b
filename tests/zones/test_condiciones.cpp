// Operating and system conditions from deck snippets: hourly gains, set
// points, capacities and infiltration against hand arithmetic.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CondicionesOperacionales.h"
#include "CondicionesSistemas.h"
#include "EntornoZonas.h"
#include "Fatal.h"

namespace {

// The SPACE-CONDITIONS "C" of the snippet.
struct Operacionales {
    // The snippet is wrapped as one complete object, so cuerpo holds only keyword assignments.
    // Whatever goes in extra lands after the closing "..", outside the object. The run lasts 48
    // hours, which lets checks reach a second day.
    Operacionales(const std::string& cuerpo, const std::string& extra = "")
        : entorno("condiciones_op", "\"C\" = SPACE-CONDITIONS\n" + cuerpo + "\n ..\n" + extra, 48),
          lector(entorno.Lector(), "SPACE-CONDITIONS", "\"C\""),
          c(lector, "\"C\"") {}
    // Members are initialized in declaration order, whatever the initializer list says. The reader
    // comes from entorno and c is read through that reader, so these three fields must keep this
    // order.
    EntornoZonas entorno;
    LeerBDL lector;
    CondicionesOperacionales c;
};

}  // namespace

// Each case is a deck fragment plus the checks on the object read from it. The schedules "Uno",
// "Medio" and "Jornada" are not defined in the fragments, so they must already be known to the
// environment. The expected numbers rely on their values: 1 for "Uno", 0.5 for "Medio".
TEST(CondicionesOperacionales, CasosDeGananciasHorarias) {
    // hcint/(hcint + hrint) of the shipped defaults: 2.5 / 7.63.
    const float fc = 2.5f / (2.5f + 5.13f);
    struct Caso {
        const char* nombre;
        const char* cuerpo;
        // A std::function rather than a plain function pointer, because one of the checks captures
        // fc.
        std::function<void(const CondicionesOperacionales&)> comprobar;
    };
    const std::vector<Caso> casos{
        {"solo temperatura", " TEMPERATURE = 19.5",
         [](const CondicionesOperacionales& c) {
             for (size_t h = 0; h < 48; ++h) {
                 EXPECT_FLOAT_EQ(c.temperatura[h], 19.5f);
                 EXPECT_FLOAT_EQ(c.humedadRelativa[h], 0.5f);
                 // A single sum covers four gains: as long as none is negative, it is zero only
                 // when each of them is zero.
                 EXPECT_EQ(c.ocupantes[h] + c.iluminacion[h] + c.equipos[h] + c.gananciaLatente[h], 0.0f);
                 EXPECT_EQ(c.infiltracionHoraria[h], 0.0f);
             }
             EXPECT_EQ(c.infiltracion, 0.0f);
             // Without INF-METHOD the method is 2; the CRACK case further down gives 0.
             EXPECT_EQ(c.metodoInfiltracion, 2);
         }},
        {"personas sin horario", " PEOPLE-HG-SENS = 70 AREA/PERSON = 10",
         [](const CondicionesOperacionales& c) {
             // 70 W per person over 10 m² would be 7 W/m², but with no PEOPLE-SCHEDULE the gain is
             // zero at every hour instead of running constantly.
             for (float v : c.ocupantes) EXPECT_EQ(v, 0.0f);
         }},
        {"cuatro personas", " NUMBER-OF-PEOPLE = 4 PEOPLE-HG-SENS = 70 PEOPLE-HG-LAT = 45 PEOPLE-SCHEDULE = \"Uno\"",
         [](const CondicionesOperacionales& c) {
             // A head count gives a gain for the whole zone: 4 × 70 = 280 sensible and 4 × 45 =
             // 180 latent. The flag separates these totals from the per-area gains of the next
             // case.
             EXPECT_TRUE(c.ocupantesTotales);
             EXPECT_FLOAT_EQ(c.ocupantes[5], 280.0f);
             EXPECT_FLOAT_EQ(c.gananciaLatente[5], 180.0f);
         }},
        {"area por persona", " AREA/PERSON = 20 PEOPLE-HG-SENS = 80 PEOPLE-HG-LAT = 60 PEOPLE-SCHEDULE = \"Jornada\"",
         [fc](const CondicionesOperacionales& c) {
             EXPECT_FALSE(c.ocupantesTotales);
             // Dividing by the area per person gives 80 / 20 = 4 sensible and 60 / 20 = 3 latent.
             // Hour 3 falls outside the schedule, so it stays at zero.
             EXPECT_FLOAT_EQ(c.ocupantes[10], 4.0f);
             EXPECT_FLOAT_EQ(c.gananciaLatente[10], 3.0f);
             EXPECT_EQ(c.ocupantes[3], 0.0f);
             // Only the sensible 4 W/m² is split into its convective part, about 1.31. The latent
             // 3 W/m² enters neither this value nor the daily mean below, which would otherwise be
             // 70 / 24.
             EXPECT_FLOAT_EQ(c.gananciaConvectiva[10], 4.0f * fc);
             // 10 of 24 hours at 4 W/m².
             EXPECT_NEAR(c.gananciaMedia, 40.0f / 24.0f, 1e-5);
         }},
        {"sin divisor de personas", " NUMBER-OF-PEOPLE = 0 PEOPLE-HG-SENS = 70 PEOPLE-SCHEDULE = \"Uno\" "
                                    "EQUIPMENT-W/AREA = 5 EQUIP-SENSIBLE = 0.5 EQUIP-LATENT = 0.5 "
                                    "EQUIP-SCHEDULE = \"Uno\"",
         [](const CondicionesOperacionales& c) {
             // Zero people must produce a plain 0. The latent gain is also expected to be 0,
             // although the equipment declares a latent fraction of 0.5, while its sensible part
             // still counts: 5 × 0.5 = 2.5.
             EXPECT_EQ(c.ocupantes[0], 0.0f);
             EXPECT_EQ(c.gananciaLatente[0], 0.0f);
             EXPECT_FLOAT_EQ(c.equipos[0], 2.5f);
         }},
        {"sensible sin latente", " EQUIPMENT-W/AREA = 5 EQUIP-SENSIBLE = 0.8 EQUIP-SCHEDULE = \"Uno\"",
         [](const CondicionesOperacionales& c) {
             // EQUIP-SENSIBLE takes effect only together with EQUIP-LATENT. Given alone, the 0.8
             // is replaced by 1, so the full 5 W/m² is sensible and nothing is latent.
             EXPECT_EQ(c.fraccionSensibleEquipos, 1.0f);
             EXPECT_FLOAT_EQ(c.equipos[7], 5.0f);
             EXPECT_EQ(c.gananciaLatente[7], 0.0f);
         }},
        {"sensible con latente",
         " EQUIPMENT-W/AREA = 5 EQUIP-SENSIBLE = 0.8 EQUIP-LATENT = 0.2 EQUIP-SCHEDULE = \"Medio\" "
         "EQUIPMENT-SPLIT-CR = 0.5",
         [](const CondicionesOperacionales& c) {
             // With both fractions present they apply along with the schedule: 5 × 0.8 × 0.5 = 2
             // sensible and 5 × 0.2 × 0.5 = 0.5 latent. The split of 0.5 then makes 2 × 0.5 = 1
             // convective.
             EXPECT_FLOAT_EQ(c.equipos[7], 2.0f);
             EXPECT_FLOAT_EQ(c.gananciaLatente[7], 0.5f);
             EXPECT_FLOAT_EQ(c.gananciaConvectiva[7], 1.0f);
         }},
        {"kilovatios", " LIGHTING-KW = 0.5 LIGHTING-SCHEDULE = \"Uno\" EQUIPMENT-KW = 0.5 EQUIP-SCHEDULE = \"Uno\"",
         [](const CondicionesOperacionales& c) {
             // The KW keywords give power for the whole zone and are stored in watts, 0.5 kW
             // becoming 500. The flags keep these figures from being read as W/m².
             EXPECT_TRUE(c.iluminacionTotal);
             EXPECT_TRUE(c.equiposTotales);
             EXPECT_FLOAT_EQ(c.iluminacion[0], 500.0f);
             EXPECT_FLOAT_EQ(c.equipos[0], 500.0f);
         }},
        {"luminaria empotrada", " LIGHTING-W/AREA = 10 LIGHTING-TYPE = REC-FLUOR-RV LIGHTING-SCHEDULE = \"Uno\"",
         [](const CondicionesOperacionales& c) { EXPECT_FLOAT_EQ(c.iluminacion[0], 8.0f); }},
        {"infiltracion horaria", " INF-FLOW/AREA = 2 INF-SCHEDULE = \"Medio\" INF-METHOD = CRACK",
         [](const CondicionesOperacionales& c) {
             // 2 × 0.5 = 1 at hour 30, which lies in the second day, so the schedule has to carry
             // on past the first 24 hours.
             EXPECT_FALSE(c.infiltracionEnRenovaciones);
             EXPECT_FLOAT_EQ(c.infiltracionHoraria[30], 1.0f);
             EXPECT_EQ(c.metodoInfiltracion, 0);
         }},
        {"renovaciones sin horario", " AIR-CHANGES/HR = 0.6",
         [](const CondicionesOperacionales& c) {
             // The constant rate keeps the 0.6 that was written even though the hourly series is
             // empty; the flag marks it as air changes rather than flow per area.
             EXPECT_TRUE(c.infiltracionEnRenovaciones);
             EXPECT_FLOAT_EQ(c.infiltracion, 0.6f);
             // No INF-SCHEDULE: the hourly infiltration is nothing.
             EXPECT_EQ(c.infiltracionHoraria[30], 0.0f);
         }},
        {"humedad y ponderaciones", " RH-SCHEDULE = \"Uno\" HEATING-PONDERATION = 0.7 PEAK-LOAD-SOURCE-S = 1.2",
         [](const CondicionesOperacionales& c) {
             // The schedule replaces the default humidity of 0.5 and is read as a fraction, so 1
             // means saturation.
             EXPECT_EQ(c.humedadRelativa[3], 1.0f);
             EXPECT_FLOAT_EQ(c.ponderacionCalefaccion, 0.7f);
             EXPECT_FLOAT_EQ(c.ponderacionRefrigeracion, 1.2f);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Operacionales o(k.cuerpo);
        // An ASSERT, because the checks index fixed hours up to 47. A shorter vector has to end
        // the test here, before anything reads past its end.
        ASSERT_EQ(o.c.temperatura.size(), 48u);
        k.comprobar(o.c);
    }
}

TEST(CondicionesOperacionales, ObjetoPorDefecto) {
    // The deck snippet is empty and the object is built without a reader, so each value checked
    // below comes from the defaults.
    EntornoZonas entorno("condiciones_defecto", "", 24);
    CondicionesOperacionales c;
    EXPECT_EQ(c.nombre, "SIN-FUENTES-INTERNAS-POR-DEFECTO");
    EXPECT_EQ(c.temperatura[12], 22.0f);
    EXPECT_EQ(c.humedadRelativa[12], 0.5f);
    EXPECT_EQ(c.gananciaMedia, 0.0f);
    // Compared with the shared default rather than a literal, so the test follows FURN_FRACTION if
    // that value changes.
    EXPECT_FLOAT_EQ(c.fraccionMobiliario, gValoresPorDefecto->FURN_FRACTION);
}

TEST(CondicionesOperacionales, HorarioDesconocidoEsFatal) {
    // The object is built inside the lambda so that the fatal error raised while reading reaches
    // MensajeFatal, which hands back its text. The message must name the schedule that could not
    // be found.
    const std::string m = MensajeFatal([] { Operacionales o(" PEOPLE-SCHEDULE = \"No existe\""); });
    EXPECT_NE(m.find("No existe"), std::string::npos) << m;
}

namespace {

struct Sistemas {
    // A full year of 8760 hours is needed because the checks index as far as mid July: kJulio is
    // 195 × 24 + 12 = 4692. Building-wide keywords go in extra, after the object is closed.
    Sistemas(const std::string& cuerpo, const std::string& extra = "")
        : entorno("condiciones_sis", "\"S\" = SYSTEM-CONDITIONS\n" + cuerpo + "\n ..\n" + extra, 8760),
          lector(entorno.Lector(), "SYSTEM-CONDITIONS", "\"S\""),
          s(lector, "\"S\"") {}
    EntornoZonas entorno;
    LeerBDL lector;
    CondicionesSistemas s;
};

// 15 January 12 h (a cooling month), 15 July 12 h (a heating month), 15 April (neither).
constexpr size_t kEnero = 14 * 24 + 12, kJulio = (181 + 14) * 24 + 12, kAbril = (90 + 14) * 24 + 12;

}  // namespace

TEST(CondicionesSistemas, CasosDeConsignasYPotencias) {
    struct Caso {
        const char* nombre;
        const char* cuerpo;
        const char* extra;
        std::function<void(const CondicionesSistemas&)> comprobar;
    };
    const std::vector<Caso> casos{
        {"sin ventilador", " HEAT-TEMP-SCH = \"Consigna\" MAX-HEAT-RATE = -3000 HEATING-SCHEDULE = \"Uno\"", "",
         [](const CondicionesSistemas& s) {
             // ASSERT leaves the lambda at the first wrong hour, instead of reporting up to 8760
             // failures. Heating capacity and set point do not start the fan by themselves; it
             // needs FAN-SCHEDULE.
             for (float v : s.horarioVentilador) ASSERT_EQ(v, 0.0f);
         }},
        {"sin consigna de calefaccion", " FAN-SCHEDULE = \"Uno\"", "",
         [](const CondicionesSistemas& s) {
             // A set point that was not given reads as 0 for both heating and cooling, and the fan
             // still follows its own schedule.
             EXPECT_EQ(s.consignaCalefaccion[kJulio], 0.0f);
             EXPECT_EQ(s.consignaRefrigeracion[kEnero], 0.0f);
             EXPECT_EQ(s.horarioVentilador[kJulio], 1.0f);
             EXPECT_EQ(s.metodoZonal, CondicionesSistemas::IDEAL);
         }},
        {"potencia por meses",
         " HEAT-TEMP-SCH = \"Consigna\" COOL-TEMP-SCH = \"Uno\" MAX-HEAT-RATE = -3000 HEATING-SCHEDULE = \"Uno\" "
         "MAX-COOL-RATE = 2000 COOLING-SCHEDULE = \"Medio\"",
         "",
         [](const CondicionesSistemas& s) {
             EXPECT_EQ(s.consignaCalefaccion[kJulio], 21.0f);
             // Ten hours before noon is 2 h of the same day, where "Consigna" holds its lower
             // value.
             EXPECT_EQ(s.consignaCalefaccion[kJulio - 10], 18.0f);
             // Magnitudes with the sign of what the system does: heat
             // added (+), heat taken (-), whatever sign the deck wrote.
             EXPECT_EQ(s.potenciaCalefaccion[kJulio], 3000.0f);
             // The month decides which capacity exists, even though both schedules are nonzero:
             // heating is 0 in January and April, cooling is 0 in July. In January cooling gives
             // 2000 × 0.5, stored as -1000.
             EXPECT_EQ(s.potenciaCalefaccion[kEnero], 0.0f);
             EXPECT_EQ(s.potenciaCalefaccion[kAbril], 0.0f);
             EXPECT_EQ(s.potenciaRefrigeracion[kEnero], -1000.0f);
             EXPECT_EQ(s.potenciaRefrigeracion[kJulio], 0.0f);
         }},
        // A capacity schedule multiplies: the watts may stand in it.
        {"potencia en el horario", " MAX-HEAT-RATE = 1 HEATING-SCHEDULE = \"Treinta\"", "",
         [](const CondicionesSistemas& s) {
             EXPECT_EQ(s.potenciaCalefaccion[kJulio], 30.0f);
             EXPECT_EQ(s.potenciaCalefaccion[kEnero], 0.0f);
         }},
        {"potencia sin horario", " MAX-HEAT-RATE = -3000 MAX-COOL-RATE = 2000", "",
         [](const CondicionesSistemas& s) {
             // A capacity without its schedule counts as never available, not as always available.
             EXPECT_EQ(s.potenciaCalefaccion[kJulio], 0.0f);
             EXPECT_EQ(s.potenciaRefrigeracion[kEnero], 0.0f);
         }},
        {"temperatura de invierno con temporada", " HEAT-TEMP-SCH = \"Consigna\" SEASON-SCH = \"Uno\"",
         "WINTER-INTERNAL-TEMPERATURE = 20\n",
         [](const CondicionesSistemas& s) {
             EXPECT_EQ(s.temporada[kEnero], 1.0f);
             // With a season schedule in force, the winter temperature takes the place of the
             // heating set point. Hour 2 in July reads 20 instead of the 18 of "Consigna".
             EXPECT_EQ(s.consignaCalefaccion[kEnero], 20.0f);
             EXPECT_EQ(s.consignaCalefaccion[kJulio - 10], 20.0f);
             // The season is also written to the global state, so it reaches beyond this one
             // object.
             EXPECT_EQ(gGlobal2->temporada[kEnero], 1.0f);
         }},
        {"temperatura de invierno sin temporada", " HEAT-TEMP-SCH = \"Consigna\"",
         "WINTER-INTERNAL-TEMPERATURE = 20\n",
         [](const CondicionesSistemas& s) {
             // The same building keyword has no effect when SEASON-SCH is missing: the set point
             // stays at the 18 of "Consigna".
             EXPECT_EQ(s.consignaCalefaccion[kJulio - 10], 18.0f);
             EXPECT_EQ(s.temporada[kJulio], 0.0f);
         }},
        {"consigna minima del edificio", " HEAT-TEMP-SCH = \"Consigna\"",
         "MIN-INTERNAL-TEMPERATURE-SCH = \"Uno\"\n",
         [](const CondicionesSistemas& s) {
             // The building-wide minimum overrides the object's own heating schedule, giving the 1
             // of "Uno" instead of 21. Only the heating flag is cleared; cooling still counts as
             // the object's own.
             EXPECT_FALSE(s.consignaCalefaccionPropia);
             EXPECT_TRUE(s.consignaRefrigeracionPropia);
             EXPECT_EQ(s.consignaCalefaccion[kJulio], 1.0f);
         }},
        {"caudales y recuperador",
         " FLOW/AREA = 3 OUTSIDE-AIR-FLOW = 300 RECOV-KW = 0.2 RECOV-EFF = 0.7 RECOV-TEMP = 16", "",
         [](const CondicionesSistemas& s) {
             // Both flows are expected at 1/3000 of the deck figure: 3 gives 0.001 and 300 gives
             // 0.1. The recovery power goes from kW to W, while efficiency and temperature are
             // kept as written.
             EXPECT_FLOAT_EQ(s.caudalPorArea, 0.001f);
             EXPECT_FLOAT_EQ(s.caudalAireExterior, 0.1f);
             EXPECT_FLOAT_EQ(s.potenciaMinimaRecuperador, 200.0f);
             EXPECT_FLOAT_EQ(s.eficienciaRecuperador, 0.7f);
             EXPECT_FLOAT_EQ(s.temperaturaRecuperador, 16.0f);
         }},
        {"libre enfriamiento por entalpia", " ZONAL-ZONE-METHOD = FULLY-MIXED-FREE-COOLING OA-CONTROL = ENTHALPY", "",
         [](const CondicionesSistemas& s) {
             EXPECT_EQ(s.metodoZonal, 1);
             EXPECT_EQ(s.controlAireExterior, 1);
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        Sistemas o(k.cuerpo, k.extra);
        k.comprobar(o.s);
    }
}

TEST(CondicionesSistemas, MetodosZonalesExactos) {
    // The whole name has to match: FULLY-MIXED also begins three longer names and SISTEMA-IDEAL
    // two, so a prefix comparison could turn code 2 into 4. One entry is written in quotes to
    // check that they do not change the result.
    const std::vector<std::pair<std::string, int>> casos{
        {"ZONAL-MODEL", 0}, {"FULLY-MIXED-FREE-COOLING", 1}, {"FULLY-MIXED-PDEC", 2}, {"SISTEMA-IDEAL-PDEC", 3},
        {"FULLY-MIXED", 4}, {"\"SISTEMA-IDEAL\"", 5},      {"FULLY-MIXED-AIR-RADIATOR", 6},
        {"SISTEMA-IDEAL-AIR-RADIATOR", 7}};
    for (const auto& k : casos) {
        Sistemas o(" ZONAL-ZONE-METHOD = " + k.first);
        EXPECT_EQ(o.s.metodoZonal, k.second) << k.first;
    }
    // An unknown method stops the reading, with keyword and value in the message, instead of
    // falling back to the ideal system.
    const std::string m = MensajeFatal([] { Sistemas o(" ZONAL-ZONE-METHOD = MEZCLADO"); });
    EXPECT_NE(m.find("ZONAL-ZONE-METHOD no puede ser: MEZCLADO"), std::string::npos) << m;
}

TEST(CondicionesSistemas, ObjetoPorDefectoNuncaFunciona) {
    EntornoZonas entorno("sistemas_defecto", "", 24);
    CondicionesSistemas s;
    EXPECT_EQ(s.nombre, "NO-ACONDICIONADO-POR-DEFECTO");
    // Code 5 is the one "SISTEMA-IDEAL" gives above. The object stays idle because its fan, set
    // points and capacities are zero, not because of a special method.
    EXPECT_EQ(s.metodoZonal, 5);
    EXPECT_FALSE(s.consignaCalefaccionPropia);
    for (size_t h = 0; h < 24; ++h) {
        EXPECT_EQ(s.horarioVentilador[h], 0.0f);
        EXPECT_EQ(s.consignaCalefaccion[h], 0.0f);
        EXPECT_EQ(s.potenciaRefrigeracion[h], 0.0f);
    }
}

// A set point may be any temperature: one that the air never reaches
// switches its system off (heating at -99 °C, cooling at 99 or 999 °C), as
// stored decks write it. What cannot be a temperature the engine can work
// with is refused, naming the schedule, the keyword, its object and file:
// absolute zero and below (the air's density divides by the absolute
// temperature), and a value so large that the balances lose it (1e30).
TEST(CondicionesSistemas, ConsignasQueApaganElSistemaYLasQueNoPuedenSer) {
    // The schedule "Valor" at `v` every hour.
    auto horario = [](const std::string& v) {
        // Only the first hour is written out and the rest are &D. The checks at noon expect v as
        // well, so &D has to carry the value forward. The single week ends on 31 December and so
        // covers the whole year.
        return "\"d-valor\" = DAY-SCHEDULE-PD\n VALUES = ( " + v +
               ", &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
               "\"s-valor\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-valor\" )\n ..\n"
               "\"Valor\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-valor\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n";
    };
    // -273.14 and 10000 sit at the edges of the accepted range, the upper one included. The values
    // are text so that the deck receives exactly these digits; std::stof then gives the float to
    // compare with.
    for (const char* v : {"-99", "-273.14", "99", "999", "9999", "10000"}) {
        SCOPED_TRACE(v);
        // MensajeFatal returns "<sin error>" when nothing fails, so this one comparison proves
        // that all three objects were read. It also shows the message if one was refused.
        EXPECT_EQ(MensajeFatal([&] {
                      Sistemas calor(" HEAT-TEMP-SCH = \"Valor\" COOL-TEMP-SCH = \"Treinta\"", horario(v));
                      EXPECT_EQ(calor.s.consignaCalefaccion[kJulio], std::stof(v));
                      Sistemas frio(" HEAT-TEMP-SCH = \"Veinte\" COOL-TEMP-SCH = \"Valor\"", horario(v));
                      EXPECT_EQ(frio.s.consignaRefrigeracion[kEnero], std::stof(v));
                      // The third way in is the building-wide minimum, which must accept the same
                      // range and replace the 20 of "Veinte".
                      Sistemas minima(" HEAT-TEMP-SCH = \"Veinte\"",
                                      horario(v) + "MIN-INTERNAL-TEMPERATURE-SCH = \"Valor\"\n");
                      EXPECT_EQ(minima.s.consignaCalefaccion[kJulio], std::stof(v));
                  }),
                  "<sin error>");
    }
    // The first value is absolute zero itself, which is excluded, and 10001 is just past the upper
    // limit.
    for (const char* v : {"-273.15", "-300", "-1e30", "10001", "1e30"}) {
        SCOPED_TRACE(v);
        for (const char* clave : {"HEAT-TEMP-SCH", "COOL-TEMP-SCH"}) {
            const std::string m =
                MensajeFatal([&] { Sistemas o(std::string(" ") + clave + " = \"Valor\"", horario(v)); });
            // The message is checked in separate pieces because the text between them, which
            // identifies the file, is not fixed here.
            EXPECT_NE(m.find("Valor imposible en el schedule \"Valor\" de " + std::string(clave) + " ("), std::string::npos)
                << m;
            EXPECT_NE(m.find(", SYSTEM-CONDITIONS \"S\"): "), std::string::npos) << m;
            // The accented characters are single Latin-1 bytes. The literal is split before "C"
            // because a hex escape takes in every hex digit that follows, and \xB0C would be read
            // as one number. Hours of the run count from 1, so hour 1 is 0 h on 1 January.
            EXPECT_NE(m.find(" a la hora 1 del c\xE1lculo (DAY-SCHEDULE-PD \"d-valor\", 1 de enero, 0 h); una consigna de "
                             "temperatura debe ser mayor que -273.15 y hasta 10000 \xB0" "C"),
                      std::string::npos)
                << m;
        }
    }
}

// A value refused is shown with the digits that tell it from its bound: a
// fan schedule at 1.0000001 must not read "1 ... debe estar entre 0 y 1".
TEST(CondicionesSistemas, UnValorRechazadoSeDistingueDeSuLimite) {
    // As a float, 1.0000001 becomes the next value above 1, about 1.00000012. It is therefore out
    // of range, yet six significant digits would print it as 1.
    const std::string horario =
        "\"d-valor\" = DAY-SCHEDULE-PD\n VALUES = ( 1.0000001, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, "
        "&D, &D, &D, &D, &D, &D, &D, &D, &D )\n ..\n"
        "\"s-valor\" = WEEK-SCHEDULE-PD\n DAY-SCHEDULES = ( \"d-valor\" )\n ..\n"
        "\"Valor\" = SCHEDULE-PD\n WEEK-SCHEDULES = ( \"s-valor\" )\n MONTH = ( 12 )\n DAY = ( 31 )\n ..\n";
    const std::string m = MensajeFatal([&] { Sistemas o(" FAN-SCHEDULE = \"Valor\"", horario); });
    // The opening "): " ties the number to the end of the part that identifies the object, so the
    // digits found are those of the refused value and not of some other figure in the message.
    EXPECT_NE(m.find("): 1.0000001 a la hora 1 del c\xE1lculo (DAY-SCHEDULE-PD \"d-valor\", 1 de enero, 0 h); una "
                     "fracci\xF3n debe estar entre 0 y 1"),
              std::string::npos)
        << m;
}
