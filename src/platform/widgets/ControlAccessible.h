// SPDX-License-Identifier: MIT
// The accessible interface of a control as the accessibility bus sees it:
// in screen pixels at any scale.
#pragma once

#include <QAccessibleWidget>
#include <QPoint>
#include <QRect>

class QWidget;

// A rectangle in Qt's global coordinates in the screen's own pixels, and back
// for a point: they differ by the scale factor (QT_SCALE_FACTOR, or the
// desktop's) that Qt's own accessible interfaces leave out.
QRect ToScreenPixels(const QWidget* widget, const QRect& global);
QPoint FromScreenPixels(const QWidget* widget, const QPoint& screen);

// Whether the widget's middle lies under a visible sibling made after it (or
// after one of its containers): what it says there, as a key's caption, is
// out of sight.
bool HiddenUnderSibling(const QWidget* widget);

// A control's accessible interface: Qt's for a widget, in screen pixels; the
// child under a point is the topmost one, and a control hidden under another
// is not showing.
class ControlAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QRect rect() const override;
    QAccessible::State state() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};
