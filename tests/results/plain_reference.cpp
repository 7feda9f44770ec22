/*
 * Computes the yearly figures and phase totals of a ResultStore with direct loops, as expected
 * values for tests. Each repricing steps through the years between its two dates and scans the
 * rate table for each, so its cost grows with the distance. PhaseTotal derives consumption and
 * balances from the input amounts alone, which lets ComputeResults fill the totals before it
 * writes the yearly fields. The order of floating-point operations matters, because results are
 * compared bit for bit.
 */
#include "plain_reference.h"

#include "base/numeric.h"

#include <algorithm>
#include <array>

namespace zev::reference {

namespace {

struct TSpan {
    int W;
    int R;
    std::int64_t S;
};

// The store holds these as doubles; they are rounded here to bound loops and index arrays. The
// year arrays are indexed up to W and R without a check, so neither may exceed kCapacity.
TSpan SpanOf(const ResultStore& store)
{
    return {static_cast<int>(RoundHalfEven(store.WorkYears)),
            static_cast<int>(RoundHalfEven(store.RetirementYears)),
            static_cast<std::int64_t>(RoundHalfEven(store.StartYear))};
}

double Inflation(const ResultStore& store, std::int64_t year)
{
    return RateOfYear(store.InflationRates, year);
}
double Investment(const ResultStore& store, std::int64_t year)
{
    return RateOfYear(store.InvestmentRates, year);
}

// Consumption of a working year; the saving is the income minus it.
double Consumption(double x, double e, double share)
{
    // With x = 300, e = 200 and a share of 50, the base is 200 and half of the surplus of 100 is
    // added, so 250 is consumed and 50 is left to save.
    const double base = std::min(x, e);
    double extra = (100 - share) / 100 * (x - e);
    // An x below e makes the surplus negative. Without this clamp, x = 100, e = 200 and a share of
    // 50 would give 50 instead of 100.
    if (extra < 0)
        extra = 0;
    return base + extra;
}

// Any form other than SoleTrader gets the company owner's years, so callers must deal with
// Employee first.
const std::array<TOwnerYear, kCapacity>& Owner(const ResultStore& store, TLegalForm form)
{
    return form == TLegalForm::SoleTrader ? store.SoleTraderYears : store.CompanyOwnerYears;
}

} // namespace

// The first row whose ToYear reaches the year wins. Where a row begins is not examined, so a year
// before the first row takes that row's rate. A ToYear of 0 ends the scan, and the Value of that
// row serves the years after the last filled one.
double RateOfYear(const TPeriodTable& table, std::int64_t year)
{
    for (int row = 0; row < kCapacity; ++row) {
        if (table[row].ToYear >= year || table[row].ToYear == 0)
            return table[row].Value;
    }
    return 0;
}

// The earlier year's own rate is not used: 2008 to 2010 multiplies by the factors of 2009 and
// 2010, and the way back divides by the same two. Equal years return the amount unchanged.
double RepriceAmount(const ResultStore& store, std::int64_t amountYear, std::int64_t baseYear,
                     double amount)
{
    if (amountYear > baseYear) {
        // Each division rounds, so running from the earliest year up fixes the last bits. An
        // inflation of -100 makes the divisor 0.
        for (std::int64_t y = baseYear + 1; y <= amountYear; ++y)
            amount = Divide(amount, 1 + Inflation(store, y) / 100);
    } else if (amountYear < baseYear) {
        for (std::int64_t y = amountYear + 1; y <= baseYear; ++y)
            amount = amount * (1 + Inflation(store, y) / 100);
    }
    return amount;
}

// Both owners' balances are worked out on each call, whatever the form. Only the summed values are
// repriced; the balances stay in current prices. An unknown phase or form gives 0.
double PhaseTotal(const ResultStore& store, TLifePhase phase, TLegalForm form,
                  bool inConstantPrices, std::int64_t baseYear, double soleTraderShare,
                  double companyOwnerShare)
{
    const TSpan span = SpanOf(store);

    // First both owners' working lives, in current prices.
    std::array<double, kCapacity> soleTraderConsumption{};
    std::array<double, kCapacity> companyOwnerConsumption{};
    double soleTraderBalance = 0;
    double companyOwnerBalance = 0;
    for (int i = 0; i < span.W; ++i) {
        const double e = store.EmployeeYears[i].WorkIncome;
        const double xs = store.SoleTraderYears[i].WorkIncome;
        soleTraderConsumption[i] = Consumption(xs, e, soleTraderShare);
        // The year's saving joins before the return is applied: a balance of 100, a saving of 50
        // and a rate of 10 give 165.
        soleTraderBalance = (1 + Investment(store, span.S + i) / 100) *
                            (soleTraderBalance + (xs - soleTraderConsumption[i]));
        const double xc = store.CompanyOwnerYears[i].WorkIncome;
        companyOwnerConsumption[i] = Consumption(xc, e, companyOwnerShare);
        companyOwnerBalance = (1 + Investment(store, span.S + i) / 100) *
                              (companyOwnerBalance + (xc - companyOwnerConsumption[i]));
    }

    double sum = 0;
    if (phase == TLifePhase::WorkingLife) {
        for (int i = 0; i < span.W; ++i) {
            double value;
            if (form == TLegalForm::Employee)
                value = store.EmployeeYears[i].WorkIncome;
            else if (form == TLegalForm::SoleTrader)
                value = soleTraderConsumption[i];
            else if (form == TLegalForm::CompanyOwner)
                value = companyOwnerConsumption[i];
            else
                return 0;
            // The ResultStore argument makes an unqualified call search zev as well; the qualified
            // name keeps the call on the plain loop above.
            if (inConstantPrices)
                value = reference::RepriceAmount(store, span.S + i, baseYear, value);
            sum += value;
        }
        return sum;
    }
    if (phase == TLifePhase::Retirement) {
        if (form == TLegalForm::Employee) {
            for (int j = 0; j < span.R; ++j) {
                double value = store.EmployeeYears[j].Pension;
                if (inConstantPrices)
                    value = reference::RepriceAmount(store, span.S + span.W + j, baseYear, value);
                sum += value;
            }
            return sum;
        }
        if (form != TLegalForm::SoleTrader && form != TLegalForm::CompanyOwner)
            return 0;
        double balance = form == TLegalForm::SoleTrader ? soleTraderBalance : companyOwnerBalance;
        for (int j = 0; j < span.R; ++j) {
            const int n = span.R - j;
            const double drawdown = balance / n;
            double value = Owner(store, form)[j].Pension + drawdown;
            if (inConstantPrices) {
                // The balance shrinks by RetirementYears as stored, while the drawdown divides by
                // the rounded count. In the first year a stored 16 gives 16 for both, but 15.6
                // gives 15.6 here and 16 there.
                const double unrounded = store.RetirementYears + 1 - (j + 1);
                balance = (1 + Investment(store, span.S + span.W + j) / 100) * balance *
                          (1 - 1 / unrounded);
                value = reference::RepriceAmount(store, span.S + span.W + j, baseYear, value);
            } else {
                // At a rate of 0, a balance of 400 over four years pays 100 and keeps 300, then
                // pays 300 / 3 = 100 again. In the last year n is 1 and the factor 0.
                balance =
                    (1 + Investment(store, span.S + span.W + j) / 100) * balance * (1 - 1.0 / n);
            }
            sum += value;
        }
        return sum;
    }
    return 0;
}

// The totals follow numbersWindow and the yearly fields follow caller. Results are stored one by
// one, so the order of the statements decides what is already written if a check fails midway.
void ComputeResults(ResultStore& store, const TWindowControls& caller,
                    const TWindowControls& numbersWindow)
{
    const TSpan span = SpanOf(store);
    const TWindowControls& nw = numbersWindow;
    const TLegalForm forms[] = {TLegalForm::Employee, TLegalForm::SoleTrader,
                                TLegalForm::CompanyOwner};
    const int work = static_cast<int>(TLifePhase::WorkingLife);
    const int retired = static_cast<int>(TLifePhase::Retirement);
    const int whole = static_cast<int>(TLifePhase::WholeLife);

    // First the totals, with the numbers window's settings.
    for (TLegalForm form : forms) {
        const int f = static_cast<int>(form);
        // A share of 0 treats an owner's whole surplus as consumed: 300 against the employee's 200
        // gives 300, with nothing saved towards retirement.
        store.SpentTotals[work][f] = CheckedAmount(reference::PhaseTotal(
            store, TLifePhase::WorkingLife, form, nw.ConstantPrices, nw.BaseYear, 0, 0));
        store.SpentTotals[retired][f] = CheckedAmount(reference::PhaseTotal(
            store, TLifePhase::Retirement, form, nw.ConstantPrices, nw.BaseYear, 0, 0));
        store.SpentTotals[whole][f] =
            CheckedAmount(store.SpentTotals[work][f] + store.SpentTotals[retired][f]);
    }
    for (TLegalForm form : forms) {
        const int f = static_cast<int>(form);
        store.SavingTotals[work][f] = CheckedAmount(
            reference::PhaseTotal(store, TLifePhase::WorkingLife, form, nw.ConstantPrices,
                                  nw.BaseYear, nw.SoleTraderShare, nw.CompanyOwnerShare));
        store.SavingTotals[retired][f] =
            CheckedAmount(PhaseTotal(store, TLifePhase::Retirement, form, nw.ConstantPrices,
                                     nw.BaseYear, nw.SoleTraderShare, nw.CompanyOwnerShare));
        store.SavingTotals[whole][f] =
            CheckedAmount(store.SavingTotals[work][f] + store.SavingTotals[retired][f]);
    }

    // Then the working years, in current prices.
    double soleTraderBalance = 0;
    double companyOwnerBalance = 0;
    for (int i = 0; i < span.W; ++i) {
        TEmployeeYear& e = store.EmployeeYears[i];
        e.ShownWorkIncome = CheckedAmount(e.WorkIncome);

        TOwnerYear& st = store.SoleTraderYears[i];
        st.Consumption =
            CheckedAmount(Consumption(st.WorkIncome, e.WorkIncome, caller.SoleTraderShare));
        st.Saved = CheckedAmount(st.WorkIncome - st.Consumption);
        soleTraderBalance =
            (1 + Investment(store, span.S + i) / 100) * (soleTraderBalance + st.Saved);

        TOwnerYear& co = store.CompanyOwnerYears[i];
        co.Consumption =
            CheckedAmount(Consumption(co.WorkIncome, e.WorkIncome, caller.CompanyOwnerShare));
        // Saved has to stay in current prices until the balances and drawdowns built on it are
        // finished, which is why repricing comes last.
        co.Saved = CheckedAmount(co.WorkIncome - co.Consumption);
        companyOwnerBalance =
            (1 + Investment(store, span.S + i) / 100) * (companyOwnerBalance + co.Saved);
    }

    // Then the retirement years, in current prices.
    for (int j = 0; j < span.R; ++j) {
        const int n = span.R - j;
        const double rate = Investment(store, span.S + span.W + j);
        TEmployeeYear& e = store.EmployeeYears[j];
        e.ShownPension = CheckedAmount(e.Pension);

        TOwnerYear& st = store.SoleTraderYears[j];
        st.ShownPension = CheckedAmount(st.Pension);
        st.Drawdown = CheckedAmount(soleTraderBalance / n);
        soleTraderBalance = (1 + rate / 100) * soleTraderBalance * (1 - 1.0 / n);

        TOwnerYear& co = store.CompanyOwnerYears[j];
        co.ShownPension = CheckedAmount(co.Pension);
        co.Drawdown = CheckedAmount(companyOwnerBalance / n);
        companyOwnerBalance = (1 + rate / 100) * companyOwnerBalance * (1 - 1.0 / n);
    }

    // Last the price basis.
    if (!caller.ConstantPrices)
        return;
    const std::int64_t b = caller.BaseYear;
    for (int i = 0; i < span.W; ++i) {
        const std::int64_t year = span.S + i;
        TEmployeeYear& e = store.EmployeeYears[i];
        e.ShownWorkIncome = CheckedAmount(reference::RepriceAmount(store, year, b, e.WorkIncome));
        TOwnerYear& st = store.SoleTraderYears[i];
        // Consumption and Saved are repriced in place. A repeated call does not compound this,
        // since the loops above first rebuild them from WorkIncome.
        st.Consumption = CheckedAmount(reference::RepriceAmount(store, year, b, st.Consumption));
        st.Saved = CheckedAmount(reference::RepriceAmount(store, year, b, st.Saved));
        TOwnerYear& co = store.CompanyOwnerYears[i];
        co.Consumption = CheckedAmount(reference::RepriceAmount(store, year, b, co.Consumption));
        co.Saved = CheckedAmount(reference::RepriceAmount(store, year, b, co.Saved));
    }
    for (int j = 0; j < span.R; ++j) {
        // Retirement follows directly on the working years: a start in 2008 with 22 of them puts j
        // = 0 in 2030.
        const std::int64_t year = span.S + span.W + j;
        TEmployeeYear& e = store.EmployeeYears[j];
        e.ShownPension = CheckedAmount(reference::RepriceAmount(store, year, b, e.Pension));
        TOwnerYear& st = store.SoleTraderYears[j];
        st.ShownPension = CheckedAmount(reference::RepriceAmount(store, year, b, st.Pension));
        st.Drawdown = CheckedAmount(reference::RepriceAmount(store, year, b, st.Drawdown));
        TOwnerYear& co = store.CompanyOwnerYears[j];
        co.ShownPension = CheckedAmount(reference::RepriceAmount(store, year, b, co.Pension));
        co.Drawdown = CheckedAmount(reference::RepriceAmount(store, year, b, co.Drawdown));
    }
}

} // namespace zev::reference
