#!/usr/bin/env bash
# A whole headless run of the game against the stand-in web API: launch, the splash, the
# version check and its answer, and the host calls must all be in the trace.
set -euo pipefail
pathfork=$1
api_server=$2
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/support.sh"
start_api_server "$api_server" 2

printf 'wait 0.5\nuntil scene 2\nwait 1\nquit\n' > "$work/script.txt"
"$pathfork" --headless --input "$work/script.txt" --trace "$work/trace.jsonl" \
  --data-dir "$work/data" --api-base-url "$base" 2> "$work/stderr.txt"

expect() {
  grep -q -- "$1" "$work/trace.jsonl" || { echo "missing in the trace: $1"; cat "$work/trace.jsonl"; exit 1; }
}
expect '"ev":"scene","name":"SplashScene"'
expect '"ev":"host","method":"hideAdIconBanner","signature":"()V"'
expect '"ev":"http","url":"'"$base"'api/v1/getVersion?platform=linux&v=1&tag=pathfork&cache='
expect '"ok":true,"status":200'
expect '"ev":"store","key":"sound","value":true'
[ -f "$work/data/pathfork.sqlite" ] || { echo "no store in the data folder"; exit 1; }
echo "headless run: trace complete"
