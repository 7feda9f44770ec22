#include "engine/labour_cost.h"

#include "engine/contribution_rules.h"

#include <array>
#include <cstddef>
#include <vector>

namespace zev {

namespace {

// The wage that the multiples of a cap multiply (1 for a fixed amount).
double WageOf(TWageBasis basis, const TWages& wages)
{
    switch (basis) {
    case TWageBasis::AverageWage:
        return wages.Average;
    case TWageBasis::LaggedWage:
        return wages.Lagged;
    case TWageBasis::Amount:
        break;
    }
    return 1;
}

} // namespace

// The employer's contributions, each its rate times the gross wage up to its cap, added in
// the order of the set.
double GrossToLabourCost(const TRuleSet& rules, double gross, const TWages& wages)
{
    double cost = gross;
    for (const TContributionRule& rule : rules.Contributions)
        if (rule.Payer == TPayer::Employer)
            cost = cost + ContributionOn(rule, gross, wages);
    return cost;
}

// The inverse of the piecewise-linear labour cost, band by band. With the caps c1 < c2 <
// ... < cn (amounts of the year), the rates r1 ... rn that stop at them and the slopes s0
// (below c1) ... sn (above cn), the cost of the gross wage g in band i (between ci and
// c(i+1)) is c1 r1 + ... + ci ri + g si. The bands meet at the costs of the caps: b1 is the
// first cap's cost, bi = c1 r1 + ... + c(i-1) r(i-1) + ci s(i-1). Each test that holds
// overrides the ones before it, so a cost lying exactly on a limit other than the first
// takes the upper band's formula (both give the same wage there).
double LabourCostToGross(const TRuleSet& rules, double labourCost, const TWages& wages)
{
    const std::vector<TLabourCostGroup>& groups = rules.LabourCostGroups;
    const double l = labourCost;
    const std::size_t n = groups.size();
    if (n == 0)
        return l / rules.LabourCostTopSlope;

    // The caps' amounts, the costs at the caps, and the wage of band i from its cost.
    // At most one cap per item of the employer.
    std::array<double, kMostContributionItems> caps{};
    std::array<double, kMostContributionItems> limits{};
    for (std::size_t i = 0; i < n; ++i)
        caps[i] = AmountIn(groups[i].Cap, wages);
    limits[0] = rules.LabourCostFirstLimit * WageOf(groups[0].Cap.Basis, wages);
    double capped = caps[0] * groups[0].CappedRate;
    for (std::size_t i = 1; i < n; ++i) {
        limits[i] = capped + caps[i] * groups[i].SlopeBelow;
        capped = capped + caps[i] * groups[i].CappedRate;
    }
    // The slope of band i is that below cap i + 1, above the last cap the top slope; the
    // cost less the capped contributions below it, divided by its slope.
    const auto band = [&](std::size_t i) {
        double rest = l;
        for (std::size_t j = 0; j < i; ++j)
            rest = rest - caps[j] * groups[j].CappedRate;
        return rest / (i < n ? groups[i].SlopeBelow : rules.LabourCostTopSlope);
    };

    double gross = 0;
    if (limits[0] >= l)
        gross = band(0);
    if (n >= 2 && limits[0] < l && limits[1] >= l)
        gross = band(1);
    for (std::size_t i = 2; i < n; ++i)
        if (limits[i - 1] <= l && limits[i] > l)
            gross = band(i);
    if (limits[n - 1] <= l)
        gross = band(n);
    return gross;
}

double GrossToLabourCost(double gross, double averageWage)
{
    const TRuleSet& rules = DefaultRuleSet();
    return GrossToLabourCost(rules, gross, WagesOfYear(rules, 1, averageWage, averageWage));
}

double LabourCostToGross(double labourCost, double averageWage)
{
    const TRuleSet& rules = DefaultRuleSet();
    return LabourCostToGross(rules, labourCost, WagesOfYear(rules, 1, averageWage, averageWage));
}

} // namespace zev
