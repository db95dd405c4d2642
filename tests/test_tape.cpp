// SPDX-License-Identifier: MIT
// The tape on the real window (offscreen): the line each step writes, its
// bound, the reuse of a line as a given number, copying, and its place in
// the window and among the keys. The bell is counted where the window rings
// it: this binary wraps Beep() at link time.
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <sstream>
#include <vector>

#include "FormFixture.h"
#include "Messages.h"

namespace {

int bells = 0;

}  // namespace

// The linker sends the window's calls of Beep() here (--wrap).
void CountedBeep() asm("__wrap__Z4Beepv");
void CountedBeep()
{
    ++bells;
}

namespace {

class Tape : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        bells = 0;
    }

    // Ctrl+H, wherever the focus is.
    void CtrlH() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::ControlModifier); }

    // The tape's view, once it has been made.
    QPlainTextEdit* View() const { return form->Widget()->findChild<QPlainTextEdit*>(); }

    // A new line comes onto the screen once the window has drawn the rest:
    // the drawing, then the lines.
    static void Drawn()
    {
        QApplication::processEvents();
        QApplication::processEvents();
    }

    std::vector<std::string> Lines() const
    {
        Drawn();
        std::vector<std::string> lines;
        if (QPlainTextEdit* view = View(); view && !view->document()->isEmpty())
            for (QTextBlock b = view->document()->begin(); b.isValid(); b = b.next())
                lines.push_back(b.text().toStdString());
        return lines;
    }

    // The caret on a line of the tape, with the focus there.
    void FocusLine(int line)
    {
        Drawn();
        QPlainTextEdit* view = View();
        form->Widget()->activateWindow();  // as it is again once a context menu has closed
        EXPECT_TRUE(QTest::qWaitForWindowActive(form->Widget()));
        view->setFocus();
        QTextCursor cursor(view->document()->findBlockByNumber(line));
        view->setTextCursor(cursor);
    }

    void ChooseFromMenu(const QString& caption)
    {
        QPlainTextEdit* view = View();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), view->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(view->viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no context menu";
        for (QAction* action : menu->actions())
            if (action->text() == caption) {
                ASSERT_TRUE(action->isEnabled()) << caption.toStdString();
                menu->close();
                action->trigger();
                return;
            }
        menu->close();
        ADD_FAILURE() << "no item " << caption.toStdString();
    }
};

struct TapeRow {
    const char* keys;
    std::vector<std::string> lines;
};

std::ostream& operator<<(std::ostream& out, const TapeRow& row)
{
    return out << row.keys;
}

const TapeRow kRows[] = {
    // ---- chains: each step as computed, with the operation that waited
    {"12 + 7 - 3 * 2 =", {"12 + 7 = 19", "19 - 3 = 16", "16 * 2 = 32"}},
    {"7 + 5 = =", {"7 + 5 = 12", "12 + 5 = 17"}},
    {"7 + =", {"7 + 7 = 14"}},
    {"0 , 1 + 0 , 2 =", {"0,1 + 0,2 = 0,3"}},
    {"8 / 4 * 3 =", {"8 / 4 = 2", "2 * 3 = 6"}},
    {"7 + * 2 =", {"7 * 2 = 14"}},  // the second operator replaces the first
    {"5 =", {}},  // nothing waited: the number stands
    {"1 2 3", {}},  // a number typed writes nothing
    // ---- one-operand keys
    {"9 sqrt", {"sqrt 9 = 3"}},
    {"4 1/x", {"1/x 4 = 0,25"}},
    {"7 + 5 = +/-", {"7 + 5 = 12", "+/- 12 = -12"}},
    {"5 +/-", {}},  // the sign of a number being typed
    {"7 + 9 sqrt =", {"sqrt 9 = 3", "7 + 3 = 10"}},
    // ---- %
    {"200 + 10 % =", {"200 10 %-a = 20", "200 + 20 = 220"}},
    {"1000 * 5 % =", {"5 % = 0,05", "1000 * 0,05 = 50"}},
    // ---- memory keys
    {"5 MS", {"MS 5"}},
    {"5 MS 3 M+", {"MS 5", "M+ 3 = 8"}},
    {"3 * 450 M+", {"3 * 450 = 1350", "M+ 1350 = 1350"}},
    {"5 MS C MR", {"MS 5", "——", "MR 5"}},
    {"5 MS MC", {"MS 5", "MC"}},
    // ---- messages: what was pressed on what, and why there is no result
    {"7 / 0 =", {"7 / 0: " + kZeroDivide}},
    {"0 1/x", {"1/x 0: " + kZeroDivide}},
    {"4 +/- sqrt", {"sqrt -4: " + kNegativeRoot}},
    {"[paste 1E200] * =", {"1E200 * 1E200: " + kTooLarge}},
    // ---- C draws a rule where a calculation ends; none at the top, none twice
    {"7 + 5 = C 2 * 3 =", {"7 + 5 = 12", "——", "2 * 3 = 6"}},
    {"C 7 + 5 = C C", {"7 + 5 = 12", "——"}},
    {"7 + 5 CE 1 =", {"7 + 1 = 8"}},
};

