// SPDX-License-Identifier: MIT
// What the window system's keyboard map says of a key press: the X server's
// map, or the Wayland compositor's, in the layout the key was typed with.
#pragma once

#include <optional>

class QKeyEvent;

// The digits the pressed key carries in the layout it was typed with.
struct KeyDigits {
    // On the key's first or second level: Shift+7 is still the 7 key, and on
    // a French keyboard the digits live on the second level.
    std::optional<int> mainRow;
    // On any level of a keypad key: KP7 is the 7 with NumLock off too, when it types Home.
    std::optional<int> keypad;
};

// Nothing when no keymap explains the press: a synthesised event, a platform
// other than X11 and Wayland, or a map that cannot be read.
std::optional<KeyDigits> DigitsOfPressedKey(const QKeyEvent& event);

// Whether the key is on the numeric keypad: Qt on X11 marks keypad keys; on
// Wayland only the reported symbol tells.
bool FromKeypad(const QKeyEvent& event);
