# SPDX-License-Identifier: MIT
"""A paste from a clipboard owner that does not answer, stops half-way,
sends far too much, sends what is not text or what was not asked for, or
while other clients flood the request; a drop from a drag source that does
not answer or trickles: the display and the calculation stay as they were,
and the window answers again within a bounded time. Usage: clipboard.py
PROGRAM (DISPLAY must name a running X server)."""

import os
import signal
import subprocess
import sys
import time
import traceback

from layout import DISPLAY
from xdriver import App, poll, xdotool  # puts tests/ on the module path
from report import Report  # noqa: E402
import xwin  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
# The program waits a second for an owner or a drag source; the rest is X
# round trips.
BOUND = 1.5
STALE = "not yet copied"


def xclip_owner(text, selection="clipboard"):
    """xclip serving text in the foreground, so that its process is ours."""
    owner = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-i"], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    time.sleep(0.3)  # it takes the selection once it has read its input
    return owner


def scripted(script, *args, started="ready"):
    """One of the scripted X clients, in a session of its own so that it ends
    with every client it started; once it has said it is started."""
    process = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, script), *args], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True, start_new_session=True)
    said = process.stdout.readline().strip()
    if said != started:
        end(process)
        raise RuntimeError(f"{script} {' '.join(args)} said {said!r}, not {started!r}")
    return process


def scripted_owner(mode, text):
    return scripted("clipboard_owner.py", mode, text)


def end(owner):
    """Ends the process and every client it started, which may outlive it:
    an owner ends by itself once it no longer owns the clipboard."""
    for sig in (signal.SIGCONT, signal.SIGKILL):
        try:
            os.killpg(owner.pid, sig)
        except ProcessLookupError:
            break
    owner.wait(5)


def timed_paste(app, paste):
    """Pastes, then pings the window as a window manager does: how long until
    it answered; then copies the display: what it shows. Until it has
    copied, the clipboard may still be the stalled owner's, so each read of
    it gives up quickly and tries again."""
    start = time.monotonic()
    paste(app)
    answered = xwin.ping(app.window, timeout=60)
    took = time.monotonic() - start if answered is not None else None
    app.select_display()
    app.type_keys("ctrl+c")

    def copied():
        try:
            result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True,
                                    timeout=0.5)
        except subprocess.TimeoutExpired:
            return False, None
        return result.returncode == 0 and result.stdout not in ("99", STALE), result.stdout

    shown = poll(copied, timeout=60, interval=0.05)[1]
    return took, shown


def ctrl_v(app):
    app.type_keys("ctrl+v")


def middle_click(app):
    left, top, width, height = DISPLAY
    xdotool("mousemove", *app.screen(left + width - 3, top + height / 2), "click", 2)


def case(app, report, name, make_owner, paste, expected="12,", keys="C 1 2", then="+ 1 =", result="13"):
    """From 12 typed and selected in the display (or the keys given), the
    paste or drop; then + 1 = (or the keys given)."""
    app.press(keys)
    app.select_display()
    stale = xclip_owner(STALE)  # on the clipboard until the display is copied
    owner = None
    try:
        owner = make_owner(app)
        took, shown = timed_paste(app, paste)
    finally:
        for process in (owner, stale):
            if process:
                end(process)
    seen = repr(shown) if shown is None or len(shown) < 40 else f"{len(shown)} characters"
    report.check(f"{name}: the display shows {expected!r}", shown == expected, seen)
    report.check(f"{name}: the window answers within {BOUND} s", took is not None and took <= BOUND,
                 "no answer" if took is None else f"{took:.2f} s")
    if took is not None:
        print(f"     {name}: the window answered after {took:.2f} s", flush=True)
    app.press(then)
    report.check(f"{name}: {then} then gives {result}", app.display_text(result) == result)


def drag_source(mode, text):
    """Drags text from another program onto the display's right end; it
    drops when the paste is made."""
    def make(app):
        left, top, width, height = DISPLAY
        x, y = app.screen(left + width - 3, top + height / 2)
        return scripted("drag_source.py", mode, text, str(app.window), str(x), str(y), started="dropped")
    return make


def dropped(app):
    """The drag source has dropped already."""


def stopped(owner):
    owner.send_signal(signal.SIGSTOP)
    return owner


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: clipboard.py PROGRAM")
    report = Report()
    app = App(sys.argv[1])
    try:
        if not report.check("the window is mapped", app.wait_mapped(), app.startup_problem()):
            sys.exit(report.finish())
        case(app, report, "Ctrl+V from a stopped owner", lambda _: stopped(xclip_owner("99")), ctrl_v)
        case(app, report, "middle button from a stopped owner", lambda _: stopped(xclip_owner("99", "primary")),
             middle_click)
        case(app, report, "Ctrl+V of an incremental transfer whose owner is killed",
             lambda _: scripted_owner("incr-killed", "99"), ctrl_v)
        case(app, report, "Ctrl+V of 10 MB from a live owner", lambda _: xclip_owner("9" * 10_000_000), ctrl_v)
        case(app, report, "Ctrl+V of 42 sent incrementally", lambda _: scripted_owner("incr", "42"), ctrl_v, "42",
             result="43")
        # Owners that answer with what is not text, or not what was asked for.
        for mode, what in (("flood", "while other clients flood it with notifies"),
                           ("atom", "that answers with atoms"), ("format16", "that answers in 16-bit items"),
                           ("format32", "that answers in 32-bit items"),
                           ("trailing-nul", "that answers with a NUL after the text"),
                           ("inject", "that never answers, and a notify for a target never asked for")):
            case(app, report, f"Ctrl+V from an owner {what}", lambda _, m=mode: scripted_owner(m, "99"), ctrl_v)
        case(app, report, "Ctrl+V after a notify for a target never asked for, then the owner's answer",
             lambda _: scripted_owner("inject-then-answer", "99"), ctrl_v, "42", result="43")
        # Drops from another program: the text where a new number begins, and
        # drag sources that never answer or trickle.
        case(app, report, "a drop of 42 after 7 +", drag_source("answer", "42"), dropped, "42", keys="C 7 +",
             then="=", result="49")
        case(app, report, "a drop from a source that never answers", drag_source("silent", "99"), dropped)
        case(app, report, "a drop from a source that trickles", drag_source("trickle", "99"), dropped)

        # The context menu opens at once beside a stopped owner.
        app.press("C 1 2")
        owner = stopped(xclip_owner("99"))
        try:
            start = time.monotonic()
            left, top, width, height = DISPLAY
            xdotool("mousemove", *app.screen(left + width / 2, top + height / 2), "click", 3)
            opened = poll(lambda: (bool(app.popups()), None), timeout=BOUND)[0]
            took = time.monotonic() - start
            report.check(f"the display's context menu opens within {BOUND} s beside a stopped owner",
                         opened and took <= BOUND, f"{took:.2f} s")
            app.type_keys("Escape")
        finally:
            end(owner)
        app.close()
    except Exception:
        report.check("the run completed", False, traceback.format_exc().strip())
    finally:
        app.kill()
    sys.exit(report.finish())


if __name__ == "__main__":
    main()
