#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Packs icon images into one .ico file, in the order given on the command line.

  make-ico.py OUT.ico [--pal N:FILE] [--rgba N:FILE] [--png N:FILE] ...

--pal  FILE is raw 8-bit RGBA, N x N, alpha only 0 or 255, at most 256 colours: stored as an
       8 bits per pixel palette bitmap with a transparency mask.
--rgba FILE is raw 8-bit RGBA, N x N: stored as a 32 bits per pixel bitmap.
--png  FILE is a PNG, stored as it is (the usual form for 256 px).

ImageMagick writes every image with transparency at 32 bits per pixel, so it cannot give the palette
entries that older displays pick; hence this packer. Standard library only.
"""
import struct
import sys


def Fail(message):
    sys.exit(f"make-ico.py: {message}")


def Rows(rgba, size):
    """Pixel rows bottom first, as bitmaps store them; each row a list of (r, g, b, a)."""
    pixels = [tuple(rgba[i:i + 4]) for i in range(0, len(rgba), 4)]
    return [pixels[y * size:(y + 1) * size] for y in reversed(range(size))]


def Padded(row):
    return row + b"\0" * (-len(row) % 4)


def Mask(rows):
    """The 1 bit per pixel mask, 1 where the pixel is transparent; systems without alpha use it."""
    out = bytearray()
    for row in rows:
        bits = bytearray((len(row) + 7) // 8)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += Padded(bytes(bits))
    return bytes(out)


def InfoHeader(size, bitCount, imageBytes):
    # The height counts the colour bitmap and the mask together, hence twice the size.
    return struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bitCount, 0, imageBytes, 0, 0, 0, 0)


def PaletteBitmap(rgba, size):
    rows = Rows(rgba, size)
    if any(a not in (0, 255) for row in rows for (_, _, _, a) in row):
        Fail(f"{size} px palette image has partial transparency")
    # Transparent pixels all use entry 0 (black); the mask hides them.
    colours = [(0, 0, 0)]
    index = {(0, 0, 0): 0}
    data = bytearray()
    for row in rows:
        line = bytearray()
        for r, g, b, a in row:
            colour = (r, g, b) if a else (0, 0, 0)
            if colour not in index:
                index[colour] = len(colours)
                colours.append(colour)
            line.append(index[colour])
        data += Padded(bytes(line))
    if len(colours) > 256:
        Fail(f"{size} px palette image has {len(colours)} colours, more than 256")
    colours += [(0, 0, 0)] * (256 - len(colours))
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in colours)
    mask = Mask(rows)
    return InfoHeader(size, 8, len(data) + len(mask)) + palette + bytes(data) + mask, 8


def TrueColourBitmap(rgba, size):
    rows = Rows(rgba, size)
    data = b"".join(bytes((b, g, r, a)) for row in rows for (r, g, b, a) in row)
    mask = Mask(rows)
    return InfoHeader(size, 32, len(data) + len(mask)) + data + mask, 32


def PngImage(png, size):
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        Fail(f"{size} px image is not a PNG")
    width, height, depth, colourType = struct.unpack(">IIBB", png[16:26])
    if (width, height) != (size, size) or depth != 8 or colourType != 6:
        Fail(f"{size} px PNG must be {size} x {size}, 8-bit RGBA")
    return png, 32


def Main(argv):
    if len(argv) < 3 or len(argv) % 2 == 0:
        Fail(__doc__.strip().splitlines()[2].strip())
    out, args = argv[0], argv[1:]
    kinds = {"--pal": PaletteBitmap, "--rgba": TrueColourBitmap, "--png": PngImage}
    images = []
    for option, value in zip(args[0::2], args[1::2]):
        if option not in kinds:
            Fail(f"unknown option {option}")
        sizeText, _, path = value.partition(":")
        size = int(sizeText)
        if not 1 <= size <= 256:
            Fail(f"size {size} is out of range")
        with open(path, "rb") as f:
            content = f.read()
        if kinds[option] is not PngImage and len(content) != size * size * 4:
            Fail(f"{path} holds {len(content)} bytes, not {size} x {size} RGBA")
        body, bitCount = kinds[option](content, size)
        images.append((size, bitCount, body))

    # Directory: a width or height of 256 is written as 0; the colour count is 0 from 256 colours up.
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    directory, bodies = bytearray(), bytearray()
    for size, bitCount, body in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, bitCount, len(body), offset)
        bodies += body
        offset += len(body)
    with open(out, "wb") as f:
        f.write(header + directory + bodies)


if __name__ == "__main__":
    Main(sys.argv[1:])
