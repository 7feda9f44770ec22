// Colours, fonts and the controls: label, edit, radio button, check box, scroll bar, grid,
// pages, scroll box, memo and timer.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "base/failure.h"
#include "toolkit/controls.h"
#include "toolkit/grid.h"
#include "toolkit/image.h"
#include "toolkit/pages.h"
#include "toolkit/style.h"
#include "toolkit/window.h"
#include "window_test_fixture.h"

namespace zev::tk {
namespace {

// ---------------------------------------------------------------------------------------
// Colours and fonts

struct ColorCase {
    // The layout is 0xBBGGRR, the reverse of the usual 0xRRGGBB notation.
    Color stored;
    int red, green, blue;
};

TEST(ColorConversion, StoredValuesHoldRedInTheLowestByte)
{
    const ColorCase cases[] = {
        {0x0000FF, 255, 0, 0},    {0xFF0000, 0, 0, 255},   {10526880, 160, 160, 160},
        {0x987427, 39, 116, 152}, {0xC08000, 0, 128, 192}, {13929512, 40, 140, 212},
        {2675764, 52, 212, 40},   {2634992, 240, 52, 40},  {24704, 128, 96, 0},
        {9192744, 40, 69, 140},   {0x296141, 65, 97, 41},  {0xFFFAF6, 246, 250, 255},
    };
    // Each case is checked in both directions and through MakeColor. For 0x987427 the lowest byte
    // 0x27 is red 39, 0x74 is green 116 and 0x98 is blue 152. Several cases are written in
    // decimal: 10526880 is 0xA0A0A0, the grey 160, 160, 160.
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(ToQColor(c.stored), QColor(c.red, c.green, c.blue));
        EXPECT_EQ(FromQColor(QColor(c.red, c.green, c.blue)), c.stored);
        EXPECT_EQ(MakeColor(c.red, c.green, c.blue), c.stored);
    }
    EXPECT_EQ(FromQColor(QColor(1, 2, 3, 0)), MakeColor(1, 2, 3)); // alpha is not part of it
}

TEST(Fonts, PointSizesArePixelHeights)
{
    // The values follow from 96 pixels and 72 points to the inch, rounded to the nearest pixel: 8
    // * 96 / 72 is 10.67 and gives 11, while 7 points are 9.33 and give 9.
    EXPECT_EQ(PointsToPixels(8), 11);
    EXPECT_EQ(PointsToPixels(7), 9);
    EXPECT_EQ(PointsToPixels(9), 12);
    EXPECT_EQ(PointsToPixels(10), 13);
}

TEST(Fonts, TahomaAndVerdanaUseTheLoadedTahomaFace)
{
    // The fonts have to be loaded before any QFontInfo is asked. The test stops here if that
    // fails, since Qt would silently match another face and the remaining checks would say
    // nothing.
    ASSERT_TRUE(LoadWindowFonts()) << "fonts-wine must be installed";
    for (const char* face : {"Tahoma", "Verdana"}) {
        for (bool bold : {false, true}) {
            Font font;
            font.Name = face;
            font.Bold = bold;
            // QFontInfo describes the font that was really matched, whereas QFont would just
            // repeat the request. The 11 pixels expected below are the default size of Font, as no
            // size is set here.
            const QFontInfo info(MakeQFont(font));
            EXPECT_EQ(info.family().toStdString(), "Tahoma") << face << " bold " << bold;
            EXPECT_EQ(info.pixelSize(), 11);
            EXPECT_EQ(info.bold(), bold);
        }
    }
    // A face other than the two mapped ones keeps its name.
    EXPECT_EQ(FontFamilyFor("DejaVu Sans").toStdString(), "DejaVu Sans");
}

TEST(Fonts, BoldTextIsDrawnBolder)
{
    // The bold state of a label is visible information (the best column of the numbers
    // window): bold glyphs must carry clearly more ink than regular ones.
    const auto ink = [](bool bold) {
        // Ink is the sum of 255 minus red over all pixels: white adds 0, full black 255, and the
        // grey edges of smoothed glyphs add their share. The same text at the same place makes the
        // two sums comparable.
        QImage image(200, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setFont(MakeQFont(Font{"Verdana", 11, clBlack, bold, false, false}));
        painter.setPen(Qt::black);
        painter.drawText(2, 14, QString::fromUtf8("živnostník 1 848 001 Sk"));
        // The painter must be finished before the pixels of its image are read.
        painter.end();
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += 255 - qRed(image.pixel(x, y));
        return sum;
    };
    // The margin of a quarter keeps small differences in smoothing from passing as bold.
    EXPECT_GT(ink(true), 1.25 * ink(false));
}

TEST(Fonts, WindowTextsFitTheirRectangles)
{
    // `width` is the room in pixels summed over the lines the text may take. A caption of two
    // lines in a control 71 wide has 142; the check box has 74 * 2 less 16 per line for the
    // indicator, which is 116.
    struct Fit {
        const char* text;
        int pixels;
        bool bold;
        int width;
    };
    const Fit fits[] = {
        {"koľko % zárobku navyše oproti zamestnancovi si odkladá:", 11, false, 335},
        {"v cenách roku", 11, false, 105 - 16}, // the radio button less its indicator
        {"v bežných cenách", 11, false, 121 - 16},
        {"nástup do prvého zamestnania", 11, false, 190},
        {"nominálny výnos dôchodkových fondov", 11, false, 174 * 2}, // two lines beside its icon
        {"najlepší má navyše", 11, true, 71 * 2},                    // wrapped in two lines
        {"rovnako posúvať %", 9, false, 74 * 2 - 2 * 16},
        {"Výstupy spolu", 11, true, 113},
    };
    for (const Fit& fit : fits) {
        Font font;
        font.Name = "Verdana";
        font.PixelSize = fit.pixels;
        font.Bold = fit.bold;
        // The texts are measured in the font that MakeQFont returns, so these limits also depend
        // on the face mapping tested above. A longer caption or a wider face shows up here before
        // it is cut off in a window.
        const QFontMetrics metrics(MakeQFont(font));
        EXPECT_LE(metrics.horizontalAdvance(QString::fromUtf8(fit.text)), fit.width) << fit.text;
        // A line may be at most two pixels higher than the font's nominal size, so that it fits a
        // row planned for that size.
        EXPECT_LE(metrics.height(), fit.pixels + 2) << fit.text;
    }
}

// ---------------------------------------------------------------------------------------
// Label

class ControlsTest : public test::WindowTest {
protected:
    ControlsTest() : form("Form", BorderStyle::ToolWindow) { form.SetClientSize(400, 300); }

    // The tests create their controls as local variables with this form as parent. They are gone
    // at the end of the test body, before the form, so the form does not try to delete them.
    Form form;
};

TEST_F(ControlsTest, LabelButtonHasColourCursorAndClick)
{
    Label button(&form, "GraphsButton");
    button.SetBounds(154, 266, 63, 14);
    button.SetCaption("Grafy");
    button.SetAlignment(Alignment::Center);
    button.SetColor(10526880);
    button.SetFont(Font{"Tahoma", 11, clWhite, false, false, false});
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };

    EXPECT_EQ(button.Cursor(), CursorShape::Default);
    button.SetCursor(CursorShape::HandPoint);
    EXPECT_EQ(button.Cursor(), CursorShape::HandPoint);
    // The first check reads the toolkit's own value; this one confirms that it reached the Qt
    // widget, where the user sees it.
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    button.SetCursor(CursorShape::Arrow);
    EXPECT_EQ(button.Cursor(), CursorShape::Arrow);

    ASSERT_TRUE(ShowAndActivate(form));
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(2, 2));
    // A right click is sent as well and must not count, so the total stays at 1.
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(2, 2));
    EXPECT_EQ(clicks, 1);
    // Pressed inside and released outside is no click.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(2, 2));
    // The label is 63 pixels wide, so x = 100 lies outside it.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(100, 2));
    EXPECT_EQ(clicks, 1);

    // Tests and windows find a control by its object name.
    EXPECT_EQ(form.findChild<Label*>("GraphsButton"), &button);

    button.SetColor(0x987427);
    EXPECT_EQ(button.Color(), 0x987427u);
    // grab() paints the widget into a picture. Its corner pixel is free of text and shows the
    // background: 0x987427 is red 39, green 116, blue 152.
    const QImage picture = button.grab().toImage();
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(39, 116, 152));
    // Setting the background leaves the font colour from SetFont as it was.
    EXPECT_EQ(button.FontColor(), clWhite);
    EXPECT_EQ(button.text().toStdString(), "Grafy"); // what accessibility clients read
}

