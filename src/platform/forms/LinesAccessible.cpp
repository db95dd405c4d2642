// SPDX-License-Identifier: MIT
#include "LinesAccessible_p.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <algorithm>

#include "ControlAccessible.h"
#include "TextUnits_p.h"

namespace {

// Presents a plain text edit to assistive technology as one childless, read-only text. Offsets
// count UTF-16 units of the edit's plain text, where a line break is one character, so they serve
// as QTextCursor positions as well. Queries by line are answered by LineAt and the other
// boundaries by the shared text-unit helpers; caret and selection calls go through a copy of the
// edit's cursor, which takes effect only once it is set back. Nothing is cached: each query reads
// the edit afresh.
class LinesAccessible : public ControlAccessible, public QAccessibleTextInterface {
public:
    explicit LinesAccessible(QPlainTextEdit* edit) : ControlAccessible(edit, QAccessible::EditableText) { }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: the text interface is a second base at its own address, which a void*
        // made straight from this would miss.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return ControlAccessible::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? All() : ControlAccessible::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = ControlAccessible::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    // These four answers have to agree: with no children, a hit test or a walk through the tree
    // stops at this object.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // ---------------------------------------------------------------- text

    int characterCount() const override { return static_cast<int>(All().size()); }
    QString text(int startOffset, int endOffset) const override { return TextBetween(All(), startOffset, endOffset); }
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        // One copy serves both the search and the cut, so the offsets found belong to the text
        // they are applied to.
        const QString all = All();
        return TextOfUnit(
            all, ByLine(boundary) ? LineAt(all, offset) : UnitAt(all, offset, boundary), startOffset, endOffset);
    }
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        const QString all = All();
        if (!ByLine(boundary))
            return TextOfUnit(all, UnitBefore(all, offset, boundary), startOffset, endOffset);
        const TextUnit at = LineAt(all, offset);
        // The character before a line's start is the previous line's break, so LineAt there yields
        // that line. In "ab\ncd", offset 4 is on the line from 3, and LineAt(2) gives 0 to 3,
        // "ab\n". The first line has none before it.
        return TextOfUnit(
            all, at.Exists() && at.start > 0 ? LineAt(all, at.start - 1) : TextUnit {}, startOffset, endOffset);
    }
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType boundary, int* startOffset, int* endOffset) const override
    {
        const QString all = All();
        if (!ByLine(boundary))
            return TextOfUnit(all, UnitAfter(all, offset, boundary), startOffset, endOffset);
        const TextUnit at = LineAt(all, offset);
        // A line's end is the next one's start, unless it is the end of the text: in "ab\ncd",
        // offset 1 leads to LineAt(3), which is "cd".
        const bool more = at.Exists() && at.end < static_cast<int>(all.size());
        return TextOfUnit(all, more ? LineAt(all, at.end) : TextUnit {}, startOffset, endOffset);
    }
    // One run without attributes of its own, the whole text.
    QString attributes(int, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int cursorPosition() const override { return Edit()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = Edit()->textCursor();
        // Moving without KeepAnchor also drops a selection.
        cursor.setPosition(Clamped(position));
        Edit()->setTextCursor(cursor);
    }

    int selectionCount() const override { return Edit()->textCursor().hasSelection() ? 1 : 0; }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor cursor = Edit()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    // The edit holds a single selection, so adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = Edit()->textCursor();
        // The start becomes the anchor and the end the caret. A start after the end is accepted,
        // and selection() still reports the smaller offset first.
        cursor.setPosition(Clamped(startOffset));
        cursor.setPosition(Clamped(endOffset), QTextCursor::KeepAnchor);
        Edit()->setTextCursor(cursor);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = Edit()->textCursor();
        cursor.clearSelection();
        Edit()->setTextCursor(cursor);
    }

    // Where a character is, in screen pixels: from the caret places before
    // and after it, as the text lays itself out.
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(offset);
        const QRect before = Edit()->cursorRect(cursor);
        cursor.movePosition(QTextCursor::NextCharacter);
        const QRect after = Edit()->cursorRect(cursor);
        // When the next caret place is on another row, as after a line break, the difference of
        // the left edges means nothing; the width then becomes 1, so that the rectangle is never
        // empty.
        const int width = after.top() == before.top() ? after.left() - before.left() : 0;
        const QRect local(before.left(), before.top(), std::max(width, 1), before.height());
        QWidget* viewport = Edit()->viewport();
        return ToScreenPixels(viewport, QRect(viewport->mapToGlobal(local.topLeft()), local.size()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        QWidget* viewport = Edit()->viewport();
        const QPoint local = viewport->mapFromGlobal(FromScreenPixels(viewport, point));
        // cursorForPosition picks the nearest character even for a point outside, hence the test
        // first.
        return viewport->rect().contains(local) ? Edit()->cursorForPosition(local).position() : -1;
    }
    void scrollToSubstring(int startIndex, int) override
    {
        QTextCursor cursor(Edit()->document());
        cursor.setPosition(Clamped(startIndex));
        // ensureCursorVisible follows the edit's own caret, so the caret has to move to the start
        // index first; this also clears a selection.
        Edit()->setTextCursor(cursor);
        Edit()->ensureCursorVisible();
    }

private:
    QPlainTextEdit* Edit() const { return static_cast<QPlainTextEdit*>(widget()); }
    QString All() const { return Edit()->toPlainText(); }
    // QTextCursor refuses a position out of range and stays where it was. The count itself is
    // allowed: it is the place after the last character.
    int Clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // Lines are those of the text, not the rows a long one wraps into. Paragraph and sentence
    // count as the same unit.
    static bool ByLine(QAccessible::TextBoundaryType boundary)
    {
        return boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary ||
            boundary == QAccessible::SentenceBoundary;
    }
    // The line an offset is on, with the line break after it; at the very
    // end, the last line.
    static TextUnit LineAt(const QString& all, int offset)
    {
        const int length = static_cast<int>(all.size());
        if (offset < 0 || offset > length)
            return {};
        // Searching from offset - 1 keeps a line break with the line it ends: in "ab\ncd", offset
        // 2 still gives start 0. Offset 0 is set apart because lastIndexOf takes -1 as the last
        // character.
        const int start = offset == 0 ? 0 : static_cast<int>(all.lastIndexOf(u'\n', offset - 1)) + 1;
        // After a final line break there is no character left to read, so the line before answers:
        // "ab\n" at offset 3 gives 0 to 3. The call goes one level deep, as its offset is below
        // the length.
        if (offset == length && start == length && length > 0)
            return LineAt(all, length - 1);
        const int lineBreak = static_cast<int>(all.indexOf(u'\n', offset));
        return {start, lineBreak < 0 ? length : lineBreak + 1};
    }
};

}  // namespace

QAccessibleInterface* NewLinesAccessible(QPlainTextEdit* edit)
{
    return new LinesAccessible(edit);
}
