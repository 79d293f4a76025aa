#!/usr/bin/env python3
"""Quick check of the story files: run it after every edit of assets/story.

    python3 tools/storycheck/quickcheck.py [story folder]

Prints one line per finding and exits 1 when there is any, 0 when the story is sound.
It checks what the play scene silently gets wrong: a missing key, a target that does not
exist, a page nobody can reach, a page with no way on, an ending that cannot be won, a
page whose animation looks up a prop that the path to it never placed, a text too long for
the text area.
"""

import math
import os
import plistlib
import re
import sys
import unicodedata
from collections import deque

# The prop table, the ending pages and the way home: story_rules.txt, shared with storycheck.
from stage_props import ENDING_PAGES, PROPS, WAY_HOME

# Situation name -> number of pages. The play scene has a page routine for each of these
# pages and no other, so the files must match these counts exactly.
PAGE_COUNTS = {
    "start": 12,
    "tachikawa": 11,
    "shinjuku": 13,
    "shibuya": 15,
    "daikanyama": 20,
    "yokohama": 23,
    "tokyo": 11,
    "tokyo_tower": 12,
    "asakusa": 16,
    "sky_tree": 21,
}

# Where every player begins, and where the way home (WAY_HOME) leads.
HOME = ("start", 0)

STRING_KEYS = ["text", "option_text_0", "option_place_0", "option_text_1", "option_place_1",
               "option_text_2", "option_place_2", "place", "title_name"]
INTEGER_KEYS = ["status", "option_next_0", "option_next_1", "option_next_2", "use_title"]
ALL_KEYS = set(STRING_KEYS) | set(INTEGER_KEYS)

RESERVED_PAGE = 99  # the opening page; no option may name it
MAX_TITLED_PAGES = 11  # rows of a table-of-contents page
MAX_PLACES = 20

# Text measures, in character widths of the font size used: a CJK character is 1, a Latin
# letter about half. The page text area is 300 wide at size 14 and holds 8 lines; option
# buttons are 150 wide at size 12; the ending text window is 300 wide at size 16.
PAGE_LINE_WIDTH = 300 / 14
PAGE_MAX_LINES = 8
ENDING_LINE_WIDTH = 300 / 16
LABEL_MIN_CHARS, LABEL_MAX_CHARS = 2, 8
TITLE_MAX_CHARS = 12

ANY = "*"  # stands for "some prop" under a tag, so that paths with different props agree


class Findings:
    def __init__(self):
        self.lines = []

    def add(self, where, message):
        self.lines.append(f"{where}: {message}")


def where(situation, page=None):
    return f"{situation}.plist" if page is None else f"{situation}.plist page {page}"


def text_width(text):
    """Width of a line in character cells of its font size."""
    width = 0.0
    for ch in text:
        # Ambiguous characters (curly quotes, dashes) are drawn full-width by the CJK face.
        width += 1.0 if unicodedata.east_asian_width(ch) in ("W", "F", "A") else 0.5
    return width


def wrapped_lines(text, line_width):
    return sum(max(1, math.ceil(text_width(line) / line_width)) for line in text.split("\n"))


def load_plist(path, findings, label):
    try:
        with open(path, "rb") as f:
            return plistlib.load(f)
    except FileNotFoundError:
        findings.add(label, "file is missing")
    except Exception as error:  # a broken file is a finding, never a crash of the checker
        findings.add(label, f"is not a readable property list ({error})")
    return None


def is_integer(value):
    # A plist <true/> loads as a Python bool (an int subclass); the game reads it as the text
    # "true", whose leading integer is 0.
    return type(value) is int


