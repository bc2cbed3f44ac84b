// Quarvel as the editor runs it: a separate process, judged by its exit status.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "Fatal.h"
#include "Proceso.h"

namespace {

// Nothing asked is no run: the engine says how to call it, without
// announcing a calculation, and does not end as a run that went well. The
// usage is shown whole: the cut of long quoted names must not take the
// marker and the outside results from it.
TEST(Quarvel, SinArgumentosDiceComoLlamarlo) {
    const SalidaProceso s = EjecutarQuarvel("");
    EXPECT_EQ(s.estado, 3);
    EXPECT_EQ(s.texto, "Se ha producido un error: Uso: quarvel \"#<fichero de entrada>,<fichero de clima>,,<fichero de "
                       "resultados>,<fichero de tablas de la biblioteca>[,<marca>[,<resultados externos>]]\"\n");
    EXPECT_EQ(s.texto.find("Inicio de los calculos"), std::string::npos);
    EXPECT_EQ(s.texto.find("Fin de los calculos"), std::string::npos);
}

// An empty required field is named by its position, before any file is
// looked for and before a calculation is announced.
TEST(Quarvel, ArgumentoVacioSeNombra) {
    const struct {
        const char* argumento;
        const char* mensaje;
    } casos[] = {
        {"#,/nope/b.MET2,,/tmp/q/r.sal,/nope/t.dat", "Falta el argumento 1 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de entrada)"},
        {"#/nope/a.inp,,,/tmp/q/r.sal,/nope/t.dat", "Falta el argumento 2 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de clima)"},
        {"#/nope/a.inp,/nope/b.MET2,,,/nope/t.dat", "Falta el argumento 4 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de resultados)"},
        {"#/nope/a.inp,/nope/b.MET2,,/tmp/q/r.sal", "Falta el argumento 5 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de tablas"},
    };
    for (const auto& c : casos) {
        const SalidaProceso s = EjecutarQuarvel(c.argumento);
        EXPECT_EQ(s.estado, 3) << c.argumento;
        EXPECT_NE(s.texto.find(c.mensaje), std::string::npos) << s.texto;
        EXPECT_EQ(s.texto.find("Inicio de los calculos"), std::string::npos) << s.texto;
    }
}

// A ',' or a '#' inside a path breaks the comma-separated list: the message
// names the character and shows what was read, or what the last '#' left
// out, with the path's own bytes (here a Latin-1 "\xF1" too).
TEST(Quarvel, ComaOAlmohadillaEnUnaRutaSeNombran) {
    for (const std::string raiz : {"/nope/Proyectos, 2024/", "/nope/Dise\xF1o#2024/"}) {
        const std::string antes = "#" + raiz + "a.inp,/nope/b.MET2,B4," + raiz + "r.sal,/nope/t.dat,";
        const std::string argumento = antes + raiz + "m.txt,T1,T2";
        const SalidaProceso s = EjecutarQuarvel(argumento);
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_EQ(s.texto.find("Inicio de los calculos"), std::string::npos) << s.texto;
        if (raiz.find(',') != std::string::npos) {
            EXPECT_NE(s.texto.find("tiene 11 campos separados por comas y Quarvel lee 9 como m\xC3\xA1ximo (una coma "
                                   "dentro de una ruta la parte en dos campos); los campos le\xC3\xAD" "dos son " +
                                   argumento.substr(1) + ". No se ha borrado ni escrito ning\xC3\xBAn fichero. Uso: "),
                      std::string::npos)
                << s.texto;
        } else {
            EXPECT_NE(s.texto.find("Falta el argumento 4 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de resultados). "
                                   "Quarvel no lee nada hasta el \xC3\xBAltimo \xC2\xAB#\xC2\xBB de la l\xC3\xADnea de "
                                   "\xC3\xB3rdenes y ha dejado fuera " +
                                   antes + "/nope/Dise\xF1o# (un \xC2\xAB#\xC2\xBB dentro de una ruta la corta)"),
                      std::string::npos)
                << s.texto;
        }
    }
}

// A path from the command line is UTF-8 already and reaches the message as
// written; the message's own accents are converted from Windows-1252. A
// folder given for a file says so.
TEST(Quarvel, RutasLegiblesEnLosMensajes) {
    const std::string dir = CarpetaTemporal("quarvel_rutas_a\xC3\xB1o");
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp,/nope/b.MET2,,/tmp/q/r.sal,/nope/t.dat");
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("El fichero " + dir + "casa.inp no existe"), std::string::npos) << s.texto;
    std::ofstream(dir + "casa.inp") << "LATITUDE = -34.9\n";
    const SalidaProceso c = EjecutarQuarvel("#" + dir + "casa.inp," + dir + ",,/tmp/q/r.sal,/nope/t.dat");
    EXPECT_EQ(c.estado, 3);
    EXPECT_NE(c.texto.find("El fichero " + dir + " no se puede leer: es una carpeta"), std::string::npos) << c.texto;
}

// A folder named in bytes that are not UTF-8 (a Latin-1 "ñ") is shown with
// its own bytes: they are the file system's, not the program's Windows-1252
// text, and are not converted a second time. The message's own accents are.
TEST(Quarvel, RutaQueNoEsUtf8SeMuestraTalCual) {
    const std::string dir = CarpetaTemporal("quarvel_rutas_latin1") + "Dise\xF1o/";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "casa.inp") << "LATITUDE = -34.9\n";
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + dir + "b.MET2,," + dir + "r.sal,/nope/t.dat");
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("El fichero " + dir + "b.MET2 no existe"), std::string::npos) << s.texto;
    EXPECT_EQ(s.texto.find("Dise\xC3\xB1o"), std::string::npos) << s.texto;
}

