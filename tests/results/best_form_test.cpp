/*
 * Checks which legal form ChooseBest picks from the totals by phase, and how that form's lead over
 * the employee is coloured. Totals builds the input, and the tests read back Best together with
 * Differences and Colors, both indexed by phase. The whole-life totals are given directly and not
 * summed from the other two phases, so a case may hold figures that don't add up in order to
 * isolate one rule.
 */
#include "base/palette.h"
#include "results/best_form.h"
#include "results/money_text.h"
#include "results/result_store.h"

#include <gtest/gtest.h>

#include <array>

namespace zev {
namespace {

TEST(SignColor, BlueForZeroGreenAboveRedBelow)
{
    // Negative zero compares equal to zero and must take the same colour. The 1e-300 cases show
    // that SignColor has no tolerance: rounding has to happen before it is called.
    const struct {
        double amount;
        std::uint32_t color;
    } cases[] = {
        {0.0, 9192744},    {-0.0, 9192744}, {1.0, 2650181},
        {1e-300, 2650181}, {-1.0, 799913},  {-1e-300, 799913},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SignColor(c.amount), c.color) << c.amount;
}

// Totals by phase (working life, retirement, whole life), each row employee, sole
// trader, company owner.
TTotals Totals(std::array<double, 3> work, std::array<double, 3> retired,
               std::array<double, 3> whole)
{
    return TTotals{work, retired, whole};
}

TEST(ChooseBest, TheHighestWholeLifeTotalWinsAndTiesGoFurtherRight)
{
    // In a tie the later column wins: 8, 8, 7 gives the sole trader and 8, 7, 8 the company owner.
    // In the last case the employee leads both single phases by 100 to 0 and still loses, 1
    // against 3.
    const struct {
        const char* name;
        TTotals totals;
        TLegalForm best;
    } cases[] = {
        {"employee highest", Totals({5, 1, 1}, {5, 1, 1}, {10, 2, 2}), TLegalForm::Employee},
        {"sole trader highest", Totals({1, 9, 1}, {1, 1, 1}, {2, 10, 2}), TLegalForm::SoleTrader},
        {"company owner highest", Totals({1, 1, 9}, {1, 1, 1}, {2, 2, 10}),
         TLegalForm::CompanyOwner},
        {"all equal", Totals({3, 4, 5}, {5, 4, 3}, {8, 8, 8}), TLegalForm::CompanyOwner},
        {"employee ties sole trader", Totals({0, 0, 0}, {0, 0, 0}, {8, 8, 7}),
         TLegalForm::SoleTrader},
        {"employee ties company owner", Totals({0, 0, 0}, {0, 0, 0}, {8, 7, 8}),
         TLegalForm::CompanyOwner},
        {"owners tie", Totals({0, 0, 0}, {0, 0, 0}, {7, 8, 8}), TLegalForm::CompanyOwner},
        {"only the whole life counts", Totals({100, 0, 0}, {100, 0, 0}, {1, 2, 3}),
         TLegalForm::CompanyOwner},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseBest(c.totals).Best, c.best) << c.name;
}

TEST(ChooseBest, EqualTotalsGiveTheCompanyOwnerAndBlueZeros)
{
    const TBestForm best = ChooseBest(Totals({100, 100, 100}, {50, 50, 50}, {150, 150, 150}));
    EXPECT_EQ(best.Best, TLegalForm::CompanyOwner);
    for (int phase = 0; phase < 3; ++phase) {
        EXPECT_EQ(best.Differences[phase], 0.0);
        EXPECT_EQ(best.Colors[phase], kAmountZero);
    }
}

TEST(ChooseBest, TheEmployeeAsTheBestShowsBlueZeros)
{
    // The employee's row is compared with itself, so the other forms' totals, such as 300 in
    // retirement, leave no trace.
    const TBestForm best = ChooseBest(Totals({300, 100, 200}, {200, 300, 100}, {500, 400, 300}));
    EXPECT_EQ(best.Best, TLegalForm::Employee);
    EXPECT_EQ(best.Differences, (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(best.Colors, (std::array<std::uint32_t, 3>{kAmountZero, kAmountZero, kAmountZero}));
}

TEST(ChooseBest, EveryPhaseComparesTheBestRowWithTheEmployeesRow)
{
    // The sole trader has the highest whole-life total but a smaller pension total.
    const TBestForm best = ChooseBest(Totals(
        {5000000, 6500000, 5200000}, {3000000, 2400000, 2900000}, {8000000, 8900000, 8100000}));
    EXPECT_EQ(best.Best, TLegalForm::SoleTrader);
    // Best minus employee: 6500000 - 5000000, 2400000 - 3000000 and 8900000 - 8000000.
    EXPECT_EQ(best.Differences, (std::array<double, 3>{1500000, -600000, 900000}));
    EXPECT_EQ(best.Colors,
              (std::array<std::uint32_t, 3>{kAmountPositive, kAmountNegative, kAmountPositive}));
}

TEST(ChooseBest, TheColourFollowsTheDifferenceRoundedHalvesToEven)
{
    // A half goes to the even neighbour: 0.5 becomes 0, but 1.5 becomes 2. A small negative amount
    // keeps its minus sign in the text, yet takes the zero colour.
    const struct {
        double difference;
        std::uint32_t color;
        const char* text;
    } cases[] = {
        {-0.3, kAmountZero, "-0 Sk"},     {-0.5, kAmountZero, "-0 Sk"},
        {0.5, kAmountZero, "0 Sk"},       {0.3, kAmountZero, "0 Sk"},
        {-0.6, kAmountNegative, "-1 Sk"}, {0.6, kAmountPositive, "1 Sk"},
        {1.5, kAmountPositive, "2 Sk"},   {-1.5, kAmountNegative, "-2 Sk"},
    };
    for (const auto& c : cases) {
        // The company owner is best by its whole-life total; its working-life total
        // differs from the employee's by the case's amount.
        const TBestForm best = ChooseBest(Totals({0, 0, c.difference}, {0, 0, 0}, {1, 0, 5}));
        // With another winner the differences would come from another row, and the checks below
        // would mean nothing.
        ASSERT_EQ(best.Best, TLegalForm::CompanyOwner);
        // The difference itself stays unrounded; only its colour and text follow the rounded
        // amount.
        EXPECT_EQ(best.Differences[0], c.difference);
        EXPECT_EQ(best.Colors[0], c.color) << c.difference;
        EXPECT_EQ(MoneyText(best.Differences[0]), c.text);
        EXPECT_EQ(best.Colors[2], kAmountPositive);
    }
}

} // namespace
} // namespace zev
