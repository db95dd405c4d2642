// SPDX-License-Identifier: MIT
#include "ModalBox_p.h"

#include <QApplication>
#include <QWidget>

// With nested boxes only the active one is compared, so an outer box's widgets count as held back.
bool UnderModalBox(const QWidget* widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && (!widget || modal != widget->window());
}
