// SPDX-License-Identifier: MIT
#include "ClassicStyle_p.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// Stands in for a style's icon until something wants its pixels or sizes.
class IconOnFirstUse : public QIconEngine {
public:
    IconOnFirstUse(QStyle* style, QStyle::StandardPixmap which) : style(style), which(which) { }

    // A copy takes the loaded icon along; one made before the first use loads its own later.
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
    // Even this question loads the icon, since only the real one can answer it.
    bool isNull() override { return Icon().isNull(); }

private:
    const QIcon& Icon()
    {
        // Asks the style once and keeps the answer. If the style is destroyed first, the QPointer
        // is null and the empty icon is served instead of a dangling pointer being followed.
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

class ClassicStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // The engine gets the base style, not this one: asking this one would come back here and
        // yield another placeholder without end. QIcon owns the engine.
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new IconOnFirstUse(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

}  // namespace

QStyle* NewClassicStyle()
{
    // The proxy takes ownership of the base style handed to it.
    return new ClassicStyle(QStyleFactory::create("Windows"));
}
