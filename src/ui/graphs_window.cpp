#include "ui/graphs_window.h"
#include "results/compute_results.h"

#include "base/palette.h"
#include "toolkit/window_parts.h"
#include "ui/legend_window.h"
#include "ui/picture_export.h"
#include "views/graph_geometry.h"
#include "views/graph_renderer.h"

#include <cstddef>
#include <memory>
#include <string>

namespace zev {

namespace {

constexpr const char* kCaption = "Výsledky v grafoch - ročný čistý príjem / dôchodok";
constexpr int kClientWidth = 697;
constexpr int kClientHeight = 287;
// Where the window stands from its creation until it is arranged or moved.
constexpr int kCreatedLeft = 60;
constexpr int kCreatedTop = 120;

// The strip of display controls under the graph. "Čísla" is inert, with the ordinary
// cursor, until the window is activated once the numbers window holds results.
constexpr TResultControlsStripLayout kStripLayout = {
    .ConstantPrices = {"ConstantPricesButton", 8, 247, 105, 17},
    .CurrentPrices = {"CurrentPricesButton", 8, 264, 121, 17},
    .CurrentPricesAfterBaseYear = true,
    .BaseYearLabel = {"BaseYearLabel", 112, 248, 33, 13},
    .BaseYear = {"BaseYearSlider", 144, 248, 73, 14},
    .OpenOther = {"OpenNumbersButtonFrame",
                  {"OpenNumbersButton", 157, 266, 60, 14},
                  "Čísla",
                  tk::CursorShape::Default},
    .SeparatorBeforeShares = {"SeparatorBeforeShares", 232, 248, 1, 33},
    .SharesCaption = {"SharesCaption", 247, 248, 335, 13},
    .SharesCaptionWraps = true,
    .SoleTraderCaption = {"SoleTraderCaption", 248, 265, 57, 13},
    .SoleTraderShare = {"SoleTraderShareSlider", 312, 265, 73, 14},
    .SoleTraderLabel = {"SoleTraderShareLabel", 388, 265, 25, 13},
    .SoleTraderPercent = {"SoleTraderPercent", 408, 265, 12, 13},
    .CompanyOwnerCaption = {"CompanyOwnerCaption", 438, 265, 30, 13},
    .CompanyOwnerShare = {"CompanyOwnerShareSlider", 470, 265, 75, 14},
    .CompanyOwnerLabel = {"CompanyOwnerShareLabel", 546, 265, 25, 13},
    .CompanyOwnerPercent = {"CompanyOwnerPercent", 574, 265, 12, 13},
    .SeparatorAfterShares = {"SeparatorAfterShares", 602, 248, 1, 33},
    .MoveTogether = {"MoveTogetherBox", 616, 252, 74, 29},
    .MoveTogetherWraps = true,
    .MoveTogetherTabStop = true,
};

} // namespace

GraphsWindow::GraphsWindow(TResultShared& shared, LegendWindow& legend)
    : tk::Form("Graphs", tk::BorderStyle::ToolWindow), shared_(shared), legend_(legend)
{
    SetCaption(kCaption);
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(tk::clBtnFace);
    SetFont(tk::WindowFont("Verdana", 8));

    // The controls in the order they stack, with their settings made before the handlers
    // are connected, so that creating the window runs none of them.
    GraphImage = new tk::Image(this, "GraphImage");
    GraphImage->SetBounds(8, 8, kGraphWidth, kGraphHeight);
    // The picture is text and lines only; screen readers get what it shows from the caption.
    GraphImage->setAccessibleName(tk::ToQString(kCaption));
    ChoosePictureFile = [this] { return AskPictureFileName(this, "graf.png"); };
    // The picture saved carries the colour key under the graph.
    AddSavePictureCommand(
        *GraphImage, [this] { return ChoosePictureFile ? ChoosePictureFile() : std::string(); },
        [this](tk::Canvas& canvas) {
            DrawShownGraph(canvas);
            DrawGraphKey(canvas, kGraphHeight);
        },
        kGraphKeyHeight);

    LegendButtonFrame = tk::MakeButtonFrame(this, "LegendButtonFrame", 628, 9, 60, 12);
    LegendButton =
        tk::MakeLabelButton(this, "LegendButton", 628, 9, 60, 12, "Legenda", kLegendHidden,
                            tk::WindowFont("Tahoma", 7, tk::clWhite, tk::kBold));
    LegendButton->OnClick = [this] { LegendButtonClicked(); };

    Strip = BuildResultControlsStrip(this, kStripLayout);
    NumbersButton()->OnClick = [this] { NumbersButtonClicked(); };

    // The results marker: "1" once the window has received results.
    ResultsMarker = tk::MakeLabel(this, "ResultsMarker", 0, 120, 7, 13, "0");
    ResultsMarker->SetVisible(false);

    registration_.Fill(shared_.Views[static_cast<int>(TResultWindow::Graphs)], this);
    registration_.Hold(shared_.ReceivedResults[static_cast<std::size_t>(TResultWindow::Graphs)],
                       false);
    registration_.Fill(shared_.OpenNumbersButton, NumbersButton());
    registration_.Fill(shared_.GraphsResultsMarker, ResultsMarker);
    registration_.Fill(shared_.GraphsForm, this);
    ConnectResultControls(shared_, TResultWindow::Graphs);

    legend_.SetLegendButton(LegendButton);

    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    Create();
}

// The registration empties the window's slots in the shared state; the legend forgets the
// "Legenda" label by itself.
GraphsWindow::~GraphsWindow() = default;

void GraphsWindow::FormCreate()
{
    // All drawing goes on a picture of the image's own size. The line colours are the
    // renderer's constants (graph_renderer.h), which the legend shows too.
    GraphImage->SetPictureSize(kGraphWidth, kGraphHeight);
    GraphCanvas = &GraphImage->GetCanvas();
    SetLeft(kCreatedLeft);
    SetTop(kCreatedTop);
}

void GraphsWindow::DrawResults()
{
    // The canvas tells the image of every change, so the picture on the screen follows.
    DrawIncomeGraph(*GraphCanvas, shared_.Store, shared_.ViewYears);
}

void GraphsWindow::DrawShownGraph(tk::Canvas& canvas) const
{
    // The store's shown series belong to whichever window computed last: the graph is
    // computed anew, on a copy, with this window's own controls, as it was when it was
    // drawn on the screen.
    auto store = std::make_unique<ResultStore>(shared_.Store);
    TResultView* numbers = shared_.Views[static_cast<int>(TResultWindow::Numbers)];
    const TWindowControls own = ControlsOf(Strip);
    ComputeResults(*store, own, numbers ? ControlsOf(numbers->Controls()) : own, shared_.Cache);
    DrawIncomeGraph(canvas, *store, shared_.ViewYears);
}

void GraphsWindow::ReceiveResults(const TResultHandOff& handOff)
{
    HandOffToWindow(shared_, TResultWindow::Graphs, handOff);
}

std::int64_t GraphsWindow::YearToX(double year, double firstYear, double lastYear) const
{
    return zev::YearToGraphX(year, firstYear, lastYear);
}

std::int64_t GraphsWindow::AmountToY(double amount, double amountLow, double amountHigh) const
{
    return zev::AmountToGraphY(amount, amountLow, amountHigh);
}

void GraphsWindow::DrawIncomeLine(tk::Color lineColor, int lineWidth,
                                  std::span<const double> values, std::int32_t firstYear,
                                  std::int32_t lastYear, double amountLow, double amountHigh,
                                  int workingCount)
{
    zev::DrawSeriesLine(*GraphCanvas, lineColor, lineWidth, values, firstYear, lastYear, amountLow,
                        amountHigh, workingCount);
}

void GraphsWindow::FormActivate()
{
    ResultWindowActivated(shared_, TResultWindow::Graphs);
}

void GraphsWindow::FormClose()
{
    // The legend belongs to the graph: it closes with it, and its close handler turns
    // "Legenda" grey again.
    legend_.Close();
    ResultWindowClosed(shared_, TResultWindow::Graphs);
}

void GraphsWindow::LegendButtonClicked()
{
    if (!LegendShown()) {
        LegendButton->SetColor(kLegendShown);
        legend_.Show();
        // Against the right edge of this window, wherever it stands now.
        legend_.SetLeft(Left() + Width());
        legend_.SetTop(Top());
    } else {
        legend_.Hide();
        LegendButton->SetColor(kLegendHidden);
    }
}

void GraphsWindow::NumbersButtonClicked()
{
    OpenOtherResultWindow(shared_, TResultWindow::Graphs);
}

} // namespace zev
