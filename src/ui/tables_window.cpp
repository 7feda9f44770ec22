#include "ui/tables_window.h"

#include "base/numeric.h"
#include "engine/text_file.h"
#include "results/result_model.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "toolkit/application.h"
#include "toolkit/commands.h"

namespace zev {

namespace {

constexpr int kClientWidth = 315;
constexpr int kClientHeight = 598;

// The grid: its designed place and width, the height that shows the header and 25 rows,
// and the width without the room of the vertical scroll bar.
constexpr int kGridLeft = 5;
constexpr int kGridTop = 3;
constexpr int kGridDesignedHeight = 497;
constexpr int kGridWidth = 305;
constexpr int kScrollBarWidth = 17;
constexpr int kRowsWithoutScrolling = 25;
constexpr int kGridScrollingHeight = 495;
constexpr int kRowHeight = 18;
constexpr int kYearColumnWidth = 40;
constexpr int kAmountColumnWidth = 81;

// The client height of the numbers and graphs windows as designed.
constexpr int kResultWindowClientHeight = 287;
// The frame of a tool window the design counts with: this window, as tall as the numbers
// and graphs windows together, has its designed client height with it.
constexpr int kDesignedFrameHeight = kClientHeight - 2 * kResultWindowClientHeight;
// Room below the lowest control ("rovnako posúvať %", 576 + 17) in the design.
constexpr int kBottomMargin = kClientHeight - (576 + 17);

// Every label of this window is in Verdana 7 pt.
tk::Label* MakeSmallLabel(QWidget* parent, const char* name, int left, int top, int width,
                          int height, const std::string& caption)
{
    tk::Label* label = tk::MakeLabel(parent, name, left, top, width, height, caption);
    label->SetFont(tk::DesignFont("Verdana", 7));
    return label;
}

// A radio button's caption without the blanks it has for its place.
std::string TrimmedCaption(const tk::RadioButton* radio)
{
    std::string caption = radio->Caption();
    while (!caption.empty() && caption.back() == ' ')
        caption.pop_back();
    return caption;
}

} // namespace

TablesWindow::TablesWindow(TResultShared& shared)
    : tk::Form("Tables", tk::BorderStyle::ToolWindow), shared_(shared)
{
    SetCaption("Tabuľky príjmov/dôchodkov v jednotlivých rokoch");
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(tk::clBtnFace);
    SetFont(tk::DesignFont("Verdana", 8));
    createdClientWidth_ = ClientWidth();

    StringGrid1 = new tk::StringGrid(this, "StringGrid1");
    StringGrid1->SetBounds(kGridLeft, kGridTop, kGridWidth, kGridDesignedHeight);
    StringGrid1->SetFont(tk::DesignFont("Tahoma", 8));
    StringGrid1->SetColCount(4);
    StringGrid1->SetDefaultColWidth(kAmountColumnWidth);
    StringGrid1->SetDefaultRowHeight(kRowHeight);

    RadioButton1 = MakePriceBasisButton(this, "RadioButton1", 5, 512, 89, "v cenách roku ", true);
    RadioButton1->SetFont(tk::DesignFont("Verdana", 7));
    Label1 = MakeSmallLabel(this, "Label1", 94, 514, 28, 13, "2008");
    ScrollBar3 = MakeResultSlider(this, "ScrollBar3", 128, 514, 59, 12, -5, 2008, 2008);
    RadioButton2 =
        MakePriceBasisButton(this, "RadioButton2", 197, 512, 113, "v bežných cenách", false);
    RadioButton2->SetFont(tk::DesignFont("Verdana", 7));
    Shape1 = new tk::Shape(this, "Shape1");
    Shape1->SetBounds(4, 536, 300, 1);
    Label33 = MakeSmallLabel(this, "Label33", 8, 544, 290, 12,
                             "koľko % zárobku navyše oproti zamestnancovi si odkladá:");
    Label33->SetWordWrap(true);
    Label43 = MakeSmallLabel(this, "Label43", 8, 561, 51, 12, "živnostník");
    ScrollBar1 = MakeResultSlider(this, "ScrollBar1", 64, 562, 65, 12, 0, 100, 50);
    Label45 = MakeSmallLabel(this, "Label45", 135, 561, 21, 13, "50");
    Label46 = MakeSmallLabel(this, "Label46", 158, 561, 11, 12, "%");
    Label44 = MakeSmallLabel(this, "Label44", 174, 561, 25, 12, "s.r.o.");
    ScrollBar2 = MakeResultSlider(this, "ScrollBar2", 203, 562, 65, 12, 0, 100, 50);
    Label32 = MakeSmallLabel(this, "Label32", 272, 561, 21, 13, "50");
    Label34 = MakeSmallLabel(this, "Label34", 296, 561, 11, 12, "%");
    CheckBox1 = MakeMoveTogetherBox(this, 8, 576, 137, 17, /*wrap=*/false, /*tabStop=*/false);

    // In this window ScrollBar3 is the base year, ScrollBar1 and ScrollBar2 the shares.
    controls_.ConstantPrices = RadioButton1;
    controls_.CurrentPrices = RadioButton2;
    controls_.BaseYear = ScrollBar3;
    controls_.BaseYearLabel = Label1;
    controls_.SoleTraderShare = ScrollBar1;
    controls_.SoleTraderLabel = Label45;
    controls_.CompanyOwnerShare = ScrollBar2;
    controls_.CompanyOwnerLabel = Label32;
    controls_.MoveTogether = CheckBox1;

    // Screen readers call the grid by the window's caption and each slider by what it sets.
    StringGrid1->SetAccessibleName(Caption());
    ScrollBar3->SetAccessibleName(TrimmedCaption(RadioButton1));
    ScrollBar1->SetAccessibleName(Label33->Caption() + " " + Label43->Caption());
    ScrollBar2->SetAccessibleName(Label33->Caption() + " " + Label44->Caption());

    // The figures go to other programs: a block of cells to copy, the whole table as CSV.
    StringGrid1->SetRangeSelect(true);
    tk::AddCommand(*StringGrid1, "Kopírovať", "Ctrl+C", [this] { CopyCells(); });
    tk::AddCommand(*StringGrid1, "Uložiť ako CSV…", "", [this] { SaveCsv(); });
    ChooseCsvFile = [this] {
        return tk::AskSaveFileName(this, "Uložiť ako CSV", "tabulky.csv", "CSV (*.csv)");
    };

    shared_.Views[static_cast<int>(TResultWindow::Tables)] = this;
    ConnectResultControls(shared_, TResultWindow::Tables);

    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnActivate = [this] { FormActivate(); };
    OnClose = [this] { FormClose(); };
    Create();
}

TablesWindow::~TablesWindow()
{
    if (shared_.Views[static_cast<int>(TResultWindow::Tables)] == this)
        shared_.Views[static_cast<int>(TResultWindow::Tables)] = nullptr;
}

void TablesWindow::FormCreate()
{
    SetTop(180);
    SetLeft(120);
}

void TablesWindow::FormShow()
{
    StringGrid1->SetFocus();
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

    StringGrid1->SetColWidth(0, kYearColumnWidth);

    StringGrid1->SetCell(0, 0, "rok");
    StringGrid1->SetCell(1, 0, "zamestnanec");
    StringGrid1->SetCell(2, 0, "živnostník");
    StringGrid1->SetCell(3, 0, "s.r.o.");

    const double rows =
        RoundHalfEven(years.ViewWorkYears) + RoundHalfEven(years.ViewRetirementYears);
    const int n = rows > 0 ? static_cast<int>(rows) : 0;
    StringGrid1->SetRowCount(n + 1);

    const std::int64_t firstYear = RoundToInt64(years.ViewStartYear);
    for (int k = 1; k <= n; ++k) {
        const int r = k - 1;
        StringGrid1->SetCell(0, k, IntegerToText(firstYear + r));
        StringGrid1->SetCell(1, k, St(ShownIncome(store, TLegalForm::Employee, r)));
        StringGrid1->SetCell(2, k, St(ShownIncome(store, TLegalForm::SoleTrader, r)));
        StringGrid1->SetCell(3, k, St(ShownIncome(store, TLegalForm::CompanyOwner, r)));
    }

    // Up to 25 rows the grid shows them all and needs no room for the scroll bar.
    if (n > kRowsWithoutScrolling) {
        StringGrid1->SetBounds(kGridLeft, kGridTop, kGridWidth, kGridScrollingHeight);
        SetClientWidth(createdClientWidth_);
    } else {
        StringGrid1->SetBounds(kGridLeft, kGridTop, kGridWidth - kScrollBarWidth,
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
        columns = StringGrid1->SelectedColumns();
        rows = StringGrid1->SelectedRows();
    }
    if (columns.empty() || rows.empty()) {
        columns.clear();
        rows.clear();
        for (int c = 0; c < StringGrid1->ColCount(); ++c)
            columns.push_back(c);
        for (int r = 1; r < StringGrid1->RowCount(); ++r)
            rows.push_back(r);
    }
    rows.insert(rows.begin(), 0); // the header row first
    TTextRows texts;
    for (const int r : rows) {
        std::vector<std::string>& row = texts.emplace_back();
        for (const int c : columns)
            row.push_back(StringGrid1->Cell(c, r));
    }
    return texts;
}

void TablesWindow::CopyCells()
{
    StringGrid1->CommitEdit();
    tk::SetClipboardText(TabSeparated(GridRows(/*selectedOnly=*/true)));
}

void TablesWindow::SaveCsv()
{
    StringGrid1->CommitEdit();
    std::string path = ChooseCsvFile ? ChooseCsvFile() : std::string();
    if (path.empty())
        return;
    if (std::filesystem::path(path).extension().empty())
        path += ".csv";
    SaveTextFile(path, SpreadsheetCsv(GridRows(/*selectedOnly=*/false)));
}

int TablesWindow::ToolWindowFrame() const
{
    // Any result window that has been shown has the frame of this style; the main window's
    // is the nearest guess after that; the designed one when no window has been shown.
    const std::array<const tk::Form*, 4> shown = {this, shared_.NumbersForm, shared_.GraphsForm,
                                                  tk::Application::Instance().MainForm()};
    for (const tk::Form* form : shown)
        if (form != nullptr && form->FrameKnown())
            return form->FrameHeight();
    return kDesignedFrameHeight;
}

int TablesWindow::FittingClientHeight() const
{
    // As tall as the numbers window and the graphs window standing one above the other
    // (outer heights). A window that has not been shown yet has no frame: it counts with
    // the frame of one that has, and a missing graphs window with its designed size.
    const int guessedFrame = ToolWindowFrame();
    const auto outerHeight = [&](const tk::Form* form) {
        if (form == nullptr)
            return kResultWindowClientHeight + guessedFrame;
        return form->ClientHeight() + (form->FrameKnown() ? form->FrameHeight() : guessedFrame);
    };
    const int ownFrame = FrameKnown() ? FrameHeight() : guessedFrame;
    const int besideTheOthers =
        outerHeight(shared_.NumbersForm) + outerHeight(shared_.GraphsForm) - ownFrame;
    // A thinner frame than the designed one would cut off the lowest controls.
    const int lowestControlNeeds = CheckBox1->Top() + CheckBox1->Height() + kBottomMargin;
    return std::max(besideTheOthers, lowestControlNeeds);
}

} // namespace zev
