/*
 * Checks the pensions that ComputePensions derives from the simulated working years, for the
 * employee, the sole trader and the company owner. Simulate reads the form, runs the years and
 * then computes the pensions; the failure test takes these steps one by one. Records are shared:
 * record 1 holds both the first working year's wages and the first pension year's pension. State
 * lasts from one Simulate to the next within a test, so figures needed for comparison are copied
 * first.
 */
#include "engine_test_support.h"

#include "engine/simulation.h"

#include <cmath>

namespace zev {
namespace {

using testing::EngineTest;
using testing::FailureOf;

TEST(AverageOf, MeanOfTheFirstValues)
{
    const double values[] = {1, 2, 6, 100};
    // (1 + 2 + 6) / 3 = 3; the 100 lies past the count. A count of 0 ends in 0/0 and fails instead
    // of returning a number.
    EXPECT_EQ(AverageOf(values, 3), 3);
    EXPECT_EQ(AverageOf(values, 1), 1);
    EXPECT_EQ(FailureOf([&] { AverageOf(values, 0); }), "Invalid floating point operation");
}

using ComputePensionsTest = EngineTest;

TEST_F(ComputePensionsTest, DefaultPensionYears)
{
    // Pension year, employee first pillar only, sole trader, company owner.
    const struct {
        // Pension year 1 is 2008 + 22 = 2030, so year 16 is 2045, the last year of the default
        // period.
        int year;
        double employee, soleTrader, owner;
    } firstPillar[] = {
        {1, 38352.77, 26954.33, 26774.52},
        {2, 40118.91, 28195.57, 28007.49},
        {16, 75350.02, 52955.99, 52602.74},
        {17, 75350.02, 52955.99, 52602.74}, // past the default period: rates of 0
    };
    Simulate();
    EXPECT_NEAR(state.RelativeWage, 1, 1e-12);
    for (const auto& c : firstPillar) {
        EXPECT_NEAR(employee(c.year).FirstPillarPension, c.employee, 0.005) << c.year;
        EXPECT_EQ(employee(c.year).SecondPillarPension, 0) << c.year;
        EXPECT_NEAR(employee(c.year).TotalPension, c.employee, 0.005) << c.year;
        EXPECT_NEAR(soleTrader(c.year).Pension, c.soleTrader, 0.005) << c.year;
        EXPECT_NEAR(owner(c.year).Pension, c.owner, 0.005) << c.year;
    }
    EXPECT_EQ(state.PensionFund, 0);
}

TEST_F(ComputePensionsTest, DefaultPensionYearsWithBothPillars)
{
    // The figures are rounded to cents, hence the tolerance of half a cent, and why first and
    // second may differ from the total by 0.01. In year 17 the fund has been paid out and only the
    // first pillar remains.
    const struct {
        int year;
        double first, second, total;
    } bothPillars[] = {
        {1, 28764.58, 9840.41, 38604.98},
        {2, 30089.19, 10472.88, 40562.07},
        {16, 56512.52, 26792.36, 83304.88},
        {17, 56512.52, 0, 56512.52},
    };
    form.SecondPillar = true;
    Simulate();
    for (const auto& c : bothPillars) {
        EXPECT_NEAR(employee(c.year).FirstPillarPension, c.first, 0.005) << c.year;
        EXPECT_NEAR(employee(c.year).SecondPillarPension, c.second, 0.005) << c.year;
        EXPECT_NEAR(employee(c.year).TotalPension, c.total, 0.005) << c.year;
    }
}

TEST_F(ComputePensionsTest, ContributionRatiosAndTheirEffect)
{
    Simulate();
    EXPECT_NEAR(state.SoleTraderContributionRatio, 0.4056, 0.00005);
    EXPECT_NEAR(state.CompanyOwnerContributionRatio, 0.3962, 0.00005);
    // The sole trader's contribution over the employee's, 18 % of 20443 = 3679.74.
    EXPECT_NEAR(state.SoleTraderContributionRatio, 1492.50 / 3679.74, 0.00001);
    // The 22 years already worked count in full and the 22 ahead at the ratio: (0.4056 x 22 + 22)
    // / 44 = 0.7028.
    for (int j : {1, 2, 16, 17}) {
        EXPECT_NEAR(soleTrader(j).Pension,
                    (state.SoleTraderContributionRatio * 22 + 22) / 44 * employee(j).TotalPension,
                    1e-6)
            << j;
    }
    EXPECT_NEAR(soleTrader(1).Pension / employee(1).TotalPension, 0.7028, 0.00005);
}

TEST_F(ComputePensionsTest, IndexationOfThePensionYears)
{
    Simulate();
    // Pensions rise by the mean of inflation and wage growth: (3.42 + 5.79) / 2 = 4.605 %.
    EXPECT_NEAR(employee(2).FirstPillarPension / employee(1).FirstPillarPension, 1.04605, 1e-12);
    // Pension year 17 (2046) and 18 take the rates of 0 after the default period.
    EXPECT_EQ(employee(18).FirstPillarPension, employee(17).FirstPillarPension);
}

TEST_F(ComputePensionsTest, SecondPillarFactorAndContributions)
{
    Simulate();
    // Kept before the second run overwrites the records.
    const double firstPillarOnly = employee(1).FirstPillarPension;
    form.SecondPillar = true;
    Simulate();
    EXPECT_NEAR(employee(1).FirstPillarPension, 0.75 * firstPillarOnly, 1e-6);
    // Records past the last pension year still carry the build-up contributions:
    // 6 x 3679.74 in working year 1, growing with the wages.
    for (int k : {18, 23}) {
        EXPECT_NEAR(employee(k).SecondPillarPension / std::pow(1.0579, k - 1), 22078.44, 0.005)
            << k;
    }
    // The build-up covers 23 years, 2008 to 2030, one more than the 22 working years, so record 24
    // is the first without a contribution.
    EXPECT_EQ(employee(24).SecondPillarPension, 0);
}

TEST_F(ComputePensionsTest, FundReturnDuringPayOutTakesTheWorkingYearCalendar)
{
    // No return from 2031 on: the build-up (2008..2030) and the pay-out, whose returns
    // are looked up for the years 2009..2025, see only the 6.22 % of the first period.
    state.Table(PensionFundReturn)[0] = {2008, 2030, 6.22};
    state.Table(PensionFundReturn)[1] = {2031, 2045, 0};
    state.UsesPeriods[PensionFundReturn - 1] = true;
    // With this flag unset, the first read would overwrite row one of the table set above.
    state.DefaultPeriodsWritten = true;
    form.SecondPillar = true;
    Simulate();
    // The same figures as with 6.22 % throughout. A pay-out that looked up its real years, 2030 to
    // 2045, would meet the return of 0 and come out lower.
    EXPECT_NEAR(employee(1).SecondPillarPension, 9840.41, 0.005);
    EXPECT_NEAR(employee(2).SecondPillarPension, 10472.88, 0.005);
    EXPECT_NEAR(employee(16).SecondPillarPension, 26792.36, 0.005);
}

TEST_F(ComputePensionsTest, RelativeWageIsCappedAtThree)
{
    field(6) = "81772"; // 4 x the average wage
    Simulate();
    EXPECT_EQ(state.RelativeWage, 3);
}

TEST_F(ComputePensionsTest, LastWorkingYearDoesNotCountForTheRelativeWage)
{
    Simulate();
    const double basis = employee(1).FirstPillarPension;
    const double ratio = state.SoleTraderContributionRatio;

    // Income multiple 2 only in 2029, the last working year.
    state.Table(IncomeMultiple)[0] = {2008, 2028, 1};
    // 2029 is working year 22 (2008 + 21). The default periods were written by the first run, so
    // these rows survive the next read.
    state.Table(IncomeMultiple)[1] = {2029, 2029, 2};
    state.Table(IncomeMultiple)[2] = {2030, 2045, 1};
    state.UsesPeriods[IncomeMultiple - 1] = true;
    Simulate();
    EXPECT_NEAR(employee(22).GrossWage / employee(22).AverageWage, 2, 1e-9);
    // The average leaves out the last working year, so the doubled wage doesn't show here, but the
    // contribution ratio checked below does take that year in.
    EXPECT_NEAR(state.RelativeWage, 1, 1e-12);
    EXPECT_NEAR(employee(1).FirstPillarPension, basis, 1e-6);
    EXPECT_NE(state.SoleTraderContributionRatio, ratio);
}

TEST_F(ComputePensionsTest, FailingDivisions)
{
    // With one working year nothing is left once the last is excluded, so the mean is 0/0. A
    // retirement age of 35 is first repaired to one year ahead and fails alike. Equal entry and
    // retirement ages matter only with the second pillar, and -22 + 22 leaves no years to divide
    // by.
    const struct {
        const char* what;
        int field;
        const char* text;
        bool secondPillar;
        const char* message;
    } cases[] = {
        {"no working year (W = 0)", 3, "40", false, "Invalid floating point operation"},
        {"one working year (W = 1)", 3, "41", false, "Invalid floating point operation"},
        {"retirement age below the current age", 3, "35", false,
         "Invalid floating point operation"},
        {"gross wage of 0", 6, "0", false, "Floating point division by zero"},
        {"retirement age equal to the entry age", 2, "62", true, "Floating point division by zero"},
        {"entry age equal, first pillar only", 2, "62", false, "(no failure)"},
        {"years worked + years to retirement = 0", 5, "-22", false,
         "Floating point division by zero"},
    };
    for (const auto& c : cases) {
        TFieldTexts texts;
        texts.Texts.at(c.field) = c.text;
        texts.SecondPillar = c.secondPillar;
        // Each case gets its own state, so nothing left by a failed run reaches the next.
        auto fresh = std::make_unique<TEngineState>();
        ReadParameters(*fresh, texts);
        RefreshSinglePeriods(*fresh, texts);
        SimulateYears(*fresh);
        // Only this step runs inside FailureOf: the earlier ones must succeed, and an exception
        // from them would fail the test.
        EXPECT_EQ(FailureOf([&] { ComputePensions(*fresh); }), c.message) << c.what;
    }
}

TEST_F(ComputePensionsTest, FractionalPensionYearsStayWithinTheRecords)
{
    // 198.5 pension years round to 198; the pay-out then runs to record 200.
    field(4) = "198,5";
    // Both halves round to the even side, giving 2 + 198 = 200, the most the records hold.
    field(3) = "41,5"; // 1.5 years to retirement, rounded to 2
    form.SecondPillar = true;
    Simulate();
    EXPECT_GT(employee(200).FirstPillarPension, 0);
    EXPECT_GT(employee(199).SecondPillarPension, 0);
    EXPECT_TRUE(std::isfinite(employee(199).TotalPension));
}

} // namespace
} // namespace zev
