#pragma once

// Colours, fonts and pen styles of the windows and of the drawing canvas. No Qt here:
// the graph renderer of the Qt-free core draws through these types.

#include <cstdint>
#include <string>

namespace zev::tk {

// A colour as the windows store it: red in the lowest byte, green in the next, blue in
// the third (0x00BBGGRR). 0x0000FF is red, 0xFF0000 is blue.
using Color = std::uint32_t;

constexpr Color MakeColor(int red, int green, int blue)
{
    return static_cast<Color>(red & 0xFF) | (static_cast<Color>(green & 0xFF) << 8) |
           (static_cast<Color>(blue & 0xFF) << 16);
}
constexpr int RedOf(Color c)
{
    return static_cast<int>(c & 0xFF);
}
constexpr int GreenOf(Color c)
{
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(Color c)
{
    return static_cast<int>((c >> 16) & 0xFF);
}

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clWhite = 0xFFFFFF;
inline constexpr Color clGray = 0x808080;
inline constexpr Color clSilver = 0xC0C0C0;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clBlue = 0xFF0000;
// The face colour of windows and buttons (RGB 240, 240, 240).
inline constexpr Color clBtnFace = 0xF0F0F0;

// Font sizes are pixel heights of the character cell; the windows give them in points at
// 96 dpi: 8 pt is 11 px, 7 pt is 9 px, points x 4/3 rounded to the nearest pixel (a third
// never ties).
constexpr int PointsToPixels(int points)
{
    return (points * 4 + 1) / 3;
}

struct Font {
    std::string Name = "Tahoma"; // as the window names it; the layer maps it to an installed face
    int PixelSize = 11;
    zev::tk::Color Color = clBlack;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

enum class PenStyle { Solid, Dot };

} // namespace zev::tk
