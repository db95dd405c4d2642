#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The calculator as a native Wayland client: started the ways a Wayland
session starts it, its window looked up in the compositor's tree, keys typed
on a virtual keyboard with real layouts, the display read back through the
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

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "desktop"))
from a11y import TITLE, Calculator, Report, find_app, text_of, wait_for  # noqa: E402
from vkbd import VirtualKeyboard  # noqa: E402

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

# Per keymap and active layout: keys typed after C, and what the display then
# shows. Keys are named as on a US keyboard: "0" is the key right of 9 (ö on a
# Hungarian one), "grave" the key left of 1 (0 on a Hungarian one). A key that
# must enter nothing is typed between two that do, so anything it entered
# would show.
TYPING = [
    ("us", 0, [
        ("plain digits", "7 8 9", "789,"),
        ("Shift+7 and Shift+1 enter 7 and 1", "shift+7 shift+1", "71,"),
        ("Ctrl+digit enters the digit", "ctrl+4 ctrl+2", "42,"),
        ("the key right of 9 enters 0", "5 0", "50,"),
        ("the key left of 1 enters nothing", "4 grave 3", "43,"),
        ("keypad 7 and 0 with NumLock enter nothing", "numlock 4 kp7 kp0 3 numlock", "43,"),
    ]),
    ("hu", 0, [
        ("plain digits", "1 2", "12,"),
        ("Shift+7 and Shift+1 enter 7 and 1", "shift+7 shift+1", "71,"),
        ("Ctrl+digit enters the digit", "ctrl+4 ctrl+2", "42,"),
        ("the key left of 1 enters 0", "5 grave", "50,"),
        ("ö enters nothing", "4 0 3", "43,"),
        ("keypad 7 and 0 with NumLock enter nothing", "numlock 4 kp7 kp0 3 numlock", "43,"),
    ]),
    # Key events name no layout: the program must tell which one typed.
    ("us,hu", 1, [
        ("Shift+7 and Shift+1 enter 7 and 1", "shift+7 shift+1", "71,"),
        ("the key left of 1 enters 0", "1 grave 2", "102,"),
        ("ö enters nothing", "1 0 2", "12,"),
    ]),
    ("us,hu", 0, [
        ("the key left of 1 enters nothing", "1 grave 2", "12,"),
        ("the key right of 9 enters 0", "1 0 2", "102,"),
    ]),
]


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


def check_typing(report, program):
    app = wait_for(lambda: find_app(program.process.pid))
    if not report.check("the program appears on the accessibility bus", app is not None):
        return
    calc = Calculator(app)
    if not report.check("its display is on the bus", calc.display is not None):
        return
    keyboard = VirtualKeyboard(SOCKET)
    try:
        for layout, group, cases in TYPING:
            keyboard.use_layout(layout, group)
            for what, keys, expected in cases:
                name = f"{layout}, layout {group + 1}: {what} ({keys} shows {expected})"
                try:
                    calc.press("C")
                    if calc.shows("0,") != "0,":
                        report.check(name, False, f"C leaves {text_of(calc.display)!r}")
                        continue
                    keyboard.type(keys)
                    got = calc.shows(expected)
                    report.check(name, got == expected, f"display shows {got!r}")
                except Exception as e:  # noqa: BLE001 - report and go on with the next case
                    report.check(name, False, repr(e))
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
