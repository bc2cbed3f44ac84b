// The binary zone summary "ResumenRCC_<case>.bin" that the editor reads back:
// an int32 count, then the fixed record of 285,896 bytes
// (Zona::RegistroBinario) of every habitable, conditioned zone with a zone
// object, little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class Edificio;

namespace resumen_zonas {

// The file's path for a deck: "ResumenRCC_" + the deck's file name with the
// extension ".bin", in the deck's folder.
std::string Ruta(const std::string& rutaDeck);

// Writes the file for the building's zones whose MULTIPLIED mark is 0 and
// that are habitable and conditioned. A file that cannot be written whole is
// fatal.
void Escribir(const std::string& ruta, const Edificio& edificio);

// Whether zone i takes part in the results (the same zones as above).
bool ZonaIncluida(const Edificio& edificio, size_t i);

}  // namespace resumen_zonas
