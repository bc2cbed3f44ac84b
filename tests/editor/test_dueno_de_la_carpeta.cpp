// Whose the folder of a case's name in Casos/ is, where links lead, by
// identity: followed one link at a time while each step is an entry of
// Casos/, however the link writes it, it is the last one's; a step out of
// Casos/ ends the way, and a folder outside is every name's that leaves for
// it. The save dialog judges a folder by the same ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ApoyoEditor.h"
#include "DuenoDeLaCarpeta.h"
#include "Fatal.h"
#include "Sesion.h"

using namespace planvik;
namespace fs = std::filesystem;

TEST(DuenoDeLaCarpeta, CadaFormaDeEnlace) {
    const std::string base = CarpetaTemporal("dueno_de_la_carpeta");
    const std::string casos = base + "Halvora/Casos/", fuera = base + "fuera/";
    for (const char* c : {"A", "A/sub", "C"}) fs::create_directories(casos + c);
    for (const char* c : {"CASA", "otro"}) fs::create_directories(fuera + c);
    prueba::EscribirArchivo(casos + "a.kvt", "");
    prueba::EscribirArchivo(casos + "A.KVT.bak", "");
    // Casos/ and a folder of it reached through links kept elsewhere.
    fs::create_directory_symlink(casos, base + "enlace_a_casos");
    fs::create_directory_symlink(casos + "A", base + "enlace_a_A");
    const std::pair<const char*, std::string> kEnlaces[] = {
        {"B", "A"},                      // to a folder of Casos/
        {"CASA", "../../fuera/CASA"},    // a case's own folder kept elsewhere
        {"D", fuera + "otro/"},          // to a folder of another name, whole and ending in '/'
        {"E", "B"},                      // a chain within Casos/
        {"F", casos + "../Casos/CASA"},  // a chain that leaves Casos/ at its second step
        {"L1", "L2"},                    // a loop: a name met again ends the way
        {"L2", "L1"},
        {"L3", "L4/."},                  // a loop written otherwise
        {"L4", "./L3"},
        {"M", "NADA"},                   // to nothing
        {"N", "M"},                      // to a name, no case, that leads to nothing
        {"N2", "O"},                     // to a case's name that leads to nothing
        {"O", "NADA"},
        {"J", "K"},                      // through a name that is no case
        {"K", fuera + "otro"},
        {"P", "."},                      // to Casos/ itself
        {"Q", "A.KVT.bak"},              // to a file of Casos/
        // A folder of Casos/ however the target is written.
        {"G1", "A/."},
        {"G2", "A/./"},
        {"G3", "./A"},
        {"G4", "A//"},
        {"G5", "../Casos/A"},
        {"G6", casos + "A"},
        {"G7", base + "enlace_a_casos/A"},
        {"G8", base + "enlace_a_A"},     // through a link out of Casos/ that leads back to it
        {"G9", "A/sub/.."},
        {"H1", "CASA/."},                // a chain, its next name written otherwise
        {"H2", "./B/"},
        // Names that leave Casos/ for CASA's folder: EPS with its case file,
        // R with a file named after it there, ALIAS with neither (no case).
        {"EPS", "../../fuera/CASA/"},
        {"R", fuera + "CASA"},
        {"ALIAS", "../../fuera/CASA"},
    };
    for (const auto& [enlace, destino] : kEnlaces) fs::create_directory_symlink(destino, casos + enlace);
    prueba::EscribirArchivo(casos + "eps.kvt", "");
    prueba::EscribirArchivo(casos + "O.KVT", "");
    prueba::EscribirArchivo(fuera + "CASA/CASA.res", "");
    prueba::EscribirArchivo(fuera + "CASA/R.pdf", "");
    prueba::EscribirArchivo(fuera + "CASA/FOTO.JPG", "");
    const std::string real = fs::canonical(fuera).string() + "/";
    struct Caso {
        const char* pedido;
        const char* caso;     // whose folder it is
        std::string destino;  // where it leads
        const char* archivo;  // that case's file, in Casos/
        std::vector<std::string> otros = {};  // the other names whose folder it is
    };
    const Caso kCasos[] = {
        {"A", "A", casos + "A/", "a.kvt"},
        {"B", "A", casos + "A/", "a.kvt"},
        {"E", "A", casos + "A/", "a.kvt"},
        {"CASA", "CASA", real + "CASA/", "CASA.KVT", {"EPS", "R"}},
        {"F", "CASA", real + "CASA/", "CASA.KVT", {"EPS", "R"}},
        {"H1", "CASA", real + "CASA/", "CASA.KVT", {"EPS", "R"}},
        {"EPS", "EPS", real + "CASA/", "eps.kvt", {"CASA", "R"}},
        {"ALIAS", "ALIAS", real + "CASA/", "ALIAS.KVT", {"CASA", "EPS", "R"}},
        {"J", "J", real + "otro/", "J.KVT"},
        {"D", "D", real + "otro/", "D.KVT"},
        {"L1", "L1", casos + "L1/", "L1.KVT"},
        {"L3", "L3", casos + "L3/", "L3.KVT"},
        {"M", "M", casos + "M/", "M.KVT"},
        {"N", "N", casos + "N/", "N.KVT"},
        {"N2", "O", casos + "N2/", "O.KVT"},
        {"P", "P", fs::canonical(casos).string() + "/", "P.KVT"},
        {"Q", "Q", casos + "Q/", "Q.KVT"},
        {"NINGUNO", "NINGUNO", casos + "NINGUNO/", "NINGUNO.KVT"},
    };
    std::vector<Caso> casosDeA(std::begin(kCasos), std::end(kCasos));
    for (const char* g : {"G1", "G2", "G3", "G4", "G5", "G6", "G7", "G8", "G9", "H2"})
        casosDeA.push_back({g, "A", casos + "A/", "a.kvt"});
    const Sesion antes = VP();
    VP().carpetaProyectos = base + "Halvora/";
    for (const Caso& c : casosDeA) {
        const CarpetaDeUnCaso d = CarpetaDelCaso(c.pedido);
        EXPECT_EQ(d.escrita, casos + c.pedido + "/") << c.pedido;
        EXPECT_EQ(d.caso, c.caso) << c.pedido;
        EXPECT_EQ(d.destino, c.destino) << c.pedido;
        EXPECT_EQ(d.archivo, casos + c.archivo) << c.pedido;
        EXPECT_EQ(d.otros, c.otros) << c.pedido;
    }
    // What a name's own case file, opened, takes from the other names: their
    // files by name, never the nameless ones, whether or not anything is
    // named after the name opened (CASA has CASA.res there, EPS nothing).
    std::vector<std::string> archivos;
    EXPECT_EQ(CarpetaDelCaso("CASA").DeOtrosQueSuCaso(archivos), std::vector<std::string>{"R"});
    EXPECT_EQ(archivos, std::vector<std::string>{"R.pdf"});
    EXPECT_EQ(CarpetaDelCaso("EPS").DeOtrosQueSuCaso(archivos), (std::vector<std::string>{"CASA", "R"}));
    EXPECT_EQ(archivos, (std::vector<std::string>{"CASA.res", "R.pdf"}));
    // Its question names the folder, the cases, then their files, and says
    // the photograph stays EPS's, as nothing named after EPS is there.
    EXPECT_EQ(PreguntaPorLosArchivosDeOtros(casos + "eps.kvt", archivos),
              "La carpeta " + real + "CASA/ (a la que lleva " + casos +
                  "EPS/) es la del caso EPS. Es tambi\xE9n la carpeta de los casos CASA y R, y guarda estos archivos "
                  "con sus nombres: CASA.res y R.pdf. Si abre " + casos +
                  "eps.kvt, esos archivos se quitan de ella, y ning\xFAn otro; el archivo FOTO.JPG, que no lleva el "
                  "nombre de ning\xFAn caso, se queda en ella como del caso EPS. \xBF" "Desea abrirlo?");
    EXPECT_EQ(archivos, (std::vector<std::string>{real + "CASA/CASA.res", real + "CASA/R.pdf"}));
    VP() = antes;
}

