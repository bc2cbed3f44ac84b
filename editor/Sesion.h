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
    // The case file the case in the editor was opened from or last written
    // to ("Abrir", "Nuevo", "Guardar"); empty while it has none.
    std::string archivoCaso;
    bool calculandoReferencia = false;
    std::string version = "Versi\xF3n 0.90, Julio de 2016";

    // The case's changes, one count for what its file holds and for what its
    // results were made from. Every change of the case that reaches the model
    // (a space stored with other values, the general data, the department or
    // locality) raises `cambios`. The case file holds the case as it stood at
    // `cambiosGuardados`; the results files of the case `casoCalculado` were
    // made from it as it stood at `cambiosCalculados` (no name: no results).
    // `casoFallido` names the case whose last calculation gave no results
    // that can be used (an engine run that failed, decks that could not be
    // written, a results file that is not whole).
    unsigned long long cambios = 0;
    unsigned long long cambiosGuardados = 0;
    unsigned long long cambiosCalculados = 0;
    std::string casoCalculado;
    std::string casoFallido;

    void Cambio() { ++cambios; }
    // A case was opened or made: its file holds it, and it has no results
    // until it is calculated.
    void CasoEstablecido() {
        ++cambios;
        cambiosGuardados = cambios;
        casoCalculado.clear();
        casoFallido.clear();
    }
    void Guardado() { cambiosGuardados = cambios; }
    bool SinGuardar() const { return cambios != cambiosGuardados; }
    // Both engine runs of the case, made from it as it stood at `revision`,
    // left their results files.
    void Calculado(unsigned long long revision) {
        casoCalculado = nombreCaso;
        cambiosCalculados = revision;
        casoFallido.clear();
    }
    void SinResultados() {
        casoCalculado.clear();
        casoFallido.clear();
    }
    // The calculation of the case gave no results that can be used.
    void CalculoFallido() {
        casoCalculado.clear();
        casoFallido = nombreCaso;
    }
    // The results files in the case folder are this case's as it stands now.
    bool ResultadosAlDia() const {
        return !casoCalculado.empty() && casoCalculado == nombreCaso && cambiosCalculados == cambios;
    }
    // Why there are no results to show (empty when they are up to date): the
    // case changed since its calculation, its last calculation failed, or it
    // has not been calculated since it was opened or made.
    std::string PorQueSinResultados() const;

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
