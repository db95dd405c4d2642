# SPDX-License-Identifier: MIT
"""A virtual pointer on a Wayland compositor (zwlr_virtual_pointer_v1, as
sway offers it), spoken over the wire protocol as vkbd.py speaks it: moves
to a point of the output and clicks there, as a mouse would."""

import struct
import time

from wire import Connection

MANAGER_CREATE_VIRTUAL_POINTER = 0
POINTER_MOTION_ABSOLUTE, POINTER_BUTTON, POINTER_FRAME = 1, 2, 4
BUTTONS = {"left": 0x110, "right": 0x111, "middle": 0x112}  # linux/input-event-codes.h


def _millis():
    return time.monotonic_ns() // 1_000_000 & 0xFFFFFFFF


class VirtualPointer(Connection):
    def __init__(self, socket_path):
        super().__init__(socket_path)
        seat = self.bind("wl_seat", 1)
        manager = self.bind("zwlr_virtual_pointer_manager_v1", 1)
        self.pointer = self.new_id()
        self.send(manager, MANAGER_CREATE_VIRTUAL_POINTER, struct.pack("<II", seat, self.pointer))
        self.sync()

    def move(self, x, y, extent):
        """To x, y of an output of extent (width, height)."""
        self.send(self.pointer, POINTER_MOTION_ABSOLUTE, struct.pack("<IIIII", _millis(), x, y, *extent))
        self.send(self.pointer, POINTER_FRAME)
        self.sync()

    def click(self, x, y, extent, button="left"):
        """A click at x, y of an output of extent (width, height)."""
        self.send(self.pointer, POINTER_MOTION_ABSOLUTE, struct.pack("<IIIII", _millis(), x, y, *extent))
        self.send(self.pointer, POINTER_FRAME)
        for state in (1, 0):
            self.send(self.pointer, POINTER_BUTTON, struct.pack("<III", _millis(), BUTTONS[button], state))
            self.send(self.pointer, POINTER_FRAME)
        self.sync()