// A ',' or a '#' inside a path moves every field after it, so that the
// fields name another case's files: the run is refused, naming the path
// whole and its character, and no file of any case is touched, whether or
// not the path could be read. A line whose fields hold together keeps its
// own earlier results no longer than its run, even when its deck is missing.
TEST(Quarvel, UnaRutaPartidaNoBorraNingunFichero) {
    namespace fs = std::filesystem;
    const std::string d = CarpetaTemporal("quarvel_ruta_partida");
    const std::string bin = HALVORA_BIN_DIR;
    const std::string clima = bin + "/Libreria/Meteorologia/ZONA_C.MET2";
    const std::string tablas = bin + "/Libreria/Ostrel/tablas(ccte).dat";
    const std::string ejemplo = std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp";
    for (const char* carpeta : {"out/r,s", "proj/Casa,2", "Dise\xC3\xB1o#2", "sola", "inicio/y"})
        fs::create_directories(d + carpeta);
    // The folder the engine starts in holds "y/" and "y/z.sal", where a
    // path of out/ that a comma splits lands.
    std::ofstream(d + "inicio/y/z.sal") << "x\n";
    for (const char* deck : {"casa.inp", "proj/Casa.inp", "proj/Casa,2/casa.inp", "Dise\xC3\xB1o#2/casa.inp"})
        fs::copy_file(ejemplo, d + deck, fs::copy_options::overwrite_existing);
    // Earlier results of the cases of these decks.
    const std::vector<std::string> anteriores = {
        "out/casa.res", "out/r,s/casa.res", "ResumenRCC_casa.bin", "proj/ResumenRCC_Casa.bin",
        "proj/Casa,2/ResumenRCC_casa.bin", "Dise\xC3\xB1o#2/ResumenRCC_casa.bin", "sola/casa.res",
        "sola/ResumenRCC_casa.bin"};
    auto linea = [&](const std::string& deck, const std::string& resultados) {
        return "#" + d + deck + "," + clima + ",," + d + resultados + "," + tablas + "," + d + "marca.txt";
    };
    auto sinMarca = [](const std::string& l) { return l.substr(0, l.rfind(',')); };
    // A library beside the tables that a comma moves, without default.bulb.
    fs::create_directories(d + "inicio/lib");
    std::ofstream(d + "inicio/lib/casa.sal") << "x\n";
    for (const char* f : {"defectos.inp", "BDCatalogo.bdc"})
        fs::copy_file(bin + "/Libreria/Ostrel/" + f, d + "inicio/lib/" + f, fs::copy_options::overwrite_existing);
    fs::copy_file(tablas, d + "tablas(ccte).dat", fs::copy_options::overwrite_existing);
    const std::string vacioPorUnaComa =
        "#" + d + "casa.inp," + clima + ",x," + d + "out/casa.sal,," + d + "r.sal," + d + "t.dat";
    const std::string coma = "\xC2\xAB,\xC2\xBB", almohadilla = "\xC2\xAB#\xC2\xBB";
    const std::string intactos = ". No se ha borrado ni escrito ning\xC3\xBAn fichero.";
    const std::string desplazados =
        ", y el argumento 4 (fichero de resultados) no acaba en \xC2\xAB.sal\xC2\xBB y el argumento 5 (fichero de tablas "
        "de la biblioteca) no acaba en \xC2\xAB.dat\xC2\xBB: una coma dentro de una ruta la parte en dos campos y desplaza "
        "los que la siguen; los campos le\xC3\xAD" "dos son ";
    const struct {
        const char* nombre;
        std::string linea, mensaje;
        std::vector<std::string> borrados;
    } casos[] = {
        // Read as results "out/r" and tables "s/casa.sal", the line names
        // another case's results one folder up.
        {"coma_en_la_carpeta_de_resultados", linea("casa.inp", "out/r,s/casa.sal"),
         "La ruta " + d + "out/r,s/casa.sal lleva " + coma +
             " y la l\xC3\xADnea de \xC3\xB3rdenes tiene 7 campos separados por comas: una coma dentro de una ruta la "
             "parte en dos campos" + intactos,
         {}},
        // Read as the deck "proj/Casa", the line names the summary of
        // proj/Casa.inp.
        {"coma_en_la_carpeta_del_deck", linea("proj/Casa,2/casa.inp", "out/casa.sal"),
         "La ruta " + d + "proj/Casa,2/casa.inp lleva " + coma + " y la l\xC3\xADnea de \xC3\xB3rdenes tiene 7 campos",
         {}},
        // Read as the deck "2/casa.inp", the line names the results in out/.
        {"almohadilla_en_la_carpeta_del_deck", linea("Dise\xC3\xB1o#2/casa.inp", "out/casa.sal"),
         "La ruta " + d + "Dise\xC3\xB1o#2/casa.inp lleva " + almohadilla + ": Quarvel no lee nada hasta el \xC3\xBAltimo " +
             almohadilla + " de la l\xC3\xADnea de \xC3\xB3rdenes, y un " + almohadilla +
             " dentro de una ruta la corta" + intactos,
         {}},
        // A folder that does not exist cannot show the comma: the fields as
        // read show it, and the deck read as "proj/Casa" deletes nothing.
        {"coma_en_una_carpeta_que_no_existe", linea("proj/Casa,3/casa.inp", "out/casa.sal"),
         "Falta el argumento 4 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de resultados). Los campos le\xC3\xAD" "dos son " +
             linea("proj/Casa,3/casa.inp", "out/casa.sal").substr(1) +
             " (una coma dentro de una ruta la parte en dos campos)",
         {}},
        // A folder "out/x,y" that does not exist cannot show the comma: read
        // as results "out/x" and tables "y/casa.sal", which the folder the
        // engine starts in may hold, the line names another case's results
        // in out/. The fields that do not end as their places ask show it.
        {"coma_en_una_carpeta_de_resultados_que_no_existe", linea("casa.inp", "out/x,y/casa.sal"),
         "El fichero y/casa.sal no existe. Quarvel lo ha tomado como el argumento 5 de la l\xC3\xADnea de \xC3\xB3rdenes "
         "(fichero de tablas de la biblioteca), que no acaba en \xC2\xAB.dat\xC2\xBB, y el argumento 4 (fichero de "
         "resultados) no acaba en \xC2\xAB.sal\xC2\xBB: una coma dentro de una ruta la parte en dos campos y desplaza "
         "los que la siguen; los campos le\xC3\xAD" "dos son " + linea("casa.inp", "out/x,y/casa.sal").substr(1) +
             intactos.substr(0, intactos.size() - 1),
         {}},
        // The same where the moved tables field names a file: the marker is
        // read as the outside results.
        {"coma_en_una_carpeta_de_resultados_cuyo_resto_existe", linea("casa.inp", "out/x,y/z.sal"),
         "El fichero " + d + "marca.txt no existe. Quarvel lo ha tomado como el argumento 7 de la l\xC3\xADnea de "
         "\xC3\xB3rdenes (resultados externos)" + desplazados,
         {}},
        // Without the marker, the library is looked for beside "y/z.sal".
        {"coma_en_una_carpeta_de_resultados_sin_marca", sinMarca(linea("casa.inp", "out/x,y/z.sal")),
         "El fichero y/defectos.inp no existe. Quarvel lo ha buscado en la carpeta del argumento 5 de la l\xC3\xADnea de "
         "\xC3\xB3rdenes (fichero de tablas de la biblioteca)" + desplazados,
         {}},
        // Read as results "out/x" and tables "lib/casa.sal", which the folder
        // the engine starts in holds beside a library without default.bulb:
        // every file is found until the building reads its surfaces, and
        // another case's results in out/ stay until then, and are said to.
        {"coma_en_una_carpeta_de_resultados_ante_una_biblioteca",
         "#" + d + "casa.inp," + clima + ",," + d + "out/x,lib/casa.sal," + d + "tablas(ccte).dat",
         "ERROR AL ABRIR EL FICHERO: lib/default.bulb" + intactos.substr(0, intactos.size() - 1) + "\n", {}},
        // A weather path with two commas leaves the tables empty and reads
        // "out/casa.sal" as the results: fields that end as their places
        // ask, in folders that exist, but that a comma explains, name no
        // file to delete.
        {"dos_comas_en_el_clima_dejan_vacias_las_tablas", vacioPorUnaComa,
         "Falta el argumento 5 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de tablas de la biblioteca). Los campos "
         "le\xC3\xAD" "dos son " + vacioPorUnaComa.substr(1) + " (una coma dentro de una ruta la parte en dos campos)" +
             intactos.substr(0, intactos.size() - 1) + "\n",
         {}},
        // Fields that hold together: the case's own earlier results go.
        {"deck_que_falta", linea("sola/casa.inp", "sola/casa.sal"), "El fichero " + d + "sola/casa.inp no existe",
         {"sola/casa.res", "sola/ResumenRCC_casa.bin"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const std::string& f : anteriores) std::ofstream(d + f) << "anterior\n";
        const SalidaProceso s = EjecutarQuarvel(c.linea, 0, 0, d + "inicio");
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: " + c.mensaje), std::string::npos) << s.texto;
        for (const std::string& f : anteriores) {
            const bool borrado = std::find(c.borrados.begin(), c.borrados.end(), f) != c.borrados.end();
            EXPECT_EQ(LeerFicheroEntero(d + f), borrado ? "" : "anterior\n") << f;
        }
        EXPECT_FALSE(fs::exists(d + "out/casa.sal"));
    }
}

// A line whose fields end as their places ask, but one of which lies in a
// folder that does not exist, is not surely the user's: its case's earlier
// results stay until every input it names, and the library beside its
// tables, is found, and a run refused before that leaves them and says so.
// The message names the field the missing file was taken from, and, as a
// possibility, a comma where one can have moved it there: a marker path
// "Tem,q/marca.txt" read as the marker "Tem" and the outside results
// "q/marca.txt" is also a well-formed line of seven fields.
TEST(Quarvel, UnaLineaNoSeguraConservaLosResultadosSiFaltaUnaEntrada) {
    namespace fs = std::filesystem;
    const std::string d = CarpetaTemporal("quarvel_linea_no_segura");
    const std::string bin = HALVORA_BIN_DIR;
    const std::string clima = bin + "/Libreria/Meteorologia/ZONA_C.MET2";
    const std::string tablas = bin + "/Libreria/Ostrel/tablas(ccte).dat";
    fs::create_directories(d + "lib");
    fs::copy_file(tablas, d + "lib/tablas(ccte).dat");
    fs::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", d + "casa.inp");
    const std::string deLaLinea = " de la l\xC3\xADnea de \xC3\xB3rdenes ";
    const std::string marcaConComa = "#" + d + "casa.inp," + clima + ",," + d + "casa.sal," + tablas + "," + d +
                                     "Tem,q/marca.txt";
    const struct {
        const char* nombre;
        std::string linea, mensaje;
    } casos[] = {
        {"clima_que_falta", "#" + d + "casa.inp,/nope/clima.MET2,," + d + "casa.sal," + tablas,
         "El fichero /nope/clima.MET2 no existe. Quarvel lo ha tomado como el argumento 2" + deLaLinea +
             "(fichero de clima)"},
        {"biblioteca_sin_defectos", "#" + d + "casa.inp," + clima + ",," + d + "nueva/casa.sal," + d + "lib/tablas(ccte).dat",
         "El fichero " + d + "lib/defectos.inp no existe. Quarvel lo ha buscado en la carpeta del argumento 5" +
             deLaLinea + "(fichero de tablas de la biblioteca)"},
        {"coma_en_la_marca", marcaConComa,
         "El fichero q/marca.txt no existe. Quarvel lo ha tomado como el argumento 7" + deLaLinea +
             "(resultados externos); si una ruta lleva una coma, esta la parte en dos campos y desplaza los que la "
             "siguen; los campos le\xC3\xAD" "dos son " + marcaConComa.substr(1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char* f : {"casa.res", "ResumenRCC_casa.bin"}) std::ofstream(d + f) << "anterior\n";
        const SalidaProceso s = EjecutarQuarvel(c.linea);
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: " + c.mensaje +
                               ". No se ha borrado ni escrito ning\xC3\xBAn fichero\n"),
                  std::string::npos)
            << s.texto;
        for (const char* f : {"casa.res", "ResumenRCC_casa.bin"}) EXPECT_EQ(LeerFicheroEntero(d + f), "anterior\n") << f;
    }
}

