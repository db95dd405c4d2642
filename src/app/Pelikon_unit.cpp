// SPDX-License-Identifier: MIT
#include "Pelikon_unit.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "Clipbrd.h"
#include "Egyenlo.h"
#include "EntryText.h"
#include "Gyokvonas.h"
#include "Keypad.h"
#include "MC.h"
#include "MPlusz.h"
#include "MR.h"
#include "MS.h"
#include "Minusz.h"
#include "Negalas.h"
#include "Osztas.h"
#include "PastedNumber.h"
#include "Plusz.h"
#include "Reciprok.h"
#include "Szorzas.h"
#include "sysutils.h"

TForm1* Form1 = nullptr;

namespace {

Muvelet* OperationOf(const TBitBtn* key)
{
    return reinterpret_cast<Muvelet*>(key->Tag());
}

// The tape's place: right of the keypad, the full height of the client area.
constexpr int kTapeWidth = 200;

template <class Operation, class List> Operation* Find(const List& operations)
{
    for (const auto& operation : operations)
        if (auto* found = dynamic_cast<Operation*>(operation.get()))
            return found;
    return nullptr;
}

}  // namespace

#define PELIKON_CHECK_FRAME(Button) static_assert(keypad::Has(#Button));
PELIKON_HOVER_KEYS(PELIKON_CHECK_FRAME)
#undef PELIKON_CHECK_FRAME

const THandlerTable& TForm1::Handlers()
{
    static const THandlerTable table = [] {
        THandlerTable t;
        t.Add("btnNegalasClick", &TForm1::btnNegalasClick)
            .Add("BitBtn1Click", &TForm1::BitBtn1Click)
            .Add("BitBtn2Click", &TForm1::BitBtn2Click)
            .Add("BitBtn3Click", &TForm1::BitBtn3Click)
            .Add("BitBtn19Click", &TForm1::BitBtn19Click)
            .Add("Edit1Change", &TForm1::Edit1Change)
            .Add("Edit1Paste", &TForm1::Edit1Paste)
            .Add("FormKeyDown", &TForm1::FormKeyDown)
            .Add("FormKeyPress", &TForm1::FormKeyPress)
            .Add("Edit1PasteText", &TForm1::Edit1PasteText)
            .Add("Nvjegy1Click", &TForm1::Nvjegy1Click)
            .Add("Szalag1Click", &TForm1::Szalag1Click)
            .Add("BitBtn4Click", &TForm1::BitBtn4Click);
#define PELIKON_PUBLISH_HOVER(Button)                                                                                  \
    t.Add(#Button "MouseMove", &TForm1::Button##MouseMove).Add(#Button "MouseLeave", &TForm1::Button##MouseLeave);
        PELIKON_HOVER_KEYS(PELIKON_PUBLISH_HOVER)
#undef PELIKON_PUBLISH_HOVER
        return t;
    }();
    return table;
}

TForm1::TForm1(TComponent* Owner)
    : TForm(Owner, "TForm1", Handlers()), operations(MakeOperations(&calc)),
      dispatch(calc, {Find<Egyenlo>(operations), Find<Szorzas>(operations), Find<Osztas>(operations)}),
      keyboard([this](std::string_view control) { return KeyNamed(control); }),
      screenReader(Edit1, [this](std::string_view control) { return KeyNamed(control); }),
      tape([this](const Muvelet* operation) {
          for (TBitBtn* key : OperatorKeys())
              if (OperationOf(key) == operation)
                  return key->Caption();
          return std::string();
      })
{
    inputState = Start;
    Edit1->SetText("0,");
    const OperatorKeyList keys = OperatorKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i]->SetTag(reinterpret_cast<NativeInt>(operations[i].get()));
    TBitBtn* const digits[] = {gomb0, gomb1, gomb2, gomb3, gomb4, gomb5, gomb6, gomb7, gomb8, gomb9};
    for (int k = 0; k <= 9; ++k)
        digitButtons[k] = digits[k];
    // The frames first, then their keys: one lookup after another in about the form's order.
    std::array<TShape*, keypad::kKeys.size()> keyFrames {};
    for (std::size_t i = 0; i < keyFrames.size(); ++i)
        keyFrames[i] = Published<TShape>(std::string(keypad::kKeys[i].frame).c_str());
    for (std::size_t i = 0; i < keyFrames.size(); ++i)
        frames[KeyNamed(keypad::kKeys[i].control)] = keyFrames[i];
    screenReader.Describe(Panel1, BitBtn4);
}

TForm1::OperationList TForm1::MakeOperations(Szamologep* registers)
{
#define PELIKON_MAKE_OPERATION(Key, Operation) std::make_unique<Operation>(registers),
    return {PELIKON_OPERATOR_KEYS(PELIKON_MAKE_OPERATION)};
#undef PELIKON_MAKE_OPERATION
}

// The operations go with the window's members, while the keys that carry them still stand.
TForm1::~TForm1() = default;

