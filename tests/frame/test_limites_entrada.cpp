// Bounds of the input check and their messages: every value that a stored
// deck may hold runs (the set points and thresholds that switch something
// off included), a value that cannot be is refused naming its file, line,
// object and keyword, with its unit; a name of any length is shown cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fatal.h"
#include "Global1.h"
#include "Vocabulario.h"

namespace {

const std::string kRuta = "casa.inp";

// A keyword that a temperature switches on or off at: the deck text that
// gives it the value written in place of '@', and the start of the message
// on a value refused ("OBJECT: KEYWORD", or the keyword alone outside the
// objects).
struct Umbral {
    const char* texto;
    const char* donde;
};

const Umbral kUmbrales[] = {
    {"WINTER-INTERNAL-TEMPERATURE = @\n", "WINTER-INTERNAL-TEMPERATURE"},
    {"SUMMER-INTERNAL-TEMPERATURE = @\n", "SUMMER-INTERNAL-TEMPERATURE"},
    {"\"S\" = SYSTEM-CONDITIONS\n   RECOV-TEMP = @\n   ..\n", "SYSTEM-CONDITIONS \"S\": RECOV-TEMP"},
    {"\"E\" = SPACE\n   TEMPERATURA-INVIERNO-EXTERIOR-MAXIMA = @\n   ..\n",
     "SPACE \"E\": TEMPERATURA-INVIERNO-EXTERIOR-MAXIMA"},
    {"\"E\" = SPACE\n   TEMPERATURA-VERANO-ELEMENTO-MINIMA = @\n   ..\n", "SPACE \"E\": TEMPERATURA-VERANO-ELEMENTO-MINIMA"},
    {"\"T\" = PDEC\n   SUPPLY-MAX-TOWER = @\n   ..\n", "PDEC \"T\": SUPPLY-MAX-TOWER"},
};

std::string Con(const char* texto, const std::string& valor) {
    std::string t = texto;
    t.replace(t.find('@'), 1, valor);
    return t;
}

}  // namespace

// A set point or a threshold is a temperature a comparison is made at: the
// "off" values of stored decks (-100 for no building set point, -99 heats
// never, 99 or 999 cools never) run; absolute zero and below, and what no
// balance can hold, are refused.
TEST(LimitesEntrada, ConsignasYUmbralesDeTemperatura) {
    for (const Umbral& u : kUmbrales) {
        SCOPED_TRACE(u.texto);
        for (const char* v : {"-273.14", "-100", "-99", "20", "99", "999", "9999", "10000"})
            EXPECT_EQ(MensajeFatal([&] { vocabulario::ComprobarTexto(Con(u.texto, v), kRuta, true); }), "<sin error>")
                << v;
        for (const char* v : {"-273.15", "-300", "-999", "10001", "1e30"}) {
            const std::string m = MensajeFatal([&] { vocabulario::ComprobarTexto(Con(u.texto, v), kRuta, true); });
            EXPECT_NE(m.find("Error en el fichero casa.inp, l\xEDnea "), std::string::npos) << m;
            EXPECT_NE(m.find(std::string(u.donde) + " = " + v + ": valor imposible (debe ser mayor que -273.15 y "
                                                                 "hasta 10000 \xB0" "C"),
                      std::string::npos)
                << m;
        }
    }
    // The state of something real keeps its bounds: an indoor reference
    // temperature is no switch.
    const std::string m = MensajeFatal([] {
        vocabulario::ComprobarTexto("\"C\" = SPACE-CONDITIONS\n   TEMPERATURE = -99\n   ..\n", kRuta, true);
    });
    EXPECT_NE(m.find("SPACE-CONDITIONS \"C\": TEMPERATURE = -99: valor imposible (debe estar entre -90 y 100 \xB0" "C)"),
              std::string::npos)
        << m;
}

// The zonal model's air temperature of the defaults file is in kelvin, and
// its message says so: 20.0 reads as degrees Celsius.
TEST(LimitesEntrada, LaTemperaturaDelAireDeLosDefectosEnKelvin) {
    EXPECT_EQ(MensajeFatal([] { vocabulario::ComprobarTexto("AIR-TEMPERATURE = 293.15\n", "defectos.inp", false); }),
              "<sin error>");
    const std::string m =
        MensajeFatal([] { vocabulario::ComprobarTexto("ROCP = 1211\nAIR-TEMPERATURE = 20.0\n", "defectos.inp", false); });
    EXPECT_EQ(m, "Error en el fichero defectos.inp, l\xEDnea 2: AIR-TEMPERATURE = 20.0: valor imposible (debe estar entre "
                 "183.15 y 373.15 K; la temperatura del aire del modelo zonal se escribe en kelvin: 20 \xB0" "C son "
                 "293.15 K)");
}

