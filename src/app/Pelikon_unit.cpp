// SPDX-License-Identifier: MIT
#include "Pelikon_unit.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Egyenlo.h"
#include "EntryText.h"
#include "Gyokvonas.h"
#include "MC.h"
#include "MPlusz.h"
#include "MR.h"
#include "MS.h"
#include "Minusz.h"
#include "Negalas.h"
#include "Osztas.h"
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

}  // namespace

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
            .Add("BitBtn4Click", &TForm1::BitBtn4Click);
#define PELIKON_PUBLISH_HOVER(Button, Shape)                                                                           \
    t.Add(#Button "MouseMove", &TForm1::Button##MouseMove).Add(#Button "MouseLeave", &TForm1::Button##MouseLeave);
        PELIKON_HOVER_KEYS(PELIKON_PUBLISH_HOVER)
#undef PELIKON_PUBLISH_HOVER
        return t;
    }();
    return table;
}

TForm1::TForm1(TComponent* Owner) : TForm(Owner, "TForm1", Handlers()), operations(MakeOperations(&calc))
{
    inputState = Start;
    Edit1->SetText("0,");
    const OperatorKeyList keys = OperatorKeys();
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i]->SetTag(reinterpret_cast<NativeInt>(operations[i].get()));
    TBitBtn* const digits[] = {gomb0, gomb1, gomb2, gomb3, gomb4, gomb5, gomb6, gomb7, gomb8, gomb9};
    for (int k = 0; k <= 9; ++k)
        digitButtons[k] = digits[k];
    DescribeForScreenReaders();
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

// ---------------------------------------------------------------- what the display holds

bool TForm1::MessageStands() const
{
    return messageShown;
}

bool TForm1::ComputedValueShown() const
{
    return computedValue.has_value();
}

bool TForm1::NumberBeingTyped() const
{
    // Typed, or edited into the display: a digit continues it.
    return (inputState == FirstEntry || inputState == SecondEntry) && !ComputedValueShown() && !MessageStands() &&
        TypedForm(Edit1->Text());
}

double TForm1::NumberShown() const
{
    return ComputedValueShown() ? *computedValue : ReadDisplay(Edit1->Text());
}

void TForm1::RequireNumberShown() const
{
    // A text that is no number raises the conversion error here, before any
    // key has changed anything.
    static_cast<void>(NumberShown());
}

bool TForm1::OperationWaits() const
{
    return inputState == OperatorPending || inputState == SecondEntry;
}

// ---------------------------------------------------------------- writing the display

void TForm1::ShowText(const std::string& text)
{
    Edit1->SetText(text);
    computedValue.reset();
    messageShown = false;
}

void TForm1::ShowTyped(const std::string& text)
{
    // At the display's limit, or beyond the largest double, a key enters
    // nothing, and the number stays whole.
    const bool fits = Edit1->MaxLength() == 0 || CharCount(text) <= static_cast<std::size_t>(Edit1->MaxLength());
    if (fits && TryReadDisplay(text))
        ShowText(text);
}

void TForm1::ShowNumber(double value)
{
    // A computed value ends the entry: the next digit starts a new number.
    ShowText(FloatToStr(value));
    computedValue = value;
    calc.SetCommaMode(false);
}

void TForm1::ShowCalculatorMessage(const std::string& message)
{
    ShowText(message);
    messageShown = true;
    calc.SetCommaMode(false);
}

void TForm1::ShowResult(double value)
{
    // A result is the first number of what comes next.
    ShowNumber(value);
    calc.SetFirst(value);
}

void TForm1::ShowGiven(double value)
{
    // A computed value in place of the number shown is the number that one
    // was: the first, or once an operation waits the second.
    ShowNumber(value);
    SetOperand(value);
}

void TForm1::SetOperand(double value)
{
    if (OperationWaits())
        calc.SetSecond(value);
    else
        calc.SetFirst(value);
}

void TForm1::StoreTyped()
{
    // The register of the number being typed follows the display, as after a digit.
    if (NumberBeingTyped())
        SetOperand(NumberShown());
}

