#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Another program that owns the Wayland clipboard and sends it the way a
hostile one would, through the compositor's data-control protocol
(zwlr_data_control_manager_v1, as sway offers it, spoken over the wire as
vkbd.py speaks): it needs no window and no keyboard focus. Prints "ready"
once it owns the clipboard.

    offer_owner.py trickle COUNT    one "1" every half second, COUNT of them
    offer_owner.py flood MEGABYTES  as fast as the reader takes them
    offer_owner.py bytes HEX        these bytes, then the end

Debian ships no XML for this protocol; the few requests needed are spelled
out here."""

import os
import struct
import sys
import threading
import time

sys.dont_write_bytecode = True  # keep the source tree clean
from wire import Connection, string  # noqa: E402

MANAGER_CREATE_DATA_SOURCE, MANAGER_GET_DATA_DEVICE = 0, 1
DEVICE_SET_SELECTION = 0
SOURCE_OFFER = 0
SOURCE_SEND, SOURCE_CANCELLED = 0, 1
FORMS = ("text/plain;charset=utf-8", "text/plain", "UTF8_STRING")
TRICKLE_SECONDS = 0.5


class Owner(Connection):
    def __init__(self, socket_path):
        super().__init__(socket_path)
        self.sock.settimeout(None)
        seat = self.bind("wl_seat", 1)
        manager = self.bind("zwlr_data_control_manager_v1", 1)
        self.source = self.new_id()
        self.send(manager, MANAGER_CREATE_DATA_SOURCE, struct.pack("<I", self.source))
        for form in FORMS:
            self.send(self.source, SOURCE_OFFER, string(form))
        device = self.new_id()
        self.send(manager, MANAGER_GET_DATA_DEVICE, struct.pack("<II", device, seat))
        self.send(device, DEVICE_SET_SELECTION, struct.pack("<I", self.source))
        self.sync()


def serve(fd, mode, argument):
    """Writes to one reader as the mode has it; a reader that hangs up ends it."""
    try:
        if mode == "trickle":
            for _ in range(int(argument)):
                os.write(fd, b"1")
                time.sleep(TRICKLE_SECONDS)
        elif mode == "flood":
            piece = b"1" * (1 << 20)
            for _ in range(int(argument)):
                os.write(fd, piece)
        else:
            os.write(fd, bytes.fromhex(argument))
    except OSError:
        pass
    finally:
        os.close(fd)


def main():
    args = sys.argv[1:]
    if len(args) != 2 or args[0] not in ("trickle", "flood", "bytes"):
        sys.exit(__doc__)
    owner = Owner(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"]))
    print("ready", flush=True)
    while True:
        target, opcode, _ = owner.event()
        if target == owner.source and opcode == SOURCE_SEND:
            threading.Thread(target=serve, args=(owner.fds.pop(0), *args), daemon=True).start()
        elif target == owner.source and opcode == SOURCE_CANCELLED:
            return


if __name__ == "__main__":
    main()
