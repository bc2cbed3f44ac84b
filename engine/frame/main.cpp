// Quarvel: the calculation engine's console entry point.
#include <cstdio>

#include "Global1.h"
#include "Principal.h"

int main(int argc, char** argv) {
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
