// SPDX-License-Identifier: MIT
// What a screen reader gets from the window: the display's text pieces at
// every offset, the announcements of its changes, and the About panel as a
// dialog that takes the focus and gives it back.
#include <QAccessible>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <string>
#include <utility>

#include "FormFixture.h"
#include "TextUnits_p.h"

namespace {

using Boundary = QAccessible::TextBoundaryType;

struct UnitCase {
    const char16_t* text;
    int offset;
    Boundary boundary;
    TextUnit at, before, after;
};

const TextUnit none {-1, -1};

// (A table, laid out by hand.)
// clang-format off
const UnitCase unitCases[] = {
    // Characters: the one at the offset; at the end there is none, before it the last.
    {u"12", 0, QAccessible::CharBoundary, {0, 1}, {0, 0}, {1, 2}},
    {u"12", 1, QAccessible::CharBoundary, {1, 2}, {0, 1}, {2, 2}},
    {u"12", 2, QAccessible::CharBoundary, {2, 2}, {1, 2}, {2, 2}},
    {u"12", -1, QAccessible::CharBoundary, none, none, none},
    {u"12", 3, QAccessible::CharBoundary, none, none, none},
    {u"", 0, QAccessible::CharBoundary, {0, 0}, {0, 0}, {0, 0}},
    // A surrogate pair is one character, from either half.
    {u"a\U0001D7D9b", 1, QAccessible::CharBoundary, {1, 3}, {0, 1}, {3, 4}},
    {u"a\U0001D7D9b", 2, QAccessible::CharBoundary, {1, 3}, {0, 1}, {3, 4}},
    {u"a\U0001D7D9b", 3, QAccessible::CharBoundary, {3, 4}, {1, 3}, {4, 4}},
    // Words with their blanks; at the end, the last word.
    {u"A nulla nem", 0, QAccessible::WordBoundary, {0, 2}, {0, 0}, {2, 8}},
    {u"A nulla nem", 1, QAccessible::WordBoundary, {0, 2}, {0, 0}, {2, 8}},
    {u"A nulla nem", 5, QAccessible::WordBoundary, {2, 8}, {0, 2}, {8, 11}},
    {u"A nulla nem", 11, QAccessible::WordBoundary, {8, 11}, {2, 8}, {11, 11}},
    {u"A nulla nem", 12, QAccessible::WordBoundary, none, none, none},
    {u"12", 2, QAccessible::WordBoundary, {0, 2}, {0, 0}, {2, 2}},
    {u"  12", 1, QAccessible::WordBoundary, {0, 2}, {0, 0}, {2, 4}},
    {u"12 ", 3, QAccessible::WordBoundary, {0, 3}, {0, 0}, {3, 3}},
    {u"", 0, QAccessible::WordBoundary, {0, 0}, {0, 0}, {0, 0}},
    {u"", -1, QAccessible::WordBoundary, none, none, none},
    // Sentences, lines and paragraphs: the one line is all of them.
    {u"A nulla nem", 4, QAccessible::SentenceBoundary, {0, 11}, {0, 0}, {11, 11}},
    {u"A nulla nem", 11, QAccessible::LineBoundary, {0, 11}, {0, 0}, {11, 11}},
    {u"A nulla nem", 0, QAccessible::ParagraphBoundary, {0, 11}, {0, 0}, {11, 11}},
    {u"A nulla nem", 11, QAccessible::NoBoundary, {0, 11}, {0, 0}, {11, 11}},
    {u"", 0, QAccessible::LineBoundary, {0, 0}, {0, 0}, {0, 0}},
    {u"12", 3, QAccessible::LineBoundary, none, none, none},
};
// clang-format on

std::string Shown(TextUnit u)
{
    return "(" + std::to_string(u.start) + ", " + std::to_string(u.end) + ")";
}

TEST(TextUnits, EveryPieceIsFoundAtBeforeAndAfterEveryOffset)
{
    for (const UnitCase& c : unitCases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " at " + std::to_string(c.offset) + " by " + std::to_string(c.boundary));
        EXPECT_EQ(Shown(UnitAt(text, c.offset, c.boundary)), Shown(c.at));
        EXPECT_EQ(Shown(UnitBefore(text, c.offset, c.boundary)), Shown(c.before));
        EXPECT_EQ(Shown(UnitAfter(text, c.offset, c.boundary)), Shown(c.after));
    }
}

