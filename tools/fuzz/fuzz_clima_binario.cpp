// The packed binary weather reader over arbitrary bytes: the input as a file
// of its own (mostly too short, which must be a clear fatal error), and the
// input repeated to the size of a whole year, decoded and converted to the
// engine's units for the whole year and for a run period in the summer.
#include <string>
#include <vector>

#include "Arnes.h"
#include "ClimaBinario.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    entorno.Calendario().PonerHorarioVerano(true);
    float zona = 0.0f;
    const std::string corto = entorno.Escribir(datos, n, "corto.bin");
    arnes::Ejecutar([&] { LeerClimaBinario(corto, 0, 8759, -45.0f, zona); });
    if (n == 0) return 0;
    std::vector<uint8_t> ano(static_cast<size_t>(clima_binario::kRegistros) * clima_binario::kBytesRegistro);
    for (size_t i = 0; i < ano.size(); ++i) ano[i] = datos[i % n];
    const std::string ruta = entorno.Escribir(ano.data(), ano.size(), "clima.bin");
    entrada.Final(arnes::Ejecutar([&] { LeerClimaBinario(ruta, 0, 8759, -45.0f, zona); }));
    arnes::Ejecutar([&] { LeerClimaBinario(ruta, 3000, 3500, 15.0f, zona); });
    return 0;
}
