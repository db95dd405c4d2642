// SPDX-License-Identifier: MIT
#include "Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

#include "Guard_p.h"
#include "KeyCodes_p.h"
#include "ModalBox_p.h"
#include "PropertyTable.h"
#include "QtConversions_p.h"
#include "VirtualKeys.h"

TMainMenu::TMainMenu(TComponent* Owner) : TComponent(Owner), bar(new QMenuBar)
{
    // F10 opens the first menu, as on the classic desktop; a lone Alt goes
    // to the bar by Qt's own rule.
    new QShortcut(QKeySequence(Qt::Key_F10), bar, [this] {
        if (!bar->actions().isEmpty())
            bar->setActiveAction(bar->actions().constFirst());
    });
}

TMainMenu::~TMainMenu()
{
    QPointer<QMenuBar> alive(bar);
    DestroyComponents();
    delete alive.data();  // the window may have deleted it already
}

TMenuItem::TMenuItem(TComponent* Owner, TMainMenu* Menu, TMenuItem* ParentItem)
    : TComponent(Owner), parentItem(ParentItem), action(new QAction)
{
    // Qt has toggled a checkable action's mark by the time it is triggered.
    // The bus triggers an item with no regard to a box that is open: the
    // item then does nothing, its mark included.
    QObject::connect(action, &QAction::triggered, [this] {
        if (UnderModalBox()) {
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            return;
        }
        if (OnClick)
            Guarded([this] { OnClick(this); });
    });
    if (parentItem)
        parentItem->Submenu()->addAction(action);
    else
        Menu->Bar()->addAction(action);
}

TMenuItem::~TMenuItem()
{
    DestroyComponents();
    delete submenu;
    delete action;
}

QMenu* TMenuItem::Submenu()
{
    if (!submenu) {
        submenu = new QMenu;
        submenu->setTitle(action->text());
        action->setMenu(submenu);
    }
    return submenu;
}

void TMenuItem::SetCaption(const std::string& value)
{
    caption = value;
    const QString text = LiteralCaption(value);
    action->setText(text);
    if (submenu)
        submenu->setTitle(text);
}

void TMenuItem::Click()
{
    action->trigger();
}

bool TMenuItem::Checked() const
{
    return action->isChecked();
}

void TMenuItem::SetChecked(bool value)
{
    action->setCheckable(true);
    action->setChecked(value);
}

void TMenuItem::SetShortCut(Word value)
{
    const Word key = value & 0xFF;
    Qt::KeyboardModifiers modifiers;
    if (value & scCtrl)
        modifiers |= Qt::ControlModifier;
    if (value & scShift)
        modifiers |= Qt::ShiftModifier;
    if (value & scAlt)
        modifiers |= Qt::AltModifier;
    action->setShortcut(key == 0 ? QKeySequence() : QKeySequence(QKeyCombination(modifiers, QtKeyOf(key))));
    action->setShortcutContext(Qt::WindowShortcut);
}

void TMenuItem::PropertiesRead(const TComponentProperties& p)
{
    if (p.caption)
        SetCaption(*p.caption);
    autoCheck = p.autoCheck.value_or(autoCheck);
    if (autoCheck || p.checked)
        SetChecked(p.checked.value_or(false));
    if (p.shortCut)
        SetShortCut(static_cast<Word>(*p.shortCut));
    TakeEvent(OnClick, p.onClick);
}