// A name chosen in the save dialog inside a case's folder, however that
// folder is reached, is saved beside it in Casos/: Casos/STALE2 a link to a
// folder kept elsewhere, Casos/BETA a link to STALE2 and Casos/PUNTO one
// written "STALE2/.", the folder chosen through each, or by its own path.
// So is a name chosen in the folder of the case saved, kept elsewhere. A
// folder of Casos/ or elsewhere that no case's way reaches is entered.
TEST(DuenoDeLaCarpeta, ArchivoDeCasoEnLaCarpetaDeUnCaso) {
    const std::string base = CarpetaTemporal("archivo_en_la_carpeta");
    const std::string casos = base + "Halvora/Casos/", datos = base + "datos/";
    for (const char* c : {"res_stale", "resultados_casa", "suelta"}) fs::create_directories(datos + c);
    fs::create_directories(casos + "Archivo");
    prueba::EscribirArchivo(casos + "STALE2.KVT", "");
    fs::create_directory_symlink("../../datos/res_stale", casos + "STALE2");
    fs::create_directory_symlink("STALE2", casos + "BETA");
    fs::create_directory_symlink("STALE2/.", casos + "PUNTO");
    fs::create_directory_symlink(datos + "resultados_casa", casos + "CASA_EJEMPLO");
    const std::pair<std::string, std::string> kElegidos[] = {
        {casos + "BETA/otro", casos + "OTRO.KVT"},
        {casos + "PUNTO/otro", casos + "OTRO.KVT"},
        {casos + "STALE2/OTRO.KVT", casos + "OTRO.KVT"},
        {datos + "res_stale/otro", casos + "OTRO.KVT"},
        {datos + "resultados_casa/CASA_EJEMPLO.KVT", casos + "CASA_EJEMPLO.KVT"},
        {datos + "resultados_casa/otro", datos + "resultados_casa/OTRO.KVT"},
        {datos + "suelta/otro", datos + "suelta/OTRO.KVT"},
        {casos + "Archivo/otro", casos + "Archivo/OTRO.KVT"},
    };
    for (const std::string& carpeta : {base + "Halvora/Casos", casos})
        for (const auto& [elegido, archivo] : kElegidos)
            EXPECT_EQ(ArchivoDeCaso(elegido, carpeta), archivo) << elegido << " en " << carpeta;
}

