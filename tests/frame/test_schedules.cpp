// Annual schedules: day, week and year levels expanded to run hours.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "Fatal.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"

namespace {

// A scratch folder of its own for each call: tests run in parallel processes.
std::string CarpetaUnica(const std::string& prefijo) {
    // The counter tells apart several calls within one test, and the suite and test names tell
    // apart tests that run in separate processes, each of which starts counting at 0. Call this
    // only from a running test: outside one, current_test_info() is null.
    static int n = 0;
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return CarpetaTemporal(prefijo + "_" + t->test_suite_name() + "_" + t->name() + "_" + std::to_string(n++));
}

std::unique_ptr<LeerBDL> Lector(const std::string& texto) {
    // The file name is joined straight on, so the folder path has to end in a separator.
    const std::string ruta = CarpetaUnica("schedules") + "casa.inp";
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before the reader opens it on the next line. Binary mode keeps line ends and
    // Latin-1 bytes as written.
    std::ofstream(ruta, std::ios::binary) << texto;
    return std::make_unique<LeerBDL>(ruta);
}

// Seven day schedules whose every value is the day's number 1..7, a week that
// lists them in order and a week listing only five of them.
std::string Dias() {
    std::string t;
    // Only the first hour carries a number; each &D takes the value before it, so D3 reads as 3 at
    // every hour.
    for (int d = 1; d <= 7; ++d)
        t += "\"D" + std::to_string(d) + "\" = DAY-SCHEDULE-PD\n   VALUES = ( " + std::to_string(d) +
             ", &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n   ..\n";
    t += "\"Semana\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"D1\", \"D2\", \"D3\", \"D4\", \"D5\", \"D6\", \"D7\" )\n   ..\n";
    t += "\"Cinco\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"D1\", \"D2\", \"D3\", \"D4\", \"D5\" )\n   ..\n";
    // A week with a single name uses it for all seven days, so "Fija" gives 7 on any day. That
    // makes it easy to tell from "Semana" when periods change.
    t += "\"Fija\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"D7\" )\n   ..\n";
    return t;
}

// Both dia and hora count from 0, and the default hour is noon: day 364, hour 12 is index 24 * 364
// + 12 = 8748. The index is not checked, so dia must be 0..364, and the list must cover the whole
// year for it to be a day of the year.
float Valor(const ListaSchedule& l, const std::string& nombre, int dia, int hora = 12) {
    return l.Valores(nombre)[static_cast<size_t>(24 * dia + hora)];
}

// Both schedules have one period ending on 31 December, so the value depends only on the position
// in the week: with "Semana" it is dia % 7 + 1.
TEST(ListaSchedule, SemanaYAno) {
    CapturaFatal captura;
    auto l = Lector(Dias() +
                    "\"Anual\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"Semana\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n"
                    "\"Cinco dias\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"Cinco\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n");
    ListaSchedule s(*l);
    EXPECT_EQ(s.NumeroDiarios(), 7);
    // All weeks in the deck count, "Fija" included, though neither annual schedule here uses it.
    EXPECT_EQ(s.NumeroSemanales(), 3);
    // SCHEDULE-PD inside WEEK-SCHEDULE-PD and DAY-SCHEDULE-PD is no head of its own.
    EXPECT_EQ(s.NumeroAnuales(), 2);
    // 1 January takes the first day schedule, and so do days 7, 14 ... 364.
    const struct {
        int dia;
        float valor;
    } casos[] = {{0, 1}, {1, 2}, {6, 7}, {7, 1}, {13, 7}, {14, 1}, {363, 7}, {364, 1}};
    // For example 363 = 51 * 7 + 6 gives D7, and 364 = 52 * 7 starts a new week with D1.
    for (const auto& c : casos) EXPECT_FLOAT_EQ(Valor(s, "\"Anual\"", c.dia), c.valor) << c.dia;
    // Index 24 * 364 + 23 = 8759, the last element.
    EXPECT_FLOAT_EQ(Valor(s, "\"Anual\"", 364, 23), 1.0f);
    // A week of five day schedules: days 5 and 6 of each week use the fifth.
    EXPECT_FLOAT_EQ(Valor(s, "\"Cinco dias\"", 4), 5.0f);
    EXPECT_FLOAT_EQ(Valor(s, "\"Cinco dias\"", 5), 5.0f);
    EXPECT_FLOAT_EQ(Valor(s, "\"Cinco dias\"", 6), 5.0f);
    EXPECT_FLOAT_EQ(Valor(s, "\"Cinco dias\"", 7), 1.0f);
    // Names match with or without quotes, in any case.
    EXPECT_EQ(&s.Valores("anual"), &s.Valores("\"Anual\""));
    // Comparing addresses shows that both spellings reach one stored vector, not two with equal
    // contents.
    EXPECT_EQ(&s.Valores("CINCO DIAS"), &s.Valores("\"Cinco dias\""));
    // 365 days of 24 hours: the year has no 29 February.
    EXPECT_EQ(s.Valores("Anual").size(), 8760u);
}

// MONTH and DAY give the last day of each period, that day included. The second argument of
// Periodo is the annual schedule's position in the deck (0 "Dos", 1 "Hasta noviembre"), and the
// result is the period's position, also from 0.
TEST(ListaSchedule, Periodos) {
    CapturaFatal captura;
    auto l = Lector(Dias() +
                    "\"Dos\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"Semana\", \"Fija\" )\n   MONTH = ( 5, 12 )\n"
                    "   DAY = ( 31, 31 )\n   ..\n"
                    "\"Hasta noviembre\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"Fija\", \"Semana\" )\n"
                    "   MONTH = ( 6, 11 )\n   DAY = ( 30, 30 )\n   ..\n");
    ListaSchedule s(*l);
    // 31 May (day 150) is the first period's, 1 June (151) the second's.
    EXPECT_EQ(s.Periodo(150, 0), 0);
    EXPECT_EQ(s.Periodo(151, 0), 1);
    // 150 % 7 is 3, so "Semana" gives D4.
    EXPECT_FLOAT_EQ(Valor(s, "Dos", 150), static_cast<float>(150 % 7 + 1));
    // "Fija" gives 7 where "Semana" would give 151 % 7 + 1 = 5, so the value proves the change of
    // week.
    EXPECT_FLOAT_EQ(Valor(s, "Dos", 151), 7.0f);
    // A period list ending on 30 November: December uses the last period.
    EXPECT_EQ(s.Periodo(180, 1), 0);
    // 30 June is day 180 and closes the first period; 1 July opens the second.
    EXPECT_EQ(s.Periodo(181, 1), 1);
    EXPECT_EQ(s.Periodo(333, 1), 1);
    // Day 333 is 30 November. From day 334 no period end is left, and the result stays at 1
    // instead of going on to 2.
    EXPECT_EQ(s.Periodo(334, 1), 1);
    EXPECT_EQ(s.Periodo(364, 1), 1);
    EXPECT_FLOAT_EQ(Valor(s, "Hasta noviembre", 364), static_cast<float>(364 % 7 + 1));
}

// The constructor takes the run's hours from gGlobal2, so the same deck is expanded twice, without
// it and with it, and the two results are compared hour by hour.
TEST(ListaSchedule, PeriodoDelCalculo) {
    CapturaFatal captura;
    std::string t = Dias();
    // Hourly values 0..23 on Mondays-to-be, 100 + hour on the rest.
    t += "\"Horas\" = DAY-SCHEDULE-PD\n   VALUES = ( 0";
    for (int h = 1; h < 24; ++h) t += ", " + std::to_string(h);
    // Day 0 of each week is the ramp 0..23. The other six days take "D7", the last name listed,
    // and hold 7 at every hour.
    t += " )\n   ..\n\"SemanaHoras\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Horas\", \"D7\" )\n   ..\n";
    t += "\"Anual\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"SemanaHoras\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n";
    auto l = Lector(t);
    // This has to be built before gGlobal2 is set, so that it holds the whole year from 1 January.
    const ListaSchedule ano(*l);
    // A run from 1 June: index 0 holds hour 3624 of the year.
    Global2 g("casa.log1");
    // 3624 = 151 * 24, the first hour of 1 June, and 720 hours are the 30 days of June.
    g.primeraHora = 3624;
    g.numeroHoras = 720;
    gGlobal2 = &g;
    const ListaSchedule junio(*l);
    // Cleared at once because g is a local: a pointer left behind would outlive it and reach later
    // tests of the same process.
    gGlobal2 = nullptr;
    const std::vector<float>& a = ano.Valores("Anual");
    const std::vector<float>& j = junio.Valores("Anual");
    // A step of 37 hours shares no factor with 24, so the 20 samples fall on 20 different hours of
    // the day.
    for (int i = 0; i < 720; i += 37) EXPECT_FLOAT_EQ(j[static_cast<size_t>(i)], a[static_cast<size_t>(3624 + i)]) << i;
    // Day 151 (1 June) is day 4 of its week: a "D7" day.
    EXPECT_FLOAT_EQ(j[0], 7.0f);
    // Day 154 is day 0 of its week: the hourly ramp.
    EXPECT_FLOAT_EQ(j[72 + 5], 5.0f);
    // The same hour in the whole year: 154 * 24 + 5 = 3701 = 3624 + 77.
    EXPECT_FLOAT_EQ(a[154 * 24 + 5], 5.0f);
}

// Three ways to fill the 24 hours: &D repeats, no VALUES at all, and a list that is too short.
// Each week holds one day schedule, so the day asked for does not matter. "S3" also names its day
// in lower case, which still matches "Cortos".
TEST(ListaSchedule, ValoresDelDia) {
    CapturaFatal captura;
    auto l = Lector(
        "\"Unos\" = DAY-SCHEDULE-PD\n   VALUES = ( 1, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D,\n"
        "      &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D, &D )\n   ..\n"
        "\"Sin valores\" = DAY-SCHEDULE-PD\n   ..\n"
        "\"Cortos\" = DAY-SCHEDULE-PD\n   VALUES = ( 0.5, 0.25 )\n   ..\n"
        "\"S1\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Unos\" )\n   ..\n"
        "\"S2\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Sin valores\" )\n   ..\n"
        "\"S3\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"cortos\" )\n   ..\n"
        "\"A1\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"S1\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n"
        "\"A2\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"S2\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n"
        "\"A3\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"S3\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n");
    ListaSchedule s(*l);
    for (int h = 0; h < 24; ++h) {
        EXPECT_FLOAT_EQ(Valor(s, "A1", 100, h), 1.0f) << h;
        // A day schedule without VALUES is accepted and reads as zero.
        EXPECT_FLOAT_EQ(Valor(s, "A2", 100, h), 0.0f) << h;
    }
    // A short list repeats its last value (and reads nothing of the next object).
    EXPECT_FLOAT_EQ(Valor(s, "A3", 3, 0), 0.5f);
    EXPECT_FLOAT_EQ(Valor(s, "A3", 3, 23), 0.25f);
}

// Day of the year, day of the month and month all count from 0: 28 February is day 31 + 27 = 58,
// written {58, 27, 1}, and 1 March is {59, 0, 2}.
TEST(ListaSchedule, Calendario) {
    const struct {
        int diaAno, dia, mes;
    } casos[] = {{0, 0, 0}, {30, 30, 0}, {31, 0, 1}, {58, 27, 1}, {59, 0, 2}, {151, 0, 5}, {364, 30, 11}};
    for (const auto& c : casos) {
        // Zero is a valid answer for both, so they start at -1 to expose an output that was not
        // written.
        int d = -1, m = -1;
        ListaSchedule::MesYDia(c.diaAno, d, m);
        EXPECT_EQ(d, c.dia) << c.diaAno;
        EXPECT_EQ(m, c.mes) << c.diaAno;
        EXPECT_EQ(ListaSchedule::DiaDelAno(c.dia, c.mes), c.diaAno);
    }
    // Days of the week count from 1 January as day 0, whatever weekday that was: 364 % 7 = 0 and
    // 13 % 7 = 6.
    EXPECT_EQ(ListaSchedule::DiaDeLaSemana(364), 0);
    EXPECT_EQ(ListaSchedule::DiaDeLaSemana(13), 6);
}

TEST(ListaSchedule, Errores) {
    // A valid day and week to put before the annual cases, so that the fault under test is the
    // only one in the deck.
    const std::string dias =
        "\"D\" = DAY-SCHEDULE-PD\n   VALUES = ( 1 )\n   ..\n"
        "\"S\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"D\" )\n   ..\n";
    const std::string anual = "\"A\" = SCHEDULE-PD\n";
    // The text is a whole deck and the message only the start of what is expected.
    struct Caso {
        std::string texto;
        std::string mensaje;
    };
    // The length of DAY sets the number of periods, and the other two lists are measured against
    // it. Literals are split after \xED where an "a" follows, because "a" is a hexadecimal digit
    // and would be taken into the escape.
    const Caso casos[] = {
        {"\"D\" = DAY-SCHEDULE-PD\n   VALUES = ( &D, 1 )\n   ..\n", "El schedule est\xE1 mal definido: VALUES"},
        {"\"S\" = WEEK-SCHEDULE-PD\n   ..\n", "Error leyendo schedule semanal \"S\""},
        {"\"S\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"X\" )\n   ..\n", "No se encuentra: \"X\" en DAY-SCHEDULES ("},
        // An eighth day would be dropped.
        {dias + "\"S8\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"D\", \"D\", \"D\", \"D\", \"D\", \"D\", \"D\", \"D\" )\n   ..\n",
         "Error leyendo schedule semanal \"S8\": 8 nombres para los 7 d\xED" "as de la semana en DAY-SCHEDULES ("},
        {dias + anual + "   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n", "Error leyendo schedule anual \"A\""},
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\" )\n   DAY = ( 31 )\n   ..\n",
         "Error leyendo meses en schedule anual \"A\""},
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\" )\n   MONTH = ( 12 )\n   ..\n",
         "Error leyendo d\xED" "as en schedule anual \"A\""},
        {dias + anual + "   WEEK-SCHEDULES = ( \"Z\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n",
         "No se encuentra: \"Z\" en WEEK-SCHEDULES ("},
        // More periods than the other lists hold.
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\" )\n   MONTH = ( 6, 12 )\n   DAY = ( 30, 31 )\n   ..\n",
         "Error leyendo schedule anual \"A\": faltan WEEK-SCHEDULES para 2 per\xEDodos"},
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\", \"S\" )\n   MONTH = ( 12 )\n   DAY = ( 30, 31 )\n   ..\n",
         "Error leyendo meses en schedule anual \"A\": faltan meses para 2 per\xEDodos"},
        // Fewer periods than the other lists hold: what lies beyond would be dropped.
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\", \"S\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n",
         "Error leyendo schedule anual \"A\": sobran WEEK-SCHEDULES: hay 2 para 1 per\xEDodos (los de DAY) en WEEK-SCHEDULES ("},
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\" )\n   MONTH = ( 6, 12 )\n   DAY = ( 31 )\n   ..\n",
         "Error leyendo meses en schedule anual \"A\": sobran meses: hay 2 para 1 per\xEDodos (los de DAY) en MONTH ("},
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\" )\n   MONTH = ( 13 )\n   DAY = ( 31 )\n   ..\n",
         "Error leyendo meses en schedule anual \"A\": MONTH = 13"},
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\" )\n   MONTH = ( 2 )\n   DAY = ( 29 )\n   ..\n",
         "Error leyendo d\xED" "as en schedule anual \"A\": DAY = 29"},
        // Beyond any integer: fatal, not converted.
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\" )\n   MONTH = ( 1e30 )\n   DAY = ( 31 )\n   ..\n",
         "Error leyendo meses en schedule anual \"A\": MONTH = 1e+30"},
        {dias + anual + "   WEEK-SCHEDULES = ( \"S\" )\n   MONTH = ( 1 )\n   DAY = ( -1e10 )\n   ..\n",
         "Error leyendo d\xED" "as en schedule anual \"A\": DAY = -1e+10"},
    };
    for (const Caso& c : casos) {
        auto l = Lector(c.texto);
        const std::string m = MensajeFatal([&] { ListaSchedule s(*l); });
        // rfind from position 0 matches only at the start, so the tail of the message, such as the
        // file's path, is left free.
        EXPECT_EQ(m.rfind(c.mensaje, 0), 0u) << m;
    }
    auto l = Lector(dias + anual + "   WEEK-SCHEDULES = ( \"S\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n");
    CapturaFatal captura;
    ListaSchedule s(*l);
    // An unknown name is fatal when it is looked up, not when the list is built, and the message
    // quotes it as it was asked for.
    EXPECT_EQ(MensajeFatal([&] { s.Valores("\"Ocupacion\""); }), "No se encuentra el schedule: \"Ocupacion\"");
}

}  // namespace
