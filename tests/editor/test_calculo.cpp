// The engine runs of a calculation: the argument list, and what counts as a
// failed run, with stand-in engines that succeed, fail or crash.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <filesystem>
#include <set>

#include "ApoyoEditor.h"
#include "Fatal.h"
#include "ArchivosDelCaso.h"
#include "Calculos.h"
#include "GenerarEntrada.h"
#include "CasoEjemplo.h"
#include "ExportacionHoraria.h"
#include "GranBaseDeDatos.h"
#include "HiloCalculador.h"
#include "Servicios.h"
#include "Sesion.h"

using namespace planvik;

namespace {

// A folder holding a stand-in "quarvel" with the given shell body, and a
// projects root with the case folder and a deck.
DatosCalculo Preparar(const std::string& nombre, const std::string& cuerpo) {
    const std::string c = CarpetaTemporal(nombre);
    const std::string bin = c + "bin dir/";  // a blank in the path reaches the engine whole
    std::filesystem::create_directories(bin);
    prueba::EscribirArchivo(bin + "quarvel", "#!/bin/sh\n" + cuerpo);
    std::filesystem::permissions(bin + "quarvel", std::filesystem::perms::owner_all);
    const std::string raiz = c + "raiz/";
    std::filesystem::create_directories(raiz + "Casos/CASO");
    std::filesystem::create_directories(raiz + "Temporales/OBJ");
    std::filesystem::create_directories(raiz + "Temporales/OIM");
    prueba::EscribirArchivo(raiz + "Casos/CASO/CASO.inp", "deck\n");
    prueba::EscribirArchivo(raiz + "Casos/CASO/CASO_IM.inp", "deck IM\n");
    return {bin, raiz, "CASO", "ZONA_C.MET2"};
}

// Writes the results file named by the deck (first argument) and its arguments.
const char* kMotorBueno =
    "deck=\"${1%,}\"\nprintf '%s\\n' \"$@\" > \"${deck%.inp}.args\"\n"
    "echo 'RESULTADOS A NIVEL EDIFICIO' > \"${deck%.inp}.res\"\nexit 0\n";

}  // namespace

TEST(Calculo, ArgumentosDelMotor) {
    const DatosCalculo d{"/opt/h/", "/p/", "CASO", "ZONA_B.MET2"};
    THiloCalculador_OIM h(d);
    const std::vector<std::string> esperado{
        "/p/Casos/CASO/CASO_IM.inp,", "/opt/h/Libreria/Meteorologia/ZONA_B.MET2,", "B4,",
        "/p/Casos/CASO/rr_OIM.sal,", "/opt/h/Libreria/Ostrel/tablas(ccte).dat,", "/p/Temporales/OIM/Exito_OIM.txt",
        prueba::W(",Cálculo de demanda energética de edificios"),
        prueba::W(",Cálculo de la demanda de calefacción y refrigeración")};
    EXPECT_EQ(h.Argumentos(), esperado);
    EXPECT_EQ(h.Panel(), 1);
    THiloCalculador_OBJ o(d);
    EXPECT_EQ(o.Argumentos()[0], "/p/Casos/CASO/CASO.inp,");
    EXPECT_EQ(o.RutaResultados(), "/p/Casos/CASO/CASO.res");
    EXPECT_EQ(o.Panel(), 0);
    // Whole paths go from the case folder; a root with a comma goes relative to it.
    EXPECT_EQ(o.Llamada().carpeta, "/p/Casos/CASO/");
    EXPECT_EQ(o.Llamada().argumentos, o.Argumentos());
    const LlamadaAlMotor coma = THiloCalculador_OIM({"/opt/h/", "/p, 1/", "CASO", "ZONA_B.MET2"}).Llamada();
    EXPECT_EQ(coma.carpeta, "/p, 1/Casos/CASO/");
    EXPECT_EQ(coma.programa, "/opt/h/quarvel");
    EXPECT_EQ(std::vector<std::string>(coma.argumentos.begin(), coma.argumentos.begin() + 6),
              (std::vector<std::string>{"./CASO_IM.inp,", "/opt/h/Libreria/Meteorologia/ZONA_B.MET2,", "B4,",
                                        "./rr_OIM.sal,", "/opt/h/Libreria/Ostrel/tablas(ccte).dat,",
                                        "../../Temporales/OIM/Exito_OIM.txt"}));
}

