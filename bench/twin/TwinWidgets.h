// SPDX-License-Identifier: MIT
// The widgets of the twin that Qt has no class for: the shape and the panel
// are the plain-Qt ones the form library builds on too (ClassicWidgets.h);
// the label is fitted to its text as the form library's (StdCtrls.cpp).
#pragma once

#include <QLabel>

#include "ClassicWidgets.h"

// TLabel: plain text, fitted to it when it comes into sight.
class TwinLabel : public QLabel {
public:
    explicit TwinLabel(QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};
