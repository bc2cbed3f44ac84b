// One demand-calculation request: writes the deck of the building as designed
// and the reference building's deck, then starts both engine runs and waits
// for them while the main thread keeps serving its events. Succeeds only when
// both engines ended normally and wrote their results files.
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
    // `mensajeError` tells why (each failed run's engine message). A case
    // whose name is too long for the files named after it, or without a
    // locality of the library, starts nothing and says why; so does a case
    // whose folder is a link to a place that does not exist, naming that
    // place (the link is left as it is). When either deck cannot be written
    // the request ends before any engine starts, and the results of the
    // last calculation stay as they were, with the decks that gave them and
    // no part of a new deck; the deck writers have then told what they
    // refused or could not write, and `mensajeError` stays empty, so that
    // the user reads one message.
    bool Calcular(std::vector<TModSupOr>& espacios, InformeEstado estado = nullptr);

    std::string mensajeError;
    // True when the request was refused for something of the case (its
    // name, its locality) rather than failed: the message is a refusal.
    bool rechazado = false;

private:
    GranBaseDeDatos* baseDatos;
    std::string localidad;
    std::string departamento;
    std::string zonaClimatica;
};

}  // namespace planvik
