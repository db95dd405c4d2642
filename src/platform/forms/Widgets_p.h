// SPDX-License-Identifier: MIT
// The toolkit widgets behind the controls. Private to the platform layer.
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QWidget>

#include "Classes.h"
#include "Graphics.h"

class TControl;
class TForm;

QColor ToQColor(TColor color, const QPalette& palette);

// The modifier keys and mouse buttons held during an input event.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);

// Ties a widget to its control so events find their way back.
void LinkWidget(QWidget* widget, TControl* control);
TControl* LinkedControl(const QObject* widget);

class PushButtonWidget : public QPushButton {
public:
    explicit PushButtonWidget(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(QWidget* parent) : QWidget(parent) { }
    QColor brush {Qt::white};
    QColor pen {Qt::black};

protected:
    void paintEvent(QPaintEvent* event) override;
};

class PanelWidget : public QFrame {
public:
    explicit PanelWidget(QWidget* parent) : QFrame(parent) { }
    bool singleBorder = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class FormWindow : public QMainWindow {
public:
    explicit FormWindow(TForm* form);
    QWidget* client;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TForm* form;
};
