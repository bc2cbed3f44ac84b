// The editor's reader: loading and compaction, object extraction, key
// matching only at key positions outside quotes, and the typed reads.
#include "ApoyoEditor.h"
#include "Fatal.h"
#include "LeerBDLEditor.h"

using planvik::LeerBDL;

namespace {

const char* kModulo =
    "\"Espacio_001\" = MODULO\n"
    "    NOMBRE_REF = \"Espacio_001\" \n"
    "    DESCRIPCION = \"altura superficie INF = 3 de la  sala\" \n"
    "    NUMERO_CARAS = 3 \n"
    "    orientacion = ( \"Sur\"  , \"Norte\"  , \"Este\"  ) \n"
    "    superficie = 12.5 \n"
    "    altura     = 2.700000 \n"
    "    INF = ( 10.000000  , 20.000000  , 30.000000  ) \n"
    "..\n";

}  // namespace

TEST(LectorEditor, CrLfYLfDanLoMismo) {
    const std::string dir = CarpetaTemporal("lector_crlf");
    std::string lf = kModulo;
    std::string crlf;
    for (char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    prueba::EscribirArchivo(dir + "lf.kvt", lf);
    prueba::EscribirArchivo(dir + "crlf.kvt", crlf);
    LeerBDL a(dir + "lf.kvt"), b(dir + "crlf.kvt");
    EXPECT_EQ(a.Cadena(), b.Cadena());

    // Empty file: an empty text, not null; every key missing.
    prueba::EscribirArchivo(dir + "vacio.kvt", "");
    LeerBDL v(dir + "vacio.kvt");
    ASSERT_NE(v.Texto(), nullptr);
    int32_t n = 7;
    EXPECT_EQ(v.LeerEntero("NUMERO_CARAS", n), -1);
    EXPECT_EQ(n, 7);
    // Missing file: null, and nothing found.
    LeerBDL falta(dir + "no_existe.kvt");
    EXPECT_EQ(falta.Texto(), nullptr);
    std::string s = "x";
    EXPECT_EQ(falta.LeerCadena("A", s), -1);
    EXPECT_EQ(s, "");
}

TEST(LectorEditor, CompactacionDeBlancosYFinesDeLinea) {
    LeerBDL r = LeerBDL::DesdeTexto("A  =   1\n   B = 2\t \n");
    EXPECT_EQ(r.Cadena(), "A = 1 \n B = 2\t  \n ");  // a line ending in a blank keeps two
    // A quoted value keeps its blanks; an odd quote holds to its line.
    LeerBDL q = LeerBDL::DesdeTexto("A = \"x  y \"  B = \"\"\n C  =  \"z\n D  = 1\n");
    EXPECT_EQ(q.Cadena(), "A = \"x  y \" B = \"\" \n C = \"z \n D = 1 \n ");
    std::string a;
    q.LeerCadena("A", a);
    EXPECT_EQ(a, "\"x  y \"");
}

TEST(LectorEditor, ObjetoHijoYClavesFueraDeComillas) {
    LeerBDL padre = LeerBDL::DesdeTexto(std::string("    LOCALIDAD = \"MINAS\" \n") + kModulo);
    bool encontrado = true;
    LeerBDL m(padre, "MODULO", "Espacio_001", &encontrado);
    ASSERT_TRUE(encontrado);
    ASSERT_NE(m.Texto(), nullptr);
    EXPECT_EQ(m.Cadena().rfind("Espacio_001\"", 0), 0u);
    int32_t n = 0;
    EXPECT_EQ(m.LeerEntero("NUMERO_CARAS", n), 0);
    EXPECT_EQ(n, 3);
    // The description holds "altura", "superficie" and "INF = 3": none of
    // them is taken for a key.
    float altura = 0, superficie = 0;
    EXPECT_EQ(m.LeerReal("altura", altura), 0);
    EXPECT_FLOAT_EQ(altura, 2.7f);
    EXPECT_EQ(m.LeerReal("superficie", superficie), 0);
    EXPECT_FLOAT_EQ(superficie, 12.5f);
    std::vector<float> inf = {50, 50, 50};
    EXPECT_EQ(m.LeerListaReales("INF", inf), 3);
    EXPECT_EQ(inf, (std::vector<float>{10, 20, 30}));
    // A quoted value reads back with its blanks as written, quotes kept.
    std::string d;
    EXPECT_EQ(m.LeerCadena("DESCRIPCION", d), 0);
    EXPECT_EQ(d, "\"altura superficie INF = 3 de la  sala\"");
    // A list written with two blanks before each comma and the bracket.
    std::vector<std::string> o;
    EXPECT_EQ(m.LeerListaCadenas("orientacion", o), 3);
    EXPECT_EQ(o, (std::vector<std::string>{"\"Sur\"", "\"Norte\"", "\"Este\""}));
    // A key inside a longer word is not the key.
    int32_t caras = 0;
    EXPECT_EQ(m.LeerEntero("CARAS", caras), -1);
    // Keys of the parent are not in the child.
    EXPECT_EQ(m.LeerCadena("LOCALIDAD", d), -1);

    // A value holding ".." does not end the object.
    LeerBDL puntos = LeerBDL::DesdeTexto("\"E\" = MODULO\n DESCRIPCION = \"Av. Italia.. 3\" \n NUMERO_CARAS = 2 \n..\n");
    LeerBDL e(puntos, "MODULO", "E", &encontrado);
    EXPECT_EQ(e.LeerEntero("NUMERO_CARAS", n), 0);
    EXPECT_EQ(n, 2);

    bool otro = true;
    LeerBDL falta(padre, "MODULO", "Espacio_002", &otro);
    EXPECT_FALSE(otro);
    EXPECT_EQ(falta.Texto(), nullptr);
}

// A quoted text ends on its line: at its closing quote, or at the line's end
// (its blanks left out) when that quote is missing. No value holds a line
// break, and the next lines read as their own, keys and values alike. What
// is not read is noted: the text without its closing quote as it was read,
// the text after a closing quote as the file holds it, blanks unfolded, on
// its line of the file (a CR LF, a lone CR and blank lines counted as the
// file shows them), through a child reader too.
TEST(LectorEditor, TextoTerminaEnSuLinea) {
    const std::string dir = CarpetaTemporal("lector_cierre");
    prueba::EscribirArchivo(dir + "c.kvt",
                            "  A = \"Av. Italia  1234   \r\n"
                            "  B = \"412345\"\r\n"
                            "\r\n"
                            "  C = \"Calle 8\"   bis    2  \r"
                            "\"E\" = MODULO\n"
                            "    D = \"sala   \"  al \t  sur \n"
                            "    N = 3 \n"
                            "    F = \"\n"
                            "..\n"
                            "  G = \"fin");
    LeerBDL r(dir + "c.kvt");
    std::vector<planvik::TextoPerdido> perdidos;
    std::string v;
    EXPECT_EQ(r.LeerCadena("A", v, &perdidos), 0);
    EXPECT_EQ(v, "\"Av. Italia  1234");
    EXPECT_EQ(r.LeerCadena("B", v, &perdidos), 0);
    EXPECT_EQ(v, "\"412345\"");
    EXPECT_EQ(r.LeerCadena("C", v, &perdidos), 0);
    EXPECT_EQ(v, "\"Calle 8\"");
    EXPECT_EQ(r.LeerCadena("G", v, &perdidos), 0);
    EXPECT_EQ(v, "\"fin");
    bool encontrado = true;
    LeerBDL m(r, "MODULO", "E", &encontrado);
    ASSERT_TRUE(encontrado);
    EXPECT_EQ(m.LeerCadena("D", v, &perdidos), 0);
    EXPECT_EQ(v, "\"sala   \"");
    EXPECT_EQ(m.LeerCadena("F", v, &perdidos), 0);
    EXPECT_EQ(v, "\"");
    int32_t n = 0;
    EXPECT_EQ(m.LeerEntero("N", n), 0);
    EXPECT_EQ(n, 3);
    r.SituarTextos(perdidos);
    const struct {
        const char* clave;
        const char* texto;
        size_t linea;
        bool sinCierre;
    } esperados[] = {{"A", "Av. Italia  1234", 1, true},     {"C", "bis    2", 4, false},
                     {"D", "al \t  sur", 6, false},          {"F", "", 8, true},
                     {"G", "fin", 10, true}};
    ASSERT_EQ(perdidos.size(), std::size(esperados));
    for (size_t i = 0; i < perdidos.size(); ++i) {
        EXPECT_EQ(perdidos[i].clave, esperados[i].clave) << i;
        EXPECT_EQ(perdidos[i].texto, esperados[i].texto) << i;
        EXPECT_EQ(perdidos[i].linea, esperados[i].linea) << i;
        EXPECT_EQ(perdidos[i].sinCierre, esperados[i].sinCierre) << i;
    }
}

// A value is the whole word on its key's line; anything else is damaged and
// leaves the caller's value as it was. A decimal comma in a value of its own
// is read as the point, whatever the regional separator.
TEST(LectorEditor, ValoresEnteros) {
    for (char sep : {'.', ','}) {
        prueba::DialogosDePrueba dp(sep);
        LeerBDL r = LeerBDL::DesdeTexto(
            "superficie = 12.5 \n otra = 12,5 \n mala = x \n grande = 1e60 \n nan = nan \n cola = 3.5m \n"
            " dos = 1,2,3 \n sola = \n 7 \n n = -3 \n palabra = dos \n decimal = 2.0 \n enorme = 99999999999 \n");
        const struct {
            const char* clave;
            int resultado;
            float valor;
        } reales[] = {{"superficie", 0, 12.5f}, {"otra", 0, 12.5f}, {"mala", LeerBDL::kNoNumero, -1.0f},
                      {"grande", LeerBDL::kNoNumero, -1.0f},  // not finite as a float
                      {"nan", LeerBDL::kNoNumero, -1.0f},    {"cola", LeerBDL::kNoNumero, -1.0f},
                      {"dos", LeerBDL::kNoNumero, -1.0f},    {"sola", LeerBDL::kNoNumero, -1.0f},  // not on its line
                      {"falta", LeerBDL::kFalta, -1.0f}};
        for (const auto& c : reales) {
            float v = -1.0f;
            EXPECT_EQ(r.LeerReal(c.clave, v), c.resultado) << c.clave;
            EXPECT_FLOAT_EQ(v, c.valor) << c.clave;
        }
        const struct {
            const char* clave;
            int resultado;
            int32_t valor;
        } enteros[] = {{"n", 0, -3}, {"palabra", LeerBDL::kNoNumero, 7}, {"decimal", LeerBDL::kNoNumero, 7},
                       {"enorme", LeerBDL::kNoNumero, 7}, {"superficie", LeerBDL::kNoNumero, 7}};
        for (const auto& c : enteros) {
            int32_t v = 7;
            EXPECT_EQ(r.LeerEntero(c.clave, v), c.resultado) << c.clave;
            EXPECT_EQ(v, c.valor) << c.clave;
        }
    }
}

// A list opens and closes on its key's line: one whose ")" is missing is not
// read on into the next lines, and every item must be a value.
TEST(LectorEditor, ListasQueTerminanEnSuLinea) {
    LeerBDL r = LeerBDL::DesdeTexto(
        "L = ( 16.9 , 13 , 17.3 , 32.5 ) \n A = ( 16.9 , 13 , 17.3 , 32.5 \n B = ( 10 , 12.5 , 20 ) \n"
        " C = ( 1 , x ) \n D = 5 \n E = ( ) \n F = ( 1 , , 2 ) \n G = (1,2) \n"
        " O = ( \"Sur\" , \"Norte\" \n P = ( \"Sur\" ) \n Q = ( \"Sur\" , Norte ) \n");
    std::vector<float> v;
    EXPECT_EQ(r.LeerListaReales("L", v), 4);
    EXPECT_EQ(v, (std::vector<float>{16.9f, 13.0f, 17.3f, 32.5f}));
    EXPECT_EQ(r.LeerListaReales("G", v), 2);
    EXPECT_EQ(v, (std::vector<float>{1.0f, 2.0f}));
    const std::pair<const char*, int> danadas[] = {{"A", LeerBDL::kListaDanada}, {"D", LeerBDL::kListaDanada},
                                                   {"C", LeerBDL::kNoNumero},    {"E", LeerBDL::kNoNumero},
                                                   {"F", LeerBDL::kNoNumero},    {"Z", LeerBDL::kFalta}};
    for (const auto& [clave, resultado] : danadas) {
        v = {5.0f};
        EXPECT_EQ(r.LeerListaReales(clave, v), resultado) << clave;
        EXPECT_EQ(v, std::vector<float>{5.0f}) << clave;  // untouched
    }
    std::vector<std::string> o;
    EXPECT_EQ(r.LeerListaCadenas("P", o), 1);
    EXPECT_EQ(r.LeerListaCadenas("O", o), LeerBDL::kListaDanada);
    EXPECT_EQ(r.LeerListaCadenas("Q", o), LeerBDL::kNoNumero);
    EXPECT_EQ(o, std::vector<std::string>{"\"Sur\""});
}

TEST(LectorEditor, NombreConSufijoYBloquePorDefecto) {
    // A name that begins a longer name by up to two characters is taken when
    // that object comes first; three further characters are not.
    const std::string dos = "\"CAPAXY\" = LAYER\n SUMARESISTENCIAS = 1 \n ..\n\"CAPA\" = LAYER\n SUMARESISTENCIAS = 2 \n ..\n";
    const std::string tres = "\"CAPAXYZ\" = LAYER\n SUMARESISTENCIAS = 1 \n ..\n\"CAPA\" = LAYER\n SUMARESISTENCIAS = 2 \n ..\n"
                             "SET-DEFAULT FOR LAYER\n INCLUIR-AISLAMIENTO = NO \n ..\n";
    float r = 0;
    bool f = true;
    LeerBDL a(LeerBDL::DesdeTexto(dos), "LAYER", "CAPA", &f);
    a.LeerReal("SUMARESISTENCIAS", r);
    EXPECT_FLOAT_EQ(r, 1.0f);
    LeerBDL padre = LeerBDL::DesdeTexto(tres);
    LeerBDL b(padre, "LAYER", "CAPA", &f);
    b.LeerReal("SUMARESISTENCIAS", r);
    EXPECT_FLOAT_EQ(r, 2.0f);
    std::string inc;
    EXPECT_EQ(b.LeerCadena("INCLUIR-AISLAMIENTO", inc), 0);  // from the default block
    EXPECT_EQ(inc, "NO");
}

TEST(LectorEditor, ObjetosContadosYRecorridos) {
    LeerBDL r = LeerBDL::DesdeTexto(std::string(kModulo) + "\"Espacio_002\" = MODULO\n NUMERO_CARAS = 1 \n..\n"
                                    "\"x\" = DATOS-GENERALES\n..\n");
    EXPECT_EQ(r.ContarObjetos("MODULO"), 2);
    r.Rebobinar();
    EXPECT_EQ(r.SiguienteObjeto("MODULO"), "Espacio_001");
    EXPECT_EQ(r.SiguienteObjeto("MODULO"), "Espacio_002");
    EXPECT_EQ(r.SiguienteObjeto("MODULO"), "");  // none left: an empty name, no overrun
    std::string p;
    LeerBDL l = LeerBDL::DesdeTexto("THICKNESS = ( 0.1, ##X## ) \n SIN = ( 1, 2 \n");
    EXPECT_EQ(l.LeerParentesis("THICKNESS", p), 0);
    EXPECT_EQ(p, "( 0.1, ##X## )");
    EXPECT_EQ(l.LeerParentesis("SIN", p), -1);  // no closing bracket
}

TEST(LectorEditor, ArchivoGrandeSinDesbordes) {
    // LF-only line ends triple in the compacted text; empty lines more so.
    std::string grande(200000, '\n');
    grande += "CLAVE = 5 \n";
    LeerBDL r = LeerBDL::DesdeTexto(grande);
    int32_t v = 0;
    EXPECT_EQ(r.LeerEntero("CLAVE", v), 0);
    EXPECT_EQ(v, 5);
    EXPECT_GE(r.Cadena().size(), 3 * 200000u);
}