TEST(Calculo, CorridaCorrectaGuardaElDeck) {
    prueba::Aplicacion();
    const DatosCalculo d = Preparar("calculo_bien", kMotorBueno);
    THiloCalculador_OBJ h(d);
    h.start();
    ASSERT_TRUE(h.wait(30000));
    EXPECT_FALSE(h.hayError) << h.mensajeError;
    const std::string caso = d.carpetaProyectos + "Casos/CASO/";
    EXPECT_EQ(prueba::LeerArchivo(caso + "CASO.inp_guardado"), "deck\n");
    // The engine received each field whole, the blank in the folder included.
    const std::string args = prueba::LeerArchivo(caso + "CASO.args");
    EXPECT_NE(args.find(d.carpetaEjecutable + "Libreria/Meteorologia/ZONA_C.MET2,\n"), std::string::npos) << args;
}

// Folders whose names carry accents and ñ: the engine is started from its
// folder and gets every path as the file system names it, and its titles in
// UTF-8.
TEST(Calculo, RutasConAcentosLleganTalCual) {
    prueba::Aplicacion();
    const DatosCalculo d = Preparar("calculo_dise\xC3\xB1o_\xC3\x91" "and\xC3\xBA", kMotorBueno);
    THiloCalculador_OBJ h(d);
    h.start();
    ASSERT_TRUE(h.wait(30000));
    EXPECT_FALSE(h.hayError) << h.mensajeError;
    const std::string args = prueba::LeerArchivo(d.carpetaProyectos + "Casos/CASO/CASO.args");
    EXPECT_EQ(args, d.carpetaProyectos + "Casos/CASO/CASO.inp,\n" + d.carpetaEjecutable +
                        "Libreria/Meteorologia/ZONA_C.MET2,\nB4,\n" + d.carpetaProyectos + "Casos/CASO/rr_OBJ.sal,\n" +
                        d.carpetaEjecutable + "Libreria/Ostrel/tablas(ccte).dat,\n" + d.carpetaProyectos +
                        "Temporales/OBJ/Exito_OBJ.txt\n,C\xC3\xA1lculo de demanda energ\xC3\xA9tica de edificios\n"
                        ",C\xC3\xA1lculo de la demanda de calefacci\xC3\xB3n y refrigeraci\xC3\xB3n\n");
}

// The file names that the calculation builds from the case name are ones of
// the table that the length check of case names reads (the files a whole
// run leaves are checked against it in the window tests).
TEST(Calculo, LosNombresDelCasoSonLosDeLaTabla) {
    const DatosCalculo d{"/opt/h/", "/p/", "CASO", "ZONA_B.MET2"};
    const std::string carpeta = "/p/Casos/CASO/";
    std::vector<std::string> rutas;
    for (bool referencia : {false, true}) {
        THiloCalculador h(referencia, d);
        rutas.insert(rutas.end(), {h.RutaDeck(), h.RutaResultados(), NombreDeck(carpeta, "CASO", referencia)});
    }
    for (const std::string& r : rutas) {
        const std::string nombre = r.substr(r.rfind('/') + 1);
        bool enLaTabla = false;
        for (const ArchivoDelCaso& a : ArchivosDelCaso()) enLaTabla |= nombre == a.prefijo + "CASO" + a.sufijo;
        EXPECT_TRUE(enLaTabla) << nombre;
    }
}

