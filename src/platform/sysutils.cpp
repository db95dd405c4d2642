#include "sysutils.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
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

constexpr double PowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                  1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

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
    char sci[32];
    const auto result = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 14);
    const char* p = sci;

    // Built in place, so the only allocation is the result's own.
    char out[32];
    char* o = out;
    if (*p == '-') *o++ = *p++;

    char digits[15];
    std::size_t n = 0;
    digits[n++] = *p++;
    if (*p == '.') {
        ++p;
        while (*p != 'e') digits[n++] = *p++;
    }
    ++p;  // 'e', then a sign that is always there
    const bool negativeExponent = *p++ == '-';
    int exponent = 0;
    for (; p != result.ptr; ++p) exponent = exponent * 10 + (*p - '0');
    if (negativeExponent) exponent = -exponent;

    while (n > 1 && digits[n - 1] == '0') --n;
    const auto put = [&o](const char* from, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) *o++ = from[i];
    };

    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            *o++ = '0';
            *o++ = DecimalComma;
            for (int i = 0; i < -exponent - 1; ++i) *o++ = '0';
            put(digits, n);
        } else {
            const auto intLength = static_cast<std::size_t>(exponent) + 1;
            if (n <= intLength) {
                put(digits, n);
                for (std::size_t i = n; i < intLength; ++i) *o++ = '0';
            } else {
                put(digits, intLength);
                *o++ = DecimalComma;
                put(digits + intLength, n - intLength);
            }
        }
    } else {
        *o++ = digits[0];
        if (n > 1) {
            *o++ = DecimalComma;
            put(digits + 1, n - 1);
        }
        *o++ = 'E';
        o = std::to_chars(o, out + sizeof out, exponent).ptr;
    }
    return std::string(out, o);
}

namespace {

// The number a text spells, or none.
std::optional<double> ReadNumber(std::string_view text) {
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

    // The digits, read once into an integer for the exact fast path below.
    std::uint64_t mantissa = 0;
    int significant = 0;
    const auto scanDigits = [&] {
        for (; pos < s.size() && IsDigit(s[pos]); ++pos) {
            if (significant == 0 && s[pos] == '0') continue;
            if (++significant <= 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[pos] - '0');
        }
    };

    const std::size_t intBegin = pos;
    scanDigits();
    const std::string_view intPart = s.substr(intBegin, pos - intBegin);

    std::string_view fracPart;
    if (pos < s.size() && s[pos] == DecimalComma) {
        const std::size_t fracBegin = ++pos;
        scanDigits();
        fracPart = s.substr(fracBegin, pos - fracBegin);
    }
    if (intPart.empty() && fracPart.empty()) return std::nullopt;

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
        if (pos == expBegin) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    if (pos != s.size()) return std::nullopt;

    // An integer up to 2^53 and a power of ten up to 1E22 are exact doubles,
    // so one multiplication or division rounds correctly: most of the display's
    // numbers take this way.
    const std::int64_t scale = exponent - static_cast<std::int64_t>(fracPart.size());
    if (significant <= 19 && mantissa <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
        const double m = static_cast<double>(mantissa);
        const double p = PowersOfTen[scale < 0 ? -scale : scale];
        return Signed(negative, scale < 0 ? m / p : m * p);
    }
    // Other short texts go to from_chars as they are, with a point for the comma.
    constexpr std::size_t ShortText = 48;
    if (s.size() - intBegin <= ShortText) {
        char point[ShortText];
        const std::size_t length = s.size() - intBegin;
        for (std::size_t i = 0; i < length; ++i) point[i] = s[intBegin + i] == DecimalComma ? '.' : s[intBegin + i];
        double value = 0.0;
        const auto result = std::from_chars(point, point + length, value);
        if (result.ec == std::errc{} && result.ptr == point + length) return Signed(negative, value);
    }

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
        return std::nullopt;
    }
    return Signed(negative, value);
}

}  // namespace

double StrToFloat(std::string_view text) {
    const std::optional<double> value = ReadNumber(text);
    if (!value) ThrowNotANumber(text);
    return *value;
}

bool TryStrToFloat(std::string_view text, double& value) {
    const std::optional<double> read = ReadNumber(text);
    if (read) value = *read;
    return read.has_value();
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

std::size_t CharCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) count += !IsContinuation(static_cast<unsigned char>(c));
    return count;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = ValidSequenceLength(text, pos);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}
