// SPDX-License-Identifier: MIT
#include "KeyCodes_p.h"

#include <QKeyEvent>

#include "Keymap.h"
#include "VirtualKeys.h"

namespace {

// Turns a Qt key event into a virtual-key code and into the text it types, and maps letter and
// function-key codes back to Qt keys. VirtualKeyOf asks the keymap about digit keys first, because
// Qt's code follows the character typed, and falls back on Qt's code for the rest. The functions
// keep no state, so each press is judged by itself.
bool IsDigit(int key)
{
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}

Word Offset(Word first, int by)
{
    return static_cast<Word>(first + by);
}

}  // namespace

std::string TypedCharacter(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    // Without a window system's keymap (offscreen, a synthesised press) the
    // event's own text is the character.
    std::string typed = CharacterOfPressedKey(event).value_or(event.text().toStdString());
    // Unsigned, so that UTF-8 lead bytes pass the test below: as a signed char, the 0xC3 that
    // starts "é" would be negative and count as a control character. Empty text gives 0 and is
    // dropped there too.
    const auto first = typed.empty() ? 0 : static_cast<unsigned char>(typed.front());
    if (first < 0x20 || first == 0x7F)
        return {};  // Enter, Tab, Backspace, Escape, Delete: keys, not characters
    return typed;
}

bool DigitNeedsShift(const QKeyEvent& event)
{
    const std::optional<KeyDigits> digits = DigitsOfPressedKey(event);
    return digits && digits->mainRowNeedsShift;
}

Word VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    // The window system's keymap knows the key; Qt's code knows the character typed.
    const std::optional<KeyDigits> digits = DigitsOfPressedKey(event);
    // With NumLock off this key arrives as Qt::Key_Delete; it is let through to become VK_DELETE
    // in the last switch.
    if (digits && digits->keypadDecimal && key != Qt::Key_Delete)
        return VK_DECIMAL;  // whatever sign the layout puts there
    if (FromKeypad(event)) {
        if (IsDigit(key))
            return Offset(VK_NUMPAD0, key - Qt::Key_0);
        // NumLock off: keypad 7 arrives as Qt::Key_Home, yet gives VK_NUMPAD0 + 7 and not VK_HOME.
        if (digits && digits->keypad)
            return Offset(VK_NUMPAD0, *digits->keypad);
        // Has to come before the shared switch, where the same Qt codes mean the main keys: plus
        // is VK_ADD here, VK_OEM_PLUS there. Keypad keys not listed, such as Enter, go on to it.
        switch (key) {
        case Qt::Key_Asterisk: return VK_MULTIPLY;
        case Qt::Key_Plus: return VK_ADD;
        case Qt::Key_Minus: return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma: return VK_DECIMAL;
        case Qt::Key_Slash: return VK_DIVIDE;
        default: break;
        }
    } else if (digits) {
        // On a French layout the unshifted 1 key types "&", but mainRow is 1, so the result is
        // VK_0 + 1.
        if (digits->mainRow)
            return Offset(VK_0, *digits->mainRow);
        if (IsDigit(key))
            return 0;  // a digit typed on a key that carries none in this layout
    } else if (IsDigit(key)) {
        return Offset(VK_0, key - Qt::Key_0);
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return Offset(VK_A, key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return Offset(VK_F1, key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Semicolon: return VK_OEM_1;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma: return VK_OEM_COMMA;
    case Qt::Key_Minus: return VK_OEM_MINUS;
    case Qt::Key_Period: return VK_OEM_PERIOD;
    case Qt::Key_Slash: return VK_OEM_2;
    default: return 0;
    }
}

Qt::Key QtKeyOf(Word virtualKey)
{
    if (virtualKey >= VK_A && virtualKey <= VK_A + (Qt::Key_Z - Qt::Key_A))
        return static_cast<Qt::Key>(Qt::Key_A + (virtualKey - VK_A));
    // The upper bound comes from Qt's own range, so the cast cannot leave it: VK_F1 + 4 gives
    // Qt::Key_F5.
    if (virtualKey >= VK_F1 && virtualKey <= VK_F1 + (Qt::Key_F24 - Qt::Key_F1))
        return static_cast<Qt::Key>(Qt::Key_F1 + (virtualKey - VK_F1));
    return Qt::Key_unknown;
}
