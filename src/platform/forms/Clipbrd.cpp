// SPDX-License-Identifier: MIT
#include "Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

void TClipboard::SetAsText(const std::string& text)
{
    // The program owns the clipboard from here on; Qt answers the programs that paste.
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
}

TClipboard* Clipboard()
{
    static TClipboard clipboard;
    return &clipboard;
}
