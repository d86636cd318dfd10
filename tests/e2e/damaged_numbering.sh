#!/bin/sh
# damaged_numbering.sh KALM FINDS: each damaged project (element numbers missing or given
# twice, a variant without its installation node) opens, saves, opens and saves to the same
# bytes, and the opened project calculates as its saved copy does.
kalm=$1; finds=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

for name in numbers_missing_and_given_twice variant_without_installation_node_default_lines_on_first_save \
            second_of_three_variants_without_installation_node anlage_without_diagram_node_lines_made_on_second_save; do
  f=$finds/$name.kalm
  "$kalm" save "$f" "$dir/$name.1.kalm" 2>"$dir/err" || fail "$name: first save: $(cat "$dir/err")"
  "$kalm" save "$dir/$name.1.kalm" "$dir/$name.2.kalm" 2>"$dir/err" || fail "$name: second save: $(cat "$dir/err")"
  cmp -s "$dir/$name.1.kalm" "$dir/$name.2.kalm" ||
    fail "$name: the second save differs: $(diff "$dir/$name.1.kalm" "$dir/$name.2.kalm" | head -20)"
  "$kalm" calc "$f" >"$dir/opened" 2>&1
  rc0=$?
  "$kalm" calc "$dir/$name.1.kalm" >"$dir/saved" 2>&1
  rc1=$?
  [ "$rc0" -eq "$rc1" ] && cmp -s "$dir/opened" "$dir/saved" ||
    fail "$name: the saved copy calculates differently ($rc0, $rc1): $(diff "$dir/opened" "$dir/saved")"
done
exit 0
