// Quarvel as the editor runs it: a separate process, judged by its exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Fatal.h"

namespace {

struct Salida {
    int estado;
    std::string texto;  // stdout and stderr together
};

std::string Citar(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

Salida Ejecutar(const std::string& argumentos) {
    const std::string cmd = std::string(HALVORA_BIN_DIR) + "/quarvel " + argumentos + " 2>&1 </dev/null";
    Salida s{-1, ""};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return s;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) s.texto.append(buf.data(), n);
    int st = pclose(p);
    s.estado = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return s;
}

TEST(Quarvel, SinArgumentos) {
    const Salida s = Ejecutar("");
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.texto, "Inicio de los calculos\nFin de los calculos");
}

TEST(Quarvel, FicheroInexistente) {
    const Salida s = Ejecutar(Citar("#/nope/a.inp,/nope/b.MET2,,/tmp/q/r.sal,/nope/t.dat,/tmp/q/m"));
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("Se ha producido un error: El fichero /nope/a.inp no existe"), std::string::npos) << s.texto;
    EXPECT_EQ(s.texto.find("Fin de los calculos"), std::string::npos);
}

TEST(Quarvel, FaltaElFicheroDeDefectos) {
    // A library folder with the tables file but no defaults file.
    const std::string dir = CarpetaTemporal("quarvel_sin_defectos");
    std::filesystem::create_directories(dir + "Lib");
    std::ofstream(dir + "Lib/tablas(ccte).dat") << "\n";
    std::ofstream(dir + "casa.inp") << "\n";
    std::ofstream(dir + "clima.MET2") << "\n";
    const Salida s = Ejecutar(Citar("#" + dir + "casa.inp," + dir + "clima.MET2,," + dir + "r.sal," + dir +
                                    "Lib/tablas(ccte).dat," + dir + "m"));
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("El fichero " + dir + "Lib/defectos.inp no existe"), std::string::npos) << s.texto;
}

}  // namespace
