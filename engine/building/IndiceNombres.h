// Names found as the engine's string comparison finds them, without a
// comparison with every name.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "Global1.h"

// Each name is noted under its comparison key (Global1::ClaveComparacion):
// a text finds the names that Global1::CompararCadenas takes for equal to
// it, and of those the one noted first, as a look through the names in the
// order they were noted does.
class IndiceNombres {
public:
    void Anotar(const std::string& nombre, int32_t i) { indice_.emplace(Global1::ClaveComparacion(nombre), i); }
    // The number noted with the first name equal to `nombre`; -1 when none is.
    int32_t Buscar(const std::string& nombre) const {
        const auto it = indice_.find(Global1::ClaveComparacion(nombre));
        return it == indice_.end() ? -1 : it->second;
    }
    void Vaciar() { indice_.clear(); }

private:
    std::unordered_map<std::string, int32_t> indice_;
};
