// SPDX-License-Identifier: MIT
#include "TextUnits_p.h"

#include <algorithm>

namespace {

using Boundary = QAccessible::TextBoundaryType;

// Cuts a text into the characters, words or whole line that assistive technology asks for by
// offset. UnitAt finds the piece around an offset, and UnitBefore and UnitAfter call it first,
// then step from that piece's start or end. Offsets count UTF-16 units and may equal the length,
// where the caret stands behind the last character. An offset outside that range gives a default
// TextUnit, which callers test with Exists.
int Length(QStringView text)
{
    return static_cast<int>(text.size());
}

bool InRange(QStringView text, int offset)
{
    return offset >= 0 && offset <= Length(text);
}

// The character that starts at offset, whole.
int CharEnd(QStringView text, int offset)
{
    const bool pair = offset + 1 < Length(text) && text[offset].isHighSurrogate() && text[offset + 1].isLowSurrogate();
    return offset + (pair ? 2 : 1);
}

// Needs an offset of at least 1; UnitBefore handles 0 itself.
int CharStartBefore(QStringView text, int offset)
{
    const bool pair = offset >= 2 && text[offset - 1].isLowSurrogate() && text[offset - 2].isHighSurrogate();
    return offset - (pair ? 2 : 1);
}

bool Blank(QChar c)
{
    return c.isSpace();
}

// Words as a screen reader moves by them: a word with the blanks after it.
// Blanks before the first word are a piece of their own.
bool WordStarts(QStringView text, int at)
{
    return at == 0 || (!Blank(text[at]) && Blank(text[at - 1]));
}

TextUnit WordAt(QStringView text, int offset)
{
    const int length = Length(text);
    if (length == 0)
        return {0, 0};
    // At the end, the last word: the one the caret stands behind.
    int start = offset == length ? length - 1 : offset;
    // Stops at 0 at the latest, since WordStarts holds there.
    while (!WordStarts(text, start))
        --start;
    // Starts one past the offset, because the offset may itself be a word start and would end the
    // word at once. In "ab cd", offset 1 gives {0, 3}: the word and its blank.
    int end = offset == length ? length : offset + 1;
    while (end < length && !WordStarts(text, end))
        ++end;
    return {start, end};
}

// Every boundary type but character and word takes the entire text as one unit.
bool WholeLine(Boundary boundary)
{
    return boundary != QAccessible::CharBoundary && boundary != QAccessible::WordBoundary;
}

}  // namespace

TextUnit UnitAt(QStringView text, int offset, Boundary boundary)
{
    if (!InRange(text, offset))
        return {};
    if (WholeLine(boundary))
        return {0, Length(text)};
    if (boundary == QAccessible::WordBoundary)
        return WordAt(text, offset);
    // No character starts at the end, so the unit is empty there, and the reads of text[offset]
    // below stay in range.
    if (offset == Length(text))
        return {offset, offset};
    // Inside a surrogate pair: the whole character.
    if (offset > 0 && text[offset].isLowSurrogate() && text[offset - 1].isHighSurrogate())
        --offset;
    return {offset, CharEnd(text, offset)};
}

TextUnit UnitBefore(QStringView text, int offset, Boundary boundary)
{
    const TextUnit at = UnitAt(text, offset, boundary);
    if (!at.Exists())
        return {};
    if (boundary == QAccessible::CharBoundary)
        return at.start == 0 ? TextUnit {0, 0} : TextUnit {CharStartBefore(text, at.start), at.start};
    if (WholeLine(boundary) || at.start == 0)
        return {0, 0};
    // The position just before this word belongs to the previous piece: in "ab cd", offset 4 lies
    // in {3, 5}, and looking up 2 gives {0, 3}.
    return WordAt(text, at.start - 1);
}

TextUnit UnitAfter(QStringView text, int offset, Boundary boundary)
{
    const TextUnit at = UnitAt(text, offset, boundary);
    if (!at.Exists())
        return {};
    const int length = Length(text);
    if (WholeLine(boundary) || at.end >= length)
        return {length, length};
    // The end of one unit is where the next begins.
    return UnitAt(text, at.end, boundary);
}

QString TextBetween(const QString& text, int startOffset, int endOffset)
{
    const int size = static_cast<int>(text.size());
    const int start = std::clamp(startOffset, 0, size);
    // -1 means up to the end of the text. An end before the start is raised to the start, giving
    // an empty string.
    const int end = endOffset == -1 ? size : std::clamp(endOffset, start, size);
    return text.mid(start, end - start);
}

QString TextOfUnit(const QString& text, TextUnit unit, int* startOffset, int* endOffset)
{
    *startOffset = unit.start;
    *endOffset = unit.end;
    return unit.Exists() ? text.mid(unit.start, unit.end - unit.start) : QString();
}
