#!/bin/sh
# hand_over.sh KALM FAKE PROJECT SCHEMAS: kalm hand-over of a registered copy of PROJECT's base
# variant to the fake print application installed under the 2020 program's name: in preview
# mode it gets -d and the document path (exit 0, the document carries the number and
# xmllint accepts it against the GEG 2020 schema); the fake exiting 30: exit 1
# and that code's text; without the install or identifier setting: exit 2, nothing started.
kalm=$1; fake=$2; project=$3; schemas=$4
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
mkdir -p "$dir/root" "$dir/config/Quorel/Kalm" "$dir/install dir"
export KALM_CONFIG_HOME="$dir/config" KALM_ROOT="$dir/root/"
cp "$fake" "$dir/install dir/Druckapplikation2020.exe"
exchange() {
  cat >"$dir/config/Quorel/Kalm/settings.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<settings version="1"><user>
<key name="Exchange"><value name="SchemaFolder" type="sz">$schemas</value>$1</key>
</user></settings>
XML
}
exchange ''
doc="$dir/root/Kalm/User-Standards/EnergieausweisBBSR.xml"
# The number follows the issue date, edition and state code.
sed 's|\(<attr name="Allgemein">\([^;<]*;\)\{16\}[0-9]*;[0-9]*;[-0-9]*;\);|\1HE-2026-000000042;|' "$project" >"$dir/haus.kalm"
grep -q 'HE-2026-000000042' "$dir/haus.kalm" || fail "no number put into the copy"
project="$dir/haus.kalm"

"$kalm" hand-over "$project" >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "not installed, no identifier: exit $rc $(cat "$dir/err")"
[ -e "$dir/install dir/argv.txt" ] && fail "started without the settings"
[ -e "$doc" ] && fail "a document was written without the settings"

mkdir -p "$dir/config/Druckapplikation2020"
cat >"$dir/config/Druckapplikation2020/settings.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<settings version="1"><user><value name="Install_Dir" type="sz">$dir/install dir</value></user></settings>
XML
"$kalm" hand-over "$project" --mode preview >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "no identifier: exit $rc $(cat "$dir/err")"
grep -q 'ApplicationId' "$dir/err" || fail "the identifier is not named: $(cat "$dir/err")"
[ -e "$dir/install dir/argv.txt" ] && fail "started without the identifier"

exchange '<value name="ApplicationId" type="sz">de.example.kalm</value>'
"$kalm" hand-over "$project" --mode preview >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 0 ] || fail "preview: exit $rc $(cat "$dir/out" "$dir/err")"
grep -qx 'Die Applikation ist ohne Fehler beendet worden.' "$dir/out" || fail "no exit text: $(cat "$dir/out")"
grep -qx -- '-d' "$dir/install dir/argv.txt" || fail "no -d: $(cat "$dir/install dir/argv.txt")"
grep -qxF -- "$doc" "$dir/install dir/argv.txt" || fail "no document path: $(cat "$dir/install dir/argv.txt")"
grep -qx 'de.example.kalm' "$dir/install dir/argv.txt" || fail "no identifier passed"
grep -q '<Registriernummer>HE-2026-000000042</Registriernummer>' "$doc" || fail "the number is not in the document"
xmllint --noout --schema "$schemas/Kontrollsystem-GEG-2020_V1_0/zusatzdatenerfassung.xsd" "$doc" 2>"$dir/lint" ||
  fail "the document: $(cat "$dir/lint")"

rm "$dir/install dir/argv.txt"
echo 30 >"$dir/install dir/exit.txt"
"$kalm" hand-over "$project" --mode create >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 1 ] || fail "exit 30: exit $rc"
grep -qx 'Angabe Benutzer-ID / Passwort fehlt oder nicht korrekt.' "$dir/out" || fail "exit 30's text: $(cat "$dir/out")"
grep -qx -- '-d' "$dir/install dir/argv.txt" && fail "-d in create mode"

"$kalm" hand-over "$project" --mode print >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "an unknown mode: exit $rc"
exit 0
