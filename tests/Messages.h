// SPDX-License-Identifier: MIT
// The calculator's two messages, as the tests expect them.
#pragma once

#include <string>

inline const std::string kZeroDivide = "A nulla nem lehet osztó";

inline std::string NotANumber(const std::string& text)
{
    return "'" + text + "' nem érvényes szám.";
}
