#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The curve gallery's SVG drawing as another renderer draws it: well-formed XML that rsvg-convert
turns into the same picture as the gallery's own --png, pixel by pixel, within what two renderers'
antialiasing and text rendering leave apart.

    drawing_test.py CURVES_PROGRAM

On failure the pictures and a map of where they differ stay in a folder the test names.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

PROGRAM = None
SVG = "http://www.w3.org/2000/svg"

# How far apart the two pictures may be, in levels of 255 of the colour channel furthest apart. The
# figures are measured with Debian 12's Qt 6.4.2 and rsvg-convert 2.54.7, and with the drawing
# altered by hand to see what a fault gives.
#
# Away from text and circles: every pixel within ELSEWHERE_MOST, and no more than ELSEWHERE_SHARE of
# them beyond ELSEWHERE. Measured: 29 pixels of 632025 beyond 48, up to 83, at the sharp turns of
# the elastic, back and bounce curves, where the two rasterisers share a pixel's coverage out
# differently; every other pixel within 40, the most where a guide's dash ends half-way into a pixel
# that Qt fills or leaves whole. Faults: one plot a pixel to the right gives 1014 beyond 48 (up to
# 185), the guides' opacity squared 350, the guides' dashes with caps 367 and a pixel out of phase
# 691, the curves 1 px wide instead of 1.5 4189 (up to 138), no ticks under the tracks 821 (up to
# 223). One tick missing alone passes (33).
ELSEWHERE = 48
ELSEWHERE_SHARE = 0.0001
ELSEWHERE_MOST = 96
# On the 66 small circles (within a pixel of one): Qt's raster engine strokes their one-pixel
# outlines as coarse polygons, rsvg-convert covers the exact circle. Measured: at most 74.
ON_CIRCLES = 96
# Near text (within 2 pixels of a glyph as rsvg-convert draws it) the renderers' fonts differ, in
# hinting, antialiasing and where each glyph falls within a pixel: up to NEAR_TEXT_SHARE of those
# pixels may be beyond NEAR_TEXT. Measured: 5.3 % of 47813. Faults: text a pixel to the right gives
# 26 %, 2 px lower 24 %, a pixel larger 21 %, in a serif face 21 %, bold 27 %, opaque where it is
# faded 11 %.
NEAR_TEXT = 64
NEAR_TEXT_SHARE = 0.08


