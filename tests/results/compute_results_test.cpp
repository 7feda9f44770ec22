/*
 * Checks ComputeResults on small stores whose results can be worked out by hand, and on pairs of
 * runs that must agree or differ in a known way. A test fills the incomes, pensions and rate
 * periods of a ResultStore, runs the computation, which writes its totals and yearly series into
 * that same store, and reads them back. Because the store is both input and output, runs to be
 * compared start from separate copies. The caller's settings steer the series and the numbers
 * window's settings the totals; Compute passes one set for both. The failure tests also hold the
 * outcome against reference::ComputeResults and against ComputeResultsFast.
 */
#include "plain_reference.h"
#include "result_fixtures.h"

#include "base/failure.h"
#include "results/compute_results.h"
#include "results/result_store.h"
#include "results/window_controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace zev {
namespace {

using testing::EmptySpan;
using testing::FailureOf;
using testing::FirstDifference;
using testing::MarkComputedFields;
using testing::Periods;
using testing::SinglePeriod;
using testing::VariedStore;

// The enum values serve as plain indexes into SpentTotals and SavingTotals, phase first and legal
// form second.
constexpr int kWork = static_cast<int>(TLifePhase::WorkingLife);
constexpr int kRetired = static_cast<int>(TLifePhase::Retirement);
constexpr int kWhole = static_cast<int>(TLifePhase::WholeLife);
constexpr int kEmployee = static_cast<int>(TLegalForm::Employee);
constexpr int kSoleTrader = static_cast<int>(TLegalForm::SoleTrader);
constexpr int kCompanyOwner = static_cast<int>(TLegalForm::CompanyOwner);

// The base year has no influence in current prices, which CurrentPricesIgnoreTheBaseYear checks,
// so 2008 merely fills the field.
TWindowControls Current(int soleTraderShare, int companyOwnerShare)
{
    return {.ConstantPrices = false,
            .BaseYear = 2008,
            .SoleTraderShare = soleTraderShare,
            .CompanyOwnerShare = companyOwnerShare};
}

// The base year may lie before, inside or after the span of the store. Amounts of earlier years
// are multiplied up to it and amounts of later years divided down to it.
TWindowControls Constant(int baseYear, int soleTraderShare, int companyOwnerShare)
{
    return {.ConstantPrices = true,
            .BaseYear = baseYear,
            .SoleTraderShare = soleTraderShare,
            .CompanyOwnerShare = companyOwnerShare};
}

// ComputeResults with the same settings for the caller and the numbers window.
void Compute(ResultStore& store, const TWindowControls& settings)
{
    ComputeResults(store, settings, settings);
}

TEST(ComputeResults, BeforeTheFirstHandOffGivesZeroTotalsAndWritesNoSeries)
{
    // The settings vary the price basis, the shares and even a negative base year, because none of
    // them may matter while the store has no years to compute.
    for (const TWindowControls& settings :
         {TWindowControls{}, Constant(-5, 50, 50), Current(100, 0)}) {
        ResultStore store{};
        MarkComputedFields(store, 5.5);
        Compute(store, settings);
        for (int p = 0; p < 3; ++p) {
            for (int f = 0; f < 3; ++f) {
                EXPECT_EQ(store.SpentTotals[p][f], 0.0);
                EXPECT_EQ(store.SavingTotals[p][f], 0.0);
            }
        }
        // The second store carries the same 5.5 marks and takes over the computed totals, so a
        // series field that was written in the first store shows up as a difference.
        ResultStore untouched{};
        MarkComputedFields(untouched, 5.5);
        untouched.SpentTotals = store.SpentTotals;
        untouched.SavingTotals = store.SavingTotals;
        EXPECT_EQ(FirstDifference(store, untouched), "");
    }
}

// With 300000 against the employee's 200000 and a share of 37, the extra income is 100000, of
// which 37000 is saved and 263000 spent. With 150000 there is no extra income, so the share has no
// effect and the saving is 0, not negative.
TEST(ConsumptionRule, TheShareOfTheExtraIncomeIsSavedAndALowerIncomeIsSpentWhole)
{
    const struct {
        double income, employeeIncome;
        int share;
        double consumption, saved;
    } cases[] = {
        {300000, 200000, 0, 300000, 0},      {300000, 200000, 100, 200000, 100000},
        {300000, 200000, 37, 263000, 37000}, {300000, 200000, 50, 250000, 50000},
        {150000, 200000, 37, 150000, 0},     {150000, 200000, 100, 150000, 0},
        {200000, 200000, 100, 200000, 0},    {150000, 200000, 0, 150000, 0},
    };
    for (const auto& c : cases) {
        // A single working year without retirement, inflation or return leaves the consumption
        // rule as the only thing that shapes the result.
        ResultStore store = EmptySpan(1, 0, 2008, 0, 0);
        store.EmployeeYears[0].WorkIncome = c.employeeIncome;
        store.SoleTraderYears[0].WorkIncome = c.income;
        store.CompanyOwnerYears[0].WorkIncome = c.income;
        Compute(store, Current(c.share, c.share));
        for (const TOwnerYear& y : {store.SoleTraderYears[0], store.CompanyOwnerYears[0]}) {
            EXPECT_DOUBLE_EQ(y.Consumption, c.consumption) << c.income << " " << c.share;
            EXPECT_DOUBLE_EQ(y.Saved, c.saved) << c.income << " " << c.share;
        }
        // The saving totals count what is consumed in working life, while the spent totals count
        // the whole income whatever the share is.
        EXPECT_DOUBLE_EQ(store.SavingTotals[kWork][kSoleTrader], c.consumption);
        EXPECT_EQ(store.SpentTotals[kWork][kSoleTrader], c.income);
    }
}

TEST(ComputeResults, ShareZeroSpendsEverythingAndKeepsTheSavingTotalsAtTheSpentTotals)
{
    ResultStore store = VariedStore(30, 20, 2008, 31);
    store.InflationRates = SinglePeriod(2008, 2057, 3.0);
    store.InvestmentRates = SinglePeriod(2008, 2057, 8.0);
    for (const TWindowControls& settings : {Current(0, 50), Constant(2030, 0, 50)}) {
        Compute(store, settings);
        // WorkIncome is in current prices, but Consumption follows the caller's price basis. The
        // comparison below therefore needs a second run in current prices, made on a copy so that
        // the constant-price results stay in store.
        ResultStore current = store;
        Compute(current, Current(0, 50));
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(current.SoleTraderYears[i].Consumption, store.SoleTraderYears[i].WorkIncome)
                << i;
            EXPECT_EQ(store.SoleTraderYears[i].Saved, 0.0) << i;
        }
        for (int j = 0; j < 20; ++j)
            EXPECT_EQ(store.SoleTraderYears[j].Drawdown, 0.0) << j;
        // The equality is exact: a share of 0 must not even change the rounding of a total. The
        // employee has no saving share, so its two totals agree as well.
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(store.SavingTotals[p][kSoleTrader], store.SpentTotals[p][kSoleTrader]) << p;
            EXPECT_EQ(store.SavingTotals[p][kEmployee], store.SpentTotals[p][kEmployee]) << p;
        }
        // The company owner saves half of its extra income and draws it down later.
        EXPECT_NE(store.SavingTotals[kWork][kCompanyOwner],
                  store.SpentTotals[kWork][kCompanyOwner]);
        EXPECT_NE(store.SavingTotals[kRetired][kCompanyOwner],
                  store.SpentTotals[kRetired][kCompanyOwner]);
    }
}

