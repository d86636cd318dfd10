#!/bin/sh
# calc.sh KALM MAKE_BEISPIEL EXAMPLES: kalm calc on the committed sample exits 0 with q_h
# in the range worked out by hand; a freshly built sample gives the same output; a
# non-residential demand variant exits 1 with its message; a missing file exits 2.
kalm=$1; beispiel=$2; examples=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

"$kalm" calc "$examples/box-house.kalm" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 0 ] || fail "kalm calc box-house.kalm exited $rc: $(cat "$dir/err") $(cat "$dir/out")"
# q_h = Q_h / A_N = 9672.57 / 153.6 = 62.97 kWh/(m²a), derived month by month in the
# calculation tests (monatsbilanz_test.cpp).
qh=$(sed -n 's/^  q_h  *\([0-9.]*\) kWh.*/\1/p' "$dir/out")
[ -n "$qh" ] || fail "no q_h line: $(cat "$dir/out")"
awk -v q="$qh" 'BEGIN { exit !(q >= 62.5 && q <= 63.5) }' || fail "q_h $qh outside 62.5..63.5"
grep -q '^  H_T  *120.8 W/K$' "$dir/out" || fail "H_T is not 120.8 W/K: $(cat "$dir/out")"
# The project's list ends the output: 16511.55 kWh/a / 153.6 m² = 107.5 kWh/(m²a), base last.
[ "$(tail -n 1 "$dir/out")" = "$(printf 'Variante (Basis) \t 107.5 kWh/(m\302\262a)')" ] ||
  fail "the last line is not the base variant's figure: $(tail -n 3 "$dir/out")"
grep -q '^GEG/Kalm-Projektvarianten und Primärenergieangabe:$' "$dir/out" || fail "no project list heading"

# The tool's fresh output calculates alike.
"$beispiel" "$examples/box-house.json" "$dir/fresh.kalm" 2>"$dir/err" || fail "make_beispiel failed: $(cat "$dir/err")"
"$kalm" calc "$dir/fresh.kalm" >"$dir/fresh" 2>/dev/null || fail "kalm calc of the fresh sample failed"
cmp -s "$dir/out" "$dir/fresh" || fail "the fresh sample calculates differently: $(diff "$dir/out" "$dir/fresh")"

# An office building (host type 4) with a demand certificate is refused with its message.
sed 's/"building_type": 0/"building_type": 4/' "$examples/box-house.json" >"$dir/office.json"
"$beispiel" "$dir/office.json" "$dir/office.kalm" 2>"$dir/err" || fail "make_beispiel failed: $(cat "$dir/err")"
"$kalm" calc "$dir/office.kalm" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a non-residential demand variant exited $rc"
grep -q "Der Nachweis für Nichtwohngebäude ist nach Kalm 2009 / DIN V 18599 zu erbringen" "$dir/err" ||
  fail "message missing: $(cat "$dir/err")"

"$kalm" calc "$dir/missing.kalm" >/dev/null 2>"$dir/err"
rc=$?
[ "$rc" -eq 2 ] || fail "a missing file exited $rc"
exit 0
