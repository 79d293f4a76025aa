#!/usr/bin/env bash
# The HTTP client over the browser's transport (FetchTransport.cpp): built with em++ and run
# in node against a local server (run_probe.js).
#   fetch_transport.sh EMXX NODE SOURCE_DIR WORK_DIR
set -euo pipefail
emxx=$1
node=$2
source_dir=$3
work=$4
mkdir -p "$work"
# Debian's emscripten finds its own JavaScript modules only there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# The base as the browser build has it: its files for other platforms left out.
base_sources=()
for source in "$source_dir"/engine/base/*.cpp; do
  case $source in *Windows.cpp) continue ;; esac
  base_sources+=("$source")
done

"$emxx" -std=c++17 -Wall -Wextra -Wpedantic -Werror -O1 -I"$source_dir" \
  "$source_dir/tests/platform/http/web/FetchTransportProbe.cpp" \
  "$source_dir/engine/platform/http/HttpClient.cpp" \
  "$source_dir/engine/platform/http/HttpTransport.cpp" \
  "$source_dir/engine/platform/http/FetchTransport.cpp" \
  "${base_sources[@]}" \
  -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -sEXIT_RUNTIME=1 -o "$work/fetch_transport_probe.js"

"$node" "$source_dir/tests/platform/http/web/run_probe.js" "$work/fetch_transport_probe.js" \
  > "$work/probe.txt" 2>&1 || { cat "$work/probe.txt"; exit 1; }
if grep -q '^FAIL' "$work/probe.txt"; then
  cat "$work/probe.txt"
  exit 1
fi
grep -c '^ok' "$work/probe.txt" | sed 's/$/ checks passed/'
