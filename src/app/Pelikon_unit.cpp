// SPDX-License-Identifier: MIT
#include "Pelikon_unit.h"

#include <algorithm>
#include <optional>
#include <string>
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
            .Add("FormKeyDown", &TForm1::FormKeyDown)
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
    Edit1->SetAccessibleName("Kijelző");
    try {
        btnSqrt->SetTag(NewOperation<Gyokvonas>());
        btnPlusz->SetTag(NewOperation<Plusz>());
        btnEgyenlo->SetTag(NewOperation<Egyenlo>());
        btnMS->SetTag(NewOperation<MS>());
        btnMR->SetTag(NewOperation<MR>());
        btnMC->SetTag(NewOperation<MC>());
        btnMinusz->SetTag(NewOperation<Minusz>());
        btnSzorzas->SetTag(NewOperation<Szorzas>());
        btnOsztas->SetTag(NewOperation<Osztas>());
        btnReciprok->SetTag(NewOperation<Reciprok>());
        btnNegalas->SetTag(NewOperation<Negalas>());
        btnMPlusz->SetTag(NewOperation<MPlusz>());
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
    // What each key does, in words a listener understands; its caption stays its name.
    const std::pair<TBitBtn*, const char*> keys[] = {{btnSqrt, "Négyzetgyök"}, {btnReciprok, "Reciprok"},
        {btnNegalas, "Előjelváltás"}, {btnMC, "Memória törlése"}, {btnMR, "Memória előhívása"},
        {btnMS, "Tárolás a memóriába"}, {btnMPlusz, "Hozzáadás a memóriához"}, {BitBtn2, "Bejegyzés törlése"},
        {BitBtn3, "Törlés"}, {BitBtn1, "Utolsó számjegy törlése"}, {BitBtn19, "Tizedesvessző"}, {btnPlusz, "Összeadás"},
        {btnMinusz, "Kivonás"}, {btnSzorzas, "Szorzás"}, {btnOsztas, "Osztás"}, {btnEgyenlo, "Egyenlő"},
        {btnSzazalek, "Százalék"}};
    for (auto [key, description] : keys)
        key->SetAccessibleDescription(description);
    for (auto [digit, key] : digitButtons)
        key->SetAccessibleDescription("Számjegy");
    Edit1->SetAccessibleDescription("A beírt szám, az eredmény vagy az üzenet");
    // Every change of the display is heard, wherever the focus is.
    Edit1->SetAnnounceChanges(true);
    Panel1->SetDialogName("Névjegy");
    BitBtn4->SetAccessibleName("Bezárás");
}

TForm1::~TForm1()
{
    for (TBitBtn* key : OperatorKeys())
        delete OperationOf(key);
}

std::array<TBitBtn*, 12> TForm1::OperatorKeys() const
{
    return {btnSqrt, btnPlusz, btnEgyenlo, btnMS, btnMR, btnMC, btnMinusz, btnSzorzas, btnOsztas, btnReciprok,
        btnNegalas, btnMPlusz};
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
    Edit1->SetText(calc.CommaMode() ? "0," + digit : digit + ",");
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
        Edit1->SetText(text);
}

bool TForm1::Typing() const
{
    return inputState == Start || inputState == FirstEntry || inputState == SecondEntry;
}

void TForm1::StoreTyped()
{
    // The register of the number being typed follows the display, as after a digit.
    if (inputState == FirstEntry)
        calc.SetFirst(DisplayValue());
    else if (inputState == SecondEntry)
        calc.SetSecond(DisplayValue());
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
        Edit1->SetText(typed->substr(0, typed->size() - 1));  // 12,5 gives 12, and the comma mode stays
    } else if (calc.CommaMode()) {
        calc.SetCommaMode(false);  // 12, with the comma pressed: the comma goes first
        Edit1->SetText(whole + ",");
    } else {
        whole.pop_back();
        Edit1->SetText((whole.empty() || whole == "-" ? "0" : whole) + ",");  // 7, gives 0,
    }
    StoreTyped();
}

void TForm1::BitBtn2Click(TObject*)
{
    // The number being typed or shown becomes 0, so the next operation uses
    // the 0 on display: the first operand, or after an operation the second.
    Edit1->SetText("0,");
    calc.SetCommaMode(false);
    if (inputState == FirstEntry || inputState == ResultShown)
        calc.SetFirst(0);
    else if (inputState == OperatorPending || inputState == SecondEntry)
        calc.SetSecond(0);
}

void TForm1::BitBtn3Click(TObject*)
{
    Edit1->SetText("0,");
    inputState = Start;
    calc.SetCommaMode(false);
}

void TForm1::BitBtn19Click(TObject*)
{
    // Where a new number would begin (after a result, a recalled or stored
    // value, an operation, the division message), the comma begins it as 0,.
    if (!Typing() || !TypedForm(Edit1->Text())) {
        Edit1->SetText("0,");
        if (inputState == ResultShown || inputState == FirstEntry) {
            calc.SetFirst(0);
            inputState = FirstEntry;
        } else if (inputState == OperatorPending || inputState == SecondEntry) {
            calc.SetSecond(0);
            inputState = SecondEntry;
        }
    }
    calc.SetCommaMode(true);
}