TForm1::OperatorKeyList TForm1::OperatorKeys() const
{
#define PELIKON_KEY(Key, Operation) Key,
    return {PELIKON_OPERATOR_KEYS(PELIKON_KEY)};
#undef PELIKON_KEY
}

TBitBtn* TForm1::KeyNamed(std::string_view control) const
{
    return Published<TBitBtn>(std::string(control).c_str());
}

bool TForm1::MessageStands() const
{
    return written.shows == DisplayState::Shows::Message;
}

// ---------------------------------------------------------------- the display

DisplayState TForm1::ReadDisplay() const
{
    return {Edit1->Text(), written, inputState, calc.CommaMode(), static_cast<std::size_t>(Edit1->MaxLength())};
}

void TForm1::WriteDisplay(const DisplayState& shown)
{
    if (shown.TextChanged())
        Edit1->SetText(shown.Text());
    written = shown.WrittenAs();
    inputState = shown.state;
    calc.SetCommaMode(shown.commaMode);
    // The memory's mark, left of Backspace, as classic desktop calculators show it.
    const std::string mark = calc.MemoryUsed() ? "M" : "";
    if (Label2->Caption() != mark)
        Label2->SetCaption(mark);
}

void TForm1::PressKey(TBitBtn* key, const std::function<KeyDispatch::Outcome(DisplayState&)>& rule)
{
    keyboard.NotePress(key);
    DisplayState shown = ReadDisplay();
    const std::string before = shown.Text();
    const KeyDispatch::Outcome outcome = rule(shown);
    WriteDisplay(shown);
    WriteTape();
    if (outcome == KeyDispatch::Outcome::Refused)
        Beep();  // the number has no room for it
    screenReader.Confirm(key, outcome, before, shown, calc);
}

// ---------------------------------------------------------------- the keys

void TForm1::btnNegalasClick(TObject* Sender)
{
    auto* key = dynamic_cast<TBitBtn*>(Sender);
    if (!key)
        return;
    Muvelet* operation = OperationOf(key);
    const std::string caption = key->Caption();
    PressKey(key, [&](DisplayState& shown) {
        return dispatch.Press(shown, KeyDispatch::KindOf(caption, operation != nullptr), operation, caption);
    });
}

void TForm1::BitBtn1Click(TObject*)
{
    PressKey(BitBtn1, [this](DisplayState& shown) { return dispatch.Backspace(shown); });
}

void TForm1::BitBtn2Click(TObject*)
{
    PressKey(BitBtn2, [this](DisplayState& shown) { return dispatch.ClearEntry(shown); });
}

void TForm1::BitBtn3Click(TObject*)
{
    PressKey(BitBtn3, [this](DisplayState& shown) { return dispatch.ClearAll(shown); });
}

void TForm1::BitBtn19Click(TObject*)
{
    PressKey(BitBtn19, [this](DisplayState& shown) { return dispatch.Comma(shown); });
}

// ---------------------------------------------------------------- the display's own edits

void TForm1::Edit1Change(TObject*)
{
    // The user's own edit: whatever the text was written as, it is the user's now.
    DisplayState shown(Edit1->Text(), {}, inputState, calc.CommaMode(), static_cast<std::size_t>(Edit1->MaxLength()));
    dispatch.Edited(shown);
    WriteDisplay(shown);
    // A paste or a drop is heard as what it brought, wherever the focus is.
    if (pasted) {
        pasted = false;
        screenReader.SayShown(shown.Text());
    }
}

void TForm1::Edit1Paste(TObject*)
{
    // Where no number is being typed, a paste begins a new one, wherever the
    // cursor stands: pasted after a result it would otherwise join the result's text.
    if (!ReadDisplay().NumberBeingTyped())
        Edit1->SelectAll();
    pasted = true;
}

void TForm1::Edit1PasteText(TObject*, std::string& Text)
{
    if (Edit1->MaxLength() > 0 && CharCount(Text) > static_cast<std::size_t>(Edit1->MaxLength()))
        return;  // the display refuses it whole, as any edit beyond its limit
    Text = PastedNumber(Text);
    // Into a number being typed it goes in at the cursor, and must leave a number there.
    if (!Text.empty() && ReadDisplay().NumberBeingTyped()) {
        const std::string after = Edit1->TextPastedAtCursor(Text);
        if (!TryReadDisplay(after))
            RaiseNotANumber(after);
    }
}

// ---------------------------------------------------------------- the keyboard

void TForm1::FormKeyDown(TObject*, Word& Key, TShiftState Shift)
{
    const bool tapeFocused = tapeView && tapeView->Focused();
    const Keyboard::Focus focus {.display = Edit1->Focused(),
        .displaySelection = Edit1->Focused() && Edit1->HasSelection(),
        .aboutClose = BitBtn4->Focused(),
        .tape = tapeFocused,
        .tapeSelection = tapeFocused && tapeView->HasSelection()};
    bool taken = false;
    Perform(keyboard.KeyDown(Key, Shift, focus), taken);
    if (taken)
        Key = 0;
}

