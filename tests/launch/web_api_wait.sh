#!/usr/bin/env bash
# The headless clock and the web API: an answer that takes real time still comes in the frame
# after its request, and with --api-base-url none nothing is asked and the game plays on.
set -euo pipefail
pathfork=$1
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT

source "$(dirname "$0")/support.sh"

# A web API that takes 0.4 s over every answer (version 1).
python3 - "$work/port" > "$work/server.log" 2>&1 <<'PY' &
import http.server, sys, time
class Slow(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        time.sleep(0.4)
        body = b'{"version":1}'
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Slow)
with open(sys.argv[1] + ".part", "w") as out:
    out.write(str(server.server_address[1]))
import os
os.rename(sys.argv[1] + ".part", sys.argv[1])
server.serve_forever()
PY
server=$!
for _ in $(seq 1 500); do
  [ -f "$work/port" ] && break
  sleep 0.01
done
[ -f "$work/port" ] || { echo "the slow server did not start"; cat "$work/server.log"; exit 1; }
base="http://127.0.0.1:$(cat "$work/port")/"

printf 'wait 2\nquit\n' > "$work/script.txt"
run() {
  "$pathfork" --headless --input "$work/script.txt" --trace "$work/$1.jsonl" \
    --data-dir "$work/data-$1" --api-base-url "$2" 2> "$work/$1.stderr"
}

run slow "$base"
in_order "$work/slow.jsonl" \
  '{"t":0.0,"ev":"http"}' \
  '{"t":0.017,"ev":"http","ok":true,"status":200}' \
  '{"ev":"scene","name":"TitleScene"}' ||
  { echo "the slow answer was not met in the first frame"; cat "$work/slow.jsonl"; exit 1; }

run none none
if grep -q '"ev":"http"' "$work/none.jsonl"; then
  echo "--api-base-url none asked the web API"
  cat "$work/none.jsonl"
  exit 1
fi
in_order "$work/none.jsonl" '{"ev":"scene","name":"TitleScene"}' ||
  { echo "without a web API the title did not come"; cat "$work/none.jsonl"; exit 1; }
echo "web API wait: slow answer in the first frame, none asks nothing"
