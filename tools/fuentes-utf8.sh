#!/usr/bin/env bash
# Every source, script and page of the tree (code, tests, docs, build files)
# is UTF-8; string literals keep Windows-1252 bytes as escapes. The data
# files whose formats are Windows-1252 (library, weather, case files, decks,
# results references) and binary files are left out. Prints each file that
# does not decode and exits 1; exits 0 when all do.
# Usage: tools/fuentes-utf8.sh [folder of the checkout]
set -euo pipefail
raiz=${1:-$(dirname "$0")/..}
cd "$raiz"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  listar() { git ls-files -z; }
else
  listar() { find . -path ./.git -prune -o -path './build*' -prune -o -type f -print0 | sed -z 's|^\./||'; }
fi

malos=0
revisados=0
while IFS= read -r -d '' f; do
  case "$f" in
    # Windows-1252 by their format, or binary.
    data/Libreria/* | data/examples/* | */referencia/*) continue ;;
    *.png | *.jpg | *.JPG | *.jpeg | *.pdf | *.xlsx | *.bin | *.ico) continue ;;
    *.inp | *.kvt | *.KVT | *.MET2 | *.met2 | *.res | *.dat | *.DAT | *.bdc | *.bulb) continue ;;
  esac
  [ -f "$f" ] || continue
  revisados=$((revisados + 1))
  if ! iconv -f UTF-8 -t UTF-8 "$f" >/dev/null 2>&1; then
    echo "No es UTF-8: $f"
    malos=$((malos + 1))
  fi
done < <(listar)

if [ "$malos" -gt 0 ]; then
  echo "$malos de $revisados archivos no son UTF-8"
  exit 1
fi
echo "$revisados archivos, todos UTF-8"
