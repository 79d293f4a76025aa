#!/usr/bin/env bash
# `cmake --install` into a fresh prefix, and the game played from there as a player would
# start it: every file in its place (icons at their sizes), no build path in the game, the
# title drawn as in the build tree with nothing missing; the game alone without its package
# saying where it looked; the tracking file as PATHFORK_TRACKING says; the tools only when
# their component is asked for.
set -euo pipefail
cmake=$1 build=$2 built_game=$3 package=$4 app_id=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/support.sh"
prefix=$work/prefix

"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" ||
  { cat "$work/install.log"; exit 1; }

for file in bin/pathfork share/pathfork/start.plist share/pathfork/app_icon.png \
  "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
  share/man/man6/pathfork.6.gz share/doc/pathfork/copyright share/doc/pathfork/changelog.gz \
  "share/icons/hicolor/scalable/apps/$app_id.svg"; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
[ -x "$prefix/bin/pathfork" ] || { echo "bin/pathfork is not executable"; exit 1; }
# Every file of the package, nothing more.
(cd "$package" && find . -type f | sort) > "$work/built.txt"
(cd "$prefix/share/pathfork" && find . -type f | sort) > "$work/installed.txt"
diff -u "$work/built.txt" "$work/installed.txt" || { echo "the package differs"; exit 1; }
python3 - "$prefix/share/icons/hicolor" "$app_id" <<'PY'
import struct, sys
for size in (48, 64, 128, 256, 512):
    path = "%s/%dx%d/apps/%s.png" % (sys.argv[1], size, size, sys.argv[2])
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("%s is not a PNG" % path)
    width, height = struct.unpack(">II", head[16:24])
    if (width, height) != (size, size):
        sys.exit("%s is %dx%d" % (path, width, height))
PY
for tool in pathfork-storycheck pathfork-api-server; do
  [ ! -e "$prefix/bin/$tool" ] || { echo "$tool installed without the tools component"; exit 1; }
done
if grep -qaF "$package" "$prefix/bin/pathfork"; then
  echo "the installed game names the build's package $package"
  exit 1
fi

play_to_title "$built_game" build-tree
play_to_title "$prefix/bin/pathfork" installed
same_picture "$work/build-tree/shots/title.png" "$work/installed/shots/title.png" installed
echo "installed: the title as in the build tree, nothing missing"

# The game copied away from its package: where it looked, exit 1; a --resources folder that
# holds the package is enough.
mkdir -p "$work/alone/bin"
cp "$prefix/bin/pathfork" "$work/alone/bin/"
for resources in "" "$work" "$prefix/share/pathfork"; do
  args=(--headless --max-time 1 --data-dir "$work/alone/data" --api-base-url http://127.0.0.1:9/)
  [ -z "$resources" ] || args+=(--resources "$resources")
  status=0
  "$work/alone/bin/pathfork" "${args[@]}" 2> "$work/alone/stderr.txt" || status=$?
  if [ "$resources" = "$prefix/share/pathfork" ]; then
    [ "$status" -eq 0 ] || { echo "--resources $resources: exit $status"; exit 1; }
    continue
  fi
  [ "$status" -eq 1 ] || { echo "without a package (--resources '$resources'): exit $status"; exit 1; }
  looked=("  $work/alone/bin/Resources" "  $work/alone/share/pathfork")
  [ -z "$resources" ] || looked+=("  $resources (--resources)")
  for line in "${looked[@]}"; do
    grep -qxF "$line" "$work/alone/stderr.txt" ||
      { echo "the message does not name${line}:"; cat "$work/alone/stderr.txt"; exit 1; }
  done
done
echo "without its package: says where it looked"

# PATHFORK_TRACKING: off or 0 keep no tracking file; unset, on and anything else keep one.
for case in unset:yes off:no 0:no on:yes maybe:yes; do
  value=${case%%:*} kept=${case##*:}
  rm -rf "$work/tracking"
  mkdir -p "$work/tracking"
  if [ "$value" = unset ]; then
    env -u PATHFORK_TRACKING "$prefix/bin/pathfork" --headless --scene title --max-time 2 \
      --data-dir "$work/tracking" --api-base-url http://127.0.0.1:9/ 2> /dev/null
  else
    PATHFORK_TRACKING=$value "$prefix/bin/pathfork" --headless --scene title --max-time 2 \
      --data-dir "$work/tracking" --api-base-url http://127.0.0.1:9/ 2> /dev/null
  fi
  found=no
  [ ! -e "$work/tracking/tracking.jsonl" ] || found=yes
  [ "$found" = "$kept" ] ||
    { echo "PATHFORK_TRACKING=$value: tracking file kept: $found, wanted $kept"; exit 1; }
done
echo "PATHFORK_TRACKING: the tracking file kept or not as asked"

"$cmake" --install "$build" --prefix "$prefix" --component tools > "$work/tools.log" ||
  { cat "$work/tools.log"; exit 1; }
"$prefix/bin/pathfork-api-server" --help > /dev/null
"$prefix/bin/pathfork-storycheck" "$prefix/share/pathfork" --package "$prefix/share/pathfork" \
  --rules "$prefix/share/pathfork-tools/story_rules.txt" > "$work/storycheck.txt" 2>&1 ||
  { echo "storycheck on the installed package:"; cat "$work/storycheck.txt"; exit 1; }
echo "tools: installed with their component, storycheck passes on the installed package"
