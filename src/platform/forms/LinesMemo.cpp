// SPDX-License-Identifier: MIT
#include "LinesMemo.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <utility>

#include "Guard_p.h"

namespace {

class LinesEdit : public QPlainTextEdit {
public:
    LinesEdit(QWidget* parent, std::function<void(int)> chosen, std::function<void(const QPoint&)> menu)
        : QPlainTextEdit(parent), chosen(std::move(chosen)), menu(std::move(menu))
    {
        setReadOnly(true);
        // The caret stays, for the keyboard's selection and a screen reader's reading by line.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // A long line wraps within the width; it stays one line to reuse and to read.
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setFocusPolicy(Qt::StrongFocus);
        setTabChangesFocus(true);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            chosen(textCursor().blockNumber());
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        chosen(cursorForPosition(event->position().toPoint()).blockNumber());
    }

    void contextMenuEvent(QContextMenuEvent* event) override { menu(event->globalPos()); }

private:
    std::function<void(int)> chosen;
    std::function<void(const QPoint&)> menu;
};

LinesEdit* Edit(QWidget* widget)
{
    return static_cast<LinesEdit*>(widget);
}

}  // namespace

TLinesMemo::TLinesMemo(TComponent* Owner, TWinControl* Parent)
    : TControl(Owner, Parent,
          new LinesEdit(
              Parent->ClientWidget(), [this](int line) { ChooseLine(line); },
              [this](const QPoint& at) { ShowMenu(at); }))
{
}

void TLinesMemo::ShowMenu(const QPoint& at)
{
    auto* popup = new QMenu(Widget());
    popup->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem& item : menuItems) {
        QAction* action = popup->addAction(QString::fromStdString(item.caption));
        bool enabled = true;
        if (item.enabled)
            Guarded([&] { enabled = item.enabled(); });
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, Widget(), [this, onClick = item.onClick] {
            if (onClick)
                Guarded([&] { onClick(this); });
        });
    }
    popup->popup(at);
}

void TLinesMemo::SetMaxLines(int value)
{
    Edit(Widget())->setMaximumBlockCount(value);
}

void TLinesMemo::AddLine(const std::string& line)
{
    LinesEdit* edit = Edit(Widget());
    // The caret on the newest line goes on to the new one, at its start, so
    // that the tape read from the bottom up starts at the newest; elsewhere
    // it stays on the line being read.
    const bool onNewest =
        !edit->textCursor().hasSelection() && edit->textCursor().block() == edit->document()->lastBlock();
    edit->appendPlainText(QString::fromStdString(line));
    if (onNewest) {
        QTextCursor cursor(edit->document()->lastBlock());
        edit->setTextCursor(cursor);
    }
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->maximum());
}

void TLinesMemo::Clear()
{
    Edit(Widget())->clear();
}

int TLinesMemo::LineCount() const
{
    const LinesEdit* edit = Edit(Widget());
    return edit->document()->isEmpty() ? 0 : edit->blockCount();
}

std::string TLinesMemo::Text() const
{
    return Edit(Widget())->toPlainText().toStdString();
}

std::string TLinesMemo::SelectedText() const
{
    // Qt marks a line break within the selection with the paragraph separator.
    return Edit(Widget())->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n').toStdString();
}

bool TLinesMemo::HasSelection() const
{
    return Edit(Widget())->textCursor().hasSelection();
}

void TLinesMemo::SetContextMenu(std::vector<MenuItem> items)
{
    menuItems = std::move(items);
}

void TLinesMemo::ChooseLine(int line)
{
    if (OnLineChosen && line >= 0 && line < LineCount())
        Guarded([&] { OnLineChosen(this, line); });
}