// A double click as the platform delivers it (press, release, double click, release) is
// one click on every control that has a click handler: a label-button that opens a window
// would otherwise close it again at once.
TEST_F(ControlsTest, DoubleClickIsOneClickOnLabelsImagesAndEdits)
{
    Label label(&form, "NumbersButton");
    label.SetBounds(10, 10, 95, 16);
    label.SetCaption("Čísla");
    label.SetColor(0x808080);
    Image image(&form, "Image1");
    image.SetBounds(120, 10, 16, 15);
    Edit edit(&form, "Edit1");
    edit.SetBounds(150, 10, 60, 21);
    edit.SetText("123");

    // The handler is held by pointer because OnClick is a member of three unrelated types, while
    // the loop needs to assign it in one way.
    struct ClickCase {
        const char* name;
        QWidget* control;
        std::function<void()>* onClick;
    };
    const ClickCase cases[] = {
        {"label-button", &label, &label.OnClick},
        {"image", &image, &image.OnClick},
        {"edit", &edit, &edit.OnClick},
    };
    ASSERT_TRUE(ShowAndActivate(form));
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The handler refers to this counter of the current round, so it is taken off at the end
        // of the round, before the counter is gone.
        int clicks = 0;
        *c.onClick = [&] { ++clicks; };
        // Through the window, as the platform sends it, so that Qt itself detects the
        // double click.
        const QPoint inside = c.control->mapTo(&form, QPoint(3, 3));
        // The events go to the window and not to the widget, so the point has to be in window
        // coordinates, hence the mapTo above.
        QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, {}, inside);
        EXPECT_EQ(clicks, 1);
        // A further single click later is a click again.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // The wait just above is longer than the double-click interval; without it Qt could take
        // this press as the continuation of the previous clicks.
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, inside);
        EXPECT_EQ(clicks, 2);
        *c.onClick = nullptr;
    }
}

TEST_F(ControlsTest, HiddenLabelKeepsItsCaptionAndAutoSizeFollowsTheCaption)
{
    Label marker(&form, "ResultsMarker");
    marker.SetCaption("0");
    marker.SetVisible(false);
    marker.SetCaption("1");
    EXPECT_EQ(marker.Caption(), "1");
    EXPECT_FALSE(marker.Visible());

    Label label(&form, "Label43");
    label.SetFont(Font{"Verdana", 11, clBlack, false, false, false});
    label.SetAutoSize(true);
    label.SetCaption("živnostník");
    // The first width is kept for comparison, because the second caption resizes the label in
    // place.
    const int shortWidth = label.Width();
    label.SetCaption("živnostník a s.r.o.");
    EXPECT_GT(label.Width(), shortWidth);
    const int textWidth = QFontMetrics(label.font()).horizontalAdvance(label.text());
    EXPECT_GE(label.Width(), textWidth);
    // Together with the lower bound this pins the width to the text's advance plus at most two
    // pixels, so auto-size neither cuts the text nor leaves a wide margin.
    EXPECT_LE(label.Width(), textWidth + 2);
}

TEST_F(ControlsTest, LabelTextIsPlainText)
{
    Label label(&form, "Label1");
    label.SetCaption("<b>5 < 6</b>");
    // With the format fixed to plain text, Qt does not guess from the content whether it is rich
    // text, and the angle brackets are shown as they are.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.Caption(), "<b>5 < 6</b>");
}

// The rows of the picture that hold ink: pixels much darker than the face colour.
std::vector<int> InkRows(const QImage& picture)
{
    // A row is added at its first dark pixel and the inner loop then stops, so each row appears
    // once and in ascending order, which Runs relies on.
    std::vector<int> rows;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 160) {
                rows.push_back(y);
                break;
            }
    return rows;
}