// A case's folder kept on another disk, Casos/FOTOCASO a link to it and a
// second name, Casos/ALIAS (its case file in Casos/), linked there too.
// Opening FOTOCASO.KVT, its own case file, asks only of the files named
// after ALIAS, listing each; its pictures, its side files and the user's
// stay, calculated or not, and where nothing named after FOTOCASO is there
// the question says they stay. "Sí" (the removal of the listed paths)
// leaves the rest of the folder as it was.
TEST(DuenoDeLaCarpeta, SuArchivoDeCasoNoOfreceSusImagenes) {
    const std::string base = CarpetaTemporal("su_archivo_y_sus_imagenes");
    const std::string casos = base + "Halvora/Casos/", disco = base + "disco/FOTOCASO/";
    const Sesion antes = VP();
    VP().carpetaProyectos = base + "Halvora/";
    VP().nombreCaso.clear();
    struct Caso {
        const char* que;
        std::vector<std::string> hay;     // in the folder, besides the user's notas.txt
        std::vector<std::string> quita;   // what the question lists, in byte order
        std::string quedan;               // what it says stays, as FOTOCASO's
    };
    const std::string kUno = "; el archivo FOTO.JPG, que no lleva el nombre de ning\xFAn caso, se queda en ella";
    const std::string kVarios = "; los archivos FOTO.JPG, PLANO.JPG y rr_OBJ.sal, que no llevan el nombre de "
                                "ning\xFAn caso, se quedan en ella";
    const Caso kCasos[] = {
        {"sin calcular", {"FOTO.JPG", "ALIAS.res"}, {"ALIAS.res"}, kUno},
        {"sin calcular, con plano y un archivo del motor",
         {"FOTO.JPG", "PLANO.JPG", "rr_OBJ.sal", "ALIAS.pdf", "ALIAS.res"},
         {"ALIAS.pdf", "ALIAS.res"},
         kVarios},
        {"calculado",
         {"FOTO.JPG", "PLANO.JPG", "rr_OBJ.sal", "FOTOCASO.res", "FOTOCASO_IM.inp", "ALIAS.res"},
         {"ALIAS.res"},
         ""},
        {"sin nada de ALIAS", {"FOTO.JPG", "rr_OBJ.sal"}, {}, ""},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.que);
        fs::remove_all(base);
        fs::create_directories(casos);
        fs::create_directories(disco);
        for (const std::string& f : c.hay) prueba::EscribirArchivo(disco + f, f + "\n");
        prueba::EscribirArchivo(disco + "notas.txt", "del usuario\n");
        fs::create_directory_symlink("../../disco/FOTOCASO", casos + "FOTOCASO");
        fs::create_directory_symlink("../../disco/FOTOCASO/", casos + "ALIAS");
        for (const char* kvt : {"FOTOCASO.KVT", "ALIAS.KVT"}) prueba::EscribirArchivo(casos + kvt, "");
        const std::string real = fs::canonical(disco).string() + "/";

        std::vector<std::string> archivos;
        const std::string pregunta = PreguntaPorLosArchivosDeOtros(casos + "FOTOCASO.KVT", archivos);
        std::vector<std::string> esperados;
        for (const std::string& f : c.quita) esperados.push_back(real + f);
        EXPECT_EQ(archivos, esperados);
        EXPECT_EQ(EsElArchivoDeSuCarpeta(casos + "FOTOCASO.KVT"), c.quita.empty());
        if (c.quita.empty()) {
            EXPECT_EQ(pregunta, "");
        } else {
            std::string lista;
            for (size_t i = 0; i < c.quita.size(); ++i)
                lista += (i == 0 ? "" : i + 1 < c.quita.size() ? ", " : " y ") + c.quita[i];
            EXPECT_EQ(pregunta, "La carpeta " + real + " (a la que lleva " + casos +
                                    "FOTOCASO/) es la del caso FOTOCASO. Es tambi\xE9n la carpeta del caso ALIAS, y "
                                    "guarda estos archivos con su nombre: " + lista + ". Si abre " + casos +
                                    "FOTOCASO.KVT, esos archivos se quitan de ella, y ning\xFAn otro" + c.quedan +
                                    (c.quedan.empty() ? "" : " como del caso FOTOCASO") +
                                    ". \xBF" "Desea abrirlo?");
        }

        // "Sí": what stays is the folder less exactly the files listed.
        EXPECT_TRUE(QuitarArchivos("", archivos).empty());
        std::vector<std::string> quedan, esperado = {"notas.txt"};
        for (const auto& x : fs::directory_iterator(disco)) quedan.push_back(x.path().filename().string());
        for (const std::string& f : c.hay)
            if (std::find(c.quita.begin(), c.quita.end(), f) == c.quita.end()) esperado.push_back(f);
        std::sort(quedan.begin(), quedan.end());
        std::sort(esperado.begin(), esperado.end());
        EXPECT_EQ(quedan, esperado);
        // Its folder now holds nothing of another name: it is its own.
        EXPECT_TRUE(EsElArchivoDeSuCarpeta(casos + "FOTOCASO.KVT"));
        EXPECT_EQ(PreguntaPorLosArchivosDeOtros(casos + "FOTOCASO.KVT", archivos), "");
    }
    VP() = antes;
}

