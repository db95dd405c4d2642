# SPDX-License-Identifier: MIT
"""A virtual keyboard on a Wayland compositor (zwp_virtual_keyboard_v1, as
sway offers it), spoken over the wire protocol directly: it uploads a real
xkb keymap, so the program sees a keyboard with that layout's levels, and
sends key and modifier events as a physical keyboard's would be.

Debian ships no XML for this protocol, hence no scanner; the few requests
needed are spelled out here."""

import array
import os
import socket
import struct
import subprocess
import time

from keyboard_table import KEY, strokes

# Request and event numbers, from the protocols' XML.
DISPLAY_SYNC, DISPLAY_GET_REGISTRY = 0, 1
DISPLAY_ERROR = 0
REGISTRY_BIND = 0
REGISTRY_GLOBAL = 0
CALLBACK_DONE = 0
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


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class ProtocolError(RuntimeError):
    pass


class VirtualKeyboard:
    def __init__(self, socket_path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(10)
        self.sock.connect(socket_path)
        self.last_id = 1  # wl_display
        self.pending = b""
        self.globals = {}
        self.locked = 0
        self.group = 0  # the active layout of the keymap
        registry = self._new_id()
        self._send(1, DISPLAY_GET_REGISTRY, struct.pack("<I", registry))
        self.registry = registry
        self.sync()
        seat = self._bind("wl_seat", 1)
        manager = self._bind("zwp_virtual_keyboard_manager_v1", 1)
        self.keyboard = self._new_id()
        self._send(manager, MANAGER_CREATE_VIRTUAL_KEYBOARD, struct.pack("<II", seat, self.keyboard))
        self.sync()

    def close(self):
        self.sock.close()

    # ---- the wire

    def _new_id(self):
        self.last_id += 1
        return self.last_id

    def _send(self, target, opcode, payload=b"", fds=()):
        message = struct.pack("<II", target, (8 + len(payload)) << 16 | opcode) + payload
        if fds:
            self.sock.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))])
        else:
            self.sock.sendall(message)

    def _event(self):
        while True:
            if len(self.pending) >= 8:
                target, word = struct.unpack_from("<II", self.pending)
                size = word >> 16
                if len(self.pending) >= size:
                    payload, self.pending = self.pending[8:size], self.pending[size:]
                    return target, word & 0xFFFF, payload
            data = self.sock.recv(65536)
            if not data:
                raise ProtocolError("the compositor closed the connection")
            self.pending += data

    def _bind(self, interface, version):
        if interface not in self.globals:
            raise ProtocolError(f"the compositor offers no {interface}")
        new = self._new_id()
        self._send(self.registry, REGISTRY_BIND,
                   struct.pack("<I", self.globals[interface]) + _string(interface) + struct.pack("<II", version, new))
        return new

    def sync(self):
        """Returns once the compositor has handled every request sent so far;
        raises on a protocol error."""
        callback = self._new_id()
        self._send(1, DISPLAY_SYNC, struct.pack("<I", callback))
        while True:
            target, opcode, payload = self._event()
            if target == callback and opcode == CALLBACK_DONE:
                return
            if target == 1 and opcode == DISPLAY_ERROR:
                obj, code, length = struct.unpack_from("<III", payload)
                raise ProtocolError(f"error {code} on object {obj}: {payload[12:12 + length - 1].decode()}")
            if target == self.registry and opcode == REGISTRY_GLOBAL:
                name, length = struct.unpack_from("<II", payload)
                self.globals[payload[8:8 + length - 1].decode()] = name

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
            self._send(self.keyboard, KEYBOARD_KEYMAP, struct.pack("<II", KEYMAP_FORMAT_XKB_V1, len(data)), [fd])
        finally:
            os.close(fd)
        self.group = group
        self._modifiers(0)
        self.sync()

    def _modifiers(self, depressed):
        self._send(self.keyboard, KEYBOARD_MODIFIERS, struct.pack("<IIII", depressed, 0, self.locked, self.group))

    def _key(self, name, pressed):
        millis = time.monotonic_ns() // 1_000_000 & 0xFFFFFFFF
        self._send(self.keyboard, KEYBOARD_KEY, struct.pack("<III", millis, KEY[name], 1 if pressed else 0))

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
