// SPDX-License-Identifier: MIT
// The calculator's messages, as the tests expect them.
#pragma once

#include <string>

inline const std::string kZeroDivide = "A nulla nem lehet osztó";
inline const std::string kNegativeRoot = "Negatív számnak nincs négyzetgyöke";
inline const std::string kTooLarge = "Túl nagy szám";

inline std::string NotANumber(const std::string& text)
{
    return "'" + text + "' nem érvényes szám.";
}
