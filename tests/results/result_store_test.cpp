/*
 * Checks how a hand-off of yearly results gets into a ResultStore and how figures are read back
 * out of it: counts rounded from doubles, rates looked up in period tables, amounts carried from
 * one year's prices to another's, and the income for a row. StoreHandOff fills the series and rate
 * tables, while StoreScalars or StoreViewYears takes the three year scalars, so neither kind of
 * call replaces the other. The tests of reading write the store's fields directly instead of going
 * through a hand-off. Doubles are compared with EXPECT_EQ, so expected values must match exactly.
 */
#include "result_fixtures.h"

#include "base/failure.h"
#include "base/numeric.h"
#include "engine/hand_off.h"
#include "results/compute_results.h"
#include "results/result_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace zev {
namespace {

using testing::FailureOf;
using testing::MarkComputedFields;
using testing::Periods;

// A hand-off with a different value in every entry of every list.
TResultHandOff DistinctHandOff()
{
    // The six income lists start 100000 apart and add the index, so a swapped list or a shifted
    // index shows up: EmployeePension[7] is 200007 and SoleTraderPension[7] is 400007.
    TResultHandOff h;
    for (int i = 0; i < kCapacity; ++i) {
        h.EmployeeWorkIncome[i] = 100000 + i;
        h.EmployeePension[i] = 200000 + i;
        h.SoleTraderWorkIncome[i] = 300000 + i;
        h.SoleTraderPension[i] = 400000 + i;
        h.CompanyOwnerWorkIncome[i] = 500000 + i;
        h.CompanyOwnerPension[i] = 600000 + i;
        // Row 7 becomes 1007, 2007 and 7.5. Halves and quarters are exact in binary, so the copied
        // Value can be compared exactly.
        h.InflationRates[i] = {1000 + i, 2000 + i, 0.5 + i};
        h.InvestmentRates[i] = {3000 + i, 4000 + i, 0.25 + i};
    }
    h.WorkYears = 22;
    h.RetirementYears = 16;
    h.StartYear = 2008;
    return h;
}

TEST(StoreHandOff, CopiesAllTwoHundredEntriesOfEverySeriesAndTable)
{
    const TResultHandOff h = DistinctHandOff();
    // The braces zero the whole store, which the checks of the scalars at the end rely on.
    ResultStore store{};
    // The marker has to go in before the copy. No hand-off value is negative, so a -1.5 still
    // there afterwards means StoreHandOff left that field alone.
    MarkComputedFields(store, -1.5);
    StoreHandOff(store, h);
    for (int i = 0; i < kCapacity; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.EmployeeYears[i].WorkIncome, h.EmployeeWorkIncome[i]);
        EXPECT_EQ(store.EmployeeYears[i].Pension, h.EmployeePension[i]);
        EXPECT_EQ(store.SoleTraderYears[i].WorkIncome, h.SoleTraderWorkIncome[i]);
        EXPECT_EQ(store.SoleTraderYears[i].Pension, h.SoleTraderPension[i]);
        EXPECT_EQ(store.CompanyOwnerYears[i].WorkIncome, h.CompanyOwnerWorkIncome[i]);
        EXPECT_EQ(store.CompanyOwnerYears[i].Pension, h.CompanyOwnerPension[i]);
        EXPECT_EQ(store.InflationRates[i].FromYear, h.InflationRates[i].FromYear);
        EXPECT_EQ(store.InflationRates[i].ToYear, h.InflationRates[i].ToYear);
        EXPECT_EQ(store.InflationRates[i].Value, h.InflationRates[i].Value);
        EXPECT_EQ(store.InvestmentRates[i].FromYear, h.InvestmentRates[i].FromYear);
        EXPECT_EQ(store.InvestmentRates[i].ToYear, h.InvestmentRates[i].ToYear);
        EXPECT_EQ(store.InvestmentRates[i].Value, h.InvestmentRates[i].Value);
        // The computed fields are ComputeResults's.
        EXPECT_EQ(store.EmployeeYears[i].ShownWorkIncome, -1.5);
        EXPECT_EQ(store.SoleTraderYears[i].Drawdown, -1.5);
    }
    // The scalars are stored by the window's own part of the reception, not by this one.
    EXPECT_EQ(store.WorkYears, 0.0);
    EXPECT_EQ(store.RetirementYears, 0.0);
    EXPECT_EQ(store.StartYear, 0.0);
}

TEST(StoreHandOff, TheScalarsGoToTheStoreOrToTheRenderersCopy)
{
    TResultHandOff h = DistinctHandOff();
    // Fractions such as 21.6 must pass through unrounded; rounding belongs to the count functions
    // tested below.
    h.WorkYears = 21.6;
    h.RetirementYears = 16.3;
    h.StartYear = 2010;

    ResultStore store{};
    StoreScalars(store, h);
    EXPECT_EQ(store.WorkYears, 21.6);
    EXPECT_EQ(store.RetirementYears, 16.3);
    EXPECT_EQ(store.StartYear, 2010.0);
    // The hand-off holds 100000 here, so the 0 shows that StoreScalars copies no series.
    EXPECT_EQ(store.EmployeeYears[0].WorkIncome, 0.0);

    TViewYears view;
    StoreViewYears(view, h);
    EXPECT_EQ(view.ViewWorkYears, 21.6);
    EXPECT_EQ(view.ViewRetirementYears, 16.3);
    EXPECT_EQ(view.ViewStartYear, 2010.0);
}

