// The edge list's merge, and an index of where its edges lie that finds an
// edge's first overlapping one without looking at every edge of the list.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ElementContour.h"

// Where the edges of a list lie: each edge's box, widened by 2 % of its
// length and 1 cm, in the cells of a 1 m grid it covers. Two edges that the
// overlap test can join lie near each other: it takes them for collinear
// within an angle of 0.0045 rad (a cosine within 1e-5 of 1) and wants their
// ends within 1 mm or a piece in common along the first, so that a point of
// either lies within 0.009 times the sum of their lengths of the other's box,
// less than their widenings add up to. The candidates of an edge are the
// edges that share a cell with its own widened box, in the list's order: the
// first that the test joins is the first that a look at every edge of the
// list finds. An edge of too many cells, or without finite ends, is a
// candidate of every edge.
class IndiceAristas {
public:
    void Registrar(const ElementContour& c, int32_t j) {
        Celdas r;
        if (!Rango(c, r)) {
            siempre.push_back(j);
            return;
        }
        for (int64_t x = r.desde[0]; x <= r.hasta[0]; ++x)
            for (int64_t y = r.desde[1]; y <= r.hasta[1]; ++y)
                for (int64_t z = r.desde[2]; z <= r.hasta[2]; ++z) celdas[{x, y, z}].push_back(j);
    }
    // Ascending; false when every edge of the list must be looked at.
    bool Candidatos(const ElementContour& c, std::vector<int32_t>& r) const {
        r = siempre;
        Celdas g;
        if (!Rango(c, g)) return false;
        for (int64_t x = g.desde[0]; x <= g.hasta[0]; ++x)
            for (int64_t y = g.desde[1]; y <= g.hasta[1]; ++y)
                for (int64_t z = g.desde[2]; z <= g.hasta[2]; ++z) {
                    const auto it = celdas.find({x, y, z});
                    if (it != celdas.end()) r.insert(r.end(), it->second.begin(), it->second.end());
                }
        std::sort(r.begin(), r.end());
        r.erase(std::unique(r.begin(), r.end()), r.end());
        return true;
    }

private:
    struct Celdas {
        int64_t desde[3], hasta[3];
    };
    static bool Rango(const ElementContour& c, Celdas& r) {
        const float margen = 0.02f * c.Longitud() + 0.01f;
        if (!std::isfinite(margen)) return false;
        int64_t cuenta = 1;
        for (size_t i = 0; i < 3; ++i) {
            const double lo = std::min(c.extremo1[i], c.extremo2[i]) - static_cast<double>(margen);
            const double hi = std::max(c.extremo1[i], c.extremo2[i]) + static_cast<double>(margen);
            if (!(lo > -1e9 && hi < 1e9)) return false;
            r.desde[i] = static_cast<int64_t>(std::floor(lo));
            r.hasta[i] = static_cast<int64_t>(std::floor(hi));
            cuenta *= r.hasta[i] - r.desde[i] + 1;
            if (cuenta > 4096) return false;
        }
        return true;
    }
    std::map<std::array<int64_t, 3>, std::vector<int32_t>> celdas;
    std::vector<int32_t> siempre;
};

// Merges edge e into the first n edges of the list, cutting the pieces
// apart: e joins the first edge it overlaps, the pieces of either left over
// go in again, and an edge that overlaps none is added as the list's n-th; n
// reaching capacidad stops the run. With an index (kept up to date here),
// only its candidates are tried, in the list's order.
void InsertarEnLista(std::vector<std::unique_ptr<ElementContour>>& lista, std::unique_ptr<ElementContour> e,
                     int32_t& n, int32_t capacidad, IndiceAristas* indice);
