// SPDX-License-Identifier: MIT
// The display's state and the key rules on it, with no window: a display
// text read as what it holds, number entry on it, and a few key sequences
// through the dispatch rules alone.
#include <cfloat>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "DisplayState.h"
#include "Egyenlo.h"
#include "Gyokvonas.h"
#include "KeyDispatch.h"
#include "MC.h"
#include "MPlusz.h"
#include "MR.h"
#include "MS.h"
#include "Messages.h"
#include "Minusz.h"
#include "Negalas.h"
#include "Osztas.h"
#include "Plusz.h"
#include "Reciprok.h"
#include "Szamologep.h"
#include "Szorzas.h"
#include "sysutils.h"

namespace {

using Shows = DisplayState::Shows;

// A display as if the user had typed the text: the empty second member records nothing written by
// the program, so the text itself is read for its meaning. The last member is the display's
// capacity in characters, which the longest rows of kEntries reach.
DisplayState Typed(const std::string& text, bool commaMode = false, std::int8_t state = DisplayState::FirstEntry)
{
    return {text, {}, state, commaMode, 1000};
}

TEST(DisplayState, ReadsTheTextAsWhatItHolds)
{
    const DisplayState typed = Typed("12,5");
    EXPECT_EQ(typed.WhatItShows(), Shows::Typed);
    EXPECT_EQ(typed.Number(), 12.5);
    EXPECT_TRUE(typed.NumberBeingTyped());
    EXPECT_FALSE(Typed("12,5", false, DisplayState::ResultShown).NumberBeingTyped()) << "a result is not continued";

    const DisplayState text = Typed("abc");
    EXPECT_EQ(text.WhatItShows(), Shows::Text);
    // Number() must throw for text that is no number; the cast only discards the result, and the
    // line after it is reached only if nothing was thrown.
    try {
        static_cast<void>(text.Number());
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, NotANumber("abc"));
    }

    // What the program wrote is what it was written as: the double behind
    // a result, not its 15 digits.
    const DisplayState result("0,333333333333333", {Shows::Computed, 1.0 / 3}, DisplayState::ResultShown, false);
    EXPECT_EQ(result.Number(), 1.0 / 3);
    const DisplayState message(kZeroDivide, {Shows::Message, 0}, DisplayState::SecondEntry, false);
    EXPECT_TRUE(message.MessageStands());
    EXPECT_FALSE(message.TextChanged());
}

// One digit pressed on a display: the text before, the digit, and the text expected after. A row
// that leaves out the last field expects the digit to be accepted.
struct Entry {
    std::string before;
    // Says that the comma was pressed, which the text alone can't show: "12," reads the same
    // either way, but a 5 gives "12,5" with the flag and "125," without it. Once digits follow the
    // comma, as in "12,5", the next one goes after them even when the flag is false.
    bool commaMode;
    std::string digit;
    std::string after;
    bool refused = false;  // the digit enters nothing, and the bell rings
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of Entry.
void PrintTo(const Entry& e, std::ostream* os)
{
    *os << '[' << e.before << "] " << e.digit;
}

class NumberEntry : public ::testing::TestWithParam<Entry> { };

// The limits are tested in pairs, the last digit that fits and the first that doesn't. After 306
// zeros a 1 makes 1E-307, which is accepted; after 307 it would make 1E-308, below the smallest
// normal double. "0," with 997 zeros is 999 characters, so one more zero fills the display, and
// the next is refused for length alone, as the value is still 0.
const Entry kEntries[] = {
    {"0,", false, "7", "7,"},
    {"7,", false, "3", "73,"},
    {"0,", false, "0", "0,"},
    {"12,", true, "5", "12,5"},
    {"12,5", false, "3", "12,53"},
    {"-12,", false, "3", "-123,"},
    {"007", false, "4", "74,"},  // a pasted number continues as the calculator writes it
    {"1,5E3", false, "4", "15004,"},
    // 15 significant digits, leading zeros aside; then nothing goes in
    {"123456789012345,", false, "6", "123456789012345,", true},
    {"12345678901234,", false, "5", "123456789012345,"},
    {"0,00012345678901234", false, "5", "0,000123456789012345"},
    {"0,000123456789012345", false, "6", "0,000123456789012345", true},
    {"-99999999999999,9", false, "9", "-99999999999999,9", true},
    // the smallest normal double, 2,2E-308, is the last a digit may reach
    {"0," + std::string(306, '0'), true, "1", "0," + std::string(306, '0') + "1"},
    {"0," + std::string(307, '0'), true, "1", "0," + std::string(307, '0'), true},
    // the display holds 1 000 characters
    {"0," + std::string(997, '0'), true, "0", "0," + std::string(998, '0')},
    {"0," + std::string(998, '0'), true, "0", "0," + std::string(998, '0'), true},
};

TEST_P(NumberEntry, ContinuesTheNumberOrEntersNothing)
{
    const Entry& e = GetParam();
    DisplayState shown = Typed(e.before, e.commaMode);
    const bool entered = shown.ContinueEntry(e.digit);
    EXPECT_EQ(shown.Text(), e.after);
    EXPECT_EQ(entered, !e.refused);
    // This holds for refused digits too: the number must still match the unchanged text.
    EXPECT_EQ(shown.Number(), StrToFloat(e.after)) << "the number shown is the number used";
}

INSTANTIATE_TEST_SUITE_P(Digits, NumberEntry, ::testing::ValuesIn(kEntries));

TEST(DisplayState, AnEditWithMoreDigitsThanADoubleHoldsIsTheNumberHeld)
{
    // Digits past the fifteenth are rounded, not cut: 12345678901234567890 ends in 346, not 345.
    // 1e-400 is too small for a double and becomes 0, while text that is no number stays as
    // edited.
    const std::pair<const char*, const char*> edits[] = {{"3,14159265358979323846", "3,14159265358979"},
        {"12345678901234567890", "1,23456789012346E19"}, {"1e-400", "0"}, {"12,5", "12,5"}, {"abc", "abc"}};
    for (const auto& [edited, shown] : edits) {
        DisplayState state = Typed("7,");
        state.ShowEdited(edited);
        EXPECT_EQ(state.Text(), shown);
        // "abc" is left out here because asking it for a number would throw.
        if (state.WhatItShows() == Shows::Typed) {
            EXPECT_EQ(state.Number(), StrToFloat(shown));
        }
    }
    DisplayState fraction = Typed("7,");
    fraction.ShowEdited("1,25");
    EXPECT_TRUE(fraction.commaMode) << "the next digit goes after the 5";
}

TEST(DisplayState, BackspaceTakesTheLastDigitOfANumberBeingTypedOnly)
{
    DisplayState shown = Typed("12,5");
    EXPECT_TRUE(shown.DeleteLastDigit());
    EXPECT_EQ(shown.Text(), "12,");
    // Nothing follows the comma yet, so this Backspace takes back the comma mode before it touches
    // a digit.
    DisplayState comma = Typed("12,", true);
    EXPECT_TRUE(comma.DeleteLastDigit());
    EXPECT_FALSE(comma.commaMode) << "the comma pressed goes first";
    DisplayState zero = Typed("0,");
    EXPECT_FALSE(zero.DeleteLastDigit()) << "nothing to delete";
    DisplayState result("12", {Shows::Computed, 12}, DisplayState::ResultShown, false);
    EXPECT_FALSE(result.DeleteLastDigit());
    EXPECT_EQ(result.Text(), "12");
}

// The rules on the registers and a display state alone, keys by caption.
class Rules : public ::testing::Test {
protected:
    using Operations = std::map<std::string, std::unique_ptr<Muvelet>>;

