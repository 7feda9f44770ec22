// The graphs window and its legend: their controls as created, the "Legenda" and "Čísla"
// label-buttons, activation and closing, the reception of the engine's results and the
// graph the window draws with its own display controls.

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/hand_off.h"
#include "graphs_test_support.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/window_controls.h"
#include "toolkit/image.h"
#include "toolkit/style.h"
#include "views/graph_geometry.h"
#include "views/graph_renderer.h"
#include "window_test_fixture.h"

namespace zev::test {
namespace {

// QTest sends the press and the release straight to the widget, at its centre, so the click
// reaches it even where another control would cover that point on the screen.
void Click(QWidget& widget)
{
    QTest::mouseClick(&widget, Qt::LeftButton);
}

// The graphs window with its legend, the main window's buttons, and a stand-in for the
// numbers window: its form, its "Grafy" label-button, and a reception that stores the
// hand-off and the scalars as the numbers window does before the graphs window receives
// the same results.
class GraphsWindowTest : public WindowTest {
protected:
    GraphsWindowTest()
        : main(shared), numbersForm("Numbers", tk::BorderStyle::ToolWindow), host(shared)
    {
        numbersGraphsButton = new tk::Label(&numbersForm, "OpenGraphsButton");
        numbersGraphsButton->SetColor(kResultWindowClosed);
        shared.OpenGraphsButton = numbersGraphsButton;
        shared.NumbersForm = &numbersForm;

        legend = std::make_unique<LegendWindow>();
        graphs = std::make_unique<CountingGraphs>(shared, *legend);

        // This reception fills shared.Store, from which the tests later draw their reference
        // graph, and sets the flag that lets the graphs window's "Čísla" button come alive at the
        // next activation. It draws nothing, so it adds nothing to the render count.
        host.Receivers[static_cast<int>(TResultWindow::Numbers)] = [this](const TResultHandOff& h) {
            StoreScalars(shared.Store, h);
            StoreHandOff(shared.Store, h);
            shared.ReceivedResults[static_cast<int>(TResultWindow::Numbers)] = true;
        };
        // The lambda follows the graphs pointer at the moment the results arrive, so a window
        // created anew by a test receives them without being registered again. Recalculate must
        // not run while the pointer is empty, because the call would go through null.
        host.Receivers[static_cast<int>(TResultWindow::Graphs)] = [this](const TResultHandOff& h) {
            graphs->ReceiveResults(h);
        };
    }

    ~GraphsWindowTest() override
    {
        graphs.reset(); // before the legend it refers to
        legend.reset();
    }

    // Returned by value: a test can keep one picture and compare it with what the window holds
    // after later drawing, as the display-control test does with its first picture.
    QImage Picture() const { return graphs->GraphImage->Picture(); }

