#!/usr/bin/env python3
"""Exit 0 when a screen shot shows the title: the logo's blue (34, 164, 255) covers a good
share of it, as nothing else on a fresh screen does.

    shows_title.py SHOT.png
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "atlas"))
import png_io  # noqa: E402

LOGO_BLUE = (34, 164, 255)
SHARE = 0.01


def main():
    shot = png_io.read_rgba(sys.argv[1])
    p = shot.pixels
    blue = sum(1 for i in range(0, len(p), 16)
               if all(abs(p[i + k] - LOGO_BLUE[k]) <= 12 for k in range(3)))
    sys.exit(0 if blue >= SHARE * shot.width * shot.height / 4 else 1)


if __name__ == "__main__":
    main()
