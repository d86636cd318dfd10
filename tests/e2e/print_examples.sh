#!/bin/sh
# print_examples.sh KALM MAKE_BEISPIEL EXAMPLES NOENTRY: kalm print on the samples. The
# topics each offers, written out from the topic rules; the print data of the explanations
# page (validity date ten years after 15.01.2024, the GEG's ordinance text); --topic all
# with -o; an unavailable or unknown topic, and a project offering none, exit 2 and write
# nothing; a calculation that counts errors exits 1 with the listing written.
kalm=$1; beispiel=$2; examples=$3; noentry=$4
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

# available LISTING N...: exactly these topics are available.
available() {
  list=$1; shift
  want=$(printf '%s\n' "$@")
  got=$(awk -F '\t' '$3 == "available" { print $1 }' "$list")
  [ "$got" = "$want" ] || fail "available topics: $(echo $got), expected $(echo $want)"
}

"$kalm" print "$examples/box-house.kalm" >"$dir/list" 2>"$dir/err"
rc=$?
[ "$rc" -eq 0 ] || fail "listing box-house exited $rc: $(cat "$dir/err")"
[ "$(wc -l <"$dir/list")" -eq 27 ] || fail "not 27 topics: $(cat "$dir/list")"
# A residential GEG 2020 demand certificate, envelope input, installation diagram 1 without
# a ventilation system, a reference twin whose diagram has one: no non-residential page, no
# additional modernisation page (2009 only), no ventilation report of the building, no
# heat-loss report (diagram), no contractor declaration (GEG).
available "$dir/list" 1 3 5 7 9 12 13 14 15 16 19 20 21 22 23 24 26 27
grep -q "^1	Energieausweis Deckblatt (Wohngebäude)	available$" "$dir/list" || fail "title of topic 1: $(head -1 "$dir/list")"

# The consumption sample's Ve is 0: no demand page, no report.
"$kalm" print "$examples/consumption-house.kalm" >"$dir/list" 2>"$dir/err" || fail "listing consumption-house failed"
available "$dir/list" 1 5 7 9

"$kalm" print "$examples/box-house.kalm" --topic 9 --data >"$dir/data" 2>"$dir/err" ||
  fail "--topic 9 --data failed: $(cat "$dir/err")"
printf '9\t1\tVAR_REG\t\n9\t1\tVAR_DAT\t01.11.2020 (GEG 2020)\n9\t1\tVAR_DATUM\t15.01.2034\n9\t1\tVAR_AUSDAT\t15.01.2024\n9\t1\tVAR_DUMMY\t\n' >"$dir/want"
tail -n +2 "$dir/data" >"$dir/values"
cmp -s "$dir/values" "$dir/want" || fail "print data of topic 9: $(cat "$dir/data")"
head -1 "$dir/data" | grep -q '^9	layout	.*/Kalm/User-Standards/PrintLayouts/GEGEnergieAusweis2020_WG5\.prx$' ||
  fail "layout line: $(head -1 "$dir/data")"

# The demand page of the box house: q_p 107.50 against the maximum 64.88, tightened by 15 %
# to 55.15 as its renewables fall short; H_T' 0.31 against 0.35 and 0.29; the scale a PNG.
"$kalm" print "$examples/box-house.kalm" --topic 3 --data >"$dir/data3" 2>"$dir/err" ||
  fail "--topic 3 --data failed: $(cat "$dir/err")"
for want in 'VAR_SQE	107.50' 'VAR_AnfWert	64.88' 'VAR_HT	0.31' 'VAR_AnfHT	0.35' 'VAR_4701	X' \
  'VAR_ISTPROZ	15.0' 'VAR_ADDQP	55.15' 'VAR_ADDHT	0.29'; do
  grep -q "^3	1	$want\$" "$dir/data3" || fail "topic 3 lacks $want: $(cat "$dir/data3")"
done
grep -q '^3	1	VAR_PICTURE	/.*\.png$' "$dir/data3" || fail "topic 3's picture: $(grep PICTURE "$dir/data3")"
# The KfW page: three levels of a new building, the twin's values in three decimals.
"$kalm" print "$examples/box-house.kalm" --topic 27 --data >"$dir/data27" 2>"$dir/err" ||
  fail "--topic 27 --data failed: $(cat "$dir/err")"
grep -q '^27	1/1	NAME	KfW-Nachweis, Neubau-Förderprogramm 153$' "$dir/data27" || fail "KfW NAME: $(cat "$dir/data27")"
grep -q '^27	1/1	TEXT3	' "$dir/data27" && ! grep -q 'TEXT4' "$dir/data27" || fail "KfW levels: $(cat "$dir/data27")"
grep -q '^27	1/1	VAR_PICTURE	/.*\.png$' "$dir/data27" || fail "KfW picture: $(cat "$dir/data27")"

# --topic all: every available topic in order, the same with -o into a file.
"$kalm" print "$examples/consumption-house.kalm" --topic all --data >"$dir/all" 2>/dev/null || fail "--topic all failed"
[ "$(awk -F '\t' '$2 == "layout" { print $1 }' "$dir/all" | tr '\n' ' ')" = "1 5 7 9 " ] ||
  fail "--topic all prepared: $(grep layout "$dir/all")"
