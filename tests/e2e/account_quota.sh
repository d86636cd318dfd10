#!/bin/sh
# account_quota.sh KALM REGISTRY: kalm account stores the login and the password's digest
# read from stdin; kalm quota asks the loopback registry with it ("Restkontingent: 41",
# exit 0) and exits 2 without an account. Neither password nor digest shows in any output,
# and the settings file holds no password.
kalm=$1; registry=$2
dir=$(mktemp -d) || exit 1
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "$*"; exit 1; }
. "$(dirname "$0")/loopback_registry.sh"
mkdir -p "$dir/root/Kalm/User-Standards" "$dir/config/Quorel/Kalm" "$dir/reg"
export KALM_ROOT="$dir/root/" KALM_CONFIG_HOME="$dir/config"
# Each run's output in out and err, and all of them gathered for the final grep.
run() {
  "$kalm" "$@" >"$dir/out" 2>"$dir/err"; rc=$?
  cat "$dir/out" >>"$dir/all.out"; cat "$dir/err" >>"$dir/all.err"; echo $rc
}
out() { cat "$dir/out"; }

password='Geheim-ü-Kennwort'
# The registry's digest: MD5 of the password narrowed to ISO 8859-1, upper case.
digest=$(printf 'Geheim-\374-Kennwort' | openssl md5 -r | cut -d' ' -f1 | tr a-f A-F)
[ ${#digest} = 32 ] || fail "no digest: $digest"

start_registry

[ "$(run quota)" = 2 ] || fail "quota without an account: $(cat "$dir/err")"
grep -q 'Benutzerdaten' "$dir/err" || fail "no reason given: $(cat "$dir/err")"
[ "$(run account)" = 0 ] || fail "account: $(cat "$dir/err")"
out | grep -qx 'password: none' || fail "account shows: $(out)"

[ "$(run account --set aussteller@example.de </dev/null)" = 2 ] || fail "set without a password line"
printf '%s\n' "$password" | "$kalm" account --set 'aussteller@example.de' >>"$dir/all.out" 2>"$dir/err" ||
  fail "account --set: $(cat "$dir/err")"
cat "$dir/err" >>"$dir/all.err"
[ "$(run account)" = 0 ] || fail "account: $(cat "$dir/err")"
out | grep -qx 'login: aussteller@example.de' || fail "account shows: $(out)"
out | grep -qx 'password: digest stored' || fail "account shows: $(out)"

[ "$(run quota)" = 0 ] || fail "quota: $(out) $(cat "$dir/err")"
out | grep -q '^Restkontingent: 41$' || fail "quota prints: $(out)"
wait "$pid" || fail "the registry did not see its request"
pid=
grep -q "^User-Agent: Quorel Web Service Client" "$dir/reg/request-1.http" || fail "agent"
grep -q "<Passwort>$digest</Passwort>" "$dir/reg/request-1.http" || fail "the request lacks the digest"
grep -q "<Username>aussteller@example.de</Username>" "$dir/reg/request-1.http" || fail "the request lacks the login"

[ "$(run account --clear)" = 0 ] || fail "account --clear: $(cat "$dir/err")"
[ "$(run quota)" = 2 ] || fail "quota after --clear"
[ "$(run account --clear --set x)" = 2 ] || fail "--clear with --set"

# A settings file that cannot be written: the failure is reported, exit 2.
mkdir -p "$dir/bad/Quorel/Kalm/settings.xml"
printf '%s\n' "$password" | KALM_CONFIG_HOME="$dir/bad" "$kalm" account --set x@example.de >>"$dir/all.out" 2>"$dir/err"
rc=$?
cat "$dir/err" >>"$dir/all.err"
[ $rc = 2 ] || fail "unwritable settings: exit $rc"
grep -q '^error: Die Benutzerdaten konnten nicht gespeichert werden' "$dir/err" || fail "not reported: $(cat "$dir/err")"

for f in "$dir/all.out" "$dir/all.err"; do
  ! grep -qF "$password" "$f" || fail "$f shows the password"
  ! grep -qF "$digest" "$f" || fail "$f shows the digest"
done
! grep -qF "$password" "$dir/config/Quorel/Kalm/settings.xml" || fail "the settings file holds the password"
[ "$(stat -c %a "$dir/config/Quorel/Kalm/settings.xml")" = 600 ] || fail "settings file mode"
echo ok
