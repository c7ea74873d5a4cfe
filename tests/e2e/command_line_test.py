#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Both programs' command lines, as the platform's start-up reads them for each: --help, --help-all and
# --version are answered without a display, also among the toolkit's own options and, for the demo,
# among arguments it ignores; what they print going nowhere (a full device) is an error with the
# reason. The toolkit's options that reach an X server, and the server's loss, in Xvfb.
# Usage: command_line_test.py <animdemo> <animdemo-curves> <version>
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import TXvfb  # noqa: E402


def run(program, *args, stdout=subprocess.PIPE):
    # No display, and none of the developer's Qt settings.
    return subprocess.run([program, *args], env=bare_environment(), stdout=stdout, stderr=subprocess.PIPE,
                          text=True, timeout=60)


class Answers(unittest.TestCase):
    def programs(self):
        return [("animdemo", ANIMDEMO), ("animdemo-curves", CURVES)]

    def test_help_says_how_to_use_it_and_hides_the_toolkits_options_until_asked(self):
        for name, program in self.programs():
            for args in (["--help"], ["-h"], ["-platform", "offscreen", "--help"], ["-style=Fusion", "-reverse", "-h"]):
                with self.subTest(name=name, args=args):
                    result = run(program, *args)
                    self.assertEqual((result.returncode, result.stderr), (0, ""))
                    self.assertTrue(result.stdout.startswith(f"Usage: {name} [options]\n"), result.stdout)
                    for option in ("--help-all", "--version"):
                        self.assertIn(option, result.stdout)
                    self.assertNotIn("--platform", result.stdout)
            with self.subTest(name=name, args="--help-all"):
                result = run(program, "--help-all")
                self.assertEqual(result.returncode, 0, result.stderr)
                for option in ("--platform <platformName[:options]>", "--style <style>", "--reverse", "--version"):
                    self.assertIn(option, result.stdout)

    def test_version_is_the_name_and_the_projects_version(self):
        for name, program in self.programs():
            for args in (["--version"], ["-v"], ["-platform", "xcb", "--version"]):
                with self.subTest(name=name, args=args):
                    result = run(program, *args)
                    self.assertEqual((result.returncode, result.stdout, result.stderr), (0, f"{name} {VERSION}\n", ""))

    def test_what_cannot_be_printed_is_an_error_with_the_reason(self):
        for name, program in self.programs():
            for option in ("--help", "--help-all", "--version"):
                with self.subTest(name=name, option=option), open("/dev/full", "w") as full:
                    result = run(program, option, stdout=full)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr,
                                     f"{name}: cannot write to standard output: No space left on device\n")

    def test_the_demo_ignores_what_it_does_not_know_and_still_answers(self):
        for args in (["--bogus", "--help"], ["stray", "-x", "--version"], ["--png", "--help"]):
            with self.subTest(args=args):
                result = run(ANIMDEMO, *args)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertTrue(result.stdout, "nothing printed")

    def test_the_toolkits_options_reach_the_toolkit(self):
        # Without a display the window cannot open, unless -platform says to draw off screen; then
        # it stays open until it is ended.
        result = run(ANIMDEMO)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot open a window", result.stderr)
        for args in (["-platform", "offscreen"], ["--platform", "offscreen"], ["--anything", "-platform", "offscreen"]):
            with self.subTest(args=args):
                with self.assertRaises(subprocess.TimeoutExpired):
                    env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
                    subprocess.run([ANIMDEMO, *args], env=env, capture_output=True, timeout=3)
        with self.subTest(args="after --"):
            result = run(ANIMDEMO, "--", "-platform", "offscreen")
            self.assertEqual(result.returncode, 1, "-platform after -- reached the toolkit")

    def test_the_display_that_cannot_be_reached_is_the_one_tried(self):
        hint = " (to run without a screen, use xvfb-run)"
        cases = [
            ("-display over DISPLAY", {"DISPLAY": ":9371"}, ["-display", ":9372"], 'could be reached at ":9372"'),
            ("-display without DISPLAY", {}, ["-display", ":9372"], 'could be reached at ":9372"'),
            ("--display", {}, ["--display", ":9372"], 'could be reached at ":9372"'),
            ("the last -display", {}, ["-display", ":9373", "-display", ":9372"], 'could be reached at ":9372"'),
            ("an empty -display is DISPLAY", {"DISPLAY": ":9371"}, ["-display", ""], 'could be reached at ":9371"'),
            ("none", {}, [], "is set"),
        ]
        for name, program in self.programs():
            for label, variables, args, reason in cases:
                with self.subTest(name=name, case=label):
                    env = dict(bare_environment(), QT_QPA_PLATFORM="xcb", **variables)
                    result = subprocess.run([program, *args], env=env, capture_output=True, text=True, timeout=60)
                    self.assertEqual(result.returncode, 1)
                    self.assertEqual(result.stderr, f"{name}: cannot open a window: no X display {reason}{hint}\n")

    def test_the_options_the_toolkit_fails_on_are_neither_offered_nor_passed_on(self):
        # The toolkit crashes creating the window on a visual the server does not have, and hangs on
        # a window of 20000x20000.
        withheld = [("visual", "0xdead"), ("geometry", "20000x20000"), ("qwindowgeometry", "99999999x99999999")]
        for name, program in self.programs():
            with self.subTest(name=name):
                listed = run(program, "--help-all").stdout
                for option, _ in withheld:
                    self.assertNotIn(f"--{option} ", listed)
        for option, value in withheld:
            with self.subTest(option=option):
                result = run(CURVES, "-" + option, value)
                self.assertEqual((result.returncode, result.stderr),
                                 (2, f"animdemo-curves: unknown option '-{option}'\n"
                                     "Try 'animdemo-curves --help' for more information.\n"))
        with tempfile.TemporaryDirectory() as work, TXvfb("640x480x24", work) as x:
            for args in (["-visual", "0xdead"], ["--visual", "0x21"], ["-visual=0xdead"],
                         ["-geometry", "20000x20000"], ["--qwindowgeometry", "99999999x99999999"]):
                with self.subTest(args=args):
                    demo = subprocess.Popen([ANIMDEMO, *args], env=x.env, stderr=subprocess.PIPE, text=True)
                    try:
                        x.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Form3$")
                    finally:
                        demo.terminate()
                        _, errors = demo.communicate(timeout=30)
                    self.assertEqual((demo.returncode, errors), (0, ""))


class ServerLoss(unittest.TestCase):
    def test_the_x_servers_loss_is_said_in_one_line_of_the_programs_own(self):
        for name, program, title in [("animdemo", ANIMDEMO, "Form3"), ("animdemo-curves", CURVES, "Easing curves")]:
            with self.subTest(name=name), tempfile.TemporaryDirectory() as work, TXvfb("640x480x24", work) as x:
                shown = subprocess.Popen([program], env=x.env, stderr=subprocess.PIPE, text=True)
                try:
                    x.run("xdotool", "search", "--sync", "--onlyvisible", "--name", f"^{title}$")
                    x.process.kill()
                    x.process.wait()
                    _, errors = shown.communicate(timeout=30)
                finally:
                    if shown.poll() is None:
                        shown.kill()
                        shown.wait()
                self.assertEqual((shown.returncode, errors),
                                 (1, f'{name}: lost the connection to the X display "{x.display}"\n'))


def bare_environment():
    # None of the developer's Qt settings or displays.
    return {k: v for k, v in os.environ.items()
            if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}


if __name__ == "__main__":
    ANIMDEMO, CURVES, VERSION = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main(verbosity=2)
