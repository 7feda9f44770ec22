// The tables window: its grid of years and amounts, the sizes of the grid and of the
// window for short and long tables, and its creation and showing.

#include <QFontMetrics>
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QScrollBar>
#include <ostream>
#include <string>
#include <vector>

#include "result_windows_harness.h"
#include "toolkit/application.h"
#include "window_test_fixture.h"

namespace zev::test {
namespace {

class TablesWindowTest : public WindowTest {
protected:
    ResultWindowsHost host;
    TablesWindow& t = *host.tables;

    // A table of n years, split into working and retirement years.
    void HandOffYears(int n)
    {
        const int retirement = n / 3;
        host.HandOffToAll(HandOffByHand(n - retirement, retirement, 2008, {200000, 260000, 230000},
                                        {90000, 70000, 80000}));
    }

    // The grid holds the header row and one row per year, and the grid and the window have
    // the size of a table of n years.
    void ExpectSizedFor(int n)
    {
        SCOPED_TRACE("n = " + std::to_string(n));
        EXPECT_EQ(t.Grid->RowCount(), n + 1);
        EXPECT_EQ(t.Grid->Left(), 5);
        EXPECT_EQ(t.Grid->Top(), 3);
        if (n > 25) {
            EXPECT_EQ(t.Grid->Height(), 495);
            EXPECT_EQ(t.Grid->Width(), 305);
            EXPECT_EQ(t.ClientWidth(), 315);
        } else {
            EXPECT_EQ(t.Grid->Height(), 19 * n + 20);
            EXPECT_EQ(t.Grid->Width(), 288);
            EXPECT_EQ(t.ClientWidth(), 315 - 17);
        }
        // A visible window shows the scroll bar exactly when not all rows fit.
        if (t.Visible()) {
            const bool scrolls = n > 25;
            EXPECT_TRUE(WaitFor([&] {
                return t.Grid->verticalScrollBar()->isVisible() == scrolls;
            })) << "scroll bar visible: "
                << !scrolls;
        }
    }
};

TEST_F(TablesWindowTest, IsCreatedWithItsInitialStateAndFocusesTheGridWhenShown)
{
    EXPECT_EQ(t.Caption(), "Tabuľky príjmov/dôchodkov v jednotlivých rokoch");
    EXPECT_EQ(t.ClientWidth(), 315);
    EXPECT_EQ(t.ClientHeight(), 598);
    EXPECT_EQ(t.Left(), 120);
    EXPECT_EQ(t.Top(), 180);
    EXPECT_EQ(t.Strip.ConstantPrices->Caption(), "v cenách roku ");
    EXPECT_TRUE(t.Strip.ConstantPrices->Checked());
    EXPECT_EQ(t.Strip.BaseYear->Min(), -5);
    EXPECT_EQ(t.Strip.BaseYear->Max(), 2008);
    EXPECT_EQ(t.Strip.BaseYearLabel->Caption(), "2008");
    EXPECT_EQ(t.Strip.SoleTraderShare->Position(), 50);
    EXPECT_EQ(t.Strip.CompanyOwnerShare->Position(), 50);
    EXPECT_EQ(t.Strip.SoleTraderLabel->Caption(), "50");
    EXPECT_EQ(t.Strip.CompanyOwnerLabel->Caption(), "50");
    EXPECT_TRUE(t.Strip.MoveTogether->Checked());
    EXPECT_FALSE(t.Strip.MoveTogether->TabStop());

    ASSERT_TRUE(ShowAndActivate(t));
    EXPECT_TRUE(t.Grid->Focused());
}

TEST_F(TablesWindowTest, DefaultRecalculationListsEveryYearAsTheCalculatorDoes)
{
    host.Recalc();
    ASSERT_EQ(t.Grid->RowCount(), 39); // the header and 2008 to 2045
    EXPECT_EQ(t.Grid->Cell(0, 0), "rok");
    EXPECT_EQ(t.Grid->Cell(1, 0), "zamestnanec");
    EXPECT_EQ(t.Grid->Cell(2, 0), "živnostník");
    EXPECT_EQ(t.Grid->Cell(3, 0), "s.r.o.");
    EXPECT_EQ(t.Grid->ColWidth(0), 40);
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(t.Grid->ColWidth(c), 81);

    const QJsonArray rows = CalcJson({})["rows"].toArray();
    ASSERT_EQ(rows.size(), 38);
    for (int k = 1; k <= 38; ++k) {
        const QJsonObject row = rows[k - 1].toObject();
        EXPECT_EQ(t.Grid->Cell(0, k), std::to_string(2007 + k));
        EXPECT_EQ(t.Grid->Cell(1, k), MoneyText(row["employee"].toDouble())) << k;
        EXPECT_EQ(t.Grid->Cell(2, k), MoneyText(row["soleTrader"].toDouble())) << k;
        EXPECT_EQ(t.Grid->Cell(3, k), MoneyText(row["companyOwner"].toDouble())) << k;
    }
    // The first working year and the last retirement year as the calculator prints them.
    EXPECT_EQ(t.Grid->Cell(1, 1), "190 794  Sk");
    EXPECT_EQ(t.Grid->Cell(2, 1), "232 813  Sk");
    EXPECT_EQ(t.Grid->Cell(3, 1), "218 587  Sk");
    EXPECT_EQ(t.Grid->Cell(0, 38), "2045");
    EXPECT_EQ(t.Grid->Cell(2, 38), "502 437  Sk");
    ExpectSizedFor(38);
}

TEST_F(TablesWindowTest, GridFollowsItsOwnControlsAndLeavesTheOtherWindowAlone)
{
    host.Recalc();
    const std::string numbersTotal =
        host.numbers->TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::SoleTrader)
            ->Caption();
    // Without the numbers window's box the shares move alone.
    host.numbers->Strip.MoveTogether->SetChecked(false);
    host.ResetRenders();
    t.Strip.SoleTraderShare->SetPosition(0);
    t.Strip.CompanyOwnerShare->SetPosition(100);
    t.Strip.CurrentPrices->SetChecked(true);
    EXPECT_FALSE(t.Strip.BaseYear->Enabled());
    EXPECT_EQ(host.numbers->renders, 0);
    EXPECT_EQ(
        host.numbers->TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::SoleTrader)
            ->Caption(),
        numbersTotal);

