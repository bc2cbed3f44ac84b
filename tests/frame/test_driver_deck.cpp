// The run driver reading a deck: quarvel as a process, with the deck, the
// results and the scratch folder in a test folder and the library folder
// beside the executable.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "Fatal.h"
#include "Proceso.h"

namespace {

namespace fs = std::filesystem;

using Salida = SalidaProceso;

const std::string kBin = HALVORA_BIN_DIR;

// Runs quarvel on the deck text in the case folder `dir`; `biblioteca` is the
// library folder (the one beside the executable unless given).
// `clima` is the weather file (the library's zone C unless given).
Salida Ejecutar(const std::string& dir, const std::string& deck, std::string biblioteca = "",
                std::string clima = "") {
    fs::create_directories(dir + "Temporal");
    std::ofstream(dir + "casa.inp", std::ios::binary) << deck;
    if (biblioteca.empty()) biblioteca = kBin + "/Libreria/Ostrel/";
    if (clima.empty()) clima = kBin + "/Libreria/Meteorologia/ZONA_C.MET2";
    const std::string argumento = "#" + dir + "casa.inp," + clima + ",," + dir + "casa.sal," + biblioteca +
                                  "tablas(ccte).dat," + dir + "Temporal/marca.txt";
    return EjecutarQuarvel(argumento);
}

std::string Leer(const std::string& ruta) { return LeerFicheroEntero(ruta); }

const char* const kParametros =
    "CALCULATION-METHOD = INDIRECTO\nPROGRAM = DEMANDA\nBUILDING-TYPE = OBJETO\nLATITUDE = -34.9\n"
    "TIME-STEP = 3600\nHEATING-PERIOD = ( 5, 6, 7, 8, 9 )\nCOOLING-PERIOD = ( 1, 2, 12)\n";

// The run parameters with one of them written otherwise (a parameter may be
// written once only).
std::string Parametros(const std::string& clave, const std::string& valor) {
    std::string p = kParametros;
    const size_t i = p.find(clave + " = ");
    const size_t fin = p.find('\n', i);
    return p.replace(i, fin - i, clave + " = " + valor);
}

TEST(DriverDeck, ElEjemploLlegaAlFin) {
    const Salida s = Ejecutar(CarpetaTemporal("driver_ejemplo"), Leer(std::string(HALVORA_SOURCE_DIR) + "/examples/ejemplo/ejemplo.inp"));
    EXPECT_EQ(s.estado, 0) << s.texto;
    // Each line of the console ends with its newline.
    EXPECT_EQ(s.texto, "Inicio de los calculos\nFin de los calculos\n");
}

TEST(DriverDeck, ParametrosDelCalculo) {
    // Run parameters alone: nothing to rate, and no results file.
    const std::string dir = CarpetaTemporal("driver_parametros");
    const Salida s = Ejecutar(dir, kParametros);
    EXPECT_EQ(s.estado, 3) << s.texto;
    EXPECT_NE(s.texto.find("No existen espacios habitables en el edificio"), std::string::npos) << s.texto;
    EXPECT_FALSE(fs::exists(dir + "casa.res"));
}

TEST(DriverDeck, ErroresDelDeck) {
    struct Caso {
        const char* nombre;
        std::string deck;
        std::string mensaje;
    };
    const Caso casos[] = {
        {"paso", Parametros("TIME-STEP", "3601"), "TIME-STEP = 3601: el paso de tiempo debe estar entre 1 y 3600 s"},
        {"horas", "NUM-HORAS = 8761\n", "casa.inp, l\xC3\xADnea 1: NUM-HORAS = 8761 fuera de rango: debe estar entre 1 y 8760"},
        {"schedule", "\"S\" = WEEK-SCHEDULE-PD\n   DAY-SCHEDULES = ( \"Laborable\" )\n   ..\n",
         "No se encuentra: \"Laborable\" en DAY-SCHEDULES ("},
        // Values the user never wrote: each stops the run.
        {"horas_letras", "NUM-HORAS = 87x60\n", "N\xC3\xBAmero mal escrito en NUM-HORAS (" },
        {"latitud_o", "LATITUDE = -3O.5\n", "N\xC3\xBAmero mal escrito en LATITUDE ("},
        {"paso_coma", "TIME-STEP = 1,5\n", "la marca decimal es '.'"},
        {"horas_nul", std::string("NUM-HORAS = 36\0" "00\n", 17), "\"36\\x0000\""},
        {"horas_grande", "NUM-HORAS = 9999999999\n", "NUM-HORAS = 9999999999 fuera de rango: debe estar entre 1 y 8760"},
        {"calefaccion_abierta", "HEATING-PERIOD = ( 5, 6, 7, 8, 9\nCOOLING-PERIOD = ( 1, 2, 12 )\n",
         "Lista mal definida, falta ')' antes de '=': HEATING-PERIOD"},
        {"programa", "PROGRAM = PUNTAS\n", "PROGRAM = PUNTAS no es v\xC3\xA1lido"},
        {"vacio", "", "no contiene ning\xC3\xBAn objeto ni palabra clave"},
        {"binario", std::string("\x7F" "ELF\x02\x01\x01\0\0\0\x03\0>\0\x01\0\0\0\x10\x10", 20),
         "no contiene ning\xC3\xBAn objeto ni palabra clave"},
        {"otro", "Querido cliente,\nadjunto la factura = 300.\n", "no contiene ning\xC3\xBAn objeto ni palabra clave"},
    };
    for (const Caso& c : casos) {
        const Salida s = Ejecutar(CarpetaTemporal(std::string("driver_") + c.nombre), c.deck);
        EXPECT_EQ(s.estado, 3) << c.nombre;
        EXPECT_EQ(s.texto.rfind("Inicio de los calculos\n", 0), 0u) << s.texto;
        EXPECT_NE(s.texto.find("Se ha producido un error: "), std::string::npos) << s.texto;
        EXPECT_NE(s.texto.find(c.mensaje), std::string::npos) << s.texto;
        EXPECT_EQ(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
    }
}

// The weather file is read and checked at the weather step: a run never ends
// normally over an empty, truncated or garbled weather file.
TEST(DriverDeck, ClimaMalDefinidoEsFatal) {
    const std::string dir = CarpetaTemporal("driver_clima");
    std::istringstream in(Leer(kBin + "/Libreria/Meteorologia/ZONA_C.MET2"));
    std::vector<std::string> lineas;
    for (std::string l; std::getline(in, l);) lineas.push_back(l);
    ASSERT_EQ(lineas.size(), 8762u);
    auto escribir = [&](const std::string& nombre, size_t n, bool estropear) {
        std::ofstream out(dir + nombre, std::ios::binary);
        for (size_t i = 0; i < n; ++i) {
            std::string l = lineas[i];
            if (estropear && i == 5000) l.replace(l.find(' ', 6), 1, " 1O.5 ");
            out << l << "\n";
        }
    };
    escribir("vacio.MET2", 0, false);
    escribir("corto.MET2", 2 + 4000, false);
    escribir("roto.MET2", lineas.size(), true);
    const struct {
        const char* fichero;
        const char* mensaje;
    } casos[] = {
        {"vacio.MET2", "Fichero de clima sin cabecera"},
        {"corto.MET2", "tiene 4000 registros horarios para el per\xC3\xADodo de c\xC3\xA1lculo; se necesitan 8760"},
        {"roto.MET2", "l\xC3\xADnea 5001: \"1O.5\""},
    };
    for (const auto& c : casos) {
        const Salida s = Ejecutar(dir + c.fichero + "_caso/", kParametros, "", dir + c.fichero);
        EXPECT_EQ(s.estado, 3) << c.fichero << ": " << s.texto;
        EXPECT_NE(s.texto.find(c.mensaje), std::string::npos) << s.texto;
        EXPECT_EQ(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
    }
}

// A library folder `nombre` whose defaults file has the line that starts
// with `clave` replaced by `linea` (left out when `linea` is empty).
std::string BibliotecaCon(const std::string& nombre, const std::string& clave, const std::string& linea) {
    const std::string lib = CarpetaTemporal(nombre);
    const std::string origen = kBin + "/Libreria/Ostrel/";
    fs::copy_file(origen + "tablas(ccte).dat", lib + "tablas(ccte).dat");
    fs::copy_file(origen + "BDCatalogo.bdc", lib + "BDCatalogo.bdc");
    std::istringstream in(Leer(origen + "defectos.inp"));
    std::ofstream out(lib + "defectos.inp", std::ios::binary);
    for (std::string l; std::getline(in, l);) {
        if (l.rfind(clave, 0) != 0)
            out << l << "\n";
        else if (!linea.empty())
            out << linea << "\n";
    }
    return lib;
}

TEST(DriverDeck, DefectosSinNoHabitables) {
    const std::string lib = BibliotecaCon("driver_lib_sin_no_habitables", "NO-HABITABLES", "");
    const Salida s = Ejecutar(CarpetaTemporal("driver_sin_no_habitables"), kParametros, lib);
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("Error en el fichero defectos.inp: Error leyendo NO-HABITABLES"), std::string::npos)
        << s.texto;
}

// A fit size past its range stops the run before the calculation, naming
// the defaults file with its folder, the line, the value and the range.
TEST(DriverDeck, DefectosConUnTamanoDelAjusteFueraDeRango) {
    const std::string lib = BibliotecaCon("driver_lib_max_den", "MAX-DEN", "MAX-DEN = 1");
    const Salida s = Ejecutar(CarpetaTemporal("driver_max_den"), kParametros, lib);
    EXPECT_EQ(s.estado, 3);
    EXPECT_NE(s.texto.find("Error en el fichero " + lib + "defectos.inp, l\xC3\xADnea 18: MAX-DEN = 1: valor imposible "
                           "(debe estar entre 2 y 21; "),
              std::string::npos)
        << s.texto;
    EXPECT_EQ(s.texto.find("Fin de los calculos"), std::string::npos) << s.texto;
}

TEST(DriverDeck, CargasPuntaEnLaCarpetaTemporal) {
    const std::string dir = CarpetaTemporal("driver_punta");
    const Salida s = Ejecutar(dir, Parametros("PROGRAM", "PUNTA"));
    EXPECT_EQ(s.estado, 0) << s.texto;
    EXPECT_TRUE(fs::exists(dir + "Temporal/cargas.TC"));
    EXPECT_TRUE(fs::exists(dir + "Temporal/cargas.TV"));
}

}  // namespace
