# SPDX-License-Identifier: MIT
"""The tape by real input, shared by the X11 and the Wayland tests: Ctrl+H
and the menu open and close it, the window widens by it and narrows back,
keys clicked and typed write their lines, a double click reuses a line, its
context menu copies and clears it. The tape and the display are read back
through the accessibility bus.

The platform gives: keyboard.type(keys) (keyboard_table.py's strokes, on the
US layout), pointer.click(node, x, y, button, double) at a point of a node
(x, y within its extents, in the bus's window coordinates), window_size()
as the window system has it, and clipboard.get()."""

import time

import pyatspi

from a11y import find, showing, text_of, wait_for

TAPE = "Szalag"
TAPE_WIDTH = 200  # at scale 1


class TapeCheck:
    def __init__(self, report, calc, keyboard, pointer, clipboard, window_size):
        self.report, self.calc = report, calc
        self.keyboard, self.pointer, self.clipboard = keyboard, pointer, clipboard
        self.window_size = window_size
        self.tape = None

    def run(self):
        # The focus on a key, in the window, wherever the test before left it.
        key = self.calc.keys["5"]
        key.queryComponent().grabFocus()
        wait_for(lambda: key.getState().contains(pyatspi.STATE_FOCUSED), timeout=5)
        closed = self.window_size()
        self.report.check("the tape is not made before it is first opened",
                          find(self.calc.frame, pyatspi.ROLE_TEXT, TAPE) is None)
        self.calc.press("C")
        self.calc.press("7 + 5 =")  # written while it is closed
        if not self.opens("Ctrl+H", "ctrl+h", closed):
            return
        self.lines_are("the steps computed while it was closed are there", ["7 + 5 = 12"], last=True)
        self.clicked()
        self.typed()
        self.reused()
        self.context_menu()
        self.closes("Ctrl+H", "ctrl+h", closed)
        if self.opens("Nézet › Szalag by keyboard", "f10 down enter", closed):
            self.closes("Nézet › Szalag by keyboard", "f10 down enter", closed)

    # ---------------------------------------------------------------- open and close

    def opens(self, how, keys, closed):
        self.keyboard.type(keys)
        self.tape = self.tape or wait_for(lambda: find(self.calc.frame, pyatspi.ROLE_TEXT, TAPE), timeout=5)
        shown = self.tape is not None and wait_for(lambda: showing(self.tape), timeout=5)
        if not self.report.check(f"{how} opens the tape", bool(shown)):
            return False
        wanted = (closed[0] + TAPE_WIDTH, closed[1])
        size = wait_for(lambda: (s := self.window_size()) == wanted and s, timeout=5) or self.window_size()
        self.report.check(f"{how}: the window widens by the tape, {closed} to {wanted}", size == wanted, f"{size}")
        box = self.tape.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        frame = self.calc.frame.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        self.report.check(f"{how}: the tape stands at the window's right edge, {TAPE_WIDTH} wide",
                          box.width == TAPE_WIDTH and box.x + box.width == frame.x + frame.width,
                          f"tape {box.x},{box.y} {box.width}x{box.height}, window {frame.width}x{frame.height}")
        return True

    def closes(self, how, keys, closed):
        self.keyboard.type(keys)
        hidden = wait_for(lambda: not showing(self.tape), timeout=5)
        size = wait_for(lambda: (s := self.window_size()) == closed and s, timeout=5) or self.window_size()
        self.report.check(f"{how} closes the tape and the window is as before, {closed}",
                          bool(hidden) and size == closed, f"hidden {bool(hidden)}, size {size}")

    # ---------------------------------------------------------------- lines

    def lines(self):
        text = text_of(self.tape)
        return text.split("\n") if text else []

    def lines_are(self, what, wanted, last=None):
        def probe():
            lines = self.lines()
            return (lines[-len(wanted):] if last else lines) == wanted
        ok = wait_for(probe, timeout=5)
        self.report.check(what, bool(ok), f"lines {self.lines()[-4:]}")

    def click_key(self, caption, button="left"):
        key = self.calc.keys[caption]
        box = key.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        self.pointer.click(key, box.x + box.width // 2, box.y + box.height // 2, button, False)
        time.sleep(0.05)

    def clicked(self):
        for caption in ["C", "3", "*", "5", "="]:
            self.click_key(caption)
        self.lines_are("keys clicked with the tape open write their lines", ["——", "3 * 5 = 15"], last=True)

    def typed(self):
        self.click_line(len(self.lines()) - 1, double=False)
        focused = wait_for(lambda: self.tape.getState().contains(pyatspi.STATE_FOCUSED), timeout=5)
        self.report.check("a click on the tape gives it the focus", bool(focused))
        self.keyboard.type("shift+equal 1 equal")  # + 1 =, typed with the focus on the tape
        self.lines_are("keys typed on the tape go to the calculator", ["15 + 1 = 16"], last=True)

    def click_line(self, line, double):
        text = self.tape.queryText()
        offset = sum(len(one) + 1 for one in self.lines()[:line])
        x, y, width, height = text.getCharacterExtents(offset, pyatspi.WINDOW_COORDS)
        self.pointer.click(self.tape, x + max(width, 1) // 2, y + height // 2, "left", double)

    def reused(self):
        lines = self.lines()
        self.click_line(len(lines) - 1 - lines[::-1].index("7 + 5 = 12"), double=True)
        shown = self.calc.shows("12")
        self.report.check("a double click on a line puts its result in the display", shown == "12", f"{shown!r}")
        self.keyboard.type("shift+equal 1 equal")
        shown = self.calc.shows("13")
        self.report.check("the reused result counts on: + 1 = gives 13", shown == "13", f"{shown!r}")
        # The display shows a result before the tape has drawn its line.
        self.lines_are("the reused result's step is on the tape", ["12 + 1 = 13"], last=True)

    def context_menu(self):
        def choose(steps):
            box = self.tape.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            self.pointer.click(self.tape, box.x + box.width // 2, box.y + box.height - 20, "right", False)
            time.sleep(0.5)  # the menu is a window of its own, which the bus does not list at once
            self.keyboard.type(steps)

        everything = "\n".join(self.lines())
        # From none chosen, Up twice is the middle of its three items whether
        # or not the first, disabled with nothing selected, is passed over.
        choose("up up enter")
        copied = wait_for(lambda: self.clipboard.get() == everything, timeout=5)
        self.report.check("a right click opens its menu, whose 'Az egész másolása' copies the whole tape",
                          bool(copied), f"clipboard {self.clipboard.get()!r}")
        choose("up enter")
        self.lines_are("its 'Szalag törlése' empties it", [])
        self.keyboard.type("1 shift+equal 1 equal")
        self.lines_are("after the clearing the next step is its first line", ["1 + 1 = 2"])
