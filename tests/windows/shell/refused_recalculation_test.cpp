// Recalculations that are refused, and recalculations that move the current year far away.

#include "shell_test_fixture.h"

#include "base/numeric.h"
#include "field_widgets.h"
#include "results/compute_results.h"
#include "results/result_store.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zev::test {
namespace {

using Messages = std::vector<std::string>;

// Everything the three result windows show and hold, to compare before and after.
struct ResultWindowsState {
    // The order is fixed by Snapshot. Entry 0 is the Spent total of the employee's working life,
    // which the far-year test reads as Texts[0], so a new entry must not go in front of it.
    std::vector<std::string> Texts; // labels, grid cells, slider states, markers
    QImage Graph;
    // Member by member: the text lists must agree in length and in each entry, then the images in
    // their content. One changed cell or slider position is enough to make two states unequal.
    bool operator==(const ResultWindowsState&) const = default;
};

class ResultWindowsTest : public ShellTest {
protected:
    // Reads widgets and store directly, without clicking or recalculating, so taking a snapshot
    // does not disturb the state that is being compared.
    ResultWindowsState Snapshot()
    {
        ResultWindowsState state;
        NumbersWindow& numbers = Program().Numbers();
        // 18 totals, 6 differences and 3 further labels fill entries 0 to 26; the grid cells
        // follow from entry 27.
        for (tk::Label* label :
             {numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::Employee),
              numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife,
                                 TLegalForm::SoleTrader),
              numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife,
                                 TLegalForm::CompanyOwner),
              numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::Employee),
              numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::SoleTrader),
              numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement,
                                 TLegalForm::CompanyOwner),
              numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::Employee),
              numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::SoleTrader),
              numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife,
                                 TLegalForm::CompanyOwner),
              numbers.TotalLabel(TTotalsBox::Saving, TLifePhase::WorkingLife, TLegalForm::Employee),
              numbers.TotalLabel(TTotalsBox::Saving, TLifePhase::WorkingLife,
                                 TLegalForm::SoleTrader),
              numbers.TotalLabel(TTotalsBox::Saving, TLifePhase::WorkingLife,
                                 TLegalForm::CompanyOwner),
              numbers.TotalLabel(TTotalsBox::Saving, TLifePhase::Retirement, TLegalForm::Employee),
              numbers.TotalLabel(TTotalsBox::Saving, TLifePhase::Retirement,
                                 TLegalForm::SoleTrader),
              numbers.TotalLabel(TTotalsBox::Saving, TLifePhase::Retirement,
                                 TLegalForm::CompanyOwner),
              numbers.TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::Employee),
              numbers.TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife, TLegalForm::SoleTrader),
              numbers.TotalLabel(TTotalsBox::Saving, TLifePhase::WholeLife,
                                 TLegalForm::CompanyOwner),
              numbers.DifferenceLabel(TTotalsBox::Spent, TLifePhase::WorkingLife),
              numbers.DifferenceLabel(TTotalsBox::Spent, TLifePhase::Retirement),
              numbers.DifferenceLabel(TTotalsBox::Spent, TLifePhase::WholeLife),
              numbers.DifferenceLabel(TTotalsBox::Saving, TLifePhase::WorkingLife),
              numbers.DifferenceLabel(TTotalsBox::Saving, TLifePhase::Retirement),
              numbers.DifferenceLabel(TTotalsBox::Saving, TLifePhase::WholeLife),
              numbers.Strip.BaseYearLabel,
              numbers.ResultsMarker,
              Program().Graphs().ResultsMarker})
            state.Texts.push_back(label->Caption());
        const tk::StringGrid* grid = Program().Tables().Grid;
        // The row count is read from the grid at the time of the snapshot, so a table that grew or
        // shrank also makes the states differ, by the length of the list.
        for (int row = 0; row < grid->RowCount(); ++row)
            for (int column = 0; column < 4; ++column)
                state.Texts.push_back(grid->Cell(column, row));
        for (TResultView* view : Program().Shared().Views) {
            const tk::ScrollBar* bar = view->Controls().BaseYear;
            // For results that start in 2008 with the slider at its first year the entry reads
            // "2008..2046@2008".
            state.Texts.push_back(std::to_string(bar->Min()) + ".." + std::to_string(bar->Max()) +
                                  "@" + std::to_string(bar->Position()));
        }
        // The stored results too: the numbers window's totals in the other price basis.
        const ResultStore& store = Program().Shared().Store;
        state.Texts.push_back(std::to_string(store.StartYear) + " " +
                              std::to_string(store.WorkYears));
        // Runs over the full capacity, not just the years in use, so a leftover changed behind the
        // last result year is noticed as well.
        for (int i = 0; i < kCapacity; ++i)
            state.Texts.push_back(std::to_string(store.EmployeeYears[i].WorkIncome) + " " +
                                  std::to_string(store.EmployeeYears[i].Pension));
        state.Graph = Program().Graphs().GraphImage->Picture();
        return state;
    }

    // The three buttons toggle, so this expects all result windows to be closed. A failed ASSERT
    // here leaves only this helper; the calling test runs on.
    void OpenAllResultWindows()
    {
        Click(Main().NumbersButton);
        Click(Main().TablesButton);
        Click(Main().GraphsButton);
        ASSERT_TRUE(NumbersForm().Visible());
        ASSERT_TRUE(TablesForm().Visible());
        ASSERT_TRUE(GraphsForm().Visible());
        // Taking the errors also empties the list, so later checks see only messages raised after
        // this point.
        ASSERT_EQ(TakeErrors(), Messages{});
    }
};

