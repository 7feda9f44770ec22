#pragma once

// The labour cost: the gross wage plus the employer's contributions of a rule set.

#include "engine/rule_set.h"

namespace zev {

// Monthly gross wage to total monthly labour cost and back, under the rules and with the
// wages of the year.
double GrossToLabourCost(const TRuleSet& rules, double gross, const TWages& wages);
double LabourCostToGross(const TRuleSet& rules, double labourCost, const TWages& wages);

// The same under the default rules, in the first simulated year of that average wage.
double GrossToLabourCost(double gross, double averageWage);
double LabourCostToGross(double labourCost, double averageWage);

} // namespace zev