// ---------------------------------------------------------------- number entry

void TForm1::StartEntry(TBitBtn* key)
{
    // A new number; a comma pressed first stands before the digit.
    const std::string digit = key->Caption();
    ShowText(calc.CommaMode() ? "0," + digit : digit + ",");
}

void TForm1::ContinueEntry(TBitBtn* key)
{
    const std::optional<std::string> typed = TypedForm(Edit1->Text());
    if (!typed) {
        StartEntry(key);  // a message, or no number: a new one begins
        return;
    }
    const std::string digit = key->Caption();
    if (calc.CommaMode() || HasFraction(*typed)) {
        ShowTyped(typed->find(',') == std::string::npos ? *typed + "," + digit : *typed + digit);
        return;
    }
    std::string whole(WholePart(*typed));
    if (whole == "0" || whole == "-0")
        whole.pop_back();  // no leading zeros: 0 then 5 give 5,
    ShowTyped(whole + digit + ",");
}

void TForm1::Pressed(TBitBtn* key, void (TForm1::*press)())
{
    const std::string shown = Edit1->Text();
    (this->*press)();
    Confirm(key, shown);
}

void TForm1::BitBtn1Click(TObject*)
{
    Pressed(BitBtn1, &TForm1::Backspace);
}

void TForm1::BitBtn2Click(TObject*)
{
    Pressed(BitBtn2, &TForm1::ClearEntry);
}

void TForm1::BitBtn3Click(TObject*)
{
    Pressed(BitBtn3, &TForm1::ClearAll);
}

void TForm1::BitBtn19Click(TObject*)
{
    Pressed(BitBtn19, &TForm1::Comma);
}

void TForm1::Backspace()
{
    // Backspace edits the number being typed; a computed value or a message
    // stays as it is.
    if (!NumberBeingTyped())
        return;
    const std::string typed = *TypedForm(Edit1->Text());
    std::string whole(WholePart(typed));
    if (HasFraction(typed)) {
        ShowText(typed.substr(0, typed.size() - 1));  // 12,5 gives 12, and the comma mode stays
    } else if (calc.CommaMode()) {
        calc.SetCommaMode(false);  // 12, with the comma pressed: the comma goes first
        ShowText(whole + ",");
    } else {
        whole.pop_back();
        ShowText((whole.empty() || whole == "-" ? "0" : whole) + ",");  // 7, gives 0,
    }
    StoreTyped();
}

void TForm1::ClearEntry()
{
    // The number being typed or shown becomes 0, so the next operation uses
    // the 0 on display: the first number, or after an operation the second.
    ShowText("0,");
    calc.SetCommaMode(false);
    if (inputState != Start)
        SetOperand(0);
}

void TForm1::ClearAll()
{
    // As freshly started, but for the memory.
    ShowText("0,");
    inputState = Start;
    calc.SetCommaMode(false);
    calc.SetPending(nullptr);
    calc.SetSecond(0);
    calc.SetFirst(0);
}

void TForm1::Comma()
{
    // Where no number is being typed, the comma begins one as 0,, and the
    // sign keys work on it from there.
    if (!NumberBeingTyped()) {
        ShowText("0,");
        inputState = OperationWaits() ? SecondEntry : FirstEntry;
        SetOperand(0);
    }
    calc.SetCommaMode(true);
}

void TForm1::Edit1Change(TObject*)
{
    // The user's own edit of the display is number entry, when it is a
    // number: the first number before an operation, the second after one.
    // Anything else stays on display until a key needs the number.
    computedValue.reset();
    messageShown = false;
    const std::optional<double> value = TryReadDisplay(Edit1->Text());
    if (!value) {
        calc.SetCommaMode(false);
        return;
    }
    const std::optional<std::string> typed = TypedForm(Edit1->Text());
    calc.SetCommaMode(typed && HasFraction(*typed));
    inputState = OperationWaits() ? SecondEntry : FirstEntry;
    SetOperand(*value);
}

