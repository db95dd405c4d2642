// SPDX-License-Identifier: MIT
#include "DisplayEdit_p.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <algorithm>
#include <utility>

#include "ClipboardText.h"

DisplayEdit::DisplayEdit(QWidget* parent, Paste paste) : QLineEdit(parent), paste(std::move(paste)) { }

void DisplayEdit::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // As Qt has it: on X11, Ctrl+Shift+Insert pastes the selection.
    const bool selection = QGuiApplication::platformName() == QLatin1String("xcb") &&
        event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_Insert;
    PasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
}

void DisplayEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    deselect();  // the press put the cursor where the pointer is
    PasteFrom(QClipboard::Selection);
    event->accept();
}

void DisplayEdit::dropEvent(QDropEvent* event)
{
    if (event->source() == this) {
        QLineEdit::dropEvent(event);  // the display's own text moved or copied within it
        return;
    }
    // A drop that brings no text in time changes nothing, not even the cursor.
    const QString text = isReadOnly() || !event->mimeData()->hasText() ? QString() : DroppedText(*event, maxLength());
    if (text.isEmpty()) {
        event->ignore();
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    event->acceptProposedAction();
    paste(text);
}

void DisplayEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = EditMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void DisplayEdit::PasteFrom(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    // A clipboard that brings no text changes nothing, not even the selection.
    const QString text = ClipboardText(mode, maxLength());
    if (!text.isEmpty())
        paste(text);
}

bool DisplayEdit::PasteAt(int position)
{
    if (isReadOnly() || position < 0)
        return false;
    const QString pasted = ClipboardText(QClipboard::Clipboard, maxLength());
    if (pasted.isEmpty())
        return false;
    deselect();
    setCursorPosition(std::min(position, static_cast<int>(text().size())));
    paste(pasted);
    return true;
}

QMenu* DisplayEdit::EditMenu()
{
    // Qt's standard menu, entry for entry and in Qt's own words, but for
    // Paste: Qt's asks the clipboard's owner for its text to enable it, and
    // waits seconds on one that does not answer.
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool shortcuts = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    auto add = [&](const char* text, QKeySequence::StandardKey key, const char* icon, bool enabled, auto&& act) {
        QString caption = QLineEdit::tr(text);
        if (shortcuts && key != QKeySequence::UnknownKey)
            caption += u'\t' + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(caption);
        action->setEnabled(enabled);
        if (const QIcon themed = QIcon::fromTheme(QString::fromLatin1(icon)); !themed.isNull())
            action->setIcon(themed);
        QObject::connect(action, &QAction::triggered, this, act);
    };
    const bool editable = !isReadOnly();
    const bool selected = hasSelectedText();
    if (editable) {
        add("&Undo", QKeySequence::Undo, "edit-undo", isUndoAvailable(), [this] { undo(); });
        add("&Redo", QKeySequence::Redo, "edit-redo", isRedoAvailable(), [this] { redo(); });
        menu->addSeparator();
        add("Cu&t", QKeySequence::Cut, "edit-cut", selected, [this] { cut(); });
    }
    add("&Copy", QKeySequence::Copy, "edit-copy", selected, [this] { copy(); });
    if (editable) {
        add("&Paste", QKeySequence::Paste, "edit-paste", ClipboardMayHoldText(QClipboard::Clipboard),
            [this] { PasteFrom(QClipboard::Clipboard); });
        add("Delete", QKeySequence::UnknownKey, "edit-delete", selected, [this] { del(); });
    }
    menu->addSeparator();
    const bool all = selected && selectedText().size() == text().size();
    add("Select All", QKeySequence::SelectAll, "edit-select-all", !text().isEmpty() && !all, [this] { selectAll(); });
    return menu;
}
