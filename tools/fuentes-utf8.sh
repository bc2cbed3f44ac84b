#!/usr/bin/env bash
# Every source, script and page of the tree (code, tests, docs, build files)
# is UTF-8; string literals keep Windows-1252 bytes as escapes. Left out: the
# data files whose formats are Windows-1252 (library, weather, case files,
# decks, results references), by their place or their extension, and binary
# files (images, the PDF, packed years...), known by their content: a file
# holding a NUL byte, which no text of the tree has. Prints each file that
# does not decode and exits 1; exits 0 when all do. One process reads them
# all.
# Usage: tools/fuentes-utf8.sh [folder of the checkout]
set -euo pipefail
raiz=${1:-$(dirname "$0")/..}
cd "$raiz"

exec python3 - <<'PY'
import fnmatch
import os
import subprocess
import sys

# Windows-1252 by their format.
CP1252 = ("data/Libreria/*", "data/examples/*", "*/referencia/*",
          "*.inp", "*.kvt", "*.KVT", "*.MET2", "*.met2", "*.res", "*.dat", "*.DAT", "*.bdc", "*.bulb")


def listar():
    try:
        salida = subprocess.run(["git", "ls-files", "-z"], check=True, capture_output=True).stdout
        return [os.fsdecode(f) for f in salida.split(b"\0") if f]
    except (OSError, subprocess.CalledProcessError):
        # Not a git checkout: every file but the repository's and the builds'.
        rutas = []
        for carpeta, subcarpetas, ficheros in os.walk("."):
            subcarpetas[:] = [d for d in subcarpetas
                              if not (carpeta == "." and (d == ".git" or d.startswith("build")))]
            rutas += [os.path.relpath(os.path.join(carpeta, f), ".") for f in ficheros]
        return sorted(rutas)


malos = revisados = 0
for ruta in listar():
    if any(fnmatch.fnmatchcase(ruta, p) for p in CP1252) or not os.path.isfile(ruta):
        continue
    with open(ruta, "rb") as f:
        datos = f.read()
    if b"\0" in datos:
        continue
    revisados += 1
    try:
        datos.decode("utf-8")
    except UnicodeDecodeError:
        print("No es UTF-8: " + ruta)
        malos += 1

if malos:
    print(f"{malos} de {revisados} archivos no son UTF-8")
    sys.exit(1)
print(f"{revisados} archivos, todos UTF-8")
PY