TEST_F(ResultWindowsTest, ARefusedRecalculationLeavesEveryResultWindowAsItWas)
{
    ASSERT_TRUE(Start());
    OpenAllResultWindows();
    const ResultWindowsState before = Snapshot();

    // An inflation of -99.9 % makes the numbers window's totals in the prices of 2008
    // overflow.
    Type(test::FieldOf(Main(), 8).Edit, "-99,9");
    // This button recalculates without toggling a window, unlike the three result buttons, so the
    // windows stay open for the comparison.
    Click(Main().RecalculateButton);
    // Exactly one message is expected, although three windows are open.
    EXPECT_EQ(TakeErrors(), Messages{"Floating point overflow"});
    EXPECT_TRUE(Snapshot() == before);

    // The numbers window switched to current prices shows the last accepted results.
    Click(Program().Numbers().Strip.CurrentPrices);
    ASSERT_EQ(TakeErrors(), Messages{});
    // No field is overridden, so the expected texts come from the default inputs, the ones in
    // force before the refused inflation was typed.
    const QJsonObject texts = CalcJson({"--current-prices"})["numbers"]
                                  .toObject()["spent"]
                                  .toObject()["texts"]
                                  .toObject();
    NumbersWindow& numbers = Program().Numbers();
    EXPECT_EQ(numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::Retirement, TLegalForm::Employee)
                  ->Caption(),
              texts["Retirement"].toObject()["Employee"].toString().toStdString());
    EXPECT_EQ(numbers.TotalLabel(TTotalsBox::Spent, TLifePhase::WholeLife, TLegalForm::SoleTrader)
                  ->Caption(),
              texts["WholeLife"].toObject()["SoleTrader"].toString().toStdString());
}

TEST_F(ResultWindowsTest, FarCurrentYearsFinishPromptlyAndComeBack)
{
    ASSERT_TRUE(Start());
    OpenAllResultWindows();
    // Serves twice: its first text is compared at each far year, and the whole state after each
    // return to 2008.
    const ResultWindowsState at2008 = Snapshot();
    const struct {
        // Exponent notation goes through the field's number parsing. The last year of the largest
        // case, 2,000,000,038, still lies below the 32-bit limit of 2,147,483,647.
        const char* typed;
        std::int64_t year;
    } cases[] = {{"1E9", 1'000'000'000}, {"2E9", 2'000'000'000}, {"-2E9", -2'000'000'000}};
    for (const auto& c : cases) {
        // The counter keeps running, so only the difference counts. A walk year by year from 2008
        // to 1E9 would cover 999,997,992 years, far beyond the limit of 100,000 steps.
        const std::uint64_t before = RepricingSteps();
        Type(test::FieldOf(Main(), 12).Edit, c.typed);
        Click(Main().RecalculateButton);
        ASSERT_EQ(TakeErrors(), Messages{}) << c.typed;
        // No window repriced the results of 2008 against a base year near the new one:
        // every repricing stays within the 39 years of the new results.
        EXPECT_LT(RepricingSteps() - before, 100'000u) << c.typed;
        // The range has both ends included: 39 result years from 1,000,000,000 end at
        // 1,000,000,038. The position must move to the new first year too, since the old one lies
        // outside the range.
        for (TResultView* view : Program().Shared().Views) {
            EXPECT_EQ(view->Controls().BaseYear->Min(), c.year) << c.typed;
            EXPECT_EQ(view->Controls().BaseYear->Max(), c.year + 38) << c.typed;
            EXPECT_EQ(view->Controls().BaseYear->Position(), c.year) << c.typed;
        }
        EXPECT_EQ(Program().Tables().Grid->Cell(0, 1), IntegerToText(c.year)) << c.typed;
        // With the base year equal to the start year, moving both together leaves this total as it
        // was for 2008.
        EXPECT_EQ(Program()
                      .Numbers()
                      .TotalLabel(TTotalsBox::Spent, TLifePhase::WorkingLife, TLegalForm::Employee)
                      ->Caption(),
                  at2008.Texts[0])
            << c.typed;

        // Going back inside the loop lets each case jump from 2008 and not from the previous far
        // year. These steps are not counted, because the counter is read afresh for the next case.
        Type(test::FieldOf(Main(), 12).Edit, "2008");
        Click(Main().RecalculateButton);
        ASSERT_EQ(TakeErrors(), Messages{}) << c.typed;
        EXPECT_TRUE(Snapshot() == at2008) << c.typed;
    }
}

} // namespace
} // namespace zev::test
