// SPDX-License-Identifier: MIT
#include "PastedNumber.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "EntryText.h"
#include "sysutils.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n\v\f";

// The text with every space that can group digits (the no-break, thin and
// narrow no-break ones too) as a plain space, the typesetter's minus as a
// plain one, and no blanks around it.
std::string Normalised(std::string_view pasted)
{
    std::string text;
    text.reserve(pasted.size());
    for (std::size_t at = 0; at < pasted.size();) {
        bool replaced = false;
        for (const auto& [wide, plain] : {std::pair {"\u00A0", ' '}, std::pair {"\u2009", ' '},
                 std::pair {"\u202F", ' '}, std::pair {"\u2212", '-'}})
            if (pasted.substr(at).starts_with(wide)) {
                text += plain;
                at += std::string_view(wide).size();
                replaced = true;
                break;
            }
        if (!replaced)
            text += pasted[at++];
    }
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// A currency before or after the number, as shops and spreadsheets write it.
constexpr std::string_view kCurrencies[] = {"HUF", "EUR", "USD", "GBP", "Ft", "\u20AC", "$", "\u00A3"};

void DropCurrencyBefore(std::string_view& number)
{
    for (std::string_view currency : kCurrencies)
        if (number.starts_with(currency)) {
            number.remove_prefix(currency.size());
            number.remove_prefix(std::min(number.find_first_not_of(' '), number.size()));
            return;
        }
}

void DropCurrencyAfter(std::string_view& number)
{
    for (std::string_view currency : kCurrencies)
        if (number.ends_with(currency)) {
            number.remove_suffix(currency.size());
            number = number.substr(0, number.find_last_not_of(' ') + 1);
            return;
        }
}

// A sign before the number: "-" gives "-", "+" nothing.
std::string TakeSign(std::string_view& number)
{
    if (!number.starts_with('-') && !number.starts_with('+'))
        return "";
    std::string sign = number.front() == '-' ? "-" : "";
    number.remove_prefix(1);
    return sign;
}

// A fraction rewritten from another spelling ends in no zeros: 1 234,50 is 1234,5.
std::string WithoutTrailingZeros(std::string reading)
{
    if (reading.find(',') == std::string::npos)
        return reading;
    while (reading.ends_with('0'))
        reading.pop_back();
    return reading;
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
    return TryReadDisplay(withComma) ? std::optional(withComma) : std::nullopt;
}

}  // namespace

std::string PastedNumber(std::string_view pasted)
{
    if (TryReadDisplay(pasted))
        return std::string(pasted);
    std::string text = Normalised(pasted);
    if (text.empty())
        return text;  // blanks alone bring nothing
    std::string_view number = text;
    std::string sign = TakeSign(number);
    DropCurrencyBefore(number);
    if (sign.empty())
        sign = TakeSign(number);  // $-3.14
    DropCurrencyAfter(number);
    if (number.find_first_of("0123456789,") == 0 && TryReadDisplay(number))
        return sign + std::string(number);
    std::vector<std::string> readings;
    for (const std::optional<std::string>& reading : {GroupedReading(number, ' ', ",."),
             GroupedReading(number, '.', ","), GroupedReading(number, ',', "."), DecimalPointReading(number)})
        if (reading && std::ranges::find(readings, WithoutTrailingZeros(*reading)) == readings.end())
            readings.push_back(WithoutTrailingZeros(*reading));
    if (readings.empty())
        RaiseNotANumber(text);  // refused at once: nothing that is no number goes in
    if (readings.size() > 1)
        throw EConvertError("'" + text + "' kétféleképpen olvasható: " + sign + readings[0] + " vagy " + sign +
            readings[1] + ", mert a pont ezreseket is elválaszthat, és tizedespont is lehet.");
    return sign + readings.front();
}
