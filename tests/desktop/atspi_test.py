#!/usr/bin/python3
"""The calculator driven through its accessibility tree (AT-SPI), as a screen
reader or a switch device would: keys pressed by their "Press" action, the
display, the About panel and the error box read back as text.

    atspi_test.py PROGRAM

Needs an X display, a D-Bus session and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
(atspi.sh sets them up).
"""

import os
import subprocess
import sys
import time

import pyatspi

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import xwin  # noqa: E402

APP_NAME = "pelikon_project"
TITLE = "Számológép"
DISPLAY_NAME = "Kijelző"
TIMEOUT = 15.0

# Key presses and what the display then shows.
SEQUENCES = [
    ("7 + 5 =", "12"),
    ("C 7 / 0 =", "A nulla nem lehet osztó"),
    ("C 1 , 5 * 4 =", "6"),
]
ABOUT_TEXTS = ["Pelikon számológép 1.0", "Készítette: a Pelikon fejlesztői", "Budapest", "2026. december"]
# Empties the display, then asks for the empty text as a number.
CONVERSION_ERROR_KEYS = "C 7 Backspace Backspace +"
CONVERSION_ERROR = "'' nem érvényes szám."

passed = failed = 0


def check(name, ok, detail=""):
    global passed, failed
    if ok:
        passed += 1
        print(f"PASS: {name}", flush=True)
    else:
        failed += 1
        print(f"FAIL: {name}" + (f" ({detail})" if detail else ""), flush=True)
    return ok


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
        self.keys = {b.name: b for b in find_all(self.frame, pyatspi.ROLE_PUSH_BUTTON)} if self.frame else {}

    def press(self, keys):
        for key in keys.split():
            if key not in self.keys:
                raise LookupError(f"no key named {key!r}")
            press(self.keys[key])

    def shows(self, expected):
        """The display's text once it is expected, else its last text."""
        seen = wait_for(lambda: text_of(self.display) == expected and expected, timeout=5)
        return expected if seen else text_of(self.display)


def check_sequences(calc):
    for keys, expected in SEQUENCES:
        try:
            calc.press(keys)
            got = calc.shows(expected)
            check(f"{keys} shows {expected!r}", got == expected, f"display shows {got!r}")
        except Exception as e:  # noqa: BLE001
            check(f"{keys} shows {expected!r}", False, repr(e))


def about_labels(calc):
    labels = {label.name: label for label in find_all(calc.frame, pyatspi.ROLE_LABEL)}
    return [labels.get(text) for text in ABOUT_TEXTS]


def check_about(calc):
    labels = about_labels(calc)
    missing = [t for t, label in zip(ABOUT_TEXTS, labels) if label is None]
    if not check("the About texts are in the tree", not missing, f"missing {missing}"):
        return
    check("the About texts are hidden at start", not any(showing(label) for label in labels))

    menu = find(calc.app, pyatspi.ROLE_MENU_ITEM, "Súgó")
    item = find(calc.app, pyatspi.ROLE_MENU_ITEM, "Névjegy")
    if not check("the menu has Súgó > Névjegy", menu is not None and item is not None):
        return
    act(menu, "ShowMenu")
    check("Súgó opens its menu", wait_for(lambda: showing(item)))
    act(item, "Press")
    check("Névjegy shows the About texts", wait_for(lambda: all(showing(label) for label in labels)),
          f"showing: {[label.name for label in labels if showing(label)]}")
    # Qt's Press on a menu item triggers it but leaves its menu open, so
    # close the menu the way it was opened.
    if showing(item):
        act(menu, "ShowMenu")
    check("the menu closes again", wait_for(lambda: not showing(item), timeout=5))

    close = find(calc.frame, pyatspi.ROLE_PUSH_BUTTON, "X")
    if not check("the About panel has an X key", close is not None and showing(close)):
        return
    press(close)
    check("X hides the About texts", wait_for(lambda: not any(showing(label) for label in labels)))


def check_conversion_error(calc):
    keys, last = CONVERSION_ERROR_KEYS.rsplit(" ", 1)
    calc.press(keys)
    before = text_of(calc.display)
    calc.press(last)

    def error_box():
        for node in calc.app:
            if node is not None and node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and showing(node):
                return node
        return None

    box = wait_for(error_box)
    if not check(f"{CONVERSION_ERROR_KEYS} opens an error box", box is not None):
        return
    check("the error box has the application's title", box.name == APP_NAME, f"title {box.name!r}")
    texts = [label.name for label in find_all(box, pyatspi.ROLE_LABEL)]
    check(f"the error box says {CONVERSION_ERROR!r}", CONVERSION_ERROR in texts, f"texts {texts}")
    ok = find(box, pyatspi.ROLE_PUSH_BUTTON, "OK")
    if not check("the error box has an OK key", ok is not None):
        return
    press(ok)
    check("OK dismisses the error box", wait_for(lambda: error_box() is None))
    check("the display is as before the error", text_of(calc.display) == before,
          f"{text_of(calc.display)!r}, was {before!r}")


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = subprocess.Popen([sys.argv[1]])
    try:
        app = wait_for(lambda: find_app(program.pid))
        if check("the program appears on the accessibility bus", app is not None):
            calc = Calculator(app)
            check(f"its window is titled {TITLE!r}", calc.frame is not None)
            if calc.frame is not None:
                check(f"the display is exposed as text named {DISPLAY_NAME!r}", calc.display is not None)
                check("the keys are named by their captions",
                      {"0", "7", "+", "=", "Backspace", "C", "MS", "sqrt"} <= set(calc.keys), sorted(calc.keys))
                for part in (check_sequences, check_about, check_conversion_error):
                    try:
                        part(calc)
                    except Exception as e:  # noqa: BLE001 - report and go on with the next part
                        check(part.__name__, False, repr(e))
        closed = xwin.close_pid(program.pid)
        try:
            code = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        check("closing the window ends the program with 0", closed >= 1 and code == 0,
              f"windows closed {closed}, exit code {code}")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
