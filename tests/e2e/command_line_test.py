#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Both programs' command lines, as the platform's start-up reads them for each: --help, --help-all and
# --version are answered without a display, also among the toolkit's own options and, for the demo,
# among arguments it ignores; what they print going nowhere (a full device) is an error with the
# reason. Usage: command_line_test.py <animdemo> <animdemo-curves> <version>
import os
import subprocess
import sys
import unittest


def run(program, *args, stdout=subprocess.PIPE):
    # No display, and none of the developer's Qt settings.
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("QT_") and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    return subprocess.run([program, *args], env=env, stdout=stdout, stderr=subprocess.PIPE, text=True,
                          timeout=60)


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


if __name__ == "__main__":
    ANIMDEMO, CURVES, VERSION = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main(verbosity=2)
