#!/bin/sh
# calc_economy.sh KALM MAKE_BEISPIEL EXAMPLES: kalm calc prints each variant's economy line
# (the sample's one variant is the base variant) and exits 0; a copy whose hot-water line
# serves less than 100 m² reports the limit on stderr with its page and exits 1.
kalm=$1; beispiel=$2; examples=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

"$kalm" calc "$examples/box-house.kalm" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 0 ] || fail "kalm calc box-house.kalm exited $rc: $(cat "$dir/err")"
variants=$(grep -c '^variant ' "$dir/out")
economy=$(grep -c '^  economy  *energy costs now [0-9]* €/a, capital [0-9]*, energy [0-9]*, maintenance [0-9]*, total [0-9]* €/a; difference ---, payback ---$' "$dir/out")
[ "$variants" -ge 1 ] && [ "$economy" -eq "$variants" ] || fail "economy lines missing: $(cat "$dir/out")"

# Ve 300 m³ gives A_N = 0.32 × 300 = 96 m²: the hot-water line's A is below 100 m².
sed 's/"volume": 480/"volume": 300/' "$examples/box-house.json" >"$dir/small.json"
"$beispiel" "$dir/small.json" "$dir/small.kalm" 2>"$dir/err" || fail "make_beispiel failed: $(cat "$dir/err")"
"$kalm" calc "$dir/small.kalm" >"$dir/out" 2>"$dir/err"
rc=$?
[ "$rc" -eq 1 ] || fail "a hot-water line below 100 m² exited $rc"
grep -q "Die Anlagentechnik im Trinkwasserstrang kann erst ab 100 m² Nutzfläche berechnet werden\." "$dir/err" ||
  fail "H1 missing: $(cat "$dir/err")"
grep -A1 "Die Anlagentechnik im Trinkwasserstrang kann erst ab 100 m²" "$dir/err" | grep -q "page 7" ||
  fail "H1 without page 7: $(cat "$dir/err")"
exit 0
