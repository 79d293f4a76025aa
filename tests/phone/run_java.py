#!/usr/bin/env python3
"""Runs a Java program and judges its whole output, the VM's and the game's native lines
included, which the program itself cannot read: exit status 0, every --expect pattern found,
no --refuse pattern found (-Xcheck:jni reports misuse there and carries on)."""

import argparse
import re
import subprocess
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--expect", action="append", default=[])
    parser.add_argument("--refuse", action="append", default=[])
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    output = run.stdout.decode("utf-8", "replace")
    sys.stdout.write(output)
    problems = []
    if run.returncode != 0:
        problems.append(f"exit status {run.returncode}")
    problems += [f"missing: {p}" for p in args.expect if not re.search(p, output)]
    problems += [f"found: {p}" for p in args.refuse if re.search(p, output)]
    for problem in problems:
        print(f"run_java: {problem}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
