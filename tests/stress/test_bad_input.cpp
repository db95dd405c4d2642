// SPDX-License-Identifier: MIT
// Texts that are no plain number, put into the display by the user (set as
// assistive technology does, pasted through the clipboard, or typed into the
// focused display), then an operation key or a digit. Each has one outcome:
// a number is taken as the one being typed; a paste that is no number is
// refused at once, and characters that no key has enter nothing; set, the
// text stays, nothing is stored and the key that needs the number reports
// it, and a digit then starts a new number. Afterwards the calculator still works.
#include <QClipboard>
#include <QMimeData>
#include <cmath>
#include <optional>

#include "../DisplayInput.h"
#include "../FormFixture.h"
#include "../Messages.h"
#include "../SameDouble.h"
#include "sysutils.h"

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
const std::string kThird = "0," + std::string(998, '3');
const std::string kThird15 = "0," + std::string(15, '3');
const std::string kOnes(1000, '1');

struct Row {
    const char* name;
    std::string text;  // what is put in
    std::optional<std::string> shown = std::nullopt;  // what the display then holds, if not the text
    std::optional<double> number = std::nullopt;  // the number taken; none: the text is no number
    std::string afterDigit;  // the display once "7" is entered after it
    double digit;  // the first operand then
    bool pasted = true;  // false: a paste reads it in another spelling (the paste tests)
};

const Row kRows[] = {
    {.name = "Empty", .text = "", .afterDigit = "7,", .digit = 7},
    {.name = "Blank", .text = " ", .afterDigit = "7,", .digit = 7},
    {.name = "Word", .text = "abc", .afterDigit = "7,", .digit = 7},
    {.name = "DecimalPoint", .text = "1.5", .afterDigit = "7,", .digit = 7, .pasted = false},
    {.name = "TwoCommas", .text = "1,2,3", .afterDigit = "7,", .digit = 7},
    {.name = "DoubleMinus", .text = "--5", .afterDigit = "7,", .digit = 7},
    {.name = "PlusSign", .text = "+5", .number = 5, .afterDigit = "57,", .digit = 57},
    {.name = "NegativeZero", .text = "-0", .number = -0.0, .afterDigit = "-7,", .digit = -7},
    {.name = "BlanksAround", .text = " 4,5E1 ", .number = 45, .afterDigit = "457,", .digit = 457},
    {.name = "ExponentWithoutDigits", .text = "5e", .afterDigit = "7,", .digit = 7},
    // Beyond the double's range, and the words for what is no number: no number here.
    {.name = "Overflow", .text = "1e400", .afterDigit = "7,", .digit = 7},
    {.name = "NegativeOverflow", .text = "-1e400", .afterDigit = "7,", .digit = 7},
    {.name = "Underflow", .text = "1e-400", .shown = "0", .number = 0.0, .afterDigit = "7,", .digit = 7},
    {.name = "NotANumberWord", .text = "nan", .afterDigit = "7,", .digit = 7},
    {.name = "NegativeInfinity", .text = "-INF", .afterDigit = "7,", .digit = 7},
    // More digits than a double holds: the number held, which takes no
    // further digit; beyond the display's 1 000 characters a text is refused whole.
    {.name = "LongThird",
        .text = kThird,
        .shown = kThird15,
        .number = 0.333333333333333,
        .afterDigit = kThird15,
        .digit = 0.333333333333333},
    {.name = "LongOnes", .text = kOnes, .afterDigit = "7,", .digit = 7},  // beyond the largest double
    {.name = "TooLong", .text = kOnes + "1", .shown = "1,", .number = 1, .afterDigit = "17,", .digit = 17},
    {.name = "AccentsAndEmoji", .text = "árvíztűrő 😀", .afterDigit = "7,", .digit = 7},
    // No QString holds these bytes: each invalid byte arrives as U+FFFD.
    {.name = "InvalidUtf8",
        .text = "\xFF\xFE"
                "12",
        .shown = kReplacement + kReplacement + "12",
        .afterDigit = "7,",
        .digit = 7},
};

void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

enum class Way { Set, Paste, Type };
enum class Then { Plus, Digit };

// Typed, these press keys instead of going into the display.
bool HasKeyCharacter(const std::string& text)
{
    return text.find_first_of("0123456789+-*/=%,.:xXrR@") != std::string::npos;
}

