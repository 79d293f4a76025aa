#!/usr/bin/env python3
"""Checks the game's font subset: it must draw every character storycheck says the game can
show, and be much smaller than the font it was cut from.

usage: check_font_subset.py --storycheck EXE --font SOURCE --subset FILE.otf
                            [--story DIR] [--sources DIR]
Exit 0: it passes; 1: it fails; 77: skipped, fonttools is missing.
"""

import argparse
import os
import sys

SKIPPED = 77
# "Much smaller": the subset may take at most this share of the source's bytes.
MAX_SHARE_OF_SOURCE = 0.1


def missing_characters(subset, characters):
    """The characters the subset's character map does not hold."""
    from fontTools.ttLib import TTFont

    with TTFont(subset, lazy=True) as font:
        cmap = font.getBestCmap() or {}
    return [c for c in characters if ord(c) not in cmap]


def problems(subset, source, characters):
    """What is wrong with the subset, as sentences; none when it passes."""
    if not os.path.isfile(subset):
        return ["%s is missing: build the target pathfork_web_font" % subset]
    found = []
    missing = missing_characters(subset, characters)
    if missing:
        found.append("%d of %d characters have no glyph in the subset: %s" % (
            len(missing), len(characters),
            " ".join("%s (U+%04X)" % (c, ord(c)) for c in missing[:40])))
    subset_size, source_size = os.path.getsize(subset), os.path.getsize(source)
    if subset_size > MAX_SHARE_OF_SOURCE * source_size:
        found.append("the subset is %d bytes, more than %d%% of the source's %d" % (
            subset_size, MAX_SHARE_OF_SOURCE * 100, source_size))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--storycheck", required=True)
    parser.add_argument("--story")
    parser.add_argument("--sources")
    parser.add_argument("--font", required=True)
    parser.add_argument("--subset", required=True)
    args = parser.parse_args()
    try:
        import fontTools  # noqa: F401
    except ImportError:
        print("check_font_subset: skipped: fonttools is missing for %s "
              "(Debian: apt-get install fonttools, then configure again)" % sys.executable)
        return SKIPPED

    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from make_font_subset import game_characters

    characters = game_characters(args.storycheck, args.story, args.sources)
    print("check_font_subset: %d characters (%d outside ASCII)" % (
        len(characters), sum(1 for c in characters if ord(c) > 0x7E)))
    print("check_font_subset: subset %d bytes, source %d bytes (%s)" % (
        os.path.getsize(args.subset) if os.path.isfile(args.subset) else 0,
        os.path.getsize(args.font), args.font))
    found = problems(args.subset, args.font, characters)
    for problem in found:
        print("check_font_subset: " + problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
