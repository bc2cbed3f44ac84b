// Small vector and geometry operations of the zonal air model, and its dense
// linear solve (LU with partial pivoting through Meschach).
//
// Vectors are single-precision arrays, points are (x, y, z) in the room frame;
// the 2-D operations work in the x-z plane of a cell section.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "Geometria.h"

// Dense n x n matrix of single-precision reals, row by row.
class DenseMatrix {
public:
    DenseMatrix() = default;
    explicit DenseMatrix(int n) { Resize(n); }
    void Resize(int n) {
        n_ = n < 0 ? 0 : n;
        a_.assign(static_cast<size_t>(n_) * static_cast<size_t>(n_), 0.0f);
    }
    void Zero() { std::fill(a_.begin(), a_.end(), 0.0f); }
    // The matrix set to 0 for an assembly. An assembly over the same cells
    // as the last one (`mismas`) assigns the same off-diagonal places again
    // and adds only to the diagonal: then the diagonal alone is cleared.
    void StartAssembly(int n, bool& mismas) {
        if (mismas && n == n_) {
            for (int i = 0; i < n_; ++i) (*this)[i][i] = 0.0f;
        } else {
            Resize(n);
            mismas = true;
        }
    }
    int Size() const { return n_; }
    float* operator[](int r) { return a_.data() + static_cast<size_t>(r) * static_cast<size_t>(n_); }
    const float* operator[](int r) const { return a_.data() + static_cast<size_t>(r) * static_cast<size_t>(n_); }

private:
    int n_ = 0;
    std::vector<float> a_;
};

// The dense LU solve of the zonal model's systems, keeping its workspace from
// one solve to the next and the factors of the last matrix it was given: the
// inner air-flow passes often assemble the very same mass matrix again, and
// the four transport solves of a jet step share one matrix. The arithmetic is
// the matrix library's LU with scaled partial pivoting (in double precision),
// step by step and in the same order, so a solution comes out the same to the
// last bit; only products with an exact zero, which change no value, are left
// out, and the band of zeros a cell's few neighbours leave in each row is
// never swept.
class DenseLU {
public:
    // x with A x = b (n unknowns); the diagonal in double precision when
    // given (n entries). A singular or non-finite system is the engine's
    // fatal error naming the system.
    void Solve(std::vector<float>& x, int n, const DenseMatrix& a, const std::vector<float>& b,
               const std::vector<double>* diagonal, const std::string& sistema);
    // Factorisations made so far (a matrix met again is not factorised).
    long Factorisations() const { return factorisations_; }

private:
    bool SameMatrix(int n, const DenseMatrix& a, const std::vector<double>* diagonal) const;
    bool Factor(int n, const DenseMatrix& a, const std::vector<double>* diagonal);

    int n_ = -1;                   // order of the factors held, -1 for none
    bool regular_ = false;         // the factors held solve their system
    std::vector<float> matrix_;    // the matrix they factorise, row by row
    std::vector<double> diagonal_; // its double-precision diagonal, if any
    bool withDiagonal_ = false;
    std::vector<double> lu_;       // L below the diagonal, U on and above it
    std::vector<int> pivot_;       // row of the system at each position
    std::vector<double> scale_;    // largest entry of each row, by position
    // Each row's first non-zero column (L lies from there to the diagonal)
    // and last one (U lies from the diagonal to there): the elimination
    // fills in nothing outside them.
    std::vector<size_t> first_, last_;
    std::vector<size_t> hasta_;  // last row that may reach each column
    std::vector<double> y_;
    long factorisations_ = 0;
};

class Algebra {
public:
    // Exchange sort, ascending; equal values are not exchanged.
    void SortAscending(float* v, int n) const;
    // Exact equality of every entry; true for n = 0, false for n < 0.
    bool EqualVectors(const float* a, const float* b, int n) const;
    // Euclidean norm, accumulated in single precision.
    float Norm(const float* v, int n) const;
    void Subtract(float* out, const float* a, const float* b, int n) const;
    // Exact equality of two r x c tables; for r <= 0 true exactly when r c = 0.
    bool EqualPointSets(const float* const* a, const float* const* b, int r, int c) const;
    void Cross(float* out, const float* a, const float* b) const;
    // Angle between two 2-D vectors, radians.
    float Angle2D(const float* a, const float* b) const;
    // Area of the quadrilateral whose diagonal is p1-p4 (triangles p1-p3-p4
    // and p1-p2-p4); a point given twice gives one triangle's area.
    float QuadArea(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) const;
    // Perimeter of the closed polygon p1-p2-p3-p4.
    float QuadPerimeter(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4) const;
    // Crossing of line a-b with line c-d in the x-z plane (y of a). Vertical
    // or parallel lines divide by zero; callers test for parallel medians.
    Point3 IntersectLines2D(const Point3& a, const Point3& b, const Point3& c, const Point3& d) const;
    // Centroid of the triangle in the x-z plane; (0, 0, 0) for a degenerate
    // triangle (parallel medians).
    Point3 TriangleCentroid(const Point3& p1, const Point3& p2, const Point3& p3) const;
    // x with A x = b (n unknowns), through a DenseLU of its own (a loop that
    // solves again and again keeps its own DenseLU). A singular or
    // non-finite system is the engine's fatal error naming the system.
    void Solve(std::vector<float>& x, int n, const DenseMatrix& a, const std::vector<float>& b,
               const std::string& sistema = "del modelo zonal") const;
    // The same with the diagonal given in double precision (n entries).
    void Solve(std::vector<float>& x, int n, const DenseMatrix& a, const std::vector<float>& b,
               const std::vector<double>& diagonal, const std::string& sistema) const;
};
