// SPDX-License-Identifier: MIT
// What a screen reader gets from the window: the display's text pieces at
// every offset, what each press says, the keys' names, descriptions and
// tooltips, and the About panel as a dialog that holds the focus.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "FormFixture.h"
#include "TextUnits_p.h"

namespace {

using Boundary = QAccessible::TextBoundaryType;

// One row of the table: a text, an offset and a boundary go in, and the pieces expected from
// UnitAt, UnitBefore and UnitAfter stand behind them. Offsets count UTF-16 units, so the text with
// the surrogate pair is four units long, not three.
struct UnitCase {
    const char16_t* text;
    int offset;
    Boundary boundary;
    // Start and end, with the end left out of the piece. For "12" at offset 1 by characters, the
    // piece at it is {1, 2}, the one before {0, 1}, and the one after {2, 2}: empty, at the end of
    // the text.
    TextUnit at, before, after;
};

// The answer for an offset outside the text, below 0 or beyond its length. It is not the same as
// an empty piece: an offset equal to the length is still valid, so "" at 0 gives {0, 0}, while ""
// at -1 gives this.
const TextUnit kNone {-1, -1};

// clang-format off
const UnitCase kUnitCases[] = {
    // Characters: the one at the offset; at the end there is none, before it the last.
    {u"12", 0, QAccessible::CharBoundary, {0, 1}, {0, 0}, {1, 2}},
    {u"12", 1, QAccessible::CharBoundary, {1, 2}, {0, 1}, {2, 2}},
    {u"12", 2, QAccessible::CharBoundary, {2, 2}, {1, 2}, {2, 2}},
    {u"12", -1, QAccessible::CharBoundary, kNone, kNone, kNone},
    {u"12", 3, QAccessible::CharBoundary, kNone, kNone, kNone},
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
    {u"A nulla nem", 12, QAccessible::WordBoundary, kNone, kNone, kNone},
    {u"12", 2, QAccessible::WordBoundary, {0, 2}, {0, 0}, {2, 2}},
    {u"  12", 1, QAccessible::WordBoundary, {0, 2}, {0, 0}, {2, 4}},
    {u"12 ", 3, QAccessible::WordBoundary, {0, 3}, {0, 0}, {3, 3}},
    {u"", 0, QAccessible::WordBoundary, {0, 0}, {0, 0}, {0, 0}},
    {u"", -1, QAccessible::WordBoundary, kNone, kNone, kNone},
    // Sentences, lines and paragraphs: the one line is all of them.
    {u"A nulla nem", 4, QAccessible::SentenceBoundary, {0, 11}, {0, 0}, {11, 11}},
    {u"A nulla nem", 11, QAccessible::LineBoundary, {0, 11}, {0, 0}, {11, 11}},
    {u"A nulla nem", 0, QAccessible::ParagraphBoundary, {0, 11}, {0, 0}, {11, 11}},
    {u"A nulla nem", 11, QAccessible::NoBoundary, {0, 11}, {0, 0}, {11, 11}},
    {u"", 0, QAccessible::LineBoundary, {0, 0}, {0, 0}, {0, 0}},
    {u"12", 3, QAccessible::LineBoundary, kNone, kNone, kNone},
};
// clang-format on

std::string Shown(TextUnit u)
{
    // Both sides of a comparison go through here, so a failure prints the two pairs of numbers as
    // readable text.
    return "(" + std::to_string(u.start) + ", " + std::to_string(u.end) + ")";
}

// Walks the table and asks the three functions about the same offset, since a row is right only if
// the pieces before, at and after it fit together.
TEST(TextUnits, EveryPieceIsFoundAtBeforeAndAfterEveryOffset)
{
    for (const UnitCase& c : kUnitCases) {
        // Reads up to the terminating zero and keeps surrogate halves as two units, which the
        // offsets in the table count on.
        const QString text = QString::fromUtf16(c.text);
        // The three checks below are the same lines for each row, so without this trace a failure
        // would not tell which row it came from. The boundary is printed as its enum number.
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
        // The interface belongs to Qt's own cache, so callers use it and do not delete it.
        return QAccessible::queryAccessibleInterface(control->Widget());
    }

    // The window's notification: what it last announced, while shown, once
    // what the events handled so far had to say is said.
    QString Announced() const
    {
        // Lets queued work run first; without it the name read below could still be that of the
        // press before.
        QApplication::processEvents();
        QAccessibleInterface* bar = nullptr;
        QAccessibleInterface* window = Accessible(form);
        // The status bar is looked up by its role rather than by its position among the window's
        // children, so moving other children does not matter here.
        for (int i = 0; i < window->childCount(); ++i)
            if (QAccessibleInterface* c = window->child(i); c->role() == QAccessible::StatusBar)
                bar = c;
        // The bar must hold exactly one child, the notification. Otherwise a sentence comes back
        // that matches no expected announcement, so the caller's check fails with the reason in
        // its output instead of crashing on a null pointer.
        if (!bar || bar->childCount() != 1 || bar->child(0)->role() != QAccessible::Notification)
            return "no notification in a status bar";
        QAccessibleInterface* notification = bar->child(0);
        // An invisible notification counts as silence and gives an empty string, even if its name
        // still holds an earlier message.
        return notification->state().invisible ? QString() : notification->text(QAccessible::Name);
    }

    // Reads one text role, such as the name or the description, as UTF-8, so that it compares
    // directly with the literals in the tables.
    static std::string Text(TControl* control, QAccessible::Text t)
    {
        return Accessible(control)->text(t).toStdString();
    }

    // A mark the window's notification shows until it says something else:
    // Announced() is the mark after a press that said nothing.
    static constexpr const char* kMark = "—";
    void Mark() const
    {
        form->Edit1->Announce(kMark);
        QApplication::processEvents();
    }
};

TEST_F(ScreenReader, StartUpReadsTheDisplayAndEveryPressIsHeardInWords)
{
    EXPECT_EQ(Announced(), "0,") << "start-up";
    // Each key and what a screen reader then hears: the display's change; an
    // operation the number it waits with and its word; a memory key what it
    // did; where the display stays as it was and the key did nothing, what
    // the display shows, or the message again; never what did not happen.
    const std::pair<const char*, const char*> steps[] = {{"C", "Törlés"}, {"7", "7,"}, {"+", "7 plusz"},
        {"-", "7 mínusz"}, {"*", "7 szorozva"}, {"/", "7 osztva"}, {"5", "5,"}, {"=", "1,4"}, {"=", "0,28"},
        {"C", "0,"}, {"CE", "Bejegyzés törlése"}, {"Backspace", "Nincs mit törölni"}, {"0", "0,"}, {",", "0,"},
        {"5", "0,5"}, {"Backspace", "0,"}, {"Backspace", "0,"}, {"%", "0,"}, {"4", "4,"}, {"1/x", "0,25"},
        {"+/-", "-0,25"}, {"MS", "Memóriába mentve: -0,25"}, {"M+", "Memóriához adva: -0,25. A memóriában: -0,5"},
        {"MR", "-0,5"}, {"C", "0,"}, {"MR", "-0,5"}, {"MR", "-0,5"}, {"MC", "Memória törölve"}, {"MR", "0"},
        {"C", "0,"}, {"1", "1,"}, {"sqrt", "1"}, {"sqrt", "1"}, {"=", "1"}, {"C", "0,"}, {"12", "12,"},
        {"+", "12 plusz"}, {"7", "7,"}, {"-", "19 mínusz"}, {"C", "0,"}, {"1", "1,"}, {"/", "1 osztva"}, {"0", "0,"},
        {"=", "A nulla nem lehet osztó"}, {"+", "A nulla nem lehet osztó"}, {"MS", "A nulla nem lehet osztó"},
        {"Backspace", "A nulla nem lehet osztó"}, {"7", "7,"}, {"C 7 + 1 6 MS", "Memóriába mentve: 23"}};
    for (auto [key, said] : steps) {
        Press(key);
        EXPECT_EQ(Announced(), said) << key;
    }
    // A character no key has enters nothing, and nothing is said of it.
    Mark();
    Press("[type y]");
    EXPECT_EQ(Display(), "23");
    EXPECT_EQ(Announced(), kMark);
}

TEST_F(ScreenReader, KeysAreNamedInWordsAndTheirTooltipsSayWhatTheyHear)
{
    struct KeyTexts {
        const char* caption;
        const char* name;
        const char* description;
        const char* tooltip;
    };
    // Each key but a digit names its keyboard key, a digit being typed as the number it is.
    const KeyTexts keys[] = {{"sqrt", "Négyzetgyök", "Billentyű: @", "Négyzetgyök. Billentyű: @"},
        {",", "Tizedesvessző", "Billentyű: , vagy .", "Tizedesvessző. Billentyű: , vagy ."},
        {"1/x", "Reciprok", "Billentyű: R", "Reciprok. Billentyű: R"},
        {"+/-", "Előjelváltás", "Billentyű: F9", "Előjelváltás. Billentyű: F9"},
        {"MS", "Memóriába mentés", "Billentyű: Ctrl+M", "Memóriába mentés. Billentyű: Ctrl+M"},
        {"M+", "Memóriához adás", "Billentyű: Ctrl+P", "Memóriához adás. Billentyű: Ctrl+P"},
        {"MR", "Memória előhívása", "A memória üres. Billentyű: Ctrl+R",
            "Memória előhívása. A memória üres. Billentyű: Ctrl+R"},
        {"MC", "Memória törlése", "A memória üres. Billentyű: Ctrl+L",
            "Memória törlése. A memória üres. Billentyű: Ctrl+L"},
        {"CE", "Bejegyzés törlése", "Billentyű: Delete", "Bejegyzés törlése. Billentyű: Delete"},
        {"C", "Törlés", "Billentyű: Esc", "Törlés. Billentyű: Esc"},
        {"Backspace", "Utolsó számjegy törlése", "Billentyű: Backspace",
            "Utolsó számjegy törlése. Billentyű: Backspace"},
        {"+", "Összeadás", "Billentyű: +", "Összeadás. Billentyű: +"},
        {"*", "Szorzás", "Billentyű: * vagy X", "Szorzás. Billentyű: * vagy X"},
        {"/", "Osztás", "Billentyű: / vagy :", "Osztás. Billentyű: / vagy :"},
        {"=", "Egyenlő", "Billentyű: = vagy Enter", "Egyenlő. Billentyű: = vagy Enter"}, {"7", "7", "", ""}};
    for (const KeyTexts& k : keys) {
        TBitBtn* key = Key(k.caption);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(Text(key, QAccessible::Name), k.name) << k.caption;
        EXPECT_EQ(Text(key, QAccessible::Description), k.description) << k.caption;
        EXPECT_EQ(key->Widget()->toolTip().toStdString(), k.tooltip) << k.caption;
        EXPECT_EQ(key->Caption(), k.caption) << "the caption stays what is drawn";
    }
    // No word is heard twice for a key: its description never repeats its name.
    for (TBitBtn* key : KeypadKeys(form)) {
        const std::string description = Text(key, QAccessible::Description);
        EXPECT_EQ(description.find(Text(key, QAccessible::Name)), std::string::npos) << key->Caption();
    }
    EXPECT_EQ(Text(form->BitBtn4, QAccessible::Name), "Bezárás");
    EXPECT_EQ(form->BitBtn4->Widget()->toolTip().toStdString(), "Bezárás");
}

TEST_F(ScreenReader, MemoryKeysTellWhatMemoryHolds)
{
    // The keys, then what MR's and MC's descriptions and tooltips then say.
    const std::pair<const char*, const char*> steps[] = {{"5 MS", "A memóriában: 5"}, {"2 M+", "A memóriában: 7"},
        {"C 1 / 0 = M+", "A memóriában: 7"}, {"MC", "A memória üres"}, {"C MS", "A memóriában: 0"},
        {"MC", "A memória üres"}};
    for (auto [keys, held] : steps) {
        Press(keys);
        EXPECT_EQ(Text(form->btnMR, QAccessible::Description), std::string(held) + ". Billentyű: Ctrl+R") << keys;
        EXPECT_EQ(Text(form->btnMC, QAccessible::Description), std::string(held) + ". Billentyű: Ctrl+L") << keys;
        EXPECT_EQ(form->btnMR->Widget()->toolTip().toStdString(),
            std::string("Memória előhívása. ") + held + ". Billentyű: Ctrl+R")
            << keys;
    }
}

TEST_F(ScreenReader, AfterTheErrorBoxTheFocusIsBackAndTheDisplayIsHeard)
{
    Application->OnException = nullptr;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            box->button(QMessageBox::Ok)->click();
            poll.stop();
        }
    });
    poll.start(5);
    Press("7 + [set abc]");
    EXPECT_EQ(Announced(), "7 plusz");
    Mark();
    Press("+");
    EXPECT_EQ(Display(), "abc");
    EXPECT_EQ(Announced(), kMark) << "not while the box shows";
    // The window manager makes the window active again once the box is gone
    // (the offscreen platform leaves that to the caller).
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    EXPECT_TRUE(form->btnPlusz->Focused());
    EXPECT_EQ(Announced(), "abc");

    // With the focus back on the display, the screen reader reads it as it
    // reads any focused control: said once, not twice.
    SetAsAssistiveTechnology(form->Edit1->Widget(), "xyz");
    form->Edit1->SetFocus();
    Mark();
    poll.start(5);
    QTest::keyClick(form->Edit1->Widget(), Qt::Key_Plus);
    form->Widget()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
    EXPECT_TRUE(form->Edit1->Focused());
    EXPECT_EQ(Announced(), kMark);
}

