#!/usr/bin/env bash
# Re-runs every variant of the example dwelling whose demands the docs quote
# in a table (zone C weather; INDIRECTO, MATRICIAL and DIRECTO1) and prints,
# per docs file and table row, the row as the docs have it and as it reads
# now, marked "=" when they agree to the last digit. Figures quoted in the
# running text are printed after the tables, to be compared by hand; the
# rows the script cannot measure are listed at the end as manual.
#
#   bash tools/medir-docs.sh <build>/bin            compare
#   bash tools/medir-docs.sh <build>/bin --escribir  also rewrite the rows in place
#
# Each variant changes a copy of the defaults (defectos.inp), of the
# catalogue (BDCatalogo.bdc), of the deck or of the weather file; at most
# six engine runs at once. The exit status is 1 when a row differs (before
# any rewriting), 3 when a run fails.
set -u
[ $# -ge 1 ] && [ -d "$1" ] || { echo "uso: medir-docs.sh <build>/bin [--escribir]" >&2; exit 2; }
BIN=$(cd "$1" && pwd)
ESCRIBIR=0; [ "${2:-}" = "--escribir" ] && ESCRIBIR=1
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DECK="$ROOT/examples/ejemplo/ejemplo.inp"
[ -x "$BIN/quarvel" ] && [ -d "$BIN/Libreria/Ostrel" ] || { echo "$BIN: sin quarvel o sin Libreria (cmake --build build --target quarvel libreria)" >&2; exit 2; }
W=$(mktemp -d); trap 'rm -rf "$W"' EXIT
export BIN DECK W
T0=$(date +%s)

# ---------------------------------------------------------------- variants
# caso ID METHODS DEFAULTS_SED CATALOGUE_SED DECK_AWK [WEATHER_SED [WEATHER_NAME]]
# METHODS: letters I (INDIRECTO), M (MATRICIAL), D (DIRECTO1).
caso() {
    local d="$W/c/$1"; mkdir -p "$d"
    printf '%s' "$2" >"$d/metodos"; printf '%s' "$5" >"$d/deck.awk"
    cp -r "$BIN/Libreria/Ostrel" "$d/Ostrel"
    [ -z "$3" ] || sed -i "$3" "$d/Ostrel/defectos.inp"
    [ -z "$4" ] || sed -i "$4" "$d/Ostrel/BDCatalogo.bdc"
    local met="$BIN/Libreria/Meteorologia/ZONA_C.MET2"
    if [ -n "${6:-}" ] || [ -n "${7:-}" ]; then
        mkdir -p "$d/clima"; cp "$met" "$d/clima/${7:-ZONA_C.MET2}"; met="$d/clima/${7:-ZONA_C.MET2}"
        [ -z "${6:-}" ] || sed -i "$6" "$met"
    fi
    printf '%s' "$met" >"$d/clima.ruta"
}
def() { printf 's/^%s = .*/%s = %s/;' "$1" "$1" "$2"; }          # a defaults line's value
catdia() { printf '/^"%s" = DAY-SCHEDULE-PD/,/^ *\\.\\./s/\\<%s\\>/%s/g;' "$1" "$2" "$3"; }  # a catalogue day's hours
UNIZONA='/^"Vivienda" = BUILD-PARAMETERS/ {print; print "   SIMULACION-UNIZONA = \"SI\""; next}'
# The outer walls' layers as one layer of MATERIAL, THICKNESS thick, the material appended.
muro() {
    printf '%s' '/^"Capas muro exterior" = LAYERS/ {print; print "   MATERIAL  = ( \"'"$1"'\" )"; print "   THICKNESS = ( '"$2"' )"; print "   .."; s=1; next}
s && /^ *\.\./ {s=0; next} s {next} {print}
END {print ""; print "\"'"$1"'\" = MATERIAL"; print "   TYPE = PROPERTIES"; print "   CONDUCTIVITY = '"$3"'"; print "   DENSITY = '"$4"'"; print "   SPECIFIC-HEAT = '"$5"'"; print "   .."}'
}
# Every length times F: coordinates, sizes, heights, overhangs, the horizon's heights and
# distances, the bridges' lengths (not the layers' thicknesses).
escala() {
    printf '%s' 'function e(s,  n,a,i,o) {n=split(s,a,/, */); o=""; for (i=1;i<=n;i++) o=o (i>1?", ":"") a[i]*'"$1"'; return o}
match($0, /^ *(V[0-9]+|X|Y|WIDTH|HEIGHT|SPACE-HEIGHT|OVERHANG-[ABDW]|SKYLINE-[LH]|LENGTH) = /) {
  k=substr($0,1,RLENGTH); v=substr($0,RLENGTH+1)
  if (v ~ /^\(/) {gsub(/[()]/,"",v); gsub(/^ +| +$/,"",v); print k "( " e(v) " )"} else print k (v*'"$1"'); next}
{print}'
}

caso base IMD '' '' '{print}'
for v in 0 0.05 0.3 1; do caso abs$v IMD "$(def ABS-CORTA $v)" '' '{print}'; done
caso hormigon IMD '' '' "$(muro Hormigon 0.2 2.3 2300 1000)"
caso acero IMD '' '' "$(muro Acero 0.003 50 7800 450)"
for v in 10 25; do
    caso hr$v IMD "$(def HRINT $v)$(def HRINT-HOR $v)" '' '{print}'
    caso hrv$v IMD "$(def HRINT $v)" '' '{print}'
    caso hrh$v IMD "$(def HRINT-HOR $v)" '' '{print}'
done
for v in 1 12 50 100 1000; do caso hrv$v IMD "$(def HRINT $v)" '' '{print}'; done
# EMISIVIDAD alone, and with HRINT and HRINT-HOR at DIRECTO1's film for it, 4σεT³ at 20 °C.
for v in 0 0.2 0.5 1; do caso em$v IMD "$(def EMISIVIDAD $v)" '' '{print}'; done
for v in 0.2:1.14 0.5:2.86 1:5.71; do
    caso emh${v%:*} IMD "$(def EMISIVIDAD ${v%:*})$(def HRINT ${v#*:})$(def HRINT-HOR ${v#*:})" '' '{print}'
done
for v in 0 100 1000; do caso fw$v IMD "$(def FURN-WEIGHT $v)" '' '{print}'; done
caso fw1e4 IMD "$(def FURN-WEIGHT 10000)" '' '{print}'
caso fw1e4_t17 IMD "$(def FURN-WEIGHT 10000)" "s/^   TEMPERATURE      = 20\$/   TEMPERATURE      = 17/" '{print}'
for v in 0.01 0.1 1 25 1000; do caso hc$v IMD "$(def HCINT $v)" '' '{print}'; done
caso hch1000 IMD "$(def HCINT-HOR 1000)" '' '{print}'
for v in 1e3 1e6; do caso eig$v IMD "$(def EIGENRATIO $v)" '' '{print}'; done
for v in 24 50 200 500 1000 10000; do caso nwf$v I "$(def NINT-WF $v)" '' '{print}'; done
caso esc0.1 IMD '' '' "$(escala 0.1)"
caso esc50 IMD '' '' "$(escala 50)"
caso unizona IMD '' '' "$UNIZONA"' {print}'
caso uz_esp IMD '' '' "$UNIZONA"' /^"[^"]*" = SPACE/ {print; print "   MULTIPLIER = 3"; next} {print}'
caso uz_planta IMD '' '' "$UNIZONA"' /^"Planta baja" = FLOOR/ {print; print "   MULTIPLIER = 3"; next} {print}'
caso uz_dorm IMD '' '' "$UNIZONA"' /^"Dormitorio" = SPACE/ {print; print "   MULTIPLIER = 3"; next} {print}'
caso uz_estar IMD '' '' "$UNIZONA"' /^"Estar" = SPACE/ {print; print "   MULTIPLIER = 3"; next} {print}'
caso uz_abs1 IMD "$(def ABS-CORTA 1)s/^   TTL = .*/   TTL = 0/" '' "$UNIZONA"' {print}'
caso uz_sinpart IMD "$(def ABS-CORTA 1)s/^   TTL = .*/   TTL = 0/" '' "$UNIZONA"' / = INTERIOR-WALL/ {s=1; next} s && /^ *\.\./ {s=0; next} s {next} {print}'
for v in 18 22 24; do caso t$v IMD '' "s/^   TEMPERATURE      = 20\$/   TEMPERATURE      = $v/" '{print}'; done
caso tno IMD '' '/^"Residencial.UY" = SPACE-CONDITIONS/,/^ *\.\./{/^   TEMPERATURE /d}' '{print}'
caso recup IMD '' "/^\"Residencial.UY\" = SYSTEM-CONDITIONS/a\\   RECOV-EFF = 1" '{print}'
caso noche IMD '' "$(catdia UY-Dia-Res-Calefaccion 17 -99)" '{print}'
caso frio99 IMD '' "$(catdia UY-Dia-Res-Refrigeracion 27 99)$(catdia UY-Dia-Res-Refrigeracion 25 99)" '{print}'
caso frio999 IMD '' "$(catdia UY-Dia-Res-Refrigeracion 27 999)$(catdia UY-Dia-Res-Refrigeracion 25 999)" '{print}'
caso solar IMD '' '' '{print}' '' clima.Met2
caso soltxt IMD '' '' '{print}' '' clima.txt
caso suelo_l2 IM "$(def GROUND-L 2)" '' '{print}'
caso suelo_l3 IM "$(def GROUND-L 3)" '' '{print}'
caso suelo_k05 IM "$(def GROUND-K 0.5)" '' '{print}'
caso suelo_k25 IM "$(def GROUND-K 2.5)" '' '{print}'
caso suelo_sh IM "$(def GROUND-SH 3000)" '' '{print}'
caso suelo_ro IM "$(def GROUND-RO 10000)" '' '{print}'
caso suelo_l5 IM "$(def GROUND-L 5)" '' '{print}'
caso suelo_l10 IM "$(def GROUND-L 10)" '' '{print}'
caso suelo_l19 IM "$(def GROUND-L 19)" '' '{print}'
caso suelo_k005 IM "$(def GROUND-K 0.05)" '' '{print}'
caso suelo_sh10k IM "$(def GROUND-SH 10000)" '' '{print}'
caso suelo_ro25k IM "$(def GROUND-RO 25000)" '' '{print}'
for v in 300 2000 8000; do caso suelo_l3_nwf$v I "$(def GROUND-L 3)$(def NINT-WF $v)" '' '{print}'; done
caso lat0.1 I '' '' '{print}' '2s/^-34.83 /-0.1 /'
caso lat0 I '' '' '{print}' '2s/^-34.83 /0 /'
caso ren0 I '' '' '/^   AIR-CHANGES\/HR = / {print "   AIR-CHANGES/HR = ( 0 )"; next} {print}'
caso ren0.001 I '' '' '/^   AIR-CHANGES\/HR = / {print "   AIR-CHANGES/HR = ( 0.001 )"; next} {print}'

# ---------------------------------------------------------------- runs
# One run: the variant's deck by one method; its building block (annual,
# monthly heating, monthly cooling) and the outdoor-air line kept as figures.
correr() {
    local d="$W/c/$1" m r
    case $2 in I) m=INDIRECTO ;; M) m=MATRICIAL ;; D) m=DIRECTO1 ;; esac
    r="$d/$2"; mkdir -p "$r/t"
    awk "$(cat "$d/deck.awk")" "$DECK" | sed "s/^CALCULATION-METHOD = .*/CALCULATION-METHOD = $m/" >"$r/casa.inp"
    (cd "$r" && "$BIN/quarvel" "#$r/casa.inp,$(cat "$d/clima.ruta"),,$r/casa.sal,$d/Ostrel/tablas(ccte).dat,$r/t/m.txt" \
        </dev/null >"$r/out" 2>&1; echo $? >"$r/rc")
    iconv -f WINDOWS-1252 -t UTF-8 "$r/casa.res" 2>/dev/null | awk -F', *' -v esp="$r/espacios" '
        /^Nombre, m2, multiplicador/ {e=1; next}
        e && /^TOTAL/ {e=0}
        e {gsub(/"/, "", $1); printf "%s %.2f\n", $1, -$4 > esp}
        /^Zona [0-9]+, / {z=1; getline; area=$1; sup+=area; next}
        z && /^Infiltraci/ {aire+=area*$4; z=0}
        /RESULTADOS A NIVEL EDIFICIO/ {b=1; n=0; next}
        b && n < 6 {l[++n]=$0}
        END {if (n < 6) exit 1
             split(l[2], a, ", *"); split(l[4], c, ", *"); split(l[6], f, ", *")
             printf "%.2f %.2f", (a[1]<0?-a[1]:a[1]), a[2]
             for (i=1;i<=12;i++) printf " %.2f", (c[i]<0?-c[i]:c[i])
             for (i=1;i<=12;i++) printf " %.2f", f[i]
             printf " %s %.2f %.2f\n", (a[1]<0?-a[1]:a[1]), (sup>0?-aire/sup:0), (a[1]<0?-a[1]:a[1])+(sup>0?aire/sup:0)}' >"$r/cifras"
}
export -f correr
for d in "$W"/c/*; do
    id=${d##*/}; for l in $(grep -o . "$d/metodos"); do echo "$id $l"; done
