#include "ui/numbers_window.h"

#include "base/palette.h"
#include "results/best_form.h"
#include "results/compute_results.h"
#include "results/money_text.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "results/window_controls.h"
#include "toolkit/commands.h"
#include "toolkit/window_parts.h"
#include "views/shown_figures.h"
#include "views/table_export.h"

#include <array>
#include <cstddef>
#include <string>

namespace zev {

namespace {

constexpr int kClientWidth = 697;
constexpr int kClientHeight = 287;
// Between the two bold lines of "najlepší má navyše": the caron of "š" would otherwise
// touch the descenders of the line above; the two lines still fit the label's 26 pixels.
constexpr int kBoldLineGap = 2;

// A value label of a box: 13 pixels high, right-aligned, "0" until the first computation.
tk::Label* MakeValue(QWidget* parent, const std::string& name, int left, int top, int width,
                     bool bold)
{
    tk::Label* label = tk::MakeLabel(parent, name, left, top, width, 13, "0");
    label->SetAlignment(tk::Alignment::Right);
    if (bold)
        label->SetFontBold(true);
    return label;
}

// The description of the best form's column header.
constexpr const char* kBestDescription = "najlepší";

// The rows of a box from the top: working life, retirement, whole life.
constexpr std::array<int, 3> kRowTops = {48, 64, 88};

// The object names of one box's widgets, by which tests and the accessibility tree find
// them: the box's name ("SpentBox", "SavingBox") before the widget's role
// ("SavingBoxHeaderLine", "SpentBoxEmployeeHeader", "SpentBoxRetirementSoleTrader",
// "SavingBoxWholeLifeDifference").
constexpr std::array<const char*, 2> kBoxNames = {"SpentBox", "SavingBox"}; // by TTotalsBox
constexpr std::array<const char*, 3> kFormNames = {"Employee", "SoleTrader",
                                                   "CompanyOwner"}; // by TLegalForm
constexpr std::array<const char*, 3> kPhaseNames = {"WorkingLife", "Retirement",
                                                    "WholeLife"}; // by TLifePhase

// The top of each box in the window and its title, by TTotalsBox.
constexpr std::array<int, 2> kBoxTops = {4, 128};
constexpr std::array<const char*, 2> kBoxTitles = {kSpentBoxTitle, kSavingBoxTitle};

// The left and width of the value columns, by TLegalForm, then the best form's advantage.
constexpr std::array<int, 4> kColumnLefts = {161, 288, 416, 544};
constexpr std::array<int, 4> kColumnWidths = {122, 123, 123, 123};

// Creates one box with its frame, lines, headers, row titles and value labels, in the
// order in which they stack.
TTotalsBoxWidgets CreateBox(QWidget* window, std::size_t box)
{
    const std::string name = kBoxNames[box];
    TTotalsBoxWidgets w;
    w.Frame = new tk::GroupBox(window, name);
    w.Frame->SetBounds(8, kBoxTops[box], 681, 113);
    w.Frame->SetCaption(kBoxTitles[box]);
    w.HeaderLine = tk::MakeLine(w.Frame, name + "HeaderLine", 17, 42, 648, 1, tk::clGray);
    w.TitleLine = tk::MakeLine(w.Frame, name + "TitleLine", 160, 28, 1, 71, tk::clGray);
    w.FormHeaders[0] =
        tk::MakeLabel(w.Frame, name + kFormNames[0] + "Header", 160, 24, 99, 13, kFormTitles[0]);
    w.FormHeaders[0]->SetAlignment(tk::Alignment::Right);
    w.FormHeaders[1] =
        tk::MakeLabel(w.Frame, name + kFormNames[1] + "Header", 304, 24, 81, 13, kFormTitles[1]);
    w.FormHeaders[1]->SetAlignment(tk::Alignment::Right);
    w.FormHeaders[2] =
        tk::MakeLabel(w.Frame, name + kFormNames[2] + "Header", 416, 11, 121, 26, kFormTitles[2]);
    w.FormHeaders[2]->SetAlignment(tk::Alignment::Center);
    w.FormHeaders[2]->SetWordWrap(true);
    w.BestExtraHeader =
        tk::MakeLabel(w.Frame, name + "BestExtraHeader", 568, 11, 71, 26, kBestExtraTitle);
    w.BestExtraHeader->SetAlignment(tk::Alignment::Center);
    w.BestExtraHeader->SetWordWrap(true);
    w.BestExtraHeader->SetFontBold(true);
    w.BestExtraHeader->SetLineSpacing(kBoldLineGap);
    for (std::size_t phase = 0; phase < 3; ++phase)
        w.PhaseTitles[phase] = tk::MakeLabel(w.Frame, name + kPhaseNames[phase] + "Title", 16,
                                             kRowTops[phase], 0, 0, kPhaseTitles[phase]);
    w.PhaseTitles[static_cast<std::size_t>(TLifePhase::WholeLife)]->SetFontBold(true);
    // Column by column; the best form's advantage bold.
    for (std::size_t form = 0; form < 3; ++form)
        for (std::size_t phase = 0; phase < 3; ++phase)
            w.Totals[phase][form] =
                MakeValue(w.Frame, name + kPhaseNames[phase] + kFormNames[form], kColumnLefts[form],
                          kRowTops[phase], kColumnWidths[form], false);
    for (std::size_t phase = 0; phase < 3; ++phase)
        w.Differences[phase] = MakeValue(w.Frame, name + kPhaseNames[phase] + "Difference",
                                         kColumnLefts[3], kRowTops[phase], kColumnWidths[3], true);
    return w;
}

// The strip of display controls under the boxes.
constexpr TResultControlsStripLayout kStripLayout = {
    .ConstantPrices = {"ConstantPricesButton", 8, 247, 105, 17},
    .CurrentPrices = {"CurrentPricesButton", 8, 264, 121, 17},
    .BaseYearLabel = {"BaseYearLabel", 112, 248, 33, 13},
    .BaseYear = {"BaseYearSlider", 144, 248, 73, 14},
    .OpenOther = {"OpenGraphsButtonFrame",
                  {"OpenGraphsButton", 154, 266, 63, 14},
                  "Grafy",
                  tk::CursorShape::Arrow},
    .SeparatorBeforeShares = {"SeparatorBeforeShares", 232, 248, 1, 33},
    .SharesCaption = {"SharesCaption", 248, 248, 335, 13},
    .SoleTraderCaption = {"SoleTraderCaption", 248, 264, 0, 0},
    .SoleTraderShare = {"SoleTraderShareSlider", 312, 265, 73, 14},
    .SoleTraderLabel = {"SoleTraderShareLabel", 388, 265, 21, 13},
    .SoleTraderPercent = {"SoleTraderPercent", 408, 265, 0, 0},
    .CompanyOwnerCaption = {"CompanyOwnerCaption", 448, 264, 0, 0},
    .CompanyOwnerShare = {"CompanyOwnerShareSlider", 480, 265, 73, 14},
    .CompanyOwnerLabel = {"CompanyOwnerShareLabel", 556, 265, 21, 13},
    .CompanyOwnerPercent = {"CompanyOwnerPercent", 576, 265, 0, 0},
    .SeparatorAfterShares = {"SeparatorAfterShares", 602, 248, 1, 33},
    .MoveTogether = {"MoveTogetherBox", 616, 248, 74, 33},
    .MoveTogetherWraps = true,
};

// The texts one box shows.
TShownBoxTexts ShownTexts(const TTotalsBoxWidgets& box)
{
    TShownBoxTexts texts;
    for (std::size_t phase = 0; phase < 3; ++phase) {
        for (std::size_t form = 0; form < 3; ++form)
            texts.Values[phase][form] = box.Totals[phase][form]->Caption();
        texts.Extras[phase] = box.Differences[phase]->Caption();
    }
    return texts;
}

// Screen readers announce each figure by its column, row and box.
void NameFigures(int boxIndex, const TTotalsBoxWidgets& box)
{
    for (int phase = 0; phase < 3; ++phase) {
        for (int form = 0; form < 3; ++form)
            box.Totals[static_cast<std::size_t>(phase)][static_cast<std::size_t>(form)]
                ->SetAccessibleName(FigureName(boxIndex, phase, form));
        box.Differences[static_cast<std::size_t>(phase)]->SetAccessibleName(
            FigureName(boxIndex, phase, 3));
    }
}

// Lists one box: its totals, the best form by the whole-life row, the best form's
// differences to the employee with their colours, the best column's header bold and green.
void ListBox(const TTotals& totals, const TTotalsBoxWidgets& box, const std::string& currency)
{
    for (int phase = 0; phase < 3; ++phase)
        for (int form = 0; form < 3; ++form)
            box.Totals[phase][form]->SetCaption(MoneyText(totals[phase][form], currency));
    const TBestForm best = ChooseBest(totals);
    for (int phase = 0; phase < 3; ++phase) {
        box.Differences[phase]->SetCaption(MoneyText(best.Differences[phase], currency));
        box.Differences[phase]->SetFontColor(best.Colors[phase]);
    }
    tk::Label* header = box.FormHeaders[static_cast<int>(best.Best)];
    header->SetFontBold(true);
    header->SetFontColor(SignColor(1));
    // What bold green says to the eye.
    header->SetAccessibleDescription(kBestDescription);
}

} // namespace

NumbersWindow::NumbersWindow(TResultShared& shared)
    : tk::Form("Numbers", tk::BorderStyle::ToolWindow), shared_(shared)
{
    SetCaption("Výsledky v číslach");
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(tk::clBtnFace);
    SetFont(tk::WindowFont("Verdana", 8));

    // First the box in which everything earned is spent, then the one in which part of the
    // extra income is put aside; the same grid.
    for (std::size_t box = 0; box < Boxes.size(); ++box)
        Boxes[box] = CreateBox(this, box);

    Strip = BuildResultControlsStrip(this, kStripLayout);
    ResultsMarker = tk::MakeLabel(this, "ResultsMarker", 0, 120, 0, 0, "0");
    ResultsMarker->SetVisible(false);

    NameFigures(kSpentBox, Box(TTotalsBox::Spent));
    NameFigures(kSavingBox, Box(TTotalsBox::Saving));
    // Both boxes go to other programs as text.
    tk::AddCommand(*this, kCopyAsShownCaption, "Ctrl+C", [this] { CopyBoxes(); });
    tk::AddCommand(*this, kCopyNumbersCaption, "", [this] { CopyBoxesAsNumbers(); });

    registration_.Fill(shared_.Views[static_cast<int>(TResultWindow::Numbers)], this);
    registration_.Hold(shared_.ReceivedResults[static_cast<std::size_t>(TResultWindow::Numbers)],
                       false);
    registration_.Fill(shared_.OpenGraphsButton, GraphsButton());
    registration_.Fill(shared_.NumbersResultsMarker, ResultsMarker);
    registration_.Fill(shared_.NumbersForm, this);
    ConnectResultControls(shared_, TResultWindow::Numbers);

    OnCreate = [this] { FormCreate(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    GraphsButton()->OnClick = [this] { GraphsButtonClicked(); };
    Create();
}

// The registration empties the window's slots in the shared state.
NumbersWindow::~NumbersWindow() = default;

void NumbersWindow::FormCreate()
{
    SetLeft(0);
    SetTop(60);
}

void NumbersWindow::ShowTotals()
{
    for (const TTotalsBoxWidgets& box : Boxes) {
        for (tk::Label* header : box.FormHeaders) {
            header->SetFontBold(false);
            header->SetFontColor(tk::clBlack);
            header->SetAccessibleDescription("");
        }
    }
    ListBox(shared_.Store.SpentTotals, Box(TTotalsBox::Spent), shared_.Store.Currency);
    ListBox(shared_.Store.SavingTotals, Box(TTotalsBox::Saving), shared_.Store.Currency);
}

void NumbersWindow::CopyBoxes()
{
    tk::SetClipboardText(TabSeparated(NumbersWindowRows(ShownTexts(Box(TTotalsBox::Spent)),
                                                        ShownTexts(Box(TTotalsBox::Saving)))));
}

void NumbersWindow::CopyBoxesAsNumbers()
{
    // The amounts lose their currency: the column titles name it, as the CSV file's do.
    TTextRows rows = NumbersWindowRows(ShownTexts(Box(TTotalsBox::Spent)),
                                       ShownTexts(Box(TTotalsBox::Saving)), shared_.Store.Currency);
    for (std::vector<std::string>& row : rows)
        for (std::string& cell : row)
            cell = SpreadsheetNumber(cell, shared_.Store.Currency);
    tk::SetClipboardText(TabSeparated(rows));
}

void NumbersWindow::ComputeResults(int baseYear, bool inConstantPrices, int soleTraderShare,
                                   int companyOwnerShare)
{
    TWindowControls caller;
    caller.BaseYear = baseYear;
    caller.ConstantPrices = inConstantPrices;
    caller.SoleTraderShare = soleTraderShare;
    caller.CompanyOwnerShare = companyOwnerShare;
    ComputeForWindow(shared_, caller);
}

std::string NumbersWindow::MoneyText(double amount) const
{
    return zev::MoneyText(amount, shared_.Store.Currency);
}

void NumbersWindow::ReceiveResults(const TResultHandOff& handOff)
{
    HandOffToWindow(shared_, TResultWindow::Numbers, handOff);
}

void NumbersWindow::FormActivate()
{
    ResultWindowActivated(shared_, TResultWindow::Numbers);
}

void NumbersWindow::FormClose()
{
    ResultWindowClosed(shared_, TResultWindow::Numbers);
}

void NumbersWindow::GraphsButtonClicked()
{
    OpenOtherResultWindow(shared_, TResultWindow::Numbers);
}

} // namespace zev
