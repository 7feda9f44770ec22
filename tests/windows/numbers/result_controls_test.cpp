// The display controls every result window has: the propagation of the saving shares
// between the windows, the price basis, the base year and its reset by a recalculation, the
// activation and closing colours, the label-button that opens the graphs window, and a
// failure of the computation inside a chain of handlers.

#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "result_windows_harness.h"
#include "window_test_fixture.h"

namespace zev::test {
namespace {

// ---------------------------------------------------------------------------------------
// Propagation of a moved share.

enum class Slot { SoleTrader, CompanyOwner };

tk::ScrollBar* SliderOf(const WindowProbe& probe, Slot slot)
{
    return slot == Slot::SoleTrader ? probe.Controls().SoleTraderShare
                                    : probe.Controls().CompanyOwnerShare;
}

// What one window's sliders do after a share moved in some window, by the table of
// resulting positions: the moved window's other slider, both sliders of another window,
// each either always or only when that window's own box is ticked.
enum class Effect { Other, OtherIfTicked, BothIfTicked, Both };

// The table, for a ticked numbers box: row = window moved in, column = window affected.
Effect EffectOf(TResultWindow movedIn, TResultWindow affected)
{
    using W = TResultWindow;
    static const std::map<std::pair<W, W>, Effect> table = {
        {{W::Numbers, W::Numbers}, Effect::Other},
        {{W::Numbers, W::Graphs}, Effect::BothIfTicked},
        {{W::Numbers, W::Tables}, Effect::BothIfTicked},
        {{W::Graphs, W::Numbers}, Effect::Both},
        {{W::Graphs, W::Graphs}, Effect::OtherIfTicked},
        {{W::Graphs, W::Tables}, Effect::BothIfTicked},
        {{W::Tables, W::Numbers}, Effect::Both},
        {{W::Tables, W::Graphs}, Effect::BothIfTicked},
        {{W::Tables, W::Tables}, Effect::OtherIfTicked},
    };
    return table.at({movedIn, affected});
}

struct PropagationCase {
    std::array<bool, 3> ticked; // the "rovnako posúvať %" boxes, by window
    TResultWindow movedIn;
    Slot moved;
};

std::string Describe(const PropagationCase& c)
{
    const char* windows[] = {"Numbers", "Graphs", "Tables"};
    std::string text = std::string("moved") + windows[static_cast<int>(c.movedIn)] +
                       (c.moved == Slot::SoleTrader ? "SoleTrader" : "CompanyOwner");
    for (TResultWindow window : kWindowsUnderTest)
        text += std::string("_") + windows[static_cast<int>(window)] +
                (c.ticked[static_cast<int>(window)] ? "Ticked" : "Unticked");
    return text;
}

void PrintTo(const PropagationCase& c, std::ostream* os)
{
    *os << Describe(c);
}

// Every combination of ticked and unticked boxes of the windows under test, with either
// share slider moved in any of them.
std::vector<PropagationCase> AllPropagationCases()
{
    constexpr int count = static_cast<int>(std::size(kWindowsUnderTest));
    std::vector<PropagationCase> cases;
    for (int mask = 0; mask < (1 << count); ++mask) {
        std::array<bool, 3> ticked{};
        for (int i = 0; i < count; ++i)
            ticked[static_cast<int>(kWindowsUnderTest[i])] = ((mask >> i) & 1) == 0;
        for (TResultWindow window : kWindowsUnderTest)
            for (Slot slot : {Slot::SoleTrader, Slot::CompanyOwner})
                cases.push_back({ticked, window, slot});
    }
    return cases;
}

class SharePropagation : public WindowTest, public ::testing::WithParamInterface<PropagationCase> {
protected:
    ResultWindowsHost host;
};

TEST_P(SharePropagation, MovesTheSlidersTheTableSaysAndRendersEveryWindowThatChanged)
{
    const PropagationCase& c = GetParam();
    host.Recalc();
    const std::vector<WindowProbe> probes = host.Probes();

    // Distinct starting positions (set while the numbers box is off, so nothing spreads),
    // then the boxes of the case.
    host.numbers->Strip.MoveTogether->SetChecked(false);
    std::map<std::pair<TResultWindow, Slot>, int> expected;
    int start = 11;
    for (const WindowProbe& probe : probes) {
        for (Slot slot : {Slot::SoleTrader, Slot::CompanyOwner}) {
            SliderOf(probe, slot)->SetPosition(start);
            expected[{probe.id, slot}] = start++;
        }
    }
    for (const WindowProbe& probe : probes)
        probe.Controls().MoveTogether->SetChecked(c.ticked[static_cast<int>(probe.id)]);

    const int v = 70;
    expected[{c.movedIn, c.moved}] = v;
    if (c.ticked[static_cast<int>(TResultWindow::Numbers)]) {
        for (const WindowProbe& probe : probes) {
            const bool ticked = probe.Controls().MoveTogether->Checked();
            const Slot other = c.moved == Slot::SoleTrader ? Slot::CompanyOwner : Slot::SoleTrader;
            switch (EffectOf(c.movedIn, probe.id)) {
            case Effect::OtherIfTicked:
                if (!ticked)
                    break;
                [[fallthrough]];
            case Effect::Other:
                expected[{probe.id, other}] = v;
                break;
            case Effect::BothIfTicked:
                if (!ticked)
                    break;
                [[fallthrough]];
            case Effect::Both:
                expected[{probe.id, Slot::SoleTrader}] = v;
                expected[{probe.id, Slot::CompanyOwner}] = v;
                break;
            }
        }
    }
    std::map<TResultWindow, bool> changes;
    for (const WindowProbe& probe : probes)
        for (Slot slot : {Slot::SoleTrader, Slot::CompanyOwner})
            if (SliderOf(probe, slot)->Position() != expected[{probe.id, slot}])
                changes[probe.id] = true;

    host.ResetRenders();
    const WindowProbe& movedProbe = *std::find_if(
        probes.begin(), probes.end(), [&](const WindowProbe& p) { return p.id == c.movedIn; });
    SliderOf(movedProbe, c.moved)->SetPosition(v);

    for (const WindowProbe& probe : probes) {
        SCOPED_TRACE(probe.name);
        const TResultViewControls& controls = probe.Controls();
        EXPECT_EQ(controls.SoleTraderShare->Position(), (expected[{probe.id, Slot::SoleTrader}]));
        EXPECT_EQ(controls.CompanyOwnerShare->Position(),
                  (expected[{probe.id, Slot::CompanyOwner}]));
        if (changes[probe.id]) {
            EXPECT_GE(*probe.renders, 1);
            // Its labels show the final positions.
            EXPECT_EQ(controls.SoleTraderLabel->Caption(),
                      std::to_string(controls.SoleTraderShare->Position()));
            EXPECT_EQ(controls.CompanyOwnerLabel->Caption(),
                      std::to_string(controls.CompanyOwnerShare->Position()));
        } else {
            EXPECT_EQ(*probe.renders, 0);
        }
    }

    // The last rendering of every window used its final controls: the numbers window's
    // totals and the table's rows are those of a fresh computation with them.
    ResultStore fresh = host.shared.Store;
    const TWindowControls numbers = ControlsOf(host.numbers->Controls());
    ComputeResults(fresh, numbers, numbers);
    EXPECT_EQ(
        host.numbers->TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::SoleTrader)
            ->Caption(),
        MoneyText(fresh.SavingTotals[2][1]));
    EXPECT_EQ(host.numbers
                  ->TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::CompanyOwner)
                  ->Caption(),
              MoneyText(fresh.SavingTotals[2][2]));
    if (changes[TResultWindow::Tables]) {
        ComputeResults(fresh, ControlsOf(host.tables->Controls()), numbers);
        for (int row : {1, 22, 23, 38}) {
            EXPECT_EQ(host.tables->Grid->Cell(2, row),
                      MoneyText(ShownIncome(fresh, TLegalForm::SoleTrader, row - 1)));
            EXPECT_EQ(host.tables->Grid->Cell(3, row),
                      MoneyText(ShownIncome(fresh, TLegalForm::CompanyOwner, row - 1)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryBoxAndSlider, SharePropagation,
                         ::testing::ValuesIn(AllPropagationCases()),
                         [](const ::testing::TestParamInfo<PropagationCase>& testInfo) {
                             return Describe(testInfo.param);
                         });

// ---------------------------------------------------------------------------------------
// Price basis and base year, in every window.

class ResultControlsTest : public WindowTest {
protected:
    ResultWindowsHost host;

    // A text the window shows that depends on its price basis (the employee's whole-life
    // total in the numbers window, his first working year in the table), beside the text
    // a fresh computation with the window's controls gives.
    std::pair<std::string, std::string> ShownAndFresh(TResultWindow window)
    {
        ResultStore fresh = host.shared.Store;
        const TWindowControls numbers = ControlsOf(host.numbers->Controls());
        if (window == TResultWindow::Numbers) {
            ComputeResults(fresh, numbers, numbers);
            return {host.numbers
                        ->TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee)
                        ->Caption(),
                    MoneyText(fresh.SpentTotals[2][0])};
        }
        ComputeResults(fresh, ControlsOf(host.tables->Controls()), numbers);
        return {host.tables->Grid->Cell(1, 1),
                MoneyText(ShownIncome(fresh, TLegalForm::Employee, 0))};
    }
};

TEST_F(ResultControlsTest, CurrentPricesDisableTheBaseYearUntilConstantPricesReturn)
{
    host.Recalc();
    for (const WindowProbe& probe : host.Probes()) {
        SCOPED_TRACE(probe.name);
        TResultViewControls& c = probe.Controls();
        c.BaseYear->SetPosition(2030);
        EXPECT_EQ(c.BaseYearLabel->Caption(), "2030");
        const auto [inPricesOf2030, fresh2030] = ShownAndFresh(probe.id);
        EXPECT_EQ(inPricesOf2030, fresh2030);

        *probe.renders = 0;
        c.CurrentPrices->SetChecked(true);
        EXPECT_FALSE(c.ConstantPrices->Checked());
        EXPECT_FALSE(c.BaseYear->Enabled());
        EXPECT_EQ(*probe.renders, 1);
        const auto [inCurrentPrices, freshCurrent] = ShownAndFresh(probe.id);
        EXPECT_EQ(inCurrentPrices, freshCurrent);
        EXPECT_NE(inCurrentPrices, inPricesOf2030);

        c.ConstantPrices->SetChecked(true);
        EXPECT_TRUE(c.BaseYear->Enabled());
        EXPECT_EQ(c.BaseYear->Position(), 2030);
        EXPECT_EQ(c.BaseYearLabel->Caption(), "2030");
        EXPECT_EQ(*probe.renders, 2);
        EXPECT_EQ(ShownAndFresh(probe.id).first, inPricesOf2030);
    }
}

TEST_F(ResultControlsTest, RecalculationResetsTheBaseYearSliderAndItsLabel)
{
    host.Recalc();
    for (const WindowProbe& probe : host.Probes()) {
        EXPECT_EQ(probe.Controls().BaseYear->Min(), 2008) << probe.name;
        EXPECT_EQ(probe.Controls().BaseYear->Max(), 2046) << probe.name;
        probe.Controls().BaseYear->SetPosition(2040);
        probe.Controls().SoleTraderShare->SetPosition(30);
    }
    host.Type(12, "2010"); // the current year
    host.Recalc();
    for (const WindowProbe& probe : host.Probes()) {
        SCOPED_TRACE(probe.name);
        const TResultViewControls& c = probe.Controls();
        EXPECT_EQ(c.BaseYear->Min(), 2010);
        EXPECT_EQ(c.BaseYear->Max(), 2048);
        EXPECT_EQ(c.BaseYear->Position(), 2010);
        EXPECT_EQ(c.BaseYearLabel->Caption(), "2010");
        // The shares keep their state.
        EXPECT_EQ(c.SoleTraderShare->Position(), 30);
    }
    EXPECT_EQ(host.tables->Grid->Cell(0, 1), "2010");
    EXPECT_EQ(host.tables->Grid->Cell(1, 1),
              MoneyText(host.shared.Store.EmployeeYears[0].WorkIncome));
}

// ---------------------------------------------------------------------------------------
// Activation, closing and the "Grafy" label-button, through the seams of the main window's
// buttons and of the graphs window.

class ActivationTest : public WindowTest {
protected:
    ActivationTest() : graphs("Graphs", tk::BorderStyle::ToolWindow)
    {
        graphsNumbersButton = new tk::Label(&graphs, "OpenNumbersButton");
        graphsNumbersButton->SetColor(kResultWindowClosed);
        seams.Fill(host.shared.GraphsForm, &graphs);
        seams.Fill(host.shared.OpenNumbersButton, graphsNumbersButton);
    }

    tk::Label* MainButton(TResultWindow window)
    {
        return host.mainButtons[static_cast<int>(window)];
    }
    void ClickGraphsButton()
    {
        QTest::mouseClick(host.numbers->GraphsButton(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    ResultWindowsHost host;
    tk::Form graphs;
    tk::Label* graphsNumbersButton;
    TRegistration seams; // the stand-ins in the shared state, until they go
};

TEST_F(ActivationTest, NumbersWindowColoursItsButtonsAndOpensTheGraphsOnlyOnceTheyHaveResults)
{
    NumbersWindow& n = *host.numbers;
    ASSERT_TRUE(ShowAndActivate(n));
    EXPECT_EQ(MainButton(TResultWindow::Numbers)->Color(), kResultWindowOpen);
    EXPECT_EQ(graphsNumbersButton->Color(), kResultWindowOpen);
    EXPECT_EQ(MainButton(TResultWindow::Tables)->Color(), kResultWindowClosed);
    // The graphs window holds no results yet: "Grafy" keeps the arrow and does nothing.
    EXPECT_EQ(n.GraphsButton()->Cursor(), tk::CursorShape::Arrow);
    ClickGraphsButton();
    EXPECT_FALSE(graphs.Visible());

    // Once the graphs window has results, the next activation gives "Grafy" the hand.
    host.shared.ReceivedResults[static_cast<int>(TResultWindow::Graphs)] = true;
    ASSERT_TRUE(ShowAndActivate(*host.tables));
    ASSERT_TRUE(Activate(n));
    EXPECT_EQ(n.GraphsButton()->Cursor(), tk::CursorShape::HandPoint);
    ClickGraphsButton();
    EXPECT_TRUE(graphs.Visible());

    // Hiding, as the main window's buttons do, is no close: the sibling's button stays.
    n.Hide();
    EXPECT_EQ(graphsNumbersButton->Color(), kResultWindowOpen);
    ASSERT_TRUE(ShowAndActivate(n));
    n.Close();
    EXPECT_FALSE(n.Visible());
    EXPECT_EQ(MainButton(TResultWindow::Numbers)->Color(), kResultWindowClosed);
    EXPECT_EQ(graphsNumbersButton->Color(), kResultWindowClosed);
    EXPECT_EQ(n.GraphsButton()->Cursor(), tk::CursorShape::HandPoint); // the hand stays
}

TEST_F(ActivationTest, TablesWindowColoursOnlyTheMainWindowsTablesButton)
{
    ASSERT_TRUE(ShowAndActivate(*host.tables));
    EXPECT_EQ(MainButton(TResultWindow::Tables)->Color(), kResultWindowOpen);
    EXPECT_EQ(MainButton(TResultWindow::Numbers)->Color(), kResultWindowClosed);
    EXPECT_EQ(graphsNumbersButton->Color(), kResultWindowClosed);
    host.tables->Close();
    EXPECT_FALSE(host.tables->Visible());
    EXPECT_EQ(MainButton(TResultWindow::Tables)->Color(), kResultWindowClosed);
}

// ---------------------------------------------------------------------------------------
// The windows' registration in the shared state.

TEST(RegistrationTest, EmptiesWhatItFilledWhenItEndsUnlessSomethingElseFilledItSince)
{
    int one = 1;
    int two = 2;
    int* kept = nullptr;
    int* refilled = nullptr;
    std::function<int()> handler;
    {
        TRegistration registration;
        registration.Fill(kept, &one);
        registration.Fill(refilled, &one);
        registration.Fill(handler, [] { return 7; });
        EXPECT_EQ(kept, &one);
        EXPECT_EQ(refilled, &one);
        ASSERT_TRUE(handler);
        EXPECT_EQ(handler(), 7);
        refilled = &two; // as a window created later registers itself
    }
    EXPECT_EQ(kept, nullptr);
    EXPECT_EQ(refilled, &two);
    EXPECT_FALSE(handler);
}

TEST_F(ResultControlsTest, WindowsFillTheirSlotsWhileTheyExistAndEmptyThemWhenTheyGo)
{
    TResultShared& shared = host.shared;
    const auto view = [&](TResultWindow window) { return shared.Views[static_cast<int>(window)]; };
    EXPECT_EQ(view(TResultWindow::Numbers), host.numbers.get());
    EXPECT_EQ(shared.NumbersForm, host.numbers.get());
    EXPECT_EQ(shared.OpenGraphsButton, host.numbers->GraphsButton());
    EXPECT_EQ(shared.NumbersResultsMarker, host.numbers->ResultsMarker);
    EXPECT_EQ(view(TResultWindow::Tables), host.tables.get());
    EXPECT_EQ(view(TResultWindow::Graphs), nullptr);

    // The tables window goes first; the numbers window keeps its slots.
    host.tables.reset();
    EXPECT_EQ(view(TResultWindow::Tables), nullptr);
    EXPECT_EQ(view(TResultWindow::Numbers), host.numbers.get());
    EXPECT_EQ(shared.OpenGraphsButton, host.numbers->GraphsButton());

    // What the window had received goes with it.
    shared.ReceivedResults[static_cast<int>(TResultWindow::Numbers)] = true;
    host.numbers.reset();
    EXPECT_FALSE(shared.ReceivedResults[static_cast<int>(TResultWindow::Numbers)]);
    EXPECT_EQ(view(TResultWindow::Numbers), nullptr);
    EXPECT_EQ(shared.NumbersForm, nullptr);
    EXPECT_EQ(shared.OpenGraphsButton, nullptr);
    EXPECT_EQ(shared.NumbersResultsMarker, nullptr);
    // A slot the window did not fill stays filled.
    EXPECT_EQ(shared.MainButtons[0], host.mainButtons[0]);
}

// ---------------------------------------------------------------------------------------
// A failing computation inside a chain of handlers.

TEST_F(ResultControlsTest, FailingComputationStopsTheChainAndIsReportedOnce)
{
    // An inflation of -100 % in 2009 makes the conversion to the prices of 2008 divide by
    // zero; with current prices in every window the hand-off itself goes through.
    for (const WindowProbe& probe : host.Probes())
        probe.Controls().CurrentPrices->SetChecked(true);
    TResultHandOff handOff =
        HandOffByHand(5, 5, 2008, {200000, 260000, 230000}, {90000, 70000, 80000});
    handOff.InflationRates[0].FromYear = 2008;
    handOff.InflationRates[0].ToYear = 2008;
    handOff.InflationRates[1].FromYear = 2009;
    handOff.InflationRates[1].ToYear = 2009;
    handOff.InflationRates[1].Value = -100;
    handOff.InflationRates[2].FromYear = 2010;
    handOff.InflationRates[2].ToYear = 2020;
    host.HandOffToAll(handOff);
    ASSERT_EQ(TakeErrors(), std::vector<std::string>{});
    const std::string before =
        host.numbers->TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::SoleTrader)
            ->Caption();

    host.numbers->Strip.ConstantPrices->SetChecked(true);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Floating point division by zero"});
    EXPECT_TRUE(host.numbers->Strip.BaseYear->Enabled()); // written before the failure
    EXPECT_EQ(
        host.numbers->TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::SoleTrader)
            ->Caption(),
        before);

    // A share moved in the tables window spreads through the numbers window back to the
    // tables window, whose computation (with the numbers window's totals) fails in the
    // innermost handler: every handler of the chain stops there, the failure is reported
    // once, the numbers window's labels are not reached and the table keeps its old rows.
    const std::string row = host.tables->Grid->Cell(2, 1);
    host.tables->Strip.SoleTraderShare->SetPosition(80);
    EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Floating point division by zero"});
    EXPECT_EQ(host.numbers->Strip.SoleTraderShare->Position(), 80);
    EXPECT_EQ(host.numbers->Strip.CompanyOwnerShare->Position(), 80);
    EXPECT_EQ(host.tables->Strip.CompanyOwnerShare->Position(), 80);
    EXPECT_EQ(host.numbers->Strip.SoleTraderLabel->Caption(), "50");
    EXPECT_EQ(host.tables->Grid->Cell(2, 1), row);
}

} // namespace
} // namespace zev::test
