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

// A pasted text with two readings: groups split by a point, or a decimal point.
inline std::string TwoReadings(const std::string& text, const std::string& grouped, const std::string& decimal)
{
    return "'" + text + "' kétféleképpen olvasható: " + grouped + " vagy " + decimal +
        ", mert a pont ezreseket is elválaszthat, és tizedespont is lehet.";
}