// Every change of the display is heard once, wherever the focus is: a
// paste, the copy key, the About panel closed, a key that did nothing.
TEST_F(ScreenReader, EveryChangeIsHeardOnceAndNothingThatDidNotHappen)
{
    form->gomb5->SetFocus();
    QWidget* key = form->gomb5->Widget();
    Mark();
    QApplication::clipboard()->setText("42");
    QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Announced(), "42") << "a paste with the focus on a key";
    Press("+ 7 =");
    form->gomb5->SetFocus();
    QTest::keyClick(key, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Announced(), "Vágólapra másolva: 49");
    Press("C 123456789012345");
    Mark();
    Press("6");
    EXPECT_EQ(Announced(), kMark) << "a digit the number has no room for: the bell alone";
    EXPECT_EQ(Display(), "123456789012345,");
    form->Nvjegy1->Click();
    QApplication::processEvents();
    Mark();
    form->BitBtn4->Click();
    EXPECT_EQ(Announced(), "123456789012345,") << "back from the About panel";
    Press("C 5 MS 7 M+");
    EXPECT_EQ(Announced(), "Memóriához adva: 7. A memóriában: 12");
}

// Presses no user could make, as a screen reader's client can ask for them:
// keys under the About panel, disabled keys, keys under an open error box.
TEST_F(ScreenReader, KeysTheUserCannotPressDoNothingWhenPressedForTheBus)
{
    const auto pressForTheBus = [](TBitBtn* key) {
        Accessible(key)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(250);  // the press is shown for 100 ms before it clicks
    };
    form->Nvjegy1->Click();
    pressForTheBus(form->gomb5);
    EXPECT_EQ(Display(), "0,") << "a key under the About panel";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    form->gomb5->SetEnabled(false);
    pressForTheBus(form->gomb5);
    EXPECT_EQ(Display(), "0,") << "a disabled key";
    form->gomb5->SetEnabled(true);
    pressForTheBus(form->gomb5);
    EXPECT_EQ(Display(), "5,") << "the same key, showing and enabled";
}

