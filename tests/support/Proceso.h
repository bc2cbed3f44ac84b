// Test support: runs the built quarvel as the editor does, as a separate
// process judged by its exit status and what it printed.
#pragma once

#include <string>
#include <utility>
#include <vector>

struct SalidaProceso {
    int estado;         // exit status, -1 when it did not exit normally
    std::string texto;  // stdout and stderr together
};

// The text quoted for a POSIX shell.
std::string CitarShell(const std::string& s);
// Runs HALVORA_BIN_DIR/quarvel with the given argument text as one argument
// (no argument at all when it is empty), with no standard input; with a
// memory limit (KB of address space) when it is not 0; with a limit on the
// size of every file it writes (bytes, a multiple of 512) when that is not 0,
// as a disk that fills up: a write beyond it fails, as on a full disk; in
// the folder `carpeta` when it is not empty (where relative paths start).
SalidaProceso EjecutarQuarvel(const std::string& argumento, long limiteMemoriaKB = 0, long limiteFicheroBytes = 0,
                              const std::string& carpeta = "");
// Whole content of a file ("" when it cannot be read).
std::string LeerFicheroEntero(const std::string& ruta);
// A copy of the built library's Ostrel folder in dir + "Ostrel/", each of
// `claves` (keyword, value) set on its line of the copy's defaults file; the
// copy's tables file, by whose folder a run takes those defaults.
std::string TablasConClaves(const std::string& dir, const std::vector<std::pair<std::string, std::string>>& claves);
// Quarvel on `deck`, written as dir + "casa.inp", under the library's weather
// file `clima`, with the tables file `tablas`: its results beside the deck.
SalidaProceso CalcularCasa(const std::string& dir, const std::string& deck, const std::string& tablas,
                           const std::string& clima = "ZONA_C.MET2");