void TForm1::Edit1Paste(TObject*)
{
    // Where no number is being typed, a paste begins a new one, wherever the
    // cursor stands: pasted after a result it would otherwise join the result's text.
    if (!NumberBeingTyped())
        Edit1->SelectAll();
}

// ---------------------------------------------------------------- key dispatch

enum class TForm1::KeyKind : std::uint8_t {
    Digit,
    Percent,
    Arithmetic,  // + - * /
    Equals,
    OneOperand,  // sqrt, 1/x
    Sign,
    MemoryStore,  // MS, M+
    MemoryRecall,
    MemoryClear,
};

TForm1::KeyKind TForm1::KindOf(const TBitBtn* key)
{
    // A key with no operation is a digit, or the percent key; the others
    // are told apart by caption, and what no caption names is arithmetic.
    if (!OperationOf(key))
        return key->Caption() == "%" ? KeyKind::Percent : KeyKind::Digit;
    static const std::pair<std::string_view, KeyKind> kKindByCaption[] = {{"=", KeyKind::Equals},
        {"sqrt", KeyKind::OneOperand}, {"1/x", KeyKind::OneOperand}, {"+/-", KeyKind::Sign},
        {"MS", KeyKind::MemoryStore}, {"M+", KeyKind::MemoryStore}, {"MR", KeyKind::MemoryRecall},
        {"MC", KeyKind::MemoryClear}};
    const std::string caption = key->Caption();
    for (const auto& [name, kind] : kKindByCaption)
        if (caption == name)
            return kind;
    return KeyKind::Arithmetic;
}

void TForm1::btnNegalasClick(TObject* Sender)
{
    auto* key = dynamic_cast<TBitBtn*>(Sender);
    if (!key)
        return;
    const std::string shown = Edit1->Text();
    const std::int8_t state = inputState;
    if (state == OperatorPending)
        calc.SetCommaMode(false);
    Press(key);
    // Reached only when the press was taken.
    if (state == ResultShown)
        calc.SetCommaMode(false);
    Confirm(key, shown);
}

void TForm1::Press(TBitBtn* key)
{
    const KeyKind kind = KindOf(key);
    const bool needsNumber = kind != KeyKind::Digit && kind != KeyKind::MemoryRecall && kind != KeyKind::MemoryClear;
    if (needsNumber) {
        if (MessageStands())
            return;  // the message already says what went wrong
        RequireNumberShown();
    }
    const Szamologep registersBefore = calc;
    const std::int8_t stateBefore = inputState;
    try {
        Muvelet* operation = OperationOf(key);
        switch (kind) {
        case KeyKind::Digit: inputState = DigitKey(key); break;
        case KeyKind::Percent: inputState = PercentKey(); break;
        case KeyKind::Arithmetic: inputState = ArithmeticKey(operation); break;
        case KeyKind::Equals: inputState = EqualsKey(); break;
        case KeyKind::OneOperand: inputState = OneOperandKey(operation); break;
        case KeyKind::Sign: inputState = SignKey(operation); break;
        case KeyKind::MemoryStore: inputState = MemoryStoreKey(operation); break;
        case KeyKind::MemoryRecall: inputState = MemoryRecallKey(operation); break;
        case KeyKind::MemoryClear: inputState = MemoryClearKey(operation); break;
        }
    } catch (const EMathError& e) {
        // A key with no result leaves the calculation as it stood, and its
        // message says why.
        calc = registersBefore;
        inputState = stateBefore;
        ShowCalculatorMessage(e.Message);
    }
}

std::int8_t TForm1::DigitKey(TBitBtn* key)
{
    // A digit continues the number being typed, or begins a new one.
    if (NumberBeingTyped())
        ContinueEntry(key);
    else
        StartEntry(key);
    SetOperand(NumberShown());
    return OperationWaits() ? SecondEntry : FirstEntry;
}

