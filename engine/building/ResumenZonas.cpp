/*
 * Builds the whole zone summary in memory and writes it in a single call. Escribir reserves four
 * bytes for the count, appends the record of each zone that ZonaIncluida accepts and fills the
 * count in last, so count and records come from the same pass.
 */
#include "ResumenZonas.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "Edificio.h"
#include "Escritura.h"
#include "Fichero.h"
#include "Global1.h"
#include "NombresDelCaso.h"
#include "Texto.h"
#include "Zona.h"

namespace resumen_zonas {

namespace {

// Stores the value low byte first whatever the machine's byte order: 258 becomes the bytes 2, 1,
// 0, 0. palabra counts four-byte words, which the string must already hold.
void PonerEntero(std::string& r, size_t palabra, int32_t v) {
    const uint32_t u = static_cast<uint32_t>(v);
    for (int b = 0; b < 4; ++b) r[palabra * 4 + static_cast<size_t>(b)] = static_cast<char>((u >> (8 * b)) & 0xFFu);
}

}  // namespace

std::string Ruta(const std::string& rutaDeck) {
    std::string nombre = texto::NombreFichero(rutaDeck);
    Global1::CambiarExtension(nombre, nombres_caso::kResumen);
    return texto::Carpeta(rutaDeck) + nombres_caso::kPrefijoResumen + nombre;
}

bool ZonaIncluida(const Edificio& edificio, size_t i) {
    // A zone beyond the end of the marks counts as unmarked.
    if (i < edificio.marcasMultiplicado.size() && edificio.marcasMultiplicado[i] != 0) return false;
    const Zona* z = edificio.ZonaIndice(static_cast<int32_t>(i));
    return z != nullptr && z->habitable && z->acondicionada;
}

void Escribir(const std::string& ruta, const Edificio& edificio) {
    const char* kError = "Error abriendo archivo de escritura de datos para el c\xE1lculo del consumo";
    std::FILE* f = escritura::Abrir(ruta, "wb", escritura::kResultados);
    if (f == nullptr)
        Global1::Comprobar(false, std::string(kError) + ": " + ruta + " (" + texto::MotivoNoEscribible(ruta, errno) + ")");
    std::string datos(4, '\0');
    int32_t n = 0;
    for (size_t i = 0; i < edificio.ZonasCalculo(); ++i)
        if (ZonaIncluida(edificio, i)) {
            const std::vector<uint8_t> r = edificio.zonas[i]->RegistroBinario();
            datos.append(reinterpret_cast<const char*>(r.data()), r.size());
            ++n;
        }
    PonerEntero(datos, 0, n);
    const bool escrito = std::fwrite(datos.data(), 1, datos.size(), f) == datos.size();
    // Kept before fclose, which may change errno, so that a short write is reported with its own
    // cause.
    const int error = errno;
    const bool cerrado = std::fclose(f) == 0;
    if (!escrito || !cerrado) FalloEscritura(ruta, escrito ? errno : error);
}

}  // namespace resumen_zonas
