#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The calculator as a blind user hears it: Orca, Debian's screen reader,
runs against the real program, keys are pressed on the Hungarian layout (and
clicked) with real input events, and what Orca speaks is read from its debug
file (a SPEECH OUTPUT line for each utterance).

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
from a11y import KEY_NAMES, Calculator, Report, close_and_check, find, find_app, showing, text_of, wait_for, \
    xdotool  # noqa: E402

DEBUG = os.environ.get("ORCA_TEST_DEBUG", "")
PREFS = os.environ.get("ORCA_TEST_PREFS", "")
SPOKEN = os.environ.get("ORCA_TEST_SPOKEN", "")
SPEECH = re.compile(r"SPEECH OUTPUT: '(.*)' ?\{'established")
# Orca's word for a notification; the display's changes are spoken without it.
NOTIFICATION = "értesítés"
# The error box is an alert, for which Orca has the same word, then its title.
ERROR_BOX = f"{NOTIFICATION} pelikon_project"
DIVISION_MESSAGE = "A nulla nem lehet osztó"
WINDOW = "Számológép keret"
# The keys in their tab order from Backspace on, by caption.
TAB_ORDER = ["Backspace", "CE", "C", "MC", "MR", "MS", "M+", "7", "4", "1", "0", "8", "5", "2", "+/-", "9", "6", "3",
             ",", "/", "*", "-", "+", "%", "1/x", "=", "sqrt"]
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
        self.read = 0  # bytes of the debug file read so far, up to a whole line
        self.said = []

    def lines(self):
        """Everything said so far. The debug file grows by megabytes, so only
        what was added since the last call is read."""
        try:
            with open(self.path, "rb") as f:
                f.seek(self.read)
                added = f.read()
        except FileNotFoundError:
            return self.said
        whole = added.rfind(b"\n") + 1
        self.read += whole
        for line in added[:whole].decode("utf-8", errors="replace").splitlines():
            match = SPEECH.search(line)
            if match:
                self.said.append(match.group(1))
        return self.said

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
            time.sleep(0.02)


def keys(*names):
    for name in names:
        xdotool("key", name)
        time.sleep(0.15)


def tab(count=1):
    keys(*["Tab"] * count)


def backtab(count=1):
    keys(*["shift+Tab"] * count)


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


def named(caption):
    """What Orca calls a key: its name in words, or a digit's caption."""
    return f"{KEY_NAMES.get(caption, caption)} gomb"


def focused(node):
    return node is not None and node.getState().contains(pyatspi.STATE_FOCUSED)


def expect(speech, name, action, phrases, never=()):
    """Does action, then checks that Orca said the phrases, in order, and none
    of the phrases never. Returns what it said."""
    action()
    lines = speech.step(phrases)
    heard = [n for n in never if any(n in line for line in lines)]
    check(name, said_in_order(lines, phrases) and not heard, f"said {lines}")
    return lines


def check_start(speech, calc):
    expect(speech, "start-up: the window, the focused key by name, then the display", lambda: None,
           [WINDOW, named("Backspace"), "0,"])


def check_names(speech, calc):
    """Every key by its name in words, each word once: Tab from Backspace round to sqrt."""
    said = expect(speech, "Tab names every key in words, and a digit by its number alone",
                  lambda: tab(len(TAB_ORDER) - 1), [named(caption) for caption in TAB_ORDER[1:]],
                  never=["Számjegy"])
    check("a key names its keyboard key: + says Billentyű: +", any("Billentyű: +" in line for line in said),
          f"said {said}")
    twice = [caption for caption, name in KEY_NAMES.items()
             if sum(line.strip(". ") in (name, named(caption)) for line in said) > 1]
    check("no key's name is said twice", not twice, f"twice: {twice}, said {said}")
    check("the comma key is Tizedesvessző", said_in_order(said, [named(",")]), f"said {said}")


def check_keyboard(speech, calc):
    said = []
    said += expect(speech, "a digit typed is spoken", lambda: keys("7"), ["7,"], never=[NOTIFICATION])
    said += expect(speech, "Shift+Tab to + says the key by name", lambda: backtab(4), [named("+")])
    said += expect(speech, "Space on + confirms it in words", lambda: keys("space"), ["plusz"])
    said += expect(speech, "the second number is spoken", lambda: keys("5"), ["5,"])
    said += expect(speech, "Tab to = says the key", lambda: tab(3), [named("=")])
    said += expect(speech, "Space on = speaks the result", lambda: keys("space"), ["12"], never=[NOTIFICATION])
    print("7 + 5 = by keyboard, Orca said:", said, flush=True)
    check("7 + 5 = by keyboard: 7, plusz, 5, 12", said_in_order(said, ["7,", "plusz", "5,", "12"]))


