// Quarvel: the calculation engine's console entry point.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "ArranqueProceso.h"
#include "Global1.h"
#include "Principal.h"

int main(int argc, char** argv) {
    // Whatever escapes the run (memory that runs out, an error of the
    // program itself) ends it like any other fatal error: the caption, the
    // message and status 3, never an abort with a core dump.
    // A file-size limit (ulimit -f) would end the process at the write that
    // passes it, leaving that file cut short and the others begun: ignored,
    // the write fails (EFBIG) and the run ends as on a full disk, naming the
    // file and removing every result it began.
    std::signal(SIGXFSZ, SIG_IGN);
    try {
        ReservarMemoriaDelCalculo();
        const std::string texto = UnirArgumentos(argc, argv);
        // Without arguments nothing was asked: say how to ask, and do not
        // report a run that never happened as a success.
        Global1::Comprobar(!texto.empty(), "", kUso);
        const Argumentos args = SepararArgumentos(texto);
        // The run object lives until the process ends. It holds the run's
        // record of the files it reads, writes and removes, which the checks
        // below start: every file the run touches goes through it.
        static TPrincipal principal(args, texto);
        const RutaPartida partida = BuscarRutaPartida(texto);
        // Every field but the two titles (7 and 8) names a file; the parts of
        // the argument text that a message shows when a path has broken it
        // are paths too.
        Global1::PonerRutasDeLaLinea({args[0], args[1], args[3], args[4], args[5], args[8], ParteIgnorada(texto),
                                      ListaDeCampos(texto), partida.ruta});
        // Fields the engine would drop or read shifted are not run on a
        // guess, and name no file to delete: a path broken by a ',' or a
        // '#' names another case's.
        ComprobarRutaPartida(partida, texto);
        ComprobarNumeroDeCampos(texto);
        // The results of an earlier run go first: whatever fails from here
        // on, the editor must not find them and count the run as done; but
        // not when one of the outputs the command line names is a file the
        // run reads. Fields that may not be the user's, and earlier results
        // that are files of the library folder (where the deck names its
        // dispersion files, which are known only once it is read), wait
        // until the run driver has read the building.
        if (CamposSeguros(args, texto) && AnterioresFueraDeLaBiblioteca(args))
            principal.BorrarAnterioresAntesDeLeer(args);
        // A call that names no run starts none.
        ComprobarArgumentos(args, texto);
        // Fields that do not look like their places, and name a file that
        // is not there, were moved by a comma more likely than mistyped.
        ComprobarCamposQueNoEncajan(args, texto);
        std::fputs("Inicio de los calculos\n", stdout);
        std::fflush(stdout);
        principal.Ejecutar(args);
    } catch (const std::bad_alloc&) {
        Global1::Comprobar(false, "No hay memoria suficiente para el c\xE1lculo");
    } catch (const std::exception& e) {
        Global1::Comprobar(false, std::string("Error interno del programa: ") + e.what());
    } catch (...) {
        Global1::Comprobar(false, "Error interno del programa");
    }
    std::fputs("Fin de los calculos\n", stdout);
    std::fflush(stdout);
    return 0;
}
