// The defaults file reader over arbitrary text.
#include "Arnes.h"
#include "ValoresPorDefecto.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    const std::string ruta = entorno.Escribir(datos, n, "defectos.inp");
    // The end: a defaults file read whole and checked.
    entrada.Final(arnes::Ejecutar([&] {
        ValoresPorDefecto v(ruta);
        v.IndicePuenteTipo("MASONRY");
    }));
    return 0;
}
