#!/bin/sh
# print.sh KALM MODULE LAYOUTS: kalm print on the test module's topics. The listing; a PDF
# whose words pdftotext finds inside the boxes of the layout (millimetres of
# tests/platform/host/fixtures/print/testmodul.prx, 1 mm = 72 / 25.4 pt) with embedded
# Liberation fonts only; PNG pages; a refused layout, an unavailable and an unprepared topic
# exit 2 and write nothing.
kalm=$1
module=$2
export TEST_MODULE_LAYOUTS=$3
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

"$kalm" --module "$module" new "$dir/p.kalm" 2>/dev/null || fail "kalm new failed"
"$kalm" --module "$module" print "$dir/p.kalm" >"$dir/list" 2>"$dir/err" || fail "listing failed: $(cat "$dir/err")"
printf '1\tTestseite\tavailable\n2\tAbgelehnte Seite\tavailable\n3\tNie verfügbar\tnot available\n4\tUnvorbereitet\tavailable\n' >"$dir/want"
cmp -s "$dir/list" "$dir/want" || fail "listing: $(cat "$dir/list")"

"$kalm" --module "$module" print "$dir/p.kalm" --topic 1 --out "$dir/seite.pdf" >/dev/null 2>"$dir/err" ||
  fail "print failed: $(cat "$dir/err")"
pdftotext -bbox "$dir/seite.pdf" "$dir/words.html" || fail "pdftotext failed"
# inbox WORD X Y W H: the word lies in the box given in millimetres (0.5 pt of slack).
inbox() {
  awk -v w="$1" -v x="$2" -v y="$3" -v bw="$4" -v bh="$5" '
    BEGIN { k = 72 / 25.4; found = 0 }
    /<word / {
      t = $0; sub(/.*">/, "", t); sub(/<\/word>.*/, "", t)
      if (t != w) next
      match($0, /xMin="[^"]*"/); x0 = substr($0, RSTART + 6, RLENGTH - 7) + 0
      match($0, /yMin="[^"]*"/); y0 = substr($0, RSTART + 6, RLENGTH - 7) + 0
      match($0, /xMax="[^"]*"/); x1 = substr($0, RSTART + 6, RLENGTH - 7) + 0
      match($0, /yMax="[^"]*"/); y1 = substr($0, RSTART + 6, RLENGTH - 7) + 0
      if (x0 >= x * k - 0.5 && y0 >= y * k - 0.5 && x1 <= (x + bw) * k + 0.5 && y1 <= (y + bh) * k + 0.5) found = 1
    }
    END { exit found ? 0 : 1 }' "$dir/words.html" || fail "'$1' not inside its box ($2,$3 $4x$5 mm): $(grep -F ">$1<" "$dir/words.html")"
}
inbox "Testmodul" 20 20 170 10
inbox "Prüfbericht" 20 40 120 6
inbox "Köln" 20 40 120 6
inbox "≥" 20 60 80 6
inbox "43" 20 60 80 6
inbox "m²" 20 60 80 6
inbox "123.5" 20 80 80 6
grep -q '>42<' "$dir/words.html" && fail "the overwritten value was printed"
pdffonts "$dir/seite.pdf" | tail -n +3 >"$dir/fonts"
[ -s "$dir/fonts" ] || fail "no fonts in the PDF"
while read -r name type rest; do
  case "$name" in *Liberation*) ;; *) fail "font $name is not a Liberation font" ;; esac
  echo "$rest" | grep -q ' yes yes ' || fail "font $name is not embedded as a subset: $rest"
done <"$dir/fonts"

"$kalm" --module "$module" print "$dir/p.kalm" --topic 1 --out "$dir/seite.png" >/dev/null 2>"$dir/err" ||
  fail "PNG print failed: $(cat "$dir/err")"
[ -s "$dir/seite-1.png" ] || fail "no seite-1.png"

# Each failing topic after a good one: exit 2, named with the reason, no file.
for case in "2:its layout was refused" "3:is not available" "4:did not prepare it"; do
  t=${case%%:*} why=${case#*:}
  "$kalm" --module "$module" print "$dir/p.kalm" --topic 1 --topic $t --out "$dir/fehler$t.pdf" >/dev/null 2>"$dir/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "topic $t: exit $rc, expected 2"
  grep -q "topic $t .*$why" "$dir/err" || fail "topic $t: stderr lacks '$why': $(cat "$dir/err")"
  [ -e "$dir/fehler$t.pdf" ] && fail "topic $t: a file was written"
done
"$kalm" --module "$module" print "$dir/p.kalm" --topic 1 >/dev/null 2>"$dir/err" && fail "--topic without --out accepted"
exit 0
