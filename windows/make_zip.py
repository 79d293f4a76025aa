#!/usr/bin/env python3
"""Zips the Windows build for players: pathfork.exe, its package (Resources/), a README and the
licences of everything the exe bundles, taken from this machine's Debian packages of the same
sources (their copyright files carry the licence texts whole).

    make_zip.py --build build-win --out build-win/pathfork-windows.zip
"""

import argparse
import os
import sys
import zipfile

# What the exe bundles: the library, the Debian package whose copyright file covers it.
BUNDLED = [
    ("SDL2", "libsdl2-2.0-0"),
    ("SDL2_image", "libsdl2-image-2.0-0"),
    ("SDL2_ttf", "libsdl2-ttf-2.0-0"),
    ("SDL2_mixer", "libsdl2-mixer-2.0-0"),
    ("FreeType", "libfreetype6"),
    ("curl", "libcurl4"),
    ("SQLite", "libsqlite3-0"),
    ("libplist", "libplist3"),
    ("Noto Sans CJK (OFL-1.1)", "fonts-noto-cjk"),
]
TOP = "pathfork"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--doc", default="/usr/share/doc")
    args = parser.parse_args()
    here = os.path.dirname(os.path.abspath(__file__))
    exe = os.path.join(args.build, "pathfork.exe")
    package = os.path.join(args.build, "Resources")
    for needed in (exe, os.path.join(package, "start.plist"), os.path.join(package, "pathfork_cjk.otf")):
        if not os.path.isfile(needed):
            sys.exit(f"make_zip: {needed} is missing: build the Windows build first")
    licences = []
    for name, deb in BUNDLED:
        path = os.path.join(args.doc, deb, "copyright")
        if not os.path.isfile(path):
            sys.exit(f"make_zip: no licence text for {name} ({path}); install {deb}")
        licences.append((name, path))

    trial = args.out + ".part"
    with zipfile.ZipFile(trial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as zip_file:
        zip_file.write(exe, f"{TOP}/pathfork.exe")
        zip_file.write(os.path.join(here, "README-players.txt"), f"{TOP}/README.txt")
        for root, _, files in os.walk(package):
            for file in sorted(files):
                source = os.path.join(root, file)
                inside = os.path.relpath(source, package).replace(os.sep, "/")
                zip_file.write(source, f"{TOP}/Resources/{inside}")
        for name, path in licences:
            zip_file.write(path, f"{TOP}/licences/{name}.txt")
    os.replace(trial, args.out)
    print(f"make_zip: {args.out} ({os.path.getsize(args.out) / 1e6:.1f} MB)")


if __name__ == "__main__":
    main()
