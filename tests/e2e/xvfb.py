# SPDX-License-Identifier: MIT
"""Xvfb on a free display for the Python scripts that drive a built program in a real X server
(tests/gallery/window_test.py, tests/windows/wine_test.py, bench/gallery); tests/e2e/xvfb.sh is
the shell scripts' twin.

    with TXvfb("1600x900x24", work) as x:
        x.run("xdotool", ...)    # stdout of a tool run in the server's environment
        subprocess.Popen([program], env=x.env)
        shot = x.shoot(window, "rest")    # work/01-rest.png, read back as RGB rows

The environment is bare: nothing of the developer's (no QT_ variable, no Wayland display, no
runtime folder) reaches what runs in it.
"""
import os
import subprocess


class TShot:
    """A screenshot as raw 8-bit RGB rows."""

    def __init__(self, width, height, raw):
        self.width, self.height, self.raw = width, height, raw

    def region(self, rect):
        x, y, w, h = rect
        return b"".join(self.raw[((y + row) * self.width + x) * 3:((y + row) * self.width + x + w) * 3]
                        for row in range(h))

    def pixel(self, x, y):
        return tuple(self.region((x, y, 1, 1)))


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
        self.work = work
        self.shots = 0
        runtime = os.path.join(work, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env = {"PATH": os.environ["PATH"], "HOME": os.environ.get("HOME", "/"), "LANG": "C.UTF-8",
                    "DISPLAY": self.display, "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "xcb"}

    def run(self, *args):
        return subprocess.run(args, env=self.env, check=True, capture_output=True, text=True, timeout=30).stdout

    def shoot(self, window, label):
        """Window WINDOW now, kept as work/NN-LABEL.png."""
        self.shots += 1
        path = os.path.join(self.work, f"{self.shots:02d}-{label}.png")
        self.run("import", "-window", window, path)
        size = self.run("identify", "-format", "%w %h", path).split()
        raw = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
        return TShot(int(size[0]), int(size[1]), raw)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()
