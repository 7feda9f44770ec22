#include "ui/period_editor.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "toolkit/window_parts.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <algorithm>
#include <vector>

namespace zev {

namespace {

constexpr int kColumnWidth = 71;
// The value column beside the vertical scroll bar.
constexpr int kNarrowValueColumn = 54;
// Grid rows (header included) that fit without the vertical scroll bar.
constexpr int kRowsWithoutScrollBar = 10;

} // namespace

PeriodEditor::PeriodEditor(TInputModel& model)
    : tk::Form("PeriodEditor", tk::BorderStyle::SizeToolWindow), model_(model)
{
    SetCaption("Príjmové skupiny");
    SetClientSize(225, 287);

    Description = new tk::Label(this, "Description");
    // Three lines high: the longest description takes three lines, which fit in the room
    // down to the grid.
    Description->SetBounds(4, 4, 217, 36);
    Description->SetFont(tk::WindowFont("Tahoma", 8));
    Description->SetAlignment(tk::Alignment::Center);
    Description->SetWordWrap(true);

    PeriodGrid = new tk::StringGrid(this, "PeriodGrid");
    PeriodGrid->SetBounds(4, 40, 217, 191);
    PeriodGrid->SetFont(tk::WindowFont("Verdana", 8));
    PeriodGrid->SetColCount(3);
    PeriodGrid->SetRowCount(2);
    PeriodGrid->SetDefaultColWidth(kColumnWidth);
    PeriodGrid->SetDefaultRowHeight(18);
    PeriodGrid->SetAccessibleName(Caption());

    AddPeriodButton = new tk::Button(this, "AddPeriodButton");
    AddPeriodButton->SetBounds(4, 231, 109, 17);
    AddPeriodButton->SetCaption("pridaj obdobie");
    AddPeriodButton->SetFont(tk::WindowFont("Tahoma", 8));
    AddPeriodButton->SetCursor(tk::CursorShape::HandPoint);
    AddPeriodButton->OnMouseDown = [this] { AddPeriodPressed(); };

    RemovePeriodButton = new tk::Button(this, "RemovePeriodButton");
    RemovePeriodButton->SetBounds(112, 231, 109, 17);
    RemovePeriodButton->SetCaption("uber obdobie");
    RemovePeriodButton->SetFont(tk::WindowFont("Tahoma", 8));
    RemovePeriodButton->SetCursor(tk::CursorShape::HandPoint);
    RemovePeriodButton->OnMouseDown = [this] { RemovePeriodPressed(); };

    OkButton = new tk::Button(this, "OkButton");
    OkButton->SetBounds(4, 256, 75, 25);
    OkButton->SetCaption("OK");
    OkButton->SetFont(tk::WindowFont("Verdana", 8));
    OkButton->SetCursor(tk::CursorShape::HandPoint);
    OkButton->SetDefault(true);
    OkButton->OnClick = [this] { OkClicked(); };

    CancelButton = new tk::Button(this, "CancelButton");
    CancelButton->SetBounds(146, 256, 75, 25);
    CancelButton->SetCaption("Cancel");
    CancelButton->SetFont(tk::WindowFont("Verdana", 8));
    CancelButton->SetCursor(tk::CursorShape::HandPoint);
    CancelButton->SetCancel(true);
    CancelButton->OnClick = [this] { CancelClicked(); };

    IndicatorNumber = new tk::Label(this, "IndicatorNumber");
    IndicatorNumber->SetBounds(88, 256, 6, 13);
    IndicatorNumber->SetCaption("0");
    IndicatorNumber->SetVisible(false);

    CentreOnScreen();
    Create();
}

void PeriodEditor::CentreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->geometry();
    SetLeft(area.left() + (area.width() - Width()) / 2);
    SetTop(area.top() + (area.height() - Height()) / 2);
}

void PeriodEditor::Open(int indicator)
{
    if (indicator < 1 || indicator > kIndicatorCount)
        return;
    // A failing read stops the opening before the dialog is shown.
    const TEditorContents contents = model_.OpenEditor(indicator);

    Show();
    PeriodGrid->SetCell(0, 0, "Od roku");
    PeriodGrid->SetCell(1, 0, "Do roku");
    SetCaption("Úprava parametrov");
    IndicatorNumber->SetCaption(IntegerToText(indicator));
    PeriodGrid->SetCell(2, 0, contents.Title);
    Description->SetCaption(contents.Description);
    PeriodGrid->SetAccessibleName(contents.Description);

    // A table without a row in use still gets one (empty) data row under the header, so
    // that there is a row to type the first period into.
    const int rowsInUse = static_cast<int>(contents.Rows.size());
    PeriodGrid->SetRowCount(std::max(rowsInUse, 1) + 1);
    for (int r = 1; r <= rowsInUse; ++r)
        for (int c = 0; c < 3; ++c)
            PeriodGrid->SetCell(
                c, r, contents.Rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)]);
    if (rowsInUse == 0) {
        for (int c = 0; c < 3; ++c)
            PeriodGrid->SetCell(c, 1, "");
    }
    FitValueColumn();

    Show(); // to the front
    PeriodGrid->SetFocus();
}

void PeriodEditor::FitValueColumn()
{
    PeriodGrid->SetColWidth(2, PeriodGrid->RowCount() > kRowsWithoutScrollBar ? kNarrowValueColumn
                                                                              : kColumnWidth);
}

void PeriodEditor::AddPeriodPressed()
{
    PeriodGrid->SetRowCount(PeriodGrid->RowCount() + 1);
    FitValueColumn();
    PeriodGrid->SetFocus();
}

void PeriodEditor::RemovePeriodPressed()
{
    // The header and one data row always remain.
    if (PeriodGrid->RowCount() > 2)
        PeriodGrid->SetRowCount(PeriodGrid->RowCount() - 1);
    FitValueColumn();
    PeriodGrid->SetFocus();
}

void PeriodEditor::OkClicked()
{
    // A cell still being typed into counts with what it shows.
    PeriodGrid->CommitEdit();

    std::vector<TPeriodRowTexts> rows;
    for (int r = 1; r < PeriodGrid->RowCount(); ++r)
        rows.push_back({PeriodGrid->Cell(0, r), PeriodGrid->Cell(1, r), PeriodGrid->Cell(2, r)});
    const int indicator = TextToInteger(IndicatorNumber->Caption());

    // The engine trims the rows to the leading complete ones before it writes or refuses
    // anything; the grid shows the same rows either way, so that a failing cell can be
    // corrected and the confirmation repeated.
    const auto showTrimmedRows = [&] {
        PeriodGrid->SetRowCount(static_cast<int>(rows.size()) + 1);
        FitValueColumn();
    };
    try {
        model_.ConfirmEditor(indicator, rows);
    } catch (const Failure&) {
        showTrimmedRows();
        throw;
    }
    showTrimmedRows();

    if (indicator >= 1 && indicator <= kIndicatorCount && OnConfirmed)
        OnConfirmed(indicator);
    Close();
}

void PeriodEditor::CancelClicked()
{
    Close();
}

} // namespace zev