def check_typed_keys(speech, calc):
    """The calculator's keys typed on the Hungarian layout are heard as their
    clicks are: Shift+3 is +, Shift+7 is =, Escape is C; the focus stays."""
    said = []
    said += expect(speech, "Escape presses C", lambda: keys("Escape"), ["0,"])
    said += expect(speech, "7 typed", lambda: keys("7"), ["7,"])
    said += expect(speech, "Shift+3 types + and is confirmed in words", lambda: keys("shift+3"), ["plusz"])
    said += expect(speech, "5 typed", lambda: keys("5"), ["5,"])
    said += expect(speech, "Shift+7 types = and the result is spoken", lambda: keys("shift+7"), ["12"],
                   never=[NOTIFICATION])
    print("7 + 5 = typed, Orca said:", said, flush=True)
    check("7 + 5 = typed: 0, 7, plusz, 5, 12", said_in_order(said, ["0,", "7,", "plusz", "5,", "12"]))


def check_display(speech, calc):
    said = expect(speech, "Tab over sqrt to the display reads it", lambda: tab(2),
                  [named("sqrt"), "Kijelző", "12"])
    readings = [line for line in said if "12" in line]
    check("the display's number is read once", len(readings) == 1 and not any("kijelölve" in line for line in said),
          f"said {said}")
    expect(speech, "Ctrl+Left and Ctrl+Right read the display by word", lambda: (chord("ctrl", "Left"), chord("ctrl", "Right")),
           ["12"])
    started = time.monotonic()
    try:
        text = text_of(calc.display)
    except Exception as e:  # noqa: BLE001 - a hung program answers nothing
        text = repr(e)
    check("the program answers after word reading", text == "12" and time.monotonic() - started < 2, text)
    expect(speech, "leaving the display says nothing of a selection", lambda: tab(), [named("Backspace")],
           never=["kijelölve"])


def check_memory(speech, calc):
    expect(speech, "a digit typed", lambda: keys("5"), ["5,"])
    said = expect(speech, "MS says what it stored", lambda: (tab(5), keys("space")),
                  [named("MS"), "Memóriába mentve: 5"])
    check("MS is heard once, not as the display's change as well", not any(line.strip(". ") == "5" for line in said),
          f"said {said}")
    expect(speech, "MR tells what memory holds", lambda: backtab(), [named("MR"), "A memóriában: 5"])
    expect(speech, "MC tells what memory holds", lambda: backtab(), [named("MC"), "A memóriában: 5"])
    expect(speech, "MC says it cleared the memory", lambda: keys("space"), ["Memória törölve"])
    expect(speech, "MR then tells that memory is empty", lambda: tab(), [named("MR"), "A memória üres"])


def put_on_clipboard(text):
    # xclip stays behind to serve the selection: no pipe of ours may stay open with it.
    subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=10, check=True)


def check_every_key(speech, calc):
    """The keys with no character of their own, from the keyboard with the
    focus on a key, each confirmed as its click is; paste and copy heard."""
    calc.keys["5"].queryComponent().grabFocus()
    wait_for(lambda: focused(calc.keys["5"]), timeout=5)
    speech.step()
    keys("Escape", "5")
    speech.step(["5,"])
    expect(speech, "Ctrl+M stores and says so", lambda: keys("ctrl+m"), ["Memóriába mentve: 5"])
    keys("7")
    speech.step(["7,"])
    expect(speech, "Ctrl+P adds and says what memory holds", lambda: keys("ctrl+p"),
           ["Memóriához adva: 7. A memóriában: 12"])
    keys("Escape")
    speech.step(["0,"])
    expect(speech, "Ctrl+R recalls", lambda: keys("ctrl+r"), ["12"])
    expect(speech, "Ctrl+L clears the memory", lambda: keys("ctrl+l"), ["Memória törölve"])
    keys("9")
    speech.step(["9,"])
    expect(speech, "@ (AltGr+V) is the square root", lambda: keys("ISO_Level3_Shift+v"), ["3"])
    expect(speech, "r is the reciprocal", lambda: keys("r"), ["0,333333333333333"])
    expect(speech, "F9 changes the sign", lambda: keys("F9"), ["-0,333333333333333"])
    keys("Escape")
    speech.step(["0,"])
    put_on_clipboard("42")
    expect(speech, "Ctrl+V with the focus on a key is heard as the number pasted", lambda: keys("ctrl+v"), ["42"])
    expect(speech, "Ctrl+C is confirmed", lambda: keys("ctrl+c"), ["Vágólapra másolva: 42"])
    expect(speech, "Enter on the pasted number", lambda: keys("Return"), ["42"])
    expect(speech, "Backspace on a result says there is nothing to delete", lambda: keys("BackSpace"),
           ["Nincs mit törölni"], never=[named("Backspace")])
    said = expect(speech, "an operator says the number it waits with", lambda: keys("shift+3"), ["42 plusz"])
    check("the operator's word is not said twice: the key's echo, then the number with it",
          sum(line.strip(". ") == "plusz" for line in said) <= 1, f"said {said}")


