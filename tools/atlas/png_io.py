"""Just enough PNG to read rsvg-convert's output and write an atlas: 8-bit RGBA (or RGB,
grey, grey+alpha) without interlacing in, 8-bit RGBA out. Standard library only, so the
build needs nothing beyond python3."""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
CHANNELS = {0: 1, 2: 3, 4: 2, 6: 4}  # colour type -> samples per pixel


class Image:
    """Row-major RGBA bytes, 4 per pixel."""

    def __init__(self, width, height, pixels):
        if len(pixels) != width * height * 4:
            raise ValueError("pixel buffer does not match %dx%d" % (width, height))
        self.width = width
        self.height = height
        self.pixels = pixels

    @classmethod
    def blank(cls, width, height):
        return cls(width, height, bytearray(width * height * 4))

    def blit(self, src, x, y):
        if x < 0 or y < 0 or x + src.width > self.width or y + src.height > self.height:
            raise ValueError("frame at (%d,%d) does not fit the atlas" % (x, y))
        row = src.width * 4
        for j in range(src.height):
            dst = ((y + j) * self.width + x) * 4
            self.pixels[dst:dst + row] = src.pixels[j * row:(j + 1) * row]


def _chunks(data):
    pos = len(SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise ValueError("truncated PNG chunk")
        yield kind, body
        pos += 12 + length


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    out = bytearray(stride * height)
    prev = bytearray(stride)
    pos = 0
    for j in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                up_left = prev[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + _paeth(left, prev[i], up_left)) & 0xFF
        elif kind != 0:
            raise ValueError("unknown PNG filter %d" % kind)
        out[j * stride:(j + 1) * stride] = line
        prev = line
    return out


def _to_rgba(samples, width, height, channels):
    if channels == 4:
        return samples
    out = bytearray(width * height * 4)
    for p in range(width * height):
        s = samples[p * channels:(p + 1) * channels]
        if channels == 3:
            out[p * 4:p * 4 + 4] = bytes((s[0], s[1], s[2], 255))
        elif channels == 2:
            out[p * 4:p * 4 + 4] = bytes((s[0], s[0], s[0], s[1]))
        else:
            out[p * 4:p * 4 + 4] = bytes((s[0], s[0], s[0], 255))
    return out


def decode(data):
    if not data.startswith(SIGNATURE):
        raise ValueError("not a PNG file")
    header = None
    compressed = bytearray()
    for kind, body in _chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("PNG without a header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in CHANNELS or interlace != 0:
        raise ValueError("only 8-bit non-interlaced PNG without a palette is read here")
    channels = CHANNELS[colour]
    samples = _unfilter(zlib.decompress(bytes(compressed)), width, height, channels)
    return Image(width, height, _to_rgba(samples, width, height, channels))


def read_rgba(path):
    with open(path, "rb") as f:
        return decode(f.read())


def _chunk(kind, body):
    crc = zlib.crc32(kind + body) & 0xFFFFFFFF
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", crc)


def encode_rgba(image):
    stride = image.width * 4
    raw = bytearray()
    for j in range(image.height):
        raw.append(0)  # filter "none": zlib does the work; atlases are small
        raw += image.pixels[j * stride:(j + 1) * stride]
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    return (SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + _chunk(b"IEND", b""))
