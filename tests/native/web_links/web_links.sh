#!/usr/bin/env bash
# The browser's link opener (native/DesktopActionsWeb.cpp), built with Emscripten and run in
# node against a stand-in window: a web link reaches window.open whole, parsed as a URL and
# never as script, for a new tab without a handle back on the game; anything but http and
# https is refused, and so is every link where there is no window or its open() throws.
#   web_links.sh EM++ NODE SOURCE_DIR WORK_DIR
set -euo pipefail
emxx=$1
node=$2
source=$3
work=$4
here=$(cd "$(dirname "$0")" && pwd)
# Debian's Emscripten finds its JavaScript modules there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

mkdir -p "$work"
# One file, the wasm inside: node then has nothing to fetch.
"$emxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror -sENVIRONMENT=node -sSINGLE_FILE=1 \
  -I"$source" "$here/probe.cpp" "$source/native/DesktopActionsWeb.cpp" -o "$work/probe.js"

run() { PATHFORK_WINDOW=$1 "$node" "$here/window.js" "$work/probe.js"; }

status=0
expect() {
  local what=$1 got=$2 expected=$3
  if [ "$got" != "$expected" ]; then
    echo "$what: not as expected:"
    diff <(echo "$expected") <(echo "$got") || true
    status=1
  fi
}

expect "a window that opens" "$(run records)" "$(cat <<'END'
window.open ["https://example.com/a?b=c&d=%20","_blank","noopener"]
https://example.com/a?b=c&d=%20 -> opened
window.open ["http://example.com/info","_blank","noopener"]
HTTP://EXAMPLE.COM/info -> opened
window.open ["http://127.0.0.1:8787/share?tag=pathfork","_blank","noopener"]
http://127.0.0.1:8787/share?tag=pathfork -> opened
window.open ["https://xn--r8jz45g.jp/%E3%83%91%E3%82%B9?q=%22%27);alert(1)//%3C/script%3E","_blank","noopener"]
https://例え.jp/パス?q="');alert(1)//</script> -> opened
DesktopHost: the browser did not take the link: javascript:alert(1)
javascript:alert(1) -> refused
DesktopHost: the browser did not take the link: data:text/html,<script>alert(1)</script>
data:text/html,<script>alert(1)</script> -> refused
DesktopHost: the browser did not take the link: not a link
not a link -> refused
END
)"

# Without a window that opens, every link is refused and said so.
refused_everywhere=$(run records | sed -n 's/ -> .*$//p' | while IFS= read -r link; do
  echo "DesktopHost: the browser did not take the link: $link"
  echo "$link -> refused"
done)
expect "a window whose open() throws" "$(run throws)" "$refused_everywhere"
expect "no window" "$(run none)" "$refused_everywhere"

[ "$status" -eq 0 ] && echo "web links: as expected"
exit "$status"
