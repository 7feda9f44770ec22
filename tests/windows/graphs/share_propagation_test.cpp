// The saving shares between the three result windows as the graphs window takes part in
// them: the positions every window's sliders reach after one move in any window, for every
// combination of the three "rovnako posúvať %" boxes, the labels and recomputations that
// follow, and the labels by which the numbers and graphs windows open each other.

#include <gtest/gtest.h>

#include <QTest>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "graphs_test_support.h"
#include "ui/numbers_window.h"
#include "ui/tables_window.h"
#include "window_test_fixture.h"

namespace zev::test {
namespace {

using CountingNumbers = Counting<NumbersWindow>;
using CountingTables = Counting<TablesWindow>;

constexpr const char* kWindowNames[] = {"numbers", "graphs", "tables"};

// The three result windows with the legend, created in the program's order, the main
// window's buttons, and the default results handed to all three.
class GraphsAmongResultWindowsTest : public WindowTest {
protected:
    GraphsAmongResultWindowsTest() : main(shared), host(shared)
    {
        numbers = std::make_unique<CountingNumbers>(shared);
        legend = std::make_unique<LegendWindow>();
        graphs = std::make_unique<CountingGraphs>(shared, *legend);
        tables = std::make_unique<CountingTables>(shared);
        host.Receivers[0] = [this](const TResultHandOff& h) { numbers->ReceiveResults(h); };
        host.Receivers[1] = [this](const TResultHandOff& h) { graphs->ReceiveResults(h); };
        host.Receivers[2] = [this](const TResultHandOff& h) { tables->ReceiveResults(h); };
        host.Recalculate();
        ResetRenders();
    }

    ~GraphsAmongResultWindowsTest() override
    {
        tables.reset();
        graphs.reset();
        legend.reset();
        numbers.reset();
    }

    TResultViewControls& Controls(TResultWindow w)
    {
        return shared.Views[static_cast<int>(w)]->Controls();
    }
    int& Renders(TResultWindow w)
    {
        switch (w) {
        case TResultWindow::Numbers:
            return numbers->renders;
        case TResultWindow::Graphs:
            return graphs->renders;
        case TResultWindow::Tables:
            break;
        }
        return tables->renders;
    }
    void ResetRenders()
    {
        for (TResultWindow w : kResultWindows)
            Renders(w) = 0;
    }
    tk::ScrollBar* Share(TResultWindow w, bool soleTrader)
    {
        return soleTrader ? Controls(w).SoleTraderShare : Controls(w).CompanyOwnerShare;
    }
    void Tick(TResultWindow w, bool ticked) { Controls(w).MoveTogether->SetChecked(ticked); }

    TResultShared shared;
    MainButtons main;
    std::unique_ptr<CountingNumbers> numbers;
    std::unique_ptr<LegendWindow> legend;
    std::unique_ptr<CountingGraphs> graphs;
    std::unique_ptr<CountingTables> tables;
    RecalcHost host;
};

TEST_F(GraphsAmongResultWindowsTest, TheGraphsWindowRegistersItsOwnControlsByRole)
{
    TResultViewControls& c = Controls(TResultWindow::Graphs);
    EXPECT_EQ(c.ConstantPrices, graphs->Strip.ConstantPrices);
    EXPECT_EQ(c.CurrentPrices, graphs->Strip.CurrentPrices);
    EXPECT_EQ(c.BaseYear, graphs->Strip.BaseYear);
    EXPECT_EQ(c.BaseYearLabel, graphs->Strip.BaseYearLabel);
    EXPECT_EQ(c.SoleTraderShare, graphs->Strip.SoleTraderShare);
    EXPECT_EQ(c.SoleTraderLabel, graphs->Strip.SoleTraderLabel);
    EXPECT_EQ(c.CompanyOwnerShare, graphs->Strip.CompanyOwnerShare);
    EXPECT_EQ(c.CompanyOwnerLabel, graphs->Strip.CompanyOwnerLabel);
    EXPECT_EQ(c.MoveTogether, graphs->Strip.MoveTogether);
}

// One move of a share slider: which window, which slider, and the three boxes.
struct MoveCase {
    TResultWindow Moved;
    bool SoleTrader;
    std::array<bool, 3> Ticked; // numbers, graphs, tables

