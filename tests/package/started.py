# SPDX-License-Identifier: MIT
"""The installed command, started as a desktop starts it, on the X server
DISPLAY names: its window is titled Számológép, its error box has the
command's own name for a title, and closing the window as a window manager
does ends it with status 0. Usage:
    started.py COMMAND"""

import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "e2e"))
from xdriver import App, poll, xdotool  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    command = sys.argv[1]
    program = shutil.which(command)
    if program is None:
        print(f"FAIL: no command {command} on PATH")
        return 1
    app = App(program)
    failed = []

    def check(what, ok, seen=""):
        print(f"{'PASS' if ok else 'FAIL'}: {what}{'' if ok or not seen else f' ({seen})'}")
        if not ok:
            failed.append(what)

    try:
        if not app.wait_mapped():
            print(f"FAIL: no window titled Számológép appeared: {app.startup_problem()}")
            return 1
        check("its window titled Számológép", True)
        # A display emptied by the user's own edit, then a key that needs a number.
        app.press("7")
        app.select_display()
        app.type_keys("Delete")
        app.press("+")
        box = app.error_box()
        title = xdotool("getwindowname", box).strip() if box else None
        check(f"its error box titled {command}", title == command, f"title {title!r}")
        if box:
            app.type_keys("Return")
            check("Return closes the error box", poll(lambda: (not app.popups(), None), timeout=5)[0])
        status = app.close()
        check("closing its window ends it with status 0", status == 0, f"status {status}")
    finally:
        app.kill()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