TEST_F(ScreenReader, UnderTheErrorBoxNothingActsAndNoSecondBoxOpens)
{
    Application->OnException = nullptr;
    const auto openBoxes = [] {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox*>(w) && w->isVisible();
        return open;
    };
    // A box opened inside the first is counted and closed, so that the test
    // ends either way.
    int most = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        most = std::max(most, openBoxes());
        if (openBoxes() > 1)
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Ok)->click();
    });
    watch.start(5);
    bool pressedUnder = false;
    QTimer first;
    first.setSingleShot(true);
    QObject::connect(&first, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            first.start(5);
            return;
        }
        // + would raise the same error again, 7 start a number.
        Accessible(form->btnPlusz)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTest::qWait(300);
        static_cast<QAbstractButton*>(form->gomb7->Widget())->click();
        form->Nvjegy1->Action()->trigger();  // as the bus triggers a menu item
        QTest::qWait(50);
        pressedUnder = true;
        box->button(QMessageBox::Ok)->click();
    });
    first.start(5);
    Press("7 + [set abc] +");
    ASSERT_TRUE(pressedUnder);
    EXPECT_EQ(most, 1);
    EXPECT_EQ(Display(), "abc");
    EXPECT_FALSE(form->Panel1->Visible()) << "the menu's About, chosen under the box";
}

