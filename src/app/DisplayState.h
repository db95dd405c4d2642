// SPDX-License-Identifier: MIT
// What the display holds and where the calculation stands, as the keys see
// them: read from the window once a press, changed by the key's rules,
// written back once. The display's text stays the store of a number being
// typed; this is how the window reads and writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class DisplayState {
public:
    // The key dispatcher's states, as TForm1::inputState holds them.
    enum State : std::int8_t { Start = 0, FirstEntry = 1, ResultShown = 2, OperatorPending = 3, SecondEntry = 4 };

    // What the display's text is.
    enum class Shows : std::uint8_t {
        Typed,  // a number being typed, or the user's own edit that is a number
        Computed,  // a result, a recalled or stored value, a root, a percentage
        Message,  // one of the calculator's own messages
        Text,  // the user's own text that is no number
    };

    // What the window keeps of the display between presses besides its
    // text: what the text was written as.
    struct Written {
        Shows shows = Shows::Typed;
        double value = 0;  // the double behind a computed value
    };

    // The most significant digits a number being typed takes: as many as a
    // double holds, so that the number shown is the number used.
    static constexpr std::size_t kMostDigits = 15;

    // The display as the window holds it; a maxLength of 0 sets no limit.
    DisplayState(std::string text, Written written, std::int8_t state, bool commaMode, std::size_t maxLength = 0);

    std::int8_t state;
    bool commaMode;

    const std::string& Text() const { return text; }
    Written WrittenAs() const { return {shows, value}; }
    Shows WhatItShows() const { return shows; }
    // Whether the text differs from the one read.
    bool TextChanged() const { return text != textRead; }

    bool MessageStands() const { return shows == Shows::Message; }
    // Typed (or edited) as the first or the second number: a digit continues it.
    bool NumberBeingTyped() const;
    bool OperationWaits() const { return state == OperatorPending || state == SecondEntry; }
    // The number shown as the next operation takes it; the conversion error
    // when the display holds no number.
    double Number() const;

    void ShowComputed(double number);
    void ShowMessage(std::string message);
    // The neutral 0, of a number not yet typed.
    void ShowZero();
    // The user's own edit of the text, whatever it holds; a number with more
    // significant digits than are kept is rounded to them.
    void ShowEdited(std::string edited);

    // Number entry on the text; each answers whether the text changed. A
    // digit enters nothing where the number would take more than
    // kMostDigits, or more characters than the display holds.
    bool StartEntry(std::string_view digit);
    bool ContinueEntry(std::string_view digit);
    // The last digit of the number being typed, or the comma just pressed.
    bool DeleteLastDigit();
    bool ChangeTypedSign();

private:
    // Shows a number being typed, unless it would not fit, or the double
    // would not be the number shown.
    bool ShowTyped(std::string typed);
    // The typed form the number shown continues from.
    std::string TypedFormShown() const;

    std::string text;
    std::string textRead;
    Shows shows;
    double value = 0;  // the number the text holds, typed or computed
    std::size_t maxLength;
};