def check_page_format(situation, number, entry, findings):
    here = where(situation, number)
    if not isinstance(entry, dict):
        findings.add(here, "is not a dictionary")
        return False
    keys = set(entry)
    for key in sorted(ALL_KEYS - keys):
        findings.add(here, f'lacks the key "{key}"')
    for key in sorted(keys - ALL_KEYS):
        findings.add(here, f'has the unknown key "{key}"')
    sound = keys == ALL_KEYS
    for key in STRING_KEYS:
        if key in entry and not isinstance(entry[key], str):
            findings.add(here, f'"{key}" must be a string')
            sound = False
    for key in INTEGER_KEYS:
        if key in entry and not is_integer(entry[key]):
            findings.add(here, f'"{key}" must be an <integer>')
            sound = False
    return sound


def target_of(entry, slot):
    return entry[f"option_place_{slot}"], entry[f"option_next_{slot}"]


def check_target(here, situation, target, findings):
    place, next_page = target
    if next_page == RESERVED_PAGE:
        findings.add(here, f"an option names page {RESERVED_PAGE}, which is reserved")
        return False
    if place not in PAGE_COUNTS:
        findings.add(here, f'an option names the unknown situation "{place}"')
        return False
    if not 0 <= next_page < PAGE_COUNTS[place]:
        findings.add(here, f"an option names {place} page {next_page}, which does not exist")
        return False
    if place != situation and next_page != 0:
        findings.add(here, f"an option enters {place} at page {next_page}; "
                           "another situation is entered at its arrival page 0")
        return False
    if place == situation and next_page == 0 and situation != "start":
        findings.add(here, f"an option goes back to page 0, which stages the arrival in "
                           f"{situation} again")
        return False
    return True


def check_page_content(situation, number, entry, findings):
    here = where(situation, number)
    status = entry["status"]
    key = (situation, number)
    ending_pages = {(s, p) for _, s, p in ENDING_PAGES}

    if not entry["text"].strip():
        findings.add(here, "has no text")
    for line in entry["text"].split("\n"):
        if text_width(line) > PAGE_LINE_WIDTH:
            findings.add(here, f'line "{line}" is wider than the text area')
    if wrapped_lines(entry["text"], PAGE_LINE_WIDTH) > PAGE_MAX_LINES:
        findings.add(here, f"text needs more than {PAGE_MAX_LINES} lines")

    if not re.fullmatch(r"[a-z][a-z0-9_]*", entry["place"]):
        findings.add(here, f'place "{entry["place"]}" is not a lower-case picture key')

    if entry["option_text_2"] or entry["option_place_2"] or entry["option_next_2"] != 0:
        findings.add(here, 'the unused third option must be "", "" and 0')

    if key in ending_pages or key == WAY_HOME:
        if status != 2:
            findings.add(here, "hands over by itself and needs status 2")
        for slot in (0, 1):
            place, next_page = target_of(entry, slot)
            if place not in PAGE_COUNTS or not 0 <= next_page < PAGE_COUNTS[place]:
                findings.add(here, "its (unused) options must still name an existing page")
    elif status == 1:
        for slot in (0, 1):
            if target_of(entry, slot) != (situation, 0):
                findings.add(here, "a game over's (unused) options should name page 0")
    elif status == 0:
        labels = [entry["option_text_0"], entry["option_text_1"]]
        for label in labels:
            if not LABEL_MIN_CHARS <= len(label) <= LABEL_MAX_CHARS:
                findings.add(here, f'option label "{label}" must be {LABEL_MIN_CHARS} to '
                                   f"{LABEL_MAX_CHARS} characters")
        if labels[0] == labels[1]:
            findings.add(here, "both options have the same label")
        targets = [target_of(entry, slot) for slot in (0, 1)]
        valid = all([check_target(here, situation, t, findings) for t in targets])
        if valid and targets[0] == targets[1]:
            findings.add(here, "both options lead to the same page")
        if (situation, number) in targets:
            findings.add(here, "an option leads back to the page itself")
    else:
        findings.add(here, f"status {status}: only ending pages and {WAY_HOME[0]} page "
                           f"{WAY_HOME[1]} have status 2; a page has status 0 or 1")

    if entry["use_title"] not in (0, 1):
        findings.add(here, "use_title must be 0 or 1")
    elif entry["use_title"] == 1:
        if not entry["title_name"]:
            findings.add(here, "is a chapter entry without a title_name")
        elif len(entry["title_name"]) > TITLE_MAX_CHARS:
            findings.add(here, f"title_name is longer than {TITLE_MAX_CHARS} characters")
    elif entry["title_name"]:
        findings.add(here, "has a title_name but is no chapter entry (use_title 0)")


