// SPDX-License-Identifier: MIT
// The keyboard map a Wayland compositor hands its clients. Qt 6.4 keeps its
// copy to itself, so the platform holds a connection of its own, binds the
// seat's keyboard there and keeps the latest map the compositor sends: a
// virtual keyboard, or another layout, brings a new one while the program runs.
#pragma once

struct xkb_keymap;

// The latest map, read without blocking; null if there is none. With
// catchUp, first waits until every map the compositor sent before now has
// arrived (a round trip; bounded if the compositor stops answering).
// Connects on the first call. The map is valid until the next call.
xkb_keymap* WaylandKeymap(bool catchUp);
