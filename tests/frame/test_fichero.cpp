#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "Fatal.h"
#include "Fichero.h"
#include "Texto.h"

namespace {

void Escribir(const std::string& ruta, const std::string& contenido) {
    std::ofstream f(ruta, std::ios::binary);
    f << contenido;
}

std::string Leer(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST(Fichero, LineasConYSinSaltoFinal) {
    const std::string dir = CarpetaTemporal("fichero_lineas");
    struct Caso {
        const char* contenido;
        std::vector<std::string> lineas;
    };
    const Caso casos[] = {
        {"uno  dos\ntres\n", {"uno  dos", "tres"}},   // final line feed: no repeated last line
        {"uno  dos\ntres", {"uno  dos", "tres"}},
        {"a\r\nb\r\n", {"a", "b"}},                   // Windows line ends
        {"a\n\nb\n", {"a", "", "b"}},                 // an empty line is a line
        {"", {}},
    };
    int i = 0;
    for (const auto& c : casos) {
        const std::string ruta = dir + "f" + std::to_string(i++) + ".txt";
        Escribir(ruta, c.contenido);
        fichero f(ruta, "lectura");
        std::vector<std::string> lineas;
        std::string l;
        while (f.LeerLinea(l)) lineas.push_back(l);
        EXPECT_EQ(lineas, c.lineas) << c.contenido;
        EXPECT_EQ(f.NumeroLineas(), static_cast<int>(c.lineas.size()));
    }
}

TEST(Fichero, TextoCompletoNormalizado) {
    const std::string dir = CarpetaTemporal("fichero_texto");
    Escribir(dir + "t.txt", "\"A\" = SPACE\tX  =   3\r\n..");
    fichero f(dir + "t.txt", "lectura");
    // A tab or line break is stored between blanks (the blank before it even
    // after another blank), other runs of blanks shrink to one, and tabs end
    // as blanks: the deck reader only ever sees blank-separated words.
    EXPECT_EQ(f.TextoCompleto(), "\"A\" = SPACE   X = 3 \r  \n ..");
    std::string l;
    ASSERT_TRUE(f.LeerLinea(l));
    EXPECT_EQ(l, "\"A\" = SPACE\tX  =   3");

    const struct {
        std::string crudo, normalizado;
    } casos[] = {
        {"", ""},
        {"   a", " a"},
        {"a   ", "a "},
        {"a \t b", "a    b"},
        {"\t\tx", "      x"},
        {"x\n\n  y", "x \n  \n y"},
        {"  \r\n  ", "  \r  \n "},
        {std::string("a\0 b", 4), std::string("a\0 b", 4)},
    };
    int i = 0;
    for (const auto& c : casos) {
        const std::string ruta = dir + "c" + std::to_string(i++) + ".txt";
        Escribir(ruta, c.crudo);
        EXPECT_EQ(fichero(ruta, "lectura").TextoCompleto(), c.normalizado) << i;
    }
}

TEST(Fichero, EscrituraAlDestruir) {
    const std::string dir = CarpetaTemporal("fichero_escritura");
    {
        fichero f(dir + "s.txt", "escritura");
        EXPECT_TRUE(f.EscribirLinea("uno"));
        EXPECT_TRUE(f.EscribirLinea("dos"));
        EXPECT_EQ(Leer(dir + "s.txt"), "");  // nothing written before destruction
    }
    EXPECT_EQ(Leer(dir + "s.txt"), "uno\ndos\n");
}

TEST(Fichero, CerrarDiceSiElDiscoLoTomo) {
    // Closing on purpose writes the lines at once and says whether the disk
    // took them; the destructor then has nothing left to do.
    const std::string dir = CarpetaTemporal("fichero_cerrar");
    {
        fichero f(dir + "s.txt", "escritura");
        f.EscribirLinea("uno");
        EXPECT_TRUE(f.Cerrar());
        EXPECT_EQ(Leer(dir + "s.txt"), "uno\n");
    }
    EXPECT_EQ(Leer(dir + "s.txt"), "uno\n");
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    fichero lleno("/dev/full", "escritura");
    // More than a stdio buffer, so the failure shows before the close.
    for (int i = 0; i < 2000; ++i) lleno.EscribirLinea(std::string(64, 'x'));
    EXPECT_FALSE(lleno.Cerrar());
    // Left to the destructor, the failure is not lost: it stops the run.
    EXPECT_EQ(MensajeFatal([] {
                  fichero f("/dev/full", "escritura");
                  f.EscribirLinea("uno");
              }),
              "Error al escribir el fichero: /dev/full (no queda espacio en el disco)");
}

TEST(FicheroBloques, EscribeMientrasCreceYNoPierdeNada) {
    // Whatever the lines' lengths, the file gets every byte in order, and
    // it is written as it grows: before the close the disk already holds
    // all but less than a block of it.
    const std::string dir = CarpetaTemporal("fichero_bloques");
    const size_t k = FicheroBloques::kBloque;
    const struct {
        const char* caso;
        std::vector<std::string> lineas;
    } casos[] = {
        {"none", {}},
        {"one empty line", {""}},
        {"short lines", std::vector<std::string>(100000, "12.500000, -3.250000")},
        {"a line longer than three blocks", {"a", std::string(3 * k + 7, 'x'), "b"}},
        {"lines ending at a block's edge", std::vector<std::string>(8, std::string(k - 1, 'y'))},
        {"lines one past it", std::vector<std::string>(8, std::string(k, 'z'))},
    };
    int i = 0;
    for (const auto& c : casos) {
        const std::string ruta = dir + "b" + std::to_string(i++) + ".txt";
        std::string esperado;
        FicheroBloques f(ruta);
        for (const std::string& l : c.lineas) {
            f.EscribirLinea(l);
            esperado += l + "\n";
        }
        // Text appended to the block straight, without a line feed.
        f.Bloque() += "sin salto";
        f.Avanzar();
        esperado += "sin salto";
        const std::string antes = Leer(ruta);
        EXPECT_EQ(antes, esperado.substr(0, antes.size())) << c.caso;
        EXPECT_LT(esperado.size() - antes.size(), k) << c.caso;
        f.Cerrar();
        EXPECT_TRUE(Leer(ruta) == esperado) << c.caso;
    }
    // Left to the destructor, the rest is written too.
    {
        FicheroBloques f(dir + "d.txt");
        f.EscribirLinea("uno");
    }
    EXPECT_EQ(Leer(dir + "d.txt"), "uno\n");
}

TEST(FicheroBloques, ErroresFatales) {
    const std::string dir = CarpetaTemporal("fichero_bloques_errores");
    EXPECT_EQ(MensajeFatal([&] { FicheroBloques f(dir + "no/b.txt"); }),
              "Error al abrir fichero de escritura: " + dir + "no/b.txt (no existe la carpeta " + dir + "no/)");
    // Text after the close would be lost: it stops the run.
    EXPECT_EQ(MensajeFatal([&] {
                  FicheroBloques f(dir + "b.txt");
                  f.Cerrar();
                  f.EscribirLinea("tarde");
              }),
              "El fichero ya est\xE1 cerrado: " + dir + "b.txt");
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    const std::string lleno = "Error al escribir el fichero: /dev/full (no queda espacio en el disco)";
    // A block that fills is written at once, and the disk's refusal stops
    // the run there; a short text is found at the close, on purpose or not.
    EXPECT_EQ(MensajeFatal([] {
                  FicheroBloques f("/dev/full");
                  for (int i = 0; i < 2000; ++i) f.EscribirLinea(std::string(64, 'x'));
                  ADD_FAILURE() << "the full disk went unnoticed";
              }),
              lleno);
    EXPECT_EQ(MensajeFatal([] {
                  FicheroBloques f("/dev/full");
                  f.EscribirLinea("uno");
                  f.Cerrar();
              }),
              lleno);
    EXPECT_EQ(MensajeFatal([] {
                  FicheroBloques f("/dev/full");
                  f.EscribirLinea("uno");
              }),
              lleno);
}

// The titled results: a block or a close the disk does not take stops the
// run naming the file.
TEST(Resultados, DiscoLlenoEsFatal) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    std::vector<float> fila(100000, 1.5f);
    float* filas[] = {fila.data()};
    EXPECT_EQ(MensajeFatal([&] {
                  Resultados r("/dev/full");
                  r.EscribirTabla("Tabla", filas, 1, 100000);
              }).rfind("Error al escribir el fichero: /dev/full (", 0),
              0u);
    // A short block stays in the buffer: the close finds the failure.
    EXPECT_EQ(MensajeFatal([&] {
                  Resultados r("/dev/full");
                  r.EscribirTabla("Tabla", filas, 1, 2);
                  r.Cerrar();
              }).rfind("Error al escribir el fichero: /dev/full (", 0),
              0u);
}

// The reasons the system gives for a refused file operation, in the
// engine's words ("fichero"), the rarer ones too.
TEST(Fichero, MotivosDelSistema) {
    const std::pair<int, std::string> casos[] = {
        {EXDEV, "est\xE1 en otro sistema de ficheros"},
        {EBUSY, "est\xE1 en uso"},
        {EFBIG, "el fichero supera el tama\xF1o m\xE1ximo permitido"},
        {EROFS, "el sistema de ficheros es de solo lectura"},
        {0, "causa desconocida"},
    };
    for (const auto& c : casos) EXPECT_EQ(texto::DescribirErrno(c.first), c.second) << c.first;
    EXPECT_FALSE(texto::DescribirErrno(EPIPE).empty());
}

TEST(Fichero, ErroresFatales) {
    const std::string dir = CarpetaTemporal("fichero_errores");
    Escribir(dir + "x.txt", "x\n");
    EXPECT_EQ(MensajeFatal([&] { fichero f(dir + "x.txt", "Lectura"); }),
              "Error en el uso de la clase fichero. El tipo debe ser escritura o lectura");
    // An open that fails says why.
    const struct {
        std::string ruta;
        const char* modo;
        const char* motivo;
    } casos[] = {
        {dir + "no.txt", "lectura", "no existe"},
        {dir + "no/existe.txt", "escritura", "no existe la carpeta "},
        {dir, "lectura", "es una carpeta"},
        {dir, "escritura", "es una carpeta"},
        {dir + "x.txt/y.txt", "lectura", "una carpeta de la ruta no es una carpeta"},
        {dir + std::string(300, 'n') + ".txt", "lectura", "nombre demasiado largo"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MensajeFatal([&] { fichero f(c.ruta, c.modo); }),
                  std::string("Error al abrir fichero de ") + c.modo + ": " + c.ruta + " (" + c.motivo +
                      (std::string(c.motivo) == "no existe la carpeta " ? dir + "no/" : "") + ")");
    // A folder relative to where the engine was started is named from the
    // root, as the user finds it, whichever separator the path uses and
    // without the ".." that climbed to it (from the root too).
    const std::filesystem::path aqui = std::filesystem::current_path();
    const std::string subir = "../" + aqui.filename().string() + (aqui.has_filename() ? "/" : "");
    for (const std::string& relativa : {std::string("./no_existe_aqui/a.txt"), std::string(".\\no_existe_aqui\\a.txt"),
                                        std::string("no_existe_aqui/a.txt"), subir + "no_existe_aqui/a.txt"})
        EXPECT_EQ(MensajeFatal([&] { fichero f(relativa, "escritura"); }),
                  "Error al abrir fichero de escritura: " + relativa + " (no existe la carpeta " +
                      (aqui / "no_existe_aqui/").string() + ")");
    // Past a missing name, or through a linked folder (whose ".." is where
    // the link leads), ".." names another folder: the path stays as given.
    std::filesystem::create_directories(dir + "real/dentro");
    std::filesystem::create_directory_symlink(dir + "real/dentro", dir + "enlace");
    for (const auto& [ruta, carpeta] : {std::pair<std::string, std::string>{dir + "real/dentro/../no/a.txt", dir + "real/no/"},
                                        {dir + "falta/../no/a.txt", dir + "falta/../no/"},
                                        {dir + "enlace/../no/a.txt", dir + "enlace/../no/"}})
        EXPECT_EQ(MensajeFatal([&] { fichero f(ruta, "escritura"); }),
                  "Error al abrir fichero de escritura: " + ruta + " (no existe la carpeta " + carpeta + ")");
    // A named pipe is no file, and asking does not hang.
    ASSERT_EQ(mkfifo((dir + "tubo").c_str(), 0600), 0);
    EXPECT_EQ(MensajeFatal([&] { fichero f(dir + "tubo", "lectura"); }),
              "Error al abrir fichero de lectura: " + dir + "tubo (no es un fichero)");
    if (geteuid() != 0) {
        Escribir(dir + "cerrado.txt", "x\n");
        chmod((dir + "cerrado.txt").c_str(), 0);
        EXPECT_EQ(MensajeFatal([&] { fichero f(dir + "cerrado.txt", "lectura"); }),
                  "Error al abrir fichero de lectura: " + dir + "cerrado.txt (permiso denegado)");
    }
    EXPECT_EQ(MensajeFatal([&] {
                  fichero f(dir + "w.txt", "escritura");
                  std::string l;
                  f.LeerLinea(l);
              }),
              "El fichero debe ser de tipo lectura");
    EXPECT_EQ(MensajeFatal([&] {
                  fichero f(dir + "x.txt", "lectura");
                  f.EscribirLinea("y");
              }),
              "El fichero debe ser de tipo escritura");
}

struct ZonaPrueba {
    float t0;
    float TemperaturaAire(int h) const { return t0 + h; }
};

TEST(Resultados, BloquesTitulados) {
    const std::string dir = CarpetaTemporal("resultados");
    {
        Resultados r(dir + "r.sal");
        float f0[] = {1, 2};
        float f1[] = {3.5f, -4};
        float* filas[] = {f0, f1};
        r.EscribirTabla("Tabla", filas, 2, 2);
        const float a[] = {1, 2};
        r.EscribirColumnas("Columnas", a, a, a, a, a, a, a, 1);
        ZonaPrueba z1{20}, z2{30}, z3{40};
        ZonaPrueba* zonas[] = {&z1, &z2, &z3};
        const int32_t saltar[] = {0, 1, 0};
        r.EscribirTemperaturasZonas("Temperaturas", zonas, 3, 2, saltar);
    }
    const std::string e(35, '*');
    EXPECT_EQ(Leer(dir + "r.sal"),
              "\n//" + e + "\nTabla\n//" + e + "\n 1.000000, 2.000000,\n 3.500000, -4.000000," +
                  "\n//" + e + "\nColumnas\n//" + e +
                  "\n1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000" + "\n//" + e +
                  "\nTemperaturas\n//" + e + "\n20.000000, 40.000000, \n21.000000, 41.000000, ");
    EXPECT_EQ(MensajeFatal([&] { Resultados r(dir + "no/r.sal"); }),
              "Error al abrir fichero de escritura: " + dir + "no/r.sal (no existe la carpeta " + dir + "no/)");
    // A block after the close would be lost: it stops the run, and the file
    // keeps what was written before.
    EXPECT_EQ(MensajeFatal([&] {
                  Resultados r(dir + "c.sal");
                  const float a[] = {1};
                  r.EscribirColumnas("Antes", a, a, a, a, a, a, a, 1);
                  r.Cerrar();
                  r.Cerrar();
                  r.EscribirColumnas("Tarde", a, a, a, a, a, a, a, 1);
              }),
              "El fichero de resultados ya est\xE1 cerrado: " + dir + "c.sal");
    EXPECT_EQ(Leer(dir + "c.sal"), "\n//" + e + "\nAntes\n//" + e +
                                       "\n1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000, 1.000000");
}

TEST(Resultados, AnoDeFilasComoPrintf) {
    // A year of rows crosses the writer's blocks many times; every byte must
    // be what fprintf wrote, row after row.
    const std::string dir = CarpetaTemporal("resultados_ano");
    const int n = 8760;
    std::vector<float> a(n), b(n);
    for (int h = 0; h < n; ++h) {
        a[static_cast<size_t>(h)] = static_cast<float>(h) * 0.37f - 1000.0f / 3.0f;
        b[static_cast<size_t>(h)] = h % 7 == 0 ? -0.0f : 1.0f / static_cast<float>(h + 1);
    }
    std::vector<ZonaPrueba> z = {{-5.25f}, {1e-7f}};
    ZonaPrueba* zonas[] = {&z[0], &z[1]};
    const int32_t saltar[] = {0, 0};
    {
        Resultados r(dir + "r.sal");
        r.EscribirColumnas("Columnas", a.data(), b.data(), a.data(), b.data(), a.data(), b.data(), a.data(), n);
        r.EscribirTemperaturasZonas("Temperaturas", zonas, 2, n, saltar);
    }
    const std::string e(35, '*');
    std::string esperado = "\n//" + e + "\nColumnas\n//" + e;
    char linea[512];
    for (size_t h = 0; h < a.size(); ++h) {
        std::snprintf(linea, sizeof linea, "\n%f, %f, %f, %f, %f, %f, %f", a[h], b[h], a[h], b[h], a[h], b[h], a[h]);
        esperado += linea;
    }
    esperado += "\n//" + e + "\nTemperaturas\n//" + e;
    for (int h = 0; h < n; ++h) {
        std::snprintf(linea, sizeof linea, "\n%f, %f, ", z[0].TemperaturaAire(h), z[1].TemperaturaAire(h));
        esperado += linea;
    }
    EXPECT_TRUE(Leer(dir + "r.sal") == esperado);
}

}  // namespace