class TapeLines : public Tape, public ::testing::WithParamInterface<TapeRow> { };

TEST_P(TapeLines, WritesEachStep)
{
    CtrlH();
    Press(GetParam().keys);
    EXPECT_EQ(Lines(), GetParam().lines);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Keys, TapeLines, ::testing::ValuesIn(kRows));

TEST_F(Tape, TheWholeExampleWithItsRuleAndMessage)
{
    CtrlH();
    Press("12 + 7 - 3 * 2 = sqrt MS C 7 / 0 =");
    EXPECT_EQ(Lines(),
        (std::vector<std::string> {"12 + 7 = 19", "19 - 3 = 16", "16 * 2 = 32", "sqrt 32 = 5,65685424949238",
            "MS 5,65685424949238", "——", "7 / 0: " + kZeroDivide}));
}

TEST_F(Tape, ClosedAtStartBuiltWhenFirstOpenedAndWidensTheWindow)
{
    const int width = form->ClientWidth();
    const int height = form->ClientHeight();
    EXPECT_EQ(View(), nullptr) << "closed, the tape is not made";
    EXPECT_FALSE(form->Szalag1->Checked());
    // Written meanwhile, the steps are there when it opens.
    Press("7 + 5 =");
    CtrlH();
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(form->Szalag1->Checked());
    EXPECT_EQ(Lines(), std::vector<std::string> {"7 + 5 = 12"});
    EXPECT_GT(form->ClientWidth(), width);
    EXPECT_EQ(form->ClientHeight(), height);
    const QRect tape = View()->geometry();
    EXPECT_EQ(tape.left(), width) << "right of the keypad";
    EXPECT_EQ(tape.right() + 1, form->ClientWidth());
    EXPECT_EQ(tape.top(), 0);
    EXPECT_EQ(tape.height(), height) << "the full height of the client area";
    CtrlH();
    EXPECT_FALSE(View()->isVisible());
    EXPECT_FALSE(form->Szalag1->Checked());
    EXPECT_EQ(form->ClientWidth(), width);
    auto* area = form->Widget()->findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    QApplication::processEvents();  // the laid-out window
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "the hidden tape needs no room";
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    // The menu's item does the same.
    form->Szalag1->Click();
    EXPECT_TRUE(View()->isVisible());
    EXPECT_TRUE(form->Szalag1->Checked());
    EXPECT_EQ(form->ClientWidth(), width + tape.width());
}

TEST_F(Tape, TheMenuItemIsCheckableWithItsShortcutBeforeSugo)
{
    QMenuBar* bar = static_cast<QMainWindow*>(form->Widget())->menuBar();
    const QList<QAction*> titles = bar->actions();
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->text(), "Nézet");
    EXPECT_EQ(titles[1]->text(), "Súgó");
    const QList<QAction*> items = titles[0]->menu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0]->text(), "Szalag");
    EXPECT_TRUE(items[0]->isCheckable());
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H)) << "shown beside the item";
}

TEST_F(Tape, CtrlHWorksWhereverTheFocusIs)
{
    form->Edit1->SetFocus();
    CtrlH();
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->isVisible()) << "from the display";
    View()->setFocus();
    CtrlH();
    EXPECT_FALSE(View()->isVisible()) << "from the tape itself";
    EXPECT_FALSE(View()->hasFocus()) << "a hidden tape keeps no focus";
    EXPECT_EQ(Display(), "0,") << "Ctrl+H types nothing";
}

