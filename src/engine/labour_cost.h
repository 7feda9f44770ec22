#pragma once

// The labour cost: the gross wage plus the employer's contributions (contribution_rules.h).

namespace zev {

// Monthly gross wage to total monthly labour cost and back.
double GrossToLabourCost(double gross, double averageWage);
double LabourCostToGross(double labourCost, double averageWage);

} // namespace zev
