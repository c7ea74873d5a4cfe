#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The curve gallery as its users run it from the command line: the drawing it writes, read back as
SVG, against Penner's easing equations written out here; its PNG; and its answers to mistakes.

    curves_test.py CURVES_PROGRAM
"""
import hashlib
import math
import os
import re
import resource
import signal
import stat
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import xml.etree.ElementTree as ET

PROGRAM = None

# A plotted point may be this far from the equation, as a fraction of the plot's height.
TOLERANCE = 0.005


# Penner's easing equations, in his published form f(t, b, c, d): time t of duration d, from b by c.
def linear(t, b, c, d): return c * t / d + b
def in_quad(t, b, c, d): t /= d; return c * t * t + b
def out_quad(t, b, c, d): t /= d; return -c * t * (t - 2) + b
def in_out_quad(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t * t + b
    t -= 1
    return -c / 2 * (t * (t - 2) - 1) + b
def in_cubic(t, b, c, d): t /= d; return c * t ** 3 + b
def out_cubic(t, b, c, d): t = t / d - 1; return c * (t ** 3 + 1) + b
def in_out_cubic(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t ** 3 + b
    t -= 2
    return c / 2 * (t ** 3 + 2) + b
def in_quart(t, b, c, d): t /= d; return c * t ** 4 + b
def out_quart(t, b, c, d): t = t / d - 1; return -c * (t ** 4 - 1) + b
def in_out_quart(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t ** 4 + b
    t -= 2
    return -c / 2 * (t ** 4 - 2) + b
def in_quint(t, b, c, d): t /= d; return c * t ** 5 + b
def out_quint(t, b, c, d): t = t / d - 1; return c * (t ** 5 + 1) + b
def in_out_quint(t, b, c, d):
    t /= d / 2
    if t < 1: return c / 2 * t ** 5 + b
    t -= 2
    return c / 2 * (t ** 5 + 2) + b
def in_sine(t, b, c, d): return -c * math.cos(t / d * (math.pi / 2)) + c + b
def out_sine(t, b, c, d): return c * math.sin(t / d * (math.pi / 2)) + b
def in_out_sine(t, b, c, d): return -c / 2 * (math.cos(math.pi * t / d) - 1) + b
def in_expo(t, b, c, d): return b if t == 0 else c * 2 ** (10 * (t / d - 1)) + b
def out_expo(t, b, c, d): return b + c if t == d else c * (-(2 ** (-10 * t / d)) + 1) + b
def in_out_expo(t, b, c, d):
    if t == 0: return b
    if t == d: return b + c
    t /= d / 2
    if t < 1: return c / 2 * 2 ** (10 * (t - 1)) + b
    t -= 1
    return c / 2 * (-(2 ** (-10 * t)) + 2) + b
def in_circ(t, b, c, d): t /= d; return -c * (math.sqrt(1 - t * t) - 1) + b
def out_circ(t, b, c, d): t = t / d - 1; return c * math.sqrt(1 - t * t) + b
def in_out_circ(t, b, c, d):
    t /= d / 2
    if t < 1: return -c / 2 * (math.sqrt(1 - t * t) - 1) + b
    t -= 2
    return c / 2 * (math.sqrt(1 - t * t) + 1) + b
def in_elastic(t, b, c, d):
    if t == 0: return b
    t /= d
    if t == 1: return b + c
    p = d * 0.3
    a, s = c, p / 4
    t -= 1
    return -(a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * math.pi) / p)) + b
def out_elastic(t, b, c, d):
    if t == 0: return b
    t /= d
    if t == 1: return b + c
    p = d * 0.3
    a, s = c, p / 4
    return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * math.pi) / p) + c + b
def in_out_elastic(t, b, c, d):
    if t == 0: return b
    t /= d / 2
    if t == 2: return b + c
    p = d * (0.3 * 1.5)
    a, s = c, p / 4
    t -= 1
    if t < 0:
        return -0.5 * (a * 2 ** (10 * t) * math.sin((t * d - s) * (2 * math.pi) / p)) + b
    return a * 2 ** (-10 * t) * math.sin((t * d - s) * (2 * math.pi) / p) * 0.5 + c + b
BACK = 1.70158
def in_back(t, b, c, d, s=BACK): t /= d; return c * t * t * ((s + 1) * t - s) + b
def out_back(t, b, c, d, s=BACK): t = t / d - 1; return c * (t * t * ((s + 1) * t + s) + 1) + b
def in_out_back(t, b, c, d, s=BACK):
    s *= 1.525
    t /= d / 2
    if t < 1: return c / 2 * (t * t * ((s + 1) * t - s)) + b
    t -= 2
    return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b
def out_bounce(t, b, c, d):
    t /= d
    if t < 1 / 2.75: return c * (7.5625 * t * t) + b
    if t < 2 / 2.75: t -= 1.5 / 2.75; return c * (7.5625 * t * t + 0.75) + b
    if t < 2.5 / 2.75: t -= 2.25 / 2.75; return c * (7.5625 * t * t + 0.9375) + b
    t -= 2.625 / 2.75
    return c * (7.5625 * t * t + 0.984375) + b
def in_bounce(t, b, c, d): return c - out_bounce(d - t, 0, c, d) + b
def in_out_bounce(t, b, c, d):
    if t < d / 2: return in_bounce(t * 2, 0, c, d) * 0.5 + b
    return out_bounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b

PENNER = {
    ("itLinear", "atIn"): linear, ("itLinear", "atOut"): linear, ("itLinear", "atInOut"): linear,
    ("itQuadratic", "atIn"): in_quad, ("itQuadratic", "atOut"): out_quad, ("itQuadratic", "atInOut"): in_out_quad,
    ("itCubic", "atIn"): in_cubic, ("itCubic", "atOut"): out_cubic, ("itCubic", "atInOut"): in_out_cubic,
    ("itQuartic", "atIn"): in_quart, ("itQuartic", "atOut"): out_quart, ("itQuartic", "atInOut"): in_out_quart,
    ("itQuintic", "atIn"): in_quint, ("itQuintic", "atOut"): out_quint, ("itQuintic", "atInOut"): in_out_quint,
    ("itSinusoidal", "atIn"): in_sine, ("itSinusoidal", "atOut"): out_sine, ("itSinusoidal", "atInOut"): in_out_sine,
    ("itExponential", "atIn"): in_expo, ("itExponential", "atOut"): out_expo,
    ("itExponential", "atInOut"): in_out_expo,
    ("itCircular", "atIn"): in_circ, ("itCircular", "atOut"): out_circ, ("itCircular", "atInOut"): in_out_circ,
    ("itElastic", "atIn"): in_elastic, ("itElastic", "atOut"): out_elastic,
    ("itElastic", "atInOut"): in_out_elastic,
    ("itBack", "atIn"): in_back, ("itBack", "atOut"): out_back, ("itBack", "atInOut"): in_out_back,
    ("itBounce", "atIn"): in_bounce, ("itBounce", "atOut"): out_bounce, ("itBounce", "atInOut"): in_out_bounce,
}


def penner(pair, t):
    return PENNER[pair](t, 0.0, 1.0, 1.0)


# --- Reading the drawing ------------------------------------------------------------------------

SVG = "{http://www.w3.org/2000/svg}"


def parse_transform(text):
    if not text:
        return (1, 0, 0, 1, 0, 0)
    m = re.fullmatch(r"\s*matrix\(([^)]*)\)\s*", text)
    if not m:
        raise ValueError("unexpected transform " + text)
    return tuple(float(v) for v in re.split(r"[ ,]+", m.group(1).strip()))


def compose(outer, inner):
    a1, b1, c1, d1, e1, f1 = outer
    a2, b2, c2, d2, e2, f2 = inner
    return (a1 * a2 + c1 * b2, b1 * a2 + d1 * b2, a1 * c2 + c1 * d2, b1 * c2 + d1 * d2,
            a1 * e2 + c1 * f2 + e1, b1 * e2 + d1 * f2 + f1)


def apply(m, x, y):
    a, b, c, d, e, f = m
    return (a * x + c * y + e, b * x + d * y + f)


class Drawing:
    """What the SVG draws, in window coordinates: texts, rectangles, and lines with their style."""

    def __init__(self, path):
        self.texts, self.rects, self.lines = [], [], []
        self.walk(ET.parse(path).getroot(), (1, 0, 0, 1, 0, 0), {})

    def walk(self, element, matrix, style):
        matrix = compose(matrix, parse_transform(element.get("transform")))
        style = dict(style)
        for key in ("stroke", "stroke-dasharray", "stroke-width"):
            if element.get(key) is not None:
                style[key] = element.get(key)
        tag = element.tag.replace(SVG, "")
        if tag == "text":
            self.texts.append((element.text or "", apply(matrix, float(element.get("x")), float(element.get("y")))))
        elif tag == "rect":
            x, y = float(element.get("x")), float(element.get("y"))
            w, h = float(element.get("width")), float(element.get("height"))
            (x0, y0), (x1, y1) = apply(matrix, x, y), apply(matrix, x + w, y + h)
            self.rects.append((x0, y0, x1, y1))
        elif tag == "polyline":
            numbers = [float(v) for v in re.split(r"[ ,]+", element.get("points").strip())]
            points = [apply(matrix, numbers[i], numbers[i + 1]) for i in range(0, len(numbers), 2)]
            self.lines.append((points, "stroke-dasharray" in style))
        for child in element:
            self.walk(child, matrix, style)


class Cell:
    """One plot: its frame, its name, its curve and its axes."""

    def __init__(self, frame, pair):
        self.frame, self.pair = frame, pair
        self.curve, self.axes, self.guides = None, [], []

    def contains(self, x, y, margin=0.0):
        x0, y0, x1, y1 = self.frame
        return x0 - margin <= x <= x1 + margin and y0 - margin <= y <= y1 + margin

    @property
    def height(self):
        return self.frame[3] - self.frame[1]


def cells_of(drawing):
    curves = {t for t, _ in drawing.texts if t.startswith("it")}
    types = {t for t, _ in drawing.texts if t.startswith("at")}
    frames = [r for r in drawing.rects if 80 < r[2] - r[0] < 400 and 80 < r[3] - r[1] < 400]
    cells = []
    for frame in frames:
        x0, y0, x1, y1 = frame
        names = [t for t, (x, y) in drawing.texts if x0 <= x <= x1 and y0 <= y <= y1]
        curve = [n for n in names if n in curves]
        kind = [n for n in names if n in types]
        if len(curve) == 1 and len(kind) == 1:
            cells.append(Cell(frame, (curve[0], kind[0])))
    # A frame may be drawn as a fill and an outline: one cell per name, the larger.
    area = lambda c: (c.frame[2] - c.frame[0]) * (c.frame[3] - c.frame[1])
    cells = list({c.pair: c for c in sorted(cells, key=area)}.values())
    for points, dashed in drawing.lines:
        owners = [c for c in cells if all(c.contains(x, y, 0.5) for x, y in points)]
        if len(owners) != 1:
            continue
        cell = owners[0]
        if len(points) > 20:
            if cell.curve is not None:
                raise AssertionError(f"{cell.pair} has two curves")
            cell.curve = points
        elif len(points) == 2:
            (cell.guides if dashed else cell.axes).append(points)
    return cells


def axes_of(cell):
    """x of t = 0 and t = 1, y of value 0 and value 1, from the lines drawn for them."""
    vertical = lambda l: abs(l[0][0] - l[1][0]) < 1e-6 and abs(l[0][1] - l[1][1]) > 10
    horizontal = lambda l: abs(l[0][1] - l[1][1]) < 1e-6 and abs(l[0][0] - l[1][0]) > 10
    value_axis = [l for l in cell.axes if vertical(l)]
    assert len(value_axis) == 1, f"{cell.pair}: {len(value_axis)} value axes"
    x0 = value_axis[0][0][0]
    # The t axis starts at the value axis; the track below starts elsewhere.
    t_axis = [l for l in cell.axes if horizontal(l) and abs(min(l[0][0], l[1][0]) - x0) < 1e-6]
    assert len(t_axis) == 1, f"{cell.pair}: {len(t_axis)} t axes"
    y0 = t_axis[0][0][1]
    # Dashed: value 1 across, t = 1 upwards.
    across = [l for l in cell.guides if horizontal(l)]
    upwards = [l for l in cell.guides if vertical(l)]
    assert len(across) == 1 and len(upwards) == 1, f"{cell.pair}: guides {cell.guides}"
    return x0, upwards[0][0][0], y0, across[0][0][1]


class CurvesProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.svg = os.path.join(cls.dir.name, "curves.svg")
        cls.png = os.path.join(cls.dir.name, "curves.png")
        cls.run_result = run("--svg", cls.svg, "--png", cls.png)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def test_writes_both_pictures_and_says_nothing(self):
        self.assertEqual(self.run_result.returncode, 0, self.run_result.stderr)
        self.assertEqual(self.run_result.stderr, "")
        with open(self.png, "rb") as f:
            header = f.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        width, height = struct.unpack(">II", header[16:24])
        root = ET.parse(self.svg).getroot()
        self.assertEqual(root.get("viewBox").split(), ["0", "0", str(width), str(height)],
                         "the PNG and the SVG show the same window")

    def test_every_curve_and_type_is_plotted_once_and_on_its_axes(self):
        cells = cells_of(Drawing(self.svg))
        self.assertEqual(sorted(c.pair for c in cells), sorted(PENNER))
        for cell in cells:
            with self.subTest(pair=cell.pair):
                self.assertIsNotNone(cell.curve, "no curve")
                x0, x1, y0, y1 = axes_of(cell)
                self.assertGreater(x1 - x0, 50)
                self.assertGreater(y0 - y1, 50)
                first, last = cell.curve[0], cell.curve[-1]
                self.assertAlmostEqual(first[0], x0, delta=1e-3, msg="starts at t = 0")
                self.assertAlmostEqual(last[0], x1, delta=1e-3, msg="ends at t = 1")
                self.assertAlmostEqual(first[1], y0, delta=1e-3, msg="starts at value 0")
                self.assertAlmostEqual(last[1], y1, delta=1e-3, msg="ends at value 1")

    def test_plotted_points_follow_penners_equations_within_half_a_percent_of_the_plot(self):
        cells = cells_of(Drawing(self.svg))
        self.assertEqual(len(cells), 33)
        for cell in cells:
            with self.subTest(pair=cell.pair):
                x0, x1, y0, y1 = axes_of(cell)
                allowed = TOLERANCE * cell.height
                worst = 0.0
                for x, y in cell.curve:
                    t = (x - x0) / (x1 - x0)
                    expected = y0 + penner(cell.pair, min(max(t, 0.0), 1.0)) * (y1 - y0)
                    worst = max(worst, abs(y - expected))
                self.assertLessEqual(worst, allowed, f"a point {worst:.3f} px off its equation")
                self.assertTrue(all(cell.contains(x, y) for x, y in cell.curve), "clipped by its frame")

    def test_the_lines_between_the_points_stay_on_the_curve_too(self):
        # Too few points would cut the corners of elastic's ringing and bounce's hops.
        cells = cells_of(Drawing(self.svg))
        for cell in cells:
            with self.subTest(pair=cell.pair):
                x0, x1, y0, y1 = axes_of(cell)
                exact = [(x0 + t * (x1 - x0), y0 + penner(cell.pair, t) * (y1 - y0))
                         for t in (i / 20000 for i in range(20001))]
                worst = 0.0
                for (ax, ay), (bx, by) in zip(cell.curve, cell.curve[1:]):
                    mx, my = (ax + bx) / 2, (ay + by) / 2
                    i = round((mx - x0) / (x1 - x0) * 20000)
                    near = exact[max(i - 200, 0):i + 201]
                    worst = max(worst, min(math.hypot(mx - ex, my - ey) for ex, ey in near))
                self.assertLessEqual(worst, TOLERANCE * cell.height, f"a segment {worst:.3f} px off the curve")

    def test_the_overshoot_of_back_and_elastic_is_drawn_beyond_the_unit_square(self):
        cells = {c.pair: c for c in cells_of(Drawing(self.svg))}
        for pair, below, above in [(("itBack", "atIn"), -0.1, None), (("itElastic", "atIn"), -0.37, None),
                                   (("itElastic", "atOut"), None, 1.37), (("itBack", "atInOut"), -0.1, 1.1)]:
            with self.subTest(pair=pair):
                x0, x1, y0, y1 = axes_of(cells[pair])
                values = [(y0 - y) / (y0 - y1) for _, y in cells[pair].curve]
                if below is not None:
                    self.assertAlmostEqual(min(values), below, delta=0.01)
                if above is not None:
                    self.assertAlmostEqual(max(values), above, delta=0.01)


class CommandLine(unittest.TestCase):
    def test_help_says_how_to_use_it(self):
        for option in ("--help", "-h"):
            result = run(option)
            self.assertEqual(result.returncode, 0)
            self.assertIn("--png <FILE>", result.stdout)
            self.assertIn("--svg <FILE>", result.stdout)

    def test_mistakes_are_named_and_exit_with_2(self):
        cases = [
            ("unknown option", ["--jpeg", "x.jpg"], "unknown option '--jpeg'"),
            ("unknown short option", ["-x"], "unknown option '-x'"),
            ("unknown option with one dash", ["-jpeg=x.jpg"], "unknown option '-jpeg'"),
            ("unknown option among the toolkit's", ["-platform", "offscreen", "--jpeg"], "unknown option '--jpeg'"),
            ("png without a file", ["--png"], "--png needs a file name"),
            ("svg followed by another option", ["--svg", "--png", "x.png"], "--svg needs a file name"),
            ("empty file name", ["--png="], "--png needs a file name"),
            ("stray argument", ["pictures"], "unexpected argument 'pictures'"),
            ("same option twice", ["--png", "a.png", "--png", "b.png"], "--png is given twice"),
            ("an option after --", ["--", "--png", "x.png"], "unexpected argument '--png'"),
            ("the toolkit's option without its value", ["-platform", "--"], "-platform needs a value"),
        ]
        for label, args, message in cases:
            with self.subTest(label):
                result = run(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stderr,
                                 f"animdemo-curves: {message}\nTry 'animdemo-curves --help' for more information.\n")

    def test_messages_begin_with_the_name_it_was_started_by(self):
        # Started through a link of another name, every message says that name, as a shell would.
        with tempfile.TemporaryDirectory() as folder:
            link = os.path.join(folder, "gallery")
            os.symlink(PROGRAM, link)
            cases = [
                ("a mistake", ["--jpeg"], "gallery: unknown option '--jpeg'\nTry 'gallery --help' for more information."),
                ("a file not written", ["--png", os.path.join(folder, "no", "such.png")],
                 f"gallery: Cannot write {folder}/no/such.png: No such file or directory"),
            ]
            for label, args, message in cases:
                with self.subTest(label):
                    result = subprocess.run([link, *args], env=clean_environment(), capture_output=True, text=True,
                                            timeout=60)
                    self.assertEqual(result.stderr, message + "\n")

    def test_file_names_that_look_like_options_are_given_with_an_equals_sign_and_the_toolkits_options_pass(self):
        with tempfile.TemporaryDirectory() as folder:
            for args, written in [(["--png=-dash.png"], "-dash.png"),
                                  (["-platform", "offscreen", "--svg", "grid.svg", "-style=Fusion"], "grid.svg"),
                                  (["--png", "grid.png", "--"], "grid.png")]:
                with self.subTest(args=args):
                    result = subprocess.run([PROGRAM, *args], cwd=folder, env=clean_environment(),
                                            capture_output=True, text=True, timeout=120)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertGreater(os.path.getsize(os.path.join(folder, written)), 0)

    def test_without_a_display_the_window_cannot_open_and_it_says_in_one_line_which_display_failed(self):
        hint = " (to run without a screen, use xvfb-run)"
        cases = [
            ("nothing set", {}, "no X display is set" + hint),
            ("X display unreachable", {"DISPLAY": ":9371"}, 'no X display could be reached at ":9371"' + hint),
            ("Wayland display unreachable", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-9371"},
             'no Wayland display could be reached at "wayland-9371"'),
            ("Wayland, then X", {"QT_QPA_PLATFORM": "wayland;xcb", "WAYLAND_DISPLAY": "wayland-9371"},
             'no Wayland display could be reached at "wayland-9371", and no X display is set' + hint),
        ]
        with tempfile.TemporaryDirectory() as runtime:
            for label, variables, reason in cases:
                with self.subTest(label):
                    env = dict(clean_environment(), XDG_RUNTIME_DIR=runtime, **variables)
                    result = subprocess.run([PROGRAM], env=env, capture_output=True, text=True, timeout=60)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr.splitlines(), ["animdemo-curves: cannot open a window: " + reason])

    def test_a_file_that_cannot_be_written_is_named_with_the_reason_and_exits_with_1(self):
        with tempfile.TemporaryDirectory() as folder:
            cases = [
                ("missing folder", os.path.join(folder, "no", "such", "curves.png")),
                ("a folder", folder),
            ]
            if os.geteuid() != 0:  # root writes anywhere
                os.chmod(folder, 0o500)
                cases.append(("read-only folder", os.path.join(folder, "curves.png")))
            try:
                for label, path in cases:
                    with self.subTest(label):
                        result = run("--png", path)
                        self.assertEqual(result.returncode, 1, result.stderr)
                        self.assertIn("Cannot write " + path + ": ", result.stderr)
            finally:
                os.chmod(folder, 0o700)


class SamePictureEverywhere(unittest.TestCase):
    """A picture is drawn off screen at scale 1 with the designed font, whatever the environment's scale,
    font resolution or platform and a -platform option say, with or without a display."""

    def pictures(self, folder, args=(), **variables):
        png, svg = os.path.join(folder, "curves.png"), os.path.join(folder, "curves.svg")
        result = subprocess.run([PROGRAM, "--png", png, "--svg", svg, *args],
                                env=dict(clean_environment(), **variables), capture_output=True, text=True,
                                timeout=120)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        with open(png, "rb") as p, open(svg, "rb") as s:
            picture, drawing = p.read(), s.read()
        # The size, then a digest: a difference of whole files would take unittest minutes to show.
        return struct.unpack(">II", picture[16:24]), hashlib.sha256(picture).hexdigest(), \
            hashlib.sha256(drawing).hexdigest()

    def test_the_environment_and_the_platform_option_change_no_pixel(self):
        with tempfile.TemporaryDirectory() as folder:
            alone = self.pictures(folder)
            self.assertEqual(alone[0], (1224, 560))
            cases = [
                ("scale factor", [], {"QT_SCALE_FACTOR": "2"}),
                ("screen scale factors", [], {"QT_SCREEN_SCALE_FACTORS": "1.5"}),
                ("font resolution", [], {"QT_FONT_DPI": "200"}),
                ("physical resolution", [], {"QT_USE_PHYSICAL_DPI": "1", "QT_FONT_DPI": "144"}),
                ("platform variable without a display", [], {"QT_QPA_PLATFORM": "xcb"}),
                ("-platform minimal", ["-platform", "minimal"], {}),
                ("-platform xcb without a display", ["-platform", "xcb"], {}),
                ("--platform xcb with an unreachable display", ["--platform", "xcb"], {"DISPLAY": ":9371"}),
            ]
            for label, args, variables in cases:
                with self.subTest(label):
                    self.assertEqual(self.pictures(folder, args, **variables), alone)


class PictureFiles(unittest.TestCase):
    """Where a picture goes: a file replaced whole or not at all, keeping its permissions; a pipe or a
    device written in place, never replaced by a file; "-" for standard output; any name's bytes."""

    PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.folder = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def assert_failed_cleanly(self, result, path, reason, old):
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertEqual(result.stderr.decode().splitlines(), [f"animdemo-curves: Cannot write {path}: {reason}"])
        with open(path, "rb") as f:
            self.assertEqual(f.read(), old, "the old file was touched")
        self.assertEqual(sorted(os.listdir(os.path.dirname(path))), [os.path.basename(path)], "left behind")

    def test_a_signal_while_the_picture_is_written_leaves_the_old_file_and_nothing_else(self):
        # The file's flush to the disk is held for seconds (strace), and the signal comes while the
        # temporary file is full.
        for ending in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=ending.name):
                folder = os.path.join(self.folder, ending.name)
                os.mkdir(folder)
                path = os.path.join(folder, "curves.png")
                with open(path, "wb") as f:
                    f.write(b"old")
                traced = subprocess.Popen(["strace", "-f", "-o", "/dev/null", "-e", "trace=fsync", "-e",
                                           "inject=fsync:delay_enter=3000000", PROGRAM, "--png", path],
                                          env=clean_environment(), stdout=subprocess.DEVNULL,
                                          stderr=subprocess.PIPE)
                try:
                    temporary = written_temporary(self, traced, path)
                    with open(f"/proc/{traced.pid}/task/{traced.pid}/children") as children:
                        os.kill(int(children.read().split()[0]), ending)
                    traced.wait(timeout=60)
                finally:
                    if traced.poll() is None:
                        traced.kill()
                        traced.wait()
                    traced.stderr.close()
                self.assertEqual(traced.returncode, -ending)
                self.assertFalse(os.path.exists(temporary), "the temporary file was left behind")
                self.assertEqual(os.listdir(folder), ["curves.png"])
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), b"old")

    def test_past_a_file_size_limit_the_reason_is_given_and_the_old_file_kept(self):
        limit = 16 * 1024  # below either picture's size
        for option in ("--png", "--svg"):
            with self.subTest(option):
                path = os.path.join(self.folder, "curves" + option.replace("--", "."))
                with open(path, "wb") as f:
                    f.write(b"the good picture")
                result = run_binary(option, path, limit=lambda: resource.setrlimit(
                    resource.RLIMIT_FSIZE, (limit, resource.RLIM_INFINITY)))
                self.assert_failed_cleanly(result, path, "File too large", b"the good picture")
                os.remove(path)

    def test_on_a_full_file_system_the_reason_is_given_and_the_old_file_kept(self):
        # A small file system of its own, in a mount namespace of its own, so that any user may; what
        # it holds afterwards is read before the namespace goes.
        script = """
            mount -t tmpfs -o size=32k tmpfs "$1" || exit 99
            printf 'the good picture' > "$1/$2"
            "$3" "$4" "$1/$2"
            code=$?
            { cat "$1/$2"; echo; ls -A "$1"; } > "$5"
            exit $code
        """
        small = os.path.join(self.folder, "small")
        os.mkdir(small)
        checked = os.path.join(self.folder, "checked")
        for option in ("--png", "--svg"):
            with self.subTest(option):
                name = "curves" + option.replace("--", ".")
                result = subprocess.run(["unshare", "-rm", "sh", "-c", script, "sh", small, name, PROGRAM, option,
                                         checked], env=clean_environment(), capture_output=True, timeout=60)
                if result.returncode == 99 or b"unshare failed" in result.stderr:
                    self.skipTest("no mount namespace here: " + result.stderr.decode(errors="replace"))
                self.assertEqual(result.returncode, 1, result.stderr)
                self.assertEqual(result.stderr.decode().splitlines(),
                                 [f"animdemo-curves: Cannot write {small}/{name}: No space left on device"])
                with open(checked, "rb") as f:
                    self.assertEqual(f.read().decode().splitlines(), ["the good picture", name],
                                     "the old file was touched, or something was left behind")

    def test_a_replaced_file_keeps_its_permissions_and_a_link_stays_a_link(self):
        cases = [("readable by all", 0o644), ("private", 0o600), ("group-writable", 0o664), ("read-only", 0o444)]
        for label, mode in cases:
            with self.subTest(label):
                path = os.path.join(self.folder, "curves.png")
                with open(path, "wb") as f:
                    f.write(b"old")
                os.chmod(path, mode)
                result = run_binary("--png", path)
                if mode & 0o200 or os.geteuid() == 0:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    with open(path, "rb") as f:
                        self.assertEqual(f.read(8), self.PNG_SIGNATURE)
                else:  # a file its owner made read-only is not written over
                    self.assertEqual(result.returncode, 1, result.stderr)
                    self.assertIn(b"Permission denied", result.stderr)
                self.assertEqual(stat.S_IMODE(os.stat(path).st_mode), mode)
                self.assertEqual(os.listdir(self.folder), ["curves.png"])
                os.remove(path)
        with self.subTest("a link to a file"):
            target = os.path.join(self.folder, "target.svg")
            link = os.path.join(self.folder, "link.svg")
            with open(target, "wb") as f:
                f.write(b"old")
            os.symlink("target.svg", link)
            result = run_binary("--svg", link)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertTrue(os.path.islink(link))
            with open(target, "rb") as f:
                self.assertTrue(f.read().startswith(b"<?xml"))

    def test_a_pipe_standard_output_and_dash_get_the_picture_itself(self):
        fifo = os.path.join(self.folder, "pipe")
        os.mkfifo(fifo)
        cases = [("a named pipe", fifo), ("/dev/stdout", "/dev/stdout"), ("-", "-"), ("/dev/fd/1", "/dev/fd/1")]
        for label, target in cases:
            with self.subTest(label):
                if target == fifo:
                    # Read aside: a program that puts a file in the pipe's place would never open it.
                    received = b""
                    def read():
                        nonlocal received
                        with open(fifo, "rb") as f:
                            received = f.read()
                    reader = threading.Thread(target=read, daemon=True)
                    reader.start()
                    result = run_binary("--png", fifo)
                    reader.join(timeout=10)
                    stderr, returncode = result.stderr, result.returncode
                else:
                    result = run_binary("--png", target, cwd=self.folder)
                    received, stderr, returncode = result.stdout, result.stderr, result.returncode
                self.assertEqual(returncode, 0, stderr)
                self.assertEqual(stderr, b"")
                self.assertEqual(received[:8], self.PNG_SIGNATURE)
                self.assertTrue(received.endswith(b"IEND\xaeB`\x82"), "not the whole picture")
        self.assertTrue(stat.S_ISFIFO(os.stat(fifo).st_mode), "the pipe was replaced")
        self.assertEqual(os.listdir(self.folder), ["pipe"], "a file was written")

    def test_a_device_is_written_and_never_replaced(self):
        # Nodes of our own as root, who could replace the system's.
        if os.geteuid() == 0:
            null, full = os.path.join(self.folder, "null"), os.path.join(self.folder, "full")
            os.mknod(null, 0o666 | stat.S_IFCHR, os.makedev(1, 3))
            os.mknod(full, 0o666 | stat.S_IFCHR, os.makedev(1, 7))
        else:
            null, full = "/dev/null", "/dev/full"
        for option in ("--png", "--svg"):
            with self.subTest(option):
                result = run_binary(option, null)
                self.assertEqual((result.returncode, result.stderr), (0, b""))
                result = run_binary(option, full)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr.decode().splitlines(),
                                 [f"animdemo-curves: Cannot write {full}: No space left on device"])
                for node in (null, full):
                    self.assertTrue(stat.S_ISCHR(os.stat(node).st_mode), node + " was replaced")

    def test_a_name_that_is_not_utf8_is_written_under_exactly_that_name(self):
        name = b"curves-\xff\xfe.png"
        result = run_binary(b"--png", os.path.join(os.fsencode(self.folder), name))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.listdir(os.fsencode(self.folder)), [name])


def written_temporary(test, process, path):
    # The temporary file beside the picture, once the whole picture is in it.
    folder, prefix = os.path.dirname(path), "." + os.path.basename(path) + "."
    for _ in range(1200):
        for name in os.listdir(folder):
            full = os.path.join(folder, name)
            if name.startswith(prefix) and os.path.getsize(full) > 1000:
                return full
        test.assertIsNone(process.poll(), "ended before it wrote")
        time.sleep(0.05)
    test.fail("no temporary file was written")


def clean_environment():
    # No display, and none of the developer's Qt settings.
    return {k: v for k, v in os.environ.items()
            if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}


def run_binary(*args, limit=None, cwd=None):
    return subprocess.run([PROGRAM, *args], env=clean_environment(), capture_output=True, timeout=60,
                          preexec_fn=limit, cwd=cwd)


def run(*args):
    return subprocess.run([PROGRAM, *args], env=clean_environment(), capture_output=True, text=True, timeout=60)


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
