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

private:
    bool singleBorder = false;
};
