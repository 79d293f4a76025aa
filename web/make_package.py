#!/usr/bin/env python3
"""Makes the browser's data package from the game's package folder.

The desktop package is made for disks: full-colour pictures and 160 kbit/s music. A page
downloads all of it, so pictures are cut to a palette (pngquant: a picture stays as it is when
that does not make it smaller or the palette cannot hold it well), music is encoded again at a
rate fit for a phone's speaker, and the font the browser lacks is added. The result goes to
Emscripten's file packager (one .data file and the script that mounts it under /Resources).

Work is redone only for files newer than their web copy, so a rebuild costs seconds.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys

MUSIC_KBPS = "64"


def newer(source, target):
    return not os.path.exists(target) or os.path.getmtime(source) > os.path.getmtime(target)


def squeeze_picture(source, target, pngquant):
    trial = target + ".tmp"
    done = subprocess.run([pngquant, "--quality=60-90", "--speed", "3", "--strip", "--force",
                           "--output", trial, "--", source],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # pngquant exits 98/99 when the result would be too poor or no smaller: keep the original.
    if done.returncode == 0 and os.path.getsize(trial) < os.path.getsize(source):
        os.replace(trial, target)
    else:
        if os.path.exists(trial):
            os.remove(trial)
        shutil.copyfile(source, target)


def squeeze_music(source, target, lame):
    subprocess.run([lame, "--quiet", "--mp3input", "-b", MUSIC_KBPS, "-m", "j", source, target],
                   check=True)


def make_file(source, target, tools):
    if not newer(source, target):
        return
    if source.endswith(".png") and tools.pngquant:
        squeeze_picture(source, target, tools.pngquant)
    elif source.endswith(".mp3") and tools.lame:
        squeeze_music(source, target, tools.lame)
    else:
        shutil.copyfile(source, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--package", required=True, help="the game's package folder")
    parser.add_argument("--font", required=True, help="the font subset to add")
    parser.add_argument("--work", required=True, help="where the web copies are kept")
    parser.add_argument("--file-packager", required=True, help="Emscripten's file_packager.py")
    parser.add_argument("--data", required=True, help="the .data file to write")
    parser.add_argument("--js", required=True, help="the loader script to write")
    parser.add_argument("--pngquant", default=shutil.which("pngquant"))
    parser.add_argument("--lame", default=shutil.which("lame"))
    tools = parser.parse_args()

    if not os.path.isfile(os.path.join(tools.package, "start.plist")):
        sys.exit(f"make_package: {tools.package} holds no game package (no start.plist)")
    if not os.path.isfile(tools.font):
        sys.exit(f"make_package: the font subset {tools.font} is missing")
    for name, tool in (("pngquant", tools.pngquant), ("lame", tools.lame)):
        if not tool:
            print(f"make_package: {name} not found, its files go in uncompressed", file=sys.stderr)

    os.makedirs(tools.work, exist_ok=True)
    jobs = []
    wanted = set()
    for entry in sorted(os.listdir(tools.package)):
        source = os.path.join(tools.package, entry)
        if os.path.isfile(source):
            jobs.append((source, os.path.join(tools.work, entry)))
            wanted.add(entry)
    jobs.append((tools.font, os.path.join(tools.work, os.path.basename(tools.font))))
    wanted.add(os.path.basename(tools.font))
    # A file the game no longer has must not linger in the web copy.
    for entry in os.listdir(tools.work):
        if entry not in wanted:
            os.remove(os.path.join(tools.work, entry))

    with concurrent.futures.ThreadPoolExecutor() as pool:
        for future in [pool.submit(make_file, s, t, tools) for s, t in jobs]:
            future.result()

    subprocess.run([sys.executable, tools.file_packager, tools.data,
                    "--preload", f"{tools.work}@/Resources", f"--js-output={tools.js}"],
                   check=True, stdout=subprocess.DEVNULL)
    before = sum(os.path.getsize(s) for s, _ in jobs)
    after = os.path.getsize(tools.data)
    print(f"make_package: {len(jobs)} files, {before / 1e6:.1f} MB -> {after / 1e6:.1f} MB")


if __name__ == "__main__":
    main()
