// SPDX-License-Identifier: MIT
// On Wayland, what another program offers the window to paste: the
// clipboard, the primary selection and what is dragged over it. Qt's own
// reader waits on the owner for as long as it sends a byte a second, and
// keeps all it sends; these offers are seen by data devices of our own on
// Qt's connection, on an event queue of their own, and read through a pipe
// of our own as the X11 reader reads: within its time, a bounded number of
// bytes. Private to the platform layer.
#pragma once

#include <QByteArray>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

enum class WaylandOfferKind : std::uint8_t { Clipboard, Selection, Drag };

struct WaylandText {
    QByteArray bytes;
    bool utf8 = true;  // else Latin-1
};

// Whether the program is on Wayland, where the offers are seen.
bool WaylandOffersSeen();

// Whether text is offered; never waits on its owner.
bool WaylandOffersText(WaylandOfferKind kind);

// The text offered, in the best form of it the owner offers; none when none
// is offered, or the owner does not send it all within `patience`, or sends
// more than maxBytes.
std::optional<WaylandText> WaylandOfferedText(
    WaylandOfferKind kind, std::size_t maxBytes, std::chrono::milliseconds patience);
