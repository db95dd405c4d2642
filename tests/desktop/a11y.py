# SPDX-License-Identifier: MIT
"""The calculator as its accessibility tree (AT-SPI) shows it: lookups that
wait for the tree to settle, keys pressed by their "Press" action, texts read
back. Shared by the desktop tests on X11 and on Wayland."""

import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from report import Report  # noqa: E402,F401 (the desktop tests take it from here)

APP_NAME = "pelikon_project"
TITLE = "Számológép"
DISPLAY_NAME = "Kijelző"
TIMEOUT = 15.0
# The keys a screen reader knows by a name in words, by their captions; a
# digit key is named by its caption.
KEY_NAMES = {
    "Backspace": "Utolsó számjegy törlése", "CE": "Bejegyzés törlése", "C": "Törlés", "MC": "Memória törlése",
    "MR": "Memória előhívása", "MS": "Memóriába mentés", "M+": "Memóriához adás", "+/-": "Előjelváltás",
    ",": "Tizedesvessző", "/": "Osztás", "*": "Szorzás", "-": "Kivonás", "+": "Összeadás", "%": "Százalék",
    "1/x": "Reciprok", "=": "Egyenlő", "sqrt": "Négyzetgyök",
}
CAPTIONS = {name: caption for caption, name in KEY_NAMES.items()}


def wait_for(probe, timeout=TIMEOUT):
    """probe() until it gives something true; the tree changes under us, so
    a lookup that fails half-way counts as not yet."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # noqa: BLE001 - objects vanish while we look
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def find(root, role, name=None):
    return pyatspi.findDescendant(
        root, lambda n: n is not None and n.getRole() == role and (name is None or n.name == name))


def find_all(root, role):
    return pyatspi.findAllDescendants(root, lambda n: n is not None and n.getRole() == role)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if action not in names:
        raise LookupError(f"{node.name!r} has no action {action!r}, only {names}")
    actions.doAction(names.index(action))


def press(button):
    """Presses a key and waits for its click. Qt's Press action animates the
    click: the key stays down for 100 ms, and a second press meanwhile is
    merged into the first."""
    act(button, "Press")
    if not wait_for(lambda: not button.getState().contains(pyatspi.STATE_PRESSED), timeout=5):
        raise TimeoutError(f"{button.name!r} stays pressed")


def text_of(node):
    return node.queryText().getText(0, -1)


def shown_box(app):
    """The error box or another dialog the program shows, or None."""
    for node in app:
        if node is not None and node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and showing(node):
            return node
    return None


def close_and_check(program, check, label="closing the window"):
    """Closes the program's windows as a window manager would; it must end with 0."""
    import xwin  # X11 only: the Wayland test has no X library to load  # noqa: PLC0415
    closed = xwin.close_pid(program.pid)
    try:
        code = program.wait(timeout=10)
    except subprocess.TimeoutExpired:
        code = None
    check(f"{label} ends the program with 0", closed >= 1 and code == 0, f"windows closed {closed}, exit code {code}")


def xdotool(*args):
    """Real input through the X server."""
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=10)


def find_app(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP_NAME and app.get_process_id() == pid:
            return app
    return None


class Calculator:
    def __init__(self, app):
        self.app = app
        self.frame = find(app, pyatspi.ROLE_FRAME, TITLE)
        self.display = find(self.frame, pyatspi.ROLE_TEXT, DISPLAY_NAME) if self.frame else None
        # By caption.
        self.keys = {CAPTIONS.get(b.name, b.name): b for b in find_all(self.frame, pyatspi.ROLE_PUSH_BUTTON)} \
            if self.frame else {}

    def press(self, keys):
        for key in keys.split():
            if key not in self.keys:
                raise LookupError(f"no key named {key!r}")
            press(self.keys[key])

    def shows(self, expected):
        """The display's text once it is expected, else its last text."""
        seen = wait_for(lambda: text_of(self.display) == expected and expected, timeout=5)
        return expected if seen else text_of(self.display)
