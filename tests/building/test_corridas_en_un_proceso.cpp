// Runs of the run driver one after another in this process, as the fuzz
// driver runs them (tools/fuzz/fuzz_driver.cpp): nothing of one run's record
// of the files it deleted and wrote is taken for the next one's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Fatal.h"
#include "Global1.h"
#include "Principal.h"
#include "Proceso.h"

namespace {

namespace fs = std::filesystem;

// The example deck run for two days, with `anadido` after it, in the case
// folder `d` beside an earlier run's results file; the run's line.
Argumentos Caso(const std::string& d, const std::string& anadido) {
    std::string deck = LeerFicheroEntero(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp");
    const std::string horas = "NUM-HORAS = 8760\n";
    deck.replace(deck.find(horas), horas.size(), "NUM-HORAS = 48\n");
    fs::create_directories(d + "Temporal");
    std::ofstream(d + "casa.inp", std::ios::binary) << deck << anadido;
    std::ofstream(d + "casa.res") << "anterior\n";
    const std::string bin = HALVORA_BIN_DIR;
    return SepararArgumentos("#" + d + "casa.inp," + bin + "/Libreria/Meteorologia/ZONA_C.MET2,," + d + "casa.sal," +
                             bin + "/Libreria/Ostrel/tablas(ccte).dat," + d + "Temporal/marca.txt");
}

// The first run deletes its case's earlier results and writes its own; the
// second is refused before it deletes or writes anything, and says so.
TEST(CorridasEnUnProceso, CadaCorridaDiceSiHaBorradoAlgo) {
    const std::string d = CarpetaTemporal("corridas");
    const Argumentos primera = Caso(d + "primera/", "");
    const Argumentos segunda =
        Caso(d + "segunda/",
             "\n\"Semana sin dia\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Dia que falta\" )\n   ..\n\n"
             "\"Horario sin dia\" = SCHEDULE-PD\n   WEEK-SCHEDULES = ( \"Semana sin dia\" )\n   MONTH = ( 12 )\n"
             "   DAY = ( 31 )\n   ..\n");
    std::string mensaje;
    {
        CapturaFatal captura;
        for (const Argumentos* args : {&primera, &segunda}) {
            try {
                TPrincipal principal(*args);
                principal.Ejecutar(*args);
            } catch (const ErrorFatal& e) {
                mensaje = e.what();
            }
        }
    }
    // What the failed run left behind.
    LiberarObjetosDeLaCorrida();
    Global1::ConservarSalidas();
    EXPECT_TRUE(fs::exists(d + "primera/casa.res"));
    EXPECT_NE(LeerFicheroEntero(d + "primera/casa.res"), "anterior\n");
    EXPECT_NE(mensaje.find("\"Dia que falta\""), std::string::npos) << mensaje;
    const std::string nada = ". No se ha borrado ni escrito ning\xFAn fichero";
    EXPECT_TRUE(mensaje.size() > nada.size() && mensaje.compare(mensaje.size() - nada.size(), nada.size(), nada) == 0)
        << mensaje;
    EXPECT_EQ(LeerFicheroEntero(d + "segunda/casa.res"), "anterior\n");
}

}  // namespace
