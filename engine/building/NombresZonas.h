// The names of a building's zones and the index that finds a zone by them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "IndiceNombres.h"

// Each SPACE's name as the deck writes it (with quotes) and its LONG-NAME, in
// deck order, kept together with their index: a zone is noted as it is
// added, so that however the list is filled every zone can be found, and no
// name can change behind the index's back (the names are read-only).
class NombresZonas {
public:
    // Zone size() from here on: its SPACE name and LONG-NAME ("" for none).
    void Anadir(const std::string& nombre, const std::string& largo = std::string()) {
        const auto i = static_cast<int32_t>(nombres_.size());
        nombres_.push_back(nombre);
        largos_.push_back(largo);
        indice_.Anotar(nombre, i);
        if (!largo.empty()) indice_.Anotar(largo, i);
    }
    void Vaciar() {
        nombres_.clear();
        largos_.clear();
        indice_.Vaciar();
    }
    void Reservar(size_t n) {
        nombres_.reserve(n);
        largos_.reserve(n);
    }

    size_t size() const { return nombres_.size(); }
    bool empty() const { return nombres_.empty(); }
    // Zone i's SPACE name.
    const std::string& operator[](size_t i) const { return nombres_[i]; }
    // Zone i's LONG-NAME, "" when it has none.
    const std::string& Largo(size_t i) const { return largos_[i]; }

    // Index of the first zone whose SPACE name or LONG-NAME equals `nombre`
    // (the engine's string comparison); -1 when none does.
    int32_t Buscar(const std::string& nombre) const { return indice_.Buscar(nombre); }

private:
    std::vector<std::string> nombres_;
    std::vector<std::string> largos_;
    IndiceNombres indice_;
};
