#include "Principal.h"

#include <unistd.h>

#include <cstdio>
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
#include "PostProceso.h"
#include "ResumenZonas.h"
#include "Texto.h"
#include "ValoresPorDefecto.h"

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

// A file that cannot be read stops the run, saying why.
void ComprobarExiste(const std::string& ruta) {
    const std::string motivo = texto::MotivoNoLegible(ruta);
    if (motivo.empty()) return;
    if (motivo == "no existe")
        Global1::Comprobar(false, "El fichero " + ruta + " no existe");
    else
        Global1::Comprobar(false, "El fichero " + ruta + " no se puede leer: " + motivo);
}

}  // namespace

void TPrincipal::Ejecutar(const Argumentos& args) {
    // Folders.
    directorios_ = Directorios::Instancia();
    directorios_->PonerDirectorio("Exe", texto::Carpeta(RutaEjecutable()));
    directorios_->PonerDirectorio("Dat", texto::Carpeta(args[0]));
    directorios_->PonerDirectorio("Met", texto::Carpeta(args[1]));
    directorios_->PonerDirectorio("Lib", texto::Carpeta(args[4]));
    directorios_->PonerDirectorio("Res", texto::Carpeta(args[3]));
    directorios_->PonerDirectorio("Tmp", texto::Carpeta(args[5]));

    std::string rutaLog = args[0];
    Global1::CambiarExtension(rutaLog, ".log1");

    gGlobal1 = new Global1();
    gGlobal2 = new Global2(rutaLog);
    gGlobal2->MarcarTiempo("Comienzo");

    // Input files must exist before anything is read.
    ComprobarArgumentos(args);
    // The editor counts a run as successful when "<case>.res" exists: the
    // results of an earlier run go before anything can fail.
    std::string nombreResultados = texto::NombreFichero(args[0]);
    Global1::CambiarExtension(nombreResultados, ".res");
    const std::string rutaResultados = directorios_->RutaRes(nombreResultados);
    const std::string rutaResumen = resumen_zonas::Ruta(rutaLog);
    for (const std::string& viejo : {rutaResultados, rutaResumen})
        if (texto::ExisteFichero(viejo))
            Global1::Comprobar(std::remove(texto::RutaSistema(viejo).c_str()) == 0,
                               "No se puede borrar el fichero de un c\xE1lculo anterior: " + viejo);

    ComprobarExiste(args[0]);
    ComprobarExiste(args[1]);
    ComprobarExiste(args[4]);
    const std::string rutaDefectos = directorios_->RutaLib("defectos.inp");
    ComprobarExiste(rutaDefectos);
    const std::string rutaCatalogo = directorios_->RutaLib("BDCatalogo.bdc");
    ComprobarExiste(rutaCatalogo);

    // The deck joined with the catalogue, the defaults, the run parameters.
    gLeerBDL = new LeerBDL(args[0], rutaCatalogo);
    // An empty or binary file, or one of another program, would run on
    // defaults alone.
    Global1::Comprobar(gLeerBDL->DeckReconocible(),
                       "El fichero " + args[0] +
                           " no contiene ning\xFAn objeto ni palabra clave del fichero de entrada: est\xE1 vac\xEDo o no "
                           "es un fichero de entrada");
    gValoresPorDefecto = new ValoresPorDefecto(rutaDefectos);
    gGlobal2->LeerParametrosGenerales(*gLeerBDL, args[0]);

    gResultados = new Resultados(args[3]);

    // The exterior excitation of the weather file, with shading; the building
    // loads the weather into it.
    gExcitacion = new Excitacion(args[1], true);
    // The weather is read and checked now, whatever follows: a run must not
    // end normally over an empty, truncated or garbled weather file.
    gExcitacion->CargarClima();

    // Every annual schedule expanded to the run period.
    gListaSchedule = new ListaSchedule(*gLeerBDL);

    // Peak-load runs: the two day-block files are opened before the building
    // exists, their blocks reserved for the building's zones, and both
    // written after the calculation.
    const bool punta = gGlobal2->programa == Global2::PUNTA;
    if (punta) gGlobal2->AbrirFicherosCargas(directorios_->RutaTmp("cargas.TC"), directorios_->RutaTmp("cargas.TV"));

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

    // The building: zones, floors, spaces and their elements.
    gEdificio = new Edificio(*gLeerBDL);

    if (punta) gGlobal2->ReservarCargas(gEdificio->numeroZonas);

    // The element table beside the deck, with the monthly window shading
    // factors that the excitation of a skyline case reads.
    const bool conTabla = gGlobal2->metodoCalculo != Global2::DIRECTO && !punta;
    if (conTabla) gTablaElementos = TablaElementos::CrearTablaDelCalculo(args[1], rutaLog);

    gExcitacion->CalcularExcitaciones(true);

    // The hourly calculation of the zones.
    if (gEdificio->numeroZonas > 0) gEdificio->Calcular(false);

    if (punta) gGlobal2->EscribirFicherosCargas(gEdificio->numeroZonas);

    // Demands, results file, comfort blocks and binary zone summary. The
    // results are written under a temporary name and take their own name
    // only once the binary summary is written too, so that "<case>.res"
    // never stands for a run that did not finish.
    if (conTabla) {
        const std::string rutaTemporal = rutaResultados + ".tmp";
        {
            PostproNBE postproceso;
            if (!args[8].empty()) {
                ComprobarExiste(args[8]);
                postproceso.LeerResultadosExternos(args[8]);
            }
            postproceso.EscribirResultados(rutaTemporal);
            gEdificio->ResumenConfort();
        }
        Global1::Comprobar(std::rename(texto::RutaSistema(rutaTemporal).c_str(),
                                       texto::RutaSistema(rutaResultados).c_str()) == 0,
                           "No se puede dar su nombre al fichero de resultados: " + rutaResultados);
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
}