// A share of 100 saves the whole excess, which caps an owner's consumption at the employee's
// income of the same year.
TEST(ComputeResults, ShareHundredSpendsTheSmallerOfTheFormsAndTheEmployeesIncome)
{
    ResultStore store = VariedStore(30, 10, 2008, 32);
    Compute(store, Current(100, 100));
    int below = 0;
    for (int i = 0; i < 30; ++i) {
        const double e = store.EmployeeYears[i].WorkIncome;
        for (const TOwnerYear& y : {store.SoleTraderYears[i], store.CompanyOwnerYears[i]}) {
            EXPECT_EQ(y.Consumption, std::min(y.WorkIncome, e)) << i;
            EXPECT_EQ(y.Saved, y.WorkIncome - y.Consumption) << i;
            // The comparison adds 1 for an owner's year below the employee's income. Without such
            // years the minimum would be the employee's income throughout and the other branch
            // would go untested.
            below += y.WorkIncome < e;
        }
    }
    EXPECT_GT(below, 0); // the data has years in which an owner earns less
}

// One working year that saves, then years with no extra income, then retirement.
ResultStore SaveOnceThenNothing(double investmentReturn, int retirementYears)
{
    ResultStore store = EmptySpan(3, retirementYears, 2008, 0, investmentReturn);
    // Against 1000 for the employee, the owners' incomes give an excess of 100, a shortfall of 100
    // and an exact tie, so only year 0 can add to the account.
    const double employee[] = {1000, 1000, 1000};
    const double owner[] = {1100, 900, 1000};
    for (int i = 0; i < 3; ++i) {
        store.EmployeeYears[i].WorkIncome = employee[i];
        store.SoleTraderYears[i].WorkIncome = owner[i];
        store.CompanyOwnerYears[i].WorkIncome = owner[i];
    }
    return store;
}

