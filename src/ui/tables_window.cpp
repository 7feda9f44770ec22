#include "ui/tables_window.h"
#include "toolkit/window_parts.h"

#include "base/numeric.h"
#include "base/text_file.h"
#include "results/money_text.h"
#include "results/result_store.h"
#include "results/result_window.h"
#include "views/shown_figures.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "toolkit/application.h"
#include "toolkit/commands.h"

namespace zev {

namespace {

constexpr int kClientWidth = 315;
constexpr int kClientHeight = 598;

// The grid: its place and width, its height when created, the height that shows the
// header and 25 rows, and the width without the room of the vertical scroll bar.
constexpr int kGridLeft = 5;
constexpr int kGridTop = 3;
constexpr int kGridCreatedHeight = 497;
constexpr int kGridWidth = 305;
constexpr int kScrollBarWidth = 17;
constexpr int kRowsWithoutScrolling = 25;
constexpr int kGridScrollingHeight = 495;
constexpr int kRowHeight = 18;
constexpr int kYearColumnWidth = 40;
constexpr int kAmountColumnWidth = 81;

// The client height of the numbers and graphs windows when created.
constexpr int kResultWindowClientHeight = 287;
// The frame of a tool window counted with while no frame is known: with it, this window's
// client height at creation makes it as tall as the numbers and graphs windows together.
constexpr int kAssumedFrameHeight = kClientHeight - 2 * kResultWindowClientHeight;
// Room below the lowest control ("rovnako posúvať %", 576 + 17) at creation.
constexpr int kBottomMargin = kClientHeight - (576 + 17);

// The strip of display controls under the grid, every label and radio button in Verdana
// 7 pt.
constexpr TResultControlsStripLayout kStripLayout = {
    .ConstantPrices = {"ConstantPricesButton", 5, 512, 89, 17},
    .ConstantPricesCaption = "v cenách roku ",
    .CurrentPrices = {"CurrentPricesButton", 197, 512, 113, 17},
    .CurrentPricesAfterBaseYear = true,
    .BaseYearLabel = {"BaseYearLabel", 94, 514, 28, 13},
    .BaseYear = {"BaseYearSlider", 128, 514, 59, 12},
    .SeparatorBeforeShares = {"SeparatorBeforeShares", 4, 536, 300, 1},
    .SharesCaption = {"SharesCaption", 8, 544, 290, 12},
    .SharesCaptionWraps = true,
    .SoleTraderCaption = {"SoleTraderCaption", 8, 561, 51, 12},
    .SoleTraderShare = {"SoleTraderShareSlider", 64, 562, 65, 12},
    .SoleTraderLabel = {"SoleTraderShareLabel", 135, 561, 21, 13},
    .SoleTraderPercent = {"SoleTraderPercent", 158, 561, 11, 12},
    .CompanyOwnerCaption = {"CompanyOwnerCaption", 174, 561, 25, 12},
    .CompanyOwnerShare = {"CompanyOwnerShareSlider", 203, 562, 65, 12},
    .CompanyOwnerLabel = {"CompanyOwnerShareLabel", 272, 561, 21, 13},
    .CompanyOwnerPercent = {"CompanyOwnerPercent", 296, 561, 11, 12},
    .MoveTogether = {"MoveTogetherBox", 8, 576, 137, 17},
    .SmallFont = true,
};

} // namespace

TablesWindow::TablesWindow(TResultShared& shared)
    : tk::Form("Tables", tk::BorderStyle::ToolWindow), shared_(shared)
{
    SetCaption("Tabuľky príjmov/dôchodkov v jednotlivých rokoch");
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(tk::clBtnFace);
    SetFont(tk::WindowFont("Verdana", 8));
    createdClientWidth_ = ClientWidth();

    Grid = new tk::StringGrid(this, "Grid");
    Grid->SetBounds(kGridLeft, kGridTop, kGridWidth, kGridCreatedHeight);
    Grid->SetFont(tk::WindowFont("Tahoma", 8));
    Grid->SetColCount(4);
    Grid->SetDefaultColWidth(kAmountColumnWidth);
    Grid->SetDefaultRowHeight(kRowHeight);

    Strip = BuildResultControlsStrip(this, kStripLayout);

    // Under the grid, what its amounts are: a year's, after the share put aside (the first
    // month under the main window's answer is before it).
    BasisNote = tk::MakeLabel(this, "BasisNote", kGridLeft + 3, kGridTop + kGridCreatedHeight,
                              kGridWidth - kScrollBarWidth - 6, 12, kTableBasisNote);
    BasisNote->SetFont(tk::WindowFont("Verdana", 7));

    // Screen readers call the grid by the window's caption.
    Grid->SetAccessibleName(Caption());

    // The figures go to other programs: a block of cells to copy, the whole table as CSV.
    Grid->SetRangeSelect(true);
    tk::AddCommand(*Grid, kCopyAsShownCaption, "Ctrl+C", [this] { CopyCells(); });
    tk::AddCommand(*Grid, kCopyNumbersCaption, "", [this] { CopyCellsAsNumbers(); });
    tk::AddCommand(*Grid, "Uložiť ako CSV…", "", [this] { SaveCsv(); });
    ChooseCsvFile = [this] {
        return tk::AskSaveFileName(this, "Uložiť ako CSV", "tabulky.csv", "CSV (*.csv)");
    };

    registration_.Fill(shared_.Views[static_cast<int>(TResultWindow::Tables)], this);
    registration_.Hold(shared_.ReceivedResults[static_cast<std::size_t>(TResultWindow::Tables)],
                       false);
    ConnectResultControls(shared_, TResultWindow::Tables);

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    Create();
}

// The registration empties the window's slot in the shared state.
TablesWindow::~TablesWindow() = default;

void TablesWindow::FormCreate()
{
    SetTop(180);
    SetLeft(120);
}

void TablesWindow::FormShow()
{
    Grid->SetFocus();
}

void TablesWindow::FormActivate()
{
    ResultWindowActivated(shared_, TResultWindow::Tables);
}

void TablesWindow::FormClose()
{
    ResultWindowClosed(shared_, TResultWindow::Tables);
}

void TablesWindow::ReceiveResults(const TResultHandOff& handOff)
{
    HandOffToWindow(shared_, TResultWindow::Tables, handOff);
}

void TablesWindow::DrawResults()
{
    const ResultStore& store = shared_.Store;
    const TViewYears& years = shared_.ViewYears;

    Grid->SetColWidth(0, kYearColumnWidth);

    Grid->SetCell(0, 0, "rok");
    Grid->SetCell(1, 0, "zamestnanec");
    Grid->SetCell(2, 0, "živnostník");
    Grid->SetCell(3, 0, "s.r.o.");

    const double rows =
        RoundHalfEven(years.ViewWorkYears) + RoundHalfEven(years.ViewRetirementYears);
    const int n = rows > 0 ? static_cast<int>(rows) : 0;
    Grid->SetRowCount(n + 1);

    const std::int64_t firstYear = RoundToInt64(years.ViewStartYear);
    for (int k = 1; k <= n; ++k) {
        const int r = k - 1;
        Grid->SetCell(0, k, IntegerToText(firstYear + r));
        Grid->SetCell(1, k, MoneyText(ShownIncome(store, TLegalForm::Employee, r), store.Currency));
        Grid->SetCell(2, k,
                      MoneyText(ShownIncome(store, TLegalForm::SoleTrader, r), store.Currency));
        Grid->SetCell(3, k,
                      MoneyText(ShownIncome(store, TLegalForm::CompanyOwner, r), store.Currency));
    }

    // Up to 25 rows the grid shows them all and needs no room for the scroll bar.
    if (n > kRowsWithoutScrolling) {
        Grid->SetBounds(kGridLeft, kGridTop, kGridWidth, kGridScrollingHeight);
        SetClientWidth(createdClientWidth_);
    } else {
        Grid->SetBounds(kGridLeft, kGridTop, kGridWidth - kScrollBarWidth,
                        (kRowHeight + 1) * n + kRowHeight + 2);
        SetClientWidth(createdClientWidth_ - kScrollBarWidth);
    }

    SetClientHeight(FittingClientHeight());
}

TTextRows TablesWindow::GridRows(bool selectedOnly) const
{
    std::vector<int> columns;
    std::vector<int> rows;
    if (selectedOnly) {
        columns = Grid->SelectedColumns();
        rows = Grid->SelectedRows();
    }
    if (columns.empty() || rows.empty()) {
        columns.clear();
        rows.clear();
        for (int c = 0; c < Grid->ColCount(); ++c)
            columns.push_back(c);
        for (int r = 1; r < Grid->RowCount(); ++r)
            rows.push_back(r);
    }
    rows.insert(rows.begin(), 0); // the header row first
    TTextRows texts;
    for (const int r : rows) {
        std::vector<std::string>& row = texts.emplace_back();
        for (const int c : columns)
            row.push_back(Grid->Cell(c, r));
    }
    return texts;
}

void TablesWindow::CopyCells()
{
    Grid->CommitEdit();
    tk::SetClipboardText(TabSeparated(GridRows(/*selectedOnly=*/true)));
}

TTextRows TablesWindow::GridRowsAsNumbers(bool selectedOnly) const
{
    TTextRows rows = GridRows(selectedOnly);
    const std::string& currency = shared_.Store.Currency;
    for (std::vector<std::string>& row : rows)
        for (std::string& cell : row)
            cell = SpreadsheetNumber(cell, currency);
    // Every column but the year's holds amounts.
    const std::string yearTitle = Grid->Cell(0, 0);
    if (!rows.empty())
        for (std::string& title : rows.front())
            if (title != yearTitle)
                title = AmountColumnTitle(title, currency);
    return rows;
}

void TablesWindow::CopyCellsAsNumbers()
{
    Grid->CommitEdit();
    tk::SetClipboardText(TabSeparated(GridRowsAsNumbers(/*selectedOnly=*/true)));
}

void TablesWindow::SaveCsv()
{
    Grid->CommitEdit();
    std::string path = ChooseCsvFile ? ChooseCsvFile() : std::string();
    if (path.empty())
        return;
    if (std::filesystem::path(path).extension().empty())
        path += ".csv";
    // The amounts lose their currency in the file: under other than the first rules the
    // header of each amount's column names it.
    SaveTextFile(path,
                 SpreadsheetCsv(GridRowsAsNumbers(/*selectedOnly=*/false), shared_.Store.Currency));
}

int TablesWindow::ToolWindowFrame() const
{
    // Any result window that has been shown has the frame of this style; the main window's
    // is the nearest guess after that; the assumed one when no window has been shown.
    const std::array<const tk::Form*, 4> shown = {this, shared_.NumbersForm, shared_.GraphsForm,
                                                  tk::Application::Instance().MainForm()};
    for (const tk::Form* form : shown)
        if (form != nullptr && form->FrameKnown())
            return form->FrameHeight();
    return kAssumedFrameHeight;
}

int TablesWindow::FittingClientHeight() const
{
    // As tall as the numbers window and the graphs window standing one above the other
    // (outer heights). A window that has not been shown yet has no frame: it counts with
    // the frame of one that has, and a missing graphs window with its size at creation.
    const int guessedFrame = ToolWindowFrame();
    const auto outerHeight = [&](const tk::Form* form) {
        if (form == nullptr)
            return kResultWindowClientHeight + guessedFrame;
        return form->ClientHeight() + (form->FrameKnown() ? form->FrameHeight() : guessedFrame);
    };
    const int ownFrame = FrameKnown() ? FrameHeight() : guessedFrame;
    const int besideTheOthers =
        outerHeight(shared_.NumbersForm) + outerHeight(shared_.GraphsForm) - ownFrame;
    // A thinner frame than the assumed one would cut off the lowest controls.
    const int lowestControlNeeds =
        Strip.MoveTogether->Top() + Strip.MoveTogether->Height() + kBottomMargin;
    return std::max(besideTheOthers, lowestControlNeeds);
}

} // namespace zev
