// Text weather file reader: records on the run's clock, solar time to clock
// time, summer time by hemisphere, sunrise and sunset angles, and errors.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "ClimaTexto.h"
#include "Fatal.h"
#include "Global1.h"
#include "Meteorologia.h"
#include "Texto.h"

// The validation weather year (tests/support/CajaEnsayo.h, whose other
// helpers this file does not use).
std::string ClimaValidacion();

namespace {

struct Registro {
    float seca, cielo, directa, difusa, humedad, viento, direccion, acimut, cenit;
};

// A full year of records; the callback sets the values of hour of the year L.
std::string EscribirClima(const std::string& ruta, float latitud, float longitud, float altitud,
                          const std::function<Registro(int)>& valores, int registros = 8760, bool saltoFinal = true) {
    std::FILE* f = std::fopen(ruta.c_str(), "w");
    std::fprintf(f, "Clima de prueba\n%.2f %.2f %.0f\n", latitud, longitud, altitud);
    const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int l = 0;
    for (int m = 0; m < 12; ++m)
        for (int d = 1; d <= dias[m]; ++d)
            for (int h = 1; h <= 24 && l < registros; ++h, ++l) {
                Registro r = valores(l);
                std::fprintf(f, "%d %d %d %.3f %.3f %.3f %.3f %.5f 0 %.3f %.3f %.3f %.3f 0%s", m + 1, d, h, r.seca,
                             r.cielo, r.directa, r.difusa, r.humedad, r.viento, r.direccion, r.acimut, r.cenit,
                             (l + 1 < registros || saltoFinal) ? "\n" : "");
            }
    std::fclose(f);
    return ruta;
}

// Temperature in step with the record's hour of the year (a two-hundredth of
// it, so that it stays within the weather's bounds): the reader's time
// placement shows directly in the values.
constexpr double kRampa = 1.0 / 200.0;
// A thousandth of an hour of the ramp, a little more for single precision.
constexpr double kTolRampa = 2e-5;
Registro Rampa(int l) { return {static_cast<float>(l * kRampa), 0, 0, 0, 0.003f, 3, 90, 0, 90}; }

class ClimaTexto : public testing::Test {
protected:
    void SetUp() override { gGlobal1 = &g_; }
    void TearDown() override { gGlobal1 = nullptr; }
    Global1 g_;
};

}  // namespace

TEST_F(ClimaTexto, FicheroMet2SeCopiaRegistroARegistro) {
    const std::string dir = CarpetaTemporal("clima_met2");
    auto valores = [](int l) {
        float s = static_cast<float>(l % 977) * 0.05f;
        // Sunrise (0 then negative) and sunset (positive then 0) patterns.
        const float acimut[7] = {0, -40, -20, 30, 0, 0, 10};
        return Registro{s, s - 10, s * 2, s * 3, 0.0002f * (l % 13), s / 10, static_cast<float>(l % 360),
                        acimut[l % 7], l % 5 == 0 ? 95.0f : 45.0f};
    };
    const std::string ruta = EscribirClima(dir + "site.met2", -34.83f, -56.0f, 32, valores);
    ClimaHorario c = LeerClimaTexto(ruta, 0, 8759, -45.0f, false);
    EXPECT_FALSE(g_.HorarioVerano());
    EXPECT_FLOAT_EQ(c.latitud, -34.83f);
    EXPECT_FLOAT_EQ(c.longitud, -56.0f);
    EXPECT_FLOAT_EQ(c.altitud, 32.0f);
    ASSERT_EQ(c.temperaturaSeca.size(), 8760u);
    for (int k = 0; k < 8760; k += 97) {
        Registro r = valores(k);
        ASSERT_NEAR(c.temperaturaSeca[k], r.seca, 1e-3) << k;
        ASSERT_NEAR(c.temperaturaCielo[k], r.cielo, 1e-3) << k;
        ASSERT_NEAR(c.directaHorizontal[k], r.directa, 1e-3) << k;
        ASSERT_NEAR(c.difusaHorizontal[k], r.difusa, 1e-3) << k;
        ASSERT_NEAR(c.humedad[k], r.humedad, 1e-6) << k;
        ASSERT_NEAR(c.velocidadViento[k], r.viento, 1e-3) << k;
        ASSERT_NEAR(c.direccionViento[k], r.direccion, 1e-3) << k;
        ASSERT_NEAR(c.acimutSolar[k], r.acimut, 1e-3) << k;
        ASSERT_NEAR(c.cenitSolar[k], std::min(r.cenit, 90.0f), 1e-3) << k;  // 95 becomes 90
    }
    // A part of the year: index 0 is the run's first hour.
    ClimaHorario p = LeerClimaTexto(ruta, 3624, 4343, -45.0f, false);
    ASSERT_EQ(p.temperaturaSeca.size(), 720u);
    EXPECT_NEAR(p.temperaturaSeca[0], valores(3624).seca, 1e-3);
    EXPECT_NEAR(p.temperaturaSeca[719], valores(4343).seca, 1e-3);
}

