# SPDX-License-Identifier: MIT
"""The start-up benchmark's plain-Qt twin (bench/twin/) draws what the program
draws, pixel for pixel: the window at rest with its menu bar, the open
"Súgó" menu, and the About panel opened through it, each reached with real
pointer events; and the window at a scale factor of 2. A difference means the
twin's generator no longer mirrors the platform (bench/twin/TwinModel.cpp).
Usage: twin_pixels.py PROGRAM TWIN (DISPLAY must name a running X server);
on a difference both pictures go to $TWIN_PIXELS_OUT (default: a new
temporary folder)."""

import os
import sys
import tempfile
import traceback

from xdriver import App  # puts tests/ on the module path
from report import Report  # noqa: E402


def pictures(program, scale):
    """What the program shows, by name: (window geometry, image)."""
    app = App(program, scale=scale)
    try:
        if not app.wait_mapped():
            raise RuntimeError(f"{program}: the window did not map: {app.startup_problem()}")
        shown = {}
        geometry = (app.x, app.y, app.width, app.height)
        app.move_away()
        shown["the window"] = app.settled_grab()
        if scale == 1:
            popup = app.open_menu()
            if popup is None:
                raise RuntimeError(f"{program}: the Súgó menu did not open")
            shown["the open menu"] = app.settled_grab(popup[0])
            if not app.choose_about(popup):
                raise RuntimeError(f"{program}: the menu stayed open after Névjegy")
            app.move_away()
            shown["the About panel"] = app.settled_grab()
        return geometry, shown
    finally:
        app.kill()


def difference(a, b):
    """'' when alike; else how they differ, and the box the differences lie in."""
    if (a.width, a.height) != (b.width, b.height):
        return f"{a.width}x{a.height} against {b.width}x{b.height}"
    at = [(x, y) for y in range(a.height) for x in range(a.width) if a.pixel(x, y) != b.pixel(x, y)]
    if not at:
        return ""
    xs, ys = [p[0] for p in at], [p[1] for p in at]
    return f"{len(at)} of {a.width * a.height} pixels differ, within x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, twin = sys.argv[1:]
    report = Report()
    out = None
    for scale in (1, 2):
        try:
            real_geometry, real = pictures(program, scale)
            twin_geometry, copy = pictures(twin, scale)
            report.check(f"x{scale}: the twin's window has the program's place and size", real_geometry == twin_geometry,
                         f"{twin_geometry} against {real_geometry}")
            for name, image in real.items():
                d = difference(image, copy[name])
                if d:
                    out = out or os.environ.get("TWIN_PIXELS_OUT") or tempfile.mkdtemp(prefix="pelikon-twin-")
                    os.makedirs(out, exist_ok=True)
                    stem = f"x{scale}-{name.split()[-1].lower()}"
                    image.write_png(os.path.join(out, f"{stem}-program.png"))
                    copy[name].write_png(os.path.join(out, f"{stem}-twin.png"))
                    d += f"; pictures in {out}"
                report.check(f"x{scale}: the twin draws {name} as the program does", not d, d)
        except Exception:
            report.check(f"x{scale} run completed", False, traceback.format_exc().strip())
    sys.exit(report.finish())


if __name__ == "__main__":
    main()
