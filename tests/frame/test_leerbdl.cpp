// The keyword/value reader over decks, objects, chunks and library entries.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Fatal.h"
#include "LeerBDL.h"

namespace {

std::string Escribir(const std::string& carpeta, const std::string& nombre, const std::string& texto) {
    const std::string ruta = carpeta + nombre;
    std::ofstream(ruta, std::ios::binary) << texto;
    return ruta;
}

// A scratch folder of its own for each call: tests run in parallel processes.
std::string CarpetaUnica(const std::string& prefijo) {
    static int n = 0;
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    return CarpetaTemporal(prefijo + "_" + t->test_suite_name() + "_" + t->name() + "_" + std::to_string(n++));
}

// A reader over one text, loaded from a file as the engine loads every input.
std::unique_ptr<LeerBDL> Lector(const std::string& texto) {
    const std::string dir = CarpetaUnica("leerbdl");
    return std::make_unique<LeerBDL>(Escribir(dir, "deck.inp", texto));
}

TEST(LeerBDL, LeerRealBuscaLaPrimeraAparicion) {
    struct Caso {
        std::string texto;
        const char* clave;
        int resultado;
        float valor;  // expected when found; the untouched 99 when not
    };
    const Caso casos[] = {
        // A keyword at the very first character of the text is found.
        {"NUM-HORAS = 24", "NUM-HORAS", 0, 24.0f},
        // Plain substring: the longer keyword earlier in the text wins...
        {"HCINT-HOR = 5.0\nHCINT = 2.5", "HCINT", 0, 5.0f},
        // ...unless the caller adds the trailing blank.
        {"HCINT-HOR = 5.0\nHCINT = 2.5", "HCINT ", 0, 2.5f},
        {"ALTITUDE = 500", "ALTITUD ", -1, 99.0f},
        {"ALTITUDE = 500", "ALTITUDE", 0, 500.0f},
        {"X = -2.5e1", "X", 0, -25.0f},
        {"X = +3.25", "X", 0, 3.25f},
        {"X = .5", "X", 0, 0.5f},
        {"X = 5.", "X", 0, 5.0f},
        // A number may end at an object's closing "..".
        {"X = 7..", "X", 0, 7.0f},
        {"X = 1e-60", "X", 0, 0.0f},
        // Nearer zero than a double holds: 0, whatever the sign of its
        // exponent (1e-401 and 1e-381).
        {"X = 1e-400", "X", 0, 0.0f},
        {"X = 0." + std::string(400, '0') + "1", "X", 0, 0.0f},
        {"X = 0." + std::string(400, '0') + "1e20", "X", 0, 0.0f},
        // A keyword with no '=' after it reads as absent.
        {"X", "X", -1, 99.0f},
        {"Y = 1", "X", -1, 99.0f},
    };
    for (const Caso& c : casos) {
        auto l = Lector(c.texto);
        float v = 99.0f;
        EXPECT_EQ(l->LeerReal(c.clave, v), c.resultado) << c.texto << " / " << c.clave;
        EXPECT_FLOAT_EQ(v, c.valor) << c.texto << " / " << c.clave;
    }
}

TEST(LeerBDL, LeerEntero) {
    auto l = Lector("A = +3 B = -12 C = 2147483647");
    int32_t v = 5;
    EXPECT_EQ(l->LeerEntero("A", v), 0);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(l->LeerEntero("B", v), 0);
    EXPECT_EQ(v, -12);
    EXPECT_EQ(l->LeerEntero("C", v), 0);
    EXPECT_EQ(v, 2147483647);
    EXPECT_EQ(l->LeerEntero("E", v), -1);
}

// A number read by its leading characters gives a value the user never wrote:
// every such value stops the run, naming the file, the keyword and the text.
TEST(LeerBDL, NumerosMalEscritosSonFatales) {
    struct Caso {
        std::string texto;
        bool entero;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"NUM-HORAS = 87x60 X = 1", true, "N\xFAmero mal escrito en NUM-HORAS"},
        {"NUM-HORAS = 9999999999", true,
         "deck.inp): \"9999999999\" (un n\xFAmero entero debe estar entre -2147483648 y 2147483647)"},
        {"NUM-HORAS = 3.7", true, "se espera un n\xFAmero entero"},
        {"NUM-HORAS = 0x1A", true, "N\xFAmero mal escrito"},
        {"NUM-HORAS = ocho", true, "Valor no num\xE9rico en NUM-HORAS"},
        {std::string("NUM-HORAS = 36\0" "00", 17), true, "\"36\\x0000\""},
        {"LATITUDE = -3O.5", false, "N\xFAmero mal escrito en LATITUDE"},
        {"LATITUDE = 1,5", false, "la marca decimal es '.'"},
        {"LATITUDE = 1e39", false,
         "deck.inp): \"1e39\" (el valor absoluto de un n\xFAmero no puede pasar de 3.40282347e+38)"},
        // 1e450, however negative its exponent.
        {"LATITUDE = 1" + std::string(500, '0') + "e-50", false,
         "(el valor absoluto de un n\xFAmero no puede pasar de 3.40282347e+38)"},
        {"LATITUDE = inf", false, "Valor no num\xE9rico"},
        {"LATITUDE = nan", false, "Valor no num\xE9rico"},
        {"LATITUDE = 0x1A", false, "N\xFAmero mal escrito"},
        {"LATITUDE = 2e", false, "N\xFAmero mal escrito"},
        {"LATITUDE = ", false, "Falta el valor num\xE9rico en LATITUDE"},
        {"LATITUDE = LONGITUDE = 3", false, "Valor no num\xE9rico en LATITUDE"},
    };
    for (const Caso& c : casos) {
        auto l = Lector(c.texto);
        const std::string clave = c.texto.substr(0, c.texto.find(' '));
        const std::string m = MensajeFatal([&] {
            int32_t i = 0;
            float f = 0;
            if (c.entero)
                l->LeerEntero(clave, i);
            else
                l->LeerReal(clave, f);
        });
        EXPECT_NE(m.find(c.mensaje), std::string::npos) << c.texto << " -> " << m;
        EXPECT_NE(m.find("deck.inp"), std::string::npos) << m;
    }
}

TEST(LeerBDL, LosRealesNoDependenDelLocale) {
    const char* const locales[] = {"de_DE.UTF-8", "es_ES.UTF-8", "es_UY.UTF-8", "fr_FR.UTF-8", "de_DE", "es_ES"};
    const char* puesto = nullptr;
    for (const char* loc : locales)
        if ((puesto = std::setlocale(LC_NUMERIC, loc)) != nullptr) break;
    if (!puesto) GTEST_SKIP() << "no locale with a decimal comma installed";
    auto l = Lector("X = 1.5 L = ( 0.25, 2.5 )");
    float v = 0;
    std::vector<float> lista;
    l->LeerReal("X", v);
    l->LeerListaReales("L", lista);
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_FLOAT_EQ(v, 1.5f);
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_FLOAT_EQ(lista[1], 2.5f);
}

