// SPDX-License-Identifier: MIT
#include "sysutils.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

namespace {

constexpr char kDecimalComma = ',';

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
// White space around a number, line breaks too: a pasted spreadsheet cell
// or terminal line ends in one.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

char ToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualsNoCase(std::string_view text, std::string_view upper)
{
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ToUpper(text[i]) != upper[i])
            return false;
    }
    return true;
}

double Signed(bool negative, double magnitude)
{
    return negative ? -magnitude : magnitude;
}

// Length of the strict UTF-8 sequence starting at text[pos], 0 if it is
// invalid or truncated.
std::size_t ValidSequenceLength(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const std::size_t left = text.size() - pos;
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;

    std::size_t length = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;  // overlong
        if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;  // overlong
        if (lead == 0xF4)
            high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    if (byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::string FloatToStr(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";

    // "-d.dddddddddddddde+ddd": rounding once here decides both the digits
    // and the notation.
    char sci[32];
    const auto result = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    const char* p = sci;

    // Built in place, so the only allocation is the result's own.
    char out[32];
    char* o = out;
    if (*p == '-')
        *o++ = *p++;

    char digits[15];
    std::size_t n = 0;
    digits[n++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p != 'e')
            digits[n++] = *p++;
    }
    ++p;  // 'e', then a sign that is always there
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p != result.ptr; ++p)
        exponent = exponent * 10 + (*p - '0');
    if (negativeExponent)
        exponent = -exponent;

    while (n > 1 && digits[n - 1] == '0')
        --n;
    const auto put = [&o](const char* from, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            *o++ = from[i];
    };

    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            *o++ = '0';
            *o++ = kDecimalComma;
            for (int i = 0; i < -exponent - 1; ++i)
                *o++ = '0';
            put(digits, n);
        } else {
            const auto intLength = static_cast<std::size_t>(exponent) + 1;
            if (n <= intLength) {
                put(digits, n);
                for (std::size_t i = n; i < intLength; ++i)
                    *o++ = '0';
            } else {
                put(digits, intLength);
                *o++ = kDecimalComma;
                put(digits + intLength, n - intLength);
            }
        }
    } else {
        *o++ = digits[0];
        if (n > 1) {
            *o++ = kDecimalComma;
            put(digits + 1, n - 1);
        }
        *o++ = 'E';
        o = std::to_chars(o, out + sizeof out, exponent).ptr;
    }
    return std::string(out, o);
}

namespace {

// from_chars leaves the value unset when it is out of range. The digits are
// then not all zero, and the sign of the leading one's decimal exponent tells
// overflow from underflow.
bool Overflows(std::string_view number)
{
    // Far beyond any text's digit count, and far from overflowing.
    constexpr std::int64_t kClamp = std::int64_t {1} << 40;
    const std::size_t exponentAt = std::min(number.find_first_of("Ee"), number.size());
    const std::string_view tail = number.substr(exponentAt);  // empty, or E, a sign and digits
    std::int64_t exponent = 0;
    for (const char c : tail) {
        if (IsDigit(c))
            exponent = std::min(exponent * 10 + (c - '0'), kClamp);
    }
    if (tail.find('-') != std::string_view::npos)
        exponent = -exponent;
    const auto comma = static_cast<std::int64_t>(std::min(number.find(kDecimalComma), exponentAt));
    const auto first = static_cast<std::int64_t>(number.find_first_not_of("0,"));
    return comma - first + exponent > 0;
}

// The number a text spells, or none. Blanks, the sign and the words are ours;
// the rest is from_chars's own grammar once the comma is a point, so
// from_chars, which rounds correctly, checks it as it reads it: it must take
// the whole text.
std::optional<double> ReadNumber(std::string_view text)
{
    std::string_view s = text;
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);

    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (EqualsNoCase(s, "INF"))
        return Signed(negative, std::numeric_limits<double>::infinity());
    if (EqualsNoCase(s, "NAN"))
        return Signed(negative, std::numeric_limits<double>::quiet_NaN());
    // Where from_chars takes more than we do: a sign of its own, its words
    // (inf, infinity, nan(...)) and a point.
    if (s.empty() || !(IsDigit(s[0]) || s[0] == kDecimalComma) || s.find('.') != std::string_view::npos) {
        return std::nullopt;
    }

    // What FloatToStr writes fits on the stack; longer texts cost one allocation.
    char shortText[64];
    std::string longText;
    char* point = shortText;
    if (s.size() > sizeof shortText) {
        longText.resize(s.size());
        point = longText.data();
    }
    for (std::size_t i = 0; i < s.size(); ++i)
        point[i] = s[i] == kDecimalComma ? '.' : s[i];

    double value = 0.0;
    const auto [end, error] = std::from_chars(point, point + s.size(), value);
    if (end != point + s.size())
        return std::nullopt;  // also where it reads nothing at all
    if (error == std::errc::result_out_of_range) {
        value = Overflows(s) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return Signed(negative, value);
}

}  // namespace

void RaiseNotANumber(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 24);
    message += '\'';
    message += text;
    message += "' nem érvényes szám.";
    throw EConvertError(std::move(message));
}

double StrToFloat(std::string_view text)
{
    const std::optional<double> value = ReadNumber(text);
    if (!value)
        RaiseNotANumber(text);
    return *value;
}

bool TryStrToFloat(std::string_view text, double& value)
{
    const std::optional<double> read = ReadNumber(text);
    if (read)
        value = *read;
    return read.has_value();
}

std::size_t CharCount(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text)
        count += !IsContinuation(static_cast<unsigned char>(c));
    return count;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = ValidSequenceLength(text, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}
