// SPDX-License-Identifier: MIT
// The virtual-key code of a key press: main-row digits VK_0 + d whatever the
// modifiers and layout, keypad digits VK_NUMPAD0 + d with NumLock on or off,
// letters VK_A + n, the keypad's decimal key VK_DECIMAL whatever it types; and
// the character a press types. Private to the form library.
#pragma once

#include <Qt>
#include <string>

#include "Classes.h"

class QKeyEvent;

Word VirtualKeyOf(const QKeyEvent& event);

// The other way, for the keys a menu item's shortcut may have: a letter or
// a function key; Qt::Key_unknown for any other.
Qt::Key QtKeyOf(Word virtualKey);

// Whether the press is of a main-row key whose digit needs Shift in the
// layout it was typed with (the French layout's).
bool DigitNeedsShift(const QKeyEvent& event);

// The character the press types in the active layout, UTF-8; empty for a key
// that types none and for a shortcut (Ctrl, Alt or the logo key held).
std::string TypedCharacter(const QKeyEvent& event);
