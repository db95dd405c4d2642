# SPDX-License-Identifier: MIT
"""A virtual keyboard on a Wayland compositor (zwp_virtual_keyboard_v1, as
sway offers it), spoken over the wire protocol directly: it uploads a real
xkb keymap, so the program sees a keyboard with that layout's levels, and
sends key and modifier events as a physical keyboard's would be.

Debian ships no XML for this protocol, hence no scanner; the few requests
needed are spelled out here."""

import os
import struct
import subprocess
import time

from keyboard_table import KEY, strokes
from wire import Connection

MANAGER_CREATE_VIRTUAL_KEYBOARD = 0
KEYBOARD_KEYMAP, KEYBOARD_KEY, KEYBOARD_MODIFIERS = 0, 1, 2
KEYMAP_FORMAT_XKB_V1 = 1

# Real modifier bits of every xkb keymap; AltGr (the third level) is Mod5.
SHIFT, CONTROL, NUMLOCK, MOD5 = 1 << 0, 1 << 2, 1 << 4, 1 << 7
MODIFIER_BITS = {"leftshift": SHIFT, "leftctrl": CONTROL, "rightalt": MOD5}


def keymap_text(layout, options=""):
    """The keymap a compositor would build for this layout, from the
    system's keyboard data."""
    return subprocess.run(["xkbcli", "compile-keymap", "--layout", layout, "--options", options], check=True,
                          capture_output=True, text=True, timeout=30).stdout


class VirtualKeyboard(Connection):
    def __init__(self, socket_path):
        super().__init__(socket_path)
        self.locked = 0
        self.group = 0  # the active layout of the keymap
        seat = self.bind("wl_seat", 1)
        manager = self.bind("zwp_virtual_keyboard_manager_v1", 1)
        self.keyboard = self.new_id()
        self.send(manager, MANAGER_CREATE_VIRTUAL_KEYBOARD, struct.pack("<II", seat, self.keyboard))
        self.sync()

    # ---- the keyboard

    @staticmethod
    def bells():
        """None: Qt rings no bell on Wayland, so there is none to count."""
        return None

    def use_layout(self, layout, options="", group=0):
        """Uploads the keymap of this layout ("us", or "us,hu" for two) and
        xkb options; the keyboard then types with it, in layout number `group`."""
        data = keymap_text(layout, options).encode() + b"\0"
        fd = os.memfd_create("keymap", os.MFD_CLOEXEC)
        try:
            os.write(fd, data)
            self.send(self.keyboard, KEYBOARD_KEYMAP, struct.pack("<II", KEYMAP_FORMAT_XKB_V1, len(data)), [fd])
        finally:
            os.close(fd)
        self.group = group
        self._modifiers(0)
        self.sync()

    def _modifiers(self, depressed):
        self.send(self.keyboard, KEYBOARD_MODIFIERS, struct.pack("<IIII", depressed, 0, self.locked, self.group))

    def _key(self, name, pressed):
        millis = time.monotonic_ns() // 1_000_000 & 0xFFFFFFFF
        self.send(self.keyboard, KEYBOARD_KEY, struct.pack("<III", millis, KEY[name], 1 if pressed else 0))

    def type(self, keys):
        """Presses and releases each key in turn, as keyboard_table.py names
        them: "7 shift+7 ctrl+1 kp0"; "numlock" locks NumLock, or unlocks it."""
        for held, name in strokes(keys):
            if name == "numlock":
                self._key("numlock", True)
                self._key("numlock", False)
                self.locked ^= NUMLOCK
                self._modifiers(0)
                continue
            mask = 0
            for key in held:
                self._key(key, True)
                mask |= MODIFIER_BITS[key]
                self._modifiers(mask)
            self._key(name, True)
            self._key(name, False)
            for key in reversed(held):
                self._key(key, False)
                mask &= ~MODIFIER_BITS[key]
                self._modifiers(mask)
        self.sync()
