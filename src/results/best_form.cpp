/*
 * Picks the legal form with the highest whole-life total, then measures it against the employee in
 * each phase and colours the differences.
 */
#include "results/best_form.h"

#include "base/palette.h"

#include "results/result_store.h"

#include "base/numeric.h"

namespace zev {

std::uint32_t SignColor(double amount)
{
    if (amount > 0.0)
        return kAmountPositive;
    if (amount < 0.0)
        return kAmountNegative;
    return kAmountZero;
}

TBestForm ChooseBest(const TTotals& totals)
{
    const auto& whole = totals[static_cast<int>(TLifePhase::WholeLife)];
    const double e = whole[static_cast<int>(TLegalForm::Employee)];
    const double s = whole[static_cast<int>(TLegalForm::SoleTrader)];
    const double c = whole[static_cast<int>(TLegalForm::CompanyOwner)];

    // Three tests in this order, a later one that holds replacing the earlier choice,
    // so ties go to the column further right.
    TBestForm best;
    if (e >= s && e >= c)
        best.Best = TLegalForm::Employee;
    if (s >= e && s >= c)
        best.Best = TLegalForm::SoleTrader;
    if (c >= e && c >= s)
        best.Best = TLegalForm::CompanyOwner;

    // The choice rests on the whole-life row alone, so a single phase may show a negative
    // difference. When the employee wins, all three are 0.
    for (int phase = 0; phase < 3; ++phase) {
        const double difference = totals[phase][static_cast<int>(best.Best)] -
                                  totals[phase][static_cast<int>(TLegalForm::Employee)];
        best.Differences[phase] = difference;
        // The sign is taken after rounding, so a difference that rounds to 0 gets the zero colour
        // while Differences keeps it unrounded.
        best.Colors[phase] = SignColor(RoundHalfEven(difference));
    }
    return best;
}

} // namespace zev
