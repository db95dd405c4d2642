# SPDX-License-Identifier: MIT
"""A picture of the calculator's window for the README: after 7 + 5 =, with
the pointer on a key so its hover frame shows; or, with --tape, the tape
opened by Ctrl+H after 12 + 7 - 3 * 2 = sqrt MS C 7 / 0 =, the pointer away.
Usage: screenshot.py PROGRAM OUT.png [KEY|none|--tape]"""

import sys

from layout import KEY
from xdriver import App


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.split("\n", 2)[2])
    program, out = sys.argv[1], sys.argv[2]
    key = sys.argv[3] if len(sys.argv) == 4 else "="
    if key not in ("none", "--tape") and key not in KEY:
        sys.exit(f"no key {key!r}; one of: {' '.join(KEY)}")
    app = App(program)
    try:
        if not app.wait_mapped():
            sys.exit("the window did not appear:\n" + app.output())
        if key == "--tape":
            app.type_keys("ctrl+h")
            app.press("C 1 2 + 7 - 3 * 2 = sqrt MS C 7 / 0 =")
            app.move_away()
        else:
            app.press("7 + 5 =")
        if key in ("none", "--tape"):
            app.move_away()
        else:
            app.move_to(KEY[key])
        img = app.settled_grab()
        img.write_png(out)
        print(f"{out}: {img.width}x{img.height}")
        app.close()
    finally:
        app.kill()


if __name__ == "__main__":
    main()
