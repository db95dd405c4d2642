// StrToFloat on any bytes. It never crashes; it takes exactly the texts of
// the number grammar below (blanks around; a sign; digits with a decimal
// comma, digits on at least one side; an exponent; or INF/NAN in any case),
// each as the correctly rounded double that C's strtod gives for the same
// number, +-INF beyond the range; anything else raises EConvertError with
// "'TEXT' nem érvényes szám.". And what it takes, FloatToStr writes back as
// a text that reads to the value rounded to 15 significant digits (which for
// values near DBL_MAX is INF).
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "Rounding.h"
#include "sysutils.h"

namespace previous {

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
constexpr char DecimalComma = ',';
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

// The reader StrToFloat had before from_chars did the work, kept for a
// differential run: the new one must give the same answer, bit for bit.
std::optional<double> Previous(std::string_view text) {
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

}  // namespace previous

namespace {

bool Blank(char c) { return c == ' ' || c == '\t'; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

bool EqualsNoCase(std::string_view a, std::string_view upper)
{
    if (a.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char c = (a[i] >= 'a' && a[i] <= 'z') ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
        if (c != upper[i])
            return false;
    }
    return true;
}

// The value the grammar gives the text, or none if it is no number.
std::optional<double> Reference(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && Blank(text[b]))
        ++b;
    while (e > b && Blank(text[e - 1]))
        --e;
    std::string_view s = text.substr(b, e - b);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    const double sign = negative ? -1.0 : 1.0;
    if (EqualsNoCase(s, "INF"))
        return sign * std::numeric_limits<double>::infinity();
    if (EqualsNoCase(s, "NAN"))
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);

    // C's own reader, on a text rewritten to its syntax.
    std::string c = negative ? "-" : "";
    std::size_t i = 0, digits = 0;
    for (; i < s.size() && Digit(s[i]); ++i, ++digits)
        c += s[i];
    if (i < s.size() && s[i] == ',') {
        c += '.';
        for (++i; i < s.size() && Digit(s[i]); ++i, ++digits)
            c += s[i];
    }
    if (digits == 0)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        c += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            c += s[i++];
        const std::size_t start = i;
        for (; i < s.size() && Digit(s[i]); ++i)
            c += s[i];
        if (i == start)
            return std::nullopt;
    }
    if (i != s.size())
        return std::nullopt;
    return std::strtod(c.c_str(), nullptr);  // the "C" locale: no one calls setlocale here
}

[[noreturn]] void Fail(std::string_view text, const std::string& what)
{
    std::fprintf(stderr, "StrToFloat(\"%.*s\"): %s\n", static_cast<int>(std::min<std::size_t>(text.size(), 200)),
                 text.data(), what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<double> expected = Reference(text);
    const std::optional<double> previous = previous::Previous(text);
    if (previous.has_value() != expected.has_value() || (previous && !SameDouble(*previous, *expected)))
        Fail(text, "the previous reader and strtod disagree");
    double tried = 0;
    if (TryStrToFloat(text, tried) != previous.has_value() || (previous && !SameDouble(tried, *previous)))
        Fail(text, "TryStrToFloat differs from the previous reader");
    double value = 0;
    try {
        value = StrToFloat(text);
    } catch (const EConvertError& e) {
        if (expected)
            Fail(text, "refused a number: " + e.Message);
        if (e.Message != "'" + std::string(text) + "' nem érvényes szám.")
            Fail(text, "wrong message: " + e.Message);
        return 0;
    }
    if (!expected)
        Fail(text, "took a text that is no number, as " + FloatToStr(value));
    if (!SameDouble(value, *expected))
        Fail(text, "read " + std::to_string(value) + ", correctly rounded is " + std::to_string(*expected));

    const std::string written = FloatToStr(value);
    double back = 0;
    try {
        back = StrToFloat(written);
    } catch (const EConvertError& e) {
        Fail(text, "FloatToStr wrote \"" + written + "\", which does not read back");
    }
    if (!SameDouble(back, fuzz::Round15(value).value))
        Fail(text, "FloatToStr wrote \"" + written + "\", which reads to another value");
    return 0;
}