std::int8_t TForm1::ArithmeticKey(Muvelet* operation)
{
    switch (inputState) {
    case Start: return Start;  // nothing to work on yet
    case FirstEntry:
    case ResultShown: calc.SetFirst(NumberShown()); break;
    case OperatorPending: break;  // it takes the waiting operation's place
    case SecondEntry: ShowResult(Completed()); break;  // the waiting operation is done first
    default: break;
    }
    calc.SetPending(operation);
    return OperatorPending;
}

std::int8_t TForm1::EqualsKey()
{
    switch (inputState) {
    case Start: return Start;
    case FirstEntry:
    case ResultShown:
        // Repeats the last operation on the number shown, with its second number.
        calc.SetFirst(NumberShown());
        ShowResult(OperationOf(btnEgyenlo)->Evaluate());
        break;
    case OperatorPending:  // 7 + = takes the 7 shown as the second number too
    case SecondEntry: ShowResult(Completed()); break;
    default: break;
    }
    return ResultShown;
}

std::int8_t TForm1::OneOperandKey(Muvelet* operation)
{
    // On the number shown, whatever it is; the result takes its place.
    if (inputState == Start)
        return Start;
    ShowGiven(OnNumberShown(operation));
    return OperationWaits() ? SecondEntry : ResultShown;
}

std::int8_t TForm1::SignKey(Muvelet* operation)
{
    // A number being typed keeps its typed form: 5 +/- 3 gives -53,.
    if (!NumberBeingTyped())
        return OneOperandKey(operation);
    ShowTyped(WithOtherSign(*TypedForm(Edit1->Text())));
    StoreTyped();
    return inputState;
}

std::int8_t TForm1::MemoryStoreKey(Muvelet* operation)
{
    // The number shown goes to memory at once and stays the number it was;
    // right after an operation key, the next one still replaces the waiting one.
    const double shown = NumberShown();
    SetOperand(shown);
    operation->Evaluate();
    switch (inputState) {
    case Start: return Start;  // the neutral 0, stays as it is
    case OperatorPending: ShowNumber(shown); return OperatorPending;
    default: ShowGiven(shown); return OperationWaits() ? SecondEntry : ResultShown;  // a typed number ends here
    }
}

std::int8_t TForm1::MemoryRecallKey(Muvelet* operation)
{
    // The memory becomes the number shown; before an operation it counts as a result.
    ShowGiven(operation->Evaluate());
    return OperationWaits() ? SecondEntry : ResultShown;
}

std::int8_t TForm1::MemoryClearKey(Muvelet* operation)
{
    operation->Evaluate();
    return inputState;
}

std::int8_t TForm1::PercentKey()
{
    // A percentage of the first number, as the second, as desk calculators
    // take it; with no operation it has nothing to work on.
    if (!OperationWaits())
        return inputState;
    const double shown = NumberShown();
    double r = calc.First() * shown / 100;
    if (std::isinf(r))
        r = calc.First() * (shown / 100);  // the product alone may be beyond the largest double
    ShowGiven(Muvelet::InRange(r));
    return SecondEntry;
}

double TForm1::OnNumberShown(Muvelet* operation)
{
    // The one-operand operations compute from the first number; lend them
    // the number shown there and put the first number back.
    const double first = calc.First();
    calc.SetFirst(NumberShown());
    const double r = operation->Evaluate();
    calc.SetFirst(first);
    return r;
}

double TForm1::Completed()
{
    // The waiting operation, on the second number shown.
    calc.SetSecond(NumberShown());
    return OperationOf(btnEgyenlo)->Evaluate();
}

// ---------------------------------------------------------------- hover and About

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are names, pasted and called
#define PELIKON_DEFINE_HOVER(Button, Shape)                                                                            \
    void TForm1::Button##MouseMove(TObject*, TShiftState, int, int)                                                    \
    {                                                                                                                  \
        Shape->SetVisible(true);                                                                                       \
    }                                                                                                                  \
    void TForm1::Button##MouseLeave(TObject*)                                                                          \
    {                                                                                                                  \
        Shape->SetVisible(false);                                                                                      \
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
}
