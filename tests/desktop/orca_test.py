#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The calculator as a blind user hears it: Orca, Debian's screen reader,
runs against the real program, keys are pressed and clicked with real input
events, and what Orca speaks is read from its debug file (a SPEECH OUTPUT
line for each utterance).

    orca_test.py PROGRAM

orca.sh sets up what it needs: an X server, a D-Bus session, speech-dispatcher
writing to a file, a Hungarian locale, and these variables: ORCA_TEST_DEBUG
(Orca's debug file), ORCA_TEST_PREFS (its settings folder) and
ORCA_TEST_SPOKEN (the file speech-dispatcher's module writes).
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from Xlib import X, display

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from a11y import Calculator, Report, close_and_check, find, find_app, showing, text_of, wait_for, xdotool  # noqa: E402

DEBUG = os.environ.get("ORCA_TEST_DEBUG", "")
PREFS = os.environ.get("ORCA_TEST_PREFS", "")
SPOKEN = os.environ.get("ORCA_TEST_SPOKEN", "")
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{'established")
NOTIFICATION = "értesítés"
DIVISION_MESSAGE = "A nulla nem lehet osztó"
ABOUT_TEXTS = ["Pelikon számológép 1.0", "Készítette: a Pelikon fejlesztői", "Budapest", "2026. december"]

# Orca itself (/usr/bin/orca, which names its process orca), with its debug
# file written line by line: it leaves it to Python's buffer, which would
# hold back what was said until more follows.
ORCA = """
import builtins, runpy, sys
debug_file, prefs = sys.argv[1:3]
real_open = builtins.open
def line_by_line(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode and not args:
        kwargs.setdefault("buffering", 1)
    return real_open(file, mode, *args, **kwargs)
builtins.open = line_by_line
sys.argv = ["orca", "--debug-file", debug_file, "-u", prefs]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""

report = Report()
check = report.check


def said_in_order(lines, phrases):
    """Whether the phrases were said in this order, each within one line."""
    wanted = 0
    for line in lines:
        while wanted < len(phrases) and phrases[wanted] in line:
            wanted += 1
    return wanted == len(phrases)


class Speech:
    """What Orca has said, in steps: each step is what came after the last."""

    def __init__(self, path):
        self.path = path
        self.heard = 0

    def lines(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return [m.group(1) for m in map(SPEECH.search, f) if m]
        except FileNotFoundError:
            return []

    def step(self, expected=(), timeout=8.0, quiet=0.7):
        """The lines said since the last step, once the expected phrases were
        said and then nothing for a while; all of them when time is up."""
        deadline = time.monotonic() + timeout
        count, changed = -1, time.monotonic()
        while True:
            lines = self.lines()[self.heard:]
            now = time.monotonic()
            if len(lines) != count:
                count, changed = len(lines), now
            if (said_in_order(lines, expected) and now - changed >= quiet) or now > deadline:
                self.heard += len(lines)
                return lines


def keys(*names):
    for name in names:
        xdotool("key", name)
        time.sleep(0.15)


def chord(modifier, key=None):
    """A modifier held while a key is pressed, or alone, at a person's pace:
    Orca tells word navigation from a caret move by the Ctrl still held."""
    xdotool("keydown", modifier)
    time.sleep(0.1)
    if key:
        xdotool("key", key)
        time.sleep(0.3)
    xdotool("keyup", modifier)
    time.sleep(0.15)


def click(node):
    """A real click at the middle of where the accessibility bus says the control is."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool("mousemove", box.x + box.width // 2, box.y + box.height // 2)
    xdotool("click", 1)


def window_manager_runs():
    disp = display.Display()
    try:
        atom = disp.intern_atom("_NET_SUPPORTING_WM_CHECK")
        return disp.screen().root.get_full_property(atom, X.AnyPropertyType) is not None
    finally:
        disp.close()


def expect(speech, name, action, phrases, quiet_notice=False):
    """Does action, then checks that Orca said the phrases, in order; with
    quiet_notice, that it announced nothing. Returns what it said."""
    action()
    lines = speech.step(phrases)
    ok = said_in_order(lines, phrases)
    if quiet_notice:
        ok = ok and not any(NOTIFICATION in line for line in lines)
    check(name, ok, f"said {lines}")
    return lines


def check_keyboard(speech, calc):
    said = []
    said += expect(speech, "a digit typed is spoken", lambda: keys("7"), [f"{NOTIFICATION} 7,"])
    said += expect(speech, "Shift+Tab to + says the key and its description", lambda: keys(*["shift+Tab"] * 6),
                   ["+ gomb", "Összeadás"])
    said += expect(speech, "Space on + announces nothing: the display stays", lambda: keys("space"), [],
                   quiet_notice=True)
    said += expect(speech, "the second number is spoken", lambda: keys("5"), [f"{NOTIFICATION} 5,"])
    said += expect(speech, "Tab to = says the key", lambda: keys(*["Tab"] * 3), ["= gomb", "Egyenlő"])
    said += expect(speech, "Space on = speaks the result", lambda: keys("space"), [f"{NOTIFICATION} 12"])
    print("7 + 5 = by keyboard, Orca said:", said, flush=True)
    check("7 + 5 = by keyboard: 7, then 5, then 12", said_in_order(
        said, [f"{NOTIFICATION} 7,", f"{NOTIFICATION} 5,", f"{NOTIFICATION} 12"]))


def check_display(speech, calc):
    expect(speech, "Tab over sqrt to the display reads it", lambda: keys("Tab", "Tab"),
           ["sqrt gomb", "Négyzetgyök", "Kijelző", "12"])
    expect(speech, "Ctrl+Left and Ctrl+Right read the display by word", lambda: (chord("ctrl", "Left"), chord("ctrl", "Right")),
           ["12"])
    started = time.monotonic()
    try:
        text = text_of(calc.display)
    except Exception as e:  # noqa: BLE001 - a hung program answers nothing
        text = repr(e)
    check("the program answers after word reading", text == "12" and time.monotonic() - started < 2, text)


def check_mouse(speech, calc):
    said = []
    for key, phrases in (("C", [f"{NOTIFICATION} 0,"]), ("7", [f"{NOTIFICATION} 7,"]), ("+", ["+ gomb"]),
                         ("5", [f"{NOTIFICATION} 5,"]), ("=", [f"{NOTIFICATION} 12"])):
        said += expect(speech, f"a click on {key} is heard", lambda k=key: click(calc.keys[k]), phrases)
    print("7 + 5 = by mouse, Orca said:", said, flush=True)
    check("7 + 5 = by mouse: 7, then 5, then 12", said_in_order(
        said, [f"{NOTIFICATION} 7,", f"{NOTIFICATION} 5,", f"{NOTIFICATION} 12"]))
    check("the + click announces nothing", not any(NOTIFICATION in line and "+" in line for line in said))
    for key in ("C", "1", "/", "0"):
        click(calc.keys[key])
        time.sleep(0.2)
    speech.step()
    expect(speech, "1 / 0 = speaks the division message", lambda: click(calc.keys["="]),
           [f"{NOTIFICATION} {DIVISION_MESSAGE}"])


def check_about(speech, calc):
    close = find(calc.frame, pyatspi.ROLE_PUSH_BUTTON, "Bezárás")
    expect(speech, "F10 opens the menu", lambda: keys("F10"), ["Súgó"])
    expect(speech, "Down goes to Névjegy", lambda: keys("Down"), ["Névjegy"])
    said = expect(speech, "Enter opens the About panel as a dialog and Orca reads it", lambda: keys("Return"),
                  ["Névjegy párbeszédablak", "Bezárás gomb"], quiet_notice=True)
    missing = [t for t in ABOUT_TEXTS if not any(t in line for line in said)]
    check("Orca reads the About panel's texts", not missing, f"missing {missing}, said {said}")
    check("the About panel has the focus", close is not None and close.getState().contains(pyatspi.STATE_FOCUSED))
    expect(speech, "Escape closes it and the focus is back on =", lambda: keys("Escape"), ["= gomb"],
           quiet_notice=True)
    check("the About panel is hidden", close is not None and wait_for(lambda: not showing(close), timeout=3))
    expect(speech, "a lone Alt opens the menu bar", lambda: chord("alt"), ["Súgó"])
    expect(speech, "Escape leaves the menu bar", lambda: keys("Escape"), [])


def main():
    if len(sys.argv) != 2 or not DEBUG:
        sys.exit(__doc__)
    started = []

    def start(command, **kwargs):
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL, **kwargs)
        started.append(process)
        return process

    speech = Speech(DEBUG)
    try:
        start(["openbox"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        check("openbox manages the screen", wait_for(window_manager_runs, timeout=10))
        with open(os.path.join(PREFS, "orca.out"), "w", encoding="utf-8") as out:
            start([sys.executable, "-c", ORCA, DEBUG, PREFS], stdout=out, stderr=subprocess.STDOUT)
        on = speech.step(["A képernyőolvasó bekapcsolva"], timeout=30)
        if not check("Orca starts and says so", said_in_order(on, ["A képernyőolvasó bekapcsolva"]), f"said {on}"):
            return report.finish()
        spoken = open(SPOKEN, encoding="utf-8").read() if os.path.exists(SPOKEN) else ""
        check("speech-dispatcher's module received it", "A képernyőolvasó bekapcsolva" in spoken, repr(spoken))

        program = start([sys.argv[1]])
        app = wait_for(lambda: find_app(program.pid))
        if not check("the program appears on the accessibility bus", app is not None):
            return report.finish()
        calc = Calculator(app)
        expect(speech, "start-up: the window and the focused key with its description", lambda: None,
               ["Számológép keret", "Backspace gomb", "Utolsó számjegy törlése"], quiet_notice=True)
        for part in (check_keyboard, check_display, check_mouse, check_about):
            try:
                part(speech, calc)
            except Exception as e:  # noqa: BLE001 - report and go on with the next part
                check(part.__name__, False, repr(e))
        close_and_check(program, check)
    finally:
        for process in reversed(started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