// Runs of consecutive rows.
int Runs(const std::vector<int>& rows)
{
    // A run begins at the first element and after every gap: rows 3, 4, 5, 9, 10 make two runs. An
    // empty list gives 0.
    int runs = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (i == 0 || rows[i] != rows[i - 1] + 1)
            ++runs;
    return runs;
}

TEST_F(ControlsTest, LineSpacingSeparatesTheLinesOfAWrappedCaption)
{
    form.SetColor(clBtnFace);
    Label label(&form, "Label35");
    label.SetBounds(10, 10, 71, 26);
    label.SetFont(Font{"Verdana", 11, clBlack, true, false, false});
    label.SetAlignment(Alignment::Center);
    label.SetWordWrap(true);
    label.SetCaption("najlepší má navyše");
    ASSERT_TRUE(ShowAndActivate(form));

    const int lineHeight = QFontMetrics(label.font()).height();
    label.SetLineSpacing(2);
    // The gap is counted between lines and not after the last one: with lines of 13 pixels the
    // result would be 2 * 13 + 2 = 28.
    EXPECT_EQ(label.heightForWidth(label.Width()), 2 * lineHeight + 2); // two lines, one gap
    EXPECT_LE(label.heightForWidth(label.Width()), label.Height());
    const std::vector<int> ink = InkRows(label.grab().toImage());
    ASSERT_FALSE(ink.empty());
    // Each line of text forms one block of inked rows, so two blocks mean that at least one clear
    // row lies between the lines.
    EXPECT_EQ(Runs(ink), 2) << "the two lines are drawn apart";
    EXPECT_EQ(label.Caption(), "najlepší má navyše");
    EXPECT_EQ(label.text().toStdString(), "najlepší má navyše"); // what accessibility reads

    // An auto-sized label grows by the spacing.
    Label fitted(&form, "Label36");
    // A height of 10 is too little for the wrapped caption, so the final height must come from the
    // auto-sizing and not from these bounds.
    fitted.SetBounds(10, 50, 71, 10);
    fitted.SetFont(Font{"Verdana", 11, clBlack, true, false, false});
    fitted.SetWordWrap(true);
    fitted.SetAutoSize(true);
    fitted.SetCaption("najlepší má navyše");
    // The spacing is set last on purpose for this check: the label must fit itself again when only
    // the spacing changes.
    fitted.SetLineSpacing(3);
    EXPECT_EQ(fitted.Height(), 2 * lineHeight + 3);
}

// ---------------------------------------------------------------------------------------
// Group box

TEST_F(ControlsTest, GroupBoxDrawsAnEtchedFrameThroughTheMiddleOfItsCaption)
{
    form.SetColor(clBtnFace);
    GroupBox box(&form, "GroupBox1");
    box.SetBounds(8, 4, 300, 100);
    box.SetFont(Font{"Verdana", 11});
    // The blanks around the word belong to the caption. They keep the frame line at a small
    // distance from the letters, which the pixel checks below use.
    box.SetCaption(" všetko ");
    ASSERT_TRUE(ShowAndActivate(form));

    const QFontMetrics metrics(box.font());
    const int top = box.FrameTop();
    // The division is in whole numbers: a font 13 pixels high would put the line at 13 / 2 - 1 =
    // 5.
    EXPECT_EQ(top, metrics.height() / 2 - 1);
    EXPECT_LT(top, 11); // above controls placed at the caption's row and below

    const QImage picture = box.grab().toImage();
    const QColor gray(128, 128, 128);
    const QColor white(255, 255, 255);
    const QColor face = ToQColor(clBtnFace);
    const int w = box.Width();
    const int h = box.Height();
    // The etched frame: grey line, white line one pixel inside below and right of it.
    EXPECT_EQ(picture.pixelColor(w - 10, top), gray);
    // The column w - 10 is near the right edge, clear of the caption, so the top line is unbroken
    // there.
    EXPECT_EQ(picture.pixelColor(w - 10, top + 1), white);
    EXPECT_EQ(picture.pixelColor(0, 50), gray);
    EXPECT_EQ(picture.pixelColor(1, 50), white);
    // On the right and at the bottom the grey line is the second to last pixel and the white one
    // the last. The frame thus fills the box exactly, and a control behind it does not show at the
    // edge.
    EXPECT_EQ(picture.pixelColor(w - 2, 50), gray);
    EXPECT_EQ(picture.pixelColor(w - 1, 50), white);
    EXPECT_EQ(picture.pixelColor(50, h - 2), gray);
    EXPECT_EQ(picture.pixelColor(50, h - 1), white);
    // No other line inside.
    for (int y = top + 2; y < h - 2; ++y)
        EXPECT_EQ(picture.pixelColor(w - 10, y), face) << "row " << y;
    // The caption, 8 pixels from the left, interrupts the top line: its blanks show the
    // face colour where the line would run.
    const int captionEnd = 8 + metrics.horizontalAdvance(box.title());
    // Column 7 is the last one of the line before the caption and column 8 the first that the
    // caption covers. At the other end the caption's last column is captionEnd - 1, and the line
    // resumes at captionEnd, without a gap.
    EXPECT_EQ(picture.pixelColor(7, top), gray);
    EXPECT_EQ(picture.pixelColor(8, top), face);
    EXPECT_EQ(picture.pixelColor(captionEnd - 1, top), face);
    EXPECT_EQ(picture.pixelColor(captionEnd, top), gray);
    EXPECT_EQ(box.title().toStdString(), " všetko "); // what accessibility reads
}

// ---------------------------------------------------------------------------------------
// Edit

TEST_F(ControlsTest, EditChangeRunsForEveryRealChangeByTheUserOrTheCode)
{
    Edit edit(&form, "Edit8");
    edit.SetBounds(10, 10, 33, 19);
    std::vector<std::string> changes;
    edit.OnChange = [&] { changes.push_back(edit.Text()); };
    edit.SetText("3,42");
    // Setting the same text again is no change, so it leaves no entry in the list.
    edit.SetText("3,42");
    ASSERT_TRUE(ShowAndActivate(form));
    edit.SetFocus();
    // End drops a selection that taking the focus may have made; typing would otherwise replace
    // the text and not append to it.
    QTest::keyClick(&edit, Qt::Key_End);
    QTest::keyClicks(&edit, "5");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Three entries remain: one from the first SetText, one from the typed 5 and one from the
    // Backspace. The window was shown and focused without adding any.
    EXPECT_EQ(changes, (std::vector<std::string>{"3,42", "3,425", "3,42"}));
}

