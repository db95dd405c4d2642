# SPDX-License-Identifier: MIT
"""The window keeps its own classic colours and fonts whatever the desktop's
theme: under GNOME with a dark or a light GTK theme (Qt's GTK platform theme
installed, as on every Debian desktop) the window and its open menu are the
same, pixel for pixel, as on a bare X server, and those are the classic
colours. Usage: themes.py PROGRAM (DISPLAY must name a running X server)."""

import sys
import traceback

from layout import CLIENT_H
from xdriver import App

DESKTOPS = {
    "GNOME, dark GTK theme": {"XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": "Adwaita:dark"},
    "GNOME, light GTK theme": {"XDG_CURRENT_DESKTOP": "GNOME", "GTK_THEME": "Adwaita"},
}
BUTTON_FACE = (212, 208, 200)  # the classic style's own grey
WHITE = (255, 255, 255)
# Client-area points of plain surfaces: a key's face beside its caption, the
# display's field, the window between keys, the bottom bar.
SURFACES = {
    "key face ('C')": ((190, 55), BUTTON_FACE),
    "display": ((10, 18), WHITE),
    "window between the keys": ((48, 100), BUTTON_FACE),
    "bottom bar": ((120, 220), BUTTON_FACE),
}


def looks(program, env):
    """The window at rest and with its menu open, as pixels."""
    app = App(program, env=env)
    try:
        if not app.wait_mapped():
            raise RuntimeError(f"the window did not map: {app.startup_problem()}")
        app.move_away()
        window = app.settled_grab()
        popup = app.open_menu()
        if popup is None:
            raise RuntimeError("the Súgó menu did not open")
        menu = app.settled_grab(popup[0])
        return window, menu, app.height - CLIENT_H
    finally:
        app.kill()


def differing(a, b):
    if (a.width, a.height) != (b.width, b.height):
        return f"{a.width}x{a.height} against {b.width}x{b.height}"
    n = sum(p != q for p, q in zip(a.rgb, b.rgb))
    return f"{n} pixels differ" if n else ""


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    failed = 0

    def check(name, ok, detail=""):
        nonlocal failed
        failed += not ok
        print(f"{'PASS' if ok else 'FAIL'} {name}" + (f": {detail}" if detail else ""), flush=True)

    try:
        window, menu, top = looks(program, {})
        for name, ((x, y), colour) in SURFACES.items():
            seen = window.pixel(x, top + y)
            check(f"bare X server: {name} is {colour}", seen == colour, f"{seen}")
        bar = window.pixel(window.width - 4, top // 2)
        check(f"bare X server: menu bar is {BUTTON_FACE}", bar == BUTTON_FACE, f"{bar}")
        for desktop, env in DESKTOPS.items():
            themed_window, themed_menu, _ = looks(program, env)
            d = differing(window, themed_window)
            check(f"{desktop}: the window as on a bare X server", not d, d)
            d = differing(menu, themed_menu)
            check(f"{desktop}: the open menu as on a bare X server", not d, d)
    except Exception:
        check("themes run completed", False, traceback.format_exc().strip())
    print(f"{failed} failed", flush=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
