#!/usr/bin/env python3
"""Makes the browser's data package from the game's package folder.

The desktop package is made for disks: full-colour pictures and 160 kbit/s music. A page
downloads all of it, so pictures are cut to a palette (pngquant: a picture stays as it is when
that does not make it smaller or the palette cannot hold it well), music is encoded again at a
rate fit for a phone's speaker, and the font the browser lacks is added. The result goes to
Emscripten's file packager in two downloads, each a .data file with the script that mounts it
under /Resources: the first holds what the game shows up to its title (the names a headless
run to the title found, and the font), the second everything else, fetched once the title is
up. Sounds are never in the first: the browser opens sound only at the player's first tap.

Work is redone only for files newer than their web copy (and all of it when the settings
below change), so a rebuild costs seconds.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys

MUSIC_KBPS = "56"
PICTURE_QUALITY = "60-90"
PACKAGE_MARK = "start.plist"


def newer(source, target):
    return not os.path.exists(target) or os.path.getmtime(source) > os.path.getmtime(target)


def squeeze_picture(source, target, pngquant):
    trial = target + ".tmp"
    done = subprocess.run([pngquant, f"--quality={PICTURE_QUALITY}", "--speed", "3", "--strip", "--force",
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
    parser.add_argument("--data", required=True, help="the second .data file to write")
    parser.add_argument("--js", required=True, help="the second loader script to write")
    parser.add_argument("--start-names", help="the names up to the title, one a line")
    parser.add_argument("--start-data", required=True, help="the first .data file to write")
    parser.add_argument("--start-js", required=True, help="the first loader script to write")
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

    start_names = set()
    if tools.start_names:
        with open(tools.start_names, encoding="utf-8") as names:
            start_names = {line.strip() for line in names if line.strip()}
    start_names = {name for name in start_names if not name.endswith((".mp3", ".ogg", ".wav"))}
    # The game knows its package by the first situation's story, before it looks anything up.
    start_names.update({os.path.basename(tools.font), PACKAGE_MARK})

    # Copies made with other settings (or tools) are made again.
    recipe = f"pictures {PICTURE_QUALITY} {tools.pngquant}, music {MUSIC_KBPS} kbit/s {tools.lame}\n"
    recipe_file = os.path.join(tools.work, "recipe.txt")
    if os.path.isdir(tools.work):
        if not os.path.exists(recipe_file) or open(recipe_file, encoding="utf-8").read() != recipe:
            shutil.rmtree(tools.work)
    os.makedirs(tools.work, exist_ok=True)
    with open(recipe_file, "w", encoding="utf-8") as out:
        out.write(recipe)

    first = os.path.join(tools.work, "first")
    second = os.path.join(tools.work, "second")
    jobs = []
    wanted = {first: set(), second: set()}
    sources = [os.path.join(tools.package, entry) for entry in sorted(os.listdir(tools.package))]
    for source in [s for s in sources if os.path.isfile(s)] + [tools.font]:
        entry = os.path.basename(source)
        # Without a list of what the title needs, everything comes first.
        folder = first if entry in start_names or not tools.start_names else second
        jobs.append((source, os.path.join(folder, entry)))
        wanted[folder].add(entry)
    missing = start_names - wanted[first]
    if missing:
        sys.exit(f"make_package: the title's files are not in the package: {sorted(missing)}")
    for folder, entries in wanted.items():
        os.makedirs(folder, exist_ok=True)
        # A file the game no longer has, or one that moved, must not linger in a web copy.
        for entry in os.listdir(folder):
            if entry not in entries:
                os.remove(os.path.join(folder, entry))

    with concurrent.futures.ThreadPoolExecutor() as pool:
        for future in [pool.submit(make_file, s, t, tools) for s, t in jobs]:
            future.result()

    for folder, data, js in ((first, tools.start_data, tools.start_js), (second, tools.data, tools.js)):
        # An empty second package still gets its files, so the page never asks for nothing.
        # Run beside the output with its bare name: the loader names its package by the
        # path it was given, and a page has no business knowing the build's folders.
        subprocess.run([sys.executable, tools.file_packager, os.path.basename(data),
                        "--preload", f"{os.path.abspath(folder)}@/Resources",
                        f"--js-output={os.path.abspath(js)}"],
                       check=True, stdout=subprocess.DEVNULL, cwd=os.path.dirname(os.path.abspath(data)))
    before = sum(os.path.getsize(s) for s, _ in jobs)
    sizes = [os.path.getsize(tools.start_data), os.path.getsize(tools.data)]
    print(f"make_package: {len(jobs)} files, {before / 1e6:.1f} MB -> "
          f"{sizes[0] / 1e6:.2f} MB up to the title + {sizes[1] / 1e6:.2f} MB")


if __name__ == "__main__":
    main()