// Every file under a folder, links not followed: its kind, its bytes (or
// where a link leads) and the time it was last written, to the nanosecond.
std::map<std::string, std::string> Arbol(const std::string& carpeta) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> arbol;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(carpeta)) {
        struct stat st;
        const std::string ruta = e.path().string();
        if (lstat(ruta.c_str(), &st) != 0) continue;
        std::string estado = std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + " ";
        if (S_ISLNK(st.st_mode))
            estado += "enlace " + fs::read_symlink(e.path()).string();
        else if (S_ISREG(st.st_mode))
            estado += "fichero " + LeerFicheroEntero(ruta);
        else
            estado += "carpeta";
        arbol[ruta] = estado;
    }
    return arbol;
}

// A titled results field, or a file named after the case, that is one of
// the run's own inputs (under its own name, another spelling, a ".." or a
// link) is refused before anything is written or removed: no file of the
// folder changes, not even its time, nor is one added or deleted, and the
// message names both files and where the input came from. (The files the
// run names itself are compared where they are opened: below.)
TEST(Quarvel, UnaSalidaQueEsUnaEntradaSeRechazaSinTocarNada) {
    namespace fs = std::filesystem;
    const std::string d = CarpetaTemporal("quarvel_salida_entrada");
    const std::string bin = HALVORA_BIN_DIR;
    for (const char* carpeta : {"c", "lib", "tmp"}) fs::create_directories(d + carpeta);
    fs::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", d + "c/casa.inp");
    fs::copy_file(bin + "/Libreria/Meteorologia/ZONA_C.MET2", d + "c/clima.MET2");
    for (const char* f : {"tablas(ccte).dat", "defectos.inp", "BDCatalogo.bdc", "default.bulb", "BDLLIB.DAT"})
        fs::copy_file(bin + "/Libreria/Ostrel/" + f, d + "lib/" + f);
    // The outside results are refused before they are read: any text will do.
    std::ofstream(d + "c/externos.txt") << "1 1 1 0\n";
    // Earlier results of the case.
    for (const char* f : {"c/casa.res", "c/ResumenRCC_casa.bin"}) std::ofstream(d + f) << "anterior\n";
    fs::create_symlink("casa.inp", d + "c/r.sal");
    // Every file and folder written a day ago.
    const auto ayer = fs::file_time_type::clock::now() - std::chrono::hours(24);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(d))
        if (!e.is_symlink()) fs::last_write_time(e.path(), ayer);

    const std::string deck = d + "c/casa.inp", clima = d + "c/clima.MET2", tablas = d + "lib/tablas(ccte).dat";
    const auto linea = [&](const std::string& c1, const std::string& c2, const std::string& c4,
                           const std::string& resto = "") {
        return "#" + c1 + "," + c2 + ",," + c4 + "," + tablas + "," + d + "tmp/m" + resto;
    };
    const std::string arg = " (argumento ", deLaLinea = " de la l\xC3\xADnea de \xC3\xB3rdenes)";
    const std::string resultados = "El fichero de resultados ", es = " es el mismo fichero que ";
    const struct {
        const char* nombre;
        std::string linea, mensaje;
    } casos[] = {
        {"el_deck", linea(deck, clima, deck),
         resultados + deck + arg + "4" + deLaLinea + es + "el fichero de entrada " + deck + arg + "1" + deLaLinea},
        {"las_tablas", linea(deck, clima, tablas),
         resultados + tablas + arg + "4" + deLaLinea + es + "el fichero de tablas de la biblioteca " + tablas + arg +
             "5" + deLaLinea},
        {"los_defectos_por_otro_camino", linea(deck, clima, d + "lib/../lib/defectos.inp"),
         resultados + d + "lib/../lib/defectos.inp" + arg + "4" + deLaLinea + es +
             "el fichero de valores por defecto de la biblioteca " + d +
             "lib/defectos.inp (en la carpeta del argumento 5 de la l\xC3\xADnea de \xC3\xB3rdenes):"},
        {"el_clima", linea(deck, clima, clima),
         resultados + clima + arg + "4" + deLaLinea + es + "el fichero de clima " + clima + arg + "2" + deLaLinea},
        {"los_resultados_externos_en_siete_campos", linea(deck, clima, d + "c/externos.txt", "," + d + "c/externos.txt"),
         resultados + d + "c/externos.txt" + arg + "4" + deLaLinea + es + "el fichero de resultados externos " + d +
             "c/externos.txt" + arg + "7" + deLaLinea},
        {"los_resultados_externos_en_nueve_campos",
         linea(deck, clima, d + "c/externos.txt", ",T1,T2," + d + "c/externos.txt"),
         resultados + d + "c/externos.txt" + arg + "4" + deLaLinea + es + "el fichero de resultados externos " + d +
             "c/externos.txt" + arg + "9" + deLaLinea},
        // A line that ends as its places ask: refused before the earlier
        // results would go.
        {"un_enlace_al_deck", linea(deck, clima, d + "c/r.sal"),
         resultados + d + "c/r.sal" + arg + "4" + deLaLinea + es + "el fichero de entrada " + deck},
        {"el_clima_como_resultados_del_caso", linea(deck, d + "c/casa.res", d + "c/otro.sal"),
         "El fichero de resultados del caso " + d + "c/casa.res" + es + "el fichero de clima " + d + "c/casa.res" +
             arg + "2" + deLaLinea},
    };
    const std::map<std::string, std::string> antes = Arbol(d);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const SalidaProceso s = EjecutarQuarvel(c.linea);
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: " + c.mensaje), std::string::npos) << s.texto;
        EXPECT_NE(s.texto.find(": Quarvel no escribe ni borra ning\xC3\xBAn fichero que lee. No se ha borrado ni "
                               "escrito ning\xC3\xBAn fichero\n"),
                  std::string::npos)
            << s.texto;
        EXPECT_TRUE(Arbol(d) == antes);
    }
}

