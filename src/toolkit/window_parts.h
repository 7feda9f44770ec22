#pragma once

// The parts every window builds the same way: its fonts, the label used as a button with the
// white frame round it, the group box and the one-pixel line. Each factory creates the control
// as a child of the parent (stacked over the controls created before it) with every property
// it is given, and runs no handler.

#include <optional>
#include <string>

#include "base/graphics.h"
#include "toolkit/controls.h"

namespace zev::tk {

// The weight and decoration of a font.
struct FontStyle {
    bool Bold = false;
    bool Underline = false;
};
inline constexpr FontStyle kPlain{false, false};
inline constexpr FontStyle kBold{true, false};
inline constexpr FontStyle kUnderlined{false, true};

// The font of a window's texts: face ("Tahoma", "Verdana"), size in points at 96 dpi,
// colour and style.
Font WindowFont(const std::string& face, int points, Color color = clBlack,
                FontStyle style = kPlain);

// A label used as a button: the caption centred on the background colour, in the font (its
// colour is the text's), with the cursor over it.
Label* MakeLabelButton(QWidget* parent, const std::string& name, int left, int top, int width,
                       int height, const std::string& caption, Color color, const Font& font,
                       CursorShape cursor = CursorShape::HandPoint);

// The white one-pixel frame round a label-button: the bounds are the button's, the frame
// lies one pixel outside them. Created before its button, so that the button lies over it.
Shape* MakeButtonFrame(QWidget* parent, const std::string& name, int left, int top, int width,
                       int height);

// A group box with its caption, in a font of its own (which its controls take unless they
// have their own) or, without one, in its parent's.
GroupBox* MakeGroupBox(QWidget* parent, const std::string& name, const std::string& caption,
                       int left, int top, int width, int height,
                       const std::optional<Font>& font = std::nullopt);

// A line one pixel wide (vertical) or high (horizontal) in the pen colour.
Shape* MakeLine(QWidget* parent, const std::string& name, int left, int top, int width, int height,
                Color color = clBlack);

} // namespace zev::tk