// With a single retirement year the drawdown is the whole balance, which makes the growth of the
// account visible. A share of 37 saves 37 in year 0 and withdraws 37 * 1.331 = 49.247; a share of
// 100 withdraws 133.1. The saving already earns the return of the year in which it is made.
TEST(ComputeResults, AYearSpentWholeStillEarnsTheAccountsReturn)
{
    for (int share : {37, 100}) {
        ResultStore store = SaveOnceThenNothing(10, 1);
        Compute(store, Current(share, share));
        EXPECT_EQ(store.SoleTraderYears[1].Saved, 0.0);
        EXPECT_EQ(store.SoleTraderYears[2].Saved, 0.0);
        EXPECT_EQ(store.SoleTraderYears[1].Consumption, 900.0);
        // The saving of year 0 grows through all three working years.
        EXPECT_DOUBLE_EQ(store.SoleTraderYears[0].Drawdown,
                         store.SoleTraderYears[0].Saved * 1.1 * 1.1 * 1.1)
            << share;
    }
}

// Each withdrawal is the balance divided by the years left. The savings add up to 1000, so the
// account pays 1000/4, 750/3, 500/2 and 250/1, which is 250 every time.
TEST(ComputeResults, WithNoReturnEveryRetirementYearWithdrawsTheSameAmount)
{
    ResultStore store = EmptySpan(4, 4, 2008, 0, 0);
    for (int i = 0; i < 4; ++i) {
        store.EmployeeYears[i].WorkIncome = 1000;
        store.SoleTraderYears[i].WorkIncome = 1000 + 100 * (i + 1); // saves 100, 200, 300, 400
        store.CompanyOwnerYears[i].WorkIncome = 1000;
        store.SoleTraderYears[i].Pension = 50;
    }
    Compute(store, Current(100, 100));
    for (int j = 0; j < 4; ++j) {
        EXPECT_DOUBLE_EQ(store.SoleTraderYears[j].Drawdown, 250.0) << j;
        EXPECT_EQ(store.CompanyOwnerYears[j].Drawdown, 0.0) << j;
    }
    // The saving totals of retirement hold pensions and withdrawals, 200 + 1000 = 1200, and the
    // whole life adds the 4000 consumed before. The spent totals hold the pensions alone, since
    // there the income was already spent when it was earned.
    EXPECT_DOUBLE_EQ(store.SavingTotals[kRetired][kSoleTrader], 4 * 50 + 1000.0);
    EXPECT_DOUBLE_EQ(store.SavingTotals[kWhole][kSoleTrader], 4 * 1000 + 4 * 50 + 1000.0);
    EXPECT_EQ(store.SpentTotals[kRetired][kSoleTrader], 4 * 50.0);
}

// The withdrawal is taken first and the rest then earns the year's return. From 1102.5 the first
// year takes 220.5; the remaining 882 grows to 926.1, and a quarter of that is 231.525, which is
// 220.5 * 1.05.
TEST(ComputeResults, AConstantReturnGrowsTheWithdrawalsAndEmptiesTheAccount)
{
    ResultStore store = EmptySpan(2, 5, 2008, 0, 5);
    store.EmployeeYears[0].WorkIncome = 1000;
    store.SoleTraderYears[0].WorkIncome = 2000; // saves 1000 in year 0 only
    store.EmployeeYears[1].WorkIncome = 1000;
    store.SoleTraderYears[1].WorkIncome = 1000;
    Compute(store, Current(100, 100));
    const double balance = 1000 * 1.05 * 1.05; // at the end of working life
    EXPECT_DOUBLE_EQ(store.SoleTraderYears[0].Drawdown, balance / 5);
    double presentValue = 0;
    for (int j = 0; j < 5; ++j) {
        const double d = store.SoleTraderYears[j].Drawdown;
        if (j > 0) {
            EXPECT_NEAR(d / store.SoleTraderYears[j - 1].Drawdown, 1.05, 1e-12) << j;
        }
        // Discounting by the same 5 % undoes the growth between withdrawals, so each of the five
        // terms should come to a fifth of the balance.
        presentValue += d / std::pow(1.05, j);
    }
    // All withdrawals together, discounted to the first retirement year, are the balance:
    // the last year takes what is left and leaves nothing.
    EXPECT_NEAR(presentValue, balance, 1e-9);
}

