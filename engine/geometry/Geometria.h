// Points, vectors and rays of the engine's geometry.
//
// Coordinates are single precision, in metres in the building's global frame
// (or a surface's local frame) for points, dimensionless for directions.
// Every geometric routine follows the same arithmetic conventions, gathered
// here as small inline helpers so that they are written once.
#pragma once

#include <cmath>
#include <cstdint>

// Distance within which polygon vertices count as coplanar, and the allowed
// deviation of a unit vector's norm from 1. It is a fixed run constant, never
// read from the deck.
constexpr float kToleranciaGeometrica = 0.01f;

struct Space3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    Space3() = default;
    Space3(float x0, float y0, float z0) : x(x0), y(y0), z(z0) {}
};

struct Point3 : Space3 {
    Point3() = default;
    Point3(float x0, float y0, float z0) : Space3(x0, y0, z0) {}
    explicit Point3(const Space3& s) : Space3(s) {}
};

struct Vector3 : Space3 {
    Vector3() = default;
    Vector3(float x0, float y0, float z0) : Space3(x0, y0, z0) {}
    explicit Vector3(const Space3& s) : Space3(s) {}
};

// Component-wise sum; the surface routines form "point + scaled vector" with it.
Space3 SumaPuntos(Space3 a, Space3 b);

// a - b: the vector from b to a.
inline Vector3 Diferencia(const Space3& a, const Space3& b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }

inline Vector3 Escalar(const Space3& a, float f) { return Vector3(a.x * f, a.y * f, a.z * f); }

inline float ProductoEscalar(const Space3& a, const Space3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Right-handed cross product.
inline Vector3 ProductoVectorial(const Space3& a, const Space3& b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// Square root, in double precision, of the sum of the squared components.
inline double Norma(const Space3& a) {
    double x = a.x, y = a.y, z = a.z;
    return std::sqrt(x * x + y * y + z * z);
}

// Divides by the norm; a norm below 1e-10 divides by 1, so a null (or nearly
// null) vector is left as it is and nothing is divided by zero.
inline void Normalizar(Space3& a) {
    double n = Norma(a);
    if (n < 1e-10) n = 1.0;
    a.x = static_cast<float>(a.x / n);
    a.y = static_cast<float>(a.y / n);
    a.z = static_cast<float>(a.z / n);
}

// Equal when every coordinate differs by less than 1e-10 (absolute).
inline bool PuntosIguales(const Space3& a, const Space3& b) {
    return std::fabs(static_cast<double>(a.x) - b.x) < 1e-10 && std::fabs(static_cast<double>(a.y) - b.y) < 1e-10 &&
           std::fabs(static_cast<double>(a.z) - b.z) < 1e-10;
}

// A ray: state 0 for plain geometric rays (visibility tests), 1 for rays on
// which the radiative properties of the surfaces they meet act (solar ray
// tracing). It owns its origin and its direction, which is expected to be a
// unit vector.
class Rayo {
public:
    // Reusable visibility ray: state 0, new origin and direction at (0, 0, 0),
    // overwritten before each cast.
    Rayo();
    // Adopts the given origin and direction (both owned from now on).
    Rayo(int32_t estado, Point3* origen, Vector3* direccion);
    ~Rayo();
    Rayo(const Rayo&) = delete;
    Rayo& operator=(const Rayo&) = delete;

    int32_t estado = 0;
    Point3* origen = nullptr;
    Vector3* direccion = nullptr;
};