TEST_F(ClimaTexto, SoloMet2YMET2EstanEnHoraOficial) {
    const std::string dir = CarpetaTemporal("clima_ext");
    struct Caso {
        const char* nombre;
        bool reloj;
    };
    for (const Caso& c : {Caso{"site.met2", true}, Caso{"SITE.MET2", true}, Caso{"site.Met2", false},
                          Caso{"site.txt", false}}) {
        SCOPED_TRACE(c.nombre);
        g_.PonerHorarioVerano(true);
        const std::string ruta = EscribirClima(dir + c.nombre, 35, 0, 0, Rampa);
        ClimaHorario k = LeerClimaTexto(ruta, 7296, 7400, 0.0f, false);
        EXPECT_EQ(g_.HorarioVerano(), !c.reloj);
        // 3 November is outside the northern summer: a solar-time record
        // moves by the equation of time only (+16.4 min).
        const int h = 7296 + 24 * 2 + 10;
        const double e = Meteorologia::EcuacionDelTiempo(307) / 60.0;
        EXPECT_NEAR(k.temperaturaSeca[h - 7296], (c.reloj ? h : h + e) * kRampa, kTolRampa);
    }
}

TEST_F(ClimaTexto, HoraSolarAHoraOficialYVeranoPorHemisferio) {
    // A site on its reference meridian: solar time differs from clock time by
    // the equation of time; summer time adds an hour in the site's summer.
    // Mirrored pair: +35 and -35 on 15 June and on 3 November.
    const std::string dir = CarpetaTemporal("clima_solar");
    struct Caso {
        float latitud;
        int mes, dia, diaAno;
        bool verano;
    };
    const Caso casos[] = {{35, 6, 15, 166, true}, {-35, 6, 15, 166, false},
                          {35, 11, 3, 307, false}, {-35, 11, 3, 307, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.latitud << " " << c.dia << "/" << c.mes);
        const std::string ruta = EscribirClima(dir + "solar.txt", c.latitud, -45, 0, Rampa);
        const int primera = (c.diaAno - 1) * 24;
        ClimaHorario k = LeerClimaTexto(ruta, primera, primera + 47, -45.0f, false);
        const double e = Meteorologia::EcuacionDelTiempo(c.diaAno) / 60.0;
        // The record of solar hour 12 lands at clock hour 12 - E (+1 in
        // summer): the run hour ending at 12 holds the solar time 12 + E (- 1).
        const int h = primera + 11;
        EXPECT_NEAR(k.temperaturaSeca[h - primera], (h + e - (c.verano ? 1 : 0)) * kRampa, kTolRampa);
    }
}

TEST_F(ClimaTexto, AngulosSolaresAlSalirYPonerseElSol) {
    const std::string dir = CarpetaTemporal("clima_orto");
    // 3 November at latitude 35 (no summer time): sunset at hour L0 + 2,
    // sunrise after L1 (both on the file's solar clock).
    const int l0 = 7296 + 48 + 15, l1 = 7296 + 48 + 24 + 5;
    auto valores = [&](int l) {
        Registro r = Rampa(l);
        if (l == l0) r.acimut = 100, r.cenit = 70;
        if (l == l0 + 1) r.acimut = 120, r.cenit = 80;
        if (l == l1 + 1) r.acimut = -120, r.cenit = 85;
        if (l == l1 + 2) r.acimut = -100, r.cenit = 75;
        if (l > l0 + 1 && l <= l1) r.acimut = 0, r.cenit = 90;
        return r;
    };
    const std::string ruta = EscribirClima(dir + "orto.txt", 35, 0, 0, valores);
    ClimaHorario k = LeerClimaTexto(ruta, 7296, 7500, 0.0f, false);
    const float f = static_cast<float>(Meteorologia::EcuacionDelTiempo(307) / 60.0);  // fraction past a record
    // Between the last sun-up record and the first sun-down one: the line
    // through the two records before the 0.
    EXPECT_NEAR(k.acimutSolar[l0 + 1 - 7296], 120 + 20 * f, 1e-3);
    EXPECT_NEAR(k.cenitSolar[l0 + 1 - 7296], 80 + 10 * f, 1e-3);
    // Between the 0 and the first sun-up record: the line through that record
    // and the next one; the zenith is limited to 90.
    const float f4 = static_cast<float>(Meteorologia::EcuacionDelTiempo(308) / 60.0);  // 4 November
    EXPECT_NEAR(k.acimutSolar[l1 - 7296], -120 - 20 * (1 - f4), 1e-3);
    EXPECT_FLOAT_EQ(k.cenitSolar[l1 - 7296], 90.0f);
}

