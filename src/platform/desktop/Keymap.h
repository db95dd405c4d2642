// SPDX-License-Identifier: MIT
// What the window system's keyboard map says of a key press: the X server's
// map, or the Wayland compositor's, in the layout the key was typed with.
#pragma once

#include <optional>
#include <string>

class QKeyEvent;

// The digits the pressed key carries in the layout it was typed with.
struct KeyDigits {
    // On the key's first or second level: Shift+7 is still the 7 key, and on
    // a French keyboard the digits live on the second level.
    std::optional<int> mainRow;
    // The main-row digit is on the second level only: the layout's digits
    // need Shift, and the key pressed alone types another character.
    bool mainRowNeedsShift = false;
    // On any level of a keypad key: KP7 is the 7 with NumLock off too, when it types Home.
    std::optional<int> keypad;
    // The keypad's decimal key, Delete with NumLock off, whatever sign it
    // types with NumLock on: a point, a comma, or the Arabic decimal separator.
    bool keypadDecimal = false;
};

// Nothing when no keymap explains the press: a synthesised event, a platform
// other than X11 and Wayland, or a map that cannot be read.
std::optional<KeyDigits> DigitsOfPressedKey(const QKeyEvent& event);

// The character the press types, as UTF-8: that of the symbol the window
// system's keymap gives the key with the modifiers held, which Ctrl does not
// turn into a control character. Empty for a key that types none (Enter, a
// dead key); nothing when no keymap explains the press.
std::optional<std::string> CharacterOfPressedKey(const QKeyEvent& event);

// Whether the key is on the numeric keypad: Qt on X11 marks keypad keys; on
// Wayland only the reported symbol tells.
bool FromKeypad(const QKeyEvent& event);
