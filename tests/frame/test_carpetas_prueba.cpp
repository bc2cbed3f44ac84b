// Scratch folders of the tests: CTest runs every test as its own process,
// many at a time, so no two tests may share a folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "Fatal.h"

namespace fs = std::filesystem;

TEST(CarpetasDePrueba, CadaPruebaTieneLaSuyaYSeVaciaAlPedirlaDeNuevo) {
    const std::string a = CarpetaTemporal("comun");
    // The folder names this test and this process, so a parallel test asking
    // for "comun" gets another path.
    EXPECT_NE(a.find("CarpetasDePrueba.CadaPruebaTieneLaSuyaYSeVaciaAlPedirlaDeNuevo." + std::to_string(getpid())),
              std::string::npos)
        << a;
    std::ofstream(a + "f.txt") << "x";
    EXPECT_EQ(CarpetaTemporal("comun"), a);
    EXPECT_FALSE(fs::exists(a + "f.txt"));
}

TEST(CarpetasDePrueba, OtraPruebaOtraCarpeta) {
    const std::string b = CarpetaTemporal("comun");
    EXPECT_NE(b.find("CarpetasDePrueba.OtraPruebaOtraCarpeta."), std::string::npos) << b;
    EXPECT_TRUE(fs::is_directory(b));
}
