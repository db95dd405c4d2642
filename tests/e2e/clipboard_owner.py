#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Another program that owns the X clipboard and answers a paste the way a
given one would, or a hostile one. Usage: clipboard_owner.py MODE TEXT
(DISPLAY names the X server). It prints "ready" once it owns the clipboard.

    silent              never answers
    incr                sends TEXT incrementally, one small piece at a time
    incr-killed         starts an incremental transfer of TEXT, then is killed
    flood               never answers; several other clients flood the
                        requestor with notifies that answer no request made
    atom                answers with TEXT's bytes as a list of atoms
    format16, format32  answers with TEXT's characters as 16- or 32-bit items
    trailing-nul        answers TEXT with a NUL after it
    inject              never answers; a notify for image/png, a target never
                        asked for, brings TEXT
    inject-then-answer  the same injection, then the real answer: "42"
"""

import os
import signal
import sys
import time

from Xlib import X, Xatom, display

PIECE = 7  # bytes per piece, so that even a short text comes in several
FLOODERS = 4  # clients
FLOOD_SECONDS = 15  # at most: the test ends them with the owner
MODES = ("silent", "incr", "incr-killed", "flood", "atom", "format16", "format32", "trailing-nul", "inject",
         "inject-then-answer")


def notify(disp, request, prop, target=None):
    event = display.event.SelectionNotify(time=request.time, requestor=request.requestor, selection=request.selection,
                                          target=target or request.target, property=prop)
    request.requestor.send_event(event)
    disp.flush()


def flood(requestor_id, selection, target, prop, other):
    """In another client of its own, until the time is up: notifies sent to
    the requestor that name another selection, another target or another
    property than it asked for."""
    disp = display.Display()
    disp.set_error_handler(lambda *_: None)  # the requestor's window goes when it gives up
    requestor = disp.create_resource_object("window", requestor_id)
    wrong = [(Xatom.PRIMARY, target, prop), (selection, other, prop), (selection, target, other)]
    end = time.monotonic() + FLOOD_SECONDS
    while time.monotonic() < end:
        for sel, tgt, prp in wrong:
            requestor.send_event(display.event.SelectionNotify(time=X.CurrentTime, requestor=requestor,
                                                               selection=sel, target=tgt, property=prp))
        disp.flush()
    os._exit(0)


def start_flood(request, png):
    for _ in range(FLOODERS):
        if os.fork() == 0:
            flood(request.requestor.id, request.selection, request.target, request.property, png)


def inject(disp, request, data, png):
    """What any client can send: the requestor's property written, and a
    notify for a target it never asked for."""
    request.requestor.change_property(request.property, png, 8, data)
    notify(disp, request, request.property, png)


def answer(disp, request, mode, data, utf8, png):
    """Answers a request for UTF8_STRING as the mode has it, if at all."""
    requestor, prop = request.requestor, request.property
    if mode == "flood":
        start_flood(request, png)
        return
    if mode in ("inject", "inject-then-answer"):
        inject(disp, request, data, png)
        if mode == "inject":
            return
        data = b"42"
    if mode == "atom":
        requestor.change_property(prop, Xatom.ATOM, 32, list(data))
    elif mode in ("format16", "format32"):
        requestor.change_property(prop, utf8, int(mode[-2:]), list(data))
    elif mode == "trailing-nul":
        requestor.change_property(prop, utf8, 8, data + b"\0")
    else:
        requestor.change_property(prop, utf8, 8, data)
    notify(disp, request, prop)


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in MODES:
        sys.exit(__doc__)
    mode, data = sys.argv[1], sys.argv[2].encode()
    disp = display.Display()
    owner = disp.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    # Every atom asked for before it is needed: a busy server answers slowly.
    clipboard, utf8, incr, png = (disp.intern_atom(n) for n in ("CLIPBOARD", "UTF8_STRING", "INCR", "image/png"))
    owner.set_selection_owner(clipboard, X.CurrentTime)
    disp.sync()
    print("ready", flush=True)
    transfer = None  # (requestor, property, bytes left)
    while True:
        event = disp.next_event()
        if event.type == X.SelectionRequest:
            if mode == "silent":
                continue
            if event.target != utf8:
                notify(disp, event, X.NONE)
            elif not mode.startswith("incr"):
                answer(disp, event, mode, data, utf8, png)
            else:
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