// The 100 saved in year 0 is neither consumed nor ever withdrawn, which is why the saving total is
// 2900 while the spent total is 3000.
TEST(ComputeResults, WithoutRetirementNothingIsWithdrawnAndTheSavingCountsNowhere)
{
    ResultStore store = SaveOnceThenNothing(10, 0);
    MarkComputedFields(store, 5.5);
    Compute(store, Current(100, 50));
    EXPECT_EQ(store.SavingTotals[kRetired][kSoleTrader], 0.0);
    EXPECT_EQ(store.SavingTotals[kWork][kSoleTrader], 1000 + 900 + 1000.0);
    EXPECT_EQ(store.SavingTotals[kWhole][kSoleTrader], 2900.0);
    EXPECT_EQ(store.SpentTotals[kWhole][kSoleTrader], 3000.0);
    // The 5.5 marks must survive over the full capacity, since without retirement years no
    // drawdown entry may be written, not even as a zero.
    for (int j = 0; j < kCapacity; ++j)
        EXPECT_EQ(store.SoleTraderYears[j].Drawdown, 5.5) << j;
}

ResultStore SeveralPeriodsStore()
{
    // Working life runs from 2008 to 2027 and retirement to 2042. Inflation changes in both
    // phases, so converting to a distant base year passes through several different factors.
    ResultStore store = VariedStore(20, 15, 2008, 33);
    store.InflationRates = Periods({{2008, 2015, 3.5}, {2016, 2030, 2.0}, {2031, 2042, 4.0}});
    store.InvestmentRates = Periods({{2008, 2020, 9.0}, {2021, 2034, 4.0}, {0, 0, 6.0}});
    return store;
}

TEST(ComputeResults, CurrentPricesIgnoreTheBaseYear)
{
    ResultStore first = SeveralPeriodsStore();
    TWindowControls settings = Current(37, 100);
    Compute(first, settings);
    // The years lie before, inside and after the span, at its first year and just past its last.
    for (int base : {-5, 1900, 2008, 2043, 3000}) {
        ResultStore other = SeveralPeriodsStore();
        settings.BaseYear = base;
        Compute(other, settings);
        EXPECT_EQ(FirstDifference(other, first), "") << base;
    }
    // In current prices the shown values are the amounts themselves.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first.EmployeeYears[i].ShownWorkIncome, first.EmployeeYears[i].WorkIncome);
}

// The base years are 2008, 2015 and 2027: the first, a middle and the last working year. With
// inflation above zero throughout, earlier amounts must grow and later ones shrink. For 2015, the
// amount of 2014 is multiplied by 1.035 and that of 2016 divided by 1.02.
TEST(ComputeResults, TheBaseYearsOwnAmountsStayAndOthersAreConverted)
{
    // Consumption, Saved and Drawdown are themselves converted to the chosen price basis, so their
    // unconverted values have to come from a run in current prices. Work income and pension have a
    // separate shown field and can be compared within one store.
    ResultStore current = SeveralPeriodsStore();
    Compute(current, Current(50, 50));
    for (int i : {0, 7, 19}) {
        ResultStore store = SeveralPeriodsStore();
        Compute(store, Constant(2008 + i, 50, 50));
        SCOPED_TRACE(i);
        EXPECT_EQ(store.EmployeeYears[i].ShownWorkIncome, store.EmployeeYears[i].WorkIncome);
        EXPECT_EQ(store.SoleTraderYears[i].Consumption, current.SoleTraderYears[i].Consumption);
        EXPECT_EQ(store.CompanyOwnerYears[i].Saved, current.CompanyOwnerYears[i].Saved);
        for (int k = 0; k < 20; ++k) {
            const double shown = store.EmployeeYears[k].ShownWorkIncome;
            const double amount = store.EmployeeYears[k].WorkIncome;
            if (k < i) {
                EXPECT_GT(shown, amount) << k;
            } else if (k > i) {
                EXPECT_LT(shown, amount) << k;
            }
        }
        // Retirement starts in 2028, after each of the three base years, so its amounts are always
        // divided.
        for (int j = 0; j < 15; ++j) {
            EXPECT_LT(store.EmployeeYears[j].ShownPension, store.EmployeeYears[j].Pension) << j;
            EXPECT_LT(store.SoleTraderYears[j].Drawdown, current.SoleTraderYears[j].Drawdown) << j;
        }
    }
}