TEST_F(ScreenReader, DisplayAnswersEveryTextQueryWithOneAttributeRun)
{
    QAccessibleTextInterface* text = Accessible(form->Edit1)->textInterface();
    ASSERT_NE(text, nullptr);
    // An empty text, a short one and one of a thousand characters; for the empty one, the offsets
    // 0 and length below are the same place.
    for (const std::string& content : {std::string(), std::string("12"), std::string(1000, '7')}) {
        form->Edit1->SetText(content);
        const int length = text->characterCount();
        // Both ends of the text and one step outside each, where an index is most easily out of
        // range.
        for (int offset : {-1, 0, length, length + 1})
            for (Boundary b : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                     QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
                int start = 0, end = 0;
                // The pieces these three calls return are not compared here; they just have to
                // come back for offsets outside the text too. The start and end checked below are
                // those of the attribute run, which spans the whole text whatever the offset.
                text->textAtOffset(offset, b, &start, &end);
                text->textBeforeOffset(offset, b, &start, &end);
                text->textAfterOffset(offset, b, &start, &end);
                text->attributes(offset, &start, &end);
                EXPECT_EQ(start, 0);
                EXPECT_EQ(end, length);
            }
    }
}

TEST_F(ScreenReader, EditsOfTheDisplayStayWithinItsText)
{
    QAccessibleEditableTextInterface* editable = Accessible(form->Edit1)->editableTextInterface();
    ASSERT_NE(editable, nullptr);
    // The extremes of int make careless arithmetic on a range overflow: kMost - kLeast does not
    // fit in an int, so bounds have to be checked before they are subtracted.
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    // From 12345: the range, what replaces it, what the display then shows.
    const struct {
        // The end is not part of the range: 1 to 3 takes out the 2 and the 3 and leaves 145, while
        // 2 to 2 takes out nothing and inserts before the 3.
        int start, end;
        const char* text;
        const char* shown;
    } cases[] = {
        {2, 2, "9", "129345"},
        {1, 3, "", "145"},
        {4, 100, "9", "12349"},  // past the end is the end
        {5, kMost, "9", "123459"},
        {0, kMost, "7", "7"},
        {-1, -1, "9", "12345"},  // before the text, or ending before it starts: refused
        {-1, 2, "", "12345"},
        {kLeast, kMost, "", "12345"},
        {3, 1, "9", "12345"},
        {kMost, 0, "", "12345"},
    };
    for (const auto& c : cases) {
        // Starts each case from the same text, as a refused edit is recognised by 12345 still
        // standing there.
        form->Edit1->SetText("12345");
        editable->replaceText(c.start, c.end, QString::fromLatin1(c.text));
        EXPECT_EQ(Display(), c.shown) << c.start << ", " << c.end << ", " << c.text;
    }
}

