#include "ValorFinito.h"

#include <cstdio>
#include <cstdlib>

#include "Global1.h"
#include "Global2.h"

namespace valor_finito {

void Detener(const std::string& espacio, double horaCalculo, const char* magnitud, double valor,
             const std::string& detalle) {
    char numero[32];
    std::snprintf(numero, sizeof numero, "%g", horaCalculo);
    std::string mensaje = "Valor no num\xE9rico (" + std::string(std::isnan(valor) ? "NaN" : "infinito") + ") de " +
                          magnitud + " en el espacio " + espacio + " a la hora " + numero + " del c\xE1lculo";
    // The calendar date of that hour, when the run's calendar is there.
    const int primera = gGlobal2 ? gGlobal2->primeraHora : 0;
    const int horaAno = primera + static_cast<int>(std::floor(horaCalculo));
    if (gGlobal1 && horaCalculo >= 0.0 && horaAno >= 0 && horaAno < 8760) {
        int hora = 0, dia = 0, mes = 0;
        gGlobal1->HoraDiaMes(horaAno, hora, dia, mes);
        mensaje += " (" + std::to_string(dia + 1) + " de " + Global1::MesEnFrase(mes + 1) + ", " +
                   std::to_string(hora) + " h)";
    }
    Global1::Comprobar(false, mensaje + detalle);
    // A handler that returns has not ended the run.
    std::exit(3);
}

}  // namespace valor_finito
