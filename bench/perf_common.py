"""What the performance benchmarks (bench/perf_*.py) share: a virtual X display for the
window runs, a game process to sample (CPU, context switches, memory), the frame log, and
one way of printing a figure beside its goal, which bench/perf_table.py gathers into the
README's table.

Each perf_*.py prints one JSON object per line on stdout:
    {"figure": "...", "value": 0.1, "unit": "s", "goal": "<= 0.12 s", "met": true,
     "note": "..."}
Anything else it wants to say goes to stderr."""

import contextlib
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True

from play_loop import default_pathfork, rss_kib  # noqa: F401 (re-exported)

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def emit(figure, value, unit, goal, met, note=""):
    """One row of the table, printed at once so that a long benchmark shows progress."""
    row = {"figure": figure, "value": value, "unit": unit, "goal": goal, "met": bool(met)}
    if note:
        row["note"] = note
    print(json.dumps(row, ensure_ascii=False), flush=True)


def median(values):
    ordered = sorted(values)
    middle = len(ordered) // 2
    if len(ordered) % 2:
        return ordered[middle]
    return (ordered[middle - 1] + ordered[middle]) / 2.0


@contextlib.contextmanager
def virtual_display(size="320x568x24"):
    """A private Xvfb server for as long as the block runs; yields the DISPLAY value. The
    display number is picked by the server itself (-displayfd), so parallel runs never clash."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp",
         "-noreset"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    try:
        number = b""
        with os.fdopen(read_end, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
        yield ":" + number.decode().strip()
    finally:
        server.terminate()
        server.wait()


@contextlib.contextmanager
def scratch_folder(keep=None):
    """A temporary folder for data, traces and logs; kept at `keep` when given."""
    if keep:
        os.makedirs(keep, exist_ok=True)
        yield keep
        return
    folder = tempfile.mkdtemp(prefix="pathfork-perf-")
    try:
        yield folder
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def game_environment(display=None, frame_log=None, extra=None):
    env = dict(os.environ)
    if display:
        env["DISPLAY"] = display
    if frame_log:
        env["PATHFORK_FRAME_LOG"] = frame_log
    # No maker's web API during a benchmark unless one asks for it: an address that refuses
    # at once.
    env.setdefault("PATHFORK_API_BASE_URL", "http://127.0.0.1:9/")
    env.update(extra or {})
    return env


def cpu_seconds(pid, main_thread_only=False):
    """User plus system CPU time of a live process (or of its main thread alone), or None once
    it has gone."""
    path = "/proc/%d/task/%d/stat" % (pid, pid) if main_thread_only else "/proc/%d/stat" % pid
    try:
        with open(path) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError):
        return None
    # After the command's closing parenthesis: utime and stime are fields 12 and 13.
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def context_switches(pid, main_thread_only=False):
    """Voluntary context switches of every thread of a live process (or of its main thread
    alone): how often it went to sleep and woke up again. Involuntary ones are the scheduler
    taking the CPU away, which other work on the machine causes. None once it has gone."""
    total = 0
    try:
        threads = [str(pid)] if main_thread_only else os.listdir("/proc/%d/task" % pid)
        for thread in threads:
            with open("/proc/%d/task/%s/status" % (pid, thread)) as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches"):
                        total += int(line.split()[1])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return total


def read_log_lines(path, fields):
    """The whole lines of a log the game is still writing, split into their `fields` words;
    a line not yet ended, or of another length, is left out."""
    lines = []
    if not os.path.exists(path):
        return lines
    with open(path) as log:
        for line in log:
            parts = line.split()
            if len(parts) == fields and line.endswith("\n"):
                lines.append(parts)
    return lines


def read_frame_log(path):
    """[(monotonic seconds, frame number, scene name)] of the frames drawn so far."""
    return [(float(t), int(n), scene) for t, n, scene in read_log_lines(path, 3)]


def wait_for_frame(path, scene=None, timeout=10.0, process=None):
    """The first logged frame (of `scene`, when given), waiting for it to appear; None when
    it does not come in time or the process ends first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for frame in read_frame_log(path):
            if scene is None or frame[2] == scene:
                return frame
        if process is not None and process.poll() is not None:
            return None
        time.sleep(0.005)
    return None


def stop(process, timeout=5.0):
    """Ends a game started by a benchmark: a polite SIGTERM, then SIGKILL."""
    if process.poll() is not None:
        return process.returncode
    process.terminate()
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        return process.wait()
