#!/usr/bin/env bash
# The phone's service buttons and banners, headless, under both hosts: a tap where one of
# them sits reaches its service with the phone's host (--host phone) and meets nothing with
# the desktop host (the default). The web API switches the promotions on. Both hosts report
# every call they get to the trace.
set -euo pipefail
pathfork=$1
api_server=$2
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/support.sh"
start_api_server "$api_server" 1

# The result screens take the promotions as they are when they are built, so they are reached
# the way a player reaches them, after the version check has answered.
to_gameover="--scene play:start;until quiz 10;option A;until quiz 5;option B;until gameover 5"
to_gameover="$to_gameover;until scene 5"
to_fin="--scene ending:3;hold 160 284 6;wait 2;tap 160 284;until scene 5"

# start (--scene and script lines) | what is tapped | taps (x,y ...) | what the phone's host
# then gets (a trace event's fields)
host_call() { echo "{\"ev\":\"host\",\"method\":\"$1\"}"; }
cases=(
  "--scene title|wall button|85,209|$(host_call showGameFeat)"
  "--scene title|platform button|235,209|$(host_call showPlatform)"
  "--scene title|app-wall banner|160,25|$(host_call showGameFeat)"
  "--scene title|notifications switch|273,131 225,304|{\"ev\":\"store\",\"key\":\"push\",\"value\":false}"
  "--scene mokuji|app-wall banner|160,25|$(host_call showGameFeat)"
  "$to_gameover|wall button|80,126|$(host_call showGameFeat)"
  "$to_gameover|platform button|240,126|$(host_call showPlatform)"
  "$to_gameover|app-wall banner|160,25|$(host_call showGameFeat)"
  "$to_fin|wall button|80,126|$(host_call showGameFeat)"
  "$to_fin|platform button|240,126|$(host_call showPlatform)"
  "$to_fin|app-wall banner|160,25|$(host_call showGameFeat)"
  "--scene play:start|platform banner|160,25|$(host_call showPlatform)"
)

# has TRACE PATTERN: some event has every field of the pattern
has() {
  python3 - "$1" "$2" <<'PY'
import json, sys
want = json.loads(sys.argv[2])
for line in open(sys.argv[1]):
    event = json.loads(line)
    if all(event.get(k) == v for k, v in want.items()):
        sys.exit(0)
sys.exit(1)
PY
}

failures=0
run=0
for row in "${cases[@]}"; do
  IFS='|' read -r start what taps reached <<< "$row"
  IFS=';' read -r -a route <<< "$start"
  scene=${route[0]#--scene }
  for host in phone desktop; do
    run=$((run + 1))
    {
      printf '%s\n' "${route[@]:1}"
      echo "wait 1.5"
      for point in $taps; do
        echo "tap ${point%,*} ${point#*,}"
        echo "wait 1"
      done
      echo "quit"
    } > "$work/$run.txt"
    "$pathfork" --headless --host "$host" --scene "$scene" --input "$work/$run.txt" \
      --trace "$work/$run.jsonl" --data-dir "$work/data-$run" --api-base-url "$base" \
      2> "$work/$run.err"
    if ! has "$work/$run.jsonl" '{"ev":"host"}'; then
      echo "$host $scene: the host's calls are not in the trace"
      failures=$((failures + 1))
    fi
    if has "$work/$run.jsonl" "$reached"; then found=yes; else found=no; fi
    expected=$([ "$host" = phone ] && echo yes || echo no)
    if [ "$found" != "$expected" ]; then
      echo "$host $scene: the $what should $([ "$expected" = yes ] || echo "not ")be there"
      failures=$((failures + 1))
    fi
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "host layouts: $run runs, each service button and banner only where the host has it"