TEST(Calculo, MotorQueFallaNoEsExito) {
    prueba::Aplicacion();
    struct Caso {
        const char* nombre;
        std::string cuerpo;
        const char* parteDelMensaje;
    } casos[] = {
        // Exit status 3 with its message: a results file it wrote does not make it a success.
        {"calculo_fatal",
         std::string(kMotorBueno).replace(std::string(kMotorBueno).find("exit 0"), 6,
                                          "echo 'Fallo al abrir fichero de resultados' >&2\nexit 3"),
         "Fallo al abrir fichero de resultados"},
        // Ends well but writes nothing.
        {"calculo_sin_res", "exit 0\n", "no ha escrito el archivo"},
        // Killed by a signal.
        {"calculo_senal", "kill -9 $$\n", "anormal"},
    };
    for (const Caso& c : casos) {
        const DatosCalculo d = Preparar(c.nombre, c.cuerpo);
        // The results file and the zone summary of an earlier calculation
        // must not pass for this one's: the summary would be exported as the
        // hours of this building.
        prueba::EscribirArchivo(d.carpetaProyectos + "Casos/CASO/CASO_IM.res", "RESULTADOS A NIVEL EDIFICIO\n");
        prueba::EscribirArchivo(d.carpetaProyectos + "Casos/CASO/ResumenRCC_CASO_IM.bin", "anterior");
        THiloCalculador_OIM h(d);
        h.start();
        ASSERT_TRUE(h.wait(30000));
        EXPECT_TRUE(h.hayError) << c.nombre;
        EXPECT_NE(h.mensajeError.find(c.parteDelMensaje), std::string::npos) << c.nombre << ": " << h.mensajeError;
        EXPECT_TRUE(std::filesystem::exists(d.carpetaProyectos + "Casos/CASO/CASO_IM.inp_guardado"));
        EXPECT_FALSE(std::filesystem::exists(d.carpetaProyectos + "Casos/CASO/ResumenRCC_CASO_IM.bin")) << c.nombre;
    }
    // No engine at all.
    DatosCalculo d = Preparar("calculo_sin_motor", "exit 0\n");
    d.carpetaEjecutable += "falta/";
    prueba::EscribirArchivo(d.carpetaProyectos + "Casos/CASO/ResumenRCC_CASO.bin", "anterior");
    THiloCalculador_OBJ h(d);
    h.start();
    ASSERT_TRUE(h.wait(30000));
    EXPECT_TRUE(h.hayError);
    EXPECT_NE(h.mensajeError.find("No se puede iniciar"), std::string::npos) << h.mensajeError;
    EXPECT_FALSE(std::filesystem::exists(d.carpetaProyectos + "Casos/CASO/ResumenRCC_CASO.bin"));
}

TEST(Calculo, ArchivoClimaticoDelCaso) {
    prueba::DialogosDePrueba dp;
    GranBaseDeDatos base(prueba::Libreria());
    EXPECT_EQ(ArchivoClimaticoDelCaso(prueba::W("PADRÓN RURAL"), "B", base), "ZONA_B.MET2");
    // A rural plot's zone is its department's when the department fixes one,
    // whatever zone the case holds; the others' is the case's.
    EXPECT_EQ(ArchivoClimaticoDelCaso(prueba::W("PADRÓN RURAL"), "A", base, "MONTEVIDEO"), "ZONA_C.MET2");
    EXPECT_EQ(ArchivoClimaticoDelCaso(prueba::W("PADRÓN RURAL"), "C", base, "SALTO"), "ZONA_A.MET2");
    EXPECT_EQ(ArchivoClimaticoDelCaso(prueba::W("PADRÓN RURAL"), "A", base, "CANELONES"), "ZONA_A.MET2");
    EXPECT_EQ(ArchivoClimaticoDelCaso("MONTEVIDEO", "A", base), "ZONA_C.MET2");
    EXPECT_EQ(ArchivoClimaticoDelCaso("ATLANTIDA DEL NORTE", "C", base), "");
    EXPECT_EQ(dp.d.registros.size(), 1u);
}