TEST_F(Tape, KeepsTheLast1000Lines)
{
    CtrlH();
    // 1 + 1 = = = … : each = writes one line.
    Press("1 + 1 =");
    for (int i = 0; i < 1099; ++i)
        Click(form->btnEgyenlo);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.front(), "101 + 1 = 102") << "the oldest 100 are gone";
    EXPECT_EQ(lines.back(), "1100 + 1 = 1101");
    QScrollBar* scroll = View()->verticalScrollBar();
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "the newest line in view";
    // The bound holds for the lines written while it was closed, too.
    CtrlH();
    for (int i = 0; i < 10; ++i)
        Click(form->btnEgyenlo);
    CtrlH();
    EXPECT_EQ(Lines().size(), 1000u);
    EXPECT_EQ(Lines().back(), "1110 + 1 = 1111");
}

TEST_F(Tape, EnterOrADoubleClickOnALineGivesItsResult)
{
    CtrlH();
    Press("12 + 7 = sqrt C 2 +");
    // "12 + 7 = 19", "sqrt 19 = 4,35889894354067", "——"
    FocusLine(0);
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(Display(), "19") << "as MR gives the memory's: the second number";
    EXPECT_EQ(int(form->inputState), int(TForm1::SecondEntry));
    EXPECT_EQ(PendingCaption(), "+") << "Enter there is no =";
    Press("=");
    EXPECT_EQ(Display(), "21");
    EXPECT_EQ(Lines().back(), "2 + 19 = 21");
    // A double click, on a line that gives a number.
    QPlainTextEdit* view = View();
    const QRect second = view->cursorRect(QTextCursor(view->document()->findBlockByNumber(1)));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(Display(), "4,35889894354067");
    EXPECT_EQ(int(form->inputState), int(TForm1::ResultShown));
    // A rule gives none: the bell, and the display stays.
    FocusLine(2);
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(bells, 1);
    EXPECT_EQ(Display(), "4,35889894354067");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Tape, AMessageLineGivesNoNumberAndAGivenOneEndsTheMessage)
{
    CtrlH();
    Press("7 / 0 = 9 sqrt");
    // "7 / 0: …", "sqrt 9 = 3"
    FocusLine(0);
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(bells, 1);
    Press("8 / 0 =");
    ASSERT_EQ(Display(), kZeroDivide);
    FocusLine(1);
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(Display(), "3") << "a given number begins anew after a message";
    Press("+ 1 =");
    EXPECT_EQ(Display(), "4");
}

TEST_F(Tape, TheCalculatorsKeysWorkWhileTheTapeHasTheFocus)
{
    CtrlH();
    View()->setFocus();
    for (const char* key : {"7", "+", "5"})
        QTest::keyClick(View(), key[0]);
    QTest::keyClick(View(), Qt::Key_Equal);
    EXPECT_EQ(Display(), "12");
    EXPECT_EQ(Lines(), std::vector<std::string> {"7 + 5 = 12"});
    QTest::keyClick(View(), Qt::Key_Escape);
    EXPECT_EQ(Display(), "0,") << "Escape presses C";
    EXPECT_TRUE(View()->hasFocus()) << "the focus stays on the tape";
}

