#!/usr/bin/env bash
# Installs what the fuzz targets need, when any of it is missing, and builds
# them: the project's own packages (tools/deps.sh), clang with its libFuzzer
# and sanitizer runtimes, and the LLVM tools of the coverage report.
# Usage: [JOBS=n] tools/fuzz/construir.sh [--cobertura] [<build folder>]
#   build-fuzz by default; with --cobertura, build-fuzz-cov, whose targets
#   also write clang's source coverage (for tools/fuzz/alcance.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
cobertura=OFF
if [ "${1:-}" = "--cobertura" ]; then
  cobertura=ON
  shift
fi
build=${1:-$([ "$cobertura" = ON ] && echo build-fuzz-cov || echo build-fuzz)}

bash tools/deps.sh
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
instalar() {
  local faltan=()
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || faltan+=("$p")
  done
  if [ ${#faltan[@]} -gt 0 ]; then
    echo "Installing: ${faltan[*]}"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${faltan[@]}"
  fi
}
instalar clang
# The runtimes and tools of the installed clang's own version.
version=$(clang -dumpversion | cut -d. -f1)
instalar "libclang-rt-$version-dev" "llvm-$version"

JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
lanzador=()
if command -v ccache >/dev/null 2>&1; then
  lanzador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVORA_SANITIZE=ON \
  -DHALVORA_FUZZ=ON -DHALVORA_FUZZ_COVERAGE=$cobertura -DHALVORA_TESTS=OFF "${lanzador[@]}" >/dev/null
cmake --build "$build" -j "$JOBS" --target fuzz
