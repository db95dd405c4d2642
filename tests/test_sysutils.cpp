// SPDX-License-Identifier: MIT
#include "sysutils.h"

#include <gtest/gtest.h>

#include "Messages.h"
#include "Rounding.h"
#include "SameDouble.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// SameDouble, telling the two values when they differ.
::testing::AssertionResult Same(double actual, double expected)
{
    // A plain == would refuse NaN against NaN and take -0 for 0, and the tables below contain
    // both.
    if (SameDouble(actual, expected)) {
        return ::testing::AssertionSuccess();
    }
    // to_chars writes no terminator, so one is stored where it stopped. Its shortest form of a
    // double takes at most 24 characters, so 40 leave room, and different values give different
    // texts.
    char a[40];
    char e[40];
    *std::to_chars(a, a + sizeof a, actual).ptr = '\0';
    *std::to_chars(e, e + sizeof e, expected).ptr = '\0';
    return ::testing::AssertionFailure() << "got " << a << ", expected " << e;
}

// x rounded to 15 significant digits. Only the very top of the range rounds
// past DBL_MAX (see RoundTrip.DblMaxOverflows).
double Rounded15(double x)
{
    // This is what a round trip should yield, since FloatToStr keeps 15 digits: 0.1 + 0.2 comes
    // back as 0.3, not as the original sum.
    return rounding::Round15(x).value;
}

// Passes only if StrToFloat throws EConvertError. A normal return is reported with the value read,
// and an exception of another type leaves this function and fails the test in the framework.
void ExpectRefused(const std::string& text)
{
    try {
        const double value = StrToFloat(text);
        ADD_FAILURE() << "'" << text << "' was read as " << value;
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, NotANumber(text));
        // This comparison ends at the first NUL, so for a text with a NUL inside, what follows it
        // is left to the check of Message above.
        EXPECT_STREQ(e.what(), NotANumber(text).c_str());
    }
}

struct FormatCase {
    double value;
    const char* text;
};

