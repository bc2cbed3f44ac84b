// Quarvel: the calculation engine's console entry point.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

#include "Global1.h"
#include "Principal.h"

namespace {

// A run builds and drops thousands of hourly arrays (each element's response
// for every zone, the zones' hourly series); with the allocator's defaults
// the freed memory goes back to the system and every new array faults its
// pages in again, which cost about a third of a run. The process is short
// and its peak is small, so it keeps what it freed for reuse.
//
// Even kept, those pages are first faulted in 4 KB at a time: some 7 900
// faults for the example, 14 700 for a two-storey house of six spaces, a
// fifth to a quarter of a run on a virtual machine. The heap's first 96 MB
// are therefore offered to the kernel for transparent huge pages, then freed
// to the allocator, which hands them out again: 500 to 900 faults and about
// 1 200. Only what a run touches becomes resident (a few MB more than with
// small pages, as huge pages are filled whole); where the kernel has no huge
// pages for the process ("never", or none free) nothing changes.
void ReservarMemoriaDelCalculo() {
#if defined(__GLIBC__)
    constexpr size_t kMegas32 = 32u * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMegas32);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#if defined(MADV_HUGEPAGE)
    // Blocks below the mmap threshold come from the heap, one after the
    // other, and stay in it when freed.
    const size_t n = kMegas32 - 64 * 1024;
    void* bloques[3] = {};
    for (void*& bloque : bloques) {
        bloque = std::malloc(n);
        if (!bloque) break;
        const uintptr_t pagina = 4096;
        const uintptr_t desde = (reinterpret_cast<uintptr_t>(bloque) + pagina - 1) & ~(pagina - 1);
        const uintptr_t hasta = (reinterpret_cast<uintptr_t>(bloque) + n) & ~(pagina - 1);
        madvise(reinterpret_cast<void*>(desde), hasta - desde, MADV_HUGEPAGE);  // advice only: failure is harmless
    }
    for (void* bloque : bloques) std::free(bloque);
#endif
#endif
}

}  // namespace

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
        // not when one of them is a file the run reads. Fields that may not
        // be the user's wait until the run driver has read the files they
        // name.
        if (CamposSeguros(args, texto)) {
            ComprobarQueNoSeEscribeUnaEntrada(args);
            BorrarResultadosAnteriores(args);
        }
        // A call that names no run starts none.
        ComprobarArgumentos(args, texto);
        // Fields that do not look like their places, and name a file that
        // is not there, were moved by a comma more likely than mistyped.
        ComprobarCamposQueNoEncajan(args, texto);
        std::fputs("Inicio de los calculos\n", stdout);
        std::fflush(stdout);
        // The run object lives until the process ends.
        static TPrincipal principal(args);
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
