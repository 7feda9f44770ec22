#pragma once

// The one place where the windows' colours, texts and font faces become Qt's.

#include <QColor>
#include <QFont>
#include <QPen>
#include <QProxyStyle>
#include <QString>
#include <string>

#include "base/graphics.h"

namespace zev::tk {

// 0x00BBGGRR to an opaque QColor and back (the alpha channel is dropped).
QColor ToQColor(Color color);
Color FromQColor(const QColor& color);

// Texts of the program are UTF-8 std::strings.
inline QString ToQString(const std::string& text)
{
    return QString::fromStdString(text);
}
inline std::string FromQString(const QString& text)
{
    return text.toStdString();
}

// The installed family that stands in for a face a window names. "Tahoma" is the free
// Tahoma-metric face of Debian's fonts-wine, loaded by LoadWindowFonts; "Verdana", of which
// Tahoma is the narrow sister face, is drawn with the same face, so that the windows' texts
// stay inside their rectangles. Any other name is used as it is.
QString FontFamilyFor(const std::string& face);

// The QFont of a window's font: mapped family, pixel size, weight and style (no colour).
QFont MakeQFont(const Font& font);

// Loads the faces the windows name from the fonts the project installs. Returns false (and
// warns once) when a font file is missing; Qt then falls back to DejaVu Sans.
bool LoadWindowFonts();

// The pen of the drawing rules: widths 0 and 1 are a one-pixel cosmetic pen with
// flat caps; a dotted pen is one pixel on, two off.
QPen MakePen(Color color, int width, PenStyle style);

// The application's style where the windows need their own look. A scroll bar whose page
// is smaller than its track can show (the windows' page size 0, Qt's page step 1) gets a
// square thumb, as long as the bar is thick, instead of the style's long minimum, so that
// the thumb leaves the track free to drag over the whole range and to click beside it.
class LayerStyle : public QProxyStyle {
    Q_OBJECT
public:
    LayerStyle();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // The one instance the controls share; it lives as long as the application object.
    static LayerStyle* Instance();
};

} // namespace zev::tk
