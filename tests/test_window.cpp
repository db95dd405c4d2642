// SPDX-License-Identifier: MIT
// The window as built from its resource: controls, bindings, keyboard,
// hover frames, the About panel and the error path.
#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <cerrno>

#include "FormFixture.h"
#include "Layout.h"
#include "Messages.h"

namespace {

// Drives the real calculator form and compares it with the layout tables, the registers and the
// text on its display. Small converters turn layout rectangles and TColor values into Qt's types,
// while the fixture built on FormFixture finds controls by name, lists the frames shown and moves
// the pointer. Tests act through key sequences, single Qt events or calls on the controls, then
// read the outcome from the form, its calc object or grabbed pixels. State carries on from step to
// step within a test, so the order of presses matters. Handler errors gather in errors, except
// where a test takes the hook away to see the message box.
QRect Rect(const layout::Rect& r)
{
    return QRect(r.left, r.top, r.width, r.height);
}
QRect AreaRect(const std::string& name)
{
    return Rect(layout::AreaNamed(name).rect);
}

// TColor keeps red in its lowest byte and blue in the third, the reverse of the usual RRGGBB. The
// frames' 5219568 is 0x4FA4F0, so it becomes red 240, green 164, blue 79.
QColor Rgb(TColor c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class Window : public FormFixture {
protected:
    // The cast gives null both for a missing component and for one of another class. The
    // expectation records the failure but does not end the test, so the null still goes back to
    // the caller.
    template <class T = TControl> T* Named(const std::string& name) const
    {
        T* found = dynamic_cast<T*>(form->FindComponent(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Names come in the order of layout::Keys(), not in the order the frames appeared. A test that
    // expects a single frame therefore also proves that the others are hidden.
    std::vector<std::string> VisibleFrames() const
    {
        std::vector<std::string> shown;
        for (const layout::Key& key : layout::Keys())
            if (Named<TShape>(key.frame)->Visible())
                shown.push_back(key.frame);
        return shown;
    }

    // Without a point the pointer goes to the control's centre. QPoint(0, 0) counts as null too,
    // so the top left corner cannot be asked for this way. Points outside the control are allowed,
    // as the rim test needs. Events are processed before returning, so that the frames are up to
    // date when read.
    void MoveTo(TControl* control, QPoint at = QPoint())
    {
        QTest::mouseMove(control->Widget(), at.isNull() ? control->Widget()->rect().center() : at);
        QApplication::processEvents();
    }
};

TEST_F(Window, StartsWithTheNeutralDisplayAndEmptyRegisters)
{
    EXPECT_EQ(Display(), "0,");
    EXPECT_EQ(form->inputState, TForm1::Start);
    EXPECT_EQ(form->calc.First(), 0);
    EXPECT_EQ(form->calc.Second(), 0);
    EXPECT_EQ(form->calc.Memory(), 0);
    EXPECT_EQ(form->calc.Current(), 0);
    EXPECT_EQ(form->calc.Pending(), nullptr);
    EXPECT_FALSE(form->calc.CommaMode());
    EXPECT_TRUE(VisibleFrames().empty());
    EXPECT_FALSE(form->Panel1->Visible());
    EXPECT_FALSE(form->Panel1->Enabled());
    EXPECT_EQ(form->Widget()->windowTitle().toStdString(), "Számológép");
}

// A key's Tag stands for its operation: it must be non-zero on the operator keys, different on
// each of them, and zero on the other buttons.
TEST_F(Window, OperatorKeysCarryTheirOwnOperationAndNoOtherButtonATag)
{
    // In the order OperatorKeys() returns them. The loop indexes this list by that array's size,
    // so a key added there needs its caption here.
    const char* captions[] = {"sqrt", "+", "=", "MS", "MR", "MC", "-", "*", "/", "1/x", "+/-", "M+"};
    const auto keys = form->OperatorKeys();
    std::set<NativeInt> distinct;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i]->Caption(), captions[i]);
        EXPECT_NE(keys[i]->Tag(), 0) << captions[i];
        distinct.insert(keys[i]->Tag());
    }
    // The set drops duplicates, so two keys sharing a Tag would make it smaller than the array.
    EXPECT_EQ(distinct.size(), keys.size());
    for (int i = 0; i < form->ComponentCount(); ++i) {
        // Components that are no buttons cast to null and are passed over.
        auto* button = dynamic_cast<TBitBtn*>(form->Components(i));
        if (button && std::find(keys.begin(), keys.end(), button) == keys.end()) {
            EXPECT_EQ(button->Tag(), 0) << button->Name();
        }
    }
}

TEST_F(Window, OperationsShareTheOneRegisterSet)
{
    // C clears the calculation but leaves the memory: 2 is stored, then 7 + 2 gives 9, and sqrt
    // takes that shown result to give 3.
    Press("2 MS C 7 + MR =");
    EXPECT_EQ(Display(), "9");
    Press("sqrt");
    EXPECT_EQ(Display(), "3");
}

TEST_F(Window, KeysSitWhereTheLayoutPutsThemInTheirColours)
{
    for (const layout::Key& k : layout::Keys()) {
        SCOPED_TRACE(k.name);
        auto* key = Named<TBitBtn>(k.name);
        EXPECT_EQ(key->Caption(), k.caption);
        EXPECT_EQ(key->Widget()->geometry(), Rect(k.rect));
        EXPECT_EQ(key->Widget()->palette().color(QPalette::ButtonText), Rgb(k.CaptionColour()));
        EXPECT_EQ(key->Widget()->font().pixelSize(), 11);
        // A key without its click handler would do nothing; without the two mouse handlers its
        // frame would not follow the pointer.
        EXPECT_TRUE(key->OnClick && key->OnMouseMove && key->OnMouseLeave);
    }
}

TEST_F(Window, FramesAreTheirKeysGrownByThreeBeneathThem)
{
    // Qt stacks sibling widgets in the order of this list, the later ones on top, so comparing
    // indexes tells what covers what.
    const QObjectList& stack = form->ClientWidget()->children();
    for (const layout::Key& k : layout::Keys()) {
        SCOPED_TRACE(k.frame);
        auto* key = Named<TBitBtn>(k.name);
        auto* shape = Named<TShape>(k.frame);
        // Three pixels more on each side: a key 30 wide would have a frame 36 wide, starting 3 to
        // its left.
        EXPECT_EQ(shape->Widget()->geometry(), key->Widget()->geometry().adjusted(-3, -3, 3, 3));
        // grab() renders the widget even while it is hidden, so the frame's look can be checked
        // without hovering over its key.
        const QImage drawn = shape->Widget()->grab().toImage();
        EXPECT_EQ(drawn.pixelColor(drawn.rect().center()), Rgb(5219568)) << "filled orange";
        EXPECT_EQ(drawn.pixelColor(0, 0), Rgb(clBlack)) << "outlined in black";
        EXPECT_FALSE(shape->Visible());
        EXPECT_LT(stack.indexOf(shape->Widget()), stack.indexOf(key->Widget())) << "a frame lies beneath its key";
        // The frames of these three keys are disabled in the layout, unlike the rest. Hovering
        // still shows them, as EachKeyShowsItsOwnFrame checks.
        const bool topRow = k.name == "BitBtn1" || k.name == "BitBtn2" || k.name == "BitBtn3";
        EXPECT_EQ(shape->Enabled(), !topRow);
    }
}

TEST_F(Window, DisplayPanelsAndLabelsFollowTheLayout)
{
    auto* edit = static_cast<QLineEdit*>(form->Edit1->Widget());
    EXPECT_EQ(edit->geometry(), AreaRect("Edit1"));
    EXPECT_TRUE(edit->alignment() & Qt::AlignRight);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->accessibleName().toStdString(), "Kijelző");

    const QSize client = AreaRect("Form1").size();
    EXPECT_EQ(form->ClientWidth(), client.width());
    EXPECT_EQ(form->ClientHeight(), client.height());
    EXPECT_EQ(form->ClientWidget()->size(), client);
    EXPECT_EQ(form->Panel2->Widget()->geometry(), AreaRect("Panel2"));
    EXPECT_EQ(form->Panel1->Widget()->geometry(), AreaRect("Panel1"));
    const QImage panel = form->Panel1->Widget()->grab().toImage();
    const QPalette& colours = form->Panel1->Widget()->palette();
    // Were these two colours the same, the pixel checks below could not tell the outline from the
    // bevel inside it, so the test stops here.
    ASSERT_NE(colours.color(QPalette::WindowText), colours.color(QPalette::Light));
    EXPECT_EQ(panel.pixelColor(0, 0), colours.color(QPalette::WindowText)) << "a single line round the bevel";
    EXPECT_EQ(panel.pixelColor(1, 1), colours.color(QPalette::Light));
    // Only direct children count, because the panel's own labels and button would otherwise follow
    // it in the list. The last sibling is the topmost one.
    const QList<QWidget*> stack = form->ClientWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(stack.indexOf(form->Panel1->Widget()), stack.size() - 1) << "the About panel covers everything";

    struct Label {
        TLabel* label;
        int left, top;
        TColor background, text;
        const char* family;
        const char* caption;
    };
    // Left and top are measured from Panel1, the labels' parent, not from the window.
    const Label labels[] = {
        {.label = form->Label1,
            .left = 50,
            .top = 37,
            .background = clWhite,
            .text = clWindowText,
            .family = "Times New Roman",
            .caption = "Pelikon számológép 1.0"},
        {.label = form->Label3,
            .left = 4,
            .top = 61,
            .background = clBlack,
            .text = clFuchsia,
            .family = "Tahoma",
            .caption = "Készítette: a Pelikon fejlesztői"},
        {.label = form->Label4,
            .left = 128,
            .top = 128,
            .background = clBlack,
            .text = clWhite,
            .family = "Tahoma",
            .caption = "Budapest"},
        {.label = form->Label5,
            .left = 78,
            .top = 147,
            .background = clGrayText,
            .text = clWindowText,
            .family = "Tahoma",
            .caption = "2026. december"},
    };
    for (const Label& l : labels) {
        SCOPED_TRACE(l.caption);
        EXPECT_EQ(l.label->Parent(), form->Panel1);
        EXPECT_EQ(l.label->Widget()->pos(), QPoint(l.left, l.top));
        EXPECT_EQ(l.label->Caption(), l.caption);
        EXPECT_EQ(l.label->Color(), l.background);
        EXPECT_EQ(l.label->Font().Color, l.text);
        EXPECT_EQ(l.label->Font().Name, l.family);
        // Without this flag Qt would not fill the label with its own background colour, and Color
        // would be stored but not seen.
        EXPECT_TRUE(l.label->Widget()->autoFillBackground());
    }
    EXPECT_EQ(form->BitBtn4->Widget()->geometry(), AreaRect("BitBtn4"));
    EXPECT_TRUE(form->BitBtn4->Font().Bold);
    EXPECT_EQ(form->BitBtn4->Font().Height, -13);
    // The Active group is named because a palette asked without one answers for the widget's
    // present state, and this button sits on a panel that starts disabled.
    EXPECT_EQ(form->BitBtn4->Widget()->palette().color(QPalette::Active, QPalette::ButtonText), Rgb(clFuchsia));
    EXPECT_EQ(form->S1->Caption(), "Súgó");
    EXPECT_EQ(form->Nvjegy1->Caption(), "Névjegy");
    EXPECT_EQ(form->Nvjegy1->ParentItem(), form->S1);
}

// The window lays its text out unshaped, the display's too, whose text is
// laid out again at every change; the display has the window's own font,
// and so its font engine, not one of its own.
TEST_F(Window, DisplayDrawsUnshapedInTheWindowsFont)
{
    auto* edit = static_cast<QLineEdit*>(form->Edit1->Widget());
    EXPECT_TRUE(form->Widget()->font().styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(edit->font(), form->Widget()->font());
    // Equal fonts are not proof enough: the display could have been given an identical font
    // explicitly. This attribute is set only in that case, not when the font is inherited.
    EXPECT_FALSE(edit->testAttribute(Qt::WA_SetFont)) << "a font of its own";
}

// Laid out unshaped, the window's keys and labels look as shaped text would.
TEST_F(Window, KeysAndLabelsDrawAsShapedTextWould)
{
    // Labels on the About panel are fitted to their text once they are seen, so the panel is shown
    // before they are drawn.
    form->Panel1->SetVisible(true);
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(form->Components(i));
        // Casting a null control gives null again, so components that are no controls leave here
        // too, before control is used.
        if (!dynamic_cast<TBitBtn*>(control) && !dynamic_cast<TLabel*>(control))
            continue;
        SCOPED_TRACE(control->Name());
        QWidget* widget = control->Widget();
        // The same widget is drawn twice with only the font's style strategy changed between, so a
        // difference can come from shaping alone. The image comparison is exact, pixel for pixel.
        const QImage unshaped = widget->grab().toImage();
        QFont shaped = widget->font();
        shaped.setStyleStrategy(QFont::PreferDefault);
        widget->setFont(shaped);
        EXPECT_EQ(widget->grab().toImage(), unshaped);
    }
}

TEST_F(Window, ResizingMovesOnlyTheBottomBarAndShrinkingBringsScrollBars)
{
    auto* window = static_cast<QMainWindow*>(form->Widget());
    // Kept relative to the present size, as the window also holds the menu bar and is larger than
    // its client area.
    const QSize grown = window->size() + QSize(100, 60);
    window->resize(grown);
    QApplication::processEvents();
    const QRect client = AreaRect("Form1"), bar = AreaRect("Panel2");
    // The bar keeps its height, stays at the bottom and takes the full width. With a client area
    // 200 high and a bar 20 high, its top would move from 180 to 240.
    EXPECT_EQ(form->Panel2->Widget()->geometry(),
        QRect(0, client.height() + 60 - bar.height(), client.width() + 100, bar.height()));
    EXPECT_EQ(form->gomb7->Widget()->geometry(), Rect(layout::KeyNamed("gomb7").rect));
    EXPECT_EQ(window->findChild<QScrollArea*>(), nullptr) << "no scroll area while the controls fit";

    // Focused before shrinking, so that the check below would notice the focus getting lost when
    // the scroll area is brought in.
    form->gomb7->SetFocus();
    // Taken from the grown size: 100 - 200 and 60 - 150 leave the window 100 narrower and 90 lower
    // than at the start, too small for the controls both ways.
    window->resize(window->size() - QSize(200, 150));
    QApplication::processEvents();
    auto* scroll = window->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_TRUE(form->gomb7->Widget()->isVisible());
    EXPECT_TRUE(form->gomb7->Focused()) << "the key keeps the focus when the scroll area comes";
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
}

TEST_F(Window, CarriesItsOwnIcon)
{
    const QIcon icon = QApplication::windowIcon();
    ASSERT_FALSE(icon.isNull());
    // The whole list is compared, so a further size in the icon would fail as well as a missing
    // one.
    EXPECT_EQ(icon.availableSizes(), QList<QSize> {QSize(32, 32)});
}

TEST_F(Window, EveryCaptionFitsItsKey)
{
    for (const layout::Key& k : layout::Keys()) {
        auto* button = static_cast<QAbstractButton*>(Named<TBitBtn>(k.name)->Widget());
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        // Four pixels must remain beside the text: a key 30 wide may carry a caption of at most
        // 26. The width is measured in the button's own font, so a change of font can break this.
        EXPECT_LE(textWidth + 4, k.rect.width) << k.name << " \"" << button->text().toStdString() << "\"";
    }
}

TEST_F(Window, FocusStartsOnBackspaceAndFollowsTheTabOrder)
{
    EXPECT_TRUE(form->BitBtn1->Focused());
    // The keys in their tab order, then the display.
    std::vector<layout::Key> keys = layout::Keys();
    // Ordered by the tab number, which need not match the order in which the layout lists the
    // keys.
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.tab < b.tab; });
    std::vector<std::string> order;
    order.reserve(keys.size() + 1);
    for (const layout::Key& key : keys)
        order.push_back(key.name);
    order.push_back("Edit1");
    ASSERT_EQ(order.front(), "BitBtn1");
    // Real Tab presses, round the whole chain and back to the start: only
    // the controls are stops, nothing unnamed in between.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(LinkedName(QApplication::focusWidget()), order[i % order.size()]) << "after " << order[i - 1];
    }
}

