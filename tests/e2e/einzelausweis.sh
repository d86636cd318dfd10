#!/bin/sh
# einzelausweis.sh IN OUT: the project IN in the form of earlier single-certificate data:
# the building's variant node "Kalm" moved under the project's own extension "Kalm", and the
# building's certificate project left out.
in=$1
out=$2
node=$out.node
awk '!on && /<node name="Kalm">/ { on = 1; match($0, /^ */); ind = substr($0, 1, RLENGTH) }
     on { print }
     on && $0 == ind "</node>" { exit }' "$in" >"$node"
awk -v node="$node" '
  /^   <node name="ProElex">/ { skip = 1 }
  skip { if (/^   <\/node>/) skip = 0; next }
  /^ <\/node>/ {
    print "  <node name=\"ProElex\">"
    print "   <attr name=\"Kennung\">Kalm;</attr>"
    print "   <attr name=\"Modul\">32;</attr>"
    while ((getline zeile < node) > 0) print zeile
    print "  </node>"
  }
  { print }' "$in" >"$out"
rm -f "$node"
