// SPDX-License-Identifier: MIT
// What the accessibility bus sees of the platform's controls: our own
// accessible interfaces, so that geometry is in screen pixels at any scale,
// the display's text queries always answer, and a panel can be a dialog.
// Private to the platform layer.
#pragma once

#include <QAccessibleWidget>
#include <QPoint>
#include <QRect>

class QWidget;

// Installs the interfaces below for the platform's widgets; once is enough.
void UsePlatformAccessibility();

// A rectangle in Qt's global coordinates in the screen's own pixels, and back
// for a point: they differ by the scale factor (QT_SCALE_FACTOR, or the
// desktop's) that Qt's own accessible interfaces leave out.
QRect ToScreenPixels(const QWidget* widget, const QRect& global);
QPoint FromScreenPixels(const QWidget* widget, const QPoint& screen);

// A control's accessible interface: Qt's for a widget, in screen pixels, and
// the child under a point is the topmost one.
class ControlAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QRect rect() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
};
