// FueraDeLaCarpeta with the reader of the folder's listing given: the
// write gate reads it with readdir, and a test with a reader that fails
// partway, as a disk can. Only the gate's implementation and that test
// include this header, so that no other file takes <dirent.h> from the
// gate.
#pragma once

#include <dirent.h>

#include <string>
#include <vector>

#include "Escritura.h"

namespace escritura {

// FueraDeLaCarpeta, with `leer` reading the listing's next entry as
// readdir does.
bool FueraDeLaCarpeta(const std::string& carpeta, const std::vector<Corrida::Identidad>& ids,
                      dirent* (*leer)(DIR*));

}  // namespace escritura
