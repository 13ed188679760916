#!/usr/bin/env python3
"""Writes the in-game look's fixtures in tests/fixtures/look/, with Python's standard library only
and the same bytes at every run (scripts/test checks that the committed files are what this
writes):

- small PNG and JPEG files for the picture decoder: known pixels and alpha, cut short, a huge size
  claimed, at the size limit and one past it either way, and no picture at all;
- look_game.pk3, a made-up game's art for the radio menu: the background (half of it
  semi-opaque, so that blending shows) and the eight frame pieces, each in a colour of its own,
  and the "hud" font: fonts/hud.fontdat laid out as the engine reads it (256 glyph records, then
  point size, height, ascender, descender and a last short, padded to four bytes as the
  renderer's struct is) with its glyph picture fonts/hud.tga (uncompressed true colour), every
  printable glyph a solid white block;
- claimed_8192.png, whose header claims 8192 by 8192 RGBA pixels, a power of two the renderer
  would take, over a single row of data.
Run: python3 tests/make_look_fixtures.py [folder]   (tests/fixtures/look/ unless a folder is given)
"""
import io
import pathlib
import struct
import sys
import zipfile
import zlib

# --- PNG ---------------------------------------------------------------------------------------


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(width, height, rows, colour_type=6, depth=8, palette=None, data=None):
    """rows: the filtered-out bytes of each row, without the filter byte."""
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, 0)
    if data is None:
        data = b"".join(b"\0" + row for row in rows)
    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
    if palette:
        out += chunk(b"PLTE", b"".join(bytes(c) for c in palette))
    return out + chunk(b"IDAT", zlib.compress(data, 9)) + chunk(b"IEND", b"")


def rgba_png(pixels):
    """pixels: rows of (r, g, b, a)."""
    return png(len(pixels[0]), len(pixels), [b"".join(bytes(p) for p in row) for row in pixels])


# Row 0: opaque red, green at half alpha, blue fully transparent, opaque white;
# row 1: black, grey (128), yellow at alpha 64, cyan.
KNOWN = [[(255, 0, 0, 255), (0, 255, 0, 128), (0, 0, 255, 0), (255, 255, 255, 255)],
         [(0, 0, 0, 255), (128, 128, 128, 255), (255, 255, 0, 64), (0, 255, 255, 255)]]