class ScreenReader : public FormFixture {
protected:
    static QAccessibleInterface* Accessible(TControl* control)
    {
        return QAccessible::queryAccessibleInterface(control->Widget());
    }

    // The window's notification: what it last announced, while shown.
    QString Announced() const
    {
        QAccessibleInterface* window = Accessible(form);
        for (int i = 0; i < window->childCount(); ++i)
            if (QAccessibleInterface* c = window->child(i); c->role() == QAccessible::Notification)
                return c->state().invisible ? QString() : c->text(QAccessible::Name);
        return "none";
    }
};

TEST_F(ScreenReader, EveryChangeOfTheDisplayIsAnnounced)
{
    EXPECT_EQ(Announced(), "") << "start-up announces nothing";
    // Each key and what the notification then says.
    const std::pair<const char*, const char*> steps[] = {{"7", "7,"}, {"+", "7,"}, {"5", "5,"}, {"=", "12"},
        {"C", "0,"}, {"1", "1,"}, {"/", "1,"}, {"0", "0,"}, {"=", "A nulla nem lehet osztó"}, {"MR", "0"}};
    for (auto [key, said] : steps) {
        Press(key);
        EXPECT_EQ(Announced(), said) << key;
    }
    // What the user types into the display, a screen reader echoes itself.
    Press("[type x]");
    EXPECT_EQ(Display(), "0x");
    EXPECT_EQ(Announced(), "0");
}

TEST_F(ScreenReader, DisplayAnswersEveryTextQueryWithOneAttributeRun)
{
    QAccessibleTextInterface* text = Accessible(form->Edit1)->textInterface();
    ASSERT_NE(text, nullptr);
    for (const std::string& content : {std::string(), std::string("12"), std::string(1000, '7')}) {
        form->Edit1->SetText(content);
        const int length = text->characterCount();
        for (int offset : {-1, 0, length, length + 1})
            for (Boundary b : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                     QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                int start = 0, end = 0;
                text->textAtOffset(offset, b, &start, &end);
                text->textBeforeOffset(offset, b, &start, &end);
                text->textAfterOffset(offset, b, &start, &end);
                text->attributes(offset, &start, &end);
                EXPECT_EQ(start, 0);
                EXPECT_EQ(end, length);
            }
    }
}

TEST_F(ScreenReader, AboutPanelIsADialogThatTakesTheFocusAndEscapeGivesItBack)
{
    QAccessibleInterface* dialog = Accessible(form->Panel1);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), "Névjegy");
    EXPECT_EQ(dialog->text(QAccessible::Description),
        "Pelikon számológép 1.0. Készítette: a Pelikon fejlesztői. Budapest. 2026. december");
    EXPECT_EQ(Accessible(form->BitBtn4)->text(QAccessible::Name), "Bezárás");
    EXPECT_EQ(form->BitBtn4->Caption(), "X");

    form->gomb7->SetFocus();
    form->Nvjegy1->Click();
    EXPECT_TRUE(form->BitBtn4->Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->Panel1->Visible());
    EXPECT_FALSE(form->Panel1->Enabled());
    EXPECT_TRUE(form->gomb7->Focused()) << "back where it was";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // with the panel closed, Escape is C
    EXPECT_TRUE(form->gomb7->Focused());
    EXPECT_EQ(Display(), "0,");

    // Closed by its X with the mouse, it gives the focus back too.
    form->Nvjegy1->Click();
    Click(form->BitBtn4);
    EXPECT_TRUE(form->gomb7->Focused());
}

TEST_F(ScreenReader, F10OpensTheMenuBar)
{
    QMenuBar* bar = static_cast<QMainWindow*>(form->Widget())->menuBar();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "F10 opens the first menu";
    EXPECT_EQ(menu->title(), "Súgó");
    menu->close();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form->S1->Action()->text(), "Súgó") << "no caption changes";
    EXPECT_FALSE(bar->isNativeMenuBar());
    // A lone Alt is Qt's own, and needs a real keyboard: the desktop test has it.
}

}  // namespace
