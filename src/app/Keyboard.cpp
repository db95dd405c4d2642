// SPDX-License-Identifier: MIT
#include "Keyboard.h"

#include <algorithm>

#include "Keypad.h"
#include "VirtualKeys.h"

static_assert(keypad::kBackspace == VK_BACK && keypad::kEnter == VK_RETURN && keypad::kEscape == VK_ESCAPE &&
    keypad::kDelete == VK_DELETE && keypad::kDecimal == VK_DECIMAL);

namespace {

bool MainRowDigit(Word key)
{
    return key >= VK_0 && key <= VK_0 + 9;
}

// Keys that only change what another key types.
bool Modifier(Word key)
{
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU || key == VK_CAPITAL || key == VK_NUMLOCK;
}

}  // namespace

Keyboard::Keyboard(const std::function<TBitBtn*(std::string_view control)>& keyNamed)
{
    for (const keypad::Key& row : keypad::kKeys) {
        TBitBtn* key = keyNamed(row.control);
        for (std::string_view character : row.characters)
            if (!character.empty())
                byCharacter.emplace(character, key);
        if (row.shortcut.key != 0)
            (row.shortcut.ctrl ? byCtrlShortcut : byShortcut).emplace(row.shortcut.key, key);
        if (row.characters[0].size() == 1 && MainRowDigit(static_cast<Word>(row.characters[0][0])))
            digits.emplace(static_cast<Word>(row.characters[0][0]), key);
    }
}

Keyboard::Action Keyboard::KeyDown(Word key, TShiftState shift, const Focus& focus)
{
    if (Modifier(key))
        return {};
    keyDown = key;
    shiftDown = shift.Contains(TShiftState::ssShift);
    const bool grouping = digitTyped;
    digitTyped = false;
    const bool ctrl = shift.Contains(TShiftState::ssCtrl);
    const bool alt = shift.Contains(TShiftState::ssAlt);
    if (key == VK_SPACE) {
        // The grouping a Hungarian types (12 500), and the display takes no blanks;
        // elsewhere Space presses the focused key, as in any window.
        if (!grouping && !focus.display)
            return {};
        digitTyped = grouping;
        return {Action::Kind::Swallow};
    }
    // In the display Backspace and Delete edit its text, as in any text field.
    const bool edits = focus.display || ctrl || alt;
    if (key == VK_RETURN && (focus.aboutClose || focus.tape))
        return {};  // Enter presses the About panel's X, as in any dialog, and reuses a tape's line
    if ((key == VK_BACK || key == VK_DELETE) && edits)
        return {};
    if (const auto found = (ctrl ? byCtrlShortcut : byShortcut).find(key);
        found != (ctrl ? byCtrlShortcut : byShortcut).end())
        return PressOf(found->second);
    // With Ctrl or Alt a digit key types no character: it enters its digit.
    if ((ctrl || alt) && MainRowDigit(key))
        return PressOf(DigitKey(key));
    const bool withShift = shift.Contains(TShiftState::ssShift);
    if (alt || ctrl == withShift)
        return {};  // the copy and paste keys are Ctrl or Shift alone
    if (ctrl && (key == 'C' || key == VK_INSERT))
        return focus.displaySelection || focus.tapeSelection ? Action {}
                                                             : Action {Action::Kind::Copy};  // a selection is its own
    // The display has a cursor to paste at while it has the focus; elsewhere
    // a paste takes its place, as where a new number begins.
    if ((ctrl && key == 'V') || (withShift && key == VK_INSERT))
        return focus.display ? Action {} : Action {Action::Kind::Paste};
    return {};
}

Keyboard::Action Keyboard::KeyPress(std::string_view character, bool digitOnShift)
{
    if (character == " ")
        return {};  // Space is its key's business (KeyDown)
    if (const auto found = byCharacter.find(character); found != byCharacter.end())
        return PressOf(found->second);
    // On a layout whose digits need Shift (the French one), the main row's
    // keys pressed alone type no key's character: they enter their digits.
    if (MainRowDigit(keyDown) && digitOnShift && !shiftDown)
        return PressOf(DigitKey(keyDown));
    return {Action::Kind::Refuse};  // a character no key has enters nothing
}

void Keyboard::NotePress(const TBitBtn* key)
{
    digitTyped = key == pressing && key != nullptr &&
        std::ranges::any_of(digits, [key](const auto& digit) { return digit.second == key; });
    pressing = nullptr;
}

Keyboard::Action Keyboard::PressOf(TBitBtn* key)
{
    pressing = key;
    return {Action::Kind::Press, key};
}

TBitBtn* Keyboard::DigitKey(Word mainRowKey) const
{
    return digits.at(mainRowKey);
}
