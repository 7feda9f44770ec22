// ComputeResults against the plain computation of plain_reference.cpp: every total and
// every series value bit for bit, over varied stores and window settings.

#include "plain_reference.h"
#include "result_fixtures.h"

#include "base/numeric.h"
#include "results/compute_results.h"
#include "results/result_store.h"
#include "results/window_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::FirstDifference;
using testing::MarkComputedFields;
using testing::Periods;
using testing::SameBits;
using testing::SinglePeriod;
using testing::VariedStore;
using testing::YearlyPeriods;

struct TStoreCase {
    std::string Name;
    ResultStore Store;
};

// Test names show the case's name instead of the store's bytes.
void PrintTo(const TStoreCase& c, std::ostream* out)
{
    *out << c.Name;
}

std::vector<TStoreCase> StoreCases()
{
    std::vector<TStoreCase> cases;
    cases.push_back({"DefaultsLike", testing::DefaultsLikeStore()});

    {
        ResultStore s = VariedStore(30, 20, 1995, 1);
        s.InflationRates = Periods({{1995, 1999, 2.5},
                                    {2000, 2003, -1.2},
                                    {2004, 2004, 12.0},
                                    {2005, 2012, 0.0},
                                    {2013, 2030, 4.75},
                                    {2031, 2044, 3.1}});
        s.InvestmentRates = Periods({{1990, 2000, 7.5},
                                     {2001, 2010, -3.0},
                                     {2011, 2025, 11.0},
                                     {2026, 2035, 0.0},
                                     {2036, 2040, 5.5},
                                     {0, 0, 6.25}});
        cases.push_back({"SeveralPeriods", s});
    }
    {
        ResultStore s = VariedStore(25, 16.3, 2008, 2);
        s.InflationRates = YearlyPeriods(2008, 41, -1, 9, 21);
        s.InvestmentRates = YearlyPeriods(2008, 41, -5, 15, 22);
        cases.push_back({"RetirementYears16_3", s});
    }
    {
        // 16.6 rounds to 17: the unrounded count of the last year is 0.6.
        ResultStore s = VariedStore(20, 16.6, 2008, 3);
        s.InflationRates = SinglePeriod(2008, 2044, 3.42);
        s.InvestmentRates = Periods({{2008, 2030, 9.22}, {2031, 2044, 4.0}});
        cases.push_back({"RetirementYears16_6", s});
    }
    {
        // R = 7; (7.29 + 1) - (j + 1) and 7.29 - j differ in the last bit for some j,
        // and here the difference reaches the constant-price totals.
        ResultStore s = VariedStore(12, 7.29, 2008, 17);
        s.InflationRates = YearlyPeriods(2008, 19, 0, 8, 18);
        s.InvestmentRates = YearlyPeriods(2008, 19, -4, 14, 19);
        cases.push_back({"RetirementYears7_29", s});
    }
    {
        ResultStore s = VariedStore(10, 2.5, 2008, 4); // R = 2, halves to even
        s.InflationRates = SinglePeriod(2008, 2019, 5.0);
        s.InvestmentRates = SinglePeriod(2008, 2019, 12.0);
        cases.push_back({"RetirementYears2_5", s});
    }
    {
        ResultStore s = VariedStore(40, 0, 2008, 5);
        s.InflationRates = SinglePeriod(2008, 2047, 2.0);
        s.InvestmentRates = SinglePeriod(2008, 2047, 6.0);
        cases.push_back({"NoRetirement", s});
    }
    {
        ResultStore s = VariedStore(0, 12, 2008, 6);
        s.InflationRates = SinglePeriod(2008, 2019, 2.0);
        s.InvestmentRates = SinglePeriod(2008, 2019, 6.0);
        cases.push_back({"NoWorkingYears", s});
    }
    {
        ResultStore s = VariedStore(120, 80, 2008, 7);
        s.InflationRates = YearlyPeriods(2008, 190, -2, 15, 8);
        s.InvestmentRates = YearlyPeriods(2008, 190, -10, 25, 9);
        cases.push_back({"Capacity190RowTables", s});
    }
    {
        // All 200 rows used and ending in 2099: later years have a rate of 0.
        ResultStore s = VariedStore(100, 100, 1950, 10);
        s.InflationRates = YearlyPeriods(1900, 200, -2, 15, 11);
        s.InvestmentRates = YearlyPeriods(1900, 200, -10, 25, 12);
        cases.push_back({"CapacityFullTables", s});
    }
    {
        constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
        ResultStore s = VariedStore(150, 50, kLast - 200, 13);
        s.InflationRates = YearlyPeriods(kLast - 200, 190, 0, 6, 14);
        s.InflationRates[190] = {kLast - 10, kLast, 4.0};
        s.InvestmentRates = Periods({{kLast - 200, kLast - 100, 8.0}, {kLast - 99, kLast, 3.0}});
        cases.push_back({"NearTheLastYear", s});
    }
    {
        constexpr std::int32_t kFirst = std::numeric_limits<std::int32_t>::min();
        ResultStore s = VariedStore(100, 100, kFirst, 15);
        s.InflationRates =
            Periods({{kFirst, kFirst + 50, 3.0}, {kFirst + 51, kFirst + 120, -0.5}, {0, 0, 7.0}});
        s.InvestmentRates = YearlyPeriods(kFirst, 190, -3, 12, 16);
        cases.push_back({"NearTheFirstYear", s});
    }
    return cases;
}

