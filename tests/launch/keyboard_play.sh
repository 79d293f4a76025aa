#!/usr/bin/env bash
# Keyboard play on the headless game, screen by screen: a table of (screen, keys, what must
# follow in the trace). Each row is one run from the screen it names.
set -euo pipefail
pathfork=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/support.sh"
failures=0

# row NAME SCENE SCRIPT PATTERN...: run from SCENE with SCRIPT; the JSON patterns must
# appear in the trace in this order.
row() {
  local name=$1 scene=$2 script=$3
  shift 3
  printf '%s\nquit\n' "$script" > "$work/$name.txt"
  if ! "$pathfork" --headless --scene "$scene" --input "$work/$name.txt" \
      --trace "$work/$name.jsonl" --data-dir "$work/data-$name" \
      --api-base-url http://127.0.0.1:9/ 2> "$work/$name.err"; then
    echo "FAIL $name: pathfork exited with $?"; tail -5 "$work/$name.err"
    failures=$((failures + 1))
    return
  fi
  if ! in_order "$work/$name.jsonl" "$@"; then
    echo "FAIL $name"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}
scene() { printf '{"ev":"scene","name":"%s"}' "$1"; }
focus() { printf '{"ev":"focus","scene":"%s","name":"%s"}' "$1" "$2"; }

# ---- title ----
row title_return_starts title $'wait 1\nkey Return\nuntil scene 3' \
  "$(focus TitleScene title_start)" "$(scene InitScene)"
row title_right_walks_to_continue title $'wait 1\nkey Right\nkey Right\nkey Return\nuntil scene 3' \
  "$(focus TitleScene title_start)" "$(focus TitleScene title_continue)" "$(scene MokujiScene)"
row title_down_and_up_walk_in_reading_order title $'wait 1\nkey Down\nkey Down\nkey Down\nkey Up' \
  "$(focus TitleScene title_start)" "$(focus TitleScene title_continue)" \
  "$(focus TitleScene title_facebook)" "$(focus TitleScene title_continue)"
row title_settings_by_keys title \
  $'wait 1\nkey Left\nkey Left\nkey Return\nwait 1\nkey Left\nkey Return\nkey Escape\nwait 0.5' \
  "$(focus TitleScene title_start)" "$(focus TitleScene title_setting)" \
  "$(focus TitleScene setting_ok)" "$(focus TitleScene setting_sound)" \
  '{"ev":"store","key":"sound","value":false}' "$(focus TitleScene title_setting)"
row title_settings_second_page_by_keys title \
  $'wait 1\nkey Left\nkey Left\nkey Return\nwait 1\nkey Right\nkey Return\nkey Right\nkey Right\nkey Return' \
  "$(focus TitleScene setting_ok)" "$(focus TitleScene setting_next_page)" \
  "$(focus TitleScene setting_self_voicing)" "$(focus TitleScene setting_high_contrast)" \
  '{"ev":"store","key":"high_contrast","value":true}'
row title_a_tap_hides_the_focus title $'wait 1\nkey Tab\ntap 160 500' \
  "$(focus TitleScene title_start)" '{"ev":"focus","scene":"TitleScene","name":null}'

# ---- prologue ----
row prologue_space_presses_ok init $'wait 4\nkey Space\nuntil scene 3' \
  "$(focus InitScene prologue_ok)" "$(scene PlayScene)"

# ---- play ----
row play_2_is_the_right_option play:start $'until quiz 10\nkey 2\nuntil quiz 10' \
  '{"ev":"quiz","situation":"start","page":99}' '{"ev":"quiz","situation":"start","page":1}'
row play_1_is_the_left_option play:start $'until quiz 10\nkey 1\nuntil quiz 10' \
  '{"ev":"quiz","situation":"start","page":99}' '{"ev":"quiz","situation":"start","page":2}'
# a choice is never made blind: the first Return only shows where the focus is
row play_return_first_shows_which_option play:start \
  $'until quiz 10\nkey Return\nwait 1\nkey 2\nuntil quiz 10' \
  "$(focus PlayScene option_B)" '{"ev":"quiz","situation":"start","page":1}'
row play_focus_walks_between_the_options play:start \
  $'until quiz 10\nkey Right\nkey Right\nkey Return\nuntil quiz 10' \
  "$(focus PlayScene option_B)" "$(focus PlayScene option_A)" \
  '{"ev":"quiz","situation":"start","page":1}'
row play_escape_asks_and_escape_stays play:start \
  $'until quiz 10\nkey Escape\nwait 1\nkey Escape\nwait 1\nkey 2\nuntil quiz 10' \
  "$(focus PlayScene alert_1)" '{"ev":"quiz","situation":"start","page":1}'
