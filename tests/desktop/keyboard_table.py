# SPDX-License-Identifier: MIT
"""Keys typed on real keyboard layouts, and what the calculator's display
then shows; the copy and paste keys with another program's clipboard: one
table, and one run of it, for the end-to-end tests on X11 and on Wayland.

Keys are named by their place, as on a US keyboard (the Linux input names):
"3" is the key of 3 whatever the layout puts on it, "grave" the key left of
1, "minus" and "equal" the two right of 0, "bracketleft" and "bracketright"
the two right of P, "slash" the one left of the right Shift, "kp7" the
keypad's 7. "shift+3" holds Shift for the 3; "numlock" locks NumLock, or
unlocks it."""

from collections import namedtuple

import pyatspi

from a11y import shown_box, showing, text_of, wait_for

# Linux input key codes (the X11 and xkb keycode less 8).
KEY = {
    **{str(d): 1 + d for d in range(1, 10)}, "0": 11, "minus": 12, "equal": 13, "backspace": 14, "tab": 15,
    "bracketleft": 26, "bracketright": 27, "enter": 28, "leftctrl": 29, "c": 46, "v": 47, "grave": 41,
    "leftshift": 42, "comma": 51, "period": 52, "slash": 53, "kpasterisk": 55, "numlock": 69, "space": 57,
    "semicolon": 39, "x": 45, "r": 19, "m": 50, "p": 25, "l": 38, "q": 16, "f9": 67,
    "kp7": 71, "kp8": 72, "kp9": 73, "kpminus": 74, "kp4": 75, "kp5": 76, "kp6": 77, "kpplus": 78,
    "kp1": 79, "kp2": 80, "kp3": 81, "kp0": 82, "kpdot": 83, "esc": 1, "f10": 68, "kpenter": 96, "kpslash": 98,
    "rightalt": 100, "home": 102, "up": 103, "left": 105, "right": 106, "down": 108, "insert": 110, "delete": 111,
    "h": 35,
}
# The keys a modifier name holds.
HELD = {"shift": "leftshift", "ctrl": "leftctrl", "altgr": "rightalt"}

# Each from C (pressed while an operation waits, + - * / complete it and
# leave it waiting, so = goes between them), with the keyboard focus on the key 5 ("key"), in the display
# ("display"), or on the About panel's X, the panel opened from the menu by
# keyboard ("about"): the keys typed, what the display then shows, and
# whether the About panel shows afterwards; and, where the platform can tell,
# whether the keys rang the desktop's bell (None: not asked).
Case = namedtuple("Case", "what focus keys shows about bell", defaults=(False, None))

COMMON = [
    Case("Enter presses =", "key", "7 kpplus 5 enter", "12"),
    Case("Escape presses C", "key", "7 kpplus 5 esc", "0,"),
    Case("Delete presses CE", "key", "7 kpplus 5 delete enter", "7"),
    Case("Backspace presses Backspace", "key", "1 2 3 backspace", "12,"),
    Case("in the display, Backspace takes its last character", "display", "1 2 3 backspace 4", "1234,"),
    Case("in the display, Delete takes the character after the cursor", "display", "1 2 3 home delete", "23,"),
    Case("in the display, Enter presses =", "display", "7 kpplus 5 enter", "12"),
    Case("Escape closes the About panel and presses no C", "about", "7 esc", "7,"),
    Case("keys work while the About panel shows", "about", "7 kpplus 5 kpplus", "12", True),
    Case("Enter on the About panel's X presses the X, not =", "about", "7 kpplus 5 kpenter", "5,"),
    Case("the keypad with NumLock on: digits, operators and Enter", "key",
         "numlock kp8 kpasterisk kp3 kpenter kpminus kp4 kpenter kpslash kp2 kpenter numlock", "10"),
    Case("the keypad's decimal key with NumLock on is the comma", "key",
         "numlock kp1 kpdot kp5 kpplus kp1 kpenter numlock", "2,5"),
    Case("the keypad's digits with NumLock off enter nothing", "key", "1 kp7 kp0 kp5 2", "12,"),
    Case("the keypad's decimal key with NumLock off is Delete: CE", "key", "7 kpplus 5 kpdot kpenter", "7"),
    Case("Ctrl on the digits enters them, with Shift too", "key", "ctrl+4 ctrl+3 ctrl+shift+7", "437,", bell=False),
    Case("a 16th digit enters nothing and rings the bell", "key", "1 2 3 4 5 6 7 8 9 1 2 3 4 5 6 7", "123456789123456,",
         bell=True),
    Case("r is the reciprocal, F9 the sign", "key", "4 r f9", "-0,25"),
    Case("Ctrl+M stores, Ctrl+P adds, Ctrl+R recalls", "key", "5 ctrl+m 3 ctrl+p esc ctrl+r", "8"),
    Case("Ctrl+L clears the memory", "key", "5 ctrl+m ctrl+l ctrl+r", "0"),
    Case("in the display, Ctrl+R and r are the calculator's", "display", "5 ctrl+m esc ctrl+r r", "0,2"),
    Case("Space right after a digit enters nothing, elsewhere it presses the focused key", "key",
         "1 2 space 3 kpplus space enter", "128", bell=False),
]

