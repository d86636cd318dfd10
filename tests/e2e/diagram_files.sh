#!/bin/sh
# diagram_files.sh TOOL SOURCE_TREE: the diagram tool writes from tools/diagrams/quellen
# exactly the files installed in data/Kalm/Support, and refuses a source it cannot write:
# a character without a Windows-1252 byte, or a display name that is no plain file name,
# naming the file and line.
tool=$1
tree=$2
dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }

"$tool" "$tree/tools/diagrams/quellen" "$dir/out" 2>"$dir/err" || fail "the tool failed: $(cat "$dir/err")"
installed=$tree/data/Kalm/Support
for f in KalmEpDiagrammfilter.quotab KalmDiagramme_1.quotabX KalmDiagramme_2.quotabX; do
  cmp "$dir/out/$f" "$installed/$f" || fail "$f differs from the installed file"
done
[ ! -e "$dir/out/KalmDiagramme_3.quotabX" ] || fail "a third table written"
ls "$dir/out/Kalmbmp" >"$dir/written"
ls "$installed/Kalmbmp" >"$dir/shipped"
cmp "$dir/written" "$dir/shipped" || fail "other pictures: $(cat "$dir/written")"
while IFS= read -r bild; do
  cmp "$dir/out/Kalmbmp/$bild" "$installed/Kalmbmp/$bild" || fail "picture $bild differs"
done <"$dir/written"

refuse() {  # refuse NAME LINE-OF-TABLE EXPECTED-MESSAGE
  mkdir -p "$dir/$1"
  cp "$tree/tools/diagrams/quellen/KalmEpDiagrammfilter.txt" "$dir/$1/"
  printf 'DIAGRAMM:\n%s\nENDE_DIAGRAMM:\n' "$2" >"$dir/$1/KalmDiagramme_1.txt"
  "$tool" "$dir/$1" "$dir/$1/out" 2>"$dir/err"
  [ $? -eq 1 ] || fail "$1: the tool did not refuse"
  grep -qF -- "$3" "$dir/err" || fail "$1: message '$(cat "$dir/err")' lacks '$3'"
  [ ! -e "$dir/$1/out/KalmDiagramme_1.quotabX" ] || fail "$1: a table was written"
}
refuse omega 'DISPNAME:Ω-Anlage' "KalmDiagramme_1.txt:2: U+03A9 has no Windows-1252 byte"
refuse separator 'DISPNAME:../Anlage' "KalmDiagramme_1.txt:2: \"../Anlage\" is not a plain file name"
refuse backslash 'DISPNAME:a\b' "is not a plain file name"
exit 0