// A case without a locality of the library starts nothing and is told once,
// plainly, where to choose one: the request must not reach the library's
// lookup, whose own message would come before the request's.
TEST(Calculo, SinLocalidadDeLaBibliotecaNoSeCalcula) {
    prueba::Aplicacion();
    const DatosCalculo d = Preparar("calculo_sin_localidad", "touch \"$(dirname \"${1%,}\")/corrio\"\n" +
                                                                  std::string(kMotorBueno));
    std::filesystem::create_directory_symlink(std::string(HALVORA_BIN_DIR) + "/Libreria", d.carpetaEjecutable + "Libreria");
    const struct {
        const char* localidad;
        const char* departamento;
        const char* zona;
        const char* mensaje;
    } casos[] = {
        {"", "Todas", "C",
         "El caso no tiene localidad. Elija el departamento y la localidad catastral en la p\xE1gina \"Datos "
         "Generales\" de \"Definici\xF3n Geom\xE9trica\" antes de calcular."},
        {"VILLA INVENTADA", "DEPTO INVENTADO", "A",
         "La biblioteca de localidades no conoce la localidad \"VILLA INVENTADA\". Elija la localidad catastral en la "
         "p\xE1gina \"Datos Generales\" de \"Definici\xF3n Geom\xE9trica\" antes de calcular."},
    };
    for (const auto& c : casos) {
        prueba::DialogosDePrueba dp;
        Sesion& s = VP();
        const Sesion antes = s;
        s.carpetaEjecutable = d.carpetaEjecutable;
        s.carpetaProyectos = d.carpetaProyectos;
        s.nombreCaso = "NUEVO";
        std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
        Calculos calculo(c.localidad, c.departamento, c.zona);
        const bool ok = calculo.Calcular(espacios);
        s = antes;
        EXPECT_FALSE(ok) << c.localidad;
        EXPECT_EQ(calculo.mensajeError, c.mensaje);
        EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros.front().texto;
        EXPECT_FALSE(std::filesystem::exists(d.carpetaProyectos + "Casos/NUEVO")) << "a deck was written";
    }
}

// The driver over the example dwelling with a stand-in engine that fails on
// the reference deck only: the request fails and says which building failed.
TEST(Calculo, ConductorFallaSiFallaLaReferencia) {
    prueba::Aplicacion();
    prueba::DialogosDePrueba dp;
    const DatosCalculo d = Preparar("calculo_conductor",
                                    "case \"$1\" in *_IM.inp,) echo 'Error en la referencia' >&2; exit 3;; esac\n" +
                                        std::string(kMotorBueno));
    std::filesystem::create_directory_symlink(std::string(HALVORA_BIN_DIR) + "/Libreria", d.carpetaEjecutable + "Libreria");
    Sesion& s = VP();
    const Sesion antes = s;
    s.carpetaEjecutable = d.carpetaEjecutable;
    s.carpetaProyectos = d.carpetaProyectos;
    s.nombreCaso = "NUEVO";  // not saved yet: its folder is made
    std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
    std::vector<std::pair<int, std::string>> estados;
    Calculos c("MONTEVIDEO", "MONTEVIDEO", "C");
    const bool ok = c.Calcular(espacios, [&](int panel, const std::string& t) { estados.emplace_back(panel, t); });
    s = antes;
    EXPECT_FALSE(ok);
    EXPECT_EQ(c.mensajeError.find("Edificio objeto"), std::string::npos) << c.mensajeError;
    EXPECT_NE(c.mensajeError.find("Edificio de referencia"), std::string::npos) << c.mensajeError;
    EXPECT_NE(c.mensajeError.find("Error en la referencia"), std::string::npos) << c.mensajeError;
    const std::string caso = d.carpetaProyectos + "Casos/NUEVO/";
    EXPECT_TRUE(std::filesystem::exists(caso + "NUEVO.res"));
    EXPECT_TRUE(std::filesystem::exists(caso + "NUEVO_IM.inp_guardado"));
    // Each runner's panel shows its running text, then is cleared; the failed one ends on its error.
    const std::vector<std::pair<int, std::string>> objeto{{0, "Calculando edificio"}, {0, ""}};
    std::vector<std::pair<int, std::string>> soloObjeto, soloReferencia;
    for (const auto& e : estados) (e.first == 0 ? soloObjeto : soloReferencia).push_back(e);
    EXPECT_EQ(soloObjeto, objeto);
    ASSERT_EQ(soloReferencia.size(), 3u);
    EXPECT_EQ(soloReferencia[0].second, "Calculando edificio RIM");
    EXPECT_EQ(soloReferencia[2].second, prueba::W("Error en cálculo del edificio de referencia"));
}

