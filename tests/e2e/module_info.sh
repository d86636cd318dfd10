#!/bin/sh
# module_info.sh KALM: with the real module, a new project holds the module's extensions,
# its workbench tree shows the certificate project with its first variant.
kalm=$1
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

"$kalm" new "$dir/p.kalm" 2>"$dir/err" || fail "kalm new failed: $(cat "$dir/err")"
out=$("$kalm" info "$dir/p.kalm" 2>"$dir/err") || fail "kalm info failed: $(cat "$dir/err")"
for want in '  extension "Kalm" module 32' '    extension "KalmProjekt" module 32' \
            'workbench "GEG/Kalm"' '  KalmProjekt "GEG/Kalm-Projekt" type 6001'; do
  case "$out" in
    *"$want"*) ;;
    *) fail "kalm info lacks '$want': $out" ;;
  esac
done
variants=$(printf '%s\n' "$out" | grep -c '^    Kalm "Variante" type 6002 number [0-9]')
[ "$variants" -eq 1 ] || fail "expected one variant, found $variants: $out"
exit 0
