#include "Registro.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Azar.h"

namespace registro {

namespace {

struct Punto3 {
    double x, y, z;
};
using Contorno3 = std::vector<Punto3>;

// A crossing of edge i of the sunlit polygon with edge j of the shadow, at
// parameters tp and tk along them.
struct Cruce {
    double x, y;
    size_t i, j;
    double tp, tk;
};

// Whether c lies on the segment c1..c2 (its start included, its end not: a
// crossing at an end vertex is found as the start of the next edge).
bool EnArista(double c, double c1, double c2) { return (c - c2) * (c - c1) < 0.0 || c == c1; }

// Collinear edges would make the crossings ambiguous; each search that meets
// them nudges the sunlit polygon and starts over. The nudges come from the
// generator reseeded with 2, so a call is repeatable.
constexpr int kMaximoReintentos = 64;

std::vector<Cruce> IntersectarPoligonos(Poligono2& p, const Poligono2& k) {
    azar::SembrarDos();
    const size_t n = p.size(), m = k.size();
    for (int intento = 0;; ++intento) {
        std::vector<Cruce> cruces;
        bool colineal = false;
        for (size_t i = 0; i < n && !colineal; ++i) {
            const size_t i2 = (i + 1) % n;
            const double x1 = p.x[i], y1 = p.y[i], x2 = p.x[i2], y2 = p.y[i2];
            const bool pv = x1 == x2;
            const double pend = pv ? 0.0 : (y2 - y1) / (x2 - x1);
            const double ordP = y1 - pend * x1;
            for (size_t j = 0; j < m; ++j) {
                const size_t j2 = (j + 1) % m;
                const double u1 = k.x[j], q1 = k.y[j], u2 = k.x[j2], q2 = k.y[j2];
                const bool kv = u1 == u2;
                const double penk = kv ? 0.0 : (q2 - q1) / (u2 - u1);
                const double ordK = q1 - penk * u1;
                double X, Y;
                if (pv && !kv) {
                    X = x1;
                    Y = (x1 - u1) * penk + q1;
                } else if (kv && !pv) {
                    X = u1;
                    Y = (u1 - x1) * pend + y1;
                } else if (pv && kv) {
                    if (x1 == u1) {
                        colineal = true;
                        break;
                    }
                    continue;
                } else {
                    if (pend == penk) {
                        if (ordP == ordK) {
                            colineal = true;
                            break;
                        }
                        continue;
                    }
                    X = (pend * x1 + (q1 - y1) - penk * u1) / (pend - penk);
                    Y = std::fabs(X - x1) > std::fabs(X - u1) ? pend * (X - x1) + y1 : penk * (X - u1) + q1;
                }
                const double cp = pv ? Y : X, cp1 = pv ? y1 : x1, cp2 = pv ? y2 : x2;
                const double ck = kv ? Y : X, ck1 = kv ? q1 : u1, ck2 = kv ? q2 : u2;
                if (!EnArista(cp, cp1, cp2) || !EnArista(ck, ck1, ck2)) continue;
                cruces.push_back({X, Y, i, j, (cp - cp1) / (cp2 - cp1), (ck - ck1) / (ck2 - ck1)});
            }
        }
        if (!colineal || intento >= kMaximoReintentos) return cruces;
        // Nudge the sunlit polygon by up to a millimetre in x and in y.
        const double rx = azar::Unidad() * 0.001;
        const double ry = azar::Unidad() * 0.001;
        for (double& v : p.x) v += rx;
        for (double& v : p.y) v += ry;
    }
}

// Each vertex followed by the crossings on its outgoing edge (those not at the
// vertex itself), in ascending order along the edge.
Poligono2 InsertarIntersecciones(const Poligono2& p, const std::vector<Cruce>& cruces, bool deP) {
    Poligono2 r;
    r.x.reserve(p.size() + cruces.size());
    r.y.reserve(p.size() + cruces.size());
    std::vector<const Cruce*> en;
    en.reserve(cruces.size());
    for (size_t v = 0; v < p.size(); ++v) {
        r.x.push_back(p.x[v]);
        r.y.push_back(p.y[v]);
        en.clear();
        for (const Cruce& c : cruces)
            if ((deP ? c.i : c.j) == v && (deP ? c.tp : c.tk) != 0.0) en.push_back(&c);
        std::stable_sort(en.begin(), en.end(), [deP](const Cruce* a, const Cruce* b) {
            return deP ? a->tp < b->tp : a->tk < b->tk;
        });
        for (const Cruce* c : en) {
            r.x.push_back(c->x);
            r.y.push_back(c->y);
        }
    }
    return r;
}

struct Arista {
    double ax, ay, bx, by;
    bool usada;
};

// The edges of an augmented list kept by the rule: midpoint inside the other
// polygon (dentro) or outside it (!dentro).
void ClasificarAristas(const Poligono2& a, const Poligono2& otro, bool dentro, std::vector<Arista>& aristas) {
    for (size_t v = 0; v < a.size(); ++v) {
        const size_t w = (v + 1) % a.size();
        const double mx = (a.x[v] + a.x[w]) * 0.5, my = (a.y[v] + a.y[w]) * 0.5;
        if (PuntoEnPoligono(mx, my, otro) == dentro) aristas.push_back({a.x[v], a.y[v], a.x[w], a.y[w], false});
    }
}

// Chains the kept edges into closed polygons by their shared end points.
void EncadenarAristas(std::vector<Arista>& aristas, std::vector<Poligono2>& salida) {
    for (;;) {
        auto inicio = std::find_if(aristas.begin(), aristas.end(), [](const Arista& a) { return !a.usada; });
        if (inicio == aristas.end()) return;
        Poligono2 pol;
        pol.x.reserve(aristas.size() + 1);
        pol.y.reserve(aristas.size() + 1);
        pol.x.assign({inicio->ax, inicio->bx});
        pol.y.assign({inicio->ay, inicio->by});
        inicio->usada = true;
        bool cerrado = false;
        while (!cerrado) {
            bool avance = false;
            for (Arista& a : aristas) {
                if (a.usada) continue;
                const double lx = pol.x.back(), ly = pol.y.back(), fx = pol.x.front(), fy = pol.y.front();
                const bool ultA = lx == a.ax && ly == a.ay, ultB = lx == a.bx && ly == a.by;
                if ((ultA && a.bx == fx && a.by == fy) || (ultB && a.ax == fx && a.ay == fy)) {
                    a.usada = true;
                    cerrado = true;
                    break;
                }
                if (ultA) {
                    pol.x.push_back(a.bx);
                    pol.y.push_back(a.by);
                } else if (ultB) {
                    pol.x.push_back(a.ax);
                    pol.y.push_back(a.ay);
                } else {
                    continue;
                }
                a.usada = true;
                avance = true;
            }
            // A chain that no kept edge continues is closed as it stands
            // rather than scanned for ever.
            if (!avance) break;
        }
        if (pol.size() >= 3) salida.push_back(std::move(pol));
    }
}

Poligono2 Proyectar(const Contorno3& c, double cx, double cy, double cz) {
    Poligono2 r;
    r.x.reserve(c.size());
    r.y.reserve(c.size());
    for (const Punto3& v : c) {
        r.x.push_back(v.z == 0.0 ? v.x : v.x - v.z * cx / cz);
        r.y.push_back(v.z == 0.0 ? v.y : v.y - v.z * cy / cz);
    }
    return r;
}

}  // namespace

bool PuntoEnPoligono(double px, double py, const Poligono2& p) {
    const size_t n = p.size();
    for (size_t v = 0; v < n; ++v)
        if (p.x[v] == px && p.y[v] == py) return true;
    double suma = 0.0;
    for (size_t v = 0; v < n; ++v) {
        const size_t w = (v + 1) % n;
        const double ax = p.x[v] - px, ay = p.y[v] - py, bx = p.x[w] - px, by = p.y[w] - py;
        const double cruz = ax * by - bx * ay;
        const double punto = ax * bx + ay * by;
        if (cruz == 0.0 && punto < 0.0) return true;  // on the edge
        const double normas = std::sqrt(ax * ax + ay * ay) * std::sqrt(bx * bx + by * by);
        const double c = std::clamp(normas > 0.0 ? punto / normas : 1.0, -1.0, 1.0);
        const double angulo = std::acos(c) * 57.29578;
        if (cruz > 0.0)
            suma += angulo;
        else if (cruz < 0.0)
            suma -= angulo;
    }
    const double a = std::fabs(suma);
    return a > 359.0 && a < 361.0;
}

double AreaPoligonos(const std::vector<Poligono2>& poligonos) {
    double total = 0.0;
    for (const Poligono2& p : poligonos) {
        double s = 0.0;
        for (size_t i = 1; i + 1 < p.size(); ++i)
            s += ((p.x[i] - p.x[0]) * (p.y[i + 1] - p.y[0]) - (p.y[i] - p.y[0]) * (p.x[i + 1] - p.x[0])) / 2.0;
        total += std::fabs(s);
    }
    return total;
}

std::vector<Poligono2> RestarSombra(std::vector<Poligono2> soleados, const Poligono2& k) {
    std::vector<Poligono2> salida;
    for (Poligono2& p : soleados) {
        if (p.size() < 3) continue;
        const std::vector<Cruce> cruces = IntersectarPoligonos(p, k);
        if (cruces.empty()) {
            // Wholly inside the shadow, or clear of it (a shadow wholly inside
            // P without crossing its edges leaves P whole).
            if (!PuntoEnPoligono(p.x[0], p.y[0], k)) salida.push_back(p);
            continue;
        }
        const Poligono2 pa = InsertarIntersecciones(p, cruces, true);
        const Poligono2 ka = InsertarIntersecciones(k, cruces, false);
        std::vector<Arista> aristas;
        ClasificarAristas(pa, k, false, aristas);
        ClasificarAristas(ka, p, true, aristas);
        EncadenarAristas(aristas, salida);
    }
    return salida;
}

}  // namespace registro

