// Test support: a file of megabytes stands in a stored reference by its
// length and hash.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The standard 64-bit FNV-1a hash of the bytes: offset basis
// 14695981039346656037, prime 1099511628211.
uint64_t Fnv1a64(std::string_view datos);
// "<length> <Fnv1a64 in 16 hex digits>" of a text.
std::string Huella(std::string_view datos);
