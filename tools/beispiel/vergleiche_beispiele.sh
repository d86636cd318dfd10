#!/bin/sh
# vergleiche_beispiele.sh MAKE_BEISPIEL EXAMPLES: every committed sample project is what the
# tool makes from its description, byte for byte.
beispiel=$1; examples=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
rc=0
for json in "$examples"/*.json; do
  name=$(basename "$json" .json)
  "$beispiel" "$json" "$dir/$name.kalm" || { echo "make_beispiel failed on $json"; rc=1; continue; }
  if ! cmp -s "$dir/$name.kalm" "$examples/$name.kalm"; then
    echo "$examples/$name.kalm differs from what the tool makes of $name.json; make it again:"
    echo "  make_beispiel $json $examples/$name.kalm"
    diff "$examples/$name.kalm" "$dir/$name.kalm" | head -20
    rc=1
  fi
done
exit $rc
