// SPDX-License-Identifier: MIT
// A push button: pressed by a click, or by Space or Enter while it has the focus.
#pragma once

#include "Controls.h"

class QShortcut;

class TBitBtn : public TControl {
public:
    TBitBtn(TComponent* Owner, TWinControl* Parent);
    void SetCaption(const std::string& value) override;
    // Presses the button as a user would: its OnClick runs.
    void Click();

    // Escape presses the button while it can be seen and used, wherever the
    // focus is in its window.
    bool Cancel() const { return cancel; }
    void SetCancel(bool value);
    void PropertiesRead(const TComponentProperties& properties) override;
    TAccessibleKind AccessibleKind() const override { return TAccessibleKind::Button; }

private:
    bool cancel = false;
    QShortcut* escape = nullptr;
};
