#!/usr/bin/env bash
# The .deb as dpkg would take it: its fields (the fonts and the libraries the binary needs
# among its dependencies), only its files and no script run at install or removal (so
# removing it leaves nothing but the player's data), every file under /usr; unpacked with
# dpkg-deb -x, the game in /usr/games draws the title as the build tree does, nothing missing.
set -euo pipefail
debs=$1 built_game=$2 version=$3 app_id=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/support.sh"
needs dpkg-deb
shopt -s nullglob
found=("$debs"/pathfork_*.deb)
[ ${#found[@]} -eq 1 ] || { echo "not one package in $debs: ${found[*]:-none}"; exit 1; }
deb=${found[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = pathfork ] || { echo "Package: $(field Package)"; exit 1; }
[ "$(field Version)" = "$version" ] || { echo "Version: $(field Version), not $version"; exit 1; }
[ "$(field Section)" = games ] || { echo "Section: $(field Section)"; exit 1; }
[ -n "$(field Maintainer)" ] || { echo "no Maintainer"; exit 1; }
[ -n "$(field Description)" ] || { echo "no Description"; exit 1; }
depends=$(field Depends)
for needed in fonts-noto-cjk libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsqlite3-0; do
  [[ ", $depends," == *", $needed"[\ ,]* ]] || { echo "Depends lacks $needed: $depends"; exit 1; }
done

members=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep -v '^$' | sort | tr '\n' ' ')
[ "$members" = "control md5sums " ] ||
  { echo "control members other than control and md5sums: $members"; exit 1; }
dpkg-deb -c "$deb" | awk '{print $6}' > "$work/contents.txt"
outside=$(grep -vE '^\./usr/(games/|share/(pathfork|applications|icons|metainfo|man|doc)/|$|share/$)' \
  "$work/contents.txt" || true)
[ -z "$outside" ] || { echo "files outside the game's places:"; echo "$outside"; exit 1; }
grep -qx './usr/games/pathfork' "$work/contents.txt" || { echo "no /usr/games/pathfork"; exit 1; }
grep -qx "./usr/share/applications/$app_id.desktop" "$work/contents.txt" ||
  { echo "no desktop entry"; exit 1; }

dpkg-deb -x "$deb" "$work/root"
play_to_title "$built_game" build-tree
play_to_title "$work/root/usr/games/pathfork" deb
same_picture "$work/build-tree/shots/title.png" "$work/deb/shots/title.png" "the .deb's game"
echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; unpacked, the title as in the build tree"
