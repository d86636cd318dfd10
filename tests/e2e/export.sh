#!/bin/sh
# export.sh KALM PROJECT SCHEMAS: kalm export checks the control data against the schema and
# writes nothing that fails it. A copy of PROJECT whose building has the postcode 12 and no
# state: exit 1 naming "Bundesland" and "Postleitzahl", OUT untouched; no schema setting or
# no -o: exit 2.
kalm=$1; project=$2; schemas=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
mkdir -p "$dir/config/Quorel/Kalm"
export KALM_CONFIG_HOME="$dir/config"
# The postcode, and the variant's state code (after the issue date and edition).
sed -e 's|<attr name="GebPlz">[^<]*</attr>|<attr name="GebPlz">12;</attr>|' \
  -e 's|\(<attr name="Allgemein">\([^;<]*;\)\{16\}[0-9]*;[0-9]*;\)[-0-9]*;|\1-1;|' "$project" >"$dir/haus.kalm"
grep -q '<attr name="GebPlz">12;</attr>' "$dir/haus.kalm" || fail "the fixture has no postcode to replace"
echo "old" >"$dir/out.xml"

"$kalm" export "$dir/haus.kalm" -o "$dir/out.xml" >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "without the schema setting: exit $rc"
grep -q 'SchemaFolder' "$dir/err" || fail "no reason given: $(cat "$dir/err")"

cat >"$dir/config/Quorel/Kalm/settings.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<settings version="1"><user>
<key name="Exchange"><value name="SchemaFolder" type="sz">$schemas</value></key>
</user></settings>
XML
"$kalm" export "$dir/haus.kalm" >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "without -o: exit $rc"

"$kalm" export "$dir/haus.kalm" -o "$dir/out.xml" >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 1 ] || fail "an invalid document: exit $rc $(cat "$dir/err")"
grep -q 'Element "Bundesland"' "$dir/err" || fail "the state is not named: $(cat "$dir/err")"
grep -q 'Element "Postleitzahl"' "$dir/err" || fail "the postcode is not named: $(cat "$dir/err")"
grep -q 'Zeile [0-9]' "$dir/err" || fail "no line given: $(cat "$dir/err")"
[ "$(cat "$dir/out.xml")" = old ] || fail "OUT was changed"
ls "$dir" | grep -q '\.tmp' && fail "a temporary file was left"
exit 0
