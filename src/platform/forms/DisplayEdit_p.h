// SPDX-License-Identifier: MIT
// The display's line edit. Private to the form library.
#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <functional>

class QMenu;

// Every way of pasting into it (the keys, the context menu, the middle
// button, a drop from another program) goes through one place, so the
// control can tell its form before the text goes in, and none waits long
// on a clipboard owner that does not answer.
class DisplayEdit : public QLineEdit {
public:
    using Paste = std::function<void(const QString& text)>;
    DisplayEdit(QWidget* parent, Paste paste);

    // What a paste key does here, wherever the keyboard focus is.
    void PasteFrom(QClipboard::Mode mode);

    // Pastes the clipboard at a place in the text, as a click there and a
    // paste would (past the end is the end); false when the place is before
    // the text or the clipboard brings no text.
    bool PasteAt(int position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QMenu* EditMenu();

    Paste paste;
};
