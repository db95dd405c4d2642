// A freshly built calculator window, driven through real input events.
#pragma once

#define QTEST_QPA_MOUSE_HANDLING  // clicks and moves go through the window, as a user's do

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Pelikon_unit.h"

class FormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application->OnException = [this](TObject*, Exception* e) { errors.push_back(e->Message); };
        form = new TForm1(Application);
        form->Show();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        delete form;
        Application->OnException = nullptr;
    }

    // The keypad key with this caption.
    TBitBtn* Key(const std::string& caption) const
    {
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* key = dynamic_cast<TBitBtn*>(form->Components(i)); key && key->Caption() == caption && key != form->BitBtn4)
                return key;
        ADD_FAILURE() << "no key " << caption;
        return nullptr;
    }

    // A left click at the key's centre, delivered by the window system.
    void Click(TControl* control)
    {
        QTest::mouseClick(control->Widget(), Qt::LeftButton);
    }

    // Keys by caption, separated by blanks: "7 + 5 =".
    void Press(const std::string& keys)
    {
        std::istringstream in(keys);
        std::string caption;
        while (in >> caption) {
            // "200" stands for the keys 2, 0, 0.
            const bool number = caption.size() > 1 && caption.find_first_not_of("0123456789") == std::string::npos;
            for (const std::string& one : number ? Digits(caption) : std::vector<std::string>{caption})
                if (TBitBtn* key = Key(one))
                    Click(key);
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
