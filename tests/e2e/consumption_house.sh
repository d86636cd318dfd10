#!/bin/sh
# consumption_house.sh KALM MAKE_BEISPIEL EXAMPLES FIXTURES DATA: kalm calc on the
# consumption sample gives the figures worked out by hand (verbrauch_rechnung_test.cpp):
# final heat 170.455, primary 188.62, CO2 39.16 kWh/(m²a) and kg/(m²a); the same with the
# factors of a workbook imported by kalm import-climate for station 01067; with that station
# but no climate data file, every factor is 1.0: 166.15, with the load error, exit 1. A faulty
# period is named and fails the run.
kalm=$1; beispiel=$2; examples=$3; fixtures=$4; data=$5
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
has() { grep -qF -- "$2" "$1" || fail "$(basename "$1") lacks '$2': $(cat "$1")"; }
calc() { "$kalm" calc "$1" >"$dir/out" 2>"$dir/err"; echo $?; }

"$beispiel" "$examples/consumption-house.json" "$dir/hand.kalm" 2>"$dir/err" || fail "make_beispiel: $(cat "$dir/err")"
[ "$(calc "$dir/hand.kalm")" = 0 ] || fail "hand factors: $(cat "$dir/err") $(cat "$dir/out")"
for f in "final heat 170.455" "primary heat 188.62" "CO2: 39.16" "factor 1.050 (hand)" "cooling allowance: 1.600"; do
  has "$dir/out" "$f"
done
"$kalm" calc "$examples/consumption-house.kalm" >"$dir/committed" 2>/dev/null || fail "the committed sample fails"
cmp -s "$dir/out" "$dir/committed" || fail "the committed sample differs: $(diff "$dir/out" "$dir/committed")"

# A period that ends on its first day is named, left out of the means and fails the run.
sed 's/"end": "2023-12-31"/"end": "2023-01-01"/' "$examples/consumption-house.json" >"$dir/faulty.json"
"$beispiel" "$dir/faulty.json" "$dir/faulty.kalm" 2>"$dir/err" || fail "make_beispiel: $(cat "$dir/err")"
[ "$(calc "$dir/faulty.kalm")" = 1 ] || fail "faulty record: $(cat "$dir/err") $(cat "$dir/out")"
has "$dir/err" "Verbrauchsdaten 3 (01.01.2023 - 01.01.2023): Der Zeitraum endet nicht nach seinem Beginn"

# No hand factors, station 01067, the climate data imported from the test workbook.
mkdir -p "$dir/root/Kalm/User-Standards" "$dir/config/Quorel/Haustechnik"
ln -s "$data/Kalm/Support" "$dir/root/Kalm/Support"
ln -s "$data/Kalm/Lang" "$dir/root/Kalm/Lang"
export KALM_ROOT="$dir/root/" KALM_CONFIG_HOME="$dir/config"
sed -e 's/, "climate_factor": [0-9.]*//' -e 's/"station": ""/"station": "01067"/' \
  "$examples/consumption-house.json" >"$dir/station.json"
"$beispiel" "$dir/station.json" "$dir/station.kalm" 2>"$dir/err" || fail "make_beispiel: $(cat "$dir/err")"

[ "$(calc "$dir/station.kalm")" = 1 ] || fail "station without file: $(cat "$dir/err") $(cat "$dir/out")"
has "$dir/out" "final heat 166.15"
has "$dir/out" "factor 1.000 (none)"
has "$dir/err" 'Die Wetterstationsdaten für "01067" konnte nicht geladen werden.'
has "$dir/err" "Der Verbrauchszeitraum liegt nicht innerhalb des Zeitraums der Klimadaten."

cat >"$dir/config/Quorel/Haustechnik/settings.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<settings version="1"><user><key name="Einstellungen"><value name="InternMode" type="dword">1</value></key></user></settings>
XML
cp "$fixtures/klima_gut.xls" "$dir/root/Kalm/User-Standards/Klimafaktoren.xls"
"$kalm" --answer yes import-climate >/dev/null 2>"$dir/err" || fail "import-climate: $(cat "$dir/err")"
[ "$(calc "$dir/station.kalm")" = 0 ] || fail "imported factors: $(cat "$dir/err") $(cat "$dir/out")"
for f in "final heat 170.455" "primary heat 188.62" "CO2: 39.16" "factor 1.050 (climate data)" \
         "station: 01067 Dresden, climate period: 1.1.2021 - 31.12.2023"; do
  has "$dir/out" "$f"
done
exit 0
