// SPDX-License-Identifier: MIT
#include "TwinWidgets.h"

#include <QPainter>

#include "ClassicPaint_p.h"

void TwinShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintShape(painter, rect(), brush, pen);
}

TwinPanel::TwinPanel(QWidget* parent) : QFrame(parent)
{
    setAutoFillBackground(true);
}

void TwinPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintPanelFrame(painter, rect(), palette(), singleBorder);
}

TwinLabel::TwinLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void TwinLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    resize(sizeHint());
}
