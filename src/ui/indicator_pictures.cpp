#include "ui/indicator_pictures.h"

#include "base/palette.h"

namespace zev {

namespace {

constexpr int kIconWidth = kIndicatorIconWidth;
constexpr int kIconHeight = kIndicatorIconHeight;
constexpr tk::Color kFrame = 0x606060; // RGB 96, 96, 96
// The strip and the rules in the colours of the top row's buttons.
constexpr tk::Color kStrip = kButtonSelected;
constexpr tk::Color kRule = kResultWindowClosed;

// The card both pictures share.
void DrawCard(tk::ImageCanvas& c)
{
    c.SetPenColor(tk::clBtnFace);
    c.SetBrushColor(tk::clBtnFace);
    c.Rectangle(0, 0, kIconWidth, kIconHeight);
    c.SetPenColor(kFrame);
    c.SetBrushColor(tk::clWhite);
    c.Rectangle(1, 1, 15, 14);
    c.SetPenColor(kStrip);
    c.SetBrushColor(kStrip);
    c.Rectangle(2, 2, 14, 5);
}

} // namespace

void DrawSingleValuePicture(tk::Image& image)
{
    image.SetPictureSize(kIconWidth, kIconHeight);
    tk::ImageCanvas& single = image.GetCanvas();
    DrawCard(single);
    single.SetPenColor(tk::clBlack);
    single.MoveTo(8, 6); // the stem of the "1"
    single.LineTo(8, 13);
    single.MoveTo(7, 7); // its flag
    single.LineTo(8, 7);
    single.MoveTo(6, 8);
    single.LineTo(7, 8);
    single.MoveTo(6, 12); // its foot
    single.LineTo(11, 12);
}

void DrawPeriodsInUsePicture(tk::Image& image)
{
    image.SetPictureSize(kIconWidth, kIconHeight);
    tk::ImageCanvas& table = image.GetCanvas();
    DrawCard(table);
    table.SetPenColor(kRule);
    for (int x : {5, 10}) { // three columns
        table.MoveTo(x, 5);
        table.LineTo(x, 13);
    }
    for (int y : {8, 11}) { // three rows
        table.MoveTo(2, y);
        table.LineTo(14, y);
    }
}

} // namespace zev