TEST_F(ScreenReader, TheDisplayTakenByTabReadsNoSelection)
{
    Press("12");
    QAccessibleTextInterface* text = Accessible(form->Edit1)->textInterface();
    // The control from which one Tab leads into the display, so the focus arrives by keyboard and
    // not by a direct call.
    form->btnSqrt->SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(form->Edit1->Focused());
    auto* edit = static_cast<QLineEdit*>(form->Edit1->Widget());
    EXPECT_EQ(edit->selectedText(), "12,") << "Qt selects it all";
    // Reported as a selection, the text would be read out as selected though the user only moved
    // the focus.
    EXPECT_EQ(text->selectionCount(), 0) << "which is no selection of the user's";
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(text->selectionCount(), 1) << "the user's own is told";
    // Ctrl+A marks the same range that Tab did, yet this one counts: what matters is who made the
    // selection, not how far it reaches.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(text->selectionCount(), 1) << "all of it, selected by the user";
}

TEST_F(ScreenReader, AboutPanelIsADialogThatTakesTheFocusAndEscapeGivesItBack)
{
    // Role and texts are asked for before the menu item is clicked, so they do not depend on the
    // panel having been opened.
    QAccessibleInterface* dialog = Accessible(form->Panel1);
    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), "Névjegy");
    EXPECT_EQ(dialog->text(QAccessible::Description),
        "Pelikon számológép 1.0. Készítette: a Pelikon fejlesztői. Budapest. 2026. december");
    EXPECT_EQ(Accessible(form->BitBtn4)->text(QAccessible::Name), "Bezárás");
    EXPECT_EQ(form->BitBtn4->Caption(), "X");

    // Gives the focus a known place, to which closing the panel must return it.
    form->gomb7->SetFocus();
    form->Nvjegy1->Click();
    EXPECT_TRUE(form->BitBtn4->Focused());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(form->Panel1->Visible());
    // Hidden and disabled both, so the closed panel takes no part in keyboard handling.
    EXPECT_FALSE(form->Panel1->Enabled());
    EXPECT_TRUE(form->gomb7->Focused()) << "back where it was";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // with the panel closed, Escape is C
    EXPECT_TRUE(form->gomb7->Focused());
    EXPECT_EQ(Display(), "0,");

    // Closed by its X with the mouse, it gives the focus back too.
    form->Nvjegy1->Click();
    // A mouse click on a button may move the focus to it, and this button goes away with its
    // panel, so the focus must be handed back on this way out as well.
    Click(form->BitBtn4);
    EXPECT_TRUE(form->gomb7->Focused());
}

