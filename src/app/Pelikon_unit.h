// SPDX-License-Identifier: MIT
// The calculator's window: its controls come from Pelikon_unit.dfm, its
// behaviour is the handlers below.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "Buttons.h"
#include "DisplayState.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "KeyDispatch.h"
#include "Keyboard.h"
#include "LinesMemo.h"
#include "Menus.h"
#include "Muvelet.h"
#include "ScreenReader.h"
#include "StdCtrls.h"
#include "Szamologep.h"
#include "Tape.h"

// The keypad keys, by the names their hover handlers go by; the frame each
// shows is the key table's (Keypad.h).
// clang-format off
#define PELIKON_HOVER_KEYS(X)                                                                               \
    X(BitBtn1) X(BitBtn2) X(BitBtn3) X(btnMC) X(btnMR) X(btnMS) X(btnMPlusz) X(gomb7) X(gomb4) X(gomb1)      \
    X(gomb0) X(gomb8) X(gomb5) X(gomb2) X(btnNegalas) X(gomb9) X(gomb6) X(gomb3) X(BitBtn19) X(btnOsztas)   \
    X(btnSzorzas) X(btnMinusz) X(btnPlusz) X(btnSzazalek) X(btnReciprok) X(btnEgyenlo) X(btnSqrt)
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
    // Made by the form resource; in its order, the order the form finds them quickest in.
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
    PELIKON_PUBLISHED(TShape, Shape12)
    PELIKON_PUBLISHED(TLabel, Label2)
    PELIKON_PUBLISHED(TPanel, Panel2)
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
    PELIKON_PUBLISHED(TPanel, Panel1)
    PELIKON_PUBLISHED(TLabel, Label1)
    PELIKON_PUBLISHED(TLabel, Label3)
    PELIKON_PUBLISHED(TLabel, Label4)
    PELIKON_PUBLISHED(TLabel, Label5)
    PELIKON_PUBLISHED(TBitBtn, BitBtn4)
    PELIKON_PUBLISHED(TMainMenu, MainMenu1)
    PELIKON_PUBLISHED(TMenuItem, Nzet1)
    PELIKON_PUBLISHED(TMenuItem, Szalag1)
    PELIKON_PUBLISHED(TMenuItem, S1)
    PELIKON_PUBLISHED(TMenuItem, Nvjegy1)

    // The key dispatcher's states.
    using enum DisplayState::State;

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
    void Edit1PasteText(TObject* Sender, std::string& Text);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void FormKeyPress(TObject* Sender, std::string& Key);
    void Nvjegy1Click(TObject* Sender);
    void BitBtn4Click(TObject* Sender);
    void Szalag1Click(TObject* Sender);
    // The tape's own events, bound when it is made.
    void TapeLineChosen(TObject* Sender, int Line);
    void TapeCopyClick(TObject* Sender);
    void TapeCopyAllClick(TObject* Sender);
    void TapeClearClick(TObject* Sender);
#define PELIKON_DECLARE_HOVER(Button)                                                                                  \
    void Button##MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);                                          \
    void Button##MouseLeave(TObject* Sender);
    PELIKON_HOVER_KEYS(PELIKON_DECLARE_HOVER)
#undef PELIKON_DECLARE_HOVER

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
    TBitBtn* KeyNamed(std::string_view control) const;

    // The display as the keys see it, read once a press and written back once.
    DisplayState ReadDisplay() const;
    void WriteDisplay(const DisplayState& shown);
    // A press of a keypad key: its rule, then what a screen reader hears of it.
    void PressKey(TBitBtn* key, const std::function<KeyDispatch::Outcome(DisplayState&)>& rule);
    void Perform(const Keyboard::Action& action, bool& taken);
    // The orange frame behind a key, shown or hidden.
    void ShowFrame(const TBitBtn* key, bool shown);
    // The steps the last press computed, onto the tape.
    void WriteTape();
    // The tape's view, made when it is first opened.
    void MakeTapeView();

    // The operator keys' operations, in OperatorKeys()'s order; each key's Tag points at its own.
    using OperationList = std::array<std::unique_ptr<Muvelet>, kOperatorKeyCount>;
    static OperationList MakeOperations(Szamologep* registers);
    const OperationList operations;

    KeyDispatch dispatch;
    Keyboard keyboard;
    ScreenReader screenReader;
    // What the display's text was written as, beside the text itself.
    DisplayState::Written written;
    std::map<const TBitBtn*, TShape*> frames;  // each key's frame; not owned
    bool pasted = false;  // a paste is on its way into the display
    Tape tape;
    TLinesMemo* tapeView = nullptr;  // owned by the window
};

#undef PELIKON_PUBLISHED

extern TForm1* Form1;