// The example deck run for two days, with `de` replaced by `a` (the text
// must be there).
std::string EjemploCambiado(const std::string& de = "", const std::string& a = "") {
    std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    const auto cambiar = [&deck](const std::string& x, const std::string& y) {
        const size_t p = deck.find(x);
        EXPECT_NE(p, std::string::npos) << x;
        if (p != std::string::npos) deck.replace(p, x.size(), y);
    };
    cambiar("NUM-HORAS = 8760\n", "NUM-HORAS = 48\n");
    if (!de.empty()) cambiar(de, a);
    return deck;
}

// A case folder c/ with the deck, a copy of the zone C weather and a scratch
// folder, and a copy of the library in lib/, under `d`.
void PrepararCaso(const std::string& d, const std::string& deck) {
    namespace fs = std::filesystem;
    const std::string bin = HALVORA_BIN_DIR;
    fs::create_directories(d + "c/Temporal");
    fs::create_directories(d + "lib");
    std::ofstream(d + "c/casa.inp", std::ios::binary) << deck;
    fs::copy_file(bin + "/Libreria/Meteorologia/ZONA_C.MET2", d + "c/clima.MET2");
    for (const char* f : {"tablas(ccte).dat", "defectos.inp", "BDCatalogo.bdc", "default.bulb", "BDLLIB.DAT"})
        fs::copy_file(bin + "/Libreria/Ostrel/" + f, d + "lib/" + f);
}

std::string LineaDelCaso(const std::string& d, const std::string& resultados) {
    return "#" + d + "c/casa.inp," + d + "c/clima.MET2,," + d + resultados + "," + d + "lib/tablas(ccte).dat," + d +
           "c/Temporal/m";
}

