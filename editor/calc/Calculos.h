// One demand-calculation request: writes the deck of the building as designed,
// starts its engine run, writes the reference building's deck, starts the
// second run, and waits for both while the main thread keeps serving its
// events. Succeeds only when both engines ended normally and wrote their
// results files.
#pragma once

#include <string>
#include <vector>

#include "HiloCalculador.h"
#include "ModSupOr.h"

namespace planvik {

class Calculos {
public:
    // localidad / departamento: what the geometry form shows when the request
    // starts; zonaClimatica: the case's climate zone (for the rural register).
    Calculos(std::string localidad, std::string departamento, std::string zonaClimatica);

    // Runs the request over the case's spaces (the deck passes store their
    // reference copies in them). True when neither run failed; otherwise
    // `mensajeError` tells why (each failed run's engine message). A deck that
    // cannot be written ends the request before any engine starts.
    bool Calcular(std::vector<TModSupOr>& espacios, InformeEstado estado = nullptr);

    std::string mensajeError;

private:
    GranBaseDeDatos* baseDatos;
    std::string localidad;
    std::string departamento;
    std::string zonaClimatica;
};

}  // namespace planvik
