// Quarvel as a process on a one-space deck: the building is built from the
// deck (its errors stop the run with their own message) and the run goes on
// to the results.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Fatal.h"
#include "Proceso.h"

namespace {

const std::string kBin = HALVORA_BIN_DIR;

SalidaProceso Ejecutar(const std::string& dir, const std::string& deck) {
    std::filesystem::create_directories(dir + "Temporal");
    std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
    const std::string biblioteca = kBin + "/Libreria/Ostrel/";
    const std::string clima = kBin + "/Libreria/Meteorologia/ZONA_C.MET2";
    return EjecutarQuarvel("#" + dir + "casa.inp," + clima + ",," + dir + "casa.sal," + biblioteca +
                           "tablas(ccte).dat," + dir + "Temporal/marca.txt");
}

std::string Deck(const std::string& alturaEspacio) {
    return "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nLATITUDE = -34.9\n"
           "\"Residencial\" = SPACE-CONDITIONS\n   ..\n\"Sistema\" = SYSTEM-CONDITIONS\n   ..\n"
           "\"Planta\" = FLOOR\n   POLYGON = \"P\"\n   ..\n"
           "\"P\" = POLYGON\n   V1 = ( 0, 0 )\n   V2 = ( 8, 0 )\n   V3 = ( 8, 6 )\n   V4 = ( 0, 6 )\n   ..\n"
           "\"Estar\" = SPACE\n   POLYGON = \"P\"\n" + alturaEspacio +
           "   SPACE-CONDITIONS = \"Residencial\"\n   SYSTEM-CONDITIONS = \"Sistema\"\n   ..\n"
           "\"Muro sur\" = EXTERIOR-WALL\n   CONSTRUCTION = \"Muro de ladrillo macizo revocado\"\n"
           "   LOCATION = SPACE-V1\n   ..\n"
           "\"Techo\" = ROOF\n   CONSTRUCTION = \"Cubierta de losa de hormigon aislada\"\n   LOCATION = TOP\n   ..\n"
           "\"Suelo\" = UNDERGROUND-WALL\n   CONSTRUCTION = \"Piso sobre terreno\"\n   LOCATION = BOTTOM\n   ..\n";
}

}  // namespace

TEST(QuarvelEdificio, UnEspacioLlegaAlCalculo) {
    const std::string dir = CarpetaTemporal("quarvel_un_espacio");
    const SalidaProceso s = Ejecutar(dir, Deck("   HEIGHT = 2.6\n"));
    EXPECT_EQ(s.estado, 0) << s.texto;
    // The element table beside the deck and its marker in the scratch folder.
    const std::string tabla = LeerFicheroEntero(dir + "casa.tbl1");
    EXPECT_EQ(tabla.rfind("Nombre\n A U p f fv angNorte tilt tipo codigo0 codigo1\n3 1\n\"Muro sur\"\n", 0), 0u)
        << tabla;
    EXPECT_NE(tabla.find("\"Estar\"\n -1 1 48.000000 "), std::string::npos) << tabla;
    EXPECT_EQ(LeerFicheroEntero(dir + "Temporal/TBL.TBL"), "El archivo TBL ya se ha escrito\n");
    EXPECT_NE(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
    EXPECT_NE(LeerFicheroEntero(dir + "casa.res").find("RESULTADOS A NIVEL EDIFICIO"), std::string::npos);
}

// The element table's marker that cannot be written stops the run with the
// path and the reason of this refusal.
TEST(QuarvelEdificio, MarcaDeLaTablaNoEscribible) {
    const std::string dir = CarpetaTemporal("quarvel_marca_carpeta");
    std::filesystem::create_directories(dir + "Temporal/TBL.TBL");
    const SalidaProceso s = Ejecutar(dir, Deck("   HEIGHT = 2.6\n"));
    EXPECT_EQ(s.estado, 3) << s.texto;
    EXPECT_NE(s.texto.find("Error al abrir fichero de escritura: " + dir + "Temporal/TBL.TBL (es una carpeta)"),
              std::string::npos)
        << s.texto;
    EXPECT_FALSE(std::filesystem::exists(dir + "casa.res"));
}

TEST(QuarvelEdificio, UnErrorDelEdificioDetieneLaLectura) {
    const SalidaProceso s = Ejecutar(CarpetaTemporal("quarvel_sin_altura"), Deck(""));
    EXPECT_EQ(s.estado, 3) << s.texto;
    EXPECT_NE(s.texto.find("La altura del espacio \"Estar\" es = 0 y debe ser >0"), std::string::npos) << s.texto;
}
