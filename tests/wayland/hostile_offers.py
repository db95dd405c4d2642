# SPDX-License-Identifier: MIT
"""What another Wayland program offers to paste, as a hostile owner sends
it (offer_owner.py): a byte every half second, 300 MB as fast as it goes,
bytes that are no text. Ctrl+V, the accessibility bus's paste and the
display's context menu each leave the window answering within the
clipboard's second, and what is not text, or too long, or too slow, is not
pasted. Each row gives its figure: how long the window was frozen, its
memory, what the display showed."""

import os
import subprocess
import time

import pyatspi
from gi.repository import GLib

from a11y import text_of
from hostile_calls import a11y_bus
from vpointer import VirtualPointer

OWNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "offer_owner.py")
FROZEN_LIMIT = 1.5  # seconds: the owner's second, and the call around it
BASE = "12"
TRICKLE = 60  # bytes, one every half second: half a minute
FLOOD_MB = 300
FLOOD_GROWTH_LIMIT = 16 << 20
# Bytes X11 refuses too: a NUL, a byte no UTF-8 has, an overlong form, a
# surrogate.
NOT_TEXT = ("310032", "31ff32", "c0b1", "eda080")


def rss(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        return next(int(line.split()[1]) * 1024 for line in status if line.startswith("VmRSS:"))


def owned(*args):
    owner = subprocess.Popen(["/usr/bin/python3", OWNER, *args], stdout=subprocess.PIPE, text=True)
    if owner.stdout.readline().strip() != "ready":
        owner.kill()
        raise RuntimeError(f"offer_owner.py {' '.join(args)} did not start")
    return owner


def ended(owner):
    owner.kill()
    owner.wait()


def answer_time(calc, bus):
    """Seconds until the window answers a text query: how long it was frozen."""
    started = time.monotonic()
    try:
        bus.call_sync(calc.display.app.bus_name, calc.display.path, "org.a11y.atspi.Text", "GetText",
                      GLib.Variant("(ii)", (0, -1)), None, 0, 60_000)
    except GLib.Error:
        return None
    return time.monotonic() - started


def check_paste_from(report, calc, what, owner_args, paste):
    """The display holds BASE; `paste` pastes from an owner that sends as
    owner_args has it. Returns the seconds the window was frozen."""
    calc.display.queryEditableText().setTextContents(BASE)
    owner = owned(*owner_args)
    try:
        frozen = paste()
        shown = text_of(calc.display)
    finally:
        ended(owner)
    report.check(f"{what}: the window answers within {FROZEN_LIMIT} s and pastes nothing",
                 frozen is not None and frozen <= FROZEN_LIMIT and shown == BASE,
                 f"frozen {frozen} s, display {shown!r}")
    return frozen


def click_display(calc, screen, button):
    """A click on the display's middle; screen is (socket, the window's top
    left on the output, the output's size)."""
    socket, (left, top), extent = screen
    box = calc.display.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    pointer = VirtualPointer(socket)
    try:
        pointer.click(left + box.x + box.width // 2, top + box.y + box.height // 2, extent, button)
    finally:
        pointer.close()


def check_hostile_offers(report, program, calc, keyboard, screen):
    bus = a11y_bus()

    def by_keyboard():
        keyboard.type("ctrl+v")
        return answer_time(calc, bus)

    def by_bus():
        started = time.monotonic()
        try:
            bus.call_sync(calc.display.app.bus_name, calc.display.path, "org.a11y.atspi.EditableText", "PasteText",
                          GLib.Variant("(i)", (0,)), None, 0, 60_000)
        except GLib.Error:
            return None
        return time.monotonic() - started

    figures = {}
    # The context menu asks only whether something is offered, as it opens.
    owner = owned("trickle", str(TRICKLE))
    try:
        # The pointer comes into the window first: a right click that is
        # the pointer's first event opens no menu.
        click_display(calc, screen, "left")
        time.sleep(0.5)  # and the window hears of the new owner
        click_display(calc, screen, "right")
        figures["the context menu"] = took = answer_time(calc, bus)
        keyboard.type("esc")
    finally:
        ended(owner)
    report.check(f"the display's context menu opens with the window answering within {FROZEN_LIMIT} s while the "
                 "owner trickles", took is not None and took <= FROZEN_LIMIT, f"frozen {took} s")

    for what, paste in (("Ctrl+V", by_keyboard), ("the bus's PasteText", by_bus)):
        figures[what] = check_paste_from(report, calc, f"{what} from an owner that sends a byte "
                                         f"every 0.5 s", ("trickle", str(TRICKLE)), paste)

    before = rss(program.process.pid)
    figures["a 300 MB owner"] = check_paste_from(report, calc, f"Ctrl+V from an owner of {FLOOD_MB} MB",
                                                 ("flood", str(FLOOD_MB)), by_keyboard)
    grew = rss(program.process.pid) - before
    report.check(f"the {FLOOD_MB} MB owner costs the window less than {FLOOD_GROWTH_LIMIT >> 20} MB",
                 grew < FLOOD_GROWTH_LIMIT, f"{grew >> 20} MB")
    print(f"     memory: {before >> 20} MB before the {FLOOD_MB} MB owner, {(before + grew) >> 20} MB after",
          flush=True)

    for data in NOT_TEXT:
        check_paste_from(report, calc, f"Ctrl+V of the bytes {data}", ("bytes", data), by_keyboard)
    print("     frozen: " + ", ".join(f"{what} {t if t is None else round(t, 2)} s" for what, t in figures.items()),
          flush=True)
