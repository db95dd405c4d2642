// SPDX-License-Identifier: MIT
// A read-only text of lines, the newest at the bottom and scrolled into view,
// at most so many of them: selected by mouse and keyboard and copied as text,
// read line by line by a screen reader. Made by the program when it is first
// wanted, not by the form resource.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Controls.h"

class QPoint;

class TLinesMemo : public TControl {
public:
    TLinesMemo(TComponent* Owner, TWinControl* Parent);

    // The most lines kept: the oldest go as new ones come.
    void SetMaxLines(int value);
    // At the bottom, scrolled into view once the window has drawn the rest
    // of what changed with it.
    void AddLine(const std::string& line);
    void Clear();
    int LineCount() const;
    // All of the text, a line break between lines; the selection, or "".
    std::string Text() const;
    std::string SelectedText() const;
    bool HasSelection() const;

    // Enter on a line, or a double click on it: the line's number, from 0 at the top.
    std::function<void(TObject* Sender, int Line)> OnLineChosen;

    // The items of the menu a right click or the menu key opens.
    struct MenuItem {
        std::string caption;
        TNotifyEvent onClick;
        std::function<bool()> enabled;  // none: always
    };
    void SetContextMenu(std::vector<MenuItem> items);
    TAccessibleKind AccessibleKind() const override { return TAccessibleKind::Lines; }

private:
    void ChooseLine(int line);
    void ShowMenu(const QPoint& at);
    std::vector<MenuItem> menuItems;
};
