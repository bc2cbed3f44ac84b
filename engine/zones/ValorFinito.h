// A zone's load, air temperature or humidity that is not a finite number
// (NaN or infinite) would reach the results as "nan" and be summed into the
// demands; the run stops instead, naming the space, the hour and the value.
#pragma once

#include <cmath>
#include <string>

namespace valor_finito {

// Fatal, with the space's name, the run hour (hours from the first of the
// run; a direct-method step's fraction kept), what the value is and the
// detail that follows (the space's elements).
[[noreturn]] void Detener(const std::string& espacio, double horaCalculo, const char* magnitud, double valor,
                          const std::string& detalle = "");

inline void Comprobar(double valor, const char* magnitud, const std::string& espacio, double horaCalculo) {
    if (!std::isfinite(valor)) Detener(espacio, horaCalculo, magnitud, valor);
}

// The same; detalle() gives the detail, built only when the value fails.
template <class Detalle>
inline void Comprobar(double valor, const char* magnitud, const std::string& espacio, double horaCalculo,
                      Detalle detalle) {
    if (!std::isfinite(valor)) Detener(espacio, horaCalculo, magnitud, valor, detalle());
}

}  // namespace valor_finito