// ---- keyboard

TEST_F(Window, MainRowDigitsActAsTheirKeysWhateverTheModifiers)
{
    // The focus rests on Backspace here, not on a digit, so the digits must be handled by the form
    // whichever control receives them.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_7);
    EXPECT_EQ(Display(), "7,");
    QTest::keyClick(target, Qt::Key_8, Qt::ShiftModifier);
    QTest::keyClick(target, Qt::Key_9, Qt::ControlModifier);
    EXPECT_EQ(Display(), "789,");
    EXPECT_EQ(form->inputState, TForm1::FirstEntry);
    // The first register follows the typing at once, without waiting for an operator.
    EXPECT_EQ(form->calc.First(), 789);
    for (Qt::Key key : {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6})
        QTest::keyClick(target, key);
    // The seven further digits append to 789, which makes all ten digits in one number. The
    // display keeps its comma at the end while a whole number is typed.
    EXPECT_EQ(Display(), "7890123456,") << "each digit key finds its own button";
    EXPECT_TRUE(form->BitBtn1->Focused()) << "the digit key is not clicked, so it takes no focus";
    EXPECT_TRUE(VisibleFrames().empty()) << "keyboard input shows no frame";
}

TEST_F(Window, LettersAndFunctionKeysPressNothing)
{
    QWidget* target = QApplication::focusWidget();
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Z, Qt::Key_F1, Qt::Key_Exclam, Qt::Key_NumberSign, Qt::Key_Home})
        QTest::keyClick(target, key);
    EXPECT_EQ(Display(), "0,");
    EXPECT_EQ(form->inputState, TForm1::Start);
    EXPECT_TRUE(errors.empty());
}

