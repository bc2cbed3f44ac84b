// Dense linear algebra of the modal finite-difference model, done by the
// Meschach library (symmetric eigen-decomposition, LU factorisation with
// partial pivoting). Meschach's headers define macros (error, catch, min,
// max) that clash with C++, so they stay inside the one source file behind
// these functions.
//
// Meschach runs in its default error mode, in which a library error prints
// a message and ends the process. These functions check what would make the
// library fail (non-finite input, a singular matrix) before handing it over,
// and return false instead, so that the caller can report the failure with
// the element's name.
#pragma once

#include <vector>

namespace algebra_modal {

// Eigen-decomposition of the symmetric tridiagonal n x n matrix with
// diagonal d[0 .. n-1] and off-diagonal e[i] at (i, i-1) and (i-1, i),
// i = 1 .. n-1 (e[0] unused). On return valores holds the n eigenvalues in
// the solver's order and vectores (n x n, row-major) the orthonormal
// eigenvectors as columns: vectores[i * n + m] is component i of the vector
// of valores[m]. False (nothing computed) when an entry is not finite.
bool AutovaloresTridiagonal(int n, const std::vector<double>& d, const std::vector<double>& e,
                            std::vector<double>& valores, std::vector<double>& vectores);

// The same eigenvalues with only the first and the last component of each
// orthonormal eigenvector (primera[m], ultima[m]): an implicit QL iteration
// that carries two rows of the eigenvector matrix, n² work instead of n³,
// for a model that answers from its faces alone. False when an entry is not
// finite or the iteration does not settle.
bool ExtremosTridiagonal(int n, const std::vector<double>& d, const std::vector<double>& e,
                         std::vector<double>& valores, std::vector<double>& primera, std::vector<double>& ultima);

// Replaces the n x n matrix a (row-major) by its inverse, from an LU
// factorisation with partial pivoting. False, with a unchanged, when a
// holds a non-finite entry or is singular (a pivot that vanishes against
// the matrix's largest entry).
bool InvertirLU(int n, std::vector<double>& a);

}  // namespace algebra_modal
