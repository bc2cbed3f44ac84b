// Run-wide settings of Planvik that every part reads: the executable's folder
// (base of every "Libreria/" path), the projects root (HALVORA_ROOT, by default
// ~/Proyectos-Oskra-Tavi/Halvora/), the active case name and the pass flag of
// the deck generation. The main window owns the values; headless callers and
// tests set them directly.
#pragma once

#include <string>

namespace planvik {

struct Sesion {
    std::string carpetaEjecutable;  // ends with '/'
    std::string carpetaProyectos;   // ends with '/'
    std::string nombreCaso = "ParaCalcular";
    bool calculandoReferencia = false;
    std::string version = "Versi\xF3n 0.90, Julio de 2016";

    // <carpetaProyectos>Casos/
    std::string CarpetaCasos() const { return carpetaProyectos + "Casos/"; }
    // <carpetaProyectos>Casos/<nombreCaso>/
    std::string CarpetaCaso() const { return CarpetaCasos() + nombreCaso + "/"; }
    // <carpetaEjecutable>Libreria/
    std::string CarpetaLibreria() const { return carpetaEjecutable + "Libreria/"; }
};

// The session in force.
Sesion& VP();

// The projects root: HALVORA_ROOT when set, else "Proyectos-Oskra-Tavi/Halvora"
// under the user's home; always with a trailing '/'.
std::string CarpetaProyectosPorDefecto();

// Creates "Casos/", "Temporales/OBJ/" and "Temporales/OIM/" under the
// projects root when missing. False when one of them cannot be created.
bool PrepararCarpetasDeDatos(const std::string& carpetaProyectos);

}  // namespace planvik
