#include "toolkit/style.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QPointer>
#include <QStyleOptionSlider>
#include <QtGlobal>

#ifndef ZEV_WINE_FONT_DIR
#define ZEV_WINE_FONT_DIR "/usr/share/wine/fonts"
#endif

namespace zev::tk {

QColor ToQColor(Color color)
{
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

Color FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return MakeColor(rgb.red(), rgb.green(), rgb.blue());
}

QString FontFamilyFor(const std::string& face)
{
    if (face == "Tahoma" || face == "Verdana")
        return QStringLiteral("Tahoma");
    return ToQString(face);
}

QFont MakeQFont(const Font& font)
{
    QFont result(FontFamilyFor(font.Name));
    result.setPixelSize(font.PixelSize > 0 ? font.PixelSize : 1);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setUnderline(font.Underline);
    // Full hinting keeps the small marks of the Slovak letters visible at 11 px: with the
    // default hinting the caron of "ľ" in "koľko" merges into the next letter.
    result.setHintingPreference(QFont::PreferFullHinting);
    return result;
}

bool LoadWindowFonts()
{
    static const bool loaded = [] {
        // Only the regular face: the bold file of the package (tahomabd.ttf) has glyphs of
        // regular stroke weight, so bold text would not look bold. Qt emboldens the regular
        // face instead, which keeps its advance widths.
        const QString path = QStringLiteral(ZEV_WINE_FONT_DIR "/tahoma.ttf");
        if (!QFile::exists(path) || QFontDatabase::addApplicationFont(path) < 0) {
            qWarning("Font %s is missing (Debian package fonts-wine); texts fall back to "
                     "DejaVu Sans and may not fit their places.",
                     qPrintable(path));
            return false;
        }
        return true;
    }();
    return loaded;
}

QPen MakePen(Color color, int width, PenStyle style)
{
    QPen pen(ToQColor(color));
    if (width <= 1) {
        pen.setWidth(0); // cosmetic: one device pixel whatever the transformation
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
    } else {
        pen.setWidth(width);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
    }
    pen.setStyle(style == PenStyle::Dot ? Qt::DotLine : Qt::SolidLine);
    return pen;
}

LayerStyle::LayerStyle()
{
    setObjectName(QStringLiteral("zevLayerStyle"));
}

int LayerStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const
{
    if (metric == PM_ScrollBarSliderMin) {
        // The thumb's length is the page's share of the track, but at least this: the
        // bar's thickness.
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            const int thickness =
                bar->orientation == Qt::Horizontal ? bar->rect.height() : bar->rect.width();
            if (thickness > 0)
                return thickness;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

LayerStyle* LayerStyle::Instance()
{
    // Owned by the application object; a later application object gets a new one.
    static QPointer<LayerStyle> instance;
    if (instance == nullptr) {
        instance = new LayerStyle;
        instance->setParent(QCoreApplication::instance());
    }
    return instance;
}

} // namespace zev::tk
