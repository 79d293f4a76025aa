# Shared by the headless script tests: sourced, never run. Each test makes its own $work.

# start_api_server BINARY VERSION: the stand-in web API on a free port; sets $server (its
# process, for the test's exit trap) and $base (its URL, ending with "/").
start_api_server() {
  "$1" --port 0 --version "$2" > "$work/server.log" 2>&1 &
  server=$!
  for _ in $(seq 1 500); do
    grep -q "listening on" "$work/server.log" && break
    sleep 0.01
  done
  base=$(grep -o 'http://[^ ]*' "$work/server.log" | head -n 1)
  [ -n "$base" ] || { echo "the api server did not start"; cat "$work/server.log"; exit 1; }
  [[ "$base" == */ ]] || base="$base/"
}

# in_order TRACE PATTERN...: every JSON pattern matches an event of the trace (all its
# fields equal), each after the one before; says which one it missed.
in_order() {
  python3 - "$@" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
at = 0
for pattern in sys.argv[2:]:
    want = json.loads(pattern)
    for i in range(at, len(events)):
        if all(events[i].get(k) == v for k, v in want.items()):
            at = i + 1
            break
    else:
        sys.exit("  not found after event %d: %s" % (at, pattern))
PY
}
