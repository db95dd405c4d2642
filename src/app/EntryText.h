// SPDX-License-Identifier: MIT
// The display's text while a number is being typed: an optional minus, the
// whole part, then the comma and the fraction typed so far: "12,", "-0,",
// "12,5". A pasted "12" is one too, before its comma.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whether every character is one of 0-9 (true for an empty text).
bool AllDigits(std::string_view text);

// The number a display text holds, as the calculator takes it: what
// StrToFloat reads, within the double's range (1E400, INF and NAN hold no
// number here), or nothing.
std::optional<double> TryReadDisplay(std::string_view display);
// The same; raises the conversion error for a text that holds no number.
double ReadDisplay(std::string_view display);

// The display as a number being typed: the text itself when it has that
// form, without leading zeros ("007" gives "7"), or the number it holds
// written that way ("1E5" gives "100000");
// nothing when it holds no such number (a message, INF, 1E20, a word).
std::optional<std::string> TypedForm(std::string_view display);
// The same, for a display already read as `number`.
std::optional<std::string> TypedForm(std::string_view display, double number);

// The digits of a number being typed, leading zeros aside: 15 for
// 123456789012345, 3 for 0,00123, 0 for 0,.
std::size_t SignificantDigits(std::string_view typed);

// The number shown as the calculator writes it, without the comma that ends
// a whole number being typed (7, is 7); any other text as it stands.
std::string AsWritten(std::string_view display);

// Whether digits follow the comma.
bool HasFraction(std::string_view typed);

// The sign and whole part, without the comma and the fraction.
std::string_view WholePart(std::string_view typed);

// The same number with the other sign.
std::string WithOtherSign(std::string_view typed);