TEST_F(ClimaTexto, AcimutAlMediodiaDelHemisferioSur) {
    // Around solar noon a southern sun passes from -170 to +170 through the
    // north (180); the northern mirror passes from -10 to +10 through 0.
    const std::string dir = CarpetaTemporal("clima_norte");
    const int l2 = 7296 + 48 + 11;  // 3 November, solar hours 12 and 13
    for (float lat : {35.0f, -35.0f}) {
        SCOPED_TRACE(lat);
        auto valores = [&](int l) {
            Registro r = Rampa(l);
            if (l == l2) r.acimut = lat > 0 ? -10 : -170, r.cenit = 40;
            if (l == l2 + 1) r.acimut = lat > 0 ? 10 : 170, r.cenit = 40;
            return r;
        };
        const std::string ruta = EscribirClima(dir + "norte.txt", lat, 0, 0, valores);
        ClimaHorario k = LeerClimaTexto(ruta, 7296, 7500, 0.0f, false);
        const float f = static_cast<float>(Meteorologia::EcuacionDelTiempo(307) / 60.0);
        // The southern site keeps summer time in November: one run hour later.
        const int indice = l2 - 7296 + (lat < 0 ? 1 : 0);
        const float a = k.acimutSolar[indice];
        if (lat > 0)
            EXPECT_NEAR(a, -10 + 20 * f, 1e-3);
        else
            EXPECT_NEAR(a, -170 - 20 * f, 1e-3);  // through 180, not through 0
    }
}

TEST_F(ClimaTexto, CabeceraYErrores) {
    const std::string dir = CarpetaTemporal("clima_errores");
    const std::string ruta = EscribirClima(dir + "madrid.met2", 40.4f, -3.7f, 667, Rampa);
    ClimaHorario c = LeerClimaTexto(ruta, 0, 23, 0.0f, false);
    EXPECT_FLOAT_EQ(c.latitud, 40.4f);
    EXPECT_FLOAT_EQ(c.longitud, -3.7f);
    EXPECT_FLOAT_EQ(c.altitud, 667.0f);

    const std::string corto = EscribirClima(dir + "corto.met2", 40, 0, 0, Rampa, 100);
    EXPECT_EQ(MensajeFatal([&] { LeerClimaTexto(corto, 0, 8759, 0.0f, false); }),
              "El fichero de clima " + corto +
                  " tiene 100 registros horarios para el per\xEDodo de c\xE1lculo; se necesitan 8760");
    // The part of the year that the short file covers is enough.
    EXPECT_EQ(MensajeFatal([&] { LeerClimaTexto(corto, 0, 99, 0.0f, false); }), "<sin error>");

    std::FILE* f = std::fopen((dir + "roto.met2").c_str(), "w");
    std::fprintf(f, "x\n-34 -56 30\n1 1 1 20 10 0 0 0.008 0 3 90 0 90 0\n1 1 2 20 10 0 0\n");
    std::fclose(f);
    EXPECT_EQ(MensajeFatal([&] { LeerClimaTexto(dir + "roto.met2", 0, 1, 0.0f, false); }),
              "Registro de clima incompleto, con 7 valores (se esperan 14): " + dir + "roto.met2, l\xEDnea 4");
    f = std::fopen((dir + "sincabecera.met2").c_str(), "w");
    std::fprintf(f, "x\nlatitud\n");
    std::fclose(f);
    EXPECT_NE(MensajeFatal([&] { LeerClimaTexto(dir + "sincabecera.met2", 0, 1, 0.0f, false); }).find("l\xEDnea 2"),
              std::string::npos);
    // A site line short of a number says how many it has.
    for (const auto& [cabecera, cuantos] : {std::pair{"-34 -56", "2 n\xFAmeros"}, {"-34", "1 n\xFAmero"}}) {
        std::ofstream(dir + "corta.met2", std::ios::binary)
            << "x\n" << cabecera << "\n1 1 1 20 10 0 0 0.008 0 3 90 0 90 0\n";
        EXPECT_EQ(MensajeFatal([&] { LeerClimaTexto(dir + "corta.met2", 0, 0, 0.0f, false); }),
                  "Fichero de clima mal definido, l\xEDnea 2 (latitud, longitud y altitud): " + dir +
                      "corta.met2: tiene " + cuantos + " (se esperan 3)");
    }
    // "%f" reads "nan" and "inf": a site position must be a number.
    f = std::fopen((dir + "nan.met2").c_str(), "w");
    std::fprintf(f, "x\n-34 nan 30\n1 1 1 20 10 0 0 0.008 0 3 90 0 90 0\n");
    std::fclose(f);
    EXPECT_NE(MensajeFatal([&] { LeerClimaTexto(dir + "nan.met2", 0, 0, 0.0f, false); }).find("l\xEDnea 2"),
              std::string::npos);
    EXPECT_EQ(MensajeFatal([&] { LeerClimaTexto(dir + "no_existe.met2", 0, 1, 0.0f, false); }),
              "Error al abrir fichero de lectura: " + dir + "no_existe.met2 (no existe)");
    f = std::fopen((dir + "hex.met2").c_str(), "w");
    std::fprintf(f, "x\n-34 0x38 30\n1 1 1 20 10 0 0 0.008 0 3 90 0 90 0\n");
    std::fclose(f);
    EXPECT_NE(MensajeFatal([&] { LeerClimaTexto(dir + "hex.met2", 0, 0, 0.0f, false); }).find("\"0x38\""),
              std::string::npos);
}

