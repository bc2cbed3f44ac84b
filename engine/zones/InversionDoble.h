// Inverse of the small dense matrices of a zone's surface balances, in double
// precision, shared by the matrix and the surface heat-balance methods.
#pragma once

#include <vector>

namespace zonas {

// In-place Gauss-Jordan inverse with partial pivoting; false when a pivot
// vanishes against the size of the matrix's entries (the caller names the
// zone in its fatal message).
bool InvertirDoble(std::vector<std::vector<double>>& a);

}  // namespace zonas