    std::string Name() const
    {
        std::string name = std::string("moved in ") + kWindowNames[static_cast<int>(Moved)] +
                           (SoleTrader ? ", sole trader's" : ", company owner's") + "; boxes:";
        for (int w = 0; w < 3; ++w)
            name += std::string(" ") + kWindowNames[w] + (Ticked[w] ? "+" : "-");
        return name;
    }
};

// The positions after one move, as the result windows show them: without
// the numbers window's box only the moved slider; with it, both numbers sliders, the other
// slider of the moved window when its own box is ticked, and both sliders of every other
// window whose box is ticked.
bool Moves(const MoveCase& c, TResultWindow window, bool soleTrader)
{
    const bool isMoved = window == c.Moved && soleTrader == c.SoleTrader;
    if (isMoved)
        return true;
    if (!c.Ticked[0])
        return false;
    if (window == TResultWindow::Numbers)
        return true;
    return c.Ticked[static_cast<int>(window)];
}

TEST_F(GraphsAmongResultWindowsTest, ResultingPositionsAfterOneMoveForEveryWindowSliderAndBoxes)
{
    std::vector<MoveCase> cases;
    for (TResultWindow moved : kResultWindows)
        for (bool soleTrader : {true, false})
            for (int boxes = 0; boxes < 8; ++boxes)
                cases.push_back(
                    {moved, soleTrader, {(boxes & 1) != 0, (boxes & 2) != 0, (boxes & 4) != 0}});

    int v = 50;
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.Name());
        // All six sliders at the same start; setting them with every box unticked moves
        // nothing else.
        for (TResultWindow w : kResultWindows)
            Tick(w, false);
        for (TResultWindow w : kResultWindows)
            for (bool sole : {true, false})
                Share(w, sole)->SetPosition(v);
        for (TResultWindow w : kResultWindows)
            Tick(w, c.Ticked[static_cast<int>(w)]);
        ResetRenders();
        // What follows the numbers window's settings hears of the move once, with every
        // slider where the move puts it.
        int heard = 0;
        std::vector<int> positionsHeard;
        shared.NumbersControlsChanged = [&] {
            ++heard;
            positionsHeard.clear();
            for (TResultWindow w : kResultWindows)
                for (bool sole : {true, false})
                    positionsHeard.push_back(Share(w, sole)->Position());
        };

        const int before = v;
        v = v == 50 ? 70 : 50;
        Share(c.Moved, c.SoleTrader)->SetPosition(v);
        shared.NumbersControlsChanged = nullptr;
        const bool numbersMoved =
            Moves(c, TResultWindow::Numbers, true) || Moves(c, TResultWindow::Numbers, false);
        EXPECT_EQ(heard, numbersMoved ? 1 : 0);
        if (numbersMoved) {
            std::vector<int> positions;
            for (TResultWindow w : kResultWindows)
                for (bool sole : {true, false})
                    positions.push_back(Share(w, sole)->Position());
            EXPECT_EQ(positionsHeard, positions);
        }

