// SPDX-License-Identifier: MIT
// Key sequences from a fresh window through the key dispatcher: every state
// against every kind of key, and the errors. Number entry has a table of its
// own (test_number_entry.cpp).
#include <cmath>

#include "KeySequence.h"

namespace {

using namespace states;

// Each row starts from a fresh window and names the registers it is about. An operation key
// pressed during the second number completes the waiting operation and is not itself queued: 7 + 5
// - shows 12 with + and 5 kept. In 7 + 5 - 3 =, the 3 therefore starts a new first operand and =
// repeats + 5, giving 8; a second - is taken as the operation, so 7 + 5 - - 3 = gives 9. Percent
// is taken of the first operand: 200 + 10 % turns 10 into 20, and = makes 220.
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
    // ---- FirstEntry
    {.keys = "7 3", .display = "73,", .state = F, .first = 73},
    {.keys = "7 +", .display = "7,", .state = O, .first = 7, .pending = "+"},
    {.keys = "7 =", .display = "7", .state = R, .first = 7, .pending = ""},
    {.keys = "9 sqrt", .display = "3", .state = R, .first = 3},
    {.keys = "4 1/x", .display = "0,25", .state = R, .first = 0.25},
    {.keys = "7 +/-", .display = "-7,", .state = F, .first = -7, .pending = ""},
    {.keys = "7 +/- +/-", .display = "7,", .state = F, .first = 7},
    {.keys = "7 +/- + 5 =", .display = "-2", .state = R},
    {.keys = "7 %", .display = "7,", .state = F, .first = 7},
    // ---- ResultShown
    {.keys = "7 + 5 =", .display = "12", .state = R, .first = 12, .second = 5, .pending = "+"},
    {.keys = "7 + 5 = 3", .display = "3,", .state = F, .first = 3},
    {.keys = "7 + 5 = -", .display = "12", .state = O, .first = 12, .second = 5, .pending = "-"},
    {.keys = "7 + 5 = =", .display = "17", .state = R, .first = 17, .second = 5},
    {.keys = "7 + 5 = = =", .display = "22", .state = R, .first = 22, .second = 5},
    {.keys = "7 + 5 = sqrt", .display = "3,46410161513775", .state = R, .first = std::sqrt(12.0)},
    {.keys = "7 + 5 = 1/x", .display = "0,0833333333333333", .state = R, .first = 1.0 / 12},
    {.keys = "7 + 5 = +/-", .display = "-12", .state = R, .first = -12},
    {.keys = "7 + 5 = %", .display = "12", .state = R, .first = 12, .pending = "+"},
    {.keys = "7 + 5 = 3 =", .display = "8", .state = R, .first = 8},
    // ---- OperatorPending
    {.keys = "7 + 3", .display = "3,", .state = E, .first = 7, .second = 3},
    {.keys = "7 + - 3 =", .display = "4", .state = R, .first = 4},
    {.keys = "200 + %", .display = "400", .state = O, .first = 200, .second = 400},
    // = right after an operation key takes the number shown as the second
    // operand, and a further = repeats it
    {.keys = "7 + =", .display = "14", .state = R, .first = 14, .second = 7},
    {.keys = "7 + = =", .display = "21", .state = R, .first = 21, .second = 7},
    {.keys = "2 + 3 = 7 + =", .display = "14", .state = R, .first = 14, .second = 7},
    {.keys = "7 / =", .display = "1", .state = R, .first = 1, .second = 7, .pending = "/"},
    {.keys = "7 - =", .display = "0", .state = R, .first = 0},
    {.keys = "3 * =", .display = "9", .state = R, .first = 9},
    {.keys = "7 + 5 = - =", .display = "0", .state = R, .first = 0, .second = 12},
    {.keys = "0 / =", .display = kZeroDivide, .state = E, .first = 0, .second = 0, .pending = "/"},
    {.keys = "0 / = 4 =", .display = "0", .state = R, .first = 0, .second = 4},
    // ---- SecondEntry: + - * / sqrt 1/x complete the pending operation
    {.keys = "7 + 5 3", .display = "53,", .state = E, .first = 7, .second = 53},
    {.keys = "7 + 5 -", .display = "12", .state = R, .first = 12, .second = 5, .pending = "+"},
    {.keys = "7 + 5 - 3 =", .display = "8", .state = R, .first = 8},
    {.keys = "7 + 5 - - 3 =", .display = "9", .state = R, .first = 9},
    {.keys = "9 + 7 sqrt", .display = "16", .state = R, .first = 16},
    {.keys = "7 + 5 1/x", .display = "12", .state = R},
    {.keys = "200 + 10 %", .display = "20", .state = O, .first = 200, .second = 20},
    {.keys = "200 + 10 % =", .display = "220", .state = R, .first = 220},
    {.keys = "200 * 10 % =", .display = "4000", .state = R, .first = 4000},
    {.keys = "7 / 0 =", .display = kZeroDivide, .state = E, .first = 7, .second = 0, .pending = "/"},
    {.keys = "7 / 0 +", .display = kZeroDivide, .state = E, .first = 7, .second = 0, .pending = "/"},
    {.keys = "7 / 0 = =", .display = kZeroDivide, .state = E, .first = 7, .second = 0, .pending = "/"},
    {.keys = "7 / 0 = sqrt", .display = kZeroDivide, .state = E, .first = 7, .second = 0},
    {.keys = "7 / 0 = CE 2 =", .display = "3,5", .state = R, .first = 3.5},
    {.keys = "7 / 0 , 5 =", .display = "14", .state = R, .first = 14, .second = 0.5},
    // ---- MR recalls at once, in every state: the first operand, counted as a
    // result, until an operation waits; then the second
    {.keys = "2 MS C MR", .display = "2", .state = R, .first = 2, .memory = 2},
    {.keys = "5 MS 9 C MR + 3 =", .display = "8", .state = R, .first = 8},
    {.keys = "5 MS 7 + 1 = MR * 2 =", .display = "10", .state = R, .first = 10},
    {.keys = "5 MS 3 MR", .display = "5", .state = R, .first = 5, .pending = ""},
    {.keys = "5 MS 3 MR + 1 =", .display = "6", .state = R, .first = 6},
    {.keys = "4 MS MR sqrt", .display = "2", .state = R, .first = 2},
    {.keys = "4 MS C MR 3", .display = "3,", .state = F, .first = 3},
    {.keys = "4 MS C MR =", .display = "4", .state = R, .first = 4},
    {.keys = "7 MR", .display = "0", .state = R, .first = 0, .pending = ""},
    {.keys = "7 + 5 = MR", .display = "0", .state = R, .first = 0, .second = 5, .pending = "+"},
    {.keys = "2 MS 7 + MR", .display = "2", .state = O, .first = 7, .second = 2, .memory = 2},
    {.keys = "2 MS 7 + MR =", .display = "9", .state = R, .first = 9},
    {.keys = "2 MS 7 + MR 3 =", .display = "10", .state = R, .first = 10},
    {.keys = "2 MS 7 + 5 MR", .display = "2", .state = O, .first = 7, .second = 2},
    {.keys = "2 MS 7 + 5 MR =", .display = "9", .state = R, .first = 9},
    {.keys = "2 MS 7 + 5 = C MR =", .display = "2", .state = R, .first = 2},
    {.keys = "7 / 0 = MR", .display = "0", .state = O, .first = 7, .second = 0},
    {.keys = "2 MS MR MR", .display = "2", .state = R, .first = 2},
    {.keys = "2 MS 9 sqrt MR", .display = "2", .state = R, .first = 2},
    {.keys = "2 MS 200 + 10 % MR =", .display = "202", .state = R, .first = 202},
    {.keys = "2 MS 7 + sqrt MR =", .display = "9", .state = R, .first = 9},
    // ---- MS and M+ store the number shown at once, in every state, and it stays
    {.keys = "2 MS C MS MR", .display = "0", .state = R, .memory = 0},
    {.keys = "2 M+ C M+", .display = "0,", .state = S, .memory = 2},
    {.keys = "7 MS", .display = "7", .state = R, .first = 7, .memory = 7},
    {.keys = "7 M+ M+", .display = "7", .state = R, .first = 7, .memory = 14},
    {.keys = "7 MS 3", .display = "3,", .state = F, .first = 3, .memory = 7},
    {.keys = "7 + 5 = MS", .display = "12", .state = R, .first = 12, .memory = 12},
    {.keys = "7 + 5 = M+", .display = "12", .state = R, .first = 12, .memory = 12},
    {.keys = "7 + MS", .display = "7", .state = O, .first = 7, .memory = 7, .pending = "+"},
    {.keys = "7 + MS C MR", .display = "7", .state = R, .first = 7, .memory = 7},
    {.keys = "7 + M+ M+", .display = "7", .state = O, .memory = 14, .pending = "+"},
    {.keys = "7 + MS 5 =", .display = "12", .state = R, .first = 12, .second = 5, .memory = 7},
    {.keys = "7 + MS =", .display = "14", .state = R, .first = 14, .memory = 7},
    {.keys = "7 + 5 MS", .display = "5", .state = O, .first = 7, .second = 5, .memory = 5, .pending = "+"},
    {.keys = "7 + 5 M+", .display = "5", .state = O, .first = 7, .second = 5, .memory = 5},
    {.keys = "7 + 1 6 MS =", .display = "23", .state = R, .first = 23, .memory = 16},
    {.keys = "7 + 1 6 MS C MR", .display = "16", .state = R, .first = 16, .memory = 16},
    {.keys = "7 + 1 6 MS 2 =", .display = "9", .state = R, .first = 9, .memory = 16},
    {.keys = "7 + 1 6 MS Backspace", .display = "16", .state = O, .second = 16},
    {.keys = "200 + 10 % MS", .display = "20", .state = O, .memory = 20},
    {.keys = "2 MS 7 + MR M+", .display = "2", .state = O, .second = 2, .memory = 4},
    // ---- MC clears the memory at once; nothing else changes
    {.keys = "2 MS C MC", .display = "0,", .state = S, .memory = 0, .pending = ""},
    {.keys = "2 MS MC", .display = "2", .state = R, .first = 2, .memory = 0},
    {.keys = "2 MS MC MR", .display = "0", .state = R, .first = 0, .memory = 0},
    {.keys = "2 MS 7 MC", .display = "7,", .state = F, .first = 7, .memory = 0, .pending = ""},
    {.keys = "2 MS 1 , MC 5", .display = "1,5", .state = F, .first = 1.5, .memory = 0},
    {.keys = "2 MS 7 + MC", .display = "7,", .state = O, .first = 7, .memory = 0, .pending = "+"},
    {.keys = "2 MS 7 + MC 5 =", .display = "12", .state = R, .first = 12, .second = 5, .memory = 0},
    {.keys = "2 MS 7 + 5 MC", .display = "5,", .state = E, .first = 7, .second = 5, .memory = 0},
    {.keys = "2 MS 7 + 5 MC =", .display = "12", .state = R, .first = 12, .memory = 0},
    {.keys = "2 MS 7 / 0 = MC", .display = kZeroDivide, .state = E, .memory = 0},
    // ---- sqrt, 1/x and +/- after an operation key act on the number shown,
    // which becomes the second operand; a digit then starts a new one
    {.keys = "9 + sqrt", .display = "3", .state = O, .first = 9, .second = 3, .pending = "+"},
    {.keys = "7 + sqrt =", .display = "9,64575131106459", .state = R, .first = 7 + std::sqrt(7.0)},
    {.keys = "9 + sqrt =", .display = "12", .state = R, .first = 12, .second = 3},
    {.keys = "7 + sqrt 9 =", .display = "16", .state = R, .first = 16, .second = 9},
    {.keys = "9 + sqrt 5 =", .display = "14", .state = R, .first = 14},
    {.keys = "16 - sqrt =", .display = "12", .state = R, .first = 12},
    {.keys = "16 * sqrt =", .display = "64", .state = R, .first = 64},
    {.keys = "16 / sqrt =", .display = "4", .state = R, .first = 4},
    {.keys = "4 + 1/x =", .display = "4,25", .state = R, .first = 4.25},
    {.keys = "9 * sqrt 1/x =", .display = "3", .state = R, .first = 3},
    {.keys = "7 + +/-", .display = "-7", .state = O, .first = 7, .second = -7},
    {.keys = "7 + +/- =", .display = "0", .state = R, .first = 0},
    {.keys = "7 + +/- 5 =", .display = "12", .state = R, .first = 12},
    {.keys = "7 + 5 = * +/- =", .display = "-144", .state = R, .first = -144},
    {.keys = "2 MS 7 + MR 1/x =", .display = "7,5", .state = R, .first = 7.5},
    {.keys = "200 + 10 % +/- =", .display = "180", .state = R, .first = 180},
    // ---- C starts anew, memory aside
    {.keys = "C", .display = "0,", .state = S, .first = 0, .second = 0, .pending = ""},
    {.keys = "7 C", .display = "0,", .state = S, .first = 0, .second = 0, .pending = ""},
    {.keys = "7 + 3 = C 4 =", .display = "4", .state = R, .first = 4, .pending = ""},
    {.keys = "7 + 3 = C =", .display = "0,", .state = S, .first = 0, .second = 0, .pending = ""},
    {.keys = "7 + C 4 =", .display = "4", .state = R, .first = 4},
    {.keys = "7 + 3 C 4 =", .display = "4", .state = R, .first = 4},
    {.keys = "7 + 3 C 4 + =", .display = "8", .state = R, .first = 8},
    {.keys = "7 / 0 = C", .display = "0,", .state = S, .first = 0, .second = 0, .pending = ""},
    {.keys = "2 MS 7 + 5 = C",
        .display = "0,",
        .state = S,
        .first = 0,
        .second = 0,
        .memory = 2,
        .pending = "",
        .commaMode = false},
    // ---- a computed value keeps its precision; a typed number is its text
    {.keys = "1 / 3 = * 3 =", .display = "1", .state = R, .first = 1},
    {.keys = "10 / 3 = * 3 =", .display = "10", .state = R, .first = 10},
    {.keys = "1 / 3 = = * 9 =", .display = "1", .state = R, .first = 1},
    {.keys = "2 sqrt * =", .display = "2", .state = R},
    {.keys = "2 sqrt MS C MR * MR =", .display = "2", .state = R},
    {.keys = "3 1/x * 900 % =", .display = "1", .state = R, .first = 1},
    {.keys = "2 sqrt * 100 % =", .display = "2", .state = R},
    {.keys = "1 / 3 = * 3 = = =", .display = "9", .state = R, .first = 9},
    // ---- a display that holds no number: every key that needs the number
    // reports it, and state and registers stay as they were; a digit, the
    // comma and MR begin anew
    {.keys = "7 [paste abc] +", .display = "abc", .state = F, .first = 7, .pending = "", .errors = {NotANumber("abc")}},
    {.keys = "16 [paste abc] sqrt", .display = "abc", .state = F, .first = 16, .errors = {NotANumber("abc")}},
    {.keys = "16 [paste abc] MS", .display = "abc", .state = F, .memory = 0, .errors = {NotANumber("abc")}},
    {.keys = "16 [paste abc] +/-", .display = "abc", .state = F, .first = 16, .errors = {NotANumber("abc")}},
    {.keys = "16 [paste abc] =", .display = "abc", .state = F, .first = 16, .errors = {NotANumber("abc")}},
    {.keys = "7 + 5 = [paste abc] -",
        .display = "abc",
        .state = R,
        .first = 12,
        .pending = "+",
        .errors = {NotANumber("abc")}},
    {.keys = "7 + 5 = [paste abc] M+", .display = "abc", .state = R, .memory = 0, .errors = {NotANumber("abc")}},
    {.keys = "7 + 5 = [paste abc] %", .display = "abc", .state = R, .errors = {NotANumber("abc")}},
    {.keys = "7 + [paste abc] %",
        .display = "abc",
        .state = O,
        .first = 7,
        .second = 0,
        .pending = "+",
        .errors = {NotANumber("abc")}},
    {.keys = "7 + [paste abc] =", .display = "abc", .state = O, .first = 7, .errors = {NotANumber("abc")}},
    {.keys = "7 + [paste abc] *", .display = "abc", .state = O, .pending = "+", .errors = {NotANumber("abc")}},
    {.keys = "7 + [paste abc] 1/x", .display = "abc", .state = O, .second = 0, .errors = {NotANumber("abc")}},
    {.keys = "7 + 5 [delete] =", .display = "", .state = E, .first = 7, .second = 5, .errors = {NotANumber("")}},
    {.keys = "7 + 5 [delete] sqrt", .display = "", .state = E, .errors = {NotANumber("")}},
    {.keys = "7 + 5 [delete] MS", .display = "", .state = E, .memory = 0, .errors = {NotANumber("")}},
    {.keys = "[paste abc] +", .display = "abc", .state = S, .pending = "", .errors = {NotANumber("abc")}},
    {.keys = "[paste abc] MS", .display = "abc", .state = S, .memory = 0, .errors = {NotANumber("abc")}},
    {.keys = "[paste abc] =", .display = "abc", .state = S, .errors = {NotANumber("abc")}},
    {.keys = "[paste abc] MC", .display = "abc", .state = S},
    {.keys = "2 MS 7 [paste abc] MR", .display = "2", .state = R, .first = 2},
    {.keys = "2 MS 7 + [paste abc] MR =", .display = "9", .state = R, .first = 9},
    {.keys = "7 + 5 = [paste abc] 3 =", .display = "8", .state = R, .first = 8},
    {.keys = "7 + 5 Backspace Backspace 3 %", .display = "0,21", .state = O, .first = 7, .second = 0.21},
    {.keys = "7 / 0 = MS", .display = kZeroDivide, .state = E, .memory = 0, .errors = {NotANumber(kZeroDivide)}},
    {.keys = "7 / 0 = +/-", .display = kZeroDivide, .state = E, .second = 0, .errors = {NotANumber(kZeroDivide)}},
    // ---- IEEE results
    {.keys = "1 / 3 =", .display = "0,333333333333333", .state = R, .first = 1.0 / 3},
    {.keys = "0 1/x", .display = "INF", .state = R, .first = INFINITY},
    {.keys = "0 1/x +/-", .display = "-INF", .state = R, .first = -INFINITY},
    {.keys = "2 +/- sqrt", .display = "NAN", .state = R},
    {.keys = "0 1/x + 1 =", .display = "INF", .state = R, .first = INFINITY},
};

