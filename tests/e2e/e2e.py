# SPDX-License-Identifier: MIT
"""End-to-end checks of the built calculator on a real X server: what a user
clicks and types, and what the window then shows. Usage: e2e.py PROGRAM
(DISPLAY must name a running X server)."""

import sys
import traceback

from layout import ABOUT_PANEL, CLIENT_H, CLIENT_W, CLOSE_ABOUT, KEY, KEYS, within
from xdriver import App, poll, run  # puts tests/ on the module path
from report import Report  # noqa: E402

ORANGE = (240, 164, 79)
RIM = 3  # the hover frame's width around its key, and the band a caption must keep clear of
# Inside the white-on-black "Budapest" line of the About panel (the label is
# at 128,128 in it, as wide as its text).
BUDAPEST = within("Panel1", 130, 130, 40, 9)
TAPE_WIDTH = 200  # at scale 1


def is_orange(p):
    return all(abs(a - b) <= 12 for a, b in zip(p, ORANGE))


def is_caption_colour(p, colour):
    # Anti-aliased text blends into the key's face: count only pixels the
    # caption colour clearly dominates.
    r, g, b = p
    return r - max(g, b) >= 100 if colour == "red" else b - max(r, g) >= 100


class Geometry:
    """Client-area rectangles in window-image pixels, at the window's scale."""

    def __init__(self, origin, scale):
        self.ox, self.oy = origin
        self.s = scale

    def rect(self, rect, grow=0):
        left, top, width, height = rect
        s = self.s
        return (self.ox + (left - grow) * s, self.oy + (top - grow) * s,
                self.ox + (left + width + grow) * s, self.oy + (top + height + grow) * s)


def orange_box(img):
    xs, ys = [], []
    for y in range(img.height):
        for x in range(img.width):
            if is_orange(img.pixel(x, y)):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1) if xs else None


def rim_pattern(img, points, s):
    """A cross-section of the rim from the outside in: '#' black, 'o' orange."""
    return "".join("o" if is_orange(img.pixel(x, y)) else "#" if max(img.pixel(x, y)) < 64 else "." for x, y in points)


def frame_problems(img, geo, caption):
    """What is wrong with the hover frame around this key; [] if nothing.
    The frame fills the rim around the key: a black outline outermost, one
    unit wide, then orange."""
    fx0, fy0, fx1, fy1 = geo.rect(KEY[caption], RIM)
    kx0, ky0, kx1, ky1 = geo.rect(KEY[caption])
    problems = []
    stray = [(x, y) for y in range(img.height) for x in range(img.width)
             if is_orange(img.pixel(x, y)) and not (fx0 <= x < fx1 and fy0 <= y < fy1 and not (kx0 <= x < kx1 and ky0 <= y < ky1))]
    if stray:
        xs, ys = [p[0] for p in stray], [p[1] for p in stray]
        problems.append(f"{len(stray)} orange pixels off the rim, within x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}")
    s = geo.s
    want = "#" * s + "o" * (RIM - 1) * s
    sections = {
        "top": [[(x, y) for y in range(fy0, ky0)] for x in range(kx0, kx1)],
        "bottom": [[(x, y) for y in reversed(range(ky1, fy1))] for x in range(kx0, kx1)],
        "left": [[(x, y) for x in range(fx0, kx0)] for y in range(ky0, ky1)],
        "right": [[(x, y) for x in reversed(range(kx1, fx1))] for y in range(ky0, ky1)],
    }
    for side, cuts in sections.items():
        seen = [rim_pattern(img, cut, s) for cut in cuts]
        good = seen.count(want)
        if good < 0.9 * len(seen):
            common = max(set(seen), key=seen.count)
            problems.append(f"{side} rim reads '{common}' from outside in, not '{want}' ({good} of {len(seen)} right)")
    return problems


def frame_corner(img):
    """The top-left corner of the hover frame: where its orange starts, less
    the black outline beyond it."""
    box = orange_box(img)
    if not box:
        return None
    x, y = box[0], box[1]
    mx, my = x + 3, y + 3  # a little inside, clear of the corner
    while x > 0 and max(img.pixel(x - 1, my)) < 64:
        x -= 1
    while y > 0 and max(img.pixel(mx, y - 1)) < 64:
        y -= 1
    return x, y


def hover(app, geo, caption, report, label):
    app.move_to(KEY[caption])
    problems = poll(lambda: (not (p := frame_problems(app.grab(), geo, caption)), p), timeout=5)[1]
    fx0, fy0, fx1, fy1 = geo.rect(KEY[caption], RIM)
    where = f"frame {fx1 - fx0}x{fy1 - fy0} at ({fx0},{fy0 - geo.oy}) in the client area"
    report.check(f"{label}: hovering '{caption}' shows the orange frame around it only", not problems,
                 "; ".join(problems) if problems else where)


