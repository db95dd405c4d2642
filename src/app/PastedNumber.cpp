// SPDX-License-Identifier: MIT
#include "PastedNumber.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "EntryText.h"
#include "sysutils.h"

namespace {

// The text with every space that can group digits (the no-break, thin and
// narrow no-break ones too) as a plain space, and no blanks around it.
std::string Normalised(std::string_view pasted)
{
    std::string text;
    text.reserve(pasted.size());
    for (std::size_t at = 0; at < pasted.size();) {
        bool space = false;
        for (std::string_view wide : {"\u00A0", "\u2009", "\u202F"})
            if (pasted.substr(at).starts_with(wide)) {
                text += ' ';
                at += wide.size();
                space = true;
                break;
            }
        if (!space)
            text += pasted[at++];
    }
    const std::size_t first = text.find_first_not_of(" \t\r\n\v\f");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

// The digits of groups of three split by `separator`, led by a group of one
// to three that starts with no zero; nothing unless there are two groups at least.
std::optional<std::string> Ungrouped(std::string_view whole, char separator)
{
    std::string digits;
    std::size_t groups = 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(whole.find(separator, start), whole.size());
        const std::string_view group = whole.substr(start, end - start);
        const bool fits = groups == 0 ? !group.empty() && group.size() <= 3 && group.front() != '0' : group.size() == 3;
        if (!fits || !AllDigits(group))
            return std::nullopt;
        digits += group;
        ++groups;
        if (end == whole.size())
            break;
        start = end + 1;
    }
    return groups > 1 ? std::optional(digits) : std::nullopt;
}

// Groups split by `separator`, then a decimal sign of `marks` and the fraction.
std::optional<std::string> GroupedReading(std::string_view number, char separator, std::string_view marks)
{
    const std::size_t mark = number.find_first_of(marks);
    const std::string_view fraction = mark == std::string_view::npos ? "" : number.substr(mark + 1);
    const std::optional<std::string> whole =
        AllDigits(fraction) ? Ungrouped(number.substr(0, mark), separator) : std::nullopt;
    if (!whole)
        return std::nullopt;
    return mark == std::string_view::npos ? *whole : *whole + "," + std::string(fraction);
}

// A decimal point in place of the comma: 3.14, 0.5, 1.5E3.
std::optional<std::string> DecimalPointReading(std::string_view number)
{
    if (std::ranges::count(number, '.') != 1 || number.find_first_of(", ") != std::string_view::npos)
        return std::nullopt;
    std::string withComma(number);
    withComma[withComma.find('.')] = ',';
    double value = 0;
    return TryStrToFloat(withComma, value) ? std::optional(withComma) : std::nullopt;
}

}  // namespace

std::string PastedNumber(std::string_view pasted)
{
    double value = 0;
    if (TryStrToFloat(pasted, value))
        return std::string(pasted);
    const std::string text = Normalised(pasted);
    std::string_view number = text;
    std::string sign;
    if (number.starts_with('-') || number.starts_with('+')) {
        sign = number.front() == '-' ? "-" : "";
        number.remove_prefix(1);
    }
    std::vector<std::string> readings;
    for (const std::optional<std::string>& reading : {GroupedReading(number, ' ', ",."),
             GroupedReading(number, '.', ","), GroupedReading(number, ',', "."), DecimalPointReading(number)})
        if (reading && std::ranges::find(readings, *reading) == readings.end())
            readings.push_back(*reading);
    if (readings.empty())
        return std::string(pasted);  // no number: the keys that need one will say so
    if (readings.size() > 1)
        throw EConvertError("'" + text + "' kétféleképpen olvasható: " + sign + readings[0] + " vagy " + sign +
            readings[1] + ", mert a pont ezreseket is elválaszthat, és tizedespont is lehet.");
    return sign + readings.front();
}
