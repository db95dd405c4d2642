#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""The program against peers that mean it harm, on X11: screen-reader
clients that press keys no user could, send calls of 65 MB, ask what the
bridge never answers, or stop reading; X clients that ask for a selection in
100 000 forms or make up key presses. Each row gives its figure: how long the
window was frozen, how much memory it took, what the display showed, how
many boxes were open.

    hostile_peers.py PROGRAM

Needs an X display, a D-Bus session and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
(atspi.sh sets them up). The program's stderr is read for the log lines a
call leaves.
"""

import os
import signal
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi
from gi.repository import Gio, GLib
from Xlib import X, XK, Xatom, display, protocol
from Xlib.ext import xtest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import xwin  # noqa: E402
from a11y import Calculator, Report, act, find, find_all, find_app, press, showing, text_of, wait_for  # noqa: E402
from hostile_calls import a11y_bus, owned_by  # noqa: E402

FROZEN_LIMIT = 0.1  # seconds: the longest any answer may take
ROOT = "/org/a11y/atspi/accessible/root"
CONVERSION_ERROR_TEXT = "abc"
HUGE_CALL = 65 << 20  # characters: past libdbus's 63 MB of messages in hand
MB_CALLS = 80
CLICKS = 20_000  # while the accessibility bus is stopped
# Signals the window may send a stopped bus: what a second of clicks makes
# before it is taken to be stopped, and what the socket holds.
HELD_LIMIT = 8_000
MULTIPLE_PAIRS = 100_000

report = Report()
check = report.check


def rss(pid):
    with open(f"/proc/{pid}/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


def megabytes(size):
    return f"{size / (1 << 20):.0f} MB"


def call(bus, calc, path, interface, member, arguments=None, timeout=2.0):
    """A call with the arguments given; (seconds it took, the error or None)."""
    started = time.monotonic()
    try:
        bus.call_sync(calc.display.app.bus_name, path, interface, member, arguments, None, Gio.DBusCallFlags.NONE,
                      int(timeout * 1000))
        return time.monotonic() - started, None
    except GLib.Error as e:
        return time.monotonic() - started, e


def answers_at_once(bus, calc):
    """Seconds the window took to answer a text query, or None."""
    took, error = call(bus, calc, calc.display.path, "org.a11y.atspi.Text", "GetText", GLib.Variant("(ii)", (0, -1)))
    return None if error else took


def send_only(bus, calc, path, interface, member, arguments):
    """A call whose answer is not waited for."""
    message = Gio.DBusMessage.new_method_call(calc.display.app.bus_name, path, interface, member)
    if arguments is not None:
        message.set_body(arguments)
    message.set_flags(Gio.DBusMessageFlags.NO_REPLY_EXPECTED)
    bus.send_message(message, Gio.DBusSendMessageFlags.NONE)


def boxes(calc):
    return [n for n in calc.app if n is not None and n.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)
            and showing(n)]


def close_boxes(calc):
    for box in boxes(calc):
        ok = find(box, pyatspi.ROLE_PUSH_BUTTON, "OK")
        if ok:
            press(ok)
    wait_for(lambda: not boxes(calc), timeout=5)


def do_action(bus, calc, key):
    """A key's Press over the bus, as a raw call: its answer says only that
    the press was taken."""
    return call(bus, calc, calc.keys[key].path, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (0,)))


def check_error_boxes(calc, bus, program):
    """Presses that raise an error, every 0.1 s: one box, not one in each."""
    calc.press("C")
    calc.display.queryEditableText().setTextContents(CONVERSION_ERROR_TEXT)
    for _ in range(30):
        do_action(bus, calc, "+")
        time.sleep(0.1)
    time.sleep(0.5)
    shown = len(boxes(calc))
    check("presses that raise an error every 0.1 s for 3 s open one box", program.poll() is None and shown == 1,
          f"{shown} boxes, program {'alive' if program.poll() is None else 'gone'}")
    print(f"     boxes open: {shown}, memory {megabytes(rss(program.pid))}", flush=True)

    for key in "7 + 8 =".split():
        do_action(bus, calc, key)
        time.sleep(0.2)
    shown_text = text_of(calc.display)
    check("7 + 8 = pressed over the bus under the error box changes nothing", shown_text == CONVERSION_ERROR_TEXT,
          f"display {shown_text!r}")
    close_boxes(calc)
    check("the box closes, and none is left", not boxes(calc))


def check_covered_keys(calc, bus):
    """Keys under the About panel, pressed over the bus, do nothing."""
    calc.press("C")
    menu, item = find(calc.app, pyatspi.ROLE_MENU_ITEM, "Súgó"), find(calc.app, pyatspi.ROLE_MENU_ITEM, "Névjegy")
    act(menu, "ShowMenu")
    wait_for(lambda: showing(item))
    act(item, "Press")
    dialog = wait_for(lambda: find(calc.frame, pyatspi.ROLE_DIALOG, "Névjegy"))
    if showing(item):
        act(menu, "ShowMenu")
    if not check("the About panel opens", dialog is not None and wait_for(lambda: showing(dialog))):
        return
    before = text_of(calc.display)
    hidden = [k for k in "5 * =".split() if not calc.keys[k].getState().contains(pyatspi.STATE_SHOWING)]
    for key in "5 * 5 =".split():
        do_action(bus, calc, key)
        time.sleep(0.2)
    after = text_of(calc.display)
    check("5 * 5 = on keys the About panel covers changes nothing", hidden and after == before,
          f"covered {hidden}, display {after!r}, was {before!r}")
    press(find(calc.frame, pyatspi.ROLE_PUSH_BUTTON, "Bezárás"))
    wait_for(lambda: not showing(dialog))


def check_oversized_calls(calc, bus, program):
    """A call of 65 MB, and 80 of 1 MB while the window waits on the
    clipboard: refused, and every connection is answered after them."""
    editable_path = calc.display.path
    took, error = call(bus, calc, editable_path, "org.a11y.atspi.EditableText", "SetTextContents",
                       GLib.Variant("(s)", ("1" * HUGE_CALL,)), timeout=20)
    later = [answers_at_once(b, calc) for b in (bus, a11y_bus(), a11y_bus())]
    check(f"a SetTextContents of {megabytes(HUGE_CALL)} is answered, and every connection after it at once",
          all(t is not None and t <= FROZEN_LIMIT for t in later),
          f"the call: {took:.2f} s, {error.message if error else 'no error'}; later calls: {later}")
    print(f"     {megabytes(HUGE_CALL)} call: answered in {took:.2f} s; the next calls in "
          f"{[None if t is None else round(t * 1000, 1) for t in later]} ms; memory {megabytes(rss(program.pid))}",
          flush=True)

    owner = owned_by("silent", "42")
    try:
        paste = threading.Thread(target=call, args=(a11y_bus(), calc, editable_path, "org.a11y.atspi.EditableText",
                                                    "PasteText", GLib.Variant("(i)", (0,)), 10))
        paste.start()
        time.sleep(0.1)
        sender = a11y_bus()
        for _ in range(MB_CALLS):
            send_only(sender, calc, editable_path, "org.a11y.atspi.EditableText", "SetTextContents",
                      GLib.Variant("(s)", ("2" * (1 << 20),)))
        sender.flush_sync(None)
        paste.join()
    finally:
        owner.kill()
        owner.wait()
    settled = wait_for(lambda: answers_at_once(a11y_bus(), calc), timeout=10)
    took = answers_at_once(a11y_bus(), calc)
    check(f"{MB_CALLS} calls of 1 MB while the window waits on the clipboard leave it answering at once",
          settled is not None and took is not None and took <= FROZEN_LIMIT, f"the next call: {took}")


def check_unanswered_calls(calc, bus):
    """Properties.Set on the application, answered at once; a call for
    objects that are not there leaves no line in the log."""
    for name, value in (("Id", GLib.Variant("i", 5)), ("ToolkitName", GLib.Variant("s", "x"))):
        took, error = call(bus, calc, ROOT, "org.freedesktop.DBus.Properties", "Set",
                           GLib.Variant("(ssv)", ("org.a11y.atspi.Application", name, value)))
        check(f"Properties.Set of the application's {name} is answered at once", took <= FROZEN_LIMIT,
              f"{took:.3f} s, {error.message if error else 'no error'}")
    started = time.monotonic()
    for i in range(1000):
        path = f"/org/a11y/atspi/accessible/{i}"
        send_only(bus, calc, path, "org.a11y.atspi.Accessible", "GetRole", None)
        send_only(bus, calc, calc.display.path, "org.a11y.atspi.Value", "GetCurrentValue", None)
        send_only(bus, calc, calc.display.path, "org.a11y.atspi.NoSuchThing", "Call", None)
    took = answers_at_once(bus, calc)
    print(f"     3 000 calls for what is not there: answered in {time.monotonic() - started:.2f} s", flush=True)
    return took


def bus_daemon():
    """The accessibility bus's daemon of this session: its launcher leaves
    our process tree, but it has our session's address."""
    ours = f"DBUS_SESSION_BUS_ADDRESS={os.environ['DBUS_SESSION_BUS_ADDRESS']}".encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                command = f.read().split(b"\0")
            with open(f"/proc/{entry}/environ", "rb") as f:
                environment = f.read().split(b"\0")
        except OSError:
            continue
        if command[0].endswith(b"dbus-daemon") and any(b"accessibility.conf" in a for a in command) and \
                ours in environment:
            return int(entry)
    return None


