#!/usr/bin/env python3
"""Writes the whole screen of an X display (DISPLAY) as a PNG: a look at a window program that
cannot take its own screenshot, such as the Windows build under wine. libX11 through ctypes, the
PNG through the project's own writer (tools/atlas/png_io.py).

    x11_shot.py OUT.png
"""

import ctypes
import ctypes.util
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "atlas"))
import png_io  # noqa: E402

Z_PIXMAP = 2
ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, as far as they are read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("x11_shot: cannot open the display %s" % os.environ.get("DISPLAY", "(unset)"))
    width, height = x11.XDisplayWidth(display, 0), x11.XDisplayHeight(display, 0)
    image = x11.XGetImage(display, x11.XDefaultRootWindow(display), 0, 0, width, height,
                          ALL_PLANES, Z_PIXMAP)
    if not image or image.contents.bits_per_pixel != 32:
        sys.exit("x11_shot: the screen is not a 32-bit image")
    stride = image.contents.bytes_per_line
    raw = ctypes.string_at(image.contents.data, stride * height)
    pixels = bytearray(width * height * 4)
    for y in range(height):
        row = raw[y * stride:y * stride + width * 4]
        # BGRX on a little-endian server, as Xvfb's 24-bit screen is.
        pixels[y * width * 4:(y + 1) * width * 4:4] = row[2::4]
        pixels[y * width * 4 + 1:(y + 1) * width * 4:4] = row[1::4]
        pixels[y * width * 4 + 2:(y + 1) * width * 4:4] = row[0::4]
        pixels[y * width * 4 + 3:(y + 1) * width * 4:4] = b"\xff" * width
    x11.XCloseDisplay(display)
    with open(sys.argv[1], "wb") as out:
        out.write(png_io.encode_rgba(png_io.Image(width, height, bytes(pixels))))


if __name__ == "__main__":
    main()
