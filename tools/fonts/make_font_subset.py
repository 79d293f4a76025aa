#!/usr/bin/env python3
"""Cuts the game's CJK font down to the characters the game can draw.

The character list is storycheck's (--characters): the story, the ending texts, the code's
own texts and printable ASCII. The subset is made by fontTools' subsetter, the one the
pyftsubset command runs, from one face of the collection; its kerning, shaping features
and hinting are kept so the browser draws text as the desktop game does. Two kinds of
glyphs are left out, which halves the file: the vertical forms (the game writes only across)
and the other languages' local forms (the game sets no language, so locl never applies).

usage: make_font_subset.py --storycheck EXE --font FILE.ttc --face N --output FILE.otf
                           [--story DIR] [--sources DIR] [--characters-out FILE]
"""

import argparse
import os
import subprocess
import sys


def game_characters(storycheck, story_dir=None, sources=None):
    """The characters storycheck lists, as a string in code-point order."""
    command = [storycheck]
    if story_dir:
        command.append(story_dir)
    command.append("--characters")
    if sources:
        command += ["--sources", sources]
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise RuntimeError("storycheck --characters failed:\n"
                           + done.stderr.decode("utf-8", "replace"))
    return done.stdout.decode("utf-8").replace("\n", "")


UNUSED_FEATURES = {"locl", "vert", "vrt2", "vkna", "valt", "vhal", "vpal", "vkrn"}


def make_subset(font, face, characters, output):
    """Writes the face `face` of `font` cut down to `characters` into `output`."""
    from fontTools import subset

    options = subset.Options()
    options.font_number = face
    # A character the face lacks is the coverage check's to report, not a reason to stop here.
    options.ignore_missing_unicodes = True
    options.layout_features = [f for f in options.layout_features if f not in UNUSED_FEATURES]
    loaded = subset.load_font(font, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(loaded)
    os.makedirs(os.path.dirname(os.path.abspath(output)), exist_ok=True)
    # Written beside and moved, so an interrupted build leaves no half font behind.
    partial = output + ".partial"
    subset.save_font(loaded, partial, options)
    loaded.close()
    os.replace(partial, output)


def kilobytes(size):
    return "%d KB" % round(size / 1024)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--storycheck", required=True)
    parser.add_argument("--story")
    parser.add_argument("--sources")
    parser.add_argument("--font", required=True)
    parser.add_argument("--face", type=int, default=0)
    parser.add_argument("--output", required=True)
    parser.add_argument("--characters-out")
    args = parser.parse_args()
    try:
        import fontTools  # noqa: F401
    except ImportError:
        sys.exit("make_font_subset: fonttools is missing (Debian: apt-get install fonttools)")

    characters = game_characters(args.storycheck, args.story, args.sources)
    make_subset(args.font, args.face, characters, args.output)
    if args.characters_out:
        with open(args.characters_out, "w", encoding="utf-8") as out:
            out.write(characters + "\n")
    print("make_font_subset: %s: %d characters, %s (the source %s)" % (
        os.path.basename(args.output), len(characters),
        kilobytes(os.path.getsize(args.output)), kilobytes(os.path.getsize(args.font))))


if __name__ == "__main__":
    main()