// A request whose decks cannot both be written starts no engine and leaves
// the decks and results of the last calculation in place, and no part of a
// deck: a space the form would refuse (a negative area; a window U of 0,
// which a case file keeps and the engine refuses), a library without the
// space template or with an empty one, a reference deck that cannot be
// written. The user reads one message, the deck writer's: a refusal with
// the warning icon, as the form shows it, a failure with the error icon.
TEST(Calculo, SinDecksNoSeBorranLosResultadosAnteriores) {
    prueba::Aplicacion();
    enum Fallo { AreaNegativa, VentanaDeUCero, SinPlantilla, PlantillaVacia, ReferenciaNoEscribible };
    struct Caso {
        const char* nombre;
        Fallo fallo;
        const char* parteDelMensaje;
        Icono icono;
    } casos[] = {{"calculo_area_negativa", AreaNegativa, "La superficie del elemento debe ser positiva",
                  Icono::Advertencia},
                 {"calculo_ventana_u_cero", VentanaDeUCero,
                  "campo UVentana, cara 1: El U de la ventana debe ser mayor o igual que 0.05", Icono::Advertencia},
                 {"calculo_sin_plantilla", SinPlantilla, "Plantilla_Modulo.txt no existe", Icono::Error},
                 {"calculo_plantilla_vacia", PlantillaVacia, "Plantilla_Modulo.txt est\xE1 vac\xEDo", Icono::Error},
                 {"calculo_referencia_no_escribible", ReferenciaNoEscribible, "NUEVO_IM.inp", Icono::Error}};
    for (const Caso& c : casos) {
        prueba::DialogosDePrueba dp;
        const DatosCalculo d = Preparar(c.nombre, "touch \"$(dirname \"${1%,}\")/corrio\"\n" + std::string(kMotorBueno));
        const std::string libreria = std::string(HALVORA_BIN_DIR) + "/Libreria/";
        if (c.fallo == SinPlantilla || c.fallo == PlantillaVacia) {
            // The library as shipped, but for the space template.
            std::filesystem::create_directory(d.carpetaEjecutable + "Libreria");
            for (const auto& e : std::filesystem::directory_iterator(libreria))
                if (e.path().filename() != "Plantilla_Modulo.txt")
                    std::filesystem::create_symlink(e.path(), d.carpetaEjecutable + "Libreria/" + e.path().filename().string());
            if (c.fallo == PlantillaVacia) prueba::EscribirArchivo(d.carpetaEjecutable + "Libreria/Plantilla_Modulo.txt", "");
        } else {
            std::filesystem::create_directory_symlink(libreria, d.carpetaEjecutable + "Libreria");
        }
        const std::string caso = d.carpetaProyectos + "Casos/NUEVO/";
        std::filesystem::create_directories(caso);
        prueba::EscribirArchivo(caso + "NUEVO.res", "anteriores\n");
        prueba::EscribirArchivo(caso + "NUEVO_IM.res", "anteriores IM\n");
        prueba::EscribirArchivo(caso + "NUEVO.inp", "deck anterior\n");
        if (c.fallo == ReferenciaNoEscribible)
            std::filesystem::create_directory(caso + "NUEVO_IM.inp");
        else
            prueba::EscribirArchivo(caso + "NUEVO_IM.inp", "deck IM anterior\n");
        std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
        if (c.fallo == AreaNegativa) espacios[1].longitud[1] = -10.5f;
        if (c.fallo == VentanaDeUCero) espacios[0].UVentana[0] = 0.0f;
        Sesion& s = VP();
        const Sesion antes = s;
        s.carpetaEjecutable = d.carpetaEjecutable;
        s.carpetaProyectos = d.carpetaProyectos;
        s.nombreCaso = "NUEVO";
        Calculos calculo("MONTEVIDEO", "MONTEVIDEO", "C");
        const bool ok = calculo.Calcular(espacios);
        s = antes;
        EXPECT_FALSE(ok) << c.nombre;
        EXPECT_FALSE(std::filesystem::exists(caso + "corrio")) << c.nombre << ": an engine was started";
        EXPECT_EQ(prueba::LeerArchivo(caso + "NUEVO.res"), "anteriores\n") << c.nombre;
        EXPECT_EQ(prueba::LeerArchivo(caso + "NUEVO_IM.res"), "anteriores IM\n") << c.nombre;
        EXPECT_EQ(prueba::LeerArchivo(caso + "NUEVO.inp"), "deck anterior\n") << c.nombre;
        if (c.fallo != ReferenciaNoEscribible) {
            EXPECT_EQ(prueba::LeerArchivo(caso + "NUEVO_IM.inp"), "deck IM anterior\n") << c.nombre;
        }
        std::set<std::string> quedan;
        for (const auto& e : std::filesystem::directory_iterator(caso)) quedan.insert(e.path().filename().string());
        quedan.erase("longitudesPPTT.txt");  // the passes' scratch file
        EXPECT_EQ(quedan, (std::set<std::string>{"NUEVO.inp", "NUEVO_IM.inp", "NUEVO.res", "NUEVO_IM.res"})) << c.nombre;
        EXPECT_TRUE(calculo.mensajeError.empty()) << c.nombre << ": " << calculo.mensajeError;
        ASSERT_EQ(dp.d.registros.size(), 1u) << c.nombre;
        EXPECT_NE(dp.d.registros[0].texto.find(c.parteDelMensaje), std::string::npos)
            << c.nombre << ": " << dp.d.registros[0].texto;
        EXPECT_EQ(dp.d.registros[0].icono, c.icono) << c.nombre;
    }
}