US = [
    Case("+ and = (Shift+= and =)", "key", "7 shift+equal 5 equal", "12"),
    Case("- and / and * (Shift+8)", "key", "9 minus 3 equal slash 2 equal shift+8 4 equal", "12"),
    Case("% (Shift+5)", "key", "2 0 0 shift+equal 1 0 shift+5 equal", "220"),
    Case("the comma and the point", "key", "7 comma 5 shift+equal 1 period 5 equal", "9"),
    Case("Shift+1 (!) and Shift+0 ()) enter nothing, and ring the bell", "key", "4 shift+1 shift+0 3", "43,",
         bell=True),
    Case("(5+3)*2=: the brackets enter nothing", "key", "shift+9 5 shift+equal 3 shift+0 shift+8 2 equal", "16"),
    Case(": (Shift+;) is /, x is *", "key", "8 shift+semicolon 2 equal x 3 equal", "12"),
    Case("@ (Shift+2) is the square root", "key", "9 shift+2", "3"),
    Case("-5+3=: an operator at start works on the 0 shown", "key", "minus 5 shift+equal 3 equal", "-2"),
    Case("12 500+1=: Space after a digit is digit grouping", "key", "1 2 space 5 0 0 shift+equal 1 equal", "12501"),
    Case("the key left of 1 enters nothing", "key", "4 grave 3", "43,"),
    Case("typing 12+3= into the display", "display", "1 2 shift+equal 3 equal", "15"),
]

HU = [
    Case("7+5=: + is Shift+3, = Shift+7", "key", "7 shift+3 5 shift+7", "12"),
    Case("200+10%=: % is Shift+5", "key", "2 grave grave shift+3 1 grave shift+5 shift+7", "220"),
    Case("- left of the right Shift, / Shift+6", "key", "9 slash 3 shift+7 shift+6 2 shift+7", "3"),
    Case("* is AltGr+-", "key", "6 altgr+slash 7 shift+7", "42"),
    Case("AltGr+ú (×) and AltGr+ő (÷)", "key", "6 altgr+bracketright 7 shift+7 altgr+bracketleft 2 shift+7", "21"),
    Case("the comma and the point", "key", "7 comma 5 shift+3 1 period 5 shift+7", "9"),
    Case("Shift+1 (') and Shift+9 ()) enter nothing", "key", "4 shift+1 shift+9 3", "43,", bell=True),
    Case("(5+3)*2=: ( is Shift+8, ) Shift+9", "key", "shift+8 5 shift+3 3 shift+9 altgr+slash 2 shift+7", "16"),
    Case("8:2=: : is Shift+.", "key", "8 shift+period 2 shift+7", "4"),
    Case("@ (AltGr+V) is the square root", "key", "9 altgr+v", "3"),
    Case("12 500+1=", "key", "1 2 space 5 grave grave shift+3 1 shift+7", "12501"),
    Case("the key left of 1 enters 0", "key", "5 grave", "50,"),
    Case("ö, right of 9, enters nothing", "key", "4 0 3", "43,"),
    Case("typing 12+3= into the display", "display", "1 2 shift+3 3 shift+7", "15"),
]

