#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The keyboard on X11: the table of tests/desktop/keyboard_table.py typed on
the real window by XTest, the X server's keymap switched with setxkbmap, the
display read back through the accessibility bus; then Ctrl+C and Ctrl+V with
another program's clipboard (xclip), and the tape (tests/desktop/tape_check.py)
by XTest's keys and pointer.

    keyboard_x11.py PROGRAM

Needs an X server of its own and a D-Bus session: tests/desktop/atspi.sh
runs it so."""

import os
import subprocess
import sys
import threading
import time

import pyatspi
from Xlib import X
from Xlib import display as xdisplay
from Xlib.ext import xtest

sys.dont_write_bytecode = True  # keep the source tree clean
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(here), "desktop"))
from a11y import TITLE, Calculator, Report, close_and_check, find_app, wait_for, xdotool  # noqa: E402
from keyboard_table import KEY, Run, strokes  # noqa: E402
from tape_check import TapeCheck  # noqa: E402


class Keyboard:
    """Real key events through the X server (XTest), by the keys' places;
    the bells the server rings, counted by a listener of its own."""

    def __init__(self):
        self.x = xdisplay.Display()
        self.rung = 0
        self.watch = subprocess.Popen([os.environ["PELIKON_BELLWATCH"]], stdout=subprocess.PIPE, text=True)
        if self.watch.stdout.readline().strip() != "ready":
            raise RuntimeError("the bell listener does not start")
        threading.Thread(target=self._count, daemon=True).start()

    def _count(self):
        for line in self.watch.stdout:
            if line.strip() == "bell":
                self.rung += 1

    def bells(self):
        return self.rung

    def rang_since(self, count, expected):
        """Whether a bell rang since the count: waited for where one is
        expected, and given a moment to arrive where none is."""
        if expected:
            return bool(wait_for(lambda: self.rung > count, timeout=3))
        time.sleep(0.3)
        return self.rung > count

    def close(self):
        self.watch.kill()
        self.watch.wait()

    def _key(self, name, pressed):
        xtest.fake_input(self.x, X.KeyPress if pressed else X.KeyRelease, KEY[name] + 8)
        self.x.sync()

    def use_layout(self, layout, options=""):
        subprocess.run(["setxkbmap", "-layout", layout, "-option", "", *(["-option", options] if options else [])],
                       check=True, timeout=10)

    def type(self, keys):
        for held, name in strokes(keys):
            for key in held:
                self._key(key, True)
            self._key(name, True)
            self._key(name, False)
            for key in reversed(held):
                self._key(key, False)
            time.sleep(0.02)  # a fast typist's pace


class Pointer:
    """Real clicks through the X server (XTest), at a point of a node in the
    bus's window coordinates."""

    def __init__(self, frame):
        self.frame = frame

    def click(self, node, x, y, button, double):
        screen = self.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        window = self.frame.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        xdotool("mousemove", screen.x - window.x + x, screen.y - window.y + y)
        xdotool("click", *(["--repeat", "2", "--delay", "80"] if double else []), {"left": 1, "right": 3}[button])


def window_of(pid):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", f"^{TITLE}$"],
                          capture_output=True, text=True, timeout=10).stdout.split()[0]


def window_size(pid):
    """The window's size as the X server has it."""
    window = window_of(pid)
    geometry = dict(line.split("=", 1) for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True, timeout=10).stdout.split())
    return int(geometry["WIDTH"]), int(geometry["HEIGHT"])


class Clipboard:
    """The X clipboard as another program has it."""

    @staticmethod
    def put(text):
        # xclip stays behind to serve the selection: no pipe of ours may stay open with it.
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10, check=True)

    @staticmethod
    def get():
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=5)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    report = Report()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([sys.argv[1]], env=env, stdin=subprocess.DEVNULL)
    keyboard = Keyboard()
    try:
        app = wait_for(lambda: find_app(program.pid))
        if not report.check("the program appears on the accessibility bus", app is not None):
            return report.finish()
        calc = Calculator(app)
        run = Run(report, app, calc, keyboard, Clipboard())
        run.layouts()
        keyboard.use_layout("us")
        run.clipboards("shift+equal", "equal")
        # With no window manager the X server gives the focus back to no
        # window once the error box closes: it is given to the window, as a
        # window manager would.
        xdotool("windowfocus", "--sync", window_of(program.pid))
        TapeCheck(report, calc, keyboard, Pointer(calc.frame), Clipboard(), lambda: window_size(program.pid)).run()
        close_and_check(program, report.check)
    finally:
        keyboard.use_layout("us")
        keyboard.close()
        if program.poll() is None:
            program.kill()
            program.wait()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
