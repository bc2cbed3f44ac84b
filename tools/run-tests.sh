#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test twice: once in a plain
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer. Both
# builds stop on any compiler warning. The sanitized build's tests run in the
# users' locale (es_UY.UTF-8, a decimal comma), the plain build's in
# C.UTF-8, so that both locales are held to the same tests. The year-long
# physics tables run in the plain build alone (tests/CMakeLists.txt,
# HALVORA_TESTS_ANUALES): under the sanitizers they take minutes each and
# reach no code the shorter tests do not.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
# Line tables (-g1) are all the debug information these builds need: the
# sanitizers' and a crash's stack traces name each function, file and line.
# Full information (-g) would take a third more of the plain build's time.

cmake -S . -B build-asan -DHALVORA_WERROR=ON -DHALVORA_SANITIZE=ON -DHALVORA_TESTS_ANUALES=OFF \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 >/dev/null
cmake --build build-asan -j "$JOBS"
(cd build-asan && LANG=es_UY.UTF-8 LC_ALL=es_UY.UTF-8 \
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure --no-label-summary -j "$JOBS")

cmake -S . -B build -DHALVORA_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVORA_BENCH=ON \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build -j "$JOBS"
(cd build && LANG=C.UTF-8 LC_ALL=C.UTF-8 ctest --output-on-failure --no-label-summary -j "$JOBS")

# The validation table of the test box.
bash tools/validacion.sh build
