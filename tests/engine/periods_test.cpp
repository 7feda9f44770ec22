/*
 * Checks how the engine looks up an indicator's rate for a year, works out the last year of the
 * calculation and keeps the default periods in step with the form. CurrentRate searches the period
 * tables, whose single default row ends in the year EndYear gives. RefreshSinglePeriods rewrites
 * that row from the form and the parameters, unless the indicator's UsesPeriods flag says it has
 * periods of its own. The parameters have to be read before a lookup or a refresh.
 */
#include "engine_test_support.h"

#include "base/numeric.h"
#include "engine/parameters.h"

#include <cstdint>
#include <limits>

namespace zev {
namespace {

using testing::EngineTest;
using testing::FailureOf;

using CurrentRateTest = EngineTest;

TEST_F(CurrentRateTest, DefaultPeriodCoversTheWholeLife)
{
    ReadParameters(state, form);
    // The from-year plays no part in the lookup, so 1990 still gets 3.42, while 2046 lies past the
    // last row and gives 0. Indicators outside 1 to 5 give 0 as well; the smallest int is there
    // because subtracting 1 from it for an index would overflow.
    const struct {
        int indicator;
        std::int64_t year;
        double value;
    } cases[] = {
        {Inflation, 2008, 3.42},
        {Inflation, 2045, 3.42},
        {Inflation, 2046, 0},
        {Inflation, 1990, 3.42},
        {IncomeMultiple, 2008, 1},
        {IncomeMultiple, 2030, 1},
        {IncomeMultiple, 2045, 1},
        {PensionFundReturn, 2020, 6.22},
        {0, 2010, 0},
        {6, 2010, 0},
        {-1, 2010, 0},
        {std::numeric_limits<int>::min(), 2010, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrentRate(state, c.indicator, c.year), c.value) << c.indicator << " " << c.year;
}

TEST_F(CurrentRateTest, FirstRowReachingTheYearWins)
{
    TPeriodTable& t = state.Table(WageGrowth);
    t[0] = {2008, 2010, 2};
    t[1] = {2011, 2020, 2.5};
    t[2] = {2021, 2045, 3};
    EXPECT_EQ(CurrentRate(state, WageGrowth, 2010), 2);
    EXPECT_EQ(CurrentRate(state, WageGrowth, 2011), 2.5);
    EXPECT_EQ(CurrentRate(state, WageGrowth, 2045), 3);
    EXPECT_EQ(CurrentRate(state, WageGrowth, 2046), 0);

    // Rows out of order are taken as they stand.
    t[0] = {2030, 2040, 7};
    // The first row ends in 2040 and so takes 2012, though it starts in 2030. For 2041 the search
    // passes it and the row ending in 2020, and stops at the one ending in 2045.
    EXPECT_EQ(CurrentRate(state, WageGrowth, 2012), 7);
    EXPECT_EQ(CurrentRate(state, WageGrowth, 2041), 3);
}

TEST_F(CurrentRateTest, FullTableStopsAtRowTwoHundred)
{
    TPeriodTable& t = state.Table(InvestmentReturn);
    // Row r covers the year 2000 + r alone, so the last one, r = 199, answers 2199 with 200. No
    // zero row follows it to end the search, which has to stop at the capacity.
    for (int r = 0; r < kCapacity; ++r)
        t[r] = {2000 + r, 2000 + r, r + 1.0};
    EXPECT_EQ(CurrentRate(state, InvestmentReturn, 2199), 200);
    EXPECT_EQ(CurrentRate(state, InvestmentReturn, 2200), 0);
    // The year must be compared in 64 bits: cut to 32 it would be -1, and the first row would
    // answer with 1.
    EXPECT_EQ(CurrentRate(state, InvestmentReturn, std::numeric_limits<std::int64_t>::max()), 0);
}

// The sum is year + years to retirement + pension years - 1, rounded last: 21.5 gives 2044.5 and
// goes down to 2044, 22.5 gives 2045.5 and goes up to 2046.
TEST(EndYear, LastPensionYearRoundedHalfToEven)
{
    const struct {
        double year, toRetirement, pensionYears;
        std::int32_t end;
    } cases[] = {
        {2008, 22, 16, 2045},
        {2008, 22, 0, 2029},
        {2008, 21.5, 16, 2044},
        {2008, 22.5, 16, 2046},
    };
    for (const auto& c : cases) {
        TParameters p;
        p.CurrentYear = c.year;
        p.YearsToRetirement = c.toRetirement;
        p.PensionYears = c.pensionYears;
        EXPECT_EQ(EndYear(p), c.end) << c.toRetirement;
    }
    TParameters p;
    // 3e9 is above 2147483647, the largest 32-bit year, and must fail rather than wrap.
    p.CurrentYear = 3e9;
    EXPECT_EQ(FailureOf([&] { EndYear(p); }), kYearOutOfRange);
}

using RefreshSinglePeriodsTest = EngineTest;

TEST_F(RefreshSinglePeriodsTest, RewritesRowOneOfTablesWithoutOwnPeriods)
{
    ReadParameters(state, form);
    state.Table(WageGrowth)[1] = {2046, 2050, 1};
    state.Table(InvestmentReturn)[0] = {2008, 2020, 5};
    state.Table(InvestmentReturn)[1] = {2021, 2045, 6};
    // This flag alone shields the table: field 10 changes to 7 below, yet neither the rows nor the
    // parameter take it.
    state.UsesPeriods[InvestmentReturn - 1] = true;
    field(9) = "4,5";
    field(10) = "7";
    field(6) = "30000";
    field(12) = "2010";
    params().CurrentYear = 2010; // as a read would leave it
    RefreshSinglePeriods(state, form);

    EXPECT_EQ(state.Table(WageGrowth)[0].FromYear, 2010);
    // The period moves with the current year: 2010 + 22 + 16 - 1 = 2047.
    EXPECT_EQ(state.Table(WageGrowth)[0].ToYear, 2047);
    EXPECT_EQ(state.Table(WageGrowth)[0].Value, 4.5);
    EXPECT_EQ(params().WageGrowth, 4.5);
    EXPECT_EQ(state.Table(WageGrowth)[1].ToYear, 2050); // rows after the first stay
    EXPECT_EQ(state.Table(IncomeMultiple)[0].Value, 30000 / 20443.0);
    EXPECT_EQ(params().IncomeMultiple, 30000 / 20443.0);

    EXPECT_EQ(state.Table(InvestmentReturn)[0].ToYear, 2020); // own periods untouched
    EXPECT_EQ(state.Table(InvestmentReturn)[0].Value, 5);
    EXPECT_EQ(params().InvestmentReturn, 9.22);
}

// Indicators are refreshed in turn, and a row gets its years before its field is parsed. The bad
// field 10 therefore leaves the new end 2039 beside the old 9.22, the two rates before it are
// already new, and the pension fund row after it is untouched.
TEST_F(RefreshSinglePeriodsTest, FailingFieldKeepsItsOldValueUnderTheNewYears)
{
    ReadParameters(state, form);
    field(8) = "2";
    field(9) = "3";
    field(10) = "x";
    field(11) = "8";
    // Set in the parameters and not in a form field, which shows that the refresh takes the years
    // from there: 2008 + 22 + 10 - 1 = 2039.
    params().PensionYears = 10; // the period now ends in 2039
    EXPECT_EQ(FailureOf([&] { RefreshSinglePeriods(state, form); }),
              "'x' is not a valid floating point value");
    EXPECT_EQ(state.Table(Inflation)[0].Value, 2);
    EXPECT_EQ(state.Table(WageGrowth)[0].Value, 3);
    EXPECT_EQ(state.Table(InvestmentReturn)[0].ToYear, 2039);
    EXPECT_EQ(state.Table(InvestmentReturn)[0].Value, 9.22);
    EXPECT_EQ(params().InvestmentReturn, 9.22);
    EXPECT_EQ(state.Table(PensionFundReturn)[0].ToYear, 2045);
    EXPECT_EQ(state.Table(PensionFundReturn)[0].Value, 6.22);
    EXPECT_EQ(params().PensionFundReturn, 6.22);
}

} // namespace
} // namespace zev
