// SPDX-License-Identifier: MIT
// FloatToStr on every bit pattern of a double: the text has the general
// format (at most 15 significant digits, decimal comma, no trailing zeros or
// comma, fixed notation exactly for 1E-5 <= |x| < 1E15 once rounded, else
// d,dddE[-]n with no leading exponent zeros; INF, -INF, NAN; a minus exactly
// for a set sign bit), and StrToFloat reads it back to the double rounded to
// 15 significant digits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/Rounding.h"
#include "../tests/SameDouble.h"
#include "sysutils.h"

namespace {

[[noreturn]] void Fail(double d, const std::string& text, const char* what)
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, &d, sizeof d);
    std::fprintf(stderr, "FloatToStr(%.17g, bits 0x%016llx) = \"%s\": %s\n", d, static_cast<unsigned long long>(bits),
        text.c_str(), what);
    std::abort();
}

bool Digit(char c)
{
    return c >= '0' && c <= '9';
}

// Why the text is not in the general format for d, or nullptr.
const char* FormatProblem(double d, const std::string& text)
{
    if (std::isnan(d))
        return text == "NAN" ? nullptr : "not NAN";
    if (std::isinf(d))
        return text == (d < 0 ? "-INF" : "INF") ? nullptr : "not INF";
    std::size_t i = 0;
    if (std::signbit(d) != (text[0] == '-'))
        return "the minus does not match the sign bit";
    if (text[0] == '-')
        ++i;
    const std::size_t intStart = i;
    while (i < text.size() && Digit(text[i]))
        ++i;
    const std::size_t intDigits = i - intStart;
    if (intDigits == 0)
        return "no integer digits";
    if (intDigits > 1 && text[intStart] == '0')
        return "a leading zero";
    std::size_t fracDigits = 0;
    if (i < text.size() && text[i] == ',') {
        const std::size_t fracStart = ++i;
        while (i < text.size() && Digit(text[i]))
            ++i;
        fracDigits = i - fracStart;
        if (fracDigits == 0)
            return "a trailing comma";
        if (text[i - 1] == '0')
            return "a trailing zero";
    }
    const std::size_t mantissaEnd = i;
    const bool scientific = i < text.size() && text[i] == 'E';
    if (scientific) {
        ++i;
        if (i < text.size() && text[i] == '-')
            ++i;
        const std::size_t expStart = i;
        while (i < text.size() && Digit(text[i]))
            ++i;
        if (i == expStart || text[expStart] == '0')
            return "a bad exponent";
        if (intDigits != 1 || text[intStart] == '0')
            return "the mantissa is not d,ddd";
    }
    if (i != text.size())
        return "stray characters";
    // Significant digits: the zeros of 0,000ddd in front do not count.
    std::size_t significant = 0;
    bool started = false;
    for (std::size_t k = intStart; k < mantissaEnd; ++k) {
        started = started || (Digit(text[k]) && text[k] != '0');
        significant += started && Digit(text[k]);
    }
    if (significant > 15)
        return "more than 15 significant digits";
    if (d == 0)
        return scientific ? "zero in scientific notation" : nullptr;
    const int exponent = rounding::Round15(d).exponent;
    const bool fixed = exponent >= -5 && exponent < 15;
    if (fixed == scientific)
        return fixed ? "scientific notation inside the fixed range" : "fixed notation outside its range";
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double d = 0;
    std::memcpy(&d, data, sizeof d);
    const std::string text = FloatToStr(d);
    if (const char* problem = FormatProblem(d, text))
        Fail(d, text, problem);
    double back = 0;
    try {
        back = StrToFloat(text);
    } catch (const EConvertError&) {
        Fail(d, text, "does not read back");
    }
    if (!SameDouble(back, rounding::Round15(d).value))
        Fail(d, text, "reads back to another value than the double rounded to 15 digits");
    return 0;
}
