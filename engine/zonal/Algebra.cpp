#include "Algebra.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "Global1.h"

namespace {

float Longitud(const Space3& v) { return static_cast<float>(Norma(v)); }

}  // namespace

void Algebra::SortAscending(float* v, int n) const {
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (v[i] > v[j]) std::swap(v[i], v[j]);
}

bool Algebra::EqualVectors(const float* a, const float* b, int n) const {
    if (n < 0) return false;
    for (int i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

float Algebra::Norm(const float* v, int n) const {
    float suma = 0.0f;
    for (int i = 0; i < n; ++i) suma += static_cast<float>(std::pow(v[i], 2.0));
    return static_cast<float>(std::pow(suma, 0.5));
}

void Algebra::Subtract(float* out, const float* a, const float* b, int n) const {
    for (int i = 0; i < n; ++i) out[i] = a[i] - b[i];
}

bool Algebra::EqualPointSets(const float* const* a, const float* const* b, int r, int c) const {
    if (r <= 0) return r * c == 0;
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < c; ++j)
            if (a[i][j] != b[i][j]) return false;
    return true;
}

void Algebra::Cross(float* out, const float* a, const float* b) const {
    const float x = a[1] * b[2] - a[2] * b[1];
    const float y = a[2] * b[0] - a[0] * b[2];
    const float z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

float Algebra::Angle2D(const float* a, const float* b) const {
    const double na = std::sqrt(static_cast<double>(a[0]) * a[0] + static_cast<double>(a[1]) * a[1]);
    const double nb = std::sqrt(static_cast<double>(b[0]) * b[0] + static_cast<double>(b[1]) * b[1]);
    double c = (static_cast<double>(a[0]) * b[0] + static_cast<double>(a[1]) * b[1]) / (na * nb);
    // Rounding can push the cosine of parallel vectors just past 1.
    if (c > 1.0) c = 1.0;
    if (c < -1.0) c = -1.0;
    return static_cast<float>(std::acos(c));
}

float Algebra::QuadArea(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) const {
    const Vector3 t1 = ProductoVectorial(Diferencia(p1, p3), Diferencia(p4, p3));
    const Vector3 t2 = ProductoVectorial(Diferencia(p1, p2), Diferencia(p4, p2));
    return 0.5f * (Longitud(t1) + Longitud(t2));
}

float Algebra::QuadPerimeter(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) const {
    return Longitud(Diferencia(p2, p1)) + Longitud(Diferencia(p3, p2)) + Longitud(Diferencia(p4, p3)) +
           Longitud(Diferencia(p1, p4));
}

Point3 Algebra::IntersectLines2D(const Point3& a, const Point3& b, const Point3& c, const Point3& d) const {
    const float s1 = (b.z - a.z) / (b.x - a.x);
    const float s2 = (d.z - c.z) / (d.x - c.x);
    const float x = (a.z - c.z - s1 * a.x + s2 * c.x) / (s2 - s1);
    const float z = (x - a.x) * s1 + a.z;
    return Point3(x, a.y, z);
}

Point3 Algebra::TriangleCentroid(const Point3& p1, const Point3& p2, const Point3& p3) const {
    const Point3 m1(SumaPuntos(Escalar(Diferencia(p1, p2), 0.5f), p2));
    const Point3 m2(SumaPuntos(Escalar(Diferencia(p1, p3), 0.5f), p3));
    if (Longitud(ProductoVectorial(Diferencia(m1, p3), Diferencia(m2, p2))) <= 1e-6f) return Point3(0, 0, 0);
    // The crossing of the medians is the mean of the vertices; computed so it
    // stays finite when a median is vertical in the x-z plane.
    return Point3((p1.x + p2.x + p3.x) / 3.0f, (p1.y + p2.y + p3.y) / 3.0f, (p1.z + p2.z + p3.z) / 3.0f);
}

void Algebra::Solve(std::vector<float>& x, int n, const DenseMatrix& a, const std::vector<float>& b,
                    const std::string& sistema) const {
    DenseLU().Solve(x, n, a, b, nullptr, sistema);
}

void Algebra::Solve(std::vector<float>& x, int n, const DenseMatrix& a, const std::vector<float>& b,
                    const std::vector<double>& diagonal, const std::string& sistema) const {
    DenseLU().Solve(x, n, a, b, static_cast<int>(diagonal.size()) >= n ? &diagonal : nullptr, sistema);
}

bool DenseLU::SameMatrix(int n, const DenseMatrix& a, const std::vector<double>* diagonal) const {
    const size_t nn = static_cast<size_t>(n) * static_cast<size_t>(n);
    if (n != n_ || (diagonal != nullptr) != withDiagonal_ || a.Size() != n) return false;
    if (std::memcmp(matrix_.data(), a[0], nn * sizeof(float)) != 0) return false;
    return !diagonal || std::memcmp(diagonal_.data(), diagonal->data(), static_cast<size_t>(n) * sizeof(double)) == 0;
}

namespace {

typedef double Dobles __attribute__((vector_size(32)));

// fila = origen in double precision, with the diagonal entry r replaced by
// *diagonal when given; returns the row's largest magnitude, and sets
// noFinito when an entry is not finite.
[[gnu::target_clones("avx", "default")]] double CopiarFila(double* __restrict fila, const float* __restrict origen,
                                                           size_t n, size_t r, const double* diagonal,
                                                           bool& noFinito) {
    typedef float Flotantes __attribute__((vector_size(16)));
    typedef int32_t Enteros __attribute__((vector_size(16)));
    Enteros malo = {0, 0, 0, 0};
    size_t c = 0;
    for (; c + 4 <= n; c += 4) {
        Flotantes f;
        std::memcpy(&f, origen + c, sizeof f);
        Enteros bits;
        std::memcpy(&bits, &f, sizeof bits);
        malo |= (bits & 0x7F800000) == 0x7F800000;  // all exponent bits: not finite
        const Dobles d = __builtin_convertvector(f, Dobles);
        std::memcpy(fila + c, &d, sizeof d);
    }
    bool sinFin = malo[0] | malo[1] | malo[2] | malo[3];
    for (; c < n; ++c) {
        fila[c] = origen[c];
        sinFin = sinFin || !std::isfinite(fila[c]);
    }
    if (diagonal) {
        fila[r] = *diagonal;
        sinFin = sinFin || !std::isfinite(fila[r]);
    }
    // The largest magnitude in four lanes: the largest of a set does not
    // depend on the order it is taken in.
    typedef int64_t Largos __attribute__((vector_size(32)));
    Dobles mayor = {0.0, 0.0, 0.0, 0.0};
    for (c = 0; c + 4 <= n; c += 4) {
        Largos b;
        std::memcpy(&b, fila + c, sizeof b);
        b &= 0x7FFFFFFFFFFFFFFFLL;  // the magnitudes: sign bits cleared
        Dobles a;
        std::memcpy(&a, &b, sizeof a);
        mayor = a > mayor ? a : mayor;
    }
    double m = std::max(std::max(mayor[0], mayor[1]), std::max(mayor[2], mayor[3]));
    for (; c < n; ++c) m = std::max(m, std::fabs(fila[c]));
    noFinito = noFinito || sinFin;
    return m;
}

// The elimination of the scaled partial pivoting LU on A (n x n, row by
// row), from column 0: the pivot search, the row swap and, for each row
// below with a non-zero in the column, its multiplier (a division, as the
// library does it) and the update of the pivot row's span, element by
// element, each a rounded product then a rounded difference, four at a time
// where the processor has the registers for it.
[[gnu::target_clones("avx", "default")]] void Eliminar(double* __restrict A, size_t un, const double* scale,
                                                       int* pivot, size_t* first, size_t* last,
                                                       const size_t* hasta) {
    last[un - 1] = un - 1;
    for (size_t k = 0; k + 1 < un; ++k) {
        // Pivot: the largest entry of the column against its row's largest
        // (each row's scale stays with its position, rows swapped or not).
        // A row whose first non-zero lies beyond k has none in the column.
        double mayorRelativo = 0.0;
        size_t elegida = un;
        for (size_t i = k; i <= hasta[k]; ++i) {
            if (first[i] > k) continue;
            const double v = A[i * un + k];
            if (v == 0.0) continue;
            const double t = std::fabs(v) / scale[i];
            if (t > mayorRelativo) {
                mayorRelativo = t;
                elegida = i;
            }
        }
        if (elegida == un) {
            A[k * un + k] = 0.0;
            last[k] = k;
            continue;
        }
        if (elegida != k) {
            std::swap(pivot[elegida], pivot[k]);
            std::swap(first[elegida], first[k]);
            std::swap_ranges(A + elegida * un, A + elegida * un + un, A + k * un);
        }
        const double* pk = A + k * un;
        const double p = pk[k];
        size_t ultima = un - 1;
        while (ultima > k && pk[ultima] == 0.0) --ultima;
        last[k] = ultima;
        for (size_t i = k + 1; i <= hasta[k]; ++i) {
            if (first[i] > k) continue;
            double* pi = A + i * un;
            if (pi[k] == 0.0) continue;
            const double t = pi[k] = pi[k] / p;
            size_t j = k + 1;
            for (; j + 4 <= ultima + 1; j += 4) {
                Dobles a, b;
                std::memcpy(&a, pi + j, sizeof a);
                std::memcpy(&b, pk + j, sizeof b);
                a -= t * b;
                std::memcpy(pi + j, &a, sizeof a);
            }
            for (; j <= ultima; ++j) pi[j] -= t * pk[j];
        }
    }
}

}  // namespace

bool DenseLU::Factor(int n, const DenseMatrix& a, const std::vector<double>* diagonal) {
    const size_t un = static_cast<size_t>(n), nn = un * un;
    ++factorisations_;
    n_ = n;
    withDiagonal_ = diagonal != nullptr;
    matrix_.assign(a[0], a[0] + nn);
    if (diagonal) diagonal_.assign(diagonal->begin(), diagonal->begin() + n);
    lu_.resize(nn);
    pivot_.resize(un);
    scale_.resize(un);
    first_.resize(un);
    last_.resize(un);
    bool noFinito = false;
    double mayor = 0.0;
    for (size_t r = 0; r < un; ++r) {
        // The row's largest magnitude counts the diagonal given apart, not
        // the single-precision one it replaces.
        double* fila = lu_.data() + r * un;
        const double m =
            CopiarFila(fila, matrix_.data() + r * un, un, r, diagonal ? &(*diagonal)[r] : nullptr, noFinito);
        scale_[r] = m;
        mayor = std::fmax(mayor, m);  // 0 for an empty matrix
        pivot_[r] = static_cast<int>(r);
        size_t primera = 0;
        while (primera < un && fila[primera] == 0.0) ++primera;
        first_[r] = primera;
    }
    // The last row that may hold a non-zero in each column: the rows below
    // it begin further right, and stay so (elimination fills in only to the
    // right of a row's first non-zero, and swaps exchange two rows that
    // both reach the column).
    hasta_.assign(un, 0);
    for (size_t r = 0; r < un; ++r)
        if (first_[r] < un) hasta_[first_[r]] = std::max(hasta_[first_[r]], r);
    for (size_t c = 1; c < un; ++c) hasta_[c] = std::max(hasta_[c], hasta_[c - 1]);
    regular_ = !noFinito && mayor > 0.0;
    if (!regular_) return false;

    Eliminar(lu_.data(), un, scale_.data(), pivot_.data(), first_.data(), last_.data(), hasta_.data());
    const double* A = lu_.data();
    // Meschach would stop the process on a zero pivot. A pivot within the
    // rounding of the single-precision coefficients of its own row means the
    // system is singular to their precision. (Against n times that rounding
    // of the largest entry of the whole matrix, as the test once was, the
    // rows of a sliver of cells a micrometre thick along a ceiling that the
    // jet touches passed for singular.)
    for (size_t i = 0; i < un && regular_; ++i)
        if (!(std::fabs(A[i * un + i]) > FLT_EPSILON * scale_[static_cast<size_t>(pivot_[i])])) regular_ = false;
    return regular_;
}

void DenseLU::Solve(std::vector<float>& x, int n, const DenseMatrix& a, const std::vector<float>& b,
                    const std::vector<double>* diagonal, const std::string& sistema) {
    x.assign(static_cast<size_t>(n < 0 ? 0 : n), 0.0f);
    if (n <= 0) return;
    if (!SameMatrix(n, a, diagonal)) Factor(n, a, diagonal);
    bool regular = regular_;
    if (regular) {
        const size_t un = static_cast<size_t>(n);
        y_.resize(un);
        bool finito = true;
        for (size_t i = 0; i < un; ++i) {
            y_[i] = b[static_cast<size_t>(pivot_[i])];
            finito = finito && std::isfinite(y_[i]);
        }
        // Forward with L's unit diagonal, then back with U, each row's sum of
        // products taken first and then subtracted, as the library does
        // (zero entries add nothing to a sum, within a row's non-zero span
        // or outside it); entries before the first non-zero of the
        // right-hand side, and after the last of the intermediate one, are
        // set to +0.
        size_t desde = 0;
        while (desde < un && y_[desde] == 0.0) y_[desde++] = 0.0;
        const double* A = lu_.data();
        for (size_t i = desde; i < un; ++i) {
            const double* fila = A + i * un;
            double suma = 0.0;
            for (size_t j = first_[i]; j < i; ++j) suma += fila[j] * y_[j];
            y_[i] = (y_[i] - suma) / 1.0;
        }
        size_t hasta = un;
        while (hasta > 0 && y_[hasta - 1] == 0.0) y_[--hasta] = 0.0;
        for (size_t i = hasta; i-- > 0;) {
            const double* fila = A + i * un;
            double suma = 0.0;
            for (size_t j = i + 1; j <= last_[i]; ++j) suma += fila[j] * y_[j];
            y_[i] = (y_[i] - suma) / fila[i];
        }
        for (size_t i = 0; i < un; ++i) {
            x[i] = static_cast<float>(y_[i]);
            finito = finito && std::isfinite(x[i]);
        }
        regular = finito;
    }
    Global1::Comprobar(regular, "Modelo zonal: el sistema " + sistema + " (" + std::to_string(n) +
                                    " ecuaciones) es singular o tiene coeficientes no finitos");
}