struct TSettingsPair {
    std::string Name;
    TWindowControls Caller;
    TWindowControls Numbers;
};

// Window settings over the span of a store: base years before, inside and after it,
// both price bases, shares 0, 37, 50 and 100, the same or different per form, the
// caller's settings equal to the numbers window's or not. Base years that a slider
// position (int) cannot hold are left out.
std::vector<TSettingsPair> SettingsCases(const ResultStore& store)
{
    const std::int64_t s = RoundToYear(store.StartYear);
    const std::int64_t w = static_cast<std::int64_t>(RoundHalfEven(store.WorkYears));
    const std::int64_t r = static_cast<std::int64_t>(RoundHalfEven(store.RetirementYears));
    struct TDraft {
        const char* Name;
        std::int64_t CallerBase;
        bool CallerConstant;
        int CallerSoleTrader, CallerCompanyOwner;
        std::int64_t NumbersBase;
        bool NumbersConstant;
        int NumbersSoleTrader, NumbersCompanyOwner;
    };
    const TDraft drafts[] = {
        {"ConstantStart50_50", s, true, 50, 50, s, true, 50, 50},
        {"ConstantAfterLast37_100", s + w + r, true, 37, 100, s + w + r, true, 37, 100},
        {"ConstantInside0_0", s + w / 2, true, 0, 0, s + w / 2, true, 0, 0},
        {"Current100_37", s + 3, false, 100, 37, s + 3, false, 100, 37},
        {"ConstantBeforeStart0_37", s - 5, true, 0, 37, s - 5, true, 0, 37},
        {"ConstantBeyondSpan50_100", s + w + r + 3, true, 50, 100, s + w + r + 3, true, 50, 100},
        {"CallerConstantNumbersCurrent", s + w + r, true, 37, 50, s, false, 50, 50},
        {"CallerCurrentNumbersConstant", s, false, 100, 0, s, true, 37, 37},
        {"DifferentBaseYears", s + 1, true, 50, 50, s + w, true, 0, 100},
        {"SameBaseDifferentShares", s + w, true, 100, 0, s + w, true, 0, 37},
    };
    auto fitsInt = [](std::int64_t year) {
        return year >= std::numeric_limits<int>::min() && year <= std::numeric_limits<int>::max();
    };
    std::vector<TSettingsPair> pairs;
    for (const TDraft& d : drafts) {
        if (!fitsInt(d.CallerBase) || !fitsInt(d.NumbersBase))
            continue;
        pairs.push_back({d.Name,
                         {.ConstantPrices = d.CallerConstant,
                          .BaseYear = static_cast<int>(d.CallerBase),
                          .SoleTraderShare = d.CallerSoleTrader,
                          .CompanyOwnerShare = d.CallerCompanyOwner},
                         {.ConstantPrices = d.NumbersConstant,
                          .BaseYear = static_cast<int>(d.NumbersBase),
                          .SoleTraderShare = d.NumbersSoleTrader,
                          .CompanyOwnerShare = d.NumbersCompanyOwner}});
    }
    return pairs;
}

class ComputeResultsIdentity : public ::testing::TestWithParam<TStoreCase> {};

TEST_P(ComputeResultsIdentity, EveryTotalAndSeriesValueEqualsThePlainComputationBitForBit)
{
    ResultStore input = GetParam().Store;
    // Fields beyond W and R must stay as they are in both.
    MarkComputedFields(input, 777.25);

    // One cache for every computation, as a set of windows keeps one.
    TResultsCache cache;
    for (const TSettingsPair& settings : SettingsCases(input)) {
        SCOPED_TRACE(settings.Name);
        ResultStore expected = input;
        reference::ComputeResults(expected, settings.Caller, settings.Numbers);

        ResultStore fast = input;
        ASSERT_TRUE(ComputeResultsFast(fast, settings.Caller, settings.Numbers, cache));
        EXPECT_EQ(FirstDifference(fast, expected), "");

        ResultStore viaEntry = input;
        ComputeResults(viaEntry, settings.Caller, settings.Numbers, cache);
        EXPECT_EQ(FirstDifference(viaEntry, expected), "");

        // A store that already holds the results of other settings gets the same values.
        ResultStore again = fast;
        ComputeResults(again, settings.Numbers, settings.Caller, cache);
        ComputeResults(again, settings.Caller, settings.Numbers, cache);
        EXPECT_EQ(FirstDifference(again, expected), "");
    }
}