TEST_F(ControlsTest, MaxLengthLimitsTypingButNeverCutsATextFromCode)
{
    Edit edit(&form, "Edit20");
    edit.SetBounds(10, 10, 73, 19);
    edit.SetMaxLength(9);
    ASSERT_TRUE(ShowAndActivate(form));
    edit.SetFocus();
    // Eleven characters are typed and the last two are refused.
    QTest::keyClicks(&edit, "12345678901");
    EXPECT_EQ(edit.Text(), "123456789");

    // A labour cost of a 9-digit wage has 10 digits: it is kept whole.
    edit.SetText("1352000000");
    EXPECT_EQ(edit.Text(), "1352000000");
    QTest::keyClick(&edit, Qt::Key_End);
    // The text has 10 characters, already over the limit of 9, so typing is refused but nothing is
    // cut.
    QTest::keyClicks(&edit, "5");
    EXPECT_EQ(edit.Text(), "1352000000");
    // Back within the limit, the limit holds again.
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    // Two deletions leave "13520000" with 8 characters. The first 7 fills the ninth place and the
    // second is refused, which gives "135200007".
    QTest::keyClicks(&edit, "77");
    EXPECT_EQ(edit.Text(), "135200007");
    // The long text from code has not raised the limit itself.
    EXPECT_EQ(edit.MaxLength(), 9);
}

TEST_F(ControlsTest, EditFontColourCarriesState)
{
    Edit edit(&form, "Edit9");
    edit.SetFontColor(clSilver);
    EXPECT_EQ(edit.FontColor(), clSilver);
    edit.SetFontColor(clBlack);
    EXPECT_EQ(edit.FontColor(), clBlack);
    // An edit without a colour of its own takes its group's.
    GroupBox group(&form, "GroupBox6");
    Edit inGroup(&group, "Edit12");
    // The group gets its colour after the edit was created, so the edit must follow a later change
    // and not just take the colour at construction.
    group.SetFontColor(clGray);
    EXPECT_EQ(inGroup.FontColor(), clGray);
}

// ---------------------------------------------------------------------------------------
// Push button

TEST_F(ControlsTest, ButtonMouseDownRunsForAnyMouseButtonButNotForTheKeyboard)
{
    Button add(&form, "Button1");
    add.SetBounds(4, 231, 109, 17);
    add.SetCaption("pridaj obdobie");
    std::vector<std::string> log;
    add.OnMouseDown = [&] { log.push_back("down"); };
    add.OnClick = [&] { log.push_back("click"); };
    ASSERT_TRUE(ShowAndActivate(form));
    QTest::mouseClick(&add, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mousePress(&add, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&add, Qt::RightButton, {}, QPoint(5, 5));
    add.SetFocus();
    QTest::keyClick(&add, Qt::Key_Space);
    // The left click gives "down" and "click", the right press only "down", and the space bar only
    // "click". A window that acts on OnMouseDown therefore does not react to the keyboard.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "down", "click"}));
}

// ---------------------------------------------------------------------------------------
// Radio buttons and check box

TEST_F(ControlsTest, RadioButtonActsOnBecomingSelectedNeverOnTheSelectedOne)
{
    RadioButton constant(&form, "RadioButton1");
    RadioButton current(&form, "RadioButton2");
    constant.SetBounds(8, 247, 105, 17);
    current.SetBounds(8, 264, 121, 17);
    constant.SetChecked(true);
    std::vector<std::string> log;
    constant.OnClick = [&] { log.push_back("constant"); };
    current.OnClick = [&] { log.push_back("current"); };
    ASSERT_TRUE(ShowAndActivate(form));

    QTest::mouseClick(&current, Qt::LeftButton, {}, QPoint(5, 8));
    // The second click meets a button that is already selected and logs nothing; the same holds
    // for the repeated SetChecked(true) below.
    QTest::mouseClick(&current, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(current.Checked());
    EXPECT_FALSE(constant.Checked());
    constant.SetChecked(true);
    constant.SetChecked(true);
    EXPECT_EQ(log, (std::vector<std::string>{"current", "constant"}));

    // Clearing the selection from code is possible and selects nothing else.
    constant.SetChecked(false);
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so a control
    // that merely forwarded the call would still be selected here.
    EXPECT_FALSE(constant.Checked());
    EXPECT_FALSE(current.Checked());
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ControlsTest, ComboBoxChangesByKeyboardAndCodeAndRefusesAnIndexOutOfItsList)
{
    ComboBox box(&form, "ComboBox1");
    box.SetBounds(10, 10, 150, 19);
    std::vector<int> seen;
    box.OnChange = [&] { seen.push_back(box.ItemIndex()); };
    // An empty list has no current item, which is shown as -1.
    EXPECT_EQ(box.ItemIndex(), -1);
    // Adding the items makes the first one current without a change.
    for (const char* item : {"Slovensko 2008 (Sk)", "Slovensko 2025 (€)", "Slovensko 2026 (€)"})
        box.AddItem(item);
    EXPECT_EQ(box.ItemIndex(), 0);
    EXPECT_EQ(box.ItemText(2), "Slovensko 2026 (€)");
    // A window can therefore fill its list after setting the handler without starting a
    // recalculation.
    EXPECT_TRUE(seen.empty());
    ASSERT_TRUE(ShowAndActivate(form));

    // A tab stop that the arrow keys move through, one change per step.
    EXPECT_TRUE(box.TabStop());
    box.SetFocus();
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down); // the last item stays
    QTest::keyClick(&box, Qt::Key_Up);
    // From index 0 the keys go to 1, to 2, stay at 2, and return to 1. The step that went nowhere
    // is not in the list.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 1}));

    seen.clear();
    // The setter refuses a bad argument by throwing to its caller. This differs from a failure
    // inside a handler, which an outermost setter reports and does not pass on.
    EXPECT_THROW(box.SetItemIndex(3), Failure);
    EXPECT_THROW(box.SetItemIndex(-2), Failure);
    // The refusal comes before any change, so the index from the last key press is still there.
    EXPECT_EQ(box.ItemIndex(), 1);
    box.SetItemIndex(0);
    EXPECT_EQ(seen, (std::vector<int>{0}));

    // Clearing the list runs no handler.
    box.ClearItems();
    // The current item disappears with the list, yet the handler has not run: `seen` keeps its
    // single entry.
    EXPECT_EQ(box.ItemCount(), 0);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ControlsTest, RadioButtonsOfDifferentParentsAreSeparateGroups)
{
    GroupBox pillars(&form, "GroupBox4");
    RadioButton first(&pillars, "RadioButton1");
    RadioButton second(&pillars, "RadioButton2");
    RadioButton prices(&form, "RadioButton3");
    first.SetChecked(true);
    prices.SetChecked(true);
    // `first` and `second` have the group box as parent, `prices` the form. Selecting `second`
    // clears `first` and leaves `prices` alone.
    second.SetChecked(true);
    EXPECT_FALSE(first.Checked());
    EXPECT_TRUE(prices.Checked());
}

TEST_F(ControlsTest, WrappedCheckBoxShowsItsCaptionAndTogglesOnAClickAnywhere)
{
    CheckBox box(&form, "CheckBox1");
    box.SetBounds(616, 248, 74, 33);
    // The form is widened so that the box lies inside it: 616 + 74 is 690 of 697 across, and 248 +
    // 33 is 281 of 287 down. A part outside could not be clicked by a user.
    form.SetClientSize(697, 287);
    box.SetFont(Font{"Verdana", 9, clBlack, false, false, false});
    box.SetCaption("rovnako posúvať %");
    box.SetWordWrap(true);
    box.SetChecked(true);
    box.SetCursor(CursorShape::HandPoint);
    ASSERT_TRUE(ShowAndActivate(form));
    EXPECT_EQ(box.Caption(), "rovnako posúvať %");
    EXPECT_EQ(box.accessibleName().toStdString(), "rovnako posúvať %");
    // QCheckBox does not wrap its own text, so the caption is drawn by a label inside the box.
    auto* caption = box.findChild<QLabel*>();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text().toStdString(), "rovnako posúvať %");
    EXPECT_TRUE(caption->wordWrap());
    // The label starts to the right of the left edge and so leaves room for the indicator.
    EXPECT_GT(caption->x(), 0);
    // Both words are on the label, in two lines within the box's height.
    EXPECT_LE(caption->heightForWidth(caption->width()), box.Height());

    // This point falls on the inner label. The click has to get through to the check box, or a
    // large part of the control would not react.
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(60, 25)); // on the caption
    EXPECT_FALSE(box.Checked());
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 16)); // on the indicator
    EXPECT_TRUE(box.Checked());
}

