// SPDX-License-Identifier: MIT
#include "TwinWidgets.h"

TwinLabel::TwinLabel(QWidget* parent) : QLabel(parent)
{
    // QLabel's default guesses the format, so a caption resembling markup would be rendered.
    setTextFormat(Qt::PlainText);
}

void TwinLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    resize(sizeHint());
}
