# SPDX-License-Identifier: MIT
"""The display's text and editable-text calls over the accessibility bus as a
broken or hostile client makes them, and its point queries: offsets and
points before, at, inside, past and far past the text, up to ±2**31 and in
either order; lengths other than the
text's own; calls without their arguments; pastes while the clipboard's
owner stalls. Each is answered within 100 ms (a paste within the clipboard's
own bound), and after each the display shows what a user's own edit would
have left: the same text after a query, and after an edit its text with the
range clamped to the text's end, or nothing changed when the range starts
before the text or ends before its start."""

import itertools
import os
import subprocess
import time

import pyatspi
from gi.repository import Gio, GLib

from a11y import text_of

BASE = "12345"
OFFSETS = (-2**31, -1, 0, 2, len(BASE), len(BASE) + 1, 10**8, 2**31 - 1)
INSERTED = "90"
LENGTHS = (-2**31, -1, 0, 1, len(INSERTED), 6, 2**31 - 1)
PASTED = "7"  # the program's own clipboard, for the pastes at every offset
CALL_TIME_LIMIT = 0.1  # seconds
PASTE_TIME_LIMIT = 1.5  # the clipboard's owner has a second to answer
OWNER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e", "clipboard_owner.py")
COORDS = {"screen": pyatspi.DESKTOP_COORDS, "window": pyatspi.WINDOW_COORDS}
BOUNDARIES = {name: getattr(pyatspi, name) for name in dir(pyatspi)
              if name.startswith("TEXT_BOUNDARY_") and name != "TEXT_BOUNDARY_TYPE"}
# Calls made without the arguments they take (the bridge would read past
# them), and one it does not know.
BARE_CALLS = [("org.a11y.atspi.Text", m) for m in ("GetText", "GetRangeExtents", "GetTextAtOffset",
                                                   "GetCharacterExtents", "SetSelection")] + \
             [("org.a11y.atspi.EditableText", m) for m in ("InsertText", "DeleteText", "PasteText", "NoSuchCall")] + \
             [("org.a11y.atspi.Component", "GetAccessibleAtPoint"), ("org.a11y.atspi.Accessible", "GetChildAtIndex"),
              ("org.freedesktop.DBus.Properties", "Get"), ("org.freedesktop.DBus.Properties", "GetAll")]


def edited(start, end, text=""):
    """BASE after the edit of start to end into text, as the keyboard's rules
    have it."""
    if start < 0 or end < start:
        return BASE
    start, end = min(start, len(BASE)), min(end, len(BASE))
    return BASE[:start] + text + BASE[end:]


def queries(text, editable, component):
    """The calls that leave the text as it is, as (what, call)."""
    for o in OFFSETS:
        for name, boundary in BOUNDARIES.items():
            for query in (text.getTextAtOffset, text.getTextBeforeOffset, text.getTextAfterOffset):
                yield f"{query.__name__}({o}, {name})", lambda q=query, o=o, b=boundary: q(o, b)
        yield f"getCharacterAtOffset({o})", lambda o=o: text.getCharacterAtOffset(o)
        for name, coords in COORDS.items():
            yield f"getCharacterExtents({o}, {name})", lambda o=o, c=coords: text.getCharacterExtents(o, c)
        yield f"getAttributeRun({o})", lambda o=o: text.getAttributeRun(o, True)
        yield f"getAttributeValue({o})", lambda o=o: text.getAttributeValue(o, "family-name")
        yield f"setCaretOffset({o})", lambda o=o: text.setCaretOffset(o)
        yield f"getSelection({o})", lambda o=o: text.getSelection(o)
        yield f"removeSelection({o})", lambda o=o: text.removeSelection(o)
    for a, b in itertools.product(OFFSETS, repeat=2):
        yield f"getText({a}, {b})", lambda a=a, b=b: text.getText(a, b)
        for name, coords in COORDS.items():
            yield f"getRangeExtents({a}, {b}, {name})", lambda a=a, b=b, c=coords: text.getRangeExtents(a, b, c)
        for name, coords in COORDS.items():
            yield f"getOffsetAtPoint({a}, {b}, {name})", lambda a=a, b=b, c=coords: text.getOffsetAtPoint(a, b, c)
            yield f"getAccessibleAtPoint({a}, {b}, {name})", lambda a=a, b=b, c=coords: \
                component.getAccessibleAtPoint(a, b, c)
            yield f"contains({a}, {b}, {name})", lambda a=a, b=b, c=coords: component.contains(a, b, c)
        yield f"getBoundedRanges({a}, {b})", lambda a=a, b=b: text.getBoundedRanges(
            a, b, 2**31 - 1, 2**31 - 1, pyatspi.DESKTOP_COORDS, 0, 0)
        yield f"setSelection(0, {a}, {b})", lambda a=a, b=b: text.setSelection(0, a, b)
        yield f"addSelection({a}, {b})", lambda a=a, b=b: text.addSelection(a, b)
        yield f"copyText({a}, {b})", lambda a=a, b=b: editable.copyText(a, b)