def check_situation(situation, pages, findings):
    if len(pages) != PAGE_COUNTS[situation]:
        findings.add(where(situation), f"has {len(pages)} pages, the scripts stage "
                                       f"{PAGE_COUNTS[situation]}")
    titled = [n for n, e in enumerate(pages) if e.get("use_title") == 1]
    if len(titled) > MAX_TITLED_PAGES:
        findings.add(where(situation), f"has {len(titled)} chapter entries, the table of "
                                       f"contents shows {MAX_TITLED_PAGES}")
    if pages and pages[0].get("use_title") != 1:
        findings.add(where(situation, 0), "the arrival page must be a chapter entry")
    if not any(e.get("status") == 1 for e in pages):
        findings.add(where(situation), "has no game over")
    for _, s, p in ENDING_PAGES:
        if s == situation and p < len(pages) and pages[p].get("use_title") != 1:
            findings.add(where(s, p), "an ending page must be a chapter entry")


def option_edges(story):
    """Page -> the pages a player can go on to from it."""
    edges = {}
    for situation, pages in story.items():
        for number, entry in enumerate(pages):
            key = (situation, number)
            if key == WAY_HOME:
                edges[key] = [HOME]
            elif entry["status"] == 0:
                edges[key] = [t for t in (target_of(entry, 0), target_of(entry, 1))
                              if t[0] in story and 0 <= t[1] < len(story[t[0]])]
            else:
                edges[key] = []
    return edges


def check_reachability(story, edges, findings):
    seen = {HOME}
    queue = deque([HOME])
    while queue:
        for target in edges[queue.popleft()]:
            if target not in seen:
                seen.add(target)
                queue.append(target)
    for situation, pages in story.items():
        for number in range(len(pages)):
            if (situation, number) not in seen:
                findings.add(where(situation, number), "cannot be reached from start page 0")
    for name, situation, number in ENDING_PAGES:
        if situation in story and number < len(story[situation]) and \
                (situation, number) not in seen:
            findings.add(where(situation, number), f'the ending "{name}" cannot be reached')
    for situation in story:
        if situation == "start":
            continue
        entered = any(t == (situation, 0) for source, targets in edges.items()
                      for t in targets if source[0] != situation)
        if not entered:
            findings.add(where(situation), "no option of another situation leads into it")


def apply_props(ops, state, on_need=None):
    state = set(state)
    for op in ops:
        if op[0] == "refresh":
            state.clear()
        elif op[0] == "add":
            state.add((op[1], op[2]))
            state.add((op[1], ANY))
        elif op[0] == "need" and on_need is not None:
            if (op[1], op[2] if op[2] is not None else ANY) not in state:
                on_need(op[1], op[2])
    return frozenset(state)


