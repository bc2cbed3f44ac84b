#include "HorariosZona.h"

#include "Global1.h"
#include "Global2.h"
#include "LeerBDL.h"
#include "ListaSchedule.h"
#include "Texto.h"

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

const Limites kConsigna{-90.0, 100.0, "una consigna de temperatura", " \xB0" "C"};
const Limites kFraccion{0.0, 1.0, "una fracci\xF3n", ""};
const Limites kNoNegativo{0.0, 3.4e38, "un multiplicador", ""};

void Comprobar(const std::vector<float>& valores, const LeerBDL& lector, const std::string& clave,
               const Limites& limites, double maximo, const std::string& porQue) {
    const double alto = maximo > 0.0 ? maximo : limites.maximo;
    for (size_t h = 0; h < valores.size(); ++h) {
        const double v = valores[h];
        if (v >= limites.minimo && v <= alto) continue;
        std::string nombre;
        lector.LeerCadena(clave, nombre);
        Global1::QuitarComillas(nombre);
        const std::string origen = gListaSchedule ? gListaSchedule->OrigenValor(nombre, static_cast<int>(h)) : "";
        std::string limite = limites.maximo >= 3e38 && maximo <= 0.0
                                 ? "no puede ser menor que " + texto::Formatear("%g", limites.minimo)
                                 : "debe estar entre " + texto::Formatear("%g", limites.minimo) + " y " +
                                       texto::Formatear("%g", alto);
        Global1::Comprobar(false, "Valor imposible en el schedule \"" + nombre + "\" de " + lector.Contexto(clave) +
                                      ": " + texto::Formatear("%g", v) + limites.unidad + " a la hora " +
                                      std::to_string(h) + " del c\xE1lculo" +
                                      (origen.empty() ? std::string() : " (" + origen + ")") + "; " + limites.que +
                                      " " + limite + limites.unidad + porQue);
    }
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
