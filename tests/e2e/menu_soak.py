# SPDX-License-Identifier: MIT
"""The Súgó menu and the About panel opened a few thousand times by real key
presses (F10, then Escape; F10, Right to Súgó, Down and Return on Névjegy, then Escape on
the panel), in the program and in its plain-Qt twin, with the heap in use
measured all along as the C library counts it (heap_probe.cpp, preloaded).
What the twin's heap keeps an opening is Qt's own: the program's may keep
no more than that and a few bytes. Then the program's tape, opened with
Ctrl+H and filled past its 1 000 lines by = pressed again and again: from
there on a press may keep next to nothing. Usage: menu_soak.py PROGRAM TWIN
PROBE (DISPLAY must name a running X server).

Qt frees some of what each opening leaves behind only now and then (the
focus window's connections, which it makes anew at every activation), so
the heap rises and falls by up to a few hundred kilobytes on its way: what
an opening keeps for good shows as the rise of its lowest points."""

import os
import select
import sys
import tempfile
import time
import traceback

from Xlib import X, XK, display
from Xlib.ext import xtest

from xdriver import App  # puts tests/ on the module path
from report import Report  # noqa: E402
import xwin  # noqa: E402

OPENINGS = 3000
STEP = 50  # openings between two measures
WARM_UP = 200  # openings before the first measure: Qt's caches fill on the first few
MARGIN = 32  # bytes an opening the program may keep beyond the twin: the measure varies by about half that
TIMEOUT = 10.0  # seconds for any one step
TAPE_FILL = 3000  # presses of = that take the tape past its bound, and its document past the compactions that follow
# Presses measured after that: the tape's document rises and falls by a few
# hundred kilobytes over some thousands of presses as it reuses its storage,
# so the measure takes many of them.
TAPE_PRESSES = 15000
TAPE_STEP = 250
# Bytes a press may keep once the tape is full: the measure varies by about
# 5 on a loaded machine, and a line kept past the bound costs over 100.
TAPE_MARGIN = 16
# Without the C library's per-thread cache of freed blocks, which it counts
# as in use.
NO_CACHE = {"GLIBC_TUNABLES": "glibc.malloc.tcache_count=0"}


class Keys:
    """Key presses through the X server, and the popup windows Qt maps and
    unmaps for the menu, watched on the root window."""

    def __init__(self, window):
        self.window = window
        self.disp = display.Display()
        self.disp.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.disp.sync()

    def press(self, name, held=None):
        code = self.disp.keysym_to_keycode(XK.string_to_keysym(name))
        modifier = self.disp.keysym_to_keycode(XK.string_to_keysym(held)) if held else None
        if modifier:
            xtest.fake_input(self.disp, X.KeyPress, modifier)
        xtest.fake_input(self.disp, X.KeyPress, code)
        xtest.fake_input(self.disp, X.KeyRelease, code)
        if modifier:
            xtest.fake_input(self.disp, X.KeyRelease, modifier)
        self.disp.flush()

    def popup(self, kind):
        """Waits until a window other than the main one is mapped or unmapped."""
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if not self.disp.pending_events():
                select.select([self.disp.fileno()], [], [], 0.1)
                continue
            event = self.disp.next_event()
            if event.type == kind and event.window.id != self.window:
                return
        raise TimeoutError(f"no popup {'mapped' if kind == X.MapNotify else 'unmapped'}")

    def settled(self):
        """Every key pressed so far has been handled."""
        if xwin.ping(self.window, TIMEOUT) is None:
            raise TimeoutError("the window does not answer")

    def open_menu(self):
        self.press("F10")
        self.popup(X.MapNotify)
        self.press("Escape")
        self.popup(X.UnmapNotify)

    def open_about(self, close=True):
        self.press("F10")
        self.popup(X.MapNotify)
        self.press("Right")  # from "Nézet" on to "Súgó"
        self.popup(X.MapNotify)
        self.press("Down")
        self.press("Return")
        self.popup(X.UnmapNotify)
        self.settled()
        if close:
            self.press("Escape")
            self.settled()


class HeapProbe:
    """The preloaded probe's two pipes."""

    def __init__(self, folder):
        self.ask_path, self.tell_path = os.path.join(folder, "ask"), os.path.join(folder, "tell")
        os.mkfifo(self.ask_path)
        os.mkfifo(self.tell_path)
        self.ask = self.tell = None

    def environment(self, probe):
        return {"LD_PRELOAD": probe, "HEAP_PROBE_ASK": self.ask_path, "HEAP_PROBE_TELL": self.tell_path, **NO_CACHE}

    def in_use(self):
        if not self.ask:
            # In the order the probe opens them, so that neither waits for good.
            self.ask = open(self.ask_path, "w")
            self.tell = open(self.tell_path)
        self.ask.write("\n")
        self.ask.flush()
        return int(self.tell.readline())


