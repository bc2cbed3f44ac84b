// Quarvel as a process on a two-space deck whose interior partition is left
// to the engine (DEFAULT-OVERWRITTEN) and whose north window has a fixed
// shade in front of it: the partition is generated and listed in the scratch
// folder, and the run goes through the hourly calculation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Fatal.h"
#include "Proceso.h"

namespace {

const std::string kBin = HALVORA_BIN_DIR;

const std::string kDeck =
    "CALCULATION-METHOD = INDIRECTO\n"
    "PROGRAM = DEMANDA\n"
    "LATITUDE = -34.9\n"
    "INTERNAL-PARTITIONS = DEFAULT-OVERWRITTEN\n"
    "\"Residencial\" = SPACE-CONDITIONS\n"
    "   ..\n"
    "\"Sistema\" = SYSTEM-CONDITIONS\n"
    "   ..\n"
    "\"Vidrio simple\" = GLASS-TYPE\n"
    "   TYPE = SHADING-COEF\n"
    "   SHADING-COEF = 0.95\n"
    "   GLASS-CONDUCTANCE = 5.7\n"
    "   ..\n"
    "\"Planta\" = FLOOR\n"
    "   POLYGON = \"P\"\n"
    "   ..\n"
    "\"P\" = POLYGON\n"
    "   V1 = ( 0, 0 )\n"
    "   V2 = ( 10, 0 )\n"
    "   V3 = ( 10, 5 )\n"
    "   V4 = ( 0, 5 )\n"
    "   ..\n"
    "\"P5\" = POLYGON\n"
    "   V1 = ( 0, 0 )\n"
    "   V2 = ( 5, 0 )\n"
    "   V3 = ( 5, 5 )\n"
    "   V4 = ( 0, 5 )\n"
    "   ..\n"
    "\"A\" = SPACE\n"
    "   POLYGON = \"P5\"\n"
    "   LOCATION = FLOOR-V1\n"
    "   HEIGHT = 2.5\n"
    "   SPACE-CONDITIONS = \"Residencial\"\n"
    "   SYSTEM-CONDITIONS = \"Sistema\"\n"
    "   ..\n"
    "\"A sur\" = EXTERIOR-WALL\n"
    "   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
    "   LOCATION = SPACE-V1\n"
    "   ..\n"
    "\"A oeste\" = EXTERIOR-WALL\n"
    "   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
    "   LOCATION = SPACE-V4\n"
    "   ..\n"
    "\"A norte\" = EXTERIOR-WALL\n"
    "   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
    "   LOCATION = SPACE-V3\n"
    "   ..\n"
    "\"A techo\" = ROOF\n"
    "   CONSTRUCTION = \"Cubierta de losa de hormigon aislada\"\n"
    "   LOCATION = TOP\n"
    "   ..\n"
    "\"A suelo\" = UNDERGROUND-WALL\n"
    "   CONSTRUCTION = \"Piso sobre terreno\"\n"
    "   LOCATION = BOTTOM\n"
    "   ..\n"
    "\"B\" = SPACE\n"
    "   POLYGON = \"P5\"\n"
    "   LOCATION = FLOOR-V1\n"
    "   X = 5\n"
    "   HEIGHT = 3\n"
    "   SPACE-CONDITIONS = \"Residencial\"\n"
    "   SYSTEM-CONDITIONS = \"Sistema\"\n"
    "   ..\n"
    "\"B sur\" = EXTERIOR-WALL\n"
    "   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
    "   LOCATION = SPACE-V1\n"
    "   ..\n"
    "\"B este\" = EXTERIOR-WALL\n"
    "   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
    "   LOCATION = SPACE-V2\n"
    "   ..\n"
    "\"B norte\" = EXTERIOR-WALL\n"
    "   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
    "   LOCATION = SPACE-V3\n"
    "   ..\n"
    "\"Ventana B\" = WINDOW\n"
    "   GLASS-TYPE = \"Vidrio simple\"\n"
    "   X = 1\n"
    "   Y = 1\n"
    "   WIDTH = 2\n"
    "   HEIGHT = 1.2\n"
    "   ..\n"
    "\"B techo\" = ROOF\n"
    "   CONSTRUCTION = \"Cubierta de losa de hormigon aislada\"\n"
    "   LOCATION = TOP\n"
    "   ..\n"
    "\"B suelo\" = UNDERGROUND-WALL\n"
    "   CONSTRUCTION = \"Piso sobre terreno\"\n"
    "   LOCATION = BOTTOM\n"
    "   ..\n"
    "\"Arbol\" = FIXED-SHADE\n"
    "   X = 11\n"
    "   Y = 8\n"
    "   WIDTH = 6\n"
    "   HEIGHT = 4\n"
    "   ..\n";

}  // namespace

TEST(QuarvelObjetos, ParticionYSombraLleganAlCalculo) {
    const std::string dir = CarpetaTemporal("quarvel_objetos");
    std::filesystem::create_directories(dir + "Temporal");
    std::ofstream(dir + "casa.inp", std::ios::binary) << kDeck;
    const std::string biblioteca = kBin + "/Libreria/Ostrel/";
    const std::string clima = kBin + "/Libreria/Meteorologia/ZONA_C.MET2";
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + clima + ",," + dir + "casa.sal," + biblioteca +
                                            "tablas(ccte).dat," + dir + "Temporal/marca.txt");
    // Walls 0 to 7 read; the 5 m x 2.75 m partition between A (2.5 m) and B (3 m) on x = 5.
    EXPECT_EQ(LeerFicheroEntero(dir + "Temporal/Particio.dat"),
              "PARTICION-008-E000-E001*\"Planta\"*\"A\"*4 0 4 5.000000 5.000000 0.000000 5.000000 5.000000 2.750000 "
              "5.000000 0.000000 2.750000 5.000000 0.000000 0.000000 \n\n1");
    // The whole run goes through, to the results file.
    EXPECT_EQ(s.estado, 0) << s.texto;
    EXPECT_NE(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
    EXPECT_TRUE(std::filesystem::exists(dir + "casa.res"));
}

// The example dwelling with its living room's interior sun ray-traced
// (INTERIOR-RADIATION CALCULATED) and a VIRTUAL-SURFACE: the building puts
// the virtual surface into that room's list after its elements, and the room
// takes it. The run stopped with "La lista de superficies del espacio
// "Estar" no corresponde a sus elementos".
TEST(QuarvelObjetos, SuperficieVirtualJuntoAUnEspacioTrazado) {
    const std::string dir = CarpetaTemporal("quarvel_superficie_virtual");
    std::filesystem::create_directories(dir + "Temporal");
    std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    const std::string estar = "\"Estar\" = SPACE\n";
    const size_t p = deck.find("   ..\n", deck.find(estar));
    ASSERT_NE(p, std::string::npos);
    deck.insert(p, "   INTERIOR-RADIATION = CALCULATED\n");
    deck += "\"Plano\" = VIRTUAL-SURFACE\n   HEIGHT = 2\n   WIDTH = 3\n   X = 2\n   Y = 4\n   Z = 0.1\n   ..\n";
    std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
    const std::string biblioteca = kBin + "/Libreria/Ostrel/";
    const std::string clima = kBin + "/Libreria/Meteorologia/ZONA_C.MET2";
    const SalidaProceso s = EjecutarQuarvel("#" + dir + "casa.inp," + clima + ",," + dir + "casa.sal," + biblioteca +
                                            "tablas(ccte).dat," + dir + "Temporal/marca.txt");
    EXPECT_EQ(s.estado, 0) << s.texto;
    EXPECT_TRUE(std::filesystem::exists(dir + "casa.res"));
}