def find_client_origin(app, report, scale):
    """Hovers key 5 and takes the client area's origin from where its frame
    lands; checks the client area then has its designed size."""
    app.move_to(KEY["5"])
    corner = poll(lambda: (bool(c := frame_corner(app.grab())), c), timeout=5)[1]
    name = f"x{scale}: client area {CLIENT_W * scale}x{CLIENT_H * scale} below the menu bar"
    if not corner:
        report.check(name, False, "no hover frame found to locate the keys by")
        return None
    ox, oy = corner[0] - (KEY["5"][0] - RIM) * scale, corner[1] - (KEY["5"][1] - RIM) * scale
    report.check(name, ox == 0 and app.width == CLIENT_W * scale and app.height - oy == CLIENT_H * scale,
                 f"window {app.width}x{app.height}; the frame of key 5 puts the client area at ({ox},{oy}), "
                 f"{app.width - ox}x{app.height - oy}")
    app.origin = (ox, oy)  # aim where the keys are seen
    return ox, oy


def check_captions(app, geo, report):
    app.move_away()
    img = poll(lambda: (orange_box(img := app.grab()) is None, img), timeout=5)[1]
    band = RIM * geo.s
    for key in KEYS:
        caption, colour = key.caption, key.colour
        kx0, ky0, kx1, ky1 = geo.rect(key.rect)
        text = [(x, y) for y in range(ky0, ky1) for x in range(kx0, kx1) if is_caption_colour(img.pixel(x, y), colour)]
        other = "blue" if colour == "red" else "red"
        wrong = sum(is_caption_colour(img.pixel(x, y), other) for y in range(ky0, ky1) for x in range(kx0, kx1))
        if not text:
            report.check(f"caption '{caption}' fully visible", False, f"no {colour} text in the key")
            continue
        xs, ys = [p[0] - kx0 for p in text], [p[1] - ky0 for p in text]
        margins = (min(xs), kx1 - kx0 - 1 - max(xs), min(ys), ky1 - ky0 - 1 - max(ys))
        ok = min(margins) >= band and wrong == 0
        detail = "margins left/right/top/bottom " + "/".join(map(str, margins)) + (f"; {wrong} {other} pixels" if wrong else "")
        report.check(f"caption '{caption}' fully visible", ok, detail)


def check_about(app, geo, report):
    def budapest_shown(img):
        x0, y0, x1, y1 = geo.rect(BUDAPEST)
        px = [img.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)]
        black = sum(max(p) < 40 for p in px)
        white = sum(min(p) > 215 for p in px)
        return black > 0.5 * len(px) and white >= 10

    app.move_away()
    before = poll(lambda: (orange_box(img := app.grab()) is None, img), timeout=5)[1]
    # "Nézet" and "Súgó" on the menu bar: the dark text above the client area.
    titles = app.menu_titles(before)
    if not report.check("menu bar shows 'Nézet' and 'Súgó'", len(titles) == 2, f"{len(titles)} titles"):
        return
    app.click_at(app.x + titles[1][0], app.y + titles[1][1])
    popups = poll(lambda: (bool(p := app.popups()), p), timeout=5)[1]
    if not report.check("'Súgó' opens its menu", len(popups) == 1, f"{len(popups)} popup windows"):
        return
    closed = app.choose_about(popups[0])
    shown = poll(lambda: (budapest_shown(app.grab()), None), timeout=5)[0]
    report.check("'Névjegy' shows the About panel (white-on-black 'Budapest')", shown)
    if not shown:
        return
    report.check("the menu closes after 'Névjegy'", closed)
    app.click(CLOSE_ABOUT)

    def panel_gone():
        img = app.grab()
        x0, y0, x1, y1 = geo.rect(ABOUT_PANEL)
        changed = sum(img.pixel(x, y) != before.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1))
        # A focus frame may have moved to a key meanwhile.
        return (not budapest_shown(img) and changed < 0.03 * (x1 - x0) * (y1 - y0)), changed

    gone, changed = poll(panel_gone, timeout=5)
    report.check("'X' hides the About panel, the keys show again", gone, f"{changed} pixels differ from before")


