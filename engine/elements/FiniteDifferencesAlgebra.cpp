/*
 * Three routines, each independent of the others and keeping no state between calls, turn
 * std::vector data into eigenvalues, eigenvectors or an inverse. Two of them copy the data into
 * Meschach structures, let the library work on those, copy the result back and free them. The
 * third runs its own iteration on plain vectors and calls no library. All three scan their input
 * for non-finite entries first and scan the result again before returning true.
 */
#include "FiniteDifferencesAlgebra.h"

#include <cfloat>
#include <cmath>

extern "C" {
#include <meschach/matrix.h>
#include <meschach/matrix2.h>
}
// Meschach's helper macros would shadow ordinary C++ names below.
#undef min
#undef max
#undef error
#undef catch

namespace algebra_modal {

namespace {

bool Finitos(const std::vector<double>& v, size_t n) {
    for (size_t i = 0; i < n && i < v.size(); ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

}  // namespace

// Although e[0] is never placed in the matrix, it must exist and be finite, because the size test
// and the scan cover the first n entries of e.
bool AutovaloresTridiagonal(int n, const std::vector<double>& d, const std::vector<double>& e,
                            std::vector<double>& valores, std::vector<double>& vectores) {
    if (n < 1 || d.size() < static_cast<size_t>(n) || e.size() < static_cast<size_t>(n)) return false;
    // The solver's QR iteration would never converge on a NaN.
    if (!Finitos(d, static_cast<size_t>(n)) || !Finitos(e, static_cast<size_t>(n))) return false;

    const unsigned un = static_cast<unsigned>(n);
    VEC* autovalores = v_get(un);
    MAT* simetrica = m_get(un, un);
    MAT* modos = m_get(un, un);
    m_zero(simetrica);
    m_zero(modos);
    for (int i = 0; i < n; ++i) {
        simetrica->me[i][i] = d[static_cast<size_t>(i)];
        if (i > 0) {
            simetrica->me[i][i - 1] = e[static_cast<size_t>(i)];
            simetrica->me[i - 1][i] = e[static_cast<size_t>(i)];
        }
    }
    symmeig(simetrica, modos, autovalores);

    valores.assign(un, 0.0);
    vectores.assign(static_cast<size_t>(n) * un, 0.0);
    for (int m = 0; m < n; ++m) valores[static_cast<size_t>(m)] = autovalores->ve[m];
    for (int i = 0; i < n; ++i)
        for (int m = 0; m < n; ++m) vectores[static_cast<size_t>(i) * un + static_cast<size_t>(m)] = modos->me[i][m];

    m_free(modos);
    m_free(simetrica);
    v_free(autovalores);
    return Finitos(valores, un) && Finitos(vectores, vectores.size());
}

bool ExtremosTridiagonal(int n, const std::vector<double>& d, const std::vector<double>& e,
                         std::vector<double>& valores, std::vector<double>& primera, std::vector<double>& ultima) {
    if (n < 1 || d.size() < static_cast<size_t>(n) || e.size() < static_cast<size_t>(n)) return false;
    if (!Finitos(d, static_cast<size_t>(n)) || !Finitos(e, static_cast<size_t>(n))) return false;
    const size_t un = static_cast<size_t>(n);
    // The iteration works in place: valores starts as the diagonal and ends as the eigenvalues,
    // unsorted, with primera and ultima in matching order.
    valores.assign(d.begin(), d.begin() + n);
    // Off-diagonal f[i] between i and i+1.
    std::vector<double> f(un, 0.0);
    // The shift by one puts e[1] in f[0]; f[n-1] stays zero and serves as scratch when a sweep
    // starts at the last row.
    for (size_t i = 1; i < un; ++i) f[i - 1] = e[i];
    primera.assign(un, 0.0);
    ultima.assign(un, 0.0);
    // These are the first and last rows of the identity. Rotations mix columns only, so each row
    // can be carried without the others.
    primera[0] = 1.0;
    ultima[un - 1] = 1.0;
    for (size_t l = 0; l < un; ++l) {
        for (int vueltas = 0;; ++vueltas) {
            size_t m = l;
            // Finds the end m of the coupled block starting at l; m equal to l means valores[l]
            // has settled.
            for (; m + 1 < un; ++m) {
                const double dd = std::fabs(valores[m]) + std::fabs(valores[m + 1]);
                if (std::fabs(f[m]) <= DBL_EPSILON * dd) break;
            }
            if (m == l) break;
            if (vueltas == 60) return false;
            // f[l] cannot be zero here, since the search went past it. The shift is the eigenvalue
            // of the leading 2 x 2 block nearer valores[l]: diagonal 2, 4 with coupling 1 gives g
            // = 1 and shift 2 - 1/(1 + 1.414) = 1.586.
            double g = (valores[l + 1] - valores[l]) / (2.0 * f[l]);
            double r = std::hypot(g, 1.0);
            g = valores[m] - valores[l] + f[l] / (g + std::copysign(r, g));
            double s = 1.0, c = 1.0, p = 0.0;
            bool partida = false;
            // Runs from m-1 down to l; testing before decrementing keeps the unsigned index from
            // wrapping when l is 0.
            for (size_t i = m; i-- > l;) {
                const double fi = s * f[i], b = c * f[i];
                r = std::hypot(fi, g);
                f[i + 1] = r;
                // No rotation can be formed from two zeros: the block has split here, so the
                // pending p is taken off and the search restarts.
                if (r == 0.0) {
                    valores[i + 1] -= p;
                    f[m] = 0.0;
                    partida = true;
                    break;
                }
                s = fi / r;
                c = g / r;
                g = valores[i + 1] - p;
                r = (valores[i] - g) * s + 2.0 * c * b;
                p = s * r;
                valores[i + 1] = g + p;
                g = c * r - b;
                for (std::vector<double>* z : {&primera, &ultima}) {
                    const double siguiente = (*z)[i + 1];
                    (*z)[i + 1] = s * (*z)[i] + c * siguiente;
                    (*z)[i] = c * (*z)[i] - s * siguiente;
                }
            }
            if (partida) continue;
            valores[l] -= p;
            f[l] = g;
            f[m] = 0.0;
        }
    }
    return Finitos(valores, un) && Finitos(primera, un) && Finitos(ultima, un);
}

bool InvertirLU(int n, std::vector<double>& a) {
    const size_t nn = static_cast<size_t>(n) * static_cast<size_t>(n);
    if (n < 1 || a.size() < nn || !Finitos(a, nn)) return false;
    double mayor = 0.0;
    for (size_t i = 0; i < nn; ++i) mayor = std::fmax(mayor, std::fabs(a[i]));
    if (mayor == 0.0) return false;

    const unsigned un = static_cast<unsigned>(n);
    MAT* lu = m_get(un, un);
    PERM* pivotes = px_get(un);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) lu->me[i][j] = a[static_cast<size_t>(i) * un + static_cast<size_t>(j)];
    LUfactor(lu, pivotes);

    // LUsolve would stop the process on a zero pivot; a pivot this small
    // against the largest entry means the matrix is singular to working
    // precision.
    const double umbral = static_cast<double>(n) * DBL_EPSILON * mayor;
    // Meschach leaves the pivots on the diagonal of lu. The negated comparison also rejects a NaN
    // pivot.
    bool regular = true;
    for (int i = 0; i < n && regular; ++i)
        if (!(std::fabs(lu->me[i][i]) > umbral)) regular = false;

    if (regular) {
        VEC* unidad = v_get(un);
        VEC* columna = v_get(un);
        std::vector<double> inversa(nn, 0.0);
        for (int j = 0; j < n; ++j) {
            v_zero(unidad);
            unidad->ve[j] = 1.0;
            LUsolve(lu, pivotes, unidad, columna);
            for (int i = 0; i < n; ++i)
                inversa[static_cast<size_t>(i) * un + static_cast<size_t>(j)] = columna->ve[i];
        }
        v_free(columna);
        v_free(unidad);
        regular = Finitos(inversa, nn);
        // a is overwritten only once the whole inverse is known to be finite, so a failure leaves
        // it intact.
        if (regular) a = inversa;
    }
    px_free(pivotes);
    m_free(lu);
    return regular;
}

}  // namespace algebra_modal