    const QJsonArray rows = CalcJson({"--current-prices", "--shares", "0,100"})["rows"].toArray();
    ASSERT_EQ(rows.size(), 38);
    for (int k = 1; k <= 38; ++k) {
        const QJsonObject row = rows[k - 1].toObject();
        EXPECT_EQ(t.Grid->Cell(1, k), MoneyText(row["employee"].toDouble())) << k;
        EXPECT_EQ(t.Grid->Cell(2, k), MoneyText(row["soleTrader"].toDouble())) << k;
        EXPECT_EQ(t.Grid->Cell(3, k), MoneyText(row["companyOwner"].toDouble())) << k;
    }
}

class TablesGridSize : public TablesWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(TablesGridSize, GridAndWindowFitTheNumberOfYears)
{
    ASSERT_TRUE(ShowAndActivate(t));
    const int n = GetParam();
    HandOffYears(n);
    ExpectSizedFor(n);
    if (n > 0) {
        EXPECT_EQ(t.Grid->Cell(0, n), std::to_string(2007 + n));
        EXPECT_EQ(t.Grid->Cell(1, 1), "200 000  Sk");
    }
    EXPECT_EQ(t.Grid->Cell(0, 0), "rok");
    // Under the grid and above the controls, what the amounts are: a year's, after the
    // share put aside (the main window's first month is before it), whole in the window.
    EXPECT_EQ(t.BasisNote->Caption(), "Sumy za rok, po odložení časti zárobku.");
    EXPECT_TRUE(t.BasisNote->isVisible());
    EXPECT_GE(t.BasisNote->Top(), t.Grid->Top() + t.Grid->Height());
    EXPECT_LE(t.BasisNote->Top() + t.BasisNote->Height(), t.Strip.ConstantPrices->Top());
    EXPECT_LE(t.BasisNote->Left() + t.BasisNote->Width(), t.ClientWidth());
    EXPECT_LE(QFontMetrics(t.BasisNote->font()).horizontalAdvance(t.BasisNote->text()),
              t.BasisNote->Width());
}

