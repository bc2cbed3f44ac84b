// The editor's small services: decimal separator, case file-name rule, quote
// removal, case name of a path, numbers in files, the code-page edges and
// the program's folder.
#include <cerrno>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <utility>

#include "ApoyoEditor.h"
#include "Fatal.h"

using namespace planvik;
using prueba::W;

TEST(Servicios, AjustarSeparadorDecimal) {
    struct Caso {
        char separador;
        const char* entrada;
        const char* salida;
    };
    const Caso casos[] = {{',', "3.5", "3,5"},   {',', "1.000.5", "1,000.5"}, {'.', "3,5", "3.5"},
                          {'.', "12", "12"},     {',', "12", "12"},           {'.', "1,2,3", "1.2,3"}};
    for (const auto& c : casos) {
        PonerSeparadorDecimal(c.separador);
        EXPECT_EQ(AjustarSeparadorDecimal(c.entrada), c.salida) << c.entrada << " con '" << c.separador << "'";
    }
    PonerSeparadorDecimal('.');
}

TEST(Servicios, NombreValidoYNombreDeCaso) {
    const std::pair<std::string, bool> nombres[] = {
        {"CASO1.KVT", true},  {"CASO_B", true},     {"", true},          {"CASO.1.KVT", false},
        {"MI CASO.KVT", false}, {W("CAÑO.KVT"), false}, {"caso.kvt", false}, {"A-B.KVT", false},
        {std::string("A\0B", 3), false}};
    for (const auto& [n, valido] : nombres) EXPECT_EQ(NombreValido(n), valido) << n;
    // The callers upper-case first: lower-case names pass, accented ones do not.
    EXPECT_TRUE(NombreValido(Mayusculas("caso_b.kvt")));
    EXPECT_FALSE(NombreValido(Mayusculas(W("niño.kvt"))));

    EXPECT_EQ(NombreDeCaso("/home/u/Casos/caso_b.kvt"), "CASO_B");
    EXPECT_EQ(NombreDeCaso("C:\\Casos\\mi.caso.kvt"), "MI");
    EXPECT_EQ(NombreDeCaso("/x/sin_punto"), "");
    EXPECT_EQ(NombreDeCaso(W("/x/peña.kvt")), W("PEÑA"));
}

// The first character a name as typed (UTF-8) breaks the rule with, and its
// place in characters as the user sees them: a name the rule takes names
// none, one it refuses names one, as NombreValido judges it once upper-cased.
TEST(Servicios, CaracterNoValidoDelNombre) {
    const std::pair<std::string, std::string> casos[] = {
        {"caso_b.kvt", ""},
        {"Año", "el carácter \"ñ\" en la posición 2"},
        {"AÑO.kvt", "el carácter \"Ñ\" en la posición 2"},
        {"Casa del Año 2024", "un blanco en la posición 5"},
        {"ñandú ñ", "el carácter \"ñ\" en la posición 1"},
        {"a.b.kvt", "un segundo punto en la posición 4"},
        {"mal,nombre.kvt", "el carácter \",\" en la posición 4"},
        {"STALE2\\STALE2", "el carácter \"\\\" en la posición 7"},
        {"a\tb", "el carácter U+0009 en la posición 2"},
        {"ok\u2713.kvt", "el carácter U+2713 en la posición 3"},
        {"\U0001F600x y", "el carácter U+1F600 en la posición 1"},
        {"ab\xFF" "c", "un byte que no es UTF-8 en la posición 3"},
    };
    for (const auto& [nombre, esperado] : casos) {
        EXPECT_EQ(CaracterNoValidoDelNombre(nombre), W(esperado)) << nombre;
        EXPECT_EQ(NombreValido(Mayusculas(nombre)), esperado.empty()) << nombre;
    }
}

TEST(Servicios, QuitarComillasExteriores) {
    const std::pair<const char*, const char*> casos[] = {
        {"\"Sur\"", "Sur"}, {"Sur", "Sur"}, {"\"\"", ""}, {"\"abc\" x", "abc"}, {"abc", "abc"},
        {"\"sin cierre", "sin cierre"}, {"\"", ""}, {"", ""}};
    for (const auto& [e, s] : casos) EXPECT_EQ(QuitarComillasExteriores(e), s) << e;
}

