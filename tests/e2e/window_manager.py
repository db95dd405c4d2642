# SPDX-License-Identifier: MIT
"""Where the window opens: the form puts it at the screen's top-left corner,
and that corner is the window's frame. On a bare X server the window itself
is at 0,0; under a real window manager (openbox) the frame is at 0,0 with
the title bar on the screen and the client area below it, where clicks
reach the keys. Usage: window_manager.py PROGRAM (DISPLAY must name a
running X server with no window manager, of the test's own)."""

import os
import subprocess
import sys
import traceback

from Xlib import X, display

from xdriver import App, poll
from report import Report  # noqa: E402 (xdriver puts tests/ on the path)


class Screen:
    """The X server as a window manager sees it."""

    def __init__(self):
        self.d = display.Display()
        self.root = self.d.screen().root

    def close(self):
        self.d.close()

    def place(self, window_id):
        """The window's top-left corner on the screen, and its top-level
        window (the window manager's frame, or the window itself)."""
        window = self.d.create_resource_object("window", window_id)
        origin = self.root.translate_coords(window, 0, 0)
        top = window
        while (parent := top.query_tree().parent) != self.root:
            top = parent
        return (origin.x, origin.y), top

    def corner(self, window):
        g = window.get_geometry()
        return g.x, g.y

    def frame_extents(self, window_id):
        """(left, right, top, bottom) of the frame around it, or None."""
        window = self.d.create_resource_object("window", window_id)
        prop = window.get_full_property(self.d.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType)
        return tuple(prop.value) if prop and len(prop.value) == 4 else None

    def window_manager_runs(self):
        return self.root.get_full_property(self.d.intern_atom("_NET_SUPPORTING_WM_CHECK"), X.AnyPropertyType) is not None


def check_bare(program, screen, report):
    app = App(program)
    try:
        if not report.check("bare server: the window is mapped", app.wait_mapped(), app.startup_problem()):
            return
        corner, top = screen.place(app.window)
        report.check("bare server: the window is at the screen's top-left corner, with no frame",
                     corner == (0, 0) and top.id == app.window, f"at {corner}, top-level {top.id:#x}")
        report.check("bare server: closing the window ends the program with 0", app.close() == 0)
    finally:
        app.kill()


def check_openbox(program, screen, report):
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, env={**os.environ, "XDG_CONFIG_HOME": "/nonexistent"})
    app = None
    try:
        if not report.check("openbox runs", poll(lambda: (screen.window_manager_runs(), None), timeout=10)[0]):
            return
        app = App(program)
        if not report.check("openbox: the window is mapped", app.wait_mapped(), app.startup_problem()):
            return
        extents = poll(lambda: (bool(e := screen.frame_extents(app.window)), e), timeout=10)[1]
        if not report.check("openbox: the window has a frame", bool(extents)):
            return
        left, _, top, _ = extents

        def placed():
            corner, frame = screen.place(app.window)
            return screen.corner(frame), corner

        # The window manager may still be placing it: what it settles on.
        poll(lambda: (placed() == ((0, 0), (left, top)), None), timeout=3)
        frame_at, client_at = placed()
        report.check("openbox: the frame's top-left corner is at 0,0", frame_at == (0, 0), f"at {frame_at}")
        report.check(f"openbox: the client area is below the title bar, at {left},{top}",
                     client_at == (left, top) and top > 0, f"at {client_at}, frame extents {extents}")

        app.x, app.y = client_at  # where the window manager put it, after xdotool first looked
        app.press("C 7")
        text = app.display_text("7,")
        report.check("openbox: clicking C 7 on the keys as seen shows 7,", text == "7,", repr(text))
        report.check("openbox: the frame stays at 0,0", placed()[0] == (0, 0), f"at {placed()[0]}")
        report.check("openbox: closing the window ends the program with 0", app.close() == 0)
    finally:
        if app:
            app.kill()
        wm.terminate()
        wm.wait(10)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    report = Report()
    screen = Screen()
    try:
        for part in (check_bare, check_openbox):
            try:
                part(sys.argv[1], screen, report)
            except Exception:
                report.check(f"{part.__name__} completed", False, traceback.format_exc().strip())
    finally:
        screen.close()
    sys.exit(report.finish())


if __name__ == "__main__":
    main()