TEST(ComputeResults, TheBaseYearAfterTheLastShownYearIncludesThatYearsInflation)
{
    // No inflation except in the year after the last retirement year (2008 + 10 + 5).
    ResultStore store = VariedStore(10, 5, 2008, 34);
    // Moving an amount forward multiplies it by the factors of the years after its own, up to and
    // including the base year. The 10 % of 2023 therefore acts with base year 2023 and not with
    // 2022.
    store.InflationRates = Periods({{2008, 2022, 0.0}, {2023, 2023, 10.0}});
    store.InvestmentRates = SinglePeriod(2008, 2022, 7.0);
    ResultStore current = store;
    Compute(current, Current(37, 50));

    ResultStore atLast = store;
    Compute(atLast, Constant(2022, 37, 50));
    // Up to 2022 each factor is exactly 1, so constant and current prices must agree without any
    // rounding difference.
    EXPECT_EQ(FirstDifference(atLast, current), "");

    ResultStore after = store;
    Compute(after, Constant(2023, 37, 50));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(after.EmployeeYears[i].ShownWorkIncome,
                  current.EmployeeYears[i].ShownWorkIncome * 1.1)
            << i;
        EXPECT_EQ(after.SoleTraderYears[i].Consumption,
                  current.SoleTraderYears[i].Consumption * 1.1)
            << i;
    }
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(after.CompanyOwnerYears[j].ShownPension,
                  current.CompanyOwnerYears[j].ShownPension * 1.1)
            << j;
        EXPECT_EQ(after.CompanyOwnerYears[j].Drawdown, current.CompanyOwnerYears[j].Drawdown * 1.1)
            << j;
    }
}

TEST(ComputeResults, ABaseYearBeforeTheStartConvertsDownwardsThroughTheYearsBetween)
{
    ResultStore store = VariedStore(6, 4, 2008, 35);
    // Going back to 2005 divides by the factors of 2006, 2007 and the later years up to the
    // amount's own. Only 2007 differs from 1, and its factor 1.25 is exact in binary, which allows
    // an exact comparison.
    store.InflationRates = Periods({{2005, 2006, 0.0}, {2007, 2007, 25.0}, {2008, 2017, 0.0}});
    ResultStore current = store;
    Compute(current, Current(50, 50));
    Compute(store, Constant(2005, 50, 50)); // 2006 and 2008 on have no inflation, 2007 has 25 %
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(store.EmployeeYears[i].ShownWorkIncome,
                  current.EmployeeYears[i].ShownWorkIncome / 1.25)
            << i;
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ(store.SoleTraderYears[j].Drawdown, current.SoleTraderYears[j].Drawdown / 1.25)
            << j;
}

TEST(ComputeResults, EachRetirementYearEarnsTheReturnOfItsOwnCalendarYearInBothPriceBases)
{
    // Saves 1000 in 2008; retirement 2009, 2010, 2011 with returns 100 %, 0 %, 0 %.
    ResultStore store = EmptySpan(1, 3, 2008, 3, 0);
    // The account pays 1000/3 in 2009, and the remaining 666.67 doubles through that year's own
    // return to 1333.33. The years 2010 and 2011 then take 666.67 each. Using the return of a
    // neighbouring year would give other amounts.
    store.InvestmentRates = Periods({{2008, 2008, 0.0}, {2009, 2009, 100.0}, {2010, 2011, 0.0}});
    store.EmployeeYears[0].WorkIncome = 1000;
    store.SoleTraderYears[0].WorkIncome = 2000;
    store.CompanyOwnerYears[0].WorkIncome = 2000;

    ResultStore current = store;
    Compute(current, Current(100, 100));
    const double expected[] = {1000.0 / 3, 2000.0 * (2.0 / 3) / 2, 2000.0 * (2.0 / 3) / 2};
    for (int j = 0; j < 3; ++j)
        EXPECT_DOUBLE_EQ(current.SoleTraderYears[j].Drawdown, expected[j]) << j;

    ResultStore constant = store;
    Compute(constant, Constant(2008, 100, 100));
    for (int j = 0; j < 3; ++j) {
        // The account runs in current prices and the finished withdrawal is converted afterwards.
        // That of 2009 is divided by 1.03 once and that of 2011 three times, and the inflation
        // does not touch the returns.
        EXPECT_EQ(constant.SoleTraderYears[j].Drawdown,
                  RepriceAmount(store, 2009 + j, 2008, current.SoleTraderYears[j].Drawdown))
            << j;
    }
}

