#!/usr/bin/env python3
"""Prints the length and levels of every packaged sound named in the manifest.

    measure.py MANIFEST PACKAGE_DIR

A listen-check by numbers: the level the manifest gives, the length against its bounds, the peak (which
must stay clear of full scale) and the RMS of the whole file, all from `sox stat`.
"""

import math
import os
import subprocess
import sys


def manifest_entries(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            yield words[0], words[1], float(words[2]), float(words[3]), words[4]


def sox_stat(path):
    proc = subprocess.run(["sox", path, "-n", "stat"], stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, text=True)
    if proc.returncode != 0:
        return None
    values = {}
    for line in proc.stderr.splitlines():
        name, _, value = line.partition(":")
        try:
            values[" ".join(name.split())] = float(value)
        except ValueError:
            pass
    return values


def dbfs(amplitude):
    return 20 * math.log10(amplitude) if amplitude > 0 else -math.inf


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    manifest, package = sys.argv[1:]
    faults = 0
    print("%-18s %-6s %-6s %8s %13s %9s %9s" % ("file", "kind", "level", "length", "bounds",
                                                 "peak dB", "RMS dB"))
    for name, kind, low, high, level in manifest_entries(manifest):
        stat = sox_stat(os.path.join(package, name))
        if stat is None:
            print("%-18s %-6s missing or unreadable" % (name, kind))
            faults += 1
            continue
        length = stat["Length (seconds)"]
        peak = max(abs(stat["Maximum amplitude"]), abs(stat["Minimum amplitude"]))
        flag = "" if low <= length <= high and peak < 1.0 else "  <- check"
        faults += bool(flag)
        print("%-18s %-6s %-6s %8.3f %6.2f-%-6.2f %9.2f %9.2f%s" %
              (name, kind, level, length, low, high, dbfs(peak), dbfs(stat["RMS amplitude"]),
               flag))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