DE = [
    Case("7+5=: + right of Ü, = Shift+0", "key", "7 bracketright 5 shift+0", "12"),
    Case("* is Shift++, / Shift+7", "key", "6 shift+bracketright 7 shift+0 shift+7 2 shift+0", "21"),
    Case("- left of the right Shift, % Shift+5", "key", "2 0 0 slash 1 0 shift+5 shift+0", "180"),
    Case("the comma and the point", "key", "7 comma 5 bracketright 1 period 5 shift+0", "9"),
    Case("Shift+3 (§) and Shift+8 (() enter nothing", "key", "4 shift+3 shift+8 3", "43,", bell=True),
    Case("8:2=: : is Shift+.", "key", "8 shift+period 2 shift+0", "4"),
    Case("@ (AltGr+Q) is the square root", "key", "9 altgr+q", "3"),
    Case("typing 12+3= into the display", "display", "1 2 bracketright 3 shift+0", "15"),
]

# The French layout puts its digits on Shift: pressed alone the main row's
# keys type & é " ' ( - è _ ç à, which but for - no key has: they enter their digits.
FR = [
    Case("the main row pressed alone enters its digits", "key", "1 2 3 4 5", "12345,", bell=False),
    Case("with Shift it types them", "key", "shift+7 shift+8 shift+9 shift+0", "7890,"),
    Case("the 6 key alone is -, = is right of )", "key", "9 6 4 equal", "5"),
    Case("+ is Shift+=", "key", "7 shift+equal 5 equal", "12"),
]

# The keypad's decimal key of an Arabic keyboard types the Arabic decimal separator.
ARABIC_DECIMAL = [
    Case("the keypad's decimal key typing ٫ is the comma", "key", "numlock kp1 kpdot kp5 numlock", "1,5"),
]

# Layout, xkb options, cases.
LAYOUTS = [
    ("us", "", COMMON + US),
    ("hu", "", COMMON + HU),
    ("de", "", COMMON + DE),
    ("fr", "", FR),
    ("us", "kpdl:momayyezoss", ARABIC_DECIMAL),
]

# Texts pasted with Ctrl+V while a key has the focus, then + 1 =: what the
# display shows; None where the paste is refused with a message and the
# display stays.
NBSP, THIN, NARROW = "\u00a0", "\u2009", "\u202f"
SPELLINGS = [
    ("1 234 567,5", "1234568,5"),
    (f"1{NBSP}234{NBSP}567,5", "1234568,5"),
    (f"1{THIN}234{THIN}567,5", "1234568,5"),
    (f"1{NARROW}234{NARROW}567,5", "1234568,5"),
    ("1.234.567,5", "1234568,5"),
    ("1,234.5", "1235,5"),
    ("3.14", "4,14"),
    ("1.234", None),
]


def strokes(keys):
    """Each stroke of a keys string as (the modifier keys held, the key)."""
    for stroke in keys.split():
        *held, name = stroke.split("+")
        yield [HELD[m] for m in held], name


