// SPDX-License-Identifier: MIT
#include "DialogFocus_p.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "Controls.h"
#include "WidgetLink_p.h"

namespace {

class DialogFocus : public QObject {
public:
    explicit DialogFocus(QWidget* area) : QObject(area), area(area)
    {
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
        Follow(QApplication::focusWidget());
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
    QWidget* Area() const { return area; }

    bool HoldsFocus() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus && Area()->isAncestorOf(focus);
    }

    // The last control outside the panel that had the focus: where it goes back to.
    void Follow(QWidget* now)
    {
        if (now && now->window() == Area()->window() && !Area()->isAncestorOf(now) && LinkedControl(now))
            returnTo = now;
    }

    void Open()
    {
        if (!Area()->isVisible() || !Area()->isEnabled() || HoldsFocus())
            return;
        // The panel's control is gone once its widget is being destroyed.
        const auto* panel = dynamic_cast<const TWinControl*>(LinkedControl(area));
        if (!panel)
            return;
        std::vector<QWidget*> chain;
        panel->TabChain(chain);
        for (QWidget* w : chain)
            if (w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
    }

    void Close()
    {
        if (HoldsFocus() && returnTo && returnTo->isVisible() && returnTo->isEnabled())
            returnTo->setFocus(Qt::OtherFocusReason);
    }

    QWidget* area;
    QPointer<QWidget> returnTo;
};

}  // namespace

void HoldFocusWhileShown(TWinControl* panel)
{
    panel->Widget()->installEventFilter(new DialogFocus(panel->Widget()));
}
