#pragma once

// The one place where the designs' colours, texts and font faces become Qt's.

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>
#include <string>

#include "toolkit/graphics.h"

namespace zev::tk {

// 0x00BBGGRR to an opaque QColor and back (the alpha channel is dropped).
QColor ToQColor(Color color);
Color FromQColor(const QColor& color);

// Texts of the program are UTF-8 std::strings.
inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQString(const QString& text) { return text.toStdString(); }

// The installed family that stands in for a designed face. "Tahoma" is the free
// Tahoma-metric face of Debian's fonts-wine, loaded by LoadDesignFonts; "Verdana", of which
// Tahoma is the narrow sister design, is drawn with the same face, so that the designed texts
// stay inside their rectangles. Any other name is used as it is.
QString FontFamilyFor(const std::string& face);

// The QFont of a designed font: mapped family, pixel size, weight and style (no colour).
QFont MakeQFont(const Font& font);

// Loads the faces the designs name from the fonts the project installs. Returns false (and
// warns once) when a font file is missing; Qt then falls back to DejaVu Sans.
bool LoadDesignFonts();

// The pen of the classic drawing rules: widths 0 and 1 are a one-pixel cosmetic pen with
// flat caps; a dotted pen is one pixel on, two off.
QPen MakePen(Color color, int width, PenStyle style);

} // namespace zev::tk
