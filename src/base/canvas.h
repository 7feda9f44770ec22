#pragma once

// The drawing surface of an image. No Qt here: the graph renderer draws through this
// interface; the windows give it a canvas backed by a QImage, tests a recording one.

#include <string>

#include "base/graphics.h"

namespace zev::tk {

// Coordinates are pixels, origin at the top left, y growing downwards. Pen, brush and font
// settings stay until they are changed.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetPenColor(Color color) = 0;
    // 0 and 1 both draw the thinnest line, one pixel wide.
    virtual void SetPenWidth(int width) = 0;
    virtual void SetPenStyle(PenStyle style) = 0;
    virtual void SetBrushColor(Color color) = 0;
    virtual void SetFontName(const std::string& name) = 0;
    virtual void SetFontPixelSize(int pixels) = 0;
    virtual void SetFontColor(Color color) = 0;
    virtual void SetFontBold(bool bold) = 0;

    // Makes (x, y) the current pen position.
    virtual void MoveTo(int x, int y) = 0;
    // A line from the pen position to (x, y), without the end point, which becomes the new
    // pen position.
    virtual void LineTo(int x, int y) = 0;
    // Outlined with the pen and filled with the brush; covers x1 .. x2 - 1 and y1 .. y2 - 1.
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    // Text with its top-left corner at (x, y), on an opaque box of the brush colour.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
};

} // namespace zev::tk