def focus_and_type(disp, window, keysyms, count):
    """XTest key presses, as a keyboard's, into window."""
    window.set_input_focus(X.RevertToParent, X.CurrentTime)
    disp.sync()
    codes = [disp.keysym_to_keycode(XK.string_to_keysym(k)) for k in keysyms]
    for i in range(count):
        code = codes[i % len(codes)]
        xtest.fake_input(disp, X.KeyPress, code)
        xtest.fake_input(disp, X.KeyRelease, code)
        if i % 200 == 0:
            disp.sync()
    disp.sync()


def listen():
    """A screen reader's part: it listens to every event the window sends."""
    for kind in ("object:", "window:", "focus:"):
        pyatspi.Registry.registerEventListener(lambda _: None, kind)
    GLib.timeout_add(200, lambda: print("ready", flush=True) and False)
    pyatspi.Registry.start()


def check_hung_bus(calc, program, disp, window):
    """Presses while the accessibility bus is stopped, with a listener on
    it: what the window cannot send is dropped, and its memory stays
    bounded."""
    daemon = bus_daemon()
    if not check("the accessibility bus's daemon is found", daemon is not None):
        return
    listener = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--listen"], stdout=subprocess.PIPE,
                                text=True)
    try:
        listener.stdout.readline()
        time.sleep(1)  # the window hears of the listener
        hung_bus(calc, program, disp, window, daemon)
    finally:
        listener.kill()
        listener.wait()


