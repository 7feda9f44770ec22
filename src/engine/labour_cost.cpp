#include "engine/engine.h"

#include <algorithm>

namespace zev {

// The employer's contributions, each its rate times the gross wage up to its cap (a
// multiple of the average wage), added in this order: health 10 % (3 x A), sickness
// 1.4 % (1.5 x A), old age 14 % (4 x A), disability 3 % (4 x A), accident 0.8 % (no cap),
// unemployment 1 % (4 x A), guarantee 0.25 % (1.5 x A), reserve fund 4.75 % (4 x A).
double GrossToLabourCost(double gross, double averageWage)
{
    const double a = averageWage;
    double cost = gross;
    cost = cost + 0.1 * std::min(gross, 3 * a);
    cost = cost + 0.014 * std::min(gross, 1.5 * a);
    cost = cost + 0.14 * std::min(gross, 4 * a);
    cost = cost + 0.03 * std::min(gross, 4 * a);
    cost = cost + 0.008 * gross;
    cost = cost + 0.01 * std::min(gross, 4 * a);
    cost = cost + 0.0025 * std::min(gross, 1.5 * a);
    cost = cost + 0.0475 * std::min(gross, 4 * a);
    return cost;
}

// The inverse, band by band. The bands meet at the cost of 1.5, 3 and 4 times the average
// wage; each test that holds overrides the ones before it, so a cost lying exactly on a
// band limit takes the upper band's formula (both give the same wage there).
double LabourCostToGross(double labourCost, double averageWage)
{
    const double a = averageWage;
    const double l = labourCost;
    const double b1 = 2.028 * a;
    const double b2 = 1.5 * a * 0.0165 + 3 * a * 1.3355;
    const double b3 = 1.5 * a * 0.0165 + 3 * a * 0.1 + 4 * a * 1.2355;
    double gross = 0;
    if (b1 >= l)
        gross = l / 1.352;
    if (b1 < l && b2 >= l)
        gross = (l - 1.5 * a * 0.0165) / 1.3355;
    if (b2 <= l && b3 > l)
        gross = (l - 1.5 * a * 0.0165 - 3 * a * 0.1) / 1.2355;
    if (b3 <= l)
        gross = (l - 1.5 * a * 0.0165 - 3 * a * 0.1 - 4 * a * 0.2275) / 1.008;
    return gross;
}

} // namespace zev
