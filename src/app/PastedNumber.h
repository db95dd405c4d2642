// SPDX-License-Identifier: MIT
// A pasted number in the spellings people copy it in: groups of three digits
// split by spaces (1 234 567,5, the Hungarian way), by points before a decimal
// comma (1.234.567,5), or by commas before a decimal point (1,234.5); or a
// decimal point alone (3.14); with the minus sign of typesetting (−5), and a
// currency before or after it ($3.14, 1 234,50 Ft).
#pragma once

#include <string>
#include <string_view>

// The text as the calculator writes the number it spells: 1234567,5, 3,14,
// 1234,5. A text the calculator reads as it stands (its own spelling, blanks
// around it included) comes back unchanged. Raises EConvertError for a text
// that is no number, and, naming both readings, for a text with two (1.234:
// a thousand and more, or one and a fraction).
std::string PastedNumber(std::string_view pasted);