def edits(editable):
    """The calls that edit, as (what, call, what the display then shows)."""
    for a, b in itertools.product(OFFSETS, repeat=2):
        yield f"deleteText({a}, {b})", lambda a=a, b=b: editable.deleteText(a, b), edited(a, b)
        yield f"cutText({a}, {b})", lambda a=a, b=b: editable.cutText(a, b), edited(a, b)
    for p, n in itertools.product(OFFSETS, LENGTHS):
        yield (f"insertText({p}, {INSERTED!r}, {n})", lambda p=p, n=n: editable.insertText(p, INSERTED, n),
               edited(p, p, INSERTED[:max(0, min(n, len(INSERTED)))]))


def pastes(editable):
    """The pastes of PASTED at every offset, as edits."""
    for p in OFFSETS:
        yield f"pasteText({p})", lambda p=p: editable.pasteText(p), edited(p, p, PASTED)


def timed(call):
    """How long the call took; the exception it raised, if any."""
    started = time.monotonic()
    try:
        call()
    except Exception as e:  # noqa: BLE001 - no answer in time is an error too
        return time.monotonic() - started, e
    return time.monotonic() - started, None


def run_table(calc, check, name, calls, limit=CALL_TIME_LIMIT):
    """Each call, timed, and the display read back after it; stops at the
    first that is not answered, since the program then answers no more."""
    editable = calc.display.queryEditableText()
    wrong = []
    slowest = (0, "")
    for what, call, expected in calls:
        editable.setTextContents(BASE)
        took, error = timed(call)
        slowest = max(slowest, (took, what))
        try:
            shown = text_of(calc.display)
        except Exception as e:  # noqa: BLE001 - the program is gone
            shown, error = None, error or e
        if error or took > limit:
            wrong.append(f"{what}: {error or f'{took:.3f} s'}")
            break
        if shown != expected:
            wrong.append(f"{what}: display {shown!r}, not {expected!r}")
    check(f"{name}, each answered within {limit * 1000:.0f} ms and the display as a user's edit leaves it",
          not wrong, wrong[:10])
    print(f"     {name}: the slowest, {slowest[1]}, took {slowest[0] * 1000:.1f} ms", flush=True)


def a11y_bus():
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 2000).unpack()[0]
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)


def raw_call(bus, calc, interface, member, arguments=None, timeout=2.0):
    """A call as it goes over the bus, with arguments of our choosing."""
    return bus.call_sync(calc.display.app.bus_name, calc.display.path, interface, member, arguments, None,
                         Gio.DBusCallFlags.NONE, int(timeout * 1000))


def owned_by(mode, text):
    """The clipboard owned by another program that answers as mode has it."""
    owner = subprocess.Popen(["/usr/bin/python3", OWNER, mode, text], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    if owner.stdout.readline().strip() != "ready":
        owner.kill()
        raise RuntimeError(f"clipboard_owner.py {mode} did not start")
    return owner


def check_pastes_from_other_programs(calc, check, bus):
    """The bus's paste reads the clipboard the way a key's paste does:
    another program's text comes in, and one that stalls brings nothing,
    within the clipboard's bound."""
    editable = calc.display.queryEditableText()
    for mode, expected in (("silent", BASE), ("incr", edited(2, 2, "42"))):
        owner = owned_by(mode, "42")
        try:
            editable.setTextContents(BASE)
            took, error = timed(lambda: raw_call(bus, calc, "org.a11y.atspi.EditableText", "PasteText",
                                                 GLib.Variant("(i)", (2,)), timeout=10))
        finally:
            owner.kill()
            owner.wait()
        shown = text_of(calc.display)
        check(f"a paste at 2 from an owner that is {mode} is answered within {PASTE_TIME_LIMIT} s and shows "
              f"{expected!r}", not error and took <= PASTE_TIME_LIMIT and shown == expected,
              f"{error or f'{took:.2f} s'}, display {shown!r}")


def check_hostile_calls(calc, check):
    text = calc.display.queryText()
    editable = calc.display.queryEditableText()
    run_table(calc, check, "every text query at every offset and range",
              ((what, call, BASE) for what, call in queries(text, editable, calc.display.queryComponent())))
    run_table(calc, check, "every edit at every offset, range and length", edits(editable))
    editable.setTextContents(PASTED)
    editable.copyText(0, len(PASTED))  # the program's own clipboard: no owner to wait on
    run_table(calc, check, "the paste at every offset", pastes(editable))

    bus = a11y_bus()
    wrong = []
    for interface, member in BARE_CALLS:
        editable.setTextContents(BASE)
        took, _ = timed(lambda i=interface, m=member: raw_call(bus, calc, i, m))  # an error is an answer
        if took > CALL_TIME_LIMIT or text_of(calc.display) != BASE:
            wrong.append(f"{member}: {took:.3f} s, display {text_of(calc.display)!r}")
    check(f"calls without their arguments are answered within {CALL_TIME_LIMIT * 1000:.0f} ms and change nothing",
          not wrong, wrong)
    check_pastes_from_other_programs(calc, check, bus)
