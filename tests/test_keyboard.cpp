// SPDX-License-Identifier: MIT
// The keyboard on the real window (offscreen): which key a press presses,
// by the key Qt reports and the character it types, wherever the focus is;
// the copy and paste keys through the real clipboard. Which character a key
// types on which layout is the end-to-end tests' business (X11, Wayland):
// offscreen there is no keymap, and the press's text is its character.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "KeySequence.h"

namespace {

using namespace states;

// One key press: "7", "+", "Enter", "kp7" (the keypad's 7), "kpHome" (the
// keypad's 7 with NumLock off), "shift+3:+" (with Shift, typing +),
// "ctrl+c". A press types the character it names unless ":" says otherwise.
struct Stroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

Stroke ParseStroke(std::string token)
{
    Stroke s;
    std::optional<std::string> text;
    if (const std::size_t colon = token.find(':', 1); colon != std::string::npos) {
        text = token.substr(colon + 1);
        token.resize(colon);
    }
    const std::pair<const char*, Qt::KeyboardModifier> held[] = {
        {"ctrl+", Qt::ControlModifier}, {"shift+", Qt::ShiftModifier}, {"alt+", Qt::AltModifier}};
    for (bool more = true; more;) {
        more = false;
        for (const auto& [prefix, modifier] : held)
            if (token.starts_with(prefix) && token.size() > std::string_view(prefix).size()) {
                s.modifiers |= modifier;
                token.erase(0, std::string_view(prefix).size());
                more = true;
            }
    }
    if (token.starts_with("kp") && token.size() > 2) {
        s.modifiers |= Qt::KeypadModifier;
        token.erase(0, 2);
    }
    static const std::map<std::string, std::pair<Qt::Key, const char*>> named = {{"Enter", {Qt::Key_Enter, "\r"}},
        {"Return", {Qt::Key_Return, "\r"}}, {"Escape", {Qt::Key_Escape, "\x1b"}}, {"Delete", {Qt::Key_Delete, "\x7f"}},
        {"Backspace", {Qt::Key_Backspace, "\b"}}, {"Home", {Qt::Key_Home, ""}}, {"End", {Qt::Key_End, ""}},
        {"Space", {Qt::Key_Space, " "}}, {"Insert", {Qt::Key_Insert, ""}}, {"F9", {Qt::Key_F9, ""}},
        {"F10", {Qt::Key_F10, ""}}, {"Down", {Qt::Key_Down, ""}}, {"Right", {Qt::Key_Right, ""}},
        {"×", {Qt::Key_multiply, "×"}}, {"÷", {Qt::Key_division, "÷"}}};
    if (const auto found = named.find(token); found != named.end()) {
        s.key = found->second.first;
        s.text = QString::fromUtf8(found->second.second);
    } else {
        // A character: its key as Qt names it, the capital for a letter.
        const char c = token.at(0);
        s.key = static_cast<Qt::Key>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        s.text = QString::fromStdString(token);
    }
    if (s.modifiers & Qt::ControlModifier)
        s.text.clear();
    if (text)
        s.text = QString::fromStdString(*text);
    return s;
}

// Where the keyboard focus is before the first press.
enum class Focus { Key, Display, AboutPanel };

struct KeyboardRow {
    std::string what;
    Focus focus;
    std::string presses;  // strokes separated by blanks
    std::string display;
    std::int8_t state;
    bool aboutShown = false;  // the About panel afterwards
    std::optional<std::string> pending = std::nullopt;
};

void PrintTo(const KeyboardRow& row, std::ostream* os)
{
    *os << row.what;
}

class Keyboard : public FormFixture {
protected:
    void FocusOn(Focus focus)
    {
        if (focus == Focus::Display)
            form->Edit1->SetFocus();
        else if (focus == Focus::AboutPanel)
            form->Nvjegy1->Click();
        else
            form->gomb5->SetFocus();
        QApplication::processEvents();
    }

    // Each stroke pressed and released where the keys go: an open menu, or the focused control.
    void Type(const std::string& presses)
    {
        std::istringstream strokes(presses);
        for (std::string token; strokes >> token;) {
            const Stroke s = ParseStroke(token);
            QWidget* target =
                QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
            ASSERT_NE(target, nullptr) << token;
            QTest::sendKeyEvent(QTest::Press, target, s.key, s.text, s.modifiers);
            QTest::sendKeyEvent(QTest::Release, target, s.key, s.text, s.modifiers);
            QApplication::processEvents();
        }
    }

