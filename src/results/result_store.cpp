/*
 * Takes an engine hand-off into the store, has the results computed from it, and answers lookups
 * on the outcome. ReceiveHandOff sets the order: the three scalars, then the series, tables and
 * currency, then ComputeResults. The scalars reach the store only for the numbers window; other
 * windows put them in their own view copy. Year counts are kept as doubles and are rounded and
 * range-checked on each read.
 */
#include "results/result_store.h"

#include "results/compute_results.h"
#include "results/result_window.h"
#include "results/window_controls.h"

#include "base/numeric.h"

#include <stdexcept>
#include <string>

namespace zev {

namespace {

int RoundedCount(double years, const char* what)
{
    // Rounding comes before the range check, so 200.5 becomes 200 and passes, while 200.6 becomes
    // 201 and is refused.
    const double rounded = RoundHalfEven(years);
    // Written so that NaN fails too.
    if (!(rounded >= 0.0 && rounded <= kCapacity))
        throw std::out_of_range(std::string("ResultStore: ") + what + " outside 0..200");
    // Converted only after the check, because casting NaN or a value beyond int is undefined.
    return static_cast<int>(rounded);
}

} // namespace

void StoreHandOff(ResultStore& store, const TResultHandOff& handOff)
{
    // Copies the full capacity, not just the counted years, so no entry of an earlier, longer
    // hand-off survives. The shown and saving fields keep their old values until ComputeResults
    // writes them.
    for (int i = 0; i < kCapacity; ++i) {
        store.EmployeeYears[i].WorkIncome = handOff.EmployeeWorkIncome[i];
        store.EmployeeYears[i].Pension = handOff.EmployeePension[i];
        store.SoleTraderYears[i].WorkIncome = handOff.SoleTraderWorkIncome[i];
        store.SoleTraderYears[i].Pension = handOff.SoleTraderPension[i];
        store.CompanyOwnerYears[i].WorkIncome = handOff.CompanyOwnerWorkIncome[i];
        store.CompanyOwnerYears[i].Pension = handOff.CompanyOwnerPension[i];
    }
    store.InflationRates = handOff.InflationRates;
    store.InvestmentRates = handOff.InvestmentRates;
    store.Currency = handOff.Currency;
}

void StoreScalars(ResultStore& store, const TResultHandOff& handOff)
{
    store.WorkYears = handOff.WorkYears;
    store.RetirementYears = handOff.RetirementYears;
    store.StartYear = handOff.StartYear;
}

void StoreViewYears(TViewYears& view, const TResultHandOff& handOff)
{
    view.ViewWorkYears = handOff.WorkYears;
    view.ViewRetirementYears = handOff.RetirementYears;
    view.ViewStartYear = handOff.StartYear;
}

void ReceiveHandOff(ResultStore& store, TViewYears& view, TResultWindow window,
                    const TResultHandOff& handOff, const TWindowControls& own,
                    const TWindowControls& numbersWindow, TResultsCache& cache)
{
    // ComputeResults is not given the view, so for the other windows it works with the scalars the
    // store already holds.
    if (window == TResultWindow::Numbers)
        StoreScalars(store, handOff);
    else
        StoreViewYears(view, handOff);
    StoreHandOff(store, handOff);
    ComputeResults(store, own, numbersWindow, cache);
}

int StoreWorkYears(const ResultStore& store)
{
    return RoundedCount(store.WorkYears, "WorkYears");
}

int StoreRetirementYears(const ResultStore& store)
{
    return RoundedCount(store.RetirementYears, "RetirementYears");
}

std::int32_t StoreStartYear(const ResultStore& store)
{
    return RoundToYear(store.StartYear);
}

double RateOfYear(const ResultStore& store, int indicator, std::int64_t year)
{
    switch (indicator) {
    case Inflation:
        return PeriodValue(store.InflationRates, year);
    case InvestmentReturn:
        return PeriodValue(store.InvestmentRates, year);
    default:
        return 0.0;
    }
}

double ShownIncome(const ResultStore& store, TLegalForm form, int row)
{
    // A negative row also counts as a working year here, but becomes a huge index that at()
    // refuses with std::out_of_range.
    const int w = StoreWorkYears(store);
    if (row < w) {
        const std::size_t i = static_cast<std::size_t>(row);
        switch (form) {
        case TLegalForm::Employee:
            return store.EmployeeYears.at(i).ShownWorkIncome;
        case TLegalForm::SoleTrader:
            return store.SoleTraderYears.at(i).Consumption;
        case TLegalForm::CompanyOwner:
            return store.CompanyOwnerYears.at(i).Consumption;
        }
        return 0.0;
    }
    // Retirement entries start again at index 0: with 40 working years, row 42 reads entry 2.
    const std::size_t j = static_cast<std::size_t>(row - w);
    switch (form) {
    case TLegalForm::Employee:
        return store.EmployeeYears.at(j).ShownPension;
    case TLegalForm::SoleTrader: {
        const TOwnerYear& y = store.SoleTraderYears.at(j);
        // An owner's retirement income is the pension plus what is drawn from savings that year.
        return y.ShownPension + y.Drawdown;
    }
    case TLegalForm::CompanyOwner: {
        const TOwnerYear& y = store.CompanyOwnerYears.at(j);
        return y.ShownPension + y.Drawdown;
    }
    }
    return 0.0;
}

} // namespace zev
