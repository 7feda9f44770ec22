/*
 * Builds commonly used controls in one call: each factory creates the control under the given
 * parent, sets its bounds and look, and returns it for the caller to attach handlers, while the
 * parent keeps ownership.
 */
#include "toolkit/window_parts.h"

namespace zev::tk {

Font WindowFont(const std::string& face, int points, Color color, FontStyle style)
{
    Font font;
    font.Name = face;
    font.PixelSize = PointsToPixels(points);
    font.Color = color;
    font.Bold = style.Bold;
    font.Underline = style.Underline;
    // Italic keeps the default of Font, since FontStyle has no field for it.
    return font;
}

Label* MakeLabelButton(QWidget* parent, const std::string& name, int left, int top, int width,
                       int height, const std::string& caption, Color color, const Font& font,
                       CursorShape cursor)
{
    Label* button = MakeLabel(parent, name, left, top, width, height, caption);
    button->SetFont(font);
    // This is the background; the text colour travels in the font.
    button->SetColor(color);
    button->SetAlignment(Alignment::Center);
    button->SetCursor(cursor);
    return button;
}

Shape* MakeButtonFrame(QWidget* parent, const std::string& name, int left, int top, int width,
                       int height)
{
    auto* frame = new Shape(parent, name);
    // A button at 628, 9 sized 60 by 12 gets a frame at 627, 8 sized 62 by 14, one pixel more on
    // each side.
    frame->SetBounds(left - 1, top - 1, width + 2, height + 2);
    frame->SetPenColor(clWhite);
    frame->SetBrushStyle(BrushStyle::Clear);
    return frame;
}

GroupBox* MakeGroupBox(QWidget* parent, const std::string& name, const std::string& caption,
                       int left, int top, int width, int height, const std::optional<Font>& font)
{
    auto* group = new GroupBox(parent, name);
    group->SetBounds(left, top, width, height);
    if (font)
        group->SetFont(*font);
    group->SetCaption(caption);
    return group;
}

Shape* MakeLine(QWidget* parent, const std::string& name, int left, int top, int width, int height,
                Color color)
{
    auto* line = new Shape(parent, name);
    // The bounds set the direction: 1 by 33 is vertical, 33 by 1 horizontal. The thickness is not
    // checked here.
    line->SetBounds(left, top, width, height);
    line->SetPenColor(color);
    return line;
}

} // namespace zev::tk