def check_props(story, edges, findings):
    """A must-analysis over every path: a prop counts as there only if all paths left it."""
    preds = {key: [] for key in edges}
    for source, targets in edges.items():
        for target in targets:
            preds[target].append(source)
    # Every situation can also be opened afresh at its opening page (new game, retry,
    # table of contents), with an empty stage.
    fresh = {(situation, 0) for situation in story}

    def ops(key):
        return PROPS.get(key[0], {}).get(key[1], [])

    out = {key: None for key in edges}  # None: not reached yet (the top of the lattice)
    work = deque(sorted(edges))
    while work:
        key = work.popleft()
        incoming = [out[p] for p in preds[key] if out[p] is not None]
        if key in fresh:
            incoming.append(frozenset())
        if not incoming:
            continue
        state_in = frozenset.intersection(*incoming)
        state_out = apply_props(ops(key), state_in)
        if state_out != out[key]:
            out[key] = state_out
            work.extend(edges[key])

    for key in sorted(edges):
        sources = [(p, out[p]) for p in preds[key] if out[p] is not None]
        if key in fresh:
            sources.append((None, frozenset()))
        for source, state in sources:
            def report(tag, prop, source=source):
                wanted = prop if prop is not None else "a prop"
                origin = "its opening" if source is None else \
                    f"{source[0]} page {source[1]}"
                findings.add(where(*key), f"looks up {wanted} (tag {tag}) but can be reached "
                                          f"from {origin} without it")
            apply_props(ops(key), state, report)


def check_places(story, folder, findings):
    used = {}
    for situation, pages in story.items():
        for number, entry in enumerate(pages):
            used.setdefault(entry["place"], []).append((situation, number))
    if len(used) > MAX_PLACES:
        findings.add("story", f"uses {len(used)} places; keep it to {MAX_PLACES} pictures")
    readme = os.path.join(folder, "README.md")
    try:
        with open(readme, encoding="utf-8") as f:
            section = re.search(r"^## Places$(.*?)(?=^## |\Z)", f.read(),
                                re.MULTILINE | re.DOTALL)
    except FileNotFoundError:
        findings.add("README.md", "is missing: it lists what every place picture shows")
        return
    if section is None:
        findings.add("README.md", 'has no "## Places" section')
        return
    listed = set(re.findall(r"^- `([a-z0-9_]+)`", section.group(1), re.MULTILINE))
    for place in sorted(set(used) - listed):
        situation, number = used[place][0]
        findings.add("README.md", f'does not describe the place "{place}" '
                                  f"(used first by {situation} page {number})")
    for place in sorted(listed - set(used)):
        findings.add("README.md", f'describes the place "{place}", which no page uses')


def check_endings(folder, findings):
    texts = load_plist(os.path.join(folder, "ending.plist"), findings, "ending.plist")
    if texts is None:
        return
    if not isinstance(texts, list) or len(texts) != len(ENDING_PAGES):
        findings.add("ending.plist", f"must be an array of {len(ENDING_PAGES)} strings")
        return
    for (name, _, _), text in zip(ENDING_PAGES, texts):
        if not isinstance(text, str) or not text.strip():
            findings.add("ending.plist", f'the text of "{name}" must be a non-empty string')
            continue
        for line in text.split("\n"):
            if text_width(line) > ENDING_LINE_WIDTH:
                findings.add("ending.plist", f'"{name}": line "{line}" is wider than the '
                                             "ending text window")


def check_story(folder):
    findings = Findings()
    story = {}
    for situation in PAGE_COUNTS:
        pages = load_plist(os.path.join(folder, situation + ".plist"), findings,
                           where(situation))
        if pages is None:
            continue
        if not isinstance(pages, list):
            findings.add(where(situation), "root must be an array of pages")
            continue
        sound = [check_page_format(situation, n, e, findings) for n, e in enumerate(pages)]
        if not all(sound):
            continue  # content checks need well-formed pages
        story[situation] = pages
        check_situation(situation, pages, findings)
        for number, entry in enumerate(pages):
            check_page_content(situation, number, entry, findings)
    check_endings(folder, findings)
    if len(story) == len(PAGE_COUNTS):
        edges = option_edges(story)
        check_reachability(story, edges, findings)
        check_props(story, edges, findings)
        check_places(story, folder, findings)
    return findings.lines


def main(argv):
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                           "story")
    folder = argv[1] if len(argv) > 1 else default
    lines = check_story(folder)
    for line in lines:
        print(line)
    if lines:
        print(f"story quickcheck: {len(lines)} finding(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
