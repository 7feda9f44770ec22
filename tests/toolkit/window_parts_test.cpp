// The window parts: fonts by face and points, the label-button inside its white frame, the
// group box with or without a font of its own, and the one-pixel line, as they show on screen.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <string>

#include "toolkit/style.h"
#include "toolkit/window.h"
#include "toolkit/window_parts.h"
#include "window_test_fixture.h"

namespace zev::tk {
namespace {

// The pixel sizes match points x 96 / 72, rounded: 8 points give 10.67 and so 11, 7 points give
// 9.33 and so 9. No case asks for italic, so it is expected to be off throughout.
TEST(WindowFont, GivesFaceSizeInPixelsColourAndStyle)
{
    const struct {
        const char* face;
        int points;
        Color color;
        FontStyle style;
        int pixels;
    } cases[] = {
        {"Tahoma", 8, clBlack, kPlain, 11},
        {"Verdana", 8, MakeColor(96, 139, 159), kBold, 11},
        {"Tahoma", 7, clWhite, kBold, 9},
        {"Verdana", 8, clBlack, kUnderlined, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.points));
        const Font font = WindowFont(c.face, c.points, c.color, c.style);
        EXPECT_EQ(font.Name, c.face);
        EXPECT_EQ(font.PixelSize, c.pixels);
        EXPECT_EQ(font.Color, c.color);
        EXPECT_EQ(font.Bold, c.style.Bold);
        EXPECT_EQ(font.Underline, c.style.Underline);
        EXPECT_FALSE(font.Italic);
    }
}

// Each test builds its parts on a form of its own, since GoogleTest makes a new fixture object for
// every test.
class WindowPartsTest : public test::WindowTest {
protected:
    WindowPartsTest() : form("Form", BorderStyle::ToolWindow)
    {
        // The client area must hold the pixels that PixelAt() reads; the farthest are at x = 139
        // and y = 49.
        form.SetClientSize(200, 100);
        form.SetColor(clBtnFace);
    }

    // The colour of the form's pixel as it is drawn.
    Color PixelAt(int x, int y)
    {
        // grab() renders the form and its children into a pixmap, whatever lies over the window on
        // screen. The coordinates index that picture, so they equal widget coordinates only at a
        // device pixel ratio of 1.
        const QImage picture = form.grab().toImage();
        return FromQColor(picture.pixelColor(x, y));
    }

    Form form;
};

TEST_F(WindowPartsTest, LabelButtonLiesOverItsWhiteFrameOnePixelOutsideIt)
{
    const Color blue = MakeColor(0, 128, 192);
    // The frame is made first because a later sibling lies on top in Qt; the button then covers
    // the inside of the frame.
    Shape* frame = MakeButtonFrame(&form, "InputButtonFrame", 16, 18, 113, 16);
    Label* button = MakeLabelButton(&form, "InputButton", 16, 18, 113, 16, "Vstupné údaje", blue,
                                    WindowFont("Tahoma", 8, clWhite, kBold));

    EXPECT_EQ(frame->geometry(), QRect(15, 17, 115, 18));
    EXPECT_EQ(button->geometry(), QRect(16, 18, 113, 16));
    EXPECT_EQ(button->Caption(), "Vstupné údaje");
    EXPECT_EQ(button->Color(), blue);
    EXPECT_FALSE(button->Transparent());
    EXPECT_EQ(button->FontColor(), clWhite);
    EXPECT_TRUE(button->FontBold());
    EXPECT_EQ(button->font().pixelSize(), 11);
    EXPECT_EQ(button->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(button->Cursor(), CursorShape::HandPoint);
    EXPECT_TRUE(button->testAttribute(Qt::WA_SetCursor));

    // The frame's ring is white, the button covers the inside, the form shows around it.
    ASSERT_TRUE(ShowAndActivate(form));
    // The frame ends at x = 15 + 115 - 1 = 129 and y = 17 + 18 - 1 = 34, the button at 128 and 33.
    // Two opposite corners of each, and the form's pixels diagonally outside them, pin both
    // rectangles.
    EXPECT_EQ(PixelAt(15, 17), clWhite);
    EXPECT_EQ(PixelAt(129, 34), clWhite);
    EXPECT_EQ(PixelAt(16, 18), blue);
    EXPECT_EQ(PixelAt(128, 33), blue);
    EXPECT_EQ(PixelAt(14, 16), clBtnFace);
    EXPECT_EQ(PixelAt(130, 35), clBtnFace);
}

TEST_F(WindowPartsTest, LabelButtonTakesTheCursorItIsGiven)
{
    const struct {
        CursorShape cursor;
        bool ownCursor;
    } cases[] = {
        {CursorShape::HandPoint, true},
        {CursorShape::Arrow, true},
        {CursorShape::Default, false}, // the parent's
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.cursor));
        Label* button =
            MakeLabelButton(&form, "NumbersButton", 157, 266, 60, 14, "Čísla",
                            MakeColor(160, 160, 160), WindowFont("Tahoma", 8, clWhite), c.cursor);
        EXPECT_EQ(button->Cursor(), c.cursor);
        EXPECT_EQ(button->testAttribute(Qt::WA_SetCursor), c.ownCursor);
        // Deleting a child takes it out of its parent, so each case starts without the previous
        // button.
        delete button;
    }
}

