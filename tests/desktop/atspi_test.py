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
import time

import pyatspi
from Xlib import display

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import xwin  # noqa: E402
from a11y import APP_NAME, DISPLAY_NAME, KEY_NAMES, TITLE, Calculator, Report, act, close_and_check, find, \
    find_all, find_app, press, showing, shown_box, text_of, wait_for, xdotool  # noqa: E402
from hostile_calls import check_hostile_calls  # noqa: E402

MEMORY_EMPTY = "A memória üres"
# The keyboard's key of each key but a digit, which its description names.
KEYBOARD = {
    "Backspace": "Backspace", "CE": "Delete", "C": "Esc", "MC": "Ctrl+L", "MR": "Ctrl+R", "MS": "Ctrl+M",
    "M+": "Ctrl+P", "+/-": "F9", ",": ", vagy .", "/": "/ vagy :", "*": "* vagy X", "-": "-", "+": "+", "%": "%",
    "1/x": "R", "=": "= vagy Enter", "sqrt": "@",
}
# What a screen reader adds after each key's name, by caption: the keyboard's
# key for it, the memory keys first what memory holds (here at start); a
# digit nothing, its name being the number.
DESCRIPTIONS = {
    **{caption: f"Billentyű: {key}" for caption, key in KEYBOARD.items()},
    "MR": f"{MEMORY_EMPTY}. Billentyű: Ctrl+R", "MC": f"{MEMORY_EMPTY}. Billentyű: Ctrl+L",
    **{str(d): "" for d in range(10)},
}
# The display's texts the text queries run on, and the offsets they ask at.
QUERY_TEXTS = {
    "empty": "",
    "a result": "12",
    "the division message": "A nulla nem lehet osztó",
    "1 000 characters": "12,5 " * 200,
}
QUERY_TIME_LIMIT = 0.1  # seconds; a query that spins never answers at all
LIMIT = 1000  # the most characters the display holds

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