// A file the run names itself at which a link to one of its inputs stands
// (a scratch file of the marker's folder, a result of the case folder, hard
// or symbolic links), and a file the deck names given as the results field,
// are refused where the run opens them: the input keeps every byte, the run
// ends with status 3 and its message names the output, the input and where
// the input came from, and the results it had begun are removed, never the
// input. The peak-load program and DIRECTO1, which write files of their
// own, have a case each.
TEST(Quarvel, UnaSalidaQueLaCorridaNombraNoSeEscribeSobreUnaEntrada) {
    namespace fs = std::filesystem;
    const std::string arg = " (argumento ", deLaLinea = " de la l\xC3\xADnea de \xC3\xB3rdenes)";
    const std::string bulb = "   BULB-TRA = \"mia.bulb\"\n";
    const std::string conBulb =
        EjemploCambiado("\"Estar norte\" = EXTERIOR-WALL\n", "\"Estar norte\" = EXTERIOR-WALL\n" + bulb);
    enum Enlace { kFisico, kSimbolico, kNinguno };
    // Paths below the case's folder, which "{d}" stands for in a message.
    const struct {
        const char* nombre;
        std::string deck, resultados;
        Enlace enlace;
        std::string salida, entrada;  // the link and the input it leads to
        std::string mensaje;
    } casos[] = {
        {"enlace_fisico_del_fichero_horario_al_clima", EjemploCambiado(), "c/casa.sal", kFisico, "c/Temporal/E001.txt",
         "c/clima.MET2",
         "El fichero de trabajo {d}c/Temporal/E001.txt es el mismo fichero que el fichero de clima {d}c/clima.MET2" +
             arg + "2" + deLaLinea},
        {"enlace_simbolico_del_fichero_horario_al_clima", EjemploCambiado(), "c/casa.sal", kSimbolico,
         "c/Temporal/E001.txt", "c/clima.MET2",
         "El fichero de trabajo {d}c/Temporal/E001.txt es el mismo fichero que el fichero de clima {d}c/clima.MET2" +
             arg + "2" + deLaLinea},
        {"la_marca_de_la_tabla_a_los_defectos_de_la_biblioteca", EjemploCambiado(), "c/casa.sal", kSimbolico,
         "c/Temporal/TBL.TBL", "lib/defectos.inp",
         "El fichero de trabajo {d}c/Temporal/TBL.TBL es el mismo fichero que el fichero de valores por defecto de la "
         "biblioteca {d}lib/defectos.inp (en la carpeta del argumento 5" + deLaLinea},
        {"las_cargas_de_punta_al_deck", EjemploCambiado("PROGRAM = DEMANDA\n", "PROGRAM = PUNTA\n"), "c/casa.sal",
         kSimbolico, "c/Temporal/cargas.TC", "c/casa.inp",
         "El fichero de trabajo {d}c/Temporal/cargas.TC es el mismo fichero que el fichero de entrada {d}c/casa.inp" +
             arg + "1" + deLaLinea},
        {"las_superficies_de_directo1_al_clima",
         EjemploCambiado("CALCULATION-METHOD = INDIRECTO\n", "CALCULATION-METHOD = DIRECTO1\n"), "c/casa.sal", kFisico,
         "c/R001.txt", "c/clima.MET2",
         "El fichero de resultados {d}c/R001.txt es el mismo fichero que el fichero de clima {d}c/clima.MET2" + arg +
             "2" + deLaLinea},
        // The deck names the file: refused before the earlier results go.
        {"un_fichero_de_dispersion_del_deck_como_resultados", conBulb, "lib/mia.bulb", kNinguno, "", "lib/mia.bulb",
         "El fichero de resultados {d}lib/mia.bulb" + arg + "4" + deLaLinea +
             " es el mismo fichero que el fichero de dispersi\xC3\xB3n {d}lib/mia.bulb de BULB-TRA ({d}c/casa.inp, "
             "l\xC3\xADnea " + std::to_string(LineaDe(conBulb, bulb)) + ", EXTERIOR-WALL \"Estar norte\")"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string d = CarpetaTemporal(std::string("quarvel_") + c.nombre);
        PrepararCaso(d, c.deck);
        if (c.enlace == kNinguno) fs::copy_file(d + "lib/default.bulb", d + c.entrada);
        if (c.enlace == kFisico) fs::create_hard_link(d + c.entrada, d + c.salida);
        if (c.enlace == kSimbolico)
            fs::create_symlink(fs::relative(d + c.entrada, fs::path(d + c.salida).parent_path()), d + c.salida);
        const std::string bytes = LeerFicheroEntero(d + c.entrada);
        // An earlier result of the case, in the results' folder.
        const std::string carpeta = d + c.resultados.substr(0, c.resultados.find('/') + 1);
        std::ofstream(carpeta + "casa.res") << "anterior\n";
        const SalidaProceso s = EjecutarQuarvel(LineaDelCaso(d, c.resultados));
        std::string mensaje = c.mensaje;
        for (size_t p = mensaje.find("{d}"); p != std::string::npos; p = mensaje.find("{d}", p + d.size()))
            mensaje.replace(p, 3, d);
        // Refused before anything went, the file the deck names says so.
        const bool antes = c.enlace == kNinguno;
        mensaje += ": Quarvel no escribe ni borra ning\xC3\xBAn fichero que lee" +
                   std::string(antes ? ". No se ha borrado ni escrito ning\xC3\xBAn fichero" : "") + "\n";
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: " + mensaje), std::string::npos) << s.texto;
        EXPECT_EQ(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
        ASSERT_FALSE(bytes.empty());
        EXPECT_TRUE(LeerFicheroEntero(d + c.entrada) == bytes) << c.entrada;
        // No result of the run stays, begun or of an earlier run, save an
        // earlier one where the refusal came first.
        EXPECT_EQ(LeerFicheroEntero(carpeta + "casa.res"), antes ? "anterior\n" : "");
        for (const char* f : {"c/casa.sal", "c/casa.tbl1", "c/ResumenRCC_casa.bin", "c/Ventilacion.res"})
            EXPECT_FALSE(fs::exists(d + f)) << f;
    }
}

// The example deck with the accessories that write a trace in the marker's
// folder while the building is read: a cooling panel in the first space,
// fed by a water radiator and cooled by an air radiator (cp.txt, wr.txt,
// ar.txt), and a roof pond there (rp.txt); and a building shade, which the
// building reads after every space.
std::string EjemploConAccesorios() {
    std::string deck = EjemploCambiado();
    // Inserts `texto` before `junto`, or after it.
    const auto insertar = [&deck](const std::string& junto, const std::string& texto, bool tras = false) {
        const size_t p = deck.find(junto);
        EXPECT_NE(p, std::string::npos) << junto;
        if (p != std::string::npos) deck.insert(tras ? p + junto.size() : p, texto);
    };
    std::string objetos =
        "\"TF\" = TRANSFER-FUNCTION\n   NUM-SERIES = ( \"N00\", \"N01\", \"N02\", \"N10\", \"N11\", \"N12\", \"N20\", "
        "\"N21\", \"N22\" )\n   DEN-SERIES = ( \"D\", \"D2\" )\n   ..\n";
    const char* const series[][2] = {{"N00", "-12"}, {"N01", "0"}, {"N02", "12"}, {"N10", "0"},
                                     {"N11", "-8"},  {"N12", "8"}, {"N20", "12"}, {"N21", "8"},
                                     {"N22", "-20"}, {"D", "0"},   {"D2", "0.5"}};
    for (const auto& v : series)
        objetos += "\"" + std::string(v[0]) + "\" = TRAN-FUNC-SERIES\n   VALUES = ( " + v[1] + " )\n   ..\n";
    // The water radiator runs in the hours of the schedule "Night".
    objetos += "\"Dia\" = DAY-SCHEDULE-PD\n   VALUES = ( 1";
    for (int h = 1; h < 24; ++h) objetos += ", &D";
    objetos +=
        " )\n   ..\n\"Semana\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Dia\" )\n   ..\n"
        "\"Night\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"Semana\" )\n   MONTH = ( 12 )\n   DAY = ( 31 )\n   ..\n"
        "\"R\" = WATER-RADIATOR\n   WATER-INPUT-TEMP = 19\n   ..\n"
        "\"A\" = AIR-RADIATOR\n   RADIATOR-WIDTH = 1.0\n   WIND-VELOCITY = 4\n   ..\n"
        "\"P\" = ROOFPOND\n   DEPTH = 0.2\n   ..\n";
    insertar("\"Vivienda\" = BUILD-PARAMETERS", objetos);
    insertar("\"Estar norte\" = EXTERIOR-WALL",
             "\"Panel\" = COOL-PANEL\n   METHOD = TRANSFER_FUNCTION\n   TRAN-FUNC-NAME = \"TF\"\n   N-EXC = 3\n"
             "   WATER-RADIATOR = \"R\"\n   AIR-RADIATOR = \"A\"\n   WATER-FLOW = 0.05\n   DIAMETER = 0.012\n"
             "   LENGTH = 4\n   N-DUCTS = 10\n   WATER-FILM-COEF = 800\n   WIDTH = 2\n   HEIGHT = 2\n   TILT = 90\n"
             "   ..\n");
    insertar("\"Estar techo\" = ROOF\n", "   ROOFPOND = \"P\"\n", true);
    return deck +
           "\"Sombra\" = BUILDING-SHADE\n   X = 30\n   Y = 30\n   Z = 0\n   HEIGHT = 2\n   WIDTH = 2\n   AZIMUTH = 0\n"
           "   TILT = 90\n   ..\n";
}

// A line sure of its fields deletes its earlier results before the deck is
// read, but not one that is a file of the library folder, where the deck
// names its dispersion files: the results or the deck in that folder, in a
// folder linked to it, a link there that leads to an earlier result, or a
// hard link of one (whose name is nowhere near the library). Those wait
// for the building; the files the deck names, noted once it is read, refuse
// the run naming BULB-TRA before the building is read, and no file changes:
// not even a trace that the building writes as it is read. Where the deck
// names none, they go once the building is read and the run ends as any
// other.
TEST(Quarvel, UnaLineaSeguraNoBorraUnFicheroQueElDeckNombra) {
    namespace fs = std::filesystem;
    const std::string ventana = "\"Ventana estar norte\" = WINDOW\n", muro = "\"Estar oeste\" = EXTERIOR-WALL\n";
    const auto conBulb = [](const std::string& objeto, const char* fichero) {
        return EjemploCambiado(objeto, objeto + "   BULB-TRA = \"" + fichero + "\"\n");
    };
    // A building whose accessories write their traces in the marker's folder
    // as it is read.
    std::string conTrazas = EjemploConAccesorios();
    conTrazas.insert(conTrazas.find(muro) + muro.size(), "   BULB-TRA = \"casa.res\"\n");
    enum Sitio { kEnLaBiblioteca, kCarpetaEnlazada, kEnlaceEnLaBiblioteca, kEnlaceFisico };
    const char* const resultados = "El fichero de resultados del caso";
    // Paths below the case's folder. The refusal names the output (what it
    // is and its path), the dispersion file and the deck's line and object.
    const struct {
        const char* nombre;
        std::string deck, rutaDeck, resultados;
        Sitio sitio;
        std::string fichero;  // the file the deck names, kept
        const char* que;
        std::string salida, dispersion, contexto;
    } casos[] = {
        {"resultados_en_la_biblioteca_nombrados_por_una_ventana", conBulb(ventana, "casa.res"), "c/casa.inp",
         "lib/casa.sal", kEnLaBiblioteca, "lib/casa.res", resultados, "lib/casa.res", "lib/casa.res",
         "c/casa.inp, l\xC3\xADnea 101, WINDOW \"Ventana estar norte\")"},
        {"resultados_en_la_biblioteca_nombrados_por_un_muro", conBulb(muro, "casa.res"), "c/casa.inp", "lib/casa.sal",
         kEnLaBiblioteca, "lib/casa.res", resultados, "lib/casa.res", "lib/casa.res",
         "c/casa.inp, l\xC3\xADnea 114, EXTERIOR-WALL \"Estar oeste\")"},
        {"resultados_en_una_carpeta_enlazada_a_la_biblioteca", conBulb(muro, "casa.res"), "c/casa.inp", "r/casa.sal",
         kCarpetaEnlazada, "lib/casa.res", resultados, "r/casa.res", "lib/casa.res", "c/casa.inp"},
        {"un_enlace_de_la_biblioteca_a_los_resultados", conBulb(muro, "mia.bulb"), "c/casa.inp", "c/casa.sal",
         kEnlaceEnLaBiblioteca, "c/casa.res", resultados, "c/casa.res", "lib/mia.bulb", "c/casa.inp"},
        {"resultados_que_son_un_enlace_fisico_de_la_biblioteca", conBulb(muro, "mia.bulb"), "c/casa.inp", "c/casa.sal",
         kEnlaceFisico, "lib/mia.bulb", resultados, "c/casa.res", "lib/mia.bulb", "c/casa.inp"},
        {"resultados_en_la_biblioteca_de_un_edificio_con_trazas", conTrazas, "c/casa.inp", "lib/casa.sal",
         kEnLaBiblioteca, "lib/casa.res", resultados, "lib/casa.res", "lib/casa.res", "c/casa.inp"},
        {"el_resumen_de_un_deck_de_la_biblioteca", conBulb(muro, "ResumenRCC_casa.bin"), "lib/casa.inp", "c/casa.sal",
         kEnLaBiblioteca, "lib/ResumenRCC_casa.bin", "El resumen de las zonas", "lib/ResumenRCC_casa.bin",
         "lib/ResumenRCC_casa.bin", "lib/casa.inp, l\xC3\xADnea 114"},
        // The deck names none of them: the run goes on.
        {"resultados_en_la_biblioteca_que_el_deck_no_nombra", EjemploCambiado(), "c/casa.inp", "lib/casa.sal",
         kEnLaBiblioteca, "lib/casa.res", nullptr, "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string d = CarpetaTemporal(std::string("quarvel_segura_") + c.nombre);
        PrepararCaso(d, c.deck);
        if (c.rutaDeck != "c/casa.inp") fs::rename(d + "c/casa.inp", d + c.rutaDeck);
        // The file the deck names: a dispersion file, where an earlier
        // result of the case stands.
        fs::copy_file(d + "lib/default.bulb", d + c.fichero);
        if (c.sitio == kCarpetaEnlazada) fs::create_directory_symlink("lib", d + "r");
        if (c.sitio == kEnlaceEnLaBiblioteca) fs::create_symlink("../c/casa.res", d + "lib/mia.bulb");
        if (c.sitio == kEnlaceFisico) fs::create_hard_link(d + c.fichero, d + "c/casa.res");
        const std::string linea = "#" + d + c.rutaDeck + "," + d + "c/clima.MET2,," + d + c.resultados + "," + d +
                                  "lib/tablas(ccte).dat," + d + "c/Temporal/m";
        const std::string bytes = LeerFicheroEntero(d + c.fichero);
        const std::map<std::string, std::string> antes = Arbol(d);
        const SalidaProceso s = EjecutarQuarvel(linea);
        if (!c.que) {
            EXPECT_EQ(s.estado, 0) << s.texto;
            EXPECT_NE(LeerFicheroEntero(d + c.fichero), bytes);
            continue;
        }
        const std::string mensaje = std::string(c.que) + " " + d + c.salida +
                                    " es el mismo fichero que el fichero de dispersi\xC3\xB3n " + d + c.dispersion +
                                    " de BULB-TRA (" + d + c.contexto;
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: " + mensaje), std::string::npos) << s.texto;
        EXPECT_NE(s.texto.find(": Quarvel no escribe ni borra ning\xC3\xBAn fichero que lee. No se ha borrado ni "
                               "escrito ning\xC3\xBAn fichero\n"),
                  std::string::npos)
            << s.texto;
        EXPECT_TRUE(LeerFicheroEntero(d + c.fichero) == bytes);
        EXPECT_TRUE(Arbol(d) == antes);
    }
}

// A file the deck or its catalogue names for the building to read is one
// of the run's inputs as soon as the deck is read: a trace that the run
// writes while it reads the building, before the object that names the
// file, is refused before it is opened, and the file keeps every byte. The
// refusal names the trace, the BULB keyword, the file that names it, the
// line and the object (or the defaults block). A marker folder that is the
// library, or a link to it, is where the traces meet those files.
TEST(Quarvel, UnaTrazaNoSeEscribeSobreUnFicheroQueElDeckNombra) {
    namespace fs = std::filesystem;
    const std::string deck = EjemploConAccesorios();
    const std::string sombra = "\"Sombra\" = BUILDING-SHADE\n", cocina = "\"Cocina sur\" = EXTERIOR-WALL\n";
    const std::string defecto = "SET-DEFAULT FOR BUILDING-SHADE\n", muro = "EXTERIOR-WALL \"Cocina sur\"";
    const std::string laSombra = "BUILDING-SHADE \"Sombra\"";
    // Paths below the case's folder. The text `par` goes after the head
    // `objeto` in the deck, or without one at the end of the deck or of the
    // catalogue.
    const struct {
        const char* nombre;
        std::string objeto, par;
        bool enCatalogo;
        std::string marca, fichero, salida, clave, origen, quien;
    } casos[] = {
        {"la_traza_del_panel_y_un_muro_de_otro_espacio", cocina, "   BULB-TRA = \"cp.txt\"\n", false, "lib/m", "cp.txt",
         "lib/cp.txt", "BULB-TRA", "c/casa.inp", muro},
        {"la_traza_del_radiador_de_aire", sombra, "   BULB-TRA = \"ar.txt\"\n", false, "lib/m", "ar.txt", "lib/ar.txt",
         "BULB-TRA", "c/casa.inp", laSombra},
        {"la_traza_del_radiador_de_agua", sombra, "   BULB-REF = \"wr.txt\"\n", false, "lib/m", "wr.txt", "lib/wr.txt",
         "BULB-REF", "c/casa.inp", laSombra},
        {"la_traza_del_estanque", sombra, "   BULB-TRA = \"rp.txt\"\n", false, "lib/m", "rp.txt", "lib/rp.txt",
         "BULB-TRA", "c/casa.inp", laSombra},
        {"un_bloque_de_defectos_del_deck", "", defecto + "   BULB-REF = cp.txt\n   ..\n", false, "lib/m", "cp.txt",
         "lib/cp.txt", "BULB-REF", "c/casa.inp", "SET-DEFAULT FOR BUILDING-SHADE"},
        {"un_bloque_de_defectos_del_catalogo", "", defecto + "   BULB-TRA = \"cp.txt\"\n   ..\n", true, "lib/m",
         "cp.txt", "lib/cp.txt", "BULB-TRA", "lib/BDCatalogo.bdc", "SET-DEFAULT FOR BUILDING-SHADE"},
        {"una_carpeta_de_la_marca_enlazada_a_la_biblioteca", cocina, "   BULB-TRA = \"cp.txt\"\n", false, "t/m",
         "cp.txt", "t/cp.txt", "BULB-TRA", "c/casa.inp", muro},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string d = CarpetaTemporal(std::string("quarvel_traza_") + c.nombre);
        std::string texto = deck;
        if (!c.enCatalogo) texto.insert(c.objeto.empty() ? texto.size() : texto.find(c.objeto) + c.objeto.size(), c.par);
        PrepararCaso(d, texto);
        if (c.enCatalogo) {
            texto = LeerFicheroEntero(d + "lib/BDCatalogo.bdc") + c.par;
            std::ofstream(d + "lib/BDCatalogo.bdc", std::ios::binary) << texto;
        }
        fs::create_directory_symlink("lib", d + "t");
        fs::copy_file(d + "lib/default.bulb", d + "lib/" + c.fichero);
        const std::string bytes = LeerFicheroEntero(d + "lib/" + c.fichero);
        const SalidaProceso s = EjecutarQuarvel("#" + d + "c/casa.inp," + d + "c/clima.MET2,," + d + "c/casa.sal," + d +
                                                "lib/tablas(ccte).dat," + d + c.marca);
        const int linea = LineaDe(texto, c.par.substr(c.par.find("   BULB")));
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: El fichero de trabajo " + d + c.salida +
                               " es el mismo fichero que el fichero de dispersi\xC3\xB3n " + d + "lib/" + c.fichero +
                               " de " + c.clave + " (" + d + c.origen + ", l\xC3\xADnea " + std::to_string(linea) +
                               ", " + c.quien + "): Quarvel no escribe ni borra ning\xC3\xBAn fichero que lee"),
                  std::string::npos)
            << s.texto;
        EXPECT_TRUE(LeerFicheroEntero(d + "lib/" + c.fichero) == bytes);
    }
}

// A run that has deleted and written nothing says so in every refusal,
// whatever refuses it, and a run that has deleted a file says nothing of the
// kind: a line not sure of its fields keeps another case's results until
// its building is read, and a sure line deletes its case's own first.
TEST(Quarvel, CadaRechazoDiceSiSeHaBorradoOEscritoAlgo) {
    namespace fs = std::filesystem;
    const std::string sinDia =
        "\n\"Semana sin dia\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Dia que falta\" )\n   ..\n\n"
        "\"Horario sin dia\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"Semana sin dia\" )\n   MONTH = ( 12 )\n"
        "   DAY = ( 31 )\n   ..\n";
    const std::string nada = ". No se ha borrado ni escrito ning\xC3\xBAn fichero\n";
    const struct {
        const char* nombre;
        std::string deck, resultados;
        bool bulbVacio;
        std::string mensaje;
        bool anteriorQueda;
    } casos[] = {
        // A line not sure of its fields ("x" is no titled results' name).
        {"horario_diario_que_falta_en_una_linea_no_segura", EjemploCambiado() + sinDia, "c/x", false,
         "\"Dia que falta\"", true},
        {"dispersion_por_defecto_vacia_en_una_linea_no_segura", EjemploCambiado(), "c/x", true,
         "Fichero de distribuci\xC3\xB3n de dispersi\xC3\xB3n mal formado: ", true},
        // A sure line: the case's earlier results went first.
        {"horario_diario_que_falta_en_una_linea_segura", EjemploCambiado() + sinDia, "c/casa.sal", false,
         "\"Dia que falta\"", false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::string d = CarpetaTemporal(std::string("quarvel_") + c.nombre);
        PrepararCaso(d, c.deck);
        if (c.bulbVacio) std::ofstream(d + "lib/default.bulb", std::ios::trunc).flush();
        std::ofstream(d + "c/casa.res") << "anterior\n";
        const SalidaProceso s = EjecutarQuarvel(LineaDelCaso(d, c.resultados));
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find(c.mensaje), std::string::npos) << s.texto;
        const bool dicho =
            s.texto.size() >= nada.size() && s.texto.compare(s.texto.size() - nada.size(), nada.size(), nada) == 0;
        EXPECT_EQ(dicho, c.anteriorQueda) << s.texto;
        EXPECT_EQ(s.texto.find("No se ha borrado"), s.texto.rfind("No se ha borrado")) << s.texto;
        EXPECT_EQ(LeerFicheroEntero(d + "c/casa.res"), c.anteriorQueda ? "anterior\n" : "");
        EXPECT_TRUE(fs::is_empty(d + "c/Temporal"));
    }
}

// The fields that do not end as their places ask are named beside a file
// that cannot be read, but a comma is blamed only where joining the fields
// at one gives a line that fits: here none can.
TEST(Quarvel, SinUnaComaQueLoExpliqueNoSeCulpaAUnaComa) {
    namespace fs = std::filesystem;
    const std::string d = CarpetaTemporal("quarvel_sin_coma");
    const std::string bin = HALVORA_BIN_DIR;
    const std::string clima = bin + "/Libreria/Meteorologia/ZONA_C.MET2";
    const std::string tablas = bin + "/Libreria/Ostrel/tablas(ccte).dat";
    fs::create_directories(d + "out");
    fs::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", d + "casa.inp");
    const std::string tomado = " Quarvel lo ha tomado como el argumento ";
    const struct {
        std::string linea, mensaje;
    } casos[] = {
        {"#" + d + "casa.inp,/nope/clima.MET2,," + d + "out/casa.res," + tablas,
         "El fichero /nope/clima.MET2 no existe." + tomado + "2 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de "
         "clima), y el argumento 4 (fichero de resultados) no acaba en \xC2\xAB.sal\xC2\xBB; los campos le\xC3\xAD" "dos "
         "son "},
        {"#" + d + "casa.txt," + clima + ",," + d + "out/casa.sal," + tablas + "," + d + "m",
         "El fichero " + d + "casa.txt no existe." + tomado + "1 de la l\xC3\xADnea de \xC3\xB3rdenes (fichero de "
         "entrada), que no acaba en \xC2\xAB.inp\xC2\xBB; los campos le\xC3\xAD" "dos "
         "son "},
        {"#" + d + "casa.inp," + clima + ",," + d + "out/casa.sal,/dev/zero," + d + "m",
         "El fichero /dev/zero no se puede leer: no es un fichero." + tomado + "5 de la l\xC3\xADnea de "
         "\xC3\xB3rdenes (fichero de tablas de la biblioteca), que no acaba en \xC2\xAB.dat\xC2\xBB; los campos "
         "le\xC3\xAD" "dos son "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        std::ofstream(d + "out/casa.res") << "anterior\n";
        const SalidaProceso s = EjecutarQuarvel(c.linea);
        EXPECT_EQ(s.estado, 3) << s.texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: " + c.mensaje + c.linea.substr(1) +
                               ". No se ha borrado ni escrito ning\xC3\xBAn fichero\n"),
                  std::string::npos)
            << s.texto;
        EXPECT_EQ(s.texto.find("una coma dentro de una ruta"), std::string::npos) << s.texto;
        EXPECT_EQ(LeerFicheroEntero(d + "out/casa.res"), "anterior\n");
    }
}

