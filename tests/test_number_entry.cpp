// SPDX-License-Identifier: MIT
// Number entry on the real window, by real clicks and real clipboard pastes:
// the display is the number the calculator uses, and no typed digit is lost.
// Each row starts from a freshly started window.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <chrono>
#include <cmath>

#include "KeySequence.h"

namespace {

using namespace states;

// Long numbers: zeros after the comma count for the display's 1 000
// characters, not for the 15 digits; 308 nines are just below 1E308.
const std::string k999Zeros = "0," + std::string(997, '0');
const std::string k1001Sevens(1001, '7');
const std::string k308Nines(308, '9');
// The smallest normal double is 2,2E-308: below it a digit typed is not the number held.
const std::string kZerosTo1E307 = "0," + std::string(306, '0');
const std::string kZerosTo1E308 = "0," + std::string(307, '0');

const KeySequence kRows[] = {
    // ---- digits, the comma and the leading zero
    {.keys = "0 5", .display = "5,", .state = F, .first = 5},
    {.keys = "0 0 0", .display = "0,", .state = F, .first = 0},
    {.keys = "1 2 3", .display = "123,", .state = F, .first = 123},
    {.keys = "1 2 3 , 4 5", .display = "123,45", .state = F, .first = 123.45},
    {.keys = "0 , 5 3", .display = "0,53", .state = F, .first = 0.53},
    {.keys = ", 5", .display = "0,5", .state = F, .first = 0.5},
    // ---- CE clears the number typed or shown to the 0 on display
    {.keys = "1 2 , 5 CE", .display = "0,", .state = F, .first = 0, .commaMode = false},
    {.keys = "1 2 CE 5", .display = "5,", .state = F, .first = 5},
    {.keys = "1 2 CE =", .display = "0", .state = R, .first = 0},
    {.keys = "7 + 5 CE =", .display = "7", .state = R, .first = 7, .second = 0},
    {.keys = "7 + 5 = CE =", .display = "5", .state = R, .first = 5},
    {.keys = "7 + 5 = 3 + CE 4 =", .display = "7", .state = R, .first = 7},
    {.keys = "7 + 5 = 3 + CE =", .display = "3", .state = R, .first = 3},
    {.keys = "1 / 2 = 3", .display = "3,", .state = F, .first = 3},
    // ---- Backspace edits the number being typed, in its entry form
    {.keys = "1 2 Backspace", .display = "1,", .state = F, .first = 1},
    {.keys = "1 2 Backspace 3", .display = "13,", .state = F, .first = 13},
    {.keys = "1 2 3 Backspace", .display = "12,", .state = F, .first = 12},
    {.keys = "1 2 3 Backspace Backspace + 1 =", .display = "2", .state = R, .first = 2},
    {.keys = "7 Backspace", .display = "0,", .state = F, .first = 0},
    {.keys = "7 Backspace Backspace +", .display = "0,", .state = O, .first = 0, .pending = "+"},
    {.keys = "Backspace Backspace", .display = "0,", .state = S},
    {.keys = "1 2 , 5 Backspace", .display = "12,", .state = F, .first = 12, .commaMode = true},
    {.keys = "1 2 , 5 Backspace 3", .display = "12,3", .state = F, .first = 12.3},
    {.keys = "1 2 , Backspace", .display = "12,", .state = F, .first = 12, .commaMode = false},
    {.keys = "1 2 , Backspace 3", .display = "123,", .state = F, .first = 123},
    {.keys = "1 2 , 5 Backspace Backspace 3", .display = "123,", .state = F, .first = 123, .commaMode = false},
    {.keys = "5 +/- Backspace", .display = "0,", .state = F, .first = 0},
    {.keys = "1 2 +/- Backspace", .display = "-1,", .state = F, .first = -1},
    {.keys = "7 + 5 Backspace", .display = "0,", .state = E, .first = 7, .second = 0},
    {.keys = "7 + 5 = Backspace", .display = "12", .state = R, .first = 12},
    {.keys = "2 MS C MR Backspace", .display = "2", .state = R, .first = 2},
    {.keys = "7 / 0 = Backspace", .display = kZeroDivide, .state = E, .second = 0},
    // ---- a comma where a new number would begin starts it as 0,
    {.keys = "7 + 5 = , 3", .display = "0,3", .state = F, .first = 0.3, .commaMode = true},
    {.keys = "7 + 5 = , 3 =", .display = "5,3", .state = R, .first = 5.3},
    {.keys = "7 + , 5 =", .display = "7,5", .state = R, .first = 7.5, .second = 0.5},
    {.keys = "9 sqrt , 5", .display = "0,5", .state = F, .first = 0.5},
    {.keys = "4 1/x , 5", .display = "0,5", .state = F, .first = 0.5},
    {.keys = "7 MS , 5", .display = "0,5", .state = F, .first = 0.5, .memory = 7},
    {.keys = "7 M+ , 5", .display = "0,5", .state = F, .first = 0.5, .memory = 7},
    {.keys = "2 MS C MR , 5", .display = "0,5", .state = F, .first = 0.5},
    {.keys = "2 MS 7 + MR , 5 =", .display = "7,5", .state = R, .first = 7.5},
    {.keys = "200 + 10 % , 5 =", .display = "200,5", .state = R, .first = 200.5},
    {.keys = "7 / 0 = , 5 =", .display = "0,5", .state = R, .first = 0.5},
    {.keys = "7 + 5 = ,", .display = "0,", .state = F, .first = 0, .commaMode = true},
    {.keys = "1 , , 5", .display = "1,5", .state = F, .first = 1.5},
    {.keys = "7 + 5 = , , 3", .display = "0,3", .state = F, .first = 0.3},
    // ---- a computed value ends the entry
    {.keys = "9 , sqrt 5", .display = "5,", .state = F, .first = 5},
    {.keys = "2 sqrt , 5 6", .display = "0,56", .state = F, .first = 0.56},
    {.keys = "1 , 5 MS 3", .display = "3,", .state = F, .first = 3, .memory = 1.5},
    {.keys = "1 , 5 + 2 , 5 = 3", .display = "3,", .state = F, .first = 3},
    // ---- +/- keeps a number being typed typed
    {.keys = "5 +/- 3", .display = "-53,", .state = F, .first = -53},
    {.keys = "1 2 , 5 +/- 3", .display = "-12,53", .state = F, .first = -12.53},
    {.keys = "0 +/-", .display = "-0,", .state = F, .first = -0.0},
    {.keys = "0 +/- 5", .display = "-5,", .state = F, .first = -5},
    {.keys = "7 + 5 +/-", .display = "-5,", .state = E, .first = 7, .second = -5},
    {.keys = "7 + 5 +/- 3 =", .display = "-46", .state = R, .first = -46},
    {.keys = "7 + 5 = +/-", .display = "-12", .state = R, .first = -12},
    // ---- after the division message a digit or the comma starts a new calculation
    {.keys = "1 / 0 = 5", .display = "5,", .state = F, .first = 5, .second = 0, .pending = ""},
    {.keys = "1 / 0 = 5 =", .display = "5", .state = R, .first = 5},
    {.keys = "7 / 0 = ,", .display = "0,", .state = F, .first = 0, .pending = "", .commaMode = true},
    // ---- a number being typed takes 15 significant digits, as a double holds
    {.keys = "12345678901234567", .display = "123456789012345,", .state = F, .first = 123456789012345},
    {.keys = "12345678901234567890 =", .display = "123456789012345", .state = R, .first = 123456789012345},
    {.keys = "0 , 000123456789012345678", .display = "0,000123456789012345", .state = F, .first = 0.000123456789012345},
    {.keys = "0 0 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6", .display = "123456789012345,", .state = F},
    {.keys = "123456789012345 Backspace 6", .display = "123456789012346,", .state = F, .first = 123456789012346},
    {.keys = "123456789012345 +/-", .display = "-123456789012345,", .state = F, .first = -123456789012345},
    {.keys = "123456789 , 1234567", .display = "123456789,123456", .state = F, .first = 123456789.123456},
    {.keys = "7 + 12345678901234567 =", .display = "123456789012352", .state = R, .first = 123456789012352},
    // ---- the user's own edits of the display are number entry
    {.keys = "[paste 123]", .display = "123", .state = F, .first = 123},
    {.keys = "[paste 123] + 5 =", .display = "128", .state = R, .first = 128},
    {.keys = "[paste 123] 4", .display = "1234,", .state = F, .first = 1234},
    {.keys = "[paste 12,5] 4", .display = "12,54", .state = F, .first = 12.54, .commaMode = true},
    {.keys = "[paste 12,] 4", .display = "124,", .state = F, .first = 124},
    {.keys = "[paste -0] 4", .display = "-4,", .state = F, .first = -4},
    {.keys = "[paste 1,5E3] 4", .display = "15004,", .state = F, .first = 15004},
    {.keys = "[paste 1E20] 4", .display = "4,", .state = F, .first = 4},
    {.keys = "[paste 12,5] Backspace", .display = "12,", .state = F, .first = 12, .commaMode = true},
    {.keys = "[paste 12,5] +/-", .display = "-12,5", .state = F, .first = -12.5},
    {.keys = "7 + [paste 5]", .display = "5", .state = E, .first = 7, .second = 5},
    {.keys = "7 + [paste 5] =", .display = "12", .state = R, .first = 12},
    {.keys = "7 + 5 [paste 3] =", .display = "10", .state = R, .first = 10},
    {.keys = "7 + 5 = [paste 3] =", .display = "8", .state = R, .first = 8},
    {.keys = "2 MS C MR [paste 3]", .display = "3", .state = F, .first = 3},
    {.keys = "2 MS 7 + MR [paste 3] =", .display = "10", .state = R, .first = 10},
    {.keys = "7 / 0 = [paste 2] =", .display = "3,5", .state = R, .first = 3.5},
    {.keys = "1 2 [backspace]", .display = "12", .state = F, .first = 12},
    {.keys = "1 2 [backspace] 3", .display = "123,", .state = F, .first = 123},
    {.keys = "7 + 5 = [backspace] =", .display = "6", .state = R, .first = 6},
    {.keys = "1 2 [type -]", .display = "12,", .state = O, .first = 12, .pending = "-"},
    {.keys = "1 2 [backspace] [type ,] 5", .display = "12,5", .state = F, .first = 12.5},
    // ---- where a new number would begin, a paste or a drop begins it,
    // wherever the cursor stands; while a number is typed it edits that
    {.keys = "[paste-at-end 42]", .display = "42", .state = F, .first = 42},
    {.keys = "7 + [paste-at-end 42] =", .display = "49", .state = R, .first = 49},
    {.keys = "7 + 5 = [paste-at-end 3] =", .display = "8", .state = R, .first = 8},
    {.keys = "9 sqrt [paste-at-end 5]", .display = "5", .state = F, .first = 5},
    {.keys = "2 MS C MR [paste-at-end 3] + 1 =", .display = "4", .state = R, .first = 4},
    {.keys = "2 MS 7 + MR [paste-at-end 3] =", .display = "10", .state = R, .first = 10},
    {.keys = "7 + MS [paste-at-end 4] =", .display = "11", .state = R, .first = 11},
    {.keys = "7 + sqrt [paste-at-end 4] =", .display = "11", .state = R, .first = 11},
    {.keys = "200 + 10 % [paste-at-end 5] =", .display = "205", .state = R, .first = 205},
    {.keys = "7 / 0 = [paste-at-end 2] =", .display = "3,5", .state = R, .first = 3.5},
    {.keys = "7 [set abc] [paste-at-end 5]", .display = "5", .state = F, .first = 5},
    {.keys = "1 2 [paste-at-end 3]", .display = "12,3", .state = F, .first = 12.3},
    {.keys = "1 , [paste-at-end 5]", .display = "1,5", .state = F, .first = 1.5},
    {.keys = "7 + 1 [paste-at-end 5] =", .display = "8,5", .state = R, .first = 8.5},
    {.keys = "7 + 5 = [drop 3] =", .display = "8", .state = R, .first = 8},
    {.keys = "7 + [drop 4] =", .display = "11", .state = R, .first = 11},
    {.keys = "1 2 [drop 3]", .display = "312,", .state = F, .first = 312},
    // ---- a pasted number continues as the calculator writes it, and white
    // space around it is no part of it
    {.keys = "[paste 007] 4", .display = "74,", .state = F, .first = 74},
    {.keys = "[paste -007,5] 4", .display = "-7,54", .state = F, .first = -7.54},
    {.keys = "[paste 00] 4", .display = "4,", .state = F, .first = 4},
    {.keys = "[paste 12\n] + 1 =", .display = "13", .state = R, .first = 13},
    {.keys = "[paste \t12 \r\n] + 1 =", .display = "13", .state = R, .first = 13},
    {.keys = "[paste 12\n] 3", .display = "123,", .state = F, .first = 123},
    // ---- the sign typed first is kept
    {.keys = ", +/- 5", .display = "-0,5", .state = F, .first = -0.5},
    {.keys = ", +/-", .display = "-0,", .state = F, .first = -0.0},
    {.keys = ", +/- 5 + 1 =", .display = "0,5", .state = R, .first = 0.5},
    {.keys = "0 , +/- 5", .display = "-0,5", .state = F, .first = -0.5},
    {.keys = "7 + , +/- 5 =", .display = "6,5", .state = R, .first = 6.5},
    // ---- a paste that is no number is refused at once, naming what it
    // brought; the spellings of a minus and of a currency are read
    {.keys = "[paste abc]", .display = "0,", .state = S, .first = 0, .errors = {NotANumber("abc")}},
    {.keys = "7 [paste abc]", .display = "7,", .state = F, .first = 7, .errors = {NotANumber("abc")}},
    {.keys = "1 2 [paste 1.2.3] =", .display = "12", .state = R, .first = 12, .errors = {NotANumber("1.2.3")}},
    {.keys = "1 2 [paste-at-end 5,5]", .display = "12,", .state = F, .first = 12, .errors = {NotANumber("12,5,5")}},
    {.keys = "1 2 [drop -]", .display = "12,", .state = F, .errors = {NotANumber("-")}},
    {.keys = "[paste \u22125] + 1 =", .display = "-4", .state = R, .first = -4},
    {.keys = "[paste 1 234,50 Ft]", .display = "1234,5", .state = F, .first = 1234.5},
    {.keys = "[paste $3.14]", .display = "3,14", .state = F, .first = 3.14},
    {.keys = "[paste 12 EUR]", .display = "12", .state = F, .first = 12},
    {.keys = "[paste \u20AC 1.234.567,5]", .display = "1234567,5", .state = F, .first = 1234567.5},
    {.keys = "[paste -1,5 HUF]", .display = "-1,5", .state = F, .first = -1.5},
    {.keys = "[paste \u00A3-2]", .display = "-2", .state = F, .first = -2},
    {.keys = "[paste 3 USD] * [paste 2GBP] =", .display = "6", .state = R, .first = 6},
    {.keys = "[paste 12,5%]", .display = "0,", .state = S, .errors = {NotANumber("12,5%")}},
    {.keys = "[paste (5)]", .display = "0,", .state = S, .errors = {NotANumber("(5)")}},
    {.keys = "[paste 5 Ft Ft]", .display = "0,", .state = S, .errors = {NotANumber("5 Ft Ft")}},
    // ---- a number pasted with more digits than a double holds goes in as the number held
    {.keys = "[paste 3.14159265358979323846]", .display = "3,14159265358979", .state = F, .first = 3.14159265358979},
    {.keys = "[paste 12345678901234567890] 4", .display = "4,", .state = F, .first = 4},
    {.keys = "[paste 12345678901234567890] + 1 =",
        .display = "1,23456789012346E19",
        .state = R,
        .first = 1.23456789012346e19},
    // ---- an edit that is no number stays until a key needs the number
    {.keys = "[set abc]", .display = "abc", .state = S, .first = 0},
    {.keys = "7 [set abc]", .display = "abc", .state = F, .first = 7},
    {.keys = "7 [set abc] +", .display = "abc", .state = F, .first = 7, .pending = "", .errors = {NotANumber("abc")}},
    {.keys = "7 [set abc] 5", .display = "5,", .state = F, .first = 5},
    {.keys = "7 [set abc] Backspace", .display = "abc", .state = F, .first = 7},
    {.keys = "7 [set abc] , 5", .display = "0,5", .state = F, .first = 0.5},
    {.keys = "7 + [set abc] =", .display = "abc", .state = O, .first = 7, .errors = {NotANumber("abc")}},
    {.keys = "1 2 [delete]", .display = "", .state = F, .first = 12},
    {.keys = "1 2 [delete] +", .display = "", .state = F, .first = 12, .errors = {NotANumber("")}},
    {.keys = "1 2 [cut] 5", .display = "5,", .state = F, .first = 5},
    // ---- the display holds at most 1 000 characters
    {.keys = "7 [paste " + k1001Sevens + "]", .display = "7,", .state = F, .first = 7},
    {.keys = "7 + [paste " + k1001Sevens + "] =", .display = "14", .state = R, .first = 14},
    {.keys = "[paste " + k999Zeros + "] 0 0", .display = k999Zeros + "0", .state = F, .first = 0},
    {.keys = "[paste " + k999Zeros + "] 0 [type 0]", .display = k999Zeros + "0", .state = F},
    {.keys = "[paste " + k999Zeros + "] 0 +/-", .display = k999Zeros + "0", .state = F},
    // ---- and below the smallest normal double a digit enters nothing
    {.keys = "[paste " + kZerosTo1E307 + "] 1", .display = kZerosTo1E307 + "1", .state = F, .first = 1e-307},
    {.keys = "[paste " + kZerosTo1E308 + "] 1", .display = kZerosTo1E308, .state = F, .first = 0},
    // ---- a pasted number beyond 15 digits is the number held
    {.keys = "[paste " + k308Nines + "]", .display = "1E308", .state = F, .first = 1e308},
    {.keys = "[paste " + k308Nines + "] 9 + 1 =", .display = "10", .state = R, .first = 10},
};

class NumberEntry : public KeySequenceTest { };

TEST_P(NumberEntry, KeySequence)
{
    Check(GetParam());
}

INSTANTIATE_TEST_SUITE_P(FromStartUp, NumberEntry, ::testing::ValuesIn(kRows));

// A clipboard that brings no text changes nothing: neither the display nor
// what is selected in it.
TEST_F(FormFixture, EmptyPasteChangesNothing)
{
    Press("1 2");
    QWidget* edit = form->Edit1->Widget();
    form->Edit1->SetFocus();
    PasteOverAll(edit, "");
    EXPECT_EQ(Display(), "12,");
    EXPECT_EQ(static_cast<QLineEdit*>(edit)->selectedText(), "12,");
    EXPECT_EQ(form->calc.First(), 12);
    Press("3");
    EXPECT_EQ(Display(), "123,");
}

// The context menu's Paste goes the way of the keys' paste: after a result
// it begins a new number.
TEST_F(FormFixture, ContextMenuPasteBeginsANewNumberAfterAResult)
{
    Press("7 + 5 =");
    QApplication::clipboard()->setText("3");
    auto* edit = static_cast<QLineEdit*>(form->Edit1->Widget());
    edit->end(false);
    QContextMenuEvent menuEvent(
        QContextMenuEvent::Mouse, edit->rect().center(), edit->mapToGlobal(edit->rect().center()));
    QApplication::sendEvent(edit, &menuEvent);
    auto* menu = edit->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QLineEdit::tr("&Paste")))
            paste = action;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(Display(), "3");
    Press("=");
    EXPECT_EQ(Display(), "8");
}

// A paste far beyond the limit is refused whole, and without first taking
// the text in character by character.
TEST_F(FormFixture, HugePasteIsRefusedWhole)
{
    Press("1 2 , 5");
    const std::string huge(100'000'000, '9');  // NOLINT(bugprone-string-constructor): huge on purpose
    Press("[paste " + huge + "]");
    EXPECT_EQ(Display(), "12,5");
    EXPECT_EQ(form->calc.First(), 12.5);
    Press("3");
    EXPECT_EQ(Display(), "12,53");
}

}  // namespace
