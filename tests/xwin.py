#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Closes a program's top-level X windows the way a window manager's close
button does (WM_DELETE_WINDOW), so the program ends normally; asks a window
whether its program answers (_NET_WM_PING), as a window manager does.

    xwin.py close WINDOW_ID
"""

import select
import sys
import time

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


def ping(window_id, timeout):
    """Pings a window as a window manager does; how many seconds its program
    took to answer, or None if it did not within timeout. The answer comes
    only once the program's event loop runs again."""
    disp = display.Display()
    try:
        root = disp.screen().root
        root.change_attributes(event_mask=X.StructureNotifyMask)  # where Qt sends its answer
        protocols, ping_atom = disp.intern_atom("WM_PROTOCOLS"), disp.intern_atom("_NET_WM_PING")
        window = disp.create_resource_object("window", window_id)
        stamp = int(time.monotonic() * 1000) & 0xFFFFFFFF  # tells our ping from any other
        started = time.monotonic()
        window.send_event(protocol.event.ClientMessage(window=window, client_type=protocols,
                                                       data=(32, [ping_atom, stamp, window_id, 0, 0])))
        disp.flush()
        while (left := started + timeout - time.monotonic()) > 0:
            if not disp.pending_events() and not select.select([disp.fileno()], [], [], left)[0]:
                break
            event = disp.next_event()
            if (event.type == X.ClientMessage and event.client_type == protocols
                    and list(event.data[1][:3]) == [ping_atom, stamp, window_id]):
                return time.monotonic() - started
        return None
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
