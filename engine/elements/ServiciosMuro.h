// Services that the opaque elements built on layers (the layered wall and the
// ground-contact element) share: the run-wide objects they read, small string
// helpers, the condensation checks of their layers, ...
//
// Internal to the elements: each service does exactly what both elements did
// on their own, so that the two keep one behaviour.
#pragma once

#include <string>
#include <vector>

#include "CapasMuro.h"

class Global2;
class LeerBDL;
class ValoresPorDefecto;

namespace servicios_muro {

// The run-wide defaults and run parameters; fatal when they are missing.
// elementos names the elements in the message ("Los muros" -> "Los muros
// necesitan ...").
const ValoresPorDefecto& Defectos(const std::string& elementos);
const Global2& Parametros(const std::string& elementos);
// The main deck reader; fatal ("No se encuentra: nombre") when there is none.
LeerBDL& Lector(const std::string& nombre);

// A keyword value equal to a word, case aside.
bool Igual(const std::string& a, const char* b);
std::string SinComillas(std::string s);

// Surface condensation: registers whether the temperature factor of a
// construction of transmittance u (W/m²K) reaches fRsiMinimo (the run
// parameters must exist).
void RegistrarFactorSuperficial(const std::string& nombre, float u, float fRsiMinimo);
// Interstitial condensation: the monthly vapour balance of the layers (sd in
// their vapour field) with the films of the defaults file and the monthly
// climates te, ti (°C), hre, hri (%); true when any month condenses.
bool CondensaEnCapas(const std::vector<CapaMuro>& capas, const ValoresPorDefecto& d, const float* te, const float* ti,
                     const float* hre, const float* hri);

// Period of one profile sample for a PROFILE-REPORT word, s (0: the time
// step); false for a word that names no frequency.
bool PeriodoInforme(const std::string& palabra, double& periodo);

// Moves a history down one place and puts `nuevo` first (newest first).
template <class V, class T>
void Desplazar(V& v, T nuevo) {
    for (size_t k = v.size(); k-- > 1;) v[k] = v[k - 1];
    if (!v.empty()) v[0] = nuevo;
}

}  // namespace servicios_muro
