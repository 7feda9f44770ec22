// The pension by wage points of the 2025 and 2026 rules: the pieces of the formula, and whole
// careers through the simulation, each figure worked out here from the law's numbers. The
// published pensions that zev-calc reproduces are published cases beside the sets
// (data/rules/SK-2025/, SK-2026/: Mihál's 759,11 and the minimum pensions); here stays what
// a case cannot state.
//
// The law rounds the pension up to whole 10 cents at each step; the engine does not round.
// Where a published figure is rounded, the test rounds the engine's figure itself.

#include "base/numeric.h"
#include "engine/pension_formula.h"
#include "engine/rule_set.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zev {
namespace {

const TRuleSet& Shipped(const std::string& id)
{
    const TRuleSet* set = FindShippedRuleSet(id);
    if (set == nullptr)
        throw std::logic_error("no shipped set " + id);
    return *set;
}

const TPensionRules& PensionOf(const std::string& id)
{
    return *Shipped(id).Pension;
}

// Up to whole 10 cents, as the Social Insurance Agency rounds a pension.
double UpTo10Cents(double amount)
{
    return std::ceil(amount * 10 - 1e-9) / 10;
}

TEST(PensionFormula, TheAveragePointAdjusted)
{
    // Below 1: 20 % of the gap added; from 1,25 to 3: 60 % of the part above 1,25.
    const struct {
        double point, adjusted;
    } cases[] = {{0.5, 0.60},  {0.8, 0.84}, {1.0, 1.0},  {1.2, 1.2},
                 {1.25, 1.25}, {1.5, 1.40}, {2.0, 1.70}, {3.0, 2.30}};
    for (const char* id : {"SK-2025", "SK-2026"})
        for (const auto& c : cases)
            EXPECT_NEAR(AdjustedAveragePoint(PensionOf(id), c.point), c.adjusted, 1e-12)
                << id << " " << c.point;
}

TEST(PensionFormula, MihalsPensionOf45YearsGrantedIn2025)
{
    // Adjusted point 0,9, 45 years, the current value of 2025: 759,11 before rounding (a
    // published case); rounded up to 10 cents and valorised by 2,1 % (2025, the year of the
    // grant) and 3,7 % (2026): 803,90, rounding steps that the engine does not make.
    const TPensionRules& rules = PensionOf("SK-2025");
    EXPECT_EQ(rules.CurrentValue, 18.7434);
    const double pension = PensionAtEntitlement(rules, 0.9, 45, rules.CurrentValue, 0, 0);
    EXPECT_NEAR(UpTo10Cents(UpTo10Cents(UpTo10Cents(pension) * 1.021) * 1.037), 803.90, 1e-9);
    // Fewer than 15 insured years give no pension.
    EXPECT_EQ(PensionAtEntitlement(rules, 0.9, 14.9, rules.CurrentValue, 0, 0), 0);
    EXPECT_GT(PensionAtEntitlement(rules, 0.9, 15, rules.CurrentValue, 0, 0), 0);
}

TEST(PensionFormula, ASaverLoses16Of91OfTheYearsHeSaved)
{
    // 4 % to the fund of the 22,75 % (old-age 18 % and reserve fund 4,75 %): 16/91.
    const TPensionRules& rules = PensionOf("SK-2026");
    const double value = 19.7633;
    const double full = 1.1 * 40 * value;
    EXPECT_NEAR(PensionAtEntitlement(rules, 1.1, 40, value, 20, 0.04),
                full - 16.0 / 91 * 1.1 * 20 * value, 1e-9);
    EXPECT_NEAR(PensionAtEntitlement(rules, 1.1, 40, value, 0, 0.04), full, 1e-9);
}

// The published minimum pensions of 30 to 50 qualifying years are published cases; the rule
// below and beyond them: none under 30 years, +7,5 points a year from 60.
TEST(PensionFormula, TheMinimumPensionsMultiple)
{
    const TPensionRules& rules = PensionOf("SK-2026");
    EXPECT_EQ(MinimumPensionMultiple(rules, 29), 0);
    EXPECT_NEAR(MinimumPensionMultiple(rules, 60), 1.45 + 9 * 0.025 + 10 * 0.03 + 10 * 0.05 + 0.075,
                1e-12);
    EXPECT_NEAR(MinimumPensionMultiple(rules, 62), 1.45 + 0.225 + 0.3 + 0.5 + 3 * 0.075, 1e-12);
}

// ---------------------------------------------------------------- careers through the simulation

class PensionCareerTest : public testing::EngineTest {
protected:
    // A shipped set with its fields at the set's default texts.
    void Use(const std::string& id)
    {
        state.Rules = Shipped(id);
        for (const auto& [number, text] : state.Rules.FieldDefaults)
            field(number) = text;
    }

