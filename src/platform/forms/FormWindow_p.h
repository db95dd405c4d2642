// SPDX-License-Identifier: MIT
// A form's top-level window: a menu bar's place, and a scroll area over the
// client area, where the controls go. Private to the form library.
#pragma once

#include <QMainWindow>
#include <functional>

class QScrollArea;

class FormWindow : public QMainWindow {
public:
    // `closed`: the user closed the window; `clientResized`: the client area has a new size.
    FormWindow(std::function<void()> closed, std::function<void()> clientResized);

    QWidget* Client() const { return client; }
    QScrollArea* ScrollArea() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> closed;
    QWidget* client;
};
