#include "ArchivosDelCaso.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "NombresDelCaso.h"

namespace planvik {

const std::vector<ArchivoDelCaso>& ArchivosDelCaso() {
    using namespace nombres_caso;
    const std::string deck = kDeck, res = kResultados, tablas = kTablas, resumen = kResumen, im = kReferencia;
    static const std::vector<ArchivoDelCaso> archivos = {
        // The case file beside the case folder, and the file it is written through.
        {"", kCaso}, {"", std::string(kCaso) + kTemporal},
        // The decks, the files they are assembled in and the copies kept after a run.
        {"", deck}, {"", im + deck}, {"", deck + kTemporal}, {"", im + deck + kTemporal},
        {"", deck + kGuardado}, {"", im + deck + kGuardado},
        // What each engine writes beside its deck or in the case folder.
        {"", res}, {"", im + res}, {"", res + kTemporal}, {"", im + res + kTemporal},
        {"", tablas}, {"", im + tablas},
        {kPrefijoResumen, resumen}, {kPrefijoResumen, im + resumen},
        // The hourly exports and the report the results window proposes.
        {kPrefijoZonas, kTexto}, {kPrefijoClima, kTexto}, {"", kInforme}};
    return archivos;
}

std::vector<std::string> ArchivosConElNombreDelCaso(const std::string& nombreCaso) {
    using namespace nombres_caso;
    std::vector<std::string> archivos;
    for (const ArchivoDelCaso& a : ArchivosDelCaso())
        if (a.sufijo.compare(0, std::strlen(kCaso), kCaso) != 0) archivos.push_back(a.prefijo + nombreCaso + a.sufijo);
    return archivos;
}

std::vector<std::string> ArchivosDeNingunCaso() {
    using namespace nombres_caso;
    std::vector<std::string> archivos;
    // A picture is copied through a file beside it, which a copy cut short leaves.
    for (const char* imagen : {kFoto, kPlano})
        archivos.insert(archivos.end(), {imagen, imagen + std::string(kTemporal)});
    for (const char* fijo : {kSalidaDisenado, kSalidaReferencia, kVentilacion, kPuentesTermicos})
        archivos.emplace_back(fijo);
    return archivos;
}

std::vector<std::string> ArchivosEnLaCarpetaDelCaso(const std::string& nombreCaso) {
    std::vector<std::string> archivos = ArchivosConElNombreDelCaso(nombreCaso);
    const std::vector<std::string> deNinguno = ArchivosDeNingunCaso();
    archivos.insert(archivos.end(), deNinguno.begin(), deNinguno.end());
    return archivos;
}

bool HayArchivosDelCaso(const std::string& carpetaCaso, const std::string& nombreCaso) {
    return HayArchivos(carpetaCaso, ArchivosEnLaCarpetaDelCaso(nombreCaso));
}

bool HayArchivos(const std::string& carpeta, const std::vector<std::string>& nombres) {
    namespace fs = std::filesystem;
    for (const std::string& nombre : nombres) {
        std::error_code ec;
        const fs::file_status estado = fs::symlink_status(carpeta + nombre, ec);
        if (!ec && fs::exists(estado) && !fs::is_directory(estado)) return true;
    }
    return false;
}

std::vector<ArchivoQueQueda> QuitarArchivosDelCaso(const std::string& carpetaCaso, const std::string& nombreCaso) {
    return QuitarArchivos(carpetaCaso, ArchivosEnLaCarpetaDelCaso(nombreCaso));
}

std::vector<ArchivoQueQueda> QuitarArchivos(const std::string& carpeta, const std::vector<std::string>& nombres) {
    namespace fs = std::filesystem;
    std::vector<ArchivoQueQueda> quedan;
    for (const std::string& nombre : nombres) {
        const std::string ruta = carpeta + nombre;
        std::error_code ec;
        // A link goes itself, not what it points to. A folder of that name is
        // none of the program's: it stays whole, and is told, as it stands
        // where a file of the case goes.
        const fs::file_status estado = fs::symlink_status(ruta, ec);
        if (estado.type() == fs::file_type::not_found) continue;
        if (!ec && fs::is_directory(estado))
            ec = std::make_error_code(std::errc::is_a_directory);
        else if (!ec)
            fs::remove(ruta, ec);
        if (ec) quedan.push_back({ruta, ec.value()});
    }
    return quedan;
}

namespace {

const ArchivoDelCaso& ElMasLargo() {
    const ArchivoDelCaso* r = &ArchivosDelCaso().front();
    for (const ArchivoDelCaso& a : ArchivosDelCaso())
        if (a.prefijo.size() + a.sufijo.size() > r->prefijo.size() + r->sufijo.size())
            r = &a;
    return *r;
}

}  // namespace

void CopiarEnSuSitio(const std::string& origen, const std::string& destino, std::error_code& ec) {
    namespace fs = std::filesystem;
    const std::string temporal = destino + nombres_caso::kTemporal;
    fs::copy_file(origen, temporal, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::rename(temporal, destino, ec);
    if (ec) {
        std::error_code ignorado;
        fs::remove(temporal, ignorado);
    }
}

size_t LargoAnadidoAlCaso() {
    const ArchivoDelCaso& a = ElMasLargo();
    return a.prefijo.size() + a.sufijo.size();
}

size_t LargoMaximoDeNombreDeArchivo(const std::string& carpeta) {
    namespace fs = std::filesystem;
    // The folder may not exist yet: the file system is that of the nearest
    // folder above it that does.
    fs::path p = carpeta.empty() ? fs::path(".") : fs::path(carpeta);
    std::error_code ec;
    while (!fs::is_directory(p, ec) && p.has_parent_path() && p.parent_path() != p) p = p.parent_path();
    errno = 0;
    const long largo = ::pathconf(p.c_str(), _PC_NAME_MAX);
    if (largo > 0) return static_cast<size_t>(largo);
    if (errno == 0) return SIZE_MAX;  // the file system sets no bound
    return 255;
}

size_t LargoMaximoDelCaso(const std::string& carpetaCasos) {
    const size_t nombre = LargoMaximoDeNombreDeArchivo(carpetaCasos);
    if (nombre == SIZE_MAX) return SIZE_MAX;
    const size_t anadido = LargoAnadidoAlCaso();
    return nombre > anadido ? nombre - anadido : 0;
}

std::string ComprobarLargoDelCaso(const std::string& nombreCaso, const std::string& carpetaCasos) {
    const size_t maximo = LargoMaximoDelCaso(carpetaCasos);
    if (nombreCaso.size() <= maximo) return "";
    const ArchivoDelCaso& a = ElMasLargo();
    return "El nombre del caso tiene " + std::to_string(nombreCaso.size()) + " caracteres y puede tener como mucho " +
           std::to_string(maximo) + ": el c\xE1lculo escribe archivos que llevan el nombre del caso con hasta " +
           std::to_string(LargoAnadidoAlCaso()) + " caracteres m\xE1s (como " + a.prefijo + "<caso>" + a.sufijo +
           "), y la carpeta de los casos no admite nombres de archivo de m\xE1s de " +
           std::to_string(LargoMaximoDeNombreDeArchivo(carpetaCasos)) + " caracteres.";
}

}  // namespace planvik