TEST(LeerBDL, LeerCadena) {
    auto l = Lector("NOMBRE = \"Sala de estar\" TIPO = UNHABITED X = 1 ULTIMO = fin");
    std::string s = "previo";
    EXPECT_EQ(l->LeerCadena("NOMBRE", s), 0);
    EXPECT_EQ(s, "\"Sala de estar\"");
    EXPECT_EQ(l->LeerCadena("TIPO", s), 0);
    EXPECT_EQ(s, "UNHABITED");
    // An unquoted value at the very end of the text runs to the end.
    EXPECT_EQ(l->LeerCadena("ULTIMO", s), 0);
    EXPECT_EQ(s, "fin");
    EXPECT_EQ(l->LeerCadena("FALTA", s), -1);
    EXPECT_EQ(s, "");
    // A quote that never closes stays within the text.
    auto m = Lector("N = \"abierto");
    EXPECT_EQ(m->LeerCadena("N", s), 0);
    EXPECT_EQ(s, "\"abierto");
}

TEST(LeerBDL, ListasDeLongitudFija) {
    struct Caso {
        const char* texto;
        int n;
        std::vector<float> esperado;
    };
    const Caso casos[] = {
        // "&D" from the third value on repeats value 1.
        {"VALUES = ( 0.5, 1, &D, &D, &D )", 5, {0.5f, 1, 1, 1, 1}},
        {"VALUES = (1,2,&d,4)", 4, {1, 2, 2, 4}},
        // A shorter list repeats its last value and never reads the next list.
        {"VALUES = ( 1, 2 ) OTRA = ( 7, 8, 9 )", 4, {1, 2, 2, 2}},
        {"VALUES = ( 3 )", 3, {3, 3, 3}},
        // Items broken over lines (blanks and line breaks inside the list).
        {"VALUES = ( 1,\n 2,\n\t3\n)", 3, {1, 2, 3}},
    };
    for (const Caso& c : casos) {
        auto l = Lector(c.texto);
        std::vector<float> v;
        ASSERT_EQ(l->LeerValoresHorarios("VALUES", c.n, v), 0) << c.texto;
        EXPECT_EQ(v, c.esperado) << c.texto;
    }
    auto l = Lector("X = 1");
    std::vector<float> v{7};
    EXPECT_EQ(l->LeerValoresHorarios("VALUES", 24, v), -1);
    EXPECT_EQ(v, std::vector<float>{7});
}

TEST(LeerBDL, ListaMalDefinidaEsFatal) {
    auto a = Lector("\"Dia\" = DAY-SCHEDULE-PD VALUES = ( &D, 1 ) ..");
    EXPECT_EQ(MensajeFatal([&] {
                  std::vector<float> v;
                  a->LeerValoresHorarios("VALUES", 24, v);
              }).rfind("El schedule est\xE1 mal definido: VALUES", 0),
              0u);
    auto b = Lector("VALUES = ( 1, dos, 3 )");
    const std::string m = MensajeFatal([&] {
        std::vector<float> v;
        b->LeerValoresHorarios("VALUES", 3, v);
    });
    EXPECT_NE(m.find("Valor no num\xE9rico en la lista VALUES"), std::string::npos) << m;
    EXPECT_NE(m.find("deck.inp"), std::string::npos) << m;
    // A longer list than asked: its last values would be dropped.
    auto c = Lector("VALUES = ( 1, 2, 3, 4 )");
    const std::string larga = MensajeFatal([&] {
        std::vector<float> v;
        c->LeerValoresHorarios("VALUES", 2, v);
    });
    EXPECT_EQ(larga.rfind("Lista demasiado larga en VALUES (", 0), 0u) << larga;
    EXPECT_NE(larga.find("tiene 4 valores y admite 2 como m\xE1ximo"), std::string::npos) << larga;
}

// A list reads its own brackets and nothing else: one that does not open
// right after its '=', or runs into the next keyword or object before its
// ')', or holds an item with text after its number, stops the run.
TEST(LeerBDL, ListaFueraDeSusParentesisEsFatal) {
    enum Lector_ { Reales, Horarios, Cadenas, Contar };
    struct Caso {
        const char* texto;
        Lector_ lector;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"HEATING-PERIOD = 3 COOLING-PERIOD = ( 1, 2 )", Reales, "falta '(' tras '='"},
        {"HEATING-PERIOD = ( 5, 6, 7, 8, 9 COOLING-PERIOD = ( 1, 2 )", Reales, "falta ')' antes de '='"},
        {"\"D\" = DAY-SCHEDULE-PD VALUES = ( 1, 2 .. \"E\" = DAY-SCHEDULE-PD VALUES = ( 3 ) ..", Horarios,
         "falta ')' antes de '..'"},
        {"HEATING-PERIOD = ( 5, 6", Reales, "falta ')'"},
        {"HEATING-PERIOD = ( 5 6 7 )", Reales, "N\xFAmero mal escrito en la lista HEATING-PERIOD"},
        {"VALUES = ( 1, 2x, 3 )", Horarios, "N\xFAmero mal escrito en la lista VALUES"},
        {"VALUES = ( 1, 2; 3 )", Horarios, "N\xFAmero mal escrito"},
        {"DAY-SCHEDULES = ( \"A\", B )", Cadenas, "falta '\"'"},
        {"DAY-SCHEDULES = \"A\" X = ( \"B\" )", Cadenas, "falta '(' tras '='"},
        {"DAY-SCHEDULES = ( \"A\" X = ( \"B\" )", Cadenas, "falta ')' antes de '='"},
    };
    for (const Caso& c : casos) {
        auto l = Lector(c.texto);
        const std::string clave = std::string(c.texto).substr(0, std::string(c.texto).find(" ="));
        const std::string k = clave[0] == '"' ? "VALUES" : clave;
        const std::string m = MensajeFatal([&] {
            std::vector<float> v;
            std::vector<std::string> n;
            if (c.lector == Reales) l->LeerListaReales(k, v);
            if (c.lector == Horarios) l->LeerValoresHorarios(k, 24, v);
            if (c.lector == Cadenas) l->LeerListaCadenas(k, n);
            if (c.lector == Contar) l->ContarElementos(k);
        });
        EXPECT_NE(m.find(c.mensaje), std::string::npos) << c.texto << " -> " << m;
    }
    // Names in double quotes may hold what ends a list outside them.
    auto l = Lector("DAY-SCHEDULES = ( \"a = b\", \"c, d)\" ) MATERIAL = ( \"x..y\" )");
    std::vector<std::string> n;
    EXPECT_EQ(l->LeerListaCadenas("DAY-SCHEDULES", n), 2);
    EXPECT_EQ(n, (std::vector<std::string>{"\"a = b\"", "\"c, d)\""}));
    EXPECT_EQ(l->ContarElementos("DAY-SCHEDULES"), 2);
    EXPECT_EQ(l->LeerListaCadenas("MATERIAL", n), 1);
}

