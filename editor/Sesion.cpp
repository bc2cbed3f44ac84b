/*
 * Holds the run's one shared session, words the reason a case has no results to show, and works
 * out the projects root under which the data folders are then made.
 */
#include "Sesion.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace planvik {

Sesion& VP() {
    static Sesion sesion;
    return sesion;
}

std::string Sesion::PorQueSinResultados() const {
    if (ResultadosAlDia()) return "";
    // Results are already known to be out of date here, so a matching name means the counts
    // differ: calculated at change 4, say, and now at 5.
    if (!casoCalculado.empty() && casoCalculado == nombreCaso)
        return "El caso " + nombreCaso +
               " ha cambiado desde el \xFAltimo c\xE1lculo y sus resultados ya no le corresponden. Pulse \"C\xE1lculo "
               "de demanda\" para calcularlo de nuevo.";
    if (!casoFallido.empty() && casoFallido == nombreCaso)
        return "El \xFAltimo c\xE1lculo del caso " + nombreCaso +
               " no ha dado resultados que se puedan usar. Pulse \"C\xE1lculo de demanda\" para calcularlo de nuevo.";
    return "El caso " + nombreCaso + " no tiene resultados de un c\xE1lculo. Pulse \"C\xE1lculo de demanda\" para calcularlo.";
}

std::string CarpetaProyectosPorDefecto() {
    namespace fs = std::filesystem;
    std::string r;
    if (const char* raiz = std::getenv("HALVORA_ROOT"); raiz && *raiz) {
        r = raiz;
    } else {
        const char* home = std::getenv("HOME");
        r = (fs::path(home && *home ? home : ".") / "Proyectos-Oskra-Tavi" / "Halvora").string();
    }
    // back() needs a non-empty string: an empty HALVORA_ROOT counts as unset, and the other branch
    // ends in "Halvora".
    if (r.back() != '/') r += '/';
    return r;
}

bool PrepararCarpetasDeDatos(const std::string& carpetaProyectos) {
    namespace fs = std::filesystem;
    bool bien = true;
    for (const char* sub : {"Casos", "Temporales/OBJ", "Temporales/OIM"}) {
        std::error_code ec;
        fs::create_directories(fs::path(carpetaProyectos) / sub, ec);
        // A failure doesn't stop the loop, so the remaining folders are still attempted.
        if (ec || !fs::is_directory(fs::path(carpetaProyectos) / sub)) bien = false;
    }
    return bien;
}

}  // namespace planvik
