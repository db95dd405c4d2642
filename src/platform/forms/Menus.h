// SPDX-License-Identifier: MIT
// The window's menu bar and its items.
#pragma once

#include <string>

#include "Classes.h"

// Builds the menus from Qt actions: an item adds its action to the bar, or to its parent item's
// submenu. A triggered action calls Click, which runs OnClick.
class QAction;
class QMenu;
class QMenuBar;

class TMenuItem : public TComponent {
public:
    TMenuItem(TComponent* Owner, class TMainMenu* Menu, TMenuItem* ParentItem);
    ~TMenuItem() override;
    std::string Caption() const { return caption; }
    void SetCaption(const std::string& value);
    TMenuItem* ParentItem() const { return parentItem; }
    // Chooses the item as a user would; an item that checks itself toggles
    // its check mark first.
    void Click();
    // A check mark beside the caption.
    bool Checked() const;
    void SetChecked(bool value);
    // A click sets and clears the check mark.
    bool AutoCheck() const { return autoCheck; }
    // The key that chooses the item wherever the focus is in its window, shown
    // beside its caption: a virtual-key code with scCtrl, scShift, scAlt; 0 for none.
    void SetShortCut(Word value);

    void PropertiesRead(const TComponentProperties& properties) override;

    TNotifyEvent OnClick;

    QAction* Action() const { return action; }

private:
    QMenu* Submenu();
    TMenuItem* parentItem;
    QAction* action;
    QMenu* submenu = nullptr;
    std::string caption;
    bool autoCheck = false;
};

class TMainMenu : public TComponent {
public:
    explicit TMainMenu(TComponent* Owner);
    ~TMainMenu() override;
    QMenuBar* Bar() const { return bar; }

private:
    QMenuBar* bar;
};