def kept(keys, probe, opening):
    """Bytes an opening keeps: the rise of the heap's lowest point from the
    first third of the openings to the last; and the heap's change from
    first to last."""
    samples = []
    for _ in range(OPENINGS // STEP):
        for _ in range(STEP):
            opening()
        keys.settled()
        samples.append(probe.in_use())
    third = len(samples) // 3
    return (min(samples[-third:]) - min(samples[:third])) / (OPENINGS - OPENINGS // 3), samples[-1] - samples[0]


def tape_kept(app, keys, probe):
    """Whether the tape opened, and the bytes a press of = keeps once the
    tape holds its last 1 000 lines."""
    width = app.size()[0]
    keys.press("h", held="Control_L")
    keys.settled()
    opened = app.size()[0] > width
    for name in ("Escape", "1", "KP_Add", "1"):
        keys.press(name)
    keys.settled()
    empty = probe.in_use()
    for _ in range(TAPE_FILL):
        keys.press("equal")
    keys.settled()
    filled = probe.in_use() - empty
    samples = []
    for _ in range(TAPE_PRESSES // TAPE_STEP):
        for _ in range(TAPE_STEP):
            keys.press("equal")
        keys.settled()
        samples.append(probe.in_use())
    third = len(samples) // 3
    return opened, filled, (min(samples[-third:]) - min(samples[:third])) / (TAPE_PRESSES - TAPE_PRESSES // 3), \
        samples[-1] - samples[0]


def soak(report, name, program, probe_library, tape=False):
    """Bytes kept an opening of the menu, and of the About panel."""
    with tempfile.TemporaryDirectory(prefix="pelikon-soak-") as folder:
        probe = HeapProbe(folder)
        app = App(program, env=probe.environment(probe_library))
        try:
            if not report.check(f"{name}: the window is mapped", app.wait_mapped(), app.startup_problem()):
                return None
            keys = Keys(app.window)
            closed = app.settled_grab().rgb
            keys.open_about(close=False)
            shown = app.settled_grab().rgb
            keys.press("Escape")
            keys.settled()
            if not report.check(f"{name}: F10, Right, Down and Return show the About panel, Escape closes it",
                                shown != closed and app.settled_grab().rgb == closed):
                return None
            for _ in range(WARM_UP):
                keys.open_menu()
                keys.open_about()
            growth = []
            for what, opening in (("the menu", keys.open_menu), ("the About panel", keys.open_about)):
                per_opening, change = kept(keys, probe, opening)
                growth.append(per_opening)
                print(f"     {name}: {OPENINGS} openings of {what} keep {per_opening:+.1f} bytes of heap each "
                      f"(from first to last measure {change / 1024:+.1f} KB)", flush=True)
            if tape:
                opened, filled, per_press, change = tape_kept(app, keys, probe)
                report.check(f"{name}: Ctrl+H opens the tape, and its lines take heap as it fills",
                             opened and filled > TAPE_FILL * 16, f"{filled / 1024:+.1f} KB for {TAPE_FILL} lines")
                print(f"     {name}: {TAPE_PRESSES} presses of = with the tape full keep {per_press:+.1f} bytes of "
                      f"heap each (from first to last measure {change / 1024:+.1f} KB)", flush=True)
                report.check(f"{name}: once the tape holds its 1 000 lines, a press keeps no more than {TAPE_MARGIN} "
                             "bytes of heap", per_press <= TAPE_MARGIN, f"{per_press:+.1f} bytes a press")
            report.check(f"{name}: closing the window ends it with 0", app.close() == 0, app.output()[-2000:])
            return growth
        finally:
            app.kill()


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, twin, probe = sys.argv[1:]
    report = Report()
    try:
        ours = soak(report, "the program", program, probe, tape=True)
        qt = soak(report, "the plain-Qt twin", twin, probe)
        if ours and qt:
            for what, mine, its in zip(("the menu", "the About panel"), ours, qt):
                report.check(f"an opening of {what} grows the program's heap by no more than the twin's and "
                             f"{MARGIN} bytes", mine <= its + MARGIN, f"{mine:+.1f} against {its:+.1f} bytes")
    except Exception:
        report.check("the run completed", False, traceback.format_exc().strip())
    sys.exit(report.finish())


if __name__ == "__main__":
    main()
