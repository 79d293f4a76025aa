# Shared by the install tests: sourced, never run. Each test makes its own $work first.

# needs TOOL...: skips the test (exit 77, ctest's SKIP_RETURN_CODE) when a tool is missing;
# scripts/setup installs them all.
needs() {
  local tool
  for tool in "$@"; do
    command -v "$tool" > /dev/null ||
      { echo "SKIPPED: $tool is not installed (scripts/setup installs it)"; exit 77; }
  done
}

# play_to_title PATHFORK NAME: the game from the splash to the title, headless, with its own
# data folder under $work/NAME; the title's picture is $work/NAME/shots/title.png. Fails on
# a missing picture, sound or story file.
play_to_title() {
  local pathfork=$1 name=$2
  mkdir -p "$work/$name"
  printf 'until scene 5\nuntil scene 5\nwait 1\nscreenshot title\n' > "$work/$name/script.txt"
  "$pathfork" --headless --input "$work/$name/script.txt" --trace "$work/$name/trace.jsonl" \
    --screenshots "$work/$name/shots" --data-dir "$work/$name/data" \
    --api-base-url http://127.0.0.1:9/ 2> "$work/$name/stderr.txt" ||
    { echo "$name: exit status $?"; cat "$work/$name/stderr.txt"; exit 1; }
  python3 - "$work/$name/trace.jsonl" "$name" <<'PY'
import json, sys
events = [json.loads(line) for line in open(sys.argv[1])]
missing = [e for e in events if e.get("ev") == "missing"]
scenes = [e.get("name") for e in events if e.get("ev") == "scene"]
if missing:
    sys.exit("%s: missing files: %s" % (sys.argv[2], ", ".join(e.get("file", "?") for e in missing)))
if scenes[:2] != ["SplashScene", "TitleScene"]:
    sys.exit("%s: scenes %s, not the splash and then the title" % (sys.argv[2], scenes))
PY
  [ -s "$work/$name/shots/title.png" ] || { echo "$name: no title picture"; exit 1; }
}

# same_picture A B WHAT: the two screenshots are the same file.
same_picture() {
  cmp -s "$1" "$2" || { echo "$3: the title differs from the build tree's ($1, $2)"; exit 1; }
}
