#!/bin/sh
# answers.sh KALM MODULE: the test module asks one question of the box type in
# TEST_MODULE_FRAGE when it is switched on and prints the answer to the output pane,
# which kalm shows on stderr. Each case: box type, --answer words, expected exit code and
# text on stderr.
kalm=$1
module=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
n=0
check() {
  type=$1 words=$2 code=$3 text=$4
  n=$((n + 1))
  args=""
  for w in $words; do args="$args --answer $w"; done
  # shellcheck disable=SC2086
  TEST_MODULE_FRAGE=$type "$kalm" --module "$module" $args new "$dir/p$n.kalm" </dev/null 2>"$dir/err" >/dev/null
  rc=$?
  [ "$rc" -eq "$code" ] || { echo "type $type, answers '$words': exit $rc, expected $code: $(cat "$dir/err")"; exit 1; }
  grep -qF "$text" "$dir/err" || { echo "type $type, answers '$words': stderr lacks '$text': $(cat "$dir/err")"; exit 1; }
}
check 3 "no" 0 "info: Antwort 7 [Gebäude 1, page 1]"  # Yes/No/Cancel answered No
check 3 "cancel" 0 "Antwort 2"
check 1 "yes" 0 "Antwort 1"                          # OK/Cancel: yes stands for OK
check 4 "" 0 "Antwort 6"                             # no answer left, no terminal: the default (Yes)
check 0 "no" 0 "Antwort 1"                           # an OK box asks nothing
check 4 "cancel" 2 "does not fit"                    # Yes/No has no Cancel
exit 0