// Adds nothing to KeySequenceTest, which brings the window, the row as parameter and Check. The
// separate class gives this table a suite name of its own, so its rows can be run and reported
// apart from other tables built on the same base.
class Dispatch : public KeySequenceTest { };

// One body serves the whole table, so a new case is a new row, not new code. Rows that differ by
// one key show where an entry ends. MS ends it: in 7 + 1 6 MS 2 = the 2 starts a new second
// operand, giving 9 with 16 still in memory, and Backspace after MS leaves the 16 alone. MC does
// not: in 2 MS 1 , MC 5 the 5 goes on with the number, giving 1,5.
TEST_P(Dispatch, KeySequence)
{
    // Compares the window after the last key with the row, errors included. Text that is no number
    // must change nothing but the error list: 7 + 5 = [paste abc] - reports abc and keeps 12 and
    // the waiting +. A division by zero is different: it leaves its message in the display and the
    // entry open, so 7 / 0 , 5 = goes on from the 0 to 0,5 and gives 14. It is the next key that
    // needs a number, such as MS, that reports the message as not a number.
    Check(GetParam());
}

// Turns each row into a test of its own, so one failing row does not keep the others from running.
// GoogleTest names them by their position, counted from 0: a row inserted in the middle shifts the
// numbers of those after it, which matters to a filter that picks rows by number.
INSTANTIATE_TEST_SUITE_P(FromStartUp, Dispatch, ::testing::ValuesIn(kRows));

