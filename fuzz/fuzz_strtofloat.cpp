// SPDX-License-Identifier: MIT
// StrToFloat on any bytes. It never crashes; it takes exactly the texts of
// the number grammar below (blanks around; a sign; digits with a decimal
// comma, digits on at least one side; an exponent; or INF/NAN in any case),
// each as the correctly rounded double that C's strtod gives for the same
// number, +-INF beyond the range; anything else raises EConvertError with
// "'TEXT' nem érvényes szám.". And what it takes, FloatToStr writes back as
// a text that reads to the value rounded to 15 significant digits (which for
// values near DBL_MAX is INF).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "../tests/Rounding.h"
#include "../tests/SameDouble.h"
#include "sysutils.h"

namespace {

bool Blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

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
    if (!SameDouble(back, rounding::Round15(value).value))
        Fail(text, "FloatToStr wrote \"" + written + "\", which reads to another value");
    return 0;
}
