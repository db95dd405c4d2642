# SPDX-License-Identifier: MIT
"""The display goes away under the running calculator: the X server is
killed, or the server drops the program's connection (xdotool windowkill).
The program must end at once with exit status 1 and one line of output,
never a crash, whatever it is showing. Usage:
    display_loss.py PROGRAM STATE HOW
STATE: idle, error-box, about, menu; HOW: server-killed, connection-dropped.
DISPLAY names the X server and XVFB_PID its process, which may be killed."""

import os
import signal
import subprocess
import sys
import time

from xdriver import App, poll, run


def reach(app, state):
    """Brings the window into the state; what went wrong, or ''."""
    if state == "idle":
        app.press("7 + 5 =")
    elif state == "error-box":
        # A display emptied by the user's own edit, then a key that needs a number.
        app.press("7")
        app.select_display()
        app.type_keys("Delete")
        app.press("+")
        if not poll(lambda: (bool(app.popups()), None), timeout=5)[0]:
            return "no error box appeared"
    elif state in ("about", "menu"):
        popup = app.open_menu()
        if popup is None:
            return "the menu did not open"
        if state == "about" and not app.choose_about(popup):
            return "the menu did not close after Névjegy"
    time.sleep(0.3)  # let the window settle into it
    return ""


def take_display_away(app, how):
    if how == "server-killed":
        os.kill(int(os.environ["XVFB_PID"]), signal.SIGKILL)
    else:
        result = run("xdotool", "windowkill", str(app.window))
        if result.returncode != 0:
            raise RuntimeError(f"xdotool windowkill: {result.stderr.strip()}")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    program, state, how = sys.argv[1:]
    app = App(program)
    try:
        if not app.wait_mapped():
            print(f"FAIL {state}, {how}: the window did not map: {app.startup_problem()}")
            return 1
        problem = reach(app, state)
        if problem:
            print(f"FAIL {state}, {how}: {problem}")
            return 1
        take_display_away(app, how)
        try:
            status = app.process.wait(10)
        except subprocess.TimeoutExpired:
            print(f"FAIL {state}, {how}: still running 10 s after the display went")
            return 1
        said = app.output()
        problems = []
        if status != 1:
            problems.append(f"exit status {status}" + (f" (signal {-status})" if status < 0 else "") + ", not 1")
        if said.count("\n") != 1 or not said.endswith("\n"):
            problems.append(f"{said.count(chr(10))} lines of output, not 1")
        if any(word in said for word in ("Sanitizer", "runtime error", "Segmentation", "core dumped")):
            problems.append("a crash report")
        verdict = f"FAIL {state}, {how}: " + "; ".join(problems) if problems else f"PASS {state}, {how}"
        print(verdict + f" (it said: {said.strip()!r})", flush=True)
        return 1 if problems else 0
    finally:
        app.kill()


if __name__ == "__main__":
    sys.exit(main())