    // Declared first, hence destroyed last: the buttons, the graphs window and the host are
    // constructed with this object, and the host keeps a reference to it.
    TResultShared shared;
    MainButtons main;
    tk::Form numbersForm;
    tk::Label* numbersGraphsButton = nullptr;
    std::unique_ptr<LegendWindow> legend;
    std::unique_ptr<CountingGraphs> graphs;
    RecalcHost host;
};

// ---------------------------------------------------------------- layout

struct Placement {
    // The object name, by which findChild looks the control up below the window.
    const char* Name;
    // In pixels relative to the control's parent, as QWidget::geometry gives them.
    int Left, Top, Width, Height;
    const char* Caption; // nullptr: a control without a caption
};

// Tries the three captioned control types in turn with dynamic_cast, whose result is null for a
// wrong type. A widget of another kind gives an empty text, so a table row that expects a
// non-empty caption from it fails at the comparison.
std::string CaptionOf(const QWidget& widget)
{
    if (const auto* label = dynamic_cast<const tk::Label*>(&widget))
        return label->Caption();
    if (const auto* radio = dynamic_cast<const tk::RadioButton*>(&widget))
        return radio->Caption();
    if (const auto* box = dynamic_cast<const tk::CheckBox*>(&widget))
        return box->Caption();
    return "";
}

void ExpectPlacements(const QWidget& window, const std::vector<Placement>& table)
{
    for (const Placement& p : table) {
        SCOPED_TRACE(p.Name);
        const auto* widget = window.findChild<QWidget*>(QString::fromUtf8(p.Name));
        // A missing control ends this helper before the null pointer is read, and the rows after
        // it stay unchecked. The calling test goes on, since a fatal gtest assertion returns only
        // from the function it stands in.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(p.Left, p.Top, p.Width, p.Height));
        if (p.Caption) {
            EXPECT_EQ(CaptionOf(*widget), p.Caption);
        }
    }
}

// Every visible text stays inside its control: one line within the width of an unwrapped
// label or button, the wrapped lines within the height of a wrapped one.
void ExpectTextsFit(const QWidget& window)
{
    for (const tk::Label* label : window.findChildren<tk::Label*>()) {
        if (!label->Visible())
            continue;
        SCOPED_TRACE(label->Name());
        const QFontMetrics metrics(label->font());
        // A wrapped label is measured by the height its lines need at the present width; an
        // unwrapped one needs the width of the whole text and the height of one line. The measures
        // are not interchangeable: a caption laid out correctly on two lines would fail the width
        // check.
        if (label->wordWrap()) {
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
            EXPECT_LE(metrics.height(), label->height()) << metrics.height();
        }
    }
    for (const tk::RadioButton* radio : window.findChildren<tk::RadioButton*>()) {
        SCOPED_TRACE(radio->Name());
        EXPECT_LE(radio->sizeHint().width(), radio->width());
    }
    for (const tk::CheckBox* box : window.findChildren<tk::CheckBox*>()) {
        SCOPED_TRACE(box->Name());
        // The box's caption is a QLabel child of its own, so the wrapped height is measured on
        // that label. Its right edge must also meet that of the box, x plus width being equal to
        // the box's width, which leaves neither a gap nor an overhang.
        const auto* caption = box->findChild<QLabel*>();
        ASSERT_NE(caption, nullptr);
        EXPECT_LE(caption->heightForWidth(caption->width()), caption->height());
        EXPECT_EQ(caption->x() + caption->width(), box->width());
    }
}

// Checks a window that has been created but not shown, against fixed numbers. They hang together:
// the picture of 681 pixels with a margin of 8 on both sides gives the client width of 697.
TEST_F(GraphsWindowTest, EveryControlStandsAtItsPlaceWithItsText)
{
    EXPECT_EQ(graphs->Caption(), "Výsledky v grafoch - ročný čistý príjem / dôchodok");
    EXPECT_EQ(graphs->Name(), "Graphs");
    EXPECT_EQ(graphs->ClientWidth(), 697);
    EXPECT_EQ(graphs->ClientHeight(), 287);
    EXPECT_EQ(graphs->Color(), tk::clBtnFace);
    EXPECT_EQ(graphs->font().pixelSize(), tk::PointsToPixels(8));
    EXPECT_EQ(graphs->font().family(), tk::FontFamilyFor("Verdana"));
    EXPECT_TRUE(graphs->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(graphs->Visible());
    // The creation handler places the window.
    EXPECT_EQ(graphs->Left(), 60);
    EXPECT_EQ(graphs->Top(), 120);

    // A button's frame exceeds its label by one pixel on each side: the frame at 627, 8 of 62 by
    // 14 surrounds the label at 628, 9 of 60 by 12. The frame's right edge, 627 + 62 = 689, is
    // also the picture's, 8 + 681, so a change to the picture's width affects these rows too.
    ExpectPlacements(*graphs, {
                                  {"GraphImage", 8, 8, 681, 233, nullptr},
                                  {"LegendButtonFrame", 627, 8, 62, 14, nullptr},
                                  {"LegendButton", 628, 9, 60, 12, "Legenda"},
                                  {"ConstantPricesButton", 8, 247, 105, 17, "v cenách roku"},
                                  {"BaseYearLabel", 112, 248, 33, 13, "2008"},
                                  {"BaseYearSlider", 144, 248, 73, 14, nullptr},
                                  {"CurrentPricesButton", 8, 264, 121, 17, "v bežných cenách"},
                                  {"OpenNumbersButtonFrame", 156, 265, 62, 16, nullptr},
                                  {"OpenNumbersButton", 157, 266, 60, 14, "Čísla"},
                                  {"SeparatorBeforeShares", 232, 248, 1, 33, nullptr},
                                  {"SharesCaption", 247, 248, 335, 13,
                                   "koľko % zárobku navyše oproti zamestnancovi si odkladá:"},
                                  {"SoleTraderCaption", 248, 265, 57, 13, "živnostník"},
                                  {"SoleTraderShareSlider", 312, 265, 73, 14, nullptr},
                                  {"SoleTraderShareLabel", 388, 265, 25, 13, "50"},
                                  {"SoleTraderPercent", 408, 265, 12, 13, "%"},
                                  {"CompanyOwnerCaption", 438, 265, 30, 13, "s.r.o."},
                                  {"CompanyOwnerShareSlider", 470, 265, 75, 14, nullptr},
                                  {"CompanyOwnerShareLabel", 546, 265, 25, 13, "50"},
                                  {"CompanyOwnerPercent", 574, 265, 12, 13, "%"},
                                  {"SeparatorAfterShares", 602, 248, 1, 33, nullptr},
                                  {"MoveTogetherBox", 616, 252, 74, 29, "rovnako posúvať %"},
                                  {"ResultsMarker", 0, 120, 7, 13, "0"},
                              });
    ExpectTextsFit(*graphs);

    // The later controls stack above the earlier ones: the "Legenda" frame and label lie
    // on the picture.
    const QObjectList& children = graphs->children();
    EXPECT_LT(children.indexOf(graphs->GraphImage), children.indexOf(graphs->LegendButtonFrame));
    EXPECT_LT(children.indexOf(graphs->LegendButtonFrame), children.indexOf(graphs->LegendButton));
    // The point lies inside the picture, the frame and the label alike, so childAt tells which of
    // them is topmost there.
    EXPECT_EQ(graphs->childAt(650, 14), graphs->LegendButton);
}

TEST_F(GraphsWindowTest, ControlsStartWithTheirInitialStateAndLook)
{
    EXPECT_EQ(graphs->GraphImage->Picture().size(), QSize(681, 233));
    // The window draws through this pointer, so it has to be the image's own canvas; drawing on
    // another one would not appear in the picture that the tests read.
    EXPECT_EQ(graphs->GraphCanvas, &graphs->GraphImage->GetCanvas());

    EXPECT_EQ(graphs->LegendButton->Color(), tk::clGray);
    EXPECT_EQ(graphs->LegendButton->FontColor(), tk::clWhite);
    EXPECT_TRUE(graphs->LegendButton->FontBold());
    EXPECT_EQ(graphs->LegendButton->font().pixelSize(), tk::PointsToPixels(7));
    EXPECT_EQ(graphs->LegendButton->Cursor(), tk::CursorShape::HandPoint);
    EXPECT_TRUE(graphs->LegendButton->alignment().testFlag(Qt::AlignHCenter));

    EXPECT_EQ(graphs->NumbersButton()->Color(), kResultWindowClosed);
    // Compared with literal components as well as with the constant, so that a change of the
    // constant itself shows up here.
    EXPECT_EQ(graphs->NumbersButton()->Color(), tk::MakeColor(160, 160, 160));
    EXPECT_EQ(graphs->NumbersButton()->FontColor(), tk::clWhite);
    EXPECT_FALSE(graphs->NumbersButton()->FontBold());
    EXPECT_EQ(graphs->NumbersButton()->font().pixelSize(), tk::PointsToPixels(8));
    // No hand cursor yet: the numbers window has received no results, and the cursor is given at
    // an activation. The "Legenda" button above does not depend on results and has the hand from
    // the start.
    EXPECT_NE(graphs->NumbersButton()->Cursor(), tk::CursorShape::HandPoint);
    EXPECT_TRUE(graphs->NumbersButton()->alignment().testFlag(Qt::AlignHCenter));

    EXPECT_EQ(graphs->LegendButtonFrame->PenColor(), tk::clWhite);
    EXPECT_EQ(graphs->Strip.OpenOtherFrame->PenColor(), tk::clWhite);
    EXPECT_EQ(graphs->Strip.SeparatorAfterShares->PenColor(), tk::clBlack);
    EXPECT_EQ(graphs->Strip.SeparatorBeforeShares->PenColor(), tk::clBlack);

    EXPECT_TRUE(graphs->Strip.ConstantPrices->Checked());
    EXPECT_FALSE(graphs->Strip.CurrentPrices->Checked());
    // The range before any results, with the position at its maximum. A recalculation replaces it
    // through ResetBaseYearSlider, with 2008 to 2046 for the default inputs, so a test that sets a
    // later base year has to recalculate first.
    EXPECT_EQ(graphs->Strip.BaseYear->Min(), -5);
    EXPECT_EQ(graphs->Strip.BaseYear->Max(), 2008);
    EXPECT_EQ(graphs->Strip.BaseYear->Position(), 2008);
    EXPECT_TRUE(graphs->Strip.BaseYear->Enabled());
    for (tk::ScrollBar* share : {graphs->Strip.SoleTraderShare, graphs->Strip.CompanyOwnerShare}) {
        EXPECT_EQ(share->Min(), 0);
        EXPECT_EQ(share->Max(), 100);
        EXPECT_EQ(share->Position(), 50);
    }
    for (tk::ScrollBar* bar :
         {graphs->Strip.BaseYear, graphs->Strip.SoleTraderShare, graphs->Strip.CompanyOwnerShare}) {
        EXPECT_EQ(bar->Cursor(), tk::CursorShape::HandPoint);
        EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_TRUE(graphs->Strip.MoveTogether->Checked());
    EXPECT_EQ(graphs->Strip.MoveTogether->font().pixelSize(), tk::PointsToPixels(7));
    EXPECT_EQ(graphs->Strip.ConstantPrices->Cursor(), tk::CursorShape::HandPoint);
    EXPECT_EQ(graphs->Strip.CurrentPrices->Cursor(), tk::CursorShape::HandPoint);
    EXPECT_EQ(graphs->Strip.MoveTogether->Cursor(), tk::CursorShape::HandPoint);
    EXPECT_FALSE(graphs->ResultsMarker->Visible());

    // Creating the window ran no handler of its controls and drew nothing.
    EXPECT_EQ(graphs->renders, 0);
    // The whole picture of 681 by 233 pixels, 158673 together, is still white; an axis or a line
    // drawn at creation would lower the count.
    EXPECT_EQ(CountColor(Picture(), tk::clWhite), 681 * 233);

    // The window joined the shared state.
    EXPECT_EQ(shared.Views[static_cast<int>(TResultWindow::Graphs)], graphs.get());
    EXPECT_EQ(shared.OpenNumbersButton, graphs->NumbersButton());
    EXPECT_EQ(shared.GraphsResultsMarker, graphs->ResultsMarker);
    EXPECT_EQ(shared.GraphsForm, graphs.get());
    EXPECT_EQ(legend->LegendButton(), graphs->LegendButton);
}

TEST_F(GraphsWindowTest, DestroyedWindowLeavesNoPointerInTheSharedState)
{
    // The shared state and the legend outlive the window here, so its destruction has to clear
    // their pointers to it and to its controls; otherwise they would dangle.
    graphs.reset();
    EXPECT_EQ(shared.Views[static_cast<int>(TResultWindow::Graphs)], nullptr);
    EXPECT_EQ(shared.OpenNumbersButton, nullptr);
    EXPECT_EQ(shared.GraphsResultsMarker, nullptr);
    EXPECT_EQ(shared.GraphsForm, nullptr);
    EXPECT_EQ(legend->LegendButton(), nullptr);
    // The legend closes without its graphs window.
    legend->Show();
    // With its button pointer null the legend has nothing to recolour, yet the closing must still
    // run to its end and hide it.
    legend->Close();
    EXPECT_FALSE(legend->Visible());
}

TEST_F(GraphsWindowTest, NewWindowHasReceivedNothingOfTheOneBefore)
{
    host.Recalculate();
    ASSERT_TRUE(shared.ReceivedResults[static_cast<int>(TResultWindow::Graphs)]);
    graphs.reset();
    // The flag belongs to the window that received the results, not to the recalculation, so it
    // falls when that window is destroyed. If it stayed set, the numbers window would offer a
    // graphs window that has nothing to show.
    EXPECT_FALSE(shared.ReceivedResults[static_cast<int>(TResultWindow::Graphs)]);

    // The numbers window's "Grafy" waits for the new window's own results.
    graphs = std::make_unique<CountingGraphs>(shared, *legend);
    // Called directly in place of a real activation of the numbers form, which is not shown in
    // this test. The received flag of the graphs window decides on the hand cursor: none while the
    // flag is down, the hand after the second recalculation.
    ResultWindowActivated(shared, TResultWindow::Numbers);
    EXPECT_NE(numbersGraphsButton->Cursor(), tk::CursorShape::HandPoint);
    host.Recalculate();
    ResultWindowActivated(shared, TResultWindow::Numbers);
    EXPECT_EQ(numbersGraphsButton->Cursor(), tk::CursorShape::HandPoint);
}

TEST_F(GraphsWindowTest, LegendHasItsControlsAndTheGraphsLineColours)
{
    EXPECT_EQ(legend->Caption(), "Legenda");
    EXPECT_EQ(legend->ClientWidth(), 188);
    EXPECT_EQ(legend->ClientHeight(), 237);
    EXPECT_TRUE(legend->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(legend->Visible());
    EXPECT_EQ(legend->Left(), 988);
    EXPECT_EQ(legend->Top(), 129);
    EXPECT_EQ(legend->font().pixelSize(), tk::PointsToPixels(8));

    ExpectPlacements(
        *legend,
        {
            {"SampleField", 8, 8, 41, 118, nullptr},
            {"EmployeeSample", 16, 16, 25, 1, nullptr},
            {"EmployeeCaption", 56, 8, 116, 13, "príjem zamestnanca"},
            {"CompanyOwnerSample", 16, 32, 25, 1, nullptr},
            {"CompanyOwnerCaption", 56, 24, 71, 13, "príjem s.r.o."},
            {"SoleTraderSample", 16, 48, 25, 1, nullptr},
            {"SoleTraderCaption", 56, 40, 105, 13, "príjem živnostníka"},
            {"EqualIncomesSample", 16, 80, 25, 1, nullptr},
            {"EqualIncomesCaption", 56, 67, 109, 26, "príjmy sú rovnaké pre všetky 3 typy"},
            {"RetirementSample", 16, 111, 25, 1, nullptr},
            {"RetirementCaption", 56, 97, 120, 26, "prechod z aktívneho života do dôchodku"},
            {"HorizontalAxisTitle", 8, 136, 83, 13, "vodorovná os:"},
            {"HorizontalAxisCaption", 8, 152, 173, 13, "rok, v ktorom žije daná osoba"},
            {"VerticalAxisTitle", 8, 172, 54, 13, "zvislá os:"},
            {"VerticalAxisCaption", 7, 188, 174, 26, "celkový čistý príjem osoby za rok"},
            {"OkButtonFrame", 118, 213, 62, 16, nullptr},
            {"OkButton", 119, 214, 60, 14, "OK"},
        });
    ExpectTextsFit(*legend);

    EXPECT_TRUE(legend->HorizontalAxisTitle->FontUnderline());
    EXPECT_TRUE(legend->VerticalAxisTitle->FontUnderline());
    EXPECT_FALSE(legend->HorizontalAxisCaption->FontUnderline());
    EXPECT_TRUE(legend->EqualIncomesCaption->wordWrap());
    EXPECT_TRUE(legend->RetirementCaption->wordWrap());
    EXPECT_TRUE(legend->VerticalAxisCaption->wordWrap());

    EXPECT_EQ(legend->OkButton->Color(), tk::Color{6250335});
    EXPECT_EQ(legend->OkButton->FontColor(), tk::clWhite);
    EXPECT_TRUE(legend->OkButton->FontBold());
    EXPECT_EQ(legend->OkButton->Cursor(), tk::CursorShape::HandPoint);
    EXPECT_EQ(legend->OkButtonFrame->PenColor(), tk::clWhite);

    // The sample lines as the legend shows them: the colours of the graph's lines, the
    // last one dotted on the white field.
    const QImage shown = legend->grab().toImage();
    struct Sample {
        const char* Name;
        // The pixel row of the sample line, equal to its Top in the placement table above.
        int Y;
        tk::Color Color;
        bool Dotted;
    };
    // The last two samples share one colour, so the dotted look is what tells them apart.
    for (const Sample& s : {Sample{"employee", 16, kEmployeeLine, false},
                            Sample{"company owner", 32, kCompanyOwnerLine, false},
                            Sample{"sole trader", 48, kSoleTraderLine, false},
                            Sample{"equal incomes", 80, kEqualIncomesLine, false},
                            Sample{"transition", 111, kEqualIncomesLine, true}}) {
        SCOPED_TRACE(s.Name);
        int coloured = 0;
        int white = 0;
        // The samples start at x = 16 and are 25 pixels wide, so their last column is 40.
        for (int x = 16; x < 41; ++x) {
            const tk::Color pixel = PixelAt(shown, x, s.Y);
            if (pixel == s.Color)
                ++coloured;
            if (pixel == tk::clWhite)
                ++white;
        }
        // A dotted line must consist of its colour and white alone, 25 pixels together with at
        // least 8 of each. For example, 13 coloured and 12 white pixels pass, whereas a solid line
        // fails for lack of white and a blended pixel breaks the sum.
        if (s.Dotted) {
            EXPECT_GE(coloured, 8);
            EXPECT_GE(white, 8);
            EXPECT_EQ(coloured + white, 25);
        } else {
            EXPECT_EQ(coloured, 25);
        }
    }
}

// ---------------------------------------------------------------- "Legenda"

TEST_F(GraphsWindowTest, TwoClicksOnTheLegendButtonShowTheLegendAgainstTheRightEdgeThenHideIt)
{
    ASSERT_TRUE(ShowAndActivate(*graphs));
    // A place other than the starting 60, 120, so that the legend's position below has to come
    // from the window's present place.
    graphs->SetLeft(100);
    graphs->SetTop(150);

    Click(*graphs->LegendButton);
    EXPECT_TRUE(legend->Visible());
    EXPECT_EQ(graphs->LegendButton->Color(), kLegendShown);
    EXPECT_EQ(graphs->LegendButton->Color(), tk::MakeColor(0, 128, 192));
    EXPECT_GE(graphs->Width(), 697); // the outer width, frame included
    // The legend's left edge is the window's left plus its outer width; with a width of exactly
    // 697 it would stand at 797.
    EXPECT_EQ(legend->Left(), 100 + graphs->Width());
    EXPECT_EQ(legend->Top(), 150);

    Click(*graphs->LegendButton);
    EXPECT_FALSE(legend->Visible());
    EXPECT_EQ(graphs->LegendButton->Color(), tk::clGray);

    // And so on, alternating.
    Click(*graphs->LegendButton);
    EXPECT_TRUE(legend->Visible());
    EXPECT_EQ(graphs->LegendButton->Color(), kLegendShown);
}

TEST_F(GraphsWindowTest, LegendClosedByOkIsShownAgainAgainstTheGraphsWindowsCurrentPlace)
{
    ASSERT_TRUE(ShowAndActivate(*graphs));
    Click(*graphs->LegendButton);
    ASSERT_TRUE(legend->Visible());

    // Moved while the legend is open, so the place expected after the next showing differs from
    // the one where the legend stood first.
    graphs->SetLeft(240);
    graphs->SetTop(310);
    // OK closes the legend without passing through the "Legenda" button, so the button's state has
    // to follow the closing. If it still counted the legend as shown, the next click would hide it
    // and a second one would be needed.
    Click(*legend->OkButton);
    EXPECT_FALSE(legend->Visible());
    EXPECT_EQ(graphs->LegendButton->Color(), tk::clGray);

    // One click shows it again, at the graphs window's new place.
    Click(*graphs->LegendButton);
    EXPECT_TRUE(legend->Visible());
    EXPECT_EQ(graphs->LegendButton->Color(), kLegendShown);
    EXPECT_EQ(legend->Left(), 240 + graphs->Width());
    EXPECT_EQ(legend->Top(), 310);
}

TEST_F(GraphsWindowTest, LegendClosedByItsCloseBoxTurnsTheLegendButtonGrey)
{
    ASSERT_TRUE(ShowAndActivate(*graphs));
    Click(*graphs->LegendButton);
    ASSERT_TRUE(legend->Visible());

    legend->Close(); // what the close box does
    EXPECT_FALSE(legend->Visible());
    EXPECT_EQ(graphs->LegendButton->Color(), tk::clGray);
    // Closing the legend must leave the graphs window open; the dependence runs the other way,
    // from the graphs window's closing to the legend's.
    EXPECT_TRUE(graphs->Visible());

    Click(*graphs->LegendButton);
    EXPECT_TRUE(legend->Visible());
}

TEST_F(GraphsWindowTest, LegendStaysWhereItWasWhenTheGraphsWindowMovesUntilShownAgain)
{
    ASSERT_TRUE(ShowAndActivate(*graphs));
    Click(*graphs->LegendButton);
    const int left = legend->Left();
    const int top = legend->Top();
    // 60 and 120 are the place that the creation handler gives the graphs window.
    EXPECT_EQ(left, 60 + graphs->Width());
    EXPECT_EQ(top, 120);

    graphs->SetLeft(400);
    graphs->SetTop(30);
    // Pending events run before the checks, so a legend that followed the window by way of a move
    // event would be noticed here.
    ProcessEvents();
    EXPECT_TRUE(legend->Visible());
    EXPECT_EQ(legend->Left(), left);
    EXPECT_EQ(legend->Top(), top);

    Click(*graphs->LegendButton); // hidden
    EXPECT_EQ(legend->Left(), left);
    Click(*graphs->LegendButton); // shown again, placed anew
    EXPECT_EQ(legend->Left(), 400 + graphs->Width());
    EXPECT_EQ(legend->Top(), 30);
}

// ---------------------------------------------------------------- "Čísla", activation, closing

TEST_F(GraphsWindowTest, NumbersButtonIsInertUntilActivatedAfterTheNumbersWindowHoldsResults)
{
    ASSERT_TRUE(ShowAndActivate(*graphs));
    // The numbers window holds no results: the activation gives no hand cursor.
    EXPECT_NE(graphs->NumbersButton()->Cursor(), tk::CursorShape::HandPoint);
    Click(*graphs->NumbersButton());
    EXPECT_FALSE(numbersForm.Visible());

    // Results arrive; the label still waits for the next activation.
    host.Recalculate();
    ASSERT_TRUE(shared.ReceivedResults[static_cast<int>(TResultWindow::Numbers)]);
    EXPECT_NE(graphs->NumbersButton()->Cursor(), tk::CursorShape::HandPoint);
    Click(*graphs->NumbersButton());
    EXPECT_FALSE(numbersForm.Visible());

    // The graphs window is already active, so activating it again would bring no new activation.
    // Handing the activation to the numbers form and then hiding that form makes the next Activate
    // a real change, at which the received flag is read and the hand cursor set.
    ASSERT_TRUE(ShowAndActivate(numbersForm));
    numbersForm.Hide();
    ASSERT_TRUE(Activate(*graphs));
    EXPECT_EQ(graphs->NumbersButton()->Cursor(), tk::CursorShape::HandPoint);
    // The form was hidden just before, so its being visible afterwards comes from this click.
    Click(*graphs->NumbersButton());
    EXPECT_TRUE(numbersForm.Visible());
    // Bringing the numbers window up recalculates nothing.
    EXPECT_EQ(graphs->renders, 1);
}

TEST_F(GraphsWindowTest, ActivationColoursTheGraphsButtonsAndCloseResetsThemAndClosesTheLegend)
{
    ASSERT_TRUE(ShowAndActivate(*graphs));
    // Two buttons stand for the graphs window, one on the main window and one on the numbers form.
    // Both are registered in the shared state and must change together, here and at the close.
    EXPECT_EQ(main[TResultWindow::Graphs].Color(), kResultWindowOpen);
    EXPECT_EQ(numbersGraphsButton->Color(), kResultWindowOpen);
    // Only the buttons of the graphs window.
    EXPECT_EQ(main[TResultWindow::Numbers].Color(), kResultWindowClosed);
    EXPECT_EQ(main[TResultWindow::Tables].Color(), kResultWindowClosed);
    EXPECT_EQ(graphs->NumbersButton()->Color(), kResultWindowClosed);

    // Opened so that the close below has a visible legend to take with it.
    Click(*graphs->LegendButton);
    ASSERT_TRUE(legend->Visible());

    graphs->Close(); // the close box
    EXPECT_FALSE(graphs->Visible());
    EXPECT_FALSE(legend->Visible());
    EXPECT_EQ(graphs->LegendButton->Color(), tk::clGray);
    EXPECT_EQ(main[TResultWindow::Graphs].Color(), kResultWindowClosed);
    EXPECT_EQ(numbersGraphsButton->Color(), kResultWindowClosed);

    // Shown again, the graphs window shows its legend again with one click.
    ASSERT_TRUE(ShowAndActivate(*graphs));
    EXPECT_EQ(main[TResultWindow::Graphs].Color(), kResultWindowOpen);
    Click(*graphs->LegendButton);
    EXPECT_TRUE(legend->Visible());
}

TEST_F(GraphsWindowTest, ClosingWithTheLegendHiddenKeepsTheLegendButtonGreyAndTheLegendHidden)
{
    ASSERT_TRUE(ShowAndActivate(*graphs));
    // The legend was not shown in this test. Were the close to toggle the legend instead of hiding
    // it, the legend would appear now and its button would change colour.
    graphs->Close();
    EXPECT_FALSE(legend->Visible());
    EXPECT_EQ(graphs->LegendButton->Color(), tk::clGray);
    EXPECT_EQ(main[TResultWindow::Graphs].Color(), kResultWindowClosed);
}

// ---------------------------------------------------------------- reception and drawing

TEST_F(GraphsWindowTest, ReceptionOfTheDefaultResultsDrawsTheGraph)
{
    // The graph is drawn at reception, while the window is still hidden, so the checks up to the
    // grab below read the picture without a shown window.
    host.Recalculate();
    EXPECT_TRUE(shared.ReceivedResults[static_cast<int>(TResultWindow::Graphs)]);
    EXPECT_EQ(graphs->ResultsMarker->Caption(), "1");
    EXPECT_EQ(shared.ViewYears.ViewWorkYears, 22);
    EXPECT_EQ(shared.ViewYears.ViewRetirementYears, 16);
    EXPECT_EQ(shared.ViewYears.ViewStartYear, 2008);
    // The recalculation gave the base-year slider the years of the results.
    EXPECT_EQ(graphs->Strip.BaseYear->Min(), 2008);
    // The end of the range agrees with the years above: 2008 + 22 + 16 = 2046.
    EXPECT_EQ(graphs->Strip.BaseYear->Max(), 2046);
    EXPECT_EQ(graphs->Strip.BaseYear->Position(), 2008);
    EXPECT_EQ(graphs->Strip.BaseYearLabel->Caption(), "2008");
    EXPECT_EQ(graphs->renders, 1);

    const QImage picture = Picture();
    // The vertical axis at x = 20 and the bottom axis at y = 213, black where no line of
    // a legal form crosses them.
    int black = 0;
    // Rows 20 to 212 make 193 pixels, so up to three of them may lie under coloured lines.
    for (int y = 20; y < 213; ++y)
        black += PixelAt(picture, 20, y) == tk::clBlack;
    EXPECT_GE(black, 190);
    black = 0;
    // Columns 20 to 660 make 641 pixels, and here no line may cover any of them.
    for (int x = 20; x < 661; ++x)
        black += PixelAt(picture, x, 213) == tk::clBlack;
    EXPECT_EQ(black, 641);
    // The three forms' lines in their own colours (the incomes differ), with the dotted
    // transitions into retirement.
    EXPECT_GT(CountColor(picture, kSoleTraderLine), 300);
    EXPECT_GT(CountColor(picture, kEmployeeLine), 300);
    EXPECT_GT(CountColor(picture, kCompanyOwnerLine), 300);
    EXPECT_GT(CountColor(picture, kEqualIncomesLine), 5);
    // Exactly the graph the renderer draws for these results and the window's settings.
    EXPECT_EQ(picture, ReferenceGraph(shared.Store, shared.ViewYears, GraphsSettings(*graphs)));

    // The window shows the picture at the image's place: the vertical axis at x = 8 + 20.
    ASSERT_TRUE(ShowAndActivate(*graphs));
    const QImage shown = graphs->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Everywhere but under the "Legenda" frame and label, which lie on the picture.
    const QRect legenda = graphs->LegendButtonFrame->geometry().translated(-8, -8);
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (!legenda.contains(x, y) && PixelAt(shown, x + 8, y + 8) != PixelAt(picture, x, y))
                ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(PixelAt(shown, 28, 8 + 100), PixelAt(picture, 20, 100));
    // Window point 28, 38 is picture point 20, 30, which lies on the vertical axis.
    EXPECT_EQ(PixelAt(shown, 28, 8 + 30), tk::clBlack);

    // Without the environment variable the test saves no pictures. The folder it names must exist
    // already, as QPixmap::save creates none. The click opens the legend beside the window before
    // both are grabbed.
    if (const char* dir = std::getenv("ZEV_SCREENSHOT_DIR")) {
        Click(*graphs->LegendButton);
        graphs->grab().save(QString::fromUtf8(dir) + "/graphs_window.png");
        legend->grab().save(QString::fromUtf8(dir) + "/legend_window.png");
    }
}

TEST_F(GraphsWindowTest, EachDisplayControlRedrawsTheGraphWithTheWindowsOwnSettings)
{
    // The base-year step needs this first: the recalculation extends the slider's range to 2046,
    // so that 2030 can be reached.
    host.Recalculate();
    ASSERT_TRUE(ShowAndActivate(*graphs));
    const QImage first = Picture();

    struct Step {
        const char* What;
        std::function<void()> Act;
        // The complete settings after the step, not just the changed one. The steps build on one
        // another, so the company owner's 30 from the first step is still expected at the last.
        TWindowControls Expected;
    };
    const std::vector<Step> steps = {
        {"company owner's share",
         [&] { graphs->Strip.CompanyOwnerShare->SetPosition(30); },
         {.ConstantPrices = true,
          .BaseYear = 2008,
          .SoleTraderShare = 50,
          .CompanyOwnerShare = 30}},
        {"sole trader's share",
         [&] { graphs->Strip.SoleTraderShare->SetPosition(80); },
         {.ConstantPrices = true,
          .BaseYear = 2008,
          .SoleTraderShare = 80,
          .CompanyOwnerShare = 30}},
        {"base year",
         [&] { graphs->Strip.BaseYear->SetPosition(2030); },
         {.ConstantPrices = true,
          .BaseYear = 2030,
          .SoleTraderShare = 80,
          .CompanyOwnerShare = 30}},
        {"current prices",
         [&] { Click(*graphs->Strip.CurrentPrices); },
         {.ConstantPrices = false,
          .BaseYear = 2030,
          .SoleTraderShare = 80,
          .CompanyOwnerShare = 30}},
        {"constant prices",
         [&] { Click(*graphs->Strip.ConstantPrices); },
         {.ConstantPrices = true,
          .BaseYear = 2030,
          .SoleTraderShare = 80,
          .CompanyOwnerShare = 30}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        // Counted anew for each step, so that exactly one drawing is required. A price switch that
        // drew once for the button checked and once for the button unchecked would give two.
        const int renders = graphs->renders;
        step.Act();
        EXPECT_EQ(graphs->renders, renders + 1);
        const TWindowControls now = GraphsSettings(*graphs);
        EXPECT_EQ(now.BaseYear, step.Expected.BaseYear);
        EXPECT_EQ(now.ConstantPrices, step.Expected.ConstantPrices);
        EXPECT_EQ(now.SoleTraderShare, step.Expected.SoleTraderShare);
        EXPECT_EQ(now.CompanyOwnerShare, step.Expected.CompanyOwnerShare);
        // Drawn from the expected settings, not from those read off the controls, so the picture
        // is tested independently of the four comparisons above.
        EXPECT_EQ(Picture(), ReferenceGraph(shared.Store, shared.ViewYears, step.Expected));
    }
    // The prices are back to constant at the end, but both shares and the base year have changed,
    // so the picture must differ from the first.
    EXPECT_NE(Picture(), first);
    // Each slider's label shows its position. Without the numbers window's box as the gate
    // the shares do not move together.
    EXPECT_EQ(graphs->Strip.CompanyOwnerLabel->Caption(), "30");
    EXPECT_EQ(graphs->Strip.SoleTraderLabel->Caption(), "80");
    EXPECT_EQ(graphs->Strip.BaseYearLabel->Caption(), "2030");
    EXPECT_TRUE(graphs->Strip.BaseYear->Enabled());
}

TEST_F(GraphsWindowTest, CurrentPricesDisableTheBaseYearWhichKeepsItsPosition)
{
    host.Recalculate();
    // 2020 lies outside the starting range, which ends at 2008; it can be set because the
    // recalculation has moved the end to 2046.
    graphs->Strip.BaseYear->SetPosition(2020);
    // Set from code, without a mouse click or a shown window; the slider has to be disabled all
    // the same.
    graphs->Strip.CurrentPrices->SetChecked(true);
    EXPECT_FALSE(graphs->Strip.BaseYear->Enabled());
    EXPECT_EQ(graphs->Strip.BaseYear->Position(), 2020);
    graphs->Strip.ConstantPrices->SetChecked(true);
    EXPECT_TRUE(graphs->Strip.BaseYear->Enabled());
    EXPECT_EQ(graphs->Strip.BaseYear->Position(), 2020);
    EXPECT_EQ(graphs->Strip.BaseYearLabel->Caption(), "2020");
}

TEST_F(GraphsWindowTest, PublishedGeometryAndLineDrawOnTheWindowsCanvas)
{
    // The plot spans x from 20 to 661 and y from 213 up to 20, with the first and last year on its
    // two edges. A range of a single year gives the left edge.
    EXPECT_EQ(graphs->YearToX(2008, 2008, 2045), 20);
    EXPECT_EQ(graphs->YearToX(2045, 2008, 2045), 661);
    EXPECT_EQ(graphs->YearToX(2030, 2030, 2030), 20);
    EXPECT_EQ(graphs->AmountToY(0, 0, 5), 213);
    EXPECT_EQ(graphs->AmountToY(5, 0, 5), 20);
    // Equal ends leave no scale to divide by; the result is then 0, not the bottom axis at 213.
    EXPECT_EQ(graphs->AmountToY(3, 7, 7), 0);

    // Two working years at 100, two retirement years at 50, on an axis up to 100: a level
    // line along the top, a dotted drop at the last working year, a level line halfway.
    const std::vector<double> values = {100, 100, 50, 50};
    // The window has received no results, so the line falls on a white picture. The four values
    // belong to the years 2000 to 2003 and the final 2 is the number of working years, so the drop
    // from 100 to 50 stands at 2001.
    graphs->DrawIncomeLine(kSoleTraderLine, 1, values, 2000, 2003, 0, 100, 2);
    const QImage picture = Picture();
    // One third of the way across: 20 + 641 / 3 = 233.67, rounded to 234. For the middle, 213 -
    // 193 / 2 = 116.5 becomes 117.
    const int x1 = static_cast<int>(graphs->YearToX(2001, 2000, 2003)); // 234
    const int middle = static_cast<int>(graphs->AmountToY(50, 0, 100)); // 117
    EXPECT_EQ(PixelAt(picture, 100, 20), kSoleTraderLine);
    // x = 294 lies between 2001 at 234 and 2002 at 447, so the lower level has to begin right at
    // the drop and not at the first retirement year.
    EXPECT_EQ(PixelAt(picture, x1 + 60, middle), kSoleTraderLine);
    EXPECT_EQ(PixelAt(picture, 600, middle), kSoleTraderLine);
    int dots = 0;
    // The rows strictly between the two levels, 21 to 116, so that neither level line is counted.
    // Of these 96 rows more than 10, but not all, must carry the transition's colour.
    for (int y = 21; y < middle; ++y)
        dots += PixelAt(picture, x1, y) == kEqualIncomesLine;
    EXPECT_GT(dots, 10);
    EXPECT_LT(dots, middle - 21); // dotted, not solid

    // Width 0: the working years in kEqualIncomesLine, the retirement years in the form's colour.
    graphs->GraphImage->SetPictureSize(kGraphWidth, kGraphHeight);
    graphs->DrawIncomeLine(kCompanyOwnerLine, 0, values, 2000, 2003, 0, 100, 2);
    // x = 100 lies in the working years, before the drop at 234, and x = 600 in the retirement
    // years after it.
    EXPECT_EQ(PixelAt(Picture(), 100, 20), kEqualIncomesLine);
    EXPECT_EQ(PixelAt(Picture(), 600, middle), kCompanyOwnerLine);
}

} // namespace
} // namespace zev::test