def check_fast_typing(speech, calc):
    """Keys typed as fast as people type: each number heard once."""
    keys("Escape")
    speech.step(["0,"])
    xdotool("key", "--delay", "30", "2", "0", "0")
    said = speech.step(["200,"])
    check("200 typed 30 ms a key is heard once as 200,", sum(line.strip(". ") == "200," for line in said) == 1,
          f"said {said}")
    xdotool("key", "--delay", "80", "shift+3", "5", "shift+7")
    said = speech.step(["205"])
    check("+5= typed 80 ms a key: the result heard once", sum(line.strip(". ") == "205" for line in said) == 1,
          f"said {said}")
    # Where the error box's part begins: on MR.
    calc.keys["MR"].queryComponent().grabFocus()
    wait_for(lambda: focused(calc.keys["MR"]), timeout=5)
    speech.step()


def check_error_box(speech, calc):
    expect(speech, "Shift+Tab round to the display", lambda: backtab(5), ["Kijelző"])
    keys("ctrl+a", "Delete")
    speech.step()
    check("the display is emptied", calc.shows("") == "", text_of(calc.display))
    expect(speech, "Shift+Tab to +", lambda: backtab(5), [named("+")])
    expect(speech, "+ on an empty display opens the error box", lambda: keys("space"),
           ["'' nem érvényes szám", "OK gomb"])
    expect(speech, "closing the box gives the focus back", lambda: keys("space"), [named("+")])
    # A refused paste into the focused display: once the box is gone the
    # display, which has the focus again, is read once.
    expect(speech, "Tab on to the display", lambda: tab(5), ["Kijelző"])
    keys("1", "2")
    speech.step(["12,"])
    put_on_clipboard("1.234")
    expect(speech, "a paste with two readings opens the error box", lambda: keys("ctrl+v"),
           ["kétféleképpen olvasható", "OK gomb"])
    said = expect(speech, "closing the box reads the display once", lambda: keys("Return"), ["12,"])
    check("the display's 12 is read once after the box", sum("12," in line for line in said) == 1, f"said {said}")
    backtab(5)
    speech.step([named("+")])


def check_about(speech, calc):
    close = find(calc.frame, pyatspi.ROLE_PUSH_BUTTON, "Bezárás")
    expect(speech, "F10 opens the menu", lambda: keys("F10"), ["Nézet"])
    expect(speech, "Right goes on to Súgó's Névjegy", lambda: keys("Right"), ["Névjegy"])
    said = expect(speech, "Enter opens the About panel as a dialog and Orca reads it, and not the window after it",
                  lambda: keys("Return"), ["Névjegy párbeszédablak", "Bezárás gomb"], never=[WINDOW])
    missing = [t for t in ABOUT_TEXTS if not any(t in line for line in said)]
    check("Orca reads the About panel's texts", not missing, f"missing {missing}, said {said}")
    check("the About panel has the focus", focused(close))
    for what, move in (("Tab", tab), ("Shift+Tab", backtab)):
        said = expect(speech, f"{what} in the About panel goes to no covered key", move, [],
                      never=[named(caption) for caption in TAB_ORDER] + [WINDOW])
        check(f"after {what} the About panel keeps the focus", focused(close), f"said {said}")
    expect(speech, "Escape closes it, the focus is back on + and the display is read", lambda: keys("Escape"),
           [named("+"), "12,"], never=[WINDOW])
    check("the About panel is hidden", close is not None and wait_for(lambda: not showing(close), timeout=3))
    expect(speech, "a lone Alt opens the menu bar", lambda: chord("alt"), ["Nézet"])
    expect(speech, "Escape leaves the menu bar", lambda: keys("Escape"), [])


