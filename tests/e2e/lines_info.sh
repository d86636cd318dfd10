#!/bin/sh
# lines_info.sh KALM LINES_HOUSE: kalm info shows under each heating line its count, share
# and the credits of its lists, each by the name of the line it names.
kalm=$1; sample=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
info() { "$kalm" info "$1" 2>"$dir/err" || fail "kalm info $1 failed: $(cat "$dir/err")"; }
has() { case "$1" in *"$2"*) ;; *) fail "kalm info lacks '$2': $1" ;; esac; }

# The sample: TW-Strang 1 is number 5, LU-Strang 1 number 7, LU-Strang 2 number 14. Its
# heating line's ventilation list was filled when the second line came: that line alone.
out=$(info "$sample")
has "$out" '          HzStrang "HZ-Strang 1" type 6008 number 6
            count 1, share 100.0 %, credits: LU-Strang 2 100.0 %, TW-Strang 1 100.0 %'

# Count 3, share 0.4 and lists (hot water: 5 at 0.25; ventilation: 7 at 0.3, 14 at 0.7, 99
# at 0.05): ventilation first as the strand page shows them, a number without a line by
# its number.
sed -e '/;HZ-Strang 1;/,/Beziehungen/{
  s/"Itemdata">6;1;HZ-Strang 1;1;/"Itemdata">6;1;HZ-Strang 1;3;/
  s/"Strangdata">1;/"Strangdata">0.4;/
  s/"Beziehungen">[^<]*</"Beziehungen">1;5;0.25;3;7;0.3;14;0.7;99;0.05;</
}' "$sample" >"$dir/p.kalm"
grep -q '"Beziehungen">1;5;0.25;3;' "$dir/p.kalm" || fail "the fixture edit did not apply"
out=$(info "$dir/p.kalm")
has "$out" '            count 3, share 40.0 %, credits: LU-Strang 1 30.0 %, LU-Strang 2 70.0 %, number 99 5.0 %, TW-Strang 1 25.0 %'