    std::string Clipboard() const { return QApplication::clipboard()->text().toStdString(); }
};

class KeyboardTable : public Keyboard, public ::testing::WithParamInterface<KeyboardRow> { };

const KeyboardRow kRows[] = {
    // ---- the character typed presses the key of that caption
    {"operators", Focus::Key, "7 + 5 = * 2 = - 4 = / 5 =", "4", R},
    {"percent", Focus::Key, "2 0 0 + 1 0 % =", "220", R},
    {"comma and point", Focus::Key, "7 , 5 + 1 . 5 =", "9", R},
    {"a digit key typing an operator presses it (Shift+3 is + on a Hungarian keyboard)", Focus::Key,
        "7 shift+3:+ 5 shift+7:=", "12", R},
    {"a digit key typing no key's character enters nothing (Shift+1 is ! on a US keyboard)", Focus::Key,
        "shift+1:! shift+9:( 3 shift+0:)", "3,", F},
    {"brackets enter nothing: (5+3)*2=", Focus::Key, "shift+9:( 5 shift+=:+ 3 shift+0:) shift+8:* 2 =", "16", R},
    {": is / and x is *", Focus::Key, "8 shift+.:: 2 = x 3 = X 2 =", "24", R},
    {"Ctrl or Alt with a digit enters the digit", Focus::Key, "ctrl+4 ctrl+shift+3 alt+5", "435,", F},
    {"× and ÷ are * and /", Focus::Key, "6 × 7 = ÷ 2 =", "21", R},
    {"letters and other characters press nothing", Focus::Key, "1 a Z ! ( 2", "12,", F},
    {"a typed operator works on the 0 shown at start: -5+3=", Focus::Key, "- 5 + 3 =", "-2", R},
    // ---- every key a keystroke away
    {"@ is the square root, R and r the reciprocal", Focus::Key, "9 @ + 4 r = R", "0,307692307692308", R},
    {"F9 changes the sign", Focus::Key, "5 F9 + 3 =", "-2", R},
    {"Ctrl+M stores, Ctrl+P adds, Ctrl+R recalls", Focus::Key, "5 ctrl+m 3 ctrl+p C ctrl+r", "8", R},
    {"Ctrl+L clears the memory", Focus::Key, "5 ctrl+m ctrl+l ctrl+r", "0", R},
    {"in the display the memory keys and R are the calculator's", Focus::Display, "5 ctrl+m C ctrl+r r", "0,2", R},
    // ---- the numeric keypad
    {"keypad digits, operators and Enter with NumLock on", Focus::Key, "kp7 kp+ kp5 kpEnter kp* kp2 kpEnter", "24", R},
    {"the keypad's decimal key, a point", Focus::Key, "kp1 kp. kp5 kp+ kp1 kpEnter", "2,5", R},
    {"the keypad's decimal key, a comma", Focus::Key, "kp1 kp, kp5", "1,5", F},
    {"the keypad's digits with NumLock off move, and enter nothing", Focus::Key, "1 kpHome kpEnd 2", "12,", F},
    {"the keypad's Delete, with NumLock off, is CE", Focus::Key, "7 + 5 kpDelete =", "7", R},
    // ---- Enter, Escape, Delete and Backspace
    {"Enter presses =, not the focused key", Focus::Key, "7 + 5 Return", "12", R},
    {"Escape presses C", Focus::Key, "7 + 5 Escape", "0,", S, false, ""},
    {"Delete presses CE", Focus::Key, "7 + 5 Delete =", "7", R},
    {"Backspace presses Backspace", Focus::Key, "1 2 3 Backspace", "12,", F},
    {"Space presses the focused key", Focus::Key, "Space Space", "55,", F},
    {"Space right after a typed digit enters nothing: 12 500+1=", Focus::Key, "1 2 Space 5 0 0 + 1 =", "12501", R},
    {"Space after a typed digit and an operator presses the focused key", Focus::Key, "1 + Space =", "6", R},
    // ---- in the display, the editing keys edit its text; digits and operators still go to the calculator
    {"typing 12+3= into the display", Focus::Display, "1 2 + 3 =", "15", R},
    {"Backspace in the display takes its last character", Focus::Display, "1 2 3 Backspace 4", "1234,", F},
    {"Delete in the display takes the character after the cursor", Focus::Display, "1 2 3 Home Delete", "23,", F},
    {"letters enter nothing in the display either", Focus::Display, "1 2 y Y e", "12,", F},
    {"Space in the display enters nothing", Focus::Display, "1 2 Space 5", "125,", F},
    {"Enter in the display presses =", Focus::Display, "7 + 5 Enter", "12", R},
    {"Escape in the display presses C", Focus::Display, "1 2 Escape", "0,", S},
    // ---- the About panel: its X has the focus
    {"keys work while the About panel shows", Focus::AboutPanel, "7 + 5 =", "12", R, true},
    {"Escape closes the About panel and presses no C", Focus::AboutPanel, "7 Escape", "7,", F},
    {"Enter on the About panel's X presses it, not =", Focus::AboutPanel, "7 + 5 Return", "5,", E, false, "+"},
    // ---- the menu keeps its keys
    {"Escape closes the open menu and presses no C", Focus::Key, "7 F10 Escape Escape", "7,", F},
    {"Enter in the open menu chooses its item, not =", Focus::Key, "7 + 5 F10 Right Down Return", "5,", E, true, "+"},
};

TEST_P(KeyboardTable, PressesItsKey)
{
    const KeyboardRow& row = GetParam();
    FocusOn(row.focus);
    Type(row.presses);
    EXPECT_EQ(Display(), row.display);
    EXPECT_EQ(int(form->inputState), int(row.state));
    if (row.pending) {
        EXPECT_EQ(PendingCaption(), *row.pending);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(form->Panel1->Visible(), row.aboutShown);
}

std::string RowName(const ::testing::TestParamInfo<KeyboardRow>& info)
{
    return "Row" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Presses, KeyboardTable, ::testing::ValuesIn(kRows), RowName);

TEST_F(Keyboard, FocusStaysWhereItWas)
{
    FocusOn(Focus::Key);
    Type("7 + 5 Enter Escape Delete Backspace");
    EXPECT_TRUE(form->gomb5->Focused());
    FocusOn(Focus::Display);
    Type("7 + 5 Enter Escape");
    EXPECT_TRUE(form->Edit1->Focused());
}

// ---- Ctrl+C copies the number shown, wherever the focus is

TEST_F(Keyboard, CtrlCCopiesTheNumberShownAsTheCalculatorWritesIt)
{
    FocusOn(Focus::Key);
    const std::pair<const char*, const char*> cases[] = {{"7 ctrl+c", "7"}, {"1 2 , 5 ctrl+c", "12,5"},
        {"0 ctrl+c", "0"}, {"7 + 5 = ctrl+c", "12"}, {"1 / 3 = ctrl+c", "0,333333333333333"},
        {"7 / 0 = ctrl+c", kZeroDivide.c_str()}, {"5 + 2 Enter ctrl+Insert", "7"}};
    for (const auto& [presses, copied] : cases) {
        SCOPED_TRACE(presses);
        QApplication::clipboard()->clear();
        Type(std::string("Escape ") + presses);
        EXPECT_EQ(Clipboard(), copied);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Keyboard, CtrlCInTheDisplayCopiesItsSelectionOrElseTheNumber)
{
    FocusOn(Focus::Display);
    Type("1 2 3 ctrl+c");
    EXPECT_EQ(Clipboard(), "123");
    Type("ctrl+a ctrl+c");
    EXPECT_EQ(Clipboard(), "123,") << "the selection, as it stands";
    auto* edit = static_cast<QLineEdit*>(form->Edit1->Widget());
    edit->setSelection(1, 1);
    Type("ctrl+c");
    EXPECT_EQ(Clipboard(), "2");
}

TEST_F(Keyboard, PastedTextsCopyAsTheCalculatorWritesThem)
{
    FocusOn(Focus::Key);
    const std::pair<const char*, const char*> cases[] = {
        {"007", "7"}, {" 12\n", "12"}, {"1,5E3", "1500"}, {"1E20", "1E20"}};
    for (const auto& [pasted, copied] : cases) {
        SCOPED_TRACE(pasted);
        QApplication::clipboard()->setText(pasted);
        Type("ctrl+v ctrl+c");
        EXPECT_EQ(Clipboard(), copied);
    }
}

// ---- Ctrl+V and Shift+Insert paste into the display, wherever the focus is

TEST_F(Keyboard, PasteKeysAtAKeyReplaceTheDisplay)
{
    FocusOn(Focus::Key);
    QApplication::clipboard()->setText("42");
    Type("7 + ctrl+v =");
    EXPECT_EQ(Display(), "49");
    Type("1 2 shift+Insert");
    EXPECT_EQ(Display(), "42") << "over the number being typed: the display shows no cursor to paste at";
    EXPECT_EQ(form->calc.First(), 42);
    Type("5");
    EXPECT_EQ(Display(), "425,");
    EXPECT_TRUE(form->gomb5->Focused()) << "the focus stays on the key";
}

TEST_F(Keyboard, PasteKeysInTheDisplayPasteAtItsCursor)
{
    FocusOn(Focus::Display);
    QApplication::clipboard()->setText("3");
    Type("1 2 ctrl+v");
    EXPECT_EQ(Display(), "12,3");
    EXPECT_EQ(form->calc.First(), 12.3);
}

TEST_F(Keyboard, PasteKeysWithNoTextOnTheClipboardChangeNothing)
{
    FocusOn(Focus::Key);
    QApplication::clipboard()->clear();
    Type("1 2 ctrl+v");
    EXPECT_EQ(Display(), "12,");
    EXPECT_FALSE(form->Edit1->HasSelection());
    EXPECT_TRUE(errors.empty());
}

// ---- pasted numbers in the spellings people copy them in

class PastedSpelling : public KeySequenceTest { };

const std::string kNbsp = "\u00A0", kThin = "\u2009", kNarrow = "\u202F";

const KeySequence kSpellings[] = {
    // Groups of three split by spaces: plain, no-break, thin, narrow no-break.
    {.keys = "[paste 1 234 567,5] + 1 =", .display = "1234568,5", .state = R},
    {.keys = "[paste 1" + kNbsp + "234" + kNbsp + "567,5] + 1 =", .display = "1234568,5", .state = R},
    {.keys = "[paste 1" + kThin + "234" + kThin + "567,5] + 1 =", .display = "1234568,5", .state = R},
    {.keys = "[paste -1" + kNarrow + "234] + 1 =", .display = "-1233", .state = R},
    {.keys = "[paste 1 234.5] + 1 =", .display = "1235,5", .state = R},
    // Points before a decimal comma; commas before a decimal point.
    {.keys = "[paste 1.234.567,5] + 1 =", .display = "1234568,5", .state = R},
    {.keys = "[paste 1.234,5] + 1 =", .display = "1235,5", .state = R},
    {.keys = "[paste 1.234.567] + 1 =", .display = "1234568", .state = R},
    {.keys = "[paste 1,234.5] + 1 =", .display = "1235,5", .state = R},
    {.keys = "[paste 1,234,567] + 1 =", .display = "1234568", .state = R},
    // A decimal point alone.
    {.keys = "[paste 3.14] + 1 =", .display = "4,14", .state = R},
    {.keys = "[paste 0.234] + 1 =", .display = "1,234", .state = R},
    {.keys = "[paste 1.2345] + 1 =", .display = "2,2345", .state = R},
    {.keys = "[paste 1.5E3] + 1 =", .display = "1501", .state = R},
    {.keys = "[paste +.5] + 1 =", .display = "1,5", .state = R},
    {.keys = "[paste  3.14\n] + 1 =", .display = "4,14", .state = R},
    // Shown as the calculator writes it, and continued so.
    {.keys = "[paste 1 234 567,5]", .display = "1234567,5", .state = F, .first = 1234567.5},
    {.keys = "[paste 1.234.567] 8", .display = "12345678,", .state = F, .first = 12345678},
    {.keys = "[paste 3.14] 1", .display = "3,141", .state = F, .first = 3.141},
    {.keys = "7 + [paste-at-end 1 234] =", .display = "1241", .state = R},
    {.keys = "[drop 1.234,5] + 1 =", .display = "1235,5", .state = R},
    // Two readings: refused, and nothing changes.
    {.keys = "7 [paste 1.234]",
        .display = "7,",
        .state = F,
        .first = 7,
        .errors = {TwoReadings("1.234", "1234", "1,234")}},
    {.keys = "7 + [paste -123.456] =",
        .display = "14",
        .state = R,
        .errors = {TwoReadings("-123.456", "-123456", "-123,456")}},
    // The calculator's own spelling reads as it stands: its comma is a decimal comma.
    {.keys = "[paste 1,234] + 1 =", .display = "2,234", .state = R},
    {.keys = "[paste 1,5E3] 4", .display = "15004,", .state = F},
    // No spelling of a number: refused at once, and the next key works on what stood.
    {.keys = "[paste 1 23] +", .display = "0,", .state = O, .errors = {NotANumber("1 23")}},
    {.keys = "[paste 01.234.567] +", .display = "0,", .state = O, .errors = {NotANumber("01.234.567")}},
    {.keys = "7 [paste 1.234,5.6] + 1 =", .display = "8", .state = R, .errors = {NotANumber("1.234,5.6")}},
};

TEST_P(PastedSpelling, ReadsWhereItHasOneReading)
{
    Check(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Pastes, PastedSpelling, ::testing::ValuesIn(kSpellings));

}  // namespace
