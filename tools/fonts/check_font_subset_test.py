#!/usr/bin/env python3
"""The subset check on small subsets made for each case: it must name the one character a
subset lacks, pass a subset that lacks none, and say so when there is no subset at all.

usage: check_font_subset_test.py FONT FACE        (exit 77 without fonttools)
"""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

FONT = sys.argv[1] if len(sys.argv) > 1 else ""
FACE = int(sys.argv[2]) if len(sys.argv) > 2 else 0
# Latin, Chinese, kana, the ideographic space and a compatibility ideograph: each comes
# through a different part of the face's character map.
CHARACTERS = "A7平男ゾ\u3000\uFA26"


class CheckFontSubsetTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def subset_of(self, characters):
        from make_font_subset import make_subset

        path = os.path.join(self.folder.name, "subset.otf")
        make_subset(FONT, FACE, characters, path)
        return path

    def test_a_complete_subset_passes(self):
        from check_font_subset import problems

        self.assertEqual(problems(self.subset_of(CHARACTERS), FONT, CHARACTERS), [])

    def test_each_character_left_out_is_named(self):
        from check_font_subset import problems

        for left_out in CHARACTERS:
            with self.subTest(character="U+%04X" % ord(left_out)):
                path = self.subset_of(CHARACTERS.replace(left_out, ""))
                found = problems(path, FONT, CHARACTERS)
                self.assertEqual(len(found), 1, found)
                self.assertIn("1 of %d characters" % len(CHARACTERS), found[0])
                self.assertIn("U+%04X" % ord(left_out), found[0])

    def test_no_subset_is_a_problem_that_says_what_to_build(self):
        from check_font_subset import problems

        found = problems(os.path.join(self.folder.name, "none.otf"), FONT, CHARACTERS)
        self.assertEqual(len(found), 1)
        self.assertIn("pathfork_web_font", found[0])

    def test_a_subset_as_large_as_its_source_fails(self):
        from check_font_subset import problems

        path = self.subset_of(CHARACTERS)
        found = problems(path, path, CHARACTERS)
        self.assertEqual(len(found), 1, found)
        self.assertIn("more than 10%", found[0])


if __name__ == "__main__":
    try:
        import fontTools  # noqa: F401
    except ImportError:
        print("check_font_subset_test: skipped: fonttools is missing for %s "
              "(Debian: apt-get install fonttools)" % sys.executable)
        sys.exit(77)
    if not os.path.isfile(FONT):
        sys.exit("check_font_subset_test: no font %r" % FONT)
    unittest.main(argv=sys.argv[:1])
