// The one-line display and text labels.
#pragma once

#include <string>

#include "Controls.h"

// An editable text field. Text is UTF-8 and kept exactly as typed or set.
class TMemo : public TControl {
public:
    TMemo(TComponent* Owner, TWinControl* Parent);
    std::string Text() const;
    void SetText(const std::string& value);
    TAlignment Alignment() const { return alignment; }
    bool ReadProperty(TPropertyReader& reader) override;

private:
    TAlignment alignment = TAlignment::taLeftJustify;
};

// A line of text that sizes itself to the text and paints its own background.
class TLabel : public TControl {
public:
    TLabel(TComponent* Owner, TWinControl* Parent);
    void SetCaption(const std::string& value) override;
    bool ReadProperty(TPropertyReader& reader) override;
    void Loaded() override;

protected:
    void ApplyFont() override;

private:
    void FitText();
    bool autoSize = true;
    bool transparent = false;
};