// ---------------------------------------------------------------------------------------
// Scroll bar

struct RangeCase {
    // The `old` values are the state before the call under test; the other three are the arguments
    // and also the expected result.
    const char* name;
    int oldPosition, oldMin, oldMax;
    int position, min, max;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class ScrollBarRange : public test::WindowTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ScrollBarRange, SetParamsReachesTheNewStateWithOneChangeAtMost)
{
    const RangeCase& c = GetParam();
    Form form("Form", BorderStyle::ToolWindow);
    ScrollBar bar(&form, "ScrollBar1");
    // The starting state is set before the handler is attached, so that it does not count as a
    // change.
    bar.SetParams(c.oldPosition, c.oldMin, c.oldMax);
    struct Seen {
        int position, min, max;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    bar.OnChange = [&] { seen.push_back({bar.Position(), bar.Min(), bar.Max()}); };

    // Setting range and position one after the other could run the handler at a value in between.
    // Going from 2008..2046 to 2060..2098 would first clamp the position to an end of the range.
    bar.SetParams(c.position, c.min, c.max);

    EXPECT_EQ(bar.Position(), c.position);
    EXPECT_EQ(bar.Min(), c.min);
    EXPECT_EQ(bar.Max(), c.max);
    // Three of the cases keep their position and must run nothing, even where the range is new.
    // The other three must run the handler exactly once.
    if (c.position == c.oldPosition) {
        EXPECT_TRUE(seen.empty());
    } else {
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], (Seen{c.position, c.min, c.max})); // the handler sees the final state
    }
}

// Two cases have ranges that do not touch, one upwards and one downwards, so neither limit can be
// moved first without crossing the other. The last case has equal limits and leaves a single
// possible position.
const RangeCase kRangeCases[] = {
    {"StartRangeToTheFirstRecalculation", 2008, -5, 2008, 2008, 2008, 2046},
    {"NewMinimumAboveTheOldMaximum", 2008, 2008, 2046, 2060, 2060, 2098},
    {"NewMaximumBelowTheOldMinimum", 2060, 2060, 2098, 2008, 2008, 2046},
    {"OverlappingRangeNewPosition", 2010, 2008, 2046, 2030, 2020, 2060},
    {"SameRangeAndPosition", 50, 0, 100, 50, 0, 100},
    {"OneYearRange", 2008, 2008, 2046, 2008, 2008, 2008},
};

