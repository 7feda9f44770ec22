#include "engine_test_support.h"

#include "engine/engine_detail.h"
#include "engine/year_rates.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string>

namespace zev {
namespace {

using testing::EngineTest;
using testing::FailureOf;

using YearRatesTest = EngineTest;

// A rate as its bits, or the failure's message: what a lookup gives, compared whole.
std::string Outcome(const std::function<double()>& lookup)
{
    double rate = 0;
    const std::string failure = FailureOf([&] { rate = lookup(); });
    return failure == testing::kNoFailure ? std::to_string(std::bit_cast<std::uint64_t>(rate))
                                          : failure;
}

// Every indicator's rate of every year a run looks up, and of the years around them, is the
// one the table lookup gives, for tables of every shape and current years of every kind.
TEST_F(YearRatesTest, GiveWhatTheTableLookupGives)
{
    const struct {
        const char* shape;
        std::function<void(TPeriodTable&)> fill;
    } shapes[] = {
        {"one period",
         [](TPeriodTable& t) {
             t[0] = {2008, 2045, 3.42};
         }},
        {"periods in order",
         [](TPeriodTable& t) {
             t[0] = {2008, 2010, 2};
             t[1] = {2011, 2020, 2.5};
             t[2] = {2021, 2045, -1.25};
         }},
        {"periods out of order",
         [](TPeriodTable& t) {
             t[0] = {2030, 2040, 7};
             t[1] = {2008, 2010, 2};
             t[2] = {2011, 2035, 3};
             t[3] = {2036, 2100, 4};
         }},
        {"an empty row with a value",
         [](TPeriodTable& t) {
             t[0] = {2008, 2012, 1};
             t[1] = {0, 0, 9.5};
             t[2] = {2013, 2100, 8};
         }},
        {"no rows", [](TPeriodTable&) {}},
        {"a full table of single years",
         [](TPeriodTable& t) {
             for (int r = 0; r < kCapacity; ++r)
                 t[r] = {2000 + r, 2000 + r, r + 0.5};
         }},
        {"a full table ending before the run",
         [](TPeriodTable& t) {
             for (int r = 0; r < kCapacity; ++r)
                 t[r] = {1700 + r, 1700 + r, r + 1.0};
         }},
        {"years at the 32-bit ends",
         [](TPeriodTable& t) {
             t[0] = {-2147483647 - 1, -2147483000, 5};
             t[1] = {2147483000, 2147483647, 6};
         }},
    };
    const double currentYears[] = {2008, 2008.5,     2009.5,      1970.25,
                                   -3,   2147483600, -2147483600, 2147483647.0 + 10};
    // Working and pension years: the defaults, the capacity, fractional spans, none.
    const struct {
        double toRetirement, pensionYears;
    } spans[] = {{22, 16}, {100, 100}, {21.5, 16.5}, {0, 0}};
    for (const auto& shape : shapes) {
        for (int indicator = 1; indicator <= kIndicatorCount; ++indicator) {
            state.Table(indicator) = {};
            shape.fill(state.Table(indicator));
        }
        for (const double current : currentYears) {
            for (const auto& span : spans) {
                state.Parameters.CurrentYear = current;
                state.Parameters.YearsToRetirement = span.toRetirement;
                state.Parameters.PensionYears = span.pensionYears;
                const TYearRates rates(state, {Inflation, WageGrowth, InvestmentReturn,
                                               IncomeMultiple, PensionFundReturn});
                const double last = span.toRetirement + span.pensionYears + 8;
                for (int indicator = 0; indicator <= kIndicatorCount + 1; ++indicator) {
                    for (double offset = -6; offset <= last; offset += 0.5) {
                        const double year = current + offset;
                        ASSERT_EQ(Outcome([&] { return rates.Of(indicator, year); }), Outcome([&] {
                                      return detail::RateOfYear(state, indicator, year);
                                  }))
                            << shape.shape << ", current year " << current << ", span "
                            << span.toRetirement << " + " << span.pensionYears << ", indicator "
                            << indicator << ", year " << year;
                    }
                }
            }
        }
    }
}

// An indicator not resolved, and a table changed after the rates were resolved, are looked
// up only where they were not resolved.
TEST_F(YearRatesTest, ResolveOnlyTheIndicatorsAsked)
{
    state.Parameters.CurrentYear = 2008;
    state.Table(Inflation)[0] = {2008, 3000, 3};
    state.Table(WageGrowth)[0] = {2008, 3000, 4};
    const TYearRates rates(state, {Inflation});
    state.Table(Inflation)[0].Value = 30;
    state.Table(WageGrowth)[0].Value = 40;
    EXPECT_EQ(rates.Of(Inflation, 2010), 3);
    EXPECT_EQ(rates.Of(WageGrowth, 2010), 40);
    // Beyond the resolved years the table is read as it stands.
    EXPECT_EQ(rates.Of(Inflation, 2006 + TYearRates::kYears), 30);
}

} // namespace
} // namespace zev
