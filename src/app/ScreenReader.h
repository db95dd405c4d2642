// SPDX-License-Identifier: MIT
// What a screen reader hears of the window beyond the keys' captions: their
// names in words, their descriptions and tooltips (from the key table,
// Keypad.h), what the memory holds, and what a press says where the display
// does not show what it did.
#pragma once

#include <functional>
#include <string>
#include <string_view>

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
    void Confirm(
        const TBitBtn* key, const std::string& shownBefore, const DisplayState& shown, const Szamologep& registers);

private:
    void DescribeKey(TBitBtn* key, std::string_view description);
    std::string WordFor(const TBitBtn* key) const;

    TMemo* display;
    std::function<TBitBtn*(std::string_view control)> keyNamed;
    TBitBtn* recall;
    TBitBtn* clear;
    TBitBtn* store;
    TBitBtn* add;
};