class BadInput : public FormFixture, public ::testing::WithParamInterface<std::tuple<Row, Way, Then>> {
protected:
    void PutIn(const std::string& text, Way way)
    {
        QWidget* edit = form->Edit1->Widget();
        switch (way) {
        case Way::Set: SetAsAssistiveTechnology(edit, text); break;
        case Way::Paste:
            if (IsValidUtf8(text)) {
                PasteOverAll(edit, text);
            } else {
                auto* data = new QMimeData;
                data->setData("text/plain", QByteArray(text.data(), static_cast<qsizetype>(text.size())));
                QApplication::clipboard()->setMimeData(data);
                PasteOverAll(edit);
            }
            break;
        case Way::Type: {
            form->Edit1->SetFocus();
            ASSERT_TRUE(form->Edit1->Focused());
            DeleteAll(edit);
            // One character per key.
            const QString all = QString::fromStdString(text);
            for (qsizetype i = 0; i < all.size(); ++i) {
                const qsizetype n = all.at(i).isHighSurrogate() ? 2 : 1;
                TypeCharacter(edit, all.mid(i, n).toStdString());
                i += n - 1;
            }
            break;
        }
        }
        QApplication::processEvents();
    }
};

TEST_P(BadInput, TakesTheNumberOrKeepsTheTextAndGoesOn)
{
    const auto& [row, way, then] = GetParam();
    const std::string given = row.shown.value_or(row.text);
    const bool tooLong = row.shown == "1,";
    // A paste that is no number is refused at once, naming what it brought;
    // typed, no character of these has a key, and each enters nothing.
    const bool refused = way == Way::Paste && !row.number && !tooLong && given != " ";
    const bool typedAway = way == Way::Type;
    const bool taken = row.number && !typedAway;
    const std::string shown = refused || (tooLong && way == Way::Paste) ? "1," : typedAway ? "" : given;
    const double first = taken ? *row.number : 1;

    Press("1");
    ASSERT_EQ(Display(), "1,");
    PutIn(row.text, way);
    ASSERT_EQ(Display(), way == Way::Paste && given == " " ? "1," : shown);
    ASSERT_TRUE(IsValidUtf8(Display()));
    if (refused)
        EXPECT_EQ(errors, std::vector<std::string> {NotANumber(given)});
    else
        EXPECT_TRUE(errors.empty()) << errors.front();
    errors.clear();
    EXPECT_PRED2(SameDouble, form->calc.First(), first) << "the number on display is the one typed";
    EXPECT_EQ(int(form->inputState), TForm1::FirstEntry);

    const bool holdsNumber = taken || refused || Display() == "1,";
    if (then == Then::Plus) {
        const std::string before = Display();
        Press("+");
        EXPECT_EQ(Display(), before);
        if (holdsNumber) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_PRED2(SameDouble, form->calc.First(), first);
            EXPECT_EQ(int(form->inputState), TForm1::OperatorPending);
            EXPECT_EQ(PendingCaption(), "+");
        } else {
            EXPECT_EQ(errors, std::vector<std::string> {NotANumber(before)});
            EXPECT_EQ(form->calc.First(), 1) << "nothing stored";
            EXPECT_EQ(int(form->inputState), TForm1::FirstEntry) << "state unchanged";
            EXPECT_EQ(PendingCaption(), "");
        }
    } else {
        Press("7");
        EXPECT_TRUE(errors.empty()) << errors.front();
        if (taken) {
            EXPECT_EQ(Display(), row.afterDigit);
            EXPECT_PRED2(SameDouble, form->calc.First(), row.digit);
        } else if (holdsNumber) {
            EXPECT_EQ(Display(), "17,");
        } else {
            EXPECT_EQ(Display(), "7,");
        }
        EXPECT_EQ(int(form->inputState), TForm1::FirstEntry);
    }

    errors.clear();
    Press("C 2 + 3 =");
    EXPECT_EQ(Display(), "5");
    EXPECT_TRUE(errors.empty());
}

std::string Name(const ::testing::TestParamInfo<BadInput::ParamType>& info)
{
    static const char* const ways[] = {"Set", "Paste", "Type"};
    const auto& [row, way, then] = info.param;
    return std::string(row.name) + ways[int(way)] + (then == Then::Plus ? "ThenPlus" : "ThenDigit");
}

// Every row set and pasted; typed too where it can be: typed digits and
// operators go to the calculator, and invalid bytes have no key. An empty paste brings nothing
// and changes nothing (EmptyPasteChangesNothing).
std::vector<BadInput::ParamType> Cases()
{
    std::vector<BadInput::ParamType> cases;
    for (const Row& row : kRows)
        for (Way way : {Way::Set, Way::Paste, Way::Type})
            if ((way != Way::Type || (!HasKeyCharacter(row.text) && IsValidUtf8(row.text))) &&
                (way != Way::Paste || (!row.text.empty() && row.pasted)))
                for (Then then : {Then::Plus, Then::Digit})
                    cases.emplace_back(row, way, then);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Texts, BadInput, ::testing::ValuesIn(Cases()), Name);

}  // namespace
