// SPDX-License-Identifier: MIT
#include "Pelikon_unit.h"

#include <algorithm>
#include <optional>
#include <string>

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
#include "ScreenReaderTexts.h"
#include "Szorzas.h"
#include "sysutils.h"

TForm1* Form1 = nullptr;

namespace {

Muvelet* OperationOf(const TBitBtn* key)
{
    return reinterpret_cast<Muvelet*>(key->Tag());
}

// The dispatcher's states that share a rule. A number is being typed:
bool NumberTyped(std::int8_t state)
{
    return state == TForm1::FirstEntry || state == TForm1::SecondEntry;
}

// An operation was taken, so the number shown or typed is the second operand:
bool OperationTaken(std::int8_t state)
{
    return state == TForm1::OperatorPending || state == TForm1::SecondEntry;
}

// Where a number typed from this state on leads:
std::int8_t EntryState(std::int8_t state)
{
    return OperationTaken(state) ? TForm1::SecondEntry : TForm1::FirstEntry;
}

// Where a computed value shown in place of the number leads:
std::int8_t ShownValueState(std::int8_t state)
{
    return OperationTaken(state) ? TForm1::OperatorPending : TForm1::ResultShown;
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

TForm1::TForm1(TComponent* Owner) : TForm(Owner, "TForm1", Handlers())
{
    inputState = Start;
    Edit1->SetText("0,");
    try {
#define PELIKON_BIND_OPERATION(Key, Operation) Key->SetTag(NewOperation<Operation>());
        PELIKON_OPERATOR_KEYS(PELIKON_BIND_OPERATION)
#undef PELIKON_BIND_OPERATION
    } catch (...) {
        // The destructor will not run for a half-built window.
        DeleteOperations();
        throw;
    }
    TBitBtn* const digits[] = {gomb0, gomb1, gomb2, gomb3, gomb4, gomb5, gomb6, gomb7, gomb8, gomb9};
    for (int k = 0; k <= 9; ++k)
        digitButtons[k] = digits[k];
    DescribeForScreenReaders();
}

void TForm1::DescribeForScreenReaders()
{
    // The captions stay the keys' names.
#define PELIKON_DESCRIBE(Control, Text) Control->SetAccessibleDescription(Text);
    PELIKON_DESCRIPTIONS(PELIKON_DESCRIBE)
#undef PELIKON_DESCRIBE
#define PELIKON_NAME(Control, Text) Control->SetAccessibleName(Text);
    PELIKON_ACCESSIBLE_NAMES(PELIKON_NAME)
#undef PELIKON_NAME
#define PELIKON_DIALOG(Panel, Text) Panel->SetDialogName(Text);
    PELIKON_DIALOG_NAMES(PELIKON_DIALOG)
#undef PELIKON_DIALOG
    // Every change of the display is heard, wherever the focus is.
    Edit1->SetAnnounceChanges(true);
}

TForm1::~TForm1()
{
    for (TBitBtn* key : OperatorKeys())
        delete OperationOf(key);
}

TForm1::OperatorKeyList TForm1::OperatorKeys() const
{
#define PELIKON_KEY(Key, Operation) Key,
    return {PELIKON_OPERATOR_KEYS(PELIKON_KEY)};
#undef PELIKON_KEY
}

template <class Operation> NativeInt TForm1::NewOperation()
{
    Muvelet* operation = new Operation(&calc);
    return reinterpret_cast<NativeInt>(operation);
}

void TForm1::DeleteOperations()
{
    for (TBitBtn* key : OperatorKeys()) {
        delete OperationOf(key);
        key->SetTag(0);
    }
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

void TForm1::ShowTyped(const std::string& text)
{
    // At the display's limit a key enters nothing, and the number stays whole.
    if (Edit1->MaxLength() == 0 || CharCount(text) <= static_cast<std::size_t>(Edit1->MaxLength()))
        ShowText(text);
}

bool TForm1::Typing() const
{
    return inputState == Start || NumberTyped(inputState);
}

bool TForm1::NewNumberBegins() const
{
    // Unless a number is being typed, a digit would start a new one.
    return !NumberTyped(inputState) || !TypedForm(Edit1->Text());
}

void TForm1::SetOperand(double value)
{
    if (OperationTaken(inputState))
        calc.SetSecond(value);
    else
        calc.SetFirst(value);
}

void TForm1::StoreTyped()
{
    // The register of the number being typed follows the display, as after a digit.
    if (NumberTyped(inputState))
        SetOperand(StrToFloat(Edit1->Text()));
}

void TForm1::BitBtn1Click(TObject*)
{
    // Backspace edits the number being typed; a result, a recalled value or
    // the division message stays as it is.
    const std::optional<std::string> typed = Typing() ? TypedForm(Edit1->Text()) : std::nullopt;
    if (!typed)
        return;
    std::string whole(WholePart(*typed));
    if (HasFraction(*typed)) {
        ShowText(typed->substr(0, typed->size() - 1));  // 12,5 gives 12, and the comma mode stays
    } else if (calc.CommaMode()) {
        calc.SetCommaMode(false);  // 12, with the comma pressed: the comma goes first
        ShowText(whole + ",");
    } else {
        whole.pop_back();
        ShowText((whole.empty() || whole == "-" ? "0" : whole) + ",");  // 7, gives 0,
    }
    StoreTyped();
}

void TForm1::BitBtn2Click(TObject*)
{
    // The number being typed or shown becomes 0, so the next operation uses
    // the 0 on display: the first operand, or after an operation the second.
    ShowText("0,");
    calc.SetCommaMode(false);
    if (inputState != Start)
        SetOperand(0);
}

void TForm1::BitBtn3Click(TObject*)
{
    // As freshly started, but for the memory.
    ShowText("0,");
    inputState = Start;
    calc.SetCommaMode(false);
    calc.SetPending(nullptr);
    calc.SetSecond(0);
    calc.SetFirst(0);
}

void TForm1::BitBtn19Click(TObject*)
{
    // Where a new number would begin (after start-up, a result, a recalled or
    // stored value, an operation, the division message), the comma begins it
    // as 0,, and the sign keys work on it from there.
    if (NewNumberBegins()) {
        ShowText("0,");
        inputState = EntryState(inputState);
        SetOperand(0);
    }
    calc.SetCommaMode(true);
}

void TForm1::Edit1Change(TObject*)
{
    // The user's own edit of the display is number entry, when it is a
    // number: the first operand before an operation, the second after one.
    // Anything else stays on display until a key needs the number.
    computedValue.reset();
    divisionMessage = false;
    const std::string text = Edit1->Text();
    double value = 0;
    if (!TryStrToFloat(text, value)) {
        calc.SetCommaMode(false);
        return;
    }
    const std::optional<std::string> typed = TypedForm(text);
    calc.SetCommaMode(typed && HasFraction(*typed));
    inputState = EntryState(inputState);
    SetOperand(value);
}

void TForm1::Edit1Paste(TObject*)
{
    // Where a new number would begin, a paste begins it, wherever the cursor
    // stands: pasted after a result it would otherwise join the result's text.
    if (NewNumberBegins())
        Edit1->SelectAll();
}

bool TForm1::NegateTyped()
{
    // +/- on a number being typed keeps it typed: 5 +/- 3 gives -53,.
    const std::optional<std::string> typed = TypedForm(Edit1->Text());
    if (!typed)
        return false;
    ShowTyped(WithOtherSign(*typed));
    StoreTyped();
    return true;
}

// ---------------------------------------------------------------- the display

void TForm1::ShowText(const std::string& text)
{
    Edit1->SetText(text);
    computedValue.reset();
    divisionMessage = false;
}

void TForm1::ShowNumber(double value)
{
    // A computed value ends the entry: the next digit starts a new number.
    ShowText(FloatToStr(value));
    computedValue = value;
    calc.SetCommaMode(false);
}

void TForm1::ShowDivisionMessage(const std::string& message)
{
    ShowText(message);
    divisionMessage = true;
    calc.SetCommaMode(false);
}

void TForm1::ShowResult(double value)
{
    // A result is the first operand of what comes next.
    ShowNumber(value);
    calc.SetFirst(value);
    inputState = ResultShown;
}

void TForm1::ShowOperand(double value)
{
    // A computed value in place of the number shown: the operand that number
    // was, and a digit then starts a new one.
    ShowNumber(value);
    SetOperand(value);
    inputState = ShownValueState(inputState);
}

double TForm1::ShownNumber() const
{
    // A text that is no number raises the conversion error here, before any
    // key has changed anything.
    return computedValue ? *computedValue : StrToFloat(Edit1->Text());
}

// ---------------------------------------------------------------- key dispatch

void TForm1::btnNegalasClick(TObject* Sender)
{
    auto* key = dynamic_cast<TBitBtn*>(Sender);
    if (!key)
        return;
    const std::int8_t state = inputState;
    if (state == OperatorPending)
        calc.SetCommaMode(false);

    if (key->Caption() == "%" && !OperationOf(key))
        PercentKey(state);
    else if (!OperationOf(key))
        DigitKey(state, key);
    else
        OperatorKey(state, key);

    // Reached only when the press succeeded.
    if (state == ResultShown)
        calc.SetCommaMode(false);
}

void TForm1::DigitKey(std::int8_t state, TBitBtn* key)
{
    // A digit starts a number after start-up, a result or an operation;
    // otherwise it continues one.
    if (state == Start || state == ResultShown || state == OperatorPending)
        StartEntry(key);
    else
        ContinueEntry(key);
    inputState = EntryState(state);
    SetOperand(StrToFloat(Edit1->Text()));
}

void TForm1::OperatorKey(std::int8_t state, TBitBtn* key)
{
    Muvelet* operation = OperationOf(key);
    const std::string caption = key->Caption();
    // The memory keys that need no number act at once, whatever the display holds.
    if (caption == "MC") {
        operation->Evaluate();
        return;
    }
    if (caption == "MR") {
        MemoryRecallKey(operation);
        return;
    }
    // The others need the number shown. The division message is no number,
    // but the keys that complete the division again repeat it.
    const bool repeatsDivision =
        divisionMessage && state == SecondEntry && caption != "MS" && caption != "M+" && caption != "+/-";
    if (!repeatsDivision)
        ShownNumber();  // raises the conversion error before anything changes

    if (caption == "MS" || caption == "M+")
        MemoryStoreKey(state, operation);
    else if (caption == "=")
        EqualsKey(state);
    else if (caption == "sqrt" || caption == "1/x" || caption == "+/-")
        UnaryKey(state, operation, caption == "+/-");
    else
        ArithmeticKey(state, operation);
}

void TForm1::ArithmeticKey(std::int8_t state, Muvelet* operation)
{
    switch (state) {
    case FirstEntry:
    case ResultShown:
        // The shown number becomes the first operand, the key's operation waits.
        calc.SetFirst(ShownNumber());
        calc.SetPending(operation);
        inputState = OperatorPending;
        break;
    case OperatorPending: calc.SetPending(operation); break;
    case SecondEntry:
        // Pressed while the second number is typed, it completes the waiting
        // operation; pressed again it goes on with the result.
        CompletePending();
        break;
    default: break;
    }
}

void TForm1::EqualsKey(std::int8_t state)
{
    switch (state) {
    case FirstEntry:
    case ResultShown: {
        // Repeats the last operation on the shown number, with its second operand.
        calc.SetFirst(ShownNumber());
        ShowResult(OperationOf(btnEgyenlo)->Evaluate());
        break;
    }
    case OperatorPending:
        // Right after an operation the number shown is the second operand: 7 + = gives 14.
        calc.SetSecond(ShownNumber());
        inputState = SecondEntry;
        CompletePending();
        break;
    case SecondEntry: CompletePending(); break;
    default: break;
    }
}

void TForm1::UnaryKey(std::int8_t state, Muvelet* operation, bool negation)
{
    switch (state) {
    case FirstEntry:
        if (negation && NegateTyped())
            break;
        [[fallthrough]];
    case ResultShown: {
        const double r = Evaluated(operation, ShownNumber());
        ShowNumber(r);
        calc.SetFirst(r);
        if (!negation || state == ResultShown)
            inputState = ResultShown;
        break;
    }
    case SecondEntry:
        if (!negation) {
            CompletePending();
            break;
        }
        if (NegateTyped())
            break;
        [[fallthrough]];
    case OperatorPending: {
        // On the number shown after an operation: its result is the second
        // operand, and a digit then starts a new one.
        const double r = Evaluated(operation, ShownNumber());
        ShowNumber(r);
        calc.SetSecond(r);
        break;
    }
    default: break;
    }
}

void TForm1::MemoryStoreKey(std::int8_t state, Muvelet* operation)
{
    // The number shown goes to memory at once, and stays on display as the
    // operand it was; a number being typed ends there.
    SetOperand(ShownNumber());
    const double r = operation->Evaluate();
    if (state == Start)
        return;
    ShowNumber(r);
    inputState = ShownValueState(state);
}

void TForm1::MemoryRecallKey(Muvelet* operation)
{
    // The memory becomes the number shown, and before an operation it counts as a result.
    ShowOperand(operation->Evaluate());
}

void TForm1::PercentKey(std::int8_t state)
{
    // A percentage of the first operand, as desk calculators take it.
    const double shown = ShownNumber();
    if (OperationTaken(state))
        ShowOperand(calc.First() * shown / 100);
}

double TForm1::Evaluated(Muvelet* operation, double operand)
{
    // The one-operand operations compute from the first operand; lend them
    // the shown number there and put the first operand back.
    const double first = calc.First();
    calc.SetFirst(operand);
    const double r = operation->Evaluate();
    calc.SetFirst(first);
    return r;
}

void TForm1::CompletePending()
{
    // The waiting operation is done, the pressed key's own is not. A division
    // by the zero being typed shows its message instead, and the operands stand.
    if (!divisionMessage)
        calc.SetSecond(ShownNumber());
    try {
        ShowResult(OperationOf(btnEgyenlo)->Evaluate());
    } catch (const EZeroDivide& e) {
        ShowDivisionMessage(e.Message);
    }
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
