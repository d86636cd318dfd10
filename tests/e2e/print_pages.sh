#!/bin/sh
# print_pages.sh KALM EXAMPLES MAKE_BEISPIEL FIXTURES: the certificate pages of the samples,
# printed and read back, and a consumption certificate with eight periods.
# The values come from the samples' descriptions: box-house's 154 m² A_N, its envelope
# input and its issuer; consumption-house's three gas periods of 2400, 2250 and 2550 m³ at
# 10 kWh/m³ (24000, 22500, 25500 kWh), hot-water share 0.18 (4320, 4050, 4590 kWh; heating
# the rest), climate factors 1.10, 1.05, 0.95, issue date 01.03.2024.
kalm=$1; examples=$2; beispiel=$3; fixtures=$4
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

# has FILE TEXT...: each text is in the file.
has() {
  file=$1; shift
  for text in "$@"; do
    grep -qF -- "$text" "$file" || fail "'$text' missing: $(cat "$file")"
  done
}

# The cover page's values.
"$kalm" print "$examples/box-house.kalm" --topic 1 --data >"$dir/data" 2>"$dir/err" || fail "topic 1: $(cat "$dir/err")"
has "$dir/data" "1	1	VAR_NUTZFLAECHE	154 m²" "1	1	VAR_ERSTELLTMIT	Ausführlichem Verfahren" \
  "1	1	AF_EG_Berech	X" "1	1	AF_EG_Ausw	" "1	1	VAR_AUSSTELLER	Energieberatung Beispiel GmbH" \
  "1	1	VAR_AUSADR	Rechenweg 5" "1	1	VAR_AUSSTELLORT	34119 Kassel"
grep -q '^1	1	AF_EG_Ausw	$' "$dir/data" || fail "AF_EG_Ausw ticked: $(cat "$dir/data")"

# Five pages; page 1 names the GEG and the validity date, ten years after 15.01.2024.
"$kalm" print "$examples/box-house.kalm" --topic 1 --topic 3 --topic 5 --topic 7 --topic 9 -o "$dir/box.pdf" \
  >/dev/null 2>"$dir/err" || fail "box-house pages: $(cat "$dir/err")"
pages=$(pdftotext "$dir/box.pdf" - | tr -cd '\f' | wc -c)
[ "$pages" -eq 5 ] || fail "box-house: $pages pages"
pdftotext -f 1 -l 1 "$dir/box.pdf" "$dir/seite1.txt" || fail "pdftotext failed"
has "$dir/seite1.txt" "Gebäudeenergiegesetz" "15.01.2034" "154 m²" "Energieberatung Beispiel GmbH"

# The consumption page's print data, by hand from the description.
"$kalm" print "$examples/consumption-house.kalm" --topic 5 --data >"$dir/data" 2>"$dir/err" ||
  fail "topic 5: $(cat "$dir/err")"
for row in "qV	170.5" "TIME11	01.01.2021" "TIME21	31.12.2021" "f1	1.1" "QV1	24000" "QWW1	4320" \
  "QHZ1	19680" "FK1	1.10" "QV2	22500" "QWW2	4050" "FK2	1.05" "QV3	25500" "QHZ3	20910" "FK3	0.95" \
  "VAR_CO2	39.2" "CHECK_WW	X" "LU_KUEHLUNG	X" "TEXT	"; do
  grep -q "^5	1	$row\$" "$dir/data" || fail "topic 5 lacks '$row': $(cat "$dir/data")"
done
grep -q '^5	1/' "$dir/data" && fail "a continuation sheet for three periods: $(cat "$dir/data")"

# Its pages 1 and 3 printed and read back.
"$kalm" print "$examples/consumption-house.kalm" --topic 1 --topic 5 -o "$dir/verbrauch.pdf" >/dev/null 2>"$dir/err" ||
  fail "consumption pages: $(cat "$dir/err")"
pdftotext -f 1 -l 1 "$dir/verbrauch.pdf" "$dir/v1.txt" || fail "pdftotext failed"
has "$dir/v1.txt" "Gebäudeenergiegesetz" "01.03.2034" "150 m²"
pdftotext -f 2 -l 2 "$dir/verbrauch.pdf" "$dir/v3.txt" || fail "pdftotext failed"
has "$dir/v3.txt" "170.5" "24000" "4320" "1.10" "01.01.2021" "31.12.2023"

# Eight yearly periods from 2014 of 2000 m³ + 100 m³ a year: the page holds six, the
# continuation sheet 2020 (26000 kWh, 4680 hot water, 21320 heating) and 2021 (27000 kWh).
"$beispiel" "$fixtures/consumption-eight-periods.json" "$dir/acht.kalm" 2>"$dir/err" || fail "make_beispiel: $(cat "$dir/err")"
"$kalm" print "$dir/acht.kalm" --topic 5 -o "$dir/acht.pdf" >/dev/null 2>"$dir/err" || fail "eight periods: $(cat "$dir/err")"
pages=$(pdftotext "$dir/acht.pdf" - | tr -cd '\f' | wc -c)
[ "$pages" -eq 2 ] || fail "eight periods: $pages pages"
pdftotext -f 1 -l 1 "$dir/acht.pdf" "$dir/a1.txt" && pdftotext -f 2 -l 2 "$dir/acht.pdf" "$dir/a2.txt" || fail "pdftotext failed"
has "$dir/a1.txt" "Weitere Verbrauchsdaten auf gesondertem Blatt" "31.12.2019"
has "$dir/a2.txt" "(Fortsetzung)" "01.01.2020" "26000" "4680" "21320" "31.12.2021" "27000"
grep -qF "01.01.2020" "$dir/a1.txt" && fail "period 7 also on the page: $(cat "$dir/a1.txt")"
exit 0