float FraccionSoleadaVentana(float cx0, float cy0, float cz0, const float g[19]) {
    using registro::Poligono2;
    const double W = g[0], H = g[1], d = g[2], D = g[3];
    if (!(W * H > 0.0)) return 1.0f;
    if (!(cz0 > 0.0f)) return 0.0f;
    const double cx = cx0, cy = cy0, cz = cz0;
    const double e1 = 0.0015, e2 = 0.001;
    const double k = std::acos(-1.0) / 180.0;
    const double w2 = W / 2.0, h2 = H / 2.0;

    // Device outlines.
    using registro::Punto3;
    const std::vector<Punto3> arriba = {
        {-(w2 + e1), h2 + e2, 0}, {w2 + e1, h2 + e2, 0}, {w2 + e1, h2 + e2, d}, {-(w2 + e1), h2 + e2, d}};
    const std::vector<Punto3> izquierda = {
        {-(w2 + e2), h2 + e1, 0}, {-(w2 + e2), -(h2 + e1), 0}, {-(w2 + e2), -(h2 + e1), d}, {-(w2 + e2), h2 + e1, d}};
    const std::vector<Punto3> abajo = {
        {-(w2 + e1), -(h2 + e2), 0}, {w2 + e1, -(h2 + e2), 0}, {w2 + e1, -(h2 + e2), d}, {-(w2 + e1), -(h2 + e2), d}};
    const std::vector<Punto3> derecha = {
        {w2 + e2, h2 + e1, 0}, {w2 + e2, -(h2 + e1), 0}, {w2 + e2, -(h2 + e1), d}, {w2 + e2, h2 + e1, d}};
    const double A = g[6], B = g[5], E = g[7], theta = g[8];
    const Punto3 p0{-(w2 + e1) - A, h2 + e2 + B, d};
    const Punto3 p1{w2 + e1 + E, p0.y, d};
    // The angle is the window reader's: 90 stands the overhang out
    // horizontally, less tilts its edge up the wall (0 lies flat on it, above
    // the window) and more lets it droop.
    const Punto3 p2{p1.x, p1.y + std::cos(k * theta) * D, std::sin(k * theta) * D + d};
    const Punto3 p3{p0.x, p2.y, p2.z};
    const std::vector<Punto3> alero = {p0, p1, p2, p3};
    const Punto3 q0{-(w2 + e2) - g[10], h2 + e1 + g[11], d};
    const Punto3 q1{q0.x, -(h2 + e1) - g[12], d};
    const Punto3 q2{q1.x + std::cos(k * g[13]) * g[9], q1.y, std::sin(k * g[13]) * g[9] + d};
    const Punto3 q3{q2.x, q0.y, q2.z};
    const std::vector<Punto3> aletaIzq = {q0, q1, q2, q3};
    const Punto3 r0{w2 + e2 + g[15], h2 + e1 + g[16], d};
    const Punto3 r1{r0.x, -(h2 + e1) - g[17], d};
    const Punto3 r2{r1.x - std::cos(k * g[18]) * g[14], r1.y, std::sin(k * g[18]) * g[14] + d};
    const Punto3 r3{r2.x, r0.y, r2.z};
    const std::vector<Punto3> aletaDer = {r0, r1, r2, r3};

    std::vector<Poligono2> soleados(1);
    soleados[0].x = {-w2, w2, w2, -w2};
    soleados[0].y = {h2, h2, -h2, -h2};
    double s = W * H;
    auto restar = [&](const std::vector<Punto3>& contorno) {
        soleados = registro::RestarSombra(std::move(soleados), registro::Proyectar(contorno, cx, cy, cz));
    };
    if (d != 0.0 && s != 0.0) {
        if (cy > 0.0 && s != 0.0) {
            restar(arriba);
            s = registro::AreaPoligonos(soleados);
        }
        if (cx < 0.0 && s != 0.0) {
            restar(izquierda);
            s = registro::AreaPoligonos(soleados);
        }
        if (cy < 0.0 && s != 0.0) {
            restar(abajo);
            s = registro::AreaPoligonos(soleados);
        }
        if (cx > 0.0 && s != 0.0) {
            restar(derecha);
            s = registro::AreaPoligonos(soleados);
        }
    }
    if (s != 0.0) {
        if (g[9] != 0.0f) restar(aletaIzq);
        if (g[14] != 0.0f) restar(aletaDer);
        s = registro::AreaPoligonos(soleados);
    }
    if (s != 0.0 && D != 0.0) {
        restar(alero);
        s = registro::AreaPoligonos(soleados);
    }
    return static_cast<float>(std::clamp(s / W / H, 0.0, 1.0));
}
