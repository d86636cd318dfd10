#!/bin/sh
# calc_co2.sh KALM MAKE_BEISPIEL EXAMPLES DATA: the CO2 of the sample opened from its file
# follows its edition: Σ Q_E of each carrier × its CO2 factor / A_N, the factors written here
# from the fuel table (g/kWh: natural gas 247 in editions 0 and 1, 240 under GEG 2020; grid
# electricity 683 and 560). A variant whose reference twin cannot be formed has its q_p
# maxima "not checked".
kalm=$1; beispiel=$2; examples=$3; data=$4
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

# co2 OUT GAS STROM: the CO2 by hand from the final-energy lines of OUT [kg/(m²a)].
co2() {
  awk -v gas="$2" -v strom="$3" '
    /^  A_N / { an = $2 }
    /^  final energy   Erdgas: / { q += $(NF - 1) * gas; n++ }
    /^  final energy   Strom-Mix, netzbezogen: / { q += $(NF - 1) * strom; n++ }
    /^  final energy / { all++ }
    END { if (n != 2 || all != 2 || an <= 0) exit 1; printf "%.2f\n", q / an / 1000 }' "$1"
}

# edition GAS STROM: builds the sample in that edition, opens it and compares its CO2.
edition() {
  sed "s/\"edition\": 2/\"edition\": $1/" "$examples/box-house.json" >"$dir/e$1.json"
  "$beispiel" "$dir/e$1.json" "$dir/e$1.kalm" 2>"$dir/err" || fail "make_beispiel edition $1: $(cat "$dir/err")"
  "$kalm" calc "$dir/e$1.kalm" >"$dir/e$1.out" 2>"$dir/err"
  hand=$(co2 "$dir/e$1.out" "$2" "$3") || fail "edition $1: not two carriers: $(cat "$dir/e$1.out")"
  grep -q "^  CO2  *$hand kg/(m²a)$" "$dir/e$1.out" ||
    fail "edition $1: CO2 is not $hand by hand: $(grep CO2 "$dir/e$1.out")"
}

# The committed sample, GEG 2020: (503.8 · 560 + 14186.1 · 240) / 153.6 / 1000 = 24.00.
"$kalm" calc "$examples/box-house.kalm" >"$dir/out" 2>"$dir/err" || fail "kalm calc box-house.kalm: $(cat "$dir/err")"
hand=$(co2 "$dir/out" 240 560) || fail "not two carriers: $(cat "$dir/out")"
[ "$hand" = 24.00 ] || fail "the sample's final energy changed: $hand by hand"
grep -q '^  CO2  *24\.00 kg/(m²a)$' "$dir/out" || fail "CO2 is not 24.00: $(grep CO2 "$dir/out")"
edition 2 240 560
edition 1 247 683
edition 0 247 683

# Without the catalogue's diagrams the twin cannot be formed: neither maximum is met.
mkdir -p "$dir/root" && cp -r "$data/Kalm" "$dir/root/" && rm -f "$dir/root/Kalm/Support/KalmDiagramme_"*
KALM_ROOT=$dir/root/ "$kalm" calc "$examples/box-house.kalm" >"$dir/ohne" 2>"$dir/err"
grep -q "Das Referenzgebäude kann nicht gebildet werden" "$dir/err" || fail "no message: $(cat "$dir/err")"
grep -q '^  q_p,max  *not checked$' "$dir/ohne" || fail "q_p,max is not 'not checked': $(cat "$dir/ohne")"
grep -q '^  q_p,max req\.  *not checked$' "$dir/ohne" || fail "q_p,max req. is not 'not checked': $(cat "$dir/ohne")"
grep -q '^  q_P  *107\.50 ' "$dir/ohne" || fail "q_P was not calculated: $(cat "$dir/ohne")"
exit 0