TEST(LeerBDL, ListasContadas) {
    auto l = Lector(
        "UNO = ( 0.5 ) X = ( 1, 2 ) "
        "CAPAS = ( 0.02 , &d , 0.1 ) FIN = ( 0.3, &D) VACIA = ( ) HS3 = ( 10, 20, 30 )");
    std::vector<float> v;
    // One value, though commas follow later in the text.
    EXPECT_EQ(l->LeerListaReales("UNO", v), 1);
    EXPECT_EQ(v, std::vector<float>{0.5f});
    EXPECT_EQ(l->ContarElementos("HS3"), 3);
    EXPECT_EQ(l->LeerListaReales("HS3", v), 3);
    EXPECT_EQ(v, (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(l->LeerListaRealesConVacios("CAPAS", v), 3);
    EXPECT_EQ(v, (std::vector<float>{0.02f, -1.0f, 0.1f}));
    // A marker right before the closing parenthesis is a marker too.
    EXPECT_EQ(l->LeerListaRealesConVacios("FIN", v), 2);
    EXPECT_EQ(v, (std::vector<float>{0.3f, -1.0f}));
    // An empty list holds one value, 0.
    EXPECT_EQ(l->LeerListaReales("VACIA", v), 1);
    EXPECT_EQ(v, std::vector<float>{0.0f});
    EXPECT_EQ(l->LeerListaReales("NADA", v), -1);
    EXPECT_EQ(l->ContarElementos("NADA"), -1);
}

TEST(LeerBDL, ListaLargaSeLeeEntera) {
    std::string t = "L = ( 0";
    for (int i = 1; i < 5000; ++i) t += ", " + std::to_string(i);
    t += " )";
    auto l = Lector(t);
    std::vector<float> v;
    ASSERT_EQ(l->LeerListaReales("L", v), 5000);
    EXPECT_FLOAT_EQ(v[4999], 4999.0f);
}

TEST(LeerBDL, ListasDeCadenas) {
    auto l = Lector(
        "NO-HABITABLES = ( \"Garaje\", \"Sala (1)\",\n \"Desvan\"\n )\n\"Otro\" = SPACE ..\n"
        "VACIA = ( )\n\"Tras\" = SPACE ..");
    std::vector<std::string> v{"previo"};
    EXPECT_EQ(l->LeerListaCadenas("NO-HABITABLES", v), 3);
    EXPECT_EQ(v, (std::vector<std::string>{"\"Garaje\"", "\"Sala (1)\"", "\"Desvan\""}));
    EXPECT_EQ(l->ContarCadenas("NO-HABITABLES"), 3);
    // An empty list takes nothing from the objects after it.
    EXPECT_EQ(l->LeerListaCadenas("VACIA", v), 0);
    EXPECT_TRUE(v.empty());
    v = {"previo"};
    EXPECT_EQ(l->LeerListaCadenas("FALTA", v), -1);
    EXPECT_TRUE(v.empty());
}

TEST(LeerBDL, VerticesYDosListas) {
    auto l = Lector("\"P\" = POLYGON V1 = ( 0, 0, 0 ) V2 = ( 5.5, 0, 1 ) V3 = ( 5.5, 4, 3 ) ..");
    EXPECT_EQ(l->ContarVertices(), 3);
    std::vector<std::array<float, 3>> p;
    l->LeerVertices(p, 3);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1], (std::array<float, 3>{5.5f, 0, 1}));
    EXPECT_EQ(p[2], (std::array<float, 3>{5.5f, 4, 3}));
    std::vector<std::array<float, 2>> q;
    l->LeerVertices2D(q, 3);
    EXPECT_EQ(q[2], (std::array<float, 2>{5.5f, 4}));
    std::vector<float> a, b;
    ASSERT_EQ(l->LeerDosListas("V1", 2, a, b), 0);
    EXPECT_EQ(a, (std::vector<float>{0, 0}));
    EXPECT_EQ(b, (std::vector<float>{5.5f, 0}));
    EXPECT_NE(MensajeFatal([&] { l->LeerVertices(p, 4); }).find("Faltan v\xE9rtices"), std::string::npos);
    auto sin = Lector("X = 1");
    EXPECT_EQ(sin->ContarVertices(), 0);
    auto abierto = Lector("V1 = ( 0, 0, 0 V2 = ( 1, 0, 0 )");
    EXPECT_NE(MensajeFatal([&] { abierto->LeerVertices(p, 2); }).find("falta ')' antes de '=': V1"),
              std::string::npos);
}

const char* const kDeck =
    "\"Residencial\" = SPACE-CONDITIONS\n"
    "   TEMPERATURE = 21\n"
    "   ..\n"
    "\"Sin uso\" = SPACE-CONDITIONS\n"
    "   TEMPERATURE = 5\n"
    "   ..\n"
    "SET-DEFAULT FOR SPACE\n"
    "   HEIGHT = 2.7\n"
    "   MULTIPLIER = 1\n"
    "   ..\n"
    "\"Estar\" = SPACE\n"
    "   AREA = 20\n"
    "   HEIGHT = 3.0\n"
    "   SPACE-CONDITIONS = \"Residencial\"\n"
    "   ..\n"
    "\"P1\" = SPACE\n"
    "   LONG-NAME = \"Primer dormitorio\"\n"
    "   AREA = 12\n"
    "   SPACE-CONDITIONS   =  \"Residencial\"\n"
    "   ..\n"
    "\"Roto\" =\n"
    "SPACE\n"
    "   ..\n"
    "\"Tab\" =\tSPACE\n"
    "   ..\n"
    "\"M1\" = EXTERIOR-WALL\n"
    "   ..\n"
    "\"V1\" = WINDOW\n"
    "   ..\n"
    "\"V2\" = WINDOW\n"
    "   ..\n"
    "\"T1\" = ROOF\n"
    "   ..\n"
    "\"V3\" = WINDOW\n"
    "   ..\n"
    "\"M2\" = EXTERIOR-WALL\n"
    "   ..\n";

TEST(LeerBDL, CabecerasDeObjetos) {
    auto l = Lector(kDeck);
    // Heads split across lines or with a tab beside '=' are not heads.
    EXPECT_EQ(l->ContarObjetos("SPACE "), 2);
    EXPECT_EQ(l->ContarObjetos("SPACE-CONDITIONS"), 2);
    EXPECT_EQ(l->ContarObjetos("WINDOW"), 3);
    l->Rebobinar();
    std::string n;
    ASSERT_TRUE(l->SiguienteObjeto(n, "SPACE "));
    EXPECT_EQ(n, "\"Estar\"");
    ASSERT_TRUE(l->SiguienteObjeto(n, "SPACE "));
    EXPECT_EQ(n, "\"P1\"");
    const size_t cursor = l->Cursor();
    EXPECT_FALSE(l->SiguienteObjeto(n, "SPACE "));
    EXPECT_EQ(n, "");
    EXPECT_EQ(l->Cursor(), cursor);
}

