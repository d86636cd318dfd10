#!/bin/sh
# print_reports.sh KALM EXAMPLES: the calculation reports' print data of box-house, by hand
# from its description and its kalm calc figures (Ve 480 m³, A_N 153.6 m², A 392 m², H_T
# 120.8 W/K, H_V 86.8 W/K, Q_h 9672.6 kWh/a, Q_P 16511.6 kWh/a, e_P 1.424).
kalm=$1; examples=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

# data TOPIC: the topic's print data into $dir/data.
data() {
  "$kalm" print "$examples/box-house.kalm" --topic "$1" --data >"$dir/data" 2>"$dir/err" || fail "topic $1: $(cat "$dir/err")"
}
# rows PREFIX ROW...: each "NAME<TAB>VALUE" row is a line of the data under the record path.
rows() {
  prefix=$1; shift
  for row in "$@"; do
    grep -qxF -- "$prefix	$row" "$dir/data" || fail "'$prefix $row' missing: $(cat "$dir/data")"
  done
}

# The results (topic 12): GEG, monthly balance, new building without renewables.
data 12
rows "12	1/1" "NACHWEISVERFAHREN	Monatsbilanzverfahren" "QP	16512" "QPB	107.50" "EP	1.42" "VE	480.0" \
  "AN	153.6" "A	392.0" "HTStrich	120.8" "HV	86.8" "QP_PRUEFUNG2	" "QPC	-"
rows "12	1/1" "HT_PRUEFUNG2	HT' = 0.31 W/(m²K)  >  HT'max = 0.29 W/(m²K)              15.0% verschärfte Anforderung"
rows "12	2/3/5" "BEZ	Heizwärmeb." "ZEILENSUMME	9673"
rows "12	2/2/3" "BEZ	Nachtabsenk."

# The installation's overall sheet and diagram page (topic 14): the diagram "Gas-Brennwertkessel".
data 14
rows "14	1/2" "E_P	1.424" "Q_P	16512" "VAR_AN	154" "VAR_GEB_BEZ	Kastenhaus" "QKL_TW	12.50" "QKL_H	62.97"
rows "14	1/1" "SYSTEMBILD	Systembild:"
grep -q '^14	1/1	ANLAGENBILD	.*Kalmbmp.Gas-Brennwertkessel\.bmp$' "$dir/data" || fail "no diagram picture: $(cat "$dir/data")"
grep -q '^14	1/1	BESCHREIBUNGSTEXT	Trinkwasserstrang: .*Anlagenaufwandszahl: ep = 1\.42$' "$dir/data" || fail "diagram text: $(cat "$dir/data")"

# The economy page (topic 26): one variant, compared with itself; total 847 €/a.
data 26
rows "26	1/1" "VAR_GKOST	847 €/a" "VAR_GKOSTREF	(---)" "VAR_AMORT	(---)" \
  "VAR_TEXT4	Variante vergleicht sich mit sich selbst. Auswertung nicht möglich."
rows "26	1" "VAR_AUSSTELLER	Energieberatung Beispiel GmbH"

# The envelope (topic 13): Ve by hand (volume 480 m³), eleven components, A 392 m², H_T 120.8.
data 13
rows "13	1/1/1" "VE	480.0 m³" "AN	154 m²"
rows "13	2/1/1" "GES_A	392.0" "GES_HT	120.8"
n=$(grep -c '^13	2/1/1/[0-9]*	KZ	' "$dir/data")
[ "$n" -eq 11 ] || fail "topic 13: $n component rows"

# The heating and hot-water worksheets (topics 15, 16) of the diagram's lines: A_N 153.6 m²,
# q_h 62.97, Q_h 9673 kWh/a; hot water 153.6 x 12.5 = 1920 kWh/a; their gas 9635 + 4551 =
# 14186 kWh/a, kalm calc's Erdgas.
data 15
rows "15	1/1" "VAR_AN	153.6" "QGR_H	9673" "Q_KLH	62.97" "VAR_HZGSTR	Alle Stränge" "Q_HE_W	9635" \
  "PRIMFAKTOR	Tabelle C.4.1"
data 16
rows "16	1/1" "VAR_AN	153.6" "QGR_TW	1920" "Q_TW	12.50" "Q_TWE_W	4551"
