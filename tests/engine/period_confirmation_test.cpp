/*
 * Checks ConfirmPeriods, which turns the period rows typed as text for one indicator into its
 * table in the engine state. A successful call trims the rows at the first incomplete one, writes
 * the years and rates, appends a period up to the end year if the last row stops short of it,
 * zeroes the leftovers and sets the indicator's UsesPeriods flag. The tests pin that order through
 * what a failure leaves behind: trimming shows in the caller's rows even then, while leftovers and
 * flag stay as they were. They start from the single default period per indicator, 2008 to 2045,
 * that ReadParameters writes.
 */
#include "engine_test_support.h"

#include "base/numeric.h"
#include "engine/period_confirmation.h"

#include <string>
#include <vector>

namespace zev {
namespace {

using testing::EngineTest;
using testing::FailureOf;
using testing::kNoFailure;

class ConfirmPeriodsTest : public EngineTest {
protected:
    void SetUp() override { ReadParameters(state, form); }

    // Rows go in by reference, so a test can also see how far the call trimmed them, even when it
    // returns a failure's message.
    std::string Confirm(int indicator, std::vector<TPeriodRowTexts>& rows)
    {
        return FailureOf([&] { ConfirmPeriods(state, indicator, rows); });
    }

    // Rows "from".."to" one year each, the last one ending in lastToYear.
    static std::vector<TPeriodRowTexts> YearlyRows(int count, int lastToYear)
    {
        std::vector<TPeriodRowTexts> rows;
        for (int i = 0; i < count; ++i) {
            // YearlyRows(199, 2044) starts in 2044 - 199 + 1 = 1846 and ends in 2044.
            const int year = lastToYear - count + 1 + i;
            rows.push_back({std::to_string(year), std::to_string(year), "1"});
        }
        return rows;
    }