TEST_F(WindowPartsTest, GroupBoxTakesItsOwnFontOrItsParents)
{
    // Verdana 8 comes to 11 pixels and the first box's Tahoma 7 to 9, so the size tells the two
    // fonts apart.
    form.SetFont(WindowFont("Verdana", 8));
    GroupBox* own = MakeGroupBox(&form, "GroupBox6", "Daňové a odvodové parametre", 14, 4, 150, 60,
                                 WindowFont("Tahoma", 7, MakeColor(128, 128, 128), kBold));
    GroupBox* inherited = MakeGroupBox(&form, "GroupBox7", "", 10, 70, 150, 20);

    EXPECT_EQ(own->geometry(), QRect(14, 4, 150, 60));
    EXPECT_EQ(own->Caption(), "Daňové a odvodové parametre");
    EXPECT_EQ(own->font().pixelSize(), 9);
    EXPECT_TRUE(own->font().bold());
    EXPECT_EQ(own->FontColor(), MakeColor(128, 128, 128));
    EXPECT_EQ(inherited->geometry(), QRect(10, 70, 150, 20));
    EXPECT_EQ(inherited->Caption(), "");
    EXPECT_EQ(inherited->font(), form.font());
    // Qt sets WA_SetFont when a widget is given a font itself; unset, it shows that the font comes
    // down from the form.
    EXPECT_FALSE(inherited->testAttribute(Qt::WA_SetFont));
}

TEST_F(WindowPartsTest, LineIsOnePixelInItsPenColour)
{
    Shape* vertical = MakeLine(&form, "Bevel1", 50, 10, 1, 40, MakeColor(128, 128, 128));
    Shape* horizontal = MakeLine(&form, "Shape1", 60, 20, 80, 1);
    EXPECT_EQ(vertical->geometry(), QRect(50, 10, 1, 40));
    EXPECT_EQ(horizontal->geometry(), QRect(60, 20, 80, 1));
    EXPECT_EQ(horizontal->PenColor(), clBlack);

    ASSERT_TRUE(ShowAndActivate(form));
    // 40 rows from y = 10 end at 49, and 80 columns from x = 60 end at 139. The pixels at x = 51
    // and y = 21 must keep the form's colour, or a line is thicker than one pixel.
    EXPECT_EQ(PixelAt(50, 10), MakeColor(128, 128, 128));
    EXPECT_EQ(PixelAt(50, 49), MakeColor(128, 128, 128));
    EXPECT_EQ(PixelAt(51, 30), clBtnFace);
    EXPECT_EQ(PixelAt(60, 20), clBlack);
    EXPECT_EQ(PixelAt(139, 20), clBlack);
    EXPECT_EQ(PixelAt(100, 21), clBtnFace);
}

} // namespace
} // namespace zev::tk