// A window's skyline: a remote obstacle may stand beyond the 10 km of the
// building's own sizes (a hill 12 km across a plain), up to half the Earth's
// circumference; its height, and the window's own devices, stay within
// 10 km.
TEST(LimitesEntrada, HorizonteLejano) {
    auto ventana = [](const std::string& clave, const std::string& valores) {
        return "\"V\" = WINDOW\n   " + clave + " = ( " + valores + " )\n   ..\n";
    };
    for (const char* v : {"0, 10, 10000, 12000", "20000000, 0, 0, 1e7"})
        EXPECT_EQ(MensajeFatal([&] { vocabulario::ComprobarTexto(ventana("SKYLINE-L", v), kRuta, true); }),
                  "<sin error>")
            << v;
    struct Caso {
        std::string clave, valores, mensaje;
    } casos[] = {
        {"SKYLINE-L", "0, 0, 0, 20000003", "SKYLINE-L: 20000003: valor imposible (debe estar entre 0 y 2e+07)"},
        {"SKYLINE-L", "-1, 0, 0, 0", "SKYLINE-L: -1: valor imposible"},
        {"SKYLINE-H", "0, 12000, 0, 0", "SKYLINE-H: 12000: valor imposible (debe estar entre 0 y 10000)"},
    };
    for (const Caso& c : casos) {
        const std::string m = MensajeFatal([&] { vocabulario::ComprobarTexto(ventana(c.clave, c.valores), kRuta, true); });
        EXPECT_NE(m.find("WINDOW \"V\": " + c.mensaje), std::string::npos) << m;
    }
}

// A bound is shown with the digits that decide: the highest shading
// coefficient, 1.162791 (that of an opening with no glazing, as decks write
// it), read "1.16279" in the message, below a value it took. Round bounds
// stay as they are written.
TEST(LimitesEntrada, UnLimiteSeMuestraConLasCifrasQueDeciden) {
    auto vidrio = [](const std::string& v) {
        return "\"G\" = GLASS-TYPE\n   TYPE = SHADING-COEF\n   SHADING-COEF = " + v + "\n   ..\n";
    };
    EXPECT_EQ(MensajeFatal([&] { vocabulario::ComprobarTexto(vidrio("1.162791"), kRuta, true); }), "<sin error>");
    const struct {
        std::string texto, mensaje;
    } casos[] = {
        {vidrio("1.1628"), "GLASS-TYPE \"G\": SHADING-COEF = 1.1628: valor imposible (debe estar entre 0 y 1.162791)"},
        {vidrio("-0.01"), "GLASS-TYPE \"G\": SHADING-COEF = -0.01: valor imposible (debe estar entre 0 y 1.162791)"},
        {"\"C\" = SPACE-CONDITIONS\n   TEMPERATURE = 100.5\n   ..\n",
         "SPACE-CONDITIONS \"C\": TEMPERATURE = 100.5: valor imposible (debe estar entre -90 y 100 \xB0" "C)"},
        {"\"E\" = SPACE\n   AIR-CHANGES/HR = 101\n   ..\n",
         "SPACE \"E\": AIR-CHANGES/HR = 101: valor imposible (debe estar entre 0 y 100"},
        {"\"E\" = SPACE\n   MULTIPLIER = 100001\n   ..\n",
         "SPACE \"E\": MULTIPLIER = 100001: valor imposible (debe estar entre 1 y 100000"},
    };
    for (const auto& c : casos) {
        const std::string m = MensajeFatal([&] { vocabulario::ComprobarTexto(c.texto, kRuta, true); });
        EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
    }
}