def check_tape(speech, calc):
    """The tape from the menu, reached by Tab after the keypad and read by
    line; a new line is heard only as the display's result."""
    expect(speech, "F10 opens the menu", lambda: keys("F10"), ["Nézet"])
    expect(speech, "Down goes to Szalag, heard with its shortcut", lambda: keys("Down"), ["Szalag", "Ctrl+H"],
           never=["bejelölve"])
    expect(speech, "Enter opens the tape, the focus is back on +", lambda: keys("Return"), [named("+")])
    tape = find(calc.frame, pyatspi.ROLE_TEXT, "Szalag")
    if not check("the tape is on the bus as Szalag", tape is not None and wait_for(lambda: showing(tape))):
        return
    expect(speech, "Escape presses C", lambda: keys("Escape"), ["0,"])
    expect(speech, "Tab after the keypad reaches the tape", lambda: tab(5), ["Szalag"])
    check("the tape has the focus", focused(tape))
    for typed, step, result in ((("7", "shift+3", "5", "shift+7"), "7 + 5 = 12", "12"),
                                (("shift+3", "1", "shift+7"), "12 + 1 = 13", "13")):
        expect(speech, f"{step} typed in the tape: the result is heard, not the tape's new line",
               lambda t=typed: keys(*t), [result], never=[step])
    lines = text_of(tape).split("\n")
    check("the tape's last lines are the steps", lines[-2:] == ["7 + 5 = 12", "12 + 1 = 13"], f"lines {lines[-3:]}")
    expect(speech, "Up reads the line before", lambda: keys("Up"), ["7 + 5 = 12"])
    expect(speech, "Down reads the newest line", lambda: keys("Down"), ["12 + 1 = 13"])
    expect(speech, "Enter on the line before gives its result", lambda: keys("Up", "Return"), ["7 + 5 = 12", "12"])
    expect(speech, "the menu item says the tape is open", lambda: keys("F10", "Down"), ["Szalag", "bejelölve"])
    expect(speech, "Escape twice leaves the menu", lambda: keys("Escape", "Escape"), ["Szalag"])
    expect(speech, "Ctrl+H closes the tape; the focus goes on to the display", lambda: chord("ctrl", "h"),
           ["Kijelző"])
    check("the tape is hidden", wait_for(lambda: not showing(tape), timeout=3))
    expect(speech, "Shift+Tab back to +", lambda: backtab(5), [named("+")])


def check_mouse(speech, calc):
    said = []
    for key, phrases in (("C", ["0,"]), ("7", ["7,"]), ("+", ["plusz"]), ("5", ["5,"]), ("=", ["12"])):
        said += expect(speech, f"a click on {key} is heard", lambda k=key: click(calc.keys[k]), phrases)
    print("7 + 5 = by mouse, Orca said:", said, flush=True)
    check("7 + 5 = by mouse: 7, then 5, then 12", said_in_order(said, ["7,", "5,", "12"]))
    for key in ("C", "1", "/", "0"):
        click(calc.keys[key])
        time.sleep(0.2)
    speech.step()
    expect(speech, "1 / 0 = speaks the division message", lambda: click(calc.keys["="]), [DIVISION_MESSAGE])


def check_no_role_word(speech):
    """The display's changes are said without Orca's word for a notification."""
    with_word = [line for line in speech.lines() if line.startswith(NOTIFICATION) and not line.startswith(ERROR_BOX)]
    check(f"no announcement says {NOTIFICATION!r}", not with_word, f"said {with_word}")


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
        # Each part goes on from where the one before left the focus.
        parts = (check_start, check_names, check_keyboard, check_typed_keys, check_display, check_memory,
                 check_every_key, check_fast_typing, check_error_box, check_about, check_tape, check_mouse)
        # ORCA_TEST_PARTS=check_start,check_about runs those alone, for a quicker look.
        only = [name for name in os.environ.get("ORCA_TEST_PARTS", "").split(",") if name]
        for part in (p for p in parts if not only or p.__name__ in only):
            try:
                part(speech, calc)
            except Exception as e:  # noqa: BLE001 - report and go on with the next part
                check(part.__name__, False, repr(e))
        check_no_role_word(speech)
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
