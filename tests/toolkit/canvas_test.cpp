// Drawing: the QImage canvas, shapes, the image control and a whole window rendered.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <string>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/image.h"
#include "toolkit/style.h"
#include "toolkit/window.h"
#include "window_test_fixture.h"

namespace zev::tk {
namespace {

constexpr Color kGrey = 8421504;
constexpr Color kLineColor = 13929512;
constexpr Color kGreen = 2675764;

// The run of pixels of one row from x0 to x1 (inclusive), as 1 for the colour and 0 else.
std::string Row(const ImageCanvas& canvas, int y, int x0, int x1, Color color)
{
    // Both ends are included, so x 3 to 16 gives 14 characters, the first one standing for x 3.
    std::string pattern;
    for (int x = x0; x <= x1; ++x)
        pattern += canvas.Pixel(x, y) == color ? '1' : '0';
    return pattern;
}

// The same pattern for one column, from y0 at the left to y1 at the right, both included.
std::string Column(const ImageCanvas& canvas, int x, int y0, int y1, Color color)
{
    std::string pattern;
    for (int y = y0; y <= y1; ++y)
        pattern += canvas.Pixel(x, y) == color ? '1' : '0';
    return pattern;
}

TEST(ImageCanvasTest, ThinLinesAreOnePixelWideWithoutTheirEndPoint)
{
    // Pen widths 0 and 1 must give exactly the same pixels.
    for (int width : {0, 1}) {
        SCOPED_TRACE(width);
        ImageCanvas canvas(40, 40);
        canvas.SetPenColor(kLineColor);
        canvas.SetPenWidth(width);
        canvas.MoveTo(5, 10);
        canvas.LineTo(15, 10); // horizontal: x 5 .. 14
        canvas.MoveTo(30, 10);
        canvas.LineTo(30, 20); // vertical: y 10 .. 19
        // Two zeros for x 3 and 4, ten ones for 5 to 14, then zeros for the end point 15 and for
        // 16.
        EXPECT_EQ(Row(canvas, 10, 3, 16, kLineColor), "00111111111100");
        EXPECT_EQ(Row(canvas, 9, 3, 16, kLineColor), "00000000000000");
        EXPECT_EQ(Row(canvas, 11, 3, 16, kLineColor), "00000000000000");
        EXPECT_EQ(Column(canvas, 30, 9, 21, kLineColor), "0111111111100");
        EXPECT_EQ(Column(canvas, 29, 9, 21, kLineColor), "0000000000000");
        // The pen rests on the end point although that pixel is unpainted, so a following LineTo
        // starts there and leaves no gap.
        EXPECT_EQ(canvas.PenX(), 30);
        EXPECT_EQ(canvas.PenY(), 20);
    }
}

TEST(ImageCanvasTest, DottedLineIsOnePixelOnTwoOffWithTheBrushInTheGaps)
{
    ImageCanvas canvas(40, 10);
    canvas.SetBrushColor(kGrey);
    canvas.SetPenColor(kGrey);
    // Grey all over, so gaps painted with the white brush can be told from pixels the line did not
    // touch.
    canvas.Rectangle(0, 0, 40, 10); // a grey background
    canvas.SetBrushColor(clWhite);
    canvas.SetPenColor(24704);
    canvas.SetPenStyle(PenStyle::Dot);
    canvas.MoveTo(2, 5);
    canvas.LineTo(20, 5);
    // The pattern starts with a dot at the line's first pixel: x 2, 5, 8, 11, 14 and 17 have the
    // pen colour. The other twelve pixels up to 19 are white.
    EXPECT_EQ(Row(canvas, 5, 2, 19, 24704), "100100100100100100");
    EXPECT_EQ(Row(canvas, 5, 2, 19, clWhite), "011011011011011011");
    EXPECT_EQ(canvas.Pixel(20, 5), kGrey);

    // Back to solid: the retirement line after the dotted transition.
    canvas.SetPenStyle(PenStyle::Solid);
    // Continues from the pen's place at x 20, the pixel the dotted line left out. Six pixels, 20
    // to 25, are painted and the new end point 26 is not.
    canvas.LineTo(26, 5);
    EXPECT_EQ(Row(canvas, 5, 20, 26, 24704), "1111110");
}

TEST(ImageCanvasTest, RectangleIsOutlinedWithThePenAndFilledWithTheBrush)
{
    ImageCanvas canvas(20, 20);
    canvas.SetPenColor(kGrey);
    canvas.SetBrushColor(kGreen);
    canvas.Rectangle(2, 3, 8, 7); // covers x 2..7, y 3..6
    EXPECT_EQ(Row(canvas, 3, 1, 8, kGrey), "01111110");
    EXPECT_EQ(Row(canvas, 4, 1, 8, kGrey), "01000010");
    EXPECT_EQ(Row(canvas, 4, 1, 8, kGreen), "00111100");
    EXPECT_EQ(Row(canvas, 6, 1, 8, kGrey), "01111110");
    // The right and bottom edges lie outside the rectangle, so y 7 is untouched. It reads white
    // because that is the colour of a new canvas.
    EXPECT_EQ(Row(canvas, 7, 1, 8, clWhite), "11111111");
}

TEST(ImageCanvasTest, TextIsDrawnOnAnOpaqueBoxOfTheBrushColour)
{
    ImageCanvas canvas(100, 40);
    canvas.SetBrushColor(kGrey);
    canvas.SetPenColor(kGrey);
    canvas.Rectangle(0, 0, 100, 40);
    // White must be set after the grey background is drawn; the box behind the text takes whatever
    // brush colour is current.
    canvas.SetBrushColor(clWhite);
    canvas.SetFontName("Tahoma");
    canvas.SetFontPixelSize(PointsToPixels(8));
    canvas.SetFontColor(clBlack);
    canvas.TextOut(9, 20, "2045");

    // The box is measured with a default Font, so its defaults have to agree with the name and
    // size set on the canvas. Otherwise the corner checks would look in the wrong place.
    Font font;
    const QFontMetrics metrics(MakeQFont(font));
    const int width = metrics.horizontalAdvance(QStringLiteral("2045"));
    const int height = metrics.height();
    ASSERT_GT(width, 10);
    // The box: white at its corners, grey just outside.
    EXPECT_EQ(canvas.Pixel(9, 20), clWhite);
    // The box covers x 9 to 9 + width - 1, so 9 + width is the first column outside it.
    EXPECT_EQ(canvas.Pixel(9 + width - 1, 20 + height - 1), clWhite);
    EXPECT_EQ(canvas.Pixel(8, 20), kGrey);
    EXPECT_EQ(canvas.Pixel(9 + width, 20), kGrey);
    EXPECT_EQ(canvas.Pixel(9, 20 + height), kGrey);
    // The glyphs are dark, inside the box.
    int dark = 0;
    // Red below 100 picks out the dark cores of the glyphs and skips the paler pixels at smoothed
    // edges. The bound of 10 is loose, so it does not depend on exact glyph shapes.
    for (int y = 20; y < 20 + height; ++y)
        for (int x = 9; x < 9 + width; ++x)
            dark += RedOf(canvas.Pixel(x, y)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);
    // The pen moves to the end of the text.
    EXPECT_EQ(canvas.PenX(), 9 + width);
    EXPECT_EQ(canvas.PenY(), 20);
}

TEST(ImageCanvasTest, DrawCopiesAnotherPicture)
{
    ImageCanvas icon(4, 3);
    icon.SetPenColor(kGreen);
    icon.SetBrushColor(kGreen);
    icon.Rectangle(0, 0, 4, 3);
    ImageCanvas canvas(10, 10);
    // The position is the top left corner, so the 4 x 3 picture lands on x 5 to 8 and y 6 to 8.
    canvas.Draw(5, 6, icon);
    EXPECT_EQ(Row(canvas, 6, 4, 9, kGreen), "011110");
    EXPECT_EQ(Column(canvas, 5, 5, 9, kGreen), "01110");
}

// ---------------------------------------------------------------------------------------
// Controls that paint

class PaintTest : public test::WindowTest {
protected:
    PaintTest() : form("Graphs", BorderStyle::ToolWindow)
    {
        form.SetClientSize(300, 200);
        // A known background lets the tests recognise places that no control has painted.
        form.SetColor(clBtnFace);
    }

