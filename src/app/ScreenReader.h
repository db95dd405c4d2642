// SPDX-License-Identifier: MIT
// What a screen reader hears of the window beyond the keys' captions: their
// names in words, their descriptions and tooltips (from the key table,
// Keypad.h), what the memory holds, and what a press says where the display's
// own change does not say what it did.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "KeyDispatch.h"

class DisplayState;
class Szamologep;
class TBitBtn;
class TMemo;
class TPanel;

class ScreenReader {
public:
    ScreenReader(TMemo* display, const std::function<TBitBtn*(std::string_view control)>& keyNamed);

    // The names, descriptions and tooltips, once at start; every change of
    // the display is heard from then on, wherever the focus is.
    void Describe(TPanel* about, TBitBtn* aboutClose);
    // What memory holds, in MR's and MC's descriptions.
    void DescribeMemory(const Szamologep& registers);
    // After a press of a key: what it did, where the display does not say it.
    void Confirm(const TBitBtn* key, KeyDispatch::Outcome outcome, const std::string& shownBefore,
        const DisplayState& shown, const Szamologep& registers);
    // What the display shows, said again: after a paste, or once a panel over it closes.
    void SayShown(const std::string& shown);
    // The number shown went to the clipboard.
    void Copied(const std::string& number);

private:
    void DescribeKey(TBitBtn* key, const std::string& description);
    static std::string KeyboardKeyOf(const TBitBtn* key);
    std::string WordFor(const TBitBtn* key) const;

    TMemo* display;
    std::function<TBitBtn*(std::string_view control)> keyNamed;
    TBitBtn* recall;
    TBitBtn* clear;
    TBitBtn* store;
    TBitBtn* add;
    TBitBtn* backspace;
    TBitBtn* clearEntry;
    TBitBtn* clearAll;
    TBitBtn* comma;
};
