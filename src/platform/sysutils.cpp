#include "sysutils.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>
#include <utility>

namespace {

constexpr char DecimalComma = ',';

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsNoCase(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (ToUpper(text[i]) != upper[i]) return false;
    }
    return true;
}

[[noreturn]] void ThrowNotANumber(std::string_view text) {
    std::string message;
    message.reserve(text.size() + 24);
    message += '\'';
    message += text;
    message += "' nem érvényes szám.";
    throw EConvertError(std::move(message));
}

// A double needs at most 767 significant digits to round correctly; keeping
// more and a sticky digit for the rest leaves the result unchanged while
// bounding the work handed to from_chars.
constexpr std::size_t MaxKeptDigits = 800;

// Beyond these decimal exponents (of the leading digit) the result is known
// without asking from_chars: the double range is about 4.9E-324 .. 1.8E308.
constexpr std::int64_t OverflowExponent = 400;
constexpr std::int64_t UnderflowExponent = -400;

// Far beyond any meaningful exponent, small enough that adding digit counts
// of a whole text cannot overflow.
constexpr std::int64_t ExponentClamp = std::int64_t{1} << 40;

double Signed(bool negative, double magnitude) { return negative ? -magnitude : magnitude; }

// Length of the strict UTF-8 sequence starting at text[pos], 0 if it is
// invalid or truncated.
std::size_t ValidSequenceLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[pos + i]); };
    const std::size_t left = text.size() - pos;
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;

    std::size_t length = 0;
    unsigned char low = 0x80;  // allowed range of the second byte
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
    } else {
        return 0;
    }
    if (left < length) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return length;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Sequence length announced by a lead byte's bit pattern, 0 for other bytes.
std::size_t LeadLength(unsigned char c) {
    if ((c & 0xE0) == 0xC0) return 2;
    if ((c & 0xF0) == 0xE0) return 3;
    if ((c & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::string FloatToStr(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // "-d.dddddddddddddde+ddd": rounding once here decides both the digits
    // and the notation.
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));

    std::size_t pos = 0;
    const bool negative = sci[pos] == '-';
    if (negative) ++pos;

    std::string digits;
    digits.reserve(15);
    for (; sci[pos] != 'e'; ++pos) {
        if (sci[pos] != '.') digits += sci[pos];
    }
    ++pos;
    int exponent = 0;
    std::from_chars(sci.data() + pos + (sci[pos] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);

    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out;
    out.reserve(24);
    if (negative) out += '-';

    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            out += "0,";
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto intLength = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intLength) {
                out += digits;
                out.append(intLength - digits.size(), '0');
            } else {
                out.append(digits, 0, intLength);
                out += DecimalComma;
                out.append(digits, intLength);
            }
        }
    } else {
        out += digits[0];
        if (digits.size() > 1) {
            out += DecimalComma;
            out.append(digits, 1);
        }
        out += 'E';
        out += std::to_string(exponent);
    }
    return out;
}

double StrToFloat(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    const std::string_view s = text.substr(begin, end - begin);

    std::size_t pos = 0;
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }

    const std::string_view word = s.substr(pos);
    if (EqualsNoCase(word, "INF")) return Signed(negative, std::numeric_limits<double>::infinity());
    if (EqualsNoCase(word, "NAN")) return Signed(negative, std::numeric_limits<double>::quiet_NaN());

    const std::size_t intBegin = pos;
    while (pos < s.size() && IsDigit(s[pos])) ++pos;
    const std::string_view intPart = s.substr(intBegin, pos - intBegin);

    std::string_view fracPart;
    if (pos < s.size() && s[pos] == DecimalComma) {
        const std::size_t fracBegin = ++pos;
        while (pos < s.size() && IsDigit(s[pos])) ++pos;
        fracPart = s.substr(fracBegin, pos - fracBegin);
    }
    if (intPart.empty() && fracPart.empty()) ThrowNotANumber(text);

    std::int64_t exponent = 0;
    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e')) {
        ++pos;
        bool expNegative = false;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
            expNegative = s[pos] == '-';
            ++pos;
        }
        const std::size_t expBegin = pos;
        for (; pos < s.size() && IsDigit(s[pos]); ++pos) {
            if (exponent < ExponentClamp) exponent = exponent * 10 + (s[pos] - '0');
        }
        if (pos == expBegin) ThrowNotANumber(text);
        if (expNegative) exponent = -exponent;
    }
    if (pos != s.size()) ThrowNotANumber(text);

    // Normalise to "d.ddd…e<exp>" with the leading significant digit first, so
    // from_chars only ever sees a short, plain, point-separated number.
    const auto digitAt = [&](std::size_t i) {
        return i < intPart.size() ? intPart[i] : fracPart[i - intPart.size()];
    };
    const std::size_t total = intPart.size() + fracPart.size();
    std::size_t first = 0;
    while (first < total && digitAt(first) == '0') ++first;
    if (first == total) return Signed(negative, 0.0);
    std::size_t last = total;
    while (digitAt(last - 1) == '0') --last;

    const std::int64_t leadExponent =
        static_cast<std::int64_t>(intPart.size()) - 1 - static_cast<std::int64_t>(first) + exponent;
    if (leadExponent > OverflowExponent) return Signed(negative, std::numeric_limits<double>::infinity());
    if (leadExponent < UnderflowExponent) return Signed(negative, 0.0);

    char buffer[MaxKeptDigits + 32];
    std::size_t n = 0;
    buffer[n++] = digitAt(first);
    if (last - first > 1) {
        buffer[n++] = '.';
        const std::size_t keptEnd = last - first > MaxKeptDigits ? first + MaxKeptDigits : last;
        for (std::size_t i = first + 1; i < keptEnd; ++i) buffer[n++] = digitAt(i);
        if (keptEnd < last) buffer[n++] = '1';  // the dropped digits are not all zero
    }
    buffer[n++] = 'e';
    const auto expResult = std::to_chars(buffer + n, buffer + sizeof buffer, leadExponent);
    n = static_cast<std::size_t>(expResult.ptr - buffer);

    double value = 0.0;
    const auto result = std::from_chars(buffer, buffer + n, value);
    if (result.ec == std::errc::result_out_of_range) {
        // The digits are nonzero, so only the exponent tells overflow from
        // underflow.
        value = leadExponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (result.ec != std::errc{} || result.ptr != buffer + n) {
        ThrowNotANumber(text);
    }
    return Signed(negative, value);
}

std::string_view FirstChar(std::string_view text) {
    if (text.empty()) return text;
    const std::size_t length = ValidSequenceLength(text, 0);
    return text.substr(0, length == 0 ? 1 : length);
}

std::string WithoutLastChar(std::string_view text) {
    if (text.empty()) return std::string();
    const std::size_t size = text.size();
    std::size_t continuations = 0;
    while (continuations < 3 && continuations < size - 1 &&
           IsContinuation(static_cast<unsigned char>(text[size - 1 - continuations]))) {
        ++continuations;
    }
    const std::size_t lead = size - 1 - continuations;
    const bool whole = continuations > 0 &&
                       LeadLength(static_cast<unsigned char>(text[lead])) == continuations + 1;
    return std::string(text.substr(0, whole ? lead : size - 1));
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = ValidSequenceLength(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}
