// SPDX-License-Identifier: MIT
#include "StdCtrls.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "Announcer.h"
#include "DisplayEdit_p.h"
#include "Guard_p.h"
#include "PropertyTable.h"

namespace {

// Refuses a text of more characters (code points) than the limit. Qt then
// undoes the whole edit that made it.
class LengthLimit : public QValidator {
public:
    LengthLimit(int limit, QObject* parent) : QValidator(parent), limit(limit) { }

    State validate(QString& text, int&) const override
    {
        qsizetype characters = 0;
        for (QChar c : std::as_const(text))
            characters += !c.isLowSurrogate();
        return characters <= limit ? Acceptable : Invalid;
    }

private:
    int limit;
};

// A label that is fitted to its text when it comes into sight.
class LabelWidget : public QLabel {
public:
    LabelWidget(QWidget* parent, std::function<void()> shown) : QLabel(parent), shown(std::move(shown)) { }

protected:
    void showEvent(QShowEvent* event) override
    {
        QLabel::showEvent(event);
        shown();
    }

private:
    std::function<void()> shown;
};

}  // namespace

TMemo::TMemo(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent, new DisplayEdit(Parent->ClientWidget(), [this](const QString& text) { Paste(text); }))
{
    auto* edit = static_cast<QLineEdit*>(Widget());
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Every change but the program's own is the user's: typing, pasting,
    // and assistive technology setting the text too.
    QObject::connect(edit, &QLineEdit::textChanged, [this] {
        if (!settingText && OnChange)
            Guarded([this] { OnChange(this); });
    });
}

void TMemo::SetMaxLength(int value)
{
    maxLength = std::max(0, value);
    auto* edit = static_cast<QLineEdit*>(Widget());
    delete edit->validator();
    if (maxLength == 0) {
        edit->setMaxLength(std::numeric_limits<int>::max());
        return;
    }
    // Qt inserts a paste one undo step per code unit, so a huge one would
    // take minutes and gigabytes before the validator could refuse it. Qt
    // cuts what goes beyond its own length (in UTF-16 units) instead: set
    // just past what the limit can need, a cut paste still ends too long and
    // is refused whole, at once.
    edit->setMaxLength(2 * maxLength + 1);
    edit->setValidator(new LengthLimit(maxLength, edit));
}

std::string TMemo::Text() const
{
    return static_cast<QLineEdit*>(Widget())->text().toStdString();
}

void TMemo::SetText(const std::string& value)
{
    auto* edit = static_cast<QLineEdit*>(Widget());
    const QString text = QString::fromStdString(value);
    const bool changed = text != edit->text();
    settingText = true;
    edit->setText(text);
    settingText = false;
    if (announcer && changed)
        ::Announce(announcer, text);
}

void TMemo::SetAnnounceChanges(bool value)
{
    if (value && !announcer) {
        auto* edit = static_cast<QLineEdit*>(Widget());
        announcer = NewAnnouncer(edit->window(), edit, [edit] { return edit->text(); });
    } else if (!value) {
        delete announcer;
        announcer = nullptr;
    }
}

void TMemo::Announce(const std::string& text)
{
    if (announcer)
        ::Announce(announcer, QString::fromStdString(text));
}

void TMemo::SelectAll()
{
    static_cast<QLineEdit*>(Widget())->selectAll();
}

bool TMemo::HasSelection() const
{
    return static_cast<QLineEdit*>(Widget())->hasSelectedText();
}

std::string TMemo::TextPastedAtCursor(const std::string& pasted) const
{
    const auto* edit = static_cast<QLineEdit*>(Widget());
    QString text = edit->text();
    const QString insert = QString::fromStdString(pasted);
    if (edit->hasSelectedText())
        text.replace(edit->selectionStart(), edit->selectedText().size(), insert);
    else
        text.insert(edit->cursorPosition(), insert);
    return text.toStdString();
}

void TMemo::PasteOverAll()
{
    pastingOverAll = true;
    static_cast<DisplayEdit*>(Widget())->PasteFrom(QClipboard::Clipboard);
    pastingOverAll = false;
}

void TMemo::Paste(const QString& text)
{
    auto* edit = static_cast<QLineEdit*>(Widget());
    if (pastingOverAll)
        edit->selectAll();
    std::string pasted = text.toStdString();
    if (OnPasteText) {
        bool read = false;
        Guarded([&] {
            OnPasteText(this, pasted);
            read = true;
        });
        if (!read || pasted.empty())
            return;
    }
    // The form may choose first what the text replaces.
    if (OnPaste)
        Guarded([this] { OnPaste(this); });
    edit->insert(QString::fromStdString(pasted));
}

void TMemo::PropertiesRead(const TComponentProperties& p)
{
    if (p.alignment) {
        const Qt::Alignment a = *p.alignment == TAlignment::taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
        static_cast<QLineEdit*>(Widget())->setAlignment(a | Qt::AlignVCenter);
    }
    if (p.maxLength)
        SetMaxLength(*p.maxLength);
    TakeEvent(OnChange, p.onChange);
    TakeEvent(OnPaste, p.onPaste);
    TakeEvent(OnPasteText, p.onPasteText);
    TControl::PropertiesRead(p);
}

TLabel::TLabel(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent, new LabelWidget(Parent->ClientWidget(), [this] { FitText(); }))
{
    static_cast<QLabel*>(Widget())->setTextFormat(Qt::PlainText);
}

void TLabel::SetCaption(const std::string& value)
{
    TControl::SetCaption(value);
    static_cast<QLabel*>(Widget())->setText(QString::fromStdString(value));
    FitText();
}

void TLabel::ApplyFont()
{
    TControl::ApplyFont();
    FitText();
}

void TLabel::FitText()
{
    // Measuring loads the label's font: the hidden About panel's labels
    // would otherwise load theirs at start, for a window that may never show them.
    if (!Widget()->isVisible())
        return;
    const QSize size = static_cast<QLabel*>(Widget())->sizeHint();
    SetBounds(Left(), Top(), size.width(), size.height());
}

void TLabel::Loaded()
{
    FitText();
}
