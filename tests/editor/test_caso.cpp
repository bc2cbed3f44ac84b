// The case file: its exact layout, the byte-identical round trip of the
// example case, atomic saves, and the errors of reading and writing.
#include <filesystem>

#include "Caso.h"
#include "CasoEjemplo.h"
#include "Fatal.h"
#include "LeerBDLEditor.h"

using namespace planvik;
using prueba::W;

TEST(Caso, DisposicionDelArchivo) {
    const std::string t = TextoCaso("MONTEVIDEO", "MONTEVIDEO", prueba::DatosEjemplo(), prueba::EspaciosEjemplo());
    std::vector<std::string> l;
    for (size_t i = 0, p; (p = t.find("\r\n", i)) != std::string::npos; i = p + 2) l.push_back(t.substr(i, p - i));
    ASSERT_GT(l.size(), 24u);
    for (int i : {0, 1, 2, 3}) EXPECT_EQ(l[static_cast<size_t>(i)].size(), 94u) << i;
    EXPECT_EQ(l[0], "+" + std::string(92, '-') + "+");
    EXPECT_EQ(l[4], "");
    EXPECT_EQ(l[5], "    LOCALIDAD = \"MONTEVIDEO\" ");
    EXPECT_EQ(l[6], "    ZONA-CLIMATICA = \"MONTEVIDEO\" ");
    EXPECT_EQ(l[7], std::string(78, '-'));
    EXPECT_EQ(l[8], "    \"DatosGenerales\" = DATOS-GENERALES");
    EXPECT_EQ(l[9], "        Dato1              = \"Valor por defecto\"");
    for (int i = 9; i <= 21; ++i) EXPECT_EQ(l[static_cast<size_t>(i)][27], '=') << l[static_cast<size_t>(i)];
    EXPECT_EQ(l[22], "    ..");
    EXPECT_EQ(l[23], std::string(78, '-'));
    EXPECT_EQ(l[24], "\"Espacio_001\" = MODULO");
    EXPECT_EQ(l.size(), 24u + 4u * 40u);
}

TEST(Caso, EjemploIdenticoAlEscribirYAlLeer) {
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("caso_ejemplo");
    // The shipped example is what the writer makes of the example dwelling.
    ASSERT_TRUE(GuardarCaso(dir + "CASA_EJEMPLO.kvt", "MONTEVIDEO", "MONTEVIDEO", prueba::DatosEjemplo(),
                            prueba::EspaciosEjemplo()));
    const std::string original = prueba::LeerArchivo(prueba::RutaEjemplo());
    EXPECT_EQ(prueba::LeerArchivo(dir + "CASA_EJEMPLO.kvt"), original);
    // Read and written again, byte for byte.
    CasoLeido c;
    ASSERT_TRUE(AbrirCaso(prueba::RutaEjemplo(), c));
    EXPECT_EQ(c.localidad, "MONTEVIDEO");
    EXPECT_EQ(c.departamento, "MONTEVIDEO");
    EXPECT_EQ(c.datos.nombreApellidosTec, W("Ana Pérez"));
    ASSERT_EQ(c.espacios.size(), 4u);
    EXPECT_EQ(c.espacios[3].NOMBRE_USU, W("Baño"));
    ASSERT_TRUE(GuardarCaso(dir + "otra.kvt", c.localidad, c.departamento, c.datos, c.espacios));
    EXPECT_EQ(prueba::LeerArchivo(dir + "otra.kvt"), original);
    EXPECT_FALSE(std::filesystem::exists(dir + "otra.kvt.tmp"));
    EXPECT_TRUE(dp.d.registros.empty());
}

TEST(Caso, DescripcionConPalabrasClaveYCamposQueFaltan) {
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("caso_claves");
    auto espacios = prueba::EspaciosEjemplo();
    espacios[0].DESCRIPCION = "altura superficie INF = 3 NUMERO_CARAS = 9";
    DatosGenerales d = prueba::DatosEjemplo();
    d.direccion = "LOCALIDAD = X";
    ASSERT_TRUE(GuardarCaso(dir + "c.kvt", "MINAS", "LAVALLEJA", d, espacios));
    CasoLeido c;
    ASSERT_TRUE(AbrirCaso(dir + "c.kvt", c));
    EXPECT_EQ(c.localidad, "MINAS");
    EXPECT_EQ(c.datos.direccion, "LOCALIDAD = X");
    EXPECT_EQ(c.espacios[0].DESCRIPCION, espacios[0].DESCRIPCION);
    EXPECT_FLOAT_EQ(c.espacios[0].altura, 2.6f);
    EXPECT_EQ(c.espacios[0].NUMERO_CARAS, 4);
    EXPECT_EQ(c.espacios[0].INF, espacios[0].INF);

    EXPECT_TRUE(dp.d.registros.empty());

    // A file without the general data or spaces is no case: refused, and
    // what was read stays.
    prueba::EscribirArchivo(dir + "vacio.kvt", "    LOCALIDAD = \"ROCHA\" \r\n");
    EXPECT_FALSE(AbrirCaso(dir + "vacio.kvt", c));
    EXPECT_EQ(c.localidad, "MINAS");
    EXPECT_EQ(c.espacios.size(), 4u);
    EXPECT_EQ(dp.d.registros.size(), 1u);
}

