#!/usr/bin/env bash
# `pathfork --version` prints "pathfork X.Y.Z" (the project's version) and nothing else, and
# exits 0 without opening a window or touching a data folder.
set -uo pipefail
pathfork=$1
expected=$2
out=$(env -u DISPLAY -u WAYLAND_DISPLAY XDG_DATA_HOME=/nonexistent "$pathfork" --version 2>&1)
status=$?
[ "$status" -eq 0 ] || { echo "exit status $status: $out"; exit 1; }
[[ "$out" =~ ^pathfork\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "not a version line: '$out'"; exit 1; }
[ "$out" = "pathfork $expected" ] || { echo "'$out', the project is $expected"; exit 1; }
echo "$out"