// The display is an editable field, so a digit could be entered both by the field and by the form.
// "42," shows that it is not, where double entry would give "4422,".
TEST_F(Window, DigitTypedIntoTheFocusedDisplayIsEnteredOnce)
{
    form->Edit1->SetFocus();
    QWidget* edit = form->Edit1->Widget();
    QTest::keyClick(edit, Qt::Key_4);
    QTest::keyClick(edit, Qt::Key_2);
    EXPECT_EQ(Display(), "42,");
    EXPECT_EQ(form->calc.First(), 42);
    QTest::keyClick(edit, Qt::Key_Y);  // a character no key has enters nothing
    EXPECT_EQ(Display(), "42,");
    // Moves the caret from behind the comma to before it. Backspace then removes the 2 and leaves
    // "4,"; without this step it would meet the comma first.
    QTest::keyClick(edit, Qt::Key_Left);  // the editing keys are the display's
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(Display(), "4,");
}

TEST_F(Window, SpacePressesTheFocusedKeyAndEnterTheEqualsKey)
{
    form->gomb7->SetFocus();
    QTest::keyClick(form->gomb7->Widget(), Qt::Key_Space);
    EXPECT_EQ(Display(), "7,");
    QTest::keyClick(form->gomb7->Widget(), Qt::Key_Plus);
    // No second number was typed, so = uses the first for both: 7 + 7 = 14. The next Enter repeats
    // the last addition, 14 + 7 = 21. Were Enter to press the focused key instead, a 7 would be
    // typed.
    QTest::keyClick(form->gomb7->Widget(), Qt::Key_Return);
    EXPECT_EQ(Display(), "14");
    QTest::keyClick(form->gomb7->Widget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Display(), "21");
    EXPECT_TRUE(form->gomb7->Focused());
}

