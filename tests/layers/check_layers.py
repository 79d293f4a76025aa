#!/usr/bin/env python3
"""Checks the include graph of the sources against the layers of docs/architecture.md.

    tests/layers/check_layers.py [ROOT]

Every `#include "..."` (and `#include <...>` naming a file of the project) of the C and C++
sources is resolved the way the compiler does here: next to the including file, then from the
project's root. An include may reach its own layer or one below; two folders of one layer may
use each other's headers only if no cycle comes of it, and the one cycle there is by design
(GameApp and ApiCenter) is listed below, include by include. The engine, and the engine demo
built on it alone, include nothing outside engine/, and the engine's modules keep an order of
their own. Exits 1 after naming every include that breaks a rule.
"""

import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")

# Top-level folders from the bottom layer up.
LAYERS = [
    ["engine"],
    ["native"],
    ["app", "net"],
    ["story", "widgets"],
    ["scenes", "play"],
    ["launch"],
    ["tools"],
    ["examples", "bench", "tests"],
]

# Folders that are the engine or use it alone.
ENGINE_ONLY = {"engine", "examples"}

# The includes that close a cycle on purpose: GameApp asks ApiCenter for the version, and
# ApiCenter reads GameApp's settings and sets its version flags.
DOCUMENTED_CYCLE_INCLUDES = {
    ("net/ApiCenter.cpp", "app/GameApp.h"),
}

# The engine's modules (its CMake object libraries) from the bottom up. Base files are named
# one by one as long as they live among the core's and the platform's.
ENGINE_MODULE_PREFIXES = [
    ("engine/base/", "base"),
    ("engine/core/", "core"),
    ("engine/actions/", "core"),
    ("engine/runtime/", "core"),
    ("engine/backend/headless/", "core"),
    ("engine/backend/sdl/", "sdl"),
    ("engine/platform/store/", "store"),
    ("engine/platform/files/", "files"),
    ("engine/platform/http/", "http"),
    ("engine/platform/audio/", "audio"),
    ("engine/platform/speech/", "speech"),
    ("engine/platform/jni/", "jni"),
]
# jni, the process's Java VM, is below the services so that a platform's transport can call Java.
ENGINE_LAYERS = [["base"], ["jni"], ["store", "files", "http", "audio", "speech"], ["core"],
                 ["sdl"]]

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def list_sources(root):
    """The project's sources: git's tracked and not ignored files, or the tree without git."""
    try:
        out = subprocess.run(
            ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
            check=True, capture_output=True, text=True).stdout
        names = out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        names = []
        for folder, dirs, files in os.walk(root):
            rel = os.path.relpath(folder, root)
            dirs[:] = [d for d in dirs if not d.startswith(".") and
                       not (rel == "." and d.startswith("build"))]
            names += [os.path.normpath(os.path.join(rel, f)) for f in files]
    return sorted({n for n in names if n.endswith(SOURCE_SUFFIXES) and
                   os.path.isfile(os.path.join(root, n))})


def includes_of(root, name, known):
    """(line number, included file) for every include of `name` that is a file of `known`."""
    found = []
    with open(os.path.join(root, name), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, angled = match.groups()
            candidates = [quoted, os.path.join(os.path.dirname(name), quoted)] if quoted \
                else [angled]
            for candidate in candidates:
                target = os.path.normpath(candidate)
                if target in known:
                    found.append((number, target))
                    break
    return found


def ranks(layers):
    return {member: rank for rank, layer in enumerate(layers) for member in layer}


def engine_module(name):
    for prefix, module in ENGINE_MODULE_PREFIXES:
        if name.startswith(prefix):
            return module
    return None


def cycles(edges):
    """The strongly connected components of more than one node (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    nodes = sorted({a for a, _ in edges} | {b for _, b in edges})
    successors = {n: sorted(b for a, b in edges if a == n) for n in nodes}

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for succ in successors[node]:
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in nodes:
        if node not in index:
            visit(node)
    return sorted(found)


def check_graph(includes, group_of, layers, what):
    """Upward includes and cycles between the groups `group_of` puts files in."""
    problems = []
    rank = ranks(layers)
    edges = {}
    for name, number, target in includes:
        a, b = group_of(name), group_of(target)
        if a == b or a is None or b is None:
            continue
        line = f"{name}:{number}: includes {target}"
        if rank[b] > rank[a]:
            problems.append(f"{line}: {what} {a} reaches up to {b}")
        if (name, target) not in DOCUMENTED_CYCLE_INCLUDES:
            edges.setdefault((a, b), []).append(line)
    # A cycle closes through includes that go sideways or up; those are the ones to look at.
    for component in cycles(set(edges)):
        members = set(component)
        problems.append(f"{what}s in a cycle: {' <-> '.join(component)}, through")
        for (a, b), lines in sorted(edges.items()):
            if a in members and b in members and rank[b] >= rank[a]:
                problems += [f"    {line}" for line in lines]
    return problems


def check(root):
    """Every broken rule, one message each; empty when the tree keeps its layers."""
    sources = list_sources(root)
    known = set(sources)
    includes = [(name, number, target) for name in sources
                for number, target in includes_of(root, name, known)]
    problems = []

    folders = {name.split("/")[0] for name in sources if "/" in name}
    for folder in sorted(folders - set(ranks(LAYERS))):
        problems.append(f"{folder}/ has sources but no place in the layers of "
                        f"tests/layers/check_layers.py")
    for name in sources:
        if name.startswith("engine/") and engine_module(name) is None:
            problems.append(f"{name}: in no engine module of tests/layers/check_layers.py")
    if problems:
        return problems

    for name, number, target in includes:
        top = name.split("/")[0]
        if top in ENGINE_ONLY and target.split("/")[0] not in {"engine", top}:
            problems.append(f"{name}:{number}: includes {target}: {top}/ includes nothing "
                            f"outside engine/")

    def folder_of(name):
        return name.split("/")[0] if "/" in name else None

    problems += check_graph(includes, folder_of, LAYERS, "folder")
    engine_includes = [(n, line, t) for n, line, t in includes
                       if n.startswith("engine/") and t.startswith("engine/")]
    problems += check_graph(engine_includes, engine_module, ENGINE_LAYERS, "engine module")

    present = {(name, target) for name, _, target in includes}
    for name, target in sorted(DOCUMENTED_CYCLE_INCLUDES - present):
        problems.append(f"{name} no longer includes {target}: drop it from the documented "
                        f"cycle (tests/layers/check_layers.py, docs/architecture.md)")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else \
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    problems = check(os.path.abspath(root))
    for problem in problems:
        print(problem)
    if problems:
        print("the layers are drawn in docs/architecture.md")
        return 1
    print("include layers kept: no upward include, no cycle but GameApp <-> ApiCenter")
    return 0


if __name__ == "__main__":
    sys.exit(main())
