// SPDX-License-Identifier: MIT
// The tape: every step of the calculation written down as it is computed, a
// line each, in the calculator's own number format and the keys' captions;
// the last 1 000 kept. Each line that gives a number keeps it, for reuse.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "KeyDispatch.h"

class Muvelet;

class Tape {
public:
    static constexpr std::size_t kMostLines = 1000;
    // Where a new calculation begins.
    static constexpr std::string_view kRule = "——";
    // What a screen reader calls it, and its menu's items.
    static constexpr std::string_view kName = "Szalag";
    static constexpr std::string_view kCopy = "Másolás";
    static constexpr std::string_view kCopyAll = "Az egész másolása";
    static constexpr std::string_view kClear = "Szalag törlése";

    struct Line {
        std::string text;
        std::optional<double> result;  // the number the line gives, if any
    };

    // The caption of the key whose operation waited, for its line.
    using CaptionOf = std::function<std::string(const Muvelet* operation)>;
    explicit Tape(CaptionOf captionOf);

    // Writes the steps; answers the lines written, in order.
    std::vector<Line> Write(const std::vector<KeyDispatch::Step>& steps);
    void Clear();
    const std::deque<Line>& Lines() const { return lines; }

private:
    Line LineOf(const KeyDispatch::Step& step) const;

    CaptionOf captionOf;
    std::deque<Line> lines;
};
