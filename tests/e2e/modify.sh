#!/bin/sh
# modify.sh KALM EXAMPLES: kalm modify on the sample's four windows (positions 1, 3, 5, 7 of
# its envelope list): gs 65 (per cent) changes and saves them; Fs 1.2, an unknown property and a
# position past the list leave the file as it was.
kalm=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
cp "$2/box-house.kalm" "$dir/p.kalm"

out=$("$kalm" modify "$dir/p.kalm" gs 65 --elements 1,3,5,7 -o "$dir/q.kalm" 2>"$dir/err")
code=$?
[ "$code" = 0 ] || fail "gs 65 exited $code: $(cat "$dir/err")"
[ "$out" = 4 ] || fail "gs 65 printed '$out', not 4"
cmp -s "$dir/p.kalm" "$2/box-house.kalm" || fail "-o wrote over FILE"
# gs is given in per cent and kept as the fraction: each window's gs text was 0.6 and is now
# 65 / 100 = 0.65 (field 16 of the host's component data); the walls keep theirs.
n=$(grep -o 'HtBauteil">[^<]*' "$dir/q.kalm" | sed 's/.*">//' | awk -F';' '$1 == 1 && $16 == "0.65"' | wc -l)
[ "$n" = 4 ] || fail "$n windows have gs 0.65, not 4"

out=$("$kalm" modify "$dir/p.kalm" Fs 1.2 2>"$dir/err")
code=$?
[ "$code" = 1 ] || fail "Fs 1.2 exited $code, not 1"
[ "$out" = 0 ] || fail "Fs 1.2 printed '$out', not 0"
cmp -s "$dir/p.kalm" "$2/box-house.kalm" || fail "Fs 1.2 changed the file"

"$kalm" modify "$dir/p.kalm" Uwert 1 2>"$dir/err" && fail "an unknown property was taken"
grep -q "Energiedurchlassgrad (gs)" "$dir/err" || fail "the unknown property's message lacks the list: $(cat "$dir/err")"
"$kalm" modify "$dir/p.kalm" gs 60 --elements 1,99 2>"$dir/err"
[ $? = 2 ] || fail "a position past the list did not exit 2"
cmp -s "$dir/p.kalm" "$2/box-house.kalm" || fail "refused input changed the file"
exit 0