TEST_F(Window, HeldDigitKeyEntersOnEveryRepeat)
{
    QWidget* target = QApplication::focusWidget();
    // Three presses with no release between them imitate a held key, which keyClick could not do
    // as it releases each time. The single release afterwards must add nothing.
    for (int i = 0; i < 3; ++i)
        QTest::sendKeyEvent(QTest::Press, target, Qt::Key_5, QString("5"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, Qt::Key_5, QString("5"), Qt::NoModifier);
    EXPECT_EQ(Display(), "555,");
}

// ---- hover frames

TEST_F(Window, FrameFollowsThePointerFromKeyToKey)
{
    MoveTo(form->gomb7);
    EXPECT_EQ(VisibleFrames(), std::vector<std::string> {"Shape8"});
    MoveTo(form->gomb7, QPoint(3, 3));  // further movement changes nothing
    EXPECT_EQ(VisibleFrames(), std::vector<std::string> {"Shape8"});
    MoveTo(form->gomb8);
    EXPECT_EQ(VisibleFrames(), std::vector<std::string> {"Shape9"});
    // Two pixels left of the key lies outside it but still within the frame, which reaches three
    // pixels out. Leaving the key must hide the frame even though the pointer is on it.
    MoveTo(form->gomb8, QPoint(-2, 10));  // onto the key's own rim
    EXPECT_TRUE(VisibleFrames().empty());
}

TEST_F(Window, EachKeyShowsItsOwnFrame)
{
    for (const layout::Key& key : layout::Keys()) {
        // The pointer goes straight from key to key, so each step also proves that the frame
        // before it has gone.
        MoveTo(Named(key.name));
        EXPECT_EQ(VisibleFrames(), std::vector<std::string> {key.frame}) << key.name;
    }
    MoveTo(form->Edit1);
    EXPECT_TRUE(VisibleFrames().empty());
}

TEST_F(Window, ClickingChangesNoFrame)
{
    // Hovering first puts the frame there; the click must then neither hide it nor show another.
    MoveTo(form->gomb5);
    Click(form->gomb5);
    EXPECT_EQ(VisibleFrames(), std::vector<std::string> {"Shape14"});
    EXPECT_EQ(Display(), "5,");
}

// ---- About panel

// Left of Backspace an M shows while the memory holds a number, in the
// window's font, as classic desktop calculators have it.
TEST_F(Window, TheMemorysMarkShowsWhileItHoldsANumber)
{
    auto* mark = static_cast<QLabel*>(form->Label2->Widget());
    EXPECT_EQ(mark->text(), "") << "nothing at rest";
    // The rows run on from one another without a reset. "0 M+" follows MC and still shows the
    // mark, so it tells that something is stored, not that it differs from zero; C leaves it, MC
    // removes it. The first row is spelled as std::pair because the type of the list is deduced
    // from it, the bare braces giving none.
    for (const auto& [keys, shown] : {std::pair {"5 MS", "M"}, {"MC", ""}, {"0 M+", "M"}, {"C", "M"}, {"MC", ""},
             {"7 + 2 M+", "M"}, {"7 / 0 MS", "M"}}) {
        Press(keys);
        EXPECT_EQ(mark->text().toStdString(), shown) << keys;
    }
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->font().family(), form->Widget()->font().family());
    EXPECT_EQ(form->Label2->Left(), 8);
    EXPECT_LE(form->Label2->Left() + form->Label2->Width(), form->BitBtn1->Left()) << "left of Backspace";
}

