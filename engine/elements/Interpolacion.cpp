#include "Interpolacion.h"

float Interpolacion::ValorLineal(float x0, float y0, float x1, float y1, float x) {
    if (x1 == x0) return y0;
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

void Interpolacion::Lineal(float x0, float y0, float x1, float y1, float x, float* y) const {
    *y = ValorLineal(x0, y0, x1, y1, x);
}

void Interpolacion::Tabla(int32_t n, const float* xs, const float* ys, float x, float* y) const {
    if (n < 2) {
        *y = n == 1 ? ys[0] : 0.0f;
        return;
    }
    int32_t lo = 0;
    for (int32_t i = 0; i <= n - 2; ++i)
        if (x > xs[i]) lo = i;
    *y = ValorLineal(xs[lo], ys[lo], xs[lo + 1], ys[lo + 1], x);
}

void Interpolacion::Bilineal(float p0, float p1, float q0, float q1, float z00, float z01, float z10, float z11,
                             float p, float q, float* z) const {
    float a = ValorLineal(q0, z00, q1, z01, q);
    float b = ValorLineal(q0, z10, q1, z11, q);
    *z = ValorLineal(p0, a, p1, b, p);
}