grep -q '^5	layout	.*/GEGEnergieAusweis2020_WG3\.prx$' "$dir/all" || fail "topic 5's layout: $(cat "$dir/all")"
grep -q '^9	1	VAR_DATUM	01.03.2034$' "$dir/all" || fail "consumption VAR_DATUM: $(cat "$dir/all")"
"$kalm" print "$examples/consumption-house.kalm" --topic all --data -o "$dir/all.txt" >/dev/null 2>&1 || fail "-o failed"
# The scale pictures are temporary files named anew by each run.
bilder='s/^\([0-9]*\t[0-9/]*\tVAR_PICTURE2\{0,1\}\t\).*/\1PICTURE/'
sed "$bilder" "$dir/all" >"$dir/all.1"
sed "$bilder" "$dir/all.txt" >"$dir/all.2"
cmp -s "$dir/all.1" "$dir/all.2" || fail "-o wrote other data"

# Bad topics: exit 2, named, nothing written.
for t in 2 99; do
  "$kalm" print "$examples/box-house.kalm" --topic 9 --topic $t --data -o "$dir/bad$t.txt" >/dev/null 2>"$dir/err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "topic $t exited $rc"
  grep -q "topic $t" "$dir/err" || fail "topic $t not named: $(cat "$dir/err")"
  [ -e "$dir/bad$t.txt" ] && fail "topic $t: a file was written"
done
"$kalm" --module "$noentry" new "$dir/leer.kalm" 2>/dev/null || fail "kalm new failed"
"$kalm" --module "$noentry" print "$dir/leer.kalm" --topic all --out "$dir/leer.pdf" >/dev/null 2>"$dir/err"
rc=$?
[ "$rc" -eq 2 ] || fail "no topic: exit $rc"
grep -q "no topic is available" "$dir/err" || fail "no topic: $(cat "$dir/err")"
[ -e "$dir/leer.pdf" ] && fail "no topic: a file was written"

# A layout the engine refuses: the topic named with the engine's reason, exit 2, no file. The
# data root is the tree's, with a print-layout folder of its own.
root="$dir/root"
mkdir -p "$root/Kalm/User-Standards/PrintLayouts"
for f in "$KALM_ROOT"Kalm/*; do
  [ "$(basename "$f")" = User-Standards ] || ln -s "$f" "$root/Kalm/"
done
for f in "$KALM_ROOT"Kalm/User-Standards/*; do
  [ -e "$f" ] && [ "$(basename "$f")" != PrintLayouts ] && ln -s "$f" "$root/Kalm/User-Standards/"
done
printf '<layout version="1">' >"$root/Kalm/User-Standards/PrintLayouts/GEGEnergieAusweis2020_WG5.prx"
KALM_ROOT="$root/" "$kalm" print "$examples/box-house.kalm" --topic 9 -o "$dir/refused.pdf" >/dev/null 2>"$dir/err"
rc=$?
[ "$rc" -eq 2 ] || fail "refused layout: exit $rc"
grep -q 'topic 9 .*its layout was refused' "$dir/err" || fail "refused layout not named: $(cat "$dir/err")"
grep -q 'GEGEnergieAusweis2020_WG5.prx:' "$dir/err" || fail "the engine's reason is missing: $(cat "$dir/err")"
[ -e "$dir/refused.pdf" ] && fail "refused layout: a file was written"

# With a layout of the explanations page in that folder, the page prints its head: the PDF
# read back holds the validity date and the ordinance text.
cat >"$root/Kalm/User-Standards/PrintLayouts/GEGEnergieAusweis2020_WG5.prx" <<'LAYOUT'
<layout version="1" paper="A4" orientation="portrait">
 <font id="n" family="Arial" size="10"/>
 <page record="1">
  <text x="20" y="20" w="170" h="6" font="n">Erläuterungen</text>
  <field x="20" y="30" w="170" h="6" font="n" var="VAR_DATUM"/>
  <field x="20" y="40" w="170" h="6" font="n" var="VAR_DAT"/>
 </page>
</layout>
LAYOUT
KALM_ROOT="$root/" "$kalm" print "$examples/box-house.kalm" --topic 9 -o "$dir/seite9.pdf" >/dev/null 2>"$dir/err" ||
  fail "topic 9 with its layout: $(cat "$dir/err")"
pdftotext "$dir/seite9.pdf" "$dir/seite9.txt" || fail "pdftotext failed"
for text in "Erläuterungen" "15.01.2034" "01.11.2020 (GEG 2020)"; do
  grep -qF "$text" "$dir/seite9.txt" || fail "'$text' not on the page: $(cat "$dir/seite9.txt")"
done

# An office with a demand certificate: the calculation counts an error, the listing is
# written all the same and the exit is 1, as kalm calc's.
sed 's/"building_type": 0/"building_type": 4/' "$examples/box-house.json" >"$dir/office.json"
"$beispiel" "$dir/office.json" "$dir/office.kalm" 2>"$dir/err" || fail "make_beispiel failed: $(cat "$dir/err")"
"$kalm" print "$dir/office.kalm" >"$dir/list" 2>/dev/null
rc=$?
[ "$rc" -eq 1 ] || fail "office: exit $rc"
# Non-residential demand under the GEG: no certificate page, no report.
available "$dir/list"
exit 0
