// SPDX-License-Identifier: MIT
#include "Menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShortcut>

#include "Guard_p.h"
#include "ModalBox_p.h"
#include "PropertyTable.h"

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
    // The bus triggers an item with no regard to a box that is open.
    QObject::connect(action, &QAction::triggered, [this] {
        if (!UnderModalBox())
            Click();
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
    QString text = QString::fromStdString(value).replace('&', "&&");  // no access letters
    action->setText(text);
    if (submenu)
        submenu->setTitle(text);
}

void TMenuItem::Click()
{
    if (OnClick)
        Guarded([this] { OnClick(this); });
}

void TMenuItem::PropertiesRead(const TComponentProperties& p)
{
    if (p.caption)
        SetCaption(*p.caption);
    TakeEvent(OnClick, p.onClick);
}