// The engines' files of a fixed name bear no case's name, even where a name
// of Casos/ would give them (a link named Ventilacion beside the case's own,
// to its folder, where every calculation leaves Ventilacion.res): that file
// makes no case of the name, and is never listed as its.
TEST(DuenoDeLaCarpeta, LosArchivosDelMotorNoSonDeUnCasoDeSuNombre) {
    const std::string base = CarpetaTemporal("archivos_del_motor");
    const std::string casos = base + "Halvora/Casos/", disco = base + "disco/CASA/";
    const Sesion antes = VP();
    VP().carpetaProyectos = base + "Halvora/";
    VP().nombreCaso.clear();
    struct Caso {
        std::vector<std::string> deVentilacion;  // files named after Ventilacion, besides the engine's
        std::vector<std::string> otros;          // the other names whose folder it is
        std::vector<std::string> quita;          // what opening CASA.KVT lists
    };
    const Caso kCasos[] = {
        {{}, {}, {}},
        {{"Ventilacion.pdf"}, {"Ventilacion"}, {"Ventilacion.pdf"}},
    };
    for (const Caso& c : kCasos) {
        SCOPED_TRACE(c.deVentilacion.size());
        fs::remove_all(base);
        fs::create_directories(casos);
        fs::create_directories(disco);
        for (const char* f : {"CASA.res", "FOTO.JPG", "Ventilacion.res", "rr_OBJ.sal"})
            prueba::EscribirArchivo(disco + f, "");
        for (const std::string& f : c.deVentilacion) prueba::EscribirArchivo(disco + f, "");
        prueba::EscribirArchivo(casos + "CASA.KVT", "");
        fs::create_directory_symlink("../../disco/CASA", casos + "CASA");
        fs::create_directory_symlink("../../disco/CASA", casos + "Ventilacion");
        EXPECT_EQ(CarpetaDelCaso("CASA").otros, c.otros);
        std::vector<std::string> archivos;
        const CarpetaDeUnCaso carpeta = CarpetaDelCaso("CASA");
        carpeta.DeOtrosQueSuCaso(archivos);
        EXPECT_EQ(archivos, c.quita);
        // Taken by the name, the engine's file is no more its own than the
        // picture: both are CASA's, whose case file is beside the folder.
        const CarpetaDeUnCaso::Reparto r = CarpetaDelCaso("Ventilacion").LoQueToma("Ventilacion");
        EXPECT_EQ(r.dueno, "CASA");
        std::vector<std::string> quienes = c.otros;
        quienes.push_back("CASA");
        EXPECT_EQ(r.quienes, quienes);
    }
    VP() = antes;
}
