#!/bin/sh
# nonfinite.sh KALM EXAMPLES FIXTURES: the sample damaged in one number (found by putting
# NaN, inf and ±1e308 in every number of a project: each gave e_P, Q_P, Q_h or CO2 of inf
# with "errors 0" and exit 0). A number read that is not finite counts as not given, so the
# project calculates as the sample; a finite input that overflows on the way names the
# result in a counted error and shows it as not calculated, exit 1. No output holds inf or
# nan.
kalm=$1; examples=$2; fixtures=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
"$kalm" calc "$examples/box-house.kalm" >"$dir/sample" 2>/dev/null || fail "the sample fails"

# fixture | exit | a line of stdout (empty: stdout as the sample's) | a text of stderr
while IFS='|' read -r fixture code line err; do
  [ -n "$fixture" ] || continue
  "$kalm" calc "$fixtures/$fixture" >"$dir/out" 2>"$dir/err"
  rc=$?
  [ "$rc" = "$code" ] || fail "$fixture exited $rc, not $code: $(cat "$dir/err") $(cat "$dir/out")"
  ! grep -qiE '(^|[^a-z])(inf|nan)([^a-z]|$)' "$dir/out" || fail "$fixture shows a number that is not finite: $(cat "$dir/out")"
  if [ -z "$line" ]; then
    cmp -s "$dir/out" "$dir/sample" || fail "$fixture calculates differently: $(diff "$dir/sample" "$dir/out")"
  else
    grep -qF -- "$line" "$dir/out" || fail "$fixture lacks '$line': $(cat "$dir/out")"
  fi
  [ -z "$err" ] || grep -qF -- "$err" "$dir/err" || fail "$fixture: stderr lacks '$err': $(cat "$dir/err")"
done <<'TABLE'
box-house-boiler-value-inf.kalm|0|||
box-house-resistance-inf.kalm|0|||
box-house-component-minus-1e308.kalm|1|  Q_h            not calculated|(Variante) Das Ergebnis Q_h ist keine endliche Zahl
box-house-project-value-1e308.kalm|1|  e_P            not calculated|(Variante) Das Ergebnis e_P ist keine endliche Zahl
TABLE
exit 0
