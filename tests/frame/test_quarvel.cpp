// Quarvel as the editor runs it: a separate process, judged by its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Fatal.h"
#include "Proceso.h"

namespace {

TEST(Quarvel, SinArgumentos) {
    const SalidaProceso s = EjecutarQuarvel("");
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.texto, "Inicio de los calculos\nFin de los calculos");
}

TEST(Quarvel, FicheroInexistente) {
    const SalidaProceso s = EjecutarQuarvel("#/nope/a.inp,/nope/b.MET2,,/tmp/q/r.sal,/nope/t.dat,/tmp/q/m");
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
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + dir + "clima.MET2,," + dir + "r.sal," + dir +
                                    "Lib/tablas(ccte).dat," + dir + "m");
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("El fichero " + dir + "Lib/defectos.inp no existe"), std::string::npos) << s.texto;
}

}  // namespace
