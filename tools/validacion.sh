#!/usr/bin/env bash
# Builds the engine and the validation table, runs the test box of ASHRAE
# Standard 140 (tests/validacion: cases 600, 900, 600FF, 900FF) by the three
# calculation methods under the Denver 2020 weather kept beside the decks
# (tests/validacion/DENVER_725650.MET2) and prints one table: each annual
# figure by each method beside the reference programs' range, the sun
# incident on each face, the windows' transmissivity and the box's steady
# conductance.
#
#   bash tools/validacion.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="${1:-build}"
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
    cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
JOBS=$(nproc 2>/dev/null || echo 2)
cmake --build "$BUILD" -j "$JOBS" --target tabla_validacion >/dev/null
SCRATCH=$(mktemp -d)
trap 'rm -rf "$SCRATCH"' EXIT
timeout 600 "$BUILD/tests/tabla_validacion" "$SCRATCH/tabla"
