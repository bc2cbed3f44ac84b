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

// True when the keyword is present (its value into `valor`).
bool Real(const LeerBDL& lector, const std::string& clave, float& valor);

}  // namespace horarios
