# SPDX-License-Identifier: MIT
"""The line along the bottom of the menu bar, at every scale: with Qt's scale
factor and with the X server's Xft.dpi it is one unbroken line of the
classic style's dark grey across the whole window, under "Súgó" too, on the
bar's last whole rows of pixels, one row at scale 1 as it has always been.
Usage: menu_line.py PROGRAM (DISPLAY must name a running X server of the
test's own: it sets the server's resources)."""

import math
import subprocess
import sys
import traceback

from layout import CLIENT_H, CLIENT_W
from xdriver import App
from report import Report  # noqa: E402 (xdriver puts tests/ on the path)

BUTTON_FACE = (212, 208, 200)
DARK = (106, 104, 100)  # the classic palette's dark grey
# What sets the scale, and the scale it sets.
CASES = [
    ("QT_SCALE_FACTOR=1", {}, "", 1.0),
    ("QT_SCALE_FACTOR=1.25", {"QT_SCALE_FACTOR": "1.25"}, "", 1.25),
    ("QT_SCALE_FACTOR=1.5", {"QT_SCALE_FACTOR": "1.5"}, "", 1.5),
    ("QT_SCALE_FACTOR=2", {"QT_SCALE_FACTOR": "2"}, "", 2.0),
    ("Xft.dpi 120", {}, "Xft.dpi: 120\n", 1.25),
    ("Xft.dpi 144", {}, "Xft.dpi: 144\n", 1.5),
    ("Xft.dpi 192", {}, "Xft.dpi: 192\n", 2.0),
]


def set_resources(text):
    """The X server's resources, as a desktop's settings daemon sets them."""
    subprocess.run(["xrdb", "-nocpp", "-load"], input=text, text=True, check=True, timeout=10)


def line_problems(img, scale):
    """What is wrong with the line; [] if nothing. The rows looked at are the
    bar's from its last whole row up to the text: each must be all dark grey
    (the line) or have none of it."""
    last = math.floor(img.height - CLIENT_H * scale + 1e-6) - 1  # the menu bar's last whole row
    line, problems = [], []
    y = last
    while y >= 0:
        row = [img.pixel(x, y) for x in range(img.width)]
        if any(p not in (BUTTON_FACE, DARK) for p in row):
            break  # the caption's pixels
        dark = [x for x, p in enumerate(row) if p == DARK]
        if len(dark) == img.width:
            line.append(y)
        elif dark:
            problems.append(f"row {y} is dark at {len(dark)} of {img.width} pixels, x {dark[0]}..{dark[-1]}")
        y -= 1
    if not line:
        problems.append(f"no row from {y + 1} to {last} is dark all across")
    elif line != list(range(last, last - len(line), -1)):
        problems.append(f"the line is at rows {sorted(line)}, not on the bar's last rows up to {last}")
    elif len(line) > math.ceil(scale):
        problems.append(f"the line is {len(line)} rows thick")
    return problems, line


def check_case(program, report, name, env, resources, scale):
    set_resources(resources)
    app = App(program, env=env)
    try:
        if not report.check(f"{name}: the window is mapped", app.wait_mapped(), app.startup_problem()):
            return
        app.move_away()
        img = app.settled_grab()
        width = round(CLIENT_W * scale)
        if not report.check(f"{name}: the window is {width} pixels wide", img.width == width, f"{img.width}"):
            return
        problems, line = line_problems(img, scale)
        report.check(f"{name}: one unbroken line under the menu bar", not problems,
                     "; ".join(problems) if problems else f"rows {sorted(line)}")
    finally:
        app.kill()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    report = Report()
    try:
        for case in CASES:
            check_case(sys.argv[1], report, *case)
    except Exception:
        report.check("menu line run completed", False, traceback.format_exc().strip())
    finally:
        set_resources("")
    sys.exit(report.finish())


if __name__ == "__main__":
    main()
