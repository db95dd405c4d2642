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

// Scales about the screen's top left corner, which stays where it is. At scale 2 with the corner
// at (1920, 0), a 100 by 30 rectangle at (2020, 50) becomes 200 by 60 at (2120, 100).
QRect ToScreenPixels(const QWidget* widget, const QRect& global)
{
    const qreal scale = ScaleOf(widget);
    if (scale == 1)
        return global;
    // Reached only with a screen, since ScaleOf gives 1 for none.
    const QPoint origin = widget->screen()->geometry().topLeft();
    return QRect(origin + (global.topLeft() - origin) * scale, global.size() * scale);
}

// The reverse for a point: in the same example (2120, 100) gives (2020, 50).
QPoint FromScreenPixels(const QWidget* widget, const QPoint& screen)
{
    const qreal scale = ScaleOf(widget);
    if (scale == 1)
        return screen;
    const QPoint origin = widget->screen()->geometry().topLeft();
    return origin + (screen - origin) / scale;
}

// Climbs from the widget to its window and at each level checks the siblings above, so a panel
// over the widget's container counts too. Only the middle is tested: a widget covered just at its
// edge is not hidden.
bool HiddenUnderSibling(const QWidget* widget)
{
    const QPoint middle = widget->mapToGlobal(widget->rect().center());
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        // Siblings are listed from the bottom up.
        const QObjectList& siblings = w->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
            // Null for children that are not widgets, such as layouts.
            const auto* above = qobject_cast<const QWidget*>(siblings[i]);
            if (above && !above->isWindow() && above->isVisible() &&
                QRect(above->mapToGlobal(QPoint(0, 0)), above->size()).contains(middle))
                return true;
        }
    }
    return false;
}

// Empty for a hidden widget, so childAt can't hit it.
QRect ControlAccessible::rect() const
{
    const QWidget* w = widget();
    if (!w->isVisible())
        return {};
    return ToScreenPixels(w, QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
}

QAccessible::State ControlAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (!s.invisible && HiddenUnderSibling(widget()))
        s.invisible = true;
    return s;
}

// Takes screen pixels, as rect() gives them, and looks at direct children only.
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
