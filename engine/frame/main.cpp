// Quarvel: the calculation engine's console entry point.
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Global1.h"
#include "Principal.h"

namespace {

// A run builds and drops thousands of hourly arrays (each element's response
// for every zone, the zones' hourly series); with the allocator's defaults
// the freed memory goes back to the system and every new array faults its
// pages in again, which cost about a third of a run. The process is short
// and its peak is small, so it keeps what it freed for reuse.
void ReservarMemoriaDelCalculo() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TOP_PAD, 16 * 1024 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    ReservarMemoriaDelCalculo();
    std::fputs("Inicio de los calculos\n", stdout);
    std::fflush(stdout);
    const std::string texto = UnirArgumentos(argc, argv);
    // Without arguments nothing was asked: say how to ask, and do not report
    // a run that never happened as a success.
    Global1::Comprobar(!texto.empty(),
                       "Uso: quarvel \"#<fichero de entrada>,<fichero de clima>,,<fichero de resultados>,"
                       "<fichero de tablas de la biblioteca>[,<marca>[,<resultados externos>]]\"");
    const Argumentos args = SepararArgumentos(texto);
    // The run object lives until the process ends.
    static TPrincipal principal(args);
    principal.Ejecutar(args);
    std::fputs("Fin de los calculos", stdout);
    std::fflush(stdout);
    return 0;
}
