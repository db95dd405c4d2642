// SPDX-License-Identifier: MIT
#include "QtConversions_p.h"

#include <cstdint>

// Stateless translations between the form library's values and Qt's: held keys and buttons are
// gathered into one flag set, colours are looked up in a palette or unpacked from bytes, and
// captions are escaped so that Qt shows them literally. Modifiers and buttons without a
// counterpart here are dropped.
TShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons)
{
    unsigned flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= TShiftState::ssShift;
    if (modifiers & Qt::AltModifier)
        flags |= TShiftState::ssAlt;
    if (modifiers & Qt::ControlModifier)
        flags |= TShiftState::ssCtrl;
    if (buttons & Qt::LeftButton)
        flags |= TShiftState::ssLeft;
    if (buttons & Qt::RightButton)
        flags |= TShiftState::ssRight;
    if (buttons & Qt::MiddleButton)
        flags |= TShiftState::ssMiddle;
    return TShiftState(flags);
}

QColor ToQColor(TColor color, const QPalette& palette)
{
    // System colours are matched by their whole value first; otherwise their bytes would be
    // unpacked below as if they were a plain colour.
    switch (static_cast<std::uint32_t>(color)) {
    case static_cast<std::uint32_t>(clWindowText): return palette.color(QPalette::Active, QPalette::WindowText);
    case static_cast<std::uint32_t>(clBtnFace): return palette.color(QPalette::Active, QPalette::Button);
    case static_cast<std::uint32_t>(clGrayText): return palette.color(QPalette::Disabled, QPalette::Text);
    default: break;
    }
    // Red sits in the lowest byte: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QString LiteralCaption(const std::string& caption)
{
    QString shown = QString::fromStdString(caption);
    if (caption.find('&') != std::string::npos)  // seldom: the doubled sign's own text costs a conversion
        shown.replace(u'&', QStringLiteral("&&"));
    return shown;
}
