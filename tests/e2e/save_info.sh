#!/bin/sh
# save_info.sh KALM: a project changed in its file is shown by kalm info and kept by kalm
# save; saving a saved project again gives the same bytes; a variant of an unknown data
# version is written back unchanged; old single-certificate data are converted; a damaged
# file is refused and no file is touched.
kalm=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
info() { "$kalm" info "$1" 2>"$dir/err" || fail "kalm info $1 failed: $(cat "$dir/err")"; }
has() { case "$1" in *"$2"*) ;; *) fail "kalm info lacks '$2': $1" ;; esac; }

"$kalm" new "$dir/p.kalm" 2>"$dir/err" || fail "kalm new failed: $(cat "$dir/err")"
out=$(info "$dir/p.kalm")
has "$out" '      edition: GEG 2020'
has "$out" '      A_N: 500 m² (quick entry)'

# The first save lets the new variant's diagram make its lines; every later one is the same.
"$kalm" save "$dir/p.kalm" "$dir/q.kalm" 2>"$dir/err" || fail "kalm save failed: $(cat "$dir/err")"
"$kalm" save "$dir/q.kalm" "$dir/r.kalm" 2>"$dir/err" || fail "kalm save failed: $(cat "$dir/err")"
cmp -s "$dir/q.kalm" "$dir/r.kalm" || fail "save, open and save again changed the file: $(diff "$dir/q.kalm" "$dir/r.kalm" | head -20)"

# Quick-entry A_N 321.5, edition "Kalm 2014" and an issue date stored as not valid
# (positions 18 and 24 of the building data).
sed -e 's/"Ueberschlaegig">500;/"Ueberschlaegig">321.5;/' \
    -e '/name="Gebaeudedaten"/,/<\/node>/s/\("Allgemein">\([^;]*;\)\{17\}\)2;/\11;/' \
    -e '/name="Gebaeudedaten"/,/<\/node>/s/\("Allgemein">\([^;]*;\)\{23\}\)0;/\11;/' "$dir/r.kalm" >"$dir/c.kalm"
"$kalm" save "$dir/c.kalm" 2>"$dir/err" || fail "kalm save in place failed: $(cat "$dir/err")"
out=$(info "$dir/c.kalm")
has "$out" '      A_N: 321.5 m² (quick entry)'
has "$out" '      edition: Kalm 2014'
has "$out" '      issue date: invalid'

# A later data version: told once on opening, kept and written back as it was.
for version in 7 4; do
  sed "s/\"DataVersion\">5;/\"DataVersion\">$version;/" "$dir/r.kalm" >"$dir/v$version.kalm"
  "$kalm" save "$dir/v$version.kalm" "$dir/v${version}b.kalm" 2>"$dir/err" ||
    fail "kalm save of version $version failed: $(cat "$dir/err")"
  [ "$(grep -c "unbekannten Version" "$dir/err")" -eq 1 ] ||
    fail "not one message for version $version: $(cat "$dir/err")"
  cmp -s "$dir/v$version.kalm" "$dir/v${version}b.kalm" ||
    fail "the variant of version $version changed: $(diff "$dir/v$version.kalm" "$dir/v${version}b.kalm" | head -20)"
  out=$(info "$dir/v${version}b.kalm")
  has "$out" '    kept node "Kalm"'
done

# Single-certificate data of earlier versions: the variant's node under the project's own
# extension "Kalm" and nothing under the building. Opening converts it (one notice) into
# the building's certificate project; saving writes the new form only.
"$(dirname "$0")/einzelausweis.sh" "$dir/r.kalm" "$dir/einzel.kalm"
grep -q 'Kennung">KalmProjekt;' "$dir/einzel.kalm" && fail "the old-form fixture still has the building's data"
"$kalm" save "$dir/einzel.kalm" "$dir/konvertiert.kalm" 2>"$dir/err" ||
  fail "kalm save of single-certificate data failed: $(cat "$dir/err")"
[ "$(grep -c "Achtung!" "$dir/err")" -eq 1 ] || fail "not one conversion notice: $(cat "$dir/err")"
grep -q 'Kennung">Kalm;' "$dir/konvertiert.kalm" && fail "the converted project still has the old form"
out=$(info "$dir/konvertiert.kalm")
has "$out" '    extension "KalmProjekt" module 32'
[ "$(printf '%s\n' "$out" | grep -c '^    Kalm "Variante"')" -eq 1 ] || fail "not one variant after the conversion: $out"
has "$out" '      A_N: 500 m² (quick entry)'
has "$out" '          HzStrang "HZ-Strang 1"'

# A damaged file: refused with its name, neither it nor the target is written.
head -c 2000 "$dir/r.kalm" >"$dir/kaputt.kalm"
cp "$dir/kaputt.kalm" "$dir/kaputt.orig"
cp "$dir/q.kalm" "$dir/ziel.kalm"
"$kalm" save "$dir/kaputt.kalm" "$dir/ziel.kalm" 2>"$dir/err"
[ $? -eq 2 ] || fail "kalm save of a damaged file did not exit with 2"
grep -q "kaputt.kalm" "$dir/err" || fail "the message does not name the file: $(cat "$dir/err")"
cmp -s "$dir/ziel.kalm" "$dir/q.kalm" || fail "the target of a refused save changed"
"$kalm" save "$dir/kaputt.kalm" 2>"$dir/err"
[ $? -eq 2 ] || fail "kalm save in place of a damaged file did not exit with 2"
cmp -s "$dir/kaputt.kalm" "$dir/kaputt.orig" || fail "the damaged file was changed"
[ "$(ls "$dir" | grep -c -v -e '\.kalm$' -e '\.orig$' -e '^err$')" -eq 0 ] || fail "files left behind: $(ls "$dir")"
exit 0