def check_tape(app, report, label):
    """The tape opened from the menu by the mouse widens the window by its
    width, and shows the steps; Ctrl+H closes it and the window is as it was,
    pixel for pixel."""
    app.move_away()
    before = app.settled_grab()
    popup = app.open_menu("Nézet")
    if not report.check(f"{label}: 'Nézet' opens its menu", popup is not None):
        return
    app.choose_about(popup)  # its one item, "Szalag"
    wanted = (before.width + TAPE_WIDTH * app.scale, before.height)
    size = poll(lambda: ((s := app.size()) == wanted, s), timeout=5)[1]
    report.check(f"{label}: 'Szalag' opens the tape and the window widens by it, to {wanted}", size == wanted,
                 f"{size}")
    app.move_away()
    img = app.settled_grab()
    tape = [img.pixel(x, y) for y in range(img.height - CLIENT_H * app.scale, img.height)
            for x in range(before.width, img.width)]
    dark = sum(max(p) < 100 for p in tape)
    report.check(f"{label}: the tape shows its lines, dark on light", dark > 20 and sum(min(p) > 200 for p in tape)
                 > 0.7 * len(tape), f"{dark} dark pixels of {len(tape)}")
    app.type_keys("ctrl+h")
    poll(lambda: (app.size() == (before.width, before.height), None), timeout=5)
    app.move_away()
    after = app.settled_grab()
    differ = [(x, y) for y in range(min(before.height, after.height)) for x in range(min(before.width, after.width))
              if after.pixel(x, y) != before.pixel(x, y)]
    where = f", {len(differ)} pixels differ in x {min(p[0] for p in differ)}..{max(p[0] for p in differ)}, " \
        f"y {min(p[1] for p in differ)}..{max(p[1] for p in differ)}" if differ else ""
    report.check(f"{label}: Ctrl+H closes it and the window is as before, pixel for pixel",
                 (after.width, after.height) == (before.width, before.height) and not differ,
                 f"{after.width}x{after.height}{where}")


def check_close(app, report, label):
    code = app.close()
    report.check(f"{label}: closing the window ends the program with exit code 0", code == 0,
                 "still running after 10 s" if code is None else f"exit code {code}")
    if code != 0 and app.output():
        print(app.output().rstrip(), flush=True)


def started(app, report, scale):
    """Waits for the window and finds its client area; None when either fails."""
    label = f"x{scale}"
    if not report.check(f"{label}: window 'Számológép' is mapped", app.wait_mapped(), app.startup_problem()):
        return None
    origin = find_client_origin(app, report, scale)
    return None if origin is None else Geometry(origin, scale)


def check_startup_loads(app, report):
    """The window's icon is there, and no image format plugin was loaded for it."""
    with open(f"/proc/{app.process.pid}/maps") as maps:
        plugins = sorted({line.split()[-1].rsplit("/", 1)[-1] for line in maps if "/imageformats/" in line})
    report.check("x1: no image format plugin is loaded at start", not plugins, ", ".join(plugins))
    icon = run("xprop", "-id", str(app.window), "_NET_WM_ICON").stdout
    report.check("x1: the window has its 32x32 icon", "Icon (32 x 32)" in icon, icon.splitlines()[0] if icon else "")


def expect_display(app, report, name, expected):
    text = app.display_text(expected)
    report.check(name, text == expected, repr(text))


# Key sequences a new user tries, each from C MC: clicks, and pastes from
# another program; what the display then shows.
SEQUENCES = [
    ("5 MS 9 C MR + 3 =", None, "8"),
    ("5 MS 7 + 1 = MR * 2 =", None, "10"),
    ("5 MS 3 MR", None, "5"),
    ("7 + 1 6 MS C MR", None, "23"),
    ("7 + MS C MR", None, "7"),
    ("2 MS MC MR", None, "0"),
    ("7 + +/- 5 =", None, "12"),
    ("7 + sqrt 9 =", None, "16"),
    ("7 + 3 = C 4 =", None, "4"),
    ("1 / 3 = * 3 =", None, "1"),
    ("2 + 3 = 7 + =", None, "14"),
    ("7 +", ("clipboard", "42"), "49"),
    ("7 + 5 =", ("primary", "3"), "8"),
    ("", ("clipboard", "12\n"), "13"),
    # Chains and one-operand keys on the second number compute what was pressed.
    ("1 2 + 7 - 3 * 2 =", None, "32"),
    ("7 + 5 - 3 =", None, "9"),
    ("1 0 / 3 = * 3 - 1 0 =", None, "0"),
    ("2 sqrt * 2 sqrt =", None, "2"),
    ("9 + 7 sqrt", None, "2,64575131106459"),
    ("2 0 0 + 1 0 % - 5 =", None, "215"),
    ("7 + 1 6 MS * 2 =", None, "46"),
    ("2 MS 7 + MR - 1 =", None, "8"),
    ("9 + sqrt -", None, "12"),
    # No infinity or NaN: a message, and no box about it.
    ("9 +/- sqrt", None, "Negatív számnak nincs négyzetgyöke"),
    ("0 1/x", None, "A nulla nem lehet osztó"),
    ("7 / 0 = +/- MS", None, "A nulla nem lehet osztó"),
    ("", ("clipboard", "1E200", "* ="), "Túl nagy szám"),
    # Typed as people type: the sums new users try, each the number they meant.
    ("- 5 + 3 =", None, "-2"),
    ("1 0 0 - 9 9 , 9 9 =", None, "0,01"),
    ("0 , 1 + 0 , 2 - 0 , 3 =", None, "0"),
    ("1 0 0 0 * 5 % =", None, "50"),
    ("9 2 / 8 0 % =", None, "115"),
    ("3 * 4 5 0 M+ 2 * 1 2 9 9 M+ 5 * 8 9 , 9 M+ MR", None, "4397,5"),
    ("7 / 0 = + 2 =", None, "2"),
    ("1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 =", None, "123456789012345"),
    ("", ("clipboard", "\u22125"), "-4"),
    ("", ("clipboard", "1 234,50 Ft"), "1235,5"),
]


