// SPDX-License-Identifier: MIT
// FloatToStr and StrToFloat against std::to_chars and std::from_chars doing
// the same rounding work: 15 significant digits out, a whole number text in.
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "sysutils.h"

namespace {

// Rounding boundaries, the notation switches, subnormals, the range ends.
const std::array<double, 24> kAwkward = {
    0.1 + 0.2,
    1.0 / 3.0,
    -2.0 / 3.0,
    1.4142135623730951,
    3.141592653589793e100,
    -2.718281828459045e-100,
    999999999999999.4,  // just under the scientific switch
    999999999999999.6,  // rounds up across it
    1e15,
    1e-5,
    0.0000099999999999999995,
    123456789012345678.0,
    9007199254740993.0,
    0.000012345678901234567,
    5e-324,
    DBL_MIN,
    1.79769313486231e308,  // DBL_MAX itself rounds to 15 digits beyond the range
    -1.79769313486231e308,
    -0.0,
    0.5,
    12.0,
    -1234.5678,
    6.02214076e23,
    1.602176634e-19,
};

void BM_FloatToStr(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = FloatToStr(kAwkward[i]);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
        i = (i + 1) % kAwkward.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToStr);

// The same rounding to 15 significant digits, into a plain buffer.
void BM_ToChars(benchmark::State& state)
{
    std::size_t i = 0;
    char buffer[64];
    for (auto _ : state) {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, kAwkward[i], std::chars_format::scientific, 14);
        benchmark::DoNotOptimize(r.ptr);
        benchmark::ClobberMemory();
        i = (i + 1) % kAwkward.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToChars);

// Texts as the display shows them, and the same with a decimal point.
struct Texts {
    std::vector<std::string> comma, point;
    Texts()
    {
        for (double x : kAwkward) {
            comma.push_back(FloatToStr(x));
            std::string p = comma.back();
            for (char& c : p)
                if (c == ',')
                    c = '.';
            point.push_back(p);
        }
    }
};

const Texts& TheTexts()
{
    static const Texts texts;
    return texts;
}

void BM_StrToFloat(benchmark::State& state)
{
    const auto& texts = TheTexts().comma;
    // Both sides must read the same values, or the comparison is void.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        double expected = 0;
        const std::string& p = TheTexts().point[k];
        std::from_chars(p.data(), p.data() + p.size(), expected);
        if (StrToFloat(texts[k]) != expected && !(std::isnan(expected))) {
            state.SkipWithError(("the readers disagree on " + texts[k]).c_str());
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        double value = StrToFloat(texts[i]);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StrToFloat);

void BM_FromChars(benchmark::State& state)
{
    const auto& texts = TheTexts().point;
    std::size_t i = 0;
    for (auto _ : state) {
        double value = 0;
        const std::string& t = texts[i];
        const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
        benchmark::DoNotOptimize(r.ptr);
        benchmark::DoNotOptimize(value);
        i = (i + 1) % texts.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FromChars);

// A long typed or pasted number, up to the display's 1 000 characters: the
// copy with a point, and an allocation past the short-text buffer.
std::string LongNumber(int digits, char separator)
{
    std::string text = "0";
    text += separator;
    for (int i = 0; i < digits; ++i)
        text += static_cast<char>('0' + (i * 7 + 3) % 10);
    return text;
}

void BM_StrToFloatLong(benchmark::State& state)
{
    const std::string text = LongNumber(static_cast<int>(state.range(0)), ',');
    for (auto _ : state) {
        double value = StrToFloat(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_StrToFloatLong)->Arg(100)->Arg(998);

void BM_FromCharsLong(benchmark::State& state)
{
    const std::string text = LongNumber(static_cast<int>(state.range(0)), '.');
    for (auto _ : state) {
        double value = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(r.ptr);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_FromCharsLong)->Arg(100)->Arg(998);

}  // namespace
