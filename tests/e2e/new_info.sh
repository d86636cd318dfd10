#!/bin/sh
# new_info.sh KALM: kalm new writes a project with one building into a temporary folder,
# kalm info shows it with its certificate project, one variant and the variant's default
# subtree; an existing file is not overwritten and a damaged one is refused,
# both with exit code 2 and a message.
kalm=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

"$kalm" new "$dir/p.kalm" 2>"$dir/err" || fail "kalm new failed: $(cat "$dir/err")"
[ -s "$dir/p.kalm" ] || fail "kalm new wrote no file"
out=$("$kalm" info "$dir/p.kalm" 2>"$dir/err") || fail "kalm info failed: $(cat "$dir/err")"
case "$out" in
  'Projekt "Projekt" type 0 number 1'*) ;;
  *) fail "kalm info does not start with the project: $out" ;;
esac
case "$out" in
  *'  Gebaeude "Gebäude 1" type 1 number '*) ;;
  *) fail "kalm info shows no building: $out" ;;
esac

# The building's certificate project: one project with one variant and its default subtree,
# one line of each kind in its folder.
[ "$(printf '%s\n' "$out" | grep -c 'type 6001 ')" -eq 1 ] || fail "not one certificate project: $out"
[ "$(printf '%s\n' "$out" | grep -c 'type 6002 ')" -eq 1 ] || fail "not one variant: $out"
for zeile in '  KalmProjekt "GEG/Kalm-Projekt" type 6001 ' '    Kalm "Variante" type 6002 ' \
    '      ProElement "Anlage" type 6005 ' '        ProElement "Schemata" type 6006 ' \
    '        ProElement "Trinkwasser" type 6012 ' '          TwStrang "TW-Strang 1" type 6007 ' \
    '        ProElement "Lüftung" type 6014 ' '          LuStrang "LU-Strang 1" type 6009 ' \
    '        ProElement "Heizung" type 6013 ' '          HzStrang "HZ-Strang 1" type 6008 '; do
  printf '%s\n' "$out" | grep -qF -- "$zeile" || fail "kalm info lacks '$zeile': $out"
done
printf '%s\n' "$out" | grep -qF 'lines: 1 hot water, 1 ventilation, 1 heating' || fail "the variant's line arrays: $out"
# A new variant's installation is the first diagram of the installed catalogue.
printf '%s\n' "$out" | grep -qE '^ *diagram: 1 [^ ]' || fail "the current diagram is not diagram 1: $out"

before=$(cat "$dir/p.kalm")
"$kalm" new "$dir/p.kalm" 2>"$dir/err"
[ $? -eq 2 ] || fail "kalm new over an existing file did not exit with 2"
grep -q "exists" "$dir/err" || fail "no message for the existing file: $(cat "$dir/err")"
[ "$(cat "$dir/p.kalm")" = "$before" ] || fail "kalm new changed the existing file"

printf '<?xml version="1.0"?>\n<ProNodeFile version="1"><node name="Projekt">' >"$dir/kaputt.kalm"
"$kalm" info "$dir/kaputt.kalm" 2>"$dir/err" >/dev/null
[ $? -eq 2 ] || fail "kalm info of a damaged file did not exit with 2"
grep -q "kaputt.kalm" "$dir/err" || fail "the message does not name the file: $(cat "$dir/err")"
exit 0
