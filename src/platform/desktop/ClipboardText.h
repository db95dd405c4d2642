// SPDX-License-Identifier: MIT
// The text of the clipboard or the selection, for a paste. Private to the
// platform layer.
#pragma once

#include <QClipboard>
#include <QString>

// The text, or an empty one when there is none, it is longer than `limit`
// UTF-16 units, or its owner does not deliver it within a second. On X11
// another program's text is read over a connection of our own: Qt's reader
// waits up to five seconds for every request an owner leaves unanswered.
QString ClipboardText(QClipboard::Mode mode, qsizetype limit);

// Whether there may be text to paste: something owns the clipboard or the
// selection. Never waits on the owner.
bool ClipboardMayHoldText(QClipboard::Mode mode);
