// SPDX-License-Identifier: MIT
#include "ControlAccessible.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// Qt's global coordinates are its own, scaled ones; an X screen's pixels are
// those times the scale factor. Wayland gives a client no global position.
qreal ScaleOf(const QWidget* widget)
{
    const QScreen* screen = widget->screen();
    if (!screen || QGuiApplication::platformName() != QLatin1String("xcb"))
        return 1;
    return screen->devicePixelRatio();
}

}  // namespace

QRect ToScreenPixels(const QWidget* widget, const QRect& global)
{
    const qreal scale = ScaleOf(widget);
    if (scale == 1)
        return global;
    const QPoint origin = widget->screen()->geometry().topLeft();
    return QRect(origin + (global.topLeft() - origin) * scale, global.size() * scale);
}

QPoint FromScreenPixels(const QWidget* widget, const QPoint& screen)
{
    const qreal scale = ScaleOf(widget);
    if (scale == 1)
        return screen;
    const QPoint origin = widget->screen()->geometry().topLeft();
    return origin + (screen - origin) / scale;
}

QRect ControlAccessible::rect() const
{
    const QWidget* w = widget();
    if (!w->isVisible())
        return {};
    return ToScreenPixels(w, QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

QAccessibleInterface* ControlAccessible::childAt(int x, int y) const
{
    // Later siblings lie above earlier ones.
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* c = child(i);
        if (c && c->isValid() && !c->state().invisible && c->rect().contains(x, y))
            return c;
    }
    return nullptr;
}
