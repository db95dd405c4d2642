// SPDX-License-Identifier: MIT
// The calculator's window: its controls come from Pelikon_unit.dfm, its
// behaviour is the handlers below.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "Muvelet.h"
#include "StdCtrls.h"
#include "Szamologep.h"

// Every keypad key and the orange frame behind it; the numbering of the
// frames does not follow the keypad.
// (A table, laid out by hand.)
// clang-format off
#define PELIKON_HOVER_KEYS(X)                                                                               \
    X(BitBtn1, Shape1) X(BitBtn2, Shape2) X(BitBtn3, Shape3) X(btnMC, Shape4) X(btnMR, Shape5)             \
    X(btnMS, Shape6) X(btnMPlusz, Shape7) X(gomb7, Shape8) X(gomb8, Shape9) X(gomb9, Shape10)              \
    X(btnOsztas, Shape11) X(btnSqrt, Shape12) X(gomb4, Shape13) X(gomb5, Shape14) X(gomb6, Shape15)        \
    X(btnSzorzas, Shape16) X(btnSzazalek, Shape17) X(gomb1, Shape18) X(gomb2, Shape19) X(gomb3, Shape20)   \
    X(btnMinusz, Shape21) X(btnReciprok, Shape22) X(gomb0, Shape23) X(btnNegalas, Shape24)                 \
    X(BitBtn19, Shape25) X(btnPlusz, Shape26) X(btnEgyenlo, Shape27)
// clang-format on

// Every operator key and its operation, in the order the operations are
// made and deleted.
// clang-format off
#define PELIKON_OPERATOR_KEYS(X)                                                                            \
    X(btnSqrt, Gyokvonas) X(btnPlusz, Plusz) X(btnEgyenlo, Egyenlo) X(btnMS, MS) X(btnMR, MR) X(btnMC, MC)  \
    X(btnMinusz, Minusz) X(btnSzorzas, Szorzas) X(btnOsztas, Osztas) X(btnReciprok, Reciprok)               \
    X(btnNegalas, Negalas) X(btnMPlusz, MPlusz)
// clang-format on

#define PELIKON_PUBLISHED(Class, Name) Class* const Name = Published<Class>(#Name);

