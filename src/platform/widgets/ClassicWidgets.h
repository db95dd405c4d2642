// SPDX-License-Identifier: MIT
// The widgets of the classic controls that Qt has no class for: the shape's
// outlined rectangle and the panel's bevel. Plain Qt, so that every window
// that shows these controls draws them alike (the start-up benchmark's
// plain-Qt twin of the window too).
#pragma once

#include <QColor>
#include <QFrame>
#include <QWidget>

// The rectangle filled with brush, its outermost pixels in pen.
class ShapeWidget : public QWidget {
public:
    using QWidget::QWidget;
    QColor brush {Qt::white};
    QColor pen {Qt::black};

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The background filled, and a raised bevel in the palette's light and dark
// over it, inside a line of its window text when the border is single.
class PanelWidget : public QFrame {
public:
    explicit PanelWidget(QWidget* parent);
    bool singleBorder = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};
