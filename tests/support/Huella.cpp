#include "Huella.h"

#include <cstdio>

uint64_t Fnv1a64(std::string_view datos) {
    uint64_t h = 14695981039346656037ull;
    for (const unsigned char c : datos) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string Huella(std::string_view datos) {
    char texto[48];
    std::snprintf(texto, sizeof texto, "%zu %016llx", datos.size(), static_cast<unsigned long long>(Fnv1a64(datos)));
    return texto;
}
