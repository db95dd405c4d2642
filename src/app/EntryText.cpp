// SPDX-License-Identifier: MIT
#include "EntryText.h"

#include <algorithm>
#include <cmath>

#include "sysutils.h"

// Turns display text into a finite double or into a typed form, which is an optional minus, at
// least one whole digit and an optional comma with fraction digits. TryReadDisplay decides whether
// text is a number, and TypedForm then keeps the user's digits or falls back on FloatToStr. The
// other helpers count digits in such text, split it at the comma or flip its sign. Nothing here
// keeps state between calls.
bool AllDigits(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

namespace {

bool IsTypedForm(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    const std::size_t comma = text.find(',');
    const std::string_view whole = text.substr(0, comma);
    const std::string_view fraction = comma == std::string_view::npos ? "" : text.substr(comma + 1);
    // The whole part needs its own empty check because AllDigits accepts an empty text: "5,"
    // passes, ",5" does not.
    return !whole.empty() && AllDigits(whole) && AllDigits(fraction);
}

// Without the zeros that lead the whole part: 007 is written 7, -00,5 is -0,5.
std::string WithoutLeadingZeros(std::string_view typed)
{
    const std::size_t digits = typed.starts_with('-') ? 1 : 0;
    std::size_t first = digits;
    // Stops at the last zero before the comma or the end, so 000 keeps one 0.
    while (first + 1 < typed.size() && typed[first] == '0' && typed[first + 1] != ',')
        ++first;
    return std::string(typed.substr(0, digits)).append(typed.substr(first));
}

}  // namespace

std::optional<double> TryReadDisplay(std::string_view display)
{
    double value = 0;
    // INF and NAN convert without error, so they are ruled out here.
    if (!TryStrToFloat(display, value) || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double ReadDisplay(std::string_view display)
{
    const std::optional<double> value = TryReadDisplay(display);
    if (!value)
        RaiseNotANumber(display);
    return *value;
}

std::optional<std::string> TypedForm(std::string_view display)
{
    const std::optional<double> value = TryReadDisplay(display);
    if (!value)
        return std::nullopt;  // also 400 nines: typed digits, but beyond the largest double
    return TypedForm(display, *value);
}

// The caller must pass the number that display reads as; this is not checked.
std::optional<std::string> TypedForm(std::string_view display, double number)
{
    // Keeps typed trailing zeros: 1,50 stays 1,50, where FloatToStr would give 1,5.
    if (IsTypedForm(display))
        return WithoutLeadingZeros(display);
    std::string written = FloatToStr(number);
    // 1E3 becomes 1000, but 1E20 is written with an exponent and has no typed form.
    if (!IsTypedForm(written))
        return std::nullopt;
    return written;
}

std::size_t SignificantDigits(std::string_view typed)
{
    std::size_t digits = 0;
    bool leading = true;
    for (char c : typed) {
        if (c < '0' || c > '9')
            continue;
        // 0,050 counts 2: zeros count only after the first nonzero digit.
        leading = leading && c == '0';
        digits += leading ? 0 : 1;
    }
    return digits;
}

std::string AsWritten(std::string_view display)
{
    std::optional<std::string> written = TypedForm(display);
    if (!written)
        return std::string(display);
    if (written->ends_with(','))
        written->pop_back();
    return *written;
}

bool HasFraction(std::string_view typed)
{
    const std::size_t comma = typed.find(',');
    return comma != std::string_view::npos && comma + 1 < typed.size();
}

std::string_view WholePart(std::string_view typed)
{
    return typed.substr(0, typed.find(','));
}

std::string WithOtherSign(std::string_view typed)
{
    if (!typed.empty() && typed.front() == '-')
        return std::string(typed.substr(1));
    return std::string("-").append(typed);
}
