#!/usr/bin/env bash
# A whole headless run of the game against the stand-in web API: launch, the splash, the
# version check and its answer, and the host calls must all be in the trace.
set -euo pipefail
pathfork=$1
api_server=$2
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

"$api_server" --port 0 --version 2 > "$work/server.log" 2>&1 &
server=$!
for _ in $(seq 1 500); do
  grep -q "listening on" "$work/server.log" && break
  sleep 0.01
done
base=$(grep -o 'http://[^ ]*' "$work/server.log" | head -n 1)
[ -n "$base" ] || { echo "the api server did not start"; cat "$work/server.log"; exit 1; }
[[ "$base" == */ ]] || base="$base/"

printf 'wait 0.5\nuntil scene 2\nwait 1\nquit\n' > "$work/script.txt"
"$pathfork" --headless --input "$work/script.txt" --trace "$work/trace.jsonl" \
  --data-dir "$work/data" --api-base-url "$base" 2> "$work/stderr.txt"

expect() {
  grep -q -- "$1" "$work/trace.jsonl" || { echo "missing in the trace: $1"; cat "$work/trace.jsonl"; exit 1; }
}
expect '"ev":"scene","name":"SplashScene"'
expect '"ev":"host","method":"hideAdIconBanner","signature":"()V"'
expect '"ev":"http","url":"'"$base"'api/v1/getVersion?platform=android&v=1&tag=pathfork&cache='
expect '"ok":true,"status":200'
expect '"ev":"store","key":"sound","value":true'
[ -f "$work/data/pathfork.sqlite" ] || { echo "no store in the data folder"; exit 1; }
echo "headless run: trace complete"
