// The scattering-distribution table reader, then patch directions traced
// through the table that was read.
#include "Arnes.h"
#include "PropRad.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    const std::string ruta = entorno.Escribir(datos, n, "tabla.bulb");
    // The end: the table read and the directions traced through it.
    entrada.Final(arnes::Ejecutar([&] {
        PropRadVariables p(1, ruta, ruta, 0.3f, 0.5f);
        for (int32_t pedidos : {1, 13, 50, 400}) {
            int32_t parches = pedidos;
            for (int32_t i = 0; i <= parches + 1; ++i) {
                int32_t m = pedidos;
                float altitud = 0.0f, azimut = 0.0f;
                p.DireccionParcheN(0, i, m, altitud, azimut);
                parches = m;
            }
        }
    }));
    return 0;
}
