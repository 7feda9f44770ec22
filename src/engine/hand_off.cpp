#include "engine/hand_off.h"

#include "base/numeric.h"
#include "engine/engine_state.h"
#include "engine/parameters.h"

namespace zev {

namespace {

// How many leading entries of a list the result windows show: the count rounded, kept
// within the list.
int ShownCount(double years)
{
    const double r = RoundHalfEven(years);
    if (!(r > 0))
        return 0;
    if (r > kCapacity)
        return kCapacity;
    return static_cast<int>(r);
}

} // namespace

TResultHandOff BuildHandOff(const TEngineState& state)
{
    const TParameters& p = state.Parameters;
    TResultHandOff h;
    h.Currency = state.Rules.Currency;
    for (int i = 0; i < kCapacity; ++i) {
        h.EmployeeWorkIncome[i] = 12 * state.EmployeeRecords[i].NetIncome;
        h.EmployeePension[i] = 12 * state.EmployeeRecords[i].TotalPension;
        h.SoleTraderWorkIncome[i] = 12 * state.SoleTraderRecords[i].NetIncome;
        h.SoleTraderPension[i] = 12 * state.SoleTraderRecords[i].Pension;
        h.CompanyOwnerWorkIncome[i] = 12 * state.CompanyOwnerRecords[i].NetIncome;
        h.CompanyOwnerPension[i] = 12 * state.CompanyOwnerRecords[i].Pension;
    }
    h.WorkYears = p.YearsToRetirement;
    h.RetirementYears = p.PensionYears;
    h.StartYear = p.CurrentYear;
    h.InflationRates = state.Table(Inflation);
    h.InvestmentRates = state.Table(InvestmentReturn);

    // Every amount that a result window shows (and rounds to a whole amount) must be a
    // finite number that fits 64 bits once rounded.
    const int w = ShownCount(p.YearsToRetirement);
    for (int i = 0; i < w; ++i) {
        CheckedAmount(h.EmployeeWorkIncome[i]);
        CheckedAmount(h.SoleTraderWorkIncome[i]);
        CheckedAmount(h.CompanyOwnerWorkIncome[i]);
    }
    const int r = ShownCount(p.PensionYears);
    for (int j = 0; j < r; ++j) {
        CheckedAmount(h.EmployeePension[j]);
        CheckedAmount(h.SoleTraderPension[j]);
        CheckedAmount(h.CompanyOwnerPension[j]);
    }
    return h;
}

} // namespace zev