def middle(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def covered_keys(calc, dialog):
    """The keys whose middle (their caption) lies under the About panel."""
    box = dialog.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return [caption for caption, key in calc.keys.items() if key.name != "Bezárás" and
            box.x <= middle(key)[0] < box.x + box.width and box.y <= middle(key)[1] < box.y + box.height]


def reachable(key):
    state = key.getState()
    return [s for s in (pyatspi.STATE_SHOWING, pyatspi.STATE_FOCUSABLE) if state.contains(s)]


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

    dialog = find(calc.frame, pyatspi.ROLE_DIALOG, "Névjegy")
    if not check("the About panel is a dialog named Névjegy", dialog is not None and showing(dialog)):
        return
    covered = covered_keys(calc, dialog)
    check("the About panel covers keys", len(covered) >= 10, covered)
    seen = {caption: reachable(calc.keys[caption]) for caption in covered if reachable(calc.keys[caption])}
    check("no key the About panel covers is showing or focusable", not seen, seen)
    close = find(calc.frame, pyatspi.ROLE_PUSH_BUTTON, "Bezárás")
    if not check("the About panel's X key is named Bezárás", close is not None and showing(close)):
        return
    press(close)
    check("X hides the About texts", wait_for(lambda: not any(showing(label) for label in labels)))
    hidden = [caption for caption in covered if len(reachable(calc.keys[caption])) != 2]
    check("once it is closed, those keys are showing and focusable again", not hidden, hidden)


def check_descriptions(calc):
    wrong = {key: calc.keys[key].description if key in calc.keys else None for key in DESCRIPTIONS
             if key not in calc.keys or calc.keys[key].description != DESCRIPTIONS[key]}
    check("every key's description says what its name does not", not wrong and len(calc.keys) >= 27,
          f"differ: {wrong}")
    check("the display says what it holds", "szám" in calc.display.description, repr(calc.display.description))


def check_memory(calc):
    """MR's description, and MC's, follow what memory holds."""
    for keys, held in (("C 5 MS", "A memóriában: 5"), ("2 M+", "A memóriában: 7"), ("MC", MEMORY_EMPTY),
                       ("C MS", "A memóriában: 0")):
        calc.press(keys)
        said = {key: calc.keys[key].description for key in ("MR", "MC")}
        check(f"after {keys} MR and MC say {held!r}",
              said == {key: f"{held}. Billentyű: {KEYBOARD[key]}" for key in ("MR", "MC")}, said)
    calc.press("MC")


def text_queries(text, length):
    """Every text query at the offsets that matter: before the start, the
    start, the end and past it; each as (what, call). (Qt's bridge has no
    GetStringAtOffset, so paragraphs are asked for in the widget tests.)"""
    boundaries = {name: getattr(pyatspi, name) for name in dir(pyatspi) if name.startswith("TEXT_BOUNDARY_")
                  and name != "TEXT_BOUNDARY_TYPE"}
    for offset in (-1, 0, length, length + 1):
        for name, boundary in boundaries.items():
            for query in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                yield f"{query.__name__}({offset}, {name})", lambda q=query, o=offset, b=boundary: q(o, b)
        yield f"getAttributeRun({offset})", lambda o=offset: text.getAttributeRun(o, True)
        yield f"getAttributes({offset})", lambda o=offset: text.getAttributes(o)
        yield f"getCharacterAtOffset({offset})", lambda o=offset: text.getCharacterAtOffset(o)
        yield f"getCharacterExtents({offset})", lambda o=offset: text.getCharacterExtents(o, pyatspi.DESKTOP_COORDS)
        yield f"getText({offset}, -1)", lambda o=offset: text.getText(o, -1)
        yield f"getRangeExtents({offset}, -1)", lambda o=offset: text.getRangeExtents(o, -1, pyatspi.DESKTOP_COORDS)
    yield "getRangeExtents(-2**31, 2**31 - 1)", lambda: text.getRangeExtents(-2**31, 2**31 - 1, pyatspi.DESKTOP_COORDS)
    yield "characterCount", lambda: text.characterCount
    yield "caretOffset", lambda: text.caretOffset
    yield "getNSelections", text.getNSelections
    yield "getSelection(0)", lambda: text.getSelection(0)
    yield "getDefaultAttributes", text.getDefaultAttributes


def check_text_queries(calc):
    """The table of every query on every kind of text; a program that spins
    in one answers it and everything after it never."""
    editable = calc.display.queryEditableText()
    for kind, content in QUERY_TEXTS.items():
        editable.setTextContents(content)
        if not check(f"the display takes {kind} text", wait_for(lambda c=content: text_of(calc.display) == c or
                                                                 (not c and not text_of(calc.display)))):
            continue
        text = calc.display.queryText()
        length = len(content)
        slow = []
        for what, call in text_queries(text, length):
            started = time.monotonic()
            try:
                call()
            except Exception as e:  # noqa: BLE001 - no answer in time is an error too
                slow.append(f"{what}: {e}")
                break
            if time.monotonic() - started > QUERY_TIME_LIMIT:
                slow.append(f"{what}: {time.monotonic() - started:.3f} s")
        check(f"every text query on {kind} text answers within {QUERY_TIME_LIMIT * 1000:.0f} ms", not slow, slow)
        if slow:
            return
        runs = {tuple(text.getAttributeRun(offset, True)[1:]) for offset in (0, length // 2, length)}
        check(f"{kind} text is one attribute run", runs == {(0, length)}, runs)
        if length:
            last = text.getTextAtOffset(length, pyatspi.TEXT_BOUNDARY_WORD_START)
            check(f"the word at the end of {kind} text is its last word", last[0] == content.split(" ")[-1] or
                  content.endswith(" ") and last[0].strip() == content.split()[-1], last)


def check_edits(calc):
    """Edits through the bus obey the display's rules, and the number becomes
    the one being typed, as when typed."""
    editable = calc.display.queryEditableText()
    calc.press("C 7")
    for what, edit in (
            (f"setTextContents of {LIMIT + 1} characters", lambda: editable.setTextContents("1" * (LIMIT + 1))),
            ("insertText of 10 MB", lambda: editable.insertText(0, "5" * 10_000_000, 10_000_000)),
            (f"insertText that makes {LIMIT + 1} characters", lambda: editable.insertText(2, "1" * (LIMIT - 1),
                                                                                         LIMIT - 1))):
        edit()
        check(f"{what} is refused whole", text_of(calc.display) == "7,", f"display {text_of(calc.display)[:40]!r}")
    editable.insertText(100, "5", 1)
    check("insertText past the end adds at the end, with no padding", text_of(calc.display) == "7,5",
          repr(text_of(calc.display)))
    calc.press("+ 1 =")
    check("the inserted number is the number being typed", calc.shows("8,5") == "8,5", text_of(calc.display))
    editable.setTextContents("1" * LIMIT)
    check(f"setTextContents of {LIMIT} characters is taken", len(text_of(calc.display)) == LIMIT)
    editable.setTextContents("123")
    editable.deleteText(1, 100)
    check("deleteText past the end deletes to the end", text_of(calc.display) == "1", repr(text_of(calc.display)))
    calc.press("4")
    check("the edited number goes on being typed", calc.shows("14,") == "14,", text_of(calc.display))


def check_hostile(calc):
    check_hostile_calls(calc, check)


def check_conversion_error(calc):
    calc.press("C 7")
    calc.display.queryEditableText().setTextContents(CONVERSION_ERROR_TEXT)
    before = text_of(calc.display)
    check(f"the display takes {CONVERSION_ERROR_TEXT!r} as set", before == CONVERSION_ERROR_TEXT, repr(before))
    calc.press("+")

    def error_box():
        return shown_box(calc.app)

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


def x_window_box(pid):
    """Where the program's window is on the X screen, in its pixels."""
    disp = display.Display()
    try:
        windows = xwin.windows_of(disp, pid)
        if not windows:
            return None
        geometry = windows[0].get_geometry()
        origin = windows[0].translate_coords(disp.screen().root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)
    finally:
        disp.close()


def check_scaled(program):
    """At a scale factor of 2 the bus reports where things are in the
    screen's pixels: a click there presses the key, as a screen reader's
    mouse review would point at it."""
    scaled = subprocess.Popen([program], env=dict(os.environ, QT_SCALE_FACTOR="2"))
    try:
        app = wait_for(lambda: find_app(scaled.pid))
        calc = Calculator(app) if app else None
        if not check("at scale 2 the program is on the bus", calc is not None and calc.display is not None):
            return
        box = calc.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        window = wait_for(lambda: x_window_box(scaled.pid))
        check("at scale 2 the window is where the X server has it", window == (box.x, box.y, box.width, box.height),
              f"bus {(box.x, box.y, box.width, box.height)}, X {window}")
        pointed = {}
        for key in "7 + 5 =".split():
            x, y = middle(calc.keys[key])
            at = calc.frame.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
            pointed[key] = at.name if at else None
            xdotool("mousemove", x, y)
            xdotool("click", 1)
            time.sleep(0.3)
        check("at scale 2 the key at a key's middle is that key",
              all(KEY_NAMES.get(k, k) == v for k, v in pointed.items()), pointed)
        check("at scale 2 clicks at the keys' middles give 7 + 5 = 12", calc.shows("12") == "12",
              text_of(calc.display))
    finally:
        xwin.close_pid(scaled.pid)
        try:
            scaled.wait(timeout=10)
        except subprocess.TimeoutExpired:
            scaled.kill()
            scaled.wait()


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
                unnamed = sorted(set(KEY_NAMES) - set(calc.keys))
                check("the keys whose captions are no words are named in words", not unnamed and
                      {str(d) for d in range(10)} <= set(calc.keys), f"not found by name: {unnamed}")
                for part in (check_sequences, check_descriptions, check_memory, check_about, check_text_queries,
                             check_edits, check_hostile, check_conversion_error):
                    try:
                        part(calc)
                    except Exception as e:  # noqa: BLE001 - report and go on with the next part
                        check(part.__name__, False, repr(e))
        close_and_check(program, check)
        check_scaled(sys.argv[1])
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
