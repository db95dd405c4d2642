// SPDX-License-Identifier: MIT
// The virtual-key code of a key press: main-row digits 48-57 whatever the
// modifiers and layout, keypad digits 96-105 with NumLock on or off, letters
// 65-90; read from the keymap of the X server or the Wayland compositor.
#pragma once

#include "Classes.h"

class QKeyEvent;

Word VirtualKeyOf(const QKeyEvent& event);
