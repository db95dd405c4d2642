// SPDX-License-Identifier: MIT
// Gives a widget the colours it asks for where its palette differs. Private
// to the form library.
#pragma once

#include <QColor>
#include <QPalette>
#include <span>

class QWidget;

struct PaletteEntry {
    QPalette::ColorGroup group = QPalette::All;  // All: every group
    QPalette::ColorRole role = QPalette::Window;
    QColor color;
    bool operator==(const PaletteEntry&) const = default;
};

// Entries equal to what the widget inherits are left inherited: they are
// sorted out in place, to the end of entries. Widgets that get the same
// entries over the same palette, like a row of keys, share one copy of it
// until ForgetSharedPalettes.
void SetPaletteEntries(QWidget* widget, std::span<PaletteEntry> entries);
// Once a form is built: the copies kept for sharing are let go.
void ForgetSharedPalettes();