    // The 2026 law with a career of 20 years worked and 3 ahead (age 41 to 44), 3 pension
    // years, wages growing by 4 % and prices by 2 % a year, the fund earning 3 %.
    void Use2026Career()
    {
        Use("SK-2026");
        field(1) = "41";
        field(3) = "44";
        field(4) = "3";
        field(5) = "20";
        field(6) = "2000";
        field(8) = "2";
        field(9) = "4";
        field(11) = "3";
        field(18) = "0"; // no flat-rate expenses: the sole trader's base is his income / 1,486
    }
};

// Each form's first pension from its own points, worked out here: the average wage grows
// from 1 714 by 4 %, the employee's wage with it (point 2 000 / 1 714 each year); the sole
// trader's base 2 724 / 1,486 grows with it too; the owner's salary 915 as well. The 20
// years worked count at the employee's point for every form. The current pension value
// grows three times by 95 % of 4 %, and the first pension is raised by the year's 2 %.
TEST_F(PensionCareerTest, EachFormsFirstPillarFromItsOwnPoints)
{
    Use2026Career();
    Simulate();

    const TPensionRules& rules = PensionOf("SK-2026");
    const double value = 19.7633 * std::pow(1 + 0.95 * 0.04, 3);
    const double past = 2000.0 / 1714;
    const auto firstPension = [&](double pointAhead) {
        const double average = (20 * past + 3 * pointAhead) / 23;
        return AdjustedAveragePoint(rules, average) * 23 * value * 1.02;
    };
    const double employeePension = firstPension(past);
    const double soleTraderPension = firstPension(2000 * 1.362 / 1.486 / 1714);
    const double ownerPension = firstPension(915.0 / 1714);
    EXPECT_NEAR(employee(1).FirstPillarPension, employeePension, 1e-9);
    EXPECT_EQ(employee(1).SecondPillarPension, 0);
    EXPECT_NEAR(soleTrader(1).Pension, soleTraderPension, 1e-9);
    EXPECT_NEAR(owner(1).Pension, ownerPension, 1e-9);
    // The point of 1,17 is neither raised nor reduced; the owner's average of 1,08 neither.
    EXPECT_NEAR(employeePension, past * 23 * value * 1.02, 1e-9);
    EXPECT_NEAR(ownerPension, (20 * past + 3 * 915.0 / 1714) * value * 1.02, 1e-9);
    // Valorised with prices in the following years.
    EXPECT_NEAR(employee(2).TotalPension, employeePension * 1.02, 1e-9);
    EXPECT_NEAR(employee(3).TotalPension, employeePension * 1.02 * 1.02, 1e-9);

    // The formula's replacement rate at the average wage: point 1, 23 years, over the
    // average wage of the last working year.
    EXPECT_NEAR(state.FormulaReplacementRate, 23 * value / (1714 * 1.04 * 1.04), 1e-12);
}

// A year's point is at most 3: a wage of 6 000 (3,5 times the average wage, below the
// contributions' cap of 11 x 1 524) counts 3 in every year, adjusted to 1,25 + 60 % of 1,75.
TEST_F(PensionCareerTest, AYearsPointCountsAtMostThree)
{
    Use2026Career();
    field(6) = "6000";
    Simulate();
    const double value = 19.7633 * std::pow(1 + 0.95 * 0.04, 3);
    EXPECT_NEAR(employee(1).FirstPillarPension, 2.30 * 23 * value * 1.02, 1e-9);
}

// With the second pillar each form's fund takes 4 % of its base a year (half of a year's
// contributions earn the year's 3 %), and pays it out evenly over the three pension years;
// the first pillar loses 16/91 of the three saved years.
TEST_F(PensionCareerTest, EachFormsSecondPillarFromItsOwnFund)
{
    Use2026Career();
    field(19) = "0"; // the owner: no salary, no fund, no saved years
    form.SecondPillar = true;
    Simulate();

    const TPensionRules& rules = PensionOf("SK-2026");
    const double value = 19.7633 * std::pow(1 + 0.95 * 0.04, 3);
    const double past = 2000.0 / 1714;
    double fund = 0;
    for (int k = 0; k < 3; ++k) {
        const double contribution = 12 * 0.04 * 2000 * std::pow(1.04, k);
        fund = 1.03 * (fund + contribution / 2) + contribution / 2;
    }
    const double paid1 = fund / 3 / 12;
    const double afterYear1 = 1.03 * (fund - 6 * paid1) - 6 * paid1;
    const double paid2 = afterYear1 / 2 / 12;
    const double first = (past * 23 - 16.0 / 91 * past * 3) * value * 1.02;
    EXPECT_NEAR(employee(1).FirstPillarPension, first, 1e-9);
    EXPECT_NEAR(employee(1).SecondPillarPension, paid1, 1e-9);
    EXPECT_NEAR(employee(2).SecondPillarPension, paid2, 1e-9);
    EXPECT_NEAR(employee(1).TotalPension, first + paid1, 1e-9);

    // The owner without a salary: 20 years at the past point only, no fund, no cut.
    const double ownerPension = AdjustedAveragePoint(rules, past) * 20 * value * 1.02;
    EXPECT_NEAR(owner(1).Pension, ownerPension, 1e-9);
    EXPECT_NEAR(owner(2).Pension, ownerPension * 1.02, 1e-9);
}

// An owner without a salary is not insured: the years ahead add nothing, and with only 12
// years worked (fewer than 15 insured) he has no pension at all, where the others with 15
// insured years have one.
TEST_F(PensionCareerTest, AnOwnerWithoutASalaryEarnsNoFirstPillar)
{
    Use2026Career();
    field(19) = "0";
    field(5) = "12";
    Simulate();
    EXPECT_EQ(owner(1).Pension, 0);
    EXPECT_GT(employee(1).TotalPension, 0);
    EXPECT_GT(soleTrader(1).Pension, 0);
}

// A sole trader on the minimum base for 30 years, without wage growth and inflation:
// points 0,6 x the average wage two years earlier / the year's average wage (1 524 and 1 620
// for the first two years, then 1 714 itself), the average adjusted upwards, the pension
// 401,60 below the minimum of 30 qualifying years, 145 % of 284,13 = 411,99.
TEST_F(PensionCareerTest, ASoleTraderOnTheMinimumBaseEndsOnTheMinimumPension)
{
    Use("SK-2026");
    field(1) = "34";
    field(3) = "64";
    field(5) = "0";
    field(6) = "300"; // far below the minimum base
    field(8) = "0";
    field(9) = "0";
    Simulate();

    const TPensionRules& rules = PensionOf("SK-2026");
    const double average = (0.6 * 1524 / 1714 + 0.6 * 1620 / 1714 + 28 * 0.6) / 30;
    const double own = AdjustedAveragePoint(rules, average) * 30 * 19.7633;
    const double minimum = 1.45 * 5966.73 / 21;
    ASSERT_LT(own, minimum);
    EXPECT_NEAR(soleTrader(1).Pension, minimum, 1e-9);
    EXPECT_NEAR(soleTrader(2).Pension, minimum, 1e-9);
    // The employee at 300 a month has points of 0,175, below the 0,241 of a qualifying year:
    // no minimum pension for him.
    EXPECT_NEAR(employee(1).TotalPension, AdjustedAveragePoint(rules, 300.0 / 1714) * 30 * 19.7633,
                1e-9);

    // With prices growing by 2 % a year the minimum follows the subsistence minimum of the
    // last working year (29 years of growth), raised by the first pension year's 2 %.
    field(8) = "2";
    Simulate();
    ASSERT_LT(own * 1.02, minimum);
    EXPECT_NEAR(soleTrader(1).Pension, minimum * std::pow(1.02, 30), 1e-9);
    field(8) = "0";

    // A saver: the minimum is tested on both pillars together. His fund (no return) pays
    // 4 % of his bases over the 16 pension years; the first pillar tops both up.
    form.SecondPillar = true;
    field(11) = "0";
    Simulate();
    const double fund = 12 * 0.04 * 0.6 * (1524 + 1620 + 28 * 1714);
    const double second = fund / 16 / 12;
    const double cut = own - 16.0 / 91 * own;
    ASSERT_LT(cut + second, minimum);
    EXPECT_NEAR(soleTrader(1).Pension, minimum, 1e-9);
}

// Years already worked qualify for the minimum pension only when their point (the
// employee's of the first year) reaches 0,241: 20 years at 300 a month (point 0,175) and
// 10 ahead on the minimum base leave the sole trader 10 qualifying years, fewer than the
// 30 of the minimum pension, and his own pension below it.
TEST_F(PensionCareerTest, YearsWorkedBelowTheQualifyingPointDoNotQualify)
{
    Use("SK-2026");
    field(1) = "54";
    field(3) = "64";
    field(5) = "20";
    field(6) = "300";
    field(8) = "0";
    field(9) = "0";
    Simulate();

    const TPensionRules& rules = PensionOf("SK-2026");
    const double past = 300.0 / 1714;
    const double average = (20 * past + 0.6 * 1524 / 1714 + 0.6 * 1620 / 1714 + 8 * 0.6) / 30;
    const double own = AdjustedAveragePoint(rules, average) * 30 * 19.7633;
    ASSERT_LT(own, 1.45 * 5966.73 / 21);
    EXPECT_NEAR(soleTrader(1).Pension, own, 1e-9);
}

// The subsistence minimum, and with it the non-taxable part and the tax limits, grows with
// prices under these sets; under the 2008 rules with wages.
TEST_F(PensionCareerTest, TheNonTaxablePartGrowsWithPrices)
{
    Use2026Career();
    Simulate();
    EXPECT_NEAR(employee(3).NonTaxableMinimum, 5966.73 * 1.02 * 1.02, 1e-9);
    EXPECT_NEAR(employee(3).Subsistence, 5966.73 / 21 * 1.02 * 1.02, 1e-9);

    Use("SK-2008");
    Simulate();
    EXPECT_NEAR(employee(3).NonTaxableMinimum, 98496 * 1.04 * 1.04, 1e-6);
}

} // namespace
} // namespace zev
