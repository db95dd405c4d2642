#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Every text Qt itself shows in this program is Hungarian, as the window
is, in an English locale: the display's context menu and the scroll bars'
menus (the window shrunk below its controls), opened by real right-clicks,
and the error box's button, all read through the accessibility bus; under
Qt's own platform theme and under GNOME's (which names the buttons itself).

    qt_texts.py PROGRAM

Needs an X display of its own, a D-Bus session and
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 (atspi.sh sets them up).
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from a11y import TITLE, Calculator, Report, close_and_check, find_all, press, showing, shown_box, xdotool  # noqa: E402

SEPARATOR = "-"
# The menus as Qt builds them, item by item: Qt's Hungarian translation.
DISPLAY_MENU = ["Visszavonás\tCtrl+Z", "Újra\tCtrl+Shift+Z", SEPARATOR, "Kivágás\tCtrl+X", "Másolás\tCtrl+C",
                "Beillesztés\tCtrl+V", "Törlés", SEPARATOR, "Összes kijelölése\tCtrl+A"]
HORIZONTAL_SCROLL_BAR_MENU = ["Görgetés itt", SEPARATOR, "Bal szélen", "Jobb szélen", SEPARATOR, "Oldal balra",
                              "Oldal jobbra", SEPARATOR, "Görgetés balra", "Görgetés jobbra"]
VERTICAL_SCROLL_BAR_MENU = ["Görgetés itt", SEPARATOR, "Fent", "Lent", SEPARATOR, "Oldal fel", "Oldal le",
                            SEPARATOR, "Görgetés fel", "Görgetés le"]
ERROR_BOX_BUTTONS = ["OK"]  # as Hungarian writes it too
NO_NUMBER = "abc"  # set into the display after a digit: the operation key then reports it in the error box
THEMES = {
    "Qt's platform theme": {},
    "GNOME's platform theme": {"XDG_CURRENT_DESKTOP": "GNOME"},
}
TIMEOUT = 10.0

report = Report()
check = report.check


class Popups:
    """The popup menus the program shows: Qt lists them as no application's
    children, so they are caught by the event that shows them."""

    def __init__(self):
        self.shown = []
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def on_showing(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
                self.shown.append(event.source)
        except Exception:  # noqa: BLE001 - the menu is gone already
            pass

    def open_by_right_click(self, node):
        """Right-clicks the middle of a node; the items of the menu it opens."""
        self.shown.clear()
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool("mousemove", extents.x + extents.width // 2, extents.y + extents.height // 2, "click", 3)
        menu = pump_until(lambda: self.shown and self.shown[-1])
        if not menu:
            return None
        items = [SEPARATOR if item.getRole() == pyatspi.ROLE_SEPARATOR else item.name for item in menu]
        xdotool("key", "Escape")
        pump_until(lambda: not showing(menu))
        return items


def pump_until(probe, timeout=TIMEOUT):
    """probe() until it gives something true, delivering the bus's events
    meanwhile; the tree changes under us, so a lookup that fails counts as
    not yet."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        while context.iteration(False):
            pass
        try:
            value = probe()
        except Exception:  # noqa: BLE001
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def qt_application(pid):
    """The program's window on the bus. Under GNOME's theme GTK registers the
    process once more, as an application with no windows."""
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            calc = Calculator(app)
            if calc.frame is not None and calc.display is not None:
                return calc
    return None


def check_menu(theme, what, items, expected):
    check(f"{theme}: {what} is in Hungarian", items == expected,
          "no menu opened" if items is None else f"items {items}")


def check_error_box(theme, calc, _popups, _pid):
    calc.press("C 7")
    calc.display.queryEditableText().setTextContents(NO_NUMBER)
    calc.press("+")

    def error_box():
        return shown_box(calc.app)

    box = pump_until(error_box)
    if not check(f"{theme}: + on {NO_NUMBER!r} opens the error box", box is not None):
        return
    buttons = find_all(box, pyatspi.ROLE_PUSH_BUTTON)
    check(f"{theme}: the error box's button is in Hungarian", [b.name for b in buttons] == ERROR_BOX_BUTTONS,
          f"buttons {[b.name for b in buttons]}")
    if buttons:
        press(buttons[0])
    check(f"{theme}: the button closes the error box", pump_until(lambda: error_box() is None))


def check_display_menu(theme, calc, popups, _pid):
    check_menu(theme, "the display's context menu", popups.open_by_right_click(calc.display), DISPLAY_MENU)


def check_scroll_bar_menus(theme, calc, popups, pid):
    # Smaller than its controls, the window shows both scroll bars.
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", f"^{TITLE}$"],
                            capture_output=True, text=True, timeout=10).stdout.split()
    subprocess.run(["xdotool", "windowsize", window[0], "150", "150"], check=True, timeout=10)
    bars = pump_until(lambda: len(b := [n for n in find_all(calc.frame, pyatspi.ROLE_SCROLL_BAR) if showing(n)]) == 2
                      and b)
    if not check(f"{theme}: the shrunk window shows two scroll bars", bool(bars)):
        return
    for bar in bars:
        extents = bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if extents.width > extents.height:
            check_menu(theme, "the horizontal scroll bar's menu", popups.open_by_right_click(bar),
                       HORIZONTAL_SCROLL_BAR_MENU)
        else:
            check_menu(theme, "the vertical scroll bar's menu", popups.open_by_right_click(bar),
                       VERTICAL_SCROLL_BAR_MENU)


def run_with(program, theme, env, popups):
    environment = {k: v for k, v in os.environ.items()
                   if not k.startswith(("QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP", "GTK_"))}
    process = subprocess.Popen([program], env={**environment, **env})
    try:
        calc = pump_until(lambda: qt_application(process.pid))
        if not check(f"{theme}: the window is on the accessibility bus", calc is not None):
            return
        for part in (check_error_box, check_display_menu, check_scroll_bar_menus):
            try:
                part(theme, calc, popups, process.pid)
            except Exception as e:  # noqa: BLE001 - report and go on with the next part
                check(f"{theme}: {part.__name__} completed", False, repr(e))
        close_and_check(process, check, f"{theme}: closing the window")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    popups = Popups()
    for theme, env in THEMES.items():
        run_with(sys.argv[1], theme, env, popups)
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
