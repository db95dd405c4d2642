# SPDX-License-Identifier: MIT
"""A paste from a clipboard owner that does not answer, or stops half-way,
or sends far too much: the display and the calculation stay as they were,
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

HERE = os.path.dirname(os.path.abspath(__file__))
# The program waits a second for an owner; the rest is X round trips and the
# reading back of the display.
BOUND = 2.5
STALE = "not yet copied"


def xclip_owner(text, selection="clipboard"):
    """xclip serving text in the foreground, so that its process is ours."""
    owner = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-i"], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    owner.stdin.write(text.encode())
    owner.stdin.close()
    time.sleep(0.3)  # it takes the selection once it has read its input
    return owner


def scripted_owner(mode, text):
    owner = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "clipboard_owner.py"), mode, text],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    if owner.stdout.readline().strip() != "ready":
        raise RuntimeError(f"clipboard_owner.py {mode} did not start")
    return owner


def end(owner):
    if owner.poll() is None:
        owner.send_signal(signal.SIGCONT)
        owner.kill()
    owner.wait(5)


def timed_paste(app, paste):
    """Pastes, then copies the display: how long until the window answered,
    and what it showed. Until it has copied, the clipboard is still the
    stalled owner's, so each read of it gives up quickly and tries again."""
    start = time.monotonic()
    paste()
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
    return time.monotonic() - start, shown


def ctrl_v(app):
    app.type_keys("ctrl+v")


def middle_click(app):
    left, top, width, height = DISPLAY
    xdotool("mousemove", *app.screen(left + width - 3, top + height / 2), "click", 2)


def case(app, report, name, make_owner, paste, expected="12,"):
    """From 12 typed and selected in the display, the paste; then + 1 =."""
    app.press("C 1 2")
    app.select_display()
    stale = xclip_owner(STALE)  # on the clipboard until the display is copied
    owner = make_owner()
    try:
        took, shown = timed_paste(app, lambda: paste(app))
    finally:
        end(owner)
        end(stale)
    seen = repr(shown) if shown is None or len(shown) < 40 else f"{len(shown)} characters"
    report.check(f"{name}: the display stays {expected!r}", shown == expected, seen)
    report.check(f"{name}: the window answers within {BOUND} s", took <= BOUND, f"{took:.2f} s")
    print(f"     {name}: the window answered after {took:.2f} s", flush=True)
    app.press("+ 1 =")
    result = str(int(expected.rstrip(",")) + 1)
    report.check(f"{name}: + 1 = then gives {result}", app.display_text(result) == result)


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
        case(app, report, "Ctrl+V from a stopped owner", lambda: stopped(xclip_owner("99")), ctrl_v)
        case(app, report, "middle button from a stopped owner", lambda: stopped(xclip_owner("99", "primary")),
             middle_click)
        case(app, report, "Ctrl+V of an incremental transfer whose owner is killed",
             lambda: scripted_owner("incr-killed", "99"), ctrl_v)
        case(app, report, "Ctrl+V of 10 MB from a live owner", lambda: xclip_owner("9" * 10_000_000), ctrl_v)
        case(app, report, "Ctrl+V of 42 sent incrementally", lambda: scripted_owner("incr", "42"), ctrl_v, "42")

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