TEST(ComputeResults, TheConstantPriceTotalsShrinkTheAccountByTheUnroundedYearsLeft)
{
    // RetirementYears 1.6 gives R = 2: the first year withdraws half of 1000 in every
    // case; the account then keeps 1 - 1/1.6 of the balance in the constant-price totals
    // and 1 - 1/2 elsewhere. No inflation, no return.
    ResultStore store = EmptySpan(1, 1.6, 2008, 0, 0);
    store.EmployeeYears[0].WorkIncome = 1000;
    store.SoleTraderYears[0].WorkIncome = 2000;
    store.CompanyOwnerYears[0].WorkIncome = 1000;
    for (int j = 0; j < 2; ++j)
        store.SoleTraderYears[j].Pension = 100;

    ResultStore constant = store;
    // The constant-price total is 200 of pensions, 500 from the first year and 1000 * 0.375 = 375
    // from the second, 1075 in all. In current prices the second year takes 500 and the total is
    // 1200.
    Compute(constant, Constant(2008, 100, 100));
    EXPECT_DOUBLE_EQ(constant.SavingTotals[kRetired][kSoleTrader],
                     200 + 500 + 1000 * (1 - 1 / 1.6));
    ResultStore current = store;
    Compute(current, Current(100, 100));
    EXPECT_DOUBLE_EQ(current.SavingTotals[kRetired][kSoleTrader], 200 + 1000.0);
    for (const ResultStore* s : {&constant, &current}) {
        EXPECT_EQ(s->SoleTraderYears[0].Drawdown, 500.0);
        EXPECT_EQ(s->SoleTraderYears[1].Drawdown, 500.0);
    }
    // The totals take the numbers window's price basis, the series the caller's.
    ResultStore mixed = store;
    // Opposite price bases for the two settings show that the shrinking by unrounded years belongs
    // to the totals alone: the total matches the constant-price run while the series still
    // withdraws 500 in the second year.
    ComputeResults(mixed, Current(100, 100), Constant(2008, 100, 100));
    EXPECT_EQ(mixed.SavingTotals, constant.SavingTotals);
    EXPECT_EQ(mixed.SoleTraderYears[1].Drawdown, 500.0);
}

TEST(ComputeResults, TheTotalsFollowTheNumbersWindowAndTheSeriesTheCaller)
{
    const TWindowControls caller = Constant(2030, 100, 37);
    const TWindowControls numbers = Current(0, 50);
    ResultStore both = SeveralPeriodsStore();
    ComputeResults(both, caller, numbers);

    ResultStore asCaller = SeveralPeriodsStore();
    Compute(asCaller, caller);
    ResultStore asNumbers = SeveralPeriodsStore();
    Compute(asNumbers, numbers);

    EXPECT_EQ(both.SpentTotals, asNumbers.SpentTotals);
    EXPECT_EQ(both.SavingTotals, asNumbers.SavingTotals);
    // Guards the test itself: if both settings gave equal totals, the checks above could not tell
    // whose settings were used.
    EXPECT_NE(both.SavingTotals, asCaller.SavingTotals);
    // The totals are known to differ between the two runs, so they are aligned first and the
    // comparison is left to judge the series.
    asCaller.SpentTotals = both.SpentTotals;
    asCaller.SavingTotals = both.SavingTotals;
    EXPECT_EQ(FirstDifference(both, asCaller), "");
}

TEST(ComputeResults, EntriesAfterTheSpanChangeNothingAndStayAsTheyWere)
{
    ResultStore clean = VariedStore(12, 8, 2008, 36);
    ResultStore leftovers = clean;
    // The working years use indexes 0 to 11 and the retirement years 0 to 7. Amounts of this size
    // just behind them would swamp a total or an account as soon as one loop ran an entry too far.
    for (int i = 12; i < kCapacity; ++i) {
        leftovers.EmployeeYears[i].WorkIncome = 1e12;
        leftovers.SoleTraderYears[i].WorkIncome = -5e11;
    }
    for (int j = 8; j < kCapacity; ++j)
        leftovers.CompanyOwnerYears[j].Pension = 7e11;
    // Both stores get the same marks after the inputs are set, so an unwritten computed field
    // holds 2.5 in each of them.
    MarkComputedFields(clean, 2.5);
    MarkComputedFields(leftovers, 2.5);
    Compute(clean, Constant(2015, 37, 50));
    Compute(leftovers, Constant(2015, 37, 50));
    EXPECT_EQ(FirstDifference(leftovers, clean), "");
    EXPECT_EQ(leftovers.EmployeeYears[12].ShownWorkIncome, 2.5);
    EXPECT_EQ(leftovers.CompanyOwnerYears[8].ShownPension, 2.5);
}

