// Whose the folder of a case's name in Casos/ is, where links lead: followed
// one link at a time while each step is a folder of Casos/, it is the last
// one's; a step out of Casos/ ends the way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ApoyoEditor.h"
#include "DuenoDeLaCarpeta.h"
#include "Fatal.h"
#include "Sesion.h"

using namespace planvik;
namespace fs = std::filesystem;

TEST(DuenoDeLaCarpeta, CadaFormaDeEnlace) {
    const std::string base = CarpetaTemporal("dueno_de_la_carpeta");
    const std::string casos = base + "Halvora/Casos/", fuera = base + "fuera/";
    for (const char* c : {"A", "C"}) fs::create_directories(casos + c);
    for (const char* c : {"CASA", "otro"}) fs::create_directories(fuera + c);
    prueba::EscribirArchivo(casos + "a.kvt", "");
    prueba::EscribirArchivo(casos + "A.KVT.bak", "");
    const std::pair<const char*, std::string> kEnlaces[] = {
        {"B", "A"},                      // to a folder of Casos/
        {"CASA", "../../fuera/CASA"},    // a case's own folder kept elsewhere
        {"D", fuera + "otro/"},          // to a folder of another name, whole and ending in '/'
        {"E", "B"},                      // a chain within Casos/
        {"F", casos + "../Casos/CASA"},  // a chain that leaves Casos/ at its second step
        {"L1", "L2"},                    // a loop
        {"L2", "L1"},
        {"M", "NADA"},                   // to nothing
        {"P", "."},                      // to Casos/ itself
        {"Q", "A.KVT.bak"},              // to a file of Casos/
    };
    for (const auto& [enlace, destino] : kEnlaces) fs::create_directory_symlink(destino, casos + enlace);
    const std::string real = fs::canonical(fuera).string() + "/";
    struct Caso {
        const char* pedido;
        const char* caso;     // whose folder it is
        std::string destino;  // where it leads
        const char* archivo;  // that case's file, in Casos/
    };
    const Caso kCasos[] = {
        {"A", "A", casos + "A/", "a.kvt"},
        {"B", "A", casos + "A/", "a.kvt"},
        {"E", "A", casos + "A/", "a.kvt"},
        {"CASA", "CASA", real + "CASA/", "CASA.KVT"},
        {"F", "CASA", real + "CASA/", "CASA.KVT"},
        {"D", "D", real + "otro/", "D.KVT"},
        {"L1", "L1", casos + "L1/", "L1.KVT"},
        {"M", "M", casos + "M/", "M.KVT"},
        {"P", "P", fs::canonical(casos).string() + "/", "P.KVT"},
        {"Q", "Q", casos + "Q/", "Q.KVT"},
        {"NINGUNO", "NINGUNO", casos + "NINGUNO/", "NINGUNO.KVT"},
    };
    const Sesion antes = VP();
    VP().carpetaProyectos = base + "Halvora/";
    for (const Caso& c : kCasos) {
        const CarpetaDeUnCaso d = CarpetaDelCaso(c.pedido);
        EXPECT_EQ(d.escrita, casos + c.pedido + "/") << c.pedido;
        EXPECT_EQ(d.caso, c.caso) << c.pedido;
        EXPECT_EQ(d.destino, c.destino) << c.pedido;
        EXPECT_EQ(d.archivo, casos + c.archivo) << c.pedido;
    }
    VP() = antes;
}