INSTANTIATE_TEST_SUITE_P(Ranges, ScrollBarRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The position stays at 2008 within 0..3000, then rises to the new minimum 2100. SetMax(2150)
// leaves it, and SetMin(2120) lifts it once more. Only the two moves reach the handler.
TEST_F(ControlsTest, ScrollBarRangeAloneKeepsOrMovesThePositionToTheNearerEnd)
{
    ScrollBar bar(&form, "ScrollBar1");
    bar.SetParams(2008, -5, 2008);
    std::vector<int> seen;
    bar.OnChange = [&] { seen.push_back(bar.Position()); };
    bar.SetRange(0, 3000);
    EXPECT_EQ(bar.Position(), 2008);
    bar.SetRange(2100, 2200);
    EXPECT_EQ(bar.Position(), 2100);
    bar.SetMax(2150);
    bar.SetMin(2120);
    EXPECT_EQ(bar.Position(), 2120);
    EXPECT_EQ(bar.Min(), 2120);
    EXPECT_EQ(bar.Max(), 2150);
    EXPECT_EQ(seen, (std::vector<int>{2100, 2120}));
}

TEST_F(ControlsTest, ScrollBarRefusesAnImpossibleStateAndKeepsItsOwn)
{
    ScrollBar bar(&form, "ScrollBar2");
    bar.SetParams(50, 0, 100);
    int changes = 0;
    bar.OnChange = [&] { ++changes; };
    // The helper returns the failure's message, or "accepted" if nothing was thrown, so that one
    // comparison checks both the refusal and its text.
    const auto refused = [&](const std::function<void()>& call) {
        try {
            call();
        } catch (const Failure& failure) {
            return std::string(failure.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(refused([&] { bar.SetPosition(101); }), "Scroll bar property out of range");
    // The minimum 10 is above the maximum 0, while in the last of the four calls the range is
    // valid and only the position -1 lies outside it.
    EXPECT_EQ(refused([&] { bar.SetParams(5, 10, 0); }), "Scroll bar property out of range");
    EXPECT_EQ(refused([&] { bar.SetRange(10, 0); }), "Scroll bar property out of range");
    EXPECT_EQ(refused([&] { bar.SetParams(-1, 0, 100); }), "Scroll bar property out of range");
    EXPECT_EQ(bar.Position(), 50);
    EXPECT_EQ(bar.Min(), 0);
    EXPECT_EQ(bar.Max(), 100);
    // All four refusals happen before anything is stored, so neither the state nor the handler
    // shows a trace of them.
    EXPECT_EQ(changes, 0);
}

TEST_F(ControlsTest, DisabledScrollBarKeepsItsPositionAndStillTakesOneFromCode)
{
    ScrollBar bar(&form, "ScrollBar1");
    bar.SetParams(2008, 2008, 2046);
    bar.SetPosition(2020);
    int changes = 0;
    bar.OnChange = [&] { ++changes; };
    bar.SetEnabled(false);
    EXPECT_FALSE(bar.Enabled());
    EXPECT_EQ(bar.Position(), 2020);
    // Being disabled shuts out the user, not the program: the position is stored and the handler
    // runs as usual.
    bar.SetPosition(2030);
    EXPECT_EQ(changes, 1);
    bar.SetEnabled(true);
    EXPECT_TRUE(bar.Enabled());
    EXPECT_EQ(bar.Position(), 2030);
}

TEST_F(ControlsTest, ScrollBarMovesByOnePerArrowAndTrackClickAndIsNoTabStop)
{
    ScrollBar bar(&form, "ScrollBar2");
    bar.SetBounds(312, 265, 73, 14);
    form.SetClientSize(697, 287);
    bar.SetParams(0, 0, 100);
    bar.SetCursor(CursorShape::HandPoint);
    std::vector<int> seen;
    bar.OnChange = [&] { seen.push_back(bar.Position()); };
    ASSERT_TRUE(ShowAndActivate(form));
    EXPECT_EQ(bar.focusPolicy(), Qt::NoFocus);

    // The style computes the parts from this option alone, so range, position and steps must
    // repeat those of the bar; otherwise the clicks would aim at the wrong places.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar.Min();
    option.maximum = bar.Max();
    option.sliderPosition = bar.Position();
    option.sliderValue = bar.Position();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    const QRect addArrow = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                       QStyle::SC_ScrollBarAddLine, &bar);
    const QRect addPage = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarAddPage, &bar);
    // The centre of an empty rectangle is no usable target, so the test stops here if the style
    // shows no such part.
    ASSERT_FALSE(addArrow.isEmpty());
    ASSERT_FALSE(addPage.isEmpty());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, addArrow.center());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, addPage.center());
    // The arrow moves the bar from 0 to 1 and the click in the track from 1 to 2. The track click
    // moves by one as well, not by a page.
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// The windows' scroll bars have a page size of 0: a thumb about as long as the bar is
// thick, so that a drag runs over the whole range in small steps and a click beside the
// thumb lands in the track and moves by 1.
struct ThumbCase {
    // The description is for reading in the output. It contains spaces and commas, so the test's
    // name is built from the sizes instead.
    const char* where;
    int width, height;
    int min, max, position;
};

void PrintTo(const ThumbCase& c, std::ostream* os)
{
    *os << c.where;
}

class ScrollBarThumb : public test::WindowTest, public ::testing::WithParamInterface<ThumbCase> {
protected:
    ScrollBarThumb() : form("Form", BorderStyle::ToolWindow) { form.SetClientSize(200, 60); }

    // The scroll bar's parts as its style lays them out for its present state.
    static QRect Part(const ScrollBar& bar, QStyle::SubControl part)
    {
        // The option is filled afresh on every call, as the thumb and the track on both sides of
        // it move with the position. initFrom copies only the general widget state, and the
        // slider's values have to be added by hand.
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = bar.orientation();
        option.minimum = bar.Min();
        option.maximum = bar.Max();
        option.sliderPosition = bar.Position();
        option.sliderValue = bar.Position();
        option.singleStep = bar.singleStep();
        option.pageStep = bar.pageStep();
        option.upsideDown = false;
        return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    }

    Form form;
};

TEST_P(ScrollBarThumb, ThumbIsAsLongAsTheBarIsThickAndEveryPartOfTheTrackWorks)
{
    const ThumbCase& c = GetParam();
    ScrollBar bar(&form, "ScrollBar1");
    bar.SetBounds(10, 10, c.width, c.height);
    bar.SetParams(c.position, c.min, c.max);
    std::vector<int> seen;
    bar.OnChange = [&] { seen.push_back(bar.Position()); };
    ASSERT_TRUE(ShowAndActivate(form));

    const QRect thumb = Part(bar, QStyle::SC_ScrollBarSlider);
    const QRect groove = Part(bar, QStyle::SC_ScrollBarGroove);
    EXPECT_EQ(thumb.width(), c.height);
    EXPECT_EQ(thumb.height(), c.height);
    // The thumb can move by the length of the groove less its own length, so this is the number of
    // pixel steps available for the whole range.
    const int travel = groove.width() - c.height;
    ASSERT_GT(travel, 0);

    // A click in the track on either side of the thumb moves by 1.
    const int start = bar.Position();
    // The part is asked for just before it is used, and the same is done for the other side after
    // the first click has moved the thumb.
    const QRect after = Part(bar, QStyle::SC_ScrollBarAddPage);
    ASSERT_FALSE(after.isEmpty());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, after.center());
    EXPECT_EQ(bar.Position(), start + 1);
    const QRect before = Part(bar, QStyle::SC_ScrollBarSubPage);
    ASSERT_FALSE(before.isEmpty());
    QTest::mouseClick(&bar, Qt::LeftButton, {}, before.center());
    EXPECT_EQ(bar.Position(), start);

    // Dragging the thumb pixel by pixel to the right end and back to the left end passes
    // the whole range, each pixel moving it by no more than the range shared out over the
    // thumb's travel.
    const int range = c.max - c.min;
    // The division rounds up. With a travel of 31 pixels and a range of 100 it is (100 + 30) / 31
    // = 4, so one pixel may move the position by at most 4.
    const int largestStep = (range + travel - 1) / travel;
    const QPoint grip = Part(bar, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(&bar, Qt::LeftButton, {}, grip);
    std::vector<int> dragged;
    // The pointer goes one thumb length beyond the groove, so the thumb reaches the end wherever
    // it was gripped. The way back overshoots the left end by the same amount.
    for (int x = grip.x() + 1; x <= groove.right() + c.height; ++x) {
        QTest::mouseMove(&bar, QPoint(x, grip.y()));
        dragged.push_back(bar.Position());
    }
    EXPECT_EQ(bar.Position(), c.max);
    for (int x = groove.right() + c.height - 1; x >= groove.left() - c.height; --x) {
        QTest::mouseMove(&bar, QPoint(x, grip.y()));
        dragged.push_back(bar.Position());
    }
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(groove.left() - c.height, grip.y()));
    EXPECT_EQ(bar.Position(), c.min);
    // Neighbouring readings are compared in both directions. A thumb that jumped to the pointer or
    // skipped part of the range would exceed the step.
    for (std::size_t i = 1; i < dragged.size(); ++i)
        EXPECT_LE(std::abs(dragged[i] - dragged[i - 1]), largestStep) << "move " << i;
    // The last run of the handler saw the minimum, so the handler kept up with the drag to its
    // end.
    EXPECT_EQ(seen.back(), c.min);
}