// A tie goes to the even neighbour: 22.5 gives 22, but 23.5 gives 24.
TEST(StoreCounts, RoundHalvesToEven)
{
    ResultStore store{};
    store.WorkYears = 22.5;
    store.RetirementYears = 16.5;
    store.StartYear = 2008.5;
    EXPECT_EQ(StoreWorkYears(store), 22);
    EXPECT_EQ(StoreRetirementYears(store), 16);
    EXPECT_EQ(StoreStartYear(store), 2008);
    store.WorkYears = 23.5;
    // The limit applies to the rounded count: 200.4 is above the capacity of 200, yet it rounds to
    // 200 and is accepted.
    store.RetirementYears = 200.4;
    EXPECT_EQ(StoreWorkYears(store), 24);
    EXPECT_EQ(StoreRetirementYears(store), 200);
}

TEST(StoreCounts, BeyondTheStoreAreRefused)
{
    ResultStore store{};
    store.WorkYears = 201;
    EXPECT_THROW(StoreWorkYears(store), std::out_of_range);
    store.RetirementYears = -1;
    EXPECT_THROW(StoreRetirementYears(store), std::out_of_range);
    // 3e9 is above 2147483647, the largest 32-bit signed value. FailureOf catches nothing but
    // Failure, so this checks the exception's type as well as its message.
    store.StartYear = 3e9;
    EXPECT_EQ(FailureOf([&] { StoreStartYear(store); }), kYearOutOfRange);
}

