#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Closes a program's top-level X windows the way a window manager's close
button does (WM_DELETE_WINDOW), so the program ends normally.

    xwin.py close WINDOW_ID
"""

import sys

from Xlib import X, display, protocol


def close(disp, window):
    protocols = disp.intern_atom("WM_PROTOCOLS")
    delete = disp.intern_atom("WM_DELETE_WINDOW")
    event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(event, event_mask=X.NoEventMask)
    # A round trip, not a flush: a busy server may drop the requests of a
    # client that hangs up at once.
    disp.sync()


def close_window(window_id):
    """Closes one window, given its id."""
    disp = display.Display()
    try:
        close(disp, disp.create_resource_object("window", window_id))
    finally:
        disp.close()


def windows_of(disp, pid):
    """The mapped top-level windows whose _NET_WM_PID is pid, also inside the
    frames a window manager puts around them."""
    pid_atom = disp.intern_atom("_NET_WM_PID")
    found = []
    for top in disp.screen().root.query_tree().children:
        if top.get_attributes().map_state != X.IsViewable:
            continue
        for window in [top] + list(top.query_tree().children):
            prop = window.get_full_property(pid_atom, X.AnyPropertyType)
            if prop and list(prop.value) == [pid] and window.get_attributes().map_state == X.IsViewable:
                found.append(window)
                break
    return found


def close_pid(pid):
    """Closes every window of pid; how many there were."""
    disp = display.Display()
    try:
        windows = windows_of(disp, pid)
        for window in windows:
            close(disp, window)
        return len(windows)
    finally:
        disp.close()


if __name__ == "__main__":
    if len(sys.argv) != 3 or sys.argv[1] != "close":
        sys.exit(__doc__)
    close_window(int(sys.argv[2], 0))