TEST_F(Tape, CopiesTheSelectionOrTheWhole)
{
    CtrlH();
    Press("7 + 5 = C 2 * 3 =");
    QClipboard* clipboard = QApplication::clipboard();
    // Ctrl+C on a selection copies it, not the display's number.
    FocusLine(0);
    QTest::keyClick(View(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(View(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdString(), "7 + 5 = 12\n——");
    // "Másolás" from its menu does the same; "Az egész másolása" takes it all.
    clipboard->clear();
    ChooseFromMenu("Másolás");
    EXPECT_EQ(clipboard->text().toStdString(), "7 + 5 = 12\n——");
    ChooseFromMenu("Az egész másolása");
    EXPECT_EQ(clipboard->text().toStdString(), "7 + 5 = 12\n——\n2 * 3 = 6");
    // With nothing selected Ctrl+C copies the number shown, as elsewhere.
    FocusLine(2);
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdString(), "6");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(Tape, ClearingItEmptiesItAndTheNextStepsFollow)
{
    CtrlH();
    Press("7 + 5 =");
    ChooseFromMenu("Szalag törlése");
    EXPECT_TRUE(Lines().empty());
    Press("+ 1 =");
    EXPECT_EQ(Lines(), std::vector<std::string> {"12 + 1 = 13"});
    FocusLine(0);
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(Display(), "13") << "a line after the clearing gives its own result";
}

TEST_F(Tape, IsReadOnlyNamedAndReachedByTabAfterTheKeypad)
{
    CtrlH();
    QPlainTextEdit* view = View();
    EXPECT_TRUE(view->isReadOnly());
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), "Szalag");
    // Round the tab chain once from the display: the tape comes after the keys.
    form->Edit1->SetFocus();
    std::vector<std::string> order;
    for (int i = 0; i < 40 && !view->hasFocus(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.push_back(LinkedName(QApplication::focusWidget()));
    }
    ASSERT_TRUE(view->hasFocus()) << "Tab never reaches the tape";
    EXPECT_EQ(order.size(), 28u) << "all 27 keys first";
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(form->Edit1->Focused()) << "and on from the tape to the display";
    // Closed, Tab passes it by.
    CtrlH();
    for (int i = 0; i < 28; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(view->hasFocus());
    }
}

TEST_F(Tape, IsReadByLineOnTheAccessibilityBus)
{
    CtrlH();
    Press("7 + 5 = C 2 * 3 =");
    Drawn();
    QAccessibleInterface* tape = QAccessible::queryAccessibleInterface(View());
    ASSERT_NE(tape, nullptr);
    EXPECT_EQ(tape->role(), QAccessible::EditableText);
    EXPECT_TRUE(tape->state().readOnly);
    EXPECT_TRUE(tape->state().multiLine);
    EXPECT_EQ(tape->childCount(), 0) << "its scroll bars are no lines";
    QAccessibleTextInterface* text = tape->textInterface();
    ASSERT_NE(text, nullptr);
    const QString all = QString::fromUtf8("7 + 5 = 12\n——\n2 * 3 = 6");
    ASSERT_EQ(text->text(0, text->characterCount()), all);
    // Each line with its line break, as a screen reader moves by line.
    int start = 0, end = 0;
    EXPECT_EQ(text->textAtOffset(3, QAccessible::LineBoundary, &start, &end), "7 + 5 = 12\n");
    EXPECT_EQ(text->textAfterOffset(3, QAccessible::LineBoundary, &start, &end), QString::fromUtf8("——\n"));
    EXPECT_EQ(text->textBeforeOffset(11, QAccessible::LineBoundary, &start, &end), "7 + 5 = 12\n");
    EXPECT_EQ(text->textAtOffset(int(all.size()), QAccessible::LineBoundary, &start, &end), "2 * 3 = 6")
        << "at the very end, the last line";
    EXPECT_TRUE(text->textAfterOffset(int(all.size()), QAccessible::LineBoundary, &start, &end).isEmpty());
    EXPECT_TRUE(text->textBeforeOffset(2, QAccessible::LineBoundary, &start, &end).isEmpty());
    EXPECT_EQ(text->textAtOffset(2, QAccessible::WordBoundary, &start, &end), "+ ");
    // The caret is the tape's own: moved by the bus, it is where Enter reuses a line.
    text->setCursorPosition(2);
    EXPECT_EQ(View()->textCursor().blockNumber(), 0);
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(Display(), "12");
    const QRect first = text->characterRect(0);
    EXPECT_TRUE(tape->rect().contains(first.center())) << "a character lies within the tape";
    EXPECT_EQ(text->offsetAtPoint(first.center()), 0);
}

TEST_F(Tape, TheMenuItemTellsItsMarkAndShortcut)
{
    QAccessibleInterface* item = QAccessible::queryAccessibleInterface(form->Szalag1->Action());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->role(), QAccessible::MenuItem);
    EXPECT_EQ(item->text(QAccessible::Name), "Szalag");
    EXPECT_TRUE(item->state().checkable);
    EXPECT_FALSE(item->state().checked);
    QAccessibleActionInterface* actions = item->actionInterface();
    ASSERT_NE(actions, nullptr);
    // As the bus spells it: access letter, the path of them, the shortcut.
    EXPECT_EQ(
        actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), (QStringList {"", "", "Ctrl+H"}));
    EXPECT_EQ(item->parent()->object(), form->Nzet1->Action()->menu()) << "within the Nézet menu";
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(item->state().checked);
    ASSERT_NE(View(), nullptr);
    EXPECT_TRUE(View()->isVisible()) << "the bus's press opens the tape";
}

}  // namespace
