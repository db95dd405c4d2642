// SPDX-License-Identifier: MIT
// A push button: pressed by a click, or by Space or Enter while it has the focus.
#pragma once

#include "Controls.h"

class TBitBtn : public TControl {
public:
    TBitBtn(TComponent* Owner, TWinControl* Parent);
    void SetCaption(const std::string& value) override;
    // Presses the button as a user would: its OnClick runs.
    void Click();
};