TEST_F(ClimaTexto, ValoresNoFinitosYFechasFueraDeRangoSonFatales) {
    const std::string dir = CarpetaTemporal("clima_no_finitos");
    struct Caso {
        const char* registro;
        const char* mensaje;
    };
    const Caso casos[] = {
        // Month and day beyond any integer, or any date but the record's
        // own hour of the year (the first record is 1 January, hour 1).
        {"1e9999 1 1 20 10 0 0 0.008 0 3 90 0 90 0", "N\xFAmero fuera de rango en el registro de clima: "},
        {"1e30 1 1 20 10 0 0 0.008 0 3 90 0 90 0", "Registro de clima fuera del orden del calendario: "},
        {"1 -1e30 1 20 10 0 0 0.008 0 3 90 0 90 0", "Registro de clima fuera del orden del calendario: "},
        {"12.5 31.9 1 20 10 0 0 0.008 0 3 90 0 90 0", "Registro de clima fuera del orden del calendario: "},
        {"1.5 1 1 20 10 0 0 0.008 0 3 90 0 90 0", "Registro de clima fuera del orden del calendario: "},
        {"13 1 1 20 10 0 0 0.008 0 3 90 0 90 0", "Registro de clima fuera del orden del calendario: "},
        {"0.5 1 1 20 10 0 0 0.008 0 3 90 0 90 0", "Registro de clima fuera del orden del calendario: "},
        {"1 1 1 20 10 0 0 0.008 0 3 90 0 90 0", "<sin error>"},
        // "%f" reads these words; a weather value must be a number.
        {"1 1 1 nan 10 0 0 0.008 0 3 90 0 90 0", "Valor no num\xE9rico en el registro de clima: "},
        {"1 1 inf 20 10 0 0 0.008 0 3 90 0 90 0", "Valor no num\xE9rico en el registro de clima: "},
        {"1 1 1 20 10 0 0 0.008 0 3 90 0 -infinity 0", "Valor no num\xE9rico en el registro de clima: "},
        // Hexadecimal forms and trailing letters are not numbers either.
        {"1 1 1 0x1A 10 0 0 0.008 0 3 90 0 90 0", "Valor no num\xE9rico en el registro de clima: "},
        {"1 1 1 1O.5 10 0 0 0.008 0 3 90 0 90 0", "Valor no num\xE9rico en el registro de clima: "},
        {"1 1 1 20C 10 0 0 0.008 0 3 90 0 90 0", "Valor no num\xE9rico en el registro de clima: "},
        {"1 1 1 20 10 0 0 0.008 0 3 90 0 90", "Registro de clima incompleto, con 13 valores (se esperan 14): "},
    };
    for (const Caso& c : casos) {
        const std::string ruta = dir + "raro.met2";
        std::FILE* f = std::fopen(ruta.c_str(), "w");
        std::fprintf(f, "x\n-34 -56 30\n%s\n", c.registro);
        std::fclose(f);
        const std::string m = MensajeFatal([&] { LeerClimaTexto(ruta, 0, 0, 0.0f, false); });
        if (std::string(c.mensaje) == "<sin error>")
            EXPECT_EQ(m, c.mensaje) << c.registro;
        else
            EXPECT_EQ(m.rfind(c.mensaje + ruta + ", l\xEDnea 3", 0), 0u) << c.registro << " -> " << m;
    }
}

