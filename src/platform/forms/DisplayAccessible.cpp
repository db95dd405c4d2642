// SPDX-License-Identifier: MIT
#include "DisplayAccessible_p.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <vector>

#include "ControlAccessible.h"
#include "DisplayEdit_p.h"
#include "TextUnits_p.h"

namespace {

// Where each offset of a one-line text lies along the line, as a line edit
// lays the text out; laid out once for each text and font, since a screen
// reader asks for a range character by character.
class LineOffsets {
public:
    const std::vector<int>& Of(const QString& text, const QFont& font)
    {
        if (x.empty() || text != laidOut || font != laidOutFont) {
            laidOut = text;
            laidOutFont = font;
            QTextLayout layout(text, font);
            QTextOption option = layout.textOption();
            option.setFlags(QTextOption::IncludeTrailingSpaces);
            layout.setTextOption(option);
            layout.beginLayout();
            const QTextLine line = layout.createLine();
            layout.endLayout();
            x.resize(static_cast<std::size_t>(text.size()) + 1);
            for (std::size_t i = 0; i < x.size(); ++i)
                x[i] = qRound(line.cursorToX(static_cast<int>(i)));
        }
        return x;
    }

private:
    QString laidOut;
    QFont laidOutFont;
    std::vector<int> x;
};

// Qt selects all of a line edit's text as Tab brings the focus to it. A
// screen reader would read that selection out before the display itself,
// and say it was lost on leaving: it is no selection of the user's, so it is
// not told. One the user makes after it is.
class TabSelection : public QObject {
public:
    explicit TabSelection(QLineEdit* edit) : edit(edit)
    {
        // Made by the first question about the display, which may be the
        // selection Tab has just made.
        fromTab = edit->hasFocus();
        edit->installEventFilter(this);
    }

    bool Hidden() const { return fromTab && edit->hasSelectedText() && edit->selectedText() == edit->text(); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            // Coming back from another window or a menu, the selection is what it was.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
                break;
            fromTab =
                event->type() == QEvent::FocusIn && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
            break;
        }
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress: fromTab = false; break;
        default: break;
        }
        return false;
    }

private:
    QLineEdit* edit;
    bool fromTab = false;
};

class DisplayAccessible : public ControlAccessible,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit DisplayAccessible(DisplayEdit* edit)
        : ControlAccessible(edit, QAccessible::EditableText), tabSelection(edit)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return ControlAccessible::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? Edit()->text() : ControlAccessible::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override
    {
        if (t == QAccessible::Value)
            replaceText(0, characterCount(), text);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = ControlAccessible::state();
        s.editable = !Edit()->isReadOnly();
        s.readOnly = Edit()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // ---------------------------------------------------------------- text

    int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
    QString text(int startOffset, int endOffset) const override
    {
        return TextBetween(Edit()->text(), startOffset, endOffset);
    }
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        const QString text = Edit()->text();
        return TextOfUnit(text, UnitAt(text, offset, boundary), startOffset, endOffset);
    }
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        const QString text = Edit()->text();
        return TextOfUnit(text, UnitBefore(text, offset, boundary), startOffset, endOffset);
    }
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        const QString text = Edit()->text();
        return TextOfUnit(text, UnitAfter(text, offset, boundary), startOffset, endOffset);
    }
    // One run without attributes of its own, the whole text: a screen reader
    // builds what it reads from the runs, and a run that ends short of the
    // end loses the characters after it.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(Clamped(position)); }

    int selectionCount() const override { return Selected() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && Selected()) {
            *startOffset = Edit()->selectionStart();
            *endOffset = Edit()->selectionEnd();
        }
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        const int start = Clamped(startOffset);
        Edit()->setSelection(start, Clamped(endOffset) - start);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Edit()->deselect();
    }

    // Where a character is, in screen pixels: measured from the caret, which
    // the line edit places itself (alignment, margins, scrolling).
    QRect characterRect(int offset) const override
    {
        const QString all = Edit()->text();
        const TextUnit c = UnitAt(all, offset, QAccessible::CharBoundary);
        if (!c.Exists() || c.start == c.end)
            return {};
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const std::vector<int>& x = offsets.Of(all, Edit()->font());
        const auto at = [&x](int offset) { return x[static_cast<std::size_t>(offset)]; };
        const QRect local(
            caret.x() + at(c.start) - at(Edit()->cursorPosition()), caret.y(), at(c.end) - at(c.start), caret.height());
        return ToScreenPixels(Edit(), QRect(Edit()->mapToGlobal(local.topLeft()), local.size()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = Edit()->mapFromGlobal(FromScreenPixels(Edit(), point));
        return Edit()->rect().contains(local) ? Edit()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int, int) override { }

    // ---------------------------------------------------------------- editing

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // As the user's own edit: a range that starts before the text or ends
    // before it starts is refused, offsets past the end are the end (no
    // padding), a result the display refuses to take from the keyboard is
    // refused whole, and the change reaches the control's OnChange.
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        QLineEdit* edit = Edit();
        if (edit->isReadOnly() || startOffset < 0 || endOffset < startOffset)
            return;
        const QString before = edit->text();
        const int start = Clamped(startOffset);
        const int end = Clamped(endOffset);
        const auto kept = static_cast<qsizetype>(before.size()) - (end - start);
        if (kept + text.size() > edit->maxLength())
            return;
        QString after = before.left(start) + text + before.mid(end);
        int caret = start + static_cast<int>(text.size());
        if (const QValidator* validator = edit->validator();
            validator && validator->validate(after, caret) == QValidator::Invalid)
            return;
        if (after == before)
            return;
        edit->setText(after);
        edit->setCursorPosition(start + static_cast<int>(text.size()));
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    bool Selected() const { return Edit()->hasSelectedText() && !tabSelection.Hidden(); }
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    mutable LineOffsets offsets;

    TabSelection tabSelection;
};

}  // namespace

QAccessibleInterface* NewDisplayAccessible(DisplayEdit* edit)
{
    return new DisplayAccessible(edit);
}

bool PasteIntoDisplay(QAccessibleInterface* target, int position)
{
    auto* display = dynamic_cast<DisplayAccessible*>(target);
    return display && static_cast<DisplayEdit*>(display->object())->PasteAt(position);
}