// Folders whose names the engine's comma-separated command line cannot hold
// (a ',' or a '#'), or that are not UTF-8: the real engines are started where
// every path can go, whole or relative, and calculate; the results of an
// earlier run never stand in for theirs. Where neither folder can be avoided,
// the request is refused before anything is written, naming both folders and
// their characters.
TEST(Calculo, CarpetasQueLaLineaDeOrdenesNoAdmite) {
    prueba::Aplicacion();
    struct Caso {
        const char* nombre;
        std::string programa, raiz;
        std::string rechazo;  // the message's reasons; empty: it calculates
    } casos[] = {
        {"raiz_con_coma", "programa/", "Proyectos, 2024/", ""},
        {"raiz_con_almohadilla", "programa/", "Proyectos #2/", ""},
        {"programa_con_coma", "programa, 2/", "raiz/", ""},
        {"comun_con_almohadilla", "Mis #cosas/programa/", "Mis #cosas/raiz/", ""},
        {"raiz_no_utf8", "programa/", "Dise\xF1o/", ""},
        {"programa_no_utf8", "Dise\xF1o/", "raiz/", ""},
        // Casos/ is a link: ".." from the case folder would not reach Temporales/.
        {"casos_enlazados", "programa/", "Proyectos, 2024/", ""},
        {"ambas", "programa#1/", "Proyectos, 2024/",
         "(el nombre \xABProyectos, 2024\xBB lleva \xAB,\xBB) y la carpeta del programa @programa#1/ (el nombre "
         "\xABprograma#1\xBB lleva \xAB#\xBB) no se pueden nombrar"},
    };
    for (const Caso& c : casos) {
        prueba::DialogosDePrueba dp;
        const std::string base = CarpetaTemporal(std::string("calculo_linea_") + c.nombre);
        const std::string programa = base + c.programa, raiz = base + c.raiz;
        std::filesystem::create_directories(programa);
        std::filesystem::create_symlink(std::string(HALVORA_BIN_DIR) + "/quarvel", programa + "quarvel");
        std::filesystem::create_directory_symlink(std::string(HALVORA_BIN_DIR) + "/Libreria", programa + "Libreria");
        if (std::string(c.nombre) == "casos_enlazados") {
            std::filesystem::create_directories(base + "otro disco/Casos");
            std::filesystem::create_directories(raiz);
            std::filesystem::create_directory_symlink(base + "otro disco/Casos", raiz + "Casos");
        }
        ASSERT_TRUE(PrepararCarpetasDeDatos(raiz)) << c.nombre;
        const std::string caso = raiz + "Casos/NUEVO/";
        std::filesystem::create_directories(caso);
        for (const char* f : {"NUEVO.res", "NUEVO_IM.res"}) prueba::EscribirArchivo(caso + f, "anteriores\n");
        Sesion& s = VP();
        const Sesion antes = s;
        s.carpetaEjecutable = programa;
        s.carpetaProyectos = raiz;
        s.nombreCaso = "NUEVO";
        std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
        Calculos calculo("MONTEVIDEO", "MONTEVIDEO", "C");
        const bool ok = calculo.Calcular(espacios);
        s = antes;
        EXPECT_TRUE(dp.d.registros.empty()) << c.nombre << ": " << dp.d.registros.front().texto;
        if (c.rechazo.empty()) {
            EXPECT_TRUE(ok) << c.nombre << ": " << calculo.mensajeError;
            for (const char* f : {"NUEVO.res", "NUEVO_IM.res"}) {
                const std::string res = prueba::LeerArchivo(caso + f);
                EXPECT_NE(res.find("RESULTADOS A NIVEL EDIFICIO"), std::string::npos) << c.nombre << ": " << f;
            }
            continue;
        }
        EXPECT_FALSE(ok) << c.nombre;
        std::string rechazo = c.rechazo;
        rechazo.replace(rechazo.find('@'), 1, base);
        EXPECT_EQ(calculo.mensajeError,
                  "No se puede calcular: Quarvel recibe las rutas de sus archivos en UTF-8 y en una lista separada por "
                  "comas, donde una ruta no puede llevar \xAB,\xBB ni \xAB#\xBB, y la carpeta del caso " + caso + " " +
                      rechazo +
                      " ni enteras ni una desde la otra. Cambie el nombre de una de ellas, o indique otra carpeta de "
                      "proyectos en HALVORA_ROOT.")
            << c.nombre;
        for (const char* f : {"NUEVO.res", "NUEVO_IM.res"})
            EXPECT_EQ(prueba::LeerArchivo(caso + f), "anteriores\n") << c.nombre << ": " << f;
        EXPECT_FALSE(std::filesystem::exists(caso + "NUEVO.inp")) << c.nombre << ": a deck was written";
    }
}

