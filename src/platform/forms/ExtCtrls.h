// SPDX-License-Identifier: MIT
// A filled rectangle, and a bevelled panel that holds other controls.
#pragma once

#include "Controls.h"

class TShape : public TControl {
public:
    TShape(TComponent* Owner, TWinControl* Parent);
    void PropertiesRead(const TComponentProperties& properties) override;
};

class TPanel : public TWinControl {
public:
    TPanel(TComponent* Owner, TWinControl* Parent);
    void PropertiesRead(const TComponentProperties& properties) override;

    // The panel is a dialog inside its window, of this name to a screen
    // reader: shown, it takes the focus; hidden, it gives it back.
    void SetDialogName(const std::string& name);
    bool IsDialog() const { return dialog; }
    TAccessibleKind AccessibleKind() const override { return TAccessibleKind::Panel; }

private:
    bool dialog = false;
};
