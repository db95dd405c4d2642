# SPDX-License-Identifier: MIT
"""A Wayland client connection spoken over the wire protocol directly, for
the test clients of protocols Debian ships no XML for: new objects,
requests, events with the file descriptors they carry, globals bound, and
round trips."""

import array
import socket
import struct

# Request and event numbers, from the core protocol's XML.
DISPLAY_SYNC, DISPLAY_GET_REGISTRY = 0, 1
DISPLAY_ERROR = 0
REGISTRY_BIND = 0
REGISTRY_GLOBAL = 0
CALLBACK_DONE = 0


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


class ProtocolError(RuntimeError):
    pass


class Connection:
    def __init__(self, socket_path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(10)
        self.sock.connect(socket_path)
        self.last_id = 1  # wl_display
        self.pending = b""
        self.fds = []
        self.globals = {}
        self.registry = self.new_id()
        self.send(1, DISPLAY_GET_REGISTRY, struct.pack("<I", self.registry))
        self.sync()

    def close(self):
        self.sock.close()

    def new_id(self):
        self.last_id += 1
        return self.last_id

    def send(self, target, opcode, payload=b"", fds=()):
        message = struct.pack("<II", target, (8 + len(payload)) << 16 | opcode) + payload
        if fds:
            self.sock.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))])
        else:
            self.sock.sendall(message)

    def event(self):
        """The next event as (object, opcode, payload); the file descriptors
        events carry wait in self.fds, in order."""
        while True:
            if len(self.pending) >= 8:
                target, word = struct.unpack_from("<II", self.pending)
                size = word >> 16
                if len(self.pending) >= size:
                    payload, self.pending = self.pending[8:size], self.pending[size:]
                    return target, word & 0xFFFF, payload
            fds = array.array("i")
            data, ancillary, _, _ = self.sock.recvmsg(65536, socket.CMSG_SPACE(16 * fds.itemsize))
            for level, kind, items in ancillary:
                if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                    fds.frombytes(items[:len(items) - len(items) % fds.itemsize])
            self.fds += list(fds)
            if not data:
                raise ProtocolError("the compositor closed the connection")
            self.pending += data

    def bind(self, interface, version):
        if interface not in self.globals:
            raise ProtocolError(f"the compositor offers no {interface}")
        new = self.new_id()
        self.send(self.registry, REGISTRY_BIND,
                  struct.pack("<I", self.globals[interface]) + string(interface) + struct.pack("<II", version, new))
        return new

    def sync(self, on_event=None):
        """Returns once the compositor has handled every request sent so far;
        raises on a protocol error. Other events go to on_event."""
        callback = self.new_id()
        self.send(1, DISPLAY_SYNC, struct.pack("<I", callback))
        while True:
            target, opcode, payload = self.event()
            if target == callback and opcode == CALLBACK_DONE:
                return
            if target == 1 and opcode == DISPLAY_ERROR:
                obj, code, length = struct.unpack_from("<III", payload)
                raise ProtocolError(f"error {code} on object {obj}: {payload[12:12 + length - 1].decode()}")
            if target == self.registry and opcode == REGISTRY_GLOBAL:
                name, length = struct.unpack_from("<II", payload)
                self.globals[payload[8:8 + length - 1].decode()] = name
            elif on_event:
                on_event(target, opcode, payload)