// The test names come from width, height and range, for example "73x14_100" or "59x12_37". A new
// case needs a different combination, because the names have to be unique.
INSTANTIATE_TEST_SUITE_P(WindowSizes, ScrollBarThumb,
                         ::testing::Values(ThumbCase{"numbers window, share", 73, 14, 0, 100, 50},
                                           ThumbCase{"tables window, share", 65, 12, 0, 100, 50},
                                           ThumbCase{"tables window, 38 years", 59, 12, 2008, 2045,
                                                     2020},
                                           ThumbCase{"graphs window, share", 75, 14, 0, 100, 30}),
                         [](const ::testing::TestParamInfo<ThumbCase>& testInfo) {
                             return std::to_string(testInfo.param.width) + "x" +
                                    std::to_string(testInfo.param.height) + "_" +
                                    std::to_string(testInfo.param.max - testInfo.param.min);
                         });

// ---------------------------------------------------------------------------------------
// String grid

class GridTest : public test::WindowTest {
protected:
    GridTest() : form("Tables", BorderStyle::ToolWindow), grid(&form, "StringGrid1")
    {
        form.SetClientSize(315, 598);
        grid.SetBounds(5, 3, 305, 497);
        grid.SetColCount(4);
        // All columns get 81 pixels and column 0 then its own 40; the tests below expect both
        // values to last.
        grid.SetDefaultColWidth(81);
        grid.SetDefaultRowHeight(18);
        grid.SetColWidth(0, 40);
        grid.SetCell(0, 0, "rok");
        grid.SetCell(1, 0, "zamestnanec");
        grid.SetCell(2, 0, "živnostník");
        grid.SetCell(3, 0, "s.r.o.");
    }

    // `rows` counts the rows under the header, so Fill(5) gives a grid of 6 rows. The loop starts
    // at 1 and leaves the header texts in place.
    void Fill(int rows)
    {
        grid.SetRowCount(rows + 1);
        for (int r = 1; r <= rows; ++r)
            for (int c = 0; c < 4; ++c)
                grid.SetCell(c, r, std::to_string(c) + ":" + std::to_string(r));
    }

    Form form;
    StringGrid grid;
};

TEST_F(GridTest, RowsRemovedLoseTheirCellsAndRowsAddedAreEmpty)
{
    Fill(5);
    // Three rows remain, the header and rows 1 and 2, so "3:2" is the last cell that is kept.
    grid.SetRowCount(3);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(3, 2), "3:2");
    EXPECT_EQ(grid.Cell(0, 3), ""); // beyond the grid
    // Rows 3 to 5 held texts before the grid was shortened. They must come back empty, or a
    // shorter result followed by a longer one would show old values.
    grid.SetRowCount(6);
    EXPECT_EQ(grid.Cell(1, 1), "1:1");
    EXPECT_EQ(grid.Cell(3, 2), "3:2");
    for (int r = 3; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(grid.Cell(c, r), "") << c << "," << r;

    // The header row stays, also with no row under it.
    grid.SetRowCount(1);
    EXPECT_EQ(grid.RowCount(), 1);
    // A count of 0 is raised to 1 instead of being refused.
    grid.SetRowCount(0);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.Cell(2, 0), "živnostník");
}

