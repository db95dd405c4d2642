// SPDX-License-Identifier: MIT
#include "WidgetLink_p.h"

#include <QVariant>
#include <QWidget>

namespace {

constexpr char linkProperty[] = "pelikonControl";

}  // namespace

void LinkWidget(QWidget* widget, TControl* control)
{
    widget->setProperty(linkProperty, QVariant::fromValue(reinterpret_cast<quintptr>(control)));
}

TControl* LinkedControl(const QObject* widget)
{
    const QVariant v = widget->property(linkProperty);
    return v.isValid() ? reinterpret_cast<TControl*>(v.value<quintptr>()) : nullptr;
}
