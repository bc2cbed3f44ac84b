/*
 * Reduces the matrix to the identity row by row while repeating each operation on an identity
 * matrix, which thereby becomes the inverse.
 */
#include "InversionDoble.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zonas {

bool InvertirDoble(std::vector<std::vector<double>>& a) {
    const size_t n = a.size();
    double escala = 0.0;
    for (const auto& fila : a)
        for (double x : fila) escala = std::max(escala, std::fabs(x));
    std::vector<std::vector<double>> r(n, std::vector<double>(n, 0.0));
    for (size_t i = 0; i < n; ++i) r[i][i] = 1.0;
    for (size_t k = 0; k < n; ++k) {
        size_t p = k;
        for (size_t i = k + 1; i < n; ++i)
            if (std::fabs(a[i][k]) > std::fabs(a[p][k])) p = i;
        // Written negated so that a NaN pivot fails too; with entries up to 10, a pivot of 1e-8 or
        // less returns false, leaving `a` partly reduced.
        if (!(std::fabs(a[p][k]) > 1e-9 * escala) || !std::isfinite(a[p][k])) return false;
        std::swap(a[k], a[p]);
        std::swap(r[k], r[p]);
        const double piv = a[k][k];
        for (size_t j = 0; j < n; ++j) {
            a[k][j] /= piv;
            r[k][j] /= piv;
        }
        for (size_t i = 0; i < n; ++i) {
            if (i == k || a[i][k] == 0.0) continue;
            // Copied because the loop zeroes a[i][k] at j = k, before the later columns use it.
            const double f = a[i][k];
            for (size_t j = 0; j < n; ++j) {
                a[i][j] -= f * a[k][j];
                r[i][j] -= f * r[k][j];
            }
        }
    }
    a.swap(r);
    return true;
}

}  // namespace zonas
