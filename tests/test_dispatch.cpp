// Key sequences from a fresh window: every state against every kind of key,
// number entry, and the errors. Each row starts from start-up.
#include <cmath>
#include <optional>

#include "FormFixture.h"

namespace {

constexpr std::int8_t S = TForm1::Start, F = TForm1::FirstEntry, R = TForm1::ResultShown,
                      O = TForm1::OperatorPending, E = TForm1::SecondEntry;

const std::string kZero = "A nulla nem lehet osztó";
std::string NotANumber(const std::string& text) { return "'" + text + "' nem érvényes szám."; }

struct Row {
    const char* keys;
    std::string display;
    std::int8_t state;
    std::optional<double> first = std::nullopt;
    std::optional<double> second = std::nullopt;
    std::optional<double> memory = std::nullopt;
    std::optional<std::string> pending = std::nullopt;  // caption of the pending key, "" for none
    std::vector<std::string> errors = {};
    std::optional<bool> commaMode = std::nullopt;
};

constexpr std::nullopt_t _ = std::nullopt;

const Row kRows[] = {
    // ---- Start
    {"", "0,", S, 0, 0, 0, "", {}, false},
    {"3", "3,", F, 3},
    {", 5", "0,5", F, 0.5},
    {", , 5", "0,5", F, 0.5},
    {"+", "0,", S, 0, _, _, ""},
    {"-", "0,", S}, {"*", "0,", S}, {"/", "0,", S}, {"=", "0,", S},
    {"sqrt", "0,", S}, {"1/x", "0,", S}, {"+/-", "0,", S}, {"%", "0,", S},
    {"MS", "0,", S, _, _, 0}, {"M+", "0,", S, _, _, 0}, {"MC", "0,", S, _, _, _, ""},
    {"2 MS C MC", "0,", S, _, _, 2, "", {}},
    {"2 MS C MR", "2", O, 2, 0, 2},
    {"2 MS 7 + 5 = C MR =", "17", R, 17, 5},
    // ---- FirstEntry
    {"7 3", "73,", F, 73},
    {"7 +", "7,", O, 7, _, _, "+"},
    {"7 =", "7", R, 7, _, _, ""},
    {"9 sqrt", "3", R, 3},
    {"4 1/x", "0,25", R, 0.25},
    {"7 MS", "7", R, 7, _, 7},
    {"7 M+ M+", "7", R, 7, _, 14},
    {"7 +/-", "-7", F, -7, _, _, ""},
    {"7 +/- +/-", "7", F, 7},
    {"7 +/- + 5 =", "-2", R},
    {"7 MR", "7,", O, 7, _, _, "MR"},
    {"7 MR =", "0", R, 0},
    {"7 MC", "7,", O, 7, _, _, "MC"},
    {"7 %", "7,", F, 7},
    // ---- ResultShown
    {"7 + 5 =", "12", R, 12, 5, _, "+"},
    {"7 + 5 = 3", "3,", F, 3},
    {"7 + 5 = -", "12", O, 12, 5, _, "-"},
    {"7 + 5 = =", "17", R, 17, 5},
    {"7 + 5 = = =", "22", R, 22, 5},
    {"7 + 5 = sqrt", "3,46410161513775", R, std::sqrt(12.0)},
    {"7 + 5 = 1/x", "0,0833333333333333", R, 1.0 / 12},
    {"7 + 5 = MS", "12", R, 12, _, 12},
    {"7 + 5 = M+", "12", R, 12, _, 12},
    {"7 + 5 = +/-", "-12", R, -12},
    {"7 + 5 = MR", "0", O, 12, 5, 0, "+"},
    {"7 + 5 = MC", "12", O, 12, _, _, "MC"},
    {"7 + 5 = %", "12", R, 12, _, _, "+"},
    {"7 + 5 = 3 =", "8", R, 8},
    {"7 + 5 = , 3", "123", F, 123, _, _, _, {}, false},
    {"7 + 5 = , 5", "125", F, 125},
    {"7 + 5 = , +", "12", O, 12, _, _, "+", {}, false},
    // ---- OperatorPending
    {"7 + 3", "3,", E, 7, 3},
    {"7 + - 3 =", "4", R, 4},
    {"7 + =", "7", R, 7, 0},
    {"9 + sqrt 5 =", "3", R, 3, 5},
    {"7 + +/- 5 =", "-7", R},
    {"2 MS 7 + MR", "2", O, 7, 2, 2},
    {"2 MS 7 + MR =", "9", R, 9},
    {"2 MS 7 + MC 5 =", "0", R, 0, 5, 0},
    {"7 + MS 5 =", "5", R, 5, 5, 5},
    {"200 + %", "400", O, 200, 400},
    {"7 + , 5 =", "12", R, 12, 5, _, _, {}, false},
    {"7 / =", "7,", O, 7, 0, _, "/", {kZero}},
    // ---- SecondEntry
    {"7 + 5 3", "53,", E, 7, 53},
    {"7 + 5 -", "12", R, 12, 5, _, "+"},
    {"7 + 5 - 3 =", "8", R, 8},
    {"7 + 5 - - 3 =", "9", R, 9},
    {"7 + 5 =", "12", R},
    {"9 + 7 sqrt", "16", R, 16},
    {"7 + 5 +/-", "12", R, 12},
    {"7 + 5 1/x", "12", R},
    {"7 + 5 MS", "12", R, 12, _, 0},
    {"7 + 5 M+", "12", R, 12, _, 0},
    {"2 MS 7 + 5 MC", "12", R, 12, _, 2},
    {"2 MS 7 + 5 MR", "2", O, 7, 2},
    {"200 + 10 %", "20", O, 200, 20},
    {"200 + 10 % =", "220", R, 220},
    {"200 * 10 % =", "4000", R, 4000},
    {"7 / 0 =", kZero, E, 7, 0, _, "/"},
    {"7 / 0 +", kZero, E, 7, 0, _, "/"},
    {"7 / 0 = 5", "A nulla nem lehet oszt5,", E, 7, 0, _, "/", {NotANumber("A nulla nem lehet oszt5,")}},
    {"7 / 0 = MR", "0", O, 7, 0},
    {"7 / 0 = C", "0,", S, 7, 0, _, "/"},
    {"7 / 0 = CE 2 =", "3,5", R, 3.5},
    {"7 / 0 , 5 =", "14", R, 14, 0.5},
    // ---- number entry
    {"0 5", "5,", F, 5},
    {"0 0 0", "0,", F, 0},
    {"1 2 3", "123,", F, 123},
    {"1 2 3 , 4 5", "123,45", F, 123.45},
    {"0 , 5 3", "0,53", F, 0.53},
    {"1 2 CE", "0,", F, 12, _, _, _, {}, false},
    {"1 2 CE 5", "5,", F, 5},
    {"1 2 Backspace", "12", F, 12},
    {"1 2 Backspace 3", "13,", F, 13},
    {"1 2 , 5 Backspace Backspace 3", "123", F, 123, _, _, _, {}, true},
    {"1 2 +/- 3", "-13,", F, -13},
    {"1 / 2 = 3", "3,", F, 3},
    {"Backspace Backspace Backspace", "", S},
    {"2 MS 7 + 5 = C", "0,", S, 12, 5, 2, "+", {}, false},
    // ---- conversion errors leave the state and registers as they were
    {"7 Backspace Backspace +", "", F, 7, _, _, "", {NotANumber("")}},
    {"7 Backspace Backspace 5", "5,", F, 5},
    {"7 + 5 = Backspace Backspace -", "", R, 12, _, _, "+", {NotANumber("")}},
    {"7 + 5 Backspace Backspace 3 %", "0,21", O, 7, 0.21},
    {"7 + Backspace Backspace %", "", O, 7, 0, _, "+", {NotANumber("")}},
    // ---- IEEE results
    {"1 / 3 =", "0,333333333333333", R, 1.0 / 3},
    {"0 1/x", "INF", R, INFINITY},
    {"0 1/x +/-", "-INF", R, -INFINITY},
    {"2 +/- sqrt", "NAN", R},
    {"0 +/-", "-0", F, -0.0},
    {"0 1/x + 1 =", "INF", R, INFINITY},
};

void PrintTo(const Row& row, std::ostream* os) { *os << '"' << row.keys << '"'; }

class Dispatch : public FormFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(Dispatch, KeySequence)
{
    const Row& row = GetParam();
    Press(row.keys);
    EXPECT_EQ(Display(), row.display);
    EXPECT_EQ(int(form->inputState), int(row.state));
    auto same = [](double actual, double expected) {
        return std::isnan(expected) ? std::isnan(actual)
                                    : actual == expected && std::signbit(actual) == std::signbit(expected);
    };
    if (row.first) {
        EXPECT_PRED2(same, form->calc.First(), *row.first) << "first";
    }
    if (row.second) {
        EXPECT_PRED2(same, form->calc.Second(), *row.second) << "second";
    }
    if (row.memory) {
        EXPECT_PRED2(same, form->calc.Memory(), *row.memory) << "memory";
    }
    if (row.pending) {
        EXPECT_EQ(PendingCaption(), *row.pending);
    }
    if (row.commaMode) {
        EXPECT_EQ(form->calc.CommaMode(), *row.commaMode);
    }
    EXPECT_EQ(errors, row.errors);
    EXPECT_NE(PendingCaption(), "=") << "the equals key never becomes pending";
}

INSTANTIATE_TEST_SUITE_P(FromStartUp, Dispatch, ::testing::ValuesIn(kRows));

// The display always shows the text of exactly the double that was stored.
TEST_F(FormFixture, ShownResultIsTheStoredDouble)
{
    Press("1 0 / 3 =");
    EXPECT_EQ(Display(), FloatToStr(form->calc.First()));
    EXPECT_EQ(form->calc.First(), 10.0 / 3);
    // Taking the operation reads the display back: 15 digits, not the full double.
    Press("* 3 =");
    EXPECT_EQ(form->calc.First(), StrToFloat(FloatToStr(10.0 / 3)) * 3);
    EXPECT_EQ(Display(), FloatToStr(form->calc.First()));
}

}  // namespace
