#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Both programs from the Windows zip, run under Wine in a real X server with a window manager and
used as a person would: the demo opens "Form3" with its 349x228 client area and its controls at
their designed places, Run slides the circle across the panel in about a second, and Alt+F4 ends it
with exit code 0, also mid-run; at 150 % a run leaves no pixel behind; the gallery's window opens and closes, its --png picture is written
and its --svg drawing is the Linux build's.

    wine_test.py FOLDER MAIN_FORM LINUX_CURVES_PROGRAM

FOLDER is the unpacked zip. Wine runs in a prefix of the test's own, whose fonts stand in for the
Windows desktop's sans face with an installed one, as on Windows. On failure the screenshots stay in
a folder the test names.
"""
import contextlib
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "gallery"))
from xvfb import TXvfb  # noqa: E402
from curves_test import Drawing  # noqa: E402

FOLDER = MAIN_FORM = LINUX_CURVES = None
# Circle1 at (0, 35.5) in Panel1 at (16, 88), 50 across: its centre row, at rest and at the end.
CENTRE_ROW, REST_X, END_X = 148, 41, 304
RUN_BUTTON = (268, 60)
# The Windows desktop's faces, for a fresh prefix that has none of them.
FONTS_REG = r"""REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Tahoma"="DejaVu Sans"
"MS Shell Dlg"="DejaVu Sans"
"MS Shell Dlg 2"="DejaVu Sans"
"Segoe UI"="DejaVu Sans"
"""


def controls_of(definition):
    """Each control's rectangle in the window, as the form definition places it (one level deep)."""
    with open(definition) as f:
        text = f.read()
    controls = {}
    for name, body in re.findall(r"^    (\w+): T\w+ \{(.*?)^    \}", text, re.S | re.M):
        value = lambda key: int(re.search(rf"^        {re.escape(key)} = (-?\d+)", body, re.M).group(1))
        controls[name] = (value("Position.X"), value("Position.Y"), value("Width"), value("Height"))
    return controls