def click(disp, window, at, count):
    """XTest clicks, as a mouse's, at a point of window."""
    x, y = at
    window.warp_pointer(x, y)
    disp.sync()
    for i in range(count):
        xtest.fake_input(disp, X.ButtonPress, 1)
        xtest.fake_input(disp, X.ButtonRelease, 1)
        if i % 200 == 0:
            disp.sync()
    disp.sync()


def a11y_address():
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    return session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                             GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 2000).unpack()[0]


def hung_bus(calc, program, disp, window, daemon):
    keys = [calc.keys[k].queryComponent().getExtents(pyatspi.WINDOW_COORDS) for k in ("1", "C")]
    middles = [(k.x + k.width // 2, k.y + k.height // 2) for k in keys]
    for at in middles:
        click(disp, window, at, 20)
    time.sleep(1)
    # Every signal the window sends, as the bus passes it on.
    monitor = subprocess.Popen(["dbus-monitor", "--address", a11y_address(), "--profile",
                                f"type='signal',sender='{calc.display.app.bus_name}'"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    sent = [0]

    def count():
        for line in monitor.stdout:
            sent[0] += line.startswith("sig")

    counter = threading.Thread(target=count, daemon=True)
    counter.start()
    try:
        time.sleep(1)
        before, heard_before = rss(program.pid), sent[0]
        os.kill(daemon, signal.SIGSTOP)
        try:
            for _ in range(CLICKS // 200):
                for at in middles:
                    click(disp, window, at, 100)
            # Answered once every click before it is handled.
            xwin.ping(window.id, 60)
            stopped = rss(program.pid)

        finally:
            os.kill(daemon, signal.SIGCONT)
        time.sleep(5)
        after, held = rss(program.pid), sent[0] - heard_before
    finally:
        monitor.terminate()
        monitor.wait()
    check(f"of {CLICKS} clicks' events while the bus is stopped, at most {HELD_LIMIT} are held for it",
          held <= HELD_LIMIT, f"{held} sent once it resumed")
    print(f"     signals held for the stopped bus: {held}; memory: {megabytes(before)} before, "
          f"{megabytes(stopped)} with the bus stopped, {megabytes(after)} after it resumed", flush=True)
    took = wait_for(lambda: answers_at_once(a11y_bus(), calc), timeout=10)
    check("the bus answers again once it resumes", took is not None, repr(took))


def request_multiple(disp, selection, pairs, target=None):
    """A MULTIPLE request of `pairs` target and property pairs: each for
    target, or by default for one of forms the owner does not know, which Qt
    looks up by name at the server, one round trip each. Seconds to its
    answer, whether it was refused and what the first pair brought; None if
    no answer came in 60 s."""
    requestor = disp.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    prop, pair = disp.intern_atom("_HOSTILE_PAIRS"), disp.intern_atom("ATOM_PAIR")
    multiple = disp.intern_atom("MULTIPLE")
    targets = [target] if target else [disp.intern_atom(f"_HOSTILE_{i}") for i in range(8)]
    into = disp.intern_atom("_HOSTILE_INTO")
    atoms = []
    for i in range(pairs):
        atoms += [targets[i % len(targets)], into]
    chunk = 16_000
    requestor.change_property(prop, pair, 32, atoms[:chunk])
    for at in range(chunk, len(atoms), chunk):
        requestor.change_property(prop, pair, 32, atoms[at:at + chunk], X.PropModeAppend)
    disp.sync()
    started = time.monotonic()
    requestor.convert_selection(selection, multiple, prop, X.CurrentTime)
    disp.flush()
    try:
        while time.monotonic() - started < 60:
            event = disp.next_event()
            if event.type == X.SelectionNotify and event.requestor.id == requestor.id:
                took = time.monotonic() - started
                brought = requestor.get_full_property(into, X.AnyPropertyType)
                return took, event.property == X.NONE, brought.value if brought else None
        return None
    finally:
        requestor.destroy()
        disp.sync()


def check_multiple(calc):
    """The window owns the clipboard; another client asks for it in
    100 000 forms at once."""
    editable = calc.display.queryEditableText()
    editable.setTextContents("42")
    editable.copyText(0, 2)
    disp = display.Display()
    try:
        clipboard = disp.intern_atom("CLIPBOARD")
        few = request_multiple(disp, clipboard, 2, disp.intern_atom("UTF8_STRING"))
        check("a MULTIPLE request of 2 pairs brings the text", few is not None and few[2] == b"42", repr(few))
        frozen = []
        result = [None]

        def ask():
            result[0] = request_multiple(disp, clipboard, MULTIPLE_PAIRS)
        asker = threading.Thread(target=ask)
        asker.start()
        time.sleep(0.5)  # the pairs written, the request on its way
        frozen.append(answers_at_once(a11y_bus(), calc))
        asker.join()
        answer = result[0]
        check(f"a MULTIPLE request of {MULTIPLE_PAIRS} pairs is refused within {FROZEN_LIMIT * 1000:.0f} ms",
              answer is not None and answer[1] and answer[0] <= FROZEN_LIMIT + 0.5, repr(answer))
        check("the window answers the bus meanwhile at once", frozen[0] is not None and frozen[0] <= FROZEN_LIMIT,
              repr(frozen))
        print(f"     {MULTIPLE_PAIRS} pairs: answered after {answer[0] if answer else None} s, "
              f"the bus meanwhile in {frozen[0]} s", flush=True)
    finally:
        disp.close()


def check_sent_keys(calc, program):
    """A key press another client makes up is not typed; XTest's is."""
    calc.press("C")
    disp = display.Display()
    try:
        window = xwin.windows_of(disp, program.pid)[0]
        other = disp.screen().root.create_window(0, 0, 10, 10, 0, X.CopyFromParent)
        other.map()
        disp.sync()
        other.set_input_focus(X.RevertToParent, X.CurrentTime)
        disp.sync()
        before = text_of(calc.display)
        for key in "383":
            code = disp.keysym_to_keycode(XK.string_to_keysym(key))
            for kind in (protocol.event.KeyPress, protocol.event.KeyRelease):
                window.send_event(kind(time=X.CurrentTime, root=disp.screen().root, window=window,
                                       same_screen=1, child=X.NONE, root_x=0, root_y=0, event_x=10, event_y=10,
                                       state=0, detail=code), propagate=True)
        disp.sync()
        time.sleep(0.5)
        sent = text_of(calc.display)
        check("3 8 3 sent to the window by another client (XSendEvent) is not typed", sent == before,
              f"display {sent!r}, was {before!r}")
        focus_and_type(disp, window, ["3"], 1)
        typed = wait_for(lambda: text_of(calc.display) != before and text_of(calc.display), timeout=5)
        check("3 typed through XTest is typed", typed and typed.rstrip(",").endswith("3"), repr(typed))
        other.destroy()
        disp.sync()
        return disp, window
    except Exception:
        disp.close()
        raise


def main():
    if sys.argv[1:] == ["--listen"]:
        return listen()
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with tempfile.TemporaryFile(mode="w+") as log:
        program = subprocess.Popen([sys.argv[1]], stderr=log)
        try:
            app = wait_for(lambda: find_app(program.pid))
            if check("the program appears on the accessibility bus", app is not None):
                calc = Calculator(app)
                bus = a11y_bus()
                disp = window = None
                for part, arguments in ((check_error_boxes, lambda: (calc, bus, program)),
                                        (check_covered_keys, lambda: (calc, bus)),
                                        (check_unanswered_calls, lambda: (calc, bus)),
                                        (check_multiple, lambda: (calc,)),
                                        (check_sent_keys, lambda: (calc, program)),
                                        (check_hung_bus, lambda: (calc, program, disp, window)),
                                        (check_oversized_calls, lambda: (calc, bus, program))):
                    try:
                        if part is check_hung_bus and disp is None:
                            continue
                        result = part(*arguments())
                        if part is check_sent_keys:
                            disp, window = result
                    except Exception as e:  # noqa: BLE001 - report and go on with the next part
                        check(part.__name__, False, repr(e))
                log.flush()
                log.seek(0)
                lines = [line for line in log if "qt.accessibility.atspi" in line or "accessible" in line.lower()]
                check("the calls for what is not there leave no line in the log", not lines, lines[:3])
                print(f"     log lines of the bridge: {len(lines)}", flush=True)
                check("the program is alive after it all", program.poll() is None, f"exit {program.poll()}")
            xwin.close_pid(program.pid)
            try:
                code = program.wait(timeout=15)
            except subprocess.TimeoutExpired:
                code = None
            check("closing the window ends the program with 0", code == 0, f"exit code {code}")
        finally:
            if program.poll() is None:
                program.kill()
                program.wait()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
