// SPDX-License-Identifier: MIT
// Building forms from their resources: what a good one builds, and that
// every fault of a class, property, value or handler fails with the line it
// is on (the parser's own faults: test_form_resource.cpp).
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Application.h"
#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"

namespace {

// Built from the resource text given.
class TProbe : public TForm {
public:
    // The base constructor gets the text, and the form is built before this class's own members
    // exist, so a handler that ran during the build would touch clicks and heard too early.
    // Handlers() can be called this soon because it is static and needs no object.
    explicit TProbe(std::string_view text) : TForm(Application, "TProbe", Handlers(), text) { }
    void Clicked(TObject*) { ++clicks; }
    // Takes more arguments than a click handler does, which the row "handler of another kind"
    // relies on: OnClick = Moved must be refused although the name is in the table. The text it
    // records is compared word for word, as in "Key moved to 3,4 with Shift".
    void Moved(TObject* Sender, TShiftState Shift, int X, int Y)
    {
        heard.push_back(NameOf(Sender) + " moved to " + std::to_string(X) + "," + std::to_string(Y) +
            (Shift.Contains(TShiftState::ssShift) ? " with Shift" : ""));
    }
    void Left(TObject* Sender) { heard.push_back(NameOf(Sender) + " left"); }
    // Its message is what the mouse test expects to find, once, in the list filled by
    // Application->OnException.
    void Fails(TObject*) { throw Exception("hover"); }
    // Empty because only its binding is checked: OnKeyDown must be set after the build, and no
    // test here presses a key on the form.
    void Key(TObject*, Word&, TShiftState) { }
    int clicks = 0;
    std::vector<std::string> heard;  // the mouse handlers' calls

