#!/usr/bin/env bash
# What the headless run cannot use, each refused with a message that names it: an input
# script that is a folder, missing or unreadable (exit 2), a screenshots folder that cannot
# be made (exit 2), a trace that cannot be written (exit 1, and the run stops there), times
# that are not finite (exit 2); and a key held longer than the run ends with the run.
set -uo pipefail
pathfork=$1
work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT

printf 'wait 1\nquit\n' > "$work/script.txt"
printf 'screenshot first\nwait 1\nquit\n' > "$work/shoot.txt"
printf 'wait 1\nwait nan\nwait 1\nquit\n' > "$work/nan.txt"
printf 'keyhold Space 1e9\n' > "$work/keyhold.txt"
touch "$work/a_file"
failed=0

# check WHAT STATUS MESSAGE [pathfork options...]: the run exits with STATUS and its stderr
# has the line "pathfork: MESSAGE" (a prefix of it; none wanted when MESSAGE is "").
check() {
  local what=$1 want=$2 message=$3 problem=""
  shift 3
  "$pathfork" --headless --data-dir "$work/data" --api-base-url http://127.0.0.1:9/ \
    --max-time 5 "$@" > /dev/null 2> "$work/stderr.txt"
  local status=$?
  if [ "$status" -ne "$want" ]; then
    problem="exit status $status, not $want"
  elif [ -n "$message" ] && ! grep -qF -- "pathfork: $message" "$work/stderr.txt"; then
    problem="no \"pathfork: $message\" on stderr"
  fi
  [ -z "$problem" ] && return 0
  echo "$what: $problem"
  grep -v '^[DIW]/' "$work/stderr.txt" | sed 's/^/    /'
  failed=1
}

check "a folder as the input" 2 "cannot read the input script $work: Is a directory" \
  --input "$work"
check "a missing input" 2 "cannot read the input script $work/none.txt: No such file or directory" \
  --input "$work/none.txt"
check "/dev/full as the trace" 1 "cannot write the trace /dev/full: No space left on device" \
  --input "$work/shoot.txt" --trace /dev/full --screenshots "$work/shots"
[ ! -e "$work/shots/first.png" ] || { echo "the run went on after its trace failed"; failed=1; }
check "screenshots under a file" 2 \
  "cannot make the screenshots folder $work/a_file/shots: Not a directory" \
  --screenshots "$work/a_file/shots"
check "screenshots where no folder may be made" 2 \
  "cannot make the screenshots folder /sys/pathfork-shots: " --screenshots /sys/pathfork-shots
check "a NaN wait" 2 "$work/nan.txt: line 2: \"nan\" is not a finite number" --input "$work/nan.txt"
check "--max-time nan" 2 "--max-time takes a positive, finite number" --max-time nan
check "--max-time inf" 2 "--max-time takes a positive, finite number" --max-time inf
check "a key held past the time limit" 0 "" --input "$work/keyhold.txt" --max-time 1
check "a trace that takes everything" 0 "" --input "$work/script.txt" --trace "$work/trace.jsonl"
[ -s "$work/trace.jsonl" ] || { echo "an empty trace"; failed=1; }

# Permissions bind everyone but root.
if [ "$(id -u)" -ne 0 ]; then
  cp "$work/script.txt" "$work/locked.txt"
  chmod 000 "$work/locked.txt"
  check "an unreadable input" 2 "cannot read the input script $work/locked.txt: Permission denied" \
    --input "$work/locked.txt"
  mkdir "$work/closed"
  chmod 555 "$work/closed"
  check "screenshots in a folder without write permission" 2 \
    "cannot make the screenshots folder $work/closed/shots: Permission denied" \
    --screenshots "$work/closed/shots"
fi

[ "$failed" -eq 0 ] || exit 1
echo "bad files: every one refused, saying which and why"