row play_quit_by_keys play:start \
  $'until quiz 10\nkey Escape\nwait 1\nkey Left\nkey Return\nuntil scene 3' \
  "$(focus PlayScene alert_1)" "$(focus PlayScene alert_0)" "$(scene TitleScene)"
# the opening again after a game over has been read: held Space hurries it, until its text
row play_space_held_hurries_a_read_page play:start \
  $'until quiz 10\nkey 2\nuntil quiz 5\nkey 1\nuntil gameover 5\nuntil scene 5\nwait 1.5\nkey Return\nuntil scene 5\nwait 0.6\nkeyhold Space 1\nuntil quiz 5' \
  "$(scene ResultGameOverScene)" "$(scene PlayScene)" '{"ev":"timescale","value":10.0}' \
  '{"ev":"quiz","situation":"start","page":99}' '{"ev":"timescale","value":1.0}'

# ---- contents ----
row contents_right_turns_the_page mokuji $'wait 1\nkey Right\nwait 1\nkey Left\nwait 1' \
  '{"ev":"label","name":"mokuji_title","text":"醒来・家"}' '{"ev":"se","file":"click.ogg"}' \
  '{"ev":"label","name":"mokuji_title","text":"？？？"}' \
  '{"ev":"label","name":"mokuji_title","text":"醒来・家"}'
row contents_return_starts mokuji $'wait 1\nkey Return\nuntil scene 3' \
  "$(focus MokujiScene mokuji_start)" "$(scene PlayScene)"
row contents_escape_goes_back mokuji $'wait 1\nkey Escape\nuntil scene 3' "$(scene TitleScene)"

# ---- results ----
row gameover_return_retries gameover $'wait 1.5\nkey Return\nuntil scene 3' \
  "$(focus ResultGameOverScene result_retry)" "$(scene PlayScene)"
row gameover_escape_is_the_title gameover $'wait 1.5\nkey Escape\nuntil scene 3' \
  "$(scene TitleScene)"
row fin_return_is_the_title fin $'wait 1.5\nkey Return\nuntil scene 3' \
  "$(focus ResultFinScene result_title)" "$(scene TitleScene)"

# ---- ending and true end ----
row ending_space_held_fast_forwards ending:3 $'keyhold Space 6\nwait 2\nkey A\nuntil scene 5' \
  '{"ev":"timescale","value":10.0}' '{"ev":"timescale","value":1.0}' "$(scene ResultFinScene)"
row trueend_any_key_goes_on trueend $'wait 1\nkey Z\nuntil scene 5' "$(scene ResultFinScene)"

# ---- self-voicing: V on any screen; the focused button is named; a new screen cuts off ----
speech() { printf '{"ev":"speech","text":"%s"}' "$1"; }
row voicing_v_on_the_title_names_the_focus title $'wait 1\nkey V\nkey Tab\nkey Return\nwait 1\nkey V' \
  '{"ev":"store","key":"self_voicing","value":true}' "$(speech 朗读开)" \
  "$(focus TitleScene title_start)" "$(speech 开始)" '{"ev":"speech","stop":true}' \
  "$(scene InitScene)" '{"ev":"store","key":"self_voicing","value":false}' "$(speech 朗读关)"
row voicing_contents_say_the_situation_turned_to mokuji $'wait 1\nkey V\nkey Right\nwait 1\nkey Left\nwait 1' \
  "$(speech 朗读开)" "$(speech 尚未到达)" "$(speech 醒来・家)"
row voicing_settings_turned_say_the_page title \
  $'wait 1\nkey V\nkey Left\nkey Left\nkey Return\nwait 1\nkey Right\nkey Return\nwait 1' \
  "$(focus TitleScene setting_next_page)" "$(speech 下一页)" \
  "$(speech 朗读：开，高对比度：关，大字：关，跳过已读：关)"
row voicing_settings_name_their_switches_and_say_a_turn title \
  $'wait 1\nkey V\nkey Left\nkey Left\nkey Return\nwait 1\nkey Left\nkey Return' \
  "$(speech 设置)" "$(focus TitleScene setting_ok)" "$(speech OK)" \
  "$(focus TitleScene setting_sound)" "$(speech 音声：开)" "$(speech 音声：关)"

# ---- the script itself ----
printf 'wait 1\nkey Retrun\n' > "$work/bad.txt"
if "$pathfork" --headless --input "$work/bad.txt" 2> "$work/bad.err"; then
  echo "FAIL a bad key name was accepted"; failures=$((failures + 1))
elif [ $? -ne 2 ] || ! grep -q 'line 2' "$work/bad.err"; then
  echo "FAIL a bad key name: not exit 2 with its line"; cat "$work/bad.err"
  failures=$((failures + 1))
else
  echo "ok   bad_key_name"
fi

[ "$failures" -eq 0 ] || { echo "$failures row(s) failed"; exit 1; }
