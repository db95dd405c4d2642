# SPDX-License-Identifier: MIT
"""Drives the running calculator the way a user does: real pointer and key
events through the X server (xdotool), the display read back through the
clipboard, the window read back as pixels."""

import os
import re
import subprocess
import sys
import tempfile
import time

import xwdimage
from layout import CLIENT_H, DISPLAY, KEY

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import xwin  # noqa: E402

TITLE = "Számológép"
MENU_TITLES = ["Nézet", "Súgó"]  # the menu bar, left to right


def run(*cmd, timeout=10):
    return subprocess.run(cmd, stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=timeout)


def xdotool(*args):
    result = run("xdotool", *[str(a) for a in args])
    if result.returncode != 0:
        raise RuntimeError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
    return result.stdout


def poll(probe, timeout=5.0, interval=0.1):
    """Calls probe() until it returns (True, ...) or the time is up; returns
    its last answer, so a failure can tell what was seen."""
    deadline = time.monotonic() + timeout
    while True:
        answer = probe()
        if answer[0] or time.monotonic() >= deadline:
            return answer
        time.sleep(interval)


class App:
    """One run of the program, its window found once it is mapped."""

    def __init__(self, program, scale=1, env=None):
        self.scale = scale
        self.name = os.path.basename(program)  # what the program calls itself, the error box's title
        environment = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_QPA_", "QT_SCALE", "QT_SCREEN_SCALE", "QT_AUTO_SCREEN", "QT_ENABLE_HIGHDPI",
                                    "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "XDG_CURRENT_DESKTOP",
                                    "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "GTK_", "KDE_"))}
        if scale != 1:
            environment["QT_SCALE_FACTOR"] = str(scale)
        environment.update(env or {})
        self.runtime = tempfile.TemporaryDirectory(prefix="pelikon-xdg-")
        environment["XDG_RUNTIME_DIR"] = self.runtime.name
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([program], env=environment, stdin=subprocess.DEVNULL, stdout=self.log,
                                        stderr=subprocess.STDOUT)
        self.window = None

    def wait_mapped(self, timeout=15.0):
        def probe():
            if self.process.poll() is not None:
                return True, None
            found = run("xdotool", "search", "--all", "--onlyvisible", "--pid", str(self.process.pid),
                        "--name", f"^{TITLE}$").stdout.split()
            return bool(found), found[0] if found else None

        _, window = poll(probe, timeout)
        if window:
            self.window = int(window)
            geometry = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).split())
            self.x, self.y = int(geometry["X"]), int(geometry["Y"])
            self.width, self.height = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
            # The client area fills the window below the menu bar.
            self.origin = (0, self.height - CLIENT_H * self.scale)
        return self.window is not None

    def startup_problem(self):
        if self.window:
            return ""
        code = self.process.poll()
        said = self.output().strip()
        return ("not mapped within the time" if code is None else f"ended with exit code {code}") + (f"; it said: {said}" if said else "")

    def output(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace")

    def close(self, timeout=10.0):
        """Closes the window as a window manager would; the exit code, or None
        if the program did not end in time."""
        xwin.close_window(self.window)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(5)
        self.runtime.cleanup()

    # ---- where things are on the screen

    def screen(self, cx, cy):
        """Screen position of a client-area point."""
        return self.x + self.origin[0] + round(cx * self.scale), self.y + self.origin[1] + round(cy * self.scale)

    def centre(self, rect):
        left, top, width, height = rect
        return self.screen(left + width / 2, top + height / 2)

    # ---- input

    def move_to(self, rect):
        # Two steps, as a hand moves: Qt drops a move to the very position it
        # last saw, which a single warp back onto the same key would be.
        x, y = self.centre(rect)
        xdotool("mousemove", x - 2, y - 2)
        xdotool("mousemove", x, y)

    def click_at(self, sx, sy):
        xdotool("mousemove", sx, sy, "click", 1)

    def click(self, key):
        """Clicks a key given by caption, or a client-area rectangle."""
        self.click_at(*self.centre(KEY[key] if isinstance(key, str) else key))

    def press(self, keys):
        """Clicks keys by caption: "7 + 5 =" """
        for caption in keys.split():
            self.click(caption)

    @staticmethod
    def put_on_clipboard(text, selection="clipboard"):
        """Makes another program the owner of the X clipboard (or the primary
        selection), with this text."""
        # xclip stays behind to serve the selection: no pipe of ours may stay open with it.
        subprocess.run(["xclip", "-selection", selection, "-i"], input=text.encode(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=10, check=True)

    def paste_into_display(self, text, selection="clipboard"):
        """Puts text on the X clipboard (or the primary selection) from
        another program, clicks at the display's right end, where the cursor
        then stands, and pastes with Ctrl+V (or the middle button)."""
        self.put_on_clipboard(text, selection)
        left, top, width, height = DISPLAY
        x, y = self.screen(left + width - 3, top + height / 2)
        if selection == "primary":
            xdotool("mousemove", x, y, "click", 2)
        else:
            xdotool("mousemove", x, y, "click", 1)
            self.type_keys("ctrl+v")

    def error_box(self, timeout=5.0):
        """The error box the program opened, or None."""
        def probe():
            # The window's own class is the program's name too, and xdotool
            # matches it by that: the box is the other one.
            found = [w for w in run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                                    "--name", f"^{re.escape(self.name)}$").stdout.split() if int(w) != self.window]
            return bool(found), found[0] if found else None
        return poll(probe, timeout)[1]

    def type_keys(self, *keys):
        xdotool("key", "--delay", 30, *keys)

    def size(self):
        """The window's size now: the tape widens it."""
        geometry = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", self.window).split())
        return int(geometry["WIDTH"]), int(geometry["HEIGHT"])

    def move_away(self):
        width, height = self.size()
        xdotool("mousemove", self.x + width + 40, self.y + height + 40)

    def select_display(self):
        """Clicks into the display and selects all of its text."""
        self.click_at(*self.centre(DISPLAY))
        self.type_keys("ctrl+a")

    def display_text(self, expected=None, timeout=3.0):
        """The display as a user copies it: click into it, select all, copy,
        read the clipboard. Polls until it shows expected, if given."""
        self.select_display()
        self.type_keys("ctrl+c")

        def probe():
            text = run("xclip", "-o", "-selection", "clipboard", timeout=5).stdout
            return (expected is None or text == expected), text

        return poll(probe, timeout)[1]

    # ---- output

    def grab(self):
        """The window's pixels. (A grab of the root window shows popup menus
        black on Xvfb, so each window is grabbed on its own.)"""
        return self.grab_window(self.window)

    def settled_grab(self, window=None):
        """The window's pixels once it has finished painting: two grabs in a row alike."""
        last = [None]

        def settled():
            img = self.grab_window(window or self.window)
            same = last[0] is not None and img.rgb == last[0].rgb
            last[0] = img
            return same, img

        return poll(settled, timeout=3, interval=0.2)[1]

    @staticmethod
    def grab_window(window):
        with tempfile.NamedTemporaryFile(suffix=".xwd") as f:
            result = run("xwd", "-silent", "-id", str(window), "-out", f.name)
            if result.returncode != 0:
                raise RuntimeError(f"xwd: {result.stderr.strip()}")
            return xwdimage.read_xwd(f.name)

    def menu_titles(self, img=None):
        """The menu bar's titles, left to right, as the centres of their dark
        text in window coordinates: "Nézet" and then "Súgó"."""
        img = img or self.grab()
        bar = self.origin[1]
        columns = sorted({x for y in range(bar) for x in range(img.width) if max(img.pixel(x, y)) < 100})
        titles, run_ = [], []
        for x in columns:
            if run_ and x - run_[-1] > 6 * self.scale:  # the gap between two titles, wider than a letter's
                titles.append(run_)
                run_ = []
            run_.append(x)
        if run_:
            titles.append(run_)
        rows = [y for y in range(bar) if any(max(img.pixel(x, y)) < 100 for x in columns)]
        middle = (min(rows) + max(rows)) // 2 if rows else bar // 2
        return [((t[0] + t[-1]) // 2, middle) for t in titles]

    def open_menu(self, title="Súgó"):
        """Clicks a menu bar's title ("Nézet" first, "Súgó" after it); the
        popup window as (id, x, y, width, height), or None."""
        titles = self.menu_titles()
        index = MENU_TITLES.index(title)
        if len(titles) != len(MENU_TITLES):
            raise RuntimeError(f"the menu bar shows {len(titles)} titles, not {len(MENU_TITLES)}")
        x, y = titles[index]
        self.click_at(self.x + x, self.y + y)
        found = poll(lambda: (bool(p := self.popups()), p), timeout=5)[1]
        return found[0] if found else None

    def choose_about(self, popup):
        """Clicks the one item of the open menu ("Névjegy" of "Súgó", or
        "Szalag" of "Nézet"); whether the menu then closes."""
        _, px, py, pw, ph = popup
        self.click_at(px + pw // 2, py + ph // 2)
        return poll(lambda: (not self.popups(), None), timeout=5)[0]

    def popups(self):
        """Other visible windows of the program: an open menu."""
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)).stdout.split()
        windows = []
        for w in found:
            if int(w) == self.window:
                continue
            g = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", w).split())
            windows.append((int(w), int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])))
        return windows
