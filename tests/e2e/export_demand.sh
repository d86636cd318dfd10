#!/bin/sh
# export_demand.sh KALM REGISTRY PROJECT SCHEMAS: a copy of PROJECT (postcode 01067, Sachsen)
# registered against the loopback registry, then kalm export: exit 0, the file passes
# xmllint against the GEG 2020 schema, carries the registered number and as
# "Primaerenergiebedarf" the q_P of kalm calc.
kalm=$1; registry=$2; project=$3; schemas=$4
dir=$(mktemp -d) || exit 1
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
. "$(dirname "$0")/loopback_registry.sh"
mkdir -p "$dir/config/Quorel/Kalm" "$dir/reg"
export KALM_CONFIG_HOME="$dir/config"

start_registry "$schemas"
printf 'Geheim\n' | "$kalm" account --set 'aussteller@example.de' >/dev/null 2>"$dir/err" || fail "account: $(cat "$dir/err")"
sed -e 's|<attr name="GebPlz">[^<]*</attr>|<attr name="GebPlz">01067;</attr>|' \
  -e 's|\(<attr name="Allgemein">\([^;<]*;\)\{16\}[0-9]*;[0-9]*;\)[-0-9]*;|\12;|' "$project" >"$dir/haus.kalm"
"$kalm" register "$dir/haus.kalm" >"$dir/out" 2>"$dir/err" || fail "register: $(cat "$dir/out") $(cat "$dir/err")"
wait "$pid" || fail "the registry did not see its request"
pid=

"$kalm" export "$dir/haus.kalm" -o "$dir/out.xml" >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 0 ] || fail "export: exit $rc $(cat "$dir/err")"
xmllint --noout --schema "$schemas/Kontrollsystem-GEG-2020_V1_0/zusatzdatenerfassung.xsd" "$dir/out.xml" \
  >"$dir/lint" 2>&1 || fail "xmllint: $(cat "$dir/lint")"
grep -q '<Registriernummer>NW-2026-000123456</Registriernummer>' "$dir/out.xml" || fail "not the registered number"
# kalm calc gives the sample q_P = 107.50 kWh/(m²a).
"$kalm" calc "$dir/haus.kalm" >"$dir/calc" 2>&1 || fail "calc: $(cat "$dir/calc")"
grep -q '107.50' "$dir/calc" || fail "kalm calc no longer gives 107.50: $(cat "$dir/calc")"
grep -q '<Primaerenergiebedarf>107.50</Primaerenergiebedarf>' "$dir/out.xml" || fail "q_P: $(grep -o '<Primaerenergiebedarf>[^<]*' "$dir/out.xml")"
grep -q '<Bedarfswerte-4108-4701>' "$dir/out.xml" || fail "no demand section"
exit 0