// A case calculated with both engines, exported, reported and pictured, then
// made anew under its name: every file those left in the case folder goes,
// each by its name, a link itself and not what it points to. What the user
// put there stays, a name of their own that starts with the case's too; a
// folder under a name of the case's files stays whole and is returned, with
// why.
TEST(Calculo, UnCasoNuevoNoConservaLosArchivosDelAnterior) {
    namespace fs = std::filesystem;
    prueba::Aplicacion();
    prueba::DialogosDePrueba dp;
    const std::string raiz = CarpetaTemporal("calculo_caso_anterior") + "Halvora/";
    ASSERT_TRUE(PrepararCarpetasDeDatos(raiz));
    const std::string libreria = std::string(HALVORA_BIN_DIR) + "/Libreria/";
    Sesion& s = VP();
    const Sesion antes = s;
    s.carpetaEjecutable = std::string(HALVORA_BIN_DIR) + "/";
    s.carpetaProyectos = raiz;
    s.nombreCaso = "CONFOTO";
    const std::string caso = s.CarpetaCaso();
    std::vector<TModSupOr> espacios = prueba::EspaciosEjemplo();
    Calculos calculo("MONTEVIDEO", "MONTEVIDEO", "C");
    const bool ok = calculo.Calcular(espacios);
    s = antes;
    ASSERT_TRUE(ok) << calculo.mensajeError;
    const GranBaseDeDatos base(libreria);
    bool exportado = false;
    const std::string exportacion = ExportarHorarios(
        libreria + "Meteorologia/" + ArchivoClimaticoDelCaso("MONTEVIDEO", "C", base, "MONTEVIDEO"), caso,
        "CONFOTO", exportado);
    ASSERT_TRUE(exportado) << exportacion;
    for (const char* f : {"CONFOTO.pdf", "FOTO.JPG", "PLANO.JPG.tmp", "notas.txt", "CONFOTO_notas.txt"})
        prueba::EscribirArchivo(caso + f, f);
    fs::create_symlink(caso + "notas.txt", caso + "PLANO.JPG");
    fs::create_directory(caso + "CONFOTO.res.tmp");
    prueba::EscribirArchivo(caso + "CONFOTO.res.tmp/suyo.txt", "del usuario\n");
    std::set<std::string> habia;
    for (const auto& e : fs::directory_iterator(caso)) habia.insert(e.path().filename().string());
    for (const char* f : {"CONFOTO.inp", "CONFOTO_IM.inp_guardado", "CONFOTO.res", "CONFOTO_IM.tbl1",
                          "ResumenRCC_CONFOTO.bin", "ResumenRCC_CONFOTO_IM.bin", "rr_OBJ.sal", "rr_OIM.sal",
                          "Ventilacion.res", "ResultadosZon_CONFOTO.txt", "ResultadosMet_CONFOTO.txt",
                          "longitudesPPTT.txt"})
        EXPECT_EQ(habia.count(f), 1u) << f << " was not written: the fixture is not a calculated case";

    EXPECT_TRUE(HayArchivosDelCaso(caso, "CONFOTO"));
    const std::vector<ArchivoQueQueda> quedan = QuitarArchivosDelCaso(caso, "CONFOTO");
    ASSERT_EQ(quedan.size(), 1u);
    EXPECT_EQ(quedan[0].ruta, caso + "CONFOTO.res.tmp");
    EXPECT_EQ(DescripcionDeError(quedan[0].error), "es una carpeta");
    std::set<std::string> hay;
    for (const auto& e : fs::directory_iterator(caso)) hay.insert(e.path().filename().string());
    EXPECT_EQ(hay, (std::set<std::string>{"notas.txt", "CONFOTO_notas.txt", "CONFOTO.res.tmp"}));
    EXPECT_EQ(prueba::LeerArchivo(caso + "notas.txt"), "notas.txt");
    EXPECT_TRUE(fs::exists(caso + "CONFOTO.res.tmp/suyo.txt"));
    EXPECT_TRUE(QuitarArchivosDelCaso(caso + "falta/", "CONFOTO").empty());
    // What a new case would still remove, and so asks about: nothing of what
    // stays; a link under a name of the case's files, even one leading nowhere.
    EXPECT_FALSE(HayArchivosDelCaso(caso, "CONFOTO"));
    EXPECT_FALSE(HayArchivosDelCaso(caso + "falta/", "CONFOTO"));
    fs::create_symlink(caso + "falta.jpg", caso + "FOTO.JPG");
    EXPECT_TRUE(HayArchivosDelCaso(caso, "CONFOTO"));
    EXPECT_TRUE(dp.d.registros.empty()) << dp.d.registros.front().texto;
}
