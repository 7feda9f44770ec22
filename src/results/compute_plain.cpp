/*
 * Computes the yearly series and the phase totals of a result store one value at a time, as the
 * exact reference for the fast path. The totals come first, each from its own PhaseTotal call that
 * reruns the working lives from the incomes in the store. The yearly series follow in current
 * prices, carrying one account balance per owner form from the working years into retirement. Only
 * then are the series repriced, in place, when the caller asks for constant prices. The fast
 * computation mirrors this arithmetic operation by operation, so a change to operands or their
 * order here must be made there too.
 */
#include "results/compute_results.h"

#include "results/compute_detail.h"

#include "base/numeric.h"

#include <array>
#include <cstdint>

namespace zev {

// The plain computation.
//
// Every value in the order of the definition, with a table lookup for every year of every
// repricing. It serves when the fast computation below cannot stand in for it: when a
// repricing divides by a zero factor, or when a value fails its check. It then stops at
// the same place with the same message and the same partly written store.

namespace compute_detail {

// The caller's settings drive the yearly series and the numbers window's settings drive the
// totals, so the two can differ in share, price basis and base year. Incomes and pensions are only
// read; every result goes into other fields, which is why totals and series can start from the
// same inputs.
void ComputeResultsPlainly(ResultStore& store, const TWindowControls& caller,
                           const TWindowControls& numbers)
{
    const int w = StoreWorkYears(store);
    const int r = StoreRetirementYears(store);
    const std::int64_t s = StoreStartYear(store);

    constexpr TLegalForm kForms[] = {TLegalForm::Employee, TLegalForm::SoleTrader,
                                     TLegalForm::CompanyOwner};
    // These serve as row indices of the totals. The fast computation writes the same rows as 0, 1
    // and 2, so the enum values have to agree with it.
    constexpr int kWork = static_cast<int>(TLifePhase::WorkingLife);
    constexpr int kRetired = static_cast<int>(TLifePhase::Retirement);
    constexpr int kWhole = static_cast<int>(TLifePhase::WholeLife);

    // Share 0 means nothing of the extra income is put aside: an income of 80 against an
    // employee's 50 gives 50 + 30 = 80 spent and 0 saved.
    for (TLegalForm form : kForms) {
        const int f = static_cast<int>(form);
        TTotals& t = store.SpentTotals;
        t[kWork][f] = CheckedAmount(PhaseTotal(store, TLifePhase::WorkingLife, form,
                                               numbers.ConstantPrices, numbers.BaseYear, 0, 0));
        t[kRetired][f] = CheckedAmount(PhaseTotal(store, TLifePhase::Retirement, form,
                                                  numbers.ConstantPrices, numbers.BaseYear, 0, 0));
        // Added up from the two parts, because PhaseTotal returns 0 for WholeLife.
        t[kWhole][f] = CheckedAmount(t[kWork][f] + t[kRetired][f]);
    }
    // The same totals with the window's shares. At share 40 the incomes 80 and 50 give 50 + 0.6 *
    // 30 = 68 spent and 12 saved.
    for (TLegalForm form : kForms) {
        const int f = static_cast<int>(form);
        TTotals& t = store.SavingTotals;
        t[kWork][f] = CheckedAmount(PhaseTotal(store, TLifePhase::WorkingLife, form,
                                               numbers.ConstantPrices, numbers.BaseYear,
                                               numbers.SoleTraderShare, numbers.CompanyOwnerShare));
        t[kRetired][f] = CheckedAmount(
            PhaseTotal(store, TLifePhase::Retirement, form, numbers.ConstantPrices,
                       numbers.BaseYear, numbers.SoleTraderShare, numbers.CompanyOwnerShare));
        t[kWhole][f] = CheckedAmount(t[kWork][f] + t[kRetired][f]);
    }

    constexpr TLegalForm kOwners[] = {TLegalForm::SoleTrader, TLegalForm::CompanyOwner};
    auto ownerYears = [&](TLegalForm form) -> std::array<TOwnerYear, kCapacity>& {
        return form == TLegalForm::SoleTrader ? store.SoleTraderYears : store.CompanyOwnerYears;
    };

    // One account per owner form, indexed like kOwners and kept in current prices throughout.
    std::array<double, 2> balance{};
    for (int i = 0; i < w; ++i) {
        TEmployeeYear& e = store.EmployeeYears[i];
        e.ShownWorkIncome = CheckedAmount(e.WorkIncome);
        for (int k = 0; k < 2; ++k) {
            TOwnerYear& y = ownerYears(kOwners[k])[i];
            const TSpending spending =
                SpendAndSave(y.WorkIncome, e.WorkIncome, ShareOf(caller, kOwners[k]));
            y.Consumption = CheckedAmount(spending.Consumption);
            y.Saved = CheckedAmount(spending.Saved);
            // The year's saving is added before the factor, so it earns that year's return as
            // well: 12 saved at 5 percent from an empty account gives 12.6.
            balance[k] =
                Factor(RateOfYear(store, InvestmentReturn, s + i)) * (balance[k] + y.Saved);
        }
    }
    // Retirement year j shares array element j with working year j but uses other fields; its
    // calendar year is s + w + j.
    for (int j = 0; j < r; ++j) {
        TEmployeeYear& e = store.EmployeeYears[j];
        e.ShownPension = CheckedAmount(e.Pension);
        for (int k = 0; k < 2; ++k) {
            TOwnerYear& y = ownerYears(kOwners[k])[j];
            y.ShownPension = CheckedAmount(y.Pension);
            const double n = r - j;
            // An equal split over the years left, this one included. Without returns, 300 over
            // three years pays 100, 100 and 100; in the last year n is 1, so the rest is paid out
            // and the factor below becomes 0.
            y.Drawdown = CheckedAmount(balance[k] / n);
            balance[k] = Factor(RateOfYear(store, InvestmentReturn, s + w + j)) * balance[k] *
                         (1.0 - 1.0 / n);
        }
    }

    if (!caller.ConstantPrices)
        return;
    const std::int64_t base = caller.BaseYear;
    // Consumption, Saved and Drawdown are read back from the loops above and overwritten, so this
    // pass may run only once per computation. It must also follow the account loops, which need
    // Saved in current prices.
    for (int i = 0; i < w; ++i) {
        TEmployeeYear& e = store.EmployeeYears[i];
        e.ShownWorkIncome = CheckedAmount(RepriceAmount(store, s + i, base, e.WorkIncome));
        for (TLegalForm form : kOwners) {
            TOwnerYear& y = ownerYears(form)[i];
            y.Consumption = CheckedAmount(RepriceAmount(store, s + i, base, y.Consumption));
            y.Saved = CheckedAmount(RepriceAmount(store, s + i, base, y.Saved));
        }
    }
    for (int j = 0; j < r; ++j) {
        TEmployeeYear& e = store.EmployeeYears[j];
        e.ShownPension = CheckedAmount(RepriceAmount(store, s + w + j, base, e.Pension));
        for (TLegalForm form : kOwners) {
            TOwnerYear& y = ownerYears(form)[j];
            y.ShownPension = CheckedAmount(RepriceAmount(store, s + w + j, base, y.Pension));
            y.Drawdown = CheckedAmount(RepriceAmount(store, s + w + j, base, y.Drawdown));
        }
    }
}

} // namespace compute_detail

using namespace compute_detail;

// Sums one phase for one form without touching the store. The account is always run in current
// prices; repricing applies to each year's amount just before it is added.
double PhaseTotal(const ResultStore& store, TLifePhase phase, TLegalForm form,
                  bool inConstantPrices, int baseYear, double soleTraderShare,
                  double companyOwnerShare)
{
    const int w = StoreWorkYears(store);
    const int r = StoreRetirementYears(store);
    const std::int64_t s = StoreStartYear(store);
    const bool owner = form == TLegalForm::SoleTrader || form == TLegalForm::CompanyOwner;
    if (!owner && form != TLegalForm::Employee)
        return 0.0;

    // The working lives of both owner forms, in current prices, whatever is asked.
    std::array<std::array<double, kCapacity>, 2> consumption;
    std::array<double, 2> balance{};
    const double shares[2] = {soleTraderShare, companyOwnerShare};
    // Fills only the first w entries of consumption, the only ones read later.
    for (int i = 0; i < w; ++i) {
        const double e = store.EmployeeYears[i].WorkIncome;
        for (int k = 0; k < 2; ++k) {
            const auto& years = k == 0 ? store.SoleTraderYears : store.CompanyOwnerYears;
            const TSpending spending = SpendAndSave(years[i].WorkIncome, e, shares[k]);
            consumption[k][i] = spending.Consumption;
            balance[k] =
                Factor(RateOfYear(store, InvestmentReturn, s + i)) * (balance[k] + spending.Saved);
        }
    }
    // The employee also gets index 1 here, but each use of k below is guarded by owner.
    const int k = form == TLegalForm::SoleTrader ? 0 : 1;

    double total = 0.0;
    if (phase == TLifePhase::WorkingLife) {
        for (int i = 0; i < w; ++i) {
            double value = owner ? consumption[k][i] : store.EmployeeYears[i].WorkIncome;
            if (inConstantPrices)
                value = RepriceAmount(store, s + i, baseYear, value);
            total += value;
        }
    } else if (phase == TLifePhase::Retirement) {
        double account = owner ? balance[k] : 0.0;
        for (int j = 0; j < r; ++j) {
            double value;
            if (owner) {
                const double n = r - j;
                const double drawdown = account / n;
                // Pension and drawdown are repriced as one sum here, whereas the yearly series
                // reprice them separately.
                value = OwnerYears(store, form)[j].Pension + drawdown;
                // In constant prices the account shrinks by the count of years left as
                // handed over, unrounded.
                const double left = inConstantPrices ? (store.RetirementYears + 1.0) - (j + 1) : n;
                // The drawdown still divides by n. With RetirementYears 20.4 and r 20, the first
                // year pays account / 20 but keeps 1 - 1 / 20.4 of the account.
                account = Factor(RateOfYear(store, InvestmentReturn, s + w + j)) * account *
                          (1.0 - 1.0 / left);
            } else {
                value = store.EmployeeYears[j].Pension;
            }
            if (inConstantPrices)
                value = RepriceAmount(store, s + w + j, baseYear, value);
            total += value;
        }
    }
    return total;
}

} // namespace zev
