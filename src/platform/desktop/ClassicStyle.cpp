// SPDX-License-Identifier: MIT
#include "ClassicStyle.h"

#include <QIconEngine>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

namespace {

// Stands in for a style's icon until something wants its pixels or sizes.
class IconOnFirstUse : public QIconEngine {
public:
    IconOnFirstUse(QStyle* style, QStyle::StandardPixmap which) : style(style), which(which) { }

    QIconEngine* clone() const override { return new IconOnFirstUse(*this); }
    QString key() const override { return QStringLiteral("IconOnFirstUse"); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return Icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    bool isNull() override { return Icon().isNull(); }

private:
    const QIcon& Icon()
    {
        if (!loaded && style) {
            icon = style->standardIcon(which);
            loaded = true;
        }
        return icon;
    }

    QPointer<QStyle> style;
    QStyle::StandardPixmap which;
    QIcon icon;
    bool loaded = false;
};

// The line along a window's menu bar, under its items too, in whole device
// pixels: its bottom rows, one a pixel of scale (at least one). Drawn in
// logical pixels, at a fractional scale the items' rounded rectangles cover
// parts of it, and at 2 it lands one row short of the bar's edge.
void DrawMenuBarLine(QPainter* painter, const QRect& bar, const QColor& colour)
{
    const QTransform toDevice = painter->deviceTransform();
    const QRectF device = toDevice.mapRect(QRectF(bar));
    const double thickness = std::max(1.0, std::floor(toDevice.m22()));
    const double left = std::floor(device.left());
    const double bottom = std::floor(device.bottom() + 1e-6);  // not a row less for a rounding error
    const QRectF line(left, bottom - thickness, std::ceil(device.right()) - left, thickness);
    painter->save();
    painter->setClipping(false);
    painter->fillRect(toDevice.inverted().mapRect(line), colour);
    painter->restore();
}

class ClassicStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(
        ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override
    {
        // A window's menu bar: the button face, and the line along its bottom redrawn.
        if (element == CE_MenuBarEmptyArea && widget && qobject_cast<const QMainWindow*>(widget->parentWidget())) {
            painter->fillRect(option->rect, option->palette.button());
            DrawMenuBarLine(painter, option->rect, option->palette.dark().color());
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new IconOnFirstUse(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

QStyle* NewClassicStyle()
{
    return new ClassicStyle(QStyleFactory::create("Windows"));
}
