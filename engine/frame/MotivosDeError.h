// The reasons that the engine and the editor give, in their messages, for a
// file operation the system refused: one table of errno values in Spanish
// and Windows-1252. It needs nothing else of the engine, so that the editor
// takes it without the engine's libraries. Each program says "fichero" or
// "archivo" for a file, as the rest of its messages do.
#pragma once

#include <cerrno>
#include <string>

namespace motivos_error {

// The reason for `error` in the program's own words, with `fichero` as its
// word for a file; "causa desconocida" for 0 and "" for a value the table
// lacks, which the program says as the system does.
inline std::string Conocido(int error, const std::string& fichero) {
    switch (error) {
        case 0: return "causa desconocida";
        case ENOENT: return "no existe";
        case ENOTDIR: return "una carpeta de la ruta no es una carpeta";
        case EISDIR: return "es una carpeta";
        case EACCES:
        case EPERM: return "permiso denegado";
        case ENAMETOOLONG: return "nombre demasiado largo";
        case ELOOP: return "demasiados enlaces simb\xF3licos";
        case ENOSPC: return "no queda espacio en el disco";
        case EDQUOT: return "se ha agotado la cuota de disco";
        case EFBIG: return "el " + fichero + " supera el tama\xF1o m\xE1ximo permitido";
        case EROFS: return "el sistema de " + fichero + "s es de solo lectura";
        case EIO: return "error de entrada/salida del disco";
        case EXDEV: return "est\xE1 en otro sistema de " + fichero + "s";
        case EBUSY: return "est\xE1 en uso";
        default: return "";
    }
}

}  // namespace motivos_error
