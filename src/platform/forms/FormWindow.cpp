// SPDX-License-Identifier: MIT
#include "FormWindow_p.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <utility>

namespace {

class ClientArea : public QWidget {
public:
    ClientArea(QWidget* parent, std::function<void()> resized) : QWidget(parent), resized(std::move(resized)) { }

protected:
    void resizeEvent(QResizeEvent*) override { resized(); }

private:
    std::function<void()> resized;
};

}  // namespace

FormWindow::FormWindow(std::function<void()> closed, std::function<void()> clientResized)
    : closed(std::move(closed)), client(new ClientArea(this, std::move(clientResized)))
{
    // The scroll area comes only when it is needed: made at start, its
    // viewport would take a pan gesture, and every event of every widget
    // would pass Qt's gesture filter from then on.
    setCentralWidget(client);
}

void FormWindow::SetAutoScroll(bool value)
{
    autoScroll = value;
    if (scroll) {
        const Qt::ScrollBarPolicy policy = value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        scroll->setHorizontalScrollBarPolicy(policy);
        scroll->setVerticalScrollBarPolicy(policy);
    }
    ScrollIfTooSmall();
}

void FormWindow::SetNeededClientSize(QSize size)
{
    needed = size;
    if (scroll)
        client->setMinimumSize(size);
    ScrollIfTooSmall();
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ScrollIfTooSmall();
}

void FormWindow::ScrollIfTooSmall()
{
    if (scroll || !autoScroll || isHidden())
        return;
    const QSize have = client->size();
    if (have.width() >= needed.width() && have.height() >= needed.height())
        return;
    // Moving the client area into the scroll area takes the focus from the control that has it.
    QPointer<QWidget> focused =
        client->isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
    scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // only the controls are tab stops
    scroll->setWidgetResizable(true);
    client->setMinimumSize(needed);
    takeCentralWidget();
    scroll->setWidget(client);
    setCentralWidget(scroll);
    scroll->show();  // now, not at the next turn of the event loop
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    closed();
}
