#include "engine/labour_cost.h"

#include "engine/contribution_rules.h"

namespace zev {

// The employer's contributions (kEmployerRules), each its rate times the gross wage up to
// its cap (a multiple of the average wage), added in the order of the table.
double GrossToLabourCost(double gross, double averageWage)
{
    const double a = averageWage;
    double cost = gross;
    for (const TContributionRule& rule : kEmployerRules)
        cost = cost + ContributionOn(rule, gross, a);
    return cost;
}

// The inverse, band by band (kLabourCostBands). The bands meet at the cost of c1, c2 and c3
// (1.5, 3 and 4) times the average wage; each test that holds overrides the ones before
// it, so a cost lying exactly on a band limit takes the upper band's formula (both give the
// same wage there).
double LabourCostToGross(double labourCost, double averageWage)
{
    constexpr double c1 = kLabourCostBands.Caps[0];
    constexpr double c2 = kLabourCostBands.Caps[1];
    constexpr double c3 = kLabourCostBands.Caps[2];
    constexpr double r1 = kLabourCostBands.CappedRates[0];
    constexpr double r2 = kLabourCostBands.CappedRates[1];
    constexpr double r3 = kLabourCostBands.CappedRates[2];
    constexpr double s0 = kLabourCostBands.Slopes[0];
    constexpr double s1 = kLabourCostBands.Slopes[1];
    constexpr double s2 = kLabourCostBands.Slopes[2];
    constexpr double s3 = kLabourCostBands.Slopes[3];
    const double a = averageWage;
    const double l = labourCost;
    const double b1 = kLabourCostBands.FirstLimit * a;
    const double b2 = c1 * a * r1 + c2 * a * s1;
    const double b3 = c1 * a * r1 + c2 * a * r2 + c3 * a * s2;
    double gross = 0;
    if (b1 >= l)
        gross = l / s0;
    if (b1 < l && b2 >= l)
        gross = (l - c1 * a * r1) / s1;
    if (b2 <= l && b3 > l)
        gross = (l - c1 * a * r1 - c2 * a * r2) / s2;
    if (b3 <= l)
        gross = (l - c1 * a * r1 - c2 * a * r2 - c3 * a * r3) / s3;
    return gross;
}

} // namespace zev
