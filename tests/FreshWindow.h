// SPDX-License-Identifier: MIT
// A calculator window as the program starts it, for the tests, the fuzzer
// and the benchmarks alike, and its keypad keys.
#pragma once

#include <QApplication>
#include <string>
#include <vector>

#include "Application.h"
#include "Pelikon_unit.h"

// Where the keyboard focus is: where start-up puts it (on Backspace), or in
// the display, where a user types into it.
enum class StartFocus { AsStarted, Display };

// Built (Application its owner), shown, focused where asked, and its pending
// events processed.
inline TForm1* OpenWindow(StartFocus focus = StartFocus::AsStarted)
{
    auto* form = new TForm1(Application);
    form->Show();
    if (focus == StartFocus::Display)
        form->Edit1->SetFocus();
    QApplication::processEvents();
    return form;
}

// The keypad keys: every button but the About panel's X.
inline std::vector<TBitBtn*> KeypadKeys(const TForm1* form)
{
    std::vector<TBitBtn*> keys;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* key = dynamic_cast<TBitBtn*>(form->Components(i)); key && key != form->BitBtn4)
            keys.push_back(key);
    return keys;
}

// The keypad key with this caption, or null.
inline TBitBtn* KeypadKey(const TForm1* form, const std::string& caption)
{
    for (TBitBtn* key : KeypadKeys(form))
        if (key->Caption() == caption)
            return key;
    return nullptr;
}
