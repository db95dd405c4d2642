// SPDX-License-Identifier: MIT
// What of libwayland-client a connection that reads the compositor's
// keyboard map needs, and the queue of our own on Qt's connection that the
// clipboard is read through: the display's functions, the proxy calls that
// the protocol header's inline requests are made of, and the interfaces of
// the objects they make.
#pragma once

#include <poll.h>
#include <wayland-client.h>

#include <cerrno>

#include "LoadedLibrary.h"

#define PELIKON_WAYLAND_CLIENT_SYMBOLS(X)                                                                              \
    X(wl_display_connect)                                                                                              \
    X(wl_display_disconnect)                                                                                           \
    X(wl_display_get_error)                                                                                            \
    X(wl_display_get_fd)                                                                                               \
    X(wl_display_prepare_read)                                                                                         \
    X(wl_display_cancel_read)                                                                                          \
    X(wl_display_read_events)                                                                                          \
    X(wl_display_dispatch_pending)                                                                                     \
    X(wl_display_flush)                                                                                                \
    X(wl_display_create_queue)                                                                                         \
    X(wl_display_prepare_read_queue)                                                                                   \
    X(wl_display_dispatch_queue_pending)                                                                               \
    X(wl_event_queue_destroy)                                                                                          \
    X(wl_proxy_create_wrapper)                                                                                         \
    X(wl_proxy_wrapper_destroy)                                                                                        \
    X(wl_proxy_set_queue)                                                                                              \
    X(wl_proxy_marshal_flags)                                                                                          \
    X(wl_proxy_add_listener)                                                                                           \
    X(wl_proxy_get_version)                                                                                            \
    X(wl_proxy_destroy)                                                                                                \
    X(wl_registry_interface)                                                                                           \
    X(wl_callback_interface)                                                                                           \
    X(wl_seat_interface)                                                                                               \
    X(wl_keyboard_interface)                                                                                           \
    X(wl_data_device_manager_interface)                                                                                \
    X(wl_data_device_interface)                                                                                        \
    X(wl_data_offer_interface)

// X(wl_display_flush), for example, becomes a null pointer member of that name with the function's
// type, then visit("wl_display_flush", wl_display_flush), which stores the address found. The
// macro leaves out the semicolon that ends the struct.
PELIKON_SYMBOL_TABLE(WaylandClientLibrary, "libwayland-client.so.0", PELIKON_WAYLAND_CLIENT_SYMBOLS);

// Waits up to timeout ms for the compositor's events once a read is
// prepared, through signals; the read is cancelled unless they came.
// Returns poll's answer: above 0, the events are there to read.
inline int AwaitEvents(const WaylandClientLibrary& wl, wl_display* display, int timeout) noexcept
{
    pollfd readable {wl.wl_display_get_fd(display), POLLIN, 0};
    int ready = 0;
    do
        ready = poll(&readable, 1, timeout);
    while (ready < 0 && errno == EINTR);
    if (ready <= 0)
        wl.wl_display_cancel_read(display);
    return ready;
}
