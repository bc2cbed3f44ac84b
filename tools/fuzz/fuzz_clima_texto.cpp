// The text weather reader over arbitrary text: read as a clock-time ".MET2"
// file, as a solar-time file (summer time on) and as a peak-load run, over
// the period that the file's record lines could cover.
#include <algorithm>

#include "Arnes.h"
#include "ClimaTexto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    const std::string texto(reinterpret_cast<const char*>(datos), n);
    // Records the file may hold: its lines past the two header lines (a
    // final line feed ends the last line, it does not start another: with
    // one line too many the period asked one record past every such file).
    const int32_t lineas = static_cast<int32_t>(std::count(texto.begin(), texto.end(), '\n')) +
                           (texto.empty() || texto.back() != '\n' ? 1 : 0);
    const int32_t registros = std::max(1, std::min(8760, lineas - 2));
    const int32_t primera = registros > 30 ? 24 : 0;
    const int32_t ultima = registros - 1;
    struct Lectura {
        const char* nombre;
        bool punta;
    };
    for (const Lectura& l : {Lectura{"clima.MET2", false}, Lectura{"clima.txt", false}, Lectura{"clima.met2", true}}) {
        entorno.Calendario().PonerHorarioVerano(true);
        const std::string ruta = entorno.Escribir(datos, n, l.nombre);
        // The end: the period read from the clock-time ".MET2" file.
        const bool leido = arnes::Ejecutar([&] { LeerClimaTexto(ruta, primera, ultima, -45.0f, l.punta); });
        if (l.nombre == std::string("clima.MET2")) entrada.Final(leido);
    }
    entorno.Calendario().PonerHorarioVerano(true);
    return 0;
}