    // Exact comparison works for the rates because they are stored as parsed, with no arithmetic
    // that could shift a last bit.
    static void ExpectRow(const TPeriod& row, std::int32_t from, std::int32_t to, double value)
    {
        EXPECT_EQ(row.FromYear, from);
        EXPECT_EQ(row.ToYear, to);
        EXPECT_EQ(row.Value, value);
    }
};

TEST_F(ConfirmPeriodsTest, TwoPeriodsAndTheAddedThird)
{
    TPeriodTable& t = state.Table(Inflation);
    t[5] = {1, 2, 3}; // left from earlier periods
    std::vector<TPeriodRowTexts> rows = {{"2008", "2019", "3"}, {"2020", "2030", "4"}};
    ASSERT_EQ(Confirm(Inflation, rows), kNoFailure);
    ExpectRow(t[0], 2008, 2019, 3);
    ExpectRow(t[1], 2020, 2030, 4);
    // The end year is 2008 + 22 + 16 - 1 = 2045, so the added period runs from 2030 + 1 to 2045 at
    // the inflation rate read from the form.
    ExpectRow(t[2], 2031, 2045, 3.42);
    ExpectRow(t[5], 0, 0, 0);
    EXPECT_EQ(RowsInUse(t), 3);
    EXPECT_TRUE(state.UsesPeriods[Inflation - 1]);
    EXPECT_FALSE(state.UsesPeriods[WageGrowth - 1]);
    // The added period goes into the table alone; the caller's rows don't grow.
    EXPECT_EQ(rows.size(), 2u);
}

// A last year equal to the end year or beyond it leaves no gap to fill. The first rate is typed
// with a decimal comma, the form the parser takes.
TEST_F(ConfirmPeriodsTest, NothingAddedWhenTheLastPeriodReachesTheEnd)
{
    for (const char* last : {"2045", "2050"}) {
        std::vector<TPeriodRowTexts> rows = {{"2008", "2020", "2,5"}, {"2021", last, "3"}};
        ASSERT_EQ(Confirm(WageGrowth, rows), kNoFailure) << last;
        EXPECT_EQ(RowsInUse(state.Table(WageGrowth)), 2) << last;
        EXPECT_EQ(state.Table(WageGrowth)[1].Value, 3);
    }
}

TEST_F(ConfirmPeriodsTest, RowsAfterAnIncompleteOneAreDropped)
{
    // The blank rate in the second row also drops the complete third one. The gap then starts
    // after 2019, so the added period covers 2020 to 2045.
    std::vector<TPeriodRowTexts> rows = {
        {"2008", "2019", "3"}, {"2020", "2030", ""}, {"2031", "2045", "4"}};
    ASSERT_EQ(Confirm(InvestmentReturn, rows), kNoFailure);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "2019");
    const TPeriodTable& t = state.Table(InvestmentReturn);
    ExpectRow(t[0], 2008, 2019, 3);
    ExpectRow(t[1], 2020, 2045, 9.22);
    EXPECT_EQ(RowsInUse(t), 2);
}

// Cells are parsed and stored one by one, left to right, with no rollback. Zeroing the leftovers
// and setting the flag come after the last cell, so a failure skips both.
TEST_F(ConfirmPeriodsTest, FailingCellKeepsWhatWasWrittenBeforeIt)
{
    TPeriodTable& t = state.Table(PensionFundReturn);
    t[3] = {1, 2, 3};
    std::vector<TPeriodRowTexts> rows = {
        {"2008", "2019", "3"}, {"2020", "20x0", "4"}, {"2031", "2045", "5"}};
    EXPECT_EQ(Confirm(PensionFundReturn, rows), "'20x0' is not a valid integer value");
    ExpectRow(t[0], 2008, 2019, 3);
    ExpectRow(t[1], 2020, 0, 0); // from-year written, the rest not
    ExpectRow(t[3], 1, 2, 3);    // not zeroed
    EXPECT_FALSE(state.UsesPeriods[PensionFundReturn - 1]);
    EXPECT_EQ(rows.size(), 3u);

    // A corrected retry starts again from the first row and overwrites the half-written table. The
    // decimal point fails next, in the last cell.
    rows[1][1] = "2030";
    rows[2][2] = "5.5";
    EXPECT_EQ(Confirm(PensionFundReturn, rows), "'5.5' is not a valid floating point value");
    rows[2][2] = "5,5";
    EXPECT_EQ(Confirm(PensionFundReturn, rows), kNoFailure);
    ExpectRow(t[2], 2031, 2045, 5.5);
    ExpectRow(t[3], 0, 0, 0);
}

// Trimming stops at one row, so a blank first row is reported as a bad number instead of being
// dropped silently. An empty list gets one blank row and fails the same way.
TEST_F(ConfirmPeriodsTest, FirstRowStaysEvenWhenIncomplete)
{
    std::vector<TPeriodRowTexts> rows = {{"2008", "", "3"}, {"2009", "2045", "3"}};
    EXPECT_EQ(Confirm(Inflation, rows), "'' is not a valid integer value");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(state.Table(Inflation)[0].FromYear, 2008);

    std::vector<TPeriodRowTexts> none;
    EXPECT_EQ(Confirm(Inflation, none), "'' is not a valid integer value");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0], (TPeriodRowTexts{"", "", ""}));
}

// Indicators run from 1 to 5. Any other number must not reach a table or a flag, yet its rows are
// still trimmed.
TEST_F(ConfirmPeriodsTest, OtherIndicatorNumbersOnlyTrim)
{
    for (int indicator : {0, 6, -1}) {
        std::vector<TPeriodRowTexts> rows = {{"2008", "2019", "3"}, {"", "2030", "4"}};
        ASSERT_EQ(Confirm(indicator, rows), kNoFailure);
        EXPECT_EQ(rows.size(), 1u);
    }
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(RowsInUse(state.Table(n)), 1);
        EXPECT_FALSE(state.UsesPeriods[n - 1]);
    }
}

TEST_F(ConfirmPeriodsTest, AddedIncomeMultiplePeriodCarriesTheFieldRatio)
{
    field(6) = "30000";
    // SetUp has already read the old wage, so the parameters need a second read before the added
    // period can carry 30000 / 20443, about 1.47.
    ReadParameters(state, form);
    std::vector<TPeriodRowTexts> rows = {{"2008", "2030", "2"}};
    ASSERT_EQ(Confirm(IncomeMultiple, rows), kNoFailure);
    ExpectRow(state.Table(IncomeMultiple)[1], 2031, 2045, 30000 / 20443.0);
    EXPECT_TRUE(state.UsesPeriods[IncomeMultiple - 1]);
}

