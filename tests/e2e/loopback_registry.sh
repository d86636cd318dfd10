# Sourced by the e2e scripts that talk to the loopback registry. Expects $registry and $dir (with
# $dir/reg and $dir/config/Quorel/Kalm made), $pid and fail(); the caller's EXIT trap kills $pid.
# start_registry [SCHEMAS]: starts the registry for one request, waits for its port and writes the
# settings that point kalm at it (and at SCHEMAS when given).
start_registry() {
  "$registry" "$dir/reg" 1 &
  pid=$!
  i=0
  while [ ! -s "$dir/reg/port" ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i + 1)); done
  [ -s "$dir/reg/port" ] || fail "the loopback registry did not start"
  port=$(cat "$dir/reg/port")
  schema_folder=
  [ -n "${1:-}" ] && schema_folder="<value name=\"SchemaFolder\" type=\"sz\">$1</value>"
  cat >"$dir/config/Quorel/Kalm/settings.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<settings version="1"><user>
<key name="Internet"><value name="CAFile" type="sz">$dir/reg/ca.pem</value></key>
<key name="Exchange"><value name="ServiceHost" type="sz">127.0.0.1</value><value name="ServicePort" type="dword">$port</value>$schema_folder</key>
</user></settings>
XML
}
