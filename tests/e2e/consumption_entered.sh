#!/bin/sh
# consumption_entered.sh KALM MAKE_BEISPIEL ENTER EXAMPLES DATA: the consumption sample made
# without its records, the records entered through the consumption page by ENTER (the fuel
# added to the fuel table first), saved: kalm calc prints on it what it prints on the
# committed sample (final heat 170.455, primary 188.62 kWh/(m²a)).
kalm=$1; beispiel=$2; enter=$3; examples=$4; data=$5
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

# The fuel table is written, so the data root is the test's own.
mkdir -p "$dir/root/Kalm/User-Standards"
for e in "$data"/Kalm/*; do [ "$(basename "$e")" = User-Standards ] || ln -s "$e" "$dir/root/Kalm/"; done
for e in "$data"/Kalm/User-Standards/*; do
  [ "$(basename "$e")" = Kosten.dat ] || ln -s "$e" "$dir/root/Kalm/User-Standards/"
done
export KALM_ROOT="$dir/root/"

sed '/"records": \[/,/^    \]/c\    "records": []' "$examples/consumption-house.json" >"$dir/leer.json"
grep -q '"records": \[\]' "$dir/leer.json" || fail "the records were not taken out"
"$beispiel" "$dir/leer.json" "$dir/leer.kalm" 2>"$dir/err" || fail "make_beispiel: $(cat "$dir/err")"
KALM_E2E_IN="$dir/leer.kalm" KALM_E2E_OUT="$dir/eingegeben.kalm" "$enter" >"$dir/enter" 2>&1 ||
  fail "entering through the page: $(cat "$dir/enter")"
[ -s "$dir/root/Kalm/User-Standards/Kosten.dat" ] || fail "the fuel table was not saved"
"$kalm" calc "$dir/eingegeben.kalm" >"$dir/out" 2>"$dir/err" || fail "kalm calc: $(cat "$dir/err") $(cat "$dir/out")"
for f in "final heat 170.455" "primary heat 188.62"; do
  grep -qF -- "$f" "$dir/out" || fail "lacks '$f': $(cat "$dir/out")"
done
"$kalm" calc "$examples/consumption-house.kalm" >"$dir/committed" 2>/dev/null || fail "the committed sample fails"
cmp -s "$dir/out" "$dir/committed" || fail "differs from the committed sample: $(diff "$dir/out" "$dir/committed")"
exit 0