class UnderWine(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="animdemo-wine-")
        cls.failed = False
        cls.screen = TXvfb("1600x900x24", cls.work)
        cls.env = dict(cls.screen.env, WINEPREFIX=os.path.join(cls.work, "prefix"), WINEDEBUG="-all",
                       WINEARCH="win64", WINEDLLOVERRIDES="mscoree,mshtml=")
        cls.manager = subprocess.Popen(["openbox"], env=cls.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineboot", "-i"], env=cls.env, check=True, capture_output=True, timeout=300)
        fonts = os.path.join(cls.work, "fonts.reg")
        with open(fonts, "w") as f:
            f.write(FONTS_REG)
        subprocess.run(["wine", "regedit", fonts], env=cls.env, check=True, capture_output=True, timeout=120)

    @classmethod
    def tearDownClass(cls):
        subprocess.run(["wineserver", "-k"], env=cls.env, capture_output=True)
        cls.manager.terminate()
        cls.manager.wait()
        cls.screen.stop()
        if cls.failed:
            print(f"Screenshots kept in {cls.work}", file=sys.stderr)
        else:
            shutil.rmtree(cls.work, ignore_errors=True)

    def run(self, result=None):
        result = result or self.defaultTestResult()
        faults = len(result.failures) + len(result.errors)
        outcome = super().run(result)
        if len(result.failures) + len(result.errors) > faults:
            type(self).failed = True
        return outcome

    def set_dpi(self, dpi):
        setting = os.path.join(self.work, "dpi.reg")
        with open(setting, "w") as f:
            f.write(f'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:{dpi:08x}\n')
        subprocess.run(["wine", "regedit", setting], env=self.env, check=True, capture_output=True, timeout=120)

    @contextlib.contextmanager
    def started(self, exe, *args):
        """The program running under Wine, killed on the way out if it still runs."""
        program = subprocess.Popen(["wine", os.path.join(FOLDER, exe), *args], env=self.env, cwd=FOLDER,
                                   stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        try:
            yield program
        finally:
            if program.poll() is None:
                program.kill()
                program.communicate()

    def window(self, title):
        found = self.screen.run("xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$")
        return found.split()[0]

    def close(self, program, window, what):
        # Alt+F4 to the focused window, which the window manager turns into a close request.
        self.screen.run("xdotool", "windowactivate", "--sync", window)
        self.screen.run("xdotool", "key", "alt+F4")
        code = program.wait(timeout=20)
        self.assertEqual(code, 0, f"{what}: {program.communicate()[0]}")

    def circle_x(self, shot):
        """The middle of the circle's white on its centre row; None when no white is there."""
        row = shot.region((0, CENTRE_ROW, shot.width, 1))
        white = [x for x in range(shot.width) if row[3 * x:3 * x + 3] == b"\xff\xff\xff"]
        return (white[0] + white[-1] + 1) // 2 if white else None

    def test_the_demo_opens_runs_the_circle_across_in_a_second_and_closes(self):
        with self.started("animdemo.exe") as program:
            window = self.window("Form3")
            geometry = self.screen.run("xdotool", "getwindowgeometry", window)
            self.assertIn("Geometry: 349x228", geometry)
            deadline = time.monotonic() + 20
            while self.circle_x(rest := self.screen.shoot(window, "rest")) is None:
                self.assertLess(time.monotonic(), deadline, "the circle was never drawn")
            self.assertEqual(self.circle_x(rest), REST_X, "the circle rests at the panel's left edge")

            # Each control draws inside its designed rectangle, and the form's gap between the
            # lists and the button column stays bare.
            background = rest.pixel(2, 2)
            controls = controls_of(MAIN_FORM)
            self.assertEqual(len(controls), 6)
            for name, rect in controls.items():
                pixels = rest.region(rect)
                self.assertNotEqual(set(pixels[i:i + 3] for i in range(0, len(pixels), 3)), {bytes(background)},
                                    f"{name} is not drawn at {rect}")
            gap = rest.region((202, 14, 5, 60))
            self.assertEqual(set(gap[i:i + 3] for i in range(0, len(gap), 3)), {bytes(background)},
                             "something is drawn between the lists and the button column")

            self.screen.run("xdotool", "mousemove", "--window", window, *map(str, RUN_BUTTON), "click", "1")
            clicked = time.monotonic()
            seen = []
            while time.monotonic() < clicked + 5:
                x = self.circle_x(self.screen.shoot(window, "run"))
                seen.append((time.monotonic() - clicked, x))
                if x == END_X:
                    break
            positions = [x for _, x in seen]
            self.assertEqual(positions[-1], END_X, f"the run ends at the right end: {seen}")
            self.assertEqual(positions, sorted(positions), f"a linear run never goes back: {seen}")
            self.assertTrue(any(REST_X < x < END_X for x in positions), f"no shot caught it on its way: {seen}")
            # Not there before a second has passed; on a busy machine the shots may come late.
            self.assertGreaterEqual(seen[-1][0], 0.9, f"the run ended early: {seen}")
            self.assertLess(seen[-1][0], 3.0, f"the run took far longer than a second: {seen}")
            time.sleep(0.3)
            self.assertEqual(self.circle_x(self.screen.shoot(window, "end")), END_X, "it rests at the end")

            # Closed in the middle of the next run.
            self.screen.run("xdotool", "mousemove", "--window", window, *map(str, RUN_BUTTON), "click", "1")
            time.sleep(0.3)
            self.assertNotIn(self.circle_x(self.screen.shoot(window, "closing")), (REST_X, END_X), "running")
            self.close(program, window, "the demo, closed mid-run")

    def test_at_150_percent_a_run_leaves_the_panel_as_a_fresh_paint_shows_it(self):
        # The desktop's scale as Windows sets it, for the processes started after.
        self.set_dpi(144)
        try:
            with self.started("animdemo.exe") as program:
                window = self.window("Form3")
                self.assertIn("Geometry: 524x342", self.screen.run("xdotool", "getwindowgeometry", window))
                time.sleep(1)
                for _ in range(2):
                    self.screen.run("xdotool", "mousemove", "--window", window, "402", "90", "click", "1")
                    time.sleep(1.5)
                panel = (24, 132, 470, 182)  # Panel1 at (16, 88), 313x121, times 1.5, rounded inwards
                after_runs = self.screen.shoot(window, "scaled-runs").region(panel)
                # Minimised and shown again, the window paints all of itself afresh.
                self.screen.run("xdotool", "windowminimize", "--sync", window)
                self.screen.run("xdotool", "windowactivate", "--sync", window)
                time.sleep(0.5)
                fresh = self.screen.shoot(window, "scaled-fresh").region(panel)
                stale = sum(after_runs[i:i + 3] != fresh[i:i + 3] for i in range(0, len(fresh), 3))
                self.assertEqual(stale, 0, "pixels left behind by the runs' repaints")
                self.close(program, window, "the demo at 150 %")
        finally:
            self.set_dpi(96)

    def test_the_gallerys_window_opens_and_closes(self):
        with self.started("animdemo-curves.exe") as program:
            window = self.window("Easing curves")
            self.assertIn("Geometry: 1224x560", self.screen.run("xdotool", "getwindowgeometry", window))
            time.sleep(1.5)  # the run every plot makes when the window opens ends
            self.screen.shoot(window, "gallery")
            self.close(program, window, "the gallery, at rest")

    def test_the_gallerys_drawing_is_the_linux_builds(self):
        windows_svg, linux_svg = os.path.join(self.work, "windows.svg"), os.path.join(self.work, "linux.svg")
        png = os.path.join(self.work, "windows.png")
        # Drawn at scale 1 on a desktop at 150 % too.
        self.set_dpi(144)
        try:
            result = subprocess.run(["wine", os.path.join(FOLDER, "animdemo-curves.exe"), "--svg", windows_svg,
                                     "--png", png], env=self.env, cwd=FOLDER, capture_output=True, text=True,
                                    timeout=120)
        finally:
            self.set_dpi(96)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        with open(png, "rb") as f:
            header = f.read(24)
        self.assertEqual((header[:8], struct.unpack(">II", header[16:24])), (b"\x89PNG\r\n\x1a\n", (1224, 560)),
                         "the PNG is drawn off screen at scale 1")
        subprocess.run([LINUX_CURVES, "--svg", linux_svg], check=True, timeout=60,
                       env={"PATH": os.environ["PATH"], "LANG": "C.UTF-8", "HOME": self.work})
        # The face each text is drawn in comes first; a platform without the system's fonts names none
        # and draws a box for every letter.
        def families(path):
            with open(path) as f:
                return set(re.findall(r'font-family="([^",]*)', f.read()))
        self.assertEqual(families(windows_svg), families(linux_svg))
        windows, linux = Drawing(windows_svg), Drawing(linux_svg)
        near = lambda a, b: all(math.isclose(p, q, abs_tol=1e-3) for p, q in zip(a, b))
        self.assertEqual(len(windows.rects), len(linux.rects))
        for a, b in zip(windows.rects, linux.rects):
            self.assertTrue(near(a, b), f"rectangle {a} against {b}")
        self.assertEqual(len(windows.lines), len(linux.lines))
        for (a, dashed_a), (b, dashed_b) in zip(windows.lines, linux.lines):
            self.assertEqual((len(a), dashed_a), (len(b), dashed_b))
            self.assertTrue(all(near(p, q) for p, q in zip(a, b)), f"a line from {a[0]} against one from {b[0]}")
        # Texts are laid out by each system's font engine: the same words, within a pixel or two.
        self.assertEqual([t for t, _ in windows.texts], [t for t, _ in linux.texts])
        for (text, a), (_, b) in zip(windows.texts, linux.texts):
            self.assertTrue(all(math.isclose(p, q, abs_tol=2) for p, q in zip(a, b)), f"{text} at {a} against {b}")


if __name__ == "__main__":
    FOLDER, MAIN_FORM, LINUX_CURVES = map(os.path.abspath, sys.argv[1:4])
    del sys.argv[1:4]
    unittest.main(verbosity=2)