TEST(Servicios, NumerosEnArchivosConPuntoEnCualquierLocale) {
    // A decimal-comma locale must not reach the files.
    const char* anterior = std::setlocale(LC_ALL, nullptr);
    const std::string guardado = anterior ? anterior : "C";
    const bool hayComa = std::setlocale(LC_ALL, "es_UY.UTF-8") != nullptr;
    EXPECT_EQ(FormatoF(25.0f), "25.000000");
    EXPECT_EQ(FormatoF(0.00001f), "0.000010");
    EXPECT_EQ(FormatoF(-135.0f), "-135.000000");
    EXPECT_EQ(FormatoDecimales(0.0456f, 3), "0.046");
    EXPECT_EQ(FormatoD(-7), "-7");
    auto v = LeerNumeroC("  12.5xyz", 0);
    ASSERT_TRUE(v);
    EXPECT_DOUBLE_EQ(*v, 12.5);
    EXPECT_DOUBLE_EQ(*LeerNumeroC("12,5", 0), 12.0);
    EXPECT_DOUBLE_EQ(*LeerNumeroC("\n +3e2", 0), 300.0);
    EXPECT_FALSE(LeerNumeroC("abc", 0));
    EXPECT_FALSE(LeerNumeroC("--1", 0));
    // The results' text files: the shortest plain decimal that reads back
    // to the same float, never its widened tail (111.400002) nor an exponent.
    const std::pair<float, const char*> cortos[] = {{111.4f, "111.4"},    {19.3f, "19.3"}, {72.8f, "72.8"},
                                                    {20.0f, "20"},        {-0.0002f, "-0.0002"},
                                                    {0.00001f, "0.00001"}, {-1500.25f, "-1500.25"},
                                                    {1e10f, "10000000000"}, {0.0f, "0"}};
    for (const auto& [x, texto] : cortos) EXPECT_EQ(FormatoCorto(x), texto);
    // Every float of a sweep across the magnitudes reads back to itself.
    int leidos = 0;
    for (float x = 1e-6f; x < 1e9f; x = std::nextafter(x * 1.0007f, 1e30f)) {
        for (const float y : {x, -x}) {
            const std::string t = FormatoCorto(y);
            ASSERT_EQ(t.find_first_of("eE,"), std::string::npos) << t;
            const auto leido = LeerNumeroC(t, 0);
            ASSERT_TRUE(leido) << t;
            ASSERT_EQ(static_cast<float>(*leido), y) << t;
            ++leidos;
        }
    }
    EXPECT_GT(leidos, 40000);
    std::setlocale(LC_ALL, guardado.c_str());
    if (!hayComa) GTEST_SKIP() << "no es_UY.UTF-8 locale here; checked under the C locale only";
}

TEST(Servicios, NumerosTecleadosConElSeparadorRegional) {
    PonerSeparadorDecimal(',');
    EXPECT_DOUBLE_EQ(*LeerNumeroRegional("3,5"), 3.5);
    EXPECT_DOUBLE_EQ(*LeerNumeroRegional("3.5"), 3.5);  // the first '.' becomes the regional ','
    EXPECT_FALSE(LeerNumeroRegional("1.000,5"));
    EXPECT_FALSE(LeerNumeroRegional("3,5 m"));
    EXPECT_EQ(FormatoRegional(2.5, 2), "2,50");
    PonerSeparadorDecimal('.');
    EXPECT_DOUBLE_EQ(*LeerNumeroRegional(" 3,5 "), 3.5);
    EXPECT_EQ(FormatoRegional(2.5, 2), "2.50");
}

// A value shown by the forms reads back as itself: two decimals where they
// hold it, more where it has them, and the least that do.
TEST(Servicios, UnValorSeMuestraEntero) {
    PonerSeparadorDecimal(',');
    const struct {
        float valor;
        int decimales, holgura;
        const char* texto;
    } kCasos[] = {
        {0.8f, 2, 0, "0,80"},        {0.009f, 2, 0, "0,009"},          {5.824f, 2, 0, "5,824"},
        {30000.004f, 2, 0, "30000,004"}, {1e6f, 2, 0, "1000000,00"},   {0.123456f, 5, 0, "0,123456"},
        {1.0f, 5, 0, "1,00000"},     {0.3f * 0.75f, 2, 0, "0,22500001"}, {0.3f * 0.75f, 2, 1, "0,225"},
    };
    for (const auto& c : kCasos) EXPECT_EQ(FormatoRegionalFiel(c.valor, c.decimales, c.holgura), c.texto) << c.texto;
    // Every float of a sweep over six decades reads back as itself.
    for (float x = 1e-3f; x < 1e3f; x *= 1.0137f) {
        const std::string t = FormatoRegionalFiel(x, 2);
        EXPECT_EQ(static_cast<float>(*LeerNumeroRegional(t)), x) << t;
    }
    PonerSeparadorDecimal('.');
}

TEST(Servicios, PaginaDeCodigosEnLosBordes) {
    const std::string utf8 = "Descripción PADRÓN € ñ";
    const std::string cp = Cp1252DesdeUtf8(utf8);
    EXPECT_EQ(cp, "Descripci\xF3n PADR\xD3N \x80 \xF1");
    EXPECT_EQ(Utf8DesdeCp1252(cp), utf8);
    EXPECT_EQ(Cp1252DesdeUtf8("\xE4\xB8\xAD"), "?");  // a character Windows-1252 lacks
    EXPECT_EQ(Mayusculas(W("padrón rural")), W("PADRÓN RURAL"));
}

