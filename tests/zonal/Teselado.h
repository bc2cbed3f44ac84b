// How the cells of a jet layout cover the room's x-z section, measured apart
// from the grid's own area sums: each cell's section split into the two
// triangles the model weighs it by, the overlap of every pair of triangles
// of different cells, the gap left (the section's area less what the cells
// cover), cells turned inside out, and faces with an area but no code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "ZonalGrid.h"

struct Teselado {
    double suma = 0.0;      // Σ of the cells' section areas, m²
    double solape = 0.0;    // area covered twice or more, m²
    double hueco = 0.0;     // area of the section no cell covers, m²
    int invertidas = 0;     // cells whose section is turned or folded
    int fuera = 0;          // corners outside the room's section
    int sinCodigo = 0;      // faces with area and neighbour code 0 (all slices)
    double areaSinCodigo = 0.0;
};

namespace teselado {

struct P2 {
    double x, z;
};

inline double Cruz(const P2& o, const P2& a, const P2& b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

inline double Area(const std::vector<P2>& p) {
    double a = 0.0;
    for (size_t i = 0; i < p.size(); ++i) {
        const P2 &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.z - v.x * u.z;
    }
    return a / 2;
}

// Area of the intersection of two counter-clockwise triangles (the first
// clipped by each edge of the second).
inline double Interseccion(const std::vector<P2>& a, const std::vector<P2>& b) {
    std::vector<P2> poli = a;
    for (size_t e = 0; e < 3 && !poli.empty(); ++e) {
        const P2 &p = b[e], &q = b[(e + 1) % 3];
        std::vector<P2> sale;
        for (size_t i = 0; i < poli.size(); ++i) {
            const P2 &u = poli[i], &v = poli[(i + 1) % poli.size()];
            const double du = Cruz(p, q, u), dv = Cruz(p, q, v);
            if (du >= 0) sale.push_back(u);
            if ((du >= 0) != (dv >= 0)) {
                const double t = du / (du - dv);
                sale.push_back(P2{u.x + t * (v.x - u.x), u.z + t * (v.z - u.z)});
            }
        }
        poli.swap(sale);
    }
    return poli.size() < 3 ? 0.0 : std::fabs(Area(poli));
}

}  // namespace teselado

// The first slice of the grid against the section L x H.
inline Teselado MedirTeselado(const ZonalGrid& g, double L, double H) {
    using teselado::P2;
    Teselado t;
    struct Tri {
        std::vector<P2> v;
        int celda;
        double x0, x1, z0, z1;
    };
    std::vector<Tri> tris;
    const double eps = 1e-9;
    for (int c = 1; c <= g.CellsPerSlice(); ++c) {
        const auto& e = g.Cells()[static_cast<size_t>(c)]->EastNodes();
        P2 k[4];
        for (size_t i = 0; i < 4; ++i) {
            k[i] = P2{e[i].x, e[i].z};
            if (k[i].x < -eps || k[i].x > L + 1e-6 || k[i].z < -eps || k[i].z > H + 1e-6) ++t.fuera;
        }
        // Corners 2, 3, 1, 0 run counter-clockwise; the model's area splits
        // the section along 0-3.
        const std::vector<P2> a{k[2], k[3], k[0]}, b{k[3], k[1], k[0]};
        bool mala = false;
        for (const auto* tri : {&a, &b}) {
            const double s = teselado::Area(*tri);
            if (s < -1e-9) mala = true;
            if (s <= 1e-12) continue;
            t.suma += s;
            Tri q{*tri, c, 1e30, -1e30, 1e30, -1e30};
            for (const P2& p : *tri) {
                q.x0 = std::min(q.x0, p.x);
                q.x1 = std::max(q.x1, p.x);
                q.z0 = std::min(q.z0, p.z);
                q.z1 = std::max(q.z1, p.z);
            }
            tris.push_back(q);
        }
        t.invertidas += mala;
    }
    for (size_t i = 0; i < tris.size(); ++i)
        for (size_t j = i + 1; j < tris.size(); ++j) {
            const Tri &a = tris[i], &b = tris[j];
            if (a.celda == b.celda || a.x1 <= b.x0 || b.x1 <= a.x0 || a.z1 <= b.z0 || b.z1 <= a.z0) continue;
            t.solape += teselado::Interseccion(a.v, b.v);
        }
    t.hueco = std::max(0.0, L * H - (t.suma - t.solape));
    for (int c = 1; c <= g.CellCount(); ++c) {
        const Cell& k = *g.Cells()[static_cast<size_t>(c)];
        for (size_t f = 0; f < 6; ++f)
            if (k.Neighbours()[f] == 0 && k.FaceAreas()[f] > 1e-9f) {
                ++t.sinCodigo;
                t.areaSinCodigo += k.FaceAreas()[f];
            }
    }
    return t;
}

// The cells tile the section: no gap, no overlap (each below 1e-6 m²), no
// cell turned or outside the room, and every face with an area has a code.
inline void EsperarTeselado(const ZonalGrid& g, double L, double H) {
    const Teselado t = MedirTeselado(g, L, H);
    EXPECT_LT(t.hueco, 1e-6);
    EXPECT_LT(t.solape, 1e-6);
    EXPECT_EQ(t.invertidas, 0);
    EXPECT_EQ(t.fuera, 0);
    EXPECT_EQ(t.sinCodigo, 0) << t.areaSinCodigo << " m2";
}