TEST_F(ConfirmPeriodsTest, AtMostTwoHundredRowsInUse)
{
    // The cases share one state, so the table and the flag are put back before each run; otherwise
    // a refusal could not be told from an earlier success.
    const TPeriodTable before = state.Table(Inflation);
    const struct {
        // The limit counts the added period too: 200 rows ending in 2044 would need a 201st and
        // are refused, while 200 ending in 2045 fit. An inUse of 0 marks a refusal.
        int count;
        int lastToYear;
        const char* result;
        int inUse;
    } cases[] = {
        {199, 2044, kNoFailure, 200}, // the added row is row 200
        {200, 2045, kNoFailure, 200}, // nothing to add
        {200, 2044, kTooManyPeriodsMessage, 0},
        {201, 2045, kTooManyPeriodsMessage, 0},
    };
    for (const auto& c : cases) {
        state.Table(Inflation) = before;
        state.UsesPeriods[Inflation - 1] = false;
        std::vector<TPeriodRowTexts> rows = YearlyRows(c.count, c.lastToYear);
        EXPECT_EQ(Confirm(Inflation, rows), c.result) << c.count << " " << c.lastToYear;
        if (c.inUse > 0) {
            EXPECT_EQ(RowsInUse(state.Table(Inflation)), c.inUse) << c.count;
            EXPECT_EQ(state.Table(Inflation)[kCapacity - 1].ToYear, 2045) << c.count;
        } else {
            // Refused before anything is written.
            EXPECT_EQ(state.Table(Inflation)[0].FromYear, 2008) << c.count;
            EXPECT_EQ(state.Table(Inflation)[0].ToYear, 2045) << c.count;
            EXPECT_EQ(RowsInUse(state.Table(Inflation)), 1) << c.count;
            EXPECT_FALSE(state.UsesPeriods[Inflation - 1]) << c.count;
        }
    }
}

// Whether a full list needs one more row depends on its last year. When that cell is no number,
// the limit check must let it pass, so that the user reads about the bad cell, after 199 rows and
// the last from-year have been written.
TEST_F(ConfirmPeriodsTest, TwoHundredthRowThatIsNotAYearFailsInItsTurn)
{
    std::vector<TPeriodRowTexts> rows = YearlyRows(200, 2045);
    rows[199][1] = "x";
    EXPECT_EQ(Confirm(Inflation, rows), "'x' is not a valid integer value");
    EXPECT_EQ(state.Table(Inflation)[198].ToYear, 2044);
    EXPECT_EQ(state.Table(Inflation)[199].FromYear, 2045);
    EXPECT_FALSE(state.UsesPeriods[Inflation - 1]);
}

// The end year is worked out after trimming but before the first write: the rows shrink to one,
// while the table keeps its default period to 2045 instead of 2019.
TEST_F(ConfirmPeriodsTest, EndYearOutsideThirtyTwoBitsWritesNothing)
{
    params().CurrentYear = 1e12; // read while the default periods were already written
    std::vector<TPeriodRowTexts> rows = {{"2008", "2019", "3"}, {"2020", "2030", ""}};
    EXPECT_EQ(Confirm(Inflation, rows), kYearOutOfRange);
    EXPECT_EQ(rows.size(), 1u);
    EXPECT_EQ(state.Table(Inflation)[0].ToYear, 2045);
    EXPECT_FALSE(state.UsesPeriods[Inflation - 1]);
}

TEST_F(ConfirmPeriodsTest, MessageNamesTheLimit)
{
    // The number is spelled out here and doesn't follow kCapacity, so a new capacity has to be
    // changed in this test as well.
    EXPECT_NE(std::string(kTooManyPeriodsMessage).find("200"), std::string::npos);
}

} // namespace
} // namespace zev
