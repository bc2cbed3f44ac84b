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
# A seed made from a shipped file by sed edits, applied in turn: an edit that
# matches nothing would leave the seed as it was, in silence, and the model it
# was written to reach unreached; the script stops instead, and leaves no
# seed under that name. The edits are made on a copy beside the seed, which
# takes the seed's name only once every edit has changed it.
# Usage: variante <source> <seed> <sed expression>...
variante() {
  origen=$1 semilla=$2
  shift 2
  cp "$origen" "$semilla.editada"
  for e in "$@"; do
    sed "$e" "$semilla.editada" > "$semilla.sed"
    if cmp -s "$semilla.editada" "$semilla.sed"; then
      rm -f "$semilla.sed" "$semilla.editada" "$semilla"
      echo "semillas.sh: la edición no cambia nada de $origen para $semilla: $e" >&2
      exit 1
    fi
    mv "$semilla.sed" "$semilla.editada"
  done
  mv "$semilla.editada" "$semilla"
}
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
variante "$ejemplo" "$dest/driver/directo.inp" 's/^CALCULATION-METHOD = INDIRECTO/CALCULATION-METHOD = DIRECTO/'
variante "$ejemplo" "$dest/driver/directo1.inp" 's/^CALCULATION-METHOD = INDIRECTO/CALCULATION-METHOD = DIRECTO1/' \
  's/^TIME-STEP = 3600/TIME-STEP = 900/'
variante "$ejemplo" "$dest/driver/matricial.inp" 's/^CALCULATION-METHOD = INDIRECTO/CALCULATION-METHOD = MATRICIAL/'
variante "$ejemplo" "$dest/driver/punta.inp" 's/^PROGRAM = DEMANDA/PROGRAM = PUNTA/'
# The models that no variant of the example reaches, each in a deck that the
# tests run (decks/): the Trombe wall (ZonaTrombe.QuarvelCalculaLaCasaConMuroTrombe);
# the zonal model's cells and jets, with a jet from the ceiling
# (CalculoDirecto.QuarvelModeloZonalEntradaEnElTecho, January at 16 C), with
# no jet (CalculoDirecto.QuarvelModeloZonalResuelveLasCeldas without its fan)
# and with a pollutant from painted boards
# (CalculoDirecto.QuarvelModeloZonalChorroQueLlegaAlTecho, January); and the
# air and water radiators: the tests' direct-method box of the ideal system
# (CalculoDirecto.QuarvelSistemaIdealEscribeSuTraza) under the air-radiator
# method, its roof carrying the tests' air radiator and a pond fed by their
# water radiator (Muro.AccesoriosDelMuro, PanelRadiante.AguaDeOtroPanelODeSuRadiador),
# with the "Night" schedule that a water radiator runs on.
cp "$raiz"/tools/fuzz/decks/*.inp "$dest/driver/"
# The library glazing: the validation box of case 600 (double glazing of the
# glazing library), at the latitude of the zone C weather that the target
# runs on (the file and the deck must share a hemisphere).
variante "$raiz/tests/validacion/caso600.inp" "$dest/driver/caso600.inp" 's/^LATITUDE = 39.83$/LATITUDE = -34.9/'
# The slatted blind: the example's north window of the living room with the
# tests' blind over the library's double glazing
# (IntegracionEnvolvente.VidrioDobleConLamasSobreElClimaDelAno).
variante "$ejemplo" "$dest/driver/lamas.inp" '/^"Ventana estar norte" = WINDOW$/{n;s/^   GLASS-TYPE = "Doble vidriado"$/   GLASS-TYPE = "Vidrio doble"\n'\
'   POSITION-LAMAS = HORIZONTAL\n   LAMAS-WIDTH = 0.05\n   LAMAS-DISTANCE = 0.04\n   LAMAS-ANGLE = 30\n'\
'   LAMAS-TRANSMISIVITY = 0.05\n   LAMAS-REFLECTIVITY = 0.6/}'
printf '\n"Vidrio doble" = GLASS-TYPE\n   TYPE = GLASS-TYPE-CODE\n   GLASS-TYPE-CODE = "2001"\n   ..\n' \
  >> "$dest/driver/lamas.inp"
cp "$raiz/examples/ejemplo/ejemplo.inp" "$lib/Ostrel/BDCatalogo.bdc" "$dest/capas/"
for z in "$lib"/Meteorologia/*.MET2; do
  # Short files keep most inputs cheap: two days of records, one for the
  # statistics (whose reader repeats what it reads to make a year).
  head -n 50 "$z" > "$dest/clima_texto/$(basename "$z")"
  head -n 26 "$z" > "$dest/meteo/$(basename "$z")"
done
# And one whole year for each, as shipped: only a file of 8760 records
# reaches the checks at the year's end (what follows it), only one larger
# than the line reader's buffer makes it read again, and libFuzzer takes the
# largest seed for the largest input it makes (-max_len), so that no input
# could otherwise be a year long.
# Beside it, the line reader's bounds within that size, each ending in its
# fatal message: the year with a line after it, and a line longer than any
# the reader takes (64 kB).
for t in clima_texto meteo; do
  cp "$lib/Meteorologia/ZONA_C.MET2" "$dest/$t/ano_ZONA_C.MET2"
  { cat "$lib/Meteorologia/ZONA_C.MET2"; echo "1 1 1"; } > "$dest/$t/ano_y_una_linea.MET2"
  { head -n 2 "$lib/Meteorologia/ZONA_C.MET2"; head -c 70000 /dev/zero | tr '\0' '1'; echo; } \
    > "$dest/$t/linea_larga.MET2"
done
cp "$lib/Ostrel/default.bulb" "$dest/proprad/"
# Whole packed years of the shipped weather (the target's harness repairs
# the record numbers of a mutated year, so the mutations reach the hours).
"$empaquetador" "$dest/clima_binario" > /dev/null
