#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Another program that owns the X clipboard and answers a paste the way a
given one would. Usage: clipboard_owner.py MODE TEXT (DISPLAY names the X
server). It prints "ready" once it owns the clipboard.

    incr          sends TEXT incrementally, one small piece at a time
    incr-killed   starts an incremental transfer of TEXT, then is killed
"""

import os
import signal
import sys

from Xlib import X, display

PIECE = 7  # bytes per piece, so that even a short text comes in several


def notify(disp, request, prop):
    event = display.event.SelectionNotify(time=request.time, requestor=request.requestor, selection=request.selection,
                                          target=request.target, property=prop)
    request.requestor.send_event(event)
    disp.flush()


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("incr", "incr-killed"):
        sys.exit(__doc__)
    mode, data = sys.argv[1], sys.argv[2].encode()
    disp = display.Display()
    owner = disp.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    clipboard, utf8, incr = (disp.intern_atom(n) for n in ("CLIPBOARD", "UTF8_STRING", "INCR"))
    owner.set_selection_owner(clipboard, X.CurrentTime)
    disp.sync()
    print("ready", flush=True)
    transfer = None  # (requestor, property, bytes left)
    while True:
        event = disp.next_event()
        if event.type == X.SelectionRequest:
            if event.target != utf8:
                notify(disp, event, X.NONE)
                continue
            requestor = event.requestor
            requestor.change_attributes(event_mask=X.PropertyChangeMask)
            requestor.change_property(event.property, incr, 32, [len(data)])
            notify(disp, event, event.property)
            if mode == "incr-killed":
                os.kill(os.getpid(), signal.SIGKILL)
            transfer = (requestor, event.property, data)
        elif event.type == X.PropertyNotify and transfer and event.state == X.PropertyDelete:
            requestor, prop, left = transfer
            if event.window.id != requestor.id or event.atom != prop:
                continue
            # An empty piece ends the transfer.
            requestor.change_property(prop, utf8, 8, left[:PIECE])
            disp.flush()
            transfer = (requestor, prop, left[PIECE:]) if left else None
        elif event.type == X.SelectionClear:
            return


if __name__ == "__main__":
    main()