def one_bit_png(width, height):
    """A two-colour palette picture, all of it the first colour: small at any size."""
    return png(width, height, [bytes((width + 7) // 8)] * height, colour_type=3, depth=1,
               palette=[(10, 20, 30), (200, 210, 220)])


def huge_claimed_png():
    """Its header claims 100,000 by 100,000 pixels; its data holds one row."""
    return png(100000, 100000, None, data=b"\0" + bytes(400000))


def claimed_8192_png():
    """Its header claims 8192 by 8192 pixels; its data holds one row."""
    return png(8192, 8192, None, data=b"\0" + bytes(8192 * 4))


# --- JPEG --------------------------------------------------------------------------------------
# Baseline, 4:4:4, every 8x8 block of one colour, quantised by 1: each block is its DC alone, which
# a decoder gives back exactly before the conversion to RGB.

DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]  # the standard luminance DC table
DC_VALUES = list(range(12))


def huffman_codes(bits, values):
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out, self.acc, self.count = bytearray(), 0, 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc, self.count = 0, 0

    def finish(self):
        while self.count:
            self.put(1, 1)
        return bytes(self.out)


def ycbcr(rgb):
    r, g, b = rgb
    y = 0.299 * r + 0.587 * g + 0.114 * b
    cb = 128 - 0.168736 * r - 0.331264 * g + 0.5 * b
    cr = 128 + 0.5 * r - 0.418688 * g - 0.081312 * b
    return [max(0, min(255, round(v))) for v in (y, cb, cr)]


def marker(code, data):
    return b"\xff" + bytes([code]) + struct.pack(">H", len(data) + 2) + data


def jpeg(blocks):
    """blocks: rows of block colours (r, g, b); each block 8x8 pixels."""
    height, width = 8 * len(blocks), 8 * len(blocks[0])
    dc = huffman_codes(DC_BITS, DC_VALUES)
    bits = BitWriter()
    previous = [0, 0, 0]
    for row in blocks:
        for colour in row:
            for component, value in enumerate(ycbcr(colour)):
                level = 8 * (value - 128)
                diff, previous[component] = level - previous[component], level
                size = abs(diff).bit_length()
                bits.put(*dc[size])
                if size:
                    bits.put(diff if diff > 0 else diff + (1 << size) - 1, size)
                bits.put(0, 1)  # end of block: the AC table's one code
    components = b"".join(bytes([i, 0x11, 0]) for i in (1, 2, 3))
    return (b"\xff\xd8" + marker(0xE0, b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0")
            + marker(0xDB, b"\0" + bytes([1] * 64))
            + marker(0xC0, struct.pack(">BHHB", 8, height, width, 3) + components)
            + marker(0xC4, b"\x00" + bytes(DC_BITS) + bytes(DC_VALUES))
            + marker(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\x00")
            + marker(0xDA, b"\x03" + b"".join(bytes([i, 0]) for i in (1, 2, 3)) + b"\x00\x3f\x00")
            + bits.finish() + b"\xff\xd9")


# Left block orange, right block blue; the second row of blocks dark green and light grey.
JPEG_BLOCKS = [[(230, 120, 30), (30, 60, 200)], [(20, 90, 40), (200, 200, 200)]]

# --- the game's art and font -------------------------------------------------------------------

FRAMES = [("frame_topleft", (255, 0, 0)), ("frame_top", (0, 255, 0)),
          ("frame_topright", (0, 0, 255)), ("frame_bottomleft", (255, 255, 0)),
          ("frame_bottom", (0, 255, 255)), ("frame_bottomright", (255, 0, 255)),
          ("frame_right", (255, 128, 0)), ("frame_left", (128, 0, 255))]
BACKGROUND = (40, 60, 40)  # opaque in the top half, alpha 128 in the bottom half

FONT_SIZE = 256  # the glyph picture, 16 by 16 cells of 16 pixels
CELL, GLYPH_W, GLYPH_H, ADVANCE, SPACE_ADVANCE = 16, 10, 14, 12, 6
POINT_SIZE, HEIGHT, ASCENDER, DESCENDER = 16, 16, 14, 2


def printable(c):
    return 33 <= c <= 126


def glyph_box(c):
    """The block's top-left pixel in the glyph picture."""
    return (c % 16) * CELL + 1, (c // 16) * CELL + 1


def fontdat():
    records = []
    for c in range(256):
        if printable(c):
            x, y = glyph_box(c)
            records.append(struct.pack("<hhhhiffff", GLYPH_W, GLYPH_H, ADVANCE, 1, ASCENDER,
                                       x / FONT_SIZE, y / FONT_SIZE, (x + GLYPH_W) / FONT_SIZE,
                                       (y + GLYPH_H) / FONT_SIZE))
        elif c == 32:
            records.append(struct.pack("<hhhhiffff", 0, 0, SPACE_ADVANCE, 0, 0, 0, 0, 0, 0))
        else:
            records.append(struct.pack("<hhhhiffff", 0, 0, 0, 0, 0, 0, 0, 0, 0))
    data = b"".join(records) + struct.pack("<hhhhhxx", POINT_SIZE, HEIGHT, ASCENDER, DESCENDER, 0)
    assert len(data) == 256 * 28 + 12
    return data


def glyph_tga():
    """Type 2, 32 bits, rows from the bottom: white everywhere, opaque only inside the blocks."""
    alpha = [[0] * FONT_SIZE for _ in range(FONT_SIZE)]
    for c in range(256):
        if printable(c):
            x, y = glyph_box(c)
            for row in range(y, y + GLYPH_H):
                for column in range(x, x + GLYPH_W):
                    alpha[row][column] = 255
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, FONT_SIZE, FONT_SIZE, 32, 8)
    body = b"".join(bytes((255, 255, 255, a)) for row in reversed(alpha) for a in row)
    return header + body


def game_pk3():
    files = [("gfx/menus/ingame/background.png",
              rgba_png([[BACKGROUND + ((255,) if y < 32 else (128,))] * 64 for y in range(64)]))]
    files += [("gfx/menus/ingame/%s.png" % name, rgba_png([[colour + (255,)] * 8] * 8))
              for name, colour in FRAMES]
    files += [("fonts/hud.fontdat", fontdat()), ("fonts/hud.tga", glyph_tga())]
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name, data in files:
            entry = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 0
            entry.external_attr = 0
            archive.writestr(entry, data, compresslevel=9)
    return out.getvalue()


def fixtures():
    known = rgba_png(KNOWN)
    two = jpeg(JPEG_BLOCKS)
    yield "known_pixels.png", known
    yield "known_pixels.jpg", two
    yield "cut_short.png", known[:len(known) - 30]  # within the picture's data
    yield "cut_short.jpg", two[:two.index(b"\xff\xc4")]  # before its tables and scan
    yield "huge_claimed.png", huge_claimed_png()
    yield "claimed_8192.png", claimed_8192_png()
    yield "limit_4096.png", one_bit_png(4096, 4096)
    yield "wide_4097.png", one_bit_png(4097, 1)
    yield "high_4097.png", one_bit_png(1, 4097)
    yield "not_a_picture.png", b"This is the text of a readme, not a picture.\r\n"
    yield "look_game.pk3", game_pk3()


if __name__ == "__main__":
    out = (pathlib.Path(sys.argv[1]) if len(sys.argv) > 1
           else pathlib.Path(__file__).parent / "fixtures" / "look")
    out.mkdir(parents=True, exist_ok=True)
    for file_name, data in fixtures():
        path = out / file_name
        path.write_bytes(data)
        print(path, len(data))