def check_sequences(app, report):
    for keys, paste, expected in SEQUENCES:
        app.press("C MC " + keys)
        name = f"clicking {keys or 'C'}"
        if paste:
            where, text, *then = paste
            app.paste_into_display(text, where)
            after = then[0] if then else "+ 1 =" if not keys else "="
            app.press(after)
            how = "the middle button" if where == "primary" else "Ctrl+V"
            name += f", pasting {text!r} at the display's end with {how}, {after}"
        else:
            app.press("")
        expect_display(app, report, f"{name} shows {expected}", expected)
        if not expected[0].isdigit():
            report.check(f"{name}: no error box", app.error_box(timeout=0.5) is None)


def check_no_number_is_refused(app, report):
    """A paste that is no number is refused at once, in an error box, and
    the display keeps its number; the next key works on it, and opens no box."""
    app.press("C MC 1 6")
    app.paste_into_display("abc")
    box = app.error_box()
    report.check("16, 'abc' pasted at its end: the error box opens at once", box is not None)
    if box:
        app.type_keys("Return")
        report.check("... Return closes it", poll(lambda: (not app.popups(), None), timeout=5)[0])
    expect_display(app, report, "... and the display keeps '16,'", "16,")
    app.press("sqrt")
    expect_display(app, report, "... and sqrt works on it", "4")
    report.check("... with no box", app.error_box(timeout=0.5) is None)


def run_normal(program, report):
    app = App(program)
    try:
        geo = started(app, report, 1)
        if geo is None:
            return
        check_startup_loads(app, report)
        check_captions(app, geo, report)

        hover(app, geo, "5", report, "x1")
        hover(app, geo, "1/x", report, "x1")  # the frame moves with the pointer
        hover(app, geo, "Backspace", report, "x1")
        app.move_away()
        left = poll(lambda: (orange_box(app.grab()) is None, None), timeout=5)[0]
        report.check("x1: leaving the keys hides the frame", left)

        app.press("7 + 5 =")
        expect_display(app, report, "clicking 7 + 5 = shows 12", "12")
        check_sequences(app, report)
        check_no_number_is_refused(app, report)

        app.press("C")
        app.type_keys("7", "shift+1")
        expect_display(app, report, "typing 7 and Shift+1 (!) on the main row enters 7 alone", "7,")
        app.type_keys("9")  # the display has the focus now
        expect_display(app, report, "a digit typed into the focused display is entered once", "79,")
        app.press("C")
        app.select_display()
        app.type_keys("1", "2", "plus", "3", "equal")
        expect_display(app, report, "clicking into the display and typing 12+3= shows 15", "15")
        app.press("C 7 +")
        app.put_on_clipboard("42")
        app.type_keys("ctrl+v")
        app.press("=")
        expect_display(app, report, "clicking 7 +, Ctrl+V of 42 with the key + focused, = shows 49", "49")

        # A layout loaded while the program runs: the Hungarian keyboard has ö
        # where the US one has 0, and its 0 left of the 1.
        app.press("C")
        run("setxkbmap", "hu")
        try:
            app.type_keys("7", "odiaeresis")
            expect_display(app, report, "after switching to a Hungarian layout, ö enters nothing", "7,")
            app.type_keys("0")
            expect_display(app, report, "... and the key left of 1 enters 0", "70,")
        finally:
            run("setxkbmap", "us")

        check_about(app, geo, report)
        check_tape(app, report, "x1")
        check_close(app, report, "x1")
    except Exception:
        report.check("x1 run completed", False, traceback.format_exc().strip())
    finally:
        app.kill()


def run_scaled(program, report):
    app = App(program, scale=2)
    try:
        geo = started(app, report, 2)
        if geo is None:
            return
        hover(app, geo, "5", report, "x2")
        hover(app, geo, "=", report, "x2")
        app.press("7 + 5 =")
        check_tape(app, report, "x2")
        check_close(app, report, "x2")
    except Exception:
        report.check("x2 run completed", False, traceback.format_exc().strip())
    finally:
        app.kill()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: e2e.py PROGRAM")
    report = Report()
    run_normal(sys.argv[1], report)
    run_scaled(sys.argv[1], report)
    sys.exit(report.finish())


if __name__ == "__main__":
    main()
