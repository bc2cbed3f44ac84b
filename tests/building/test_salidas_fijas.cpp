// Quarvel's outputs held to the byte: the example dwelling under the zone C
// weather, by each calculation method, gives the very results file and the
// very hourly zone files E%03d.txt that are stored beside this test. A change
// meant to speed the engine up must leave them alone; a change of the
// physics changes them on purpose, and then renews them with
//     HALVORA_RENOVAR_REFERENCIA=1 ctest -R SalidasFijas
// (the run rewrites tests/building/referencia/ and says so), and the diff of
// the stored results file shows what moved.
#include <gtest/gtest.h>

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
const std::string kReferencia = std::string(HALVORA_SOURCE_DIR) + "/tests/building/referencia/";

// "<method> <file> <length> <hash>" a line.
std::map<std::string, std::string> LeerHuellas() {
    std::map<std::string, std::string> r;
    std::istringstream in(LeerFicheroEntero(kReferencia + "huellas.txt"));
    for (std::string metodo, fichero, longitud, hash; in >> metodo >> fichero >> longitud >> hash;)
        r[metodo + " " + fichero] = longitud + " " + hash;
    return r;
}

bool Renovar() {
    const char* v = std::getenv("HALVORA_RENOVAR_REFERENCIA");
    return v && std::string(v) == "1";
}

// The stored hashes are the standard 64-bit FNV-1a: its published test
// vectors.
TEST(Huella, EsElFnv1aDe64Bits) {
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8ull);
    EXPECT_EQ(Huella("foobar"), "6 85944171f73967e8");
}

TEST(SalidasFijas, ElEjemploPorCadaMetodo) {
    const std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    const std::string clave = "CALCULATION-METHOD = INDIRECTO";
    ASSERT_NE(deck.find(clave), std::string::npos);
    const std::map<std::string, std::string> huellas = LeerHuellas();
    std::string nuevas;
    for (const char* metodo : {"INDIRECTO", "MATRICIAL", "DIRECTO1"}) {
        const std::string dir = CarpetaTemporal(std::string("salidas_fijas_") + metodo);
        fs::create_directories(dir + "Temporal");
        std::string texto = deck;
        texto.replace(texto.find(clave), clave.size(), std::string("CALCULATION-METHOD = ") + metodo);
        std::ofstream(dir + "casa.inp", std::ios::binary) << texto;
        const SalidaProceso s =
            EjecutarQuarvel("#" + dir + "casa.inp," + kBin + "/Libreria/Meteorologia/ZONA_C.MET2,," + dir +
                            "casa.sal," + kBin + "/Libreria/Ostrel/tablas(ccte).dat," + dir + "Temporal/marca.txt");
        ASSERT_EQ(s.estado, 0) << metodo << s.texto;

        const std::string res = LeerFicheroEntero(dir + "casa.res");
        const std::string guardado = kReferencia + "ejemplo_" + metodo + ".res";
        ASSERT_FALSE(res.empty()) << metodo;
        if (Renovar()) {
            std::ofstream(guardado, std::ios::binary) << res;
        } else {
            // A line by line comparison names the first line that moved.
            std::istringstream a(res), b(LeerFicheroEntero(guardado));
            std::string la, lb;
            int linea = 0;
            while (true) {
                const bool ha = static_cast<bool>(std::getline(a, la)), hb = static_cast<bool>(std::getline(b, lb));
                ++linea;
                if (!ha && !hb) break;
                ASSERT_TRUE(ha && hb && la == lb) << metodo << ".res, line " << linea << ": now \"" << la
                                                  << "\", stored \"" << lb << "\"";
            }
            EXPECT_EQ(res, LeerFicheroEntero(guardado)) << metodo;  // line ends too
        }

        int zonas = 0;
        for (int z = 1;; ++z) {
            char nombre[32];
            std::snprintf(nombre, sizeof nombre, "E%03d.txt", z);
            if (!fs::exists(dir + "Temporal/" + nombre)) break;
            ++zonas;
            const std::string huella = Huella(LeerFicheroEntero(dir + "Temporal/" + nombre));
            nuevas += std::string(metodo) + " " + nombre + " " + huella + "\n";
            if (Renovar()) continue;
            const auto g = huellas.find(std::string(metodo) + " " + nombre);
            ASSERT_NE(g, huellas.end()) << metodo << " " << nombre << " has no stored hash";
            EXPECT_EQ(huella, g->second) << metodo << " " << nombre;
        }
        EXPECT_EQ(zonas, 3) << metodo;
    }
    if (Renovar()) {
        std::ofstream(kReferencia + "huellas.txt", std::ios::binary) << nuevas;
        std::printf("stored outputs renewed in %s\n", kReferencia.c_str());
    }
}

}  // namespace
