#include "Geometria.h"

Space3 SumaPuntos(Space3 a, Space3 b) { return Space3(a.x + b.x, a.y + b.y, a.z + b.z); }

Rayo::Rayo() : estado(0), origen(new Point3(0.0f, 0.0f, 0.0f)), direccion(new Vector3(0.0f, 0.0f, 0.0f)) {}

Rayo::Rayo(int32_t e, Point3* o, Vector3* d) : estado(e), origen(o), direccion(d) {}

Rayo::~Rayo() {
    delete origen;
    delete direccion;
}
