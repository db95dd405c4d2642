// SPDX-License-Identifier: MIT
#include "Accessibility_p.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include "AccessibilityBus_p.h"
#include "Announcer.h"
#include "Buttons.h"
#include "ControlAccessible.h"
#include "DisplayAccessible_p.h"
#include "DisplayEdit_p.h"
#include "ExtCtrls.h"
#include "FormWindow_p.h"
#include "Forms.h"
#include "LinesAccessible_p.h"
#include "LinesMemo.h"
#include "MenuItemAccessible_p.h"
#include "ModalBox_p.h"
#include "StdCtrls.h"
#include "WidgetLink_p.h"

namespace {

class ButtonAccessible : public ControlAccessible {
public:
    explicit ButtonAccessible(QWidget* widget) : ControlAccessible(widget, QAccessible::Button) { }

    QAccessible::State state() const override
    {
        QAccessible::State s = ControlAccessible::state();
        s.pressed = Button()->isDown();
        return s;
    }
    // Unless it is given one, a key is named by its caption, as it stands.
    // Its description is its own: its tooltip, which Qt would read out in
    // its place, repeats its name.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return widget()->accessibleDescription();
        QString own = ControlAccessible::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            own = Button()->text().replace(QLatin1String("&&"), QLatin1String("&"));
        return own;
    }
    QStringList actionNames() const override { return QStringList(pressAction()) + ControlAccessible::actionNames(); }
    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            ControlAccessible::doAction(action);
            return;
        }
        // As a click looks: the key goes down and comes up again. A key the
        // user cannot press, one disabled, hidden or under a box, is not
        // pressed for the bus either.
        const QAccessible::State s = state();
        if (!s.disabled && !s.invisible && !UnderModalBox(widget()))
            Button()->animateClick();
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

bool IsDialog(const QWidget* widget)
{
    const auto* panel = widget ? dynamic_cast<const TPanel*>(LinkedControl(widget)) : nullptr;
    return panel && panel->IsDialog();
}

class LabelAccessible : public ControlAccessible {
public:
    explicit LabelAccessible(QWidget* widget) : ControlAccessible(widget, QAccessible::StaticText) { }

    QString text(QAccessible::Text t) const override
    {
        QString own = ControlAccessible::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return static_cast<QLabel*>(widget())->text();
        return own;
    }

    // A dialog's labels are its text: they label the dialog, which reads
    // them out as its description (Orca would read only those of three
    // words or more as loose labels).
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = ControlAccessible::relations(match);
        QWidget* parent = widget()->parentWidget();
        if ((match & QAccessible::Labelled) && IsDialog(parent))
            found.append({QAccessible::queryAccessibleInterface(parent), QAccessible::Labelled});
        return found;
    }
};

class PanelAccessible : public ControlAccessible {
public:
    explicit PanelAccessible(QWidget* widget) : ControlAccessible(widget, QAccessible::Pane) { }

    QAccessible::Role role() const override { return IsDialog(widget()) ? QAccessible::Dialog : QAccessible::Pane; }

    QString text(QAccessible::Text t) const override
    {
        QString own = ControlAccessible::text(t);
        if (t != QAccessible::Description || !own.isEmpty() || !IsDialog(widget()))
            return own;
        // A dialog says what its labels say, in their order.
        QStringList lines;
        for (QObject* child : widget()->children())
            if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty())
                lines.append(label->text());
        return lines.join(QStringLiteral(". "));
    }
};

QAccessibleInterface* PlatformInterface(const QString& className, QObject* object)
{
    if (QAccessibleInterface* announcement = AnnouncementAccessible(object))
        return announcement;
    if (auto* action = qobject_cast<QAction*>(object))
        return NewMenuItemAccessible(action);
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (const TControl* control = LinkedControl(widget)) {
        switch (control->AccessibleKind()) {
        case TControl::TAccessibleKind::Button: return new ButtonAccessible(widget);
        case TControl::TAccessibleKind::Window: return NewWindowAccessible(widget);
        case TControl::TAccessibleKind::Display: return NewDisplayAccessible(static_cast<DisplayEdit*>(widget));
        case TControl::TAccessibleKind::Lines: return NewLinesAccessible(static_cast<QPlainTextEdit*>(widget));
        case TControl::TAccessibleKind::Label: return new LabelAccessible(widget);
        case TControl::TAccessibleKind::Panel: return new PanelAccessible(widget);
        case TControl::TAccessibleKind::Plain: break;
        }
        return new ControlAccessible(widget, QAccessible::Client);
    }
    // Between the window and its controls: the scroll area, its viewport and
    // the client area, so that a point finds its way down in screen pixels.
    const bool between = className == QLatin1String("QScrollArea") || className == QLatin1String("QWidget");
    if (between && dynamic_cast<FormWindow*>(widget->window()))
        return new ControlAccessible(widget, QAccessible::Client);
    return nullptr;
}

}  // namespace

void UsePlatformAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(PlatformInterface);
        BoundAccessibilityBus();
        return true;
    }();
    (void)installed;
}