// The text with the first `de` replaced by `a`.
static std::string Reemplazar(std::string t, const std::string& de, const std::string& a) {
    return t.replace(t.find(de), de.size(), a);
}

// Every record of the file is the hour of the year it stands for, with 14
// values within physical bounds; otherwise the run would rate another
// climate (a beam of 1e30 W/m² passes any test of finiteness).
TEST_F(ClimaTexto, CalendarioYLimitesFisicos) {
    const std::string dir = CarpetaTemporal("clima_calendario");
    struct Caso {
        const char* nombre;
        std::function<std::string(int, const std::string&)> linea;  // line of record l from its usual text
        int dias2;   // days of February written
        const char* mensaje;
    };
    auto normal = [](int, const std::string& t) { return t; };
    const Caso casos[] = {
        {"bien", normal, 28, "<sin error>"},
        {"directa", [](int l, const std::string& t) { return l == 4000 ? Reemplazar(t, " 0.000 0.000 ", " 1e30 0.000 ") : t; },
         28, "l\xEDnea 4003: radiaci\xF3n directa horizontal = 1e+30 W/m\xB2 (debe estar entre 0 y 1400 W/m\xB2)"},
        {"fuera_de_orden",
         [](int l, const std::string& t) { return l == 100 ? Reemplazar(t, "1 5 5 ", "5 7 1 ") : t; },
         28, "l\xEDnea 103: mes 5, d\xED" "a 7, hora 1 (se espera mes 1, d\xED" "a 5, hora 5, la hora 101 del a\xF1o)"},
        {"bisiesto", normal, 29,
         "l\xEDnea 1419: mes 2, d\xED" "a 29, hora 1 (se espera mes 3, d\xED" "a 1, hora 1, la hora 1417 del a\xF1o)"},
        {"quince_valores", [](int l, const std::string& t) { return l == 10 ? t + " 7" : t; }, 28,
         "Registro de clima con 15 valores (se esperan 14): "},
        {"humedad", [](int l, const std::string& t) { return l == 20 ? Reemplazar(t, " 0.00800 ", " 0.20000 ") : t; },
         28, "humedad absoluta = 0.2 kg/kg (debe estar entre 0 y 0.1 kg/kg)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string ruta = dir + c.nombre + ".met2";
        std::FILE* f = std::fopen(ruta.c_str(), "w");
        std::fprintf(f, "Clima de prueba\n-34.83 -56.00 32\n");
        const int dias[12] = {31, c.dias2, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        int l = 0;
        for (int m = 0; m < 12; ++m)
            for (int d = 1; d <= dias[m]; ++d)
                for (int h = 1; h <= 24; ++h, ++l) {
                    char t[160];
                    std::snprintf(t, sizeof t, "%d %d %d %.3f 10.000 0.000 0.000 0.00800 0 3.000 90.000 0.000 90.000 0",
                                  m + 1, d, h, 15.0 + (l % 24) * 0.25);
                    std::fprintf(f, "%s\n", c.linea(l, t).c_str());
                }
        std::fclose(f);
        const std::string m = MensajeFatal([&] { LeerClimaTexto(ruta, 0, 47, -45.0f, false); });
        if (std::string(c.mensaje) == "<sin error>")
            EXPECT_EQ(m, c.mensaje);
        else
            EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
    }
}

// The library's weather files pass the checks whole.
// The bounds hold every hour a real year can have: the coldest air measured
// (Vostok, -89.2 °C) under a clear sky far colder still.
TEST(ClimaTextoHoras, LimitesDeUnAnoReal) {
    EXPECT_EQ(ValorClimaFueraDeLimites(-89.2f, -125.0f, 0.0f, 0.0f, 0.000001f, 5.0f, 90.0f, 0.0f, 120.0f), "");
    EXPECT_EQ(ValorClimaFueraDeLimites(-20.0f, -160.0f, 0.0f, 0.0f, 0.0005f, 5.0f, 90.0f, 0.0f, 120.0f),
              "temperatura de cielo = -160 \xB0" "C (debe estar entre -150 y 60 \xB0" "C)");
    EXPECT_EQ(ValorClimaFueraDeLimites(-95.0f, -120.0f, 0.0f, 0.0f, 0.00001f, 5.0f, 90.0f, 0.0f, 120.0f),
              "temperatura seca = -95 \xB0" "C (debe estar entre -90 y 60 \xB0" "C)");
}

// Hours that cannot happen although each value lies within its bounds.
TEST(ClimaTextoHoras, HorasQueNoPuedenDarse) {
    const float mar = PresionAtmosfericaEstandar(0.0f);
    EXPECT_NEAR(mar, 101325.0f, 1.0f);
    EXPECT_NEAR(PresionAtmosfericaEstandar(1500.0f), 84556.0f, 10.0f);  // ASHRAE Fundamentals, ch. 1, table 1
    const struct {
        float seca, cielo, humedad;
        const char* mensaje;  // "" when the hour can happen
    } casos[] = {
        {20.0f, 10.0f, 0.01475f, ""},  // saturated at 20 °C and sea level
        {20.0f, 10.0f, 0.0157f, ""},   // a deep low: 6 % less pressure
        {20.0f, 10.0f, 0.0165f, "humedad absoluta = 0.0165 kg/kg, por encima de la del aire saturado a la temperatura "
                                "seca de 20 \xB0" "C (0.015695 kg/kg a 95.2 kPa"},
        // Below 0 °C saturation is over water, as stations measure it: above
        // the ice's 0.00160 kg/kg at -10 °C.
        {-10.0f, -20.0f, 0.00176f, ""},
        {-20.0f, -30.0f, 0.09f, "humedad absoluta = 0.09 kg/kg, por encima de la del aire saturado a la temperatura "
                                "seca de -20 \xB0" "C"},
        {10.0f, 19.0f, 0.005f, ""},
        // A polar winter's inversion: overcast at its top, the sky 25 K
        // warmer than the station's air.
        {-60.0f, -35.0f, 0.00001f, ""},
        {10.0f, 55.0f, 0.005f, "temperatura de cielo = 55 \xB0" "C, 45.0 K por encima de la temperatura seca = 10 "
                               "\xB0" "C (el cielo no puede estar m\xE1s de 40 K por encima del aire)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        const std::string m = HoraClimaImposible(c.seca, c.cielo, c.humedad, mar);
        if (*c.mensaje == '\0')
            EXPECT_EQ(m, "");
        else
            EXPECT_EQ(m.rfind(c.mensaje, 0), 0u) << texto::Cp1252AUtf8(m);
    }
    EXPECT_EQ(HemisferioDistinto(-34.83f, -34.9f, "casa.inp"), "");
    EXPECT_EQ(HemisferioDistinto(0.0f, -34.9f, "casa.inp"), "");
    // The nearest station across the equator (Esmeraldas for Quito).
    EXPECT_EQ(HemisferioDistinto(0.99f, -0.22f, "casa.inp"), "");
    EXPECT_EQ(HemisferioDistinto(34.83f, -34.9f, "casa.inp"),
              "latitud = 34.83\xB0 (hemisferio norte) y LATITUDE = -34.9 (hemisferio sur) en el fichero de entrada "
              "casa.inp: el sol y las estaciones del clima no ser\xED" "an los del edificio");
}

// Beam radiation in an hour whose sun the file keeps below the horizon
// throughout (its zenith 90 in the record and in both beside it) is refused;
// beam in the hour of sunrise or sunset, whose sun is down at mid-hour but up
// at one end, is not.
TEST_F(ClimaTexto, DirectaConElSolBajoElHorizonte) {
    const std::string dir = CarpetaTemporal("clima_directa_noche");
    // The sun up from the record of hour 9 to that of hour 18.
    auto dia = [](int l, int conDirecta) {
        Registro r = Rampa(l);
        const int h = l % 24 + 1;
        r.cenit = h >= 9 && h <= 18 ? 45.0f : 90.0f;
        r.directa = h >= 9 && h <= 18 ? 300.0f : 0.0f;
        if (l == conDirecta) r.directa = 20.0f;
        return r;
    };
    const struct {
        int registro;  // record given 20 W/m² of beam
        bool refusado;
    } casos[] = {{1008 + 7, false}, {1008 + 18, false}, {1008 + 2, true}, {0, true}, {8759, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.registro);
        const std::string ruta = EscribirClima(dir + "c" + std::to_string(c.registro) + ".met2", -34.83f, -56.0f, 32,
                                               [&](int l) { return dia(l, c.registro); });
        const std::string m = MensajeFatal([&] { LeerClimaTexto(ruta, 0, 8759, -45.0f, false); });
        if (c.refusado)
            EXPECT_EQ(m, "Valor imposible en el registro de clima: " + ruta + ", l\xEDnea " +
                             std::to_string(c.registro + 3) +
                             ": radiaci\xF3n directa horizontal = 20 W/m\xB2 con el sol bajo el horizonte toda la hora "
                             "(\xE1ngulo cenital del fichero de 90\xB0 o m\xE1s en este registro y en los de las horas "
                             "de antes y de despu\xE9s)");
        else
            EXPECT_EQ(m, "<sin error>");
    }
}

// The validation weather (Denver, 1650 m, TMY3) too: its hours pass the checks of impossible hours (humidity against
// saturation at the site's pressure, the sky against the air, beam by night).
TEST_F(ClimaTexto, FicherosDeLaBibliotecaPasanLasComprobaciones) {
    std::vector<std::string> rutas;
    for (const char* z : {"ZONA_A", "ZONA_B", "ZONA_C"})
        rutas.push_back(std::string(HALVORA_DATA_DIR) + "/Meteorologia/" + z + ".MET2");
    rutas.push_back(ClimaValidacion());
    for (const std::string& r : rutas) {
        SCOPED_TRACE(r);
        g_.PonerHorarioVerano(true);
        EXPECT_EQ(MensajeFatal([&] { LeerClimaTexto(r, 0, 8759, -45.0f, false); }), "<sin error>");
    }
}

namespace {

// The bytes of a file, and a file made of bytes.
std::string Contenido(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
std::string Poner(const std::string& ruta, const std::string& bytes) {
    std::ofstream(ruta, std::ios::binary) << bytes;
    return ruta;
}

// The text with every line feed turned into CR LF.
std::string ConCrLf(const std::string& t) {
    std::string r;
    for (char c : t) r += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return r;
}

}  // namespace

// A year may end as editors leave a text file: with or without its last line
// feed, in CR LF, with blank lines, with the Ctrl-Z that ends a DOS file.
// Each runs as the plain year does.
TEST_F(ClimaTexto, FinalesDeFicheroQueTerminanElAno) {
    const std::string dir = CarpetaTemporal("clima_finales");
    const std::string ano = Contenido(EscribirClima(dir + "plano.met2", -34.83f, -56.0f, 32, Rampa, 8760, false));
    const ClimaHorario plano = LeerClimaTexto(dir + "plano.met2", 0, 8759, -45.0f, false);
    const struct {
        const char* nombre;
        std::string texto;
    } casos[] = {
        {"salto", ano + "\n"},
        {"crlf", ConCrLf(ano + "\n")},
        {"lineas_en_blanco", ano + "\n\n  \n\t\r\n\n"},
        {"ctrl_z", ano + "\r\n\x1A"},
        {"ctrl_z_sin_salto", ano + "\x1A"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string ruta = Poner(dir + c.nombre + ".met2", c.texto);
        ClimaHorario k;
        ASSERT_EQ(MensajeFatal([&] { k = LeerClimaTexto(ruta, 0, 8759, -45.0f, false); }), "<sin error>");
        EXPECT_EQ(k.temperaturaSeca, plano.temperaturaSeca);
        EXPECT_EQ(k.cenitSolar, plano.cenitSolar);
    }
}

// What follows the year is looked at without being read whole: a year
// followed by 1 GB of zero bytes (a sparse file, no disk) is refused at once,
// naming the bytes after the year and what they hold; so is a record of more,
// and a file far larger than any year whatever it holds. Before, the reader
// loaded the whole file: seconds and a GB of memory for the zeros.
TEST_F(ClimaTexto, LoQueSigueAlAnoSeRechazaSinLeerloEntero) {
    const std::string dir = CarpetaTemporal("clima_cola");
    const std::string ano = Contenido(EscribirClima(dir + "ano.met2", -34.83f, -56.0f, 32, Rampa));
    const uintmax_t kGB = uintmax_t{1} << 30;
    const std::string tras = " no acaba con su a\xF1o: sobran ";
    const struct {
        const char* nombre;
        std::string texto;      // the file's bytes
        uintmax_t ceros;        // zero bytes after them
        int ultima;             // last hour of the run
        std::string mensaje;    // after the file's path
    } casos[] = {
        {"ceros", ano, kGB, 8759,
         tras + "1073741824 bytes tras el a\xF1o (tras la l\xEDnea 8762, la del registro de la hora 8760); la "
                "l\xEDnea 8763 es \"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00...\""},
        {"registro_de_mas", ano + "\n1 1 1 20 10 0 0 0.008 0 3 90 0 90 0\n", 0, 23,
         tras + "37 bytes tras el a\xF1o (tras la l\xEDnea 8762, la del registro de la hora 8760); la l\xEDnea 8764 "
                "es \"1 1 1 20 10 0 0 ...\""},
        {"ctrl_z_en_medio", ano + "\x1A\n\x1A", 0, 8759,
         tras + "3 bytes tras el a\xF1o (tras la l\xEDnea 8762, la del registro de la hora 8760); la l\xEDnea 8763 es "
                "\"\\x1A\""},
        // 1 MB of blank lines, then 1 GB: too large for a year, whatever
        // follows.
        {"blancos_y_ceros", ano + std::string(1 << 20, '\n'), kGB, 8759,
         tras + "1074790400 bytes tras el a\xF1o (tras la l\xEDnea 8762, la del registro de la hora 8760) y un fichero "
                "de clima de texto no pasa de 17524000 bytes"},
        // A short file serves a short run; zeros where its next line would be
        // are no line of it.
        {"corto_y_ceros", ano.substr(0, ano.find("\n1 5 5 ") + 1), kGB, 99,
         ", l\xEDnea 103: \"\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00...\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string ruta = Poner(dir + c.nombre + ".met2", c.texto);
        if (c.ceros) std::filesystem::resize_file(ruta, c.texto.size() + c.ceros);
        const std::string m = MensajeFatal([&] { LeerClimaTexto(ruta, 0, c.ultima, -45.0f, false); });
        EXPECT_NE(m.find(ruta + c.mensaje), std::string::npos) << texto::Cp1252AUtf8(m);
        std::filesystem::remove(ruta);
    }
}

// A file that holds more than a year can: lines far longer than a record,
// and a year that does not end within the bytes of any year (8762 lines of
// 2000 characters).
TEST_F(ClimaTexto, UnAnoNoPasaDeSuTamano) {
    const std::string dir = CarpetaTemporal("clima_tamano");
    const std::string ano = Contenido(EscribirClima(dir + "ano.met2", -34.83f, -56.0f, 32, Rampa));
    std::string larga = ano;
    larga.insert(larga.find(" 0\n1 1 3 "), 70000, ' ');
    std::string ancha;
    for (size_t i = 0, j; i < ano.size(); i = j + 1) {
        j = ano.find('\n', i);
        ancha += ano.substr(i, j - i) + std::string(2100 - (j - i), ' ') + "\n";
    }
    const struct {
        const char* nombre;
        const std::string& texto;
        std::string mensaje;
    } casos[] = {
        {"larga", larga, "L\xEDnea de m\xE1s de 65536 caracteres en el fichero de clima: "},
        {"ancha", ancha, "El fichero de clima "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string ruta = Poner(dir + c.nombre + ".met2", c.texto);
        const std::string m = MensajeFatal([&] { LeerClimaTexto(ruta, 0, 23, -45.0f, false); });
        EXPECT_EQ(m.rfind(c.mensaje + ruta, 0), 0u) << texto::Cp1252AUtf8(m);
        if (c.nombre == std::string("larga"))
            EXPECT_NE(m.find(", l\xEDnea 4: \"1 1 2 0.005 0.00...\""), std::string::npos) << texto::Cp1252AUtf8(m);
        else
            EXPECT_NE(m.find(" tiene " + std::to_string(ancha.size()) + " bytes y su a\xF1o no acaba en los primeros "
                             "17524000 (l\xEDnea " + std::to_string(17524000 / 2101 + 1) + "): un fichero de clima de texto no pasa de 17524000 bytes, 8762 "
                             "l\xEDneas de hasta 2000 caracteres"),
                      std::string::npos)
                << texto::Cp1252AUtf8(m);
    }
}
