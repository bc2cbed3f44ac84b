#include "Calculos.h"

#include <QCoreApplication>

#include <filesystem>
#include <memory>
#include <system_error>

#include "ArchivosDelCaso.h"
#include "DuenoDeLaCarpeta.h"
#include "GenerarEntrada.h"
#include "GranBaseDeDatos.h"
#include "Servicios.h"
#include "Sesion.h"

namespace planvik {

Calculos::Calculos(std::string localidad_, std::string departamento_, std::string zona)
    : baseDatos(GranBaseDeDatos::Instancia()),
      localidad(std::move(localidad_)),
      departamento(std::move(departamento_)),
      zonaClimatica(std::move(zona)) {}

bool Calculos::Calcular(std::vector<TModSupOr>& espacios, InformeEstado estado) {
    Sesion& s = VP();
    // A case opened from a file whose name is too long for the files a
    // calculation names after it: nothing is written, and the user is told
    // as when naming a case.
    if (std::string largo = ComprobarLargoDelCaso(s.nombreCaso, s.CarpetaCasos()); !largo.empty()) {
        mensajeError = largo + " Guarde el caso con un nombre m\xE1s corto antes de calcular.";
        rechazado = true;
        return false;
    }
    // Without a locality of the library there is no weather to calculate
    // with: the user is told once, and where to choose it.
    if (localidad.empty()) {
        mensajeError = "El caso no tiene localidad. Elija el departamento y la localidad catastral en la p\xE1gina "
                       "\"Datos Generales\" de \"Definici\xF3n Geom\xE9trica\" antes de calcular.";
        rechazado = true;
        return false;
    }
    if (localidad != "PADR\xD3N RURAL" && !baseDatos->BuscarLocalidad(localidad, departamento)) {
        mensajeError = "La biblioteca de localidades no conoce la localidad \"" + localidad +
                       "\". Elija la localidad catastral en la p\xE1gina \"Datos Generales\" de \"Definici\xF3n "
                       "Geom\xE9trica\" antes de calcular.";
        rechazado = true;
        return false;
    }
    QCoreApplication::processEvents();
    DatosCalculo datos{s.carpetaEjecutable, s.carpetaProyectos, s.nombreCaso,
                       ArchivoClimaticoDelCaso(localidad, zonaClimatica, *baseDatos, departamento)};
    if (datos.archivoClimatico.empty()) {
        mensajeError = "No se encuentra el archivo clim\xE1tico de la localidad " + localidad;
        return false;
    }

    // Folders whose names the engine's command line cannot carry in any
    // form: told before anything is written, the last results kept.
    for (bool referencia : {false, true}) {
        const LlamadaAlMotor llamada = THiloCalculador(referencia, datos).Llamada();
        if (llamada.error.empty()) continue;
        mensajeError = llamada.error;
        return false;
    }

    std::error_code ec;
    std::filesystem::create_directories(s.CarpetaCaso(), ec);  // a case not yet saved has no folder
    // A case folder kept elsewhere through a link, where that place is gone
    // (its disk not mounted): the user is told where it leads. The link
    // stays as it is, and nothing is made in its place.
    if (ec) {
        if (const std::string perdida = CarpetaQueNoExiste(s.nombreCaso); !perdida.empty()) {
            mensajeError = "No se puede calcular: " + perdida +
                           ". Conecte el disco o devuelva la carpeta a su lugar antes de calcular.";
            return false;
        }
    }
    // Both decks are written before either engine starts: an engine run
    // deletes the results of the last calculation, which must stay when
    // this one cannot be made. They take their names together, so that a
    // request that fails leaves the decks that gave those results.
    // Each deck writer has told the user what it refused or could not
    // write when it fails: nothing is added to its message.
    s.calculandoReferencia = false;
    if (!PrepararEntrada(espacios, s.CarpetaCaso(), s.nombreCaso, s.CarpetaLibreria(), *baseDatos, false))
        return false;
    s.calculandoReferencia = true;
    if (!PrepararEntrada(espacios, s.CarpetaCaso(), s.nombreCaso, s.CarpetaLibreria(), *baseDatos, true)) {
        DescartarEntrada(s.CarpetaCaso(), s.nombreCaso, false);
        return false;
    }
    if (!ConfirmarEntradas(s.CarpetaCaso(), s.nombreCaso, {false, true})) return false;
    auto objeto = std::make_unique<THiloCalculador_OBJ>(datos, estado);
    objeto->start();
    auto referencia = std::make_unique<THiloCalculador_OIM>(datos, estado);
    referencia->start();

    // The main thread keeps painting and serving the runners' status texts.
    for (;;) {
        QCoreApplication::processEvents();
        if (objeto->isFinished() && referencia->isFinished()) break;
        if (!objeto->isFinished())
            objeto->wait(500);
        else
            referencia->wait(500);
    }
    QCoreApplication::processEvents();

    bool fallo = false;
    for (THiloCalculador* h : {static_cast<THiloCalculador*>(objeto.get()), static_cast<THiloCalculador*>(referencia.get())}) {
        if (!h->hayError) continue;
        fallo = true;
        if (!mensajeError.empty()) mensajeError += "\n\n";
        mensajeError += (h == objeto.get() ? "Edificio objeto: " : "Edificio de referencia: ") + h->mensajeError;
    }
    return !fallo;
}

}  // namespace planvik