done | xargs -P 6 -n 2 bash -c 'correr "$@"' _
FALLOS=0
for r in "$W"/c/*/?; do
    if [ "$(cat "$r/rc")" != 0 ] || [ ! -s "$r/cifras" ]; then
        FALLOS=1; id=${r%/*}; echo "FALLO ${id##*/} ${r##*/}: exit $(cat "$r/rc"): $(iconv -f WINDOWS-1252 -t UTF-8 "$r/out" | grep -v '^ *$' | tail -1 | cut -c1-120)" >&2
    fi
done

# ---------------------------------------------------------------- figures
# cif ID L N: the Nth figure of a run (1 heating, 2 cooling, 3..14 heating by
# month, 15..26 cooling by month, 27 heating as the file gives it, 28 the
# zones' outdoor-air line of heating per m² of floor, 29 the heating less
# that line); "?" when the run gave none.
cif() { awk -v n="$3" '{print $n} END {if (NR == 0) print "?"}' "$W/c/$1/$2/cifras" 2>/dev/null || echo '?'; }
hc() { echo "$(cif "$1" "$2" 1) / $(cif "$1" "$2" 2)"; }
# The heating spread between the three methods, as a share of their mean.
dispersion() {
    echo "$(cif "$1" I 27) $(cif "$1" M 27) $(cif "$1" D 27)" | awk '/\?/ {print "?"; exit}
        {mn=$1; mx=$1; s=0; for (i=1;i<=3;i++) {if ($i<mn) mn=$i; if ($i>mx) mx=$i; s+=$i}
         m=s/3; printf "%.1f %%\n", (m==0?0:100*(mx-mn)/(m<0?-m:m))}'
}
tres() { echo "$(hc "$1" I) | $(hc "$1" M) | $(hc "$1" D)"; }
tresd() { echo "$(tres "$1") | $(dispersion "$1")"; }

DIFIERE=0; N=0
printf '%s\n' "--- tables (\"=\" as the docs have it, \"≠\" docs then now)"
# fila FILE ANCHOR PREFIX CELLS: the first line of FILE starting with PREFIX
# after the first line holding ANCHOR should read PREFIX CELLS.
fila() {
    local f="$ROOT/$1" nueva="$3 $4" vieja n
    n=$(awk -v a="$2" -v p="$3" 'index($0, a) {v=1} v && index($0, p) == 1 {print NR; exit}' "$f")
    if [ -z "$n" ]; then echo "!! $1: no row \"$3\" after \"$2\""; DIFIERE=1; return; fi
    vieja=$(sed -n "${n}p" "$f"); N=$((N + 1))
    if [ "$vieja" = "$nueva" ]; then printf '=  %s:%s  %s\n' "$1" "$n" "$vieja"
    else
        DIFIERE=1; printf '≠  %s:%s  %s\n   %*s  %s\n' "$1" "$n" "$vieja" "${#1}" "" "$nueva"
        [ "$ESCRIBIR" = 0 ] || echo "$n	$nueva" >>"$W/escribir.$(echo "$1" | tr / _)"
    fi
}
t() { fila docs/metodos.md "| ABS-CORTA | INDIRECTO |" "$1" "$2 |"; }
t '| 0 |' "$(tresd abs0)"; t '| 0.05 |' "$(tresd abs0.05)"; t '| 0.3 |' "$(tresd abs0.3)"
t '| 0.6 (shipped) |' "$(tresd base)"; t '| 1 |' "$(tresd abs1)"
t() { fila docs/metodos.md "| change | INDIRECTO | MATRICIAL | DIRECTO1 | spread |" "$1" "$2 |"; }
t '| none |' "$(tresd base)"
t '| outer walls 0.2 m of concrete, uninsulated |' "$(tresd hormigon)"
t '| outer walls 3 mm of steel |' "$(tresd acero)"
for v in 10 25; do
    t "| HRINT and HRINT-HOR $v |" "$(tresd hr$v)"
done
for v in 10 12 25 50; do t "| HRINT $v alone |" "$(tresd hrv$v)"; done
for v in 10 25; do t "| HRINT-HOR $v alone |" "$(tresd hrh$v)"; done
for v in 1 100 1000; do t "| HRINT $v alone |" "$(tresd hrv$v)"; done
for v in 0 0.2 0.5 1; do t "| EMISIVIDAD $v |" "$(tresd em$v)"; done
for v in 0.2:1.14 0.5:2.86 1:5.71; do
    t "| EMISIVIDAD ${v%:*}, HRINT and HRINT-HOR ${v#*:} |" "$(tresd emh${v%:*})"
done
for v in 0 100 1000; do t "| FURN-WEIGHT $v |" "$(tresd fw$v)"; done
t '| FURN-WEIGHT 1e4 |' "$(tresd fw1e4)"
t '| FURN-WEIGHT 1e4, TEMPERATURE 17 °C |' "$(tresd fw1e4_t17)"
for v in 0.01 0.1 1 25 1000; do t "| HCINT $v |" "$(tresd hc$v)"; done
t '| HCINT-HOR 1000 |' "$(tresd hch1000)"
for v in 1e3 1e6; do t "| EIGENRATIO $v |" "$(tresd eig$v)"; done
# NINT-WF is read by INDIRECTO alone: the surface methods' figures are the shipped run's.
nwf() { echo "$(hc "$1" I) | $(hc base M) | $(hc base D) | $(echo "$(cif "$1" I 27) $(cif base M 27) $(cif base D 27)" |
    awk '{mn=$1; mx=$1; s=0; for (i=1;i<=3;i++) {if ($i<mn) mn=$i; if ($i>mx) mx=$i; s+=$i} printf "%.1f %%", 100*(mx-mn)/(s/3)}')"; }
t '| NINT-WF 24 |' "$(nwf nwf24)"; t '| NINT-WF 500 |' "$(nwf nwf500)"; t '| NINT-WF 10 000 |' "$(nwf nwf10000)"
t '| every length × 0.1 (0.8 m² of floor) |' "$(tresd esc0.1)"
t '| every length × 50 (200,000 m²) |' "$(tresd esc50)"
t() { fila docs/metodos.md "| TEMPERATURE | INDIRECTO |" "$1" "$2 |"; }
t '| 18 °C |' "$(tres t18)"; t '| 20 °C, as the editor writes it (shipped) |' "$(tres base)"
t '| 22 °C, or not given |' "$(tres t22)"; t '| 24 °C |' "$(tres t24)"
t '| 20 °C with RECOV-EFF = 1 |' "$(tres recup)"
t() { fila docs/metodos.md "| case | INDIRECTO | MATRICIAL | DIRECTO1 |" "$1" "$2 |"; }
t '| as shipped |' "$(tres base)"; t '| heating at −99 °C from 23 to 7 h |' "$(tres noche)"
t '| cooling at 99 or 999 °C |' "$(tres frio99)"
h3() { echo "$(cif "$1" I 1) | $(cif "$1" M 1) | $(cif "$1" D 1)"; }
t() { fila docs/metodos.md "| MULTIPLIER = 3 on |" "$1" "$2 |"; }
t '| none |' "$(h3 unizona) | 80"; t '| every space |' "$(h3 uz_esp) | 240"
t '| the floor |' "$(h3 uz_planta) | 240"; t '| the bedroom |' "$(h3 uz_dorm) | 120"
t '| the living room |' "$(h3 uz_estar) | 140"
t() { fila docs/quarvel.md "| method | \`ZONA_C.MET2\` |" "$1" "$2 |"; }
t '| INDIRECTO |' "$(hc base I) | $(hc solar I)"; t '| MATRICIAL |' "$(hc base M) | $(hc solar M)"
t '| DIRECTO1 |' "$(hc base D) | $(hc solar D)"
t() { fila docs/quarvel.md "| soil | INDIRECTO | MATRICIAL |" "$1" "$2 |"; }
suelo() { echo "$(cif "$1" I 1) | $(cif "$1" M 1) | $(cif "$1" I 7) / $(cif "$1" M 7)"; }
t '| shipped (GROUND-L 1) |' "$(suelo base)"
t '| GROUND-L 2 |' "$(suelo suelo_l2)"
t '| GROUND-L 3 |' "$(suelo suelo_l3)"
t '| GROUND-L 5 |' "$(suelo suelo_l5)"
t '| GROUND-L 10 |' "$(suelo suelo_l10)"
t '| GROUND-L 19 |' "$(suelo suelo_l19)"
t '| GROUND-K 0.05 |' "$(suelo suelo_k005)"
t '| GROUND-K 0.5 |' "$(suelo suelo_k05)"
t '| GROUND-K 2.5 |' "$(suelo suelo_k25)"
t '| GROUND-SH 3000 |' "$(suelo suelo_sh)"
t '| GROUND-SH 10000 |' "$(suelo suelo_sh10k)"
t '| GROUND-RO 10000 |' "$(suelo suelo_ro)"
t '| GROUND-RO 25000 |' "$(suelo suelo_ro25k)"
t() { fila docs/metodos.md "| method | heating | its outdoor-air line |" "$1" "$2 |"; }
for l in I M D; do
    m=$(sed -n "s/.*$l=//p" <<<"I=INDIRECTO
M=MATRICIAL
D=DIRECTO1")
    t "| $m |" "$(cif base $l 1) | $(cif base $l 28) | $(cif base $l 29)"
done
# The long-wave film's parts: HRINT 25 alone against the shipped run, by method.
mas() { awk -v a="$(cif "$1" "$2" 1)" -v b="$(cif base "$2" 1)" 'BEGIN {d = sprintf("%+.2f", a - b); sub(/^-/, "\342\210\222", d); print d}'; }
fila docs/metodos.md "| part | INDIRECTO | MATRICIAL | DIRECTO1 |" "| together" \
    "($(cif hrv25 I 1), $(cif hrv25 M 1), $(cif hrv25 D 1)) | $(mas hrv25 I) | $(mas hrv25 M) | $(mas hrv25 D) |"
i=0
for mes in Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec; do
    fila README.md "month         heating      cooling" "    $mes " \
        "$(printf '    %12.2f %12.2f' "$(cif base I $((3 + i)))" "$(cif base I $((15 + i)))")"
    i=$((i + 1))
done
fila README.md "month         heating      cooling" "    year " \
    "$(printf '   %12.2f %12.2f' "$(cif base I 1)" "$(cif base I 2)")"

# ---------------------------------------------------------------- running text
printf '\n%s\n' "--- figures in the running text (compare by hand)"
txt() { printf '%s: %s\n' "$1" "$2"; }
meses() { echo "$(cif "$1" "$2" 7), $(cif "$1" "$2" 8), $(cif "$1" "$2" 9), $(cif "$1" "$2" 10), $(cif "$1" "$2" 11)"; }
txt "docs/metodos.md, how far the methods agree: May" \
    "$(cif base I 7) by INDIRECTO against $(cif base M 7) / $(cif base D 7); EIGENRATIO 1e3 $(cif eig1e3 I 7) against $(cif eig1e3 M 7) / $(cif eig1e3 D 7), 1e6 $(cif eig1e6 I 7) against $(cif eig1e6 M 7) / $(cif eig1e6 D 7); ABS-CORTA 1 $(cif abs1 I 7) against $(cif abs1 M 7) / $(cif abs1 D 7)"
txt "docs/metodos.md, one zone" \
    "$(cif unizona I 1) / $(cif unizona M 1) / $(cif unizona D 1); May to September $(meses unizona I) by INDIRECTO against $(meses unizona M) (DIRECTO1 $(meses unizona D)); bridges at 0 and ABS-CORTA 1: $(cif uz_abs1 I 1), $(cif uz_abs1 M 1), $(cif uz_abs1 D 1)"
txt "docs/metodos.md, one zone, bridges at 0, ABS-CORTA 1, partitions left out" "$(h3 uz_sinpart)"
txt "docs/metodos.md, NINT-WF (INDIRECTO heating / cooling)" \
    "24 $(hc nwf24 I), 50 $(hc nwf50 I), 100 $(hc base I), 200 $(hc nwf200 I), 500 $(hc nwf500 I), 1000 $(hc nwf1000 I), 10 000 $(hc nwf10000 I)"
esp() { awk -v n="$3" '$1 == n {print $2; f=1} END {if (!f) print "?"}' "$W/c/$1/$2/espacios" 2>/dev/null || echo '?'; }
txt "docs/metodos.md, partitions between spaces (heating by space, INDIRECTO and MATRICIAL)" \
    "living room $(esp base I Estar) and $(esp base M Estar), bedroom $(esp base I Dormitorio) and $(esp base M Dormitorio), kitchen $(esp base I Cocina) and $(esp base M Cocina)"
txt "docs/metodos.md, the long-wave film, HRINT 25 together (heating)" \
    "$(cif hrv25 I 1), $(cif hrv25 M 1), $(cif hrv25 D 1); less the shipped: $(awk -v a="$(cif hrv25 I 1)" -v b="$(cif base I 1)" 'BEGIN {printf "%+.2f", a-b}'), $(awk -v a="$(cif hrv25 M 1)" -v b="$(cif base M 1)" 'BEGIN {printf "%+.2f", a-b}'), $(awk -v a="$(cif hrv25 D 1)" -v b="$(cif base D 1)" 'BEGIN {printf "%+.2f", a-b}')"
txt "docs/metodos.md, TEMPERATURE not given (the row of 22 °C)" "$(tres tno)"
txt "docs/metodos.md, the start of a run (cooling at 999 °C)" "$(tres frio999)"
txt "docs/metodos.md, DIRECTO1 step table (3600 s row; cooling)" "$(cif base D 1) ($(cif base D 2))"
txt "docs/quarvel.md, soil (GROUND-L 3, INDIRECTO at NINT-WF 300, 2000, 8000)" \
    "$(cif suelo_l3_nwf300 I 1), $(cif suelo_l3_nwf2000 I 1), $(cif suelo_l3_nwf8000 I 1); DIRECTO1 not run (the docs: within 0.1 of MATRICIAL)"
txt "docs/quarvel.md, weather read as solar time (clima.txt, to match clima.Met2)" "$(tres soltxt)"
txt "docs/hemisferio-sur.md, the file's latitude (INDIRECTO heating at −34.83, −0.1, 0)" \
    "$(cif base I 1), $(cif lat0.1 I 1), $(cif lat0 I 1)"
txt "docs/hemisferio-sur.md, AIR-CHANGES/HR ( 0 ) and ( 0.001 ) (INDIRECTO cooling)" "$(cif ren0 I 2), $(cif ren0.001 I 2)"

printf '\n%s\n' "--- left manual (not a change of defaults, catalogue, deck or weather alone)"
cat <<'MANUAL'
docs/metodos.md: built-in factors' table (air at hour 0, day 2) (scratch copy of the zone's responses); 2.69 / 52.17 are FLOOR-WEIGHT = 50 on each SPACE
docs/metodos.md: EIGENRATIO and bridges prose under constant 0 °C: ZONA_C.MET2 with columns 4-8 set to 0.0, -5.0, 0.0, 0.0, 0.002500; bridges by TTL 0, 0.8 m² by every length x 0.1, one zone at HCINT 0.1
docs/metodos.md: HCINT 0.1 prose: HCINT 0.1 with TTL 0, and the same in one zone (SIMULACION-UNIZONA), months May-Sep
docs/metodos.md: thermal bridges by method: the films' rows with and without TTL 0; the steady shares and the bridges-to-the-air figures from a scratch build; the set points by a SYSTEM-CONDITIONS of the deck's own
docs/metodos.md: the long-wave film's parts table (needs a split of HRINT's three uses)
docs/metodos.md: REFERENCE-TEMPERATURE prose with the floors adiabatic (33.26 / 6.57)
docs/metodos.md: DIRECTO tables (coils by TIME-STEP; 35.63) and the DIRECTO1 time-step cost table (times, disk; heating by TIME-STEP 900, 60, 7 in the deck)
docs/metodos.md: the outdoor-air table's DIRECTO (coils) row
docs/metodos.md: DIRECTO's gap table (coils summed from Pasos*.txt over the 80 m²; floors insulated by a RESISTANCE 50 layer after "Grava y arena" in a copy of "Capas piso sobre terreno") and its soil table's DIRECTO column
docs/metodos.md: multiplier prose with the bedroom written out three times (one zone, TTL 0, UNDERGROUND-WALL as INTERIOR-WALL; 20.92 ...)
docs/quarvel.md: the peak-load table: PROGRAM = PUNTA at each AIR-CHANGES/HR; cargas.TC's variables 0 and 14 (float32, per zone 365 days of 19 x 24) summed over the zones hour by hour, rounded to the watt
docs/validacion.md: the "as run" row and the peak-hour figures, from tools/validacion.sh (the test box, not the example); its other rows from scratch builds
docs/metodos.md: the test box held steady (14.47 W/K ..., 69.17 W/K ...; tests and tools/validacion.sh)
MANUAL
echo "($N table rows; $(($(date +%s) - T0)) s)"

if [ "$ESCRIBIR" = 1 ]; then
    for e in "$W"/escribir.*; do
        [ -e "$e" ] || continue
        f=$(basename "$e"); f=${f#escribir.}; f="$ROOT/${f//_//}"
        awk -F'\t' 'NR == FNR {n[$1] = substr($0, index($0, "\t") + 1); next} FNR in n {print n[FNR]; next} {print}' \
            "$e" "$f" >"$W/nuevo" && cat "$W/nuevo" >"$f" && echo "rewritten: ${f#$ROOT/}"
    done
fi
[ "$FALLOS" = 0 ] || exit 3
[ "$DIFIERE" = 0 ] || exit 1
exit 0