void TForm1::FormKeyPress(TObject*, std::string& Key)
{
    bool taken = false;
    Perform(keyboard.KeyPress(Key, KeyDigitNeedsShift()), taken);
    if (taken)
        Key.clear();  // typed into the display, it would be entered twice
}

void TForm1::Perform(const Keyboard::Action& action, bool& taken)
{
    taken = action.kind != Keyboard::Action::Kind::None;
    switch (action.kind) {
    case Keyboard::Action::Kind::Press: action.key->Click(); break;
    case Keyboard::Action::Kind::Copy: {
        const std::string number = AsWritten(Edit1->Text());
        Clipboard()->SetAsText(number);
        screenReader.Copied(number);
        break;
    }
    case Keyboard::Action::Kind::Paste: Edit1->PasteOverAll(); break;
    case Keyboard::Action::Kind::Refuse: Beep(); break;
    default: break;
    }
}

// ---------------------------------------------------------------- the tape

void TForm1::WriteTape()
{
    for (const Tape::Line& line : tape.Write(dispatch.TakeSteps()))
        if (tapeView)
            tapeView->AddLine(line.text);
}

void TForm1::Szalag1Click(TObject*)
{
    // Open, the tape stands right of the keypad and the window widens by it.
    const bool open = Szalag1->Checked();
    if (open && !tapeView)
        MakeTapeView();
    if (!tapeView || tapeView->Visible() == open)
        return;
    tapeView->SetVisible(open);
    SetClientWidth(ClientWidth() + (open ? kTapeWidth : -kTapeWidth));
}

void TForm1::MakeTapeView()
{
    tapeView = new TLinesMemo(this, this);
    tapeView->SetVisible(false);  // shown, and the window widened, by the caller
    tapeView->SetBounds(ClientWidth(), 0, kTapeWidth, ClientHeight());
    tapeView->SetMaxLines(static_cast<int>(Tape::kMostLines));
    tapeView->SetAccessibleName(std::string(Tape::kName));
    tapeView->SetTabOrder(Edit1->TabOrder());  // after the keypad, before the display
    for (const Tape::Line& line : tape.Lines())
        tapeView->AddLine(line.text);
    tapeView->OnLineChosen = [this](TObject* sender, int line) { TapeLineChosen(sender, line); };
    tapeView->SetContextMenu({
        {std::string(Tape::kCopy), [this](TObject* sender) { TapeCopyClick(sender); },
            [this] { return tapeView->HasSelection(); }},
        {std::string(Tape::kCopyAll), [this](TObject* sender) { TapeCopyAllClick(sender); }, nullptr},
        {std::string(Tape::kClear), [this](TObject* sender) { TapeClearClick(sender); }, nullptr},
    });
}

void TForm1::TapeLineChosen(TObject*, int Line)
{
    // A line's number goes into the display as a given one, as MR gives the memory's.
    const std::optional<double> result = tape.Lines().at(static_cast<std::size_t>(Line)).result;
    if (!result) {
        Beep();  // a rule, MC or a message gives no number
        return;
    }
    DisplayState shown = ReadDisplay();
    dispatch.Give(shown, *result);
    WriteDisplay(shown);
    WriteTape();
}

void TForm1::TapeCopyClick(TObject*)
{
    Clipboard()->SetAsText(tapeView->SelectedText());
}

void TForm1::TapeCopyAllClick(TObject*)
{
    Clipboard()->SetAsText(tapeView->Text());
}

void TForm1::TapeClearClick(TObject*)
{
    tape.Clear();
    tapeView->Clear();
}

// ---------------------------------------------------------------- hover and About

void TForm1::ShowFrame(const TBitBtn* key, bool shown)
{
    frames.at(key)->SetVisible(shown);
}

// NOLINTBEGIN(bugprone-macro-parentheses): the argument is a name, pasted and called
#define PELIKON_DEFINE_HOVER(Button)                                                                                   \
    void TForm1::Button##MouseMove(TObject*, TShiftState, int, int)                                                    \
    {                                                                                                                  \
        ShowFrame(Button, true);                                                                                       \
    }                                                                                                                  \
    void TForm1::Button##MouseLeave(TObject*)                                                                          \
    {                                                                                                                  \
        ShowFrame(Button, false);                                                                                      \
    }
// NOLINTEND(bugprone-macro-parentheses)
PELIKON_HOVER_KEYS(PELIKON_DEFINE_HOVER)
#undef PELIKON_DEFINE_HOVER

void TForm1::Nvjegy1Click(TObject*)
{
    Panel1->SetVisible(true);
    Panel1->SetEnabled(true);
}

void TForm1::BitBtn4Click(TObject*)
{
    Panel1->SetVisible(false);
    Panel1->SetEnabled(false);
    // Back at the keys, a screen reader's user hears where the calculation stands.
    screenReader.SayShown(Edit1->Text());
}
