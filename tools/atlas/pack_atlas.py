#!/usr/bin/env python3
"""Packs frame pictures into one texture atlas: <name>.png plus <name>.plist.

The plist is the common texture-atlas format 2 that engine/core/SpriteAtlas.h reads.
Frames are SVG files (rasterised with rsvg-convert at the given zoom) or PNG files.
Frames are never trimmed or rotated, so every frame's offset is {0,0} and its
sourceColorRect covers the whole frame; the engine then lays a frame out exactly like a
standalone picture of the same design size.

Usage: pack_atlas.py --name logo_walk --out-dir DIR [--zoom 2] [--padding 2] FRAME...
The frame key in the plist is the frame file's stem + ".png", in command-line order.
"""

import argparse
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import png_io  # noqa: E402
from shelf_layout import shelf_pack  # noqa: E402


def rasterise(svg_path, zoom, work_dir):
    out = os.path.join(work_dir, os.path.basename(svg_path) + ".png")
    subprocess.run(["rsvg-convert", "-z", str(zoom), "-o", out, svg_path], check=True)
    return out


def load_frame(path, zoom, work_dir):
    if path.lower().endswith(".svg"):
        path = rasterise(path, zoom, work_dir)
    return png_io.read_rgba(path)


def plist_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def atlas_plist(texture_name, size, placed):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
        "  <key>frames</key>",
        "  <dict>",
    ]
    for key, x, y, w, h in placed:
        lines += [
            "    <key>%s</key>" % plist_escape(key),
            "    <dict>",
            "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h),
            "      <key>offset</key><string>{0,0}</string>",
            "      <key>rotated</key><false/>",
            "      <key>sourceColorRect</key><string>{{0,0},{%d,%d}}</string>" % (w, h),
            "      <key>sourceSize</key><string>{%d,%d}</string>" % (w, h),
            "    </dict>",
        ]
    lines += [
        "  </dict>",
        "  <key>metadata</key>",
        "  <dict>",
        "    <key>format</key><integer>2</integer>",
        "    <key>size</key><string>{%d,%d}</string>" % size,
        "    <key>textureFileName</key><string>%s</string>" % plist_escape(texture_name),
        "  </dict>",
        "</dict>",
        "</plist>",
        "",
    ]
    return "\n".join(lines)


def write_atomically(path, data):
    # A build stopped half-way must not leave a truncated atlas that looks up to date.
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--name", required=True, help="atlas name without extension")
    parser.add_argument("--out-dir", required=True)
    parser.add_argument("--zoom", type=float, default=2)
    parser.add_argument("--padding", type=int, default=2, help="pixels between frames")
    parser.add_argument("--max-width", type=int, default=1024)
    parser.add_argument("frames", nargs="+")
    args = parser.parse_args(argv)

    with tempfile.TemporaryDirectory() as work_dir:
        images = []
        for path in args.frames:
            key = os.path.splitext(os.path.basename(path))[0] + ".png"
            if any(key == k for k, _ in images):
                parser.error("two frames are both named %s" % key)
            images.append((key, load_frame(path, args.zoom, work_dir)))

    sizes = [(img.width, img.height) for _, img in images]
    positions, atlas_w, atlas_h = shelf_pack(sizes, args.padding, args.max_width)

    canvas = png_io.Image.blank(atlas_w, atlas_h)
    placed = []
    for (key, img), (x, y) in zip(images, positions):
        canvas.blit(img, x, y)
        placed.append((key, x, y, img.width, img.height))

    os.makedirs(args.out_dir, exist_ok=True)
    texture_name = args.name + ".png"
    write_atomically(os.path.join(args.out_dir, texture_name), png_io.encode_rgba(canvas))
    plist = atlas_plist(texture_name, (atlas_w, atlas_h), placed)
    write_atomically(os.path.join(args.out_dir, args.name + ".plist"), plist.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
