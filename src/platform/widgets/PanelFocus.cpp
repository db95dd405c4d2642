// SPDX-License-Identifier: MIT
#include "PanelFocus.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace {

// Moves the keyboard focus into a panel when it is shown or enabled, and back out when it is
// hidden. Focus changes across the application keep the return target current, while the panel's
// own events, seen through an event filter, trigger the moves. The caller's rules choose the tab
// stops and the acceptable return targets.
class PanelFocus : public QObject {
public:
    PanelFocus(QWidget* panel, PanelFocusRules rules) : QObject(panel), panel(panel), rules(std::move(rules))
    {
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
        // focusChanged reports later changes only, so the present focus is recorded here.
        Follow(QApplication::focusWidget());
        panel->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::EnabledChange: Open(); break;
        // Sent before Qt moves the focus on from a hidden widget itself.
        case QEvent::Hide: Close(); break;
        default: break;
        }
        return false;
    }

private:
    bool HoldsFocus() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && panel->isAncestorOf(focus);
    }

    // The last control outside the panel that had the focus: where it goes back to.
    void Follow(QWidget* now)
    {
        // Focus in another window, or gone altogether (null), leaves the earlier target in place.
        if (now && now->window() == panel->window() && !panel->isAncestorOf(now) && rules.returnsTo(now))
            returnTo = now;
    }

    void Open()
    {
        // EnabledChange also arrives on disabling, and a panel shown while disabled gets its focus
        // once enabled.
        if (!panel->isVisible() || !panel->isEnabled() || HoldsFocus())
            return;
        for (QWidget* w : rules.tabStops())
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    }

    void Close()
    {
        // If the focus has already moved elsewhere, it stays there.
        if (HoldsFocus() && returnTo && returnTo->isVisible() && returnTo->isEnabled())
            returnTo->setFocus(Qt::OtherFocusReason);
    }

    QWidget* panel;
    PanelFocusRules rules;
    QPointer<QWidget> returnTo;
};

}  // namespace

void HoldFocusWhileShown(QWidget* panel, PanelFocusRules rules)
{
    new PanelFocus(panel, std::move(rules));  // a child of the panel
}
