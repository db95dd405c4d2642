// SPDX-License-Identifier: MIT
// How the classic controls that Qt has no widget for paint themselves: the
// shape's outlined rectangle and the panel's bevel. Plain Qt over a painter,
// so that every window that shows these controls draws them alike (the
// start-up benchmark's plain-Qt twin of the window too). Private to the form library.
#pragma once

#include <QRect>

class QColor;
class QPainter;
class QPalette;

// The rectangle filled with brush, its outermost pixels in pen.
void PaintShape(QPainter& painter, const QRect& rect, const QColor& brush, const QColor& pen);

// A raised bevel in the palette's light and dark, inside a line of its
// window text when the border is single; the background is the widget's own.
void PaintPanelFrame(QPainter& painter, QRect rect, const QPalette& palette, bool singleBorder);
