#!/bin/sh
# register_upload.sh KALM REGISTRY PROJECT SCHEMAS: on a copy of PROJECT with the postcode
# 01067 and Sachsen, kalm register asks the loopback registry with the stored account
# (exit 0) and the saved file carries the returned number; without a state it is refused
# before sending (exit 2). kalm upload without --answer no sends nothing (exit 2).
kalm=$1; registry=$2; project=$3; schemas=$4
dir=$(mktemp -d) || exit 1
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
. "$(dirname "$0")/loopback_registry.sh"
mkdir -p "$dir/root/Kalm/User-Standards" "$dir/config/Quorel/Kalm" "$dir/reg"
export KALM_CONFIG_HOME="$dir/config"

start_registry "$schemas"
printf 'Geheim\n' | "$kalm" account --set 'aussteller@example.de' >/dev/null 2>"$dir/err" || fail "account: $(cat "$dir/err")"

# The building's postcode, and the variant's state code (after the issue date and edition).
sed -e 's|<attr name="GebPlz">[^<]*</attr>|<attr name="GebPlz">01067;</attr>|' \
  -e 's|\(<attr name="Allgemein">\([^;<]*;\)\{16\}[0-9]*;[0-9]*;\)[-0-9]*;|\12;|' "$project" >"$dir/haus.kalm"
grep -q '<attr name="GebPlz">01067;</attr>' "$dir/haus.kalm" || fail "no postcode replaced"
sed 's|\(<attr name="Allgemein">\([^;<]*;\)\{16\}[0-9]*;[0-9]*;\)2;|\1-1;|' "$dir/haus.kalm" >"$dir/ohne.kalm"
cmp -s "$dir/haus.kalm" "$dir/ohne.kalm" && fail "no state replaced"
cp "$dir/ohne.kalm" "$dir/ohne.orig"

"$kalm" register "$dir/ohne.kalm" >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "register without a state: exit $rc $(cat "$dir/err")"
grep -q 'Bundesland' "$dir/err" || fail "the refusal is not shown: $(cat "$dir/err")"
cmp -s "$dir/ohne.kalm" "$dir/ohne.orig" || fail "a refused registration changed the file"

"$kalm" register "$dir/haus.kalm" >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 0 ] || fail "register: exit $rc $(cat "$dir/out") $(cat "$dir/err")"
wait "$pid" || fail "the registry did not see its request"
pid=
grep -q 'NW-2026-000123456' "$dir/haus.kalm" || fail "the saved file lacks the number"
grep -q '<Postleitzahl>01067</Postleitzahl>' "$dir/reg/request-1.http" || fail "the request lacks the postcode"
grep -q '<Bundesland>Sachsen</Bundesland>' "$dir/reg/request-1.http" || fail "the request lacks the state"

# The upload asks first; any answer but no sends nothing (the registry has stopped).
"$kalm" upload "$dir/haus.kalm" >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "upload without no: exit $rc $(cat "$dir/err")"
grep -q 'Registriernummer übertragen' "$dir/err" || fail "the confirmation was not shown: $(cat "$dir/err")"
"$kalm" --answer yes upload "$dir/haus.kalm" >"$dir/out" 2>"$dir/err"; rc=$?
[ $rc = 2 ] || fail "upload answered yes: exit $rc"
[ ! -e "$dir/reg/request-2.http" ] || fail "an upload was sent"
exit 0
