#!/usr/bin/env bash
# The engine lines that a corpus reaches through one fuzz target: every
# input of the folders (or the files) given is run once by the target of the
# coverage build (tools/fuzz/construir.sh --cobertura), and clang's report
# gives, source file by source file, the functions and lines they ran.
# Usage: tools/fuzz/alcance.sh <target> <folder or file>... [-- <engine source>...]
#   e.g. tools/fuzz/alcance.sh driver /tmp/fuzz/semillas/driver -- engine/zonal
#   Without sources after "--", every engine file the target holds. BUILD
#   names the coverage build (build-fuzz-cov by default).
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd)
objetivo=${1:?target: leerbdl, driver...}
shift
entradas=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  entradas+=("$1")
  shift
done
[ $# -gt 0 ] && shift
fuentes=("$@")
[ ${#entradas[@]} -gt 0 ] || { echo "alcance.sh: no input folder or file" >&2; exit 1; }
build=${BUILD:-$raiz/build-fuzz-cov}
programa=$build/fuzz/fuzz_$objetivo
if [ ! -x "$programa" ]; then
  echo "alcance.sh: falta $programa (tools/fuzz/construir.sh --cobertura)" >&2
  exit 1
fi
version=$(clang -dumpversion | cut -d. -f1)
perfiles=$(mktemp -d)
trap 'rm -rf "$perfiles"' EXIT
# -runs=0 runs each input of the folders once and fuzzes nothing; a file
# given on its own is run once too.
carpetas=0
for e in "${entradas[@]}"; do
  [ -d "$e" ] && carpetas=1
done
opciones=(-rss_limit_mb=4096 -timeout=120)
[ $carpetas = 1 ] && opciones+=(-runs=0)
LLVM_PROFILE_FILE="$perfiles/%p.profraw" "$programa" "${opciones[@]}" "${entradas[@]}" 2>&1 |
  grep -E "entradas|ERROR|INFO: seed corpus" || true
"llvm-profdata-$version" merge -sparse "$perfiles"/*.profraw -o "$perfiles/alcance.profdata"
# The report names the sources as the compiler saw them (relative to the
# build folder when ccache rewrote the paths): it is cut here to the files
# under the paths asked for.
"llvm-cov-$version" report "$programa" -instr-profile="$perfiles/alcance.profdata" -show-region-summary=false \
  -show-branch-summary=false -show-instantiation-summary=false |
  awk -v fuentes="${fuentes[*]}" '
    BEGIN { n = split(fuentes, f, " ") }
    NR <= 2 { print; next }
    /^TOTAL/ || /^---/ { next }
    {
      nombre = $1
      sub(/^(\.\.\/)+/, "", nombre)
      if (visto[nombre]++) next
      elegido = n == 0
      for (i = 1; i <= n && !elegido; i++) elegido = index(nombre, f[i]) == 1
      if (!elegido) next
      print
      lineas += $5
      perdidas += $6
    }
    END {
      printf "lines run: %d of %d (%.1f%%)\n", lineas - perdidas, lineas, lineas ? 100 * (lineas - perdidas) / lineas : 0
    }'
