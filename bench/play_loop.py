"""What the whole-process tools in bench/ share: a headless input script that plays the game
round and round, and reading a trace that may end in a half-written line."""

import json
import os
import random

# One round: wait for a page's question, pick an option at random by its key, then Return.
# Return is what moves every other screen on: on a game over's result it retries, on the fin
# result it goes to the title, on the title it starts, on the prologue it presses OK, at an
# ending it goes on from the last picture. On a page it only shows the focus, so it never
# chooses. A round lasts at least ROUND_FLOOR seconds and, measured, about 4 on average.
ROUND_FLOOR = 0.5
MEAN_ROUND = 4.2


def play_loop_script(virtual_seconds, seed, margin=1.6):
    """Enough rounds to fill `virtual_seconds` on average, and `margin` times more, so that
    the time limit (--max-time) ends the run, not the script."""
    rng = random.Random(seed)
    rounds = int(virtual_seconds / MEAN_ROUND * margin) + 10
    lines = ["# a play loop of %d rounds, seed %d" % (rounds, seed)]
    for _ in range(rounds):
        lines.append("until quiz 8")
        lines.append("key %d" % rng.choice((1, 2)))
        lines.append("wait %s" % ROUND_FLOOR)
        lines.append("key Return")
    return "\n".join(lines) + "\n"


def read_trace(path):
    """The trace's events in order. A process killed mid-write leaves a last line without its
    end: it is left out, as are lines that do not parse."""
    events = []
    if not os.path.exists(path):
        return events
    with open(path, "rb") as stream:
        for raw in stream:
            if not raw.endswith(b"\n"):
                break
            try:
                events.append(json.loads(raw.decode("utf-8")))
            except (UnicodeDecodeError, ValueError):
                continue
    return events


class TraceClock:
    """Follows a trace file while the game writes it and tells the latest virtual time, `t` of
    the last whole line."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.partial = b""
        self.time = 0.0

    def poll(self):
        try:
            with open(self.path, "rb") as stream:
                stream.seek(self.offset)
                chunk = stream.read()
        except FileNotFoundError:
            return self.time
        self.offset += len(chunk)
        data = self.partial + chunk
        end = data.rfind(b"\n")
        if end < 0:
            self.partial = data
            return self.time
        self.partial = data[end + 1:]
        last = data[:end].rsplit(b"\n", 1)[-1]
        try:
            self.time = float(json.loads(last.decode("utf-8"))["t"])
        except (UnicodeDecodeError, ValueError, KeyError, TypeError):
            pass
        return self.time


def rss_kib(pid):
    """VmRSS of a live process in KiB, or None once it has gone."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError, PermissionError):
        return None
    return None


def default_pathfork():
    """build/launch/pathfork next to this folder's project."""
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(os.path.dirname(here), "build", "launch", "pathfork")
