#!/usr/bin/env bash
# The desktop entry validates, is the game's (name, icon, command, categories, both
# languages) and names the window class the game gives its window, so the task bar matches
# the window to it.
set -euo pipefail
entry=$1 launcher=$2 app_id=$3
source "$(dirname "$0")/support.sh"
needs desktop-file-validate
desktop-file-validate "$entry"
value() { sed -n "s/^$1=//p" "$entry"; }
window_class=$(sed -n 's/.*kWindowClass = "\([^"]*\)".*/\1/p' "$launcher")
[ -n "$window_class" ] || { echo "no kWindowClass in $launcher"; exit 1; }
for case in "Name:Dorvale" "Icon:$app_id" "Exec:pathfork" "Categories:Game;AdventureGame;" \
  "StartupWMClass:$window_class" "Terminal:false"; do
  key=${case%%:*} want=${case#*:}
  [ "$(value "$key")" = "$want" ] || { echo "$key=$(value "$key"), not $want"; exit 1; }
done
for key in 'Name\[zh_CN\]' Comment 'Comment\[zh_CN\]'; do
  [ -n "$(value "$key")" ] || { echo "no $key"; exit 1; }
done
echo "desktop entry: valid, window class $window_class"