// The display always shows the text of exactly the double that was stored,
// and the next operation takes that double, not its 15-digit text.
TEST_F(FormFixture, ShownResultIsTheStoredDouble)
{
    // 10 / 3 has no exact double and no end in decimal, so its 15-digit text and the stored value
    // are different numbers. A quotient such as 10 / 4 would come through text unharmed and prove
    // nothing here.
    Press("1 0 / 3 =");
    // Formats the stored operand afresh and compares it with what is shown, so the display cannot
    // come from some other value. This alone would not reveal lost precision, as doubles that
    // differ only beyond the fifteenth digit give the same text; the next check covers that.
    EXPECT_EQ(Display(), FloatToStr(form->calc.First()));
    // EXPECT_EQ on doubles is exact, with no tolerance. That is right here, because 10 and 3 are
    // exact and both sides are one and the same IEEE division. A near-equal comparison would let a
    // value read back from the display pass, which is the fault this test is there to catch.
    EXPECT_EQ(form->calc.First(), 10.0 / 3);
    // The step where precision could be lost: the operation key takes the number shown as its
    // first operand, and the display holds just 3,33333333333333.
    Press("*");
    // The same exact value as before the key. Read back from the display it would be
    // 3.33333333333333, smaller by about 3.3e-15, which is several steps of a double of this size,
    // so the exact comparison would fail.
    EXPECT_EQ(form->calc.First(), 10.0 / 3);
    // The 3 becomes the second operand, and = multiplies the kept quotient by it, undoing the
    // division.
    Press("3 =");
    // The double nearest to 10 / 3 lies slightly above it, and three times that double rounds to
    // exactly 10. Starting from the 15-digit text, the product would be about 9.99999999999999,
    // some 1e-14 short, too far off for rounding to mend.
    EXPECT_EQ(form->calc.First(), 10.0);
    // No comma at the end: a computed result is shown without the trailing comma that a typed
    // whole number carries, as 7 = turns "7," into "7". With the digits lost on the way,
    // 9,99999999999999 would stand here, so the user would see the difference too.
    EXPECT_EQ(Display(), "10");
}

}  // namespace
