// SPDX-License-Identifier: MIT
// The text of the clipboard, the selection or a drop, for a paste. Private
// to the platform layer.
#pragma once

#include <QClipboard>
#include <QString>

class QDropEvent;

// The text, or an empty one when there is none, it is longer than `limit`
// UTF-16 units, or its owner does not deliver it within a second. On X11
// another program's text is read over a connection of our own: Qt's reader
// waits up to five seconds for every request an owner leaves unanswered.
// Only an answer to the request made counts, and only if it is text of the
// form asked for (8-bit, no NUL, valid UTF-8 where UTF-8 was asked for).
QString ClipboardText(QClipboard::Mode mode, qsizetype limit);

// Whether there may be text to paste: something owns the clipboard or the
// selection. Never waits on the owner.
bool ClipboardMayHoldText(QClipboard::Mode mode);

// The text a drop brings, under the same bounds: on X11 a drag from another
// program is read from its source as the clipboard is.
QString DroppedText(const QDropEvent& drop, qsizetype limit);
