#!/usr/bin/python3
# SPDX-License-Identifier: MIT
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

import pyatspi

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import xwin  # noqa: E402
from a11y import APP_NAME, DISPLAY_NAME, TITLE, Calculator, Report, act, find, find_all, find_app, press, \
    showing, text_of, wait_for  # noqa: E402

# Key presses and what the display then shows.
SEQUENCES = [
    ("7 + 5 =", "12"),
    ("C 7 / 0 =", "A nulla nem lehet osztó"),
    ("C 1 , 5 * 4 =", "6"),
]
ABOUT_TEXTS = ["Pelikon számológép 1.0", "Készítette: a Pelikon fejlesztői", "Budapest", "2026. december"]
# A word set into the display, as a screen reader sets text, then a key that
# needs the number on display.
CONVERSION_ERROR_TEXT = "abc"
CONVERSION_ERROR = "'abc' nem érvényes szám."

report = Report()
check = report.check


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
    calc.press("C 7")
    calc.display.queryEditableText().setTextContents(CONVERSION_ERROR_TEXT)
    before = text_of(calc.display)
    check(f"the display takes {CONVERSION_ERROR_TEXT!r} as set", before == CONVERSION_ERROR_TEXT, repr(before))
    calc.press("+")

    def error_box():
        for node in calc.app:
            if node is not None and node.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and showing(node):
                return node
        return None

    box = wait_for(error_box)
    if not check(f"+ on {CONVERSION_ERROR_TEXT!r} opens an error box", box is not None):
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
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
