#!/usr/bin/env bash
# lintian on the .deb: no error; warnings and notes are printed for the release notes.
set -euo pipefail
debs=$1
source "$(dirname "$0")/support.sh"
needs lintian
shopt -s nullglob
found=("$debs"/pathfork_*.deb)
[ ${#found[@]} -eq 1 ] || { echo "not one package in $debs"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
lintian --fail-on error --display-info "${found[0]}" > "$work/lintian.txt" 2>&1 || status=$?
grep -v '^running with root' "$work/lintian.txt" || true
[ "$status" -eq 0 ] || { echo "lintian: exit $status"; exit 1; }
echo "lintian: no error"