TEST_F(Window, AboutPanelOpensFromTheMenuAndClosesWithX)
{
    QMenuBar* bar = static_cast<QMainWindow*>(form->Widget())->menuBar();
    EXPECT_FALSE(bar->isNativeMenuBar()) << "the window's own bar, never a desktop's global one";
    // Clicks at the item's place in the bar, the way a user opens the menu, so the item's position
    // and the popup are tested along with the action.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(form->S1->Action()).center());
    QApplication::processEvents();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the Súgó menu opens";
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(form->Nvjegy1->Action()).center());
    QApplication::processEvents();
    EXPECT_TRUE(form->Panel1->Visible());
    EXPECT_TRUE(form->Panel1->Enabled());
    EXPECT_TRUE(form->Label1->Widget()->isVisible());
    // Measured only now that they are seen, and then fitted to their text.
    for (TLabel* label : {form->Label1, form->Label3, form->Label4, form->Label5}) {
        SCOPED_TRACE(label->Caption());
        // Both the Qt widget and the control's own Width and Height must agree with the text's
        // size; a stale copy in either would show here.
        EXPECT_EQ(label->Widget()->size(), label->Widget()->sizeHint());
        EXPECT_EQ(QSize(label->Width(), label->Height()), label->Widget()->sizeHint());
    }

    form->Nvjegy1->Click();  // again: stays shown
    EXPECT_TRUE(form->Panel1->Visible());

    Click(form->BitBtn4);
    EXPECT_FALSE(form->Panel1->Visible());
    EXPECT_FALSE(form->Panel1->Enabled());
    form->Nvjegy1->Click();
    EXPECT_TRUE(form->Panel1->Visible());
    EXPECT_EQ(form->Label4->Caption(), "Budapest");
}