    // grab() renders the form together with its child controls, so a control's bounds can be used
    // directly as positions in the picture.
    QImage Grab() { return form.grab().toImage(); }

    Form form;
};

TEST_F(PaintTest, ImageControlShowsItsCanvasAndCopiesAnotherPicture)
{
    Image graph(&form, "Image1");
    graph.SetBounds(8, 8, 100, 50);
    // The picture is as large as the control, so canvas pixel (50, 25) appears on the form at (8 +
    // 50, 8 + 25).
    graph.SetPictureSize(100, 50);
    ImageCanvas& canvas = graph.GetCanvas();
    canvas.SetPenColor(kGrey);
    canvas.SetBrushColor(clWhite);
    canvas.Rectangle(0, 0, 100, 50);
    canvas.SetPenColor(kLineColor);
    canvas.MoveTo(0, 25);
    canvas.LineTo(100, 25);

    Image icon(&form, "Image6");
    icon.SetBounds(150, 8, 16, 15);
    icon.GetCanvas().SetBrushColor(kGreen);
    icon.GetCanvas().SetPenColor(kGreen);
    icon.GetCanvas().Rectangle(0, 0, 16, 15);
    EXPECT_EQ(icon.Picture().size(), QSize(16, 15)); // a picture of its own size
    Image target(&form, "Image2");
    target.SetBounds(180, 8, 16, 15);
    // Nothing is drawn on the target itself, so green at (188, 15) can come from the assigned
    // picture alone.
    target.Assign(icon);

    ASSERT_TRUE(ShowAndActivate(form));
    const QImage picture = Grab();
    EXPECT_EQ(FromQColor(picture.pixelColor(8 + 50, 8 + 25)), kLineColor);
    EXPECT_EQ(FromQColor(picture.pixelColor(8, 8)), kGrey);
    EXPECT_EQ(FromQColor(picture.pixelColor(8 + 50, 8 + 10)), clWhite);
    EXPECT_EQ(FromQColor(picture.pixelColor(188, 15)), kGreen);
}

TEST_F(PaintTest, ShapesDrawFramesAndLines)
{
    Shape frame(&form, "Shape7");
    frame.SetBounds(153, 65, 65, 16);
    frame.SetPenColor(clWhite);
    frame.SetBrushStyle(BrushStyle::Clear);
    Shape separator(&form, "Shape5");
    separator.SetBounds(232, 48, 1, 33);
    Shape dotted(&form, "Shape4");
    dotted.SetBounds(16, 111, 25, 1);
    dotted.SetPenColor(24704);
    dotted.SetPenStyle(PenStyle::Dot);
    // Mouse events pass through a shape, so a frame laid around a label-button does not take its
    // clicks.
    EXPECT_TRUE(frame.testAttribute(Qt::WA_TransparentForMouseEvents));

    ASSERT_TRUE(ShowAndActivate(form));
    const QImage picture = Grab();
    const auto at = [&](int x, int y) { return FromQColor(picture.pixelColor(x, y)); };
    // The frame's outline is white and its inside shows the window.
    EXPECT_EQ(at(153, 65), clWhite);
    // The frame covers x 153 to 217 and y 65 to 80, so this is its last corner and x 218 is
    // already outside.
    EXPECT_EQ(at(217, 80), clWhite);
    EXPECT_EQ(at(160, 72), clBtnFace);
    EXPECT_EQ(at(218, 72), clBtnFace);
    // A one-pixel-wide shape is a black line over its whole height.
    for (int y = 48; y < 81; ++y)
        EXPECT_EQ(at(232, y), clBlack) << y;
    // The line starts at 48 and is 33 high, so 80 is its last row.
    EXPECT_EQ(at(232, 81), clBtnFace);
    // The dotted line: one on, two off, white between.
    std::string pattern;
    // A third colour becomes '?', so window colour showing through the gaps fails the comparison
    // instead of passing as white.
    for (int x = 16; x < 28; ++x)
        pattern += at(x, 111) == 24704u ? '1' : (at(x, 111) == clWhite ? '0' : '?');
    EXPECT_EQ(pattern, "100100100100");
}

TEST_F(PaintTest, AWindowWithItsControlsRenders)
{
    form.SetFont(Font{"Verdana", 11, clBlack, false, false, false});
    Label heading(&form, "Label33");
    heading.SetBounds(8, 8, 284, 13);
    heading.SetCaption("koľko % zárobku navyše");
    Shape frame(&form, "Shape7");
    frame.SetBounds(153, 165, 65, 16);
    frame.SetPenColor(clWhite);
    frame.SetBrushStyle(BrushStyle::Clear);
    Label button(&form, "GraphsButton");
    // One pixel inside the frame on every side: the button covers x 154 to 216 and y 166 to 179,
    // the frame x 153 to 217 and y 165 to 180.
    button.SetBounds(154, 166, 63, 14);
    button.SetCaption("Grafy");
    button.SetAlignment(Alignment::Center);
    button.SetColor(10526880);
    button.SetFont(Font{"Tahoma", 11, clWhite, false, false, false});
    Edit edit(&form, "Edit9");
    edit.SetBounds(8, 40, 73, 19);
    edit.SetFlat(true);
    edit.SetFont(Font{"Tahoma", 11, clBlack, true, false, false});
    edit.SetText("20443");
    ScrollBar bar(&form, "ScrollBar2");
    bar.SetBounds(8, 80, 73, 14);
    bar.SetParams(50, 0, 100);
    ASSERT_TRUE(ShowAndActivate(form));

    const QImage picture = Grab();
    ASSERT_EQ(picture.size(), QSize(300, 200));
    const auto at = [&](int x, int y) { return FromQColor(picture.pixelColor(x, y)); };
    EXPECT_EQ(at(155, 167), 10526880u); // the label-button's background
    EXPECT_EQ(at(153, 165), clWhite);   // its frame
    EXPECT_EQ(at(60, 50), clWhite);     // the edit's white field
    // Some text was drawn in the heading and on the button.
    const auto countDark = [&](QRect area, Color background) {
        // Counts every pixel that differs from the background, not just dark ones, so the white
        // caption on the button counts too.
        int n = 0;
        // QRect's bottom() and right() are the last row and column inside the area, hence <= in
        // both loops.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += at(x, y) != background ? 1 : 0;
        return n;
    };
    // Both bounds are low, so the checks show that text was drawn without fixing how the font
    // renders it.
    EXPECT_GT(countDark(QRect(8, 8, 200, 13), clBtnFace), 50);
    EXPECT_GT(countDark(QRect(154, 166, 63, 14), 10526880), 20);
}

} // namespace
} // namespace zev::tk
