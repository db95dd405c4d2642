# SPDX-License-Identifier: MIT
"""The real program built with the sanitizers, driven on a real X server
through everything it does: every key, digits, operators, Enter and the
copy and paste keys typed, the About panel opened from the menu and closed,
the error paths (the division message in the display, the conversion error's
box, a paste refused), then the window closed as a window
manager does. Passes when it ends with exit status 0 and the sanitizers
report nothing. Usage: leak_run.py PROGRAM (DISPLAY names the X server;
ASAN_OPTIONS and LSAN_OPTIONS come from the caller)."""

import sys

from layout import CLOSE_ABOUT
from xdriver import App, poll, run


def step(name, ok):
    print(f"{'PASS' if ok else 'FAIL'} {name}", flush=True)
    if not ok:
        raise SystemExit(1)


def describe_hang(app):
    """What the program was doing when it would not end: its threads."""
    result = run("gdb", "-p", str(app.process.pid), "-batch", "-nx", "-ex", "set pagination off",
                 "-ex", "thread apply all bt 30", timeout=60)
    print("\n".join(line for line in result.stdout.splitlines() if line.startswith(("Thread", "#"))))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    app = App(sys.argv[1])
    try:
        step("the window is mapped", app.wait_mapped(timeout=60))
        # Every key, and digits from the keyboard.
        app.press("7 + 5 = = MS MR C 9 sqrt 1/x +/- , 5 % M+ MC CE 4 Backspace 2 * 3 - 1 / 6 = 8 0 C")
        app.type_keys("4", "2")
        app.press("+ 1 =")
        # Division by zero: the message stands in the display, no box.
        app.press("C 7 / 0 =")
        step("division by zero opens no box", not poll(lambda: (bool(app.popups()), None), timeout=0.5)[0])
        # The About panel from the menu, closed with its X.
        popup = app.open_menu()
        step("the Súgó menu opens", popup is not None)
        step("the menu closes after Névjegy", app.choose_about(popup))
        app.click(CLOSE_ABOUT)
        # A display emptied by the user's own edit, then a key that needs a
        # number: the error box, dismissed with Return.
        app.press("C 7")
        app.select_display()
        app.type_keys("Delete")
        app.press("*")
        step("the conversion error shows its box", poll(lambda: (bool(app.popups()), None), timeout=10)[0])
        app.type_keys("Return")
        step("the box goes with Return", poll(lambda: (not app.popups(), None), timeout=5)[0])
        # The keyboard at a key: an operation typed, Enter, the copy key, and a
        # paste with two readings, refused in a box that Return dismisses.
        app.press("C")
        app.type_keys("7", "plus", "5", "Return", "ctrl+c")
        app.put_on_clipboard("1.234")
        app.type_keys("ctrl+v")
        step("a paste with two readings shows its box", poll(lambda: (bool(app.popups()), None), timeout=10)[0])
        app.type_keys("Return")
        step("the box goes with Return", poll(lambda: (not app.popups(), None), timeout=5)[0])
        app.press("C 2 + 3 =")
        step("the calculator goes on", app.display_text("5") == "5")
        status = app.close(timeout=60)
        if status is None:
            describe_hang(app)
        said = app.output()
        print(said.rstrip())
        step("the program ends with exit status 0", status == 0)
        reported = any(word in said for word in ("ERROR: LeakSanitizer", "ERROR: AddressSanitizer", "runtime error:"))
        step("the sanitizers report nothing", not reported)
    finally:
        app.kill()


if __name__ == "__main__":
    main()