class TForm1 : public TForm {
public:
    // Made by the form resource.
    PELIKON_PUBLISHED(TPanel, Panel2)
    PELIKON_PUBLISHED(TShape, Shape1)
    PELIKON_PUBLISHED(TShape, Shape2)
    PELIKON_PUBLISHED(TShape, Shape3)
    PELIKON_PUBLISHED(TShape, Shape4)
    PELIKON_PUBLISHED(TShape, Shape5)
    PELIKON_PUBLISHED(TShape, Shape6)
    PELIKON_PUBLISHED(TShape, Shape7)
    PELIKON_PUBLISHED(TShape, Shape8)
    PELIKON_PUBLISHED(TShape, Shape9)
    PELIKON_PUBLISHED(TShape, Shape10)
    PELIKON_PUBLISHED(TShape, Shape11)
    PELIKON_PUBLISHED(TShape, Shape13)
    PELIKON_PUBLISHED(TShape, Shape14)
    PELIKON_PUBLISHED(TShape, Shape15)
    PELIKON_PUBLISHED(TShape, Shape16)
    PELIKON_PUBLISHED(TShape, Shape17)
    PELIKON_PUBLISHED(TShape, Shape18)
    PELIKON_PUBLISHED(TShape, Shape19)
    PELIKON_PUBLISHED(TShape, Shape20)
    PELIKON_PUBLISHED(TShape, Shape21)
    PELIKON_PUBLISHED(TShape, Shape22)
    PELIKON_PUBLISHED(TShape, Shape23)
    PELIKON_PUBLISHED(TShape, Shape24)
    PELIKON_PUBLISHED(TShape, Shape25)
    PELIKON_PUBLISHED(TShape, Shape26)
    PELIKON_PUBLISHED(TShape, Shape27)
    PELIKON_PUBLISHED(TBitBtn, BitBtn1)
    PELIKON_PUBLISHED(TBitBtn, BitBtn2)
    PELIKON_PUBLISHED(TBitBtn, BitBtn3)
    PELIKON_PUBLISHED(TBitBtn, btnMC)
    PELIKON_PUBLISHED(TBitBtn, btnMR)
    PELIKON_PUBLISHED(TBitBtn, btnMS)
    PELIKON_PUBLISHED(TBitBtn, btnMPlusz)
    PELIKON_PUBLISHED(TBitBtn, gomb7)
    PELIKON_PUBLISHED(TBitBtn, gomb4)
    PELIKON_PUBLISHED(TBitBtn, gomb1)
    PELIKON_PUBLISHED(TBitBtn, gomb0)
    PELIKON_PUBLISHED(TBitBtn, gomb8)
    PELIKON_PUBLISHED(TBitBtn, gomb5)
    PELIKON_PUBLISHED(TBitBtn, gomb2)
    PELIKON_PUBLISHED(TBitBtn, btnNegalas)
    PELIKON_PUBLISHED(TBitBtn, gomb9)
    PELIKON_PUBLISHED(TBitBtn, gomb6)
    PELIKON_PUBLISHED(TBitBtn, gomb3)
    PELIKON_PUBLISHED(TBitBtn, BitBtn19)
    PELIKON_PUBLISHED(TBitBtn, btnOsztas)
    PELIKON_PUBLISHED(TBitBtn, btnSzorzas)
    PELIKON_PUBLISHED(TBitBtn, btnMinusz)
    PELIKON_PUBLISHED(TBitBtn, btnPlusz)
    PELIKON_PUBLISHED(TBitBtn, btnSzazalek)
    PELIKON_PUBLISHED(TBitBtn, btnReciprok)
    PELIKON_PUBLISHED(TBitBtn, btnEgyenlo)
    PELIKON_PUBLISHED(TBitBtn, btnSqrt)
    PELIKON_PUBLISHED(TMemo, Edit1)
    PELIKON_PUBLISHED(TShape, Shape12)
    PELIKON_PUBLISHED(TLabel, Label2)
    PELIKON_PUBLISHED(TMainMenu, MainMenu1)
    PELIKON_PUBLISHED(TMenuItem, S1)
    PELIKON_PUBLISHED(TMenuItem, Nvjegy1)
    PELIKON_PUBLISHED(TPanel, Panel1)
    PELIKON_PUBLISHED(TBitBtn, BitBtn4)
    PELIKON_PUBLISHED(TLabel, Label1)
    PELIKON_PUBLISHED(TLabel, Label3)
    PELIKON_PUBLISHED(TLabel, Label4)
    PELIKON_PUBLISHED(TLabel, Label5)

    // The key dispatcher's states.
    enum : std::int8_t { Start = 0, FirstEntry = 1, ResultShown = 2, OperatorPending = 3, SecondEntry = 4 };

    std::int8_t inputState;
    Szamologep calc;
    std::map<int, TBitBtn*> digitButtons;  // main-row digit value -> its key; not owned

    explicit TForm1(TComponent* Owner);
    ~TForm1() override;