class Run:
    """The table on one running calculator. The keyboard is the platform's:
    keyboard.use_layout(layout, options) loads a layout, keyboard.type(keys)
    types; clipboard.put(text) makes another program the clipboard's owner,
    clipboard.get() reads it as another program does."""

    def __init__(self, report, app, calc, keyboard, clipboard):
        self.report, self.app, self.calc = report, app, calc
        self.keyboard, self.clipboard = keyboard, clipboard
        self.close_key = calc.keys.get("Bezárás")

    def about_shown(self):
        return self.close_key is not None and showing(self.close_key)

    def focus(self, node):
        node.queryComponent().grabFocus()
        if not wait_for(lambda: node.getState().contains(pyatspi.STATE_FOCUSED), timeout=5):
            raise TimeoutError(f"{node.name!r} does not take the focus")

    def fresh(self, focus):
        """C pressed, and the focus where the case wants it."""
        if self.about_shown():
            self.calc.press("Bezárás")
        self.calc.press("C")
        if self.calc.shows("0,") != "0,":
            raise RuntimeError(f"C leaves {text_of(self.calc.display)!r}")
        self.focus(self.calc.display if focus == "display" else self.calc.keys["5"])
        if focus == "about":
            self.keyboard.type("f10 right down enter")
            if not wait_for(lambda: self.close_key.getState().contains(pyatspi.STATE_FOCUSED), timeout=5):
                raise TimeoutError("the About panel does not open from the menu by keyboard")

    def layouts(self):
        for layout, options, cases in LAYOUTS:
            self.keyboard.use_layout(layout, options)
            self.cases(f"{layout}{' ' + options if options else ''}", cases)

    def cases(self, layout, cases):
        """The cases, on the layout the keyboard types with."""
        for case in cases:
            name = f"{layout}: {case.what} ({case.keys}: {case.shows})"
            try:
                self.fresh(case.focus)
                bells = self.keyboard.bells()
                self.keyboard.type(case.keys)
                # Whether Escape closed the panel shows before the display is read.
                wait_for(lambda c=case: self.about_shown() == c.about, timeout=5)
                got = self.calc.shows(case.shows)
                about = self.about_shown()
                self.report.check(name, got == case.shows and about == case.about,
                                  f"display {got!r}, About panel {'shown' if about else 'hidden'}")
                if case.bell is not None and bells is not None:
                    rang = self.keyboard.rang_since(bells, case.bell)
                    self.report.check(f"{name}: the bell {'rings' if case.bell else 'stays silent'}",
                                      rang == case.bell, f"{self.keyboard.bells() - bells} bells")
            except Exception as e:  # noqa: BLE001 - report and go on with the next case
                self.report.check(name, False, repr(e))

    def copied(self, keys, expected):
        """Ctrl+C with a key focused: another program reads the clipboard."""
        name = f"{keys}, Ctrl+C: another program pastes {expected!r}"
        try:
            self.fresh("key")
            self.keyboard.type(keys + " ctrl+c")
            got = wait_for(lambda: (text := self.clipboard.get()) == expected and text, timeout=5)
            self.report.check(name, got == expected, f"the clipboard holds {self.clipboard.get()!r}")
        except Exception as e:  # noqa: BLE001
            self.report.check(name, False, repr(e))

    def pasted(self, text, before, after, expected):
        """Another program's text pasted with Ctrl+V while the key 5 has the focus."""
        name = f"{before or 'C'}, Ctrl+V of {text!r}, {after}: " + (
            f"shows {expected}" if expected else "refused with a message, the display stays")
        try:
            self.fresh("key")
            self.clipboard.put(text)
            self.keyboard.type(f"{before} ctrl+v".strip())
            if expected is None:
                self.refused(name)
                return
            self.keyboard.type(after)
            got = self.calc.shows(expected)
            self.report.check(name, got == expected and self.calc.keys["5"].getState().contains(
                pyatspi.STATE_FOCUSED), f"display {got!r}; the focus stays on the key 5")
        except Exception as e:  # noqa: BLE001
            self.report.check(name, False, repr(e))

    def refused(self, name):
        """The error box names both readings; Enter on its OK closes it, and the display stays."""
        box = wait_for(lambda: shown_box(self.app))
        said = box and " ".join(n.name for n in pyatspi.findAllDescendants(box, lambda n: bool(n.name)))
        self.report.check(name + ": the box names both readings", bool(said) and "kétféleképpen olvasható" in said,
                          repr(said))
        if box:
            self.keyboard.type("enter")
            wait_for(lambda: shown_box(self.app) is None)
        got = self.calc.shows("0,")
        self.report.check(name, got == "0,", f"display {got!r}")

    def clipboards(self, plus, equals):
        """The copy and paste keys, on a layout whose + and = keys are given."""
        self.copied(f"7 {plus} 5 {equals}", "12")
        self.copied("1 2 comma 5", "12,5")
        self.copied("7", "7")
        self.pasted("42", f"7 {plus}", equals, "49")
        for text, expected in SPELLINGS:
            self.pasted(text, "", f"{plus} 1 {equals}", expected)
