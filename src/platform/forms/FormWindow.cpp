// SPDX-License-Identifier: MIT
#include "FormWindow_p.h"

#include <QCloseEvent>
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
    : closed(std::move(closed)), client(nullptr)
{
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // only the controls are tab stops
    scroll->setWidgetResizable(true);
    client = new ClientArea(scroll, std::move(clientResized));
    scroll->setWidget(client);
    setCentralWidget(scroll);
}

QScrollArea* FormWindow::ScrollArea() const
{
    return static_cast<QScrollArea*>(centralWidget());
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    closed();
}
