# SPDX-License-Identifier: MIT
"""Xvfb on a free display for the Python scripts that drive a built program in a real X server
(tests/gallery/window_test.py, bench/gallery); tests/e2e/xvfb.sh is the shell scripts' twin.

    with TXvfb("1600x900x24", work) as x:
        x.run("xdotool", ...)    # stdout of a tool run in the server's environment
        subprocess.Popen([program], env=x.env)

The environment is bare: nothing of the developer's (no QT_ variable, no Wayland display, no
runtime folder) reaches what runs in it.
"""
import os
import subprocess


class TXvfb:
    def __init__(self, screen, work):
        read, write = os.pipe()
        # -displayfd picks a free display and answers once the server accepts clients, so nothing
        # races its start or another server's.
        self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", screen,
                                         "-nolisten", "tcp"], pass_fds=[write],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            number = answer.readline().strip()
        if not number.isdigit():
            self.process.wait()
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env = {"PATH": os.environ["PATH"], "HOME": os.environ.get("HOME", "/"), "LANG": "C.UTF-8",
                    "DISPLAY": self.display, "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "xcb"}

    def run(self, *args):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, text=True, timeout=30).stdout

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()
