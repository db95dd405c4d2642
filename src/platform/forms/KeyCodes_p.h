// SPDX-License-Identifier: MIT
// The virtual-key code of a key press: main-row digits VK_0 + d whatever the
// modifiers and layout, keypad digits VK_NUMPAD0 + d with NumLock on or off,
// letters VK_A + n. Private to the form library.
#pragma once

#include "Classes.h"

class QKeyEvent;

Word VirtualKeyOf(const QKeyEvent& event);
