// SPDX-License-Identifier: MIT
#include "DialogPanelFocus.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <utility>
#include <vector>

#include "ControlAccessible.h"

namespace {

void Tell(QWidget* widget, QAccessible::Event type)
{
    QAccessibleEvent event(widget, type);
    QAccessible::updateAccessibility(&event);
}

class DialogPanelFocus : public QObject {
public:
    DialogPanelFocus(QWidget* panel, PanelFocusRules rules) : QObject(panel), panel(panel), rules(std::move(rules))
    {
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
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
        if (now && now->window() == panel->window() && !panel->isAncestorOf(now) && rules.returnsTo(now))
            returnTo = now;
    }

    void Open()
    {
        if (!panel->isVisible() || !panel->isEnabled() || holding)
            return;
        holding = true;
        // While it shows, Tab goes round the panel alone, and what it covers
        // is neither reachable nor seen by a screen reader.
        QWidget* window = panel->window();
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // The menus are windows of their own, which keep their keys.
            if (w->window() != window || w == panel || panel->isAncestorOf(w))
                continue;
            if (w->focusPolicy() != Qt::NoFocus) {
                kept.emplace_back(w, w->focusPolicy());
                w->setFocusPolicy(Qt::NoFocus);
            }
            if (w->isVisible() && HiddenUnderSibling(w)) {
                covered.emplace_back(w);
                Tell(w, QAccessible::ObjectHide);
            }
        }
        TakeFocusOnceActive();
    }

    // Returning from a menu, the window is made active again only after the
    // menu's item has run: the focus goes in after that, or a screen reader
    // would take the window's return for a move out of the panel.
    void TakeFocusOnceActive()
    {
        const QWindow* window = panel->window()->windowHandle();
        if (window && QGuiApplication::focusWindow() != window) {
            waitForWindow =
                QObject::connect(qApp, &QGuiApplication::focusWindowChanged, this, [this, window](QWindow* now) {
                    if (now != window)
                        return;
                    QObject::disconnect(waitForWindow);
                    TakeFocus();
                });
            return;
        }
        TakeFocus();
    }

    void TakeFocus()
    {
        if (HoldsFocus())
            return;
        for (QWidget* w : rules.tabStops())
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    }

    void Close()
    {
        if (!holding)
            return;
        holding = false;
        QObject::disconnect(waitForWindow);
        for (auto& [w, policy] : kept)
            if (w)
                w->setFocusPolicy(policy);
        kept.clear();
        for (const QPointer<QWidget>& w : covered)
            if (w)
                Tell(w, QAccessible::ObjectShow);
        covered.clear();
        if (HoldsFocus() && returnTo && returnTo->isVisible() && returnTo->isEnabled())
            returnTo->setFocus(Qt::OtherFocusReason);
    }

    QWidget* panel;
    PanelFocusRules rules;
    QPointer<QWidget> returnTo;
    bool holding = false;
    std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> kept;
    std::vector<QPointer<QWidget>> covered;
    QMetaObject::Connection waitForWindow;
};

}  // namespace

void HoldFocusWhileShown(QWidget* panel, PanelFocusRules rules)
{
    new DialogPanelFocus(panel, std::move(rules));  // a child of the panel
}
