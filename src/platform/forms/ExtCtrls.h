// SPDX-License-Identifier: MIT
// A filled rectangle, and a bevelled panel that holds other controls.
#pragma once

#include "Controls.h"

class TShape : public TControl {
public:
    TShape(TComponent* Owner, TWinControl* Parent);
    TColor BrushColor() const { return brushColor; }
    TColor PenColor() const { return penColor; }
    bool ReadProperty(TPropertyReader& reader) override;

private:
    TColor brushColor = clWhite;
    TColor penColor = clBlack;
};

class TPanel : public TWinControl {
public:
    TPanel(TComponent* Owner, TWinControl* Parent);
    bool ReadProperty(TPropertyReader& reader) override;
    bool SingleBorder() const { return singleBorder; }

    // The panel is a dialog inside its window, of this name to a screen
    // reader: shown, it takes the focus; hidden, it gives it back.
    void SetDialogName(const std::string& name);
    bool IsDialog() const { return dialog; }

private:
    bool singleBorder = false;
    bool dialog = false;
};
