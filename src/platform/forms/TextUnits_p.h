// SPDX-License-Identifier: MIT
// The pieces of a one-line text that a screen reader asks for: a character,
// a word, or the whole line. Offsets are UTF-16 positions, as the
// accessibility bus counts them; a surrogate pair is one character.
#pragma once

#include <QAccessible>
#include <QString>
#include <QStringView>

struct TextUnit {
    int start = -1;
    int end = -1;  // -1, -1: there is no such piece
    bool Exists() const { return start >= 0; }
};

// The piece at offset, the one before it and the one after it. Every answer
// is found in one pass over the text: nothing loops on a boundary that is
// not there, at the end, past it or on an empty text.
TextUnit UnitAt(QStringView text, int offset, QAccessible::TextBoundaryType boundary);
TextUnit UnitBefore(QStringView text, int offset, QAccessible::TextBoundaryType boundary);
TextUnit UnitAfter(QStringView text, int offset, QAccessible::TextBoundaryType boundary);

// The text from startOffset to endOffset, as the bus asks for it: an end of
// -1 is "to the end", other offsets outside the text are its ends.
QString TextBetween(const QString& text, int startOffset, int endOffset);

// The piece's text, its ends written to startOffset and endOffset as the bus
// wants them (-1, -1 and no text when there is no such piece).
QString TextOfUnit(const QString& text, TextUnit unit, int* startOffset, int* endOffset);
