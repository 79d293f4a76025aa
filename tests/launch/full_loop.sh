#!/usr/bin/env bash
# The whole game loop, headless, as a player would tap it: launch, title, prologue, the
# first situation to a game over, retry, quit to the title, the table of contents; then an
# ending held to fast-forward, the fin result; and, with all eight endings cleared in the
# store, the true end.
set -euo pipefail
pathfork=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/support.sh"

run() {  # run NAME [pathfork options...] < script
  local name=$1
  shift
  cat > "$work/$name.txt"
  "$pathfork" --headless --input "$work/$name.txt" --trace "$work/$name.jsonl" \
    --api-base-url http://127.0.0.1:9/ "$@" 2> "$work/$name.err"
}
expect() {  # expect NAME PATTERN...: the patterns appear in the trace in this order
  local name=$1
  shift
  in_order "$work/$name.jsonl" "$@"
}

run loop --data-dir "$work/data" <<'SCRIPT'
until scene 5          # the title
wait 1
tap 85 284             # 开始
until scene 5          # the prologue
wait 2
tap 160 134            # OK
until scene 5          # the play scene
until quiz 10          # the opening
option A               # get up (page 1)
until quiz 5
option B               # switch on the computer first (page 3): it blows up
until gameover 5
until scene 5          # the result after a game over
wait 1.5
tap 240 186            # 重试
until scene 5          # the play scene again
until quiz 10
tap 300 504            # the close button
wait 1
tap 100 249            # 是
until scene 5          # the title
wait 1
tap 235 284            # 继续
until scene 5          # the table of contents
wait 1
quit
SCRIPT
expect loop '{"ev":"scene","name":"SplashScene"}' '{"ev":"scene","name":"TitleScene"}' \
  '{"ev":"scene","name":"InitScene"}' '{"ev":"scene","name":"PlayScene"}' \
  '{"ev":"quiz","situation":"start","page":99}' '{"ev":"quiz","situation":"start","page":1}' \
  '{"ev":"gameover","situation":"start","page":3}' '{"ev":"scene","name":"ResultGameOverScene"}' \
  '{"ev":"scene","name":"PlayScene"}' '{"ev":"quiz","situation":"start","page":99}' \
  '{"ev":"scene","name":"TitleScene"}' '{"ev":"scene","name":"MokujiScene"}'

run ending --data-dir "$work/data" --scene ending:3 <<'SCRIPT'
hold 160 284 6         # the finger down: ten times as fast
wait 2
tap 160 284            # the final picture
until scene 5
wait 1
quit
SCRIPT
expect ending '{"ev":"timescale","value":10.0}' '{"ev":"timescale","value":1.0}' \
  '{"ev":"scene","name":"ResultFinScene"}'

store=$(ls "$work/data"/*.sqlite)
for i in 0 1 2 3 4 5 6 7; do
  sqlite3 "$store" "INSERT OR REPLACE INTO entries (key, value) VALUES ('cleared_$i', 1);"
done
run trueend --data-dir "$work/data" --scene ending:7 <<'SCRIPT'
hold 160 284 7
wait 2
tap 160 284
until scene 5
wait 1
tap 160 284            # the true end's picture
until scene 5
quit
SCRIPT
expect trueend '{"ev":"scene","name":"TrueEndScene"}' '{"ev":"scene","name":"ResultFinScene"}'
echo "full loop: every scene reached in order"
