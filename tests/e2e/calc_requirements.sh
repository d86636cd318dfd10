#!/bin/sh
# calc_requirements.sh KALM MAKE_BEISPIEL EXAMPLES FIXTURES: the sample's H_T',max under GEG
# 2020 is its twin's H_T', worked out by hand; a failed q_p requirement still exits 0; a box
# built exactly like its twin has the twin's q_p (q_p,max = 0.75 q_p) and H_T' = H_T',max.
kalm=$1; beispiel=$2; examples=$3; fixtures=$4
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
value() { sed -n "s/^  $1  *\([0-9.]*\) .*/\1/p" "$2"; }

"$kalm" calc "$examples/box-house.kalm" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 0 ] || fail "kalm calc box-house.kalm exited $rc: $(cat "$dir/err") $(cat "$dir/out")"
# Twin: walls 181 m² at 0.28, windows 17 m² at 1.3, door 2 m² at 1.8, roof 96 m² at 0.2, the
# slab 96 m² at 0.35 with Fx 0.6: Σ U·Fx·A = 50.68 + 22.1 + 3.6 + 19.2 + 20.16 = 115.74,
# kept to 115.7 as the balance rounds it; H_T' = 115.7 / 392 + 0.05 = 0.345 W/(m²K).
grep -q "^  H_T',max req\.  *0\.345 W/(m²K), met$" "$dir/out" || fail "H_T',max is not 0.345: $(cat "$dir/out")"
grep -q "^  q_p,max req\.  .*not met$" "$dir/out" || fail "the sample's q_p should miss its maximum: $(cat "$dir/out")"
for line in e_P Q_P q_P CO2 renewables; do
  grep -q "^  $line " "$dir/out" || fail "no $line line: $(cat "$dir/out")"
done
grep -q "not calculated" "$dir/out" && fail "a value was not calculated: $(cat "$dir/out")"

# Calculating the opened project twice prints the same.
"$kalm" calc "$examples/box-house.kalm" >"$dir/again" 2>/dev/null
cmp -s "$dir/out" "$dir/again" || fail "a second run differs: $(diff "$dir/out" "$dir/again")"

"$beispiel" "$fixtures/box-house-as-reference.json" "$dir/ref.kalm" 2>"$dir/err" || fail "make_beispiel: $(cat "$dir/err")"
"$kalm" calc "$dir/ref.kalm" >"$dir/ref" 2>"$dir/err" || fail "kalm calc of the reference box failed: $(cat "$dir/err")"
qp=$(value q_P "$dir/ref"); qpmax=$(value "q_p,max req\." "$dir/ref")
ht=$(value "H_T'" "$dir/ref"); htmax=$(value "H_T',max req\." "$dir/ref")
[ -n "$qp" ] && [ -n "$qpmax" ] && [ -n "$ht" ] && [ -n "$htmax" ] || fail "values missing: $(cat "$dir/ref")"
awk -v q="$qp" -v m="$qpmax" 'BEGIN { d = 0.75 * q - m; exit !(d < 0.02 && d > -0.02) }' ||
  fail "q_p,max $qpmax is not 0.75 * q_p $qp"
[ "$ht" = "$htmax" ] || fail "H_T' $ht differs from H_T',max $htmax"
exit 0