// The reasons the system gives for a refused file operation, in the
// editor's words ("archivo"); one it has no words for is said as the system
// says it, with its number.
TEST(Servicios, MotivosDelSistema) {
    const std::pair<int, std::string> casos[] = {
        {EXDEV, "est\xE1 en otro sistema de archivos"},
        {EBUSY, "est\xE1 en uso"},
        {EFBIG, "el archivo supera el tama\xF1o m\xE1ximo permitido"},
        {EROFS, "el sistema de archivos es de solo lectura"},
        {ENOSPC, "no queda espacio en el disco"},
    };
    for (const auto& c : casos) EXPECT_EQ(DescripcionDeError(c.first), c.second) << c.first;
    EXPECT_EQ(DescripcionDeError(EPIPE).rfind("error del sistema " + std::to_string(EPIPE) + " (", 0), 0u);
}

// What the case file cannot hold in a text: a double quote, a line break (a
// line edit keeps a pasted one) or another control character; a tab it holds.
TEST(Servicios, CampoDeTextoSinComillasNiSaltosDeLinea) {
    EXPECT_EQ(ComprobarCampoDeTexto("Descripci\xF3n", "sala de estar"), "");
    EXPECT_EQ(ComprobarCampoDeTexto("Descripci\xF3n", "sala\tde estar"), "");
    EXPECT_NE(ComprobarCampoDeTexto("Descripci\xF3n", "sala \"grande\""), "");
    EXPECT_EQ(ComprobarCampoDeTexto("Direcci\xF3n", "Calle 8\nbis 2"),
              "El campo \"Direcci\xF3n\" no puede contener saltos de l\xEDnea.");
    EXPECT_EQ(ComprobarTextoDeFormulario("Direcci\xF3n", "Calle 8\r\nbis 2"),
              "El campo \"Direcci\xF3n\" no puede contener saltos de l\xEDnea.");
    EXPECT_EQ(ComprobarCampoDeTexto("Padr\xF3n", "41\x01" "2"),
              "El campo \"Padr\xF3n\" no puede contener caracteres de control (U+0001).");
}

TEST(Servicios, Utf8BienFormadoYCaracteresFueraDeWindows1252) {
    EXPECT_TRUE(EsUtf8Valido("Zud\xC3\xA1\xC3\xB1" "ez \xE2\x82\xAC \xF0\x9F\x8F\xA0"));
    for (const char* malo : {"Zud\xE1\xF1" "ez",   // Windows-1252 bytes
                             "\xC3",               // cut short
                             "\xC0\xAF",           // overlong '/'
                             "\xED\xA0\x80",       // a surrogate
                             "\xF4\x90\x80\x80"})  // beyond U+10FFFF
        EXPECT_FALSE(EsUtf8Valido(malo)) << malo;
    size_t p = 99;
    EXPECT_EQ(PrimerCaracterFueraDeCp1252("\xE2\x82\xAC \xC3\xB1 \xE2\x80\x9C", &p), 0u);  // € ñ “ are held
    EXPECT_EQ(PrimerCaracterFueraDeCp1252("ab \xE2\x9C\x93", &p), 0x2713u);
    EXPECT_EQ(p, 3u);
    EXPECT_EQ(NombreDeCaracter(0x2713), "U+2713");
    EXPECT_EQ(ComprobarTextoDeFormulario("Nombre", "Sala \xC3\xB1"), "");
    EXPECT_NE(ComprobarTextoDeFormulario("Nombre", "Sala \xE2\x9C\x93").find("U+2713"), std::string::npos);
    EXPECT_NE(ComprobarTextoDeFormulario("Nombre", "Sala \"1\"").find("comillas"), std::string::npos);
}

// The program's folder comes as the file system's bytes, a name that is not
// UTF-8 (a Latin-1 "ñ") too: from the link to the running program, else from
// the path it was started by; a bare name, looked up in PATH, tells none.
TEST(Servicios, CarpetaDelProgramaConSusBytes) {
    namespace fs = std::filesystem;
    const std::string base = CarpetaTemporal("servicios_programa");
    const std::string carpeta = base + "Dise\xF1o/";
    fs::create_directories(carpeta);
    prueba::EscribirArchivo(carpeta + "planvik", "");
    fs::create_symlink(carpeta + "planvik", base + "exe");
    const std::string falta = base + "falta";
    EXPECT_EQ(CarpetaDelPrograma("otro/planvik", (base + "exe").c_str()), carpeta);
    EXPECT_EQ(CarpetaDelPrograma((carpeta + "planvik").c_str(), falta.c_str()), carpeta);
    EXPECT_EQ(CarpetaDelPrograma("planvik", falta.c_str()), "");
    EXPECT_EQ(CarpetaDelPrograma(nullptr, falta.c_str()), "");
}
