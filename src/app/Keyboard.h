// SPDX-License-Identifier: MIT
// The keyboard: which keypad key a key press presses, the way a click
// presses it, from the key table (Keypad.h); the copy and paste keys; and
// what no key has, which enters nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "Classes.h"

class TBitBtn;

class Keyboard {
public:
    // What a key press comes to.
    struct Action {
        enum class Kind : std::uint8_t {
            None,  // the focused control has it, as in any window
            Press,  // the keypad key
            Copy,  // the number shown, to the clipboard
            Paste,  // the clipboard, in place of what the display shows
            Swallow,  // nothing happens
            Refuse,  // nothing happens, and the bell rings
        };
        Kind kind = Kind::None;
        TBitBtn* key = nullptr;
    };

    // Where the focus is, as far as the keys care.
    struct Focus {
        bool display = false;
        bool displaySelection = false;  // the display has the focus and text selected in it
        bool aboutClose = false;  // the About panel's X
        bool tape = false;  // the tape, open
        bool tapeSelection = false;  // the tape has the focus and lines selected in it
    };

    explicit Keyboard(const std::function<TBitBtn*(std::string_view control)>& keyNamed);

    Action KeyDown(Word key, TShiftState shift, const Focus& focus);
    // The character that press types, unless KeyDown took it; digitOnShift:
    // the pressed key carries its digit on the layout's Shift level.
    Action KeyPress(std::string_view character, bool digitOnShift);

    // Every press of a keypad key, whichever way it came: a Space right
    // after a digit typed on the keyboard is digit grouping (12 500).
    void NotePress(const TBitBtn* key);

private:
    Action PressOf(TBitBtn* key);
    TBitBtn* DigitKey(Word mainRowKey) const;

    std::map<std::string, TBitBtn*, std::less<>> byCharacter;
    std::map<Word, TBitBtn*> byShortcut;
    std::map<Word, TBitBtn*> byCtrlShortcut;
    std::map<Word, TBitBtn*> digits;  // by main-row key code
    Word keyDown = 0;  // the press whose character KeyPress hears
    bool shiftDown = false;
    const TBitBtn* pressing = nullptr;  // the key this keyboard is pressing
    bool digitTyped = false;  // the last press was a digit typed on the keyboard
};
