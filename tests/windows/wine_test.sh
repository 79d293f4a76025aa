#!/usr/bin/env bash
# The Windows build under wine: the headless game plays the full loop and its trace and
# screenshots are compared with the Linux build's (compare_runs.py), its progress kept in a
# folder with a Chinese name; then the window program starts under a private Xvfb and a shot
# of the screen must show the title.
#
#   wine_test.sh BUILD_WIN LINUX_PATHFORK FONT OUT
#
# FONT: the font the Windows package brings, which the Linux run is given too.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
win=$(cd "$1" && pwd)
linux=$2
font=$3
out=$4
# The prefix scripts/deps windows --check made (Debian's wine copies ~700 MB of DLLs into one).
export WINEPREFIX=${WINEPREFIX:-${XDG_CACHE_HOME:-$HOME/.cache}/pathfork/wine/prefix}
# No debug chatter, and no offer to install Mono or Gecko on the prefix's first use.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# wine hands the command line over in the locale's encoding: UTF-8, for the Chinese names below.
export LANG=C.UTF-8
rm -rf "$out"
mkdir -p "$out/linux" "$out/windows"

"$linux" --headless --input "$here/full_loop.txt" --trace "$out/linux/trace.jsonl" \
  --screenshots "$out/linux" --data-dir "$out/linux/data" --api-base-url none --font "$font"

winpath() { winepath -w "$1" 2>/dev/null; }
# The game is a window program: wine waits for it all the same and hands back its status.
status=0
wine "$win/pathfork.exe" --headless --input "$(winpath "$here/full_loop.txt")" \
  --trace "$(winpath "$out/windows/trace.jsonl")" --screenshots "$(winpath "$out/windows")" \
  --data-dir "$(winpath "$out/windows/进度")" --api-base-url none || status=$?
if [ "$status" -ne 0 ]; then
  echo "wine_test: the headless game under wine ended with $status" >&2
  exit 1
fi
python3 "$here/compare_runs.py" "$out/linux" "$out/windows" title page_1
# A data folder with a Chinese name holds the store under that name (UTF-8 made wide, not the
# ANSI code page's guess).
if [ ! -s "$out/windows/进度/pathfork.sqlite" ]; then
  echo "wine_test: no store in the data folder named 进度" >&2
  ls -la "$out/windows" >&2
  exit 1
fi

# The window: the title in a screen shot, its logo's blue a good part of it. Xvfb picks a free
# display itself; whatever wine still runs in the prefix is ended with the test.
wineserver -w
exec 3< <(exec Xvfb -displayfd 1 -screen 0 720x1280x24 -nolisten tcp 2>/dev/null)
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
read -r -t 10 display_number <&3 || {
  echo "wine_test: Xvfb did not start" >&2
  exit 1
}
export DISPLAY=":$display_number"
wine "$win/pathfork.exe" --scene title --api-base-url none \
  --data-dir "$(winpath "$out/windows/window-data")" >"$out/window.log" 2>&1 &
disown
shown=0
for _ in $(seq 1 40); do
  sleep 1
  python3 "$here/x11_shot.py" "$out/window.png" 2>/dev/null || continue
  if python3 "$here/shows_title.py" "$out/window.png"; then
    shown=1
    break
  fi
done
if [ "$shown" -ne 1 ]; then
  echo "wine_test: the window never showed the title (last shot: $out/window.png); the game said:" >&2
  tail -n 20 "$out/window.log" >&2
  exit 1
fi
echo "wine_test: the window shows the title ($out/window.png)"
