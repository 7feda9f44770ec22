#include "engine/simulation.h"

#include "base/numeric.h"
#include "engine/engine_detail.h"
#include "engine/engine_state.h"
#include "engine/pension_formula.h"
#include "engine/year_rates.h"

#include <algorithm>

namespace zev {

double AverageOf(const double* values, int count)
{
    double sum = 0;
    for (int i = 0; i < count; ++i)
        sum = sum + values[i];
    // No values at all fail like any division by zero.
    return Divide(sum, count);
}

void ComputePensions(TEngineState& state)
{
    CheckCapacity(state.Parameters);
    state.SoleTraderContributionRatio = 0;
    state.CompanyOwnerContributionRatio = 0;
    state.PensionFund = 0;
    // A set that computes the pension from the person's own wage points.
    if (state.Rules.Pension) {
        ComputePointPensions(state);
        return;
    }
    const TParameters& p = state.Parameters;
    auto& employees = state.EmployeeRecords;
    auto& soleTraders = state.SoleTraderRecords;
    auto& owners = state.CompanyOwnerRecords;

    const double cy = p.CurrentYear;
    const double ytr = p.YearsToRetirement;
    const double yw = p.YearsWorked;
    const int w = detail::RecordCount(ytr);
    const TYearRates rates(state, {Inflation, WageGrowth, PensionFundReturn});
    const auto rate = [&](int indicator, double year) { return rates.Of(indicator, year); };

    // Relative wage of every working year.
    std::array<double, kCapacity> relativeWages{};
    for (int k = 1; k <= w; ++k)
        relativeWages[k - 1] = Divide(employees[k - 1].GrossWage, employees[k - 1].AverageWage);

    // Old-age contributions of the other forms against the employee's, averaged over the
    // working years.
    for (int k = 1; k <= w; ++k) {
        state.SoleTraderContributionRatio =
            state.SoleTraderContributionRatio +
            Divide(soleTraders[k - 1].PensionContribution, employees[k - 1].PensionContribution);
        state.CompanyOwnerContributionRatio =
            state.CompanyOwnerContributionRatio +
            Divide(owners[k - 1].PensionContribution, employees[k - 1].PensionContribution);
    }
    state.SoleTraderContributionRatio = Divide(state.SoleTraderContributionRatio, w);
    state.CompanyOwnerContributionRatio = Divide(state.CompanyOwnerContributionRatio, w);

    // The last working year does not count towards the relative wage.
    state.RelativeWage = std::min(3.0, AverageOf(relativeWages.data(), w - 1));

    // W is at least 2 from here on: with no working year the ratios above divide 0 by 0,
    // with one the average has no values to average.

    // First-pillar basis: the average wage of the last working year, for the whole
    // career at the relative wage, indexed once with the current year's rates.
    const double indexation = 1 + (rate(Inflation, cy) + rate(WageGrowth, cy)) / 200;
    const double basis =
        employees[w - 1].AverageWage *
        ((yw + p.RetirementAge - p.CurrentAge) * p.ReplacementRate * state.RelativeWage) / 40 *
        indexation;

    // Pension year 1 and the second-pillar contribution of working year 1.
    double contribution = 0;
    if (!p.SecondPillar) {
        employees[0].FirstPillarPension = basis;
        contribution = 0;
    } else {
        // The second pillar takes the share s of the old-age contribution: the years already
        // worked count in full, the rest of the career at 1 - s.
        const double s = state.Rules.SecondPillarShare();
        employees[0].FirstPillarPension =
            basis * (Divide(s * yw, p.RetirementAge - p.EntryAge) + (1 - s));
        contribution = 12 * employees[0].PensionContribution * s;
    }
    employees[0].SecondPillarPension = contribution;

    // Build-up of the fund: half of each year's contributions earn the year's return.
    state.PensionFund =
        (1 + rate(PensionFundReturn, cy) / 100) * (contribution / 2) + contribution / 2;
    const int lastContribution = detail::RecordCount(ytr + 1);
    for (int k = 2; k <= lastContribution; ++k) {
        contribution = contribution * (1 + rate(WageGrowth, cy - 1 + k) / 100);
        state.PensionFund = (1 + rate(PensionFundReturn, cy - 1 + k) / 100) *
                                (contribution / 2 + state.PensionFund) +
                            contribution / 2;
        employees[k - 1].SecondPillarPension = contribution;
    }

    // Pay-out and indexation.
    const double pensionYears = p.PensionYears;
    const int lastIndexed = detail::RecordCount(pensionYears + 2);
    const int lastPaid = detail::RecordCount(pensionYears + 1);
    for (int i = 2; i <= lastIndexed; ++i) {
        const double y = cy + ytr - 1 + i;
        employees[i - 1].FirstPillarPension =
            employees[i - 2].FirstPillarPension *
            (1 + (rate(Inflation, y) + rate(WageGrowth, y)) / 200);
        double paid = 0;
        if (i > lastPaid) {
            paid = 0;
        } else {
            // The fund spread evenly over the pension years still to come.
            paid = Divide(state.PensionFund, pensionYears + 2 - i) / 12;
        }
        employees[i - 2].SecondPillarPension = paid;
        // Half of the year's payments leave before the year's return, half after it.
        state.PensionFund =
            (1 + rate(PensionFundReturn, cy - 1 + i) / 100) * (state.PensionFund - 6 * paid) -
            6 * paid;
    }

    for (int j = 1; j <= lastPaid; ++j)
        employees[j - 1].TotalPension =
            employees[j - 1].FirstPillarPension + employees[j - 1].SecondPillarPension;

    // The years already worked count at the employee's level, the years ahead at the
    // form's mean contribution ratio.
    for (int j = 1; j <= lastPaid; ++j) {
        soleTraders[j - 1].Pension =
            Divide(state.SoleTraderContributionRatio * ytr + yw, yw + ytr) *
            employees[j - 1].TotalPension;
        owners[j - 1].Pension = Divide(state.CompanyOwnerContributionRatio * ytr + yw, yw + ytr) *
                                employees[j - 1].TotalPension;
    }
}

} // namespace zev
