#!/usr/bin/env bash
# Builds the Debian package with cpack into OUT (emptied first), for the deb tests after it.
set -euo pipefail
cpack=$1 build=$2 out=$3
source "$(dirname "$0")/support.sh"
needs dpkg-deb dpkg-shlibdeps
rm -rf "$out"
mkdir -p "$out"
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$out" > "$out/cpack.log" 2>&1 ||
  { cat "$out/cpack.log"; exit 1; }
rm -rf "$out/_CPack_Packages"
ls "$out"/pathfork_*.deb
