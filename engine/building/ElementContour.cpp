/*
 * Tells whether two straight edges run along one line and overlap, and cuts them into the pieces
 * before, in common and after. Colineal has to pass first, because the positions computed by
 * Ordenar are distances along a and mean nothing for an edge off its line. Separa then judges the
 * overlap from that order. Pieza writes the ends through the setters, which clear vacio, so vacio
 * tells a caller which pieces were cut.
 */
#include "ElementContour.h"

#include <cmath>

namespace {

using E = ElementContour::Extremo;

E Resta(const E& a, const E& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float Punto(const E& a, const E& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
float Modulo(const E& a) { return std::sqrt(Punto(a, a)); }

// The margin is open, and PuntosCerca applies it per coordinate, so it tests a box around the
// point and not a distance.
bool Cerca(float x, float y, float t) { return x - t < y && y < x + t; }
bool PuntosCerca(const E& a, const E& b, float t) {
    return Cerca(a[0], b[0], t) && Cerca(a[1], b[1], t) && Cerca(a[2], b[2], t);
}

// Positions of the four ends along a and their order.
struct Orden {
    E punto[4];
    float pos[4];
    int s[4];
};

// Positions are signed distances from a.extremo1 towards a.extremo2, negative behind it. For a
// from 0 to 4 and b from 6 to 3, pos is {0, 4, 6, 3} and s is {0, 3, 1, 2}. Indices below 2 are
// ends of a, the others ends of b.
Orden Ordenar(const ElementContour& a, const ElementContour& b) {
    Orden o;
    o.punto[0] = a.extremo1;
    o.punto[1] = a.extremo2;
    o.punto[2] = b.extremo1;
    o.punto[3] = b.extremo2;
    const E d = Resta(a.extremo2, a.extremo1);
    o.pos[0] = 0.0f;
    o.pos[1] = Modulo(d);
    for (int k = 2; k < 4; ++k) {
        const E v = Resta(o.punto[k], a.extremo1);
        o.pos[k] = Modulo(v);
        if (Punto(d, v) < 0.0f) o.pos[k] = -o.pos[k];
    }
    bool tomado[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
        int mejor = -1;
        // On a tie the lower index wins. When b starts exactly where a ends, both ends of a
        // therefore come first and Separa finds no overlap.
        for (int k = 0; k < 4; ++k)
            if (!tomado[k] && (mejor < 0 || o.pos[k] < o.pos[mejor])) mejor = k;
        tomado[mejor] = true;
        o.s[i] = mejor;
    }
    return o;
}

// If the two lowest ends belong to the same edge, that edge finishes before the other begins.
// Otherwise the shared piece lies between the second and third ends, 3 to 4 in the example of
// Ordenar.
bool Separa(const Orden& o, float tol) {
    const bool distintos = (o.s[0] < 2) != (o.s[1] < 2);
    return distintos && std::fabs(o.pos[o.s[1]] - o.pos[o.s[2]]) >= tol;
}

void Pieza(ElementContour& p, const E& a, const E& b) {
    p.PonerExtremo1(a[0], a[1], a[2]);
    p.PonerExtremo2(b[0], b[1], b[2]);
}

}  // namespace

ElementContour::ElementContour(const Point3& a, const Point3& b)
    : extremo1{a.x, a.y, a.z}, extremo2{b.x, b.y, b.z}, vacio(false) {}

void ElementContour::PonerExtremo1(float x, float y, float z) {
    extremo1 = {x, y, z};
    vacio = false;
}

void ElementContour::PonerExtremo2(float x, float y, float z) {
    extremo2 = {x, y, z};
    vacio = false;
}

float ElementContour::Longitud() const { return Modulo(Resta(extremo2, extremo1)); }

void ElementContour::Direccion(float* d) const {
    const E v = Resta(extremo1, extremo2);
    const float m = Modulo(v);
    if (m <= 0.0f) return;
    for (int i = 0; i < 3; ++i) d[i] = v[static_cast<size_t>(i)] / m;
}

// The cut is permanent: a third zone is lost from the list. With fewer than two zones the answer
// is false.
bool ElementContour::MismaZona() {
    if (zonas.size() > 2) zonas.resize(2);
    return zonas.size() == 2 && zonas[0] == zonas[1];
}

void ElementContour::PonerPuenteTermico(int32_t tipo, float ttl_, float frsi_, const std::string& nombre) {
    tipoPuente = tipo;
    ttl = ttl_;
    frsi = frsi_;
    nombrePuente = nombre;
}

bool ElementContour::MismosExtremos(const ElementContour& a, const ElementContour& b) {
    const float t = 0.001f;
    return (PuntosCerca(a.extremo1, b.extremo1, t) && PuntosCerca(a.extremo2, b.extremo2, t)) ||
           (PuntosCerca(a.extremo1, b.extremo2, t) && PuntosCerca(a.extremo2, b.extremo1, t));
}

bool ElementContour::Colineal(const ElementContour& a, const ElementContour& b) {
    const E u = Resta(a.extremo2, a.extremo1);
    const E p1 = Resta(a.extremo1, b.extremo1);
    const E p2 = Resta(a.extremo1, b.extremo2);
    const E w = Resta(b.extremo2, b.extremo1);
    // Gives the cosine without its sign, and 0 when a vector has no length. An end of b lying on
    // a.extremo1 thus fails its own test, which is why one of c1 and c2 is enough.
    auto coseno = [&](const E& x, const E& y) {
        const float d = Modulo(x) * Modulo(y);
        const float p = std::fabs(Punto(x, y));
        return d > 0.0f ? p / d : p;
    };
    const float c1 = coseno(u, p1), c2 = coseno(u, p2), c3 = coseno(u, w);
    const bool candidato =
        std::fabs(c3 - 1.0f) < 1e-5f && (std::fabs(c1 - 1.0f) < 1e-5f || std::fabs(c2 - 1.0f) < 1e-5f);
    if (!candidato) return false;
    float da[3] = {0, 0, 0}, db[3] = {0, 0, 0};
    a.Direccion(da);
    b.Direccion(db);
    for (int i = 0; i < 3; ++i)
        if (std::fabs(std::fabs(da[i]) - std::fabs(db[i])) >= a.tolerancia) return false;
    return true;
}

bool ElementContour::Solapa(const ElementContour& a, const ElementContour& b) {
    if (!Colineal(a, b)) return false;
    if (MismosExtremos(a, b)) return true;
    return Separa(Ordenar(a, b), a.tolerancia);
}

bool ElementContour::Solapamiento(const ElementContour& a, const ElementContour& b, ElementContour& antes,
                                  ElementContour& despues, ElementContour& comun, int* origenAntes,
                                  int* origenDespues) {
    if (!Colineal(a, b)) return false;
    // Equal edges return true with no output written, so the caller must handle them apart. Pieces
    // that are too short also stay as they were passed in, along with their origin.
    if (MismosExtremos(a, b)) return true;
    const Orden o = Ordenar(a, b);
    if (!Separa(o, a.tolerancia)) return false;
    Pieza(comun, o.punto[o.s[1]], o.punto[o.s[2]]);
    if (std::fabs(o.pos[o.s[0]] - o.pos[o.s[1]]) >= a.tolerancia) {
        Pieza(antes, o.punto[o.s[0]], o.punto[o.s[1]]);
        if (origenAntes) *origenAntes = o.s[0] < 2 ? 0 : 1;
    }
    if (std::fabs(o.pos[o.s[2]] - o.pos[o.s[3]]) >= a.tolerancia) {
        Pieza(despues, o.punto[o.s[2]], o.punto[o.s[3]]);
        if (origenDespues) *origenDespues = o.s[3] < 2 ? 0 : 1;
    }
    return true;
}
