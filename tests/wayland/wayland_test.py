#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The calculator as a native Wayland client: started the ways a Wayland
session starts it, its window looked up in the compositor's tree, the
keyboard table (tests/desktop/keyboard_table.py) typed on a virtual keyboard
with real layouts, copy and paste with another program's clipboard
(wl-clipboard), the tape by the virtual keyboard and a virtual pointer
(tests/desktop/tape_check.py), the display read back through the
accessibility bus.

    wayland_test.py PROGRAM

Needs sway running (XDG_RUNTIME_DIR, WAYLAND_DISPLAY, SWAYSOCK), a D-Bus
session and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1; wayland.sh sets them up.
"""

import json
import os
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "desktop"))
from a11y import TITLE, Calculator, Report, find_app, wait_for  # noqa: E402
from keyboard_table import Case, Run  # noqa: E402
from hostile_offers import check_hostile_offers  # noqa: E402
from tape_check import TapeCheck  # noqa: E402
from vkbd import VirtualKeyboard  # noqa: E402
from vpointer import VirtualPointer  # noqa: E402

SOCKET = os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"])

# Qt 6.4 says this when a window that has the keyboard closes: it forgets the
# focus as it destroys the surface, before the compositor's leave arrives.
QT_CLOSE_NOISE = "qt.qpa.wayland: Ignoring unexpected wl_keyboard.leave event."

# How a Wayland session starts the program: no DISPLAY, no QT_QPA_PLATFORM.
SESSION = {"XDG_SESSION_TYPE": "wayland", "DISPLAY": None, "QT_QPA_PLATFORM": None}
# Other start-ups, each: what, changes to the session (None unsets), whether it starts.
STARTS = [
    ("WAYLAND_DISPLAY a path, DISPLAY an X server nobody serves",
     {"XDG_SESSION_TYPE": None, "WAYLAND_DISPLAY": SOCKET, "DISPLAY": ":65000"}, True),
    ("QT_QPA_PLATFORM=xcb;wayland without an X server", {"QT_QPA_PLATFORM": "xcb;wayland"}, True),
    ("QT_QPA_PLATFORM names a Wayland plugin Qt does not have", {"QT_QPA_PLATFORM": "wayland-nonesuch"}, False),
]

# Keymaps of two layouts: key events name no layout, so the program must
# tell which one typed. The table of keyboard_table.py runs on each layout
# alone besides.
TWO_LAYOUTS = [
    ("us,hu", 1, [
        Case("7+5= with the Hungarian layout's + and =", "key", "7 shift+3 5 shift+7", "12"),
        Case("the key left of 1 enters 0", "key", "1 grave 2", "102,"),
        Case("ö enters nothing", "key", "1 0 2", "12,"),
    ]),
    ("us,hu", 0, [
        Case("Shift+3 (#) enters nothing, Shift+= is +", "key", "1 shift+3 shift+equal 1 equal", "2"),
        Case("the key left of 1 enters nothing", "key", "1 grave 2", "12,"),
        Case("the key right of 9 enters 0", "key", "1 0 2", "102,"),
    ]),
]


class Clipboard:
    """The compositor's clipboard as another program has it (wl-clipboard)."""

    @staticmethod
    def put(text):
        # wl-copy stays behind to serve the text: no pipe of ours may stay open with it.
        subprocess.run(["wl-copy"], input=text.encode(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=10, check=True)

    @staticmethod
    def get():
        result = subprocess.run(["wl-paste", "--no-newline"], capture_output=True, timeout=5)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None


def windows_of(pid):
    """The program's windows in the compositor's tree."""
    tree = json.loads(subprocess.run(["swaymsg", "-t", "get_tree"], check=True, capture_output=True,
                                     text=True, timeout=10).stdout)
    found, todo = [], [tree]
    while todo:
        node = todo.pop()
        todo += node.get("nodes", []) + node.get("floating_nodes", [])
        if node.get("pid") == pid:
            found.append(node)
    return found


def screen_of(program):
    """The socket, the window's top left on the output and the output's
    size. The window floats, where its surface fills its frame's inside:
    tiled, it would lie somewhere in a larger tile."""
    subprocess.run(["swaymsg", f"[pid={program.process.pid}] floating enable, move absolute position 0 0"],
                   capture_output=True, timeout=10, check=True)
    window = program.window()
    output = json.loads(subprocess.run(["swaymsg", "-t", "get_outputs"], check=True, capture_output=True,
                                       text=True, timeout=10).stdout)[0]["rect"]
    left = window["rect"]["x"] + window["window_rect"]["x"] - output["x"]
    top = window["rect"]["y"] + window["window_rect"]["y"] - output["y"]
    return SOCKET, (left, top), (output["width"], output["height"])


class Program:
    def __init__(self, path, changes):
        env = dict(os.environ)
        for name, value in {**SESSION, **changes}.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen([path], env=env, stdin=subprocess.DEVNULL, stdout=self.errors,
                                        stderr=self.errors)

    def window(self):
        """The program's window once it is mapped and has the keyboard; None
        if it does not come, or the program ends."""
        def probe():
            if self.process.poll() is not None:
                return "ended"
            return next((w for w in windows_of(self.process.pid)
                         if w.get("name") == TITLE and w.get("visible") and w.get("focused")), None)

        found = wait_for(probe)
        return found if isinstance(found, dict) else None

    def said(self):
        self.errors.seek(0)
        lines = self.errors.read().decode(errors="replace").splitlines(keepends=True)
        return "".join(line for line in lines if not line.startswith(QT_CLOSE_NOISE))

    def wait(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def close(self):
        """Closes the window as the user would; the exit code."""
        subprocess.run(["swaymsg", f"[pid={self.process.pid}] kill"], capture_output=True, timeout=10)
        return self.wait()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def check_started(report, program, what):
    window = program.window()
    return report.check(f"{what}: the window maps as a native Wayland client",
                        window is not None and window.get("shell") == "xdg_shell",
                        f"window {window}, exit code {program.process.poll()}, said {program.said()!r}")


def check_closes(report, program, what):
    code = program.close()
    said = program.said()
    report.check(f"{what}: closing the window ends the program with 0, nothing said", code == 0 and not said,
                 f"exit code {code}, said {said!r}")


class Pointer:
    """Clicks of one virtual pointer at a point of a node, in the bus's window
    coordinates: the window floats at a place of the output that the
    compositor tells. The pointer comes into the window before its first
    click: a click that is a new pointer's first event is not heard."""

    def __init__(self, program):
        socket, self.window, self.extent = screen_of(program)
        self.pointer = VirtualPointer(socket)
        self.pointer.move(self.window[0] + 5, self.window[1] + 5, self.extent)
        time.sleep(0.3)

    def click(self, node, x, y, button, double):
        for _ in range(2 if double else 1):
            self.pointer.click(self.window[0] + x, self.window[1] + y, self.extent, button)

    def close(self):
        self.pointer.close()


def window_size(program):
    """The window's size as the compositor has it."""
    rect = program.window()["window_rect"]
    return rect["width"], rect["height"]


def check_typing(report, program):
    app = wait_for(lambda: find_app(program.process.pid))
    if not report.check("the program appears on the accessibility bus", app is not None):
        return
    calc = Calculator(app)
    if not report.check("its display is on the bus", calc.display is not None):
        return
    keyboard = VirtualKeyboard(SOCKET)
    try:
        run = Run(report, app, calc, keyboard, Clipboard())
        run.layouts()
        for layout, group, cases in TWO_LAYOUTS:
            keyboard.use_layout(layout, group=group)
            run.cases(f"{layout}, layout {group + 1}", cases)
        keyboard.use_layout("us")
        run.clipboards("shift+equal", "equal")
        pointer = Pointer(program)
        try:
            TapeCheck(report, calc, keyboard, pointer, Clipboard(), lambda: window_size(program)).run()
        finally:
            pointer.close()
        check_hostile_offers(report, program, calc, keyboard, screen_of(program))
    finally:
        keyboard.close()


def check_start(report, path, what, changes, starts):
    program = Program(path, changes)
    try:
        if starts:
            if check_started(report, program, what):
                check_closes(report, program, what)
        else:
            code = program.wait()
            said = program.said()
            report.check(f"{what}: one line, status 1", code == 1 and said.count("\n") == 1 and "xvfb-run" in said,
                         f"exit code {code}, said {said!r}")
    finally:
        program.kill()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    path = sys.argv[1]
    report = Report()
    what = "a Wayland session without DISPLAY"
    program = Program(path, {})
    try:
        if check_started(report, program, what):
            check_typing(report, program)
            check_closes(report, program, what)
    finally:
        program.kill()
    for what, changes, starts in STARTS:
        check_start(report, path, what, changes, starts)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