        for (TResultWindow w : kResultWindows) {
            SCOPED_TRACE(kWindowNames[static_cast<int>(w)]);
            bool changed = false;
            for (bool sole : {true, false}) {
                const bool moves = Moves(c, w, sole);
                EXPECT_EQ(Share(w, sole)->Position(), moves ? v : before)
                    << (sole ? "sole trader" : "company owner");
                changed = changed || moves;
            }
            // Labels show the final positions; a window is recomputed when a slider of
            // its own changed, and only then.
            EXPECT_EQ(Controls(w).SoleTraderLabel->Caption(),
                      std::to_string(Share(w, true)->Position()));
            EXPECT_EQ(Controls(w).CompanyOwnerLabel->Caption(),
                      std::to_string(Share(w, false)->Position()));
            if (changed) {
                EXPECT_GE(Renders(w), 1);
            } else {
                EXPECT_EQ(Renders(w), 0);
            }
        }
    }
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(GraphsAmongResultWindowsTest, AllBoxesTickedSoleTradersShareInTheGraphsWindowTo70MovesAllSix)
{
    graphs->Strip.SoleTraderShare->SetPosition(70);

    for (TResultWindow w : kResultWindows) {
        SCOPED_TRACE(kWindowNames[static_cast<int>(w)]);
        EXPECT_EQ(Share(w, true)->Position(), 70);
        EXPECT_EQ(Share(w, false)->Position(), 70);
        EXPECT_EQ(Controls(w).SoleTraderLabel->Caption(), "70");
        EXPECT_EQ(Controls(w).CompanyOwnerLabel->Caption(), "70");
        EXPECT_GE(Renders(w), 1);
    }
    EXPECT_EQ(graphs->Strip.SoleTraderLabel->Caption(), "70");
    EXPECT_EQ(graphs->Strip.CompanyOwnerLabel->Caption(), "70");
    // The graph as the renderer draws it with 70 and 70, and the totals of the store
    // computed with the numbers window's 70 and 70.
    const TWindowControls seventy{
        .ConstantPrices = true, .BaseYear = 2008, .SoleTraderShare = 70, .CompanyOwnerShare = 70};
    EXPECT_EQ(graphs->GraphImage->Picture(),
              ReferenceGraph(shared.Store, shared.ViewYears, seventy));
    auto reference = std::make_unique<ResultStore>(shared.Store);
    ComputeResults(*reference, seventy, seventy);
    EXPECT_EQ(shared.Store.SavingTotals, reference->SavingTotals);
    EXPECT_EQ(shared.Store.SpentTotals, reference->SpentTotals);
}

TEST_F(GraphsAmongResultWindowsTest,
       GraphsBoxUntickedCompanyOwnersShareTo30KeepsTheGraphsSoleTradersShare)
{
    graphs->Strip.MoveTogether->SetChecked(false);
    graphs->Strip.CompanyOwnerShare->SetPosition(30);

    EXPECT_EQ(numbers->Strip.SoleTraderShare->Position(), 30);
    EXPECT_EQ(numbers->Strip.CompanyOwnerShare->Position(), 30);
    EXPECT_EQ(Share(TResultWindow::Tables, true)->Position(), 30);
    EXPECT_EQ(Share(TResultWindow::Tables, false)->Position(), 30);
    EXPECT_EQ(graphs->Strip.SoleTraderShare->Position(), 50);
    EXPECT_EQ(graphs->Strip.CompanyOwnerShare->Position(), 30);
    EXPECT_EQ(graphs->Strip.SoleTraderLabel->Caption(), "50");
    EXPECT_EQ(graphs->Strip.CompanyOwnerLabel->Caption(), "30");
    EXPECT_EQ(graphs->GraphImage->Picture(),
              ReferenceGraph(shared.Store, shared.ViewYears,
                             TWindowControls{.ConstantPrices = true,
                                             .BaseYear = 2008,
                                             .SoleTraderShare = 50,
                                             .CompanyOwnerShare = 30}));

    // A move in the numbers window leaves both graphs sliders alone.
    ResetRenders();
    numbers->Strip.SoleTraderShare->SetPosition(10);
    EXPECT_EQ(graphs->Strip.SoleTraderShare->Position(), 50);
    EXPECT_EQ(graphs->Strip.CompanyOwnerShare->Position(), 30);
    EXPECT_EQ(graphs->renders, 0);
    EXPECT_EQ(Share(TResultWindow::Tables, true)->Position(), 10);
    EXPECT_EQ(Share(TResultWindow::Tables, false)->Position(), 10);
}

TEST_F(GraphsAmongResultWindowsTest, NumbersBoxUntickedAMoveInAnyWindowChangesOnlyThatSlider)
{
    numbers->Strip.MoveTogether->SetChecked(false);
    int v = 60;
    for (TResultWindow moved : kResultWindows) {
        for (bool sole : {true, false}) {
            SCOPED_TRACE(std::string(kWindowNames[static_cast<int>(moved)]) +
                         (sole ? " sole" : " company"));
            std::array<std::array<int, 2>, 3> before{};
            for (TResultWindow w : kResultWindows)
                for (bool s : {true, false})
                    before[static_cast<int>(w)][s] = Share(w, s)->Position();
            Share(moved, sole)->SetPosition(++v);
            for (TResultWindow w : kResultWindows)
                for (bool s : {true, false})
                    EXPECT_EQ(Share(w, s)->Position(),
                              w == moved && s == sole ? v : before[static_cast<int>(w)][s]);
        }
    }
}

TEST_F(GraphsAmongResultWindowsTest, NumbersAndGraphsWindowsOpenEachOtherOnceBothHoldResults)
{
    // Both hold results; each one's label works once the window has been activated.
    ASSERT_TRUE(ShowAndActivate(*graphs));
    EXPECT_EQ(graphs->NumbersButton()->Cursor(), tk::CursorShape::HandPoint);
    EXPECT_EQ(numbers->GraphsButton()->Color(), kResultWindowOpen);
    EXPECT_EQ(main[TResultWindow::Graphs].Color(), kResultWindowOpen);

    ASSERT_FALSE(numbers->Visible());
    QTest::mouseClick(graphs->NumbersButton(), Qt::LeftButton);
    EXPECT_TRUE(numbers->Visible());
    ASSERT_TRUE(WaitFor([&] { return numbers->Active(); }));
    // The numbers window's activation colours the graphs window's "Čísla".
    EXPECT_EQ(graphs->NumbersButton()->Color(), kResultWindowOpen);
    EXPECT_EQ(main[TResultWindow::Numbers].Color(), kResultWindowOpen);

    // Closing the graphs window resets the numbers window's "Grafy"; closing the numbers
    // window the graphs window's "Čísla".
    QTest::mouseClick(graphs->LegendButton, Qt::LeftButton);
    ASSERT_TRUE(legend->Visible());
    graphs->Close();
    EXPECT_FALSE(legend->Visible());
    EXPECT_EQ(graphs->LegendButton->Color(), tk::clGray);
    EXPECT_EQ(numbers->GraphsButton()->Color(), kResultWindowClosed);
    EXPECT_EQ(main[TResultWindow::Graphs].Color(), kResultWindowClosed);
    numbers->Close();
    EXPECT_EQ(graphs->NumbersButton()->Color(), kResultWindowClosed);
    EXPECT_EQ(main[TResultWindow::Numbers].Color(), kResultWindowClosed);
}

} // namespace
} // namespace zev::test
