// SPDX-License-Identifier: MIT
// A form's top-level window: a menu bar's place, and the client area, where
// the controls go. Private to the form library.
#pragma once

#include <QMainWindow>
#include <functional>

class QScrollArea;

class FormWindow : public QMainWindow {
public:
    // `closed`: the user closed the window; `clientResized`: the client area has a new size.
    FormWindow(std::function<void()> closed, std::function<void()> clientResized);

    QWidget* Client() const { return client; }
    // Scroll bars come once the client area is smaller than the controls need.
    void SetAutoScroll(bool value);
    void SetNeededClientSize(QSize size);
    // Null until the window has first been made too small for the controls.
    QScrollArea* ScrollArea() const { return scroll; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScrollIfTooSmall();

    std::function<void()> closed;
    QWidget* client;
    QScrollArea* scroll = nullptr;
    bool autoScroll = false;
    QSize needed;
};
