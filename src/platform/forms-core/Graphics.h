// SPDX-License-Identifier: MIT
// Colours and fonts as the form resource states them.
#pragma once

#include <cstdint>
#include <string>

// 0x00BBGGRR for plain colours; system colours carry the high bit and an index.
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clWindowText = static_cast<TColor>(0x80000008u);
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000Fu);
constexpr TColor clGrayText = static_cast<TColor>(0x80000011u);

struct TFont {
    std::string Name = "Tahoma";
    int Height = -11;  // negative: character height in pixels
    TColor Color = clWindowText;
    bool Bold = false;
    bool Italic = false;
};

// Only the bottom edge is laid out, the one the form resource uses.
enum class TAlign { alNone, alBottom };
// How a control's text stands in it, and the frame round a panel.
enum class TAlignment { taLeftJustify, taRightJustify };
enum class TBorderStyle { bsNone, bsSingle };
