// SPDX-License-Identifier: MIT
// The form library's colours and shift states in Qt's terms. Private to the
// form library.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <string>

#include "Classes.h"
#include "Graphics.h"

// A plain colour as it is; a system colour as the palette has it.
QColor ToQColor(TColor color, const QPalette& palette);

// A caption as Qt shows it with no access letter: each "&" doubled.
QString LiteralCaption(const std::string& caption);

// The modifier keys and mouse buttons held during an input event.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
