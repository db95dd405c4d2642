// SPDX-License-Identifier: MIT
#include "MenuItemAccessible_p.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>

#include "ControlAccessible.h"
#include "FormWindow_p.h"

namespace {

// Answers accessibility queries about one menu item straight from its QAction and from the bar or
// menu that shows it, so nothing is cached. NewMenuItemAccessible picks that owner through
// InAForm, and the owner then serves as accessible parent, visibility source and origin of the
// item's rectangle. Both pointers turn null when Qt deletes their objects, and most methods use
// them unchecked, so isValid has to hold before anything else is asked.
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QAction* action, QWidget* owner) : action(action), owner(owner) { }

    bool isValid() const override { return action && owner; }
    QObject* object() const override { return action; }
    QWindow* window() const override { return owner ? owner->window()->windowHandle() : nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner); }
    int childCount() const override { return action->menu() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override
    {
        // The submenu is the item's only child, so every index but 0 yields null, as does an item
        // without a submenu.
        return index == 0 && action->menu() ? QAccessible::queryAccessibleInterface(action->menu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && action->menu() && child->object() == action->menu() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        QAccessibleInterface* menu = child(0);
        return menu && menu->rect().contains(x, y) ? menu : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        // Undoes the doubling LiteralCaption applied: "Cut && Paste" is read out as "Cut & Paste".
        // text() returns a copy, so the action keeps its own.
        case QAccessible::Name: return action->text().replace(QLatin1String("&&"), QLatin1String("&"));
        case QAccessible::Accelerator: return action->shortcut().toString(QKeySequence::NativeText);
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        QRect local;
        if (auto* bar = qobject_cast<QMenuBar*>(owner))
            local = bar->actionGeometry(action);
        else if (auto* menu = qobject_cast<QMenu*>(owner))
            local = menu->actionGeometry(action);
        // Without this, an item that has no area would be reported as an empty spot at its owner's
        // corner.
        if (local.isEmpty())
            return {};
        return ToScreenPixels(owner, QRect(owner->mapToGlobal(local.topLeft()), local.size()));
    }

    QAccessible::Role role() const override
    {
        return action->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
    }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !owner->isVisible() || !action->isVisible();
        const auto* bar = qobject_cast<QMenuBar*>(owner);
        const auto* menu = qobject_cast<QMenu*>(owner);
        // An item never holds the keyboard focus itself; the active action of its bar or menu
        // stands for it.
        s.focused = (bar && bar->activeAction() == action) || (menu && menu->activeAction() == action);
        s.focusable = !action->isSeparator();
        s.disabled = action->isSeparator() || !action->isEnabled();
        s.checkable = action->isCheckable();
        s.checked = action->isChecked();
        s.hasPopup = action->menu() != nullptr;
        return s;
    }

    QStringList actionNames() const override
    {
        if (action->isSeparator())
            return {};
        // One action per item, named by whether it has a submenu; doAction compares against the
        // same two names.
        return {action->menu() ? showMenuAction() : pressAction()};
    }
    void doAction(const QString& name) override
    {
        if (!action->isEnabled())
            return;
        if (name == pressAction()) {
            // Takes the same path as a user's click: a checkable action toggles, then the
            // triggered signal runs the handler connected in TMenuItem, including its test for an
            // open modal box.
            action->trigger();
        } else if (name == showMenuAction()) {
            // Works as a toggle: an open submenu is closed, otherwise the bar or menu makes the
            // item its active one.
            if (action->menu() && action->menu()->isVisible())
                action->menu()->hide();
            else if (auto* bar = qobject_cast<QMenuBar*>(owner))
                bar->setActiveAction(action);
            else if (auto* menu = qobject_cast<QMenu*>(owner))
                menu->setActiveAction(action);
        }
    }
    // As the bus spells a key binding: the access letter, the path of
    // access letters to the item, and its shortcut; the items have no
    // access letters.
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name != pressAction() || action->shortcut().isEmpty())
            return {};
        return {QString(), QString(), action->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    QPointer<QAction> action;
    QPointer<QWidget> owner;
};

// Whether a menu bar, or a menu of one, is a form's: a menu is a window of
// its own, opened from the bar or the menu that shows its title.
bool InAForm(const QWidget* menuOrBar, int depth = 0)
{
    if (qobject_cast<const QMenuBar*>(menuOrBar))
        return dynamic_cast<const FormWindow*>(menuOrBar->window()) != nullptr;
    const auto* menu = qobject_cast<const QMenu*>(menuOrBar);
    // The depth limit ends the climb should menus refer to each other in a circle. The bar test
    // comes first, so a bar reached at depth 9 still counts.
    if (!menu || depth > 8)
        return false;
    // Climbs from a menu to whatever shows its title. For a submenu inside a bar's menu: the
    // submenu at depth 0, the menu listing it at depth 1, the bar at depth 2, whose window must be
    // a FormWindow.
    return std::ranges::any_of(menu->menuAction()->associatedObjects(), [menu, depth](QObject* associated) {
        auto* widget = qobject_cast<QWidget*>(associated);
        return widget && widget != menu && InAForm(widget, depth + 1);
    });
}

}  // namespace

QAccessibleInterface* NewMenuItemAccessible(QAction* action)
{
    // An action may be attached to several objects; the first widget that lists it and leads to a
    // form becomes the owner.
    for (QObject* associated : action->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(associated);
        if (widget && widget->actions().contains(action) && InAForm(widget))
            return new MenuItemAccessible(action, widget);
    }
    return nullptr;
}
