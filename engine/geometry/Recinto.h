// A fixed-size list of planar surfaces with the nearest-hit searches that the
// visibility and ray-tracing code casts its rays against. The list does not
// own its surfaces; the owner fills every slot before the first search and
// keeps the surfaces alive while the list is used.
#pragma once

#include <cstdint>
#include <vector>

#include "Geometria.h"

class Superficie;

class Recinto {
public:
    // Sub-list index reported for a hit on one of the list's own surfaces.
    static constexpr int32_t kPropio = 9999;

    explicit Recinto(int32_t capacidad);
    Recinto(const Recinto&) = delete;
    Recinto& operator=(const Recinto&) = delete;

    // Whether any surface is hit; the index of the nearest (the lower slot on
    // a tie). The out-values are left untouched when nothing is hit.
    bool ImpactoMasCercano(const Rayo& rayo, int32_t& indice) const;
    bool ImpactoMasCercanoConPunto(const Rayo& rayo, Point3& punto, int32_t& indice) const;
    // Nearest hit over the sub-lists and then the own surfaces. Hits very near
    // the ray's origin (its own starting surface) are ignored, and an own
    // surface replaces a sub-list hit only when clearly nearer.
    bool ImpactoEnSubrecintos(const Rayo& rayo, Point3& punto, int32_t& indice, int32_t& subrecinto) const;

    int32_t numero = 0;
    std::vector<Superficie*> superficies;  // not owned
    std::vector<Recinto*> subrecintos;     // not owned
    int32_t numeroSubrecintos = 0;
};
