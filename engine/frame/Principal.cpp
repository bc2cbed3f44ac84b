#include "Principal.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "CondicionesPolutantes.h"
#include "Directorios.h"
#include "Edificio.h"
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

TPrincipal::TPrincipal(const Argumentos& args) : args_(args) {}

namespace {

std::string RutaEjecutable() {
    std::vector<char> buf(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

// A file that cannot be read stops the run, saying why; before the run's
// first write, also whether anything was deleted.
void ComprobarExiste(const std::string& ruta, bool antesDeEscribir = true) {
    const std::string falta = FicheroIlegible(ruta);
    if (!falta.empty()) Global1::Comprobar(false, falta + (antesDeEscribir ? NotaNadaBorrado() : std::string()));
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
    Global1::Comprobar(std::remove(texto::RutaSistema(viejo).c_str()) == 0,
                       "No se puede borrar el fichero de un c\xE1lculo anterior: " + viejo);
    AnotarResultadoBorrado();
}

// ------------------------------------------------- files read, files written

// The file a path leads to, links followed.
struct Identidad {
    dev_t dispositivo = 0;
    ino_t nodo = 0;
    bool operator==(const Identidad& o) const { return dispositivo == o.dispositivo && nodo == o.nodo; }
};

// False when the path leads to nothing.
bool IdentidadDe(const std::string& ruta, Identidad& id, bool* fichero = nullptr) {
    struct stat st;
    if (stat(texto::RutaSistema(ruta).c_str(), &st) != 0) return false;
    id = {st.st_dev, st.st_ino};
    if (fichero) *fichero = S_ISREG(st.st_mode);
    return true;
}

// A folder as the run's paths give it: "" is the folder the run started in.
bool IdentidadDeCarpeta(const std::string& carpeta, Identidad& id) {
    return IdentidadDe(carpeta.empty() ? std::string(".") : carpeta, id);
}

// A file named in a refusal: what it is, its path, and the argument of the
// command line that names it (0 for none).
struct Nombrado {
    const char* que;
    std::string ruta;
    int argumento;
    std::string Texto() const {
        return std::string(que) + " " + ruta +
               (argumento > 0 ? " (argumento " + std::to_string(argumento) + " de la l\xEDnea de \xF3rdenes)" : "");
    }
};

// A file the run reads, the folder that holds it and its name there, links
// resolved (so that a link elsewhere to a scratch file is known by the
// scratch file's name).
struct Entrada {
    Nombrado fichero;
    Identidad id, carpeta;
    std::string nombre;
};

// The files the run reads that exist (a file that does not exist yet is
// read by no one), each once.
std::vector<Entrada> EntradasDeLaEjecucion(const Argumentos& args) {
    std::vector<Entrada> entradas;
    const auto anadir = [&](const Nombrado& n) {
        if (n.ruta.empty()) return;
        Entrada e{n, {}, {}, texto::NombreFichero(n.ruta)};
        bool fichero = false;
        if (!IdentidadDe(n.ruta, e.id, &fichero) || !fichero) return;
        for (const Entrada& otra : entradas)
            if (otra.id == e.id) return;
        std::string carpeta = texto::Carpeta(n.ruta);
        struct stat st;
        if (lstat(texto::RutaSistema(n.ruta).c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            char real[PATH_MAX];
            if (realpath(texto::RutaSistema(n.ruta).c_str(), real) != nullptr) {
                carpeta = texto::Carpeta(real);
                e.nombre = texto::NombreFichero(real);
            }
        }
        if (!IdentidadDeCarpeta(carpeta, e.carpeta)) e.carpeta = {};
        entradas.push_back(std::move(e));
    };
    anadir({"el fichero de entrada", args[0], 1});
    anadir({"el fichero de clima", args[1], 2});
    anadir({"el fichero de tablas de la biblioteca", args[4], 5});
    anadir({"el fichero de resultados externos", args[8], 9});
    if (!args[4].empty()) {
        // The library files a run may open, some of them only once the
        // building is read: the defaults, the catalogue, the glazing library
        // and the default dispersion file of windows and shades.
        const std::string lib = texto::Carpeta(args[4]);
        anadir({"el fichero de valores por defecto de la biblioteca", lib + "defectos.inp", 0});
        anadir({"el cat\xE1logo de la biblioteca", lib + "BDCatalogo.bdc", 0});
        anadir({"la biblioteca de vidrios", lib + "BDLLIB.DAT", 0});
        anadir({"el fichero de dispersi\xF3n por defecto de la biblioteca", lib + "default.bulb", 0});
    }
    return entradas;
}

// Whether `nombre` is `prefijo`, a number of three digits or more (as
// "%03d" writes it, a sign included) and `sufijo`.
bool Numerado(const std::string& nombre, const char* prefijo, const char* sufijo) {
    const size_t p = std::char_traits<char>::length(prefijo), s = std::char_traits<char>::length(sufijo);
    if (nombre.size() < p + s + 3 || nombre.compare(0, p, prefijo) != 0 ||
        nombre.compare(nombre.size() - s, s, sufijo) != 0)
        return false;
    const std::string numero = nombre.substr(p, nombre.size() - p - s);
    return numero.find_first_not_of("0123456789", numero[0] == '-' ? 1 : 0) == std::string::npos;
}

// The names the run writes or removes in the marker's folder: its scratch
// files. A scratch file added to the engine is added here.
bool EsFicheroDeTrabajo(const std::string& nombre) {
    static const char* const kFijos[] = {
        "TBL.TBL",      "cargas.TC",       "cargas.TV",           "Particio.dat",   "FUlaw.txt",
        "Consigna.txt", "Weekdays.sch",    "Saturdays.sch",       "Sundays.sch",    "radDirecta.sal",
        "Iluminacion.sal", "Jet.dat",      "M_r.dat",             "Pol_Matrix.dat", "Correspondencia.dat",
        "Linear_Press.dat", "Temps.dat",   "Pollutants.dat",      "ar.txt",         "wr.txt",
        "cp.txt",       "rp.txt"};
    static const char* const kNumerados[][2] = {
        {"E", ".txt"},    {"hc", ".txt"},   {"mthsM", ".txt"}, {"$$$RESU", ".txt"},  {"Pasos", ".txt"},
        {"Superficies", ".txt"}, {"PDEC", ".txt"}, {"", "_Mesh.dat"}, {"", "_Res.dat"}, {"", "_Results.dat"}};
    for (const char* f : kFijos)
        if (nombre == f) return true;
    for (const auto& n : kNumerados)
        if (Numerado(nombre, n[0], n[1])) return true;
    return false;
}

// The names the run writes in the case folder besides the titled results,
// "<case>.res" and "Ventilacion.res": the direct method's summaries and
// DIRECTO1's surface temperatures.
bool EsResultadoDeLaCarpetaDelCaso(const std::string& nombre) {
    for (const char* f : {"Ahorro.res", "Comfort23.res", "Comfort25.res", "Comfort27.res", "ComfortMax.res",
                          "ComfortMed.res", "Gasto.res"})
        if (nombre == f) return true;
    return Numerado(nombre, "R", ".txt");
}

void RechazarEntradaEscrita(const Nombrado& salida, const Entrada& entrada) {
    std::string texto = salida.Texto();
    texto[0] = static_cast<char>(texto[0] - 'a' + 'A');  // "el ..." or "la ..."
    Global1::Comprobar(false, texto + " es el mismo fichero que " + entrada.fichero.Texto() +
                                  ": Quarvel no escribe ni borra ning\xFAn fichero que lee" + NotaNadaBorrado());
}

}  // namespace

void ComprobarQueNoSeEscribeUnaEntrada(const Argumentos& args) {
    const std::vector<Entrada> entradas = EntradasDeLaEjecucion(args);
    if (entradas.empty()) return;
    // The files the run writes or removes under names of the command line.
    const auto comparar = [&](const Nombrado& salida) {
        Identidad id;
        if (salida.ruta.empty() || !IdentidadDe(salida.ruta, id)) return;
        for (const Entrada& e : entradas)
            if (e.id == id) RechazarEntradaEscrita(salida, e);
    };
    if (!args[3].empty()) {
        const std::string resultados = RutaResultados(args);
        comparar({"el fichero de resultados", args[3], 4});
        comparar({"el fichero de resultados del caso", resultados, 0});
        comparar({"el nombre provisional del fichero de resultados", resultados + nombres_caso::kTemporal, 0});
        comparar({"el fichero de ventilaci\xF3n", texto::Carpeta(args[3]) + nombres_caso::kVentilacion, 0});
    }
    if (!args[0].empty()) {
        const std::string log = RutaLog(args);
        std::string tabla = log;
        Global1::CambiarExtension(tabla, nombres_caso::kTablas);
        comparar({"el resumen de las zonas", resumen_zonas::Ruta(log), 0});
        comparar({"la tabla de elementos", tabla, 0});
    }
    // The scratch files and the other results of the case folder: by the
    // name of each input that lies in those folders.
    const struct {
        std::string carpeta;
        bool (*escrito)(const std::string&);
        const char* que;
    } carpetas[] = {
        {texto::Carpeta(args[5]), EsFicheroDeTrabajo, "el fichero de trabajo"},
        {texto::Carpeta(args[3]), EsResultadoDeLaCarpetaDelCaso, "el fichero de resultados"},
    };
    for (const auto& c : carpetas) {
        Identidad carpeta;
        if (!IdentidadDeCarpeta(c.carpeta, carpeta)) continue;
        for (const Entrada& e : entradas)
            if (e.carpeta == carpeta && c.escrito(e.nombre))
                RechazarEntradaEscrita({c.que, c.carpeta + e.nombre, 0}, e);
    }
}

void BorrarResultadosAnteriores(const Argumentos& args) {
    if (args[0].empty()) return;
    BorrarAnterior(resumen_zonas::Ruta(RutaLog(args)));
    if (args[3].empty()) return;
    const std::string rutaResultados = RutaResultados(args);
    BorrarAnterior(rutaResultados);
    BorrarAnterior(rutaResultados + nombres_caso::kTemporal);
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
    // case's files) has deleted nothing yet, and says so.
    ComprobarArgumentos(args);
    const std::string rutaResultados = RutaResultados(args);
    const std::string rutaResumen = resumen_zonas::Ruta(rutaLog);

    ComprobarExiste(args[0]);
    ComprobarExiste(args[1]);
    ComprobarExiste(args[4]);
    // The outside program's results are read after the calculation: a
    // missing file is told before it.
    if (!args[8].empty()) ComprobarExiste(args[8]);
    const std::string rutaDefectos = directorios_->RutaLib("defectos.inp");
    ComprobarExiste(rutaDefectos);
    const std::string rutaCatalogo = directorios_->RutaLib("BDCatalogo.bdc");
    ComprobarExiste(rutaCatalogo);
    // No file the run writes or removes, scratch files included, is one it
    // reads.
    ComprobarQueNoSeEscribeUnaEntrada(args);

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
    // would pass over the rest without a word.
    vocabulario::ComprobarDeck(args[0], rutaCatalogo);
    vocabulario::ComprobarDefectos(rutaDefectos);
    gValoresPorDefecto = new ValoresPorDefecto(rutaDefectos);
    gGlobal2->LeerParametrosGenerales(*gLeerBDL, args[0]);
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
    // anything, when the fields were sure). The editor counts a run as
    // successful when "<case>.res" exists.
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
                ComprobarExiste(args[8], false);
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
        Global1::Comprobar(std::rename(texto::RutaSistema(rutaTemporal).c_str(),
                                       texto::RutaSistema(rutaResultados).c_str()) == 0,
                           "No se puede dar su nombre al fichero de resultados: " + rutaResultados);
        Global1::AnotarSalida(rutaResultados);
        gGlobal2->MarcarTiempo("Escritura resultados");
    }

    delete gTablaElementos;
    gTablaElementos = nullptr;
    delete gEdificio;
    gEdificio = nullptr;
    delete gCondicionesPolutantes;
    gCondicionesPolutantes = nullptr;
    delete gListaSchedule;
    gListaSchedule = nullptr;
    delete gExcitacion;
    gExcitacion = nullptr;
    delete gResultados;
    gResultados = nullptr;
    delete gValoresPorDefecto;
    gValoresPorDefecto = nullptr;
    delete gGlobal1;
    gGlobal1 = nullptr;
    delete gGlobal2;
    gGlobal2 = nullptr;
    delete gLeerBDL;
    gLeerBDL = nullptr;
    Directorios::Liberar();
    directorios_ = nullptr;
    // The run has come to its end: its results stand.
    Global1::ConservarSalidas();
}
