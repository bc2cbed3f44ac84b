// Site weather statistics: record count, reader choice and monthly figures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ClimaTexto.h"
#include "CodificadorClima.h"
#include "EntornoCalculo.h"
#include "Fatal.h"
#include "Meteo.h"

// The validation weather year (tests/support/CajaEnsayo.h).
std::string ClimaValidacion();

namespace {

struct Hora {
    float seca = 25, cielo = 25, directa = 0, difusa = 0, humedad = 0.008f, acimut = 0, cenit = 90;
};

std::string Escribir(const std::string& ruta, float latitud, const std::function<Hora(int)>& valores,
                     int registros = 8760, bool saltoFinal = true) {
    std::FILE* f = std::fopen(ruta.c_str(), "w");
    std::fprintf(f, "Estadisticas de prueba\n%.2f -56.00 30\n", latitud);
    const int dias[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int l = 0;
    for (int m = 0; m < 12; ++m)
        for (int d = 1; d <= dias[m]; ++d)
            for (int h = 1; h <= 24 && l < registros; ++h, ++l) {
                Hora v = valores(l);
                std::fprintf(f, "%d %d %d %.3f %.3f %.3f %.3f %.5f 0 3.0 90 %.3f %.3f 0%s", m + 1, d, h, v.seca, v.cielo,
                             v.directa, v.difusa, v.humedad, v.acimut, v.cenit,
                             (l + 1 < registros || saltoFinal) ? "\n" : "");
            }
    std::fclose(f);
    return ruta;
}

struct Resumen {
    float lat, inv[12], ver[12], solAire[12], noche[12], dh[12], dv[8][12], df[12], cielo[12], horas[12], alt[8][12];
};

Resumen Resumir(Meteo& m) {
    Resumen r{};
    m.ResumenMensual("", r.lat, r.inv, r.ver, r.solAire, r.noche, r.dh, r.dv, r.df, r.cielo, r.horas, r.alt);
    return r;
}

}  // namespace

TEST(Meteo, CuentaLosRegistrosConYSinSaltoFinal) {
    const std::string dir = CarpetaTemporal("meteo_registros");
    auto rampa = [](int l) {
        Hora h;
        h.seca = static_cast<float>(l % 1000) / 10;
        return h;
    };
    for (bool salto : {true, false}) {
        Meteo m;
        m.Leer(Escribir(dir + (salto ? "con.met2" : "sin.met2"), -34.8f, rampa, 8760, salto));
        EXPECT_FLOAT_EQ(m.latitud, -34.8f);
        EXPECT_FLOAT_EQ(m.temperaturaSeca[2160], rampa(2160).seca);  // 1 April hour 1
        EXPECT_FLOAT_EQ(m.temperaturaSeca[8759], rampa(8759).seca);
        EXPECT_EQ(m.mes, 12);
        EXPECT_EQ(m.dia, 31);
        EXPECT_EQ(m.hora, 24);
    }
    const std::string corto = Escribir(dir + "corto.met2", -34.8f, rampa, 8759);
    Meteo m;
    EXPECT_EQ(MensajeFatal([&] { m.Leer(corto); }),
              "El fichero de clima " + corto + " tiene 8759 registros horarios; se necesitan 8760");
}

TEST(Meteo, HumedadRelativaDelRegistro) {
    // 20 °C with 0.00726 kg/kg is 50 % at sea level (ASHRAE).
    const std::string dir = CarpetaTemporal("meteo_hr");
    Meteo m;
    m.Leer(Escribir(dir + "hr.met2", -34.8f, [](int) {
        Hora h;
        h.seca = 20;
        h.humedad = 0.00726f;
        return h;
    }));
    EXPECT_NEAR(m.humedadRelativa[100], 50.0, 0.5);
    float lat, a[12], b[12], c[12], d[12], e[12], v[8][12], f[12], g[12], h[12], al[8][12];
    m.ResumenMensual("", lat, a, b, c, d, e, v, f, g, h, al);
    EXPECT_NEAR(m.humedadMensual[6], 50.0, 0.5);
    EXPECT_FLOAT_EQ(m.temperaturaAnual, 20.0f);
    EXPECT_FLOAT_EQ(m.temperaturaEnero, 20.0f);
}

TEST(Meteo, EleccionDelLectorPorExtension) {
    const std::string dir = CarpetaTemporal("meteo_bin");
    EntornoCalculo e(24, 1);
    for (const char* nombre : {"site.bin", "site.BIN", "Site.Bin"}) {
        Meteo m;
        // The packed reader is the one that reports the missing file.
        EXPECT_EQ(MensajeFatal([&] { m.Leer(dir + nombre); }),
                  std::string("No se puede abrir el fichero de clima empaquetado: ") + dir + nombre);
    }
    // Only the file's own extension counts: a folder named like one does not,
    // nor does a name without any extension.
    const std::string sub = dir + "datos.bin/";
    std::filesystem::create_directories(sub);
    for (const std::string& ruta : {sub + "zona", dir + "binario"}) {
        Escribir(ruta, 30, [](int) { return Hora{}; });
        Meteo m;
        EXPECT_EQ(MensajeFatal([&] { m.Leer(ruta); }), "<sin error>") << ruta;
    }
}

TEST(Meteo, GradosDiaYRadiacionMensual) {
    const std::string dir = CarpetaTemporal("meteo_resumen");
    // Neutral year (25 °C, sky 25 °C, no sun) with a few marked hours.
    const int calor = 100;          // January, 4 h: 30 °C
    const int frio = 744 + 3;       // February, 3 h: 15 °C
    const int sol = 1416 + 12;      // March: sun due south, zenith 60, beam 100
    auto valores = [&](int l) {
        Hora h;
        if (l == calor) h.seca = 30;
        if (l == frio) h.seca = 15;
        if (l == sol) h.acimut = 0, h.cenit = 60, h.directa = 100, h.difusa = 50;
        return h;
    };
    Meteo m;
    m.Leer(Escribir(dir + "resumen.met2", 40, valores));
    Resumen r = Resumir(m);
    EXPECT_FLOAT_EQ(r.lat, 40.0f);
    EXPECT_NEAR(r.ver[0], 5.0 / 24, 1e-6);
    EXPECT_NEAR(r.inv[0], 0.0, 1e-6);
    EXPECT_NEAR(r.solAire[0], ((20 * 30 + 5 * 25) / 25.0 - 25) / 24, 1e-6);
    EXPECT_NEAR(r.inv[1], 5.0 / 24, 1e-6);
    EXPECT_NEAR(r.noche[1], 10.0 / 24, 1e-6);
    EXPECT_NEAR(r.noche[0], 0.0, 1e-6);  // 30 °C at 4 h is no night cooling potential

    // Beam on the verticals: 100 W/m² on the horizontal at zenith 60 is
    // 173.2 W/m² on a south wall and 122.5 on the south-east and south-west.
    const double sur = 100 * std::tan(60 * M_PI / 180) / 1000;
    EXPECT_NEAR(r.dh[2], 0.1, 1e-6);
    EXPECT_NEAR(r.df[2], 0.05, 1e-6);
    EXPECT_NEAR(r.dv[4][2], sur, 1e-5);
    EXPECT_NEAR(r.dv[3][2], sur * std::sqrt(0.5), 1e-5);
    EXPECT_NEAR(r.dv[5][2], sur * std::sqrt(0.5), 1e-5);
    for (int o : {0, 1, 7}) EXPECT_EQ(r.dv[o][2], 0.0f) << o;
    EXPECT_NEAR(r.alt[4][2], 30.0, 1e-3);
    EXPECT_EQ(r.horas[2], 1.0f);
    EXPECT_EQ(r.horas[3], 0.0f);
}

TEST(Meteo, CieloClaroSegunElHemisferio) {
    // cos z = 0.5 and a beam of 350 W/m². The clear-sky beam is 310.6 W/m²
    // with the summer atmosphere (B = 0.205) and 399.4 W/m² with the winter
    // one (B = 0.142, A = 1060.78): the hour counts 1 in summer and
    // 350 / 399.4 in winter, June being winter at a southern site.
    const std::string dir = CarpetaTemporal("meteo_cielo");
    const int junio = 3624 + 12, diciembre = 8016 + 12;
    auto valores = [&](int l) {
        Hora h;
        if (l == junio || l == diciembre) h.acimut = 0, h.cenit = 60, h.directa = 350, h.difusa = 80;
        return h;
    };
    const double invierno = 350 / (0.5 * 1060.78 / std::exp(0.142 / 0.5));
    for (float lat : {35.0f, -35.0f}) {
        SCOPED_TRACE(lat);
        Meteo m;
        m.Leer(Escribir(dir + "cielo.met2", lat, valores));
        Resumen r = Resumir(m);
        EXPECT_NEAR(r.cielo[5], lat > 0 ? 1.0 : invierno, 1e-3);
        EXPECT_NEAR(r.cielo[11], lat > 0 ? invierno : 1.0, 1e-3);
    }
    EXPECT_NEAR(0.5 * 935.98 / std::exp(0.205 / 0.5), 310.6, 0.05);
}

TEST(Meteo, ValoresNoFinitosYFechasFueraDeRangoSonFatales) {
    const std::string dir = CarpetaTemporal("meteo_no_finitos");
    struct Caso {
        const char* cabecera;
        const char* registro;
        const char* mensaje;  // followed by the file and line 3, except for the header
    };
    const Caso casos[] = {
        // Month, day and hour beyond any integer: checked before the conversion.
        {"-34", "1e30 1 1 20 10 0 0 0.008 0 3 90 0 90 0", "Fecha no v\xE1lida en el registro de clima: "},
        {"-34", "1 1 -1e30 20 10 0 0 0.008 0 3 90 0 90 0", "Fecha no v\xE1lida en el registro de clima: "},
        {"-34", "1 32 1 20 10 0 0 0.008 0 3 90 0 90 0", "Fecha no v\xE1lida en el registro de clima: "},
        {"-34", "1 1 25 20 10 0 0 0.008 0 3 90 0 90 0", "Fecha no v\xE1lida en el registro de clima: "},
        // "%f" reads these words; a weather value must be a number.
        {"-34", "1 1 1 nan 10 0 0 0.008 0 3 90 0 90 0", "Valor no num\xE9rico en el registro de clima: "},
        {"-34", "inf 1 1 20 10 0 0 0.008 0 3 90 0 90 0", "Valor no num\xE9rico en el registro de clima: "},
        {"-34", "1 1 1 20 10 0 0 -nan 0 3 90 0 90 0", "Valor no num\xE9rico en el registro de clima: "},
        {"nan", "1 1 1 20 10 0 0 0.008 0 3 90 0 90 0",
         "Valor no num\xE9rico en la l\xEDnea 2 (latitud, longitud y altitud) del fichero de clima "},
        // Hexadecimal forms and trailing letters are not numbers either.
        {"-34", "1 1 1 0x1A 10 0 0 0.008 0 3 90 0 90 0", "Valor no num\xE9rico en el registro de clima: "},
        {"-34", "1 1 1 20 10 0 0 0.008 0 3 90 0 9O 0", "Valor no num\xE9rico en el registro de clima: "},
        {"-34S", "1 1 1 20 10 0 0 0.008 0 3 90 0 90 0",
         "Valor no num\xE9rico en la l\xEDnea 2 (latitud, longitud y altitud) del fichero de clima "},
        // A record cut short says how many values it has.
        {"-34", "1 1 1 20 10 0 0 0.008 0 3 90", "Registro de clima incompleto, con 11 valores (se esperan 14): "},
        // One rule for both text readers: 14 values, as the run's reader
        // takes them, neither 13 nor more than 14.
        {"-34", "1 1 1 20 10 0 0 0.008 0 3 90 0 90", "Registro de clima incompleto, con 13 valores (se esperan 14): "},
        {"-34", "1 1 1 20 10 0 0 0.008 0 3 90 0 90 0 7", "Registro de clima con 15 valores (se esperan 14): "},
    };
    for (const Caso& c : casos) {
        const std::string ruta = dir + "raro.met2";
        std::FILE* f = std::fopen(ruta.c_str(), "w");
        std::fprintf(f, "x\n%s -56 30\n%s\n", c.cabecera, c.registro);
        std::fclose(f);
        Meteo m;
        const bool cabecera = std::string(c.cabecera) != "-34";
        const std::string mensaje = MensajeFatal([&] { m.Leer(ruta); });
        EXPECT_EQ(mensaje.rfind(c.mensaje + ruta + (cabecera ? "" : ", l\xEDnea 3"), 0), 0u) << c.registro << " -> " << mensaje;
    }
}

// Line 2 is the site's latitude, longitude and altitude, three numbers, in
// both text readers: one more or one less is refused by both alike, naming
// the file, the line and the count.
TEST(Meteo, UnaReglaParaLaLinea2EnAmbosLectores) {
    const std::string dir = CarpetaTemporal("meteo_linea2");
    const std::string ruta = dir + "sitio.met2";
    const std::string malDefinido = "Fichero de clima mal definido, l\xEDnea 2 (latitud, longitud y altitud): " + ruta;
    const std::string enLinea2 = "la l\xEDnea 2 (latitud, longitud y altitud) del fichero de clima " + ruta;
    const struct {
        const char* linea2;
        std::string mensaje;
    } casos[] = {
        {"-34 -56 30", "El fichero de clima " + ruta + " tiene 1 registro horario; se necesitan 8760"},
        {" -34.83\t-56.00 32 \r", "El fichero de clima " + ruta + " tiene 1 registro horario; se necesitan 8760"},
        {"-34 -56 30 7", malDefinido + ": tiene 4 n\xFAmeros (se esperan 3)"},
        {"-34 -56", malDefinido + ": tiene 2 n\xFAmeros (se esperan 3)"},
        {"-34", malDefinido + ": tiene 1 n\xFAmero (se esperan 3)"},
        {"", malDefinido + ": tiene 0 n\xFAmeros (se esperan 3)"},
        {"-34 -56 30 Montevideo", "Valor no num\xE9rico en " + enLinea2 + ": \"Montevideo\""},
        {"-34 -56 1e39", "N\xFAmero fuera de rango en " + enLinea2 +
                             ": \"1e39\" (el valor absoluto de un n\xFAmero no puede pasar de 3.40282347e+38)"},
        {"95 -56 30", malDefinido + ": latitud = 95\xB0 (debe estar entre -90 y 90\xB0)"},
    };
    for (const auto& c : casos) {
        std::ofstream(ruta, std::ios::binary) << "x\n" << c.linea2 << "\n1 1 1 20 10 0 0 0.008 0 3 90 0 90 0\n";
        // The run's reader takes its one record for a run of one hour.
        const std::string excitacion = MensajeFatal([&] { LeerClimaTexto(ruta, 0, 0, 0.0f, false); });
        Meteo m;
        EXPECT_EQ(MensajeFatal([&] { m.Leer(ruta); }), c.mensaje) << c.linea2;
        EXPECT_EQ(excitacion, c.mensaje.find("registro horario") != std::string::npos ? "<sin error>" : c.mensaje)
            << c.linea2;
    }
}

// A number that a float cannot hold is told as out of range, with the value
// written and the range, however far out it lies; one so near zero that no
// double holds it is told so. Which of the two is the value's, whatever the
// sign of its exponent.
TEST(Meteo, NumerosFueraDeRangoConSuValor) {
    const std::string dir = CarpetaTemporal("meteo_fuera_de_rango");
    const std::string ruta = dir + "rango.met2";
    const std::string maximo = " (el valor absoluto de un n\xFAmero no puede pasar de 3.40282347e+38)";
    const std::string cercaDeCero = " (est\xE1 demasiado cerca de cero: un n\xFAmero distinto de cero no puede tener "
                                    "un valor absoluto menor que 4.94065646e-324; si es cero, escriba 0)";
    // 1e450 and 1e-401 (1e-381 with "e+20" after it), shown by their first
    // 40 characters.
    const std::string enorme = "1" + std::string(500, '0') + "e-50";
    const std::string diminuto = "0." + std::string(400, '0') + "1";
    const struct {
        std::string seca;
        std::string mensaje;
    } casos[] = {
        {"1e39", "\"1e39\"" + maximo},
        {"-1e39", "\"-1e39\"" + maximo},
        {"1e400", "\"1e400\"" + maximo},
        {"1e-400", "\"1e-400\"" + cercaDeCero},
        {enorme, "\"" + enorme.substr(0, 40) + "...\"" + maximo},
        {"-" + enorme, "\"-" + enorme.substr(0, 39) + "...\"" + maximo},
        {diminuto, "\"" + diminuto.substr(0, 40) + "...\"" + cercaDeCero},
        {diminuto + "e+20", "\"" + diminuto.substr(0, 40) + "...\"" + cercaDeCero},
        // Nearer zero than a float holds and not a double: read as 0.
        {"1e-50", ""},
    };
    for (const auto& c : casos) {
        std::ofstream(ruta, std::ios::binary) << "x\n-34 -56 30\n1 1 1 20 10 0 " << c.seca << " 0.008 0 3 90 0 90 0\n";
        const std::string esperado =
            c.mensaje.empty() ? "<sin error>" : "N\xFAmero fuera de rango en el registro de clima: " + ruta + ", l\xEDnea 3: " + c.mensaje;
        EXPECT_EQ(MensajeFatal([&] { LeerClimaTexto(ruta, 0, 0, 0.0f, false); }), esperado) << c.seca;
        Meteo m;
        EXPECT_EQ(MensajeFatal([&] { m.Leer(ruta); }),
                  c.mensaje.empty() ? "El fichero de clima " + ruta + " tiene 1 registro horario; se necesitan 8760"
                                    : esperado)
            << c.seca;
        // The records are counted once all are read: none when one is refused.
        EXPECT_EQ(m.registros, c.mensaje.empty() ? 1 : 0) << c.seca;
    }
}

// A line of blanks, tabs and carriage returns may stand among the records:
// both text readers skip it. A form feed or a vertical tab, blanks in the
// deck language, are none in a weather file: their line is refused.
TEST(Meteo, LineasEnBlancoEntreLosRegistros) {
    const std::string dir = CarpetaTemporal("meteo_lineas_en_blanco");
    const struct {
        const char* linea;
        bool blanca;
    } casos[] = {{"", true}, {" \t\r", true}, {"\t\t", true}, {"\f", false}, {" \v ", false}};
    int k = 0;
    for (const auto& c : casos) {
        const std::string ruta = dir + "clima" + std::to_string(++k) + ".met2";
        std::ofstream(ruta, std::ios::binary) << "x\n-34 -56 30\n" << c.linea << "\n1 1 1 20 10 0 0 0.008 0 3 90 0 90 0\n";
        const std::string excitacion = MensajeFatal([&] { LeerClimaTexto(ruta, 0, 0, 0.0f, false); });
        Meteo m;
        const std::string estadisticas = MensajeFatal([&] { m.Leer(ruta); });
        if (c.blanca) {
            EXPECT_EQ(excitacion, "<sin error>") << k;
            EXPECT_EQ(estadisticas, "El fichero de clima " + ruta + " tiene 1 registro horario; se necesitan 8760") << k;
        } else {
            for (const std::string& mensaje : {excitacion, estadisticas})
                EXPECT_EQ(mensaje.rfind("Valor no num\xE9rico en el registro de clima: " + ruta + ", l\xEDnea 3: ", 0), 0u)
                    << k << ": " << mensaje;
        }
    }
}

// The statistics read the text file as the exterior excitation does: a year
// that ends with blank lines or a Ctrl-Z is read, one followed by 1 GB of
// zero bytes (a sparse file) is refused at once, naming what follows the
// year, without loading the gigabyte.
TEST(Meteo, LoQueSigueAlAnoComoEnLaExcitacion) {
    const std::string dir = CarpetaTemporal("meteo_cola");
    auto rampa = [](int l) {
        Hora h;
        h.seca = static_cast<float>(l % 1000) / 10;
        return h;
    };
    const std::string ruta = Escribir(dir + "ano.met2", -34.8f, rampa);
    const uintmax_t ano = std::filesystem::file_size(ruta);
    const struct {
        const char* cola;
        uintmax_t ceros;
        const char* mensaje;
    } casos[] = {
        {"\r\n\n \n", 0, "<sin error>"},
        {"\x1A", 0, "<sin error>"},
        {"", uintmax_t{1} << 30,
         " no acaba con su a\xF1o: sobran 1073741824 bytes tras el a\xF1o (tras la l\xEDnea 8762, la del registro de "
         "la hora 8760); la l\xEDnea 8763 es \"\\x00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensaje);
        std::filesystem::resize_file(ruta, ano);
        std::ofstream(ruta, std::ios::binary | std::ios::app) << c.cola;
        if (c.ceros) std::filesystem::resize_file(ruta, ano + c.ceros);
        Meteo m;
        const std::string mensaje = MensajeFatal([&] { m.Leer(ruta); });
        if (std::string(c.mensaje) == "<sin error>") {
            EXPECT_EQ(mensaje, c.mensaje);
            EXPECT_FLOAT_EQ(m.temperaturaSeca[8759], rampa(8759).seca);
        } else {
            EXPECT_EQ(mensaje.rfind("El fichero de clima " + ruta + c.mensaje, 0), 0u) << mensaje;
        }
        EXPECT_EQ(m.registros, Meteo::kHoras);
    }
    std::filesystem::remove(ruta);
    // The library's years and the validation year are read whole.
    std::vector<std::string> rutas;
    for (const char* z : {"ZONA_A", "ZONA_B", "ZONA_C"})
        rutas.push_back(std::string(HALVORA_DATA_DIR) + "/Meteorologia/" + z + ".MET2");
    rutas.push_back(ClimaValidacion());
    for (const std::string& r : rutas) {
        Meteo m;
        EXPECT_EQ(MensajeFatal([&] { m.Leer(r); }), "<sin error>") << r;
    }
}

TEST(Meteo, FicheroEmpaquetadoDelAnoEntero) {
    // A northern packed year: 86 °F dry bulb with a 71 °F wet bulb at 29.9
    // inHg (30 °C, 21.7 °C, 101.25 kPa: 48 % relative humidity by the
    // psychrometric chart), 10 kn from sector 4, and a dry bulb that marks
    // the hours around the clock changes.
    EntornoCalculo e(24, 1);
    e.global2.longitudReferencia = 0.0f;
    auto hora = [](int a, int, int, int) {
        codificador::Enteros x;
        x.seca = 86 + 99;
        x.humeda = 71 + 99;
        x.presion = 149;
        x.viento = 10;
        x.sector = 4;
        if (a >= 2159 && a <= 2163) x.seca = x.humeda = 99 + 40 + (a - 2159);
        return x;
    };
    const std::string ruta = codificador::Escribir(CarpetaTemporal("meteo_empaquetado") + "Site.BIN", 40.4f, 3.7f,
                                                   -1, hora);
    Meteo m;
    m.Leer(ruta);
    EXPECT_FLOAT_EQ(m.latitud, 40.4f);
    EXPECT_FLOAT_EQ(m.longitud, -3.7f);
    EXPECT_FLOAT_EQ(m.zonaHoraria, -1.0f);
    EXPECT_FLOAT_EQ(e.global2.latitud, 40.4f);
    EXPECT_NEAR(m.temperaturaSeca[100], 30.0f, 1e-4);
    EXPECT_NEAR(m.humedadRelativa[100], 48.0f, 1.0f);
    EXPECT_NEAR(m.velocidadViento[100], 5.1444f, 1e-4);
    EXPECT_FLOAT_EQ(m.direccionViento[100], 90.0f);
    // Summer time from hour 2161: it and the next index both hold hour 2161.
    auto f = [](int grados) { return (grados - 32) * 5.0f / 9.0f; };
    EXPECT_NEAR(m.temperaturaSeca[2160], f(41), 1e-4);
    EXPECT_NEAR(m.temperaturaSeca[2161], f(42), 1e-4);
    EXPECT_NEAR(m.temperaturaSeca[2162], f(42), 1e-4);
    EXPECT_NEAR(m.temperaturaSeca[2163], f(43), 1e-4);
    EXPECT_NEAR(m.temperaturaSeca[2164], f(44), 1e-4);
    EXPECT_EQ(m.mes, 12);
    EXPECT_EQ(m.dia, 31);
    EXPECT_EQ(m.hora, 24);
}
