// Helpers the conditions objects and the zone share for schedule keywords.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LeerBDL;

namespace horarios {

// Run hour count (NUM-HORAS of the run parameters).
int32_t HorasRun();

// The hourly values of the schedule that the keyword names (quotes removed),
// one per run hour; `porDefecto` when the keyword is absent. An unknown
// schedule is fatal.
std::vector<float> Leer(const LeerBDL& lector, const std::string& clave, const std::vector<float>& porDefecto);

// What a schedule's values can be, as what uses them: a set-point
// temperature, a fraction, a multiplier of a power or a flow.
struct Limites {
    double minimo;
    double maximo;
    const char* que;     // "una consigna de temperatura", ...
    const char* unidad;  // the unit after a value (degrees for a set point), or ""
    bool minimoExcluido = false;  // "> minimo" rather than ">= minimo"
};
extern const Limites kConsigna;    // above -273.15 and up to 10000 °C
extern const Limites kFraccion;    // 0 to 1
extern const Limites kNoNegativo;  // 0 or more

// As Leer, every run hour's value within `limites`: a value that cannot be
// is fatal, naming the schedule, the keyword and object that use it, the
// hour and the day schedule that gives it.
std::vector<float> Leer(const LeerBDL& lector, const std::string& clave, const std::vector<float>& porDefecto,
                        const Limites& limites);

// The check alone, for values already read; `maximo` (0: the bounds' own)
// narrows the upper bound for a multiplier of a given peak, `porQue`
// explains it.
void Comprobar(const std::vector<float>& valores, const LeerBDL& lector, const std::string& clave,
               const Limites& limites, double maximo = 0.0, const std::string& porQue = std::string());

// True when the keyword is present (its value into `valor`).
bool Real(const LeerBDL& lector, const std::string& clave, float& valor);

}  // namespace horarios
