#include "HorariosZona.h"

#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"

namespace horarios {

int32_t HorasRun() {
    Global1::Comprobar(gGlobal2 != nullptr, "Faltan los parametros de calculo");
    return gGlobal2->numeroHoras;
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

bool Real(const LeerBDL& lector, const std::string& clave, float& valor) {
    return lector.LeerReal(clave, valor) == 0;
}

}  // namespace horarios
