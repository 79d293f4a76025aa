#!/usr/bin/env bash
# Without a display the window build says so, points to --headless and exits 1, instead of
# playing on a stand-in driver where nobody sees it.
set -uo pipefail
pathfork=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" \
  "$pathfork" --data-dir "$work/data" --api-base-url http://127.0.0.1:9/ 2> "$work/stderr.txt"
status=$?
[ "$status" -eq 1 ] || { echo "exit status $status"; cat "$work/stderr.txt"; exit 1; }
grep -q "^pathfork: no display to open a window on.*pathfork --headless$" "$work/stderr.txt" ||
  { echo "no message about the display:"; cat "$work/stderr.txt"; exit 1; }
echo "no display: said so"