TEST(Quarvel, FicheroInexistente) {
    const SalidaProceso s = EjecutarQuarvel("#/nope/a.inp,/nope/b.MET2,,/tmp/q/r.sal,/nope/t.dat,/tmp/q/m");
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("Se ha producido un error: El fichero /nope/a.inp no existe"), std::string::npos) << s.texto;
    EXPECT_EQ(s.texto.find("Fin de los calculos"), std::string::npos);
}

// A failed run deletes the results it began, but a folder that stands where
// the titled results go is the user's, even an empty one.
TEST(Quarvel, UnaCarpetaEnLugarDeLosResultadosQueda) {
    const std::string dir = CarpetaTemporal("quarvel_carpeta_resultados");
    const std::string bin = HALVORA_BIN_DIR;
    std::filesystem::create_directories(dir + "casa.sal");
    std::filesystem::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", dir + "casa.inp");
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + bin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir +
                                            "casa.sal," + bin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "m");
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find(dir + "casa.sal (es una carpeta)"), std::string::npos) << s.texto;
    EXPECT_TRUE(std::filesystem::is_directory(dir + "casa.sal"));
}

// A results folder that is missing is named as a folder: "(no existe)" read
// as if the results file had to exist beforehand.
TEST(Quarvel, UnaCarpetaDeResultadosQueFaltaSeNombra) {
    const std::string dir = CarpetaTemporal("quarvel_sin_carpeta_resultados");
    const std::string bin = HALVORA_BIN_DIR;
    std::filesystem::copy_file(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp", dir + "casa.inp");
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + bin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir +
                                            "falta/casa.sal," + bin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "m");
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("Error al abrir fichero de escritura: " + dir + "falta/casa.sal (no existe la carpeta " + dir +
                           "falta/)"),
              std::string::npos)
        << s.texto;
    EXPECT_FALSE(std::filesystem::exists(dir + "falta"));
}

TEST(Quarvel, FaltaElFicheroDeDefectos) {
    // A library folder with the tables file but no defaults file.
    const std::string dir = CarpetaTemporal("quarvel_sin_defectos");
    std::filesystem::create_directories(dir + "Lib");
    std::ofstream(dir + "Lib/tablas(ccte).dat") << "\n";
    std::ofstream(dir + "casa.inp") << "\n";
    std::ofstream(dir + "clima.MET2") << "\n";
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + dir + "clima.MET2,," + dir + "r.sal," + dir +
                                    "Lib/tablas(ccte).dat," + dir + "m");
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("El fichero " + dir + "Lib/defectos.inp no existe"), std::string::npos) << s.texto;
}

}  // namespace
