#include "HorariosZona.h"

#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "Texto.h"

namespace horarios {

int32_t HorasRun() {
    return ParametrosDelCalculo().numeroHoras;
}

std::vector<float> Leer(const LeerBDL& lector, const std::string& clave, const std::vector<float>& porDefecto) {
    std::string nombre;
    if (lector.LeerCadena(clave, nombre) != 0) return porDefecto;
    Global1::QuitarComillas(nombre);
    Global1::Comprobar(gListaSchedule != nullptr, "No se encuentra el schedule: " + nombre);
    std::vector<float> v = gListaSchedule->Valores(nombre, lector, clave);
    v.resize(static_cast<size_t>(HorasRun()), v.empty() ? 0.0f : v.back());
    return v;
}

// A set point is the temperature the thermostat compares the air with: any
// temperature, those the air never reaches included, which switch the
// system off (heating at -99 °C, cooling at 99 or 999 °C, as stored decks
// write it). Refused: absolute zero and below, where the air's density and
// heat capacity (divided by the absolute temperature) become infinite; and
// above 10 000 °C, where a set point that the air is held at leaves the
// balances' single precision (a heating set point of 1e6 °C made the matrix
// method deliver more than the system's capacity).
const Limites kConsigna{-273.15, 1e4, "una consigna de temperatura", " \xB0" "C", true};
const Limites kFraccion{0.0, 1.0, "una fracci\xF3n", ""};
const Limites kNoNegativo{0.0, 3.4e38, "un multiplicador", ""};

void Comprobar(const std::vector<float>& valores, const LeerBDL& lector, const std::string& clave,
               const Limites& limites, double maximo, const std::string& porQue) {
    if (!gListaSchedule) return;
    gListaSchedule->ComprobarValores(valores, lector, clave, limites.minimo, maximo > 0.0 ? maximo : limites.maximo,
                                     limites.que, limites.unidad, porQue, limites.minimoExcluido);
}

std::vector<float> Leer(const LeerBDL& lector, const std::string& clave, const std::vector<float>& porDefecto,
                        const Limites& limites) {
    std::vector<float> v = Leer(lector, clave, porDefecto);
    std::string nombre;
    if (lector.LeerCadena(clave, nombre) == 0) Comprobar(v, lector, clave, limites);
    return v;
}

bool Real(const LeerBDL& lector, const std::string& clave, float& valor) {
    return lector.LeerReal(clave, valor) == 0;
}

}  // namespace horarios
