// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

class QByteArray;

// Decodes a PNG straight through libpng. Qt's own reader first looks through
// every image format plugin installed, and loads some of them, which a
// program that only ever shows its one icon need not pay for at start.
// A null image if the data is no PNG.
QImage DecodePng(const QByteArray& data);
