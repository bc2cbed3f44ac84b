#include "Algebra.h"

#include <cfloat>
#include <cmath>

#include "Global1.h"

extern "C" {
#include <meschach/matrix.h>
#include <meschach/matrix2.h>
}
// Meschach's helper macros would shadow ordinary C++ names below.
#undef min
#undef max
#undef error
#undef catch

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
    SolveDense(x, n, a, b, nullptr, sistema);
}

void Algebra::Solve(std::vector<float>& x, int n, const DenseMatrix& a, const std::vector<float>& b,
                    const std::vector<double>& diagonal, const std::string& sistema) const {
    SolveDense(x, n, a, b, static_cast<int>(diagonal.size()) >= n ? &diagonal : nullptr, sistema);
}

void Algebra::SolveDense(std::vector<float>& x, int n, const DenseMatrix& a, const std::vector<float>& b,
                         const std::vector<double>* diagonal, const std::string& sistema) const {
    x.assign(static_cast<size_t>(n < 0 ? 0 : n), 0.0f);
    if (n <= 0) return;
    const unsigned un = static_cast<unsigned>(n);
    double mayor = 0.0;
    bool finito = true;
    MAT* lu = m_get(un, un);
    VEC* derecha = v_get(un);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const double v = diagonal && r == c ? (*diagonal)[static_cast<size_t>(r)] : a[r][c];
            finito = finito && std::isfinite(v);
            mayor = std::fmax(mayor, std::fabs(v));
            lu->me[r][c] = v;
        }
        derecha->ve[r] = b[static_cast<size_t>(r)];
        finito = finito && std::isfinite(derecha->ve[r]);
    }
    PERM* pivotes = px_get(un);
    bool regular = finito && mayor > 0.0;
    if (regular) {
        LUfactor(lu, pivotes);
        // Meschach would stop the process on a zero pivot. A pivot this small
        // against the largest entry means the system is singular to the
        // precision of its single-precision coefficients.
        const double umbral = static_cast<double>(n) * FLT_EPSILON * mayor;
        for (int i = 0; i < n && regular; ++i)
            if (!(std::fabs(lu->me[i][i]) > umbral)) regular = false;
    }
    if (regular) {
        VEC* solucion = LUsolve(lu, pivotes, derecha, VNULL);
        for (int i = 0; i < n; ++i) {
            x[static_cast<size_t>(i)] = static_cast<float>(solucion->ve[i]);
            regular = regular && std::isfinite(x[static_cast<size_t>(i)]);
        }
        v_free(solucion);
    }
    px_free(pivotes);
    v_free(derecha);
    m_free(lu);
    Global1::Comprobar(regular, "Modelo zonal: el sistema " + sistema + " (" + std::to_string(n) +
                                    " ecuaciones) es singular o tiene coeficientes no finitos");
}