TEST(LeerBDL, ExtraccionConValoresPorDefecto) {
    auto l = Lector(kDeck);
    LeerBDL estar(*l, "SPACE ", "\"Estar\"");
    ASSERT_NE(estar.Texto(), nullptr);
    float v = 0;
    // The object's own value wins over the type's default...
    EXPECT_EQ(estar.LeerReal("HEIGHT", v), 0);
    EXPECT_FLOAT_EQ(v, 3.0f);
    // ...and a keyword it lacks comes from the defaults block.
    EXPECT_EQ(estar.LeerReal("MULTIPLIER", v), 0);
    EXPECT_FLOAT_EQ(v, 1.0f);
    // The child holds its own object only.
    EXPECT_EQ(estar.LeerReal("LONG-NAME", v), -1);
    LeerBDL p1(*l, "SPACE ", "\"P1\"");
    EXPECT_EQ(p1.LeerReal("HEIGHT", v), 0);
    EXPECT_FLOAT_EQ(v, 2.7f);
    // By long name: read under its own name, the parent rewound.
    l->PonerCursor(100);
    LeerBDL largo(*l, "SPACE ", "\"Primer dormitorio\"");
    ASSERT_NE(largo.Texto(), nullptr);
    EXPECT_EQ(largo.LeerReal("AREA", v), 0);
    EXPECT_FLOAT_EQ(v, 12.0f);
    EXPECT_EQ(l->Cursor(), 0u);
    // A name that no object carries.
    LeerBDL nada(*l, "SPACE ", "\"Cocina\"");
    EXPECT_EQ(nada.Texto(), nullptr);
    EXPECT_EQ(nada.LeerReal("AREA", v), -1);
    // An object at the very first character of the text.
    LeerBDL cond(*l, "SPACE-CONDITIONS", "\"Residencial\"");
    EXPECT_EQ(cond.LeerReal("TEMPERATURE", v), 0);
    EXPECT_FLOAT_EQ(v, 21.0f);
}

// Objects are found through an index of names, but by the same rules as a
// search of the whole text: the first occurrence of the name standing before
// '=' and its type word wins, and the first defaults block of the type.
TEST(LeerBDL, BusquedaDeObjetosPorIndiceGuardaLaPrimeraAparicion) {
    auto l = Lector(
        "\"A\" = WINDOW VX = 1 ..\n"
        "SET-DEFAULT FOR SPACE-CONDITIONS VD = 1 ..\n"
        "\"B\" = SPACE REF = \"A\" VX = 2 ..\n"
        "\"A\" = SPACE VX = 3 ..\n"
        "\"A\" = SPACE VX = 4 ..\n"
        "\"A\"= SPACE-CONDITIONS VX = 5 ..\n"
        "SET-DEFAULT FOR SPACE VD = 2 ..\n"
        "\"A \\\"b\\\"\" = SPACE VX = 6 ..\n");
    struct Caso {
        const char* tipo;
        const char* nombre;
        float x;  // 0: not found
        float d;  // 0: no defaults block
    };
    const Caso casos[] = {
        {"WINDOW", "\"A\"", 1, 0},
        // "SPACE" also begins SPACE-CONDITIONS: the first defaults block of
        // either is taken, as a plain search finds it.
        {"SPACE", "\"A\"", 3, 1},
        {"SPACE ", "\"A\"", 3, 2},
        {"SPACE-CONDITIONS", "\"A\"", 5, 1},
        {"SPACE", "\"B\"", 2, 1},
        {"ROOF", "\"A\"", 0, 0},
        {"SPACE", "\"C\"", 0, 0},
        // Unquoted and inner-quoted names take the plain search.
        {"WINDOW", "A\"", 1, 0},
        {"SPACE ", "\"A \\\"b\\\"\"", 6, 2},
    };
    for (const Caso& c : casos) {
        LeerBDL o(*l, c.tipo, c.nombre);
        float x = 0, d = 0;
        if (c.x == 0) {
            EXPECT_EQ(o.Texto(), nullptr) << c.tipo << " " << c.nombre;
            continue;
        }
        ASSERT_NE(o.Texto(), nullptr) << c.tipo << " " << c.nombre;
        o.LeerReal("VX", x);
        o.LeerReal("VD", d);
        EXPECT_EQ(x, c.x) << c.tipo << " " << c.nombre;
        EXPECT_EQ(d, c.d) << c.tipo << " " << c.nombre;
    }
}

