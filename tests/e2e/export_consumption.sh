#!/bin/sh
# export_consumption.sh KALM MAKE_BEISPIEL EXAMPLES FIXTURES SCHEMAS: kalm export writes the
# consumption sections so that the published schemas accept the whole document: the sample
# house with a registration number (GEG 2020), a non-residential office (GEG 2020) and the
# same office in the edition 2014 (schema of 2016-06-30), each checked again by xmllint.
kalm=$1; beispiel=$2; examples=$3; fixtures=$4; schemas=$5
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
mkdir -p "$dir/config/Quorel/Kalm"
export KALM_CONFIG_HOME="$dir/config"
cat >"$dir/config/Quorel/Kalm/settings.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<settings version="1"><user>
<key name="Exchange"><value name="SchemaFolder" type="sz">$schemas</value></key>
</user></settings>
XML

# export NAME JSON SCHEMA SECTION: the project made from JSON, exported, validated again.
export_one() {
  "$beispiel" "$2" "$dir/$1.kalm" 2>"$dir/err" || fail "make_beispiel $1: $(cat "$dir/err")"
  "$kalm" export "$dir/$1.kalm" -o "$dir/$1.xml" >"$dir/out" 2>"$dir/err"; rc=$?
  [ $rc = 0 ] || fail "$1: exit $rc $(cat "$dir/err")"
  grep -q "<$4>" "$dir/$1.xml" || fail "$1: no $4"
  grep -q "<Energietraeger>" "$dir/$1.xml" || fail "$1: no carrier"
  xmllint --noout --schema "$schemas/$3/zusatzdatenerfassung.xsd" "$dir/$1.xml" 2>"$dir/lint" ||
    fail "$1: xmllint: $(cat "$dir/lint")"
}

sed -e 's|^}$|, "registration": "NI-2024-000000001"}|' "$examples/consumption-house.json" >"$dir/haus.json"
export_one haus "$dir/haus.json" Kontrollsystem-GEG-2020_V1_0 Verbrauchswerte
grep -q "<Zuschlagsfaktor>0.53</Zuschlagsfaktor>" "$dir/haus.xml" || fail "haus: weather correction"

export_one buero "$fixtures/consumption-office.json" Kontrollsystem-GEG-2020_V1_0 Verbrauchswerte-NWG
[ "$(grep -c "<Zeitraum-Strom>" "$dir/buero.xml")" = 3 ] || fail "buero: electricity periods"
[ "$(grep -c "<Nutzung-Gebaeudekategorie>" "$dir/buero.xml")" = 2 ] || fail "buero: usage categories"

sed -e 's|"edition": 2|"edition": 1|' -e 's|"2024-03-01"|"2016-03-01"|' -e 's|NI-2024-|NI-2016-|' \
  "$fixtures/consumption-office.json" >"$dir/buero2014.json"
export_one buero2014 "$dir/buero2014.json" Kontrollsystem_Versionsstand_2016-06-30 Verbrauchswerte-NWG
grep -q "<Nutzung-2>Hotels ohne Stern, Pensionen, Gasthäuser</Nutzung-2>" "$dir/buero2014.xml" ||
  fail "buero2014: numbered usage: $(grep Nutzung "$dir/buero2014.xml")"
exit 0
