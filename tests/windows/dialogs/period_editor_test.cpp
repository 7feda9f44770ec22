// The period editor, driven through its own controls: opening for each indicator, adding
// and removing rows, confirming into the engine's period tables (completion up to the end
// year, trimming at the first empty cell, conversion failures with their partial effect,
// the 200-row limit) and leaving without a change.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "base/numeric.h"
#include "engine/engine_state.h"
#include "engine/parameters.h"
#include "engine/period_confirmation.h"
#include "engine/types.h"
#include "flow/input_model.h"
#include "toolkit/application.h"
#include "ui/period_editor.h"
#include "window_test_fixture.h"

namespace zev {
namespace {

using Messages = std::vector<std::string>;
using Rows = std::vector<TPeriodRowTexts>;

// Each test gets its own state, model and dialog. The checks compare what the grid shows with what
// stands in the engine's tables, so a test tells an edit that is only on screen from one that has
// been confirmed.
class PeriodEditorTest : public test::WindowTest {
protected:
    PeriodEditorTest() : state(std::make_unique<TEngineState>()), model(*state), dialog(model)
    {
        // This must run before a test opens an indicator: the tables and single values that the
        // expectations start from, such as 2008 to 2045 at 3.42 for indicator 1, come from this
        // read.
        ReadParameters(*state, model); // the start-up read: default periods 2008 - 2045
        // The callback keeps the indicators in the order of their confirmations, repeats included.
        // An empty list therefore proves that no confirmation was announced.
        dialog.OnConfirmed = [this](int indicator) { confirmed.push_back(indicator); };
    }

    // Opens as the main window's icon handler does: a failure is reported by the layer.
    void OpenFromIcon(int indicator)
    {
        tk::RunHandler([&] { dialog.Open(indicator); });
    }

    // For tests that depend on focus or on typed keys. The result must be checked, since a window
    // that did not become active would make the later focus checks fail for an unrelated reason.
    [[nodiscard]] bool OpenAndActivate(int indicator)
    {
        OpenFromIcon(indicator);
        return Activate(dialog);
    }

    // A press (and release) of the left mouse button on "pridaj obdobie" / "uber obdobie".
    void PressAdd() { PressAndRelease(dialog.AddPeriodButton); }
    void PressRemove() { PressAndRelease(dialog.RemovePeriodButton); }
    static void PressAndRelease(QWidget* button)
    {
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    // Brings the grid to the rows' count with the two buttons and types them in.
    void EnterRows(const Rows& rows)
    {
        // The grid's row count includes the heading row, so three data rows need a target of 4.
        // The rows passed in must not be empty: the remove button stops at one data row, the count
        // could never come down to 1, and the second loop would not end.
        const int target = static_cast<int>(rows.size()) + 1;
        while (dialog.PeriodGrid->RowCount() < target)
            PressAdd();
        while (dialog.PeriodGrid->RowCount() > target)
            PressRemove();
        // A failed assertion here leaves only this helper, not the test that called it. It keeps
        // the loops below from writing to rows that do not exist.
        ASSERT_EQ(dialog.PeriodGrid->RowCount(), target);
        // Grid row 0 holds the headings, so grid row r takes rows[r - 1]. The cell calls take the
        // column first and the row second.
        for (int r = 1; r < target; ++r)
            for (int c = 0; c < 3; ++c)
                dialog.PeriodGrid->SetCell(
                    c, r, rows[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)]);
    }

    // Reads the cells as text and leaves out the heading row, so the result has the same shape as
    // the argument of EnterRows and the two can be compared directly.
    Rows GridRows() const
    {
        Rows rows;
        for (int r = 1; r < dialog.PeriodGrid->RowCount(); ++r)
            rows.push_back({dialog.PeriodGrid->Cell(0, r), dialog.PeriodGrid->Cell(1, r),
                            dialog.PeriodGrid->Cell(2, r)});
        return rows;
    }

    void ClickOk() { QTest::mouseClick(dialog.OkButton, Qt::LeftButton); }
    void ClickCancel() { QTest::mouseClick(dialog.CancelButton, Qt::LeftButton); }

