// Linear, table and bilinear interpolation (stateless). None of them clamps:
// outside the given points they extrapolate along the nearest segment.
#pragma once

#include <cstdint>

class Interpolacion {
public:
    Interpolacion() = default;
    virtual ~Interpolacion() = default;

    // Value at x on the line through (x0, y0) and (x1, y1); y0 when x1 == x0.
    void Lineal(float x0, float y0, float x1, float y1, float x, float* y) const;
    // Piecewise linear over n >= 2 points with ascending abscissas. A point
    // equal to xs[i] (i >= 1) lies on the segment that ends there. With fewer
    // than two points the result is ys[0] (or 0 without points).
    void Tabla(int32_t n, const float* xs, const float* ys, float x, float* y) const;
    // zij is the value at (pi, qj): along q at p0 and at p1, then along p.
    void Bilineal(float p0, float p1, float q0, float q1, float z00, float z01, float z10, float z11, float p, float q,
                  float* z) const;

    // Value-returning form of Lineal for callers that need no instance.
    static float ValorLineal(float x0, float y0, float x1, float y1, float x);
};
