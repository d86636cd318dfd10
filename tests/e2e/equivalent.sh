#!/bin/sh
# equivalent.sh KALM EXAMPLES: kalm equivalent on the quick-entry sample (A_N 150 m², A/Ve
# 0.6, q_h 100): kept (exit 0), and kalm calc on OUT gives the box of Ve = 150 / 0.32 =
# 468.75 m³ and A = 0.6 · 468.75 = 281.25 m² with q_h within 1.0 of the target, also of a
# target given; the envelope-input box house: exit 1, nothing written; bad options, a value
# the dialog refuses and an OUT that cannot be written: exit 2, OUT untouched; a target
# below the reachable one abandoned: exit 1.
kalm=$1; examples=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
cp "$examples/quick-entry-house.kalm" "$dir/quick.kalm"

# q_h of kalm calc within 1.0 of the target: the calc line "  q_h   100.21 kWh/(m²a)".
near() {
  "$kalm" calc "$1" >"$dir/calc" 2>"$dir/calc.err" || fail "calc of $1: $(cat "$dir/calc" "$dir/calc.err")"
  awk -v t="$2" '$1 == "q_h" { d = $2 - t; if (d < 0) d = -d; found = 1; exit d < 1.0 ? 0 : 1 }
                 END { if (!found) exit 1 }' "$dir/calc" || fail "q_h not within 1.0 of $2: $(cat "$dir/calc")"
}

"$kalm" equivalent "$dir/quick.kalm" --out "$dir/eq.kalm" 2>"$dir/err"; rc=$?
[ $rc = 0 ] || fail "quick entry: exit $rc $(cat "$dir/err")"
cmp -s "$dir/quick.kalm" "$examples/quick-entry-house.kalm" || fail "FILE was changed"
near "$dir/eq.kalm" 100
grep -q '^  A  *281\.3 m²$' "$dir/calc" || fail "envelope area: $(cat "$dir/calc")"
grep -q '^  Ve  *468\.8 m³$' "$dir/calc" || fail "volume: $(cat "$dir/calc")"
grep -q '^  A_N  *150\.0 m²$' "$dir/calc" || fail "A_N: $(cat "$dir/calc")"

"$kalm" equivalent "$dir/quick.kalm" --out "$dir/eq80.kalm" --storeys 2 --window-share 20 --window-u 1.4 --qh 80 \
  2>"$dir/err"; rc=$?
[ $rc = 0 ] || fail "the given values: exit $rc $(cat "$dir/err")"
near "$dir/eq80.kalm" 80

"$kalm" equivalent "$examples/box-house.kalm" --out "$dir/box.kalm" 2>"$dir/err"; rc=$?
[ $rc = 1 ] || fail "box house: exit $rc $(cat "$dir/err")"
grep -q 'nothing to build' "$dir/err" || fail "box house: $(cat "$dir/err")"
[ -e "$dir/box.kalm" ] && fail "box house: OUT written"

echo keep >"$dir/kept.kalm"
for args in "--storeys x" "--qh -5" "--window-share" "--frobnicate 1" "--storeys 2 --window-u Holz" "--storeys 0" \
  "--window-share 71" "--qh 19"; do
  # shellcheck disable=SC2086
  "$kalm" equivalent "$dir/quick.kalm" --out "$dir/kept.kalm" $args 2>"$dir/err"; rc=$?
  [ $rc = 2 ] || fail "$args: exit $rc $(cat "$dir/err")"
  [ "$(cat "$dir/kept.kalm")" = keep ] || fail "$args: OUT changed"
done
"$kalm" equivalent "$dir/quick.kalm" --out "$dir/kept.kalm" --window-u Holz 2>"$dir/err"
grep -q 'Die Variable ist nicht gültig!' "$dir/err" || fail "Holz: $(cat "$dir/err")"
"$kalm" equivalent "$dir/quick.kalm" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "no --out: exit $rc"
"$kalm" equivalent "$dir/quick.kalm" --out "$dir/none/eq.kalm" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "OUT in a missing folder: exit $rc $(cat "$dir/err")"

# q_h 20 lies below what U = 0.01 reaches; "yes" abandons.
"$kalm" equivalent "$dir/quick.kalm" --out "$dir/low.kalm" --qh 20 --answer yes 2>"$dir/err"; rc=$?
[ $rc = 1 ] || fail "abandoned: exit $rc $(cat "$dir/err")"
grep -q 'schon um .* überschritten' "$dir/err" || fail "no q_min question: $(cat "$dir/err")"
[ -e "$dir/low.kalm" ] && fail "abandoned: OUT written"
exit 0