// Rows are tried from the top, and the first one whose ToYear is not before the year wins. A year
// ahead of the row's FromYear still takes that row, which is why 1990 gets the rate of 2008 to
// 2010.
TEST(RateOfYear, FirstRowThatReachesTheYearOrTheFirstEmptyRow)
{
    ResultStore store{};
    // The row with zero years has a Value of its own, so returning that Value can be told from
    // returning 0. If the search went past it, 2035 would give 99.
    store.InflationRates =
        Periods({{2008, 2010, 3.0}, {2011, 2020, 4.5}, {0, 0, 7.25}, {2030, 2040, 99}});
    store.InvestmentRates = Periods({{2008, 2045, 9.22}});
    // The year 2010 lies inside a filled period of both tables, so an indicator wrongly sent to
    // either one would give 3.0 or 9.22 instead of 0.0.
    const struct {
        int indicator;
        std::int64_t year;
        double rate;
    } cases[] = {
        {Inflation, 1990, 3.0}, // before the first period: the first row
        {Inflation, 2008, 3.0},
        {Inflation, 2010, 3.0},
        {Inflation, 2011, 4.5},
        {Inflation, 2020, 4.5},
        {Inflation, 2021, 7.25}, // after the last used row: the first empty row's Value
        {Inflation, 2035, 7.25}, // rows after the empty one are never read
        {Inflation, std::numeric_limits<std::int64_t>::max(), 7.25},
        {InvestmentReturn, 2045, 9.22},
        {InvestmentReturn, 2046, 0.0}, // an empty row with Value 0
        {WageGrowth, 2010, 0.0},
        {IncomeMultiple, 2010, 0.0},
        {PensionFundReturn, 2010, 0.0},
        {0, 2010, 0.0},
        {6, 2010, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RateOfYear(store, c.indicator, c.year), c.rate) << c.indicator << " " << c.year;
}

TEST(RateOfYear, AFullTableWhoseRowsAllEndBeforeTheYearGivesZero)
{
    ResultStore store{};
    // Row k covers the single year 1900 + k, so the last row, k = 199, covers 2099 at 200.0. No
    // empty row is left to end the search, and 2100 has to stop at the table's end.
    for (int k = 0; k < kCapacity; ++k)
        store.InflationRates[k] = {1900 + k, 1900 + k, 1.0 + k};
    EXPECT_EQ(RateOfYear(store, Inflation, 1800), 1.0);
    EXPECT_EQ(RateOfYear(store, Inflation, 2099), 200.0);
    EXPECT_EQ(RateOfYear(store, Inflation, 2100), 0.0);
}

TEST(RepriceAmount, DividesForwardAndMultipliesBackwardYearByYear)
{
    ResultStore store{};
    // A rate r becomes the factor 1 + r / 100, so 25 gives 1.25, 0 gives 1 and -50 gives 0.5.
    store.InflationRates =
        Periods({{2000, 2000, 100.0}, {2001, 2001, 25.0}, {2002, 2002, 0.0}, {2003, 2003, -50.0}});
    // Equal years take no step, so even 2003's own rate of -50 is not applied.
    EXPECT_EQ(RepriceAmount(store, 2003, 2003, 1000.0), 1000.0);
    // 2003 in prices of 2000: / 1.25 (2001) / 1 (2002) / 0.5 (2003); 2000's own rate unused.
    EXPECT_EQ(RepriceAmount(store, 2003, 2000, 1000.0), 1600.0);
    // 2000 in prices of 2003: the same factors, multiplied.
    EXPECT_EQ(RepriceAmount(store, 2000, 2003, 1000.0), 625.0);
    // A single step uses the rate of the later year: 1000 * (1 + 100 / 100) = 2000.
    EXPECT_EQ(RepriceAmount(store, 1999, 2000, 1000.0), 2000.0);
}

TEST(RepriceAmount, YearsAtTheThirtyTwoBitLimitsDoNotOverflow)
{
    constexpr std::int64_t kLast = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kFirst = std::numeric_limits<std::int32_t>::min();
    ResultStore store{};
    // The first two years have the factor 2 and all later ones the factor 4.
    store.InflationRates =
        Periods({{static_cast<std::int32_t>(kFirst), static_cast<std::int32_t>(kFirst + 1), 100.0},
                 {0, static_cast<std::int32_t>(kLast), 300.0}});
    // Two steps with the factor 4: 64 / 4 / 4 = 4 here, and 1 * 4 * 4 = 16 the other way.
    EXPECT_EQ(RepriceAmount(store, kLast, kLast - 2, 64.0), 4.0);
    EXPECT_EQ(RepriceAmount(store, kLast - 2, kLast, 1.0), 16.0);
    EXPECT_EQ(RepriceAmount(store, kFirst, kFirst + 2, 1.0),
              8.0); // * 2 (kFirst + 1) * 4 (kFirst + 2)
    EXPECT_EQ(RepriceAmount(store, kFirst + 2, kFirst, 8.0), 1.0);
}

TEST(RepriceAmount, AZeroFactorFailsOnTheWayForward)
{
    ResultStore store{};
    // A rate of -100 makes the factor of 2010 zero. Dividing 1000 by it and dividing 0 by it fail
    // with different messages.
    store.InflationRates = Periods({{2000, 2009, 2.0}, {2010, 2010, -100.0}, {2011, 2020, 2.0}});
    EXPECT_EQ(FailureOf([&] { RepriceAmount(store, 2012, 2005, 1000.0); }),
              "Floating point division by zero");
    EXPECT_EQ(FailureOf([&] { RepriceAmount(store, 2012, 2005, 0.0); }),
              "Invalid floating point operation");
    // This path uses the rates of 2006 to 2009 and does not reach 2010, so a zero amount simply
    // stays 0.
    EXPECT_EQ(RepriceAmount(store, 2009, 2005, 0.0), 0.0);
    // On the way back the factor multiplies: the amount becomes 0.
    EXPECT_EQ(RepriceAmount(store, 2005, 2012, 1000.0), 0.0);
}

// Rows below WorkYears read the working fields at the same index; later rows read the retirement
// fields at row - WorkYears. Row 3 with two working years is therefore retirement entry 1. For the
// sole trader and the company owner Drawdown is added to the pension: 41 + 1.5 = 42.5 and 61 +
// 1.25 = 62.25.
TEST(ShownIncome, WorkingRowsThenRetirementRowsPerForm)
{
    ResultStore store{};
    store.WorkYears = 2;
    store.RetirementYears = 2;
    for (int i = 0; i < 2; ++i) {
        store.EmployeeYears[i].ShownWorkIncome = 10 + i;
        store.EmployeeYears[i].ShownPension = 20 + i;
        store.SoleTraderYears[i].Consumption = 30 + i;
        store.SoleTraderYears[i].ShownPension = 40 + i;
        store.SoleTraderYears[i].Drawdown = 0.5 + i;
        store.CompanyOwnerYears[i].Consumption = 50 + i;
        store.CompanyOwnerYears[i].ShownPension = 60 + i;
        store.CompanyOwnerYears[i].Drawdown = 0.25 + i;
    }
    const struct {
        TLegalForm form;
        int row;
        double amount;
    } cases[] = {
        {TLegalForm::Employee, 0, 10},        {TLegalForm::Employee, 1, 11},
        {TLegalForm::Employee, 2, 20},        {TLegalForm::Employee, 3, 21},
        {TLegalForm::SoleTrader, 1, 31},      {TLegalForm::SoleTrader, 2, 40.5},
        {TLegalForm::SoleTrader, 3, 42.5},    {TLegalForm::CompanyOwner, 0, 50},
        {TLegalForm::CompanyOwner, 3, 62.25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownIncome(store, c.form, c.row), c.amount)
            << static_cast<int>(c.form) << " row " << c.row;
}

} // namespace
} // namespace zev
