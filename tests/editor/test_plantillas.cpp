// Deck templates: numbered placeholders, first occurrence per line, exact
// keys, line ends kept, write and append, and the failures reported.
#include <cmath>
#include <filesystem>

#include "ApoyoEditor.h"
#include "ArchivoEnMemoria.h"
#include "Fatal.h"

using planvik::TarchivoEnMemoria;

// Each row goes through a real file: the template is written to disk, loaded, changed by one
// action, saved and compared byte for byte, so the untouched text and the CR LF or missing line
// end are checked along with the value.
TEST(Plantillas, SustitucionesComoTabla) {
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("plantillas_tabla");
    struct Caso {
        const char* plantilla;
        std::function<void(TarchivoEnMemoria&)> accion;
        const char* resultado;
    };
    // Keys match whole, so filling ##1## leaves ##11## and ##100## alone. The $$ and ## forms of
    // one number are separate keys: text put in $$5$$ does not touch ##5##. Reals take six
    // decimals, so 0.00001 comes out as 0.000010.
    const Caso casos[] = {
        {"U = ##24## ##24##\n", [](TarchivoEnMemoria& t) { t.SustituirReal(24, 5.7f); }, "U = 5.700000 ##24##\n"},
        {"U = ##24## ##24##\n",
         [](TarchivoEnMemoria& t) {
             // The first call uses up the left-hand key, so the second finds the remaining one:
             // repeated calls fill a line from left to right.
             t.SustituirReal(24, 5.7f);
             t.SustituirReal(24, 3.38f);
         },
         "U = 5.700000 3.380000\n"},
        {"##1## ##11## ##100##\n", [](TarchivoEnMemoria& t) { t.SustituirEntero(1, 7); }, "7 ##11## ##100##\n"},
        {"a ##11##\nb ##11##\n", [](TarchivoEnMemoria& t) { t.SustituirEntero(11, -3); }, "a -3\nb -3\n"},
        {"N = $$500$$\n", [](TarchivoEnMemoria& t) { t.SustituirCadena(500, "\"Sal\xF3n\""); }, "N = \"Sal\xF3n\"\n"},
        {"$$5$$ ##5##\n", [](TarchivoEnMemoria& t) { t.SustituirCadena(5, "##5##"); }, "##5## ##5##\n"},
        {"X = ##9002##\r\n", [](TarchivoEnMemoria& t) { t.SustituirReal(9002, 0.00001f); }, "X = 0.000010\r\n"},
        {"##A## ##2##", [](TarchivoEnMemoria& t) { t.SustituirReal(2, -135.0f); }, "##A## -135.000000"},
        {"##2##x\n", [](TarchivoEnMemoria& t) { t.SustituirReal(3, 1.0f); }, "##2##x\n"},
        {"", [](TarchivoEnMemoria& t) { t.SustituirReal(1, 1.0f); }, ""},
    };
    int i = 0;
    for (const auto& c : casos) {
        const std::string ruta = dir + "p" + std::to_string(i) + ".txt";
        prueba::EscribirArchivo(ruta, c.plantilla);
        TarchivoEnMemoria t;
        t.Cargar(ruta);
        c.accion(t);
        // The counter advances here, after the template's name was built, so p and s files of a
        // row share their number.
        const std::string salida = dir + "s" + std::to_string(i++) + ".txt";
        ASSERT_TRUE(t.Guardar(salida, false));
        EXPECT_EQ(prueba::LeerArchivo(salida), c.resultado) << c.plantilla;
        EXPECT_EQ(t.NumeroLineas(), 0u);  // saving empties the list
    }
    // A key absent from the template, or an empty template, raises no message.
    EXPECT_TRUE(dp.d.registros.empty());
}

TEST(Plantillas, LineasLargasYAnadidos) {
    prueba::DialogosDePrueba dp;
    const std::string dir = CarpetaTemporal("plantillas_largas");
    // A key at character 998 of a 1500-character line is still found.
    std::string larga = std::string(996, 'a') + "##7##" + std::string(499, 'b') + "\n";
    // The line is 996 + 5 + 499 = 1500 characters before its end; with 42 in place of the key it
    // shrinks to 1497.
    prueba::EscribirArchivo(dir + "larga.txt", larga);
    prueba::EscribirArchivo(dir + "sin_fin.txt", "A = 1");
    TarchivoEnMemoria t;
    EXPECT_EQ(t.Cargar(dir + "larga.txt"), 1);
    t.SustituirEntero(7, 42);
    EXPECT_EQ(t.Linea(0), std::string(996, 'a') + "42" + std::string(499, 'b') + "\n");
    ASSERT_TRUE(t.Guardar(dir + "deck.inp", false));
    // A template without a final line end: the next part continues the line.
    t.Cargar(dir + "sin_fin.txt");
    // The deck so far ends in a line end, so this part starts its own line; the next append runs
    // on from it, giving A = 1A = 1.
    ASSERT_TRUE(t.Guardar(dir + "deck.inp", true));
    t.Cargar(dir + "sin_fin.txt");
    ASSERT_TRUE(t.Guardar(dir + "deck.inp", true));
    EXPECT_EQ(prueba::LeerArchivo(dir + "deck.inp"), std::string(996, 'a') + "42" + std::string(499, 'b') + "\nA = 1A = 1");
    // Write mode replaces.
    t.Cargar(dir + "sin_fin.txt");
    ASSERT_TRUE(t.Guardar(dir + "deck.inp", false));
    EXPECT_EQ(prueba::LeerArchivo(dir + "deck.inp"), "A = 1");
}

TEST(Plantillas, FallosSeInformanSinTerminar) {
    prueba::DialogosDePrueba dp;
    // The messages name the files with their folder's accents, in the
    // program's Windows-1252 text.
    const std::string dir = CarpetaTemporal("plantillas_fallos_dise\xC3\xB1o");
    const std::string visto = prueba::W(dir);
    TarchivoEnMemoria t;
    EXPECT_EQ(t.Cargar(dir + "falta.txt"), 0);
    // Stops the test here on failure, since the lines below index the first message.
    ASSERT_EQ(dp.d.registros.size(), 1u);
    EXPECT_EQ(dp.d.registros[0].texto, "El archivo " + visto + "falta.txt no existe");
    EXPECT_EQ(dp.d.registros[0].titulo, "Error");

    prueba::EscribirArchivo(dir + "p.txt", "A = ##1##\n");
    t.Cargar(dir + "p.txt");
    t.SustituirEntero(1, 3);
    EXPECT_FALSE(t.Guardar(dir + "no/existe/deck.inp", false));
    EXPECT_EQ(dp.d.registros.back().texto, "El archivo " + visto + "no/existe/deck.inp no se ha podido abrir");
    // Unlike a successful save, which empties the list, a failed one leaves the filled line in
    // memory.
    EXPECT_EQ(t.NumeroLineas(), 1u);  // kept: nothing is lost

    // A value that is not finite is not written: its key stays, and the text
    // is not saved.
    t.Cargar(dir + "p.txt");
    t.SustituirReal(1, NAN);
    EXPECT_EQ(t.NoFinito(), "##1##");
    // Loading replaced the line kept from the failed save; otherwise this one would read A = 3.
    EXPECT_EQ(t.Linea(0), "A = ##1##\n");
    EXPECT_FALSE(t.Guardar(dir + "deck.inp", false));
    EXPECT_EQ(dp.d.registros.back().texto,
              "El archivo " + visto + "deck.inp no se ha escrito: el valor de ##1## no es un n\xFAmero finito");
    // The refusal comes before the output is created, so not even an empty deck is left behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "deck.inp"));
}
