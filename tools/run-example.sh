#!/usr/bin/env bash
# Installs what is missing, builds the engine alone, runs it on the bundled
# example with the zone C weather file and prints the annual and monthly
# heating and cooling demands read back from the results file.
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
# The building block as the editor reads it: the line after the title, then
# the line after each of the next two titles.
iconv -f WINDOWS-1252 -t UTF-8 "$CASO/ejemplo.res" | awk -F', *' '
    /RESULTADOS A NIVEL EDIFICIO/ { bloque = 1; n = 0; next }
    bloque && n < 6 { linea[++n] = $0 }
    END {
        if (n < 6) { print "results file without its building block" > "/dev/stderr"; exit 1 }
        split(linea[2], anual, ", *"); split(linea[4], cal, ", *"); split(linea[6], ref, ", *")
        printf "Demands of the example dwelling, zone C weather (kWh/m2 of floor)\n\n"
        printf "%-8s %12s %12s\n", "month", "heating", "cooling"
        split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", mes, " ")
        for (m = 1; m <= 12; ++m) printf "%-8s %12.2f %12.2f\n", mes[m], (cal[m] == 0 ? 0 : -cal[m]), ref[m]
        printf "%-8s %12.2f %12.2f\n", "year", (anual[1] == 0 ? 0 : -anual[1]), anual[2]
    }'
echo
echo "Case folder: $CASO"
