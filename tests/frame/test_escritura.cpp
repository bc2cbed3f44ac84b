// The one way in for the files the engine writes, truncates and removes
// (escritura::Abrir, Borrar, Renombrar) and one run's record of the files
// it reads and writes, in this process.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Escritura.h"
#include "Fatal.h"
#include "Fichero.h"
#include "Global1.h"
#include "ListadoDeCarpeta.h"
#include "Proceso.h"

namespace {

namespace fs = std::filesystem;

const std::string kLee = ": Quarvel no escribe ni borra ning\xFAn fichero que lee";
const std::string kNada = ". No se ha borrado ni escrito ning\xFAn fichero";

void Escribir(const std::string& ruta, const std::string& texto) { std::ofstream(ruta, std::ios::binary) << texto; }

escritura::Nombrado Clima(const std::string& ruta) {
    return {"el fichero de clima", ruta, " (argumento 2 de la l\xEDnea de \xF3rdenes)"};
}

// Every way the same file is reached, a hard link, a symbolic link and a
// ".." included, is refused where it would be written, truncated, renamed
// over or removed, before it is touched; the message names the output as
// the opening site calls it, the input and where the input came from.
TEST(Escritura, UnaEntradaNoSeTocaPorNingunNombre) {
    const std::string d = CarpetaTemporal("escritura_entrada");
    fs::create_directories(d + "tmp");
    Escribir(d + "clima.MET2", "clima\n");
    fs::create_hard_link(d + "clima.MET2", d + "tmp/E001.txt");
    fs::create_symlink("../clima.MET2", d + "tmp/E002.txt");
    Escribir(d + "propio.txt", "propio\n");
    escritura::Corrida corrida;
    escritura::AnotarEntrada(Clima(d + "clima.MET2"));
    const std::string es = " es el mismo fichero que el fichero de clima " + d +
                           "clima.MET2 (argumento 2 de la l\xEDnea de \xF3rdenes)" + kLee + kNada;
    for (const char* modo : {"w", "wb", "a", "a+", "w+"}) {
        for (const std::string nombre : {"tmp/E001.txt", "tmp/E002.txt", "tmp/../clima.MET2"}) {
            SCOPED_TRACE(std::string(modo) + " " + nombre);
            EXPECT_EQ(MensajeFatal([&] { escritura::Abrir(d + nombre, modo); }),
                      "El fichero de trabajo " + d + nombre + es);
        }
    }
    EXPECT_EQ(MensajeFatal([&] { escritura::Abrir(d + "tmp/E001.txt", "w", escritura::kResultados); }),
              "El fichero de resultados " + d + "tmp/E001.txt" + es);
    // Through the engine's own openers too.
    EXPECT_EQ(MensajeFatal([&] { FicheroBloques f(d + "tmp/E002.txt"); }),
              "El fichero de trabajo " + d + "tmp/E002.txt" + es);
    EXPECT_EQ(MensajeFatal([&] { fichero f(d + "tmp/E001.txt", "escritura"); }),
              "El fichero de trabajo " + d + "tmp/E001.txt" + es);
    EXPECT_EQ(MensajeFatal([&] { escritura::Borrar(d + "tmp/E001.txt"); }),
              "El fichero de trabajo " + d + "tmp/E001.txt" + es);
    EXPECT_EQ(MensajeFatal([&] { escritura::Renombrar(d + "propio.txt", d + "tmp/E002.txt"); }),
              "El fichero de trabajo " + d + "tmp/E002.txt" + es);
    // An output the run has named is named so.
    EXPECT_EQ(MensajeFatal([&] {
                  escritura::ComprobarSalida({"el fichero de resultados", d + "tmp/E001.txt", " (argumento 4)"});
              }),
              "El fichero de resultados " + d + "tmp/E001.txt (argumento 4)" + es);
    EXPECT_EQ(MensajeFatal([&] { escritura::Abrir(d + "tmp/E001.txt", "w"); }),
              "El fichero de resultados " + d + "tmp/E001.txt (argumento 4)" + es);
    // Nothing was touched, and nothing was: the note holds.
    EXPECT_EQ(LeerFicheroEntero(d + "clima.MET2"), "clima\n");
    EXPECT_TRUE(fs::is_symlink(d + "tmp/E002.txt"));
    EXPECT_EQ(fs::hard_link_count(d + "clima.MET2"), 2u);
    EXPECT_EQ(LeerFicheroEntero(d + "propio.txt"), "propio\n");
    EXPECT_TRUE(escritura::NadaBorradoNiEscrito());
}

// The files the run writes are its own: it writes them again, appends to
// them, reads them back, renames and removes them. A file read as an input
// once the run has written it is refused, naming what the run wrote.
TEST(Escritura, LoQueLaCorridaEscribeEsSuyo) {
    const std::string d = CarpetaTemporal("escritura_propio");
    escritura::Corrida corrida;
    for (const char* modo : {"w", "a", "a+", "w"}) {
        std::FILE* f = escritura::Abrir(d + "E001.txt", modo);
        ASSERT_NE(f, nullptr);
        std::fputs("hora\n", f);
        std::fclose(f);
    }
    EXPECT_EQ(LeerFicheroEntero(d + "E001.txt"), "hora\n");
    fichero leido(d + "E001.txt", "lectura");
    EXPECT_EQ(leido.Lineas().size(), 1u);
    EXPECT_TRUE(escritura::Renombrar(d + "E001.txt", d + "E002.txt"));
    EXPECT_EQ(MensajeFatal([&] { escritura::AnotarEntrada(Clima(d + "E002.txt")); }),
              "El fichero de trabajo " + d + "E002.txt, que este c\xE1lculo ya ha escrito, es el mismo fichero que el "
              "fichero de clima " + d + "E002.txt (argumento 2 de la l\xEDnea de \xF3rdenes)" + kLee);
    EXPECT_TRUE(escritura::Borrar(d + "E002.txt"));
    EXPECT_FALSE(fs::exists(d + "E002.txt"));
    // A file the run has not written is an input like any other.
    Escribir(d + "clima.MET2", "clima\n");
    escritura::AnotarEntrada(Clima(d + "clima.MET2"));
    EXPECT_NE(MensajeFatal([&] { escritura::Borrar(d + "clima.MET2"); }), "<sin error>");
    EXPECT_EQ(LeerFicheroEntero(d + "clima.MET2"), "clima\n");
}

// A file noted with a name that only a refusal composes (the files a deck
// names, by the thousand in a large building): noting it twice and writing
// other files compose nothing; the refusal names it as composed.
TEST(Escritura, UnNombreDiferidoSeComponeSoloAlRechazar) {
    const std::string d = CarpetaTemporal("escritura_diferido");
    Escribir(d + "mia.bulb", "bulb\n");
    int compuestos = 0;
    escritura::Corrida corrida;
    const auto nombrar = [&] {
        ++compuestos;
        return escritura::Nombrado{escritura::kDispersion, d + "mia.bulb", " de BULB-TRA (casa.inp, l\xEDnea 3)"};
    };
    escritura::AnotarEntradaSinNombre(d + "mia.bulb", nombrar);
    escritura::AnotarEntradaSinNombre(d + "mia.bulb", nombrar);
    std::fclose(escritura::Abrir(d + "E001.txt", "w"));
    EXPECT_EQ(compuestos, 0);
    EXPECT_EQ(MensajeFatal([&] { escritura::Abrir(d + "mia.bulb", "a+"); }),
              "El fichero de trabajo " + d + "mia.bulb es el mismo fichero que el fichero de dispersi\xF3n " + d +
                  "mia.bulb de BULB-TRA (casa.inp, l\xEDnea 3)" + kLee);
    EXPECT_EQ(compuestos, 1);
    EXPECT_EQ(LeerFicheroEntero(d + "mia.bulb"), "bulb\n");
}

// The entry of the listing at which LeerQueFalla fails (-1: none), and the
// entries read so far.
int gFallaEn = -1;
int gLeidas = 0;

// readdir, with an error of the disk at entry gFallaEn.
dirent* LeerQueFalla(DIR* carpeta) {
    if (gLeidas++ == gFallaEn) {
        errno = EIO;
        return nullptr;
    }
    return readdir(carpeta);
}

// A file is known to be outside a folder only from a listing read to its
// end: a hard link there, or a symbolic link there that leads to it, puts it
// inside; a folder that cannot be opened, or whose listing fails at its
// start or partway, leaves nothing sure.
TEST(Escritura, SoloUnListadoEnteroDejaUnFicheroFuera) {
    const std::string d = CarpetaTemporal("escritura_listado");
    fs::create_directories(d + "lib");
    for (const char* f : {"fuera.res", "enlazado.res", "fisico.res", "lib/a.bulb", "lib/b.bulb"})
        Escribir(d + f, "x\n");
    fs::create_symlink("../enlazado.res", d + "lib/c.bulb");
    fs::create_hard_link(d + "fisico.res", d + "lib/d.bulb");
    const struct {
        const char* nombre;
        std::string carpeta, fichero;
        int fallaEn;
        bool fuera;
    } casos[] = {
        {"fuera", "lib/", "fuera.res", -1, true},
        {"un_enlace_simbolico_de_la_carpeta", "lib/", "enlazado.res", -1, false},
        {"un_enlace_fisico_en_la_carpeta", "lib/", "fisico.res", -1, false},
        // The listing holds ".", "..", and four files.
        {"el_listado_falla_al_empezar", "lib/", "fuera.res", 0, false},
        {"el_listado_falla_a_medias", "lib/", "fuera.res", 3, false},
        {"una_carpeta_que_no_existe", "falta/", "fuera.res", -1, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        struct stat st;
        ASSERT_EQ(stat((d + c.fichero).c_str(), &st), 0);
        gFallaEn = c.fallaEn;
        gLeidas = 0;
        EXPECT_EQ(escritura::FueraDeLaCarpeta(d + c.carpeta, {{st.st_dev, st.st_ino}}, LeerQueFalla), c.fuera);
        // A failed listing is not read past its error.
        if (c.fallaEn >= 0) {
            EXPECT_EQ(gLeidas, c.fallaEn + 1);
        }
    }
}

// Whether anything was deleted or written belongs to one run: a run that
// starts after one that deleted a file (the fuzz driver runs several in one
// process) has deleted nothing until it does, and says so.
TEST(Escritura, LaNotaEsDeCadaCorrida) {
    const std::string d = CarpetaTemporal("escritura_nota");
    {
        escritura::Corrida primera;
        EXPECT_EQ(escritura::NotaNadaBorrado(), kNada);
        EXPECT_EQ(escritura::NotaFinal("El fichero x no existe"), kNada);
        EXPECT_EQ(escritura::NotaFinal("Fin de la frase."), kNada.substr(1));
        EXPECT_EQ(escritura::NotaFinal("Dicho ya" + kNada + ". Uso: quarvel"), "");
        Escribir(d + "casa.res", "anterior\n");
        EXPECT_TRUE(escritura::Borrar(d + "casa.res"));
        EXPECT_EQ(escritura::NotaNadaBorrado(), "");
        EXPECT_EQ(escritura::NotaFinal("El fichero x no existe"), "");
    }
    {
        escritura::Corrida segunda;
        EXPECT_EQ(escritura::NotaNadaBorrado(), kNada);
        std::FILE* f = escritura::Abrir(d + "casa.sal", "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        EXPECT_EQ(escritura::NotaNadaBorrado(), "");
    }
    escritura::Corrida tercera;
    EXPECT_EQ(escritura::NotaNadaBorrado(), kNada);
    // A fatal error's message says it, once.
    EXPECT_EQ(MensajeFatal([] { Global1::Comprobar(false, "El fichero x no existe"); }),
              "El fichero x no existe" + kNada);
    EXPECT_EQ(MensajeFatal([] { Global1::Comprobar(false, "Nada" + kNada); }), "Nada" + kNada);
}

// A fatal error removes the results the run had begun, but never one of its
// inputs, even one noted as a result before it was refused.
TEST(Escritura, UnErrorNoBorraUnaEntrada) {
    const std::string d = CarpetaTemporal("escritura_error");
    Escribir(d + "clima.MET2", "clima\n");
    escritura::Corrida corrida;
    escritura::AnotarEntrada(Clima(d + "clima.MET2"));
    std::FILE* f = escritura::Abrir(d + "casa.sal", "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    Global1::AnotarSalida(d + "casa.sal");
    Global1::AnotarSalida(d + "clima.MET2");
    EXPECT_NE(MensajeFatal([&] { escritura::Abrir(d + "clima.MET2", "w"); }), "<sin error>");
    EXPECT_FALSE(fs::exists(d + "casa.sal"));
    EXPECT_EQ(LeerFicheroEntero(d + "clima.MET2"), "clima\n");
    Global1::ConservarSalidas();
}

}  // namespace
