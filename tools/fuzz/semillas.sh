#!/bin/sh
# Seed corpora of the fuzz targets, made from the shipped input files.
# Usage: tools/fuzz/semillas.sh <folder> [<fuzz build folder>]
#   (creates <folder>/<target>/; the packed weather seeds are made by the
#   fuzz build's semillas_clima_binario, build-fuzz by default)
set -eu
raiz=$(cd "$(dirname "$0")/../.." && pwd)
dest=${1:?folder of the corpora}
build=${2:-$raiz/build-fuzz}
lib=$raiz/data/Libreria
empaquetador=$build/fuzz/semillas_clima_binario
if [ ! -x "$empaquetador" ]; then
  echo "semillas.sh: falta $empaquetador (cmake --build $build --target fuzz)" >&2
  exit 1
fi
for t in leerbdl defectos schedules parametros clima_texto clima_binario meteo proprad capas driver; do
  mkdir -p "$dest/$t"
done
cp "$raiz/examples/ejemplo/ejemplo.inp" "$lib/Ostrel/defectos.inp" "$lib/Ostrel/BDCatalogo.bdc" "$dest/leerbdl/"
# A library entry as the glazing library writes them (name at column 48).
printf '%-15s%-32s%-16s\n  NLAYER = 2\n  TSOL = ( 0.6, 0.59 )\n  ..\n' '$LIBRARY-ENTRY' GLASS-TYPE-CODE 2001 \
  > "$dest/leerbdl/biblioteca.dat"
cp "$lib/Ostrel/defectos.inp" "$dest/defectos/"
# The example holds no schedule; the catalogue holds the day, week and annual
# schedules that runs take.
cp "$raiz/examples/ejemplo/ejemplo.inp" "$lib/Ostrel/BDCatalogo.bdc" "$dest/schedules/"
cp "$raiz/examples/ejemplo/ejemplo.inp" "$dest/parametros/"
cp "$raiz/examples/ejemplo/ejemplo.inp" "$dest/driver/"
# The example under the other calculation methods (the sub-hourly one at the
# shortest step the driver target runs) and as a peak-load run: each runs to
# the driver's end, through a calculation of its own.
ejemplo=$raiz/examples/ejemplo/ejemplo.inp
sed 's/^CALCULATION-METHOD = INDIRECTO/CALCULATION-METHOD = DIRECTO/' "$ejemplo" > "$dest/driver/directo.inp"
sed 's/^CALCULATION-METHOD = INDIRECTO/CALCULATION-METHOD = DIRECTO1/; s/^TIME-STEP = 3600/TIME-STEP = 900/' \
  "$ejemplo" > "$dest/driver/directo1.inp"
sed 's/^CALCULATION-METHOD = INDIRECTO/CALCULATION-METHOD = MATRICIAL/' "$ejemplo" > "$dest/driver/matricial.inp"
sed 's/^PROGRAM = DEMANDA/PROGRAM = PUNTA/' "$ejemplo" > "$dest/driver/punta.inp"
cp "$raiz/examples/ejemplo/ejemplo.inp" "$lib/Ostrel/BDCatalogo.bdc" "$dest/capas/"
for z in "$lib"/Meteorologia/*.MET2; do
  # Short files keep each input cheap: two days of records, one for the
  # statistics (whose reader repeats what it reads to make a year).
  head -n 50 "$z" > "$dest/clima_texto/$(basename "$z")"
  head -n 26 "$z" > "$dest/meteo/$(basename "$z")"
done
cp "$lib/Ostrel/default.bulb" "$dest/proprad/"
# Whole packed years of the shipped weather (the target's harness repairs
# the record numbers of a mutated year, so the mutations reach the hours).
"$empaquetador" "$dest/clima_binario" > /dev/null