// ------------------------------------------------------------------ failures

struct TFailureCase {
    const char* Name;
    // Changes a fresh FailureStore before its computed fields are marked and before it is copied
    // for the three computations.
    std::function<void(ResultStore&)> Prepare;
    // Steers the series, which are computed after the totals. A failing setting here beside a
    // harmless one in Numbers places the failure in the series.
    TWindowControls Caller;
    TWindowControls Numbers;
    // The exact text expected from both the plain computation and ComputeResults.
    const char* Message;
};

// 10 working years from 2008, 6 retirement years.
ResultStore FailureStore()
{
    // Working life covers 2008 to 2017 and retirement 2018 to 2023, so a base year of 2024 lies
    // after every shown year and 2008 before all but the first.
    ResultStore store = VariedStore(10, 6, 2008, 37);
    store.InflationRates = SinglePeriod(2008, 2023, 3.0);
    store.InvestmentRates = SinglePeriod(2008, 2023, 8.0);
    return store;
}

// The factor of 2011 becomes 1 - 100/100 = 0. A base year before 2011 divides later amounts by it,
// which fails; a base year from 2011 on multiplies earlier amounts by it, which gives 0.
void MinusHundredIn2011(ResultStore& store)
{
    store.InflationRates = Periods({{2008, 2010, 3.0}, {2011, 2011, -100.0}, {2012, 2023, 3.0}});
}

TEST(ComputeResultsFailures, StopWhereThePlainComputationStopsWithItsMessageAndItsPartialResults)
{
    const TFailureCase cases[] = {
        {"inflation -100 in the totals", MinusHundredIn2011, Constant(2008, 50, 50),
         Constant(2008, 50, 50), "Floating point division by zero"},
        {"inflation -100 reached first with an amount of 0",
         [](ResultStore& s) {
             // A nonzero amount over the zero factor is a division by zero, but 0/0 is an invalid
             // operation. An income of 0 in 2011 therefore changes the expected message, which
             // depends on the order in which amounts are converted.
             MinusHundredIn2011(s);
             s.EmployeeYears[3].WorkIncome = 0; // 2011, the first amount divided by the zero factor
         },
         Constant(2008, 50, 50), Constant(2008, 50, 50), "Invalid floating point operation"},
        {"inflation -100 in the series only", MinusHundredIn2011, Constant(2008, 37, 100),
         Current(50, 50), "Floating point division by zero"},
        {"inflation -100 in the series, reached first with an amount of 0",
         [](ResultStore& s) {
             // The numbers window shows current prices here and never divides by the factor, so
             // the totals succeed and 0/0 first occurs in the series.
             MinusHundredIn2011(s);
             s.EmployeeYears[3].WorkIncome = 0;
         },
         Constant(2008, 37, 100), Current(50, 50), "Invalid floating point operation"},
        {"inflation 9E99 overflows the totals",
         [](ResultStore& s) { s.InflationRates = SinglePeriod(2008, 2023, 9e99); },
         Constant(2024, 50, 50), Constant(2024, 50, 50), "Floating point overflow"},
        {"inflation 9E99 overflows the series",
         [](ResultStore& s) { s.InflationRates = SinglePeriod(2008, 2023, 9e99); },
         Constant(2024, 50, 50), Current(50, 50), "Floating point overflow"},
        {"a huge investment return overflows in current prices",
         [](ResultStore& s) { s.InvestmentRates = SinglePeriod(2008, 2023, 1e20); },
         Current(50, 50), Current(50, 50), "Floating point overflow"},
        {"a huge investment return overflows the series only",
         [](ResultStore& s) { s.InvestmentRates = SinglePeriod(2008, 2023, 1e20); },
         Current(50, 50), Current(0, 0), "Floating point overflow"},
        {"a drawdown too large for 64 bits while the repriced one would fit",
         [](ResultStore& s) {
             // Ten working years at a factor of 1 + 1e6/100 = 10001 grow the first saving about
             // 1e40 times. Converting the withdrawal of 2018 to 2008 would divide by about the
             // same number, so the failure shows that the amount is checked before it is repriced.
             // The totals use shares of 0 and have no account to overflow.
             s.InvestmentRates = Periods({{2008, 2017, 1e6}, {2018, 2023, 0.0}});
             s.InflationRates = Periods({{2008, 2008, 0.0}, {2009, 2023, 1e6}});
         },
         Constant(2008, 50, 50), Current(0, 0), "Floating point overflow"},
    };
    for (const TFailureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ResultStore input = FailureStore();
        c.Prepare(input);
        // The marks make partial results comparable: fields not reached before the failure keep
        // 3.25, so the two computations must stop at the same point.
        MarkComputedFields(input, 3.25);

        ResultStore expected = input;
        EXPECT_EQ(FailureOf([&] { reference::ComputeResults(expected, c.Caller, c.Numbers); }),
                  c.Message);

        ResultStore actual = input;
        EXPECT_EQ(FailureOf([&] { ComputeResults(actual, c.Caller, c.Numbers); }), c.Message);
        EXPECT_EQ(FirstDifference(actual, expected), "");

        ResultStore fast = input;
        TResultsCache cache;
        // The fast computation reports a failure by returning false and must leave the store as it
        // got it. Only then can the plain computation start from intact input and reproduce the
        // message and the partial results.
        EXPECT_FALSE(ComputeResultsFast(fast, c.Caller, c.Numbers, cache));
        EXPECT_EQ(FirstDifference(fast, input), "");
    }
}