// The repricing keeps the columns it converted lately and copies one that comes again.
// A column that differs in one bit of one value, or the same values under an inflation
// that differs in one year, must be converted anew.
TEST_P(ComputeResultsIdentity, ColumnsConvertedBeforeAreReusedOnlyForTheSameValuesAndFactors)
{
    const ResultStore input = GetParam().Store;
    const int w = static_cast<int>(RoundHalfEven(input.WorkYears));
    const int r = static_cast<int>(RoundHalfEven(input.RetirementYears));
    if (w < 1 || r < 1)
        GTEST_SKIP() << "no working year or no retirement year";

    ResultStore oneValue = input;
    oneValue.EmployeeYears[w - 1].WorkIncome =
        std::nextafter(oneValue.EmployeeYears[w - 1].WorkIncome, 1e300);
    oneValue.SoleTraderYears[r - 1].Pension =
        std::nextafter(oneValue.SoleTraderYears[r - 1].Pension, -1e300);
    ResultStore oneFactor = input;
    // Changed enough to change the factor 1 + rate/100 in its last bits (one step of the
    // rate itself vanishes in the sum).
    oneFactor.InflationRates[0].Value += 1e-12;

    TResultsCache cache;
    for (const TSettingsPair& settings : SettingsCases(input)) {
        SCOPED_TRACE(settings.Name);
        const ResultStore* const variants[] = {&input, &oneValue, &input, &oneFactor, &input};
        for (const ResultStore* variant : variants) {
            ResultStore expected = *variant;
            reference::ComputeResults(expected, settings.Caller, settings.Numbers);
            ResultStore fast = *variant;
            ASSERT_TRUE(ComputeResultsFast(fast, settings.Caller, settings.Numbers, cache));
            EXPECT_EQ(FirstDifference(fast, expected), "")
                << (variant == &oneValue    ? "one value changed"
                    : variant == &oneFactor ? "one factor changed"
                                            : "the store as it was");
        }
    }
}

// A base year after the start multiplies the earlier rows by the factors of the years up
// to it: columns converted before are converted anew when the inflation of one of those
// years changed and that of every later year stayed the same, as when the user edits one
// year's inflation between the start and the base year.
TEST(ComputeResultsRepricing, ColumnsAreConvertedAnewWhenAYearBeforeTheBaseYearChanged)
{
    const ResultStore input = testing::DefaultsLikeStore(); // 2008 to 2045, 3,42 %
    ResultStore oneYear = input;
    oneYear.InflationRates = Periods({{2008, 2014, 3.42}, {2015, 2015, 6.0}, {2016, 2045, 3.42}});
    for (const int base : {2015, 2030, 2045, 2050}) {
        SCOPED_TRACE(base);
        const TWindowControls controls{.ConstantPrices = true,
                                       .BaseYear = base,
                                       .SoleTraderShare = 50,
                                       .CompanyOwnerShare = 50};
        const ResultStore* const variants[] = {&input, &oneYear, &input};
        // One cache for all, as the windows keep one.
        TResultsCache cache;
        for (const ResultStore* variant : variants) {
            ResultStore expected = *variant;
            reference::ComputeResults(expected, controls, controls);
            ResultStore fast = *variant;
            ComputeResults(fast, controls, controls, cache);
            EXPECT_EQ(FirstDifference(fast, expected), "")
                << (variant == &oneYear ? "one year changed" : "the store as it was");
        }
    }
}

TEST_P(ComputeResultsIdentity, PhaseTotalAndRepriceAmountEqualThePlainComputation)
{
    const ResultStore& store = GetParam().Store;
    const std::int64_t s = RoundToYear(store.StartYear);
    const std::int64_t span = static_cast<std::int64_t>(RoundHalfEven(store.WorkYears)) +
                              static_cast<std::int64_t>(RoundHalfEven(store.RetirementYears));
    for (const TSettingsPair& settings : SettingsCases(store)) {
        const TWindowControls& n = settings.Numbers;
        for (TLifePhase phase : {TLifePhase::WorkingLife, TLifePhase::Retirement}) {
            for (TLegalForm form :
                 {TLegalForm::Employee, TLegalForm::SoleTrader, TLegalForm::CompanyOwner}) {
                const double actual = PhaseTotal(store, phase, form, n.ConstantPrices, n.BaseYear,
                                                 n.SoleTraderShare, n.CompanyOwnerShare);
                const double expected =
                    reference::PhaseTotal(store, phase, form, n.ConstantPrices, n.BaseYear,
                                          n.SoleTraderShare, n.CompanyOwnerShare);
                EXPECT_TRUE(SameBits(actual, expected))
                    << settings.Name << " phase " << static_cast<int>(phase) << " form "
                    << static_cast<int>(form) << ": " << actual << " vs " << expected;
            }
        }
        for (std::int64_t year : {s, s + span / 3, s + span - 1}) {
            const double amount = 123456.789;
            EXPECT_TRUE(SameBits(RepriceAmount(store, year, n.BaseYear, amount),
                                 reference::RepriceAmount(store, year, n.BaseYear, amount)))
                << settings.Name << " year " << year;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ComputeResultsIdentity, ::testing::ValuesIn(StoreCases()),
                         [](const ::testing::TestParamInfo<TStoreCase>& testInfo) {
                             return testInfo.param.Name;
                         });

} // namespace
} // namespace zev
