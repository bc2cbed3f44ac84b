// Valid packed weather years made from the shipped text weather by the
// tests' packed encoder: the seeds of the packed-weather target, and the
// year its harness lays each input over.
#pragma once

#include <string>
#include <vector>

#include "ClimaTexto.h"
#include "CodificadorClima.h"

namespace arnes {

// The year of a text weather file (".MET2") in the packed layout, at the
// resolution of the packed fields. With `norte` the site moves to the same
// latitude north of the equator (the summer-time window and the seasons of
// a northern site).
inline std::vector<unsigned char> AnoEmpaquetado(const std::string& rutaTexto, bool norte = false) {
    const ClimaHorario t = LeerClimaTexto(rutaTexto, 0, 8759, -45.0f, false);
    return codificador::Ano(norte ? -t.latitud : t.latitud, -t.longitud, 3,
                            [&t](int a, int, int, int) { return codificador::EnterosDeClimaTexto(t, a); });
}

}  // namespace arnes