TEST_F(Window, UncoveredKeysWorkWhileTheAboutPanelIsShown)
{
    form->Nvjegy1->Click();
    // A pointer click at this spot meets the panel on top, not the key, so the display stays as it
    // was.
    Click(form->gomb7);  // its centre lies under the panel
    EXPECT_EQ(Display(), "0,");
    Press("0 1/x");  // the bottom row and the outer edges stay free
    EXPECT_EQ(Display(), kZeroDivide);
    MoveTo(form->btnReciprok);
    EXPECT_EQ(VisibleFrames(), std::vector<std::string> {"Shape22"});
    MoveTo(form->gomb0);
    EXPECT_EQ(VisibleFrames(), std::vector<std::string> {"Shape23"});
    // After the message a digit begins a new number, hence "3," alone. Typing needs no uncovered
    // key, since it does not go through the pointer.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    EXPECT_EQ(Display(), "3,");
    EXPECT_EQ(form->Label1->Caption(), "Pelikon számológép 1.0");
}

// ---- errors

TEST_F(Window, HandlerErrorReachesTheDefaultHandlerAndTheWindowGoesOn)
{
    // The + key has to read the display as a number and fails on the pasted text. C then clears
    // the way, and the error count must stay at one through the next calculation.
    Press("7 [paste abc] +");
    ASSERT_EQ(errors, std::vector<std::string> {NotANumber("abc")});
    Press("C 2 + 3 =");
    EXPECT_EQ(Display(), "5");
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(Window, WithoutAHookTheErrorIsShownInAnErrorBox)
{
    // With no hook set, the application falls back to showing the error itself.
    Application->OnException = nullptr;
    std::string title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer poll;
    // The box runs its own event loop inside Press(), which does not return until the box closes.
    // The timer therefore has to be running beforehand: it fires within that loop, reads the box
    // and presses OK. Ticks that find no message box do nothing, and if none ever appears the
    // texts stay empty and the checks fail.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle().toStdString();
            text = box->text().toStdString();
            icon = box->icon();
            box->button(QMessageBox::Ok)->click();
            poll.stop();
        }
    });
    poll.start(5);
    Press("7 + [set abc] =");
    EXPECT_EQ(title, program_invocation_short_name);  // the program's own file name: here, the test's
    EXPECT_EQ(text, NotANumber("abc"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(Display(), "abc");
    // The failed = has left the 7 and the waiting + in place, so typing 5 replaces the bad text
    // and 7 + 5 gives 12.
    Press("5 =");
    EXPECT_EQ(Display(), "12");
}

}  // namespace
