#include "Principal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "CondicionesPolutantes.h"
#include "Directorios.h"
#include "Edificio.h"
#include "Escritura.h"
#include "Excitacion.h"
#include "TablaElementos.h"
#include "Fichero.h"
#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "NombresDelCaso.h"
#include "PostProceso.h"
#include "ResumenZonas.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"
#include "Vocabulario.h"

TPrincipal::TPrincipal(const Argumentos& args, std::string texto) : args_(args), texto_(std::move(texto)) {}

namespace {

// The peak-load day blocks are the weighting-factor method's: its set-up
// splits each hour's load at the reference temperature into cargas.TC and
// its results split the system's load into cargas.TV. The other methods
// collect neither block (the surface methods no load at the reference
// temperature, the direct method no load split at all), so their files would
// hold zeros.
void ComprobarMetodoDePunta(const Global2& g, const LeerBDL& l, const std::string& deck) {
    if (g.programa != Global2::PUNTA || g.metodoCalculo == Global2::INDIRECTO) return;
    const char* const metodos[] = {"INDIRECTO", "MATRICIAL", "DIRECTO", "DIRECTO1"};
    const std::string metodo = g.metodoCalculo >= 0 && g.metodoCalculo < 4 ? metodos[g.metodoCalculo] : "?";
    const int64_t linea = l.LineaValor("PROGRAM");
    Global1::Comprobar(false, "Error en el fichero " + deck +
                                  (linea > 0 ? ", l\xEDnea " + std::to_string(linea) : std::string()) +
                                  ": PROGRAM = PUNTA no se calcula con CALCULATION-METHOD = " + metodo +
                                  ": las cargas punta (cargas.TC y cargas.TV) s\xF3lo las re\xFAne el m\xE9todo "
                                  "INDIRECTO, y con " + metodo + " quedar\xED" "an en cero; use CALCULATION-METHOD "
                                  "= INDIRECTO para las cargas punta");
}

std::string RutaEjecutable() {
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

// "<deck name>.res" in the folder of the results argument.
std::string RutaResultados(const Argumentos& args) {
    std::string nombre = texto::NombreFichero(args[0]);
    Global1::CambiarExtension(nombre, nombres_caso::kResultados);
    return texto::Carpeta(args[3]) + nombre;
}

std::string RutaLog(const Argumentos& args) {
    std::string ruta = args[0];
    Global1::CambiarExtension(ruta, nombres_caso::kRegistro);
    return ruta;
}

// A result written after the calculation must have room where it goes: a
// folder standing there is found before the year runs, not after it.
void ComprobarSinCarpeta(const std::string& ruta) {
    struct stat st;
    if (stat(texto::RutaSistema(ruta).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        Global1::Comprobar(false, "No se puede escribir el fichero de resultados " + ruta +
                                      ": en su lugar hay una carpeta");
}

void BorrarAnterior(const std::string& viejo) {
    if (!texto::ExisteFichero(viejo)) return;
    Global1::Comprobar(escritura::Borrar(viejo), "No se puede borrar el fichero de un c\xE1lculo anterior: " + viejo);
}

// ------------------------------------------------- files read, files written

// Where a file of the command line came from, as a refusal says it: the
// place of argument `i`'s field in the line as typed.
std::string DeLaLinea(size_t i, const std::string& texto) {
    return " (argumento " + std::to_string(CampoDeLaLinea(i, texto)) + " de la l\xEDnea de \xF3rdenes)";
}

// The files the command line names for the run to read, and the library's
// beside the tables, some of them read only once the building is: each that
// exists is one of the run's inputs from now on.
void AnotarEntradasDeLaLinea(const Argumentos& args, const std::string& texto) {
    escritura::AnotarEntrada({"el fichero de entrada", args[0], DeLaLinea(0, texto)});
    escritura::AnotarEntrada({"el fichero de clima", args[1], DeLaLinea(1, texto)});
    escritura::AnotarEntrada({"el fichero de tablas de la biblioteca", args[4], DeLaLinea(4, texto)});
    escritura::AnotarEntrada({"el fichero de resultados externos", args[8], DeLaLinea(8, texto)});
    if (args[4].empty()) return;
    const std::string lib = texto::Carpeta(args[4]);
    const std::string deLaBiblioteca = " (en la carpeta del argumento 5 de la l\xEDnea de \xF3rdenes)";
    escritura::AnotarEntrada(
        {"el fichero de valores por defecto de la biblioteca", lib + "defectos.inp", deLaBiblioteca});
    escritura::AnotarEntrada({"el cat\xE1logo de la biblioteca", lib + "BDCatalogo.bdc", deLaBiblioteca});
    escritura::AnotarEntrada({"la biblioteca de vidrios", lib + "BDLLIB.DAT", deLaBiblioteca});
    escritura::AnotarEntrada(
        {"el fichero de dispersi\xF3n por defecto de la biblioteca", lib + "default.bulb", deLaBiblioteca});
}

// The library files that the deck and its catalogue name (the dispersion
// files): each that exists is one of the run's inputs from now on. The
// building reads them object by object, after the run has begun writing
// (an accessory's trace in the marker's folder, which may be the
// library's). A name that is no bare name of the library is left to its
// reader, which refuses it. A refusal composes the name.
void AnotarFicherosDelDeck(std::vector<vocabulario::FicheroNombrado> ficheros) {
    for (vocabulario::FicheroNombrado& f : ficheros) {
        std::string nombre = f.valor;
        QuitarComillasExteriores(nombre);
        if (!Directorios::NombreDeLaBiblioteca(nombre)) continue;
        const std::string ruta = Directorios::Instancia()->RutaLib(nombre);
        escritura::AnotarEntradaSinNombre(ruta, [ruta, f = std::move(f)] {
            return escritura::Nombrado{escritura::kDispersion, ruta, " de " + f.Contexto()};
        });
    }
}

}  // namespace

void ComprobarQueNoSeEscribeUnaEntrada(const Argumentos& args, const std::string& texto) {
    AnotarEntradasDeLaLinea(args, texto);
    // The files the run writes or removes under names of the command line.
    if (!args[3].empty()) {
        const std::string resultados = RutaResultados(args);
        escritura::ComprobarSalida({"el fichero de resultados", args[3], DeLaLinea(3, texto)});
        escritura::ComprobarSalida({"el fichero de resultados del caso", resultados, ""});
        escritura::ComprobarSalida(
            {"el nombre provisional del fichero de resultados", resultados + nombres_caso::kTemporal, ""});
        escritura::ComprobarSalida(
            {"el fichero de ventilaci\xF3n", texto::Carpeta(args[3]) + nombres_caso::kVentilacion, ""});
    }
    if (!args[0].empty()) {
        const std::string log = RutaLog(args);
        std::string tabla = log;
        Global1::CambiarExtension(tabla, nombres_caso::kTablas);
        escritura::ComprobarSalida({"el resumen de las zonas", resumen_zonas::Ruta(log), ""});
        escritura::ComprobarSalida({"la tabla de elementos", tabla, ""});
    }
}

namespace {

template <class T>
void Liberar(T*& objeto) {
    delete objeto;
    objeto = nullptr;
}

}  // namespace

void LiberarObjetosDeLaCorrida() {
    Liberar(gTablaElementos);
    Liberar(gEdificio);
    Liberar(gCondicionesPolutantes);
    Liberar(gListaSchedule);
    Liberar(gExcitacion);
    Liberar(gResultados);
    Liberar(gValoresPorDefecto);
    Liberar(gGlobal1);
    Liberar(gGlobal2);
    Liberar(gLeerBDL);
    Directorios::Liberar();
}

namespace {

// The earlier results that BorrarResultadosAnteriores deletes, in its order.
std::vector<std::string> ResultadosAnteriores(const Argumentos& args) {
    std::vector<std::string> rutas;
    if (args[0].empty()) return rutas;
    rutas.push_back(resumen_zonas::Ruta(RutaLog(args)));
    if (args[3].empty()) return rutas;
    const std::string rutaResultados = RutaResultados(args);
    rutas.push_back(rutaResultados);
    rutas.push_back(rutaResultados + nombres_caso::kTemporal);
    return rutas;
}

}  // namespace

void BorrarResultadosAnteriores(const Argumentos& args) {
    for (const std::string& ruta : ResultadosAnteriores(args)) BorrarAnterior(ruta);
}

bool AnterioresFueraDeLaBiblioteca(const Argumentos& args) {
    // The earlier results that stand, by identity (only files are deleted).
    std::vector<escritura::Corrida::Identidad> anteriores;
    struct stat st;
    for (const std::string& ruta : ResultadosAnteriores(args))
        if (stat(texto::RutaSistema(ruta).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            anteriores.push_back({st.st_dev, st.st_ino});
    return anteriores.empty() || escritura::FueraDeLaCarpeta(texto::Carpeta(args[4]), anteriores);
}

void TPrincipal::BorrarAnterioresAntesDeLeer(const Argumentos& args) {
    ComprobarQueNoSeEscribeUnaEntrada(args, texto_);
    BorrarResultadosAnteriores(args);
}

void TPrincipal::Ejecutar(const Argumentos& args) {
    // Result files noted by an earlier run in this process (one that an
    // exception ended) are not this run's.
    Global1::ConservarSalidas();

    // Folders.
    directorios_ = Directorios::Instancia();
    directorios_->PonerDirectorio("Exe", texto::Carpeta(RutaEjecutable()));
    directorios_->PonerDirectorio("Dat", texto::Carpeta(args[0]));
    directorios_->PonerDirectorio("Met", texto::Carpeta(args[1]));
    directorios_->PonerDirectorio("Lib", texto::Carpeta(args[4]));
    directorios_->PonerDirectorio("Res", texto::Carpeta(args[3]));
    directorios_->PonerDirectorio("Tmp", texto::Carpeta(args[5]));

    const std::string rutaLog = RutaLog(args);

    gGlobal1 = new Global1();
    gGlobal2 = new Global2(rutaLog);
    gGlobal2->MarcarTiempo("Comienzo");

    // Input files must exist before anything is read. A line whose fields
    // may not be the user's (a comma inside a path moves them onto another
    // case's files) has deleted nothing yet, and says so, as every fatal
    // error of a run that has deleted and written nothing does. The outside
    // program's results are read after the calculation: a missing file is
    // told before it.
    ComprobarArgumentos(args);
    ComprobarEntradas(args, texto_);
    const std::string rutaResultados = RutaResultados(args);
    const std::string rutaResumen = resumen_zonas::Ruta(rutaLog);
    const std::string rutaDefectos = directorios_->RutaLib("defectos.inp");
    const std::string rutaCatalogo = directorios_->RutaLib("BDCatalogo.bdc");
    // From here on these files, and the library's, are the run's inputs: no
    // file it writes or removes may be one of them (escritura::Abrir, Borrar
    // and Renombrar refuse it where it is touched), and the outputs the
    // command line names are compared now, before anything is read, on
    // every line. A sure line compared them before its earlier results went
    // and has removed only those since, none of them an input: comparing
    // again (a few stat calls) finds what the first comparison found.
    ComprobarQueNoSeEscribeUnaEntrada(args, texto_);

    // The deck joined with the catalogue, the defaults, the run parameters.
    gLeerBDL = new LeerBDL(args[0], rutaCatalogo);
    // An empty or binary file, or one of another program, would run on
    // defaults alone.
    Global1::Comprobar(gLeerBDL->DeckReconocible(),
                       "El fichero " + args[0] +
                           " no contiene ning\xFAn objeto ni palabra clave del fichero de entrada: est\xE1 vac\xEDo o no "
                           "es un fichero de entrada");
    // Every word of the deck, the catalogue and the defaults must be one the
    // engine reads, written once and within its bounds: the reader itself
    // would pass over the rest without a word. The files the deck names are
    // the run's inputs from here on, before anything is written (a sure line
    // has deleted its earlier results, none a file of the library folder),
    // and the outputs the command line names are compared again, now with
    // them too, so that none of those is removed or written either.
    AnotarFicherosDelDeck(vocabulario::ComprobarDeck(args[0], rutaCatalogo));
    ComprobarQueNoSeEscribeUnaEntrada(args, texto_);
    vocabulario::ComprobarDefectos(rutaDefectos);
    gValoresPorDefecto = new ValoresPorDefecto(rutaDefectos);
    gGlobal2->LeerParametrosGenerales(*gLeerBDL, args[0]);
    ComprobarMetodoDePunta(*gGlobal2, *gLeerBDL, args[0]);
    // A run of part of the year is calculated from 1 January, as the year's
    // run, and records its own period.
    gGlobal2->CalcularDesdeEnero();
    // What the run writes after its calculation, checked before it.
    const bool punta = gGlobal2->programa == Global2::PUNTA;
    const bool conTabla = gGlobal2->metodoCalculo != Global2::DIRECTO && !punta;
    if (conTabla)
        for (const std::string& ruta : {rutaResultados, rutaResultados + nombres_caso::kTemporal, rutaResumen})
            ComprobarSinCarpeta(ruta);

    // The exterior excitation of the weather file, with shading; the building
    // loads the weather into it.
    gExcitacion = new Excitacion(args[1], true);
    // The weather is read and checked now, whatever follows: a run must not
    // end normally over an empty, truncated or garbled weather file.
    gExcitacion->CargarClima();

    // Every annual schedule expanded to the run period.
    gListaSchedule = new ListaSchedule(*gLeerBDL);

    // The pollutants that the run tracks, when the deck names them.
    {
        std::string nombre;
        gLeerBDL->Rebobinar();
        if (gLeerBDL->ContarObjetos("POLLUTANT-CONDITIONS") > 0 &&
            gLeerBDL->SiguienteObjeto(nombre, "POLLUTANT-CONDITIONS")) {
            LeerBDL objeto(*gLeerBDL, "POLLUTANT-CONDITIONS", nombre);
            Global1::Comprobar(objeto.Texto() != nullptr, "No se encuentra: " + nombre);
            gCondicionesPolutantes = new CondicionesPolutantes(objeto, nombre);
        }
        gLeerBDL->Rebobinar();
    }

    // The building: zones, floors, spaces and their elements, with the
    // library files they name (glazing, dispersion).
    gEdificio = new Edificio(*gLeerBDL);

    // Every file the run reads before it writes a result has been found and
    // read: the fields are the user's, and the results of an earlier run go
    // now (the entry point has deleted them already, before it created
    // anything, on a sure line). The editor counts a run as successful when
    // "<case>.res" exists.
    BorrarResultadosAnteriores(args);

    // From here on the run writes its results: a run that fails removes
    // every one it has begun (the scratch traces may stay).
    Global1::AnotarSalida(args[3]);
    gResultados = new Resultados(args[3]);

    // Peak-load runs: the two day-block files, their blocks reserved for the
    // building's zones, both written after the calculation.
    if (punta) {
        gGlobal2->AbrirFicherosCargas(directorios_->RutaTmp("cargas.TC"), directorios_->RutaTmp("cargas.TV"));
        gGlobal2->ReservarCargas(gEdificio->numeroZonas);
    }

    // The element table beside the deck, with the monthly window shading
    // factors that the excitation of a skyline case reads.
    if (conTabla) {
        std::string rutaTabla = rutaLog;
        TablaElementos::CambiarExtension(rutaTabla);
        Global1::AnotarSalida(rutaTabla);
        gTablaElementos = TablaElementos::CrearTablaDelCalculo(args[1], rutaLog);
    }

    gExcitacion->CalcularExcitaciones(true);

    // The hourly calculation of the zones, which writes the building's air
    // changes beside the results.
    Global1::AnotarSalida(directorios_->RutaRes(nombres_caso::kVentilacion));
    if (gEdificio->numeroZonas > 0) gEdificio->Calcular(false);
    // A run of part of the year was calculated over the year: from here on
    // its hours are its own period's.
    gGlobal2->PasarAlPeriodo();

    if (punta) gGlobal2->EscribirFicherosCargas(gEdificio->numeroZonas);

    // Demands, results file, comfort blocks and binary zone summary. The
    // results are written under a temporary name and take their own name
    // only once the binary summary is written too, so that "<case>.res"
    // never stands for a run that did not finish.
    if (conTabla) {
        const std::string rutaTemporal = rutaResultados + nombres_caso::kTemporal;
        {
            PostproNBE postproceso;
            if (!args[8].empty()) {
                ComprobarEntrada(args, 8, texto_);
                postproceso.LeerResultadosExternos(args[8]);
            }
            Global1::AnotarSalida(rutaTemporal);
            postproceso.EscribirResultados(rutaTemporal);
            Global1::AnotarSalida(rutaResumen);
            gEdificio->ResumenConfort();
        }
        // The comfort blocks went to the titled results: the disk must have
        // taken them before the results file may stand for a finished run.
        gResultados->Cerrar();
        Global1::Comprobar(escritura::Renombrar(rutaTemporal, rutaResultados),
                           "No se puede dar su nombre al fichero de resultados: " + rutaResultados);
        Global1::AnotarSalida(rutaResultados);
        gGlobal2->MarcarTiempo("Escritura resultados");
    }

    LiberarObjetosDeLaCorrida();
    directorios_ = nullptr;
    // The run has come to its end: its results stand.
    Global1::ConservarSalidas();
}
