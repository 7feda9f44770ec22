#include "ui/period_editor.h"

#include "base/failure.h"
#include "base/numeric.h"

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
    : tk::Form("Dialog", tk::BorderStyle::SizeToolWindow), model_(model)
{
    SetCaption("Príjmové skupiny");
    SetClientSize(225, 287);

    Label1 = new tk::Label(this, "Label1");
    // Designed 27 pixels high; the longest description takes three lines, which fit in
    // the room down to the grid.
    Label1->SetBounds(4, 4, 217, 36);
    Label1->SetFont(tk::DesignFont("Tahoma", 8));
    Label1->SetAlignment(tk::Alignment::Center);
    Label1->SetWordWrap(true);

    StringGrid1 = new tk::StringGrid(this, "StringGrid1");
    StringGrid1->SetBounds(4, 40, 217, 191);
    StringGrid1->SetFont(tk::DesignFont("Verdana", 8));
    StringGrid1->SetColCount(3);
    StringGrid1->SetRowCount(2);
    StringGrid1->SetDefaultColWidth(kColumnWidth);
    StringGrid1->SetDefaultRowHeight(18);
    StringGrid1->SetAccessibleName(Caption());

    Button1 = new tk::Button(this, "Button1");
    Button1->SetBounds(4, 231, 109, 17);
    Button1->SetCaption("pridaj obdobie");
    Button1->SetFont(tk::DesignFont("Tahoma", 8));
    Button1->SetCursor(tk::CursorShape::HandPoint);
    Button1->OnMouseDown = [this] { Button1MouseDown(); };

    Button2 = new tk::Button(this, "Button2");
    Button2->SetBounds(112, 231, 109, 17);
    Button2->SetCaption("uber obdobie");
    Button2->SetFont(tk::DesignFont("Tahoma", 8));
    Button2->SetCursor(tk::CursorShape::HandPoint);
    Button2->OnMouseDown = [this] { Button2MouseDown(); };

    OKBtn = new tk::Button(this, "OKBtn");
    OKBtn->SetBounds(4, 256, 75, 25);
    OKBtn->SetCaption("OK");
    OKBtn->SetFont(tk::DesignFont("Verdana", 8));
    OKBtn->SetCursor(tk::CursorShape::HandPoint);
    OKBtn->SetDefault(true);
    OKBtn->OnClick = [this] { OKBtnClick(); };

    CancelBtn = new tk::Button(this, "CancelBtn");
    CancelBtn->SetBounds(146, 256, 75, 25);
    CancelBtn->SetCaption("Cancel");
    CancelBtn->SetFont(tk::DesignFont("Verdana", 8));
    CancelBtn->SetCursor(tk::CursorShape::HandPoint);
    CancelBtn->SetCancel(true);
    CancelBtn->OnClick = [this] { CancelBtnClick(); };

    Label2 = new tk::Label(this, "Label2");
    Label2->SetBounds(88, 256, 6, 13);
    Label2->SetCaption("0");
    Label2->SetVisible(false);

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
    StringGrid1->SetCell(0, 0, "Od roku");
    StringGrid1->SetCell(1, 0, "Do roku");
    SetCaption("Úprava parametrov");
    Label2->SetCaption(IntegerToText(indicator));
    StringGrid1->SetCell(2, 0, contents.Title);
    Label1->SetCaption(contents.Description);
    StringGrid1->SetAccessibleName(contents.Description);

    // A table without a row in use still gets one (empty) data row under the header, so
    // that there is a row to type the first period into.
    const int rowsInUse = static_cast<int>(contents.Rows.size());
    StringGrid1->SetRowCount(std::max(rowsInUse, 1) + 1);
    for (int r = 1; r <= rowsInUse; ++r)
        for (int c = 0; c < 3; ++c)
            StringGrid1->SetCell(
                c, r, contents.Rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)]);
    if (rowsInUse == 0) {
        for (int c = 0; c < 3; ++c)
            StringGrid1->SetCell(c, 1, "");
    }
    FitValueColumn();

    Show(); // to the front
    StringGrid1->SetFocus();
}

void PeriodEditor::FitValueColumn()
{
    StringGrid1->SetColWidth(2, StringGrid1->RowCount() > kRowsWithoutScrollBar ? kNarrowValueColumn
                                                                                : kColumnWidth);
}

void PeriodEditor::Button1MouseDown()
{
    StringGrid1->SetRowCount(StringGrid1->RowCount() + 1);
    FitValueColumn();
    StringGrid1->SetFocus();
}

void PeriodEditor::Button2MouseDown()
{
    // The header and one data row always remain.
    if (StringGrid1->RowCount() > 2)
        StringGrid1->SetRowCount(StringGrid1->RowCount() - 1);
    FitValueColumn();
    StringGrid1->SetFocus();
}

void PeriodEditor::OKBtnClick()
{
    // A cell still being typed into counts with what it shows.
    StringGrid1->CommitEdit();

    std::vector<TPeriodRowTexts> rows;
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        rows.push_back({StringGrid1->Cell(0, r), StringGrid1->Cell(1, r), StringGrid1->Cell(2, r)});
    const int indicator = TextToInteger(Label2->Caption());

    // The engine trims the rows to the leading complete ones before it writes or refuses
    // anything; the grid shows the same rows either way, so that a failing cell can be
    // corrected and the confirmation repeated.
    const auto showTrimmedRows = [&] {
        StringGrid1->SetRowCount(static_cast<int>(rows.size()) + 1);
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

void PeriodEditor::CancelBtnClick()
{
    Close();
}

} // namespace zev
