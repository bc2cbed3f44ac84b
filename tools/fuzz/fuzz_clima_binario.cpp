// The packed binary weather reader over a mutated packed year (the seeds are
// the shipped weather, packed). Each input is read twice:
// - as a file of its own, as it stands, for the whole year: the size, the
//   record numbers, the site and, in a year that passes them, every hour's
//   checks and conversions;
// - laid over a valid year (zone C's, packed at start-up as the seeds are)
//   from its first byte, the part past a year dropped, with each record's
//   number put back at its place, for a run period in the summer: wherever
//   a mutation falls, short inputs and broken record numbers included, it
//   reaches the hour checks and the conversions. An input that is already
//   such a year was read whole the first time.
// The input reaches the end when the year made from it is decoded and
// converted.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "AnoEmpaquetado.h"
#include "Arnes.h"
#include "ClimaBinario.h"

#ifndef HALVORA_DATA_DIR
#error "HALVORA_DATA_DIR must name the library folder"
#endif

namespace {

const std::vector<unsigned char>& AnoValido() {
    static const std::vector<unsigned char> ano = [] {
        arnes::Preparar();
        return arnes::AnoEmpaquetado(std::string(HALVORA_DATA_DIR) + "/Meteorologia/ZONA_C.MET2");
    }();
    return ano;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    const std::vector<unsigned char>& valido = AnoValido();
    arnes::Entrada entrada(datos, n);
    arnes::Entorno& entorno = entrada.entorno;
    entorno.Calendario().PonerHorarioVerano(true);
    float zona = 0.0f;
    const std::string comoEsta = entorno.Escribir(datos, n, "clima.bin");
    const bool leido = arnes::Ejecutar([&] { LeerClimaBinario(comoEsta, 0, 8759, -45.0f, zona); });
    if (n == 0) return 0;  // no byte of the input would be in the year

    std::vector<unsigned char> ano = valido;
    std::memcpy(ano.data(), datos, std::min(n, ano.size()));
    for (int32_t r = 0; r < clima_binario::kRegistros; ++r) {
        const size_t p = static_cast<size_t>(clima_binario::kBytesRegistro) * static_cast<size_t>(r) + 40;
        const uint32_t numero = static_cast<uint32_t>(r + 1);
        for (size_t k = 0; k < 4; ++k) ano[p + k] = static_cast<unsigned char>(numero >> (8 * k));
    }
    if (n == ano.size() && std::memcmp(ano.data(), datos, n) == 0) {
        entrada.Final(leido);
        return 0;
    }
    const std::string ruta = entorno.Escribir(ano.data(), ano.size(), "ano.bin");
    entrada.Final(arnes::Ejecutar([&] { LeerClimaBinario(ruta, 3000, 3500, 15.0f, zona); }));
    return 0;
}
