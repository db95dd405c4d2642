// SPDX-License-Identifier: MIT
// Key sequences from a fresh window through the key dispatcher: every state
// against every kind of key, and the errors. Number entry has a table of its
// own (test_number_entry.cpp).
#include <cmath>

#include "KeySequence.h"

namespace {

using namespace states;

const KeySequence kRows[] = {
    // ---- Start
    {.keys = "", .display = "0,", .state = S, .first = 0, .second = 0, .memory = 0, .pending = "", .commaMode = false},
    {.keys = "3", .display = "3,", .state = F, .first = 3},
    {.keys = "+", .display = "0,", .state = S, .first = 0, .pending = ""},
    {.keys = "-", .display = "0,", .state = S},
    {.keys = "*", .display = "0,", .state = S},
    {.keys = "/", .display = "0,", .state = S},
    {.keys = "=", .display = "0,", .state = S},
    {.keys = "sqrt", .display = "0,", .state = S},
    {.keys = "1/x", .display = "0,", .state = S},
    {.keys = "+/-", .display = "0,", .state = S},
    {.keys = "%", .display = "0,", .state = S},
    {.keys = "MS", .display = "0,", .state = S, .memory = 0},
    {.keys = "M+", .display = "0,", .state = S, .memory = 0},
    {.keys = "MC", .display = "0,", .state = S, .pending = ""},
    {.keys = "2 MS C MC", .display = "0,", .state = S, .memory = 2, .pending = ""},
    {.keys = "2 MS C MR", .display = "2", .state = O, .first = 2, .second = 0, .memory = 2},
    {.keys = "2 MS 7 + 5 = C MR =", .display = "17", .state = R, .first = 17, .second = 5},
    // ---- FirstEntry
    {.keys = "7 3", .display = "73,", .state = F, .first = 73},
    {.keys = "7 +", .display = "7,", .state = O, .first = 7, .pending = "+"},
    {.keys = "7 =", .display = "7", .state = R, .first = 7, .pending = ""},
    {.keys = "9 sqrt", .display = "3", .state = R, .first = 3},
    {.keys = "4 1/x", .display = "0,25", .state = R, .first = 0.25},
    {.keys = "7 MS", .display = "7", .state = R, .first = 7, .memory = 7},
    {.keys = "7 M+ M+", .display = "7", .state = R, .first = 7, .memory = 14},
    {.keys = "7 +/-", .display = "-7,", .state = F, .first = -7, .pending = ""},
    {.keys = "7 +/- +/-", .display = "7,", .state = F, .first = 7},
    {.keys = "7 +/- + 5 =", .display = "-2", .state = R},
    {.keys = "7 MR", .display = "7,", .state = O, .first = 7, .pending = "MR"},
    {.keys = "7 MR =", .display = "0", .state = R, .first = 0},
    {.keys = "7 MC", .display = "7,", .state = O, .first = 7, .pending = "MC"},
    {.keys = "7 %", .display = "7,", .state = F, .first = 7},
    // ---- ResultShown
    {.keys = "7 + 5 =", .display = "12", .state = R, .first = 12, .second = 5, .pending = "+"},
    {.keys = "7 + 5 = 3", .display = "3,", .state = F, .first = 3},
    {.keys = "7 + 5 = -", .display = "12", .state = O, .first = 12, .second = 5, .pending = "-"},
    {.keys = "7 + 5 = =", .display = "17", .state = R, .first = 17, .second = 5},
    {.keys = "7 + 5 = = =", .display = "22", .state = R, .first = 22, .second = 5},
    {.keys = "7 + 5 = sqrt", .display = "3,46410161513775", .state = R, .first = std::sqrt(12.0)},
    {.keys = "7 + 5 = 1/x", .display = "0,0833333333333333", .state = R, .first = 1.0 / 12},
    {.keys = "7 + 5 = MS", .display = "12", .state = R, .first = 12, .memory = 12},
    {.keys = "7 + 5 = M+", .display = "12", .state = R, .first = 12, .memory = 12},
    {.keys = "7 + 5 = +/-", .display = "-12", .state = R, .first = -12},
    {.keys = "7 + 5 = MR", .display = "0", .state = O, .first = 12, .second = 5, .memory = 0, .pending = "+"},
    {.keys = "7 + 5 = MC", .display = "12", .state = O, .first = 12, .pending = "MC"},
    {.keys = "7 + 5 = %", .display = "12", .state = R, .first = 12, .pending = "+"},
    {.keys = "7 + 5 = 3 =", .display = "8", .state = R, .first = 8},
    // ---- OperatorPending
    {.keys = "7 + 3", .display = "3,", .state = E, .first = 7, .second = 3},
    {.keys = "7 + - 3 =", .display = "4", .state = R, .first = 4},
    {.keys = "7 + =", .display = "7", .state = R, .first = 7, .second = 0},
    {.keys = "9 + sqrt 5 =", .display = "3", .state = R, .first = 3, .second = 5},
    {.keys = "7 + +/- 5 =", .display = "-7", .state = R},
    {.keys = "2 MS 7 + MR", .display = "2", .state = O, .first = 7, .second = 2, .memory = 2},
    {.keys = "2 MS 7 + MR =", .display = "9", .state = R, .first = 9},
    {.keys = "2 MS 7 + MC 5 =", .display = "0", .state = R, .first = 0, .second = 5, .memory = 0},
    {.keys = "7 + MS 5 =", .display = "5", .state = R, .first = 5, .second = 5, .memory = 5},
    {.keys = "200 + %", .display = "400", .state = O, .first = 200, .second = 400},
    {.keys = "7 / =", .display = "7,", .state = O, .first = 7, .second = 0, .pending = "/", .errors = {kZeroDivide}},
    // ---- SecondEntry
    {.keys = "7 + 5 3", .display = "53,", .state = E, .first = 7, .second = 53},
    {.keys = "7 + 5 -", .display = "12", .state = R, .first = 12, .second = 5, .pending = "+"},
    {.keys = "7 + 5 - 3 =", .display = "8", .state = R, .first = 8},
    {.keys = "7 + 5 - - 3 =", .display = "9", .state = R, .first = 9},
    {.keys = "9 + 7 sqrt", .display = "16", .state = R, .first = 16},
    {.keys = "7 + 5 1/x", .display = "12", .state = R},
    {.keys = "7 + 5 MS", .display = "12", .state = R, .first = 12, .memory = 0},
    {.keys = "7 + 5 M+", .display = "12", .state = R, .first = 12, .memory = 0},
    {.keys = "2 MS 7 + 5 MC", .display = "12", .state = R, .first = 12, .memory = 2},
    {.keys = "2 MS 7 + 5 MR", .display = "2", .state = O, .first = 7, .second = 2},
    {.keys = "200 + 10 %", .display = "20", .state = O, .first = 200, .second = 20},
    {.keys = "200 + 10 % =", .display = "220", .state = R, .first = 220},
    {.keys = "200 * 10 % =", .display = "4000", .state = R, .first = 4000},
    {.keys = "7 / 0 =", .display = kZeroDivide, .state = E, .first = 7, .second = 0, .pending = "/"},
    {.keys = "7 / 0 +", .display = kZeroDivide, .state = E, .first = 7, .second = 0, .pending = "/"},
    {.keys = "7 / 0 = MR", .display = "0", .state = O, .first = 7, .second = 0},
    {.keys = "7 / 0 = C", .display = "0,", .state = S, .first = 7, .second = 0, .pending = "/"},
    {.keys = "7 / 0 = CE 2 =", .display = "3,5", .state = R, .first = 3.5},
    {.keys = "7 / 0 , 5 =", .display = "14", .state = R, .first = 14, .second = 0.5},
    {.keys = "2 MS 7 + 5 = C",
        .display = "0,",
        .state = S,
        .first = 12,
        .second = 5,
        .memory = 2,
        .pending = "+",
        .commaMode = false},
    // ---- a display that holds no number: the key that needs the number
    // reports it, and state and registers stay as they were
    {.keys = "7 [paste abc] +", .display = "abc", .state = F, .first = 7, .pending = "", .errors = {NotANumber("abc")}},
    {.keys = "7 + 5 = [paste abc] -",
        .display = "abc",
        .state = R,
        .first = 12,
        .pending = "+",
        .errors = {NotANumber("abc")}},
    {.keys = "7 + [paste abc] %",
        .display = "abc",
        .state = O,
        .first = 7,
        .second = 0,
        .pending = "+",
        .errors = {NotANumber("abc")}},
    {.keys = "7 + 5 Backspace Backspace 3 %", .display = "0,21", .state = O, .first = 7, .second = 0.21},
    // ---- IEEE results
    {.keys = "1 / 3 =", .display = "0,333333333333333", .state = R, .first = 1.0 / 3},
    {.keys = "0 1/x", .display = "INF", .state = R, .first = INFINITY},
    {.keys = "0 1/x +/-", .display = "-INF", .state = R, .first = -INFINITY},
    {.keys = "2 +/- sqrt", .display = "NAN", .state = R},
    {.keys = "0 1/x + 1 =", .display = "INF", .state = R, .first = INFINITY},
};

class Dispatch : public KeySequenceTest { };

TEST_P(Dispatch, KeySequence)
{
    Check(GetParam());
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
