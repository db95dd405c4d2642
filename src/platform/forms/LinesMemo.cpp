// SPDX-License-Identifier: MIT
#include "LinesMemo.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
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
        longestWait.setSingleShot(true);
        longestWait.setInterval(kLongestWait);
        connect(&longestWait, &QTimer::timeout, this, &LinesEdit::FlushSoon);
        afterDrawing.setSingleShot(true);
        afterDrawing.setInterval(0);
        connect(&afterDrawing, &QTimer::timeout, this, &LinesEdit::Flush);
    }

    // A line comes onto the screen once the window has drawn what the press
    // changed elsewhere: the display's new number is not kept waiting for
    // the text to scroll and be drawn again. A window that draws nothing
    // soon (hidden, or nothing else changed) gets its lines all the same.
    void Queue(const QString& line)
    {
        pending.append(line);
        if (armed)
            return;
        armed = true;
        window()->installEventFilter(this);
        longestWait.start();
    }

    void Flush()
    {
        if (pending.isEmpty())
            return;
        // The caret on the newest line goes on to the new one, at its start,
        // so that the tape read from the bottom up starts at the newest;
        // elsewhere it stays on the line being read.
        const bool onNewest = !textCursor().hasSelection() && textCursor().block() == document()->lastBlock();
        for (const QString& line : std::exchange(pending, {}))
            appendPlainText(line);
        if (onNewest)
            setTextCursor(QTextCursor(document()->lastBlock()));
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }

    void DropPending() { pending.clear(); }

protected:
    // The window draws on this event: the lines follow once it has.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window() && event->type() == QEvent::UpdateRequest)
            FlushSoon();
        return QPlainTextEdit::eventFilter(watched, event);
    }

    // What a user points at or moves through is the lines as they stand.
    void mousePressEvent(QMouseEvent* event) override
    {
        Flush();
        QPlainTextEdit::mousePressEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        Flush();
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            chosen(textCursor().blockNumber());
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        Flush();
        QPlainTextEdit::mouseDoubleClickEvent(event);
        chosen(cursorForPosition(event->position().toPoint()).blockNumber());
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        Flush();
        menu(event->globalPos());
    }

private:
    static constexpr int kLongestWait = 50;  // ms

    void FlushSoon()
    {
        if (!armed)
            return;
        armed = false;
        longestWait.stop();
        window()->removeEventFilter(this);
        afterDrawing.start();
    }

    std::function<void(int)> chosen;
    std::function<void(const QPoint&)> menu;
    QStringList pending;
    bool armed = false;
    QTimer longestWait;
    QTimer afterDrawing;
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
    Edit(Widget())->Queue(QString::fromStdString(line));
}

void TLinesMemo::Clear()
{
    Edit(Widget())->DropPending();
    Edit(Widget())->clear();
}

int TLinesMemo::LineCount() const
{
    LinesEdit* edit = Edit(Widget());
    edit->Flush();
    return edit->document()->isEmpty() ? 0 : edit->blockCount();
}

std::string TLinesMemo::Text() const
{
    Edit(Widget())->Flush();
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
