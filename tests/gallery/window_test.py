#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The curve gallery in a real X server, used as a person would: it opens its window titled
"Easing curves", Space runs every plot again, a click runs the plot under it and no other, every
run ends where it started from, and closing the window ends the program with exit code 0.

    window_test.py CURVES_PROGRAM CLOSE_WINDOW_PROGRAM FORM_DEFINITION

On failure the screenshots stay in a folder the test names.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xvfb import TXvfb  # noqa: E402

PROGRAM = CLOSE_WINDOW = DEFINITION = None
RUN_SECONDS = 1.0


def plots_of(definition):
    """Each plot's name and rectangle in the window, as the form definition places it."""
    with open(definition) as f:
        text = f.read()
    plots = {}
    for name, body in re.findall(r"(plot\w+): TEasingPlot \{(.*?)\}", text, re.S):
        value = lambda key: int(re.search(rf"{re.escape(key)} = (-?\d+)", body).group(1))
        plots[name] = (value("Position.X"), value("Position.Y"), value("Width"), value("Height"))
    return plots


class InAWindow(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="curves-window-")
        self.screen = TXvfb("1600x900x24", self.work)
        self.program = subprocess.Popen([PROGRAM], env=self.screen.env, stderr=subprocess.PIPE, text=True)
        found = self.screen.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Easing curves$")
        self.window = found.split()[0]
        self.plots = plots_of(DEFINITION)
        time.sleep(RUN_SECONDS + 1.0)  # the run every plot makes when the window opens ends

    def tearDown(self):
        if self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        self.program.stderr.close()
        self.screen.stop()

    def run(self, result=None):
        # The screenshots go when the test passes and stay, named, when it does not.
        result = result or self.defaultTestResult()
        faults = len(result.failures) + len(result.errors)
        outcome = super().run(result)
        if len(result.failures) + len(result.errors) > faults:
            print(f"Screenshots kept in {self.work}", file=sys.stderr)
        else:
            shutil.rmtree(self.work, ignore_errors=True)
        return outcome

    def moved(self, before, after):
        return sorted(name for name, rect in self.plots.items() if before.region(rect) != after.region(rect))

    def test_space_runs_every_plot_a_click_runs_one_and_each_run_ends_where_it_started(self):
        self.assertEqual(len(self.plots), 33)
        rest = self.screen.shoot(self.window, "rest")

        self.screen.run("xdotool", "windowfocus", "--sync", self.window, "key", "space")
        time.sleep(0.35)
        running = self.screen.shoot(self.window, "space")
        self.assertEqual(self.moved(rest, running), sorted(self.plots), "every plot is on its way")
        time.sleep(RUN_SECONDS + 0.5)
        self.assertEqual(self.moved(rest, self.screen.shoot(self.window, "space-ended")), [])

        x, y, w, h = self.plots["plotBounceOut"]
        self.screen.run("xdotool", "mousemove", "--window", self.window, str(x + w // 2), str(y + h // 2),
                        "click", "1")
        time.sleep(0.35)
        self.assertEqual(self.moved(rest, self.screen.shoot(self.window, "click")), ["plotBounceOut"])
        time.sleep(RUN_SECONDS + 0.5)
        self.assertEqual(self.moved(rest, self.screen.shoot(self.window, "click-ended")), [])

        # Closed as a window manager's close button closes it.
        subprocess.run([CLOSE_WINDOW, self.window], env=self.screen.env, check=True, timeout=10)
        self.assertEqual(self.program.wait(timeout=10), 0, self.program.stderr.read())


if __name__ == "__main__":
    PROGRAM, CLOSE_WINDOW, DEFINITION = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main(verbosity=2)