def clean_environment():
    # No display, none of the developer's Qt settings, and one locale for both renderers' fonts.
    environment = {k: v for k, v in os.environ.items()
                   if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY", "LANGUAGE")}
    environment["LC_ALL"] = "C.UTF-8"
    return environment


def convert(*args, input=None):
    return subprocess.run(["convert", *args], input=input, env=clean_environment(), check=True,
                          capture_output=True, timeout=60).stdout


def rgb(path, *operations):
    """The picture's pixels, flattened onto white, as bytes r, g, b per pixel, row by row."""
    return convert(path, "-background", "white", "-alpha", "remove", "-alpha", "off", *operations, "-depth", "8",
                   "rgb:-")


def size_of(path):
    return tuple(int(v) for v in convert(path, "-format", "%w %h", "info:").split())


def apart(picture, other):
    """For each pixel, how many levels apart the two pictures are in the channel furthest apart."""
    a, b = rgb(picture), rgb(other)
    return bytes(max(abs(a[k] - b[k]), abs(a[k + 1] - b[k + 1]), abs(a[k + 2] - b[k + 2]))
                 for k in range(0, len(a), 3))


def render(svg, png):
    subprocess.run(["rsvg-convert", "--format", "png", "-o", png, svg], env=clean_environment(), check=True,
                   timeout=120)


def ink(svg, drawn, tag, reach):
    """Where rsvg-convert drew the elements of the tag, and reach pixels around: the pixels its
    picture of the drawing without them differs in. One byte per pixel, nonzero there."""
    ET.register_namespace("", SVG)
    ET.register_namespace("xlink", "http://www.w3.org/1999/xlink")
    document = ET.parse(svg)
    for parent in document.iter():
        for element in parent.findall(f"{{{SVG}}}{tag}"):
            parent.remove(element)
    without, picture = svg + f".no-{tag}.svg", svg + f".no-{tag}.png"
    document.write(without)
    render(without, picture)
    return convert(drawn, picture, "-compose", "difference", "-composite", "-colorspace", "gray", "-threshold", "0",
                   "-morphology", "Dilate", f"Square:{reach}", "-depth", "8", "gray:-")


class TheDrawingAsAnotherRendererDrawsIt(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="drawing_test.")
        cls.failed = False
        cls.svg, cls.png = os.path.join(cls.dir, "curves.svg"), os.path.join(cls.dir, "curves.png")
        cls.drawn = os.path.join(cls.dir, "curves-rsvg.png")
        cls.result = subprocess.run([PROGRAM, "--svg", cls.svg, "--png", cls.png], env=clean_environment(),
                                    capture_output=True, text=True, timeout=120)
        if cls.result.returncode != 0:
            return
        cls.document = ET.parse(cls.svg)
        render(cls.svg, cls.drawn)
        cls.width, cls.height = size_of(cls.png)
        cls.apart = apart(cls.png, cls.drawn)
        near_text, on_circles = ink(cls.svg, cls.drawn, "text", 2), ink(cls.svg, cls.drawn, "circle", 1)
        # Each pixel in one region: near text, else on a circle, else elsewhere.
        cls.regions = {"near text": [], "on circles": [], "elsewhere": []}
        for a, text, circle in zip(cls.apart, near_text, on_circles):
            cls.regions["near text" if text else "on circles" if circle else "elsewhere"].append(a)
        cls.limits = [NEAR_TEXT if text else ON_CIRCLES if circle else ELSEWHERE
                      for text, circle in zip(near_text, on_circles)]

    @classmethod
    def tearDownClass(cls):
        if cls.failed and hasattr(cls, "apart"):
            # A map of the differences beside the pictures: white where a pixel is beyond its region's limit.
            beyond = bytes(255 if a > limit else 0 for a, limit in zip(cls.apart, cls.limits))
            convert("-size", f"{cls.width}x{cls.height}", "-depth", "8", "gray:-",
                    os.path.join(cls.dir, "beyond.png"), input=beyond)
        if cls.failed:
            print(f"\nThe pictures are kept in {cls.dir}", file=sys.stderr)
        else:
            shutil.rmtree(cls.dir)

    def run(self, result=None):
        outcome = super().run(result)
        if result and (result.failures or result.errors):
            type(self).failed = True
        return outcome

    def setUp(self):
        self.assertEqual((self.result.returncode, self.result.stderr), (0, ""))

    def region(self, name):
        pixels = self.regions[name]
        print(f"\n{name}: {len(pixels)} pixels, at most {max(pixels, default=0)} levels apart", file=sys.stderr)
        return pixels

    def test_the_drawing_is_an_svg_document_of_the_pictures_size(self):
        root = self.document.getroot()
        self.assertEqual(root.tag, f"{{{SVG}}}svg")
        self.assertEqual(root.get("viewBox").split(), ["0", "0", str(self.width), str(self.height)])
        self.assertEqual(size_of(self.drawn), (self.width, self.height), "rsvg-convert's picture")

    def test_away_from_text_and_circles_the_pixels_are_what_the_picture_has(self):
        pixels = self.region("elsewhere")
        self.assertGreater(len(pixels), self.width * self.height * 0.9)
        beyond = sum(a > ELSEWHERE for a in pixels)
        print(f"{beyond} beyond {ELSEWHERE} levels", file=sys.stderr)
        self.assertLessEqual(max(pixels), ELSEWHERE_MOST)
        self.assertLessEqual(beyond, ELSEWHERE_SHARE * len(pixels))

    def test_on_the_small_circles_every_pixel_is_near_what_the_picture_has(self):
        pixels = self.region("on circles")
        self.assertGreater(len(pixels), 66 * 50, "66 circles of 9 or 7 pixels across")
        self.assertLessEqual(max(pixels), ON_CIRCLES)

    def test_near_text_few_pixels_are_apart(self):
        pixels = self.region("near text")
        self.assertGreater(len(pixels), 165 * 100, "the grid's 165 names and labels")
        share = sum(a > NEAR_TEXT for a in pixels) / len(pixels)
        print(f"{100 * share:.2f} % beyond {NEAR_TEXT} levels", file=sys.stderr)
        self.assertLessEqual(share, NEAR_TEXT_SHARE)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