INSTANTIATE_TEST_SUITE_P(AroundTwentyFiveRows, TablesGridSize, ::testing::Values(24, 25, 26, 0));

TEST_F(TablesWindowTest, ShrinkingAndGrowingTableSwitchesBetweenTheTwoSizes)
{
    ASSERT_TRUE(ShowAndActivate(t));
    for (int n : {38, 10, 30, 25, 26, 3, 0, 40}) {
        HandOffYears(n);
        ExpectSizedFor(n);
        // Rows of an earlier, longer table are gone.
        EXPECT_EQ(t.Grid->Cell(0, n + 1), "");
    }
}

TEST_F(TablesWindowTest, RepeatedRunsOfAShortTableKeepTheNarrowSizes)
{
    ASSERT_TRUE(ShowAndActivate(t));
    HandOffYears(12);
    host.numbers->Strip.MoveTogether->SetChecked(false);
    for (int share : {60, 40, 70, 50}) {
        t.Strip.SoleTraderShare->SetPosition(share);
        ExpectSizedFor(12);
    }
    t.Strip.CurrentPrices->SetChecked(true);
    t.Strip.ConstantPrices->SetChecked(true);
    ExpectSizedFor(12);
}

// The height of the tables window, which stands beside the numbers and graphs windows as
// tall as the two together, and never cuts off its lowest control ("rovnako posúvať %",
// 576 + 17, with 5 pixels below it at creation).
constexpr int kLowestControlNeeds = 576 + 17 + 5;

class TablesWindowHeight : public TablesWindowTest {
protected:
    // A stand-in for the graphs window, of the given client height.
    explicit TablesWindowHeight(int graphsClientHeight = 287)
        : graphs("Graphs", tk::BorderStyle::ToolWindow)
    {
        graphs.SetClientSize(697, graphsClientHeight);
        seams.Fill(host.shared.GraphsForm, &graphs);
    }

    // The lowest controls lie inside the client area.
    void ExpectControlsInside(const std::string& step)
    {
        SCOPED_TRACE(step);
        EXPECT_GE(t.ClientHeight(), kLowestControlNeeds);
        for (const QWidget* control : {static_cast<QWidget*>(t.Strip.MoveTogether),
                                       static_cast<QWidget*>(t.Strip.SoleTraderShare),
                                       static_cast<QWidget*>(t.Strip.CompanyOwnerShare)})
            EXPECT_LE(control->geometry().bottom(), t.ClientHeight() - 1)
                << control->objectName().toStdString();
    }

    tk::Form graphs;
    TRegistration seams; // the stand-in in the shared state, until it goes
};

class TablesWindowHeightTallGraphs : public TablesWindowHeight {
protected:
    TablesWindowHeightTallGraphs() : TablesWindowHeight(400) {}
};

// The orders in which the user opens the result windows, each followed by a
// recalculation: the window keeps its height and its controls in every one.
struct OpeningOrder {
    const char* name;
    std::vector<const char*> shown; // "numbers", "graphs", "tables", in this order
};

class TablesWindowOpeningOrder : public TablesWindowHeight,
                                 public ::testing::WithParamInterface<OpeningOrder> {};

TEST_P(TablesWindowOpeningOrder, LowestControlsStayInsideAndARecalculationKeepsTheHeight)
{
    host.Recalc();
    ExpectControlsInside("recalculated before any window was shown");
    for (const char* name : GetParam().shown) {
        tk::Form& form = std::string(name) == "numbers"  ? static_cast<tk::Form&>(*host.numbers)
                         : std::string(name) == "graphs" ? graphs
                                                         : static_cast<tk::Form&>(t);
        ASSERT_TRUE(ShowAndActivate(form)) << name;
        const int height = t.ClientHeight();
        host.Recalc();
        ExpectControlsInside(std::string("recalculated after showing the ") + name);
        EXPECT_EQ(t.ClientHeight(), height) << "after showing the " << name;
    }
}