    // The names a resource may give after "=" for an event. A handler missing here is unknown to
    // the reader even when the class has such a method, so a new one needs both.
    static const THandlerTable& Handlers()
    {
        // Filled on the first call and kept for the whole run, so each form gets a reference to
        // the same table and none has to own it.
        static const THandlerTable table = [] {
            THandlerTable t;
            t.Add("Clicked", &TProbe::Clicked)
                .Add("Moved", &TProbe::Moved)
                .Add("Left", &TProbe::Left)
                .Add("Fails", &TProbe::Fails)
                .Add("Key", &TProbe::Key);
            return t;
        }();
        return table;
    }

private:
    // The sender has to be a TComponent, since the cast's result is used at once. The controls of
    // these tests are all looked up as components by name.
    static std::string NameOf(TObject* Sender) { return dynamic_cast<TComponent*>(Sender)->Name(); }
};

// A form class the program compiles no resource in for.
class TNoSuchForm : public TForm {
public:
    // Gives no text, so the base class has only the class name to find a resource by. TProbe's
    // table merely fills the argument, as the test expects the constructor to throw.
    TNoSuchForm() : TForm(Application, "TNoSuchForm", TProbe::Handlers()) { }
};

// The caller owns the form, and its controls are to be used only while the pointer lives. When the
// constructor throws, no form is left to delete and the exception reaches the test.
std::unique_ptr<TProbe> Build(std::string_view text)
{
    return std::make_unique<TProbe>(text);
}

TEST(FormReader, BuildsControlsWithTheirPropertiesAndBindings)
{
    // The caption mixes quoted pieces with character codes: 233 is é, 8364 is €, and a doubled
    // quote inside a string stands for one, which gives Kész € 'q'. The client size, KeyPreview
    // and the menu are covered only by the build not throwing.
    auto form = Build("object Probe: TProbe\n"
                      "  Caption = 'K'#233'sz '#8364' ''q'''\n"
                      "  ClientWidth = 100\n"
                      "  ClientHeight = 50\n"
                      "  OnKeyDown = Key\n"
                      "  KeyPreview = True\n"
                      "  object Button: TBitBtn\n"
                      "    Left = 4\n"
                      "    Top = -2\n"
                      "    Width = 30\n"
                      "    Height = 20\n"
                      "    Caption = 'a' +\n"
                      "      'b'\n"
                      "    Tag = 7\n"
                      "    Font.Style = [fsBold, fsItalic]\n"
                      "    OnClick = Clicked\n"
                      "    OnMouseMove = Moved\n"
                      "  end\n"
                      "  object Box: TPanel\n"
                      "    object Inner: TLabel\n"
                      "      Caption = 'x'\n"
                      "    end\n"
                      "  end\n"
                      "  object Menu1: TMainMenu\n"
                      "    object Item: TMenuItem\n"
                      "      Caption = 'File'\n"
                      "    end\n"
                      "  end\n"
                      "end\n");
    EXPECT_EQ(form->Name(), "Probe");
    EXPECT_EQ(form->Caption(), "Kész € 'q'");
    // The cast gives null both for a missing name and for an object of another class, so the
    // assertion below covers both.
    auto* button = dynamic_cast<TBitBtn*>(form->FindComponent("Button"));
    ASSERT_NE(button, nullptr);
    // The value runs over two lines: a "+" at the end of the first joins 'b' to 'a'.
    EXPECT_EQ(button->Caption(), "ab");
    EXPECT_EQ(button->Tag(), 7);
    // Read from the Qt widget, not from the control's properties, so it shows that the four
    // numbers got through to Qt, the negative Top included.
    EXPECT_EQ(button->Widget()->geometry(), QRect(4, -2, 30, 20));
    EXPECT_TRUE(button->Font().Bold && button->Font().Italic);
    // The handler must have run by the time Click returns, as the count is compared right after
    // it.
    button->Click();
    EXPECT_EQ(form->clicks, 1);
    // Looked up from the form although it stands inside Box: names are found across the whole
    // form, while Parent follows the nesting of the text.
    auto* inner = dynamic_cast<TLabel*>(form->FindComponent("Inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->Parent(), form->FindComponent("Box"));
    EXPECT_TRUE(form->OnKeyDown);
}

// An "&" marks no access letter: Qt is given it doubled, and shows it as it is.
TEST(FormReader, CaptionsShowEveryAmpersand)
{
    auto form = Build("object Probe: TProbe\n"
                      "  object Plain: TBitBtn\n"
                      "    Caption = 'MR'\n"
                      "  end\n"
                      "  object Both: TBitBtn\n"
                      "    Caption = '&A & B&'\n"
                      "  end\n"
                      "  object Menu1: TMainMenu\n"
                      "    object Item: TMenuItem\n"
                      "      Caption = 'Q&A'\n"
                      "    end\n"
                      "  end\n"
                      "end\n");
    // Asks the Qt widget for its text, since Caption would not show the doubling. The static cast
    // holds only for widgets that are Qt buttons, so name a TBitBtn here, and one that exists.
    const auto shown = [&](const char* name) {
        return static_cast<QAbstractButton*>(dynamic_cast<TControl*>(form->FindComponent(name))->Widget())->text();
    };
    EXPECT_EQ(shown("Plain"), "MR");
    EXPECT_EQ(shown("Both"), "&&A && B&&");
    auto* item = dynamic_cast<TMenuItem*>(form->FindComponent("Item"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Action()->text(), "Q&&A");
    // The doubling stays on Qt's side: Caption still gives the three characters of the resource.
    EXPECT_EQ(item->Caption(), "Q&A");
}

// A key hears the mouse through its own widget, other controls through a
// filter: alike, only with a handler bound, and what a handler throws goes
// to the application.
TEST(FormReader, MouseMovementAndLeavingReachTheBoundHandlers)
{
    // Key and Frame bind both events on the two kinds of control, Bare and Quiet bind none, and
    // Failing binds only the leaving, so its movement must go unheard too.
    auto form = Build("object Probe: TProbe\n"
                      "  object Key: TBitBtn\n"
                      "    OnMouseMove = Moved\n"
                      "    OnMouseLeave = Left\n"
                      "  end\n"
                      "  object Frame: TShape\n"
                      "    OnMouseMove = Moved\n"
                      "    OnMouseLeave = Left\n"
                      "  end\n"
                      "  object Bare: TBitBtn\n"
                      "  end\n"
                      "  object Quiet: TShape\n"
                      "  end\n"
                      "  object Failing: TBitBtn\n"
                      "    OnMouseLeave = Fails\n"
                      "  end\n"
                      "end\n");
    std::vector<std::string> errors;
    // Application is shared with the other tests, so its handler is kept here and put back after
    // the loop. The one set meanwhile writes to the local errors.
    const TExceptionEvent saved = Application->OnException;
    Application->OnException = [&](TObject*, Exception* e) { errors.push_back(e->Message); };
    for (const char* name : {"Key", "Frame", "Bare", "Quiet", "Failing"}) {
        auto* control = dynamic_cast<TControl*>(form->FindComponent(name));
        ASSERT_NE(control, nullptr) << name;
        QWidget* widget = control->Widget();
        // No button is held, so this is plain hovering. The handlers must report the local point
        // 3,4 and not the global one, and the Shift modifier is what adds " with Shift".
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 4), widget->mapToGlobal(QPointF(3, 4)), Qt::NoButton,
            Qt::NoButton, Qt::ShiftModifier);
        // sendEvent delivers before it returns and leaves the event with the caller, so the events
        // can live on the stack and the calls are heard in the order of the loop.
        QApplication::sendEvent(widget, &move);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
    Application->OnException = saved;
    // Comparing the whole list also proves that Bare, Quiet and Failing added nothing.
    EXPECT_EQ(form->heard,
        (std::vector<std::string> {
            "Key moved to 3,4 with Shift", "Key left", "Frame moved to 3,4 with Shift", "Frame left"}));
    EXPECT_EQ(errors, std::vector<std::string> {"hover"});
}

// The rows name their fields, and C++ wants such initializers in the order of declaration, so
// moving a field here means changing the rows as well.
struct Broken {
    const char* what;
    const char* text;
    // Counted from 1 within text.
    int line;
    const char* mentions;  // what the message says of this fault in particular
};

const Broken kBroken[] = {
    {.what = "unknown class",
        .text = "object P: TProbe\n  object X: TCheckBox\n  end\nend\n",
        .line = 2,
        .mentions = "TCheckBox"},
    {.what = "unknown property",
        .text = "object P: TProbe\n  object B: TBitBtn\n    Left = 1\n    Flavour = 3\n  end\nend\n",
        .line = 4,
        .mentions = "Flavour"},
    {.what = "property of another class",
        .text = "object P: TProbe\n  object S: TShape\n    Cancel = True\n  end\nend\n",
        .line = 3,
        .mentions = "Cancel: ismeretlen"},
    {.what = "control's property on a menu item",
        .text =
            "object P: TProbe\n  object M: TMainMenu\n    object I: TMenuItem\n      Left = 1\n    end\n  end\nend\n",
        .line = 4,
        .mentions = "Left: ismeretlen"},
    {.what = "form's property on a control",
        .text = "object P: TProbe\n  object B: TBitBtn\n    ClientWidth = 10\n  end\nend\n",
        .line = 3,
        .mentions = "ClientWidth: ismeretlen"},
    {.what = "unknown handler",
        .text = "object P: TProbe\n  object B: TBitBtn\n    OnClick = Nowhere\n  end\nend\n",
        .line = 3,
        .mentions = "Nowhere"},
    {.what = "handler of another kind",
        .text = "object P: TProbe\n  object B: TBitBtn\n    OnClick = Moved\n  end\nend\n",
        .line = 3,
        .mentions = "Moved"},
    {.what = "wrong value type",
        .text = "object P: TProbe\n  object B: TBitBtn\n    Width = 'wide'\n  end\nend\n",
        .line = 3,
        .mentions = "Width: egész szám"},
    {.what = "unknown colour", .text = "object P: TProbe\n  Color = clPlaid\nend\n", .line = 2, .mentions = "clPlaid"},
    {.what = "duplicate name",
        .text = "object P: TProbe\n  object B: TBitBtn\n  end\n  object B: TShape\n  end\nend\n",
        .line = 4,
        .mentions = "ismétlődő név: B"},
    {.what = "control inside a menu",
        .text = "object P: TProbe\n  object M: TMainMenu\n    object B: TBitBtn\n    end\n  end\nend\n",
        .line = 3,
        .mentions = "TBitBtn nem lehet itt: B"},
    {.what = "menu item outside a menu",
        .text = "object P: TProbe\n  object I: TMenuItem\n  end\nend\n",
        .line = 2,
        .mentions = "menüpont csak menüben"},
    {.what = "unknown menu", .text = "object P: TProbe\n  Menu = Nothing\nend\n", .line = 1, .mentions = "Nothing"},
};

TEST(FormReader, EveryFaultNamesItsLine)
{
    for (const Broken& b : kBroken) {
        SCOPED_TRACE(b.what);
        ASSERT_STRNE(b.mentions, "") << "an empty mention is found in every message";
        try {
            // The form is dropped at once if it does get built. An exception of another type is
            // not caught below and fails the test there, leaving the later rows untried.
            Build(b.text);
            ADD_FAILURE() << "built a broken form";
        } catch (const Exception& e) {
            // The text around the number keeps one line from passing for another: ", 2. sor:" is
            // not found in ", 12. sor:".
            EXPECT_NE(e.Message.find(", " + std::to_string(b.line) + ". sor:"), std::string::npos) << e.Message;
            EXPECT_NE(e.Message.find(b.mentions), std::string::npos) << e.Message;
        }
    }
}

TEST(FormReader, ResourceOfAnotherClassOrNoneIsRefused)
{
    EXPECT_THROW(TNoSuchForm(), Exception);
    // Well formed text, refused only because its class is not the "TProbe" that the constructor
    // hands to TForm.
    EXPECT_THROW(TProbe("object P: TSomethingElse\nend\n"), Exception);
}

}  // namespace
