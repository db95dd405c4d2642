// SPDX-License-Identifier: MIT
// The engine's decimal arithmetic: results as on paper, each rounded once.
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "Decimal.h"
#include "DecimalOracle.h"
#include "SameDouble.h"

namespace {

double Read(const char* text)
{
    return std::strtod(text, nullptr);  // glibc rounds to nearest, whatever the length
}

// What binary arithmetic leaves behind, and decimal arithmetic does not.
TEST(Decimal, ResultsAreWhatDecimalArithmeticGives)
{
    struct Case {
        const char* name;
        double (*operation)(double, double);
        double a, b;
        double expected;
    };
    const Case cases[] = {
        {"change from 100", DecimalDifference, 100, 99.99, 0.01},
        {"change from 10", DecimalDifference, 10, 9.99, 0.01},
        {"thirteen nines", DecimalDifference, 1, 0.9999999999999, 1e-13},
        {"0,1 + 0,2", DecimalSum, 0.1, 0.2, 0.3},
        {"1,15 * 100", DecimalProduct, 1.15, 100, 115},
        {"0,1 * 3", DecimalProduct, 0.1, 3, 0.3},
        {"1 / 0,1", DecimalQuotient, 1, 0.1, 10},
        {"0,3 / 0,1", DecimalQuotient, 0.3, 0.1, 3},
        {"2 / 3 rounded once", DecimalQuotient, 2, 3, 2.0 / 3},
        {"-5 * 0 is a plain 0", DecimalProduct, -5, 0, 0},
        // no binary leftovers, and no cancellation where a difference is real
        {"fifteen digits apart", DecimalDifference, 8.00000000000001, 8, 1e-14},
        {"the last of fifteen digits", DecimalDifference, 9.99999999999999, 9.99999999999998, 1e-14},
        {"a tiny number is no leftover", DecimalSum, 1e-300, 1e-300, 2e-300},
        // at the ends of the range
        {"beyond the largest", DecimalSum, 1e308, 1e308, HUGE_VAL},
        {"product beyond the largest", DecimalProduct, 1e200, -1e200, -HUGE_VAL},
        {"below the smallest normal", DecimalProduct, 1e-300, 1e-20, Read("1e-320")},
        {"below the smallest subnormal", DecimalProduct, 1e-300, 1e-300, 0},
        {"the largest plus one", DecimalSum, DBL_MAX, 1, DBL_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_PRED2(SameDouble, c.operation(c.a, c.b), c.expected);
    }
}

// A sum within the rounding error of its numbers is 0, as on paper: the
// steps before it were rounded, the numbers typed were not.
TEST(Decimal, WhatRoundingLeftBehindIsZero)
{
    const double third = DecimalQuotient(1, 3);
    const double almostOne = DecimalProduct(third, 3);
    EXPECT_EQ(DecimalDifference(almostOne, 1), 0);
    EXPECT_EQ(DecimalDifference(DecimalSum(0.1, 0.2), 0.3), 0);
    EXPECT_EQ(DecimalDifference(DecimalProduct(1.15, 100), 115), 0);
    EXPECT_EQ(DecimalDifference(DecimalSum(DecimalSum(third, third), third), 1), 0);

    // A receipt of eight items, then its total taken off to check it.
    const double items[] = {1299.9, 89.9, 450, 12.5, 1999.99, 0.99, 349.5, 264.75};
    double sum = 0;
    for (double item : items)
        sum = DecimalSum(sum, item);
    EXPECT_EQ(sum, 4467.53);
    EXPECT_EQ(DecimalDifference(sum, 4467.53), 0);
}

TEST(Decimal, RootsAndPercentages)
{
    EXPECT_EQ(DecimalSquareRoot(0.01), 0.1);
    EXPECT_EQ(DecimalSquareRoot(2.25), 1.5);
    EXPECT_EQ(DecimalSquareRoot(1e-10), 1e-5);
    EXPECT_EQ(DecimalSquareRoot(2), std::sqrt(2.0));
    EXPECT_EQ(DecimalSquareRoot(5e-324), Read("2.23606797749979e-162"));  // the root of 5E-324, as written
    EXPECT_PRED2(SameDouble, DecimalSquareRoot(-0.0), -0.0);
    EXPECT_EQ(DecimalPercentOf(200, 12.5), 25);
    EXPECT_EQ(DecimalPercentOf(1000, 5), 50);
    EXPECT_EQ(DecimalPercentOf(19.99, 27), Read("5.3973"));
    EXPECT_EQ(DecimalPercent(5), 0.05);
    EXPECT_EQ(DecimalPercent(12.5), 0.125);
    EXPECT_EQ(DecimalPercentOf(1e300, 1e300), HUGE_VAL);
}

// Against an oracle that shares nothing with the code: numbers with a few
// decimals, added, subtracted and multiplied as whole numbers, then read by
// strtod, which rounds correctly.
TEST(Decimal, AgreesWithWholeNumberArithmeticOnRandomDecimals)
{
    std::mt19937_64 rng(7);
    auto decimal = [&rng](std::int64_t& units, int& places) {
        places = static_cast<int>(rng() % 7);
        units = static_cast<std::int64_t>(rng() % 20'000'000) - 10'000'000;
    };
    auto text = [](std::int64_t units, int places) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%" PRId64 "e-%d", units, places);
        return std::string(buffer);
    };
    auto power = [](int n) {
        std::int64_t p = 1;
        while (n-- > 0)
            p *= 10;
        return p;
    };
    for (int i = 0; i < 20000; ++i) {
        std::int64_t u = 0;
        std::int64_t v = 0;
        int p = 0;
        int q = 0;
        decimal(u, p);
        decimal(v, q);
        const double a = Read(text(u, p).c_str());
        const double b = Read(text(v, q).c_str());
        const int places = std::max(p, q);
        const std::int64_t su = u * power(places - p);
        const std::int64_t sv = v * power(places - q);
        SCOPED_TRACE(text(u, p) + " and " + text(v, q));
        // Numbers of this size never come within rounding error of each other.
        EXPECT_EQ(DecimalSum(a, b), Read(text(su + sv, places).c_str()));
        EXPECT_EQ(DecimalDifference(a, b), Read(text(su - sv, places).c_str()));
        EXPECT_EQ(DecimalProduct(a, b), Read(text(u * v, p + q).c_str()));
    }
}

// Quotients and roots have no finite decimal: against the tests' own
// reckoning, which writes them out to far more places and lets strtod round.
TEST(Decimal, QuotientsAndRootsAgreeWithTheLongHand)
{
    std::mt19937_64 rng(11);
    auto number = [&rng] {
        const double mantissa = static_cast<double>(rng() % 2'000'000'000) / 1e4 + 1e-4;
        return mantissa * std::pow(10.0, static_cast<int>(rng() % 40) - 20);
    };
    for (int i = 0; i < 20000; ++i) {
        const double a = number();
        const double b = number();
        SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
        EXPECT_EQ(DecimalQuotient(a, b), *oracle::Result(oracle::Op::Divide, a, b));
        EXPECT_EQ(DecimalSquareRoot(a), *oracle::Result(oracle::Op::SquareRoot, a));
        EXPECT_EQ(DecimalPercentOf(a, b), oracle::PercentOf(a, b));
    }
}

}  // namespace