    // Writes rows into a table as an earlier confirmation would have.
    void StoreTable(int indicator, const std::vector<TPeriod>& periods)
    {
        // The reference makes the writes land in the engine state itself. Resetting the table
        // first removes rows left from a longer one. UsesPeriods is not touched, and the caller
        // must not pass more periods than the table has rows.
        TPeriodTable& table = state->Table(indicator);
        table = TPeriodTable{};
        for (std::size_t i = 0; i < periods.size(); ++i)
            table[i] = periods[i];
    }

    std::unique_ptr<TEngineState> state;
    TInputModel model;
    PeriodEditor dialog;
    std::vector<int> confirmed;
};

// Years must match exactly, while the value may differ by the few units in the last place that
// EXPECT_DOUBLE_EQ allows. That tolerance matters for values that are the result of a division.
void ExpectPeriod(const TPeriod& period, std::int32_t from, std::int32_t to, double value)
{
    EXPECT_EQ(period.FromYear, from);
    EXPECT_EQ(period.ToYear, to);
    EXPECT_DOUBLE_EQ(period.Value, value);
}

// Compares every row of the table, including those after the last one in use, and compares values
// exactly. A stray write to an unused row therefore counts as a change.
bool SameTable(const TPeriodTable& a, const TPeriodTable& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].FromYear != b[i].FromYear || a[i].ToYear != b[i].ToYear ||
            a[i].Value != b[i].Value)
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------
// Opening

TEST_F(PeriodEditorTest, BeforeTheFirstOpeningTheDialogIsHiddenWithItsInitialState)
{
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(dialog.Name(), "PeriodEditor");
    EXPECT_EQ(dialog.Caption(), "Príjmové skupiny");
    EXPECT_EQ(dialog.ClientWidth(), 225);
    EXPECT_EQ(dialog.ClientHeight(), 287);
    // The label carries the number of the open indicator as text. It reads 0 until an opening
    // succeeds, which the test of the failing read uses to show that nothing was set.
    EXPECT_EQ(dialog.IndicatorNumber->Caption(), "0");
    EXPECT_FALSE(dialog.IndicatorNumber->Visible());
    EXPECT_EQ(dialog.PeriodGrid->ColCount(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(dialog.PeriodGrid->ColWidth(c), 71);
    EXPECT_EQ(dialog.PeriodGrid->DefaultRowHeight(), 18);
    EXPECT_EQ(dialog.AddPeriodButton->Caption(), "pridaj obdobie");
    EXPECT_EQ(dialog.RemovePeriodButton->Caption(), "uber obdobie");
    EXPECT_TRUE(dialog.OkButton->Default());
    EXPECT_TRUE(dialog.CancelButton->Cancel());

    // The division drops the remainder: on a screen 1920 wide that starts at 0, a dialog 225 wide
    // would stand at (1920 - 225) / 2 = 847.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(dialog.Left(), screen.left() + (screen.width() - dialog.Width()) / 2);
    EXPECT_EQ(dialog.Top(), screen.top() + (screen.height() - dialog.Height()) / 2);
}

// One expected opening. Title is the heading of the third column, and Value is written as the grid
// shows it, with a decimal comma.
struct IndicatorCase {
    int Indicator;
    const char* Title;
    const char* Description;
    const char* Value; // the default single value in its text form
};

TEST_F(PeriodEditorTest, OpensEachIndicatorWithItsTextsAndDefaultPeriod)
{
    const IndicatorCase cases[] = {
        {1, "Inflácia", "Vývoj medziročnej inflácie v jedotlivých obdobiach (v %)", "3,42"},
        {2, "Rast miezd", "Ročný nominálny rast miezd v jedotlivých obdobiach (v %)", "5,79"},
        {3, "Úrok", "Ročné nominálne zhodnotenie investícií v jedotlivých obdobiach (v %)", "9,22"},
        {4, "Násobok", "Koľkonásobku priemernej mzdy je rovný príjem v jednotlivých obdobiach",
         "1"},
        {5, "Úrok",
         "Ročné nominálne zhodnotenie dôchodkových fondov v jednotlivých obdobiach (v %)", "6,22"},
    };
    // The dialog is not closed between the cases, so each opening after the first must replace the
    // texts and the row left by the indicator before it.
    for (const IndicatorCase& c : cases) {
        SCOPED_TRACE(c.Indicator);
        OpenFromIcon(c.Indicator);
        EXPECT_TRUE(dialog.Visible());
        EXPECT_EQ(dialog.Caption(), "Úprava parametrov");
        EXPECT_EQ(dialog.IndicatorNumber->Caption(), std::to_string(c.Indicator));
        EXPECT_EQ(dialog.Description->Caption(), c.Description);
        // The description is whole above the grid.
        EXPECT_LE(dialog.Description->heightForWidth(dialog.Description->Width()),
                  dialog.Description->Height());
        EXPECT_LE(dialog.Description->Top() + dialog.Description->Height(),
                  dialog.PeriodGrid->Top());
        EXPECT_EQ(dialog.PeriodGrid->Cell(0, 0), "Od roku");
        EXPECT_EQ(dialog.PeriodGrid->Cell(1, 0), "Do roku");
        EXPECT_EQ(dialog.PeriodGrid->Cell(2, 0), c.Title);
        EXPECT_EQ(GridRows(), (Rows{{"2008", "2045", c.Value}}));
    }
}

TEST_F(PeriodEditorTest, OpeningGivesTheGridTheFocus)
{
    ASSERT_TRUE(OpenAndActivate(1));
    EXPECT_TRUE(dialog.PeriodGrid->Focused());
}

TEST_F(PeriodEditorTest, TableWithoutARowInUseOpensWithOneEmptyDataRow)
{
    ASSERT_TRUE(OpenAndActivate(2));
    // Leaves text in the very cell that the next opening has to show empty. Without it, an opening
    // that merely skipped the cells of an empty table could pass unnoticed.
    dialog.PeriodGrid->SetCell(0, 1, "stale");
    StoreTable(1, {});
    OpenFromIcon(1);
    EXPECT_EQ(dialog.PeriodGrid->Cell(2, 0), "Inflácia");
    EXPECT_EQ(GridRows(), (Rows{{"", "", ""}}));

    // Confirming the empty row reports its first cell; nothing is written.
    ClickOk();
    // The first data row is not trimmed even though its cells are empty. It goes on to conversion,
    // and the empty text fails there as an integer.
    EXPECT_EQ(TakeErrors(), (Messages{"'' is not a valid integer value"}));
    EXPECT_TRUE(dialog.Visible());
    EXPECT_TRUE(SameTable(state->Table(1), TPeriodTable{}));
    // UsesPeriods counts from 0 while Table takes the indicator number, which counts from 1.
    // Element 0 therefore belongs to indicator 1, and element 4 to indicator 5.
    EXPECT_FALSE(state->UsesPeriods[0]);
}

TEST_F(PeriodEditorTest, OpeningReadsTheFormFirstWhenTheDefaultPeriodsAreStale)
{
    // Field 4 (pension years) changed since the last read: the default period moves.
    model.Type(4, "20"); // the default periods are stale now
    OpenFromIcon(3);
    // The opening itself did the read: the flag is set again and the end year has moved from 2045
    // to 2049.
    EXPECT_TRUE(state->DefaultPeriodsWritten);
    EXPECT_EQ(GridRows(), (Rows{{"2008", "2049", "9,22"}}));

    // With the flag set, the form is not read again.
    model.Type(4, "10");
    // Set by hand after the typing, so that the model holds a new value while the flag claims the
    // periods are current. The row below staying at 2049 shows that the flag alone decides whether
    // the form is read.
    state->DefaultPeriodsWritten = true;
    OpenFromIcon(3);
    EXPECT_EQ(GridRows(), (Rows{{"2008", "2049", "9,22"}}));
}

TEST_F(PeriodEditorTest, FailingReadAtOpeningStopsBeforeTheDialogIsShown)
{
    model.Type(9, "5,7x");
    // Forces the read at the next opening, which then meets the text that does not convert.
    state->DefaultPeriodsWritten = false;
    OpenFromIcon(2);
    EXPECT_EQ(TakeErrors(), (Messages{"'5,7x' is not a valid floating point value"}));
    EXPECT_FALSE(dialog.Visible());
    // The caption and number still have their initial values, so the read comes before the opening
    // changes anything in the dialog.
    EXPECT_EQ(dialog.Caption(), "Príjmové skupiny");
    EXPECT_EQ(dialog.IndicatorNumber->Caption(), "0");
}

TEST_F(PeriodEditorTest, ReopeningForAnotherIndicatorDropsUnconfirmedEdits)
{
    ASSERT_TRUE(OpenAndActivate(1));
    EnterRows({{"2008", "2019", "3"}, {"2020", "2045", "4"}});
    OpenFromIcon(5);
    EXPECT_EQ(dialog.IndicatorNumber->Caption(), "5");
    EXPECT_EQ(GridRows(), (Rows{{"2008", "2045", "6,22"}}));

    ClickOk();
    EXPECT_EQ(confirmed, (std::vector<int>{5}));
    EXPECT_TRUE(state->UsesPeriods[4]);
    EXPECT_FALSE(state->UsesPeriods[0]);
    ExpectPeriod(state->Table(1)[0], 2008, 2045, 3.42);
    // The second typed row, 2020 to 2045, would have filled this element. The zero shows that the
    // edits for indicator 1 never reached its table.
    EXPECT_EQ(state->Table(1)[1].ToYear, 0);
}

// ---------------------------------------------------------------------------------------
// Adding and removing rows

TEST_F(PeriodEditorTest, RowsAreAddedAndRemovedOnTheMousePressAndNeverBelowOneDataRow)
{
    ASSERT_TRUE(OpenAndActivate(1));
    // The press alone adds the row, before the button is released.
    QTest::mousePress(dialog.AddPeriodButton, Qt::LeftButton);
    EXPECT_EQ(dialog.PeriodGrid->RowCount(), 3);
    // Pressing the button hands the focus back to the grid, so the user can go on typing without
    // clicking into it.
    EXPECT_TRUE(dialog.PeriodGrid->Focused());
    QTest::mouseRelease(dialog.AddPeriodButton, Qt::LeftButton);
    EXPECT_EQ(dialog.PeriodGrid->RowCount(), 3);
    // Any mouse button will do.
    QTest::mousePress(dialog.AddPeriodButton, Qt::RightButton);
    QTest::mouseRelease(dialog.AddPeriodButton, Qt::RightButton);
    EXPECT_EQ(dialog.PeriodGrid->RowCount(), 4);

    // Keyboard activation does nothing.
    dialog.AddPeriodButton->SetFocus();
    QTest::keyClick(dialog.AddPeriodButton, Qt::Key_Space);
    dialog.RemovePeriodButton->SetFocus();
    QTest::keyClick(dialog.RemovePeriodButton, Qt::Key_Space);
    EXPECT_EQ(dialog.PeriodGrid->RowCount(), 4);
    EXPECT_TRUE(dialog.Visible());

    // A removed row loses its cells; an added row is empty.
    dialog.PeriodGrid->SetCell(0, 3, "2030");
    PressRemove();
    PressAdd();
    EXPECT_EQ(dialog.PeriodGrid->Cell(0, 3), "");

    // There are four grid rows here, so the first two presses bring the count to 2 and the other
    // three must have no effect. The remaining row keeps its original cells.
    for (int i = 0; i < 5; ++i)
        PressRemove();
    EXPECT_EQ(dialog.PeriodGrid->RowCount(), 2);
    EXPECT_EQ(GridRows(), (Rows{{"2008", "2045", "3,42"}}));
    EXPECT_TRUE(dialog.PeriodGrid->Focused());
}

TEST_F(PeriodEditorTest, ValueColumnMakesRoomForTheScrollBarFromTheEleventhGridRow)
{
    ASSERT_TRUE(OpenAndActivate(1));
    QScrollBar* scrollBar = dialog.PeriodGrid->verticalScrollBar();
    // Checks each count from 3 to 10 on the way up, so a column that narrowed too early is caught
    // at the exact row count, which is printed with the failure.
    while (dialog.PeriodGrid->RowCount() < 10) {
        PressAdd();
        EXPECT_EQ(dialog.PeriodGrid->ColWidth(2), 71) << dialog.PeriodGrid->RowCount();
    }
    // Pending layout work has to run first, otherwise the scroll bar's range could still be the
    // one from before the last row was added.
    ProcessEvents();
    EXPECT_EQ(scrollBar->maximum(), 0); // nine data rows fit
    PressAdd();
    EXPECT_EQ(dialog.PeriodGrid->RowCount(), 11);
    // The value column gives up 71 - 54 = 17 pixels, and the two year columns keep their width.
    EXPECT_EQ(dialog.PeriodGrid->ColWidth(2), 54);
    EXPECT_TRUE(WaitFor([&] { return scrollBar->isVisible(); }));
    // The three columns and the scroll bar fit inside the grid.
    EXPECT_LE(dialog.PeriodGrid->ColWidth(0) + dialog.PeriodGrid->ColWidth(1) +
                  dialog.PeriodGrid->ColWidth(2) + 3 + scrollBar->width(),
              dialog.PeriodGrid->Width());
    PressAdd();
    EXPECT_EQ(dialog.PeriodGrid->ColWidth(2), 54);
    // Going down from 12 rows, the first removal leaves 11 and the column stays narrow. The second
    // leaves 10 and the full width returns, so the limit is the same in both directions.
    PressRemove();
    EXPECT_EQ(dialog.PeriodGrid->ColWidth(2), 54);
    PressRemove();
    EXPECT_EQ(dialog.PeriodGrid->RowCount(), 10);
    EXPECT_EQ(dialog.PeriodGrid->ColWidth(2), 71);
    EXPECT_EQ(dialog.PeriodGrid->ColWidth(0), 71);
    EXPECT_EQ(dialog.PeriodGrid->ColWidth(1), 71);
}

TEST_F(PeriodEditorTest, OpeningFitsTheValueColumnToTheRowsShown)
{
    std::vector<TPeriod> periods;
    // Twelve periods of three years each, from 2008 - 2010 to 2041 - 2043. With the heading they
    // make 13 grid rows, enough for the scroll bar.
    for (int i = 0; i < 12; ++i)
        periods.push_back({2008 + 3 * i, 2010 + 3 * i, 3.0});
    StoreTable(2, periods);
    OpenFromIcon(2);
    EXPECT_EQ(dialog.PeriodGrid->RowCount(), 13);
    EXPECT_EQ(dialog.PeriodGrid->ColWidth(2), 54);
    // Going from the long table to the short one and back shows that the width is worked out at
    // each opening and not carried over from the previous indicator.
    OpenFromIcon(1);
    EXPECT_EQ(dialog.PeriodGrid->RowCount(), 2);
    EXPECT_EQ(dialog.PeriodGrid->ColWidth(2), 71);
    OpenFromIcon(2);
    EXPECT_EQ(dialog.PeriodGrid->ColWidth(2), 54);
}

// ---------------------------------------------------------------------------------------
// Confirmation

TEST_F(PeriodEditorTest, TwoPeriodsAreCompletedUpToTheEndYearAndShownAtTheNextOpening)
{
    ASSERT_TRUE(OpenAndActivate(1));
    EnterRows({{"2008", "2019", "3"}, {"2020", "2030", "4"}});
    ClickOk();

    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(confirmed, (std::vector<int>{1}));
    EXPECT_TRUE(state->UsesPeriods[0]);
    const TPeriodTable& table = state->Table(1);
    ExpectPeriod(table[0], 2008, 2019, 3);
    ExpectPeriod(table[1], 2020, 2030, 4);
    // The typed rows end in 2030, so the confirmation adds a row from 2031 to the end year 2045
    // with the indicator's single value, 3.42.
    ExpectPeriod(table[2], 2031, 2045, 3.42);
    ExpectPeriod(table[3], 0, 0, 0);
    // A period includes its last year: 2030 still takes the typed 4, and the added row applies
    // from 2031.
    EXPECT_DOUBLE_EQ(CurrentRate(*state, 1, 2030), 4);
    EXPECT_DOUBLE_EQ(CurrentRate(*state, 1, 2031), 3.42);
    // The other indicators keep their default period and state.
    ExpectPeriod(state->Table(2)[0], 2008, 2045, 5.79);
    EXPECT_FALSE(state->UsesPeriods[1]);

    // The added row now comes back as an ordinary row of the grid, as if it had been typed.
    OpenFromIcon(1);
    EXPECT_EQ(GridRows(),
              (Rows{{"2008", "2019", "3"}, {"2020", "2030", "4"}, {"2031", "2045", "3,42"}}));
}

TEST_F(PeriodEditorTest, TypedCellsAndTheEnterKeyConfirm)
{
    ASSERT_TRUE(OpenAndActivate(1));
    QTableView* grid = dialog.PeriodGrid;
    // The Qt model takes the row first and does not count the heading, so index(0, 1) is the cell
    // that the grid's own calls address as Cell(1, 1).
    grid->setCurrentIndex(grid->model()->index(0, 1));
    // The first key opens the cell's editor and replaces the old 2045. The remaining digits must
    // go to the editor widget, which holds the focus by then, and together they give 2020.
    QTest::keyClicks(grid, "2");
    ASSERT_TRUE(WaitFor([&] { return dialog.PeriodGrid->Editing(); }));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "020");
    QTest::keyClick(editor, Qt::Key_Return); // stores the cell and ends the editing
    ProcessEvents();
    EXPECT_EQ(dialog.PeriodGrid->Cell(1, 1), "2020");
    EXPECT_TRUE(dialog.Visible());
    // The first Return was used up by the editor. Only a second one, sent to the grid when no cell
    // is being edited, reaches the default button.
    QTest::keyClick(grid, Qt::Key_Return); // the default button
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(confirmed, (std::vector<int>{1}));
    ExpectPeriod(state->Table(1)[0], 2008, 2020, 3.42);
    ExpectPeriod(state->Table(1)[1], 2021, 2045, 3.42);
}

TEST_F(PeriodEditorTest, CellStillBeingTypedIntoCountsAtOk)
{
    ASSERT_TRUE(OpenAndActivate(1));
    QTableView* grid = dialog.PeriodGrid;
    grid->setCurrentIndex(grid->model()->index(0, 2));
    QTest::keyClicks(grid, "5");
    ASSERT_TRUE(WaitFor([&] { return dialog.PeriodGrid->Editing(); }));
    // The editor is still open at this click, so the 5 must be stored in the cell before the
    // confirmation reads the grid. Otherwise the old 3,42 would be confirmed.
    ClickOk();
    EXPECT_FALSE(dialog.Visible());
    ExpectPeriod(state->Table(1)[0], 2008, 2045, 5);
}

TEST_F(PeriodEditorTest, NothingIsAddedWhenTheLastPeriodReachesTheEndYear)
{
    // Covers a last period ending exactly at the end year and one running past it. The later year
    // is stored as typed and not cut back to 2045.
    for (const char* lastYear : {"2045", "2050"}) {
        SCOPED_TRACE(lastYear);
        OpenFromIcon(3);
        EnterRows({{"2008", "2020", "8"}, {"2021", lastYear, "7,5"}});
        ClickOk();
        EXPECT_FALSE(dialog.Visible());
        const TPeriodTable& table = state->Table(3);
        ExpectPeriod(table[1], 2021, TextToInteger(lastYear), 7.5);
        ExpectPeriod(table[2], 0, 0, 0);
    }
    EXPECT_EQ(confirmed, (std::vector<int>{3, 3}));
}

TEST_F(PeriodEditorTest, RowWithAnEmptyCellIsDroppedWithTheRowsAfterIt)
{
    OpenFromIcon(1);
    EnterRows({{"2008", "2020", "3"}, {"2021", "2030", ""}, {"2031", "2045", "5"}});
    ClickOk();
    EXPECT_FALSE(dialog.Visible());
    // The hidden dialog still holds its grid, trimmed to one row. The complete third row went with
    // the second, and the row added for 2021 - 2045 is in the table only.
    EXPECT_EQ(GridRows(), (Rows{{"2008", "2020", "3"}}));
    const TPeriodTable& table = state->Table(1);
    ExpectPeriod(table[0], 2008, 2020, 3);
    ExpectPeriod(table[1], 2021, 2045, 3.42);
    ExpectPeriod(table[2], 0, 0, 0);
    EXPECT_TRUE(state->UsesPeriods[0]);
}

TEST_F(PeriodEditorTest, CellThatDoesNotConvertStopsTheConfirmationWithItsPartialEffect)
{
    // An earlier table of four periods, written while the indicator was in its single-value
    // state.
    const std::vector<TPeriod> before = {
        {2008, 2012, 2}, {2013, 2020, 2.5}, {2021, 2030, 3}, {2031, 2045, 3.5}};
    StoreTable(1, before);
    ASSERT_TRUE(OpenAndActivate(1));
    // The fourth row has empty cells and is trimmed before any conversion starts, so the only
    // message comes from the x in the second row.
    EnterRows({{"2008", "2015", "4"}, {"2016", "x", "5"}, {"2021", "2045", "6"}, {"2046", "", ""}});
    ClickOk();

    EXPECT_EQ(TakeErrors(), (Messages{"'x' is not a valid integer value"}));
    // The dialog stays open with the trimmed grid, the failing cell as typed.
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(GridRows(), (Rows{{"2008", "2015", "4"}, {"2016", "x", "5"}, {"2021", "2045", "6"}}));
    // Row 1 and the failing row's cells before the failing one are written; the rest of the
    // table, the flag and the main window's state are not.
    const TPeriodTable& table = state->Table(1);
    ExpectPeriod(table[0], 2008, 2015, 4);
    // A mixed row: the year 2016 is new, while 2020 and 2.5 are still those of the earlier table.
    // Cells are written one by one from left to right, each as soon as it has converted.
    ExpectPeriod(table[1], 2016, 2020, 2.5);
    ExpectPeriod(table[2], 2021, 2030, 3);
    ExpectPeriod(table[3], 2031, 2045, 3.5);
    EXPECT_FALSE(state->UsesPeriods[0]);
    EXPECT_TRUE(confirmed.empty());

    // Corrected, the same grid confirms.
    dialog.PeriodGrid->SetCell(1, 2, "2020");
    ClickOk();
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(confirmed, (std::vector<int>{1}));
    // The reference still points at the live table, so it shows the second confirmation. That one
    // also clears the fourth row, left over from the longer earlier table.
    ExpectPeriod(table[1], 2016, 2020, 5);
    ExpectPeriod(table[2], 2021, 2045, 6);
    ExpectPeriod(table[3], 0, 0, 0);
}

TEST_F(PeriodEditorTest, EachKindOfCellReportsItsOwnConversionMessage)
{
    struct Case {
        TPeriodRowTexts Row;
        const char* Message;
    };
    // The year columns accept whole numbers only, and the value column expects a decimal comma, so
    // 3.5 with a point is refused. The last case shows again that an empty cell in the first row
    // is reported, not trimmed.
    const Case cases[] = {
        {{"2008x", "2045", "3"}, "'2008x' is not a valid integer value"},
        {{"2008", "2045,5", "3"}, "'2045,5' is not a valid integer value"},
        {{"2008", "2045", "3.5"}, "'3.5' is not a valid floating point value"},
        {{"2008", "2045", "abc"}, "'abc' is not a valid floating point value"},
        {{"", "2045", "3"}, "'' is not a valid integer value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        OpenFromIcon(1);
        // Types the whole row each time, because an earlier case may already have written some of
        // its cells into the table that this opening shows.
        EnterRows({c.Row});
        ClickOk();
        EXPECT_EQ(TakeErrors(), (Messages{c.Message}));
        EXPECT_TRUE(dialog.Visible());
        EXPECT_EQ(GridRows(), (Rows{c.Row}));
        EXPECT_FALSE(state->UsesPeriods[0]);
    }
    EXPECT_TRUE(confirmed.empty());
}

TEST_F(PeriodEditorTest, IncomeMultiplePeriodIsCompletedWithTheWageRatio)
{
    model.Type(6, "30000");
    // The read changes the single value of indicator 4, but its table still shows the default 1.
    // Only the row added at confirmation uses the new value, 30000 / 20443, or about 1.47.
    ReadParameters(*state, model); // the tables keep their default periods
    OpenFromIcon(4);
    EXPECT_EQ(GridRows(), (Rows{{"2008", "2045", "1"}}));
    EnterRows({{"2008", "2020", "1,5"}});
    ClickOk();
    EXPECT_EQ(confirmed, (std::vector<int>{4}));
    EXPECT_TRUE(state->UsesPeriods[3]);
    ExpectPeriod(state->Table(4)[0], 2008, 2020, 1.5);
    ExpectPeriod(state->Table(4)[1], 2021, 2045, 30000.0 / 20443.0);
}

// ---------------------------------------------------------------------------------------
// Leaving without a change

TEST_F(PeriodEditorTest, CancelEscapeAndTheCloseBoxChangeNothing)
{
    enum class Way { CancelButton, EscapeKey, CloseBox };
    for (Way way : {Way::CancelButton, Way::EscapeKey, Way::CloseBox}) {
        SCOPED_TRACE(static_cast<int>(way));
        // A copy, not a reference, so that it keeps the contents from before the edits for the
        // comparison below.
        const TPeriodTable before = state->Table(1);
        ASSERT_TRUE(OpenAndActivate(1));
        EnterRows({{"2008", "2019", "3"}, {"2020", "2030", "4"}});
        switch (way) {
        case Way::CancelButton:
            ClickCancel();
            break;
        case Way::EscapeKey:
            QTest::keyClick(dialog.PeriodGrid, Qt::Key_Escape);
            break;
        case Way::CloseBox:
            dialog.close();
            break;
        }
        EXPECT_FALSE(dialog.Visible());
        EXPECT_TRUE(SameTable(state->Table(1), before));
        EXPECT_FALSE(state->UsesPeriods[0]);
        EXPECT_TRUE(confirmed.empty());

        // Opening the same indicator again fills the grid from the table, so the two abandoned
        // rows must be gone as well.
        OpenFromIcon(1);
        EXPECT_EQ(GridRows(), (Rows{{"2008", "2045", "3,42"}}));
        dialog.Hide();
    }
}

// ---------------------------------------------------------------------------------------
// Capacity

Rows YearlyRows(int count, int lastYear)
{
    Rows rows;
    for (int i = 0; i < count; ++i) {
        const std::string year = std::to_string(lastYear - count + 1 + i);
        rows.push_back({year, year, "3"});
    }
    return rows;
}

TEST_F(PeriodEditorTest, RefusesATableOfMoreThan200RowsInUseBeforeWritingAnything)
{
    const TPeriodTable before = state->Table(1);
    ASSERT_TRUE(OpenAndActivate(1));
    struct Case {
        int Rows;
        int LastYear;
    };
    // 200 rows that end before 2045 need a 201st; 201 rows never fit.
    for (const Case c : {Case{200, 2044}, Case{201, 2045}}) {
        SCOPED_TRACE(c.Rows);
        EnterRows(YearlyRows(c.Rows, c.LastYear));
        ClickOk();
        EXPECT_EQ(TakeErrors(), (Messages{kTooManyPeriodsMessage}));
        EXPECT_TRUE(dialog.Visible());
        // The refusal leaves the typed rows in the grid, the extra 1 being the heading row, so the
        // user can shorten the list and confirm again.
        EXPECT_EQ(dialog.PeriodGrid->RowCount(), c.Rows + 1);
        EXPECT_TRUE(SameTable(state->Table(1), before));
        EXPECT_FALSE(state->UsesPeriods[0]);
        EXPECT_TRUE(confirmed.empty());
    }

    // 200 rows that reach the end year fill the table exactly.
    EnterRows(YearlyRows(200, 2045));
    ClickOk();
    EXPECT_FALSE(dialog.Visible());
    EXPECT_EQ(RowsInUse(state->Table(1)), 200);
    // Index 199 is the table's last row. It already covers 2045, so no further row has to be
    // added.
    ExpectPeriod(state->Table(1)[199], 2045, 2045, 3);
    EXPECT_EQ(confirmed, (std::vector<int>{1}));
}

} // namespace
} // namespace zev
