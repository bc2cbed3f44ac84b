#!/usr/bin/env bash
# Installs what is missing, builds, and runs the engine on the bundled example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$JOBS" --target quarvel libreria
BIN="$PWD/build/bin"
CASO="$PWD/build/ejemplo"
mkdir -p "$CASO/Temporal"
cp examples/ejemplo/ejemplo.inp "$CASO/"
"$BIN/quarvel" "#$CASO/ejemplo.inp,$BIN/Libreria/Meteorologia/ZONA_C.MET2,,$CASO/ejemplo.sal,$BIN/Libreria/Ostrel/tablas(ccte).dat,$CASO/Temporal/marca.txt"
echo
echo "Case folder: $CASO"
ls -l "$CASO"