TEST(FloatToStr, GeneralFormat)
{
    // The value is rounded to 15 digits first, and then the notation is chosen: plain from 0,00001
    // up to below 1E15, an exponent outside that. So 999999999999999.9 becomes 1E15, while the
    // double just under 1e-5 still prints as 0,00001. Trailing zeros go: the square root of 2
    // rounds to 1,41421356237310 and loses its last 0. Zero keeps its minus sign, NaN does not.
    const std::vector<FormatCase> cases = {
        {0.0, "0"},
        {-0.0, "-0"},
        {12.0, "12"},
        {0.25, "0,25"},
        {-0.5, "-0,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3, "0,333333333333333"},
        {-2.0 / 3, "-0,666666666666667"},
        {std::sqrt(2.0), "1,4142135623731"},
        {100.0, "100"},
        {1e14, "100000000000000"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
        {1e15, "1E15"},
        {-1e15, "-1E15"},
        {999999999999999.9, "1E15"},  // the notation follows the rounded value
        {999999999999999.0, "999999999999999"},
        {1.23456789012345678e17, "1,23456789012346E17"},
        {1e100, "1E100"},
        {0.00001, "0,00001"},
        {std::nextafter(1e-5, 0.0), "0,00001"},
        {0.000012345, "0,000012345"},
        {-0.000012345, "-0,000012345"},
        {1e-6, "1E-6"},
        {1.5e-7, "1,5E-7"},
        {-1.5e-7, "-1,5E-7"},
        {9.99999999999994e-6, "9,99999999999994E-6"},
        {DBL_MIN, "2,2250738585072E-308"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
        {DBL_MAX, "1,79769313486232E308"},
        {kInf, "INF"},
        {-kInf, "-INF"},
        {kNaN, "NAN"},
        {std::copysign(kNaN, -1.0), "NAN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToStr(c.value), c.text) << "for " << c.value;
    }
}

TEST(RoundTrip, AwkwardValuesReadBackRoundedTo15Digits)
{
    // The values sit at the switches of notation, at the denormals and close to the top of the
    // range, where rounding to 15 digits is most likely to cross a boundary. 1.7976931348623e308
    // still reads back as a finite number.
    const std::vector<double> values = {
        0.1 + 0.2,
        1.0 / 3,
        std::sqrt(2.0),
        1e-5,
        std::nextafter(1e-5, 0.0),
        1e15,
        std::nextafter(1e15, 0.0),
        999999999999999.9,
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        DBL_MIN,
        std::nextafter(DBL_MIN, 0.0),
        1.7976931348623e308,
        0.0,
        -0.0,
        kInf,
        -kInf,
    };
    for (const double x : values) {
        const std::string text = FloatToStr(x);
        EXPECT_TRUE(Same(StrToFloat(text), Rounded15(x))) << "text " << text;
    }
    // Checked with signbit and isnan directly, so that these two properties do not rest on
    // SameDouble.
    EXPECT_TRUE(std::signbit(StrToFloat(FloatToStr(-0.0))));
    EXPECT_TRUE(std::isnan(StrToFloat(FloatToStr(kNaN))));
}

// DBL_MAX prints as 1,79769313486232E308, which lies above the overflow
// threshold (DBL_MAX plus half an ulp, about 1,7976931348623158E308), so it
// correctly reads back as INF rather than DBL_MAX.
TEST(RoundTrip, DblMaxOverflows)
{
    // The standard reader also finds the rounded text out of range, so the overflow lies in the
    // number itself and not in StrToFloat. The length leaves out the terminator.
    double direct = 0.0;
    const char rounded[] = "1.79769313486232e308";
    EXPECT_EQ(std::from_chars(rounded, rounded + sizeof rounded - 1, direct).ec, std::errc::result_out_of_range);

    EXPECT_TRUE(Same(StrToFloat(FloatToStr(DBL_MAX)), kInf));
    EXPECT_TRUE(Same(StrToFloat(FloatToStr(-DBL_MAX)), -kInf));
    // The two texts lie on either side of the threshold: the one ending in 158 still rounds down
    // to DBL_MAX, the one ending in 159 does not.
    EXPECT_TRUE(Same(StrToFloat("1,7976931348623158E308"), DBL_MAX));
    EXPECT_TRUE(Same(StrToFloat("1,7976931348623159E308"), kInf));
}

TEST(RoundTrip, RandomBitPatterns)
{
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937_64 random(20240611);
    for (int i = 0; i < 20000; ++i) {
        // Using the 64 bits as they are spreads the exponents evenly over the whole range,
        // denormals included, which a uniform distribution over values would not do. Roughly one
        // pattern in 2048 is a NaN and is skipped.
        const double x = std::bit_cast<double>(random());
        if (std::isnan(x))
            continue;
        const std::string text = FloatToStr(x);
        // ASSERT ends the test at the first mismatch instead of reporting thousands of them.
        ASSERT_TRUE(Same(StrToFloat(text), Rounded15(x))) << "text " << text;
        EXPECT_EQ(text.find('.'), std::string::npos) << text;
        // Without an E, find gives npos and the whole text is the mantissa. The exponent has to go
        // first, because 1,5E10 may end in 0. The mantissa is checked only if it has a comma,
        // because the 0 at the end of 100 is a real digit.
        const std::string mantissa = text.substr(0, text.find('E'));
        if (mantissa.find(',') != std::string::npos) {
            EXPECT_NE(mantissa.back(), '0') << text;
            EXPECT_NE(mantissa.back(), ',') << text;
        }
    }
}

struct ReadCase {
    const char* text;
    double value;
};

TEST(StrToFloat, AcceptedTexts)
{
    // White space around the number is skipped, and digits may be missing on one side of the
    // comma. Results out of range are not refused: they become infinity or zero with the sign
    // kept, even if the exponent itself is too long for an integer. A zero mantissa stays 0
    // whatever the exponent.
    const std::vector<ReadCase> cases = {
        {"7,", 7.0},
        {",5", 0.5},
        {"  -12,5 ", -12.5},
        {"\t3\t", 3.0},
        {"5\n", 5.0},
        {"\r\n12\r\n", 12.0},
        {" \v\f1,5\n", 1.5},
        {"+5", 5.0},
        {"1E3", 1000.0},
        {"1e-3", 0.001},
        {"2,5E+2", 250.0},
        {"0,1", 0.1},
        {"007", 7.0},
        {"inf", kInf},
        {"-Inf", -kInf},
        {"+INF", kInf},
        {"nAn", kNaN},
        {"-NAN", kNaN},
        {"0,", 0.0},
        {"0", 0.0},
        {"-0", -0.0},
        {"-0,0E5", -0.0},
        {"1e400", kInf},
        {"-1e400", -kInf},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1e-320", 1e-320},
        {"4,9406564584124654E-324", std::numeric_limits<double>::denorm_min()},
        // Either side of half the smallest denormal.
        {"2,4703282292062328E-324", std::numeric_limits<double>::denorm_min()},
        {"2,4703282292062327E-324", 0.0},
        {"-2,4703282292062327E-324", -0.0},
        {"1e99999999999999999999", kInf},
        {"1e-99999999999999999999", 0.0},
        {"0e99999999999999999999", 0.0},
        {"7,e1", 70.0},
        {",5e1", 5.0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Same(StrToFloat(c.text), c.value)) << "text '" << c.text << "'";
    }
}

TEST(StrToFloat, RefusedTexts)
{
    // These are strings and not char pointers so that the last entry keeps its NUL; as a pointer
    // it would end after the 7 and be accepted. A comma alone has no digit on either side, an
    // exponent takes no comma, and white space may not stand inside the number. Of the words for
    // infinity only the short one is read.
    const std::vector<std::string> texts = {
        "",
        " ",
        "\t",
        ",",
        "abc",
        "1.5",
        " 1.5 ",
        "1,2,3",
        "--5",
        "+-5",
        "-",
        "+",
        "5e",
        "e5",
        "1e+",
        "1e-",
        ",e5",
        "0x10",
        "1 2",
        "٣",
        "infinity",
        "inf5",
        "5,,",
        "1e5,",
        "1e5e5",
        "5 ,",
        "1_000",
        "1\n2",
        "\n",
        // Forms std::from_chars would take.
        "-infinity",
        "nan(1)",
        "-+5",
        "- 5",
        ".5",
        "5.",
        "1,5.",
        "0x1p3",
        "1e0x1",
        std::string("7\0", 2),
    };
    for (const auto& text : texts) {
        ExpectRefused(text);
    }
}

TEST(StrToFloat, MessageQuotesTheTextAsTyped)
{
    try {
        StrToFloat("abc");
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        // Written as bytes, so the check pins the message to UTF-8 whatever encoding the compiler
        // assumes for this source.
        EXPECT_EQ(e.Message, "'abc' nem \xC3\xA9rv\xC3\xA9nyes sz\xC3\xA1m.");
    }
    try {
        StrToFloat("  x ");
        // The spaces must reappear in the message, so it quotes the text before trimming. Catching
        // Exception also shows that callers who handle just the base type get this error.
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message, "'  x ' nem érvényes szám.");
    }
}

TEST(StrToFloat, VeryLongDigitStrings)
{
    const std::string zeros(100000, '0');
    // 1 + 2^-53, exactly halfway between 1 and the next double.
    const std::string half = "1,00000000000000011102230246251565404236316680908203125";
    const double one = 1.0;
    // This is 1 + 2^-52, the neighbour that the halfway text must reach once anything nonzero
    // follows it.
    const double aboveOne = std::nextafter(1.0, 2.0);

    struct LongCase {
        std::string text;
        double value;
    };
    // Digits and exponent can cancel out: in "0," + zeros + "1E100001" the 1 stands in place
    // 100001, so the value is exactly 1. With 400 zeros, "1...E-50" is 1E350 and overflows despite
    // its negative exponent, while "0,...1E50" is 1E-351 and vanishes. In the last two entries the
    // text is 64 and 65 characters long.
    const std::vector<LongCase> longCases = {
        {"1" + zeros, kInf},
        {"-1" + zeros, -kInf},
        {"0," + std::string(100000, '3'), 1.0 / 3},
        {"0," + std::string(100000, '9'), 1.0},  // 1 - 1E-100000 correctly rounds up
        {"-0," + std::string(99999, '0') + "5", -0.0},
        {"0," + zeros + "1", 0.0},
        {"0," + zeros + "1E100001", 1.0},
        {"1" + zeros + "E-100000", 1.0},
        {"1e" + zeros + "5", 1e5},
        {"0," + zeros, 0.0},
        {half, one},  // ties go to even
        {half + zeros, one},
        {half + zeros + "1", aboveOne},  // a far nonzero digit breaks the tie
        // Out of range: the digits' place, not the exponent's sign, tells which way.
        {"1" + std::string(400, '0') + "E-50", kInf},
        {"-1" + std::string(400, '0') + "E-50", -kInf},
        {"0," + std::string(400, '0') + "1E50", 0.0},
        {"-0," + std::string(400, '0') + "1E50", -0.0},
        // Either side of the reader's 64-character buffer, the comma last.
        {"1" + std::string(62, '0') + ",", 1e62},
        {"1" + std::string(63, '0') + ",", 1e63},
    };
    for (const auto& c : longCases) {
        // The length stands in for the text, which may run to 200000 characters.
        EXPECT_TRUE(Same(StrToFloat(c.text), c.value)) << "text of " << c.text.size() << " chars";
    }
    // The wrong character comes after 100001 digits, so a reader that stopped once the value was
    // out of range would miss it.
    ExpectRefused("1" + zeros + ".");
}

// Restores the process locale whatever the test does.
class LocaleGuard {
public:
    // A null locale only asks for the current one. The answer is copied because a later setlocale
    // may overwrite the buffer it points to.
    LocaleGuard() : saved_(std::setlocale(LC_ALL, nullptr)) { }
    // Runs on the early returns of GTEST_SKIP and ASSERT too, so later tests do not inherit the
    // comma locale.
    ~LocaleGuard() { std::setlocale(LC_ALL, saved_.c_str()); }
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    std::string saved_;
};

TEST(Locale, DecimalCommaLocaleChangesNothing)
{
    const LocaleGuard guard;
    const char* names[] = {"hu_HU.UTF-8", "hu_HU.utf8", "de_DE.UTF-8", "de_DE.utf8"};
    const char* chosen = nullptr;
    // Systems spell the same locale differently, so the first name that is installed wins. A
    // failed setlocale returns null and leaves the locale as it was.
    for (const char* name : names) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // If the locale had no decimal comma, the checks below would prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << chosen;

    EXPECT_EQ(FloatToStr(0.25), "0,25");
    EXPECT_EQ(FloatToStr(1.5e-7), "1,5E-7");
    // No thousands separator may appear, although such locales can define one.
    EXPECT_EQ(FloatToStr(1234567.5), "1234567,5");
    EXPECT_TRUE(Same(StrToFloat("-12,5"), -12.5));
    EXPECT_TRUE(Same(StrToFloat("2,5E+2"), 250.0));
    ExpectRefused("1.5");
}

struct TextCase {
    std::string text;
    std::string expected;
};

TEST(Utf8, IsValidUtf8)
{
    // The entries lie at the edges of the permitted ranges: U+D7FF and U+E000 enclose the
    // surrogates, and U+10FFFF is the last code point. The empty text counts as valid.
    const std::vector<std::string> valid = {
        "", "abc", "árvíztűrő tükörfúrógép", "A nulla nem lehet osztó", "😀",
        "\xC2\x80",  // U+0080
        "\xED\x9F\xBF",  // U+D7FF
        "\xEE\x80\x80",  // U+E000
        "\xEF\xBF\xBF",  // U+FFFF
        "\xF0\x90\x80\x80",  // U+10000
        "\xF4\x8F\xBF\xBF",  // U+10FFFF
    };
    // Several entries are the direct neighbours of valid ones: \xED\xA0\x80 follows U+D7FF, and
    // \xF4\x90\x80\x80 follows U+10FFFF. The others are continuation bytes without a lead,
    // overlong forms, lead bytes that UTF-8 does not use, sequences cut short, and ones where \x28
    // stands in place of a continuation byte.
    const std::vector<std::string> invalid = {
        "\x80",
        "a\xBF",
        "\xC0\xAF",  // overlong '/'
        "\xC1\xBF",
        "\xE0\x80\xAF",
        "\xE0\x9F\xBF",
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",  // U+D800
        "\xED\xBF\xBF",  // U+DFFF
        "\xF4\x90\x80\x80",  // U+110000
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\xFF",
        "\xC3",
        "ab\xE2\x82",
        "\xF0\x9F\x98",
        "\xE2\x28\xA1",
        "\xE2\x82\x28",
        "\xF0\x9F\x98\x28",
    };
    for (const auto& text : valid)
        EXPECT_TRUE(IsValidUtf8(text)) << "text '" << text << "'";
    for (const auto& text : invalid)
        EXPECT_FALSE(IsValidUtf8(text)) << "text '" << text << "'";
}

}  // namespace
