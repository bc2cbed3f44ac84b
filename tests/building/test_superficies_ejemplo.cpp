// The surface files R%03d.txt of the heat-balance method held to the byte:
// the example dwelling under the zone C weather by DIRECTO1, by the hour and
// by quarters of an hour, writes each zone's file with the length and 64-bit
// FNV-1a hash stored in referencia/huellas_superficies.txt, a header line
// and then one line per step of the year. A change of the physics renews
// them with
//     HALVORA_RENOVAR_REFERENCIA=1 ctest -R SuperficiesFijas
// And a run that fails leaves none of them behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "Fatal.h"
#include "Huella.h"
#include "Proceso.h"

namespace {

namespace fs = std::filesystem;

const std::string kBin = HALVORA_BIN_DIR;
const std::string kHuellas = std::string(HALVORA_SOURCE_DIR) + "/tests/building/referencia/huellas_superficies.txt";

TEST(SuperficiesFijas, ElEjemploPorHorasYPorCuartos) {
    const std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    const std::string metodo = "CALCULATION-METHOD = INDIRECTO", paso = "TIME-STEP = 3600";
    ASSERT_NE(deck.find(metodo), std::string::npos);
    ASSERT_NE(deck.find(paso), std::string::npos);
    // "<step> <file> <length> <hash>" a line.
    std::map<std::string, std::string> huellas;
    {
        std::istringstream in(LeerFicheroEntero(kHuellas));
        for (std::string s, f, l, h; in >> s >> f >> l >> h;) huellas[s + " " + f] = l + " " + h;
    }
    const char* v = std::getenv("HALVORA_RENOVAR_REFERENCIA");
    const bool renovar = v && std::string(v) == "1";
    std::string nuevas;
    for (int segundos : {3600, 900}) {
        const std::string dir = CarpetaTemporal("superficies_fijas_" + std::to_string(segundos));
        fs::create_directories(dir + "Temporal");
        std::string texto = deck;
        texto.replace(texto.find(metodo), metodo.size(), "CALCULATION-METHOD = DIRECTO1");
        texto.replace(texto.find(paso), paso.size(), "TIME-STEP = " + std::to_string(segundos));
        std::ofstream(dir + "casa.inp", std::ios::binary) << texto;
        const SalidaProceso s =
            EjecutarQuarvel("#" + dir + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir +
                            "casa.sal," + kBin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
        ASSERT_EQ(s.estado, 0) << segundos << s.texto;
        for (int z = 1; z <= 3; ++z) {
            char nombre[32];
            std::snprintf(nombre, sizeof nombre, "R%03d.txt", z);
            const std::string datos = LeerFicheroEntero(dir + nombre);
            // The header, then a line for every step of the year.
            EXPECT_EQ(std::count(datos.begin(), datos.end(), '\n'), 1 + 8760 * (3600 / segundos))
                << segundos << " " << nombre;
            const std::string clave = std::to_string(segundos) + " " + nombre;
            nuevas += clave + " " + Huella(datos) + "\n";
            if (renovar) continue;
            const auto g = huellas.find(clave);
            ASSERT_NE(g, huellas.end()) << clave << " has no stored hash";
            EXPECT_EQ(Huella(datos), g->second) << clave;
        }
    }
    if (renovar) {
        std::ofstream(kHuellas, std::ios::binary) << nuevas;
        std::printf("stored surface files renewed in %s\n", kHuellas.c_str());
    }
}

TEST(FicheroSuperficies, UnCalculoQueFallaNoLosDejaCortados) {
    // A disk that takes files of at most 512 kB: the example's surface files
    // (about 1 MB each, written as the year goes) are the first to pass it.
    // The run stops naming the file refused and why, and none of them stays
    // behind cut short as if it were a year's.
    const std::string dir = CarpetaTemporal("superficies_cortadas");
    fs::create_directories(dir + "Temporal");
    std::string texto = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    const std::string metodo = "CALCULATION-METHOD = INDIRECTO";
    ASSERT_NE(texto.find(metodo), std::string::npos);
    texto.replace(texto.find(metodo), metodo.size(), "CALCULATION-METHOD = DIRECTO1");
    std::ofstream(dir + "casa.inp", std::ios::binary) << texto;
    const SalidaProceso s =
        EjecutarQuarvel("#" + dir + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir + "casa.sal," +
                            kBin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt",
                        0, 512 * 1024);
    EXPECT_EQ(s.estado, 3) << s.texto;
    EXPECT_NE(s.texto.find("Error al escribir el fichero: " + dir + "R00"), std::string::npos) << s.texto;
    EXPECT_NE(s.texto.find("(el fichero supera el tama\xC3\xB1o m\xC3\xA1ximo permitido)"), std::string::npos)
        << s.texto;
    for (const char* salida : {"R001.txt", "R002.txt", "R003.txt", "casa.res"})
        EXPECT_EQ(fs::symlink_status(dir + salida).type(), fs::file_type::not_found) << salida;
}

}  // namespace
