// Repricing towards a base year far from the amount's year: the walk stays bounded and
// gives the year-by-year result wherever that one settles.

#include "plain_reference.h"
#include "result_fixtures.h"

#include "base/failure.h"
#include "results/compute_results.h"
#include "results/money_text.h"
#include "results/result_store.h"
#include "results/window_controls.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace zev {
namespace {

using testing::FailureOf;
using testing::Periods;
using testing::SinglePeriod;

constexpr std::int64_t kFar = 1'000'000'000;
// One exact walk, plus two steps and one power for each run of a table row.
constexpr std::uint64_t kStepBound =
    static_cast<std::uint64_t>(kExactRepricingYears) + 3 * (kCapacity + 1);

ResultStore WithInflation(const TPeriodTable& table)
{
    ResultStore store{};
    store.InflationRates = table;
    return store;
}

struct Walk {
    double Value;
    std::uint64_t Steps;
    std::string Failure;
};

Walk Reprice(const ResultStore& store, std::int64_t amountYear, std::int64_t baseYear,
             double amount)
{
    Walk walk{0.0, 0, {}};
    const std::uint64_t before = RepricingSteps();
    walk.Failure =
        FailureOf([&] { walk.Value = RepriceAmount(store, amountYear, baseYear, amount); });
    walk.Steps = RepricingSteps() - before;
    return walk;
}

bool SameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

TEST(FarRepricing, ShowsWhatTheYearByYearWalkShows)
{
    // Each walk goes beyond the exact part; the plain year-by-year reference still
    // finishes in a moment because the distance is some ten thousand years. Where the
    // reference settles on infinity, zero or a cycle, the bits are the same; where it
    // creeps down to a few units of the smallest double, the money text is.
    const struct {
        const char* what;
        TPeriodTable table;
        std::int64_t amountYear;
        std::int64_t baseYear;
        double amount;
        bool sameBits;
    } cases[] = {
        {"up to infinity", SinglePeriod(2008, 2147483647, 3.42), 2008, 2008 + 30'000, 190793.6,
         true},
        {"down to the smallest doubles", SinglePeriod(2008, 2147483647, 3.42), 2008 + 30'000, 2008,
         190793.6, true},
        {"a negative amount down", SinglePeriod(2008, 2147483647, 3.42), 2008 + 30'000, 2008, -5.5,
         true},
        {"a huge inflation divided away", SinglePeriod(2008, 2147483647, 9e99), 2008 + 30'000, 2008,
         5.5, true},
        {"the first row before its years", SinglePeriod(2008, 2045, 3.42), 2008 - 25'000, 2008,
         460233.22, true},
        {"no inflation after the last row", SinglePeriod(2008, 2045, 3.42), 2008, 2008 + 20'000,
         190793.6, true},
        {"a factor of -1 alternates the sign", SinglePeriod(2008, 2147483647, -200), 2008,
         2008 + 20'001, 1234.5, true},
        {"a factor of 0 multiplied", SinglePeriod(2008, 2147483647, -100), 2008, 2008 + 20'000,
         1234.5, true},
        {"several rows", Periods({{2008, 2020, 2}, {2021, 9000, -1}, {9001, 30000, 5}}), 2008,
         29'000, 77.0, true},
    };
    for (const auto& c : cases) {
        const ResultStore store = WithInflation(c.table);
        const double expected = reference::RepriceAmount(store, c.amountYear, c.baseYear, c.amount);
        const Walk walk = Reprice(store, c.amountYear, c.baseYear, c.amount);
        EXPECT_EQ(walk.Failure, testing::kNoFailure) << c.what;
        if (c.sameBits) {
            EXPECT_TRUE(SameBits(walk.Value, expected))
                << c.what << ": " << walk.Value << " instead of " << expected;
        }
        if (std::isfinite(expected)) {
            EXPECT_EQ(MoneyText(walk.Value), MoneyText(expected)) << c.what;
            EXPECT_EQ(std::signbit(walk.Value), std::signbit(expected)) << c.what;
        }
        EXPECT_LE(walk.Steps, kStepBound) << c.what;
    }
}

TEST(FarRepricing, ABillionYearsAwayIsBounded)
{
    const ResultStore forever = WithInflation(SinglePeriod(2008, 2147483647, 3.42));
    const ResultStore defaults = WithInflation(SinglePeriod(2008, 2045, 3.42));
    const ResultStore alternating = WithInflation(SinglePeriod(-2147483647, 2147483647, -200));
    const ResultStore slow = WithInflation(SinglePeriod(2008, 2147483647, 0.001));
    const double inf = std::numeric_limits<double>::infinity();
    // Divided year after year by 1.0342, an amount creeps down to 15 times the smallest
    // double, which that division leaves unchanged; thirty thousand years are enough.
    const double settledDown = reference::RepriceAmount(forever, 2008 + 30'000, 2008, 100.0);
    ASSERT_EQ(settledDown, 15 * std::numeric_limits<double>::denorm_min());
    const struct {
        const char* what;
        const ResultStore& store;
        std::int64_t amountYear;
        std::int64_t baseYear;
        double expected;
    } cases[] = {
        {"1E9 up", forever, 2008, kFar, inf},
        {"2E9 up", forever, 2008, 2 * kFar, inf},
        {"-2E9 down", defaults, 2008, -2 * kFar, settledDown},
        {"1E9 down", forever, kFar, 2008, settledDown},
        {"no inflation after 2045", defaults, 2008, 2 * kFar,
         reference::RepriceAmount(defaults, 2008, 2045, 100.0)},
        {"an even number of sign changes", alternating, -2 * kFar, 2 * kFar, 100.0},
        {"an odd number of sign changes", alternating, -2 * kFar, 2 * kFar - 1, -100.0},
        // The year-by-year walk would take a billion steps: 1.00001 to the billionth power.
        {"a slow factor", slow, 2008, kFar, inf},
    };
    for (const auto& c : cases) {
        const Walk walk = Reprice(c.store, c.amountYear, c.baseYear, 100.0);
        EXPECT_EQ(walk.Failure, testing::kNoFailure) << c.what;
        EXPECT_TRUE(SameBits(walk.Value, c.expected)) << c.what << ": " << walk.Value;
        EXPECT_LE(walk.Steps, kStepBound) << c.what;
    }
}

TEST(FarRepricing, AZeroFactorOnTheWayDownFailsAsTheFirstDivisionByItWould)
{
    const ResultStore store =
        WithInflation(Periods({{2008, 5000, 3.42}, {5001, 5001, -100}, {5002, 2147483647, 2}}));
    EXPECT_EQ(Reprice(store, kFar, 2008, 100.0).Failure, "Floating point division by zero");
    EXPECT_EQ(Reprice(store, kFar, 2008, 0.0).Failure, "Invalid floating point operation");
    // Multiplied, the zero factor gives zero.
    EXPECT_TRUE(SameBits(Reprice(store, 2008, kFar, 100.0).Value, 0.0));
}

TEST(FarRepricing, ResultsReceivedFarFromTheBaseYearAreComputedPromptly)
{
    // The results of a recalculation in the year 1E9 still priced against a base year of
    // 2008: everything is divided away to (almost) nothing, with a bounded walk.
    ResultStore store = testing::EmptySpan(22, 16, static_cast<double>(kFar), 3.42, 5);
    for (int i = 0; i < 22; ++i) {
        store.EmployeeYears[i].WorkIncome = 190000 + i;
        store.SoleTraderYears[i].WorkIncome = 270000 + i;
        store.CompanyOwnerYears[i].WorkIncome = 240000 + i;
    }
    for (int j = 0; j < 16; ++j) {
        store.EmployeeYears[j].Pension = 460000;
        store.SoleTraderYears[j].Pension = 300000;
        store.CompanyOwnerYears[j].Pension = 250000;
    }
    const TWindowControls settings{
        .ConstantPrices = true, .BaseYear = 2008, .SoleTraderShare = 50, .CompanyOwnerShare = 50};
    const std::uint64_t before = RepricingSteps();
    ASSERT_EQ(FailureOf([&] { ComputeResults(store, settings, settings); }), testing::kNoFailure);
    // Some 650 amounts, each with one bounded walk.
    EXPECT_LE(RepricingSteps() - before, 1000 * kStepBound);
    // Every amount ends a few units of the smallest double above zero.
    for (const auto& phase : store.SpentTotals) {
        for (double total : phase) {
            EXPECT_GT(total, 0.0);
            EXPECT_EQ(MoneyText(total), "0 Sk");
        }
    }
    EXPECT_EQ(ShownIncome(store, TLegalForm::Employee, 0),
              15 * std::numeric_limits<double>::denorm_min());
}

} // namespace
} // namespace zev