TEST_F(ScreenReader, WhileTheAboutPanelShowsTabStaysInItAndTheKeysItCoversAreHidden)
{
    // Under the panel's middle, a key under its edge, and one beside it.
    TControl* const covered[] = {form->BitBtn1, form->BitBtn3, form->gomb5, form->btnMinusz, form->Edit1};
    // Keys not under the panel stay visible to a screen reader, since they can still be seen on
    // the screen.
    TControl* const beside[] = {form->btnMC, form->btnSqrt, form->gomb0, form->btnEgyenlo};
    form->gomb7->SetFocus();
    form->Nvjegy1->Click();
    // Forwards, backwards and forwards again: in either direction the focus has to come back to
    // the panel's button.
    for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Tab}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_TRUE(form->BitBtn4->Focused()) << "after " << QKeySequence(key).toString().toStdString();
    }
    for (TControl* c : covered) {
        // Reported as invisible and not focusable, a covered key is not offered to a screen reader
        // user who could not reach it with Tab.
        EXPECT_TRUE(Accessible(c)->state().invisible) << c->Name();
        EXPECT_FALSE(Accessible(c)->state().focusable) << c->Name();
    }
    for (TControl* c : beside)
        EXPECT_FALSE(Accessible(c)->state().invisible) << c->Name();
    Click(form->btnEgyenlo);
    EXPECT_TRUE(form->BitBtn4->Focused()) << "a key clicked beside the panel leaves the focus in it";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(form->gomb7->Focused());
    // Closing has to undo both states; a key left out here would remain hidden from a screen
    // reader for the rest of the session.
    for (TControl* c : covered) {
        EXPECT_FALSE(Accessible(c)->state().invisible) << c->Name();
        EXPECT_TRUE(Accessible(c)->state().focusable) << c->Name();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // From gomb7 the next stop is gomb4, so the usual Tab order is back and the panel no longer
    // catches the key.
    EXPECT_TRUE(form->gomb4->Focused()) << "Tab goes round the keys again";
}

TEST_F(ScreenReader, F10OpensTheMenuBar)
{
    QMenuBar* bar = static_cast<QMainWindow*>(form->Widget())->menuBar();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "F10 opens the first menu";
    EXPECT_EQ(menu->title(), "Nézet");
    QTest::keyClick(menu, Qt::Key_Right);
    menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "Right goes on to the next menu";
    EXPECT_EQ(menu->title(), "Súgó");
    menu->close();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(form->S1->Action()->text(), "Súgó") << "no caption changes";
    EXPECT_FALSE(bar->isNativeMenuBar());
    // A lone Alt is Qt's own, and needs a real keyboard: the desktop test has it.
}

}  // namespace
