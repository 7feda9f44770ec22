/*
 * Checks the year-by-year simulation of one income earned in three ways: as an employee, a sole
 * trader and an owner paid by their own company. A test changes numbered form fields and calls
 * Simulate(), or fills the state with ReadParameters(), edits it and calls SimulateYears() itself;
 * the edits must come after the reading. Results are then read from the three record arrays in the
 * shared state, where employee(1) is element 0 of its array. Expected amounts are literals to half
 * a cent, or formulas where the relation between fields is what matters.
 */
#include "engine_test_support.h"

#include "engine/labour_cost.h"
#include "engine/records.h"
#include "engine/rule_set.h"
#include "engine/simulation.h"

namespace zev {
namespace {

using testing::EngineTest;
using testing::FailureOf;

using SimulateYearsTest = EngineTest;

TEST_F(SimulateYearsTest, FirstWorkingYearAtTheDefaults)
{
    // All three start from one cost: 20443 x 1.352 = 27638.936. The employee keeps 20443 - 2739.36
    // - 1804.17 = 15899.47. The company keeps 27638.936 - 8100 x 1.352 = 16687.74 before its tax
    // of 3170.67, and the owner's net income adds the net salary of 7014.60 to what remains.
    Simulate();
    const TEmployeeRecord& e = employee(1);
    const TSoleTraderRecord& s = soleTrader(1);
    const TCompanyOwnerRecord& o = owner(1);
    const struct {
        const char* what;
        double actual, expected;
    } cases[] = {
        {"employee labour cost", e.LabourCost, 27638.94},
        {"employee gross wage", e.GrossWage, 20443.00},
        {"employee health", item(e, "health"), 817.72},
        {"employee sickness", item(e, "sickness"), 286.20},
        {"employee old age", item(e, "oldAge"), 817.72},
        {"employee contributions", e.Contributions, 2739.36},
        {"employee pension contribution", e.PensionContribution, 3679.74},
        {"employee income tax", e.IncomeTax, 1804.17},
        {"employee net income", e.NetIncome, 15899.47},
        {"sole trader income", s.Income, 27638.94},
        {"sole trader health", item(s, "health"), 1134.00},
        {"sole trader sickness", item(s, "sickness"), 364.83},
        {"sole trader old age", item(s, "oldAge"), 1492.50},
        {"sole trader contributions", s.Contributions, 3882.69},
        {"sole trader pension contribution", s.PensionContribution, 1492.50},
        {"sole trader income tax", s.IncomeTax, 853.61},
        {"sole trader net income", s.NetIncome, 22902.64},
        {"owner revenue", o.Revenue, 27638.94},
        {"owner salary", o.Salary, 8100.00},
        {"owner health", item(o, "health"), 1134.00},
        {"owner sickness", item(o, "sickness"), 226.80},
        {"owner old age", item(o, "oldAge"), 1458.00},
        {"owner contributions", o.Contributions, 3936.60},
        {"owner pension contribution", o.PensionContribution, 1458.00},
        {"owner salary tax", o.SalaryTax, 0.00},
        {"owner net income", o.NetIncome, 20531.67},
        {"owner net salary", o.NetSalary, 7014.60},
        {"owner gross profit", o.GrossProfit, 16687.74},
        {"owner corporate tax", o.CorporateTax, 3170.67},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.actual, c.expected, 0.005) << c.what;
    // The sole trader's old-age base: (income - 40 % booked expenses) / 2.
    EXPECT_NEAR(item(s, "oldAge") / 0.18, 8291.68, 0.005);
    // Booked expenses only lower the bases. Net income is still the whole income less
    // contributions and tax: 27638.94 - 3882.69 - 853.61 = 22902.64.
    EXPECT_NEAR(s.DeductedExpenses, 0.4 * s.Income, 1e-9);
}

TEST_F(SimulateYearsTest, SecondWorkingYearGrowsWithTheWages)
{
    Simulate();
    // The default growth for this year is 5.79 %: 20443 x 1.0579 = 21626.65. The non-taxable
    // minimum (98496) and the owner's salary (8100) grow by the same factor.
    EXPECT_NEAR(employee(2).AverageWage, 21626.65, 0.005);
    // Exact equality, because the three records must carry the same wage and not three separately
    // rounded ones.
    EXPECT_EQ(soleTrader(2).AverageWage, employee(2).AverageWage);
    EXPECT_EQ(owner(2).AverageWage, employee(2).AverageWage);
    EXPECT_NEAR(employee(2).NonTaxableMinimum, 104198.92, 0.005);
    EXPECT_EQ(soleTrader(2).NonTaxableMinimum, employee(2).NonTaxableMinimum);
    EXPECT_EQ(owner(2).NonTaxableMinimum, employee(2).NonTaxableMinimum);
    EXPECT_NEAR(owner(2).Salary, 8568.99, 0.005);
    EXPECT_NEAR(employee(2).GrossWage, 21626.65, 0.005);
    EXPECT_NEAR(owner(2).Revenue,
                GrossToLabourCost(employee(2).AverageWage, employee(2).AverageWage), 1e-9);
}

TEST_F(SimulateYearsTest, RateOfAPeriodAppliesFromItsFirstYear)
{
    ReadParameters(state, form);
    // A row holds the first year, the last year and the rate in percent. Record 1 is 2008, so
    // record 3 still falls in the first row and record 4 is the first to grow by 10 %.
    state.Table(WageGrowth)[0] = {2008, 2010, 0};
    state.Table(WageGrowth)[1] = {2011, 2045, 10};
    SimulateYears(state);
    EXPECT_EQ(employee(3).AverageWage, 20443);               // 2010
    EXPECT_NEAR(employee(4).AverageWage, 20443 * 1.1, 1e-9); // 2011
    EXPECT_NEAR(owner(4).Salary, 8100 * 1.1, 1e-9);
}

TEST_F(SimulateYearsTest, OneOrNoWorkingYear)
{
    ReadParameters(state, form);
    // The -1 marks a field the run must not touch; the one in element 0 must be overwritten
    // instead.
    state.EmployeeRecords[1].NetIncome = -1; // left by an earlier run
    state.EmployeeRecords[0].LabourCost = -1;
    params().YearsToRetirement = 1;
    SimulateYears(state);
    EXPECT_NEAR(employee(1).NetIncome, 15899.47, 0.005);
    EXPECT_EQ(employee(2).NetIncome, -1);
    // The wage is not carried forward past the last working year either.
    EXPECT_EQ(employee(2).AverageWage, 0);

    auto freshOwned = std::make_unique<TEngineState>();
    TEngineState& fresh = *freshOwned;
    ReadParameters(fresh, form);
    // With no working year the starting wage, minimum, revenue and salary are still set in element
    // 0, but nothing is computed from them: LabourCost keeps its mark and Income stays 0.
    fresh.Parameters.YearsToRetirement = 0;
    fresh.EmployeeRecords[0].LabourCost = -1;
    SimulateYears(fresh);
    EXPECT_EQ(fresh.EmployeeRecords[0].AverageWage, 20443);
    EXPECT_EQ(fresh.SoleTraderRecords[0].AverageWage, 20443);
    EXPECT_NEAR(fresh.CompanyOwnerRecords[0].Revenue, 27638.936, 1e-9);
    EXPECT_EQ(fresh.EmployeeRecords[0].NonTaxableMinimum, 98496);
    EXPECT_EQ(fresh.CompanyOwnerRecords[0].Salary, 8100);
    EXPECT_EQ(fresh.EmployeeRecords[0].LabourCost, -1);
    EXPECT_EQ(fresh.SoleTraderRecords[0].Income, 0);
}

TEST_F(SimulateYearsTest, LowIncomeSoleTraderPaysOnTheMinimumBase)
{
    field(6) = "5000";
    Simulate();
    const TSoleTraderRecord& s = soleTrader(1);
    // The computed base is (6760 - 2704) / 2 = 2028, from 5000 x 1.352 less 40 %. It is under
    // 8100, so each contribution is taken from 8100 instead.
    EXPECT_LT((s.Income - s.DeductedExpenses) / 2, 8100);
    EXPECT_DOUBLE_EQ(item(s, "health"), 0.14 * 8100);
    EXPECT_DOUBLE_EQ(item(s, "sickness"), 0.044 * 8100);
    EXPECT_DOUBLE_EQ(item(s, "oldAge"), 0.18 * 8100);
    EXPECT_DOUBLE_EQ(item(s, "disability"), 0.06 * 8100);
    EXPECT_DOUBLE_EQ(item(s, "reserveFund"), 0.0475 * 8100);
    EXPECT_EQ(s.IncomeTax, 0);
    EXPECT_DOUBLE_EQ(s.NetIncome, s.Income - s.Contributions);
}

TEST_F(SimulateYearsTest, SalaryCostingMoreThanTheRevenue)
{
    // The salary costs 40560 against a revenue of 27638.94, a loss of 12921.06.
    field(19) = "30000";
    field(20) = "10";
    field(21) = "20";
    Simulate();
    const TCompanyOwnerRecord& o = owner(1);
    EXPECT_NEAR(o.GrossProfit, 27638.936 - 30000 * 1.352, 1e-6);
    EXPECT_LT(o.RealExpenses, 0);
    EXPECT_LT(o.BookedExpenses, 0);
    // Expenses are a share of the gross profit, so a loss makes them negative, here -1292.11, and
    // subtracting them reduces the loss.
    EXPECT_NEAR(o.RealExpenses, 0.1 * o.GrossProfit, 1e-9);
    EXPECT_EQ(o.CorporateTax, 0);
    EXPECT_LT(o.NetIncome, o.NetSalary);
    EXPECT_NEAR(o.NetIncome, o.GrossProfit - o.RealExpenses + o.NetSalary, 1e-9);

    // Under a set with a dividend tax the loss pays none either; the company pays its
    // minimum tax of 340 a year.
    const TRuleSet* law2026 = FindShippedRuleSet("SK-2026");
    ASSERT_NE(law2026, nullptr);
    state.Rules = *law2026;
    for (const auto& [number, text] : law2026->FieldDefaults)
        field(number) = text;
    // Set again after the loop, which may have put the rule set's own defaults into these fields.
    field(19) = "30000";
    field(20) = "10";
    field(21) = "20";
    Simulate();
    const TCompanyOwnerRecord& loss = owner(1);
    EXPECT_NEAR(loss.CorporateTax, 340.0 / 12, 1e-9);
    // An assertion, since a zero dividend tax proves something only when there is no profit left
    // to share out.
    ASSERT_LT(loss.TaxBase - loss.CorporateTax, 0);
    EXPECT_EQ(loss.DividendTax, 0);
    EXPECT_NEAR(loss.NetIncome,
                loss.GrossProfit - loss.RealExpenses - loss.CorporateTax + loss.NetSalary, 1e-9);
}

TEST_F(SimulateYearsTest, IncomeMultipleOfTwo)
{
    field(6) = "40886";
    Simulate();
    EXPECT_NEAR(employee(1).LabourCost, 55109.22, 0.005);
    EXPECT_NEAR(employee(1).GrossWage, 40886, 1e-6);
    EXPECT_NEAR(soleTrader(1).Income, 55109.22, 0.005);
    // The revenue is simply 2 x 27638.936. The labour cost is 168.65 lower because the employee's
    // capped contributions stop growing with the wage.
    EXPECT_NEAR(owner(1).Revenue, 55277.87, 0.005);
    // The employee's caps: health at 3 x A is not reached, sickness at 1.5 x A is.
    EXPECT_NEAR(item(employee(1), "sickness"), 0.014 * 1.5 * 20443, 1e-9);
    EXPECT_NEAR(item(employee(1), "health"), 0.04 * 40886, 1e-9);
}

TEST_F(SimulateYearsTest, RefusesMoreYearsThanTheRecordsHold)
{
    ReadParameters(state, form);
    params().YearsToRetirement = 200;
    // With no pension years, the 200 working years alone exceed the capacity.
    params().PensionYears = 0;
    EXPECT_EQ(FailureOf([&] { SimulateYears(state); }), kCapacityMessage);
    // The size is checked before the first record is written, so a refusal leaves the state as it
    // was.
    EXPECT_EQ(employee(1).AverageWage, 0); // nothing written
}

} // namespace
} // namespace zev
