// SPDX-License-Identifier: MIT
// The widgets of the twin that Qt has no class for: the shape and the panel
// painted by the form library's own paint code (ClassicPaint.cpp), the label
// fitted to its text as the form library's (StdCtrls.cpp).
#pragma once

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QWidget>

// TShape: a filled rectangle with a one-pixel outline.
class TwinShape : public QWidget {
public:
    using QWidget::QWidget;
    QColor brush {Qt::white};
    QColor pen {Qt::black};

protected:
    void paintEvent(QPaintEvent* event) override;
};

// TPanel: a raised bevel, inside a single line with bsSingle; fills its background.
class TwinPanel : public QFrame {
public:
    explicit TwinPanel(QWidget* parent);
    bool singleBorder = false;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// TLabel: plain text, fitted to it when it comes into sight.
class TwinLabel : public QLabel {
public:
    explicit TwinLabel(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};
