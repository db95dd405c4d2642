// Texts that are no plain number, put into the display by the user (set,
// pasted through the clipboard, or typed into the focused display), then an
// operation key or a digit. Each has one outcome: a number is taken, or the
// conversion error reaches the error handler and nothing changes. Afterwards
// the calculator still works.
#include <QClipboard>
#include <QMimeData>
#include <cmath>
#include <limits>

#include "../FormFixture.h"
#include "StormDriver.h"

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD

struct Row {
    const char* name;
    std::string text;                  // what is put in
    std::string shown;                 // what the display then holds ("" = as put in)
    std::optional<double> plus;        // taken by "+" as first operand; none: the conversion error
    std::string afterDigit;            // the display once "7" is entered after it
    std::optional<double> digit;       // taken by "7"; none: the conversion error
};

const Row kRows[] = {
    {"Empty", "", "", std::nullopt, "7,", 7},
    {"Blank", " ", "", std::nullopt, "7,", 7},
    {"Word", "abc", "", std::nullopt, "ab7,", std::nullopt},
    {"DecimalPoint", "1.5", "", std::nullopt, "1.7,", std::nullopt},
    {"TwoCommas", "1,2,3", "", std::nullopt, "1,2,7,", std::nullopt},
    {"DoubleMinus", "--5", "", std::nullopt, "--7,", std::nullopt},
    {"PlusSign", "+5", "", 5, "+7,", 7},
    {"NegativeZero", "-0", "", -0.0, "-7,", -7},
    {"BlanksAround", " 4,5E1 ", "", 45, " 4,5E17,", std::nullopt},
    {"ExponentWithoutDigits", "5e", "", std::nullopt, "57,", 57},
    {"Overflow", "1e400", "", kInf, "1e407,", std::nullopt},
    {"NegativeOverflow", "-1e400", "", -kInf, "-1e407,", std::nullopt},
    {"Underflow", "1e-400", "", 0.0, "1e-407,", std::nullopt},
    {"NotANumberWord", "nan", "", kNaN, "na7,", std::nullopt},
    {"NegativeInfinity", "-INF", "", -kInf, "-IN7,", std::nullopt},
    // 100 000 characters: far more digits than a double keeps.
    {"LongThird", "0," + std::string(99'998, '3'), "", 1.0 / 3, "7,", 7},
    {"LongOnes", std::string(100'000, '1'), "", kInf, std::string(99'999, '1') + "7,", kInf},
    {"AccentsAndEmoji", "árvíztűrő 😀", "", std::nullopt, "árvíztűrő 7,", std::nullopt},
    // No QString holds these bytes: each invalid byte arrives as U+FFFD.
    {"InvalidUtf8", "\xFF\xFE" "12", kReplacement + kReplacement + "12", std::nullopt,
     kReplacement + kReplacement + "17,", std::nullopt},
};

void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

enum class Way { Set, Paste, Type };
enum class Then { Plus, Digit };

bool HasDigit(const std::string& text) { return text.find_first_of("0123456789") != std::string::npos; }

class BadInput : public FormFixture, public ::testing::WithParamInterface<std::tuple<Row, Way, Then>> {
protected:
    void PutIn(const std::string& text, Way way)
    {
        QWidget* edit = form->Edit1->Widget();
        switch (way) {
        case Way::Set:
            form->Edit1->SetText(text);
            break;
        case Way::Paste:
            if (IsValidUtf8(text)) {
                QApplication::clipboard()->setText(QString::fromStdString(text));
            } else {
                auto* data = new QMimeData;
                data->setData("text/plain", QByteArray(text.data(), static_cast<qsizetype>(text.size())));
                QApplication::clipboard()->setMimeData(data);
            }
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::Type: {
            form->Edit1->SetFocus();
            ASSERT_TRUE(form->Edit1->Focused());
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            // One character per key; ASCII through the key Qt gives it.
            const QString all = QString::fromStdString(text);
            for (qsizetype i = 0; i < all.size(); ++i) {
                const qsizetype n = all.at(i).isHighSurrogate() ? 2 : 1;
                const QString one = all.mid(i, n);
                if (one.at(0).unicode() < 0x80)
                    QTest::keyClick(edit, static_cast<char>(one.at(0).unicode()));
                else
                    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, one, Qt::NoModifier);
                i += n - 1;
            }
            break;
        }
        }
        QApplication::processEvents();
    }

    static bool Same(double a, double b) { return storm::Same(a, b); }
};

TEST_P(BadInput, TakesTheNumberOrReportsItAndGoesOn)
{
    const auto& [row, way, then] = GetParam();
    const std::string shown = row.shown.empty() ? row.text : row.shown;

    Press("1");
    ASSERT_EQ(Display(), "1,");
    PutIn(row.text, way);
    ASSERT_EQ(Display(), shown);
    ASSERT_TRUE(IsValidUtf8(Display()));
    ASSERT_TRUE(errors.empty());

    const std::optional<double> taken = then == Then::Plus ? row.plus : row.digit;
    const std::string display = then == Then::Plus ? shown : row.afterDigit;
    Press(then == Then::Plus ? "+" : "7");
    EXPECT_EQ(Display(), display);
    if (taken) {
        EXPECT_TRUE(errors.empty()) << errors.front();
        EXPECT_PRED2(Same, form->calc.First(), *taken);
        EXPECT_EQ(int(form->inputState), then == Then::Plus ? TForm1::OperatorPending : TForm1::FirstEntry);
        EXPECT_EQ(PendingCaption(), then == Then::Plus ? "+" : "");
    } else {
        EXPECT_EQ(errors, std::vector<std::string>{storm::NotANumber(display)});
        EXPECT_EQ(form->calc.First(), 1) << "nothing stored";
        EXPECT_EQ(int(form->inputState), TForm1::FirstEntry) << "state unchanged";
        EXPECT_EQ(PendingCaption(), "");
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

// Every row set and pasted; typed too where it can be: typed digits go to the
// calculator, and invalid bytes have no key.
std::vector<BadInput::ParamType> Cases()
{
    std::vector<BadInput::ParamType> cases;
    for (const Row& row : kRows)
        for (Way way : {Way::Set, Way::Paste, Way::Type})
            if (way != Way::Type || (!HasDigit(row.text) && IsValidUtf8(row.text)))
                for (Then then : {Then::Plus, Then::Digit})
                    cases.emplace_back(row, way, then);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Texts, BadInput, ::testing::ValuesIn(Cases()), Name);

}  // namespace
