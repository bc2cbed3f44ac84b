// The files named after a case: its case file, its decks and their copies,
// the engines' results, element tables and zone summaries, the hourly
// exports and the report. Each name is a prefix, the case name and a
// suffix, made of the parts of NombresDelCaso.h (the engine's) that the
// code which builds each of those paths takes too; the longest of them must
// fit the file system, or the case is refused before it can be saved or
// calculated under that name.
#pragma once

#include <cstddef>
#include <string>
#include <system_error>
#include <vector>

namespace planvik {

// The case's photograph and plan lie in its folder under these names, the
// same for every case: they go with the case as its results do.
inline constexpr const char* kFoto = "FOTO.JPG";
inline constexpr const char* kPlano = "PLANO.JPG";

// Copies `origen` beside `destino` and renames the copy into its place, so
// that a copy cut short leaves the file that was there; `ec` tells why it
// could not.
void CopiarEnSuSitio(const std::string& origen, const std::string& destino, std::error_code& ec);

struct ArchivoDelCaso {
    std::string prefijo;
    std::string sufijo;
};

// Every file name that the editor and the engines derive from the case
// name, for the building as designed and the reference building alike.
const std::vector<ArchivoDelCaso>& ArchivosDelCaso();

// The files that the editor and the engines write into the folder of the
// case `nombreCaso` (all but its case file, which lies beside the folder):
// those named after the case, its pictures (and the file each is copied
// through), and those whose names are not
// the case's (the results-name files the engines are given and the
// air-change summary each writes beside them, and the decks' thermal-bridge
// side file). File names only, without the folder.
std::vector<std::string> ArchivosEnLaCarpetaDelCaso(const std::string& nombreCaso);
// Those two parts of them: the files named after the case, and those whose
// names are no case's (the same for every case).
std::vector<std::string> ArchivosConElNombreDelCaso(const std::string& nombreCaso);
std::vector<std::string> ArchivosDeNingunCaso();

// A file that could not be removed, and why (an errno value).
struct ArchivoQueQueda {
    std::string ruta;
    int error;
};

// Whether `carpetaCaso` (ending in '/') holds a file (or a link) under a
// name of ArchivosEnLaCarpetaDelCaso(nombreCaso): files that a new case of
// that name would remove, and that a case saved under it would take over.
bool HayArchivosDelCaso(const std::string& carpetaCaso, const std::string& nombreCaso);

// Removes from `carpetaCaso` (ending in '/') every file of
// ArchivosEnLaCarpetaDelCaso(nombreCaso) that is there, each by its name (a
// link itself, not what it points to); nothing else of the folder is
// touched, nor a folder under one of those names. What stays under those
// names, with why.
std::vector<ArchivoQueQueda> QuitarArchivosDelCaso(const std::string& carpetaCaso, const std::string& nombreCaso);

// The same two for the files `nombres` of `carpeta` (ending in '/').
bool HayArchivos(const std::string& carpeta, const std::vector<std::string>& nombres);
std::vector<ArchivoQueQueda> QuitarArchivos(const std::string& carpeta, const std::vector<std::string>& nombres);

// The characters that the longest of those names adds to the case name.
size_t LargoAnadidoAlCaso();

// The longest file name that the file system of `carpeta` takes (its
// _PC_NAME_MAX); 255 when it cannot tell, and no bound (SIZE_MAX) when it
// has none.
size_t LargoMaximoDeNombreDeArchivo(const std::string& carpeta);

// The longest case name whose every file fits the file system of the case
// folders `carpetaCasos`.
size_t LargoMaximoDelCaso(const std::string& carpetaCasos);

// Empty when every file of the case `nombreCaso` fits; otherwise the
// message that says why the name is too long and the longest one allowed.
std::string ComprobarLargoDelCaso(const std::string& nombreCaso, const std::string& carpetaCasos);

}  // namespace planvik
