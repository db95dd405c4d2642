// SPDX-License-Identifier: MIT
#pragma once

class QStyle;

// The classic look: Qt's Windows style, except that the icons a window only
// shows when its menu bar overflows are read when first drawn, not when the
// menu bar is made (reading them looks through the image plugins).
QStyle* NewClassicStyle();
