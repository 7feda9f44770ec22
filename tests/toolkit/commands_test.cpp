// Context-menu commands with their shortcuts, the clipboard, and the grid's selection that
// the windows copy from.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "base/failure.h"
#include "toolkit/commands.h"
#include "toolkit/controls.h"
#include "toolkit/grid.h"
#include "toolkit/window.h"
#include "window_test_fixture.h"

namespace zev::tk {
namespace {

// Grid and edit share one window while `other` is a second one, so a test can move the focus
// within a window or between two. The form is declared before its children, so they are built
// after it and destroyed before it, and Qt's parent does not delete them again.
class CommandsTest : public test::WindowTest {
protected:
    CommandsTest()
        : form("Tables", BorderStyle::ToolWindow), other("Numbers", BorderStyle::ToolWindow)
    {
        form.SetClientSize(315, 300);
        other.SetClientSize(100, 100);
        grid.SetBounds(5, 3, 305, 200);
        grid.SetColCount(3);
        grid.SetRowCount(5);
        // Each cell holds "column:row", so the last one reads "2:4". Row 0 is the header.
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                grid.SetCell(c, r, std::to_string(c) + ":" + std::to_string(r));
    }

    Form form;
    StringGrid grid{&form, "StringGrid1"};
    Edit edit{&form, "Edit1"};
    Form other;
};

TEST_F(CommandsTest, CommandsFormTheContextMenuAndRunAsEntryPoints)
{
    EXPECT_TRUE(CommandCaptions(grid).empty());
    EXPECT_EQ(grid.contextMenuPolicy(), Qt::DefaultContextMenu);
    std::vector<std::string> ran;
    AddCommand(grid, "Kopírovať", "Ctrl+C", [&ran] { ran.push_back("copy"); });
    // This command fails on every run and has no shortcut. RunCommand still answers true for it
    // below: the answer tells that a command with that caption was found, while the failure goes
    // to the error list.
    AddCommand(grid, "Uložiť ako CSV…", "",
               [] { throw Failure("Súbor x.csv sa nepodarilo uložiť: chýba oprávnenie."); });
    EXPECT_EQ(grid.contextMenuPolicy(), Qt::CustomContextMenu);
    EXPECT_EQ(CommandCaptions(grid), (std::vector<std::string>{"Kopírovať", "Uložiť ako CSV…"}));
    // Other actions of the widget are not commands.
    grid.addAction(new QAction(QStringLiteral("cudzia"), &grid));
    EXPECT_EQ(CommandCaptions(grid).size(), 2u);

    EXPECT_TRUE(RunCommand(grid, "Kopírovať"));
    EXPECT_TRUE(RunCommand(grid, "Uložiť ako CSV…"));
    // Neither a caption that was not added nor a plain QAction is run. The false result is the
    // only sign of it, as no error joins the list.
    EXPECT_FALSE(RunCommand(grid, "Vložiť"));
    EXPECT_FALSE(RunCommand(grid, "cudzia"));
    EXPECT_EQ(ran, std::vector<std::string>{"copy"});
    EXPECT_EQ(TakeErrors(),
              std::vector<std::string>{"Súbor x.csv sa nepodarilo uložiť: chýba oprávnenie."});
}

TEST_F(CommandsTest, ShortcutWorksWhileTheFocusIsWithinItsOwner)
{
    int gridCopies = 0;
    int windowCopies = 0;
    AddCommand(grid, "Kopírovať", "Ctrl+C", [&gridCopies] { ++gridCopies; });
    AddCommand(other, "Kopírovať", "Ctrl+C", [&windowCopies] { ++windowCopies; });
    ASSERT_TRUE(ShowAndActivate(form));
    grid.SetFocus();
    // Both commands have the same caption and keys, so the two counters show which owner's command
    // the key press reached.
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(gridCopies, 1);
    // In another control of the same window Ctrl+C is that control's own.
    edit.SetText("text");
    edit.SetFocus();
    // The edit's own copy needs a selection; without one the clipboard would not receive "text".
    edit.selectAll();
    QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(gridCopies, 1);
    EXPECT_EQ(ClipboardText(), "text");
    // A window's command works from any of its controls.
    ASSERT_TRUE(ShowAndActivate(other));
    QTest::keyClick(&other, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(windowCopies, 1);
    EXPECT_EQ(gridCopies, 1);
}

TEST_F(CommandsTest, ClipboardKeepsUtf8TextWithTabsAndLineBreaks)
{
    SetClipboardText("rok\tživnostník\n2008\t190 794  Sk\n");
    EXPECT_EQ(ClipboardText(), "rok\tživnostník\n2008\t190 794  Sk\n");
    SetClipboardText("");
    EXPECT_EQ(ClipboardText(), "");
}

TEST_F(CommandsTest, GridReportsTheRowsAndColumnsOfItsSelection)
{
    EXPECT_TRUE(grid.SelectedRows().empty());
    EXPECT_TRUE(grid.SelectedColumns().empty());
    // Rows are grid rows, counting the header as 0. The third case gives its corners reversed, 2,4
    // to 1,3, and still yields rows {3, 4} and columns {1, 2} in ascending order.
    const struct {
        int left, top, right, bottom;
        std::vector<int> rows, columns;
    } cases[] = {
        {1, 1, 1, 1, {1}, {1}}, {0, 2, 2, 3, {2, 3}, {0, 1, 2}}, {2, 4, 1, 3, {3, 4}, {1, 2}},
        {0, 0, 0, 1, {}, {}}, // the header row cannot be selected: nothing is
        {0, 1, 3, 1, {}, {}}, // nor a column the grid does not have
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + "," + std::to_string(c.top) + " - " +
                     std::to_string(c.right) + "," + std::to_string(c.bottom));
        // Without clearing, a refused selection could not be told from the one the previous case
        // left behind.
        grid.ClearSelection();
        grid.SelectCells(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(grid.SelectedRows(), c.rows);
        EXPECT_EQ(grid.SelectedColumns(), c.columns);
    }
    grid.ClearSelection();
    EXPECT_TRUE(grid.SelectedRows().empty());
}

TEST_F(CommandsTest, RangeSelectLetsTheUserDragABlockOfCells)
{
    ASSERT_TRUE(ShowAndActivate(form));
    // The model leaves the header out, so model row 0 is grid row 1 and model row 2 is grid row 3.
    const QRect first = grid.visualRect(grid.model()->index(0, 0));
    const QRect last = grid.visualRect(grid.model()->index(2, 1));
    const auto dragOver = [&] {
        grid.ClearSelection();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
        // A click followed by a Shift-click marks the same block as a drag between the two cells
        // would.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ShiftModifier, last.center());
    };
    dragOver();
    EXPECT_EQ(grid.SelectedRows(), std::vector<int>{3}); // a single cell: the last one clicked
    grid.SetRangeSelect(true);
    dragOver();
    EXPECT_EQ(grid.SelectedRows(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(grid.SelectedColumns(), (std::vector<int>{0, 1}));
}

} // namespace
} // namespace zev::tk