    static Operations Make(Szamologep* r)
    {
        Operations o;
        o["+"] = std::make_unique<Plusz>(r);
        o["-"] = std::make_unique<Minusz>(r);
        o["*"] = std::make_unique<Szorzas>(r);
        o["/"] = std::make_unique<Osztas>(r);
        o["="] = std::make_unique<Egyenlo>(r);
        o["sqrt"] = std::make_unique<Gyokvonas>(r);
        o["1/x"] = std::make_unique<Reciprok>(r);
        o["+/-"] = std::make_unique<Negalas>(r);
        o["MS"] = std::make_unique<MS>(r);
        o["M+"] = std::make_unique<MPlusz>(r);
        o["MR"] = std::make_unique<MR>(r);
        o["MC"] = std::make_unique<MC>(r);
        return o;
    }

    // Plays keys separated by spaces. The four editing keys have their own calls in the
    // dispatcher; every other key goes through its Press(). A key without an entry in the map,
    // such as a digit or %, arrives there with a null operation, and KindOf is told so.
    void Press(const std::string& keys)
    {
        std::istringstream in(keys);
        for (std::string key; in >> key;) {
            if (key == "C") {
                dispatch.ClearAll(shown);
            } else if (key == "CE") {
                dispatch.ClearEntry(shown);
            } else if (key == ",") {
                dispatch.Comma(shown);
            } else if (key == "Backspace") {
                dispatch.Backspace(shown);
            } else {
                Muvelet* operation = operations.contains(key) ? operations.at(key).get() : nullptr;
                dispatch.Press(shown, KeyDispatch::KindOf(key, operation != nullptr), operation, key);
            }
        }
    }

    // The order of these members matters, since they are built from top to bottom: the operations
    // take the address of calc, and the dispatcher is given raw pointers to operations that the
    // map owns.
    Szamologep calc;
    Operations operations = Make(&calc);
    KeyDispatch dispatch {calc, {operations.at("=").get(), operations.at("*").get(), operations.at("/").get()}};
    DisplayState shown {"0,", {}, DisplayState::Start, false, 1000};
};

TEST_F(Rules, WorkWithoutAWindow)
{
    // The fourth sequence shows that MS completes the pending sum and that C leaves the memory
    // alone: 7 + 16 is stored as 23, and MR brings it back. The third shows that a division by
    // zero doesn't spoil what follows: + 2 = gives 2.
    const std::pair<const char*, const char*> sequences[] = {{"- 5 + 3 =", "-2"}, {"1000 * 5 % =", "50"},
        {"7 / 0 = + 2 =", "2"}, {"7 + 1 6 MS * 2 = C MR", "23"}, {"1 / 3 = * 3 - 1 =", "0"},
        {"1 2 , 5 Backspace", "12,"}};
    for (const auto& [keys, display] : sequences) {
        SCOPED_TRACE(keys);
        // All sequences share one fixture, so each must start from fresh registers. Assigning to
        // calc keeps its address, and the pointers given to the operations stay valid.
        calc = Szamologep();
        shown = DisplayState("0,", {}, DisplayState::Start, false, 1000);
        std::string spaced;
        // Each digit is a key of its own, so a space goes between neighbouring digits: "1000 * 5 %
        // =" becomes "1 0 0 0 * 5 % =". Captions such as MS stay whole.
        for (char c : std::string(keys))
            spaced += c >= '0' && c <= '9' && !spaced.empty() && spaced.back() >= '0' && spaced.back() <= '9'
                ? std::string(" ") + c
                : std::string(1, c);
        Press(spaced);
        EXPECT_EQ(shown.Text(), display);
    }
}

}  // namespace