// Every text comes back from the file as it was typed: runs of blanks, a
// tab, two points in a row, blanks around it, key words and signs.
TEST(Caso, TextosVuelvenComoSeEscribieron) {
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("caso_textos");
    DatosGenerales d = prueba::DatosEjemplo();
    d.direccion = "Calle  8  esq.  Rivera";
    d.nombreApellidosTec = "  Ana\tP\xE9rez  ";
    d.direccionTec = "Apto.. 3 = B, $$1$$ ##2##";
    auto espacios = prueba::EspaciosEjemplo();
    espacios[0].NOMBRE_USU = "Sala   grande";
    espacios[0].DESCRIPCION = " dos  blancos .. y  \x80 ";
    ASSERT_TRUE(GuardarCaso(dir + "c.kvt", "MINAS", "LAVALLEJA", d, espacios));
    CasoLeido c;
    ASSERT_TRUE(AbrirCaso(dir + "c.kvt", c));
    for (int i = 0; i < DatosGenerales::kNumeroCampos; ++i) EXPECT_EQ(c.datos.Campo(i), d.Campo(i)) << d.Clave(i);
    ASSERT_EQ(c.espacios.size(), espacios.size());
    EXPECT_EQ(c.espacios[0].NOMBRE_USU, espacios[0].NOMBRE_USU);
    EXPECT_EQ(c.espacios[0].DESCRIPCION, espacios[0].DESCRIPCION);
    EXPECT_TRUE(dp.d.registros.empty());
}

TEST(Caso, ErroresDeLecturaNoCambianNada) {
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("caso_errores");
    CasoLeido c;
    c.localidad = "queda";
    EXPECT_FALSE(AbrirCaso(dir + "no_existe.kvt", c));
    EXPECT_EQ(dp.d.registros.back().texto,
              "Error al abrir el archivo KVT. Introduzca un nombre de un archivo existente");
    // A space without NUMERO_CARAS is refused by name.
    prueba::EscribirArchivo(dir + "roto.kvt", "    \"DatosGenerales\" = DATOS-GENERALES\r\n    ..\r\n"
                                              "\"Espacio_001\" = MODULO\r\n    superficie = 3 \r\n..\r\n");
    EXPECT_FALSE(AbrirCaso(dir + "roto.kvt", c));
    EXPECT_NE(dp.d.registros.back().texto.find("Espacio_001"), std::string::npos);
    EXPECT_EQ(c.localidad, "queda");
}

TEST(Caso, GuardadoFallidoConservaElArchivoAnterior) {
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("caso_atomico");
    ASSERT_TRUE(GuardarCaso(dir + "c.kvt", "MINAS", "LAVALLEJA", prueba::DatosEjemplo(), prueba::EspaciosEjemplo()));
    const std::string antes = prueba::LeerArchivo(dir + "c.kvt");
    // The temporary name is taken by a folder: the save fails, reports, and
    // leaves the previous file whole.
    std::filesystem::create_directories(dir + "c.kvt.tmp");
    EXPECT_FALSE(GuardarCaso(dir + "c.kvt", "ROCHA", "ROCHA", prueba::DatosEjemplo(), {}));
    EXPECT_EQ(prueba::LeerArchivo(dir + "c.kvt"), antes);
}

// A save that fails names the file and what failed, with the system's
// reason, the path shown as the file system names it (accents kept); the
// temporary file goes.
TEST(Caso, GuardadoFallidoNombraArchivoYMotivo) {
    prueba::DialogosDePrueba dp;
    const std::string base = CarpetaTemporal("caso_motivo");
    const std::string dir = base + "Dise\xC3\xB1o/";    // as the file system names it (UTF-8)
    const std::string visto = base + "Dise\xF1o/";       // as a message shows it (Windows-1252)
    std::filesystem::create_directories(dir + "ocupado.kvt.tmp");
    std::filesystem::create_directories(dir + "carpeta.kvt");
    const struct {
        const char* archivo;
        std::string motivo;
    } casos[] = {
        {"no/existe/c.kvt",
         "no se ha podido crear el archivo temporal " + visto + "no/existe/c.kvt.tmp (la carpeta no existe)"},
        {"ocupado.kvt", "no se ha podido crear el archivo temporal " + visto + "ocupado.kvt.tmp (es una carpeta)"},
        {"carpeta.kvt",
         "no se ha podido poner el archivo temporal " + visto + "carpeta.kvt.tmp en su lugar (es una carpeta)"},
    };
    for (const auto& c : casos) {
        dp.d.registros.clear();
        EXPECT_FALSE(GuardarCaso(dir + c.archivo, "ROCHA", "ROCHA", prueba::DatosEjemplo(), {})) << c.archivo;
        ASSERT_EQ(dp.d.registros.size(), 1u) << c.archivo;
        EXPECT_EQ(dp.d.registros[0].titulo, "Error");
        EXPECT_EQ(dp.d.registros[0].texto,
                  "Error al guardar el archivo KVT " + visto + c.archivo + ": " + c.motivo + ".");
        EXPECT_FALSE(std::filesystem::is_regular_file(dir + c.archivo + ".tmp")) << c.archivo;
    }
    // Where it can be written, the same folder takes it.
    EXPECT_TRUE(GuardarCaso(dir + "c.kvt", "ROCHA", "ROCHA", prueba::DatosEjemplo(), {}));
}
