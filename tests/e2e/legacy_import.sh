#!/bin/sh
# legacy_import.sh KALM FIXTURES: projects of data version 1 (the older layout) open as
# current ones: kalm info shows the imported variant, kalm save writes data version 5, and
# saving again gives the same bytes; of several buildings the one taken is imported, and
# when none is taken the older node is kept and written back unchanged.
kalm=$1
fixtures=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
has() { case "$1" in *"$2"*) ;; *) fail "output lacks '$2': $1" ;; esac; }
lacks() { case "$1" in *"$2"*) fail "output has '$2': $1" ;; esac; }
# The variant's lines of kalm info (data version to consumption records).
variante() { printf '%s\n' "$1" | sed -n '/data version:/,/consumption records:/p'; }
# The variant node "Kalm" of a project file, as written.
knoten() {
  awk '!on && /<node name="Kalm">/ { on = 1; match($0, /^ */); ind = substr($0, 1, RLENGTH) }
       on { print }
       on && $0 == ind "</node>" { exit }' "$1"
}

one=$fixtures/legacy_one_building.kalm
out=$("$kalm" info "$one" 2>"$dir/err") || fail "kalm info failed: $(cat "$dir/err")"
has "$out" '      data version: 5'
has "$out" '      A_N: 180.5 m² (quick entry)'
has "$out" '      building status: existing from 1995'
has "$out" '      volume bodies: 2, components: 5'
has "$out" '      installation method: detailed lines, lines: 1 hot water, 1 ventilation, 1 heating'
has "$out" '          HzStrang "HZ alt" type 6008 number 103'
lacks "$out" 'kept node'
grep -q "unbekannten Version" "$dir/err" && fail "the version message was shown: $(cat "$dir/err")"

"$kalm" save "$one" "$dir/a.kalm" 2>"$dir/err" || fail "kalm save failed: $(cat "$dir/err")"
grep -q '"DataVersion">5;' "$dir/a.kalm" || fail "the saved variant is not of data version 5"
grep -q '"GebTyp">1;' "$dir/a.kalm" || fail "the building kind K 0 did not give building type 1"
grep -q '"Beziehungen">1;101;1;1;102;1;' "$dir/a.kalm" || fail "the heating line lost its relations"
again=$("$kalm" info "$dir/a.kalm" 2>"$dir/err") || fail "kalm info of the saved file failed: $(cat "$dir/err")"
[ "$(variante "$out")" = "$(variante "$again")" ] ||
  fail "the saved file shows another variant: $(variante "$again")"
"$kalm" save "$dir/a.kalm" "$dir/b.kalm" 2>"$dir/err" || fail "kalm save failed: $(cat "$dir/err")"
cmp -s "$dir/a.kalm" "$dir/b.kalm" || fail "a second save changed the file: $(diff "$dir/a.kalm" "$dir/b.kalm" | head -20)"

# Three buildings: the second is taken.
three=$fixtures/legacy_three_buildings.kalm
out=$("$kalm" --answer no --answer yes info "$three" 2>"$dir/err") || fail "kalm info failed: $(cat "$dir/err")"
has "$out" '      A_N: 222 m² (quick entry)'
has "$(cat "$dir/err")" 'enthält 3 Gebäude'
# None taken: the older node is kept and written back as it was, without the version message.
"$kalm" --answer no --answer no --answer no save "$three" "$dir/c.kalm" 2>"$dir/err" ||
  fail "kalm save failed: $(cat "$dir/err")"
grep -q "unbekannten Version" "$dir/err" && fail "the version message was shown: $(cat "$dir/err")"
[ "$(knoten "$three")" = "$(knoten "$dir/c.kalm")" ] || fail "the older node changed: $(knoten "$dir/c.kalm")"
out=$("$kalm" --answer no --answer no --answer no info "$dir/c.kalm" 2>"$dir/err") || fail "kalm info failed"
has "$out" '    kept node "Kalm"'

# Method 0 with the older diagram's products: an installation diagram, and a warning.
"$kalm" save "$fixtures/legacy_diagram_products.kalm" "$dir/d.kalm" 2>"$dir/err" || fail "kalm save failed: $(cat "$dir/err")"
has "$(cat "$dir/err")" 'Die Anlage muss neu ausgewählt werden'
out=$("$kalm" info "$dir/d.kalm" 2>"$dir/err") || fail "kalm info failed"
has "$out" '      installation method: installation diagram'
has "$out" '      A_N: 150 m² (quick entry)'
# A single certificate of version 1 (the variant's node under the project's own extension
# "Kalm") converts through the same import.
"$(dirname "$0")/einzelausweis.sh" "$one" "$dir/einzel.kalm"
out=$("$kalm" info "$dir/einzel.kalm" 2>"$dir/err") || fail "kalm info of the single certificate failed: $(cat "$dir/err")"
[ "$(grep -c "Achtung!" "$dir/err")" -eq 1 ] || fail "not one conversion notice: $(cat "$dir/err")"
has "$out" '      A_N: 180.5 m² (quick entry)'
has "$out" '          HzStrang "HZ alt"'
exit 0
