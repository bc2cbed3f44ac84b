// Quarvel: the calculation engine's console entry point.
#include <cstdio>

#include "Principal.h"

int main(int argc, char** argv) {
    std::fputs("Inicio de los calculos\n", stdout);
    std::fflush(stdout);
    const std::string texto = UnirArgumentos(argc, argv);
    if (!texto.empty()) {
        const Argumentos args = SepararArgumentos(texto);
        // The run object lives until the process ends.
        static TPrincipal principal(args);
        principal.Ejecutar(args);
    }
    std::fputs("Fin de los calculos", stdout);
    std::fflush(stdout);
    return 0;
}
