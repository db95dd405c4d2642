#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Another program dragging text onto a window and dropping it there, by the
XDND protocol, as a file manager or a browser does; then answering for its
data the way a given one would. Usage: drag_source.py MODE TEXT WINDOW X Y
(DISPLAY names the X server; X, Y the drop's place on the screen). It prints
"dropped" once it has dropped, or "refused" if the window would not take
the drop, and serves its data until it is ended.

    answer   sends TEXT when asked
    silent   never answers
    trickle  sends TEXT incrementally, one byte every few tenths of a second,
             and never ends
"""

import sys
import time

from Xlib import X, display, protocol

VERSION = 5
TRICKLE_PAUSE = 0.3  # seconds between the trickle's bytes
MODES = ("answer", "silent", "trickle")


class Drag:
    def __init__(self, disp, target_id):
        self.disp = disp
        self.atom = {name: disp.intern_atom(name) for name in (
            "XdndEnter", "XdndPosition", "XdndStatus", "XdndDrop", "XdndLeave", "XdndFinished", "XdndSelection",
            "XdndActionCopy", "UTF8_STRING", "text/plain;charset=utf-8", "text/plain", "INCR")}
        self.source = disp.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        self.target = disp.create_resource_object("window", target_id)

    def send(self, kind, *data):
        self.target.send_event(protocol.event.ClientMessage(
            window=self.target, client_type=self.atom[kind], data=(32, [self.source.id, *data] + [0] * (4 - len(data)))))
        self.disp.flush()

    def status(self, timeout=5.0):
        """The target's answer to a position: whether it takes the drop."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            while self.disp.pending_events():
                event = self.disp.next_event()
                if event.type == X.ClientMessage and event.client_type == self.atom["XdndStatus"]:
                    return bool(event.data[1][1] & 1)
            time.sleep(0.01)
        return False

    def drop(self, x, y):
        """Enter, move to x, y and drop, owning the drag's selection; whether
        the target took it."""
        self.source.set_selection_owner(self.atom["XdndSelection"], X.CurrentTime)
        types = [self.atom[t] for t in ("UTF8_STRING", "text/plain;charset=utf-8", "text/plain")]
        self.send("XdndEnter", VERSION << 24, *types)
        self.send("XdndPosition", 0, (x << 16) | y, X.CurrentTime, self.atom["XdndActionCopy"])
        if not self.status():
            self.send("XdndLeave")
            return False
        self.send("XdndDrop", 0, X.CurrentTime)
        return True


def serve(drag, mode, data):
    """Answers, or not, what the target asks for the dropped data."""
    disp, atom = drag.disp, drag.atom
    trickle = None  # (requestor, property)
    while True:
        if trickle:
            time.sleep(TRICKLE_PAUSE)
            requestor, prop = trickle
            requestor.change_property(prop, atom["UTF8_STRING"], 8, data[:1] or b"9")
            disp.flush()
        while disp.pending_events() or not trickle:
            event = disp.next_event()
            if event.type != X.SelectionRequest or mode == "silent":
                continue
            if event.target != atom["UTF8_STRING"]:
                reply(disp, event, X.NONE)
            elif mode == "answer":
                event.requestor.change_property(event.property, atom["UTF8_STRING"], 8, data)
                reply(disp, event, event.property)
            else:
                event.requestor.change_property(event.property, atom["INCR"], 32, [len(data)])
                reply(disp, event, event.property)
                trickle = (event.requestor, event.property)


def reply(disp, request, prop):
    request.requestor.send_event(protocol.event.SelectionNotify(
        time=request.time, requestor=request.requestor, selection=request.selection, target=request.target,
        property=prop))
    disp.flush()


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in MODES:
        sys.exit(__doc__)
    mode, data = sys.argv[1], sys.argv[2].encode()
    window, x, y = (int(a, 0) for a in sys.argv[3:])
    disp = display.Display()
    drag = Drag(disp, window)
    if not drag.drop(x, y):
        print("refused", flush=True)
        return
    print("dropped", flush=True)
    serve(drag, mode, data)


if __name__ == "__main__":
    main()