TEST_F(GridTest, HeaderRowIsHeaderDataAndCellsAreTheModelsData)
{
    Fill(2);
    const QAbstractItemModel* model = grid.model();
    // The grid counts 3 rows with its header, the model 2 without it. Model row 0 is therefore
    // grid row 1, and its first cell reads "0:1".
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString().toStdString(), "zamestnanec");
    EXPECT_EQ(model->data(model->index(0, 0)).toString().toStdString(), "0:1");
    EXPECT_FALSE(grid.verticalHeader()->isVisible());
    EXPECT_EQ(grid.ColWidth(0), 40);
    EXPECT_EQ(grid.ColWidth(3), 81);
    // Column widths survive a change of the column count.
    grid.SetColCount(3);
    EXPECT_EQ(grid.ColWidth(0), 40);
    EXPECT_EQ(grid.ColWidth(1), 81);
}

TEST_F(GridTest, TwentyFiveRowsFitNineteenPixelsEachPlusTwentyAndTwentySixScroll)
{
    ASSERT_TRUE(ShowAndActivate(form));
    for (int rows : {10, 25, 26}) {
        SCOPED_TRACE(rows);
        Fill(rows);
        // A row takes 18 pixels and one for its line, and 20 more go to the rest of the grid. For
        // 25 rows that is 19 * 25 + 20 = 495; with 26 rows the height stays there and one row has
        // to scroll.
        grid.SetHeight(rows <= 25 ? 19 * rows + 20 : 495);
        const bool scrolls = rows > 25;
        // The scroll bar appears or goes away when the layout is processed by the event loop, so
        // the state is waited for and not read at once.
        EXPECT_TRUE(WaitFor([&] { return grid.verticalScrollBar()->isVisible() == scrolls; }));
        // The maximum counts rows and not pixels: with 26 rows it is 1.
        EXPECT_EQ(grid.verticalScrollBar()->maximum(), scrolls ? rows - 25 : 0);
        // With 25 rows the viewport is exactly 475 pixels high, so no row is cut in half.
        EXPECT_EQ(grid.viewport()->height(), 19 * std::min(rows, 25));
    }
}

TEST_F(GridTest, TypedCellTextIsStoredAtOnce)
{
    Fill(2);
    ASSERT_TRUE(ShowAndActivate(form));
    grid.SetFocus();
    // index() takes the row first: row 0 and column 2 of the model are Cell(2, 1) of the grid.
    grid.setCurrentIndex(grid.model()->index(0, 2));
    QTest::keyClicks(&grid, "4"); // any key opens the editor with that key
    ASSERT_TRUE(WaitFor([&] { return grid.Editing(); }));
    // The open editor has the focus, and the remaining keys must go to it, not to the grid.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, ",5");
    // CommitEdit stores the text while the editor is still open, so code that reads the cells does
    // not have to wait for the user to leave the cell.
    grid.CommitEdit();
    EXPECT_EQ(grid.Cell(2, 1), "4,5");
    // Tab ends the editing in the usual way, which must not undo or double what is already stored.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid.Cell(2, 1), "4,5");
}

// ---------------------------------------------------------------------------------------
// Pages, scroll box, memo

TEST_F(ControlsTest, ScrollBoxReachesItsLastControl)
{
    PageControl pages(&form, "PageControl1");
    pages.SetBounds(0, 0, 400, 300);
    TabSheet* general = pages.AddPage("TabSheet1", "Všeobecné");
    TabSheet* fields = pages.AddPage("ExplanationsPage", "Vysvetlivky");
    ScrollBox box(fields, "ScrollBox1");
    box.SetBounds(2, 3, 300, 200);
    box.SetBorder(false);
    box.SetColor(clWhite);
    // The parent is the scroll box's content widget and not the box itself, so the label moves
    // when the box is scrolled.
    Label last(box.Content(), "Label23");
    last.SetBounds(40, 600, 200, 13);
    last.SetCaption("9% z vymeriavacieho základu");
    EXPECT_EQ(pages.PageCount(), 2);
    EXPECT_EQ(pages.Page(0), general);
    pages.SetActivePageIndex(1);
    EXPECT_EQ(pages.ActivePageIndex(), 1);
    ASSERT_TRUE(ShowAndActivate(form));
    // The content reaches at least to the label's lower edge: 600 + 13 = 613.
    EXPECT_GE(box.Content()->height(), 613);
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum());
    // The pending events are handled first, so the position read next is the one after scrolling.
    ProcessEvents();
    // The label's lower edge is converted to coordinates of the box; it must not lie below the
    // visible area.
    const QPoint bottom = last.mapTo(&box, QPoint(0, last.height()));
    EXPECT_LE(bottom.y(), box.viewport()->height());

    // Moving the control further down extends the range.
    last.SetTop(900);
    EXPECT_GE(box.Content()->height(), 913);
}

TEST_F(ControlsTest, MemoIsReadOnly)
{
    Memo memo(&form, "Memo2");
    memo.SetBounds(8, 8, 300, 40);
    memo.SetText("Kalkulačka má len informatívny charakter\nsúlad vypočítaných hodnôt.");
    ASSERT_TRUE(ShowAndActivate(form));
    memo.SetFocus();
    // The keys reach the memo, which has the focus, and leave the text as it was.
    QTest::keyClicks(&memo, "xyz");
    EXPECT_EQ(memo.Text(), "Kalkulačka má len informatívny charakter\nsúlad vypočítaných hodnôt.");
    EXPECT_TRUE(memo.isReadOnly());
}

// ---------------------------------------------------------------------------------------
// Timer

TEST_F(ControlsTest, TimerRunsItsHandlerThroughTheGuardUntilDisabled)
{
    // The timer runs from its creation on, with an interval of 10; the test does not switch it on.
    Timer timer(&form, "Timer1", 10);
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 2)
            throw Failure("tick failed");
    };
    // The second tick throws, so reaching the third shows that a failure neither stops the timer
    // nor leaves the event loop.
    ASSERT_TRUE(WaitFor([&] { return ticks >= 3; }));
    EXPECT_EQ(TakeErrors(), (std::vector<std::string>{"tick failed"}));
    timer.SetEnabled(false);
    // The count is taken after the timer is switched off. The following wait is five times the
    // interval, enough for further ticks to show if it were still running.
    const int stopped = ticks;
    Wait(50);
    EXPECT_EQ(ticks, stopped);
}

} // namespace
} // namespace zev::tk
