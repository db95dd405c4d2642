// SPDX-License-Identifier: MIT
// A freshly built calculator window, driven through real input events.
#pragma once

#define QTEST_QPA_MOUSE_HANDLING  // clicks and moves go through the window, as a user's do

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DisplayInput.h"
#include "FreshWindow.h"

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->OnException = [this](TObject*, Exception* e) { errors.push_back(e->Message); };
        form = OpenWindow();
    }

    void TearDown() override
    {
        delete form;
        Application->OnException = nullptr;
    }

    // The keypad key with this caption.
    TBitBtn* Key(const std::string& caption) const
    {
        TBitBtn* key = KeypadKey(form, caption);
        if (!key)
            ADD_FAILURE() << "no key " << caption;
        return key;
    }

    // A left click at the key's centre, delivered by the window system.
    void Click(TControl* control) { QTest::mouseClick(control->Widget(), Qt::LeftButton); }

    // Keys by caption, separated by blanks: "7 + 5 =". "200" stands for the
    // keys 2, 0, 0. In brackets, what the user does in the display itself:
    //   [paste TEXT]  selects all of it and pastes TEXT from the clipboard
    //   [paste-at-end TEXT]  pastes TEXT with the cursor at its end, nothing selected
    //   [drop TEXT]   TEXT dragged from another program and dropped at its left edge
    //   [type TEXT]   types TEXT at its end, key by key
    //   [backspace]   the keyboard's Backspace at its end
    //   [delete]      selects all of it and presses Delete
    //   [cut]         selects all of it and cuts it
    //   [set TEXT]    the whole text set as assistive technology sets it
    void Press(const std::string& keys)
    {
        for (std::size_t at = keys.find_first_not_of(' '); at != std::string::npos;
             at = keys.find_first_not_of(' ', at)) {
            if (keys[at] == '[') {
                const std::size_t end = keys.find(']', at);
                ASSERT_NE(end, std::string::npos) << "no ] in " << keys;
                EditDisplay(keys.substr(at + 1, end - at - 1));
                at = end + 1;
                continue;
            }
            const std::size_t end = std::min(keys.find(' ', at), keys.size());
            const std::string caption = keys.substr(at, end - at);
            at = end;
            const bool number = caption.size() > 1 && caption.find_first_not_of("0123456789") == std::string::npos;
            for (const std::string& one : number ? Digits(caption) : std::vector<std::string> {caption})
                if (TBitBtn* key = Key(one))
                    Click(key);
        }
    }

    // One step of the bracketed kinds above, through real key events and
    // the real clipboard.
    void EditDisplay(const std::string& step)
    {
        QWidget* edit = form->Edit1->Widget();
        const std::size_t blank = step.find(' ');
        const std::string what = step.substr(0, blank);
        const std::string text = blank == std::string::npos ? "" : step.substr(blank + 1);
        form->Edit1->SetFocus();
        QTest::keyClick(edit, Qt::Key_End);
        if (what == "paste") {
            PasteOverAll(edit, text);
        } else if (what == "paste-at-end") {
            QApplication::clipboard()->setText(QString::fromStdString(text));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (what == "drop") {
            DropOn(edit, text, QPoint(1, edit->height() / 2));
        } else if (what == "type") {
            for (char c : text)
                QTest::keyClick(edit, c);
        } else if (what == "backspace") {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else if (what == "delete") {
            DeleteAll(edit);
        } else if (what == "cut") {
            CutAll(edit);
        } else if (what == "set") {
            SetAsAssistiveTechnology(edit, text);
        } else {
            ADD_FAILURE() << "no such display step: " << step;
        }
    }

    static std::vector<std::string> Digits(const std::string& number)
    {
        std::vector<std::string> digits;
        for (char c : number)
            digits.emplace_back(1, c);
        return digits;
    }

    // The name of the control a widget shows.
    std::string LinkedName(QWidget* widget) const
    {
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* c = dynamic_cast<TControl*>(form->Components(i)); c && c->Widget() == widget)
                return c->Name();
        return "?";
    }

    std::string Display() const { return form->Edit1->Text(); }

    // The caption of the key whose operation is pending, "" for none.
    std::string PendingCaption() const
    {
        const Muvelet* pending = form->calc.Pending();
        if (!pending)
            return "";
        for (TBitBtn* key : form->OperatorKeys())
            if (reinterpret_cast<const Muvelet*>(key->Tag()) == pending)
                return key->Caption();
        return "?";
    }

    TForm1* form = nullptr;
    std::vector<std::string> errors;
};
