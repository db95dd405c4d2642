// SPDX-License-Identifier: MIT
// The one-line display and text labels.
#pragma once

#include <string>

#include "Controls.h"

class QObject;
class QString;

// An editable text field. Text is UTF-8 and kept exactly as typed or set.
class TMemo : public TControl {
public:
    TMemo(TComponent* Owner, TWinControl* Parent);
    std::string Text() const;
    void SetText(const std::string& value);

    // The most characters the user's own edits may leave, 0 for no limit. An
    // edit or paste that would go beyond it is refused whole; SetText is the
    // program's own business and is not limited.
    int MaxLength() const { return maxLength; }
    void SetMaxLength(int value);

    void SelectAll();
    bool HasSelection() const;
    // The text as a paste of `pasted` would leave it: at the cursor, over
    // the selection.
    std::string TextPastedAtCursor(const std::string& pasted) const;

    // Pastes the clipboard's text in place of all of the text, as the
    // user's own paste does (OnPasteText and OnPaste first); a clipboard
    // that brings no text changes nothing.
    void PasteOverAll();

    // The text changed other than by SetText: the user typed, deleted, cut,
    // pasted or undid, or assistive technology set it.
    TNotifyEvent OnChange;
    // A paste, a drop or a middle-button paste brings text. First the
    // handler reads the text the paste brings: it may rewrite it, or raise
    // to refuse the paste, and then nothing changes.
    TTextEvent OnPasteText;
    // Then this handler may choose what it replaces; it goes in at the
    // cursor, over the selection.
    TNotifyEvent OnPaste;

    // A screen reader is told every change SetText makes, wherever the focus
    // is, and what the memo shows once its window first comes up.
    void SetAnnounceChanges(bool value);
    // Tells a screen reader this instead, while changes are announced: what
    // the event being handled did, in words, in place of any change it made.
    void Announce(const std::string& text);

    void PropertiesRead(const TComponentProperties& properties) override;
    TAccessibleKind AccessibleKind() const override { return TAccessibleKind::Display; }

private:
    void Paste(const QString& text);
    int maxLength = 0;
    bool settingText = false;
    bool pastingOverAll = false;
    QObject* announcer = nullptr;  // the window's, while changes are announced
};

// A line of text that sizes itself to the text and paints its own background.
class TLabel : public TControl {
public:
    TLabel(TComponent* Owner, TWinControl* Parent);
    void SetCaption(const std::string& value) override;
    void Loaded() override;
    TAccessibleKind AccessibleKind() const override { return TAccessibleKind::Label; }

protected:
    void ApplyFont() override;

private:
    void FitText();
};
