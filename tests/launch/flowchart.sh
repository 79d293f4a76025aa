#!/usr/bin/env bash
# The flowchart on the headless game: a play run reads a few pages of the first situation into
# a fresh data folder; then --scene flowchart:start must report those pages' first words and
# ？？？ for the others, its ways out, and write nothing; M on the contents opens it, Escape
# goes back to the contents' page; and in a screenshot a read page's box is white where an
# unread one is grey.
set -euo pipefail
pathfork=$1
atlas_tools=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/support.sh"
failures=0

run() {
  local name=$1 scene=$2 script=$3
  shift 3
  printf '%s\nquit\n' "$script" > "$work/$name.txt"
  "$pathfork" --headless --scene "$scene" --input "$work/$name.txt" --trace "$work/$name.jsonl" \
    --data-dir "$work/data" --api-base-url none "$@" 2> "$work/$name.err" ||
    { echo "FAIL $name: pathfork exited with $?"; tail -5 "$work/$name.err"; exit 1; }
}

# row NAME SCENE SCRIPT PATTERN...: the patterns in this order in the run's trace.
row() {
  local name=$1 scene=$2 script=$3
  shift 3
  run "$name" "$scene" "$script"
  if in_order "$work/$name.jsonl" "$@"; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    failures=$((failures + 1))
  fi
}
label() { printf '{"ev":"label","scene":"FlowchartScene","name":"%s","text":"%s"}' "$1" "$2"; }

# Pages 0, 1 and 4 of the first situation.
run play play:start $'until quiz 10\noption A\nuntil quiz 5\noption A\nuntil quiz 5\nwait 0.5'

row chart_shows_what_was_read flowchart:start 'wait 1' \
  '{"ev":"scene","name":"FlowchartScene"}' \
  "$(label flow_start_0 '早上了。闹…')" "$(label flow_start_1 '他哗啦哗啦…')" \
  "$(label flow_start_2 '？？？')" "$(label flow_start_4 '他蹲下去，…')" \
  "$(label flow_start_exit_tachikawa '旅行・立川')" "$(label flow_found '3/12')"
# The launch itself writes the sound setting; from the chart's entry on, nothing.
if ! python3 - "$work/chart_shows_what_was_read.jsonl" <<'PY'; then
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
entered = next(i for i, e in enumerate(events) if e == dict(e, ev="scene", name="FlowchartScene"))
written = [e for e in events[entered:] if e["ev"] == "store"]
if written:
    sys.exit("  the flowchart wrote to the store: %s" % written)
PY
  echo "FAIL chart_writes_nothing"; failures=$((failures + 1))
else
  echo "ok   chart_writes_nothing"
fi

row contents_m_opens_the_chart_and_escape_comes_back mokuji \
  $'wait 1\nkey M\nuntil scene 3\nwait 1\nkey Escape\nuntil scene 3\nwait 1' \
  '{"ev":"label","name":"mokuji_found","text":"3/12"}' \
  '{"ev":"scene","name":"FlowchartScene"}' '{"ev":"scene","name":"MokujiScene"}' \
  '{"ev":"label","name":"mokuji_title","text":"醒来・家"}'

# The pixels, over a layout of two boxes where the test knows them: page 0 (read) and page 2
# (not read), 60 x 30 each, centred at (70, 300) and (220, 300) of a 290 x 400 chart, which
# the screen's 320 x 512 view shows whole and in its middle: at (85, 356) and (235, 356).
mkdir -p "$work/res"
cat > "$work/res/flow_start.json" <<'JSON'
{"situation":"start","size":[290,400],
 "nodes":[{"kind":"page","page":0,"center":[70,300],"size":[60,30]},
          {"kind":"page","page":2,"center":[220,300],"size":[60,30]}],
 "edges":[{"from":0,"option":1,"to":1,"points":[[100,300],[190,300]],"label_at":[145,310]}]}
JSON
run pixels flowchart:start $'wait 1\nscreenshot chart' --resources "$work/res" \
  --screenshots "$work/shots"
if python3 - "$atlas_tools" "$work/shots/chart.png" <<'PY'; then
import sys
sys.path.insert(0, sys.argv[1])
import png_io
image = png_io.read_rgba(sys.argv[2])
def at(x, y):  # design units, origin bottom left; the shot is at content scale 2
    px, py = int(x * 2), int((568 - y) * 2)
    i = (py * image.width + px) * 4
    return tuple(image.pixels[i:i + 3])
# Inside each box, off its text: near the bottom left corner.
read, unread = at(85 - 24, 356 - 11), at(235 - 24, 356 - 11)
if read != (255, 255, 255) or unread != (214, 214, 214):
    sys.exit("  read box %s, unread box %s" % (read, unread))
PY
  echo "ok   pixels_read_box_white_unread_grey"
else
  echo "FAIL pixels_read_box_white_unread_grey"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] || { echo "$failures row(s) failed"; exit 1; }
