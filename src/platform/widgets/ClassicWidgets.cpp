// SPDX-License-Identifier: MIT
#include "ClassicWidgets.h"

#include <QPainter>
#include <QPalette>

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect rect = this->rect();
    painter.fillRect(rect, brush);
    painter.setPen(QPen(pen, 1));
    painter.setBrush(Qt::NoBrush);
    // The pen's middle half a pixel in: the outline covers the outermost
    // pixel at any scale.
    painter.drawRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5));
}

PanelWidget::PanelWidget(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
}

void PanelWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect rect = this->rect();
    const QPalette& palette = this->palette();
    if (singleBorder) {
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
        rect.adjust(1, 1, -1, -1);
    }
    // A raised bevel: light top and left, dark bottom and right.
    painter.setPen(palette.color(QPalette::Light));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}