TEST(ComputeResultsFailures, TheTotalsAreWrittenBeforeAFailureInTheSeries)
{
    ResultStore store = FailureStore();
    MinusHundredIn2011(store);
    ResultStore totalsOnly = store;
    // In current prices the zero factor is never used, so this run completes and supplies the
    // totals that the failing run must have written.
    Compute(totalsOnly, Current(50, 50));
    EXPECT_EQ(FailureOf([&] { ComputeResults(store, Constant(2008, 50, 50), Current(50, 50)); }),
              "Floating point division by zero");
    EXPECT_EQ(store.SpentTotals, totalsOnly.SpentTotals);
    EXPECT_EQ(store.SavingTotals, totalsOnly.SavingTotals);
    // Working year 2 (2010) was converted; working year 3 (2011) was the first that failed.
    EXPECT_EQ(store.EmployeeYears[2].ShownWorkIncome,
              RepriceAmount(store, 2010, 2008, store.EmployeeYears[2].WorkIncome));
    // The shown field receives the current-price amount before the conversion, so the year whose
    // division failed still holds its unconverted income.
    EXPECT_EQ(store.EmployeeYears[3].ShownWorkIncome, store.EmployeeYears[3].WorkIncome);
}

TEST(ComputeResultsFailures, InflationOfMinusHundredOnlyMultipliedGivesZerosWithoutFailure)
{
    // With the base year after every shown year, the amounts are multiplied by the zero
    // factor of 2011 instead of being divided by it.
    ResultStore store = FailureStore();
    MinusHundredIn2011(store);
    ResultStore expected = store;
    reference::ComputeResults(expected, Constant(2024, 50, 50), Constant(2024, 50, 50));
    Compute(store, Constant(2024, 50, 50));
    EXPECT_EQ(FirstDifference(store, expected), "");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(store.EmployeeYears[i].ShownWorkIncome, 0.0) << i;
    // The year 2011 is already positive, because an amount is multiplied by the factors of the
    // years after its own and so skips the zero of 2011.
    for (int i = 3; i < 10; ++i)
        EXPECT_GT(store.EmployeeYears[i].ShownWorkIncome, 0.0) << i;
    EXPECT_GT(store.SpentTotals[kWhole][kEmployee], 0.0);
}

// The factor is about 9e97, and four of them multiplied, about 6.6e391, exceed the range of a
// double. Dividing an amount by them year by year merely sinks it towards 0, so this must count as
// a success and the fast computation must return true.
TEST(ComputeResultsFailures, AHugeInflationDividedAwayFits)
{
    ResultStore store = FailureStore();
    store.InflationRates = SinglePeriod(2008, 2023, 9e99);
    ResultStore expected = store;
    reference::ComputeResults(expected, Constant(2008, 50, 50), Constant(2008, 50, 50));
    TResultsCache cache;
    ASSERT_TRUE(ComputeResultsFast(store, Constant(2008, 50, 50), Constant(2008, 50, 50), cache));
    EXPECT_EQ(FirstDifference(store, expected), "");
    EXPECT_EQ(store.EmployeeYears[0].ShownWorkIncome, store.EmployeeYears[0].WorkIncome);
    // Only one factor separates 2009 from the base year, so the income is divided by about 9e97.
    EXPECT_LT(store.EmployeeYears[1].ShownWorkIncome, 1e-90);
}

} // namespace
} // namespace zev