    void btnNegalasClick(TObject* Sender);
    void BitBtn1Click(TObject* Sender);
    void BitBtn2Click(TObject* Sender);
    void BitBtn3Click(TObject* Sender);
    void BitBtn19Click(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit1Paste(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, std::string& Key);
    void Edit1PasteText(TObject* Sender, std::string& Text);
    void Nvjegy1Click(TObject* Sender);
    void BitBtn4Click(TObject* Sender);
#define PELIKON_DECLARE_HOVER(Button, Shape)                                                                           \
    void Button##MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);                                          \
    void Button##MouseLeave(TObject* Sender);
    PELIKON_HOVER_KEYS(PELIKON_DECLARE_HOVER)
#undef PELIKON_DECLARE_HOVER

    void StartEntry(TBitBtn* key);
    void ContinueEntry(TBitBtn* key);

    // The operator keys in the order their operations are made.
#define PELIKON_COUNT_KEY(Key, Operation) +1  // NOLINT(bugprone-macro-parentheses): a term of the sum below
    static constexpr std::size_t kOperatorKeyCount = 0 PELIKON_OPERATOR_KEYS(PELIKON_COUNT_KEY);
#undef PELIKON_COUNT_KEY
    using OperatorKeyList = std::array<TBitBtn*, kOperatorKeyCount>;
    OperatorKeyList OperatorKeys() const;

    // One of the calculator's own messages stands in the display, rather
    // than a number or the user's own text.
    bool MessageStands() const;

private:
    static const THandlerTable& Handlers();

    // What a screen reader hears, and a tooltip shows, beyond the captions.
    void DescribeForScreenReaders();
    void DescribeKey(TBitBtn* key, const std::string& description);
    void DescribeMemory();
    // Says what a key press did where the display does not show it.
    void Confirm(TBitBtn* key, const std::string& shownBefore);
    std::string WordFor(const TBitBtn* key) const;
    std::map<const TControl*, std::string> spokenNames;  // the names in words controls were given; keys not owned

    // Backspace, CE, C and the comma, each pressed and then confirmed.
    void Pressed(TBitBtn* key, void (TForm1::*press)());
    void Backspace();
    void ClearEntry();
    void ClearAll();
    void Comma();

    // The keyboard.
    TBitBtn* KeyOfKeyDown(Word key, TShiftState shift) const;
    TBitBtn* KeyOfCharacter(std::string_view character) const;
    bool CopyOrPaste(Word key, TShiftState shift);
    Word keyDown = 0;  // the key of the press whose character OnKeyPress hears

    // What the display holds, besides the state: a computed value, or a
    // number being typed (MessageStands above).
    bool ComputedValueShown() const;
    bool NumberBeingTyped() const;
    // The number on display as the next operation takes it; the conversion
    // error when the display holds no number.
    double NumberShown() const;
    void RequireNumberShown() const;
    // An operation waits for its second number.
    bool OperationWaits() const;

    // Writing the display.
    void ShowText(const std::string& text);
    void ShowTyped(const std::string& text);
    void ShowNumber(double value);
    void ShowCalculatorMessage(const std::string& message);
    void ShowResult(double value);
    void ShowGiven(double value);
    void SetOperand(double value);
    void StoreTyped();

    // The dispatcher: one function per kind of key, each answering the next state.
    enum class KeyKind : std::uint8_t;
    static KeyKind KindOf(const TBitBtn* key);
    void Press(TBitBtn* key);
    std::int8_t DigitKey(TBitBtn* key);
    std::int8_t ArithmeticKey(Muvelet* operation);
    std::int8_t EqualsKey();
    std::int8_t OneOperandKey(Muvelet* operation);
    std::int8_t SignKey(Muvelet* operation);
    std::int8_t MemoryStoreKey(Muvelet* operation);
    std::int8_t MemoryRecallKey(Muvelet* operation);
    std::int8_t MemoryClearKey(Muvelet* operation);
    std::int8_t PercentKey();
    double OnNumberShown(Muvelet* operation);
    double Completed();

    // The double behind a computed value on display (a result, a recalled
    // or stored value, a percentage): the next operation takes it, not its
    // 15-digit text. Empty while the display holds what was typed or edited.
    std::optional<double> computedValue;
    // One of the calculator's own messages stands in the display.
    bool messageShown = false;
    // The operator keys' operations, in OperatorKeys()'s order; each key's Tag points at its own.
    using OperationList = std::array<std::unique_ptr<Muvelet>, kOperatorKeyCount>;
    static OperationList MakeOperations(Szamologep* registers);
    const OperationList operations;
};

#undef PELIKON_PUBLISHED

extern TForm1* Form1;