void PrintTo(const OpeningOrder& order, std::ostream* os)
{
    *os << order.name;
}

INSTANTIATE_TEST_SUITE_P(
    Orders, TablesWindowOpeningOrder,
    ::testing::Values(OpeningOrder{"TablesFirst", {"tables"}},
                      OpeningOrder{"NumbersThenTables", {"numbers", "tables"}},
                      OpeningOrder{"AllThree", {"numbers", "graphs", "tables"}},
                      OpeningOrder{"TablesThenTheOthers", {"tables", "numbers", "graphs"}}),
    [](const ::testing::TestParamInfo<OpeningOrder>& testInfo) {
        return std::string(testInfo.param.name);
    });

TEST_F(TablesWindowHeight, FramesThinnerThanTheAssumedOnesNeverCutOffTheLowestControls)
{
    // The numbers and graphs windows of their size at creation with thin frames (or none)
    // would leave less than this window's client height at creation.
    ASSERT_TRUE(ShowAndActivate(*host.numbers));
    ASSERT_TRUE(ShowAndActivate(graphs));
    ASSERT_TRUE(ShowAndActivate(t));
    ASSERT_LT(host.numbers->Height() + graphs.Height() - t.FrameHeight(), kLowestControlNeeds);
    HandOffYears(10);
    EXPECT_EQ(t.ClientHeight(), kLowestControlNeeds);
    HandOffYears(30);
    EXPECT_EQ(t.ClientHeight(), kLowestControlNeeds);
}

TEST_F(TablesWindowHeightTallGraphs, IsAsTallAsTheNumbersAndGraphsWindowsOnceAllFramesAreKnown)
{
    ASSERT_TRUE(ShowAndActivate(*host.numbers));
    ASSERT_TRUE(ShowAndActivate(graphs));
    ASSERT_TRUE(ShowAndActivate(t));
    HandOffYears(10);
    EXPECT_EQ(t.Height(), host.numbers->Height() + graphs.Height());
    HandOffYears(30);
    EXPECT_EQ(t.Height(), host.numbers->Height() + graphs.Height());
}

TEST_F(TablesWindowHeightTallGraphs, WindowsNotShownYetCountWithTheFrameOfOneThatWas)
{
    // Nothing shown: every frame is the assumed one, with which this window's client height
    // at creation makes it as tall as the other two at theirs.
    const int assumedFrame = 598 - 2 * 287;
    HandOffYears(10);
    EXPECT_EQ(t.ClientHeight(), (287 + assumedFrame) + (400 + assumedFrame) - assumedFrame);

    // The numbers window shown: its frame stands for the frames still unknown.
    ASSERT_TRUE(ShowAndActivate(*host.numbers));
    const int frame = host.numbers->FrameHeight();
    HandOffYears(10);
    EXPECT_EQ(t.ClientHeight(), (287 + frame) + (400 + frame) - frame);

    // Once shown, the window is exactly as tall as the two together.
    ASSERT_TRUE(ShowAndActivate(t));
    HandOffYears(10);
    EXPECT_EQ(t.Height(), host.numbers->Height() + 400 + frame);
}

TEST_F(TablesWindowHeightTallGraphs, TheMainWindowsFrameStandsInWhenNoResultWindowWasShown)
{
    tk::Form main("Main", tk::BorderStyle::Single);
    main.SetClientSize(622, 581);
    tk::Application::Instance().SetMainForm(&main);
    ASSERT_TRUE(ShowAndActivate(main));
    const int frame = main.FrameHeight();
    HandOffYears(10);
    EXPECT_EQ(t.ClientHeight(), (287 + frame) + (400 + frame) - frame);
    tk::Application::Instance().SetMainForm(nullptr);
}

} // namespace
} // namespace zev::test
