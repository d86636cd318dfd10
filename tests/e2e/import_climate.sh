#!/bin/sh
# import_climate.sh KALM FIXTURES DATA: kalm import-climate turns the workbook beside the
# climate data file into Klimafaktoren.kldx only in the internal mode, after the question;
# a bad workbook or a failed write leaves the old file; exit 0 written, 1 write failed, 2
# otherwise.
kalm=$1; fixtures=$2; data=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
mkdir -p "$dir/root/Kalm/User-Standards" "$dir/config/Quorel/Haustechnik"
ln -s "$data/Kalm/Support" "$dir/root/Kalm/Support"
ln -s "$data/Kalm/Lang" "$dir/root/Kalm/Lang"
export KALM_ROOT="$dir/root/" KALM_CONFIG_HOME="$dir/config"
std="$dir/root/Kalm/User-Standards"
run() { "$kalm" "$@" >"$dir/out" 2>"$dir/err"; echo $?; }
has() { grep -qF "$1" "$dir/err" || fail "stderr lacks '$1': $(cat "$dir/err")"; }

cp "$fixtures/klima_gut.xls" "$std/Klimafaktoren.xls"
[ "$(run --answer yes import-climate)" = 2 ] || fail "outside the internal mode: $(cat "$dir/err")"
has 'InternMode'
[ ! -e "$std/Klimafaktoren.kldx" ] || fail "written outside the internal mode"

cat >"$dir/config/Quorel/Haustechnik/settings.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<settings version="1"><user><key name="Einstellungen"><value name="InternMode" type="dword">1</value></key></user></settings>
XML
[ "$(run --answer no import-climate)" = 2 ] || fail "answered no: $(cat "$dir/err")"
[ ! -e "$std/Klimafaktoren.kldx" ] || fail "written after no"

[ "$(run --answer yes import-climate)" = 0 ] || fail "import failed: $(cat "$dir/err")"
has 'Die Datei konnte bis zur Zeile 5 ausgelesen werden'
has 'Datei wurde erzeugt'
grep -q 'PLZ' "$std/Klimafaktoren.kldx" || fail "no stations written"
cp "$std/Klimafaktoren.kldx" "$dir/alt.kldx"

cp "$fixtures/klima_faktor_12.xls" "$std/Klimafaktoren.xls"
[ "$(run --answer yes import-climate)" = 2 ] || fail "bad workbook: $(cat "$dir/err")"
has 'Zelle C5'
has 'Datei konnt nicht erzeugt werden'
cmp -s "$std/Klimafaktoren.kldx" "$dir/alt.kldx" || fail "a refused workbook changed the file"

# The file cannot be replaced (a folder stands in its place): exit 1.
cp "$fixtures/klima_gut.xls" "$std/Klimafaktoren.xls"
rm "$std/Klimafaktoren.kldx" && mkdir "$std/Klimafaktoren.kldx" && touch "$std/Klimafaktoren.kldx/x"
[ "$(run --answer yes import-climate)" = 1 ] || fail "failed write: $(cat "$dir/err")"
has 'konnte nicht erzeugt/beschrieben werden'
exit 0
