// SPDX-License-Identifier: MIT
#include "StdCtrls.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

#include "FormReader.h"
#include "Guard_p.h"
#include "Widgets_p.h"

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

// The display's line edit. Every way of pasting into it (the keys, the
// context menu, the middle button, a drop from elsewhere) goes through one
// place, so the control can tell its form before the text goes in.
class DisplayEdit : public QLineEdit {
public:
    using Paste = std::function<void(const QString& text)>;
    DisplayEdit(QWidget* parent, Paste paste) : QLineEdit(parent), paste(std::move(paste)) { }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!event->matches(QKeySequence::Paste)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        // As Qt has it: on X11, Ctrl+Shift+Insert pastes the selection.
        const bool selection = QGuiApplication::platformName() == QLatin1String("xcb") &&
            event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_Insert;
        PasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) {
            QLineEdit::mouseReleaseEvent(event);
            return;
        }
        deselect();  // the press put the cursor where the pointer is
        PasteFrom(QClipboard::Selection);
        event->accept();
    }

    void dropEvent(QDropEvent* event) override
    {
        if (event->source() == this) {
            QLineEdit::dropEvent(event);  // the display's own text moved or copied within it
            return;
        }
        const QString text = event->mimeData()->text();
        if (text.isEmpty()) {
            event->ignore();
            return;
        }
        deselect();
        setCursorPosition(cursorPositionAt(event->position().toPoint()));
        event->acceptProposedAction();
        paste(text);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        const QString pasteText = QLineEdit::tr("&Paste");
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith(pasteText))
                continue;
            QObject::disconnect(action, &QAction::triggered, this, nullptr);
            QObject::connect(action, &QAction::triggered, this, [this] { PasteFrom(QClipboard::Clipboard); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

private:
    void PasteFrom(QClipboard::Mode mode)
    {
        if (isReadOnly())
            return;
        // A clipboard that brings no text changes nothing, not even the selection.
        const QString text = QGuiApplication::clipboard()->text(mode);
        if (!text.isEmpty())
            paste(text);
    }

    Paste paste;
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
    // Every change of the display's text lays all of it out again.
    PreferUnshapedText();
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
    settingText = true;
    static_cast<QLineEdit*>(Widget())->setText(QString::fromStdString(value));
    settingText = false;
}

void TMemo::SelectAll()
{
    static_cast<QLineEdit*>(Widget())->selectAll();
}

void TMemo::Paste(const QString& text)
{
    // The form may choose first what the text replaces.
    if (OnPaste)
        Guarded([this] { OnPaste(this); });
    static_cast<QLineEdit*>(Widget())->insert(text);
}

bool TMemo::ReadProperty(TPropertyReader& r)
{
    if (r.Name() == "Alignment") {
        const Qt::Alignment a = r.Enum<Qt::Alignment>({{"taRightJustify", Qt::AlignRight}});
        static_cast<QLineEdit*>(Widget())->setAlignment(a | Qt::AlignVCenter);
        return true;
    }
    if (r.Name() == "MaxLength") {
        SetMaxLength(r.Integer());
        return true;
    }
    if (r.Name() == "OnChange") {
        OnChange = r.NotifyHandler();
        return true;
    }
    if (r.Name() == "OnPaste") {
        OnPaste = r.NotifyHandler();
        return true;
    }
    return TControl::ReadProperty(r);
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
