// Plane surfaces for the radiation tests and benchmarks: a quadrilateral
// from its corners and the six inward-facing faces of a box.
#pragma once

#include <memory>
#include <vector>

#include "PoliArea.h"

// A planar quadrilateral from its four corners, in order.
inline std::unique_ptr<PoliArea> Cuadrilatero(Point3 a, Point3 b, Point3 c, Point3 d) {
    auto p = std::make_unique<PoliArea>(1);
    auto* l = new PLinea(4);
    l->vertices[0] = new Point3(a);
    l->vertices[1] = new Point3(b);
    l->vertices[2] = new Point3(c);
    l->vertices[3] = new Point3(d);
    p->contornos[0] = l;
    p->Inicializar();
    return p;
}

// Appends the six inward-facing faces of an a x b x c box with a corner at
// the origin: floor, ceiling, walls at y = 0, x = a, y = b, x = 0.
inline void AnadirCarasCaja(std::vector<std::unique_ptr<PoliArea>>& caras, float a, float b, float c) {
    caras.push_back(Cuadrilatero({0, 0, 0}, {a, 0, 0}, {a, b, 0}, {0, b, 0}));
    caras.push_back(Cuadrilatero({0, 0, c}, {0, b, c}, {a, b, c}, {a, 0, c}));
    caras.push_back(Cuadrilatero({0, 0, 0}, {0, 0, c}, {a, 0, c}, {a, 0, 0}));
    caras.push_back(Cuadrilatero({a, 0, 0}, {a, 0, c}, {a, b, c}, {a, b, 0}));
    caras.push_back(Cuadrilatero({a, b, 0}, {a, b, c}, {0, b, c}, {0, b, 0}));
    caras.push_back(Cuadrilatero({0, b, 0}, {0, b, c}, {0, 0, c}, {0, 0, 0}));
}