// A number beyond what its type holds is told with the range the user
// needs: the keyword's own bounds where it has them, NUM-HORAS's range, and
// the type's range only for a keyword bounded on no side; a number too near
// zero for any double is told so, not as one too large. Which of the two a
// number is follows its value, whatever the sign of its exponent.
TEST(LimitesEntrada, UnNumeroFueraDeSuTipoSeDiceConSuRango) {
    const std::string maximo = "(el valor absoluto de un n\xFAmero no puede pasar de 3.40282347e+38)";
    const std::string cercaDeCero = "(est\xE1 demasiado cerca de cero: un n\xFAmero distinto de cero no puede tener un "
                                    "valor absoluto menor que 4.94065646e-324; si es cero, escriba 0)";
    // 1e450 and 1e-401, shown by their first 40 characters.
    const std::string enorme = "1" + std::string(500, '0') + "e-50";
    const std::string diminuto = "0." + std::string(400, '0') + "1";
    const std::string nueves(30, '9');
    const struct {
        std::string texto, mensaje;
    } casos[] = {
        {"NUM-HORAS = 99999999999\n",
         "casa.inp, l\xEDnea 1: NUM-HORAS = 99999999999 fuera de rango: debe estar entre 1 y 8760 (el c\xE1lculo "
         "tiene al menos una hora y no pasa del fin del a\xF1o, que tiene 8760)"},
        {"NUM-HORAS = -99999999999\n", "NUM-HORAS = -99999999999 fuera de rango: debe estar entre 1 y 8760"},
        {"LATITUDE = 1e39\n", "LATITUDE = 1e39: valor imposible (debe estar entre -90 y 90)"},
        {"LATITUDE = -1e400\n", "LATITUDE = -1e400: valor imposible (debe estar entre -90 y 90)"},
        {"\"E\" = SPACE\n   MULTIPLIER = 99999999999\n   ..\n",
         "SPACE \"E\": MULTIPLIER = 99999999999: valor imposible (debe estar entre 1 y 100000"},
        // Bounded below only: the type's range above.
        {"\"C\" = SPACE-CONDITIONS\n   NUMBER-OF-PEOPLE = 1e39\n   ..\n",
         "NUMBER-OF-PEOPLE (casa.inp, l\xEDnea 2, SPACE-CONDITIONS \"C\"): \"1e39\" " + maximo},
        {"\"C\" = SPACE-CONDITIONS\n   NUMBER-OF-PEOPLE = -1e39\n   ..\n",
         "NUMBER-OF-PEOPLE = -1e39: valor imposible (no puede ser menor que 0)"},
        {"TIME-STEP = 1e400\n", "N\xFAmero fuera de rango en TIME-STEP (casa.inp, l\xEDnea 1): \"1e400\" " + maximo},
        {"LATITUDE = 1e-400\n", "N\xFAmero fuera de rango en LATITUDE (casa.inp, l\xEDnea 1): \"1e-400\" " + cercaDeCero},
        {"LATITUDE = " + enorme + "\n", "LATITUDE = " + enorme.substr(0, 40) + "...: valor imposible (debe estar entre -90 y 90)"},
        {"TIME-STEP = " + enorme + "\n",
         "N\xFAmero fuera de rango en TIME-STEP (casa.inp, l\xEDnea 1): \"" + enorme.substr(0, 40) + "...\" " + maximo},
        {"LATITUDE = " + diminuto + "\n",
         "N\xFAmero fuera de rango en LATITUDE (casa.inp, l\xEDnea 1): \"" + diminuto.substr(0, 40) + "...\" " + cercaDeCero},
        // An exponent of more digits than any integer holds.
        {"LATITUDE = " + diminuto + "e" + nueves + "\n",
         "LATITUDE = " + diminuto.substr(0, 40) + "...: valor imposible (debe estar entre -90 y 90)"},
        {"LATITUDE = 1" + std::string(400, '0') + "e-" + nueves + "\n",
         "N\xFAmero fuera de rango en LATITUDE (casa.inp, l\xEDnea 1): \"1" + std::string(39, '0') + "...\" " + cercaDeCero},
    };
    for (const auto& c : casos) {
        const std::string m = MensajeFatal([&] { vocabulario::ComprobarTexto(c.texto, kRuta, true); });
        EXPECT_NE(m.find(c.mensaje), std::string::npos) << m;
    }
    // Nearer zero than a float, within a double: read as 0, as before.
    EXPECT_EQ(MensajeFatal([&] { vocabulario::ComprobarTexto("LATITUDE = 1e-50\n", kRuta, true); }), "<sin error>");
}

// The program's own text after a message (the usage, which quotes the whole
// command line) is shown whole; the names in the message before it are
// still cut.
TEST(LimitesEntrada, ElTextoPropioSeMuestraEntero) {
    const std::string largo(1u << 20, 'V');
    const std::string propio = "Uso: \"" + std::string(150, 'u') + "\"";
    EXPECT_EQ(MensajeFatal([&] { Global1::Comprobar(false, "La ventana \"" + largo + "\". ", propio.c_str()); }),
              "La ventana \"" + largo.substr(0, 100) + "...\". " + propio);
    EXPECT_EQ(MensajeFatal([&] { Global1::Comprobar(true, "La ventana", propio.c_str()); }), "<sin error>");
}

// A name is shown as a keyword is, cut short: a megabyte of window name
// must not go whole to the console, in the check's messages or the engine's.
TEST(LimitesEntrada, UnNombreLargoSeMuestraCortado) {
    const std::string largo(1u << 20, 'V');
    const std::string m = MensajeFatal([&] {
        vocabulario::ComprobarTexto("\"" + largo + "\" = WINDOW\n   FOO-BAR = 1\n   ..\n", kRuta, true);
    });
    EXPECT_LT(m.size(), 400u) << m.substr(0, 400);
    EXPECT_NE(m.find("WINDOW \"" + largo.substr(0, 100) + "...\": palabra clave desconocida FOO-BAR"), std::string::npos)
        << m.substr(0, 400);
    const std::string motor =
        MensajeFatal([&] { Global1::Comprobar(false, "La ventana \"" + largo + "\" (casa.inp, WINDOW \"" + largo + "\")"); });
    EXPECT_EQ(motor, "La ventana \"" + largo.substr(0, 100) + "...\" (casa.inp, WINDOW \"" + largo.substr(0, 100) + "...\")");
    // Names of any real length stay whole, and so does text outside quotes.
    const std::string real = "La capa 2 (MATERIAL \"Capas cubierta de losa de hormigon aislada\") " + std::string(300, '-');
    EXPECT_EQ(MensajeFatal([&] { Global1::Comprobar(false, real); }), real);
}
