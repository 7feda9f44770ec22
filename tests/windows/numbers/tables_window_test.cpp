// The tables window: its grid of years and amounts, the sizes of the grid and of the
// window for short and long tables, and its creation and showing.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QScrollBar>
#include <string>
#include <vector>

#include "result_windows_harness.h"
#include "window_test_fixture.h"

namespace zev::test {
namespace {

class TablesWindowTest : public WindowTest {
protected:
    ResultWindowsHost host;
    TTables& t = *host.tables;

    // A table of n years, split into working and retirement years.
    void HandOffYears(int n) {
        const int retirement = n / 3;
        host.HandOffToAll(HandOffByHand(n - retirement, retirement, 2008, {200000, 260000, 230000},
                                        {90000, 70000, 80000}));
    }

    // The grid holds the header row and one row per year, and the grid and the window have
    // the size of a table of n years.
    void ExpectSizedFor(int n) {
        SCOPED_TRACE("n = " + std::to_string(n));
        EXPECT_EQ(t.StringGrid1->RowCount(), n + 1);
        EXPECT_EQ(t.StringGrid1->Left(), 5);
        EXPECT_EQ(t.StringGrid1->Top(), 3);
        if (n > 25) {
            EXPECT_EQ(t.StringGrid1->Height(), 495);
            EXPECT_EQ(t.StringGrid1->Width(), 305);
            EXPECT_EQ(t.ClientWidth(), 315);
        } else {
            EXPECT_EQ(t.StringGrid1->Height(), 19 * n + 20);
            EXPECT_EQ(t.StringGrid1->Width(), 288);
            EXPECT_EQ(t.ClientWidth(), 315 - 17);
        }
        // A visible window shows the scroll bar exactly when not all rows fit.
        if (t.Visible()) {
            const bool scrolls = n > 25;
            EXPECT_TRUE(WaitFor([&] {
                return t.StringGrid1->verticalScrollBar()->isVisible() == scrolls;
            })) << "scroll bar visible: " << !scrolls;
        }
    }
};

TEST_F(TablesWindowTest, IsCreatedWithItsDesignedStateAndFocusesTheGridWhenShown) {
    EXPECT_EQ(t.Caption(), "Tabuľky príjmov/dôchodkov v jednotlivých rokoch");
    EXPECT_EQ(t.ClientWidth(), 315);
    EXPECT_EQ(t.ClientHeight(), 598);
    EXPECT_EQ(t.Left(), 120);
    EXPECT_EQ(t.Top(), 180);
    EXPECT_EQ(t.RadioButton1->Caption(), "v cenách roku ");
    EXPECT_TRUE(t.RadioButton1->Checked());
    EXPECT_EQ(t.ScrollBar3->Min(), -5);
    EXPECT_EQ(t.ScrollBar3->Max(), 2008);
    EXPECT_EQ(t.Label1->Caption(), "2008");
    EXPECT_EQ(t.ScrollBar1->Position(), 50);
    EXPECT_EQ(t.ScrollBar2->Position(), 50);
    EXPECT_EQ(t.Label45->Caption(), "50");
    EXPECT_EQ(t.Label32->Caption(), "50");
    EXPECT_TRUE(t.CheckBox1->Checked());
    EXPECT_FALSE(t.CheckBox1->TabStop());

    ASSERT_TRUE(ShowAndActivate(t));
    EXPECT_TRUE(t.StringGrid1->Focused());
}

TEST_F(TablesWindowTest, DefaultRecalculationListsEveryYearAsTheCalculatorDoes) {
    host.Recalc();
    ASSERT_EQ(t.StringGrid1->RowCount(), 39); // the header and 2008 to 2045
    EXPECT_EQ(t.StringGrid1->Cell(0, 0), "rok");
    EXPECT_EQ(t.StringGrid1->Cell(1, 0), "zamestnanec");
    EXPECT_EQ(t.StringGrid1->Cell(2, 0), "živnostník");
    EXPECT_EQ(t.StringGrid1->Cell(3, 0), "s.r.o.");
    EXPECT_EQ(t.StringGrid1->ColWidth(0), 40);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(t.StringGrid1->ColWidth(c), 81);

    const QJsonArray rows = CalcJson({})["rows"].toArray();
    ASSERT_EQ(rows.size(), 38);
    for (int k = 1; k <= 38; ++k) {
        const QJsonObject row = rows[k - 1].toObject();
        EXPECT_EQ(t.StringGrid1->Cell(0, k), std::to_string(2007 + k));
        EXPECT_EQ(t.StringGrid1->Cell(1, k), St(row["employee"].toDouble())) << k;
        EXPECT_EQ(t.StringGrid1->Cell(2, k), St(row["soleTrader"].toDouble())) << k;
        EXPECT_EQ(t.StringGrid1->Cell(3, k), St(row["companyOwner"].toDouble())) << k;
    }
    // The first working year and the last retirement year as the calculator prints them.
    EXPECT_EQ(t.StringGrid1->Cell(1, 1), "190 794  Sk");
    EXPECT_EQ(t.StringGrid1->Cell(2, 1), "232 813  Sk");
    EXPECT_EQ(t.StringGrid1->Cell(3, 1), "218 587  Sk");
    EXPECT_EQ(t.StringGrid1->Cell(0, 38), "2045");
    EXPECT_EQ(t.StringGrid1->Cell(2, 38), "502 437  Sk");
    ExpectSizedFor(38);
}

TEST_F(TablesWindowTest, GridFollowsItsOwnControlsAndLeavesTheOtherWindowAlone) {
    host.Recalc();
    const std::string numbersTotal = host.numbers->Label20->Caption();
    // Without the numbers window's box the shares move alone.
    host.numbers->CheckBox1->SetChecked(false);
    host.ResetRenders();
    t.ScrollBar1->SetPosition(0);
    t.ScrollBar2->SetPosition(100);
    t.RadioButton2->SetChecked(true);
    EXPECT_FALSE(t.ScrollBar3->Enabled());
    EXPECT_EQ(host.numbers->renders, 0);
    EXPECT_EQ(host.numbers->Label20->Caption(), numbersTotal);

    const QJsonArray rows = CalcJson({"--current-prices", "--shares", "0,100"})["rows"].toArray();
    ASSERT_EQ(rows.size(), 38);
    for (int k = 1; k <= 38; ++k) {
        const QJsonObject row = rows[k - 1].toObject();
        EXPECT_EQ(t.StringGrid1->Cell(1, k), St(row["employee"].toDouble())) << k;
        EXPECT_EQ(t.StringGrid1->Cell(2, k), St(row["soleTrader"].toDouble())) << k;
        EXPECT_EQ(t.StringGrid1->Cell(3, k), St(row["companyOwner"].toDouble())) << k;
    }
}

class TablesGridSize : public TablesWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(TablesGridSize, GridAndWindowFitTheNumberOfYears) {
    ASSERT_TRUE(ShowAndActivate(t));
    const int n = GetParam();
    HandOffYears(n);
    ExpectSizedFor(n);
    if (n > 0) {
        EXPECT_EQ(t.StringGrid1->Cell(0, n), std::to_string(2007 + n));
        EXPECT_EQ(t.StringGrid1->Cell(1, 1), "200 000  Sk");
    }
    EXPECT_EQ(t.StringGrid1->Cell(0, 0), "rok");
}

INSTANTIATE_TEST_SUITE_P(AroundTwentyFiveRows, TablesGridSize, ::testing::Values(24, 25, 26, 0));

TEST_F(TablesWindowTest, ShrinkingAndGrowingTableSwitchesBetweenTheTwoSizes) {
    ASSERT_TRUE(ShowAndActivate(t));
    for (int n : {38, 10, 30, 25, 26, 3, 0, 40}) {
        HandOffYears(n);
        ExpectSizedFor(n);
        // Rows of an earlier, longer table are gone.
        EXPECT_EQ(t.StringGrid1->Cell(0, n + 1), "");
    }
}

TEST_F(TablesWindowTest, RepeatedRunsOfAShortTableKeepTheNarrowSizes) {
    ASSERT_TRUE(ShowAndActivate(t));
    HandOffYears(12);
    host.numbers->CheckBox1->SetChecked(false);
    for (int share : {60, 40, 70, 50}) {
        t.ScrollBar1->SetPosition(share);
        ExpectSizedFor(12);
    }
    t.RadioButton2->SetChecked(true);
    t.RadioButton1->SetChecked(true);
    ExpectSizedFor(12);
}

TEST_F(TablesWindowTest, IsAsTallAsTheNumbersAndGraphsWindowsTogether) {
    ASSERT_TRUE(ShowAndActivate(*host.numbers));
    const int numbersFrame = host.numbers->Height() - host.numbers->ClientHeight();
    // Filled before it is shown for the first time, when its own frame is not known yet:
    // once shown, its outer height is right. Until the graphs window exists, it counts
    // with the graphs window's designed size.
    HandOffYears(10);
    ASSERT_TRUE(ShowAndActivate(t));
    EXPECT_EQ(t.Height(), host.numbers->Height() + 287 + numbersFrame);

    tk::Form graphs("Graphs", tk::BorderStyle::ToolWindow);
    graphs.SetClientSize(697, 300);
    ASSERT_TRUE(ShowAndActivate(graphs));
    host.shared.GraphsForm = &graphs;
    HandOffYears(30);
    EXPECT_EQ(t.Height(), host.numbers->Height() + graphs.Height());
    host.shared.GraphsForm = nullptr;
}

} // namespace
} // namespace zev::test
