// SPDX-License-Identifier: MIT
// The accessible interface of a read-only text of lines (TLinesMemo): read
// by character, word or line with the caret's moves, in screen pixels at any
// scale; its scroll bars and viewport are no parts of it.
// Private to the form library.
#pragma once

class QAccessibleInterface;
class QPlainTextEdit;

QAccessibleInterface* NewLinesAccessible(QPlainTextEdit* edit);