void TForm1::Edit1Change(TObject*)
{
    // The user's own edit of the display is number entry, when it is a
    // number: the first operand before an operation, the second after one.
    // Anything else stays on display until a key needs the number.
    const std::string text = Edit1->Text();
    double value = 0;
    if (!TryStrToFloat(text, value)) {
        calc.SetCommaMode(false);
        return;
    }
    const std::optional<std::string> typed = TypedForm(text);
    calc.SetCommaMode(typed && HasFraction(*typed));
    if (inputState == OperatorPending || inputState == SecondEntry) {
        calc.SetSecond(value);
        inputState = SecondEntry;
    } else {
        calc.SetFirst(value);
        inputState = FirstEntry;
    }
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

// ---------------------------------------------------------------- key dispatch

double TForm1::DisplayValue() const
{
    return StrToFloat(Edit1->Text());
}

void TForm1::ShowNumber(double value)
{
    // A computed value ends the entry: the next digit starts a new number.
    Edit1->SetText(FloatToStr(value));
    calc.SetCommaMode(false);
}

double TForm1::CompletePending()
{
    // Until an operation was first taken there is nothing to complete: the
    // current number stands, as "=" shows it.
    Muvelet* pending = calc.Pending();
    return pending ? pending->Evaluate() : calc.Current();
}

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
    // A digit starts a number after a result or an operation, and after
    // start-up unless the comma came first; otherwise it continues one.
    const bool starts = state == ResultShown || state == OperatorPending || (state == Start && !calc.CommaMode());
    if (starts)
        StartEntry(key);
    else
        ContinueEntry(key);
    const double value = DisplayValue();
    if (state == OperatorPending || state == SecondEntry) {
        calc.SetSecond(value);
        inputState = SecondEntry;
    } else {
        calc.SetFirst(value);
        inputState = FirstEntry;
    }
}

void TForm1::OperatorKey(std::int8_t state, TBitBtn* key)
{
    Muvelet* operation = OperationOf(key);
    const std::string caption = key->Caption();
    auto is = [&caption](std::initializer_list<const char*> captions) {
        return std::ranges::any_of(captions, [&caption](const char* c) { return caption == c; });
    };
    // The key's own operation at once; its result becomes the first operand.
    auto apply = [&] {
        const double r = operation->Evaluate();
        ShowNumber(r);
        calc.SetFirst(r);
    };
    // The shown number becomes the first operand, the key's operation waits.
    auto takePending = [&] {
        calc.SetFirst(DisplayValue());
        calc.SetPending(operation);
    };
    // The waiting operation is done; the key's own is not.
    auto complete = [&] {
        const double r = CompletePending();
        calc.SetFirst(r);
        ShowNumber(r);
    };
    // Memory recalled as the second operand.
    auto recallSecond = [&] {
        const double r = operation->Evaluate();
        ShowNumber(r);
        calc.SetSecond(r);
    };

    switch (state) {
    case Start:
        if (is({"MR"})) {
            ShowNumber(operation->Evaluate());
            inputState = OperatorPending;
        }
        break;
    case FirstEntry:
        if (is({"+/-"})) {
            if (!NegateTyped())
                apply();
            inputState = FirstEntry;
        } else if (is({"sqrt", "1/x", "=", "MS", "M+"})) {
            apply();
            inputState = ResultShown;
        } else {
            takePending();
            inputState = OperatorPending;
        }
        break;
    case ResultShown:
        if (is({"sqrt", "1/x", "=", "MS", "+/-", "M+"})) {
            apply();
            inputState = ResultShown;
        } else if (is({"MR"})) {
            ShowNumber(operation->Evaluate());
            inputState = OperatorPending;
        } else {
            takePending();
            inputState = OperatorPending;
        }
        break;
    case OperatorPending:
        if (is({"="})) {
            complete();
            inputState = ResultShown;
        } else if (is({"MR"})) {
            recallSecond();
            inputState = OperatorPending;
        } else {
            calc.SetPending(operation);
            inputState = OperatorPending;
        }
        break;
    case SecondEntry:
        if (is({"+/-"}) && NegateTyped()) {
            inputState = SecondEntry;
        } else if (is({"MR"})) {
            recallSecond();
            inputState = OperatorPending;
        } else {
            try {
                complete();
                inputState = ResultShown;
            } catch (const EZeroDivide& e) {
                Edit1->SetText(e.Message);  // the operands stand; a new divisor can follow
                calc.SetCommaMode(false);
            }
        }
        break;
    default: break;
    }
}

void TForm1::PercentKey(std::int8_t state)
{
    // A percentage of the first operand, as desk calculators take it.
    if (state != OperatorPending && state != SecondEntry)
        return;
    const double r = calc.First() * DisplayValue() / 100;
    ShowNumber(r);
    calc.SetSecond(r);
    inputState = OperatorPending;
}

// ---------------------------------------------------------------- keyboard

void TForm1::FormKeyDown(TObject*, Word& Key, TShiftState)
{
    const int value = static_cast<int>(Key) - 48;
    auto found = digitButtons.find(value);
    if (found == digitButtons.end())
        return;
    // Typed into the display, the digit would be entered twice.
    if (Edit1->Focused())
        Key = 0;
    btnNegalasClick(found->second);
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