TEST(LeerBDL, BloqueDeValoresPorDefectoLargoSeCopiaEntero) {
    std::string t = "SET-DEFAULT FOR ROOF\n";
    for (int i = 0; i < 200; ++i) t += "   CLAVE" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    t += "   ULTIMA = 7\n   ..\n\"T\" = ROOF\n   ..\n";
    auto l = Lector(t);
    LeerBDL techo(*l, "ROOF", "\"T\"");
    float v = 0;
    ASSERT_EQ(techo.LeerReal("ULTIMA", v), 0);
    EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST(LeerBDL, Trozo) {
    std::string t = "\"E\" = BUILD-PARAMETERS\n";
    for (int i = 0; i < 2000; ++i) t += "   K" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    t += "   ..\nDESPUES = 3\n";
    auto l = Lector(t);
    bool hay = false;
    LeerBDL trozo(*l, "BUILD-PARAMETERS", hay);
    ASSERT_TRUE(hay);
    float v = 0;
    EXPECT_EQ(trozo.LeerReal("K1999", v), 0);  // beyond 9999 characters
    EXPECT_FLOAT_EQ(v, 1999.0f);
    EXPECT_EQ(trozo.LeerReal("DESPUES", v), -1);
    LeerBDL nada(*l, "SOLAR-POSITION", hay);
    EXPECT_FALSE(hay);
    EXPECT_EQ(nada.Texto(), nullptr);
}

TEST(LeerBDL, LimitesDeObjetosYVentanasDeUnMuro) {
    auto l = Lector(kDeck);
    size_t inicio, fin;
    l->LimitesObjeto("EXTERIOR-WALL", "\"M1\"", inicio, fin);
    ASSERT_NE(inicio, LeerBDL::npos);
    EXPECT_EQ(std::string(l->Texto() + inicio, 4), "\"M1\"");
    EXPECT_EQ(std::string(l->Texto() + fin, 13), "EXTERIOR-WALL");
    EXPECT_EQ(l->ContarObjetosAntes(inicio, fin, "WINDOW"), 3);
    // The windows of a wall end at the next wall, roof or interior wall.
    l->LimitesObjetoEntreTipos("EXTERIOR-WALL", "ROOF", "INTERIOR-WALL", "\"M1\"", inicio, fin);
    EXPECT_EQ(std::string(l->Texto() + fin, 4), "ROOF");
    EXPECT_EQ(l->ContarObjetosAntes(inicio, fin, "WINDOW"), 2);
    l->PonerCursor(inicio);
    std::string n;
    l->SiguienteObjeto(n, "WINDOW");
    EXPECT_EQ(n, "\"V1\"");
    // The last wall has no end.
    l->LimitesObjetoEntreTipos("EXTERIOR-WALL", "ROOF", "INTERIOR-WALL", "\"M2\"", inicio, fin);
    EXPECT_NE(inicio, LeerBDL::npos);
    EXPECT_EQ(fin, LeerBDL::npos);
    l->LimitesObjeto("EXTERIOR-WALL", "\"M9\"", inicio, fin);
    EXPECT_EQ(inicio, LeerBDL::npos);
}

TEST(LeerBDL, ObjetosReferenciados) {
    auto l = Lector(kDeck);
    gLeerBDL = l.get();
    EXPECT_TRUE(l->EstaReferenciado("\"Residencial\"", "SPACE-CONDITIONS"));
    EXPECT_FALSE(l->EstaReferenciado("\"Sin uso\"", "SPACE-CONDITIONS"));
    std::vector<std::string> n;
    EXPECT_EQ(l->ListarObjetos("SPACE-CONDITIONS", n), 1);
    EXPECT_EQ(n, std::vector<std::string>{"\"Residencial\""});
    gLeerBDL = nullptr;
}

// The heads of a type and the names a keyword refers to are looked up in
// indexes made once per text. They must find what a scan of the text from
// the start finds: the scans below are that rule, run over texts with
// duplicate names, names differing in case, type words that begin longer
// ones, heads at the text's edges, unbalanced quotes and references with
// blanks, a name before the '=' or the value glued to the keyword.
TEST(LeerBDL, IndicesDeCabecerasYReferenciasComoLaBusquedaEnElTexto) {
    constexpr size_t npos = LeerBDL::npos;
    struct Busqueda {
        std::string t;
        bool EsCabecera(size_t p) const { return p >= 4 && t.compare(p - 4, 4, "\" = ") == 0; }
        size_t Buscar(const std::string& s, size_t desde) const {
            return s.empty() || desde >= t.size() ? npos : t.find(s, desde);
        }
        size_t Siguiente(const std::string& tipo, size_t desde) const {
            size_t p = Buscar(tipo, desde);
            while (p != npos && !EsCabecera(p)) p = Buscar(tipo, p + 1);
            return p;
        }
        bool Referido(const std::string& nombre, const std::string& clave) const {
            if (nombre.empty()) return false;
            for (size_t p = Buscar(clave, 0); p != npos; p = Buscar(clave, p + 1)) {
                const size_t igual = t.find('=', p + clave.size());
                if (igual == npos) return false;
                if (igual - (p + clave.size()) > 5) continue;
                const size_t n = t.find(nombre, p);
                if (n != npos && n >= igual && n - igual <= 4) return true;
            }
            return false;
        }
    };
    const std::string textos[] = {
        kDeck,
        "\"A\" = SPACE\n   SPACE-CONDITIONS = \"C\"\n   ..\n\"A\" = SPACE-CONDITIONS\n   ..\n"
        "\"a\" = space\n   ..\n\"C\" = SPACE-CONDITIONS\n   ..\n\"A\" = SPACE\n   ..\n\"C\" = SPACE-CONDITIONS\n   ..\n",
        "\" = SPACE \"B\" = SPACE-CONDITIONS\n SPACE-CONDITIONS=\"B\" SPACE-CONDITIONS   =    \"D\"\n"
        "SPACE-CONDITIONS \"G\" = \"G\" SPACE-CONDITIONS\t=\"\" SPACE-CONDITIONS = \"E\"\"F\" = SPACE-CONDITIONS\n"
        "\"\" = SPACE-CONDITIONS \"D\" = SPACE-CONDITIONS \"x\" = ",
        "\"A = SPACE \"B\" = SPACE \"C\"= SPACE \"D\" =SPACE \"E\" = SPACESPACE-CONDITIONS = \"A = SPACE",
        // Long names: repeated, given by NAME, by the type's defaults, equal
        // to another object's own name, unquoted, and objects with none.
        "SET-DEFAULT FOR EXTERIOR-WALL\n   LONG-NAME = \"Muro\"\n   ..\n\"M1\" = EXTERIOR-WALL\n   ..\n"
        "\"M2\" = EXTERIOR-WALL\n   LONG-NAME = \"M1\"\n   ..\n\"S1\" = SPACE\n   NAME = \"Sala\"\n   ..\n"
        "\"S2\" = SPACE\n   LONG-NAME = \"Sala\"\n   ..\n\"S3\" = SPACE\n   LONG-NAME = Sala\n   ..\n"
        "\"S4\" = SPACE\n   AREA = 3\n   ..\n\"S2\" = SPACE\n   LONG-NAME = \"Otra\"\n   ..\n",
    };
    const std::string tipos[] = {"SPACE ", "SPACE", "SPACE-CONDITIONS", "WINDOW", "space", "\"", ""};
    const std::string claves[] = {"SPACE-CONDITIONS", "SPACE", "\"", ""};
    for (const std::string& texto : textos) {
        auto l = Lector(texto);
        const Busqueda b{l->Texto()};
        const size_t n = b.t.size();
        for (const std::string& tipo : tipos) {
            for (size_t inicio = 0; inicio <= n + 1; ++inicio) {
                for (size_t limite = inicio; limite <= n + 1; ++limite) {
                    int esperado = 0;
                    for (size_t p = b.Siguiente(tipo, inicio); p != npos && p < limite; p = b.Siguiente(tipo, p + 1))
                        ++esperado;
                    ASSERT_EQ(l->ContarObjetosAntes(inicio, limite, tipo), esperado) << texto << tipo << inicio;
                }
                l->PonerCursor(inicio);
                std::string nombre;
                const size_t p = b.Siguiente(tipo, inicio);
                ASSERT_EQ(l->SiguienteObjeto(nombre, tipo), p != npos) << texto << tipo << inicio;
                ASSERT_EQ(l->Cursor(), p != npos ? p + 1 : inicio) << texto << tipo << inicio;
            }
            EXPECT_EQ(l->ContarObjetos(tipo), l->ContarObjetosAntes(0, npos, tipo));
        }
        // Every text between two quotes, with them, and a few without.
        std::vector<std::string> nombres = {"B", "SPACE", " ", "\"B\" ="};
        for (size_t a = b.t.find('"'); a != npos; a = b.t.find('"', a + 1))
            for (size_t c = b.t.find('"', a + 1); c != npos; c = b.t.find('"', c + 1))
                nombres.push_back(b.t.substr(a, c - a + 1));
        for (const std::string& clave : claves)
            for (const std::string& nombre : nombres)
                ASSERT_EQ(l->EstaReferenciado(nombre, clave), b.Referido(nombre, clave)) << texto << clave << nombre;
        // A name no head carries: the first object of the type, in text
        // order, whose LONG-NAME (or NAME) is that name, read by its own.
        nombres.insert(nombres.end(), {"", "Sala", "\"Nadie\""});
        for (const std::string tipo : {"SPACE ", "SPACE", "EXTERIOR-WALL"})
            for (const std::string& nombre : nombres) {
                size_t inicio = 0, fin = 0;
                l->LimitesObjeto(tipo, nombre, inicio, fin);
                if (inicio != npos) continue;
                // The objects one by one: a head with no name before it
                // cannot be read and stops the search.
                std::string propio, fallo = "<sin error>";
                l->Rebobinar();
                for (std::string n; propio.empty() && fallo == "<sin error>" && l->SiguienteObjeto(n, tipo);) {
                    const size_t cursor = l->Cursor();
                    if (n.empty()) {
                        fallo = "No se encuentra: ";
                        break;
                    }
                    const LeerBDL objeto(*l, tipo, n);
                    std::string largo;
                    if (objeto.LeerCadena("LONG-NAME", largo) != 0) objeto.LeerCadena("NAME ", largo);
                    if (largo == nombre) propio = n;
                    l->PonerCursor(cursor);
                }
                l->PonerCursor(7);
                std::unique_ptr<LeerBDL> hallado;
                EXPECT_EQ(MensajeFatal([&] { hallado = std::make_unique<LeerBDL>(*l, tipo, nombre); }), fallo)
                    << texto << tipo << nombre;
                if (!hallado) continue;
                EXPECT_EQ(l->Cursor(), 0u);
                if (propio.empty()) {
                    EXPECT_EQ(hallado->Texto(), nullptr) << texto << tipo << nombre;
                    continue;
                }
                const LeerBDL esperado(*l, tipo, propio);
                ASSERT_NE(hallado->Texto(), nullptr) << texto << tipo << nombre;
                EXPECT_EQ(std::string(hallado->Texto()), esperado.Texto()) << texto << tipo << nombre;
                EXPECT_EQ(hallado->Origen(), esperado.Origen()) << texto << tipo << nombre;
            }
    }
}

TEST(LeerBDL, DeckYCatalogo) {
    const std::string dir = CarpetaTemporal("leerbdl_dos");
    // A deck without a final line break still ends before the catalogue's first name.
    const std::string deck = Escribir(dir, "casa.inp", "\"Estar\" = SPACE\n   AREA = 20\n   ..");
    const std::string cat = Escribir(dir, "BDCatalogo.bdc", "\"Ladrillo\" = MATERIAL\r\n   CONDUCTIVITY = 0.43\r\n   ..\r\n");
    LeerBDL l(deck, cat);
    EXPECT_EQ(l.ContarObjetos("MATERIAL"), 1);
    LeerBDL m(l, "MATERIAL", "\"Ladrillo\"");
    float k = 0;
    EXPECT_EQ(m.LeerReal("CONDUCTIVITY", k), 0);
    EXPECT_FLOAT_EQ(k, 0.43f);
    std::string s;
    EXPECT_EQ(l.LeerCadena("AREA", s), 0);
    EXPECT_EQ(s, "20");
    // Each object is named with the file it stands in, and a name no object
    // carries with the keyword that gives it.
    LeerBDL e(l, "SPACE ", "\"Estar\"");
    EXPECT_EQ(e.Origen(), deck + ", SPACE \"Estar\"");
    EXPECT_EQ(m.Origen(), cat + ", MATERIAL \"Ladrillo\"");
    LeerBDL falta(l, "MATERIAL", "\"Adobe\"");
    EXPECT_EQ(MensajeFatal([&] { e.ComprobarReferencia(falta, "MATERIAL", "\"Adobe\""); }),
              "No se encuentra: \"Adobe\" en MATERIAL (" + deck +
                  ", SPACE \"Estar\"): no hay ning\xFAn MATERIAL con ese nombre");
    EXPECT_EQ(MensajeFatal([&] { e.ComprobarReferencia(m, "MATERIAL", "\"Ladrillo\""); }), "<sin error>");
}

// A name that no object carries is named with the line of the keyword that
// gives it, as the vocabulary check names its lines: in the deck or in the
// catalogue, where the type's defaults give it, and whatever the file's
// line ends, runs of blank lines (cut short in the reader's text) and UTF-8
// accents (converted, one byte each) before it.
TEST(LeerBDL, UnaReferenciaQueFaltaSeNombraConSuLinea) {
    const std::string dir = CarpetaTemporal("leerbdl_referencia_linea");
    std::string blancas;
    for (int i = 0; i < 20; ++i) blancas += i % 2 ? "\r\n" : "  \t \n";
    const std::string deck = Escribir(dir, "casa.inp",
                                      "\"Sal\xC3\xB3n A\xC3\xB1o\" = SPACE\r\n   AREA = 20\r\n   ..\r\n" + blancas +  // 1-23
                                          "\"Muro\" = EXTERIOR-WALL\n"                                             // 24
                                          "\tCONSTRUCTION\t=\t\"Falta\"\n   ..\n"                                 // 25-26
                                          "SET-DEFAULT FOR ROOF\n   CONSTRUCTION = \"Otra\"\n   ..\n"              // 27-29
                                          "\"Techo\" = ROOF\n   AREA = 3\n   ..\n"                                  // 30-32
                                          "\"Tabique\" = INTERIOR-WALL\n   AREA = 4\n   ..\n");                    // 33-35
    const std::string cat = Escribir(dir, "BDCatalogo.bdc",
                                     "\"Ladrillo\" = MATERIAL\r\n   CONDUCTIVITY = 0.43\r\n   ..\r\n\r\n"  // 1-4
                                     "\"C\" = CONSTRUCTION\r\n   TYPE = LAYERS\r\n   LAYERS = \"Nada\"\r\n   ..\r\n"  // 5-8
                                     "SET-DEFAULT FOR INTERIOR-WALL\n\n\n   CONSTRUCTION = \"Ausente\"\n   ..\n");  // 9-13
    LeerBDL l(deck, cat);
    const struct {
        const char* tipo;
        const char* objeto;
        const char* clave;
        const char* referido;
        const char* tipoReferido;
        std::string donde;  // inside the parentheses
    } casos[] = {
        {"EXTERIOR-WALL", "\"Muro\"", "CONSTRUCTION", "\"Falta\"", "CONSTRUCTION",
         deck + ", l\xEDnea 25, EXTERIOR-WALL \"Muro\""},
        {"ROOF", "\"Techo\"", "CONSTRUCTION", "\"Otra\"", "CONSTRUCTION",
         deck + ", ROOF \"Techo\"; valor de SET-DEFAULT FOR ROOF en " + deck + ", l\xEDnea 28"},
        // TYPE = LAYERS comes first: the line is that of the value read.
        {"CONSTRUCTION", "\"C\"", "LAYERS", "\"Nada\"", "LAYERS", cat + ", l\xEDnea 7, CONSTRUCTION \"C\""},
        {"INTERIOR-WALL", "\"Tabique\"", "CONSTRUCTION", "\"Ausente\"", "CONSTRUCTION",
         deck + ", INTERIOR-WALL \"Tabique\"; valor de SET-DEFAULT FOR INTERIOR-WALL en " + cat + ", l\xEDnea 12"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.objeto);
        LeerBDL o(l, c.tipo, c.objeto);
        ASSERT_NE(o.Texto(), nullptr);
        std::string nombre;
        ASSERT_EQ(o.LeerCadena(c.clave, nombre), 0);
        EXPECT_EQ(nombre, c.referido);
        LeerBDL referido(l, c.tipoReferido, nombre);
        EXPECT_EQ(MensajeFatal([&] { o.ComprobarReferencia(referido, c.clave, nombre); }),
                  "No se encuentra: " + nombre + " en " + c.clave + " (" + c.donde + "): no hay ning\xFAn " +
                      c.tipoReferido + " con ese nombre");
    }
}

std::string Linea(const std::string& n16, const std::string& n48, const std::string& n64,
                  const std::string& n32 = "") {
    std::string l = "$LIBRARY-ENTRY";
    l.resize(15, ' ');
    l += n16;
    l.resize(34, ' ');
    l += n32;
    l.resize(47, ' ');
    l += n48;
    l.resize(63, ' ');
    l += n64;
    return l;
}

// A deck saved as UTF-8 reads as its Windows-1252 equivalent: its names
// with accents match the catalogue's whichever way the deck was saved. Text
// that is not UTF-8 throughout, or holds characters the code page lacks, is
// left as it stands.
TEST(LeerBDL, DeckGuardadoEnUtf8) {
    const std::string dir = CarpetaTemporal("leerbdl_utf8");
    const std::string cat =
        Escribir(dir, "BDCatalogo.bdc", "\"Ladrillo cer\xE1mico\" = MATERIAL\n   CONDUCTIVITY = 0.43\n   ..\n");
    const struct {
        const char* nombre;
        std::string deck;
        std::string material;  // as the deck's reader holds it
    } casos[] = {
        {"utf8", "MATERIAL = \"Ladrillo cer\xC3\xA1mico\" \xE2\x82\xAC ..", "\"Ladrillo cer\xE1mico\""},
        {"bom", "\xEF\xBB\xBFMATERIAL = \"Ladrillo cer\xC3\xA1mico\" ..", "\"Ladrillo cer\xE1mico\""},
        {"cp1252", "MATERIAL = \"Ladrillo cer\xE1mico\" ..", "\"Ladrillo cer\xE1mico\""},
        // One Windows-1252 byte among UTF-8 sequences: the file is not UTF-8.
        {"mezcla", "MATERIAL = \"Ladrillo cer\xC3\xA1mico\" \xF1 ..", "\"Ladrillo cer\xC3\xA1mico\""},
        {"fuera", "MATERIAL = \"Ladrillo cer\xC3\xA1mico\" \xE4\xB8\xAD ..", "\"Ladrillo cer\xC3\xA1mico\""},
    };
    for (const auto& c : casos) {
        LeerBDL l(Escribir(dir, std::string(c.nombre) + ".inp", c.deck), cat);
        std::string material;
        ASSERT_EQ(l.LeerCadena("MATERIAL", material), 0);
        EXPECT_EQ(material, c.material) << c.nombre;
        LeerBDL m(l, "MATERIAL", material);
        EXPECT_EQ(m.Texto() != nullptr, c.material == "\"Ladrillo cer\xE1mico\"") << c.nombre;
    }
}

// The line of an object's head, or of one of its keywords, in the file the
// object comes from (the deck or the catalogue joined to it): a deck saved as
// UTF-8 holds its accented names as the reader does not, a ROOFPOND's head is
// no ROOF's, and a keyword that only the SET-DEFAULT block gives is named at
// that block's line.
TEST(LeerBDL, LineaDeUnObjetoEnSuFichero) {
    const std::string dir = CarpetaTemporal("leerbdl_lineas");
    const std::string cat = Escribir(dir, "BDCatalogo.bdc", "\n\"C\" = MATERIAL\n   CONDUCTIVITY = 0.43\n   ..\n");
    const std::string deck = Escribir(dir, "casa.inp",
                                      "SET-DEFAULT FOR ROOF\n   HEIGHT = 3\n   ..\n"
                                      "\"Cocina\" = ROOFPOND\n   DEPTH = 0.2\n   ..\n\r\n"
                                      "\"Cocina\" = ROOF\n   WIDTH = 4\n   ..\n"
                                      "\"Ba\xC3\xB1o\" = WINDOW\n   X = 1\n\n   WIDTH = 2\n   ..\n");
    LeerBDL l(deck, cat);
    const LeerBDL techo(l, "ROOF ", "\"Cocina\"");
    EXPECT_EQ(techo.OrigenConLinea(), deck + ", l\xEDnea 8, ROOF \"Cocina\"");
    EXPECT_EQ(techo.ContextoConLinea("WIDTH"), "WIDTH (" + deck + ", l\xEDnea 9, ROOF \"Cocina\")");
    EXPECT_EQ(techo.ContextoConLinea("HEIGHT"), "HEIGHT (" + deck + ", ROOF \"Cocina\"; valor de SET-DEFAULT FOR ROOF en " +
                                                    deck + ", l\xEDnea 2)");
    const LeerBDL ventana(l, "WINDOW", "\"Ba\xF1o\"");
    EXPECT_EQ(ventana.ContextoConLinea("WIDTH"), "WIDTH (" + deck + ", l\xEDnea 14, WINDOW \"Ba\xF1o\")");
    const LeerBDL material(l, "MATERIAL", "\"C\"");
    EXPECT_EQ(material.OrigenConLinea(), cat + ", l\xEDnea 2, MATERIAL \"C\"");
    // A reader of no object of a file has no head to look for.
    bool hay = false;
    const LeerBDL trozo(techo, "WIDTH", hay);
    EXPECT_EQ(trozo.OrigenConLinea(), trozo.Origen());
}

// The lines are those of the files as they were read, noted while reading:
// a message names them after the files are gone, past a byte-order mark,
// multi-byte characters, carriage returns and runs of blank lines that the
// reader's text cuts short.
TEST(LeerBDL, LineasAnotadasAlLeer) {
    const std::string dir = CarpetaTemporal("leerbdl_lineas_anotadas");
    const std::string cat = Escribir(dir, "BDCatalogo.bdc",
                                     std::string(30, '\n') + "\"C\" = MATERIAL\n   CONDUCTIVITY = 0.43\n   ..\n");
    const std::string deck = Escribir(dir, "casa.inp",
                                      "\xEF\xBB\xBF\"Ba\xC3\xB1o \xE2\x82\xAC\" = SPACE\r\n   AREA = 20\r\n" +
                                          std::string(40, '\n') + "\t\n  \n   VOLUME = 50\r\n   ..\r\n"
                                          "\"Cocina\" = SPACE\n   AREA =\n\n\n 12\n   ..\n");
    LeerBDL l(deck, cat);
    std::remove(deck.c_str());
    std::remove(cat.c_str());
    const LeerBDL bano(l, "SPACE", "\"Ba\xF1o \x80\"");
    const LeerBDL cocina(l, "SPACE", "\"Cocina\"");
    const LeerBDL material(l, "MATERIAL", "\"C\"");
    EXPECT_EQ(bano.OrigenConLinea(), deck + ", l\xEDnea 1, SPACE \"Ba\xF1o \x80\"");
    EXPECT_EQ(bano.ContextoConLinea("AREA"), "AREA (" + deck + ", l\xEDnea 2, SPACE \"Ba\xF1o \x80\")");
    EXPECT_EQ(bano.ContextoConLinea("VOLUME"), "VOLUME (" + deck + ", l\xEDnea 45, SPACE \"Ba\xF1o \x80\")");
    EXPECT_EQ(cocina.OrigenConLinea(), deck + ", l\xEDnea 47, SPACE \"Cocina\"");
    // The line of the value, not of its keyword.
    std::string ruta;
    EXPECT_EQ(cocina.LineaValor("AREA", &ruta), 51);
    EXPECT_EQ(ruta, deck);
    EXPECT_EQ(material.OrigenConLinea(), cat + ", l\xEDnea 31, MATERIAL \"C\"");
    EXPECT_EQ(material.ContextoConLinea("CONDUCTIVITY"), "CONDUCTIVITY (" + cat + ", l\xEDnea 32, MATERIAL \"C\")");
}

TEST(LeerBDL, EntradaDeBiblioteca) {
    const std::string dir = CarpetaTemporal("leerbdl_biblioteca");
    std::string t;
    // The name also occurs before column 48: not this entry.
    t += Linea("GLASS-TYPE-CODE", "2001", "", "2001") + "\n  NLAYER = 9\n  ..\n";
    t += Linea("GLASS-TYPE-CODE", "2001", "") + "\n";
    t += "  NLAYER = 2\n";
    t += "  TSOL = ( 0.6, 0.59,\n";
    t += "           0.58 )\n";
    t += "  U-CENTER = 2.8\n  ..\n";
    t += Linea("GLASS-TYPE-CODE", "2002", "DOBLE") + "\n  NLAYER = 3\n  ..\n";
    const std::string ruta = Escribir(dir, "BDLLIB.DAT", t);
    LeerBDL e(ruta, "2001", "*", "GLASS-TYPE-CODE");
    int32_t n = 0;
    ASSERT_EQ(e.LeerEntero("NLAYER", n), 0);
    EXPECT_EQ(n, 2);
    std::vector<float> tsol;
    EXPECT_EQ(e.LeerListaReales("TSOL", tsol), 3);
    EXPECT_FLOAT_EQ(tsol[2], 0.58f);
    float u = 0;
    EXPECT_EQ(e.LeerReal("U-CENTER", u), 0);
    EXPECT_FLOAT_EQ(u, 2.8f);
    // The entry ends at its "..": nothing of the next one.
    EXPECT_EQ(std::string(e.Texto()).find("2002"), std::string::npos);

    // With a column-64 key the entry must carry it there.
    LeerBDL x(ruta, "2002", "DOBLE", "GLASS-TYPE-CODE");
    EXPECT_EQ(x.LeerEntero("NLAYER", n), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(MensajeFatal([&] { LeerBDL y(ruta, "2002", "TRIPLE", "GLASS-TYPE-CODE"); }),
              "No se encuentra en la biblioteca " + ruta + ": 2002");
    EXPECT_EQ(MensajeFatal([&] { LeerBDL y(ruta, "2003", "*", "GLASS-TYPE-CODE"); }),
              "No se encuentra en la biblioteca " + ruta + ": 2003");
    EXPECT_EQ(MensajeFatal([&] { LeerBDL y(dir + "NOHAY.DAT", "2001", "*", "GLASS-TYPE-CODE"); }),
              "Edificio mal definido. No se encuentra: " + dir + "NOHAY.DAT");
}

// A run reads a library file once, however many entries it takes from it:
// its main reader keeps the lines. A later run (another main reader) reads
// the file as it stands then, and so does an entry read with no main reader.
TEST(LeerBDL, BibliotecaLeidaUnaVezPorCalculo) {
    const std::string dir = CarpetaTemporal("leerbdl_biblioteca_una_vez");
    auto biblioteca = [&](int capas) {
        return Escribir(dir, "BDLLIB.DAT",
                        Linea("GLASS-TYPE-CODE", "2001", "") + "\n  NLAYER = " + std::to_string(capas) + "\n  ..\n");
    };
    auto capas = [](const std::string& ruta) {
        LeerBDL e(ruta, "2001", "*", "GLASS-TYPE-CODE");
        int32_t n = 0;
        EXPECT_EQ(e.LeerEntero("NLAYER", n), 0);
        return n;
    };
    const std::string ruta = biblioteca(2);
    auto calculo = Lector("\"A\" = SPACE\n   ..\n");
    gLeerBDL = calculo.get();
    EXPECT_EQ(capas(ruta), 2);
    biblioteca(3);
    EXPECT_EQ(capas(ruta), 2);  // the run's own read
    auto otro = Lector("\"A\" = SPACE\n   ..\n");
    gLeerBDL = otro.get();
    EXPECT_EQ(capas(ruta), 3);
    gLeerBDL = nullptr;
    biblioteca(4);
    EXPECT_EQ(capas(ruta), 4);
}

TEST(LeerBDL, EntradaDeBibliotecaLargaSeLeeEntera) {
    const std::string dir = CarpetaTemporal("leerbdl_biblioteca_larga");
    std::string t = Linea("GLASS-TYPE-CODE", "3000", "") + "\n";
    for (int i = 0; i < 300; ++i) t += "  K" + std::to_string(i) + " = " + std::to_string(i) + "\n";
    t += "  ..\n";
    LeerBDL e(Escribir(dir, "BDLLIB.DAT", t), "3000", "*", "GLASS-TYPE-CODE");
    int32_t v = 0;
    ASSERT_EQ(e.LeerEntero("K299", v), 0);
    EXPECT_EQ(v, 299);
}

TEST(LeerBDL, QuitarComillasExteriores) {
    const std::pair<std::string, std::string> casos[] = {
        {"\"abc\" x", "abc"}, {"\"\"", ""}, {"abc", "abc"}, {"\"abierto", "abierto"}, {"", ""}};
    for (const auto& c : casos) {
        std::string s = c.first;
        QuitarComillasExteriores(s);
        EXPECT_EQ(s, c.second) << c.first;
    }
}

}  // namespace
